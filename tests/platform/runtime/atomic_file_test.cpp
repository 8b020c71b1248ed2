// The atomic writer: a file is replaced whole or not at all.
#include "platform/runtime/atomic_file.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

size_t EntriesIn(const std::filesystem::path& dir)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

struct FaultOff {
    ~FaultOff() { SetAtomicWriteFaultForTesting(-1); }
};

struct ProbeOff {
    ~ProbeOff() { SetAtomicWriteProbeForTesting({}); }
};

struct stat StatOf(const std::filesystem::path& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st;
}

mode_t ModeOf(const std::filesystem::path& file) { return StatOf(file).st_mode & 07777; }

TEST(AtomicFile, WritesNewAndReplacesExistingFilesKeepingTheirPermissions)
{
    test::ScratchDir dir("atomic_replace");
    const auto file = dir / "Settings.ini";
    WriteFileAtomic(Path(file), "first");
    EXPECT_EQ(test::readBytes(file), "first");
    ::chmod(file.c_str(), 0640);
    WriteFileAtomic(Path(file), "second, longer");
    EXPECT_EQ(test::readBytes(file), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    WriteFileAtomic(Path(file), "");
    EXPECT_EQ(test::readBytes(file), "");
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file left behind";
}

// The file is written first under a longer name beside it: a name near the system's limit of 255
// bytes (80 characters of a script that takes three bytes each) made that name too long, and such
// a file could be neither made nor saved again. The name beside is cut short; the file is made and
// replaced, and nothing else stays in the folder.
TEST(AtomicFile, AFileWhoseNameIsNearTheLimitIsWrittenToo)
{
    test::ScratchDir dir("atomic_long_name");
    std::string wide;
    for (int i = 0; i < 80; ++i) wide += "\xE6\x97\xA5";  // U+65E5, three bytes in UTF-8
    for (const std::string& name : {wide + ".xml", std::string(255, 'n'), std::string(250, 'n') + ".xml"}) {
        SCOPED_TRACE(name.size());
        const auto file = dir / name;
        WriteFileAtomic(FileNameToString(file.string()), "first");
        WriteFileAtomic(FileNameToString(file.string()), "second");
        EXPECT_EQ(test::readBytes(file), "second");
        EXPECT_EQ(EntriesIn(dir.path()), 1u);
        std::filesystem::remove(file);
    }
}

TEST(AtomicFile, AWriteInterruptedHalfWayLeavesTheOldFile)
{
    test::ScratchDir dir("atomic_interrupted");
    const auto file = dir / "table.xml";
    test::writeBytes(file, "old contents");
    FaultOff off;
    SetAtomicWriteFaultForTesting(3);
    try {
        WriteFileAtomic(Path(file), std::string(100000, 'n'));
        FAIL();
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(file) + u"\". No space left on device");
    }
    EXPECT_EQ(test::readBytes(file), "old contents");
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the half-written file is removed";

    SetAtomicWriteFaultForTesting(-1);
    WriteFileAtomic(Path(file), "new");
    EXPECT_EQ(test::readBytes(file), "new");
}

// A page and its pictures: nothing takes its place before every file is written, and what was
// written beside the files goes again when one of them fails or the set is given up.
TEST(AtomicFile, StagedFilesTakeTheirPlacesTogetherOrNotAtAll)
{
    test::ScratchDir dir("atomic_staged");
    const auto a = dir / "page.html", b = dir / "img1.jpg", taken = dir / "img2.jpg";
    test::writeBytes(a, "old page");
    test::writeBytes(b, "old picture");
    std::filesystem::create_directory(taken);
    {
        TStagedFiles files;
        files.Stage(Path(a), "new page");
        files.Stage(Path(b), "new picture");
        EXPECT_THROW(files.Stage(Path(taken), "x"), EWriteError);
        EXPECT_EQ(test::readBytes(a), "old page") << "nothing in place before the commit";
    }
    EXPECT_EQ(test::readBytes(a), "old page");
    EXPECT_EQ(test::readBytes(b), "old picture");
    EXPECT_EQ(EntriesIn(dir.path()), 3u) << "the staged files are removed";
    {
        TStagedFiles files;
        files.Stage(Path(a), "given up");
        files.Discard();
        files.Commit();
    }
    EXPECT_EQ(test::readBytes(a), "old page");
    TStagedFiles files;
    files.Stage(Path(a), "new page");
    files.Stage(Path(b), "new picture");
    files.Commit();
    EXPECT_EQ(test::readBytes(a), "new page");
    EXPECT_EQ(test::readBytes(b), "new picture");
    EXPECT_EQ(EntriesIn(dir.path()), 3u);
}

