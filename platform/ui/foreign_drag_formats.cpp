// Targets and data of drags between programs, both ways.
#include "platform/ui/foreign_drag_formats.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/ole_objects.h"
#include "platform/ui/window_system.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace gw {

namespace {

constexpr std::array<std::string_view, 3> TextTargets{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
constexpr std::string_view RtfTarget = "text/rtf";
constexpr std::string_view UriListTarget = "text/uri-list";
constexpr std::string_view MozUrlTarget = "text/x-moz-url";
// A drag may name many targets; only so many are taken as formats registered by name.
constexpr std::size_t MaxNamedFormats = 16;

UINT RtfFormat() { return RegisterClipboardFormat(u"Rich Text Format"); }
UINT UrlFormat() { return RegisterClipboardFormat(u"UniformResourceLocator"); }

bool SameAscii(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return AsciiLower(static_cast<unsigned char>(X)) == AsciiLower(static_cast<unsigned char>(Y));
           });
}

// The offered spelling of a target (the display's names are exact); nullptr when not offered.
const std::string* Offered(const std::vector<std::string>& Targets, std::string_view Target)
{
    const auto it =
        std::find_if(Targets.begin(), Targets.end(), [&](const std::string& T) { return SameAscii(T, Target); });
    return it == Targets.end() ? nullptr : &*it;
}

// A target that names a format registered by name: the display's own atoms are upper case,
// MIME types hold a slash; a registered name is neither.
bool NamesRegisteredFormat(std::string_view Target)
{
    return !Target.empty() && Target.find('/') == std::string_view::npos &&
        std::any_of(Target.begin(), Target.end(), [](char C) { return C >= 'a' && C <= 'z'; });
}

// The bytes up to the first zero.
std::string_view UpToZero(std::string_view Bytes) { return Bytes.substr(0, Bytes.find('\0')); }

String UpToZeroUnit(std::string_view Block)
{
    String text(Block.size() / 2, u'\0');
    std::memcpy(text.data(), Block.data(), text.size() * 2);
    return text.substr(0, text.find(u'\0'));
}

std::string UnicodeBlock(StringView Text)
{
    std::string block((Text.size() + 1) * 2, '\0');
    std::memcpy(block.data(), Text.data(), Text.size() * 2);
    return block;
}

// Text another program sent: UTF-8, or, when it is not, 8-bit text.
String ForeignText(std::string_view Bytes)
{
    Bytes = UpToZero(Bytes);
    return IsValidUtf8(Bytes) ? Utf8ToString(Bytes) : AnsiToString(Bytes);
}

bool IsLocalHost(std::string_view Host)
{
    if (Host.empty() || SameAscii(Host, "localhost")) return true;
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && SameAscii(Host, name);
}

// The file name of a file: URI on this machine; false for another scheme or host, or a name
// with a broken escape or a zero byte.
bool LocalFileOfUri(std::string_view Uri, std::string& Name)
{
    if (Uri.size() < 5 || !SameAscii(Uri.substr(0, 5), "file:")) return false;
    std::string_view rest = Uri.substr(5);
    if (rest.starts_with("//")) {
        const std::size_t slash = rest.find('/', 2);
        if (slash == std::string_view::npos || !IsLocalHost(rest.substr(2, slash - 2))) return false;
        rest = rest.substr(slash);
    }
    if (!rest.starts_with('/')) return false;
    Name.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A zero, raw or escaped, would end the name in the file-drop block early.
        if (rest[i] == '\0') return false;
        if (rest[i] != '%') {
            Name += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? HexDigitOf(Char(uint8_t(rest[i + 1]))) : -1;
        const int low = high >= 0 ? HexDigitOf(Char(uint8_t(rest[i + 2]))) : -1;
        if (low < 0 || (high == 0 && low == 0)) return false;
        Name += char(high * 16 + low);
        i += 2;
    }
    return true;
}

void AppendInt32(std::string& Bytes, uint32_t Value)
{
    for (int b = 0; b < 4; ++b) Bytes += char(Value >> (8 * b));
}

}  // namespace

std::string FileDropFromUriList(std::string_view UriList)
{
    std::string names;
    std::size_t count = 0;
    while (!UriList.empty()) {
        const std::size_t end = UriList.find('\n');
        std::string_view line = UriList.substr(0, end);
        UriList = end == std::string_view::npos ? std::string_view() : UriList.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string name;
        if (line.starts_with('#') || !LocalFileOfUri(line, name)) continue;
        names += UnicodeBlock(FileNameToString(name));
        ++count;
    }
    if (count == 0) return {};
    // DROPFILES: the offset of the names, the drop point, whether in a non-client area, wide names.
    std::string block;
    AppendInt32(block, 20);
    AppendInt32(block, 0);
    AppendInt32(block, 0);
    AppendInt32(block, 0);
    AppendInt32(block, 1);
    return block + names + std::string(2, '\0');
}

