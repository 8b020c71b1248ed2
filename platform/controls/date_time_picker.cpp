// TDateTimePicker: a date or time edited field by field, with an optional check box and a
// calendar that drops down.
#include "platform/controls/date_time_picker.h"

#include "platform/controls/message_beep.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/frame_controls.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/ui/backend.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Shows a date or time as text, lets the user change it field by field, and drops a calendar down
// on request. TDateTimeFields does the layout and arithmetic, while the picker holds the value,
// the selected field, the pending digits and the check state. Keys, wheel, mouse and calendar
// choices change the value through UserChange, which clamps, stores and notifies; the setters used
// from code send no notification. Notifications come back as CN_NOTIFY and there become events. An
// event handler may free the picker, so the methods that notify return false in that case, and
// their callers must then touch no member.
TDropCalendar::TDropCalendar(TComponent* AOwner) : TMonthCalendar(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
}

// The popup must not take activation: the focus stays in the picker, which hands keys and presses
// on to the calendar itself.
void TDropCalendar::CreateParams(TCreateParams& Params)
{
    TMonthCalendar::CreateParams(Params);
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
    Params.Style &= ~Cardinal(WS_TABSTOP);
}

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner)
{
    // The picker is passed as the owner, and the destructor has no deletion of its own for the
    // calendar.
    m_calendar = new TDropCalendar(this);
    m_calendar->OnNotify = [this](UINT Code) { CalendarNotify(Code); };
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ControlStyle = csSetCaption | csDoubleClicks | csFixedHeight;
    SetBounds(0, 0, 186, 21);
    // Cuts the current moment down to whole seconds, a day having 86400 of them, since the fields
    // show nothing finer.
    m_value = std::floor(gw::Now() * 86400.0) / 86400.0;
    // Other methods use m_fields without a null check, so it has to exist before the constructor
    // ends.
    RebuildFields();
}

TDateTimePicker::~TDateTimePicker() = default;

// Builds a new field layout after a change of format, kind or limits. An explicit format wins over
// the kind and the date format. The new object starts with its own default limits, so the picker's
// have to be copied into it each time.
void TDateTimePicker::RebuildFields()
{
    String format = m_format;
    if (format.empty())
        format = m_kind == dtkTime   ? FormatSettings.LongTimeFormat
            : m_dateFormat == dfLong ? FormatSettings.LongDateFormat
                                     : FormatSettings.ShortDateFormat;
    m_fields = std::make_unique<TDateTimeFields>(format);
    m_fields->MinDate = m_minDate;
    m_fields->MaxDate = m_maxDate;
    // The text is dropped; the call is made for the span positions it fills in.
    m_fields->Render(m_value);
    const auto editable = m_fields->EditableSpans();
    // The selected field survives if its index still names an editable span; otherwise the first
    // one is taken, or -1 when the format has none.
    if (std::find(editable.begin(), editable.end(), m_field) == editable.end())
        m_field = editable.empty() ? -1 : editable.front();
    m_pending.clear();
    Invalidate();
}

String TDateTimePicker::DisplayText() const { return m_fields->Render(m_value); }

TDateTime TDateTimePicker::Clamp(TDateTime Value) const { return ClampMoment(Value, m_minDate, m_maxDate); }

namespace {

// A moment of years 1..9999, which the fields can show.
void CheckCalendarMoment(TDateTime Value)
{
    Word y = 0, m = 0, d = 0;
    DecodeDate(Value, y, m, d);
    if (y == 0) throw EDateTimeError(u"Invalid date");
}

}  // namespace

