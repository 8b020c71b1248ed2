// Filter expressions, comparison terms and wildcard patterns.
#include "grid/foundation/filter_match.h"

#include "grid/foundation/date_utils.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gw {

namespace {

constexpr size_t kMaxOperand = 255;

// The whole-text float reading of an invariant number: blanks around, one sign, digits with an
// optional ".", an optional exponent. Anything else (and nothing at all) is not a number.
std::optional<double> InvariantFloat(StringView Text)
{
    size_t i = 0, n = Text.size();
    while (i < n && Text[i] == u' ') ++i;
    while (n > i && Text[n - 1] == u' ') --n;
    std::string ascii;
    auto digits = [&] {
        size_t count = 0;
        while (i < n && Text[i] >= u'0' && Text[i] <= u'9') {
            ascii += static_cast<char>(Text[i++]);
            ++count;
        }
        return count;
    };
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) ascii += static_cast<char>(Text[i++]);
    size_t mantissa = digits();
    if (i < n && Text[i] == u'.') {
        ascii += '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (Text[i] == u'+' || Text[i] == u'-')) ascii += static_cast<char>(Text[i++]);
        if (digits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    // from_chars reads the same whatever the C locale says about decimal points; it takes no
    // "+", and leaves a value out of double's range to the caller.
    const bool negative = ascii[0] == '-';
    const size_t skip = ascii[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data() + skip, ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        const bool tiny = ascii.find("e-") != std::string::npos;
        value = tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

// Texts longer than a comparison operand are neither numbers nor dates: a "*" before a
// comparison tries every tail of the cell, and reading each long tail would make the match
// quadratic in the cell's length.
std::optional<double> NumberOf(StringView Text)
{
    if (Text.size() > kMaxOperand) return std::nullopt;
    TDateTime ignored = 0;
    if (ParseDateTimeText(Text, ignored)) return std::nullopt;  // a date is never read as a number
    return InvariantFloat(NumberTextToInvariant(Text));
}

// In calendar order: the raw values of dates before 1900 put a day's morning before its midnight.
std::optional<double> DateOf(StringView Text)
{
    if (Text.size() > kMaxOperand) return std::nullopt;
    TDateTime value = 0;
    if (ParseDateTimeText(Text, value)) return CalendarDays(value);
    return std::nullopt;
}

template <class T>
bool Compares(const T& A, const T& B, bool Greater, bool Inclusive)
{
    if (Greater) return Inclusive ? A >= B : A > B;
    return Inclusive ? A <= B : A < B;
}

struct TOperand {
    String Text;
    bool Inclusive = false;
    // The operand read once as a number and as a date.
    std::optional<double> Number;
    std::optional<double> Date;
};

// The cell text against an operand: as numbers, else as dates, else by code unit over at most
// 255 units.
bool CompareWithOperand(StringView Text, const TOperand& Operand, bool Greater)
{
    const bool inclusive = Operand.Inclusive;
    if (Operand.Number)
        if (const auto textNumber = NumberOf(Text)) return Compares(*textNumber, *Operand.Number, Greater, inclusive);
    if (Operand.Date)
        if (const auto textDate = DateOf(Text)) return Compares(*textDate, *Operand.Date, Greater, inclusive);
    return Compares(Text.substr(0, kMaxOperand), StringView(Operand.Text), Greater, inclusive);
}

// The operand after the Sign at SignAt. A greater-than operand keeps blanks inside quotes; a
// less-than operand ends at any blank. Only the first 255 units count, so no more are read.
TOperand ReadOperand(StringView Pattern, size_t SignAt)
{
    TOperand operand;
    const Char Sign = Pattern[SignAt];
    size_t i = SignAt + 1;
    if (i < Pattern.size() && Pattern[i] == u'=') {
        operand.Inclusive = true;
        ++i;
    }
    while (i < Pattern.size() && Pattern[i] == u' ') ++i;
    bool quoted = false;
    bool cut = false;  // more than the counted units: the closing quote is past them
    for (; i < Pattern.size(); ++i) {
        const Char c = Pattern[i];
        if (c == u'"') quoted = !quoted;
        if (c == u' ' && (!quoted || Sign == u'<')) break;
        if ((c == u'&' || c == u'|') && !quoted) break;
        if (operand.Text.size() == kMaxOperand + 1) {
            cut = true;
            break;
        }
        operand.Text += c;
    }
    if (!operand.Text.empty() && operand.Text.front() == u'"') operand.Text.erase(0, 1);
    if (!cut && !operand.Text.empty() && operand.Text.back() == u'"') operand.Text.pop_back();
    if (operand.Text.size() > kMaxOperand) operand.Text.resize(kMaxOperand);
    operand.Number = NumberOf(operand.Text);
    operand.Date = DateOf(operand.Text);
    return operand;
}

// One term against one text. "*" tries the rest of the pattern, as a term of its own, against
// every suffix of the text from the current position on, from the empty one backwards, and
// succeeds at the first match. Whether the rest after a star group matches some suffix starting
// at j or later depends on j alone, and holds exactly for every j up to the highest start that
// matches; so each group is summed up by that highest start. The groups are settled from the
// last to the first, each needing only the next one's, which makes the whole match proportional
// to pattern length times text length, without recursion however many stars the pattern holds.
class TTermMatcher {
public:
    TTermMatcher(StringView Pattern, StringView Text) : m_p(Pattern), m_t(Text)
    {
        const size_t n = m_p.size();
        m_has.assign(n + 1, 0);
        for (size_t i = n; i-- > 0;) m_has[i] = m_has[i + 1] | FlagOf(m_p[i]);
        m_groupAt.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            if (m_p[i] != u'*' || (i > 0 && m_p[i - 1] == u'*')) continue;
            size_t rest = i;
            while (rest < n && m_p[rest] == u'*') ++rest;
            m_groupAt[i] = static_cast<int>(m_groups.size());
            m_groups.push_back({rest, std::nullopt});
        }
    }

    bool Match()
    {
        for (size_t g = m_groups.size(); g-- > 0;)
            m_groups[g].HighestMatch = IsPlain(m_groups[g].Rest) ? HighestPlainMatch(g) : HighestMatch(g);
        return Term(0, 0);
    }

private:
    static constexpr uint8_t kGreater = 1, kLess = 2, kBang = 4, kCaret = 8, kAmp = 16;

    struct TStarGroup {
        size_t Rest;  // pattern index after the stars
        std::optional<size_t> HighestMatch;  // the highest text index whose suffix the rest matches
    };

    static uint8_t FlagOf(Char C)
    {
        switch (C) {
        case u'>': return kGreater;
        case u'<': return kLess;
        case u'!': return kBang;
        case u'^': return kCaret;
        case u'&': return kAmp;
        default: return 0;
        }
    }

    // The rest after a group holds no comparison and no negation: its term is its wildcard match.
    bool IsPlain(size_t Rest) const { return (m_has[Rest] & (kGreater | kLess | kBang)) == 0; }

    std::optional<size_t> HighestMatch(size_t G) const
    {
        for (size_t k = m_t.size() + 1; k-- > 0;)
            if (Term(m_groups[G].Rest, k)) return k;
        return std::nullopt;
    }

    // A plain rest is its literal stretch (with "?" and ignored quotes) up to the next star
    // group, then that group: it matches at k when the stretch does and the next group accepts
    // what follows, so the search starts no later than the next group's highest start allows.
    std::optional<size_t> HighestPlainMatch(size_t G) const
    {
        const size_t rest = m_groups[G].Rest;
        size_t end = rest, length = 0;
        while (end < m_p.size() && m_p[end] != u'*') length += m_p[end++] != u'"';
        size_t limit = m_t.size();  // the stretch must end here (at the text's end without a group)
        if (end < m_p.size()) {
            const auto& next = m_groups[static_cast<size_t>(m_groupAt[end])].HighestMatch;
            if (!next) return std::nullopt;
            limit = *next;
        }
        if (limit < length) return std::nullopt;
        if (end == m_p.size()) {  // the last stretch can only sit at the very end
            const size_t k = m_t.size() - length;
            return StretchMatches(rest, end, k) ? std::optional<size_t>(k) : std::nullopt;
        }
        for (size_t k = limit - length + 1; k-- > 0;)
            if (StretchMatches(rest, end, k)) return k;
        return std::nullopt;
    }

    bool StretchMatches(size_t From, size_t To, size_t At) const
    {
        for (size_t i = From, j = At; i < To; ++i) {
            const Char c = m_p[i];
            if (c == u'"') continue;
            if (c != u'?' && m_t[j] != c) return false;
            ++j;
        }
        return true;
    }

    // The operand of the first Sign at or after Pi. Read once per sign: a term is tried at every
    // position of the text, and the operand may run on to the pattern's end.
    const TOperand& OperandFrom(size_t Pi, Char Sign) const
    {
        std::vector<size_t>& next = Sign == u'>' ? m_nextGreater : m_nextLess;
        if (next.empty()) {
            next.assign(m_p.size() + 1, StringView::npos);
            for (size_t i = m_p.size(); i-- > 0;) next[i] = m_p[i] == Sign ? i : next[i + 1];
        }
        const size_t at = next[Pi];
        auto found = m_operands.find(at);
        if (found == m_operands.end()) found = m_operands.emplace(at, ReadOperand(m_p, at)).first;
        return found->second;
    }

    bool Term(size_t Pi, size_t Ti) const
    {
        const uint8_t has = m_has[Pi];
        bool g = false, l = false, rg = true, rl = true;
        if (has & kGreater) {
            rg = CompareWithOperand(m_t.substr(Ti), OperandFrom(Pi, u'>'), true);
            g = true;
        }
        if (has & kLess) {
            rl = CompareWithOperand(m_t.substr(Ti), OperandFrom(Pi, u'<'), false);
            l = true;
        }
        if (has & kBang) {
            g = g || !(has & kGreater);
            l = l || !(has & kLess);
        }
        if ((has & kCaret) && (g || l)) return rl || rg;
        if ((has & kAmp) && g && l) return rl && rg;
        if ((has & kGreater) && rg) return true;
        if ((has & kLess) && rl) return true;
        return Wildcard(Pi, Ti);
    }

    bool Wildcard(size_t Pi, size_t Ti) const
    {
        const size_t np = m_p.size(), nt = m_t.size();
        bool negate = false, matched = true;
        size_t i = Pi, j = Ti;
        while (matched && !(i == np && j == nt)) {
            const Char c = i < np ? m_p[i] : 0;
            if (i < np && c == u'!') {
                negate = true;
                ++i;
            } else if (i < np && c == u'"') {
                ++i;
            } else if (i < np && c == u'*') {
                // Some suffix from j on matches the rest exactly when j is at most the highest.
                const auto& highest = m_groups[static_cast<size_t>(m_groupAt[i])].HighestMatch;
                matched = highest && j <= *highest;
                break;
            } else if (i < np && c == u'?') {
                matched = j < nt;
                ++i;
                ++j;
            } else {
                matched = i < np && j < nt && m_t[j] == c;
                ++i;
                ++j;
            }
        }
        return matched != negate;
    }

    StringView m_p;
    StringView m_t;
    std::vector<uint8_t> m_has;  // flags of the characters from each pattern index on
    std::vector<int> m_groupAt;  // star group starting at each pattern index, or -1
    std::vector<TStarGroup> m_groups;
    // Filled on first use: the next ">" and "<" from each pattern index, the operands read.
    mutable std::vector<size_t> m_nextGreater;
    mutable std::vector<size_t> m_nextLess;
    mutable std::unordered_map<size_t, TOperand> m_operands;
};

}  // namespace

bool MatchFilterTerm(StringView Pattern, StringView CellText)
{
    TTermMatcher matcher(Pattern, CellText);
    return matcher.Match();
}

bool MatchFilterTermCased(StringView Term, StringView CellText, bool CaseSensitive)
{
    if (CaseSensitive) return MatchFilterTerm(Term, CellText);
    return MatchFilterTerm(UpperCaseKeepLength(Term), UpperCaseKeepLength(CellText));
}

String RemoveSpacesOutsideQuotes(StringView Text)
{
    String result;
    bool quoted = false;
    for (Char c : Text) {
        if (c == u'"') quoted = !quoted;
        if (c != u' ' || quoted) result += c;
    }
    return result;
}

Char FindFirstDelimiter(StringView Set, StringView Text, Integer& Position)
{
    bool quoted = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && Set.find(c) != StringView::npos) {
            Position = static_cast<Integer>(i + 1);
            return c;
        }
    }
    Position = -1;
    return 0;
}

