// File and folder helpers: name parts, creation and removal, and FindFirst/FindNext with masks.
#include "platform/runtime/files.h"

#include "platform/runtime/atomic_file.h"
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

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

TEST(Files, NameParts)
{
    struct Case {
        String name, path, dir, file, ext, changed;
    };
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
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"), u"/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"), u"/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a/"), u"/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a"), u"/a");
}

TEST(Files, CreateRenameAndDelete)
{
    test::ScratchDir dir("files_ops");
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
    EXPECT_FALSE(RenameFile(one, two)) << "never replaces an existing file";
    EXPECT_EQ(test::readBytes(dir / "two.txt"), "2");
    EXPECT_TRUE(DeleteFile(two));
    EXPECT_TRUE(RenameFile(one, two));
    EXPECT_FALSE(FileExists(one));
    EXPECT_EQ(FileToBytes(two), "1");
    EXPECT_FALSE(DeleteFile(deep)) << "DeleteFile does not remove folders";
    EXPECT_FALSE(RemoveDir(Path(dir / "a"))) << "not empty";
    EXPECT_TRUE(RemoveDir(deep));
    try {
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
    const std::vector<String> reasons{u"It is not a regular file", u"It is not a regular file", u"Is a directory",
                                      u"It is larger than 1024 MB"};
    // Sparse: as large as the bound allows plus one byte, without taking the room.
    const auto large = dir / "large.txt";
    test::writeBytes(large, "x");
    std::filesystem::resize_file(large, static_cast<std::uintmax_t>(MaxReadFileSize) + 1);
    bad.push_back(large);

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
    EXPECT_EQ(FileToBytes(Path(dir / "link.txt")), "content");
}

TEST(Files, ExeDirIsTheFolderOfTheRunningProgram)
{
    const String dir = ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), PathDelim);
    EXPECT_TRUE(FileExists(dir + u"test_platform_runtime"));
}

// Names whose bytes are not UTF-8 (a folder made under a Latin-1 locale, a file copied from an
// old system) are listed so that each name opens the very file it was listed for: the
// replacement character of a decoded name named a file that is not there.
TEST(Files, NamesThatAreNotUtf8OpenTheFilesTheyWereListedFor)
{
    test::ScratchDir dir("files_latin1");
    namespace fs = std::filesystem;
    fs::create_directory(dir / "caf\xE9");
    test::writeBytes(dir / "caf\xE9" / "Fran\xE7" "ais.lng", "latin-1 named");
    test::writeBytes(dir / "caf\xC3\xA9.txt", "utf-8 named");
    TSearchRec rec;
    std::vector<TSearchRec> found;
    for (Integer rc = FindFirst(Path(dir.path()) + u"/*", faDirectory, rec); rc == 0; rc = FindNext(rec))
        found.push_back(rec);
    FindClose(rec);
    ASSERT_EQ(found.size(), 2u);
    const auto& latin1 = (found[0].Attr & faDirectory) ? found[0] : found[1];
    const auto& utf8 = (found[0].Attr & faDirectory) ? found[1] : found[0];
    const String folder = Path(dir.path()) + u"/" + latin1.Name;
    EXPECT_EQ(latin1.Name, u"caf\xDCE9");
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_EQ(utf8.Name, u"caf\u00E9.txt");
    EXPECT_EQ(FileToBytes(Path(dir.path()) + u"/" + utf8.Name), "utf-8 named");

    ASSERT_EQ(FindFirst(folder + u"/*.lng", 0, rec), 0);
    const String file = folder + u"/" + rec.Name;
    FindClose(rec);
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(FileToBytes(file), "latin-1 named");
    WriteFileAtomic(file, "saved again");
    EXPECT_EQ(test::readBytes(dir / "caf\xE9" / "Fran\xE7" "ais.lng"), "saved again");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "no folder of another name was made";
    EXPECT_TRUE(ForceDirectories(folder + u"/bin"));
    EXPECT_TRUE(fs::is_directory(dir / "caf\xE9" / "bin"));
    {
        // The current folder, met there (a file dialog starts in it), names the same folder.
        const fs::path before = fs::current_path();
        fs::current_path(dir / "caf\xE9");
        const String here = GetCurrentDir();
        fs::current_path(before);
        EXPECT_EQ(here, Path(fs::canonical(dir.path())) + u"/caf\xDCE9");
        EXPECT_TRUE(DirectoryExists(here + u"/bin"));
    }

    // Shown or stored as text, the byte reads U+FFFD; the stored text finds its one file again.
    EXPECT_EQ(ShownFileName(u"caf\xDCE9"), u"caf\uFFFD");
    const std::vector<String> names = {u"caf\xDCE9", u"caf\u00E9", u"x\xDCE9", u"x\xDCE8"};
    EXPECT_EQ(FindShownFileName(names, u"caf\uFFFD"), u"caf\xDCE9");
    EXPECT_EQ(FindShownFileName(names, u"caf\u00E9"), u"caf\u00E9");
    EXPECT_EQ(FindShownFileName(names, u"x\uFFFD"), u"") << "two files show so: neither is taken";
    EXPECT_EQ(FindShownFileName(names, u"y"), u"");
}

std::vector<String> Find(const String& path, Integer attr)
{
    std::vector<String> names;
    TSearchRec rec;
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
    std::filesystem::create_directory(dir / "Sub.xml");
    const String base = IncludeTrailingPathDelimiter(Path(dir.path()));

    using Names = std::vector<String>;
    struct Case {
        String mask;
        Integer attr;
        Names names;
    };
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
    fs::permissions(dir.path(), all);
    struct Case {
        const char* name;
        fs::perms mode;
        bool foreign;  // owned by user 65534, "nobody" (only when the tests run as root)
        bool readOnlyForMe, readOnlyForNobody;
    };
    const bool root = ::geteuid() == 0;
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
        fs::permissions(dir / c.name, c.mode);
        if (c.foreign) {
            ASSERT_EQ(::chown((dir / c.name).c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(ReadOnlyFound(dir / c.name), c.readOnlyForMe) << c.name;
    }
    if (!root) return;
    test::AsUnprivileged([&] {
        for (const Case& c : cases) {
            EXPECT_EQ(ReadOnlyFound(dir / c.name), c.readOnlyForNobody) << c.name << " as nobody";
        }
    });
}

}  // namespace
}  // namespace gw
