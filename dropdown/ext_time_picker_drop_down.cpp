// TExtTimePickerDropDown: the masked time display, its arrow keys and typed text, and the pop-up
// with the clock and the optional time picker.
#include "dropdown/ext_time_picker_drop_down.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

String TwoDigits(Word V) { return V < 10 ? u"0" + IntToStr(V) : IntToStr(V); }

bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }

// A field of one or two digits (Width 1: either, 2: exactly two); blanks were zeros already.
bool ReadField(StringView Text, std::size_t MinWidth, Word& Value)
{
    if (Text.size() < MinWidth || Text.size() > 2) return false;
    Value = 0;
    for (Char c : Text) {
        if (!IsDigit(c)) return false;
        Value = Word(Value * 10 + (c - u'0'));
    }
    return true;
}

// Text cut at every Separator: the views lie in Text.
std::vector<StringView> TimeFields(StringView Text, Char Separator)
{
    std::vector<StringView> parts;
    for (std::size_t at = Text.find(Separator); at != StringView::npos; at = Text.find(Separator)) {
        parts.push_back(Text.substr(0, at));
        Text.remove_prefix(at + 1);
    }
    parts.push_back(Text);
    return parts;
}

// The half of the day a 12-hour time names at its end.
enum class THalfDay { None, AM, PM };

// Takes a 12-hour designator off the end of Text (and the blanks before it) as the runtime's time
// reading knows them: the locale's, "AM" and "PM", "A" and "P", in any case.
THalfDay TakeHalfDay(String& Text)
{
    const String upper = UpperCase(Text);
    const struct {
        String Word;
        THalfDay Half;
    } designators[] = {{UpperCase(FormatSettings.TimePMString), THalfDay::PM},
                       {UpperCase(FormatSettings.TimeAMString), THalfDay::AM},
                       {u"PM", THalfDay::PM},
                       {u"AM", THalfDay::AM},
                       {u"P", THalfDay::PM},
                       {u"A", THalfDay::AM}};
    for (const auto& d : designators) {
        if (d.Word.empty() || !upper.ends_with(d.Word)) continue;
        Text = TrimRight(Text.substr(0, Text.size() - d.Word.size()));
        return d.Half;
    }
    return THalfDay::None;
}

// Hours, minutes and (a third field) seconds within one day; minutes and seconds of MinWidth
// digits at least. With a half of the day the hours are 1 to 12 of it.
bool EncodeTimeFields(const std::vector<StringView>& Parts, std::size_t MinWidth, THalfDay Half, TDateTime& Time)
{
    if (Parts.size() < 2 || Parts.size() > 3) return false;
    Word fields[3]{};
    for (std::size_t i = 0; i < Parts.size(); ++i)
        if (!ReadField(Parts[i], i == 0 ? 1 : MinWidth, fields[i])) return false;
    if (Half != THalfDay::None) {
        if (fields[0] == 0 || fields[0] > 12) return false;
        fields[0] = Word(fields[0] % 12 + (Half == THalfDay::PM ? 12 : 0));
    }
    return TryEncodeTime(fields[0], fields[1], fields[2], 0, Time);
}

}  // namespace

bool ParseTimeDisplay(StringView Display, Char Separator, bool Seconds, TDateTime& Time)
{
    String text = Trim(Display);
    for (Char& c : text)
        if (c == u' ') c = u'0';
    const std::vector<StringView> parts = TimeFields(text, Separator);
    return parts.size() == (Seconds ? 3u : 2u) && EncodeTimeFields(parts, 2, THalfDay::None, Time);
}

bool ParseTimeText(StringView Text, Char Separator, TDateTime& Time)
{
    String text = Trim(Text);
    const THalfDay half = TakeHalfDay(text);
    return EncodeTimeFields(TimeFields(text, Separator), 1, half, Time);
}

TExtTimePickerDropDown::TExtTimePickerDropDown(TComponent* AOwner) : TExtCustomDropDown(AOwner)
{
    // The base's construction ran its own versions; the clock colours follow the style now.
    SetComponentStyle(GetComponentStyle());
    SetEditorEnabled(false);
    DropDownEnabled = true;
    ApplyMask();
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    CreateDropDownForm();
    // Changing the look does not repaint an open clock: it takes the look at the next opening.
    FWatchAppearance->OnChange = [](TObject*) {};
}

TExtTimePickerDropDown::~TExtTimePickerDropDown() { FWatchAppearance->OnChange = nullptr; }

void TExtTimePickerDropDown::ApplyMask()
{
    const TTemporaryChange<bool> internal(FInternalCall, true);
    const String s(1, FormatSettings.TimeSeparator);
    SetEditMask(u"");
    SetTextDirect(u"");
    SetEditMask(FShowSeconds ? u"!90" + s + u"00" + s + u"00;1; " : u"!90" + s + u"00;1; ");
    Word h = 0, m = 0, sec = 0, ms = 0;
    DecodeTime(FTime, h, m, sec, ms);
    SetTextDirect(FormatTimeText(h, m, sec));
}

String TExtTimePickerDropDown::FormatTimeText(Word Hour, Word Minute, Word Second) const
{
    const String s(1, FormatSettings.TimeSeparator);
    String text = TwoDigits(Hour) + s + TwoDigits(Minute);
    if (FShowSeconds) text += s + TwoDigits(Second);
    return text;
}