Integer FindClosingParenthesis(StringView Text)
{
    Integer open = 0, close = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'(')
            ++open;
        else if (Text[i] == u')' && ++close == open)
            return static_cast<Integer>(i + 1);
    }
    return 0;
}

namespace {

bool Combine(Char Operator, bool Result, bool Value)
{
    switch (Operator) {
    case 0: return Value;
    case u'&': return Result && Value;
    case u'(': return Result;  // the empty term between ")" and the next operator drops out
    default: return Result || Value;
    }
}

}  // namespace

namespace {

// The partner ")" (0-based) of every "(" of the text, npos for one never closed: the position at
// which FindClosingParenthesis, counting from that "(", finds the parentheses balanced. Inside a
// closed group the partners are those the group's text alone would give.
std::vector<size_t> ClosingPartners(StringView Text)
{
    std::vector<size_t> partner(Text.size(), StringView::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'(') {
            open.push_back(i);
        } else if (Text[i] == u')' && !open.empty()) {
            partner[open.back()] = i;
            open.pop_back();
        }
    }
    return partner;
}

String PreparedExpression(StringView Expression)
{
    String text = RemoveSpacesOutsideQuotes(Trim(Expression));
    if (!text.empty() && text.front() == u'=') text.erase(0, 1);
    return text;
}

