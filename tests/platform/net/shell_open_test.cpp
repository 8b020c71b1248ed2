// Tests of shell open: what is handed to the opener and what is refused.
#include "platform/net/shell_open.h"

#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "tests/support/c_locale.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Records what would have been opened, and restores the default opener afterwards.
class RecordingOpener {
public:
    RecordingOpener()
    {
        SetShellOpener([this](const std::string& argument) {
            opened.push_back(argument);
            return answer;
        });
    }
    ~RecordingOpener() { SetShellOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::vector<std::string> opened;
    bool answer = true;
};

TEST(ShellOpen, WebAndMailLinksAreOpenedAsTheyStand)
{
    RecordingOpener opener;
    const char* links[] = {
        "http://www.example.com/HOME/default.asp?frompg=CF52818",
        "https://www.example.com/Home/download/download.asp#GW52818",
        "HTTP://EXAMPLE.COM",
        "mailto:support@example.com",
    };
    for (const char* link : links) EXPECT_TRUE(ShellOpen(S(link))) << link;
    EXPECT_TRUE(ShellOpen(u" \thttps://example.com/x \r\n"));  // blanks around a link from a cell
    std::vector<std::string> expected(std::begin(links), std::end(links));
    expected.push_back("https://example.com/x");
    EXPECT_EQ(opener.opened, expected);
}

// The display's toolkit sets the user's locale: under a Turkish one the C library's tolower leaves
// "I" alone, and a link spelled "MAILTO:" was refused.
TEST(ShellOpen, LinksInCapitalsOpenUnderATurkishLocale)
{
    const TScopedCLocale turkish("tr_TR");
    if (!turkish.Set()) GTEST_SKIP() << "no locale sources to make tr_TR.UTF-8 from";
    RecordingOpener opener;
    EXPECT_TRUE(ShellOpen(u"MAILTO:SUPPORT@EXAMPLE.COM"));
    EXPECT_TRUE(ShellOpen(u"WWW.INFO.EXAMPLE.COM"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"MAILTO:SUPPORT@EXAMPLE.COM", "http://WWW.INFO.EXAMPLE.COM"}));
}

// Links in cells and imported tables are often written without their scheme ("www.example.com"):
// the opener needs one to take them for web pages, and a file of that name is still the file.
TEST(ShellOpen, AWebAddressWithoutItsSchemeOpensAsAWebPage)
{
    ScratchDir dir("shell-www");
    writeBytes(dir / "www.notes.txt", "x");
    const fs::path real = fs::canonical(dir.path());
    // A name without a folder is looked for in the current one.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    TScopeExit back([&] { fs::current_path(before); });
    struct Case {
        const char* target;
        TShellTarget kind;
        std::string opened;
    };
    const Case cases[] = {
        {"www.example.com", TShellTarget::Url, "http://www.example.com"},
        {"WWW.Example.com/Home/download.asp#GW52818", TShellTarget::Url,
         "http://WWW.Example.com/Home/download.asp#GW52818"},
        {" www.example.com:8080/x\r\n", TShellTarget::Url, "http://www.example.com:8080/x"},
        {"www.notes.txt", TShellTarget::File, (real / "www.notes.txt").string()},
        {"www.", TShellTarget::Refused, ""},
        {"www./x", TShellTarget::Refused, ""},
        {"www.example.com/a b", TShellTarget::Refused, ""},
        {"wwwexample.com", TShellTarget::Refused, ""},
    };
    for (const Case& c : cases) {
        std::string argument;
        EXPECT_EQ(ClassifyShellTarget(S(c.target), argument), c.kind) << c.target;
        EXPECT_EQ(argument, c.opened) << c.target;
    }
    RecordingOpener opener;
    EXPECT_TRUE(ShellOpen(u"www.example.com/slaves"));
    EXPECT_FALSE(ShellOpen(u"www.example.com/x\nrm -rf ~"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"http://www.example.com/slaves"});
}

TEST(ShellOpen, AnythingThatCouldRunAProgramIsRefused)
{
    ScratchDir dir("shell-refused");
    writeBytes(dir / "tool.sh", "#!/bin/sh\n");
    fs::permissions(dir / "tool.sh", fs::perms::owner_all);
    writeBytes(dir / "launcher.desktop", "[Desktop Entry]\nExec=sh\n");
    RecordingOpener opener;
    const std::string refused[] = {
        "",
        "  ",
        "rm -rf ~",
        "sh -c 'touch x'",
        "calc.exe",
        "xterm",
        "/bin/sh",
        (dir / "tool.sh").string(),
        (dir / "launcher.desktop").string(),
        (dir / "missing.pdf").string(),
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "smb://server/share",
        "vbscript:x",
        "data:text/html,<script>x</script>",
        "unknown-scheme:thing",
        "C:\\Windows\\system32\\cmd.exe",
        "http:",
        "http:/x",
        "http:///x",
        "http://host/a b",
        "http://host/\nrm -rf ~",
        "mailto:",
        "-h",
        "--help",
    };
    for (const auto& target : refused) {
        EXPECT_FALSE(ShellOpen(S(target))) << target;
        std::string argument;
        EXPECT_EQ(ClassifyShellTarget(S(target), argument), TShellTarget::Refused) << target;
    }
    EXPECT_TRUE(opener.opened.empty()) << opener.opened.front();
}

