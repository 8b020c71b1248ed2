// Every reader of the grid's files and streams on a grid whose footers are fixed footer rows and
// a visible floating footer's row together: the rows read come in above all of them.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gw::test {
namespace {

class FooterLoads : public ::testing::Test {
protected:
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }

    // Column 1 of every row, space-separated.
    static std::string Column1(TExtStringGrid& G)
    {
        std::string s;
        for (Integer r = 0; r < G.RowCount(); ++r) s += (r > 0 ? " " : "") + StringToUtf8(G.GetGridCell(1, r));
        return s;
    }

    // A header row, the rows named, nothing saved of the fixed cells.
    static void Shape(TExtStringGrid& G, const std::vector<String>& Rows)
    {
        G.SetColCount(3);
        G.SetRowCount(Integer(Rows.size()) + 1);
        G.SetFixedRows(1);
        G.SaveFixedCells = false;
        G.SetGridCell(1, 0, u"h");
        for (size_t r = 0; r < Rows.size(); ++r) G.SetGridCell(1, Integer(r) + 1, Rows[r]);
    }

    THarness h;
    ScratchDir dir{"footer_loads"};
};

// A fixed footer row above the floating footer's row: left where it was, the rows read went over
// it or, inserted, below it; the floating footer's row alone went to the end.
TEST_F(FooterLoads, AFixedFooterAboveTheFloatingFootersRowStaysWithIt)
{
    using TLoad = std::function<void(TExtStringGrid& Source, TExtStringGrid& Grid)>;
    struct TCase {
        const char* Name;
        TLoad Load;
        const char* Column1;
    };
    const TCase cases[] = {
        {"CSV", [&](TExtStringGrid& S, TExtStringGrid& G) { S.SaveToCSV(File("f.csv")); G.LoadFromCSV(File("f.csv")); },
         "h a b c sum total"},
        {"CSV inserted", [&](TExtStringGrid& S, TExtStringGrid& G) { S.SaveToCSV(File("f.csv")); G.InsertFromCSV(File("f.csv")); },
         "h d1 d2 a b c sum total"},
        {"native file", [&](TExtStringGrid& S, TExtStringGrid& G) { S.SaveToFile(File("f.txt")); G.LoadFromFile(File("f.txt")); },
         "h a b c sum total"},
        {"native stream",
         [](TExtStringGrid& S, TExtStringGrid& G) {
             TMemoryStream stream;
             S.SaveToStream(&stream);
             stream.SetPosition(0);
             G.LoadFromStream(&stream);
         },
         "h a b c sum total"},
        {"fixed-width text",
         [&](TExtStringGrid&, TExtStringGrid& G) {
             writeBytes(dir / "f.prn", "a  \r\nb  \r\nc  \r\n");
             TIntList positions(-1, -1);
             positions.Add(1);
             positions.Add(4);
             G.LoadFromFixed(File("f.prn"), &positions);
         },
         "h a b c sum total"},
        {"XML",
         [&](TExtStringGrid& S, TExtStringGrid& G) {
             S.SaveToXML(File("f.xml"), u"list", u"record", nullptr);
             G.LoadFromXML(File("f.xml"));
         },
         "h a b c sum total"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid source(nullptr), grid(nullptr);
        Shape(source, {u"a", u"b", u"c"});
        Shape(grid, {u"d1", u"d2", u"sum", u"total"});
        grid.FloatingFooter()->EnableCalculation = false;
        grid.FloatingFooter()->SetVisible(true);
        grid.SetFixedFooters(2);
        c.Load(source, grid);
        EXPECT_EQ(Column1(grid), c.Column1);
        EXPECT_EQ(grid.FixedFooters(), 2);
    }
}

// Two loads treat the footer rows otherwise on purpose. A CSV file written with the fixed cells
// holds the footer line; read back, that line is a row of data above the grid's own footer row.
// A whole grid's cell stream clears the grid first, the footer texts with it: its cells name their
// own places, the footers' among them.
TEST_F(FooterLoads, ACsvOfTheFixedCellsAndAWholeCellStreamTakeTheirFootersAlong)
{
    TExtStringGrid grid(nullptr);
    Shape(grid, {u"d1", u"sum"});
    grid.SetFixedFooters(1);
    grid.SaveFixedCells = true;
    grid.SaveToCSV(File("all.csv"));
    grid.LoadFromCSV(File("all.csv"));
    EXPECT_EQ(Column1(grid), "h d1 sum sum");
    EXPECT_EQ(grid.FixedFooters(), 1);

    TExtStringGrid source(nullptr);
    Shape(source, {u"a", u"b"});
    TMemoryStream stream;
    source.SaveToBinStream(&stream);
    stream.SetPosition(0);
    Shape(grid, {u"d1", u"d2", u"sum"});
    grid.LoadFromBinStream(&stream);
    EXPECT_EQ(grid.RowCount(), 4) << "the stream's rows, and the footer row below them";
    EXPECT_EQ(Column1(grid), " a b ");
}

}  // namespace
}  // namespace gw::test
