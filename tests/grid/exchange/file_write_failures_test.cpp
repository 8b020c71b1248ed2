// Every file the grid exports or keeps its settings in is written whole or not at all: a write that
// fails (the disk full half-way, a folder that is missing, a path through a plain file) raises an
// error and leaves the file that was there as it was, with nothing left beside it.
#include "grid/foundation/int_list.h"
#include "grid/model/column_size.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace gw::test {
namespace {

struct TWriter {
    const char* Name;
    const char* Leaf;
    std::function<void(TExtStringGrid&, const String&)> Write;
};

const TWriter Writers[] = {
    {"CSV", "old.csv", [](TExtStringGrid& G, const String& F) { G.SaveToCSV(F); }},
    {"CSV appended", "old.csv", [](TExtStringGrid& G, const String& F) { G.AppendToCSV(F); }},
    {"column-aligned text", "old.txt", [](TExtStringGrid& G, const String& F) { G.SaveToASCII(F); }},
    {"column-aligned text appended", "old.txt", [](TExtStringGrid& G, const String& F) { G.AppendToASCII(F, true); }},
    {"fixed-width text", "old.txt",
     [](TExtStringGrid& G, const String& F) {
         TIntList widths(-1, -1);
         G.SaveToFixed(F, &widths);
     }},
    {"native text", "old.txt", [](TExtStringGrid& G, const String& F) { G.SaveToFile(F, true); }},
    {"binary cells", "old.bin", [](TExtStringGrid& G, const String& F) { G.SaveToBinFile(F); }},
    {"HTML", "old.html", [](TExtStringGrid& G, const String& F) { G.SaveToHTML(F); }},
    {"HTML appended", "old.html", [](TExtStringGrid& G, const String& F) { G.AppendToHTML(F); }},
    {"XML", "old.xml", [](TExtStringGrid& G, const String& F) { G.SaveToXML(F, u"list", u"record", nullptr, true); }},
    {"workbook", "old.xlsx", [](TExtStringGrid& G, const String& F) { G.SaveToXLS(F, true); }},
    {"document", "old.docx", [](TExtStringGrid& G, const String& F) { G.SaveToDOC(F, true); }},
    {"column widths", "old.ini",
     [](TExtStringGrid& G, const String& F) {
         G.ColumnSize()->Location = clIniFile;
         G.ColumnSize()->Key = F;
         G.ColumnSize()->Section = u"Widths";
         G.SaveColSizes();
     }},
    {"print settings", "old.ini", [](TExtStringGrid& G, const String& F) { G.SavePrintSettings(F, u"Print"); }},
    {"look settings", "old.ini", [](TExtStringGrid& G, const String& F) { G.SaveVisualProps(F); }},
};

class GridFileWriteFailures : public ::testing::Test {
protected:
    GridFileWriteFailures()
    {
        g.SetColCount(3);
        g.SetRowCount(4);
        for (Integer r = 0; r < 4; ++r)
            for (Integer c = 0; c < 3; ++c) g.SetCellsEx(c, r, u"cell " + IntToStr(c) + u"," + IntToStr(r) + u" text");
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    THarness h;
    ScratchDir dir{"grid_write_failures"};
    TExtStringGrid g{nullptr};
};

// The file the user had is there whole after the failure: a writer that emptied it first, or
// wrote into it, loses it; one that swallowed the error would report a file never written.
TEST_F(GridFileWriteFailures, ADiskFullHalfWayRaisesAndKeepsTheFileThatWasThere)
{
    const std::string old = "old contents\r\nthat must survive\r\n";
    for (const TWriter& w : Writers) {
        SCOPED_TRACE(w.Name);
        writeBytes(dir / w.Leaf, old);
        const std::set<std::string> before = Names();
        SetAtomicWriteFaultForTesting(8);
        TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
        EXPECT_THROW(w.Write(g, Utf8ToString((dir / w.Leaf).string())), Exception);
        EXPECT_EQ(readBytes(dir / w.Leaf), old);
        EXPECT_EQ(Names(), before) << "no half-written file left beside it";
    }
}

TEST_F(GridFileWriteFailures, AFolderThatCannotHoldTheFileRaises)
{
    writeBytes(dir / "plain", "a plain file");
    for (const TWriter& w : Writers) {
        for (const std::string folder : {"missing", "plain"}) {
            SCOPED_TRACE(std::string(w.Name) + " in " + folder);
            const std::filesystem::path target = dir / folder / w.Leaf;
            EXPECT_THROW(w.Write(g, Utf8ToString(target.string())), Exception);
            EXPECT_FALSE(std::filesystem::exists(target));
        }
    }
    EXPECT_EQ(readBytes(dir / "plain"), "a plain file");
}

// A writer that adds to a file (or sets its section among the file's others) reads it first: one
// that cannot be read (here too large to be read whole) is not replaced by what was to be added.
TEST_F(GridFileWriteFailures, AddingToAFileThatCannotBeReadRaisesAndKeepsIt)
{
    const TWriter adders[] = {
        {"CSV appended", "old.csv", [](TExtStringGrid& G, const String& F) { G.AppendToCSV(F); }},
        {"column-aligned text appended", "old.txt", [](TExtStringGrid& G, const String& F) { G.AppendToASCII(F); }},
        {"HTML appended", "old.html", [](TExtStringGrid& G, const String& F) { G.AppendToHTML(F); }},
        {"a sheet of a workbook", "old.xlsx", [](TExtStringGrid& G, const String& F) { G.SaveToXLSSheet(F, u"S"); }},
        {"document appended", "old.docx", [](TExtStringGrid& G, const String& F) { G.AppendToDoc(F, u""); }},
        {"print settings beside other sections", "old.ini",
         [](TExtStringGrid& G, const String& F) { G.SavePrintSettings(F, u"Print"); }},
    };
    const std::uintmax_t large = std::uintmax_t(MaxReadFileSize) + 1;
    for (const TWriter& w : adders) {
        SCOPED_TRACE(w.Name);
        const std::filesystem::path file = dir / w.Leaf;
        writeBytes(file, "");
        std::filesystem::resize_file(file, large);
        EXPECT_THROW(w.Write(g, Utf8ToString(file.string())), Exception);
        EXPECT_EQ(std::filesystem::file_size(file), large);
        std::filesystem::remove(file);
    }
}

// A writer that opens the file it adds to (a sheet into a workbook, a table after a document's
// text) saves it in place: the disk full part-way leaves the workbook or document as it was.
TEST_F(GridFileWriteFailures, AWorkbookOrDocumentAddedToIsKeptWhenItsSaveFails)
{
    const TWriter adders[] = {
        {"a sheet of a workbook", "old.xlsx", [](TExtStringGrid& G, const String& F) { G.SaveToXLSSheet(F, u"S"); }},
        {"document appended", "old.docx", [](TExtStringGrid& G, const String& F) { G.AppendToDoc(F, u""); }},
    };
    g.SaveToXLS(Utf8ToString((dir / "old.xlsx").string()), true);
    g.SaveToDOC(Utf8ToString((dir / "old.docx").string()), true);
    for (const TWriter& w : adders) {
        SCOPED_TRACE(w.Name);
        const std::string old = readBytes(dir / w.Leaf);
        const std::set<std::string> before = Names();
        SetAtomicWriteFaultForTesting(8);
        TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
        EXPECT_THROW(w.Write(g, Utf8ToString((dir / w.Leaf).string())), Exception);
        EXPECT_EQ(readBytes(dir / w.Leaf), old);
        EXPECT_EQ(Names(), before);
    }
}

}  // namespace
}  // namespace gw::test
