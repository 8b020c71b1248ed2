// TEsgSpinEdit: values by kind, limits, stepping, the character filter and the layout.
#include "grid/foundation/spin_edit.h"

#include "grid/foundation/number_utils.h"
#include "platform/controls/message_beep.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/strings.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gw {

namespace {

// Takes in Backspace, Return and the codes that Ctrl with a letter gives; IsValidChar treats the
// first two apart.
bool IsControlChar(Char C) { return C < 32; }

Integer CountOf(Char C, StringView Text) { return Integer(std::count(Text.begin(), Text.end(), C)); }

// The position of the first Separator after the 1-based position After (0 when none).
Integer PosAfter(Char Separator, StringView Text, Integer After)
{
    const String sub(1, Separator);
    // The search begins one past After, so a separator found at p1 is not found again. In
    // "12:30:45" the calls give 3 and then 6. Carets count from 0, so a caret below 3 stands in
    // the first part, 3 to 5 in the second and 6 or more in the third.
    return PosEx(sub, Text, After + 1);
}

// Value + Step held to the integer's range: a step beyond its end stays at the end.
Integer SteppedValue(Integer Value, Int64 Step)
{
    // The sum is formed in 64 bits because it could overflow an Integer: 2147483647 plus 1 stays
    // 2147483647. The spin edit's own limits are applied later, by SetValue.
    return Integer(std::clamp<Int64>(Int64(Value) + Step, INT32_MIN, INT32_MAX));
}

// The calendar's dates run from the year 1 to the year 9999: a step beyond them keeps the date.
bool InCalendar(TDateTime Date)
{
    Word y = 0, m = 0, d = 0;
    DecodeDate(Date, y, m, d);
    // A decoded year of 0 stands for a date outside the calendar.
    return y != 0;
}

// Whether the month Months away from Date's lies in the calendar.
bool InCalendar(TDateTime Date, Integer Months)
{
    Word y = 0, m = 0, d = 0;
    DecodeDate(Date, y, m, d);
    // Months are numbered through from year 0, so January of year 1 is 12 and December 9999 is
    // 119999. One month after the latter is 120000, which the test below refuses.
    const Int64 month = Int64(y) * 12 + (m - 1) + Months;
    return y != 0 && month >= 12 && month < 10000 * 12;
}

}  // namespace

TEsgSpinEdit::TEsgSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    m_button = new TEsgSpinButton(this);
    m_button->SetBounds(0, 0, 15, 17);
    m_button->SetCursor(crArrow);
    m_button->SetParent(this);
    m_button->SetFocusControl(this);
    // UpClick and DownClick are virtual, so a derived editor's overrides receive the arrows'
    // clicks.
    m_button->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
    m_button->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
    SetText(u"0");
    Relayout();
}

TEsgSpinEdit::~TEsgSpinEdit() = default;

// --- values ----------------------------------------------------------------------------------------

