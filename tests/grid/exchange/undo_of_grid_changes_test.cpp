// The grid's own changes as the undo store records them: whatever a cell shows through a display
// hook, an undo gives it back its stored text and a redo its new one; a check box takes its state
// from a paste or a toggle, and the store hears of the text that state wrote (a data box) or of
// the state itself (a plain or tri-state box, whose text is its caption); a paste taken back
// leaves no step.
#include "grid/foundation/undo_redo.h"
#include "tests/grid/exchange/clipboard_grid.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

// The check box kinds a test lays into a cell: a plain box (the text its caption), a data box
// (the text its state) and a tri-state box.
enum TBoxKind { bkText, bkPlain, bkData, bkTri };

// A paste over a row of cells that mixes the box kinds and a text cell: each cell's text and
// check state before, after the paste, after its undo and after its redo. The plain boxes'
// captions stay through it all; the old record kept only texts, so the undo left a plain box as
// the paste had set it.
TEST_F(UndoOfGridChangesTest, AnUndoGivesEachPastedCellBackItsTextAndItsCheckState)
{
    struct TCell {
        TBoxKind Kind;
        bool Checked;  // before the paste
        const char* Paste;  // the field pasted into it
        bool Changes;  // the paste changes its state (or, for a text cell, its text)
    };
    struct TCase {
        const char* What;
        std::vector<TCell> Cells;  // columns 1.. of row 2
    };
    const TCase cases[] = {
        {"plain boxes checked and unchecked, both ways",
         {{bkPlain, false, "Y", true},
          {bkPlain, true, "N", true},
          {bkPlain, true, "x", true},
          {bkPlain, false, "N", false}}},
        {"a block mixing the kinds and text",
         {{bkText, false, "new", true},
          {bkPlain, false, "Y", true},
          {bkData, true, "N", true},
          {bkPlain, true, "Y", false}}},
        {"text cells around a box",
         {{bkData, false, "Y", true}, {bkPlain, true, "", true}, {bkText, false, "t", true}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (Integer col = 1; col <= 4; ++col) g.RemoveCheckBox(col, 2);
        Fill(1, 2, 4, 2);
        String pasted;
        for (size_t i = 0; i < c.Cells.size(); ++i) {
            const Integer col = Integer(i) + 1;
            const TCell& cell = c.Cells[i];
            if (cell.Kind == bkPlain || cell.Kind == bkData) g.AddCheckBox(col, 2, cell.Checked, cell.Kind == bkData);
            if (cell.Kind == bkData) g.SetCellEx(col, 2, cell.Checked ? g.CheckTrue : g.CheckFalse);
            pasted += (i ? u"\t" : u"") + Utf8ToString(cell.Paste);
        }
        // Each cell as "text:state", the state "-" for a text cell.
        auto row = [&] {
            std::string s;
            for (size_t i = 0; i < c.Cells.size(); ++i) {
                const Integer col = Integer(i) + 1;
                s += (i ? " " : "") + Stored(col, 2) + ":" +
                    (c.Cells[i].Kind == bkText ? "-"
                         : Checked(col, 2)     ? "on"
                                               : "off");
            }
            return s;
        };
        const std::string before = row();
        undo.Reset();
        Paste(1, 2, pasted);
        const std::string after = row();
        for (size_t i = 0; i < c.Cells.size(); ++i) {
            const TCell& cell = c.Cells[i];
            if (cell.Kind == bkText) continue;
            EXPECT_EQ(Checked(Integer(i) + 1, 2), cell.Checked != cell.Changes) << "column " << i + 1;
        }
        undo.Undo();
        EXPECT_EQ(row(), before) << "after the paste: " << after;
        EXPECT_FALSE(undo.CanUndo());
        undo.Redo();
        EXPECT_EQ(row(), after);
        undo.Undo();
        EXPECT_EQ(row(), before) << "a second undo";
    }
}

// The record stays small: a check state only for a box whose state is not its text, and no text
// in its step; a data box and a text cell keep their texts and no state.
TEST_F(UndoOfGridChangesTest, OnlyAPlainBoxsStepHoldsACheckState)
{
    g.AddCheckBox(1, 1, false, false);
    g.AddCheckBox(2, 1, false, true);
    Paste(1, 1, u"Y\tY\tz");
    struct TStep {
        Integer Col;
        int8_t Orig, Now;
        const char* OrigText;
        const char* Text;
    };
    const TStep expected[] = {
        {1, cbUnchecked, cbChecked, "", ""},
        {2, TUndoRedoItem::NoCheckState, TUndoRedoItem::NoCheckState, "N", "Y"},
        {3, TUndoRedoItem::NoCheckState, TUndoRedoItem::NoCheckState, "31", "z"},
    };
    ASSERT_EQ(undo.Items().Count(), 5);  // the markers around the three steps
    for (Integer i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TUndoRedoItem& item = undo.Item(i + 1);
        EXPECT_EQ(item.Col, expected[i].Col);
        EXPECT_EQ(item.OrigCheckState, expected[i].Orig);
        EXPECT_EQ(item.CheckState, expected[i].Now);
        EXPECT_EQ(StringToUtf8(item.OrigValue), expected[i].OrigText);
        EXPECT_EQ(StringToUtf8(item.Value), expected[i].Text);
    }
}

// A box toggled (as by a click or Space) and undone: every toggle gives back the state before it,
// the tri-state box's third state among them, whatever the program set the box to meanwhile; and
// the redo sets again the state the toggle made. The old record kept nothing of a plain or
// tri-state box, so the undo took back the change before the toggle instead.
TEST_F(UndoOfGridChangesTest, AnUndoGivesAToggledBoxBackItsState)
{
    struct TCase {
        const char* What;
        TBoxKind Kind;
        Integer Toggles;
        std::vector<TCheckBoxState> States;  // before the toggles, then after each
        std::function<void()> Meanwhile = [] {};
    };
    const TCase cases[] = {
        {"a plain box on and off", bkPlain, 2, {cbUnchecked, cbChecked, cbUnchecked}},
        {"a tri-state box round its three states", bkTri, 3, {cbUnchecked, cbGrayed, cbChecked, cbUnchecked}},
        {"a data box on and off", bkData, 2, {cbUnchecked, cbChecked, cbUnchecked}},
        {"a plain box set off by the program after its toggle",
         bkPlain,
         1,
         {cbUnchecked, cbChecked},
         [this] { g.SetCheckBoxState(2, 2, false); }},
        {"a tri-state box set checked by the program after its toggle",
         bkTri,
         1,
         {cbUnchecked, cbGrayed},
         [this] { g.SetCheckBoxState(2, 2, cbChecked); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        g.RemoveCheckBox(2, 2);
        g.SetCellEx(2, 2, u"caption");
        if (c.Kind == bkTri)
            g.AddCheckBox(2, 2, cbUnchecked);
        else
            g.AddCheckBox(2, 2, false, c.Kind == bkData);
        const std::string text = Stored(2, 2);
        g.SetCellEx(1, 1, u"before");
        undo.Reset();
        undo.RegisterChange(1, 1, u"11", u"before");  // a change before the toggles
        auto state = [this] {
            TCheckBoxState s = cbGrayed;
            EXPECT_TRUE(g.GetCheckBoxState(2, 2, s));
            return s;
        };
        for (Integer t = 0; t < c.Toggles; ++t) g.ToggleCheckBox(2, 2);
        ASSERT_EQ(state(), c.States.back());
        c.Meanwhile();
        for (Integer t = c.Toggles; t > 0; --t) {
            undo.Undo();
            EXPECT_EQ(state(), c.States[size_t(t - 1)]) << "undo of toggle " << t;
        }
        EXPECT_EQ(Stored(1, 1), "before") << "the change before the toggles is not taken back with them";
        for (Integer t = 1; t <= c.Toggles; ++t) {
            undo.Redo();
            EXPECT_EQ(state(), c.States[size_t(t)]) << "redo of toggle " << t;
        }
        if (c.Kind != bkData) EXPECT_EQ(Stored(2, 2), text) << "the caption stays";
    }
}

// A cut (Ctrl+X, Shift+Delete) over boxes empties their texts and leaves a plain box's state; its
// undo gives every text back, the data box's state with it, and leaves the plain box as it is.
TEST_F(UndoOfGridChangesTest, AnUndoneCutOverBoxesGivesBackTheirTexts)
{
    g.AddCheckBox(1, 2, true, false);
    g.AddCheckBox(2, 2, true, true);
    g.SetCellEx(2, 2, g.CheckTrue);
    Select(1, 2, 3, 2);
    g.CutSelectionToClipboard();
    EXPECT_EQ(Cells(1, 2, 3, 2), "||");
    EXPECT_TRUE(Checked(1, 2)) << "a cut takes the caption, not the state";
    EXPECT_FALSE(Checked(2, 2));
    undo.Undo();
    EXPECT_EQ(Cells(1, 2, 3, 2), "12|Y|32");
    EXPECT_TRUE(Checked(1, 2));
    EXPECT_TRUE(Checked(2, 2));
    undo.Redo();
    EXPECT_EQ(Cells(1, 2, 3, 2), "||");
    EXPECT_TRUE(Checked(1, 2));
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
