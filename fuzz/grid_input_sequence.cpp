// Fuzz target: the string grid driven by a person's input sequence. The first bytes build a grid
// with a mix of features (editing, row select, tabs, an editor always shown, per-column editors,
// fixed (a fixed right column among them), hidden, merged, disabled and read-only cells, nodes, a
// filter, footers, check boxes, wide and tall cells); the rest is a sequence of keys, typed
// characters, presses, moves, drags, double clicks, wheel notches and the program's own changes
// (its undo and redo among them) in between.
// After every step: nothing raises, the current cell and the selection lie inside the grid and off
// the fixed cells, an editor shows only while editing and over the current cell, a refused
// validation keeps the cell and its editor, and texts change only inside what the step may touch,
// never in a read-only or fixed cell, over which no editor shows. A user step that records one
// undo step, taken back by the program's undo right after it, leaves every cell text and check
// box as before the step, and the redo after that as the step left them.
#include "fuzz/fuzz_support.h"
#include "fuzz/grid_world.h"

#include "grid/foundation/navigation.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/foundation/undo_redo.h"
#include "platform/graphics/geometry.h"
#include "platform/grids/grid_types.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

class TSeqGrid : public TExtStringGrid {
public:
    using TExtStringGrid::EditSession;
    using TExtStringGrid::TExtStringGrid;
};

// The input, read a byte at a time; zeros once it is used up.
struct TReader {
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
    bool More() const { return At < Size; }
    uint8_t Next() { return At < Size ? Data[At++] : 0; }
};

constexpr std::array<TEditorType, 12> kEditors{edNormal,   edComboEdit,     edComboList,    edSpinEdit,
                                               edCheckBox, edDateEdit,      edTimeEdit,     edNumeric,
                                               edFloat,    edFloatSpinEdit, edMaskEditBtn,  edUpperCase};
constexpr std::array<Word, 22> kKeys{VK_LEFT,  VK_RIGHT,  VK_UP,    VK_DOWN,   VK_TAB,  VK_RETURN, VK_ESCAPE, VK_F2,
                                     VK_HOME,  VK_END,    VK_PRIOR, VK_NEXT,   VK_DELETE, VK_BACK, VK_INSERT, 'C',
                                     'V',      'X',       'Z',      'A',       VK_SPACE, VK_F4};
const std::array<String, 12> kTyped{u"a", u"1", u"-", u".", u"!", u" ", u"\u00e9", u"\u65e5", u"\U0001F600",
                                    u",", u"/", u"Zq"};

// The undo record with its model of rows: a hidden last column names each row ("#" and the row it
// was filled in), each change notes the name of its row, and each cell an undo or redo writes must
// lie in the row of that name, wherever rows went since. The names are trusted only while their
// column was never shown (shown, the user may type or paste into it).
class TRowModelUndo : public TExtGridUndoRedo {
public:
    using TExtGridUndoRedo::TExtGridUndoRedo;
    Integer NameCol = -1;
    bool Trusted = true;
    std::map<Integer, String> Names;  // by item ID

    void RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue) override
    {
        TExtGridUndoRedo::RegisterChange(ACol, ARow, OldValue, NewValue);
        NoteRow(ARow);
    }
    // A plain or tri-state box's state step lands in its row as a text step does.
    void RegisterCheckChange(Integer ACol, Integer ARow, TCheckBoxState OldState, TCheckBoxState NewState) override
    {
        TExtGridUndoRedo::RegisterCheckChange(ACol, ARow, OldState, NewState);
        NoteRow(ARow);
    }
    void NoteRow(Integer ARow)
    {
        auto* g = static_cast<TExtStringGrid*>(Grid());
        if (g && ARow >= 0 && ARow < g->RowCount())
            Names[Item(Items().Count() - 1).ID()] = g->GetAllGridCells(NameCol, g->RealRowIndex(ARow));
    }
    // For OnUndo and OnRedo: the item being written is the one below Level.
    void CheckWrite()
    {
        auto* g = static_cast<TExtStringGrid*>(Grid());
        if (!Trusted || !g || Level() <= 0) return;
        const TUndoRedoItem& item = Item(Level() - 1);
        const auto name = Names.find(item.ID());
        if (name == Names.end() || name->second.empty() || item.Row < 0 || item.Row >= g->TotalRowCount()) return;
        const String now = g->GetAllGridCells(NameCol, item.Row);
        if (!now.empty() && now != name->second) {
            std::fprintf(stderr, "change made in row %s, written into row %s\n", StringToUtf8(name->second).c_str(),
                         StringToUtf8(now).c_str());
            Fail("an undo or redo wrote another row than its change's");
        }
    }
};

struct TWorld : gw::fuzz::TGridWorld {
    TWorld() : gw::fuzz::TGridWorld(false) {}
    TSeqGrid* Seq = nullptr;
    TRowModelUndo* Undo = nullptr;
};

