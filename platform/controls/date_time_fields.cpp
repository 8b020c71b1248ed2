// The fields of a date or time as the date-time picker shows and edits them, one at a time.
#include "platform/controls/date_time_fields.h"

#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Turns a format picture into a list of spans and moves a date-time value through them, one field
// at a time. The constructor parses the picture once; Render then lays the spans over a value and
// writes each Start and Length, which SpanAt reads, so text positions mean nothing before a
// Render. The editing methods take the value apart, change one part, put it together with the day
// clipped to the month, and clamp it to MinDate and MaxDate. They store nothing: the caller keeps
// the returned value and the digits typed so far.
Word DaysInMonth(Word Year, Word Month)
{
    static const Word days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gets 30 here, as it would index outside the table below.
    if (Month < 1 || Month > 12) return 30;
    return Month == 2 && IsLeapYear(Year) ? 29 : days[Month - 1];
}

double MomentOf(TDateTime Value) { return DateOf(Value) + TimeOf(Value); }

// A value outside the range becomes the limit itself, with the limit's time of day as well as its
// date.
TDateTime ClampMoment(TDateTime Value, TDateTime Min, TDateTime Max)
{
    if (MomentOf(Value) < MomentOf(Min)) return Min;
    if (MomentOf(Value) > MomentOf(Max)) return Max;
    return Value;
}

