// A sequence undone and redone on a shown string grid leaves what replaying it cell by cell leaves
// (each item's event, its write, its cell made current, then one repaint): the same cells,
// current cell, selection, view, scroll bars, events in the same order and the same journal,
// over a table of small random grids. And a check box the user toggles is undone as one step.
#include "edit_grid_fixture.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

std::string Num(Integer N) { return std::to_string(N); }

// The shape of one case, drawn from its seed.
struct TShape {
    Integer Cols = 4, Rows = 20, FixedCols = 0;
    bool HideColumn = false, Merge = false, RangeSelect = false, Refuse = false;
    Integer Edits = 10;
};

TShape ShapeOf(unsigned Seed)
{
    std::mt19937 rnd(Seed);
    TShape s;
    s.Cols = 3 + Integer(rnd() % 4);
    s.Rows = 6 + Integer(rnd() % 40);
    s.FixedCols = Integer(rnd() % 2);
    s.HideColumn = rnd() % 3 == 0;
    s.Merge = rnd() % 3 == 0;
    s.RangeSelect = rnd() % 2 == 0;
    s.Refuse = rnd() % 4 == 0;
    s.Edits = 1 + Integer(rnd() % 30);
    return s;
}

// A grid on a shown form of a few rows' height, with every event it reports written to Log.
struct TWorld {
    TForm* Form = nullptr;
    TExtStringGrid* Grid = nullptr;
    TExtGridUndoRedo* Undo = nullptr;
    std::vector<std::string> Log;

    explicit TWorld(const TShape& S)
    {
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 400, 300);
        Grid = new TExtStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 260, 150);
        Grid->SetDefaultRowHeight(18);
        Grid->SetDefaultColWidth(70);
        Grid->SetColCount(S.Cols);
        Grid->SetRowCount(S.Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(S.FixedCols);
        Grid->SetOptions(Grid->Options() | goEditing | (S.RangeSelect ? goRangeSelect : 0));
        for (Integer r = 0; r < S.Rows; ++r)
            for (Integer c = 0; c < S.Cols; ++c) Grid->SetCells(c, r, Utf8ToString(Num(c) + "." + Num(r)));
        if (S.Merge) Grid->MergeCells(S.Cols - 2, 2, 2, 2);
        if (S.HideColumn) Grid->HideColumn(1);
        Grid->SetRowHeights(3, 30);
        Undo = new TExtGridUndoRedo(Form);
        Grid->SetUndoRedo(Undo);
        Form->Show();
        Listen(S);
    }
    ~TWorld() { delete Form; }

    std::string Where() const
    {
        return " at " + Num(Grid->Col()) + "," + Num(Grid->Row()) + " top " + Num(Grid->TopRow()) + " left " +
            Num(Grid->LeftCol());
    }
    void Listen(const TShape& S)
    {
        const auto change = [this](const char* What) {
            return [this, What](TObject*, TBaseGrid*, Integer c, Integer r, const String& o, const String& n) {
                Log.push_back(std::string(What) + " " + Num(c) + "," + Num(r) + " " + StringToUtf8(o) + ">" +
                              StringToUtf8(n) + Where());
            };
        };
        Undo->OnUndo = change("undo");
        Undo->OnRedo = change("redo");
        const bool refuse = S.Refuse;
        Grid->OnCellChanging = [this, refuse](TObject*, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol,
                                              bool& Allow) {
            Allow = !(refuse && NewRow % 5 == 2);
            Log.push_back("changing " + Num(OldCol) + "," + Num(OldRow) + ">" + Num(NewCol) + "," + Num(NewRow) +
                          (Allow ? "" : " refused") + Where());
        };
        Grid->OnRowChanged = [this](TObject*, Integer OldRow, Integer NewRow) {
            Log.push_back("row " + Num(OldRow) + ">" + Num(NewRow) + Where());
        };
        Grid->OnTopLeftChanged = [this](TObject*) { Log.push_back("topleft" + Where()); };
    }

    // Everything a program can read of the grid afterwards.
    std::string State() const
    {
        std::string s;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            for (Integer c = 0; c < Grid->TotalColCount(); ++c) s += StringToUtf8(Grid->GetGridCell(c, r)) + "|";
            s += Num(Grid->RowHeights(r)) + "/";
        }
        const TGridRect sel = Grid->Selection();
        s += " sel " + Num(sel.Left) + "," + Num(sel.Top) + "-" + Num(sel.Right) + "," + Num(sel.Bottom) + Where();
        const HWND h = Grid->Handle();
        s += " bars " + Num(GetScrollPos(h, SB_VERT)) + "," + Num(GetScrollPos(h, SB_HORZ));
        return s;
    }
    std::string Journal() const
    {
        std::string s;
        for (Integer i = 0; i < Undo->Items().Count(); ++i) {
            const TUndoRedoItem& it = Undo->Item(i);
            s += it.SequenceStart ? "S " : it.SequenceStop ? "T " : Num(it.Col) + "," + Num(it.Row) + " ";
        }
        return s + "level " + Num(Undo->Level());
    }
};

