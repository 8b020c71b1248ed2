// File and folder helpers: name parts, creation and removal, and FindFirst/FindNext with masks.
#include "platform/runtime/files.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace gw {
namespace {

// Runs the path and file functions on plain strings and on real files, each disk test in a scratch
// folder of its own except the one that looks for the running program. Fixtures come mostly from
// std::filesystem and the test helpers, with Path turning their paths into the String that the
// functions under test take. Find and ReadOnlyFound wrap a whole FindFirst search, so a test can
// compare a list of names or a single flag. The attribute and permission tests depend on the order
// of setup: files are written first, then restricted, then looked up.
String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

TEST(Files, NameParts)
{
    struct Case {
        String name, path, dir, file, ext, changed;
    };
    // Only a dot in the last part of the name starts an extension: "a.b/c" has none, so changing
    // it appends and gives "a.b/c.xml", while "/x.tar.gz" loses just ".gz". The folder form drops
    // the trailing slash, except for the root, where "/" stays.
    const Case cases[] = {
        {u"/etc/gw/Slaves.CSV", u"/etc/gw/", u"/etc/gw", u"Slaves.CSV", u".CSV", u"/etc/gw/Slaves.xml"},
        {u"table", u"", u"", u"table", u"", u"table.xml"},
        {u"a.b/c", u"a.b/", u"a.b", u"c", u"", u"a.b/c.xml"},
        {u"dir/", u"dir/", u"dir", u"", u"", u"dir/.xml"},
        {u"/x.tar.gz", u"/", u"/", u"x.tar.gz", u".gz", u"/x.tar.xml"},
    };
    for (const auto& c : cases) {
        const std::string n = StringToUtf8(c.name);
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << n;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << n;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << n;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << n;
        EXPECT_EQ(ChangeFileExt(c.name, u".xml"), c.changed) << n;
    }
    // Both functions leave a name alone that already has the wanted form, so applying them twice
    // does no harm.
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"), u"/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"), u"/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a/"), u"/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a"), u"/a");
}

TEST(Files, CreateRenameAndDelete)
{
    test::ScratchDir dir("files_ops");
    // None of the three levels exists yet, so ForceDirectories has to make the parents as well.
    const String deep = Path(dir / "a" / "b" / "c");
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep)) << "a folder is not a file";
    EXPECT_THROW(ForceDirectories(u""), EInOutError);
    EXPECT_FALSE(CreateDir(deep)) << "already there";

    const String one = Path(dir / "one.txt");
    const String two = Path(dir / "two.txt");
    test::writeBytes(dir / "one.txt", "1");
    test::writeBytes(dir / "two.txt", "2");
    // Both names exist here, so the rename must fail and leave "2" in place. The same call
    // succeeds below only because the target has been deleted in between.
    EXPECT_FALSE(RenameFile(one, two)) << "never replaces an existing file";
    EXPECT_EQ(test::readBytes(dir / "two.txt"), "2");
    EXPECT_TRUE(DeleteFile(two));
    EXPECT_TRUE(RenameFile(one, two));
    EXPECT_FALSE(FileExists(one));
    EXPECT_EQ(FileToBytes(two), "1");
    EXPECT_FALSE(DeleteFile(deep)) << "DeleteFile does not remove folders";
    EXPECT_FALSE(RemoveDir(Path(dir / "a"))) << "not empty";
    // This also shows that the failed DeleteFile left the folder standing, since removing a
    // missing one could not succeed.
    EXPECT_TRUE(RemoveDir(deep));
    try {
        // The file was renamed away above, so the open must fail; FAIL is reached only if nothing
        // is thrown.
        FileToBytes(one);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), u"Cannot open file \"" + one + u"\". No such file or directory");
    }
}

