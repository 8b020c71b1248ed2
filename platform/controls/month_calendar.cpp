// TMonthCalendar: one month of days to choose a date from, alone or dropped from a picker.
#include "platform/controls/month_calendar.h"

#include "platform/controls/date_time_fields.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/frame_controls.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cmath>

namespace gw {

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TWinControl(AOwner)
{
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ControlStyle = csSetCaption | csDoubleClicks | csOpaque;
    const TSize s = PreferredSize();
    SetBounds(0, 0, s.cx, s.cy);
    // SetDate also turns the view to the month of the date, so the calendar opens on the current
    // month.
    SetDate(std::floor(gw::Date()));
}

Integer TMonthCalendar::CellWidth() const
{
    // Measured on a canvas of its own with the control's font, so the size is known before there
    // is a window. Painting and hit testing both build on this width and on CellHeight, which
    // keeps them in agreement.
    TCanvas c;
    c.SetFont(Font());
    return c.TextWidth(u"Wed") + 8;
}

Integer TMonthCalendar::CellHeight() const
{
    TCanvas c;
    c.SetFont(Font());
    return c.TextHeight(u"Wg") + 3;
}

Integer TMonthCalendar::HeaderHeight() const { return CellHeight() + 6; }

// Three pixels of border, then the week number column, one cell wide, when it is shown.
Integer TMonthCalendar::DaysLeft() const { return 3 + (m_weekNumbers ? CellWidth() : 0); }

// Seven rows: the day names and six weeks.
Integer TMonthCalendar::DaysBottom() const { return 3 + HeaderHeight() + 7 * CellHeight(); }

String TMonthCalendar::TodayText() const { return u"Today: " + DateToStr(Today()); }

// Counted from the left of TodayRect. The mark starts 4 pixels in and is two thirds of a cell
// wide, which leaves 8 pixels before the text. PaintToday draws the mark with the same numbers, so
// change them together.
Integer TMonthCalendar::TodayTextLeft() const { return m_showTodayCircle ? CellWidth() * 2 / 3 + 12 : 4; }

TSize TMonthCalendar::PreferredSize() const
{
    Integer width = DaysLeft() + 7 * CellWidth() + 3;
    Integer height = DaysBottom() + 3;
    if (m_showToday) {
        TCanvas c;
        c.SetFont(Font());
        // PaintToday draws this line in bold, so it is measured in bold; a plain measure could
        // come out too narrow.
        c.Font()->SetStyle(Font()->Style() | fsBold);
        width = std::max(width, 3 + TodayTextLeft() + c.TextWidth(TodayText()) + 4 + 3);
        height += CellHeight() + 4;
    }
    return {width, height};
}

// Zero in m_today means the system's date, read anew at each call. The time of day is dropped so
// that the result can be compared with whole days.
TDateTime TMonthCalendar::Today() const { return std::floor(m_today != 0 ? m_today : gw::Date()); }

void TMonthCalendar::SetToday(TDateTime Value)
{
    m_today = Value;
    Invalidate();
}

// A calendar at its preferred size keeps to it when an option changes what it shows; one given
// another size keeps that.
template <class F>
void ChangeKeepingFit(TMonthCalendar& C, F Change)
{
    // Must be taken before Change runs, because the preferred size depends on the very option
    // being changed.
    const TSize before = C.PreferredSize();
    const bool fits = C.Width() == before.cx && C.Height() == before.cy;
    Change();
    const TSize after = C.PreferredSize();
    if (fits) C.SetBounds(C.Left(), C.Top(), after.cx, after.cy);
    C.Invalidate();
}

void TMonthCalendar::SetWeekNumbers(bool Value)
{
    if (Value != m_weekNumbers) ChangeKeepingFit(*this, [&] { m_weekNumbers = Value; });
}

void TMonthCalendar::SetShowToday(bool Value)
{
    if (Value != m_showToday) ChangeKeepingFit(*this, [&] { m_showToday = Value; });
}

void TMonthCalendar::SetShowTodayCircle(bool Value)
{
    if (Value == m_showTodayCircle) return;
    m_showTodayCircle = Value;
    Invalidate();
}

void TMonthCalendar::ShowMonth(Word Year, Word Month)
{
    // Only the view moves; the chosen date stays, and may then lie outside the days shown.
    m_viewYear = std::clamp<Word>(Year, 1, 9999);
    m_viewMonth = std::clamp<Word>(Month, 1, 12);
    Invalidate();
}

void TMonthCalendar::SetDate(TDateTime Value)
{
    Value = DateOf(Value);
    // Both checks come before anything is stored, so a refused date leaves the choice and the view
    // as they were. Limits are compared as whole days: a maximum with a time of day still admits
    // that day. No notification is sent, unlike in UserSelect.
    if (Value < DateOf(m_minDate)) throw EDateTimeError(u"Date is less than minimum of " + DateToStr(m_minDate));
    if (Value > DateOf(m_maxDate)) throw EDateTimeError(u"Date exceeds maximum of " + DateToStr(m_maxDate));
    m_date = Value;
    Word y, m, d;
    DecodeDate(Value, y, m, d);
    ShowMonth(y, m);
}

void TMonthCalendar::SetMinDate(TDateTime Value)
{
    // Stored first, because SetDate checks against it when the chosen date has to move up to the
    // new limit.
    m_minDate = Value;
    if (m_date < DateOf(Value)) SetDate(Value);
}

void TMonthCalendar::SetMaxDate(TDateTime Value)
{
    m_maxDate = Value;
    if (m_date > DateOf(Value)) SetDate(Value);
}

TDateTime TMonthCalendar::FirstShown() const
{
    const TDateTime first = EncodeDate(m_viewYear, m_viewMonth, 1);
    // DayOfWeek counts from 1 for Sunday: a month starting on a Wednesday (4) goes back 3 days,
    // one starting on a Sunday none.
    return first - (DayOfWeek(first) - 1);  // back to the Sunday before (or on) the first
}

TRect TMonthCalendar::DayRect(TDateTime Day) const
{
    // The day's place among the 42 shown, from 0. Index 10 is column 3 of the second week; the 1
    // added to the row below skips the day names. A day not shown gets an empty rectangle, which
    // PaintToday tests for.
    const Integer index = Integer(DateOf(Day) - FirstShown());
    if (index < 0 || index >= 42) return Rect(0, 0, 0, 0);
    const Integer x = DaysLeft() + (index % 7) * CellWidth();
    const Integer y = 3 + HeaderHeight() + (1 + index / 7) * CellHeight();
    return Rect(x, y, x + CellWidth(), y + CellHeight());
}

TRect TMonthCalendar::PrevArrowRect() const
{
    const Integer s = HeaderHeight() - 4;
    return Rect(5, 5, 5 + s, 5 + s - 2);
}

TRect TMonthCalendar::NextArrowRect() const
{
    const Integer s = HeaderHeight() - 4;
    // Measured from the control's actual width, so this arrow stays at the right edge when the
    // calendar is wider than its days.
    return Rect(Width() - 5 - s, 5, Width() - 5, 5 + s - 2);
}

// Rows begin on a Sunday; the 1 added asks for the week of the row's Monday.
Word TMonthCalendar::RowWeekNumber(Integer Row) const { return WeekOfTheYear(FirstShown() + Row * 7 + 1); }

TRect TMonthCalendar::WeekNumberRect(Integer Row) const
{
    if (!m_weekNumbers || Row < 0 || Row > 5) return Rect(0, 0, 0, 0);
    const Integer y = 3 + HeaderHeight() + (1 + Row) * CellHeight();
    return Rect(3, y, DaysLeft() - 2, y + CellHeight());
}

TRect TMonthCalendar::TodayRect() const
{
    // An empty rectangle contains no point, so a click cannot hit the line while it is hidden.
    if (!m_showToday) return Rect(0, 0, 0, 0);
    return Rect(3, DaysBottom() + 2, Width() - 3, DaysBottom() + 2 + CellHeight());
}

bool TMonthCalendar::DateAtPos(TPoint P, TDateTime& Day) const
{
    const Integer top = 3 + HeaderHeight() + CellHeight();
    // Checked before dividing, since integer division rounds toward zero and a point just left of
    // or above the days would land in column or row 0.
    if (P.Y < top || P.X < DaysLeft()) return false;
    // The reverse of DayRect: with cells 30 wide and the days starting at 3, x = 100 gives 97 / 30
    // = column 3. A wider or taller control has space past column 6 and row 5, which is no day.
    // Day is written only on success.
    const Integer col = (P.X - DaysLeft()) / CellWidth();
    const Integer row = (P.Y - top) / CellHeight();
    if (col > 6 || row > 5) return false;
    Day = FirstShown() + row * 7 + col;
    return true;
}

void TMonthCalendar::Notify(UINT Code)
{
    // A handler here replaces the message altogether, so OnChange and OnClick are not reached from
    // this call.
    if (OnNotify) {
        OnNotify(Code);
        return;
    }
    const HWND h = HandleIfAllocated();
    TNMDateTimeChange n;
    n.hdr = {h, 0, Code};
    n.st = m_date;
    // With no parent window to send to, the control performs CN_NOTIFY on itself, so CNNotify
    // still raises the events. Both ways finish before n goes out of scope.
    const HWND parent = h ? GetParent(h) : 0;
    if (parent)
        SendMessage(parent, WM_NOTIFY, 0, LPARAM(&n));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&n));
}