namespace {

// The defaults spell 30 Dec 1899 at midnight, which is the TDateTime value 0.
struct TParts {
    Word Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

TParts Split(TDateTime V)
{
    TParts p;
    DecodeDate(V, p.Year, p.Month, p.Day);
    DecodeTime(V, p.Hour, p.Minute, p.Second, p.MSec);
    return p;
}

// Puts the parts together again. The day is clipped first, so a month or year change from 31
// January to February 2023 gives the 28th instead of failing. NAN tells the callers that the parts
// name no date, and they then keep the old value.
TDateTime Join(const TParts& P)
{
    TDateTime d = 0, t = 0;
    const Word day = std::min(P.Day, DaysInMonth(P.Year, P.Month));
    if (!TryEncodeDate(P.Year, P.Month, day, d)) return NAN;
    TryEncodeTime(P.Hour, P.Minute, P.Second, P.MSec, t);
    // Before day 0 the time has to be taken away: day -1 at 18:00 is -1 - 0.75 = -1.75, while
    // adding would give -0.25, a time on the following day.
    return d >= 0 ? d + t : d - t;
}

// Brings V into Lo..Hi cyclically. The % operator keeps the sign of a negative operand, so n is
// added before the second %: day 0 in 1..31 gives -1, then 30, and so 31.
Integer Wrap(Integer V, Integer Lo, Integer Hi)
{
    const Integer n = Hi - Lo + 1;
    return Lo + (((V - Lo) % n) + n) % n;
}

// A span the user edits: what is neither fixed text nor follows the date (a weekday's name).
bool Editable(TDateField Kind) { return Kind != TDateField::Literal && Kind != TDateField::DayName; }

// Width is a minimum: longer numbers are not cut. The s.empty() test makes the loop run once for
// 0, which gives "0" and not an empty string.
String Pad(Integer V, Integer Width)
{
    String s;
    for (Integer v = V; v > 0 || s.empty(); v /= 10) s.insert(s.begin(), Char(u'0' + v % 10));
    while (Integer(s.size()) < Width) s.insert(s.begin(), u'0');
    return s;
}

}  // namespace

TDateTimeFields::TDateTimeFields(StringView Format)
{
    std::size_t i = 0;
    auto add = [&](TDateField Kind, StringView Picture) { m_spans.push_back({Kind, String(Picture), 0, 0}); };
    while (i < Format.size()) {
        const Char c = Format[i];
        // A character outside ASCII gets 0, which stops the run at one character and leads to the
        // literal case of the switch.
        const Char lc = c < 128 ? Char(AsciiLower(c)) : 0;
        std::size_t run = 1;
        while (i + run < Format.size() && Char(AsciiLower(Format[i + run])) == lc && lc != 0) ++run;
        const StringView pic = Format.substr(i, run);
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed takes the rest of the format; i then ends up past the
            // size and the loop stops.
            const std::size_t end = Format.find(c, i + 1);
            const std::size_t stop = end == StringView::npos ? Format.size() : end;
            add(TDateField::Literal, Format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // This has to come before the switch, which would take the a as literal text and each m as
        // a month.
        if (StartsText(u"am/pm", Format.substr(i))) {
            add(TDateField::AmPm, Format.substr(i, 5));
            i += 5;
            continue;
        }
        switch (lc) {
        case u'd': add(run >= 3 ? TDateField::DayName : TDateField::Day, pic); break;
        case u'm': add(run >= 3 ? TDateField::MonthName : TDateField::Month, pic); break;
        case u'y': add(TDateField::Year, pic); break;
        case u'h': add(TDateField::Hour, pic); break;
        case u'n': add(TDateField::Minute, pic); break;
        case u's': add(TDateField::Second, pic); break;
        // The separator is copied into the span now, so a later change of FormatSettings shows
        // only in a newly built object.
        case u'/': add(TDateField::Literal, String(run, FormatSettings.DateSeparator)); break;
        case u':': add(TDateField::Literal, String(run, FormatSettings.TimeSeparator)); break;
        default: add(TDateField::Literal, pic); break;
        }
        i += run;
    }
    // An m right after an h means minutes; h with am/pm is the 12-hour clock.
    bool hourSeen = false, ampm = false;
    // Literals and weekday names leave hourSeen alone, so in "h:m" the colon does not break the
    // link and the m becomes minutes. Any other field ends it: in "h:n m" the m stays a month.
    for (auto& s : m_spans) {
        if (s.Kind == TDateField::AmPm) ampm = true;
        if (s.Kind == TDateField::Hour)
            hourSeen = true;
        else if (s.Kind == TDateField::Month && hourSeen) {
            s.Kind = TDateField::Minute;
            hourSeen = false;
        } else if (Editable(s.Kind)) {
            hourSeen = false;
        }
    }
    // This needs a pass of its own because am/pm usually stands after the hour it changes.
    if (ampm)
        for (auto& s : m_spans)
            if (s.Kind == TDateField::Hour) s.Kind = TDateField::Hour12;
}

// Besides building the text it records where each span lies in it. The spans are changed in place
// and their number stays the same, so references to them remain valid.
String TDateTimeFields::Render(TDateTime Value)
{
    const TParts p = Split(Value);
    String text;
    for (auto& s : m_spans) {
        String part;
        const Integer width = Integer(s.Picture.size()) >= 2 ? 2 : 1;
        switch (s.Kind) {
        case TDateField::Literal: part = s.Picture; break;
        case TDateField::DayName: {
            // DayOfWeek counts from 1 for Sunday, the name arrays from 0.
            const Integer dow = DayOfWeek(Value) - 1;
            part = s.Picture.size() == 3 ? FormatSettings.ShortDayNames[std::size_t(dow)]
                                         : FormatSettings.LongDayNames[std::size_t(dow)];
            break;
        }
        case TDateField::Day: part = Pad(p.Day, width); break;
        case TDateField::Month: part = Pad(p.Month, width); break;
        case TDateField::MonthName:
            part = s.Picture.size() == 3 ? FormatSettings.ShortMonthNames[std::size_t(p.Month - 1)]
                                         : FormatSettings.LongMonthNames[std::size_t(p.Month - 1)];
            break;
        // One or two picture characters show the year within its century, so 2005 appears as "05";
        // longer ones show at least four digits.
        case TDateField::Year: part = s.Picture.size() <= 2 ? Pad(p.Year % 100, 2) : Pad(p.Year, 4); break;
        case TDateField::Hour: part = Pad(p.Hour, width); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case TDateField::Hour12: part = Pad(p.Hour % 12 == 0 ? 12 : p.Hour % 12, width); break;
        case TDateField::Minute: part = Pad(p.Minute, width); break;
        case TDateField::Second: part = Pad(p.Second, width); break;
        case TDateField::AmPm: part = p.Hour < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString; break;
        }
        s.Start = Integer(text.size());
        s.Length = Integer(part.size());
        text += part;
    }
    return text;
}

// The results are indices into all spans, in ascending order, so they can be passed on as the Span
// argument of the editing methods.
std::vector<Integer> TDateTimeFields::EditableSpans() const
{
    std::vector<Integer> r;
    for (Integer i = 0; i < Integer(m_spans.size()); ++i)
        if (Editable(m_spans[std::size_t(i)].Kind)) r.push_back(i);
    return r;
}

Integer TDateTimeFields::SpanAt(Integer Position) const
{
    Integer best = -1, bestDistance = 1 << 30;
    for (Integer i : EditableSpans()) {
        const auto& s = m_spans[std::size_t(i)];
        // The end of a span is exclusive, hence the + 1 behind it. In "05/12" position 2, the
        // slash, is 1 away from the day (2 - 2 + 1) and 1 away from the month (3 - 2); the strict
        // comparison below gives a tie to the earlier span.
        const Integer d = Position < s.Start ? s.Start - Position
            : Position >= s.Start + s.Length ? Position - (s.Start + s.Length) + 1
                                             : 0;
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TDateTime TDateTimeFields::Clamp(TDateTime Value) const { return ClampMoment(Value, MinDate, MaxDate); }

TDateTime TDateTimeFields::Step(TDateTime Value, Integer Span, Integer Delta) const
{
    // A Span of -1, meaning no field is selected, also ends here with the value unchanged.
    if (Span < 0 || Span >= Integer(m_spans.size())) return Value;
    TParts p = Split(Value);
    switch (m_spans[std::size_t(Span)].Kind) {
    case TDateField::Day: p.Day = Word(Wrap(p.Day + Delta, 1, DaysInMonth(p.Year, p.Month))); break;
    case TDateField::Month:
    // The day may be clipped by Join and is not remembered: 31 January 2023 stepped up and down
    // again is 28 January.
    case TDateField::MonthName: p.Month = Word(Wrap(p.Month + Delta, 1, 12)); break;
    case TDateField::Year: p.Year = Word(std::clamp(p.Year + Delta, 1, 9999)); break;
    case TDateField::Hour:
    // The 12-hour field also wraps over 0..23, so a step from 11 am leads to 12 pm.
    case TDateField::Hour12: p.Hour = Word(Wrap(p.Hour + Delta, 0, 23)); break;
    case TDateField::Minute: p.Minute = Word(Wrap(p.Minute + Delta, 0, 59)); break;
    case TDateField::Second: p.Second = Word(Wrap(p.Second + Delta, 0, 59)); break;
    // Delta plays no part: moving 12 hours either way lands on the same hour of the day.
    case TDateField::AmPm: p.Hour = Word((p.Hour + 12) % 24); break;
    case TDateField::Literal:
    case TDateField::DayName: return Value;
    }
    const TDateTime v = Join(p);
    return std::isnan(v) ? Value : Clamp(v);
}

TDateTime TDateTimeFields::Extreme(TDateTime Value, Integer Span, bool Highest) const
{
    if (Span < 0 || Span >= Integer(m_spans.size())) return Value;
    TParts p = Split(Value);
    switch (m_spans[std::size_t(Span)].Kind) {
    case TDateField::Day: p.Day = Highest ? DaysInMonth(p.Year, p.Month) : 1; break;
    case TDateField::Month:
    case TDateField::MonthName: p.Month = Highest ? 12 : 1; break;
    case TDateField::Hour:
    case TDateField::Hour12: p.Hour = Highest ? 23 : 0; break;
    case TDateField::Minute: p.Minute = Highest ? 59 : 0; break;
    case TDateField::Second: p.Second = Highest ? 59 : 0; break;
    // A year or am/pm field has no lowest or highest value here and stays as it is.
    default: return Value;
    }
    const TDateTime v = Join(p);
    return std::isnan(v) ? Value : Clamp(v);
}

TDateTime TDateTimeFields::TypeDigit(TDateTime Value, Integer Span, Char Digit, String& Pending, bool& Complete) const
{
    Complete = false;
    if (Span < 0 || Span >= Integer(m_spans.size()) || Digit < u'0' || Digit > u'9') return Value;
    const TDateField kind = m_spans[std::size_t(Span)].Kind;
    // A year shown with two digits is also typed with two.
    const bool fourDigits = kind == TDateField::Year && m_spans[std::size_t(Span)].Picture.size() > 2;
    const Integer maxDigits = fourDigits ? 4 : 2;
    Pending += Digit;
    Integer n = 0;
    for (Char c : Pending) n = n * 10 + (c - u'0');
    TParts p = Split(Value);
    // The limit also decides when a field is full. In a 31-day month a 3 waits, as 30 is still
    // possible, but a 4 completes the day; in February a 3 already completes it.
    Integer highest = 99;
    switch (kind) {
    case TDateField::Day: highest = DaysInMonth(p.Year, p.Month); break;
    case TDateField::Month: highest = 12; break;
    case TDateField::Hour: highest = 23; break;
    case TDateField::Hour12: highest = 12; break;
    case TDateField::Minute:
    case TDateField::Second: highest = 59; break;
    case TDateField::Year: highest = 9999; break;
    // Month names and am/pm take no digits.
    default: Pending.clear(); return Value;
    }
    // In a month field, 1 followed by 5 makes 15, above 12, so the 5 begins anew and, as 50 is too
    // high as well, completes the field.
    if (n > highest) {
        // The new digit starts the field again.
        Pending = String(1, Digit);
        n = Digit - u'0';
    }
    // Complete when no further digit could keep the number in range.
    Complete = Integer(Pending.size()) >= maxDigits || n * 10 > highest;
    const Integer v = n;
    switch (kind) {
    case TDateField::Day:
        // A zero changes nothing yet but stays in Pending, so "05" still gives day 5.
        if (v >= 1) p.Day = Word(v);
        break;
    case TDateField::Month:
        if (v >= 1) p.Month = Word(v);
        break;
    case TDateField::Hour: p.Hour = Word(v); break;
    case TDateField::Hour12:
        // The half of the day is kept: 12 typed at 15:00 gives 0 + 12 = 12, and at 9:00 it gives
        // 0.
        if (v >= 1) p.Hour = Word((v % 12) + (p.Hour >= 12 ? 12 : 0));
        break;
    case TDateField::Minute: p.Minute = Word(v); break;
    case TDateField::Second: p.Second = Word(v); break;
    case TDateField::Year:
        // With two digits the century stays: 05 typed into 1998 gives 1905. A four-digit year is
        // held back in Pending until its last digit, so that 2, 20 and 202 never become years of
        // the value.
        if (!fourDigits)
            p.Year = Word(p.Year / 100 * 100 + v);
        else if (Complete && v >= 1)
            p.Year = Word(v);
        break;
    default: break;
    }
    if (Complete) Pending.clear();
    const TDateTime r = Join(p);
    // Clamping a half-typed number does no harm to the next digit, since the number is built from
    // Pending and not from the value.
    return std::isnan(r) ? Value : Clamp(r);
}

}  // namespace gw