// The prepared condition with what its walk looks up.
struct TPreparedText {
    explicit TPreparedText(StringView Expression) : Text(PreparedExpression(Expression)), Partner(ClosingPartners(Text))
    {
        Quotes.reserve(Text.size() + 1);
        Quotes.push_back(0);
        for (Char c : Text) Quotes.push_back(Quotes.back() + (c == u'"' ? 1 : 0));
    }
    String Text;
    std::vector<size_t> Partner;
    std::vector<size_t> Quotes;  // the double quotes before each index
};

struct TOpenGroup {
    Char Previous;
    bool Result;
};

// One expression under evaluation, the whole condition or a group's text, as the units At .. End
// of the prepared condition. A group is prepared as a condition of its own: blanks at its ends
// go, and so do the blanks outside its own quotes. Those of the whole condition went already,
// so the blanks left in it stand inside quotes counted from its start (Start); counted from a
// group's start they are all inside or all outside, and a group whose blanks all go hides them
// (and so does every group within it).
struct TLevel {
    size_t Start = 0;
    size_t At = 0;
    size_t End = 0;
    bool HideBlanks = false;
    bool Result = true;
    Char Previous = 0;
    size_t Resume = 0;  // after the group being evaluated: one past its ")"
    std::vector<TOpenGroup> OpenGroups;
};