void TMonthCalendar::UserSelect(TDateTime Day, bool Click)
{
    // The user's choice is moved to the nearest limit where SetDate would throw.
    Day = std::clamp(DateOf(Day), DateOf(m_minDate), DateOf(m_maxDate));
    // Compared after clamping, so pressing Right on the maximum date reports no change.
    const bool changed = Day != m_date;
    m_date = Day;
    Word y, m, d;
    DecodeDate(Day, y, m, d);
    ShowMonth(y, m);
    // Sent only after the date and the view are set, so handlers read the new state. A click
    // reports MCN_SELECT as well, even on the day already chosen; keys pass false and do not.
    if (changed) Notify(MCN_SELCHANGE);
    if (Click) Notify(MCN_SELECT);
}

void TMonthCalendar::TurnPage(Integer Months)
{
    // Clamped instead, the year went back to the other end of the one shown (the page after
    // December 9999 was January 9999, the one before January 0001 December 0001).
    const Integer month = Integer(m_viewYear) * 12 + (m_viewMonth - 1) + Months;
    // Months are counted from year 0, so 12 is January of year 1 and 119999 is December 9999. One
    // page on from December 2023 is 2023 * 12 + 11 + 1 = 24288, which gives year 2024, month 1.
    // The chosen date is left alone.
    if (month < 12 || month >= 10000 * 12) return;
    ShowMonth(Word(month / 12), Word(month % 12 + 1));
}

