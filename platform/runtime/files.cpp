// Files and folders: existence, creation, removal, file-name parts and FindFirst/FindNext.
#include "platform/runtime/files.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace gw {

namespace {

// Wraps the system's file calls behind String names, which become native bytes just before a call
// and String again when read back. Most failures come back as false, -1, an empty string or a
// code, while FileToBytes throws with the reason OpenRegularFile gave it. A search is a snapshot:
// FindFirst reads the whole folder, sorts the matches into the record, and FindNext hands them out
// one by one without touching the disk again.
std::string Native(const String& name) { return StringToFileName(name); }

// Follows links, so a link to nothing counts as missing.
bool StatOf(const String& name, struct stat& st) { return !name.empty() && ::stat(Native(name).c_str(), &st) == 0; }

size_t LastDelim(StringView s) { return s.rfind(PathDelim); }

String TooLargeReason() { return u"It is larger than " + IntToStr(MaxReadFileSize >> 20) + u" MB"; }

// Whether the program, as the user it runs as, is refused writing the file: the owner's write
// bit says nothing for a file of another owner, a group's or others' bit, root or a read-only
// mount. Only a refusal counts; a link to nothing is not read-only.
bool RefusesWriting(const std::string& path)
{
    // AT_EACCESS asks for the effective user, the one an open would be judged by, not the real
    // one.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
}

}  // namespace

bool FileExists(const String& FileName)
{
    struct stat st {};
    // A FIFO or a device exists here, though RegularFileSize answers -1 for it.
    return StatOf(FileName, st) && !S_ISDIR(st.st_mode);
}

Int64 RegularFileSize(const String& FileName)
{
    struct stat st {};
    return StatOf(FileName, st) && S_ISREG(st.st_mode) ? static_cast<Int64>(st.st_size) : -1;
}

bool NothingAtPath(const String& Path)
{
    struct stat st {};
    // The entry itself, not what a link leads to.
    if (::lstat(StringToFileName(Path).c_str(), &st) == 0) return false;
    // Only these two prove absence; ENOTDIR means a part of the way is not a folder. After EACCES,
    // for instance, an entry may still stand there.
    return errno == ENOENT || errno == ENOTDIR;
}

bool DirectoryExists(const String& Directory)
{
    struct stat st {};
    return StatOf(Directory, st) && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const String& Dir)
{
    if (Dir.empty()) throw EInOutError(u"Unable to create directory");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(Native(Dir)), ec);
    // The error code is not consulted: a folder that already stood there, or that another process
    // made meanwhile, is a success.
    return DirectoryExists(Dir);
}

bool CreateDir(const String& Dir) { return !Dir.empty() && ::mkdir(Native(Dir).c_str(), 0777) == 0; }

bool RemoveDir(const String& Dir) { return !Dir.empty() && ::rmdir(Native(Dir).c_str()) == 0; }

// Removes a link itself, not the file it leads to.
bool DeleteFile(const String& FileName) { return FileExists(FileName) && ::unlink(Native(FileName).c_str()) == 0; }

bool RenameFile(const String& OldName, const String& NewName)
{
    struct stat st {};
    // rename(2) would silently replace an existing file, so a taken NewName is refused first;
    // lstat also notices a link to nothing.
    if (OldName.empty() || NewName.empty() || ::lstat(Native(NewName).c_str(), &st) == 0) return false;
    return ::rename(Native(OldName).c_str(), Native(NewName).c_str()) == 0;
}

String ExtractFilePath(StringView FileName)
{
    const size_t at = LastDelim(FileName);
    return at == StringView::npos ? String() : String(FileName.substr(0, at + 1));
}

String ExtractFileDir(StringView FileName)
{
    const size_t at = LastDelim(FileName);
    if (at == StringView::npos) return String();
    // For "/a" the delimiter is at 0 and is kept, giving the root "/"; "/a/b" gives "/a".
    return String(FileName.substr(0, at == 0 ? 1 : at));
}

String ExtractFileName(StringView FileName)
{
    const size_t at = LastDelim(FileName);
    return String(at == StringView::npos ? FileName : FileName.substr(at + 1));
}

String ExtractFileExt(StringView FileName)
{
    // Looking for either character keeps the search inside the name part: in "a.d/b" the last hit
    // is the '/', so there is no extension.
    const size_t at = FileName.find_last_of(u"./");
    if (at == StringView::npos || FileName[at] != u'.') return String();
    return String(FileName.substr(at));
}