// The first unit from At on that the level shows.
size_t NextShown(const TPreparedText& Source, const TLevel& Level, size_t At)
{
    if (Level.HideBlanks)
        while (At < Level.End && Source.Text[At] == u' ') ++At;
    return At;
}

// The units From .. To as the level shows them.
String ShownText(const TPreparedText& Source, const TLevel& Level, size_t From, size_t To)
{
    const StringView units = StringView(Source.Text).substr(From, To - From);
    if (!Level.HideBlanks) return String(units);
    String shown;
    shown.reserve(units.size());
    for (Char c : units)
        if (c != u' ') shown += c;
    return shown;
}

// The group whose text is the units From .. To of Parent.
TLevel GroupLevel(const TPreparedText& Source, const TLevel& Parent, size_t From, size_t To)
{
    while (From < To && Source.Text[From] <= u' ') ++From;
    while (To > From && Source.Text[To - 1] <= u' ') --To;
    TLevel level;
    level.Start = From;
    level.HideBlanks = Parent.HideBlanks || (Source.Quotes[From] - Source.Quotes[Parent.Start]) % 2 == 1;
    level.At = From < To && Source.Text[From] == u'=' ? From + 1 : From;
    level.End = To;
    return level;
}

// The cell text a condition's terms are matched against: without case it is upper-cased once,
// not again for every term (a condition may hold thousands of them).
class TCasedCell {
public:
    TCasedCell(StringView CellText, bool CaseSensitive)
        : m_text(CellText), m_upper(CaseSensitive ? String() : UpperCaseKeepLength(CellText)),
          m_caseSensitive(CaseSensitive)
    {
    }
    // MatchFilterTermCased of Term against the cell.
    bool Matches(StringView Term) const
    {
        return m_caseSensitive ? MatchFilterTerm(Term, m_text) : MatchFilterTerm(UpperCaseKeepLength(Term), m_upper);
    }

private:
    StringView m_text;
    String m_upper;
    bool m_caseSensitive;
};