void TExtTimePickerDropDown::WriteDisplay(const String& Value)
{
    const TWatchedChange internal(*this, FInternalCall, true);  // OnChange may free the control
    SetTextDirect(Value);
}

void TExtTimePickerDropDown::SetTime(TDateTime Value)
{
    Value = TimeOf(Value);
    if (Value == FTime) return;
    FTime = Value;
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(FTime, h, m, s, ms);
    const TFreeWatch watch(*this);  // OnChange may free it
    WriteDisplay(FormatTimeText(h, m, s));
    if (watch.Freed() || !DroppedDown()) return;
    if (FExtWatch) FExtWatch->SetTime(FTime);
    if (FDateTimePicker && FDateTimePicker->Visible()) FDateTimePicker->SetTime(FTime);
}

void TExtTimePickerDropDown::SetShowSeconds(bool Value)
{
    if (FShowSeconds == Value) return;
    FShowSeconds = Value;
    ApplyMask();
}

void TExtTimePickerDropDown::SetComponentStyle(TZEQStyle AStyle)
{
    TExtCustomDropDown::SetComponentStyle(AStyle);
    if (FWatchAppearance) FWatchAppearance->SetComponentStyle(AStyle);
}

// --- typed text ------------------------------------------------------------------------------------------

// A time written in another shape than the display's ("9:05", "12:30" while seconds show,
// "12:34:5") would be scattered over the mask's places, or read as another time: it goes in in the
// display's own form. Any other text goes in as it is.
void TExtTimePickerDropDown::SetText(const String& Value)
{
    TDateTime time = 0;
    if (!ParseTimeText(Value, FormatSettings.TimeSeparator, time)) {
        TExtCustomDropDown::SetText(Value);
        // What the mask kept of it, where that reads as a time, shows in the display's form: a
        // grid cell given back what the display showed then keeps it, unchanged edit after edit.
        if (!ParseTimeText(EditText(), FormatSettings.TimeSeparator, time)) return;
    }
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(time, h, m, s, ms);
    TExtCustomDropDown::SetText(FormatTimeText(h, m, s));
}

// The grid hands a cell's text in through Text: a complete display is the time it shows. A
// display that is no time of day (a typed hour of 24, say) leaves Time as it was.
void TExtTimePickerDropDown::Change()
{
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtCustomDropDown::Change();
    if (watch.Freed() || FInternalCall) return;
    TDateTime t = 0;
    if (!ParseTimeDisplay(EditText(), FormatSettings.TimeSeparator, FShowSeconds, t)) return;
    FTime = t;
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(t, h, m, s, ms);
    const String formatted = FormatTimeText(h, m, s);
    if (formatted != EditText()) WriteDisplay(formatted);
}

// --- arrow keys ------------------------------------------------------------------------------------------

void TExtTimePickerDropDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: ArrowKey(M); return;
    default: TExtCustomDropDown::Dispatch(M); return;
    }
}

void TExtTimePickerDropDown::ArrowKey(TMessage& M)
{
    const Word key = TWMKey(M).Key;
    // The display is not typed into, yet the caret moves between its fields.
    const bool caretKey = key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
    const TFreeWatch watch(*this);  // the key's handlers may free it
    if (caretKey && !EditorEnabled())
        TCustomMaskEdit::Dispatch(M);
    else
        TExtCustomDropDown::Dispatch(M);
    if (watch.Freed() || (key != VK_UP && key != VK_DOWN) || !TakesUserChanges()) return;
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || (TWMKey(M).KeyData & (1 << 29))) return;
    StepField(key == VK_UP);
}

void TExtTimePickerDropDown::StepField(bool Up)
{
    const Integer caret = SelStart();
    const String display = EditText();
    const Char sep = FormatSettings.TimeSeparator;
    const std::size_t i1 = display.find(sep);
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(FTime, h, m, s, ms);
    const Integer d = Up ? -1 : 1;
    const TFreeWatch watch(*this);  // OnChange may free it
    if (i1 == String::npos || caret < Integer(i1) + 1) {
        ChangeHour((h + d + 24) % 24);
    } else {
        const std::size_t i2 = display.find(sep, i1 + 1);
        if (FShowSeconds && i2 != String::npos && caret - Integer(i1) - 1 >= Integer(i2 - i1))
            ChangeSecond((s + d + 60) % 60);
        else
            ChangeMinute((m + d + 60) % 60);
    }
    if (!watch.Freed()) SetSelStart(caret);
}

void TExtTimePickerDropDown::ChangeHour(Integer Value) { ChangeField(0, Value); }
void TExtTimePickerDropDown::ChangeMinute(Integer Value) { ChangeField(1, Value); }
void TExtTimePickerDropDown::ChangeSecond(Integer Value) { ChangeField(2, Value); }

void TExtTimePickerDropDown::ChangeField(Integer Field, Integer Value)
{
    Word t[4]{};
    DecodeTime(FTime, t[0], t[1], t[2], t[3]);
    if (Value < 0 || Value > (Field == 0 ? 23 : 59) || Value == t[Field]) return;
    t[Field] = Word(Value);
    const TFreeWatch watch(*this);  // OnChange may free it
    SetTime(EncodeTime(t[0], t[1], t[2], 0));
    if (!watch.Freed() && OnTimeChange) OnTimeChange(this);
}

}  // namespace gw
