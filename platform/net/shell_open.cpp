// The shell-open check and the default opener (xdg-open).
#include "platform/net/shell_open.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace gw {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(AsciiLower(c)); });
    return text;
}

bool HasControlOrBlank(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// "scheme:" at the start, as URLs spell it (letter, then letters, digits, "+", "-", ".").
std::string SchemeOf(const std::string& text)
{
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !IsAsciiAlpha(static_cast<unsigned char>(text[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(text.substr(0, colon));
}

TShellTarget ClassifyUrl(const std::string& url, const std::string& scheme)
{
    if (HasControlOrBlank(url)) return TShellTarget::Refused;
    std::string rest = url.substr(scheme.size() + 1);
    if (scheme == "mailto") return rest.empty() ? TShellTarget::Refused : TShellTarget::Url;
    if (scheme == "http" || scheme == "https") {
        // A host must follow: "http:" alone or "http:/x" is not a web address.
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0 || rest[2] == '/') return TShellTarget::Refused;
        return TShellTarget::Url;
    }
    return TShellTarget::Refused;
}

// Blanks around a link copied from a cell are not part of it.
std::string Trimmed(std::string text)
{
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
    return text.substr(first, last - first);
}

// "www." and a host name after it: what a link without its scheme starts with.
bool IsBareWebAddress(const std::string& text)
{
    return text.size() > 4 && Lower(text.substr(0, 4)) == "www." && IsAsciiAlnum(static_cast<unsigned char>(text[4]));
}

// A desktop entry or anything with an execute bit would be run rather than shown, and so would a
// program of another system, which needs no execute bit: Windows programs (through a compatibility
// layer) and Java archives (through the Java launcher).
bool IsProgram(const std::filesystem::path& path, const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return false;
    if (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
    static constexpr std::string_view kRunByKind[] = {".desktop", ".exe", ".com", ".bat", ".cmd",
                                                      ".msi",     ".scr", ".pif", ".lnk", ".jar"};
    const std::string extension = Lower(path.extension().string());
    return std::find(std::begin(kRunByKind), std::end(kRunByKind), extension) != std::end(kRunByKind);
}

bool DefaultOpener(const std::string& argument)
{
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    try {
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    } catch (...) {
    }
    return true;
}

std::mutex g_openerLock;
TShellOpener g_opener;

}  // namespace

TShellTarget ClassifyShellTarget(const String& Target, std::string& Argument)
{
    const std::string url = Trimmed(StringToUtf8(Target));
    if (url.empty()) return TShellTarget::Refused;
    // A file name is bytes, which need not be UTF-8. The system reads it up to a NUL, which would
    // have another file checked and opened than the one named.
    const std::string target = Trimmed(StringToFileName(Target));
    const bool nul = target.find('\0') != std::string::npos;
    // A web address written without its scheme, as cells and imported links carry it, is a web
    // page to the shell unless a file of that name is there; the opener needs the scheme.
    std::error_code missing;
    if (IsBareWebAddress(url) && (nul || !std::filesystem::exists(target, missing))) {
        const std::string web = "http://" + url;
        const TShellTarget kind = ClassifyUrl(web, "http");
        if (kind == TShellTarget::Url) Argument = web;
        return kind;
    }
    std::string scheme = SchemeOf(url);
    if (!scheme.empty()) {
        TShellTarget kind = ClassifyUrl(url, scheme);
        if (kind == TShellTarget::Url) Argument = url;
        return kind;
    }
    if (nul) return TShellTarget::Refused;
    // A local file: it must exist; whatever it is named, it is handed on by absolute path so
    // that no name is taken for an option of the opener.
    // The real path (links resolved) is what gets checked and handed on.
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical(target, ec);
    struct stat info {};
    if (ec || ::stat(path.c_str(), &info) != 0) return TShellTarget::Refused;
    if (IsProgram(path, info)) return TShellTarget::Refused;
    Argument = path.string();
    return TShellTarget::File;
}

TShellOpener SetShellOpener(TShellOpener Opener)
{
    std::lock_guard<std::mutex> lock(g_openerLock);
    TShellOpener before = std::move(g_opener);
    g_opener = std::move(Opener);
    return before;
}

bool ShellOpen(const String& Target)
{
    std::string argument;
    if (ClassifyShellTarget(Target, argument) == TShellTarget::Refused) return false;
    TShellOpener opener;
    {
        std::lock_guard<std::mutex> lock(g_openerLock);
        opener = g_opener;
    }
    return opener ? opener(argument) : DefaultOpener(argument);
}

}  // namespace gw