// The old way, cell by cell: each item's event, its write and its cell made current.
void ReplayItem(TWorld& W, const TUndoRedoItem& I, bool Undoing)
{
    const String& text = Undoing ? I.OrigValue : I.Value;
    const auto& event = Undoing ? W.Undo->OnUndo : W.Undo->OnRedo;
    if (event) event(W.Undo, W.Grid, I.Col, I.Row, W.Grid->GetCellEx(I.Col, I.Row), text);
    W.Grid->SetCellEx(I.Col, I.Row, text);
    const Integer col = W.Grid->DisplColIndex(I.Col);
    if (col >= 0 && col < W.Grid->ColCount() && I.Row >= 0 && I.Row < W.Grid->RowCount()) {
        W.Grid->SetCol(col);
        W.Grid->SetRow(I.Row);
    }
}

// The sequence ending below Level undone; answers the level after it.
Integer ReplayUndo(TWorld& W, Integer Level)
{
    --Level;
    while (Level > 0 && !W.Undo->Item(Level - 1).SequenceStart) ReplayItem(W, W.Undo->Item(--Level), true);
    if (Level > 0) --Level;
    W.Grid->Invalidate();
    return Level;
}

// The sequence starting at Level redone; answers the level after it.
Integer ReplayRedo(TWorld& W, Integer Level)
{
    ++Level;
    while (Level < W.Undo->Items().Count()) {
        const TUndoRedoItem& item = W.Undo->Item(Level++);
        if (item.SequenceStop) break;
        ReplayItem(W, item, false);
    }
    W.Grid->Invalidate();
    return Level;
}

// A bracketed run of edits over the whole grid, recorded as the grid's editing records them.
void RecordSequence(TWorld& W, const TShape& S, unsigned Seed)
{
    std::mt19937 rnd(Seed * 7919u + 1u);
    W.Undo->StartSequence();
    for (Integer i = 0; i < S.Edits; ++i) {
        const Integer c = Integer(rnd() % unsigned(W.Grid->TotalColCount()));
        const Integer r = 1 + Integer(rnd() % unsigned(S.Rows - 1));
        const String value = Utf8ToString("e" + Num(i));
        W.Undo->RegisterChange(c, r, W.Grid->GetCellEx(c, r), value);
        W.Grid->SetCellEx(c, r, value);
    }
    W.Undo->StopSequence();
}