// A program of another system has no execute bit here, yet the desktop runs it (Windows programs
// through a compatibility layer, Java archives through the Java launcher): such files are refused by
// their kind, whatever the letter case of their extension, and a document named like them is not.
TEST(ShellOpen, ProgramsWithoutAnExecuteBitAreRefused)
{
    ScratchDir dir("shell-foreign");
    RecordingOpener opener;
    for (const char* name : {"setup.exe", "SETUP.EXE", "install.msi", "run.bat", "run.cmd", "old.com", "screen.scr",
                             "link.lnk", "shortcut.pif", "tool.jar"}) {
        writeBytes(dir / name, "MZ");
        fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write);
        std::string argument;
        EXPECT_EQ(ClassifyShellTarget(S((dir / name).string()), argument), TShellTarget::Refused) << name;
        EXPECT_FALSE(ShellOpen(S((dir / name).string()))) << name;
    }
    EXPECT_TRUE(opener.opened.empty());
    writeBytes(dir / "exe.pdf", "%PDF");
    writeBytes(dir / "setup.exe.txt", "notes");
    for (const char* name : {"exe.pdf", "setup.exe.txt"}) {
        std::string argument;
        EXPECT_EQ(ClassifyShellTarget(S((dir / name).string()), argument), TShellTarget::File) << name;
    }
}

TEST(ShellOpen, ExistingDocumentsAreOpenedByAbsolutePath)
{
    ScratchDir dir("shell-files");
    writeBytes(dir / "Manual UM52818.pdf", "%PDF");
    writeBytes(dir / "-startswithdash.txt", "x");
    fs::create_directories(dir / "sub");
    fs::create_symlink(dir / "Manual UM52818.pdf", dir / "link.pdf");
    fs::create_symlink("/bin/sh", dir / "link-to-shell.pdf");
    RecordingOpener opener;
    EXPECT_FALSE(ShellOpen(S((dir / "link-to-shell.pdf").string())));  // the link's target counts
    EXPECT_TRUE(ShellOpen(S((dir / "Manual UM52818.pdf").string())));
    EXPECT_TRUE(ShellOpen(S((dir / "sub" / ".." / "-startswithdash.txt").string())));
    EXPECT_TRUE(ShellOpen(S(dir.path().string())));  // a folder opens in the file manager
    EXPECT_TRUE(ShellOpen(S((dir / "link.pdf").string())));
    fs::path real = fs::canonical(dir.path());
    std::vector<std::string> expected = {
        (real / "Manual UM52818.pdf").string(),
        (real / "-startswithdash.txt").string(),
        real.string(),
        (real / "Manual UM52818.pdf").string(),
    };
    EXPECT_EQ(opener.opened, expected);
}

// A file name goes to the system as a C string: one holding a NUL character was checked and
// opened as the name before the NUL, a file other than the one the link names.
TEST(ShellOpen, AFileNameHoldingANulCharacterIsRefused)
{
    ScratchDir dir("shell-nul");
    writeBytes(dir / "notes.txt", "x");
    RecordingOpener opener;
    const String nul(1, u'\0');
    const String doc = S((dir / "notes.txt").string());
    for (const String& target : {doc + nul + u".exe", doc + nul + u"/../other.txt", nul + doc + nul + u"x"}) {
        std::string argument;
        EXPECT_EQ(ClassifyShellTarget(target, argument), TShellTarget::Refused) << StringToUtf8(target);
        EXPECT_FALSE(ShellOpen(target));
    }
    EXPECT_TRUE(opener.opened.empty());
    std::string argument;
    EXPECT_EQ(ClassifyShellTarget(doc, argument), TShellTarget::File) << "the name alone opens";
    // Control characters around a link are trimmed as blanks are, a NUL among them.
    EXPECT_EQ(ClassifyShellTarget(nul + doc + nul, argument), TShellTarget::File);
}

TEST(ShellOpen, FailingOpenerIsReported)
{
    RecordingOpener opener;
    opener.answer = false;
    EXPECT_FALSE(ShellOpen(u"https://example.com"));
    EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
}  // namespace gw::test