TEST(Files, ReadersTakeOnlyRegularFilesOfBoundedSize)
{
    test::ScratchDir dir("files_bad_inputs");
    std::vector<std::filesystem::path> bad = test::makeBadInputFiles(dir.path());
    // Matched to the bad files by index: the first three belong to the files from the helper, in
    // its order, and the fourth to the oversized file appended below.
    const std::vector<String> reasons{u"It is not a regular file", u"It is not a regular file", u"Is a directory",
                                      u"It is larger than 1024 MB"};
    // Sparse: as large as the bound allows plus one byte, without taking the room.
    const auto large = dir / "large.txt";
    test::writeBytes(large, "x");
    std::filesystem::resize_file(large, static_cast<std::uintmax_t>(MaxReadFileSize) + 1);
    bad.push_back(large);

    // The names are also keys for the exceptions in the loop, so renaming one means changing that
    // condition too. The INI reader needs a named variable, because "TMemIniFile(n);" would
    // declare a variable n instead of opening the file.
    const std::pair<const char*, std::function<void(const String&)>> readers[] = {
        {"FileToBytes", [](const String& n) { FileToBytes(n); }},
        {"TStringList", [](const String& n) { TStringList().LoadFromFile(n); }},
        {"TMemoryStream", [](const String& n) { TMemoryStream().LoadFromFile(n); }},
        {"TMemIniFile", [](const String& n) { TMemIniFile ini(n); }},
        {"TFileStream", [](const String& n) { TFileStream(n, fmOpenRead); }},
    };
    for (const auto& entry : readers) {
        const std::string reader = entry.first;
        const auto& read = entry.second;
        for (size_t i = 0; i < bad.size(); ++i) {
            const String name = Path(bad[i]);
            SCOPED_TRACE(reader + " " + bad[i].filename().string());
            // A stream reads in parts, so any size is fine; an INI file that is no file is empty.
            if ((reader == "TFileStream" && i == 3) || (reader == "TMemIniFile" && i == 2))
                continue;
            // Opening something other than a regular file can block, as a pipe without a writer
            // does, hence the time limit on each attempt.
            test::WithinSeconds(10, [&] {
                try {
                    read(name);
                    ADD_FAILURE() << "read without an error";
                } catch (const EFOpenError& e) {
                    EXPECT_EQ(e.Message(), u"Cannot open file \"" + name + u"\". " + reasons[i]);
                }
            });
        }
    }
}

TEST(Files, ReadersFollowLinksToRegularFiles)
{
    test::ScratchDir dir("files_link");
    test::writeBytes(dir / "real.txt", "content");
    std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
    // The check for a regular file must therefore look at the link's target, not at the link
    // itself.
    EXPECT_EQ(FileToBytes(Path(dir / "link.txt")), "content");
}

TEST(Files, ExeDirIsTheFolderOfTheRunningProgram)
{
    const String dir = ExeDir();
    ASSERT_FALSE(dir.empty());
    // The trailing delimiter is what lets callers append a file name directly, as the next check
    // does.
    EXPECT_EQ(dir.back(), PathDelim);
    // Ties the test to the name of its own executable; renaming the binary makes this fail.
    EXPECT_TRUE(FileExists(dir + u"test_platform_runtime"));
}

std::vector<String> Find(const String& path, Integer attr)
{
    std::vector<String> names;
    TSearchRec rec;
    // Any nonzero code ends the loop, so no match and a missing folder both give an empty list.
    // Names keep the order of the search, and folders are marked with a slash.
    for (Integer rc = FindFirst(path, attr, rec); rc == 0; rc = FindNext(rec))
        names.push_back(rec.Name + ((rec.Attr & faDirectory) ? u"/" : u""));
    FindClose(rec);
    return names;
}