String UrlOfMozUrl(std::string_view Data)
{
    String text;
    // Browsers write UTF-16 (a zero byte in every ASCII character); others UTF-8.
    if (Data.size() >= 2 && Data.size() % 2 == 0 && Data.find('\0') != std::string_view::npos) {
        text = UpToZeroUnit(Data);
        if (!text.empty() && text[0] == u'\xFEFF') text.erase(0, 1);
    } else {
        text = ForeignText(Data);
    }
    text = text.substr(0, text.find(u'\n'));
    if (!text.empty() && text.back() == u'\r') text.pop_back();
    return text;
}

std::string TargetForFormat(UINT Format, const std::vector<std::string>& Targets)
{
    std::vector<std::string_view> wanted;
    if (Format == CF_UNICODETEXT) {
        wanted.assign(TextTargets.begin(), TextTargets.end());
        wanted.push_back(MozUrlTarget);  // a dragged link is its URL as text
    } else if (Format == RtfFormat()) {
        wanted = {RtfTarget};
    } else if (Format == CF_HDROP) {
        wanted = {UriListTarget};
    } else if (Format == UrlFormat()) {
        wanted = {MozUrlTarget};
    }
    for (std::string_view target : wanted)
        if (const std::string* offered = Offered(Targets, target)) return *offered;
    if (!wanted.empty()) return {};
    const std::string name = StringToUtf8(RegisteredMessageName(Format));
    const std::string* offered = name.empty() ? nullptr : Offered(Targets, name);
    return offered ? *offered : std::string();
}

std::vector<UINT> FormatsOfTargets(const std::vector<std::string>& Targets)
{
    std::vector<UINT> formats;
    for (UINT format : {UINT(CF_UNICODETEXT), RtfFormat(), UINT(CF_HDROP), UrlFormat()})
        if (!TargetForFormat(format, Targets).empty()) formats.push_back(format);
    for (const std::string& target : Targets) {
        if (formats.size() >= 4 + MaxNamedFormats) break;
        if (!NamesRegisteredFormat(target)) continue;
        const UINT format = RegisterClipboardFormat(Utf8ToString(target));
        if (std::find(formats.begin(), formats.end(), format) == formats.end()) formats.push_back(format);
    }
    return formats;
}

bool BlockFromTargetData(UINT Format, std::string_view Target, std::string_view Data, std::string& Block)
{
    Block.clear();
    if (Format == CF_UNICODETEXT) {
        const String text = SameAscii(Target, MozUrlTarget) ? UrlOfMozUrl(Data) : ForeignText(Data);
        if (!text.empty()) Block = UnicodeBlock(text);
    } else if (Format == RtfFormat()) {
        if (!UpToZero(Data).empty()) Block = std::string(UpToZero(Data)) + '\0';
    } else if (Format == CF_HDROP) {
        Block = FileDropFromUriList(Data);
    } else if (Format == UrlFormat()) {
        const String url = UrlOfMozUrl(Data);
        if (!url.empty()) Block = StringToAnsi(url) + '\0';
    } else if (!RegisteredMessageName(Format).empty()) {
        Block = Data;
    }
    return !Block.empty();
}

std::vector<std::pair<std::string, UINT>> TargetsOfFormats(const std::vector<UINT>& Formats)
{
    std::vector<std::pair<std::string, UINT>> targets;
    auto add = [&](std::string_view Target, UINT Format) {
        for (auto& [target, format] : targets)
            if (target == Target) {
                if (Format == CF_UNICODETEXT) format = Format;  // rather than 8-bit text
                return;
            }
        targets.emplace_back(Target, Format);
    };
    for (UINT format : Formats) {
        if (format == CF_UNICODETEXT || format == CF_TEXT) {
            for (std::string_view target : TextTargets) add(target, format);
        } else if (format == RtfFormat()) {
            add(RtfTarget, format);
        } else if (format == UrlFormat()) {
            add(MozUrlTarget, format);
        } else if (const String name = RegisteredMessageName(format); !name.empty()) {
            add(StringToUtf8(name), format);
        }
    }
    return targets;
}

bool TargetDataFromBlock(UINT Format, std::string_view Target, std::string_view Block, std::string& Data)
{
    Data.clear();
    if (Format == CF_UNICODETEXT) {
        Data = StringToUtf8(UpToZeroUnit(Block));
    } else if (Format == CF_TEXT) {
        Data = StringToUtf8(AnsiToString(UpToZero(Block)));
    } else if (Format == RtfFormat()) {
        Data = UpToZero(Block);
    } else if (Format == UrlFormat()) {
        // Browsers' form: the URL and its title on two lines, UTF-16.
        const String url = AnsiToString(UpToZero(Block));
        const String text = url + u"\n" + url;
        Data.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        if (url.empty()) Data.clear();
    } else if (!RegisteredMessageName(Format).empty() &&
               SameAscii(Target, StringToUtf8(RegisteredMessageName(Format)))) {
        Data = Block;
    }
    return !Data.empty();
}

}  // namespace gw
