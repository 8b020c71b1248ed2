// Fonts and the substitution of the program's face names by installed families.
#include "platform/graphics/font.h"

#include "platform/graphics/canvas_internal.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace gw {

namespace {

// MulDiv as the platform computes it: rounded, halves away from zero; a result past the range
// stops at its end, kept symmetric so that the caller may negate it.
Integer MulDiv(Integer a, Integer b, Integer c)
{
    // The product is taken in doubles because two 32-bit factors can overflow an Integer before
    // the division brings the result back into range.
    double v = double(a) * double(b) / double(c);
    // Rounding works on the magnitude, so -7.5 becomes -8 just as 7.5 becomes 8.
    v = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    return static_cast<Integer>(std::clamp<double>(v, -INT32_MAX, INT32_MAX));
}

std::string Lower(std::string s)
{
    // The lambda takes unsigned char so that UTF-8 bytes from 0x80 up don't arrive as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(AsciiLower(c)); });
    return s;
}

// Expects a name already in lower case without trailing spaces; gives nullptr when the table has
// no rule for it.
const char* FixedSubstitute(const std::string& lowerName)
{
    static const std::map<std::string, const char*> table = {
        {"", "DejaVu Sans"},
        {"verdana", "DejaVu Sans"},
        {"tahoma", "DejaVu Sans"},
        {"ms sans serif", "DejaVu Sans"},
        {"microsoft sans serif", "DejaVu Sans"},
        {"ms shell dlg", "DejaVu Sans"},
        {"ms shell dlg 2", "DejaVu Sans"},
        {"segoe ui", "DejaVu Sans"},
        {"default", "DejaVu Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},
        {"consolas", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
    };
    auto it = table.find(lowerName);
    return it == table.end() ? nullptr : it->second;
}

// The installed family spelled like the name (without case), or "" when none is.
std::string InstalledFamily(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, std::string> cache;
    // Held during the family scan as well, so threads asking at the same time wait rather than
    // touch the cache together.
    std::lock_guard guard(lock);
    auto key = Lower(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string found;
    for (const auto& family : detail::InstalledFamilies()) {
        if (Lower(family) == key) {
            found = family;
            break;
        }
    }
    // A miss is stored too, as "", so an unknown name costs one scan; a family installed later
    // isn't noticed for a name already looked up.
    cache[key] = found;
    return found;
}

}  // namespace

String ResolveFontFamily(StringView Name, TFontPitch Pitch)
{
    auto lower = Lower(StringToUtf8(Name));
    while (!lower.empty() && lower.back() == ' ') lower.pop_back();
    // The table is asked before the installed families: "Arial " becomes "arial" and gives
    // Liberation Sans even where Arial itself is installed.
    if (const char* fixed = FixedSubstitute(lower)) return S(fixed);
    auto installed = InstalledFamily(lower);
    if (!installed.empty()) return S(installed);
    // Pitch counts only here, once both lookups have failed.
    return Pitch == fpFixed ? u"Liberation Mono" : u"DejaVu Sans";
}

void TFont::Assign(TPersistent* Source)
{
    if (auto* font = SourceAs<TFont>(Source)) {
        // Each setter below that finds a difference calls Touch(), so the copy is bracketed as one
        // update; the change count still rises once per differing property.
        BeginUpdate();
        SetName(font->m_name);
        SetHeight(font->m_height);
        SetStyle(font->m_style);
        SetColor(font->m_color);
        SetCharset(font->m_charset);
        SetOrientation(font->m_orientation);
        SetPitch(font->m_pitch);
        EndUpdate();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::Touch()
{
    // Raised before Changed(), so whatever that call runs already sees the new count.
    ++m_changeCount;
    Changed();
}

void TFont::SetName(const String& Value)
{
    // An empty name is ignored, which keeps m_name from ever becoming empty.
    if (Value == m_name || Value.empty()) return;
    m_name = Value;
    Touch();
}

// Height -11 gives 8.25, so size 8; a positive cell height of 16 gives -12.
Integer TFont::Size() const { return -MulDiv(m_height, 72, ScreenPixelsPerInch); }

// Size 8 gives 10.67, so height -11. Heights -10 and -11 both read as size 8, so writing back a
// size just read can change the height.
void TFont::SetSize(Integer Value) { SetHeight(-MulDiv(Value, ScreenPixelsPerInch, 72)); }

void TFont::SetHeight(Integer Value)
{
    if (Value == m_height) return;
    m_height = Value;
    Touch();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == m_style) return;
    m_style = Value;
    Touch();
}

void TFont::SetColor(TColor Value)
{
    if (Value == m_color) return;
    m_color = Value;
    Touch();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == m_charset) return;
    m_charset = Value;
    Touch();
}

void TFont::SetOrientation(Integer Value)
{
    if (Value == m_orientation) return;
    m_orientation = Value;
    Touch();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == m_pitch) return;
    m_pitch = Value;
    Touch();
}

String TFont::ResolvedFamily() const { return ResolveFontFamily(m_name, m_pitch); }

}  // namespace gw