// The new contents sit in a file of their own before they take the old one's place: that file is
// the user's alone while it is written (a private file's contents were open to everybody the
// umask let in until the end), and it takes its final mode before its place. A file that existed
// keeps its mode whatever the umask, a link is saved through to its target, and a new file gets
// what a plain create gives.
TEST(AtomicFile, TheNewContentsAreTheUsersAloneUntilTheyTakeTheirFinalMode)
{
    test::ScratchDir dir("atomic_private");
    ProbeOff off;
    struct Case {
        const char* name;
        int oldMode;  // -1: a new file
        mode_t umask;
        bool throughLink;
        mode_t expected;
    };
    const Case cases[] = {
        {"private", 0600, 022, false, 0600},     {"private, liberal umask", 0600, 0, false, 0600},
        {"shared", 0644, 077, false, 0644},      {"executable", 0755, 022, false, 0755},
        {"private by link", 0600, 022, true, 0600}, {"new", -1, 022, false, 0644},
        {"new, strict umask", -1, 077, false, 0600}, {"new, group umask", -1, 002, false, 0664},
        {"new, no umask", -1, 0, false, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = dir / c.name;
        std::filesystem::create_directory(folder);
        const auto file = folder / "Settings.xml";
        if (c.oldMode >= 0) {
            test::writeBytes(file, "old");
            ::chmod(file.c_str(), static_cast<mode_t>(c.oldMode));
        }
        const auto link = folder / "link.xml";
        if (c.throughLink) std::filesystem::create_symlink("Settings.xml", link);
        const mode_t saved = ::umask(c.umask);
        TScopeExit restore([saved] { ::umask(saved); });
        std::vector<mode_t> seen;
        SetAtomicWriteProbeForTesting([&](const std::string& temp) {
            EXPECT_EQ(std::filesystem::path(temp).parent_path(), folder) << "written beside the link's target";
            seen.push_back(ModeOf(temp));
            EXPECT_EQ(test::readBytes(file), c.oldMode >= 0 ? "old" : "") << "the old file is whole meanwhile";
        });
        WriteFileAtomic(Path(c.throughLink ? link : file), "new contents");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0] & 077, 0u) << std::oct << seen[0];
        EXPECT_EQ(test::readBytes(file), "new contents");
        EXPECT_EQ(ModeOf(file), c.expected) << std::oct << ModeOf(file);
        if (c.throughLink) EXPECT_TRUE(std::filesystem::is_symlink(link));
        if (c.oldMode < 0) {
            const auto plain = folder / "plain";
            test::writeBytes(plain, "x");
            EXPECT_EQ(ModeOf(file), ModeOf(plain)) << "as a plain create";
            std::filesystem::remove(plain);
        }
        EXPECT_EQ(EntriesIn(folder), c.throughLink ? 2u : 1u);
    }
}