Integer TEsgSpinEdit::LimitValue(Integer Value) const
{
    if (MinValue == MaxValue) return Value;
    // The limits may be given in either order, as std::clamp needs the lower one first: with
    // MinValue 10 and MaxValue 0, a value of 15 becomes 10.
    return std::clamp(Value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
}

double TEsgSpinEdit::LimitFloatValue(double Value) const
{
    if (MinFloatValue == MaxFloatValue) return Value;
    return std::clamp(Value, std::min(MinFloatValue, MaxFloatValue), std::max(MinFloatValue, MaxFloatValue));
}

TDateTime TEsgSpinEdit::LimitDateValue(TDateTime Value) const
{
    if (MinDateValue == MaxDateValue) return Value;
    return std::clamp(Value, std::min(MinDateValue, MaxDateValue), std::max(MinDateValue, MaxDateValue));
}

Integer TEsgSpinEdit::Value() const
{
    const String text = Trim(Text());
    if (text.empty()) return 0;
    Integer v = 0;
    return TryStrToInt(text, v) ? v : MinValue;
}

void TEsgSpinEdit::SetValue(Integer Value)
{
    const TFreeWatch watch(*this);  // OnChange may free the spin edit
    SetText(IntToStr(LimitValue(Value)));
    // With typing switched off the whole value is shown selected, as on entering.
    if (!watch.Freed() && !EditorEnabled) SelectAll();
}

double TEsgSpinEdit::FloatValue() const
{
    double v = 0;
    return TryStrToFloat(Text(), v) ? v : double(MinValue);
}

void TEsgSpinEdit::SetFloatValue(double Value)
{
    Value = LimitFloatValue(Value);
    // Precision 0 writes the number with as many decimals as it needs, any other value a fixed
    // count: with precision 2, 150 under the default limits becomes 100 and then "100.00" (with
    // the locale's separator).
    SetText(m_precision != 0 ? FloatToStrF(Value, ffFixed, 15, m_precision) : FloatToStr(Value));
}

TDateTime TEsgSpinEdit::DateValue() const
{
    const String text = Text();
    // The constructor writes "0", so a new edit switched to the date kind starts at the current
    // day.
    if (text == u"0" || text.empty()) return gw::Now();
    TDateTime v = 0;
    return TryStrToDate(text, v) ? v : MinDateValue;
}

// StepDate and StepTime choose the part to step by the caret, so a held arrow goes on stepping the
// same part only if the caret survives the rewrite. When the text gets shorter, as from "10:00" to
// "9:59", the caret is held to its end.
void TEsgSpinEdit::SetTextKeepCaret(const String& Value)
{
    const Integer caret = SelStart();
    const TFreeWatch watch(*this);  // OnChange may free the spin edit
    SetText(Value);
    if (!watch.Freed()) SetSelStart(std::min(caret, Integer(Text().size())));
}

void TEsgSpinEdit::SetDateValue(TDateTime Value)
{
    m_dateValue = Value;
    // While the component is being loaded the value is only stored, unlimited; Loaded writes the
    // text from it. Afterwards DateValue reads the text, not this field.
    if (Reading()) return;
    SetTextKeepCaret(DateToStr(LimitDateValue(Value)));
}

TDateTime TEsgSpinEdit::TimeValue() const
{
    TDateTime v = 0;
    return TryStrToTime(Text(), v) ? v : 0;
}

String TEsgSpinEdit::TimeText(TDateTime Value) const
{
    return FormatDateTime(ShowSeconds ? StringView(FormatSettings.LongTimeFormat) : StringView(u"h:nn"), Value);
}

void TEsgSpinEdit::SetTimeValue(TDateTime Value)
{
    m_timeValue = Value;
    if (Reading()) return;
    SetTextKeepCaret(TimeText(LimitDateValue(Value)));
}

void TEsgSpinEdit::SetSpinType(TEsgSpinType Value)
{
    m_spinType = Value;
    switch (Value) {
    // The parameter hides the method of the same name, hence this->. The current text is read as
    // the new kind, so text that kind cannot read is replaced by its fallback: "3.7" turned into
    // an integer gives MinValue.
    case sptNormal: SetValue(this->Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
    }
}

void TEsgSpinEdit::SetPrecision(Integer Value)
{
    m_precision = Value;
    if (m_spinType == sptFloat) SetFloatValue(FloatValue());
}

void TEsgSpinEdit::Loaded()
{
    // This has to come first: SetDateValue and SetTimeValue write no text while csLoading is set,
    // and the inherited call ends that state.
    TCustomMaskEdit::Loaded();
    // The stored value must be in the text before SetSpinType runs, because that reads the value
    // back from the text and then limits and rewrites it.
    if (m_spinType == sptDate) SetText(DateToStr(m_dateValue));
    if (m_spinType == sptTime) SetText(TimeText(m_timeValue));
    SetSpinType(m_spinType);
}

// --- stepping --------------------------------------------------------------------------------------

void TEsgSpinEdit::UpClick(TObject*) { StepUp(false); }

void TEsgSpinEdit::DownClick(TObject*) { StepDown(false); }

void TEsgSpinEdit::StepUp(bool Page)
{
    if (ReadOnly()) return MessageBeep(0);
    switch (m_spinType) {
    // The step starts from the text, so typed but unconfirmed input counts, and SetValue limits
    // the result: 99 with an Increment of 5 gives 104 and then 100 under the default limits. Page
    // makes a difference for decimal numbers only.
    case sptNormal: SetValue(SteppedValue(Value(), Increment)); break;
    case sptFloat: SetFloatValue(FloatValue() + (Page ? IncrementFloatPage : IncrementFloat)); break;
    case sptDate: StepDate(1); break;
    case sptTime: StepTime(1); break;
    }
}

void TEsgSpinEdit::StepDown(bool Page)
{
    if (ReadOnly()) return MessageBeep(0);
    switch (m_spinType) {
    // Widened before the sign is changed, since the lowest Integer has no positive counterpart in
    // 32 bits.
    case sptNormal: SetValue(SteppedValue(Value(), -Int64(Increment))); break;
    case sptFloat: SetFloatValue(FloatValue() - (Page ? IncrementFloatPage : IncrementFloat)); break;
    case sptDate: StepDate(-1); break;
    case sptTime: StepTime(-1); break;
    }
}

void TEsgSpinEdit::StepDate(Integer Direction)
{
    // Upper case lets the letters be found however the format writes them. Only their order
    // matters here, not their count.
    const String format = UpperCase(FormatSettings.ShortDateFormat);
    const Integer y = Pos(u"Y", format), m = Pos(u"M", format), d = Pos(u"D", format);
    enum TPart { Day, Month, Year };
    // The parts in the order the text shows them: a year written first (yyyy/mm/dd) comes
    // first, followed by month and day, as dates are read in that order.
    std::array<TPart, 3> order{Day, Month, Year};
    if (y > 0 && y < m && y < d)
        order = {Year, Month, Day};
    else if (m < d)
        order = {Month, Day, Year};
    const String text = Text();
    // In "24.12.2024" the separators are at 3 and 6, so carets 0 to 2 step the first part, 3 to 5
    // the second and later ones the third. Without a separator both positions are 0 and the last
    // part is stepped.
    const Integer p1 = PosAfter(FormatSettings.DateSeparator, text, 0);
    const Integer p2 = PosAfter(FormatSettings.DateSeparator, text, p1);
    const Integer caret = SelStart();
    const TDateTime date = DateValue();
    TPart part = order[2];
    if (caret < p1)
        part = order[0];
    else if (caret < p2)
        part = order[1];
    // A year step keeps month and day; 29 February becomes 28 February in a common year.
    const Integer months = part == Year ? 12 * Direction : Direction;
    // Tested before the date is changed: a step out of the calendar, such as one day up from 31
    // December 9999, leaves the text as it is.
    if (part == Day ? !InCalendar(date + Direction) : !InCalendar(date, months)) return;
    // A day is 1 in a TDateTime. IncMonth shortens the day where the target month lacks it, so 31
    // January goes to the last day of February. SetDateValue then applies the limits.
    SetDateValue(part == Day ? date + Direction : IncMonth(date, months));
}

void TEsgSpinEdit::StepTime(Integer Direction)
{
    const String text = Text();
    const Integer t1 = PosAfter(FormatSettings.TimeSeparator, text, 0);
    const Integer t2 = PosAfter(FormatSettings.TimeSeparator, text, t1);
    const Integer caret = SelStart();
    TDateTime step = 0;
    // Hours are stepped left of the first separator, seconds from the second one on if they are
    // shown, and minutes otherwise, which includes a text without separators.
    if (caret < t1)
        step = EncodeTime(Word(IncrementHours), 0, 0, 0);
    else if (ShowSeconds && t2 > 0 && caret >= t2)
        step = EncodeTime(0, 0, Word(IncrementSeconds), 0);
    else
        step = EncodeTime(0, Word(IncrementMinutes), 0, 0);
    // Going up past midnight the sum exceeds 1 and the text shows just its time of day: 23:30 plus
    // one hour reads 0:30. If limits are set they act on the whole sum, so it stops at the upper
    // one instead of going round.
    if (Direction > 0) return SetTimeValue(TimeValue() + step);
    // Down goes round midnight: a day added first, taken off again when the result is past it.
    TDateTime t = TimeValue() + 1 - step;
    // From 0:30 one hour down, t is about 0.98, which is 23:30 and stays. From 10:00 it is 1.375
    // and becomes 0.375, which is 9:00.
    if (t > 1) t -= 1;
    SetTimeValue(t);
}

// --- keys and characters -------------------------------------------------------------------------------

bool TEsgSpinEdit::IsValidChar(Char Key)
{
    const Char dec = FormatSettings.DecimalSeparator, thou = FormatSettings.ThousandSeparator;
    const Char timeSep = FormatSettings.TimeSeparator, dateSep = FormatSettings.DateSeparator;
    // Backspace changes the text, so it must be decided before the control characters, which pass
    // even when typing is switched off.
    if (Key == VK_BACK) return EditorEnabled;
    // Return is left out, so the list below refuses it.
    const bool control = IsControlChar(Key) && Key != VK_RETURN;
    if (!(Key == dec || Key == thou || Key == timeSep || Key == dateSep || IsNumberChar(Key) || Key == u'-' || control))
        return false;
    const bool numeric = m_spinType == sptNormal || m_spinType == sptFloat;
    // One character can have two roles in a locale. Where "." separates both dates and thousands,
    // it passes the date separator test for the numeric kinds and is left to their own filters
    // below.
    auto separatorAllowed = [&](Char Sep) {
        return (Sep == dec || Sep == thou || Sep == u'-' || Sep == u'+') && numeric;
    };
    if (Key == timeSep && m_spinType != sptTime && !separatorAllowed(timeSep)) return false;
    if (Key == dateSep && m_spinType != sptDate && !separatorAllowed(dateSep)) return false;
    const String text = Text();
    // A dash that separates the parts of a date or a time is no minus sign.
    const bool partSeparator = (m_spinType == sptDate && Key == dateSep) || (m_spinType == sptTime && Key == timeSep);
    // A minus sign is taken only at the start of the text, and only if there is none yet or the
    // selection about to be replaced contains it: with "-5" wholly selected, "-" is accepted.
    if (Key == u'-' && !partSeparator && !(SelStart() == 0 && (Pos(u"-", text) == 0 || Pos(u"-", SelText()) > 0)))
        return false;
    // Control characters are commands (copy, paste, undo, select all, Escape), not text: the
    // filters of the kinds below look at the characters that would go into the text.
    if (!control) {
        if (m_spinType == sptNormal && !(IsNumberChar(Key) || Key == u'-')) return false;
        if (m_spinType == sptFloat) {
            if (Key == thou) return false;
            const Integer p = Pos(String(1, dec), text);
            // A second decimal separator is taken only when the first one is selected and so
            // replaced.
            if (Key == dec && p > 0 && Pos(String(1, dec), SelText()) == 0) return false;
            // Limits the typed decimals: with precision 2 and "1.25", p is 2 and the length 4
            // reaches 2 + 2, so a digit at caret 2 or later is refused. Carets 0 and 1 lie before
            // the separator and still take digits, and a selection lifts the check because typing
            // replaces it.
            if (m_precision > 0 && p > 0 && SelStart() >= p && SelLength() == 0 &&
                Integer(text.size()) >= p + m_precision)
                return false;
        }
        if (m_spinType == sptTime && Key == timeSep && CountOf(timeSep, text) >= 2) return false;
    }
    // Copying stays possible with typing switched off; cut and paste are then stopped in
    // WMCutPaste.
    return EditorEnabled || control;
}

void TEsgSpinEdit::WMKeyDown(TMessage& M)
{
    // The stepping keys do not reach the inherited handling, so the edit does not move its caret
    // for them and the part being stepped stays the same.
    switch (TWMKey(M).Key) {
    case VK_PRIOR: StepUp(true); return;
    case VK_NEXT: StepDown(true); return;
    case VK_UP: StepUp(false); return;
    case VK_DOWN: StepDown(false); return;
    default: TCustomMaskEdit::Dispatch(M); return;
    }
}

void TEsgSpinEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && ReturnIsTab) {
        Key = VK_TAB;
        // Posted rather than sent, so the Tab is handled after the present key message is done.
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    // Delete arrives as a key and not as a character, so IsValidChar cannot hold it back.
    if (Key == VK_DELETE && !EditorEnabled) Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TEsgSpinEdit::KeyPress(Char& Key)
{
    if (!IsValidChar(Key)) {
        // A zero key drops the character, and the inherited KeyPress sees only accepted ones.
        Key = 0;
        MessageBeep(0);
        return;
    }
    TCustomMaskEdit::KeyPress(Key);
}

void TEsgSpinEdit::WMChar(TMessage& M)
{
    // The keypad's decimal key has bit 6 of its scan code set (key data bit 22).
    const TWMChar c(M);
    // The keypad's decimal key has scan code 0x53, with bit 6 set, the main period key 0x34,
    // without it. The message is changed before it is passed on, so the character filter already
    // sees the locale's separator.
    if (ExcelStyleDecimalSeparator && c.CharCode == u'.' && (c.ScanCode() & 0x40))
        M.WParam = FormatSettings.DecimalSeparator;
    TCustomMaskEdit::Dispatch(M);
}

void TEsgSpinEdit::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: WMKeyDown(M); return;
    case WM_CHAR: WMChar(M); return;
    case WM_PASTE:
    case WM_CUT: WMCutPaste(M); return;
    default: TCustomMaskEdit::Dispatch(M); return;
    }
}

