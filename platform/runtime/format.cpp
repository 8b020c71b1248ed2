// Format: the runtime's printf-like formatter over typed arguments.
#include "platform/runtime/format.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/text_fit.h"

#include <cstdint>

namespace gw {

namespace {

// Widths and precisions beyond this are refused as a bad format: format texts come from language
// files, and "%999999999d" would otherwise ask for gigabytes of padding.
constexpr Int64 Max_Width = 0xFFFF;

// Walks one format string, taking arguments in order or by index.
class Formatter {
public:
    Formatter(StringView fmt, std::initializer_list<TVarRec> args) : m_fmt(fmt), m_args(args) {}

    // Text between specifiers is copied through as it is. After each specifier the scan resumes at
    // m_pos, so inserted argument text is not searched for '%' again.
    String run()
    {
        String out;
        size_t i = 0;
        while (i < m_fmt.size()) {
            const size_t pct = m_fmt.find(u'%', i);
            out.append(m_fmt.substr(i, pct == StringView::npos ? StringView::npos : pct - i));
            if (pct == StringView::npos) break;
            m_pos = pct + 1;
            out += specifier();
            i = m_pos;
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const
    {
        throw EConvertError(u"Format '" + String(m_fmt) + u"' invalid or incompatible with argument");
    }

    [[noreturn]] void missing() const { throw EConvertError(u"No argument for format '" + String(m_fmt) + u"'"); }

    // Running off the end of the format is an error here, so a format ending in "%" or "%5" raises
    // instead of reading past the text.
    Char peek() const
    {
        if (m_pos >= m_fmt.size()) invalid();
        return m_fmt[m_pos];
    }

    const TVarRec::Value& nextArg()
    {
        if (m_argIndex >= m_args.size()) missing();
        // The index moves on after each argument, '*' widths included: "%*d" takes the width
        // first, then the number.
        return m_args.begin()[m_argIndex++].value();
    }

    Int64 intArg()
    {
        const auto& v = nextArg();
        if (!std::holds_alternative<Int64>(v)) invalid();
        return std::get<Int64>(v);
    }

    // A decimal number, '*' (taken from the arguments) or nothing (-1).
    Int64 number()
    {
        if (peek() == u'*') {
            ++m_pos;
            return intArg();
        }
        // -1 stays only when no digit was read, which keeps "no number" apart from an explicit 0.
        Int64 n = -1;
        while (peek() >= u'0' && peek() <= u'9') {
            n = (n < 0 ? 0 : n) * 10 + (m_fmt[m_pos++] - u'0');
            // Checked after each digit, so n cannot overflow Int64 however long the digit run is.
            if (n > 0x7FFFFFFF) invalid();
        }
        return n;
    }

    // Reads the parts in a fixed order: index and ':', '-', width, '.' and precision, type letter.
    // On return m_pos is just past the type letter, where run() goes on.
    String specifier()
    {
        if (peek() == u'%') {
            ++m_pos;
            return u"%";
        }
        // This number may be an index or a width; only a following ':' tells which.
        Int64 width = number();
        if (peek() == u':') {
            ++m_pos;
            if (width < 0) invalid();
            // Later specifiers continue from here: "%1:d %d" shows arguments 1 and 2, counted from
            // 0.
            m_argIndex = static_cast<size_t>(width);
            // Unset again so that the width can still follow: "%1:8d" is argument 1 in 8 columns.
            width = -1;
        }
        bool left = false;
        // A '-' after the width is not a flag: in "%8-d" it is taken as the type letter and
        // refused by convert().
        if (width < 0 && peek() == u'-') {
            left = true;
            ++m_pos;
        }
        if (width < 0) width = number();
        Int64 precision = -1;
        if (peek() == u'.') {
            ++m_pos;
            precision = number();
            // A bare '.' means precision 0, not the default: "%.f" shows no decimals, "%f" shows
            // two.
            if (precision < 0) precision = 0;
        }
        if (width > Max_Width || precision > Max_Width) invalid();
        const Char type = peek();
        ++m_pos;
        String text = convert(type, precision);
        // Width is a minimum; longer text is never cut.
        if (width > 0 && static_cast<Int64>(text.size()) < width) {
            const String pad(static_cast<size_t>(width) - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    // Precision of an integer is a minimum digit count, filled with zeros before the sign and the
    // padding are added: "%8.5d" of -42 gives "00042", "-00042", then "  -00042".
    static String minDigits(String digits, Int64 precision)
    {
        if (precision > static_cast<Int64>(digits.size()))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), u'0');
        return digits;
    }

    // Negative values that fit 32 bits show as the 32-bit pattern, as the runtime's Integer does.
    static uint64_t unsignedPattern(Int64 v)
    {
        // -1 gives 4294967295; a value below INT32_MIN keeps its full 64-bit pattern.
        if (v < 0 && v >= INT32_MIN) return static_cast<uint32_t>(v);
        return static_cast<uint64_t>(v);
    }

    double floatArg()
    {
        const auto& v = nextArg();
        // No conversion from integers: 1 is refused for %f, 1.0 is accepted.
        if (!std::holds_alternative<double>(v)) invalid();
        return std::get<double>(v);
    }

    String convert(Char type, Int64 precision)
    {
        const auto prec = [&](Integer fallback) {
            // A negative precision means none was given. Larger ones are capped at 99, so "%.200f"
            // asks for 99 decimals.
            return precision < 0 ? fallback : static_cast<Integer>(std::min<Int64>(precision, 99));
        };
        switch (type) {
        case u'd':
        case u'D': {
            const Int64 v = intArg();
            // Negated as unsigned, because the lowest Int64 has no positive counterpart and
            // negating it signed would overflow.
            const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            const String digits = minDigits(utf16(std::to_string(magnitude)), precision);
            return v < 0 ? u"-" + digits : digits;
        }
        case u'u':
        case u'U': return minDigits(utf16(std::to_string(unsignedPattern(intArg()))), precision);
        case u'x':
        case u'X': return minDigits(IntToHex(static_cast<Int64>(unsignedPattern(intArg())), 0), precision);
        case u's':
        case u'S': {
            const auto& v = nextArg();
            if (!std::holds_alternative<String>(v)) invalid();
            const String& s = std::get<String>(v);
            if (precision < 0 || static_cast<size_t>(precision) >= s.size()) return s;
            // For text the precision is a maximum length, and the cut is left to
            // WholeCharacterCount rather than made at the bare count.
            return s.substr(0, WholeCharacterCount(s, 0, static_cast<size_t>(precision)));
        }
        case u'f':
        case u'F': return FloatToStrF(floatArg(), ffFixed, 18, prec(2));
        case u'e':
        case u'E': return FloatToStrF(floatArg(), ffExponent, prec(15), 3);
        case u'g':
        case u'G': return FloatToStrF(floatArg(), ffGeneral, prec(15), 0);
        case u'n':
        case u'N': return FloatToStrF(floatArg(), ffNumber, 18, prec(2));
        case u'm':
        case u'M': return FloatToStrF(floatArg(), ffCurrency, 18, prec(FormatSettings.CurrencyDecimals));
        case u'p':
        case u'P': {
            const auto& v = nextArg();
            if (!std::holds_alternative<const void*>(v)) invalid();
            return IntToHex(static_cast<Int64>(reinterpret_cast<uintptr_t>(std::get<const void*>(v))), 16);
        }
        default: invalid();
        }
    }

    static String utf16(const std::string& ascii) { return String(ascii.begin(), ascii.end()); }

    // A view, not a copy: the caller's format text must outlive the Formatter.
    StringView m_fmt;
    std::initializer_list<TVarRec> m_args;  // lives as long as the Format call
    size_t m_pos = 0;
    size_t m_argIndex = 0;
};

}  // namespace

String Format(StringView Fmt, std::initializer_list<TVarRec> Args) { return Formatter(Fmt, Args).run(); }

}  // namespace gw
