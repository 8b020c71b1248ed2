// Fuzz target: the date-time picker's fields for any format string, edited field by field as a
// person would (digits, arrows, Home and End, separators, the wheel, the check box and the
// calendar's keys) and stepped directly. The input is four bytes (switches, minimum, maximum,
// value: each picks one of a few telling moments), the format, a NUL byte, then the keys (see
// Act). A minimum above the maximum or a value outside them may be refused with EDateTimeError.
// Every value an edit leaves is a real date and time (no 30 February, no hour 24) within
// [MinDate, MaxDate], and the text shown for it holds no field out of its range.
#include "fuzz/control_world.h"
#include "fuzz/fuzz_support.h"

#include "platform/controls/date_time_picker.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"

#include <cmath>

namespace {

using namespace gw;
using gw::fuzz::Fail;

constexpr std::size_t MaxFormatUnits = 128;
constexpr std::size_t MaxScriptUnits = 128;

using TWorld = gw::fuzz::TControlWorld<TDateTimePicker>;

// The first and last moments, both sides of the epoch, leap days and months' ends.
TDateTime Moment(uint8_t B)
{
    static const TDateTime moments[] = {
        -693593.0,  // 0001-01-01
        -693593.0 - 0.999988425925926,  // 0001-01-01 23:59:59
        -1.25,  // 1899-12-29 06:00
        -0.5,
        0.0,
        0.75,
        EncodeDate(1900, 2, 28) + EncodeTime(12, 0, 0, 0),
        EncodeDate(2000, 2, 29) + EncodeTime(23, 59, 59, 999),
        EncodeDate(2024, 1, 31) + EncodeTime(0, 0, 0, 1),
        EncodeDate(2024, 3, 31),
        EncodeDate(2024, 12, 31) + EncodeTime(12, 30, 0, 0),
        EncodeDate(2100, 2, 28),
        2958465.0,  // 9999-12-31
        2958465.0 + 0.999988425925926,
        EncodeDate(2024, 2, 29) + EncodeTime(13, 0, 0, 0),
        EncodeDate(1, 12, 31),
    };
    return moments[B % std::size(moments)];
}

bool RealMoment(TDateTime V)
{
    if (!std::isfinite(V)) return false;
    Word y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0, ms = 0;
    DecodeDate(V, y, m, d);
    DecodeTime(V, hh, mm, ss, ms);
    TDateTime check = 0;
    return TryEncodeDate(y, m, d, check) && hh < 24 && mm < 60 && ss < 60 && ms < 1000;
}

Integer Number(StringView S)
{
    if (S.empty() || S.size() > 4) return -1;
    Integer n = 0;
    for (Char c : S) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The text shown: spans one after another over the whole text, numbers within their field.
void CheckShown(const String& Text, const std::vector<TDateFieldSpan>& Spans)
{
    const String& text = Text;
    Integer at = 0;
    for (const TDateFieldSpan& s : Spans) {
        if (s.Start != at || s.Length < 0) Fail("spans do not cover the text in order");
        at += s.Length;
        const Integer n = Number(StringView(text).substr(std::size_t(s.Start), std::size_t(s.Length)));
        Integer lo = 0, hi = 0;
        switch (s.Kind) {
        case TDateField::Day: lo = 1, hi = 31; break;
        case TDateField::Month: lo = 1, hi = 12; break;
        case TDateField::Hour: lo = 0, hi = 23; break;
        case TDateField::Hour12: lo = 1, hi = 12; break;
        case TDateField::Minute:
        case TDateField::Second: lo = 0, hi = 59; break;
        default: continue;
        }
        if (n < lo || n > hi) Fail("a field shows a number outside its range");
    }
    if (at != Integer(text.size())) Fail("spans do not cover the text");
}

// A value an edit changed (a value left alone may lie outside by its time of day: the date kind
// takes a value by its day).
void CheckValue(TDateTime Value, TDateTime Min, TDateTime Max, const char* What, TDateTime Before)
{
    if (!RealMoment(Value)) Fail(What);
    if (Value == Before) return;
    if (MomentOf(Value) < MomentOf(Min) || MomentOf(Value) > MomentOf(Max)) Fail("an edit left [MinDate, MaxDate]");
}

// Every field of the format stepped, sent to its ends and typed into, on its own.
void CheckFields(const String& Format, TDateTime Value, TDateTime Min, TDateTime Max, StringView Digits)
{
    TDateTimeFields f(Format);
    f.MinDate = Min;
    f.MaxDate = Max;
    CheckShown(f.Render(Value), f.Spans());
    for (Integer span : f.EditableSpans()) {
        for (Integer delta : {-1, 1}) CheckValue(f.Step(Value, span, delta), Min, Max, "a step gave no moment", Value);
        for (bool high : {false, true}) CheckValue(f.Extreme(Value, span, high), Min, Max, "an end gave no moment", Value);
        String pending;
        bool complete = false;
        TDateTime v = Value;
        for (Char d : Digits.substr(0, 8)) {
            const TDateTime before = v;
            v = f.TypeDigit(v, span, d, pending, complete);
            CheckValue(v, Min, Max, "a digit gave no moment", before);
            CheckShown(f.Render(v), f.Spans());
        }
    }
}

void Act(TWorld& W, Char C)
{
    THarness& h = W.Harness;
    switch (C) {
    case 0x01: h.Press(VK_UP); return;
    case 0x02: h.Press(VK_DOWN); return;
    case 0x03: h.Press(VK_LEFT); return;
    case 0x04: h.Press(VK_RIGHT); return;
    case 0x05: h.Press(VK_HOME); return;
    case 0x06: h.Press(VK_END); return;
    case 0x07: h.Press(VK_F4); return;
    case 0x08: h.Press(VK_ESCAPE); return;
    case 0x09: h.Press(VK_RETURN); return;
    case 0x0A: h.Press(VK_NEXT); return;
    case 0x0B: h.Wheel(W.Control, 1); return;
    case 0x0C: h.Wheel(W.Control, -1); return;
    case 0x0D: h.Press(VK_DOWN, ssAlt); return;
    default: h.Type(String(1, C)); return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    TWorld& w = TWorld::Get();
    TDateTimePicker& p = *w.Control;
    std::string_view rest = gw::fuzz::Bytes(data + 4, size - 4);
    const String format = gw::fuzz::FuzzText(gw::fuzz::SplitAtNul(rest)).substr(0, MaxFormatUnits);
    const String script = gw::fuzz::FuzzText(rest).substr(0, MaxScriptUnits);
    const TDateTime min = Moment(data[1]), max = Moment(data[2]), value = Moment(data[3]);

    if (p.DroppedDown()) w.Harness.Press(VK_ESCAPE);
    p.SetChecked(true);
    p.SetMinDate(-693593.0);
    p.SetMaxDate(2958465.0 + 0.999988425925926);
    p.SetKind((data[0] & 1) ? dtkTime : dtkDate);
    p.SetDateFormat((data[0] & 2) ? dfLong : dfShort);
    p.SetDateMode((data[0] & 4) ? dmUpDown : dmComboBox);
    p.SetShowCheckbox((data[0] & 8) != 0);
    p.SetFormat((data[0] & 16) ? String() : format);
    try {
        p.SetMinDate(min);
        p.SetMaxDate(max);
        p.SetDateTime(value);
    } catch (const EDateTimeError&) {
        return 0;
    }
    CheckFields(format, p.DateTime(), p.MinDate(), p.MaxDate(), script);
    for (Char c : script) {
        const TDateTime before = p.DateTime();
        Act(w, c);
        CheckValue(p.DateTime(), p.MinDate(), p.MaxDate(), "an edit gave no moment", before);
        if (p.CurrentField() >= Integer(p.Fields().Spans().size())) Fail("the current field is none");
        const String shown = p.DisplayText();
        CheckShown(shown, p.Fields().Spans());
    }
    return 0;
}