void TEsgSpinEdit::WMCutPaste(TMessage& M)
{
    // Otherwise the message ends here and neither the text nor the clipboard changes.
    if (EditorEnabled && !ReadOnly()) TCustomMaskEdit::Dispatch(M);
}

// Reached only after KeyPress has let the character through. Perform sends the message back
// through Dispatch, so WMCutPaste decides whether the text may be changed.
void TEsgSpinEdit::NativeChar(TMessage& M)
{
    // As messages these characters pass the filter above (the platform's edit sends them so too).
    if (TWMChar(M).CharCode == 0x16) return void(Perform(WM_PASTE));
    if (TWMChar(M).CharCode == 0x18) return void(Perform(WM_CUT));
    TCustomMaskEdit::DefaultHandler(M);
}

void TEsgSpinEdit::NativeWheel(TMessage& M)
{
    // The spin edit's own wheel: one step per notch, away from the user up.
    const Integer delta = TWMMouseWheel(M).WheelDelta;
    // A delta of 360 gives three steps. A movement smaller than a notch still gives one, and a
    // delta of 0 none, by the loop's condition.
    const Integer notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    M.Result = 1;
    const TFreeWatch watch(*this);  // a step's OnChange may free the spin edit
    for (Integer i = 0; i < notches && delta != 0 && !watch.Freed(); ++i) delta > 0 ? StepUp(false) : StepDown(false);
}