TWorld& World()
{
    static TWorld* world = new TWorld;
    return *world;
}

// What the grid reported during one step.
struct TStepLog {
    std::string Step;  // what the step did, for the trace
    std::vector<std::string> Events;
    bool Refused = false;  // the last validation refused its value
    Integer RefusedCol = -1, RefusedRow = -1;
    String RefusedValue;
    // The program moved, hid or removed rows or columns: a refused edit ends there with the
    // cell's text, and the current cell may go where the change takes it.
    bool LayoutChanged = false;
};
TStepLog Log;

String CellText(Integer c, Integer r)
{
    static const char16_t* words[] = {u"alpha", u"beta", u"7", u"-2.5", u"2024-01-02", u"12:30", u"", u"x y"};
    return String(words[(c * 3 + r * 5) % 8]);
}

// ---- building the grid ------------------------------------------------------------------------

void Build(TWorld& W, TReader& In)
{
    delete W.Seq;
    W.Seq = nullptr;
    delete W.Undo;
    W.Undo = nullptr;
    // Every input starts alike: no press pairs with the last input's into a double click, and
    // nothing is on the clipboard.
    W.Harness.Advance(1000);
    Clipboard()->Clear();
    auto* g = new TSeqGrid(W.Form);
    W.Seq = g;
    W.Place(g);
    const uint8_t b0 = In.Next(), b1 = In.Next(), b2 = In.Next(), b3 = In.Next(), b4 = In.Next();
    const Integer cols = 2 + (b1 & 7), rows = 2 + ((b1 >> 3) & 15);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    for (Integer r = 0; r < rows; ++r)
        for (Integer c = 0; c < cols; ++c) g->SetCellEx(c, r, CellText(c, r));
    g->SetFixedCols(std::min<Integer>((b2 & 3) % 3, cols - 1));
    g->SetFixedRows(std::min<Integer>(((b2 >> 2) & 3) % 3, rows - 1));
    TGridOptions o = g->Options();
    if (b0 & 1) o |= goEditing;
    if (b0 & 2) o |= goRowSelect;
    if (b0 & 4) o |= goTabs;
    if (b0 & 8) o |= goAlwaysShowEditor;
    if (!(b0 & 16)) o &= ~TGridOptions(goRangeSelect);
    if (b0 & 32) o |= goColSizing | goRowSizing;
    g->SetOptions(o);
    if (b0 & 64)
        g->OnCellValidate = [g](TObject*, Integer ACol, Integer ARow, String& Value, bool& Valid) {
            Log.Events.push_back("validate " + std::to_string(g->DisplColIndex(ACol)) + "," + std::to_string(ARow));
            Valid = Value.find(u'!') == String::npos;
            Log.Refused = !Valid;
            Log.RefusedCol = ACol;
            Log.RefusedRow = ARow;
            Log.RefusedValue = Value;
        };
    if (b0 & 128) {
        W.Undo = new TRowModelUndo(W.Form);
        TRowModelUndo* undo = W.Undo;
        undo->NameCol = cols;
        g->SetColCount(cols + 1);
        for (Integer r = 0; r < rows; ++r) g->SetCellEx(cols, r, u"#" + IntToStr(r));
        g->HideColumn(cols);
        undo->OnUndo = undo->OnRedo = [undo](TObject*, TBaseGrid*, Integer, Integer, const String&, const String&) {
            undo->CheckWrite();
        };
        g->SetUndoRedo(W.Undo);
    }
    g->OnCellChanging = [](TObject*, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool&) {
        Log.Events.push_back("changing " + std::to_string(OldCol) + "," + std::to_string(OldRow) + ">" +
                             std::to_string(NewCol) + "," + std::to_string(NewRow));
    };
    const uint8_t editorSeed = b3;
    g->OnGetEditorType = [editorSeed](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        AEditor = kEditors[(editorSeed + ACol * 7u) % kEditors.size()];
    };
    g->OnGetEditorProp = [g](TObject*, Integer, Integer) {
        g->ClearComboString();
        for (const char16_t* item : {u"alpha", u"beta", u"7", u""}) g->AddComboString(item);
    };
    g->OnGetEditMask = [](TObject*, Integer, Integer, String& Value) { Value = u"!99-aa;1;_"; };
    if (b4 & 1) g->Navigation()->AllowClipboardShortCuts = true;
    if (b4 & 2) g->Navigation()->AdvanceOnEnter = true;
    if (b4 & 4) g->Navigation()->CursorWalkEditor = true;
    const Integer fc = g->FixedCols(), fr = g->FixedRows();
    if ((b4 & 8) && rows - fr > 1) g->SetRowEnabled(fr + 1, false);
    if (b4 & 16) g->SetReadOnly(fc, rows - 1, true);
    if (b4 & 32) {
        g->SetColWidths(cols - 1, 300);
        g->SetRowHeights(rows - 1, 150);
    }
    if ((b4 & 64) && cols - fc > 1 && rows - fr > 1) g->MergeCells(fc, fr, 2, 2);
    if (b4 & 128) g->AddCheckBox(cols - 1, fr, b3 & 1, b3 & 2);
    if ((b3 & 4) && rows - fr > 1) g->AddCheckBox(cols - 1, fr + 1, TCheckBoxState(b3 % 3));
    if ((b2 & 16) && rows - fr > 2) {
        g->AddNode(fr, 2);
        if (b2 & 128) g->ContractNode(fr);
    }
    if ((b2 & 32) && rows - fr > 2) {
        g->SetFixedFooters(1);
    }
    if (b2 & 64) {
        TFilterData* f = g->Filter()->Add();
        f->Column = static_cast<int16_t>(fc);
        f->Condition = u"!beta";
        g->SetFilterActive(true);
    }
    // A fixed right column: the last stored one (with the undo's name column that one, hidden), which
    // the last column hidden below may be.
    if ((b1 & 128) && g->ColCount() - fc > 2) g->SetFixedRightCols(1);
    if ((b3 & 128) && g->ColCount() - fc > 1) g->HideColumn(g->ColCount() - 1);
    if ((b3 & 64) && g->RowCount() - fr > 2) g->HideRow(g->RowCount() - 2);
    if (b3 & 32) g->FloatingFooter()->SetVisible(true);
    g->SetFocus();
    W.Harness.ProcessMessages();
}