TEST(Files, FindFirstMatchesMasksWithoutCaseAndFiltersByAttribute)
{
    test::ScratchDir dir("files_find");
    for (const char* f : {"Table1.XML", "table2.xml", "notes.txt", "README", ".hidden.xml"})
        test::writeBytes(dir / f, "12345");
    // A folder whose name fits the mask, so that only the attribute decides whether it is listed.
    std::filesystem::create_directory(dir / "Sub.xml");
    const String base = IncludeTrailingPathDelimiter(Path(dir.path()));

    using Names = std::vector<String>;
    struct Case {
        String mask;
        Integer attr;
        Names names;
    };
    // The attributes add to the ordinary files rather than select: faDirectory brings in the
    // folder but still lists both tables, and the hidden file appears only with faAnyFile. The
    // lists are compared in order, which ignores case: "notes.txt" comes before "README". A mask
    // ending in ".*" also matches a name without a dot.
    const Case cases[] = {
        {u"*.xml", faArchive, {u"Table1.XML", u"table2.xml"}},
        {u"*.XML", faDirectory, {u"Sub.xml/", u"Table1.XML", u"table2.xml"}},
        {u"*.xml", faAnyFile, {u".hidden.xml", u"Sub.xml/", u"Table1.XML", u"table2.xml"}},
        {u"TABLE?.*", 0, {u"Table1.XML", u"table2.xml"}},
        {u"*.*", 0, {u"notes.txt", u"README", u"Table1.XML", u"table2.xml"}},
        {u"readme.*", 0, {u"README"}},
        {u"*.csv", faAnyFile, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(base + c.mask, c.attr), c.names) << StringToUtf8(c.mask);

    TSearchRec rec;
    ASSERT_EQ(FindFirst(base + u"notes.TXT", 0, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    EXPECT_GT(rec.TimeStamp, 40000.0);
    // The codes tell the outcomes apart: 18 when the matches run out, 2 when an existing folder
    // holds no match, 3 when the folder itself is missing.
    EXPECT_EQ(FindNext(rec), 18);
    EXPECT_EQ(FindFirst(base + u"*.csv", 0, rec), 2);
    EXPECT_EQ(FindFirst(base + u"nowhere/*", 0, rec), 3);
}

// Whether FindFirst calls a file read-only, as the user the program runs as.
bool ReadOnlyFound(const std::filesystem::path& File)
{
    TSearchRec rec;
    const Integer rc = FindFirst(Utf8ToString(File.string()), 0, rec);
    FindClose(rec);
    // A non-fatal check, since the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(rc, 0) << File;
    return (rec.Attr & faReadOnly) != 0;
}

// Read-only means the program's user may not write the file, not that its owner's write bit is
// clear: the options window offers only the language files it can write.
TEST(Files, FindFirstCallsReadOnlyWhatTheUserMayNotWrite)
{
    test::ScratchDir dir("files_read_only");
    namespace fs = std::filesystem;
    using enum fs::perms;
    // The second pass looks the files up as another user, who must be able to get into this
    // folder.
    fs::permissions(dir.path(), all);
    struct Case {
        const char* name;
        fs::perms mode;
        bool foreign;  // owned by user 65534, "nobody" (only when the tests run as root)
        bool readOnlyForMe, readOnlyForNobody;
    };
    // Root may write whatever the mode bits say, so the expected results for the current user
    // depend on it.
    const bool root = ::geteuid() == 0;
    // Only one class of bits counts for a user. In "OthersWrite.lng" the owner lacks the write bit
    // and is refused although others may write, while nobody gets in through the others' bit.
    // "WriteOnly.lng" shows that being unreadable does not make a file read-only.
    const Case cases[] = {
        {"Locked.lng", owner_read | group_read | others_read, false, !root, true},
        {"Mine.lng", owner_read | owner_write | group_read | others_read, false, false, true},
        {"WriteOnly.lng", owner_write, false, false, true},
        {"OthersWrite.lng", owner_read | group_read | group_write | others_read | others_write, false, !root, false},
        {"Theirs.lng", owner_read | owner_write | others_read, true, false, false},
    };
    for (const Case& c : cases) {
        if (c.foreign && !root) continue;
        test::writeBytes(dir / c.name, "x");
        // Set after the content is written, because a mode without the write bit would stop an
        // ordinary user from writing it.
        fs::permissions(dir / c.name, c.mode);
        if (c.foreign) {
            ASSERT_EQ(::chown((dir / c.name).c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(ReadOnlyFound(dir / c.name), c.readOnlyForMe) << c.name;
    }
    // Only root can switch to another user, so the second pass ends here for everyone else.
    if (!root) return;
    test::AsUnprivileged([&] {
        // No case is skipped here: running as root, the first pass created the foreign file too.
        for (const Case& c : cases) {
            EXPECT_EQ(ReadOnlyFound(dir / c.name), c.readOnlyForNobody) << c.name << " as nobody";
        }
    });
}

}  // namespace
}  // namespace gw