void TEsgSpinEdit::DefaultHandler(TMessage& M)
{
    switch (M.Msg) {
    case WM_CHAR: NativeChar(M); return;
    case WM_MOUSEWHEEL: NativeWheel(M); return;
    default: TCustomMaskEdit::DefaultHandler(M); return;
    }
}

void TEsgSpinEdit::DoEnter()
{
    // A negative key state means the button is down: the edit is being entered by a click, which
    // places the caret itself, so the text is not selected unless typing is switched off.
    if (AutoSelect && (GetKeyState(VK_LBUTTON) >= 0 || !EditorEnabled)) SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TEsgSpinEdit::DoExit()
{
    const TFreeWatch watch(*this);  // OnExit may free the spin edit
    TCustomMaskEdit::DoExit();
    // Typing may leave the value outside the limits for a while; it is corrected here, once the
    // exit handlers have run.
    if (!watch.Freed()) HoldToLimits();
}

void TEsgSpinEdit::HoldToLimits()
{
    switch (m_spinType) {
    case sptNormal:
        // The text is rewritten only when the limits change the value, so a valid entry keeps its
        // form and raises no further change. Empty text counts as 0: with MinValue 5 and MaxValue
        // 100 it becomes "5", with the default limits it stays empty.
        if (const Integer v = Value(); LimitValue(v) != v) SetValue(v);
        break;
    case sptFloat:
        if (const double v = FloatValue(); LimitFloatValue(v) != v) SetFloatValue(v);
        break;
    case sptDate:
        if (const TDateTime v = DateValue(); LimitDateValue(v) != v) SetDateValue(v);
        break;
    case sptTime:
        if (const TDateTime v = TimeValue(); LimitDateValue(v) != v) SetTimeValue(v);
        break;
    }
}

// --- layout and look -----------------------------------------------------------------------------------

Cardinal TEsgSpinEdit::EditStyle() const
{
    Cardinal align = 0;
    if (m_editAlign == eaRight) align = ES_RIGHT;
    if (m_editAlign == eaCenter) align = ES_CENTER;
    // Clipping the children keeps the edit from painting over the arrows, which are a child window
    // inside it.
    return TCustomMaskEdit::EditStyle() | align | WS_CLIPCHILDREN;
}

void TEsgSpinEdit::SetEditAlign(TEditAlign Value)
{
    if (m_editAlign == Value) return;
    m_editAlign = Value;
    StyleChanged();
    SetEditRect();
}

void TEsgSpinEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // The text rectangle belongs to the window, so each newly created one has to be given it.
    SetEditRect();
}