// Replacing a file makes it anew, owned by whoever saves it: the old owner and group are given
// back where the process may. A group it may not give (the saver is no member) would otherwise
// hand the old group's rights to the saver's own group; that group gets the others' rights
// instead, and a set-group bit, which would stand for the saver's group, goes.
TEST(AtomicFile, KeepsTheOwnerAndGroupWhereTheProcessMay)
{
    if (::geteuid() != 0) GTEST_SKIP() << "files of other owners are made as root";
    test::ScratchDir dir("atomic_owner");
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::all);
    constexpr uid_t kNobody = 65534, kOther = 54321;
    constexpr gid_t kForeignGroup = 12345;  // neither root's nor nobody's
    // A folder whose new files take its group, the foreign one: the file written beside starts
    // in a group other than the saver's own.
    const auto shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kForeignGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02777), 0);
    struct Case {
        const char* name;
        bool asRoot, inShared;
        uid_t oldOwner;
        gid_t oldGroup;
        mode_t oldMode;
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    const Case cases[] = {
        {"root saves a user's file", true, false, kNobody, kForeignGroup, 0640, kNobody, kForeignGroup, 0640},
        {"root keeps a set-group bit", true, false, kNobody, kForeignGroup, 02750, kNobody, kForeignGroup, 02750},
        {"a member keeps the group", false, false, kNobody, 0, 0660, kNobody, 0, 0660},
        {"a foreign private group", false, false, kNobody, kForeignGroup, 0660, kNobody, 0, 0600},
        {"a foreign reading group", false, false, kNobody, kForeignGroup, 0664, kNobody, 0, 0644},
        {"a foreign set-group bit", false, false, kNobody, kForeignGroup, 02775, kNobody, 0, 0755},
        // The owner cannot be given, the group can: the group comes back, a set-user bit goes.
        {"another's file of a member's group", false, true, kOther, 0, 04660, kNobody, 0, 0660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = (c.inShared ? shared : dir.path()) / c.name;
        test::writeBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), c.oldOwner, c.oldGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.oldMode), 0);
        if (c.asRoot)
            WriteFileAtomic(Path(file), "new");
        else
            test::AsUnprivileged([&] { WriteFileAtomic(Path(file), "new"); });
        const struct stat st = StatOf(file);
        EXPECT_EQ(test::readBytes(file), "new");
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    }
    EXPECT_EQ(EntriesIn(dir.path()) + EntriesIn(shared), std::size(cases) + 1);
}

// A step that fails after the contents are written (the file cannot take its permissions, or its
// place) is reported; the old file stays whole and nothing is left beside it.
TEST(AtomicFile, AFailureAfterWritingLeavesTheOldFileAndNoTemporary)
{
    test::ScratchDir dir("atomic_late_failure");
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::all);
    ProbeOff off;
    const auto file = dir / "Settings.xml";

    // The place turns into a folder meanwhile: the rename fails.
    test::writeBytes(file, "old");
    SetAtomicWriteProbeForTesting([&](const std::string&) {
        fs::remove(file);
        fs::create_directory(file);
    });
    try {
        WriteFileAtomic(Path(file), "new");
        ADD_FAILURE() << "reported as saved";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(file) + u"\". Is a directory");
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
    fs::remove(file);

    // The new file is taken from the saver meanwhile: it cannot be given the old file's mode.
    if (::geteuid() == 0) {
        test::writeBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), 65534, 0), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        SetAtomicWriteProbeForTesting([&](const std::string& temp) {
            ASSERT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::chown(temp.c_str(), 12345, 12345), 0);
            ASSERT_EQ(::seteuid(65534), 0);
        });
        test::AsUnprivileged([&] {
            try {
                WriteFileAtomic(Path(file), "new");
                ADD_FAILURE() << "reported as saved";
            } catch (const EWriteError& e) {
                EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(file) + u"\". Operation not permitted");
            }
        });
        EXPECT_EQ(test::readBytes(file), "old");
        EXPECT_EQ(ModeOf(file), 0640u);
        EXPECT_EQ(EntriesIn(dir.path()), 1u);
    }
}

// A set whose files cannot all take their places: the one that fails is named, those before it
// are in place, and nothing staged is left behind.
TEST(AtomicFile, AStagedFileThatCannotTakeItsPlaceIsReportedAndNothingStays)
{
    test::ScratchDir dir("atomic_staged_rename");
    const auto a = dir / "page.html", b = dir / "img1.jpg", c = dir / "img2.jpg";
    for (const auto& f : {a, b, c}) test::writeBytes(f, "old");
    {
        TStagedFiles files;
        files.Stage(Path(a), "new");
        files.Stage(Path(b), "new");
        files.Stage(Path(c), "new");
        std::filesystem::remove(b);
        std::filesystem::create_directory(b);
        try {
            files.Commit();
            ADD_FAILURE() << "reported as saved";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(b) + u"\". Is a directory");
        }
    }
    EXPECT_EQ(test::readBytes(a), "new");
    EXPECT_TRUE(std::filesystem::is_directory(b));
    EXPECT_EQ(test::readBytes(c), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 3u);
}