// The value of a level once no delimiter is left: its last term, then the groups never closed.
bool FinishLevel(const TPreparedText& Source, const TLevel& Level, const TCasedCell& Cell)
{
    bool value = Combine(Level.Previous, Level.Result, Cell.Matches(ShownText(Source, Level, Level.At, Level.End)));
    for (auto group = Level.OpenGroups.rbegin(); group != Level.OpenGroups.rend(); ++group)
        value = Combine(group->Previous, group->Result, value);
    return value;
}

}  // namespace

// A group that is never closed runs to the end of the expression, so that what matched before
// it still counts. Such groups are the expression's tail: they are kept as pending operators
// and results. A closed group is a level of its own on an explicit stack, read where it stands
// in the condition: however deep the groups are nested, no call nests with them and no text is
// copied for them.
bool MatchFilterExpression(StringView Expression, StringView CellText, bool CaseSensitive)
{
    const TCasedCell cell(CellText, CaseSensitive);
    const TPreparedText source(Expression);
    const String& text = source.Text;
    std::vector<TLevel> levels(1);
    levels.back().End = text.size();
    while (true) {
        TLevel& level = levels.back();
        const size_t at = level.At = NextShown(source, level, level.At);
        Integer delimiterAt = 0;
        const Char found =
            FindFirstDelimiter(u"(;^&|", StringView(text).substr(at, level.End - at), delimiterAt);
        if (!found) {
            const bool value = FinishLevel(source, level, cell);
            levels.pop_back();
            if (levels.empty()) return value;
            TLevel& parent = levels.back();
            parent.Result = Combine(parent.Previous, parent.Result, value);
            parent.Previous = u'(';
            parent.At = parent.Resume;
            continue;
        }
        const size_t close = text[at] == u'(' ? source.Partner[at] : StringView::npos;
        if (text[at] == u'(' && close == StringView::npos) {
            level.OpenGroups.push_back({level.Previous, level.Result});
            const size_t next = NextShown(source, level, at + 1);
            level.At = next < level.End && text[next] == u'=' ? next + 1 : next;  // as the group's own expression would
            level.Result = true;
            level.Previous = 0;
            continue;
        }
        if (text[at] == u'(') {
            level.Resume = close + 1;
            TLevel group = GroupLevel(source, level, at + 1, close);
            levels.push_back(std::move(group));
            continue;
        }
        const size_t length = static_cast<size_t>(delimiterAt) - 1;
        const bool value = cell.Matches(ShownText(source, level, at, at + length));
        level.At = at + length + 1;
        level.Result = Combine(level.Previous, level.Result, value);
        level.Previous = found;
    }
}

}  // namespace gw