String ChangeFileExt(StringView FileName, StringView Extension)
{
    const size_t at = FileName.find_last_of(u"./");
    // Without an extension the new one is appended: "a.d/b" with ".x" becomes "a.d/b.x". The dot
    // must come with Extension.
    const size_t end = (at == StringView::npos || FileName[at] != u'.') ? FileName.size() : at;
    return String(FileName.substr(0, end)) + String(Extension);
}

String IncludeTrailingPathDelimiter(StringView S)
{
    String r(S);
    if (r.empty() || r.back() != PathDelim) r += PathDelim;
    return r;
}

String ExcludeTrailingPathDelimiter(StringView S)
{
    String r(S);
    if (!r.empty() && r.back() == PathDelim) r.pop_back();
    return r;
}

String ShownFileName(StringView Name) { return Utf8ToString(StringToUtf8(Name)); }

String FindShownFileName(const std::vector<String>& Names, StringView Shown)
{
    String found;
    for (const String& name : Names) {
        if (ShownFileName(name) != Shown) continue;
        // Two names may show the same text once their bad bytes read U+FFFD; neither is picked
        // then.
        if (!found.empty()) return String();
        found = name;
    }
    return found;
}

String ExeDir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The current folder stands in when the link cannot be read.
    if (ec) return IncludeTrailingPathDelimiter(FileNameToString(std::filesystem::current_path().native()));
    return IncludeTrailingPathDelimiter(FileNameToString(exe.parent_path().native()));
}

String GetCurrentDir()
{
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    return ec ? String() : ExcludeTrailingPathDelimiter(FileNameToString(here.native()));
}