// Sets the value from code: out of range raises an exception instead of clamping, and OnChange is
// not called. A date picker compares whole days only, so with a minimum of 10 May 12:00 it accepts
// 10 May 08:00, while a time picker compares the full moment.
void TDateTimePicker::SetDateTime(TDateTime Value)
{
    // NaN needs its own test, because its comparisons with the limits are false and would let it
    // through.
    if (std::isnan(Value)) throw EDateTimeError(u"Invalid date");
    const bool byDay = m_kind == dtkDate;
    if ((byDay ? DateOf(Value) < DateOf(m_minDate) : MomentOf(Value) < MomentOf(m_minDate)))
        throw EDateTimeError(u"Date is less than minimum of " + DateToStr(m_minDate));
    if ((byDay ? DateOf(Value) > DateOf(m_maxDate) : MomentOf(Value) > MomentOf(m_maxDate)))
        throw EDateTimeError(u"Date exceeds maximum of " + DateToStr(m_maxDate));
    m_value = Value;
    m_pending.clear();
    Invalidate();
}

TDateTime TDateTimePicker::Date() const { return DateOf(m_value); }

// Takes only the day from Value and keeps the time of day; SetTime does the reverse. Both go
// through the range checks of SetDateTime.
void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(ComposeDateTime(Value, m_value)); }

TDateTime TDateTimePicker::Time() const { return TimeOf(m_value); }

void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(ComposeDateTime(m_value, Value)); }

// Both checks come before the first store, so a refused limit leaves the old one in place. A value
// below the new limit moves up to it without a notification.
void TDateTimePicker::SetMinDate(TDateTime Value)
{
    CheckCalendarMoment(Value);
    if (MomentOf(Value) > MomentOf(m_maxDate)) throw EDateTimeError(u"Date exceeds maximum of " + DateToStr(m_maxDate));
    m_minDate = Value;
    m_calendar->SetMinDate(Value);
    if (MomentOf(m_value) < MomentOf(Value)) m_value = Value;
    RebuildFields();
}

void TDateTimePicker::SetMaxDate(TDateTime Value)
{
    CheckCalendarMoment(Value);
    if (MomentOf(Value) < MomentOf(m_minDate))
        throw EDateTimeError(u"Date is less than minimum of " + DateToStr(m_minDate));
    m_maxDate = Value;
    m_calendar->SetMaxDate(Value);
    if (MomentOf(m_value) > MomentOf(Value)) m_value = Value;
    RebuildFields();
}

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    m_kind = Value;
    // An old index could name a different field in the new layout, so the selection goes back to
    // the first one.
    m_field = -1;
    RebuildFields();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    m_dateFormat = Value;
    RebuildFields();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
    m_dateMode = Value;
    Invalidate();
}

void TDateTimePicker::SetFormat(const String& Value)
{
    m_format = Value;
    m_field = -1;
    RebuildFields();
}

void TDateTimePicker::SetChecked(bool Value)
{
    m_checked = Value;
    Invalidate();
}

void TDateTimePicker::SetShowCheckbox(bool Value)
{
    m_showCheckbox = Value;
    Invalidate();
}

TRect TDateTimePicker::ButtonRect() const
{
    const Integer w = GetSystemMetrics(SM_CXVSCROLL);
    // Stays 2 pixels inside the edge that PaintWindow draws: with a button width of 16, a picker
    // of 186 by 21 has its button at 168..184 across and 2..19 down.
    return Rect(Width() - 2 - w, 2, Width() - 2, Height() - 2);
}

TRect TDateTimePicker::CheckboxRect() const
{
    // The box is 13 pixels square: at a height of 21 it runs from 4 to 17. TextLeft starts the
    // text at 20, just clear of it.
    const Integer top = (Height() - 13) / 2;
    return Rect(4, top, 17, top + 13);
}

Integer TDateTimePicker::TextLeft() const { return m_showCheckbox ? 20 : 4; }