TEST(UndoSequenceReplay, UndoAndRedoLeaveWhatTheCellByCellReplayLeaves)
{
    THarness h;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + Num(Integer(seed)));
        const TShape shape = ShapeOf(seed);
        TWorld fast(shape), old(shape);
        h.ProcessMessages();
        for (TWorld* w : {&fast, &old}) {
            RecordSequence(*w, shape, seed);
            // The view starts away from the cells the sequence ends on.
            w->Grid->SetRow(w->Grid->RowCount() - 1);
            h.ProcessMessages();
            w->Log.clear();
        }
        ASSERT_EQ(fast.State(), old.State());

        fast.Undo->Undo();
        const Integer level = ReplayUndo(old, old.Undo->Level());
        EXPECT_EQ(fast.Log, old.Log) << "undo";
        EXPECT_EQ(fast.State(), old.State()) << "undo";
        EXPECT_EQ(fast.Undo->Level(), level);
        EXPECT_EQ(fast.Journal(), old.Journal().substr(0, old.Journal().rfind("level")) + "level " + Num(level));
        h.ProcessMessages();

        fast.Log.clear();
        old.Log.clear();
        fast.Undo->Redo();
        const Integer redone = ReplayRedo(old, level);
        EXPECT_EQ(fast.Log, old.Log) << "redo";
        EXPECT_EQ(fast.State(), old.State()) << "redo";
        EXPECT_EQ(fast.Undo->Level(), redone);
        h.ProcessMessages();
    }
}

// The cells of a big cut come back without a repaint asked for each of them: what the walk asks
// is dropped while it runs and the whole grid repainted once at its end (the view still scrolls
// row by row, each scroll asking once), and what is shown afterwards is the restored cells.
TEST(UndoSequenceReplay, AnUndoneCutAsksForNoRepaintPerCell)
{
    THarness h;
    TShape shape;
    shape.Cols = 3;  // all shown side by side: the view scrolls by rows only
    shape.Rows = 60;
    TWorld w(shape);
    h.ProcessMessages();
    w.Grid->SetSelection({0, 1, 2, shape.Rows - 1});
    w.Grid->CutSelectionToClipboard();
    h.ProcessMessages();
    ASSERT_EQ(w.Grid->GetGridCell(2, shape.Rows - 1), u"");
    const Integer cells = 3 * (shape.Rows - 1);
    w.Log.clear();
    const Cardinal before = h.Invalidations();
    w.Undo->Undo();
    const Cardinal asked = h.Invalidations() - before;
    const auto scrolls = Cardinal(
        std::count_if(w.Log.begin(), w.Log.end(), [](const std::string& E) { return E.starts_with("topleft"); }));
    EXPECT_GT(scrolls, Cardinal(shape.Rows / 2)) << "the view followed the cells";
    EXPECT_LE(asked, scrolls + 2) << "one per scroll and the end's, for " << cells << " cells";
    EXPECT_EQ(w.Grid->GetGridCell(2, shape.Rows - 1), Utf8ToString("2." + Num(shape.Rows - 1)));
    EXPECT_EQ(w.Grid->GetGridCell(0, 1), u"0.1");
    EXPECT_TRUE(IsRedrawEnabled(w.Grid->Handle())) << "redraw is back on";
    TRect update;
    EXPECT_TRUE(GetUpdateRect(w.Grid->Handle(), update));
    EXPECT_EQ(update, w.Grid->ClientRect()) << "the whole grid waits to be painted";
}

// A grid whose redraw the program turned off keeps it off through the undo.
TEST(UndoSequenceReplay, ARedrawTurnedOffBeforeStaysOff)
{
    THarness h;
    TShape shape;
    TWorld w(shape);
    h.ProcessMessages();
    RecordSequence(w, shape, 3);
    SendMessage(w.Grid->Handle(), WM_SETREDRAW, 0, 0);
    w.Undo->Undo();
    EXPECT_FALSE(IsRedrawEnabled(w.Grid->Handle()));
    w.Undo->Redo();
    EXPECT_FALSE(IsRedrawEnabled(w.Grid->Handle()));
    SendMessage(w.Grid->Handle(), WM_SETREDRAW, 1, 0);
}