Integer TEsgSpinEdit::GetMinHeight() const
{
    TCanvas measure;
    measure.SetFont(Font());
    const Integer own = measure.GetTextMetrics().tmHeight;
    TFont system;
    measure.SetFont(&system);
    // The margin follows the smaller of the two fonts, so a large font does not widen it. With
    // heights of 24 and 16 and a border 1 thick, the result is 24 + 4 + 2 + 4 = 34.
    const Integer least = std::min(own, measure.GetTextMetrics().tmHeight);
    return own + least / 4 + 2 + (BorderStyle() == bsSingle ? 4 * GetSystemMetrics(SM_CYBORDER) : 0);
}

void TEsgSpinEdit::SetEditRect()
{
    const Integer b = Inset(), m = BorderStyle() == bsNone ? 3 : 0;
    const Integer clientWidth = Width() - 2 * b, clientHeight = Height() - 2 * b;
    // The right edge leaves room for the arrows. With a single border, width 121 and arrows 15
    // wide, it is 2 + 117 - 15 - 2 = 102, and PlaceButton puts the arrows at 2 + 121 - 15 - 5 =
    // 103. The two formulas have to be changed together.
    const TRect r = Rect(b + m, b + m, b + clientWidth - m_button->Width() - m - 2, b + clientHeight + 1);
    Perform(EM_SETRECTNP, 0, LPARAM(&r));
}