TRect TDateTimePicker::FieldRect(Integer Span) const
{
    // Brings the span positions up to date with the current value; without this they could belong
    // to an earlier text.
    m_fields->Render(m_value);
    const auto& spans = m_fields->Spans();
    if (Span < 0 || Span >= Integer(spans.size())) return Rect(0, 0, 0, 0);
    TCanvas c;
    c.SetFont(Font());
    const String text = m_fields->Render(m_value);
    const auto& s = spans[std::size_t(Span)];
    // Measures the text before the field and then the text including it, so the edges fall where
    // TextOut puts the characters when the whole string is drawn at once.
    const Integer x1 = TextLeft() + c.TextWidth(StringView(text).substr(0, std::size_t(s.Start)));
    const Integer x2 = TextLeft() + c.TextWidth(StringView(text).substr(0, std::size_t(s.Start + s.Length)));
    const Integer h = c.TextHeight(u"Wg");
    const Integer top = (Height() - h) / 2;
    return Rect(x1, top, x2, top + h);
}

// Sends a notification and returns false when the picker was freed while it was handled. The
// record lives on the stack, so receivers may use it only during the call.
bool TDateTimePicker::NotifyParent(UINT Code)
{
    const TFreeWatch watch(*this);
    const HWND h = HandleIfAllocated();
    TNMDateTimeChange n;
    n.hdr = {h, 0, Code};
    // The value is sent along even when the box is unchecked; the flag alone tells that no date is
    // set.
    n.dwFlags = m_checked ? GDT_VALID : GDT_NONE;
    n.st = m_value;
    // Without a window or a parent the picker sends the message to itself, so its events work all
    // the same.
    const HWND parent = h ? GetParent(h) : 0;
    if (parent)
        SendMessage(parent, WM_NOTIFY, 0, LPARAM(&n));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&n));
    return !watch.Freed();
}

void TDateTimePicker::Change()
{
    if (OnChange) OnChange(this);
}

// True means that the picker still exists, not that the value changed: an equal value returns true
// without a notification.
bool TDateTimePicker::UserChange(TDateTime Value)
{
    Value = Clamp(Value);
    if (Value == m_value) return true;
    // Stored before the notification, so a handler already reads the new value.
    m_value = Value;
    Invalidate();
    return NotifyParent(DTN_DATETIMECHANGE);
}

void TDateTimePicker::MoveField(Integer Delta)
{
    const auto editable = m_fields->EditableSpans();
    if (editable.empty()) return;
    auto it = std::find(editable.begin(), editable.end(), m_field);
    // A selection that is not in the list counts as the first field.
    Integer pos = it == editable.end() ? 0 : Integer(it - editable.begin());
    // Stops at both ends instead of wrapping: with three fields, a move right from position 2
    // stays at 2.
    pos = std::clamp(pos + Delta, 0, Integer(editable.size()) - 1);
    m_field = editable[std::size_t(pos)];
    // The digits typed so far belong to the field being left.
    m_pending.clear();
    Invalidate();
}

void TDateTimePicker::OpenCalendar()
{
    if (m_dropped || !HandleAllocated() || !Enabled() || !HasButton()) return;
    // Comes before the calendar is filled, so limits or a value set by the drop-down handler are
    // already used below.
    if (!NotifyParent(DTN_DROPDOWN)) return;
    m_calendar->SetMinDate(m_minDate);
    m_calendar->SetMaxDate(m_maxDate);
    m_calendar->SetDate(Clamp(m_value));
    const TSize size = m_calendar->PreferredSize();
    const TPoint below = ClientToScreen({0, Height()});
    // Aligned with the picker's right edge: at screen X 100 and 186 wide, a calendar of 200 starts
    // at 86.
    TRect r = Bounds(below.X + Width() - size.cx, below.Y, size.cx, size.cy);
    const TRect work = HasBackend() ? Backend().WorkAreaRect() : Rect(0, 0, 1 << 15, 1 << 15);
    // Without room below, the calendar goes above the picker; after that its left edge is kept
    // inside the work area.
    if (r.Bottom > work.Bottom) r = Bounds(r.Left, ClientToScreen({0, 0}).Y - size.cy, size.cx, size.cy);
    if (r.Left < work.Left) r = Bounds(work.Left, r.Top, size.cx, size.cy);
    m_calendar->SetParentWindow(GetTopLevelWindow(Handle()));
    m_calendar->SetBoundsRect(r);
    m_calendar->HandleNeeded();
    m_calendar->SetVisible(true);
    ShowWindow(m_calendar->Handle(), true);
    m_dropped = true;
    // With the capture, presses outside the picker arrive here too, and MouseDownDropped can close
    // the calendar.
    SetCapture(Handle());
    Invalidate();
}

