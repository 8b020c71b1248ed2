// The grid's own changes as the undo store records them: whatever a cell shows through a display
// hook, an undo gives it back its stored text and a redo its new one; a check box takes its state
// from a paste and the store hears only of the text that state wrote; a paste taken back leaves
// no step.
#include "grid/foundation/undo_redo.h"
#include "tests/grid/exchange/clipboard_grid.h"

#include <functional>
#include <stdexcept>

namespace gw::test {
namespace {

class UndoOfGridChangesTest : public ClipboardGridTest {
protected:
    UndoOfGridChangesTest()
    {
        Fill(1, 1, 4, 5);
        g.SetUndoRedo(&undo);
    }
    ~UndoOfGridChangesTest() override { g.SetUndoRedo(nullptr); }

    void Paste(Integer ACol, Integer ARow, const String& Text)
    {
        Integer cols = -1, rows = -1;
        g.PasteTextAt(ACol, ARow, cols, rows, Text);
    }
    std::string Stored(Integer ACol, Integer ARow) const { return StringToUtf8(g.GetGridCell(ACol, ARow)); }
    bool Checked(Integer ACol, Integer ARow)
    {
        bool state = false;
        return g.GetCheckBoxState(ACol, ARow, state) && state;
    }

    TExtGridUndoRedo undo{nullptr};
};

// Each change of cell (2, 2), whose stored text is "22" and shown text "22 ms"; a merged cell's
// pieces write its base cell, which is where the undo must write back too.
TEST_F(UndoOfGridChangesTest, AnUndoGivesBackTheStoredTextNotTheShownOne)
{
    struct TCase {
        const char* What;
        std::function<void()> Change;
        const char* After;  // the stored text the change leaves
        std::function<void()> Prepare = [] {};
    };
    const TCase cases[] = {
        {"a paste", [this] { Paste(2, 2, u"5"); }, "5"},
        {"a paste onto a merge's piece",
         [this] {
             g.MergeCells(2, 2, 2, 2);
             Paste(3, 3, u"5");
         },
         "5"},
        {"a cut",
         [this] {
             Select(2, 2, 2, 2);
             g.CutSelectionToClipboard();
         },
         ""},
        {"a data check box toggled", [this] { g.ToggleCheckBox(2, 2); }, "Y", [this] { g.AddCheckBox(2, 2, false, true); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        c.Prepare();
        g.SetCellEx(2, 2, u"22");
        undo.Reset();
        g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) { Value += u" ms"; };
        c.Change();
        ASSERT_EQ(Stored(2, 2), c.After);
        undo.Undo();
        EXPECT_EQ(Stored(2, 2), "22") << "the shown text written back would show as \"22 ms ms\"";
        EXPECT_EQ(StringToUtf8(g.GetCellEx(2, 2)), "22 ms");
        undo.Redo();
        EXPECT_EQ(Stored(2, 2), c.After);
        g.OnGetDisplText = nullptr;
        g.SplitCells(2, 2);
        g.RemoveCheckBox(2, 2);
    }
}

// A box's state is what a paste sets; a redo must not write the pasted text into the cell, which
// for a plain box is its caption and for a data box its state.
TEST_F(UndoOfGridChangesTest, APastedCheckBoxRecordsOnlyTheTextItsStateWrote)
{
    g.AddCheckBox(1, 1, false, false);  // a plain box: the text is its caption
    g.AddCheckBox(2, 1, true, true);    // a data box: the text is the state
    g.SetCellEx(2, 1, g.CheckTrue);
    Paste(1, 1, g.CheckTrue + u"\tanything");
    EXPECT_TRUE(Checked(1, 1));
    EXPECT_FALSE(Checked(2, 1));
    EXPECT_EQ(Stored(1, 1), "11") << "the caption stays";
    EXPECT_EQ(g.GetGridCell(2, 1), g.CheckFalse);
    undo.Undo();
    EXPECT_EQ(Stored(1, 1), "11");
    EXPECT_TRUE(Checked(2, 1)) << "the data box's text, and so its state, comes back";
    undo.Redo();
    EXPECT_EQ(Stored(1, 1), "11") << "a redo does not write the check text over the caption";
    EXPECT_EQ(g.GetGridCell(2, 1), g.CheckFalse) << "nor the pasted word into a data box";
    EXPECT_FALSE(Checked(2, 1));
}

// A paste ended by an error is taken back whole, its undo steps too: the next undo takes back the
// change before it, and what was redoable before the failed paste is not brought back either.
TEST_F(UndoOfGridChangesTest, APasteTakenBackLeavesNoUndoStep)
{
    Paste(1, 1, u"q");
    const Integer steps = undo.Items().Count();
    g.OnClipboardAfterPasteCell = [](TObject*, Integer ACol, Integer, const String&) {
        if (ACol == 3) throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(Paste(1, 1, u"a\tb\tc"), std::runtime_error);
    g.OnClipboardAfterPasteCell = nullptr;
    EXPECT_EQ(Cells(1, 1, 3, 1), "q|21|31");
    EXPECT_EQ(undo.Items().Count(), steps);
    EXPECT_FALSE(undo.CanRedo());
    undo.Undo();
    EXPECT_EQ(Cells(1, 1, 3, 1), "11|21|31") << "one undo takes back the paste that happened";
    EXPECT_FALSE(undo.CanUndo());
}

}  // namespace
}  // namespace gw::test