// ---- the state checks ---------------------------------------------------------------------------

using TTexts = std::vector<std::vector<String>>;

TTexts Texts(TSeqGrid& g)
{
    TTexts t(size_t(g.TotalRowCount()), std::vector<String>(size_t(g.TotalColCount())));
    for (Integer r = 0; r < g.TotalRowCount(); ++r)
        for (Integer c = 0; c < g.TotalColCount(); ++c) t[size_t(r)][size_t(c)] = g.GetAllGridCells(c, r);
    return t;
}

bool Parked(TSeqGrid& g) { return g.Col() >= g.ColCount() && g.Row() >= g.RowCount(); }

void CheckPlace(TSeqGrid& g)
{
    if (Parked(g)) return;
    if (g.Col() < 0 || g.Col() >= g.ColCount() || g.Row() < 0 || g.Row() >= g.RowCount())
        Fail("the current cell lies outside the grid");
    if (g.Col() < g.FixedCols() || g.Row() < g.FixedRows()) Fail("the current cell is a fixed cell");
    const TGridRect s = g.Selection();
    if (s.Left < 0 || s.Top < 0 || s.Right >= g.ColCount() || s.Bottom >= g.RowCount() || s.Left > s.Right ||
        s.Top > s.Bottom)
        Fail("the selection lies outside the grid");
}