// Safe to call when nothing is open. Returns false only when the picker was freed by the close-up
// notification.
bool TDateTimePicker::CloseCalendar()
{
    if (!m_dropped) return true;
    // Cleared before the capture is released: the resulting WM_CAPTURECHANGED then finds nothing
    // open and does not close and notify a second time.
    m_dropped = false;
    m_calendar->SetVisible(false);
    if (GetCapture() == HandleIfAllocated()) ReleaseCapture();
    Invalidate();
    return NotifyParent(DTN_CLOSEUP);
}

void TDateTimePicker::CalendarNotify(UINT Code)
{
    if (Code != MCN_SELECT) return;
    // The day chosen, with the time of day kept.
    const TDateTime day = m_calendar->Date();
    // Stops if a handler freed the picker. Choosing the day already set returns true and goes on
    // to close the calendar.
    if (!UserChange(ComposeDateTime(day, m_value))) return;
    // Choosing a day also ticks an empty check box. That needs its own notification, as UserChange
    // sends none for an unchanged value.
    if (!m_checked) {
        m_checked = true;
        if (!NotifyParent(DTN_DATETIMECHANGE)) return;
    }
    CloseCalendar();
}

// --- input -------------------------------------------------------------------------------------

void TDateTimePicker::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CN_NOTIFY: CNNotify(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

// Each branch returns right after its event, because the handler may have freed the picker.
void TDateTimePicker::CNNotify(TMessage& M)
{
    switch (TWMNotify(M).Code()) {
    case DTN_DATETIMECHANGE: Change(); return;
    case DTN_DROPDOWN:
        if (OnDropDown) OnDropDown(this);
        return;
    case DTN_CLOSEUP:
        if (OnCloseUp) OnCloseUp(this);
        return;
    default: return;
    }
}

void TDateTimePicker::DefaultHandler(TMessage& M)
{
    switch (M.Msg) {
    case WM_MOUSEWHEEL: NativeWheel(M); return;
    // Typing starts afresh whenever the focus arrives.
    case WM_SETFOCUS: m_pending.clear(); return;
    case WM_KILLFOCUS: NativeKillFocus(M); return;
    case WM_CAPTURECHANGED: NativeCaptureChanged(M); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: NativeKeyDown(M); return;
    case WM_CHAR: NativeChar(M); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: NativeMouseDown(M); return;
    default: TWinControl::DefaultHandler(M); return;
    }
}

void TDateTimePicker::NativeWheel(TMessage& M)
{
    // The picker's own wheel behaviour (a step of the field), reached only when no
    // OnMouseWheel up to the form took it. The open calendar does not take it.
    if (m_dropped) {
        TWinControl::DefaultHandler(M);
        return;
    }
    const Integer delta = TWMMouseWheel(M).WheelDelta;
    // Only the sign counts, so a delta of 240 is one step, just as 120 is.
    if (delta != 0) StepField(delta > 0 ? 1 : -1);
    M.Result = 1;
}

void TDateTimePicker::NativeKillFocus(TMessage& /*M*/)
{
    // The pending digits may be touched only if the close-up handler left the picker alive.
    if (CloseCalendar()) m_pending.clear();
}

void TDateTimePicker::NativeCaptureChanged(TMessage& M)
{
    // Another window has taken the capture, so outside presses would no longer arrive; the
    // calendar closes.
    if (m_dropped && TWMCaptureChanged(M).NewCapture != HandleIfAllocated()) CloseCalendar();
}

// An unchecked picker ignores the step and returns true; as in UserChange, false means it was
// freed.
bool TDateTimePicker::StepField(Integer Delta)
{
    return !m_checked || UserChange(m_fields->Step(m_value, m_field, Delta));
}

void TDateTimePicker::ToggleChecked()
{
    m_checked = !m_checked;
    Invalidate();
    // The value is the same, but the flag in the record has changed. Nothing follows the call, so
    // its result is not needed.
    NotifyParent(DTN_DATETIMECHANGE);
}

void TDateTimePicker::NativeKeyDown(TMessage& M)
{
    const Word key = TWMKey(M).Key;
    const TShiftState shift = KeyboardStateToShiftState();
    // F4, Alt+Down and Alt+Up drop the calendar down and close it again.
    if ((key == VK_F4 && !(shift & ssAlt)) || ((shift & ssAlt) && (key == VK_DOWN || key == VK_UP))) {
        if (m_dropped)
            CloseCalendar();
        else
            OpenCalendar();
        return;
    }
    if (m_dropped) {
        KeyInCalendar(M);
        return;
    }
    if (!KeyInField(key)) TWinControl::DefaultHandler(M);
}

void TDateTimePicker::KeyInCalendar(TMessage& M)
{
    switch (TWMKey(M).Key) {
    case VK_ESCAPE: CloseCalendar(); return;
    // Enter takes the day the calendar currently stands on, by the same path as a click on it.
    case VK_RETURN: CalendarNotify(MCN_SELECT); return;
    default: {
        // The focus is in the picker, so the calendar would not see the key otherwise. A
        // WM_SYSKEYDOWN is passed on as a plain key press.
        TMessage m{WM_KEYDOWN, M.WParam, M.LParam, 0};
        m_calendar->DefaultHandler(m);
        return;
    }
    }
}

bool TDateTimePicker::KeyInField(Word Key)
{
    switch (Key) {
    case VK_LEFT: MoveField(-1); return true;
    case VK_RIGHT: MoveField(1); return true;
    case VK_UP:
    case VK_DOWN:
        // The key counts as handled even when the box is unchecked and nothing moves.
        if (StepField(Key == VK_UP ? 1 : -1)) m_pending.clear();
        return true;
    case VK_HOME:
    case VK_END:
        if (!m_checked || UserChange(m_fields->Extreme(m_value, m_field, Key == VK_END))) m_pending.clear();
        return true;
    default: return false;
    }
}

void TDateTimePicker::NativeChar(TMessage& M)
{
    const Char c = TWMChar(M).CharCode;
    // While the calendar is open it has already been given the key press, so the character is
    // dropped.
    if (m_dropped) return;
    // Comes before the unchecked test below; otherwise the space bar could clear the box but never
    // tick it again.
    if (c == u' ' && m_showCheckbox) {
        ToggleChecked();
        return;
    }
    if (!m_checked) return;
    if (c >= u'0' && c <= u'9') {
        TypeDigit(c);
        return;
    }
    // Lets the user end a field early: a 1 typed as the day waits for a second digit, and a
    // separator moves on.
    if (c == FormatSettings.DateSeparator || c == FormatSettings.TimeSeparator || c == u'/' || c == u':' || c == u'.' ||
        c == u'-') {
        MoveField(1);
        return;
    }
    // Control characters such as Tab and Enter stay silent; other unusable ones beep.
    if (c >= 32) MessageBeep(0);
}

void TDateTimePicker::TypeDigit(Char Digit)
{
    // A field full of digits hands on to the next.
    bool complete = false;
    const TDateTime typed = m_fields->TypeDigit(m_value, m_field, Digit, m_pending, complete);
    // The order matters: UserChange returns false when a handler freed the picker, and MoveField
    // must not run then.
    if (UserChange(typed) && complete) MoveField(1);
}

void TDateTimePicker::NativeMouseDown(TMessage& M)
{
    const TPoint p = TWMMouse(M).Pos;
    if (m_dropped) {
        MouseDownDropped(p);
        return;
    }
    if (m_showCheckbox && PtInRect(CheckboxRect(), p)) {
        ToggleChecked();
        return;
    }
    if (PtInRect(ButtonRect(), p)) {
        // The drop button, or the up-down arrows: the upper half steps up.
        const TRect b = ButtonRect();
        if (HasButton())
            OpenCalendar();
        else
            StepField(p.Y < (b.Top + b.Bottom) / 2 ? 1 : -1);
        return;
    }
    SelectFieldAt(p);
}

void TDateTimePicker::MouseDownDropped(TPoint Client)
{
    // A press on the calendar goes to it; any other closes it.
    const TPoint cp = m_calendar->ScreenToClient(ClientToScreen(Client));
    // The captured press comes in the picker's coordinates, so it was converted through the screen
    // to the calendar's. A press that closes does nothing more: on the drop button it does not
    // open the calendar again.
    if (!PtInRect(m_calendar->ClientRect(), cp)) {
        CloseCalendar();
        return;
    }
    TMessage m{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(cp.X, cp.Y), 0};
    // The calendar may answer with a selection, which runs handlers that can free the picker, so
    // nothing may follow this call.
    m_calendar->DefaultHandler(m);
}

void TDateTimePicker::SelectFieldAt(TPoint Client)
{
    for (Integer i : m_fields->EditableSpans()) {
        const TRect r = FieldRect(i);
        // Only the horizontal position counts, with the right edge exclusive. A press on a
        // separator, a weekday name or beyond the text leaves the selection as it was.
        if (Client.X >= r.Left && Client.X < r.Right) {
            m_field = i;
            m_pending.clear();
            Invalidate();
            return;
        }
    }
}

// --- painting -----------------------------------------------------------------------------------

void TDateTimePicker::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    Canvas.FillRect(ClientRect());
    Canvas.Font()->Assign(Font());
    if (m_showCheckbox) {
        TRect box = CheckboxRect();
        DrawFrameControl(Canvas, box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (m_checked ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
    }
    // This also refreshes the span positions that the highlighted part below is cut out with.
    const String text = DisplayText();
    const bool grey = !Enabled() || !m_checked;
    const Integer h = Canvas.TextHeight(u"Wg");
    const Integer top = (Height() - h) / 2;
    // With a clear brush the text does not paint over the background already filled.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(grey ? clGrayText : Font()->Color());
    Canvas.TextOut(TextLeft(), top, text);
    // The selected field is drawn a second time over its highlight. This is left out when a digit
    // would have no effect: without focus, disabled or unchecked.
    if (Focused() && !grey && m_field >= 0) {
        const TRect r = FieldRect(m_field);
        const auto& s = m_fields->Spans()[std::size_t(m_field)];
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clHighlight);
        Canvas.FillRect(r);
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Font()->SetColor(clHighlightText);
        Canvas.TextOut(r.Left, top, StringView(text).substr(std::size_t(s.Start), std::size_t(s.Length)));
    }
    TRect button = ButtonRect();
    if (HasButton()) {
        DrawFrameControl(Canvas, button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (m_dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (Enabled() ? 0 : DFCS_INACTIVE));
    } else {
        // The same middle as in NativeMouseDown; the two must agree, or a press would step the
        // wrong way.
        const Integer mid = (button.Top + button.Bottom) / 2;
        TRect up = Rect(button.Left, button.Top, button.Right, mid);
        TRect down = Rect(button.Left, mid, button.Right, button.Bottom);
        DrawFrameControl(Canvas, up, DFC_SCROLL, DFCS_SCROLLUP | (Enabled() ? 0 : DFCS_INACTIVE));
        DrawFrameControl(Canvas, down, DFC_SCROLL, DFCS_SCROLLDOWN | (Enabled() ? 0 : DFCS_INACTIVE));
    }
    TRect r = ClientRect();
    // The edge goes on last so that none of the earlier drawing covers it.
    DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT);
}

}  // namespace gw