namespace detail {

int OpenRegularFile(const String& FileName, int Flags, String& Reason)
{
    const std::string path = Native(FileName);
    auto fail = [&](const String& reason) {
        Reason = reason;
        return -1;
    };
    // Looked at before opening: opening a FIFO waits for its other end, and opening a device
    // may act on it. A name that does not exist yet is left to open (and O_CREAT).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? Utf8ToString(std::strerror(EISDIR)) : u"It is not a regular file");
    // Non-blocking for the open alone, in case the name was swapped for a FIFO meanwhile.
    const int fd = ::open(path.c_str(), Flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return fail(Utf8ToString(std::strerror(errno)));
    // Judges the opened file itself, as the name may have come to mean another one since the stat
    // above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(u"It is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor and has to close it.
    return fd;
}

void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    // The setting holds for the whole process, so once is enough; concurrent callers wait until it
    // is made.
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

}  // namespace detail

std::string FileToBytes(const String& FileName)
{
    // Always throws; the return type only lets callers write "return fail(...)".
    const auto fail = [&](const String& reason) -> std::string {
        throw EFOpenError(u"Cannot open file \"" + FileName + u"\". " + reason);
    };
    String reason;
    const int fd = detail::OpenRegularFile(FileName, O_RDONLY, reason);
    if (fd < 0) return fail(reason);
    // Closes on every way out, including the throws below.
    const TScopeExit closeFile([fd] { ::close(fd); });
    struct stat st {};
    const bool tooLarge = ::fstat(fd, &st) == 0 && st.st_size > MaxReadFileSize;
    std::string bytes;
    int error = 0;
    // The size is checked again while reading: the file may grow, or report no size at all.
    while (!tooLarge && error == 0 && static_cast<Int64>(bytes.size()) <= MaxReadFileSize) {
        char buffer[64 * 1024];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any byte came, so it is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (error != 0) return fail(Utf8ToString(std::strerror(error)));
    // The loop still reads at exactly MaxReadFileSize, so a file of that size meets its end and is
    // accepted, while a larger one overshoots by at most one buffer.
    if (tooLarge || static_cast<Int64>(bytes.size()) > MaxReadFileSize) return fail(TooLargeReason());
    return bytes;
}

// ---- FindFirst / FindNext ----

namespace {

constexpr Integer kFileNotFound = 2;
constexpr Integer kPathNotFound = 3;
constexpr Integer kNoMoreFiles = 18;

// Matches without recursion by remembering only the latest star. On a mismatch that star swallows
// one more character and matching resumes behind it: for "aab" and "*ab", 'b' fails against the
// second 'a', so the star takes the first 'a' and "ab" then fits.
bool Glob(StringView name, StringView mask)
{
    size_t n = 0, m = 0, starM = StringView::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (starM != StringView::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    // Only stars may be left over: "ab*" finds "ab", "ab?" does not.
    return m == mask.size();
}

TDateTime ToDateTime(time_t t)
{
    struct tm local {};
    ::localtime_r(&t, &local);
    const double seconds = static_cast<double>(t) + static_cast<double>(local.tm_gmtoff);
    // 25569 days lie between 1899-12-30 and 1970-01-01, so t = 43200 at offset 0 gives 25569.5,
    // noon. The offset is the one in force at t, daylight saving included.
    return seconds / 86400.0 + 25569.0;
}

}  // namespace

// Both sides are upper-cased first, so case does not count. "*.*" finds "readme" through the
// second rule, which cuts the mask to "*".
bool MatchesMask(StringView Name, StringView Mask)
{
    const String name = AnsiUpperCase(Name);
    const String mask = AnsiUpperCase(Mask);
    if (Glob(name, mask)) return true;
    // "name.*" also finds a name without extension, as the system's own search does.
    if (mask.size() >= 2 && mask.ends_with(u".*") && name.find(u'.') == String::npos)
        return Glob(name, StringView(mask).substr(0, mask.size() - 2));
    return false;
}

Integer FindFirst(const String& Path, Integer Attr, TSearchRec& F)
{
    F = TSearchRec();
    // Attr = faDirectory (0x10) leaves 0x0E: folders pass, hidden entries do not. Read-only and
    // link bits are outside the mask, so they never exclude an entry.
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const String folder = ExtractFilePath(Path);
    const String mask = ExtractFileName(Path);
    const std::string dirName = folder.empty() ? std::string(".") : Native(folder);
    DIR* dir = ::opendir(dirName.c_str());
    if (dir == nullptr) return kPathNotFound;
    std::vector<TSearchRec> found;
    while (const dirent* entry = ::readdir(dir)) {
        const String name = FileNameToString(entry->d_name);
        if (name == u"." || name == u".." || mask.empty() || !MatchesMask(name, mask)) continue;
        const std::string full = dirName + "/" + entry->d_name;
        struct stat st {};
        struct stat lst {};
        // An entry deleted since readdir, for instance, is left out.
        if (::lstat(full.c_str(), &lst) != 0) continue;
        const bool link = S_ISLNK(lst.st_mode);
        // A link is described by its target; one leading nowhere describes itself.
        if (::stat(full.c_str(), &st) != 0) st = lst;
        TSearchRec rec;
        rec.Name = name;
        rec.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<Int64>(st.st_size);
        rec.TimeStamp = ToDateTime(st.st_mtime);
        rec.Attr = (S_ISDIR(st.st_mode) ? faDirectory : 0) | (name[0] == u'.' ? faHidden : 0) |
            (RefusesWriting(full) ? faReadOnly : 0) | (link ? faSymLink : 0);
        if ((rec.Attr & F.ExcludeAttr) == 0) found.push_back(std::move(rec));
    }
    ::closedir(dir);
    if (found.empty()) return kFileNotFound;
    // Name order, last first, so that FindNext takes from the back.
    std::sort(found.begin(), found.end(), [](const TSearchRec& a, const TSearchRec& b) {
        const Integer c = AnsiCompareText(a.Name, b.Name);
        // The exact comparison settles names that compare equal as text, so the order does not
        // depend on how the folder lists them.
        return c != 0 ? c > 0 : a.Name > b.Name;
    });
    F.Pending = std::move(found);
    return FindNext(F);
}

Integer FindNext(TSearchRec& F)
{
    if (F.Pending.empty()) return kNoMoreFiles;
    // F owns the list its next match sits in. The match is therefore moved out and given the
    // remaining list and ExcludeAttr before it replaces F; otherwise the rest of the search would
    // be lost.
    TSearchRec next = std::move(F.Pending.back());
    F.Pending.pop_back();
    next.Pending = std::move(F.Pending);
    next.ExcludeAttr = F.ExcludeAttr;
    F = std::move(next);
    return 0;
}

void FindClose(TSearchRec& F)
{
    // The current match's fields stay readable; a later FindNext answers 18.
    F.Pending.clear();
    F.Pending.shrink_to_fit();
}

}  // namespace gw