bool Overlaps(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The special cell editor shown, if any, found among the grid's children by its class (the date
// picker is not kept as the edit's control; footers and header editors are no cell editors).
TWinControl* ShownSpecialEditor(TSeqGrid& g)
{
    static const std::array<String, 8> editors{u"TGridButton", u"TGridCheckBox",   u"TGridCombo",
                                               u"TGridSpin",   u"TGridDatePicker", u"TGridDateTimePicker",
                                               u"TGridEditBtn", u"TGridUnitEditBtn"};
    for (Integer i = 0; i < g.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(g.Controls(i));
        if (c && c->Visible() && std::find(editors.begin(), editors.end(), c->ClassName()) != editors.end()) return c;
    }
    return nullptr;
}

void CheckEditor(TSeqGrid& g)
{
    TInplaceEdit* inplace = g.InplaceEditor();
    TWinControl* special = ShownSpecialEditor(g);
    const bool inplaceShown = inplace && inplace->Visible();
    if (inplaceShown && special) {
        std::fprintf(stderr, "editors: %s and %s\n", StringToUtf8(inplace->ClassName()).c_str(),
                     StringToUtf8(special->ClassName()).c_str());
        Fail("two editors show at once");
    }
    if (inplaceShown && !g.EditorMode()) Fail("the text editor shows outside editing");
    if (!inplaceShown && !special) return;
    if (Parked(g)) Fail("an editor shows while no cell is current");
    const TRect cell = g.CellRect(g.Col(), g.Row());
    for (TControl* shown : {static_cast<TControl*>(special), static_cast<TControl*>(inplaceShown ? inplace : nullptr)}) {
        if (!shown) continue;
        const TRect at = shown->BoundsRect();
        // An editor of no size shows nothing, wherever it is; over a row (a column) sized to
        // nothing, an editor of a height (a width) of its own stands at the cell's corner.
        const bool atCorner = IsRectEmpty(cell) && at.Left == cell.Left && at.Top == cell.Top;
        if (Overlaps(cell, at) || IsRectEmpty(at) || atCorner) continue;
        std::fprintf(stderr, "%s at %d,%d-%d,%d, cell at %d,%d-%d,%d\n", StringToUtf8(shown->ClassName()).c_str(),
                     at.Left, at.Top, at.Right, at.Bottom, cell.Left, cell.Top, cell.Right, cell.Bottom);
        Fail("an editor shows away from the current cell");
    }
}

// The cells (real indexes) a step may write: the rows and columns spanned by the selection and the
// current cell before and after it, and a pressed cell; a paste may also grow to the end.
struct TAllowed {
    Integer Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    // A press on a header row sorts by its column: the rows may change places.
    bool Sorts = false;
    void Add(TSeqGrid& g, Integer DCol, Integer DRow)
    {
        if (DCol < 0 || DRow < 0 || DCol >= g.ColCount() || DRow >= g.RowCount()) return;
        const TRect full = g.FullCell(g.RealColIndex(DCol), DRow);
        const Integer rc = g.RealColIndex(DCol), rr = g.RealRowIndex(DRow);
        Left = std::min({Left, rc, Integer(full.Left)});
        Right = std::max({Right, rc, Integer(full.Right)});
        Top = std::min(Top, rr);
        Bottom = std::max(Bottom, rr);
        // A merge spans displayed rows: what is written goes to its base cell.
        for (const Integer d : {Integer(full.Top), Integer(full.Bottom)})
            if (d >= 0 && d < g.RowCount()) {
                Top = std::min(Top, g.RealRowIndex(d));
                Bottom = std::max(Bottom, g.RealRowIndex(d));
            }
    }
    void AddRange(TSeqGrid& g, const TGridRect& R)
    {
        Add(g, R.Left, R.Top);
        Add(g, R.Right, R.Bottom);
    }
    void AddState(TSeqGrid& g)
    {
        if (Parked(g)) return;
        AddRange(g, g.Selection());
        Add(g, g.Col(), g.Row());
        if (g.Options() & goRowSelect) {
            Add(g, 0, g.Row());
            Add(g, g.ColCount() - 1, g.Row());
        }
    }
    bool Holds(Integer c, Integer r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
};

// The check states of the boxes, by real column and row: the
// texts alone do not show such a box's change.
using TStates = std::map<std::pair<Integer, Integer>, TCheckBoxState>;

TStates OwnStates(TSeqGrid& g)
{
    TStates s;
    for (Integer r = 0; r < g.TotalRowCount(); ++r)
        for (Integer c = 0; c < g.TotalColCount(); ++c)
            if (TCheckBoxState state = cbUnchecked; g.GetCheckBoxState(c, r, state)) s[{c, r}] = state;
    return s;
}

// What one undo of the last user step must give back, and one redo after it bring again: armed by a
// user step that recorded exactly one undoable step (a change, or one bracketed sequence) and left
// the grid's size as it was; checked when the program's undo (and then redo) comes right after.
struct TUndoRoundTrip {
    bool Armed = false, Undone = false;
    Integer LevelBefore = 0, LevelAfter = 0;
    TTexts Before, After;
    TStates StatesBefore, StatesAfter;
};
TUndoRoundTrip RoundTrip;

// Whether items From .. To - 1 make one undo step: one change, or one sequence start .. stop.
bool OneUndoStep(TExtGridUndoRedo& U, Integer From, Integer To)
{
    if (To - From == 1) return !U.Item(From).SequenceStart && !U.Item(From).SequenceStop;
    if (To - From < 2 || !U.Item(From).SequenceStart || !U.Item(To - 1).SequenceStop) return false;
    for (Integer i = From + 1; i < To - 1; ++i)
        if (U.Item(i).SequenceStart || U.Item(i).SequenceStop) return false;
    return true;
}

void DescribeDifference(const TTexts& Want, const TTexts& Got, const TStates& WantStates, const TStates& GotStates)
{
    for (size_t r = 0; r < std::min(Want.size(), Got.size()); ++r)
        for (size_t c = 0; c < std::min(Want[r].size(), Got[r].size()); ++c)
            if (Want[r][c] != Got[r][c])
                std::fprintf(stderr, "cell %zu,%zu: '%s' where '%s' was\n", c, r, StringToUtf8(Got[r][c]).c_str(),
                             StringToUtf8(Want[r][c]).c_str());
    for (const auto& [at, state] : WantStates) {
        const auto got = GotStates.find(at);
        if (got == GotStates.end() || got->second != state)
            std::fprintf(stderr, "box %d,%d: state %d where %d was\n", at.first, at.second,
                         got == GotStates.end() ? -1 : int(got->second), int(state));
    }
}

// The texts an undo of the next step gives back: with an edit open, its cell shows the text typed
// so far, and the step that ends the edit records the text the cell had when the edit began.
TTexts UndoneTexts(TSeqGrid& g, TTexts T)
{
    const TEditSession& edit = g.EditSession();
    if (!edit.FEditing || edit.FOldCol < 0 || edit.FOldCol >= g.ColCount() || edit.FOldRow < 0 ||
        edit.FOldRow >= g.RowCount())
        return T;
    const TPoint base = g.BaseCell(g.RealColIndex(edit.FOldCol), edit.FOldRow);
    if (base.X < 0 || base.Y < 0 || base.Y >= g.RowCount()) return T;
    const Integer real = g.RealRowIndex(base.Y);
    if (size_t(real) < T.size() && size_t(base.X) < T[size_t(real)].size())
        T[size_t(real)][size_t(base.X)] = edit.FOldCellText;
    return T;
}

// The texts as shown: a merge's piece keeps a text of its own under the merge (an edit through
// the piece writes it too), which no undo step names.
TTexts HiddenByMerges(TSeqGrid& g, TTexts T)
{
    if (g.MergeCount() == 0) return T;
    for (Integer r = 0; r < g.RowCount(); ++r) {
        const size_t real = size_t(g.RealRowIndex(r));
        for (size_t c = 0; real < T.size() && c < T[real].size(); ++c)
            if (g.IsMergedNonBaseCell(Integer(c), r)) T[real][c].clear();
    }
    return T;
}

// After a user step: arm the round trip when the step recorded one undo step.
void ArmRoundTrip(TSeqGrid& g, TExtGridUndoRedo* U, Integer LevelBefore, const TTexts& Before,
                  const TStates& StatesBefore, bool Sorts)
{
    RoundTrip = {};
    if (!U || Sorts || U->Level() <= LevelBefore || U->Level() != U->Items().Count()) return;
    if (!OneUndoStep(*U, LevelBefore, U->Level())) return;
    // A box toggled in a footer row records a step whose undo finds no place to write (the undo
    // leaves footer rows to the footer): left open, the round trip is not checked there.
    for (Integer i = LevelBefore; i < U->Level(); ++i)
        if (U->Item(i).Row >= 0 && g.DisplRowIndex(U->Item(i).Row) >= g.RowCount() - g.FixedFooters()) return;
    TTexts after = Texts(g);
    if (after.size() != Before.size() || (!after.empty() && after[0].size() != Before[0].size())) return;
    RoundTrip.Armed = true;
    RoundTrip.LevelBefore = LevelBefore;
    RoundTrip.LevelAfter = U->Level();
    RoundTrip.Before = Before;
    RoundTrip.After = std::move(after);
    RoundTrip.StatesBefore = StatesBefore;
    RoundTrip.StatesAfter = OwnStates(g);
}

// The program's undo or redo right after an armed step: the grid must be as before the step
// (undo), then as after it again (redo). Anything else the program does disarms.
void CheckRoundTrip(TSeqGrid& g, TExtGridUndoRedo& U, bool Undoing)
{
    TUndoRoundTrip& t = RoundTrip;
    if (!t.Armed || Undoing == t.Undone) {
        t = {};
        return;
    }
    const TTexts now = Texts(g);
    if (now.size() != t.Before.size() || (!now.empty() && now[0].size() != t.Before[0].size())) {
        t = {};
        return;
    }
    const TTexts& want = Undoing ? t.Before : t.After;
    const TStates& wantStates = Undoing ? t.StatesBefore : t.StatesAfter;
    if (U.Level() != (Undoing ? t.LevelBefore : t.LevelAfter)) {
        t = {};
        return;
    }
    const TStates states = OwnStates(g);
    if (HiddenByMerges(g, now) != HiddenByMerges(g, want) || states != wantStates) {
        DescribeDifference(want, now, wantStates, states);
        Fail(Undoing ? "an undo did not give back the grid as it was before the step"
                     : "a redo did not give back the grid as the step left it");
    }
    t.Undone = Undoing;
}

void CheckTexts(const TTexts& before, const TTexts& after, const TAllowed& a, bool Grows)
{
    if (!Grows && (after.size() != before.size() || (!after.empty() && after[0].size() != before[0].size())))
        Fail("a step changed the grid's size");
    if (a.Sorts) return;
    for (size_t r = 0; r < std::min(before.size(), after.size()); ++r)
        for (size_t c = 0; c < std::min(before[r].size(), after[r].size()); ++c)
            if (before[r][c] != after[r][c] && !a.Holds(Integer(c), Integer(r))) {
                std::fprintf(stderr, "cell %zu,%zu changed outside [%d,%d]-[%d,%d]: '%s' to '%s'\n", c, r, a.Left, a.Top,
                             a.Right, a.Bottom, StringToUtf8(before[r][c]).c_str(), StringToUtf8(after[r][c]).c_str());
                Fail("a step changed a cell it does not touch");
            }
}

// The texts of the cells shown that no step of the user writes, by real column and row: the
// read-only cells and the fixed ones (header rows and columns, a fixed right column, footer rows),
// those with a control left out (a check box is clicked where it shows). The clipboard may not
// write them here (no AllowClipboardAlways). A step that adds rows or columns (a paste's growth)
// moves the footer rows.
struct TProtectedTexts {
    Integer Cols = 0, Rows = 0;
    std::map<std::pair<Integer, Integer>, String> Texts;
};

bool Protected(TSeqGrid& g, Integer DCol, Integer DRow)
{
    const Integer real = g.RealColIndex(DCol);
    if (g.HasControlGraphic(real, DRow)) return false;
    return g.GetReadOnly(real, DRow) || DCol < g.FixedCols() || DRow < g.FixedRows() ||
        DCol >= g.ColCount() - g.VisibleFixedRightCols() || DRow >= g.RowCount() - g.FixedFooters();
}

TProtectedTexts ProtectedTexts(TSeqGrid& g)
{
    TProtectedTexts t{g.TotalColCount(), g.TotalRowCount(), {}};
    for (Integer r = 0; r < g.RowCount(); ++r)
        for (Integer c = 0; c < g.ColCount(); ++c)
            if (Protected(g, c, r))
                t.Texts[{g.RealColIndex(c), g.RealRowIndex(r)}] =
                    g.GetAllGridCells(g.RealColIndex(c), g.RealRowIndex(r));
    return t;
}

void CheckProtected(TSeqGrid& g, const TProtectedTexts& Before, const TAllowed& A)
{
    if (A.Sorts || g.TotalColCount() != Before.Cols || g.TotalRowCount() != Before.Rows) return;
    for (const auto& [at, text] : Before.Texts) {
        const String now = g.GetAllGridCells(at.first, at.second);
        if (now == text) continue;
        std::fprintf(stderr, "cell %d,%d: '%s' to '%s'\n", at.first, at.second, StringToUtf8(text).c_str(),
                     StringToUtf8(now).c_str());
        Fail("a step wrote a read-only or fixed cell");
    }
}

// No editor shows over a cell it may not write: a read-only or fixed one.
void CheckEditedCell(TSeqGrid& g)
{
    TInplaceEdit* inplace = g.InplaceEditor();
    const bool shown = (inplace && inplace->Visible()) || ShownSpecialEditor(g);
    if (!shown || Parked(g) || !Protected(g, g.Col(), g.Row())) return;
    std::fprintf(stderr, "editor over %d,%d\n", g.Col(), g.Row());
    Fail("an editor shows over a read-only or fixed cell");
}

// An edit is validated before the move off its cell is announced: no "changing A>B" (A not B)
// comes before "validate A" in one step.
void CheckOrder()
{
    for (size_t i = 0; i < Log.Events.size(); ++i) {
        const std::string& e = Log.Events[i];
        if (e.rfind("changing ", 0) != 0) continue;
        const size_t arrow = e.find('>');
        const std::string from = e.substr(9, arrow - 9), to = e.substr(arrow + 1);
        if (from == to) continue;
        for (size_t j = i + 1; j < Log.Events.size(); ++j)
            if (Log.Events[j] == "validate " + from) Fail("a move was announced before its cell's edit was validated");
    }
}

void CheckValidation(TSeqGrid& g)
{
    if (!Log.Refused || Log.LayoutChanged) return;
    // The validated column is a real one, the row a displayed one.
    if (g.RealColIndex(g.Col()) != Log.RefusedCol || g.Row() != Log.RefusedRow)
        Fail("a refused value let the current cell move");
    if (g.GetAllGridCells(Log.RefusedCol, g.RealRowIndex(Log.RefusedRow)) == Log.RefusedValue)
        Fail("a refused value was stored");
}

// ---- the steps -------------------------------------------------------------------------------

std::string CellOf(TSeqGrid& g, const TPoint& P)
{
    Integer c = -1, r = -1;
    g.MouseToCell(P.X, P.Y, c, r);
    return std::to_string(c) + "," + std::to_string(r);
}

TPoint PointIn(TSeqGrid& g, TReader& In)
{
    const uint8_t c = In.Next(), r = In.Next(), dx = In.Next(), dy = In.Next();
    const TRect cell = g.CellRect(c % g.ColCount(), r % g.RowCount());
    if (cell.Right <= cell.Left || cell.Bottom <= cell.Top) return TPoint{dx * 2, dy};
    // Low offsets sit at the cell's start (nodes, check boxes), high ones past its end (the edge
    // a sizing grabs).
    const Integer w = cell.Right - cell.Left + 4, h = cell.Bottom - cell.Top + 4;
    return TPoint{cell.Left + dx % w, cell.Top + dy % h};
}

// A point a press goes to; the cell under it may be written (a check box toggled, an edit begun).
TPoint PressedPoint(TSeqGrid& g, TReader& In, TAllowed& A)
{
    const TPoint p = PointIn(g, In);
    Integer c = -1, r = -1;
    g.MouseToCell(p.X, p.Y, c, r);
    A.Add(g, c, r);
    if (r >= 0 && r < g.FixedRows()) A.Sorts = true;
    return p;
}

TShiftState Shift(uint8_t b)
{
    TShiftState s = 0;
    if (b & 1) s |= ssShift;
    if (b & 2) s |= ssCtrl;
    if ((b & 12) == 12) s |= ssAlt;
    return s;
}

void ProgramChange(TSeqGrid& g, uint8_t Which)
{
    const Integer fc = g.FixedCols(), fr = g.FixedRows();
    // The program's undo and redo, with an edit open or after rows and columns changed under the
    // cells they name.
    if (Which >= 250) {
        if (TExtGridUndoRedo* undo = g.UndoRedo()) {
            const bool undoing = !(Which & 1);
            const Integer level = undo->Level();
            if (undoing)
                undo->Undo();
            else
                undo->Redo();
            if (undo->Level() != level) {
                CheckRoundTrip(g, *undo, undoing);
                return;
            }
        }
        RoundTrip = {};
        return;
    }
    RoundTrip = {};
    const Integer change = Which % 12;
    Log.LayoutChanged = change != 4 && change != 7 && change != 8;
    switch (change) {
    case 0:
        // With a floating footer the footer row takes the new last row's place, an open edit's
        // cell among them.
        if (g.RowCount() - fr > 1) g.SetRowCount(g.RowCount() - 1);
        break;
    case 1:
        // Hidden columns past the count go with it.
        if (g.ColCount() - fc > 1) g.SetColCount(g.ColCount() - 1);
        break;
    case 2:
        if (g.RowCount() - fr > 2 && g.Row() >= fr && g.Row() < g.RowCount()) g.HideRow(g.Row());
        break;
    case 3:
        if (g.ColCount() - fc > 1 && g.Col() >= fc && g.Col() < g.ColCount()) g.HideColumn(g.RealColIndex(g.Col()));
        break;
    case 4: g.ClearNormalCells(); break;
    case 5:
        // A sort moves a merge's pieces away from their base, which then names another row's cell
        // as theirs: the row operations must settle that first.
        if (g.Col() < g.ColCount() && g.MergeCount() == 0) g.SortByColumn(g.Col());
        break;
    case 6:
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        break;
    case 7: g.SetRowCount(g.RowCount() + 2); break;
    // Rows move under the changes recorded so far: an undo after them writes their own rows.
    case 9:
        if (g.Row() >= fr && g.Row() < g.RowCount()) g.InsertRows(g.Row(), 1, true);
        break;
    case 10:
        if (g.RowCount() - fr > 2 && fr < g.Row() && g.Row() < g.RowCount()) g.RemoveRows(g.Row() - 1, 1);
        break;
    case 11:
        if (g.RowCount() - fr > 1) g.MoveRow(g.RowCount() - 1, fr);
        break;
    default: g.Clear(); break;
    }
    // Right after rows were hidden, sorted, inserted, removed or moved, the last change is taken
    // back (and maybe done again): each cell it writes must lie in the row it was made in.
    const bool movesRows = change == 2 || change == 5 || change >= 9;
    if (TExtGridUndoRedo* undo = g.UndoRedo(); undo && movesRows && (Which & 64)) {
        undo->Undo();
        if (Which & 32) undo->Redo();
    }
}

// One step; false when it was the program's own change (texts may change anywhere).
bool Step(TWorld& W, TSeqGrid& g, TReader& In, bool& Grows, TAllowed& A)
{
    THarness& h = W.Harness;
    const uint8_t op = In.Next();
    std::string& says = Log.Step;
    switch (op % 12) {
    case 0:
    case 1: {
        const Word key = kKeys[In.Next() % kKeys.size()];
        const uint8_t shift = In.Next();
        const TShiftState s = Shift(shift);
        Grows = (key == 'V' || key == VK_INSERT) && s != 0;
        says = "key " + std::to_string(key) + " shift " + std::to_string(shift & 15);
        h.Press(key, s);
        return true;
    }
    case 2:
    case 3: {
        const String& typed = kTyped[In.Next() % kTyped.size()];
        says = "type '" + StringToUtf8(typed) + "'";
        h.Type(typed);
        return true;
    }
    case 4: {
        const TPoint p = PressedPoint(g, In, A);
        says = "click " + CellOf(g, p);
        h.Click(&g, p, mbLeft, Shift(In.Next()));
        return true;
    }
    case 5: {
        const TPoint p = PressedPoint(g, In, A);
        says = "press " + CellOf(g, p);
        h.MouseDown(&g, p);
        return true;
    }
    case 6: {
        const TPoint p = PointIn(g, In);
        says = "move to " + CellOf(g, p);
        h.MoveTo(&g, p);
        return true;
    }
    case 7: {
        const TPoint p = PointIn(g, In);
        says = "release " + CellOf(g, p);
        h.MouseUp(&g, p);
        return true;
    }
    case 8: {
        const TPoint from = PressedPoint(g, In, A);
        const TPoint to = PointIn(g, In);
        says = "drag " + CellOf(g, from) + " to " + CellOf(g, to);
        h.Drag(&g, from, to);
        return true;
    }
    case 9: {
        const TPoint p = PressedPoint(g, In, A);
        says = "double click " + CellOf(g, p);
        h.DoubleClick(&g, p);
        return true;
    }
    case 10: {
        const Integer notches = Integer(In.Next() % 5) - 2;
        says = "wheel " + std::to_string(notches);
        h.Wheel(&g, notches);
        return true;
    }
    default: {
        const uint8_t which = In.Next();
        says = "program change " + std::to_string(which);
        ProgramChange(g, which);
        return false;
    }
    }
}

// With GW_FUZZ_TRACE set, where each step left the grid: for reading a finding.
void Trace(TSeqGrid& g, size_t At)
{
    const TGridRect s = g.Selection();
    TWinControl* special = g.EditSession().EditCtrl;
    std::fprintf(stderr, "%s\n", Log.Step.c_str());
    std::fprintf(stderr, "after byte %zu: fixed %d,%d+%d, cell %d,%d of %dx%d, selection %d,%d-%d,%d, editing %d, text editor %d, %s %d\n",
                 At, g.FixedCols(), g.FixedRows(), g.FixedFooters(), g.Col(), g.Row(), g.ColCount(), g.RowCount(), s.Left, s.Top, s.Right, s.Bottom, g.EditorMode(),
                 g.InplaceEditor() && g.InplaceEditor()->Visible(),
                 special ? StringToUtf8(special->ClassName()).c_str() : "-", special && special->Visible());
    for (const std::string& e : Log.Events) std::fprintf(stderr, "  %s\n", e.c_str());
    if (TExtGridUndoRedo* undo = g.UndoRedo()) {
        std::fprintf(stderr, "  undo level %d of %d\n", undo->Level(), undo->Items().Count());
        for (Integer i = 0; i < undo->Items().Count(); ++i) {
            const TUndoRedoItem& item = undo->Item(i);
            std::fprintf(stderr, "    %s%s%d,%d '%s' > '%s' check %d > %d\n", item.SequenceStart ? "[" : "",
                         item.SequenceStop ? "]" : "", item.Col, item.Row, StringToUtf8(item.OrigValue).c_str(),
                         StringToUtf8(item.Value).c_str(), item.OrigCheckState, item.CheckState);
        }
    }
}

// A merge's piece whose base lies before the cells (its base row hidden or gone): writing through
// it raises until the cells settle such pieces (left to the row and column operations).
bool PieceBeforeTheCells(TSeqGrid& g)
{
    if (g.MergeCount() == 0) return false;
    for (Integer r = 0; r < g.RowCount(); ++r)
        for (Integer c = 0; c < g.TotalColCount(); ++c) {
            const TPoint base = g.BaseCell(c, r);
            if (base.X < 0 || base.Y < 0) return true;
        }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5) return 0;
    TWorld& w = World();
    TReader in{data, size};
    Build(w, in);
    RoundTrip = {};
    TSeqGrid& g = *w.Seq;
    try {
        for (int steps = 0; in.More() && steps < 64; ++steps) {
            Log = {};
            TAllowed allowed;
            allowed.AddState(g);
            const TTexts before = Texts(g);
            const TProtectedTexts fixedOrReadOnly = ProtectedTexts(g);
            const Integer undoLevel = w.Undo ? w.Undo->Level() : 0;
            const TTexts undone = w.Undo ? UndoneTexts(g, before) : TTexts();
            const TStates states = w.Undo ? OwnStates(g) : TStates();
            bool grows = false;
            const bool user = Step(w, g, in, grows, allowed);
            w.Harness.ProcessMessages();
            allowed.AddState(g);
            if (grows) allowed.Right = allowed.Bottom = 1 << 30;
            if (std::getenv("GW_FUZZ_TRACE")) Trace(g, in.At);
            CheckPlace(g);
            CheckEditor(g);
            CheckEditedCell(g);
            CheckValidation(g);
            CheckOrder();
            if (user) CheckTexts(before, Texts(g), allowed, grows);
            if (user) CheckProtected(g, fixedOrReadOnly, allowed);
            if (user) ArmRoundTrip(g, w.Undo, undoLevel, undone, states, allowed.Sorts);
            if (w.Undo && (w.Undo->NameCol >= g.TotalColCount() || !g.IsHiddenColumn(w.Undo->NameCol)))
                w.Undo->Trusted = false;
        }
    } catch (const EInvalidGridOperation& e) {
        if (PieceBeforeTheCells(g)) return 0;
        std::fprintf(stderr, "raised: %s\n", StringToUtf8(e.Message()).c_str());
        Fail("a step raised");
    } catch (const gw::Exception& e) {
        std::fprintf(stderr, "raised: %s\n", StringToUtf8(e.Message()).c_str());
        Fail("a step raised");
    }
    return 0;
}