// A box toggled by the user, with Space on the current cell or a click on it, is one undo step:
// the undo gives it back the state before (a tri-state box its third one too) and fires OnUndo
// naming the cell, whose text the step leaves; the redo toggles it on again. The user's toggle
// went unrecorded for a plain or tri-state box, so its undo took back the change before it.
class UndoOfUserToggle : public EditGridTest {
protected:
    void BeforeShow() override
    {
        for (Integer r = 1; r < 6; ++r) grid->SetCellEx(3, r, u"caption " + IntToStr(r));
        grid->AddCheckBox(3, 2, false, false);
        grid->AddCheckBox(3, 3, cbUnchecked);
        grid->SetUndoRedo(&undo);
    }
    void TearDown() override { grid->SetUndoRedo(nullptr); }
    void Toggle(Integer ARow, bool ByClick)
    {
        if (ByClick) {
            h.Advance(1000);  // past the double-click time
            h.Click(grid, CellCentre(3, ARow));
        } else {
            grid->FocusCell(3, ARow);
            h.Press(VK_SPACE);
        }
        h.ProcessMessages();
    }
    TCheckBoxState State(Integer ARow)
    {
        TCheckBoxState s = cbUnchecked;
        EXPECT_TRUE(grid->GetCheckBoxState(3, ARow, s));
        return s;
    }

    TExtGridUndoRedo undo{nullptr};
};

TEST_F(UndoOfUserToggle, AToggleByKeyOrMouseIsOneUndoStep)
{
    struct TCase {
        const char* What;
        Integer Row;
        bool ByClick;  // else by Space
        std::vector<TCheckBoxState> States;  // before, then after each toggle
    };
    const TCase cases[] = {
        {"a plain box by Space", 2, false, {cbUnchecked, cbChecked, cbUnchecked}},
        {"a plain box by clicks", 2, true, {cbUnchecked, cbChecked, cbUnchecked}},
        {"a tri-state box by Space", 3, false, {cbUnchecked, cbGrayed, cbChecked, cbUnchecked}},
        {"a tri-state box by clicks", 3, true, {cbUnchecked, cbGrayed, cbChecked, cbUnchecked}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->SetCheckBoxState(3, 2, false);
        grid->SetCheckBoxState(3, 3, cbUnchecked);
        undo.Reset();
        grid->SetCellEx(1, 5, u"typed");
        undo.RegisterChange(1, 5, u"10.0.0.5", u"typed");
        for (size_t t = 1; t < c.States.size(); ++t) {
            Toggle(c.Row, c.ByClick);
            ASSERT_EQ(State(c.Row), c.States[t]) << "toggle " << t;
        }
        std::vector<std::string> events;
        undo.OnUndo = [&](TObject*, TBaseGrid*, Integer ACol, Integer ARow, const String& Orig, const String& New) {
            events.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(Orig) + ">" + Utf8(New));
        };
        grid->FocusCell(1, 1);
        for (size_t t = c.States.size() - 1; t > 0; --t) {
            undo.Undo();
            EXPECT_EQ(State(c.Row), c.States[t - 1]) << "undo of toggle " << t;
        }
        undo.OnUndo = nullptr;
        const std::string each =
            "3," + std::to_string(c.Row) + " caption " + std::to_string(c.Row) + ">caption " + std::to_string(c.Row);
        EXPECT_EQ(events, std::vector<std::string>(c.States.size() - 1, each));
        EXPECT_EQ(grid->Col(), 3);
        EXPECT_EQ(grid->Row(), c.Row) << "the undone cell is made current";
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 5)), "typed") << "the change before the toggles stays";
        undo.Redo();
        EXPECT_EQ(State(c.Row), c.States[1]);
        while (undo.CanRedo()) undo.Redo();
        EXPECT_EQ(State(c.Row), c.States.back());
        undo.Undo();
        undo.Undo();
        EXPECT_EQ(State(c.Row), c.States[c.States.size() - 3]);
    }
}

}  // namespace
}  // namespace gw::test
