// The atomic writer: a new file beside the old one, flushed, then renamed over it.
#include "platform/runtime/atomic_file.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace gw {

namespace {

std::atomic<Int64> g_failAfter{-1};
std::atomic<unsigned> g_counter{0};
std::mutex g_probeLock;
std::function<void(const std::string&)> g_probe;

String Reason(int error) { return Utf8ToString(std::strerror(error)); }

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name stands for, following symbolic links (a link is saved through, not replaced
// by a plain file). A dangling link gives the name the file will be created under. 0 or errno.
int FollowLinks(std::string& path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (n < 0) return errno;
        if (static_cast<size_t>(n) == sizeof buffer) return ENAMETOOLONG;
        const std::string link(buffer, static_cast<size_t>(n));
        path = link.front() == '/' ? link : FolderOf(path) + link;
    }
    return ELOOP;
}

// Creates the temporary file beside the target, private to the user until it is whole and takes
// its final mode: a private file's new contents are never open to others on the way. Its name
// starts with as much of the target's as fits the system's limit on a name, so that a file whose
// own name is near that limit can be saved too.
std::string TempNameBeside(const std::string& target)
{
    const std::string dir = FolderOf(target);
    const std::string base = target.substr(dir.size());
    const std::string suffix = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
    return dir + "." + base.substr(0, NAME_MAX - 1 - suffix.size()) + suffix;
}

int CreateBeside(const std::string& target, std::string& tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TempNameBeside(target);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes everything or returns the error number.
int WriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        size_t want = bytes.size() - done;
        const Int64 limit = g_failAfter.load();
        if (limit >= 0) {
            if (static_cast<Int64>(done) >= limit) return ENOSPC;
            want = std::min<size_t>(want, static_cast<size_t>(limit) - done);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

void SyncFolder(const std::string& target)
{
    const std::string dir = FolderOf(target);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

[[noreturn]] void CannotWrite(const String& FileName, const String& reason)
{
    throw EWriteError(u"Cannot write file \"" + FileName + u"\". " + reason);
}

// What a write to the existing file would answer: a file that is not regular, or that the user
// may not write, is refused here, before the replacement could sidestep its permissions. Gives
// the existing file's state, none for a new file.
std::optional<struct stat> CheckExistingTarget(const String& FileName, const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) CannotWrite(FileName, Reason(EISDIR));
    if (!S_ISREG(st.st_mode)) CannotWrite(FileName, u"It is not a regular file");
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) CannotWrite(FileName, Reason(errno));
    return st;
}

// The process's umask. The system tells it without changing it; umask(2) alone reads it only by
// setting it, which a file another thread makes meanwhile would meet.
mode_t ProcessUmask()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (n > 0) {
            buffer[n] = '\0';
            if (const char* line = std::strstr(buffer, "\nUmask:"))
                return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8)) & 0777;
        }
    }
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Gives the written file the mode, owner and group it is to have in its place: the old file's, or
// for a new file the mode a plain create gives (0666 less the umask). An owner or group the
// process may not give stays its own; then the group's bits are the others' ones (a group the old
// file did not admit gets no more than anybody), and the set-user or set-group bit, which would
// now stand for someone else, is dropped. 0 or errno.
int TakeFinalAttributes(int fd, const std::optional<struct stat>& old)
{
    if (!old) return ::fchmod(fd, 0666 & ~ProcessUmask()) == 0 ? 0 : errno;
    mode_t mode = old->st_mode & 07777;
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    if (now.st_uid != old->st_uid || now.st_gid != old->st_gid) {
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        if (::fstat(fd, &now) != 0) return errno;
        if (now.st_uid != old->st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
        if (now.st_gid != old->st_gid) mode = (mode & ~static_cast<mode_t>(S_ISGID | 070)) | ((mode & 07) << 3);
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

void RunProbe(const std::string& temp)
{
    std::function<void(const std::string&)> probe;
    {
        const std::lock_guard<std::mutex> hold(g_probeLock);
        probe = g_probe;
    }
    if (probe) probe(temp);
}

[[noreturn]] void CannotCreateBeside(const String& FileName, const std::string& target, int error)
{
    if (::access(target.c_str(), F_OK) != 0)
        throw EFCreateError(u"Cannot create file \"" + FileName + u"\". " + Reason(error));
    // The file itself may be written, but saving makes a new file beside it first.
    const std::string dir = FolderOf(target);
    CannotWrite(FileName,
                u"Its folder \"" + FileNameToString(dir.empty() ? "." : dir) +
                    u"\" does not allow new files, which saving needs (" + Reason(error) + u")");
}

// The real path of a folder, links resolved; empty when it cannot be found.
std::string RealFolder(const std::string& folder)
{
    char buffer[PATH_MAX];
    if (::realpath(folder.empty() ? "." : folder.c_str(), buffer) == nullptr) return {};
    std::string real(buffer);
    if (real.empty() || real.back() != '/') real += '/';
    return real;
}

// Where the file lands must lie inside Within, as the system resolves both. A folder of the
// path that does not exist yet makes the write fail anyway, so it is left to that failure.
void CheckInside(const String& Within, const String& FileName, const std::string& target)
{
    const std::string within = StringToFileName(Within);
    struct stat st {};
    const auto outside = [&](const std::string& landing) {
        CannotWrite(FileName, u"It leads to \"" + FileNameToString(landing) + u"\", outside the folder \"" + Within +
                                  u"\"");
    };
    if (::lstat(within.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::string link = within;
        FollowLinks(link);
        outside(link);
    }
    const std::string realWithin = RealFolder(within);
    const std::string folder = FolderOf(target);
    const std::string realFolder = RealFolder(folder);
    if (realWithin.empty() || realFolder.empty()) return;
    const std::string landing = realFolder + target.substr(folder.size());
    if (landing.compare(0, realWithin.size(), realWithin) != 0) outside(landing);
}

// The file FileName stands for (links followed), checked as a write to it would be: its name and
// its state, none for a new file.
std::optional<struct stat> CheckTarget(const String* Within, const String& FileName, std::string& Target)
{
    if (FileName.empty()) throw EFCreateError(u"Cannot create file \"\". " + Reason(ENOENT));
    Target = StringToFileName(FileName);
    if (const int error = FollowLinks(Target))
        throw EFCreateError(u"Cannot create file \"" + FileName + u"\". " + Reason(error));
    if (Within) CheckInside(*Within, FileName, Target);
    return CheckExistingTarget(FileName, Target);
}

// Writes Bytes whole to a new file beside the one FileName stands for (links followed): gives the
// new file's name and, in Target, the name it is to take.
std::string WriteBeside(const String* Within, const String& FileName, std::string_view Bytes, std::string& Target)
{
    detail::IgnoreFileSizeSignal();
    const std::optional<struct stat> old = CheckTarget(Within, FileName, Target);

    std::string temp;
    const int fd = CreateBeside(Target, temp);
    if (fd < 0) CannotCreateBeside(FileName, Target, errno);
    TScopeExit removeTemp([&] { ::unlink(temp.c_str()); });
    TScopeExit closeFile([fd] { ::close(fd); });

    int error = WriteAll(fd, Bytes);
    if (error == 0) RunProbe(temp);
    // The mode comes after the contents: a write by an ordinary user drops a set-user bit.
    if (error == 0) error = TakeFinalAttributes(fd, old);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    closeFile.Release();
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) CannotWrite(FileName, Reason(error));
    removeTemp.Release();
    return temp;
}

}  // namespace

void SetAtomicWriteFaultForTesting(Int64 FailAfterBytes) { g_failAfter = FailAfterBytes; }

void SetAtomicWriteProbeForTesting(std::function<void(const std::string& TempName)> Probe)
{
    const std::lock_guard<std::mutex> hold(g_probeLock);
    g_probe = std::move(Probe);
}

TStagedFiles::~TStagedFiles() { Discard(); }

void TStagedFiles::Discard()
{
    for (const TStaged& file : m_files) ::unlink(file.Temp.c_str());
    m_files.clear();
}

void TStagedFiles::Add(const String* Within, const String& FileName, std::string_view Bytes)
{
    TStaged file{FileName, {}, {}};
    file.Temp = WriteBeside(Within, FileName, Bytes, file.Target);
    m_files.push_back(std::move(file));
}

void TStagedFiles::Stage(const String& FileName, std::string_view Bytes) { Add(nullptr, FileName, Bytes); }

void TStagedFiles::StageWithin(const String& Within, const String& FileName, std::string_view Bytes)
{
    Add(&Within, FileName, Bytes);
}

void TStagedFiles::Commit()
{
    // The files in place leave the list, also when one cannot be: only those left are removed.
    size_t placed = 0;
    TScopeExit forget([&] { m_files.erase(m_files.begin(), m_files.begin() + static_cast<std::ptrdiff_t>(placed)); });
    for (; placed < m_files.size(); ++placed) {
        const TStaged& file = m_files[placed];
        if (::rename(file.Temp.c_str(), file.Target.c_str()) != 0) CannotWrite(file.FileName, Reason(errno));
        SyncFolder(file.Target);
    }
}

void WriteFileAtomic(const String& FileName, std::string_view Bytes)
{
    TStagedFiles file;
    file.Stage(FileName, Bytes);
    file.Commit();
}

void WriteFileAtomicWithin(const String& Within, const String& FileName, std::string_view Bytes)
{
    TStagedFiles file;
    file.StageWithin(Within, FileName, Bytes);
    file.Commit();
}

void LinkFileAtomicWithin(const String& Within, const String& Source, const String& FileName)
{
    std::string target;
    CheckTarget(&Within, FileName, target);
    const std::string source = StringToFileName(Source);
    std::string temp;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temp = TempNameBeside(target);
        error = ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    if (error != 0) CannotCreateBeside(FileName, target, error);
    // Where the target already is a name of the same file, the rename leaves the second name
    // standing: it goes whatever the rename did.
    const TScopeExit removeTemp([&temp] { ::unlink(temp.c_str()); });
    if (::rename(temp.c_str(), target.c_str()) != 0) CannotWrite(FileName, Reason(errno));
    SyncFolder(target);
}

}  // namespace gw