TEST(AtomicFile, FailuresToCreateOrReplaceAreReported)
{
    test::ScratchDir dir("atomic_fail");
    const String inMissingFolder = Path(dir / "missing" / "a.txt");
    try {
        WriteFileAtomic(inMissingFolder, "x");
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), u"Cannot create file \"" + inMissingFolder + u"\". No such file or directory");
    }
    // A folder in the way cannot be replaced by a file; the folder stays.
    std::filesystem::create_directory(dir / "taken");
    EXPECT_THROW(WriteFileAtomic(Path(dir / "taken"), "x"), EWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, ExceedingTheFileSizeLimitIsAWriteErrorNotTheProgramsEnd)
{
    test::ScratchDir dir("atomic_fsize");
    const auto file = dir / "big.xml";
    test::writeBytes(file, "old contents");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TScopeExit restore([&] { ::setrlimit(RLIMIT_FSIZE, &saved); });
    try {
        WriteFileAtomic(Path(file), std::string(100000, 'n'));
        ADD_FAILURE();
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(file) + u"\". File too large");
    }
    EXPECT_EQ(test::readBytes(file), "old contents");
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file is removed";
}

TEST(AtomicFile, SavesThroughSymbolicLinks)
{
    test::ScratchDir dir("atomic_links");
    namespace fs = std::filesystem;
    fs::create_directory(dir / "real");
    test::writeBytes(dir / "real" / "Settings.xml", "old");
    fs::create_symlink("real/Settings.xml", dir / "relative.xml");
    fs::create_symlink(dir / "relative.xml", dir / "chain.xml");
    fs::create_symlink("real/Later.xml", dir / "dangling.xml");
    const std::pair<const char*, const char*> cases[] = {
        {"relative.xml", "real/Settings.xml"},
        {"chain.xml", "real/Settings.xml"},
        {"dangling.xml", "real/Later.xml"},
    };
    for (const auto& [link, target] : cases) {
        SCOPED_TRACE(link);
        WriteFileAtomic(Path(dir / link), std::string("through ") + link);
        EXPECT_TRUE(fs::is_symlink(dir / link)) << "the link stays a link";
        EXPECT_EQ(test::readBytes(dir / target), std::string("through ") + link);
    }
    EXPECT_EQ(EntriesIn(dir / "real"), 2u);
    fs::create_symlink("loop.xml", dir / "loop.xml");
    EXPECT_THROW(WriteFileAtomic(Path(dir / "loop.xml"), "x"), EFCreateError);
}

