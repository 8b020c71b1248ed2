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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const String name = Path(c.file);
        if (*c.lands) {
            WriteFileAtomicWithin(Path(c.within), name, "saved");
            EXPECT_EQ(test::readBytes(dir / c.lands), "saved");
            continue;
        }
        try {
            WriteFileAtomicWithin(Path(c.within), name, "saved");
            ADD_FAILURE() << "written";
        } catch (const EWriteError& e) {
            EXPECT_TRUE(e.Message().starts_with(u"Cannot write file \"" + name + u"\". It leads to \""))
                << e.what();
            EXPECT_NE(e.Message().find(u", outside the folder \"" + Path(c.within) + u"\""), String::npos) << e.what();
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
