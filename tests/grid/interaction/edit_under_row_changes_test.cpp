// An edit open while the program changes the rows under it: the typed text stays with the row it
// was typed into, and no other row's text is written over, whatever moved, came or went.
#include "tests/grid/interaction/edit_grid_fixture.h"

#include <functional>
#include <map>

namespace gw::test {
namespace {

struct TRowChange {
    const char* Name;
    std::function<void(TEditTestGrid&)> Change;
    bool RowStays;  // the edited row is still one of the grid's
};

void PrintTo(const TRowChange& Change, std::ostream* Out) { *Out << Change.Name; }

// Column 3 names each row; the edit types into the row named "a" (row 3), in the text column 1 or
// the editable combo of column 2.
class EditUnderRowChangesTest : public EditGridTest,
                                public ::testing::WithParamInterface<std::tuple<TRowChange, Integer>> {
protected:
    void BeforeShow() override
    {
        const char16_t* names[] = {u"b", u"c", u"a", u"d", u"e"};
        for (Integer r = 1; r < 6; ++r) grid->SetCellEx(3, r, names[r - 1]);
    }

    const TRowChange& Change() const { return std::get<0>(GetParam()); }
    Integer EditedCol() const { return std::get<1>(GetParam()); }

    // The edited column by row name, over the grid's rows.
    std::map<String, String> TextsByName() const
    {
        std::map<String, String> texts;
        for (Integer r = 1; r < grid->RowCount(); ++r) texts[grid->GetCellEx(3, r)] = grid->GetCellEx(EditedCol(), r);
        return texts;
    }
};

const TRowChange RowChanges[] = {
    {"a row removed above", [](TEditTestGrid& g) { g.RemoveRows(1, 1); }, true},
    {"a row removed above, fast", [](TEditTestGrid& g) { g.RemoveRowsEx(1, 1); }, true},
    {"the edited row removed", [](TEditTestGrid& g) { g.RemoveRows(3, 1); }, false},
    {"a row inserted above", [](TEditTestGrid& g) { g.InsertRows(1, 1, true); }, true},
    {"rows sorted", [](TEditTestGrid& g) { g.SortByColumn(3); }, true},
    {"rows swapped", [](TEditTestGrid& g) { g.SwapRows(3, 4); }, true},
    {"a row moved", [](TEditTestGrid& g) { g.MoveRow(3, 1); }, true},
    {"rows moved together", [](TEditTestGrid& g) { g.MoveRows(2, 4, 2); }, true},
    {"the row count cut above the edited row", [](TEditTestGrid& g) { g.SetRowCount(3); }, false},
};

TEST_P(EditUnderRowChangesTest, TheTypedTextStaysWithItsRowAndNoOtherRowChanges)
{
    grid->FocusCell(EditedCol(), 3);
    h.Type(u"typed");
    ASSERT_TRUE(grid->EditMode());
    Change().Change(*grid);
    h.ProcessMessages();
    // The rows as the change left them: the typed row (where it stays) holds the typed text.
    std::map<String, String> expected = TextsByName();
    if (Change().RowStays) expected[u"a"] = u"typed";
    std::map<Integer, String> pastTheEnd;
    for (Integer r = grid->RowCount(); r < 6; ++r) pastTheEnd[r] = grid->GetCellEx(EditedCol(), r);
    // Enter commits an edit still open, or opens one on the current cell that Escape closes.
    h.Press(VK_RETURN);
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_EQ(TextsByName(), expected);
    for (const auto& [row, text] : pastTheEnd)
        EXPECT_EQ(grid->GetCellEx(EditedCol(), row), text) << "written past the rows, at " << row;
}

INSTANTIATE_TEST_SUITE_P(Changes, EditUnderRowChangesTest,
                         ::testing::Combine(::testing::ValuesIn(RowChanges), ::testing::Values(1, 2)));

}  // namespace
}  // namespace gw::test