// A file that belongs inside a folder (a configuration's) is saved through links that stay in
// it, and refused, naming the file, where the file or a folder on its way leads out: nothing is
// written there, nor anywhere.
TEST(AtomicFile, AFileConfinedToAFolderIsRefusedWhereLinksLeadOut)
{
    test::ScratchDir dir("atomic_within");
    namespace fs = std::filesystem;
    const auto conf = dir / "PROJECTS" / "P";
    fs::create_directories(conf / "real");
    fs::create_directories(dir / "outside");
    test::writeBytes(dir / "outside" / "notes.txt", "the user's notes");
    test::writeBytes(conf / "real" / "ParGen.xml", "old");
    fs::create_symlink("real/ParGen.xml", conf / "inside.xml");
    fs::create_symlink(dir / "outside" / "notes.txt", conf / "absolute.xml");
    fs::create_symlink("../../outside/notes.txt", conf / "relative.xml");
    fs::create_symlink(conf / "absolute.xml", conf / "chain.xml");
    fs::create_symlink("../../outside/later.xml", conf / "dangling.xml");
    fs::create_symlink(dir / "outside", conf / "bin");
    fs::create_symlink(dir / "outside", dir / "PROJECTS" / "linked");
    struct Case {
        fs::path within, file;
        const char* lands;  // relative to the scratch folder; empty: refused
    };
    const Case cases[] = {
        {conf, conf / "inside.xml", "PROJECTS/P/real/ParGen.xml"},
        {conf, conf / "plain.xml", "PROJECTS/P/plain.xml"},
        {conf, conf / "real" / ".." / "up.xml", "PROJECTS/P/up.xml"},
        {conf, conf / "absolute.xml", ""},
        {conf, conf / "relative.xml", ""},
        {conf, conf / "chain.xml", ""},
        {conf, conf / "dangling.xml", ""},
        {conf, conf / "bin" / "bank.bin", ""},
        {conf, conf / ".." / "escape.xml", ""},
        {dir / "PROJECTS" / "linked", dir / "PROJECTS" / "linked" / "ParGen.xml", ""},
    };
    // A second name of a file (kept so when it is too large to copy) is bound alike.
    test::writeBytes(dir / "source.txt", "saved");
    const std::function<void(const String&, const String&)> writers[] = {
        [](const String& Within, const String& Name) { WriteFileAtomicWithin(Within, Name, "saved"); },
        [&dir](const String& Within, const String& Name) {
            LinkFileAtomicWithin(Within, Path(dir / "source.txt"), Name);
        },
    };
    for (const auto& write : writers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.string());
            const String name = Path(c.file);
            if (*c.lands) {
                test::writeBytes(dir / c.lands, "old");
                write(Path(c.within), name);
                EXPECT_EQ(test::readBytes(dir / c.lands), "saved");
                continue;
            }
            try {
                write(Path(c.within), name);
                ADD_FAILURE() << "written";
            } catch (const EWriteError& e) {
                EXPECT_TRUE(e.Message().starts_with(u"Cannot write file \"" + name + u"\". It leads to \""))
                    << e.what();
                EXPECT_NE(e.Message().find(u", outside the folder \"" + Path(c.within) + u"\""), String::npos)
                    << e.what();
            }
        }
    }
    EXPECT_EQ(test::readBytes(dir / "outside" / "notes.txt"), "the user's notes");
    EXPECT_EQ(EntriesIn(dir / "outside"), 1u) << "nothing was made outside";
    EXPECT_EQ(EntriesIn(dir / "PROJECTS"), 2u);
}

TEST(AtomicFile, RefusesWhatAWriteToTheFileWouldRefuse)
{
    test::ScratchDir dir("atomic_permissions");
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::all);
    const auto readOnly = dir / "ReadOnly.xml";
    test::writeBytes(readOnly, "kept");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ::mkfifo((dir / "fifo.xml").c_str(), 0666);
    test::AsUnprivileged([&] {
        try {
            WriteFileAtomic(Path(readOnly), "replaced");
            ADD_FAILURE();
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(readOnly) + u"\". Permission denied");
        }
        try {
            WriteFileAtomic(Path(dir / "fifo.xml"), "x");
            ADD_FAILURE();
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), u"Cannot write file \"" + Path(dir / "fifo.xml") + u"\". It is not a regular file");
        }
    });
    EXPECT_EQ(test::readBytes(readOnly), "kept");
    EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST(AtomicFile, AWritableFileInAFolderWithoutRoomForNewFilesSaysWhy)
{
    test::ScratchDir dir("atomic_closed_folder");
    namespace fs = std::filesystem;
    const auto folder = dir / "closed";
    fs::create_directory(folder);
    const auto file = folder / "Settings.xml";
    test::writeBytes(file, "kept");
    fs::permissions(file, fs::perms::all);
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    test::AsUnprivileged([&] {
        try {
            WriteFileAtomic(Path(file), "new");
            ADD_FAILURE();
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(),
                      u"Cannot write file \"" + Path(file) + u"\". Its folder \"" + Path(folder) +
                          u"/\" does not allow new files, which saving needs (Permission denied)");
        }
        // A new file there cannot be created, and is reported so.
        EXPECT_THROW(WriteFileAtomic(Path(folder / "New.xml"), "x"), EFCreateError);
    });
    EXPECT_EQ(test::readBytes(file), "kept");
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace gw