void TEsgSpinEdit::PlaceButton()
{
    const Integer n = BorderStyle() == bsNone ? 1 : 0, b = Inset();
    m_button->SetBounds(b + Width() + 4 * n - m_button->Width() - 5, b, m_button->Width(), Height() + 4 * n - 5);
}

void TEsgSpinEdit::Resize()
{
    TCustomMaskEdit::Resize();
    // Raising the height brings Resize round again, and that call does the layout; the height then
    // equals the minimum, so it does not repeat.
    if (Height() < GetMinHeight()) return SetHeight(GetMinHeight());
    PlaceButton();
    SetEditRect();
}

void TEsgSpinEdit::Relayout()
{
    // Setting the width it already has would not bring a Resize, hence two real changes that
    // cancel out.
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TEsgSpinEdit::SetDirection(TSpinDirection Value)
{
    m_button->SetDirection(Value);
    // The arrows may have changed their width to suit the new direction, and both their place and
    // the text rectangle depend on it.
    Relayout();
}

void TEsgSpinEdit::SetSpinFlat(bool Value)
{
    m_spinFlat = Value;
    m_button->UpButton()->SetFlat(Value);
    m_button->DownButton()->SetFlat(Value);
}

void TEsgSpinEdit::SetSpinTransparent(bool Value)
{
    m_spinTransparent = Value;
    m_button->UpButton()->Transparent = Value;
    m_button->DownButton()->Transparent = Value;
    Relayout();
}

void TEsgSpinEdit::SetIsWinXP(bool Value)
{
    m_isWinXP = Value;
    m_button->SetIsWinXP(Value);
}

}  // namespace gw
