// The string grid's column and row headers: captions written into row 0 and column 0 by real
// column and real row, hidden ones included, and shown again when the grid's own list is handed
// back.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/labelled_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

class ExtStringGridHeaders : public ::testing::Test {
protected:
    ExtStringGridHeaders()
    {
        FillLabelled(g, 4, 5);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
    }

    static void SetLines(TStringList& List, const std::vector<const char16_t*>& Lines)
    {
        List.Clear();
        for (const char16_t* line : Lines) List.Add(line);
    }

    THarness h;
    TExtStringGrid g{nullptr};
};

TEST_F(ExtStringGridHeaders, ColumnCaptionsGoToRowZeroOfEveryRealColumn)
{
    g.HideColumn(1);
    TStringList captions;
    SetLines(captions, {u"Name", u"Port\\nTCP", u"Value"});
    g.SetColumnHeaders(&captions);
    EXPECT_EQ(g.GetCellEx(0, 0), u"Name");
    EXPECT_EQ(g.GetCellEx(1, 0), u"Port\rTCP") << "the hidden column's own caption";
    EXPECT_EQ(g.GetCellEx(2, 0), u"Value");
    EXPECT_EQ(g.GetCellEx(3, 0), u"") << "a column without a caption is emptied";
    EXPECT_EQ(g.GetCellEx(3, 1), CellText(3, 1));

    // More captions than columns: the list keeps them, no cell past the grid is written.
    SetLines(captions, {u"a", u"b", u"c", u"d", u"e", u"f"});
    g.SetColumnHeaders(&captions);
    EXPECT_EQ(g.ColumnHeaders()->Count(), 6);
    EXPECT_EQ(g.GetCellEx(3, 0), u"d");
    EXPECT_EQ(g.TotalColCount(), 4);
}

// Without a fixed row the captions wait in the list; once a fixed row came, handing the grid its
// own list back shows them. It emptied row 0 instead: the list, assigned to itself, sent no change.
TEST_F(ExtStringGridHeaders, TheOwnListHandedBackShowsItsCaptionsAgain)
{
    g.SetFixedRows(0);
    TStringList captions;
    SetLines(captions, {u"A", u"B"});
    g.SetColumnHeaders(&captions);
    EXPECT_EQ(g.GetCellEx(1, 0), CellText(1, 0)) << "no fixed row, no caption written";
    g.SetFixedRows(1);
    g.SetColumnHeaders(g.ColumnHeaders());
    EXPECT_EQ(g.GetCellEx(0, 0), u"A");
    EXPECT_EQ(g.GetCellEx(1, 0), u"B");
    EXPECT_EQ(g.GetCellEx(2, 0), u"");
    EXPECT_EQ(g.ColumnHeaders()->Count(), 2);

    SetLines(captions, {u"r0", u"r1"});
    g.SetRowHeaders(&captions);
    g.SetRowHeaders(g.RowHeaders());
    EXPECT_EQ(g.GetCellEx(0, 1), u"r1");
    EXPECT_EQ(g.RowHeaders()->Count(), 2);
}

// Line i is real row i's caption: with row 2 hidden, the row shown in its place gets its own
// caption and the hidden row keeps its own for when it is shown. The captions went to the
// displayed rows, so the row after a hidden one took the caption above it.
TEST_F(ExtStringGridHeaders, RowCaptionsGoToTheirRealRowsPastHiddenOnes)
{
    g.HideRow(2);
    TStringList captions;
    SetLines(captions, {u"", u"one", u"two", u"three", u"four", u"five"});
    g.SetRowHeaders(&captions);
    EXPECT_EQ(g.GetCellEx(0, 2), u"three") << "displayed row 2 is real row 3";
    EXPECT_EQ(g.GetCellEx(0, 3), u"four");
    EXPECT_EQ(g.GetCellsEx(0, 2), u"two") << "the hidden row's caption";
    g.UnHideRow(2);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(0, r), captions.Strings(r)) << "row " << r;
    EXPECT_EQ(g.GetCellEx(1, 2), CellText(1, 2));
}

}  // namespace
}  // namespace gw::test