void TMonthCalendar::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CN_NOTIFY: CNNotify(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

void TMonthCalendar::CNNotify(TMessage& M)
{
    // The receiving end of Notify: a changed date becomes OnChange and a click on a day becomes
    // OnClick.
    switch (TWMNotify(M).Code()) {
    case MCN_SELCHANGE:
        if (OnChange) OnChange(this);
        return;
    case MCN_SELECT:
        if (OnClick) OnClick(this);
        return;
    default: return;
    }
}

void TMonthCalendar::DefaultHandler(TMessage& M)
{
    switch (M.Msg) {
    case WM_LBUTTONDOWN: NativeMouseDown(M); return;
    case WM_KEYDOWN: NativeKeyDown(M); return;
    default: TWinControl::DefaultHandler(M); return;
    }
}

void TMonthCalendar::NativeMouseDown(TMessage& M)
{
    // The arrows page the months; a day is chosen.
    const TPoint p = TWMMouse(M).Pos;
    TDateTime day = 0;
    if (PtInRect(PrevArrowRect(), p))
        TurnPage(-1);
    else if (PtInRect(NextArrowRect(), p))
        TurnPage(1);
    else if (DateAtPos(p, day))
        UserSelect(day, true);
    else if (PtInRect(TodayRect(), p))
        UserSelect(Today(), true);
}

namespace {

// The day a month on, or the day itself where that month lies outside years 1..9999.
TDateTime PagedMonth(TDateTime Day, Integer Months)
{
    Word y = 0, m = 0, d = 0;
    DecodeDate(Day, y, m, d);
    const Integer month = y * 12 + (m - 1) + Months;
    // Returning the same day makes UserSelect see no change, so at either end of the range the key
    // sends no notification.
    return month < 12 || month >= 10000 * 12 ? Day : IncMonth(Day, Months);
}

}  // namespace

void TMonthCalendar::NativeKeyDown(TMessage& M)
{
    // Arrow and page keys start from the chosen date, not from the month on view; after paging
    // with the mouse, the next such key brings the view back to the choice.
    switch (TWMKey(M).Key) {
    case VK_LEFT: UserSelect(m_date - 1, false); return;
    case VK_RIGHT: UserSelect(m_date + 1, false); return;
    case VK_UP: UserSelect(m_date - 7, false); return;
    case VK_DOWN: UserSelect(m_date + 7, false); return;
    case VK_PRIOR: UserSelect(PagedMonth(m_date, -1), false); return;
    case VK_NEXT: UserSelect(PagedMonth(m_date, 1), false); return;
    // Home and End go by the month on view, which need not be the month of the chosen date.
    // UserSelect still holds the result within the limits.
    case VK_HOME: UserSelect(EncodeDate(m_viewYear, m_viewMonth, 1), false); return;
    case VK_END: UserSelect(EncodeDate(m_viewYear, m_viewMonth, DaysInMonth(m_viewYear, m_viewMonth)), false); return;
    default: TWinControl::DefaultHandler(M); return;
    }
}

void TMonthCalendar::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(ClientRect());
    Canvas.Font()->Assign(Font());
    // Header: month and year between the arrows.
    const TRect header = Rect(3, 3, Width() - 3, 3 + HeaderHeight());
    Canvas.Brush()->SetColor(clActiveCaption);
    Canvas.FillRect(header);
    TRect prev = PrevArrowRect(), next = NextArrowRect();
    DrawFrameControl(Canvas, prev, DFC_SCROLL, DFCS_SCROLLLEFT);
    DrawFrameControl(Canvas, next, DFC_SCROLL, DFCS_SCROLLRIGHT);
    // Text is drawn with a clear brush from here on, so that it does not paint over the fill
    // beneath it.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(clCaptionText);
    TRect title = header;
    const String caption = FormatSettings.LongMonthNames[std::size_t(m_viewMonth - 1)] + u" " +
        FormatDateTime(u"yyyy", EncodeDate(m_viewYear, m_viewMonth, 1));
    Canvas.DrawText(caption, title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Day names.
    Canvas.Font()->SetColor(clWindowText);
    const Integer namesTop = 3 + HeaderHeight();
    for (Integer i = 0; i < 7; ++i) {
        TRect r =
            Rect(DaysLeft() + i * CellWidth(), namesTop, DaysLeft() + (i + 1) * CellWidth(), namesTop + CellHeight());
        // The names are taken in order from index 0 and stand over columns that begin with Sunday,
        // as FirstShown does.
        Canvas.DrawText(FormatSettings.ShortDayNames[std::size_t(i)], r, DT_CENTER | DT_SINGLELINE);
    }
    Canvas.Pen()->SetColor(clBtnShadow);
    Canvas.MoveTo(DaysLeft(), namesTop + CellHeight() - 1);
    Canvas.LineTo(Width() - 3, namesTop + CellHeight() - 1);
    // Days: the month's own in the text colour, the neighbours' grey, the chosen one marked.
    const TDateTime first = FirstShown();
    // Six weeks hold any month: 31 days starting on a Saturday need 6 + 31 = 37 cells.
    for (Integer i = 0; i < 42; ++i) {
        const TDateTime day = first + i;
        Word y, m, d;
        DecodeDate(day, y, m, d);
        TRect r = DayRect(day);
        const bool chosen = day == m_date;
        if (chosen) {
            Canvas.Brush()->SetStyle(bsSolid);
            Canvas.Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
            Canvas.FillRect(r);
            Canvas.Brush()->SetStyle(bsClear);
        }
        // Days beyond the limits are grey too, even within the month shown.
        const bool outside = m != m_viewMonth || day < DateOf(m_minDate) || day > DateOf(m_maxDate);
        Canvas.Font()->SetColor(chosen && Focused() ? clHighlightText : outside ? clGrayText : clWindowText);
        String text;
        // Digits are put in front one by one: 27 gives "7", then "27". A day is at least 1, so the
        // text is not empty.
        for (Integer v = d; v > 0; v /= 10) text.insert(text.begin(), Char(u'0' + v % 10));
        Canvas.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    PaintWeekNumbers(Canvas);
    // Drawn after the cells, since the fill of the chosen day would cover the frame around today.
    // The sunken edge comes last, over everything at the border.
    PaintToday(Canvas);
    TRect frame = ClientRect();
    DrawEdge(Canvas, frame, EDGE_SUNKEN, BF_RECT);
}

namespace {

// The mark of today: a red rounded frame around a day cell, or before the today line.
void TodayMark(TCanvas& Canvas, const TRect& R)
{
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(clRed);
    Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 6, 6);
}

}  // namespace

void TMonthCalendar::PaintWeekNumbers(TCanvas& Canvas)
{
    if (!m_weekNumbers) return;
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(clGrayText);
    for (Integer row = 0; row < 6; ++row) {
        TRect r = WeekNumberRect(row);
        Canvas.DrawText(IntToStr(RowWeekNumber(row)), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // A line between the week numbers and the days.
    Canvas.Pen()->SetColor(clBtnShadow);
    // The week number cells end 2 pixels before the days, and the line runs along that edge from
    // the first row to the last.
    const Integer x = DaysLeft() - 2;
    Canvas.MoveTo(x, WeekNumberRect(0).Top);
    Canvas.LineTo(x, WeekNumberRect(5).Bottom);
}

void TMonthCalendar::PaintToday(TCanvas& Canvas)
{
    const TDateTime today = Today();
    if (m_showTodayCircle) {
        const TRect day = DayRect(today);
        // Empty when today is not among the 42 days shown. A today that falls in a neighbouring
        // month's greyed days is marked as well.
        if (!IsRectEmpty(day)) TodayMark(Canvas, day);
    }
    if (!m_showToday) return;
    TRect line = TodayRect();
    if (m_showTodayCircle)
        TodayMark(Canvas, Rect(line.Left + 4, line.Top + 1, line.Left + 4 + CellWidth() * 2 / 3, line.Bottom - 1));
    line.Left += TodayTextLeft();
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(clWindowText);
    Canvas.Font()->SetStyle(Canvas.Font()->Style() | fsBold);
    Canvas.DrawText(TodayText(), line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Takes the bold off again, so that it does not carry over to later drawing on this canvas.
    Canvas.Font()->SetStyle(Font()->Style());
}

}  // namespace gw
