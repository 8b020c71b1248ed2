// Whole drags of grid cells and columns on the harness, through the platform's drag loop: within a
// grid, between grids and forms, cell blocks, inserted, appended and removed rows, column moves,
// a column dragged in from a list box, cancels and refusals, rich text, dropped files; and where a
// drag over a grid may land.
#include "grid/exchange/component_records.h"
#include "grid/exchange/drag_drop_source.h"
#include "grid/foundation/arrow_window.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/window_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

std::string Utf8(const String& S) { return StringToUtf8(S); }
std::string N(Integer V) { return std::to_string(V); }
std::string Rect(const TGridRect& R) { return N(R.Left) + "," + N(R.Top) + "-" + N(R.Right) + "," + N(R.Bottom); }

// The grid with the drag state the tests look at.
class TDropGrid : public TExtStringGrid {
public:
    using TExtStringGrid::ArrowWindows;
    using TExtStringGrid::DestroyHandle;
    using TExtStringGrid::FGridDropTarget;
    using TExtStringGrid::FOleMoveForm;
    using TExtStringGrid::FTimerTicks;
    using TExtStringGrid::TExtStringGrid;
    bool ArrowShown(TArrowDirection D) const { return ArrowWindows[D] && ArrowWindows[D]->Visible(); }
};

// Another program's data: given blocks of given formats, listed in that order.
class TForeignData : public TSourceDataObject {
public:
    explicit TForeignData(std::vector<std::pair<UINT, std::string>> Blocks)
        : TSourceDataObject(u"", nullptr, -1, u""), m_blocks(std::move(Blocks))
    {
    }
    HRESULT QueryGetData(const FORMATETC& Format) override
    {
        for (const auto& [format, bytes] : m_blocks)
            if (format == Format.cfFormat && Format.tymed == TYMED_HGLOBAL) return S_OK;
        return DV_E_FORMATETC;
    }
    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override
    {
        Medium = STGMEDIUM{};
        for (const auto& [format, bytes] : m_blocks) {
            if (format != Format.cfFormat || Format.tymed != TYMED_HGLOBAL) continue;
            const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = block};
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    HRESULT EnumFormatEtc(Cardinal, TOlePtr<IEnumFORMATETC>& Formats) override
    {
        std::vector<FORMATETC> list;
        for (const auto& block : m_blocks)
            list.push_back(
                FORMATETC{.cfFormat = block.first, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_HGLOBAL});
        Formats = new TFormatListEnum(std::move(list));
        return S_OK;
    }

private:
    std::vector<std::pair<UINT, std::string>> m_blocks;
};

std::string Int32(int32_t Value) { return std::string(reinterpret_cast<const char*>(&Value), 4); }

// UTF-16 text with its closing zero.
std::string WideZ(const String& Text)
{
    return std::string(reinterpret_cast<const char*>(Text.c_str()), Text.size() * 2 + 2);
}

// A file-drop block of wide names.
TForeignData* FileData(const std::vector<std::string>& Names)
{
    std::u16string names;
    for (const std::string& n : Names) names += Utf8ToString(n) + u'\0';
    std::string block(20, '\0');
    block[0] = 20;  // the names' offset
    block[16] = 1;  // wide names
    block += WideZ(names);
    return new TForeignData({{CF_HDROP, block}});
}

class GridDragDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(40, 40, 900, 380);
        other = new TForm(Application);
        other->SetBounds(40, 460, 460, 380);
        a = MakeGrid(form, 10, "A");
        b = MakeGrid(form, 450, "B");
        c = MakeGrid(other, 10, "C");
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) a->SetCellEx(col, r, IntToStr(col) + IntToStr(r));
        a->DragDropSettings()->OleDropSource = true;
        form->Show();
        other->Show();
        h.ProcessMessages();
    }
    void TearDown() override { SetOleRtfAcceptFlag(false); }
    // Fresh forms and grids, the former ones gone (their targets with them).
    void Rebuild()
    {
        TearDown();
        delete form;
        delete other;
        h.ProcessMessages();
        SetUp();
    }
    static std::string Headers(TExtStringGrid* G)
    {
        std::string headers;
        for (Integer col = 0; col < G->ColCount(); ++col)
            headers += (col ? " " : "") + Utf8(G->GetCellEx(G->RealColIndex(col), 0));
        return headers;
    }

    TDropGrid* MakeGrid(TForm* Owner, Integer Left, const std::string& Name)
    {
        auto* g = new TDropGrid(Owner);
        g->SetParent(Owner);
        g->SetBounds(Left, 10, 420, 320);
        g->SetColCount(5);
        g->SetRowCount(6);
        g->SetOptions(g->Options() | goRangeSelect);
        g->Navigation()->AllowClipboardAlways = true;
        g->DragDropSettings()->SetOleDropTarget(true);
        g->OnOleDrag = [this, Name](TObject*, Integer ARow, Integer ACol, const String& Data, bool& Allow) {
            events.push_back(Name + " OnOleDrag " + N(ACol) + "," + N(ARow) + " " + Utf8(Data));
            Allow = !refuseDrag;
        };
        g->OnOleDragStart = [this, Name](TObject*, Integer ARow, Integer ACol) {
            events.push_back(Name + " OnOleDragStart " + N(ACol) + "," + N(ARow));
        };
        g->OnOleDragStop = [this, Name](TObject*, Integer Effect) {
            events.push_back(Name + " OnOleDragStop " + N(Effect));
        };
        g->OnOleDrop = [this, Name](TObject*, Integer ARow, Integer ACol, const String& Data, bool&) {
            events.push_back(Name + " OnOleDrop " + N(ACol) + "," + N(ARow) +
                             (ARow < 0 ? " " + Utf8(ExtractFileName(Data)) : ""));
        };
        g->OnOleDropped = [this, Name](TObject*, const TGridRect& R) {
            events.push_back(Name + " OnOleDropped " + Rect(R));
        };
        g->OnOleDropCol = [this, Name](TObject*, Integer ARow, Integer ACol, Integer DropCol) {
            events.push_back(Name + " OnOleDropCol " + N(ACol) + "," + N(ARow) + " " + N(DropCol));
        };
        g->OnOleDropFile = [this, Name](TObject*, Integer, Integer, const String& FileName, bool&) {
            events.push_back(Name + " OnOleDropFile " + Utf8(ExtractFileName(FileName)));
        };
        g->OnOleDropURL = [this, Name](TObject*, Integer ARow, Integer ACol, const String& URL, bool&) {
            events.push_back(Name + " OnOleDropURL " + N(ACol) + "," + N(ARow) + " " + Utf8(URL));
        };
        return g;
    }
    // Another program's drag of Data, from a list box below the grids onto the point At of To;
    // what the drag answered and its effect.
    std::pair<HRESULT, Cardinal> DragIn(IDataObject* Data, TControl* To, TPoint At)
    {
        const TOlePtr<IDataObject> data(Data);
        auto* panel = new TListBox(form);
        panel->SetParent(form);
        panel->SetBounds(10, 335, 200, 40);
        std::pair<HRESULT, Cardinal> answer{E_UNEXPECTED, 0};
        panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
            answer.first = DoDragDrop(data.get(), new TESGDropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, answer.second);
        };
        h.ProcessMessages();
        Drag(panel, {20, 20}, To, At);
        delete panel;
        return answer;
    }
    static TPoint Centre(TExtStringGrid* G, Integer ACol, Integer ARow)
    {
        const TRect r = G->CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Select(TExtStringGrid* G, TGridRect R)
    {
        h.Advance(1000);
        G->SetSelection(R);
        h.ProcessMessages();
    }
    // Presses at From, moves in four steps to To (Ctrl held from the second, Esc pressed at the
    // third when asked) and releases.
    // A drag starts over a cell: Nudge starts it 5 pixels right of the press, for a way that
    // leaves the cells at once.
    void Drag(TControl* From, TPoint FromPt, TControl* To, TPoint ToPt, bool Ctrl = false, bool Escape = false,
              bool Nudge = false)
    {
        h.Advance(1000);
        events.clear();
        const TPoint p = From->ClientToScreen(FromPt), q = To->ClientToScreen(ToPt);
        InjectMouse(TMouseAction::Move, p);
        InjectMouse(TMouseAction::Down, p);
        if (Nudge) InjectMouse(TMouseAction::Move, {p.X + 5, p.Y});
        for (Integer i = 1; i <= 4; ++i) {
            if (i == 2 && Ctrl) InjectKey(VK_CONTROL, true);
            if (i == 3 && Escape) {
                InjectKey(VK_ESCAPE, true);
                InjectKey(VK_ESCAPE, false);
            }
            InjectMouse(TMouseAction::Move, {p.X + (q.X - p.X) * i / 4, p.Y + (q.Y - p.Y) * i / 4});
        }
        InjectMouse(TMouseAction::Up, q);
        if (Ctrl) InjectKey(VK_CONTROL, false);
        h.ProcessMessages();
    }
    // Cells 1..3 of rows 1..3 (Rows more), "--" for an empty one.
    static std::string Cells(TExtStringGrid* G, Integer Rows = 3)
    {
        std::string s;
        for (Integer r = 1; r <= Rows; ++r) s += (s.empty() ? "" : " ") + Row(G, r, 1, 3);
        return s;
    }
    // Column 1 of rows 1 on, "--" for an empty cell.
    static std::string Column1(TExtStringGrid* G)
    {
        std::string s;
        for (Integer r = 1; r < G->RowCount(); ++r) s += (r > 1 ? " " : "") + Row(G, r, 1, 1);
        return s;
    }
    // The cells of real columns From..To of a row, "--" for an empty one.
    static std::string Row(TExtStringGrid* G, Integer ARow, Integer From, Integer To)
    {
        std::string s;
        for (Integer col = From; col <= To; ++col) {
            const String t = G->GetCellEx(col, ARow);
            s += (col > From ? " " : "") + (t.empty() ? std::string("--") : Utf8(t));
        }
        return s;
    }

    THarness h;
    TForm* form = nullptr;
    TForm* other = nullptr;
    TDropGrid *a = nullptr, *b = nullptr, *c = nullptr;
    Log events;
    bool refuseDrag = false;
};

// The selection (1,1)-(2,2) dragged from its cell (2,2): within the grid onto (1,2), where the
// dropped block overlaps the source, and onto other grids of this and another form.
TEST_F(GridDragDrop, CellsMoveOrCopyWithinAGridAndBetweenGridsAndForms)
{
    struct TCase {
        const char* Name;
        bool Ctrl, CellBlock;
        char Target;
        Integer Col, Row;
        const char* Source;
        const char* Dropped;
        Log Events;
    };
    const Log start = {"A OnOleDrag 2,2 22", "A OnOleDragStart 2,2"};
    const auto with = [&start](Log Rest) {
        Log all = start;
        all.insert(all.end(), Rest.begin(), Rest.end());
        return all;
    };
    const TCase cases[] = {
        {"move within, overlapping", false, false, 'A', 1, 2, "-- -- 31 11 21 32 12 22 33", "",
         with({"A OnOleDrop 1,2", "A OnOleDropped 1,2-2,3", "A OnOleDragStop 2"})},
        {"Ctrl copies within", true, false, 'A', 1, 2, "11 21 31 11 21 32 12 22 33", "",
         with({"A OnOleDrop 1,2", "A OnOleDropped 1,2-2,3", "A OnOleDragStop 1"})},
        {"a cell block moves within", false, true, 'A', 1, 2, "-- -- 31 11 21 32 12 22 33", "",
         with({"A OnOleDropped 1,1-2,2", "A OnOleDragStop 2"})},
        {"move to another grid", false, false, 'B', 2, 2, "-- -- 31 -- -- 32 13 23 33", "-- -- -- -- 11 21 -- 12 22",
         with({"B OnOleDrop 2,2", "B OnOleDropped 2,2-3,3", "A OnOleDragStop 2"})},
        {"copy to another form", true, false, 'C', 1, 1, "11 21 31 12 22 32 13 23 33", "11 21 -- 12 22 -- -- -- --",
         with({"C OnOleDrop 1,1", "C OnOleDropped 1,1-2,2", "A OnOleDragStop 1"})},
        {"a cell block to another form", false, true, 'C', 1, 1, "-- -- 31 -- -- 32 13 23 33",
         "11 21 -- 12 22 -- -- -- --", with({"C OnOleDropped 1,1-1,1", "A OnOleDragStop 2"})},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) {
                a->SetCellEx(col, r, IntToStr(col) + IntToStr(r));
                b->SetCellEx(col, r, u"");
                c->SetCellEx(col, r, u"");
            }
        b->SetSelection({1, 1, 1, 1});
        c->SetSelection({1, 1, 1, 1});
        a->Navigation()->AllowFmtClipboard = k.CellBlock;
        Select(a, {1, 1, 2, 2});
        TDropGrid* target = k.Target == 'A' ? a : k.Target == 'B' ? b : c;
        Drag(a, Centre(a, 2, 2), target, Centre(target, k.Col, k.Row), k.Ctrl, false, k.Target == 'C');
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Cells(a), k.Source);
        if (target != a) EXPECT_EQ(Cells(target), k.Dropped);
        EXPECT_FALSE(a->ArrowShown(arrLeft) || target->ArrowShown(arrLeft)) << "the marker goes with the drop";
    }
}

// Cells holding line breaks (CR LF, a lone LF) or quotes travel as a copy writes them: each lands
// whole in one cell, within the grid and on another, the cells after it where they belong,
// whatever ExcelClipboardFormat says.
TEST_F(GridDragDrop, CellsWithLineBreaksLandWholeInOneCellEach)
{
    const String texts[] = {u"x\r\ny", u"\"quoted\" text", u"p\nq", u"22"};
    for (const bool excel : {false, true})
        for (const char target : {'A', 'B'}) {
            SCOPED_TRACE(std::string(excel ? "Excel, " : "") + target);
            Rebuild();
            a->ExcelClipboardFormat = excel;
            for (Integer i = 0; i < 4; ++i) a->SetCellEx(1 + i % 2, 1 + i / 2, texts[i]);
            b->SetSelection({1, 1, 1, 1});
            Select(a, {1, 1, 2, 2});
            TDropGrid* to = target == 'A' ? a : b;
            Drag(a, Centre(a, 2, 2), to, Centre(to, 3, 3), true);
            for (Integer i = 0; i < 4; ++i) EXPECT_EQ(to->GetCellEx(3 + i % 2, 3 + i / 2), texts[i]) << i;
            EXPECT_EQ(Row(to, 5, 3, 4), target == 'A' ? "35 45" : "-- --") << "no cell was split into rows";
            const std::string dropped = std::string(1, target) + " OnOleDropped 3,3-4,4";
            EXPECT_NE(std::find(events.begin(), events.end(), dropped), events.end()) << "two rows of two cells";
        }
}

// A cell holding a tab, and a cell that opens a quote beside one that closes it, travel as a copy
// writes them: each lands whole in its own cell, within the grid and on another.
TEST_F(GridDragDrop, CellsWithTabsOrQuotesLandWholeInOneCellEach)
{
    const String texts[] = {u"a\tb", u"x\t\"y\"\r\nz", u"\"open", u"close\""};
    for (const char target : {'A', 'B'}) {
        SCOPED_TRACE(std::string(1, target));
        Rebuild();
        for (Integer i = 0; i < 4; ++i) a->SetCellEx(1 + i % 2, 1 + i / 2, texts[i]);
        b->SetSelection({1, 1, 1, 1});
        Select(a, {1, 1, 2, 2});
        TDropGrid* to = target == 'A' ? a : b;
        Drag(a, Centre(a, 2, 2), to, Centre(to, 3, 3), true);
        for (Integer i = 0; i < 4; ++i)
            EXPECT_EQ(StringToUtf8(to->GetCellEx(3 + i % 2, 3 + i / 2)), StringToUtf8(texts[i])) << i;
        EXPECT_EQ(Row(to, 5, 3, 4), target == 'A' ? "35 45" : "-- --") << "no cell was split into columns";
    }
}

// A move's emptied source cells are an undo step of their own, after the drop's: undone, the
// moved cells stand at both places (as a copy would have left them), and undone again the grid is
// as it was before the drag. Redone, the move is back. The source grid's journal holds the source.
TEST_F(GridDragDrop, AMoveIsUndoneAndRedoneWithItsSourceCells)
{
    struct TCase {
        const char* Name;
        char Target;
        Integer Col, Row;
        const char* Moved;  // A after the move
        const char* HalfUndone;  // A after one undo in A
    };
    const TCase cases[] = {
        {"within the grid, overlapping", 'A', 1, 2, "-- -- 31 11 21 32 12 22 33", "11 21 31 11 21 32 12 22 33"},
        {"within the grid, apart", 'A', 3, 3, "-- -- 31 -- -- 32 13 23 11", "11 21 31 12 22 32 13 23 11"},
        {"to another grid", 'B', 2, 2, "-- -- 31 -- -- 32 13 23 33", "11 21 31 12 22 32 13 23 33"},
    };
    const std::string before = "11 21 31 12 22 32 13 23 33";
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TExtGridUndoRedo undo(nullptr);
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) {
                a->SetCellEx(col, r, IntToStr(col) + IntToStr(r));
                b->SetCellEx(col, r, u"");
            }
        a->SetUndoRedo(&undo);
        Select(a, {1, 1, 2, 2});
        TDropGrid* target = k.Target == 'A' ? a : b;
        Drag(a, Centre(a, 2, 2), target, Centre(target, k.Col, k.Row));
        EXPECT_EQ(Cells(a), k.Moved);
        undo.Undo();
        EXPECT_EQ(Cells(a), k.HalfUndone) << "the source cells come back first";
        undo.Undo();
        EXPECT_EQ(Cells(a), before) << "then the drop is taken back";
        EXPECT_FALSE(undo.CanUndo()) << "nothing else was done";
        undo.Redo();
        undo.Redo();
        EXPECT_EQ(Cells(a), k.Moved);
        EXPECT_FALSE(undo.CanRedo());
        a->SetUndoRedo(nullptr);
    }
}

// Cells moved while a column is hidden before them are emptied in the columns they were shown in:
// the hidden column keeps its cells, whether the grid's streams name shown or real columns; the
// undo puts back the cells emptied and no others.
TEST_F(GridDragDrop, AMoveEmptiesTheShownColumnsItTookAndNotAHiddenOne)
{
    for (const bool saveHidden : {false, true}) {
        SCOPED_TRACE(saveHidden ? "SaveHiddenCells" : "shown columns");
        Rebuild();
        TExtGridUndoRedo undo(nullptr);
        a->SetUndoRedo(&undo);
        a->SaveHiddenCells = saveHidden;
        a->HideColumn(1);
        b->SetSelection({1, 1, 1, 1});
        Select(a, {1, 1, 2, 2});
        Drag(a, Centre(a, 2, 2), b, Centre(b, 1, 1));
        EXPECT_EQ(Cells(b, 2), "21 31 -- 22 32 --") << "the shown cells went";
        EXPECT_EQ(Row(a, 1, 1, 4) + " " + Row(a, 2, 1, 4), "11 -- -- 41 12 -- -- 42")
            << "real columns 2 and 3 emptied, the hidden column 1 kept";
        undo.Undo();
        EXPECT_EQ(Row(a, 1, 1, 4) + " " + Row(a, 2, 1, 4), "11 21 31 41 12 22 32 42");
        a->SetUndoRedo(nullptr);
        a->UnHideColumn(1);
    }
}

// A move of a disjunct row selection empties its rows in every column, the fixed and a hidden one
// too, as an undo step of its own: undone, the rows have all their texts back and the row between
// them is as it was; redone, they are empty again.
TEST_F(GridDragDrop, AMovedDisjunctRowSelectionIsUndoneWithItsRows)
{
    TExtGridUndoRedo undo(nullptr);
    a->SetUndoRedo(&undo);
    a->SetCellEx(0, 2, u"f2");
    a->HideColumn(4);
    a->MouseActions()->SetDisjunctRowSelect(true);
    a->MouseActions()->DisjunctRowSelectNoCtrl = true;  // the press keeps the marked rows
    a->SetRowSelect(2, true);
    a->SetRowSelect(4, true);
    b->SetSelection({1, 1, 1, 1});
    Select(a, {1, 2, 3, 2});
    const auto rows = [this] { return Row(a, 2, 0, 4) + " | " + Row(a, 3, 0, 4) + " | " + Row(a, 4, 0, 4); };
    const std::string before = "f2 12 22 32 42 | -- 13 23 33 43 | -- 14 24 34 44";
    const std::string moved = "-- -- -- -- -- | -- 13 23 33 43 | -- -- -- -- --";
    Drag(a, Centre(a, 2, 2), b, Centre(b, 1, 1));
    EXPECT_EQ(Row(b, 1, 1, 3) + " " + Row(b, 2, 1, 3), "12 22 32 14 24 34") << "the rows were moved";
    EXPECT_EQ(rows(), moved);
    undo.Undo();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(undo.CanUndo()) << "one step";
    undo.Redo();
    EXPECT_EQ(rows(), moved);
    a->SetUndoRedo(nullptr);
}

// Marked rows 2 and 4 moved within their grid onto row 3: the rows the drop wrote keep what it
// wrote, emptied or removed are only the marked rows outside it (where inserted rows moved them).
TEST_F(GridDragDrop, MarkedRowsMovedWithinTheirGridKeepTheRowsTheDropWrote)
{
    struct TCase {
        const char* Name;
        bool Insert, Remove;
        const char* Rows;  // columns 0..4 of every data row afterwards
    };
    const TCase cases[] = {
        {"emptied", false, false, "-- 11 21 31 41 | -- -- -- -- -- | -- 12 22 32 43 | -- 14 24 34 44 | -- 15 25 35 45"},
        {"emptied, rows inserted", true, false,
         "-- 11 21 31 41 | -- -- -- -- -- | -- 12 22 32 -- | -- 14 24 34 -- | -- 13 23 33 43 | -- -- -- -- -- | "
         "-- 15 25 35 45"},
        {"removed", false, true, "-- 11 21 31 41 | -- 12 22 32 42 | -- 14 24 34 44 | -- 15 25 35 45"},
        {"removed, rows inserted", true, true,
         "-- 11 21 31 41 | -- 12 22 32 42 | -- 14 24 34 44 | -- 13 23 33 43 | -- 15 25 35 45"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        a->MouseActions()->SetDisjunctRowSelect(true);
        a->MouseActions()->DisjunctRowSelectNoCtrl = true;  // the press keeps the marked rows
        a->DragDropSettings()->OleInsertRows = k.Insert;
        if (k.Remove) {
            a->SetOptions(a->Options() | goRowSelect);
            a->DragDropSettings()->OleRemoveRows = true;
        }
        a->SetRowSelect(2, true);
        a->SetRowSelect(4, true);
        Select(a, {1, 2, 3, 2});
        Drag(a, Centre(a, 2, 2), a, Centre(a, 1, 3));
        std::string rows;
        for (Integer r = 1; r < a->RowCount(); ++r) rows += (r > 1 ? " | " : "") + Row(a, r, 0, 4);
        EXPECT_EQ(rows, k.Rows);
        EXPECT_EQ(events.back(), "A OnOleDragStop 2");
        if (k.Remove) EXPECT_EQ(a->RowSelectCount(), 0) << "no mark outlives the removal";
    }
}

// Text drops that change the rows: inserted for the dropped lines, appended below the last row,
// the grid's own moved rows removed. A drop on the grid the block came from that inserted rows
// above or inside the block moved it: a move empties (removes) it where it went, and never the
// cells or rows the drop wrote.
TEST_F(GridDragDrop, DroppedLinesInsertOrAppendRowsAndMovedRowsGo)
{
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        TGridRect From;
        TPoint Press;
        char Target;
        TPoint At;  // a cell, or below the last row when Y is -1
        Integer TargetRows;
        const char* Column1;  // the target's column 1, rows 1 on
        Log Drops;
    };
    const auto ds = [](TDropGrid* G) { return G->DragDropSettings(); };
    const TCase cases[] = {
        {"OleInsertRows", [&] { ds(b)->OleInsertRows = true; }, {1, 1, 2, 2}, {2, 2}, 'B', {1, 3}, 8,
         "x1 x2 11 12 x3 x4 x5", {"B OnOleDrop 1,3", "B OnOleDropped 1,3-2,4"}},
        {"OleAppendRows with OleEntireRows",
         [&] {
             ds(b)->OleEntireRows = true;
             ds(b)->OleAppendRows = true;
         },
         {1, 1, 2, 2}, {2, 2}, 'B', {1, -1}, 8, "x1 x2 x3 x4 x5 11 12", {"B OnOleDrop 1,5", "B OnOleDropped 1,6-2,7"}},
        {"below the last row without OleAppendRows nothing lands", [&] { ds(b)->OleEntireRows = true; },
         {1, 1, 2, 2}, {2, 2}, 'B', {1, -1}, 6, "x1 x2 x3 x4 x5", {}},
        {"OleRemoveRows removes the moved rows",
         [&] {
             a->SetOptions(a->Options() | goRowSelect);
             ds(a)->OleRemoveRows = true;
         },
         {1, 1, 4, 2}, {2, 2}, 'B', {1, 3}, 6, "x1 x2 11 12 x5", {"B OnOleDrop 1,3", "B OnOleDropped 1,3-4,4"}},
        {"rows inserted above the own moved cells", [&] { ds(a)->OleInsertRows = true; }, {1, 3, 2, 4}, {2, 4}, 'A',
         {1, 1}, 8, "13 14 11 12 -- -- 15", {"A OnOleDrop 1,1", "A OnOleDropped 1,1-2,2"}},
        {"rows inserted inside the own moved rows",
         [&] {
             a->SetOptions(a->Options() | goRowSelect);
             ds(a)->OleRemoveRows = true;
             ds(a)->OleInsertRows = true;
         },
         {1, 2, 4, 3}, {2, 3}, 'A', {1, 3}, 6, "11 12 13 14 15", {"A OnOleDrop 1,3", "A OnOleDropped 1,3-4,4"}},
        {"own moved rows dropped one row down",
         [&] {
             a->SetOptions(a->Options() | goRowSelect);
             ds(a)->OleRemoveRows = true;
         },
         {1, 1, 4, 2}, {2, 2}, 'A', {1, 2}, 5, "11 12 14 15", {"A OnOleDrop 1,2", "A OnOleDropped 1,2-4,3"}},
        {"rows inserted above the own moved rows",
         [&] {
             a->SetOptions(a->Options() | goRowSelect);
             ds(a)->OleRemoveRows = true;
             ds(a)->OleInsertRows = true;
         },
         {1, 3, 4, 4}, {2, 4}, 'A', {2, 1}, 6, "13 14 11 12 15", {"A OnOleDrop 1,1", "A OnOleDropped 1,1-4,2"}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        for (Integer r = 1; r < 6; ++r) b->SetCellEx(1, r, u"x" + IntToStr(r));
        k.Set();
        Select(a, k.From);
        TDropGrid* target = k.Target == 'A' ? a : b;
        const TPoint at = k.At.Y >= 0 ? Centre(target, k.At.X, k.At.Y)
                                      : TPoint{Centre(target, 1, 5).X, target->CellRect(1, 5).Bottom + 12};
        Drag(a, Centre(a, k.Press.X, k.Press.Y), target, at);
        Log drops;
        for (const std::string& e : events)
            if (e.rfind(std::string(1, k.Target) + " OnOleDrop", 0) == 0) drops.push_back(e);
        EXPECT_EQ(drops, k.Drops);
        EXPECT_EQ(target->RowCount(), k.TargetRows);
        EXPECT_EQ(Column1(target), k.Column1);
    }
    EXPECT_EQ(a->RowCount(), 6) << "two rows came, two went";
}

// Rows 2-3 moved down onto row 6 with OleRemoveRows: once the rows above them went, the selection
// the drop left stands on the moved rows still, and not on the rows that came up into its place.
TEST_F(GridDragDrop, RowsMovedDownKeepTheSelectionOnThem)
{
    struct TCase {
        const char* Name;
        bool Insert, Marked;
        const char* Column1;
    };
    const TCase cases[] = {
        {"written over", false, false, "r1 r4 r5 r2 r3 r8"},
        {"rows inserted", true, false, "r1 r4 r5 r2 r3 r6 r7 r8"},
        {"marked rows", false, true, "r1 r4 r5 r2 r3 r8"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        a->SetRowCount(9);
        for (Integer r = 1; r < 9; ++r) a->SetCellEx(1, r, u"r" + IntToStr(r));
        a->SetOptions(a->Options() | goRowSelect);
        a->DragDropSettings()->OleRemoveRows = true;
        a->DragDropSettings()->OleInsertRows = k.Insert;
        if (k.Marked) {
            a->MouseActions()->SetDisjunctRowSelect(true);
            a->MouseActions()->DisjunctRowSelectNoCtrl = true;  // the press keeps the marked rows
            a->SetRowSelect(2, true);
            a->SetRowSelect(3, true);
        }
        Select(a, {1, 2, 4, 3});
        Drag(a, Centre(a, 2, 3), a, Centre(a, 1, 6));
        EXPECT_EQ(Column1(a), k.Column1);
        EXPECT_EQ(Rect(a->Selection()), "1,4-4,5");
    }
}

// Another program's text of two lines of three fields, ending with CR LF: the closing line break
// adds no line, so two rows are inserted (or appended) and 3 x 2 cells selected.
TEST_F(GridDragDrop, AnotherProgramsTextBlockTakesAsManyRowsAsItHasLines)
{
    struct TCase {
        const char* Name;
        bool Insert, Append;
        Integer Rows;
        Log Events;
        const char* Column1;
    };
    const TCase cases[] = {
        {"OleInsertRows", true, false, 8, {"B OnOleDrop 1,3", "B OnOleDropped 1,3-3,4"}, "x1 x2 a d x3 x4 x5"},
        {"written over", false, false, 6, {"B OnOleDrop 1,3", "B OnOleDropped 1,3-3,4"}, "x1 x2 a d x5"},
        {"appended", false, true, 8, {"B OnOleDrop 1,5", "B OnOleDropped 1,6-3,7"}, "x1 x2 x3 x4 x5 a d"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        for (Integer r = 1; r < 6; ++r) b->SetCellEx(1, r, u"x" + IntToStr(r));
        b->DragDropSettings()->OleInsertRows = k.Insert;
        b->DragDropSettings()->OleEntireRows = k.Append;
        b->DragDropSettings()->OleAppendRows = k.Append;
        const TPoint at = k.Append ? TPoint{Centre(b, 1, 5).X, b->CellRect(1, 5).Bottom + 12} : Centre(b, 1, 3);
        const auto [result, effect] = DragIn(new TSourceDataObject(u"a\tb\tc\r\nd\te\tf\r\n", nullptr, -1, u""), b, at);
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(b->RowCount(), k.Rows);
        std::string column;
        for (Integer r = 1; r < b->RowCount(); ++r) column += (column.empty() ? "" : " ") + Utf8(b->GetCellEx(1, r));
        EXPECT_EQ(column, k.Column1);
        const Integer top = k.Append ? 6 : 3;
        EXPECT_EQ(Utf8(b->GetCellEx(3, top)) + Utf8(b->GetCellEx(3, top + 1)), "cf") << "the third field of each line";
    }
}

// Lines dropped below the last row of a grid with footers are appended above the footer rows,
// which stay its last rows with their texts; no line lands in the floating footer's row.
TEST_F(GridDragDrop, LinesAppendedBelowTheLastRowComeInAboveTheFooters)
{
    struct TCase {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
        const char* Column1;
        const char* Dropped;
    };
    const TCase cases[] = {
        {"a fixed footer", 1, false, "x1 x2 x3 x4 a d sum", "B OnOleDropped 1,5-3,6"},
        {"two fixed footers", 2, false, "x1 x2 x3 a d sum total", "B OnOleDropped 1,4-3,5"},
        {"the floating footer's row", 0, true, "x1 x2 x3 x4 a d total", "B OnOleDropped 1,5-3,6"},
        {"a fixed footer above the floating footer's row", 2, true, "x1 x2 x3 a d sum total", "B OnOleDropped 1,4-3,5"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        for (Integer r = 1; r < 6; ++r) b->SetCellEx(1, r, u"x" + IntToStr(r));
        if (k.FixedFooters == 2) b->SetCellEx(1, 4, u"sum");
        b->SetCellEx(1, 5, u"total");
        b->FloatingFooter()->EnableCalculation = false;
        if (k.Floating) b->FloatingFooter()->SetVisible(true);
        if (k.FixedFooters > b->FixedFooters()) b->SetFixedFooters(k.FixedFooters);
        if (k.FixedFooters == 1) b->SetCellEx(1, 5, u"sum");
        b->DragDropSettings()->OleEntireRows = true;
        b->DragDropSettings()->OleAppendRows = true;
        const TPoint at{Centre(b, 1, 5).X, b->CellRect(1, 5).Bottom + 12};
        const auto [result, effect] = DragIn(new TSourceDataObject(u"a\tb\tc\r\nd\te\tf\r\n", nullptr, -1, u""), b, at);
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(b->RowCount(), 8);
        std::string column;
        for (Integer r = 1; r < b->RowCount(); ++r) column += (column.empty() ? "" : " ") + Utf8(b->GetCellEx(1, r));
        EXPECT_EQ(column, k.Column1);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), k.Dropped);
    }
}

// Lines dropped onto a footer row with OleInsertRows take rows that come in above the footers, and
// land in them, whichever footer row the point is on.
TEST_F(GridDragDrop, LinesInsertedAtAFooterRowLandAboveTheFooters)
{
    for (const Integer at : {4, 5}) {
        SCOPED_TRACE(at);
        Rebuild();
        for (Integer r = 1; r < 6; ++r) b->SetCellEx(1, r, u"x" + IntToStr(r));
        b->SetCellEx(1, 4, u"sum");
        b->SetCellEx(1, 5, u"total");
        b->SetFixedFooters(2);
        b->DragDropSettings()->OleInsertRows = true;
        const auto [result, effect] = DragIn(new TSourceDataObject(u"a\tb\tc\r\nd\te\tf\r\n", nullptr, -1, u""), b, Centre(b, 1, at));
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(b->RowCount(), 8);
        std::string column;
        for (Integer r = 1; r < b->RowCount(); ++r) column += (column.empty() ? "" : " ") + Utf8(b->GetCellEx(1, r));
        EXPECT_EQ(column, "x1 x2 x3 a d sum total");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "B OnOleDropped 1,4-3,5");
    }
}

// Lines that take rows (inserted at the drop row, or appended below the last) and then write no
// cell, each one refused, take nothing: the rows made for them go again, as do the columns grown
// for them, the grid keeps its selection and its undo holds nothing of the drop. A drop that
// writes one cell keeps its rows, and is an undo step.
TEST_F(GridDragDrop, LinesThatWriteNoCellTakeBackTheRowsMadeForThem)
{
    struct TCase {
        const char* Name;
        bool Append;
        Integer Footers;
        Integer Col;  // the drop's column; 3 grows a column for the third field
        std::function<void(TDropGrid&)> Refuse;
        Integer Rows, Cols;
        const char* Column1;  // the target's column 1, rows 1 on
        bool Taken;
    };
    const auto canEdit = [](std::function<bool(Integer, Integer)> May) {
        return [May](TDropGrid& G) {
            G.OnCanEditCell = [May](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = May(ACol, ARow); };
        };
    };
    const auto none = canEdit([](Integer, Integer) { return false; });
    const auto oldRowsOnly = canEdit([](Integer, Integer ARow) { return ARow != 3 && ARow != 4; });
    const auto beforePaste = [](TDropGrid& G) {
        G.OnClipboardBeforePasteCell = [](TObject*, Integer, Integer, String&, bool& Allow) { Allow = false; };
    };
    const TCase cases[] = {
        {"inserted, every cell refused by the editing event", false, 0, 1, none, 6, 5, "x1 x2 x3 x4 x5", false},
        {"inserted, the old rows editable, the new ones not", false, 0, 1, oldRowsOnly, 6, 5, "x1 x2 x3 x4 x5", false},
        {"inserted, every cell refused by the paste event", false, 0, 1, beforePaste, 6, 5, "x1 x2 x3 x4 x5", false},
        {"inserted with a column grown", false, 0, 3, none, 6, 5, "x1 x2 x3 x4 x5", false},
        {"inserted above a footer", false, 1, 1, none, 6, 5, "x1 x2 x3 x4 sum", false},
        {"appended", true, 0, 1, none, 6, 5, "x1 x2 x3 x4 x5", false},
        {"appended above a footer", true, 1, 1, none, 6, 5, "x1 x2 x3 x4 sum", false},
        {"inserted, one cell written", false, 0, 1, canEdit([](Integer C, Integer R) { return C == 2 && R == 4; }), 8,
         5, "x1 x2 -- -- x3 x4 x5", true},
        {"appended, one cell written", true, 0, 1, canEdit([](Integer C, Integer R) { return C == 2 && R == 7; }), 8, 5,
         "x1 x2 x3 x4 x5 -- --", true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        for (Integer r = 1; r < 6; ++r) b->SetCellEx(1, r, u"x" + IntToStr(r));
        if (k.Footers > 0) {
            b->SetCellEx(1, 5, u"sum");
            b->SetFixedFooters(k.Footers);
        }
        b->Navigation()->AllowClipboardAlways = false;
        b->SetOptions(b->Options() | goEditing);
        b->DragDropSettings()->OleInsertRows = !k.Append;
        b->DragDropSettings()->OleEntireRows = k.Append;
        b->DragDropSettings()->OleAppendRows = k.Append;
        k.Refuse(*b);
        b->SetSelection({2, 2, 2, 2});
        TExtGridUndoRedo undo(nullptr);
        b->SetUndoRedo(&undo);
        const TPoint at = k.Append ? TPoint{Centre(b, 1, 5).X, b->CellRect(1, 5).Bottom + 12} : Centre(b, k.Col, 3);
        const auto [result, effect] = DragIn(new TSourceDataObject(u"a\tb\tc\r\nd\te\tf\r\n", nullptr, -1, u""), b, at);
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(effect != DROPEFFECT_NONE, k.Taken);
        EXPECT_EQ(b->RowCount(), k.Rows);
        EXPECT_EQ(b->ColCount(), k.Cols);
        EXPECT_EQ(Column1(b), k.Column1);
        EXPECT_EQ(undo.CanUndo(), k.Taken);
        if (!k.Taken) {
            EXPECT_EQ(Rect(b->Selection()), "2,2-2,2");
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back(), "B OnOleDropped 2,2-2,2");
        } else {
            undo.Undo();
            EXPECT_EQ(b->RowCount(), k.Rows) << "the rows stay, emptied";
            for (Integer r = 1; r < b->RowCount(); ++r) EXPECT_EQ(Utf8(b->GetCellEx(2, r)), "") << r;
        }
        b->SetUndoRedo(nullptr);
    }
}

// A cell block or a URL dropped beside a hidden column goes to the column shown under the point:
// the block whether the grid's streams name displayed or real columns (SaveHiddenCells).
TEST_F(GridDragDrop, DroppedCellsAndURLsLandInTheColumnShownUnderThePoint)
{
    struct TCase {
        const char* Name;
        bool SaveHidden, URL;
        Log Events;
        const char* Row3;  // real columns 1 to 4 of row 3
    };
    const TCase cases[] = {
        {"a cell block", false, false, {"B OnOleDropped 1,1-1,1"}, "-- -- 11 21"},
        {"a cell block naming real columns", true, false, {"B OnOleDropped 1,1-1,1"}, "-- -- 11 21"},
        {"a URL", false, true, {"B OnOleDrop 2,3", "B OnOleDropped 2,3-2,3", "B OnOleDropURL 2,3 http://a.b/c"},
         "-- -- http://a.b/c --"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        b->SaveHiddenCells = k.SaveHidden;
        b->HideColumn(1);
        b->SetSelection({1, 1, 1, 1});
        TMemoryStream block;
        a->SaveRectToBinStream({1, 1, 2, 1}, &block);
        IDataObject* data = k.URL ? static_cast<IDataObject*>(new TForeignData(
                                        {{CF_UNICODETEXT, WideZ(u"http://a.b/c")}, {DragFormats().URL, "x"}}))
                                  : new TSourceDataObject(u"11\t21", &block, -1, u"");
        const auto [result, effect] = DragIn(data, b, Centre(b, 2, 3));
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(effect, Cardinal(DROPEFFECT_MOVE));
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Row(b, 3, 1, 4), k.Row3);
    }
}

// A cell block that cannot be had whole, or not read, is not taken: nothing changes, no error
// leaves the drop and the drag ends with no effect, so that the source of a move keeps its cells.
TEST_F(GridDragDrop, ACellBlockThatCannotBeReadIsNotTaken)
{
    TMemoryStream sound;
    a->SaveRectToBinStream({1, 1, 2, 1}, &sound);
    // Sound records whose width list holds no number: the plan fails on converting it.
    std::string badWidths;
    TRecordWriter w(badWidths);
    w.Begin("TGridPropIO");
    w.WriteInteger("ColCount", 1);
    w.WriteInteger("RowCount", 1);
    w.WriteString("ColWidths", u"wide");
    w.WriteBoolean("FullGrid", false);
    w.WriteInteger("ID", 0);
    w.End();
    w.Begin("TGridCellIO");
    w.WriteInteger("Col", 0);
    w.WriteInteger("Row", 0);
    w.WriteString("Cell", u"x");
    w.WriteBoolean("HasProp", false);
    w.End();
    struct TCase {
        const char* Name;
        std::string Block;
        Cardinal Effect;
        Log Events;
        const char* Row2;
    };
    const TCase cases[] = {
        {"sound", Int32(int32_t(sound.Size())) + Int32(0) + std::string(sound.Bytes()), DROPEFFECT_MOVE,
         {"B OnOleDropped 1,1-1,1"}, "-- 11 21"},
        {"shorter than it says", Int32(int32_t(sound.Size()) + 1) + Int32(0) + std::string(sound.Bytes()),
         DROPEFFECT_NONE, {}, "-- -- --"},
        {"not a cell stream", Int32(4) + Int32(0) + "junk", DROPEFFECT_NONE, {}, "-- -- --"},
        {"a width that is no number", Int32(int32_t(badWidths.size())) + Int32(0) + badWidths, DROPEFFECT_NONE, {},
         "-- -- --"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        b->SetSelection({1, 1, 1, 1});
        const auto [result, effect] =
            DragIn(new TForeignData({{CF_UNICODETEXT, WideZ(u"text")}, {DragFormats().GridCells, k.Block}}), b,
                   Centre(b, 2, 2));
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(effect, k.Effect);
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Row(b, 2, 1, 3), k.Row2);
    }
}

// A header dragged as its column: onto another header of the grid it moves there with
// OleColumnReorder, else only OnOleDropCol hears of it; another grid's columns stay.
TEST_F(GridDragDrop, AColumnDropReordersOnlyItsOwnGrid)
{
    struct TCase {
        const char* Name;
        bool Reorder;
        char Target;
        const char* Headers;
        Log Events;
    };
    const Log start = {"A OnOleDrag 2,0 h2", "A OnOleDragStart 2,0"};
    const auto with = [&start](Log Rest) {
        Log all = start;
        all.insert(all.end(), Rest.begin(), Rest.end());
        return all;
    };
    const TCase cases[] = {
        {"reordered", true, 'A', "h0 h1 h3 h4 h2", with({"A OnOleDropCol 4,0 2", "A OnOleDragStop 2"})},
        {"without OleColumnReorder", false, 'A', "h0 h1 h2 h3 h4", with({"A OnOleDropCol 4,0 2", "A OnOleDragStop 2"})},
        {"another grid", true, 'B', "g0 g1 g2 g3 g4", with({"B OnOleDropCol 4,0 2", "A OnOleDragStop 2"})},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        for (Integer col = 0; col < 5; ++col) {
            a->SetCellEx(col, 0, u"h" + IntToStr(col));
            b->SetCellEx(col, 0, u"g" + IntToStr(col));
        }
        for (TDropGrid* g : {a, b}) {
            g->EnhRowColMove = false;
            g->DragDropSettings()->OleColumnDragDrop = true;
            g->DragDropSettings()->OleColumnReorder = k.Reorder;
        }
        TDropGrid* target = k.Target == 'A' ? a : b;
        Drag(a, Centre(a, 2, 0), target, Centre(target, 4, 0));
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Headers(target), k.Headers);
    }
}

// The fixed right columns stay the grid's last with their cells, as under a column moved with the
// mouse: a column dropped onto one, or one of them dropped among the data columns, moves nothing;
// a column dropped right of the last column goes before them.
TEST_F(GridDragDrop, AColumnDropMovesNoColumnIntoOrOutOfTheFixedRightColumns)
{
    struct TCase {
        const char* Name;
        Integer From, To;  // To -1: right of the last column
        const char* Headers;
    };
    const TCase cases[] = {
        {"a data column onto the fixed right one", 2, 4, "h0 h1 h2 h3 h4"},
        {"the fixed right column among the data columns", 4, 1, "h0 h1 h2 h3 h4"},
        {"a data column right of the last column", 1, -1, "h0 h2 h3 h1 h4"},
        {"a data column onto the last data column", 1, 3, "h0 h2 h3 h1 h4"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        for (Integer col = 0; col < 5; ++col) a->SetCellEx(col, 0, u"h" + IntToStr(col));
        a->SetFixedRightCols(1);
        a->EnhRowColMove = false;
        a->DragDropSettings()->OleColumnDragDrop = true;
        a->DragDropSettings()->OleColumnReorder = true;
        const TPoint at = k.To >= 0 ? Centre(a, k.To, 0) : TPoint{a->CellRect(4, 0).Right + 10, Centre(a, 4, 0).Y};
        Drag(a, Centre(a, k.From, 0), a, at);
        EXPECT_EQ(Headers(a), k.Headers);
    }
}

// An application drags a hidden column's name out of a list box: the drop on a header shows the
// column there and the name leaves the list.
TEST_F(GridDragDrop, AHiddenColumnDraggedInFromAListBoxComesBackWhereItIsDropped)
{
    for (Integer col = 0; col < 5; ++col) a->SetCellEx(col, 0, u"h" + IntToStr(col));
    a->HideColumn(3);
    auto* list = new TListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 335, 200, 40);
    list->Items()->Add(u"x");
    list->Items()->Add(u"h3");
    list->Items()->Add(u"y");
    HRESULT result = E_UNEXPECTED;
    Cardinal effect = 0;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        a->OleColumnDragStart(3, 1, list);
        result = BeginColumnDragOperation(new TESGDropSource, 3, DROPEFFECT_MOVE, effect);
    };
    h.ProcessMessages();
    Drag(list, {20, 20}, a, Centre(a, 1, 0));
    EXPECT_EQ(events, Log{"A OnOleDropCol 1,0 3"});
    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(Utf8(list->Items()->Text()), "x\r\ny\r\n");
    EXPECT_EQ(Headers(a), "h0 h3 h1 h2 h4");
}

// Esc ends the drag and a refused OnOleDrag starts none: nothing lands, nothing goes, and no
// OnOleDragStop. A drop the target cannot write (a grid that takes no pasted text, a one-row
// grid that may not grow to the row below its header) answers no effect: the move keeps the
// source.
TEST_F(GridDragDrop, EscapeOrARefusalLeavesBothGridsAsTheyWere)
{
    struct TCase {
        const char* Name;
        bool Escape, Refuse;
        std::function<void()> Set;
        TPoint At;
        Log Events;
    };
    const auto nothing = [] {};
    const Log started = {"A OnOleDrag 2,2 22", "A OnOleDragStart 2,2"};
    const auto with = [&started](Log Rest) {
        Log all = started;
        all.insert(all.end(), Rest.begin(), Rest.end());
        return all;
    };
    const TCase cases[] = {
        {"Esc", true, false, nothing, {2, 2}, started},
        {"refused", false, true, nothing, {2, 2}, {"A OnOleDrag 2,2 22"}},
        {"a grid that takes no pasted text", false, false, [&] { b->Navigation()->AllowClipboardAlways = false; },
         {2, 2}, with({"B OnOleDrop 2,2", "B OnOleDropped 1,1-1,1", "A OnOleDragStop 0"})},
        {"a one-row grid that may not grow",
         false,
         false,
         [&] {
             b->FixedRowAlways = true;
             b->SetRowCount(1);
             b->Navigation()->AllowClipboardRowGrow = false;
         },
         {2, 0},
         with({"B OnOleDrop 2,0", "B OnOleDropped 1,0-1,0", "A OnOleDragStop 0"})},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        refuseDrag = k.Refuse;
        k.Set();
        Select(a, {1, 1, 2, 2});
        Drag(a, Centre(a, 2, 2), b, Centre(b, k.At.X, k.At.Y), false, k.Escape);
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Cells(a), "11 21 31 12 22 32 13 23 33");
        EXPECT_EQ(Cells(b), "-- -- -- -- -- -- -- -- --");
        EXPECT_EQ(b->RowCount(), k.At.Y == 0 ? 1 : 6);
        EXPECT_FALSE(b->ArrowShown(arrLeft));
    }
}

// Rich text is taken by every grid once one grid switched it on: the pressed cell's raw text
// goes whole into the cell under the point (the one shown there, with a column hidden left of
// it); switched off on any grid, the text block drops again.
TEST_F(GridDragDrop, RichTextIsOneSwitchForEveryGridAndLandsInTheCellShown)
{
    struct TCase {
        const char* Name;
        bool Rtf, HideFirst;
        Integer RealCol;
        Log Drops;
    };
    const TCase cases[] = {
        {"rich text", true, false, 3, {"B OnOleDrop 3,3"}},
        {"rich text beside a hidden column", true, true, 4, {"B OnOleDrop 3,3"}},
        {"switched off elsewhere", false, false, 3, {"B OnOleDrop 3,3", "B OnOleDropped 3,3-4,4"}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        c->DragDropSettings()->SetOleDropRTF(true);
        if (!k.Rtf) a->DragDropSettings()->SetOleDropRTF(false);
        if (k.HideFirst) b->HideColumn(1);
        Select(a, {1, 1, 2, 2});
        Drag(a, Centre(a, 2, 2), b, Centre(b, 3, 3), true);
        Log drops;
        for (const std::string& e : events)
            if (e.rfind("B ", 0) == 0) drops.push_back(e);
        EXPECT_EQ(drops, k.Drops);
        EXPECT_EQ(Utf8(b->GetCellEx(k.RealCol, 3)), k.Rtf ? "22" : "11");
        EXPECT_EQ(Utf8(b->GetCellEx(k.RealCol - 1, 3)), "") << "the column left of it keeps its text";
    }
}

// Rich text and a URL are written into the cell under the point only where a paste could write
// it, and as one undo step: a read-only cell, one the editing event refuses, or a grid that takes
// no pasted text keeps its text (and the source of a moved rich text its cells); writing anywhere
// lets a read-only cell take it. The URL's text part is refused, so that the URL writes alone.
TEST_F(GridDragDrop, RichTextAndURLDropsWriteWhereAPasteMayAndAreUndone)
{
    struct TCase {
        const char* Name;
        std::function<void(TDropGrid&)> Set;
        bool Written;
    };
    const auto readOnly = [](TDropGrid& G) { G.GetCellProperties(3, 3)->ReadOnly = true; };
    const TCase cases[] = {
        {"an editable cell", [](TDropGrid&) {}, true},
        {"a read-only cell", readOnly, false},
        {"a cell the editing event refuses",
         [](TDropGrid& G) {
             G.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
                 if (ACol == 3 && ARow == 3) CanEdit = false;
             };
         },
         false},
        {"a grid not editable", [](TDropGrid& G) { G.SetOptions(G.Options() & ~goEditing); }, false},
        {"a read-only cell, the clipboard writing anywhere",
         [&readOnly](TDropGrid& G) {
             readOnly(G);
             G.Navigation()->AllowClipboardAlways = true;
         },
         true},
    };
    for (const bool url : {false, true})
        for (const TCase& k : cases) {
            SCOPED_TRACE(std::string(url ? "URL onto " : "rich text onto ") + k.Name);
            Rebuild();
            TExtGridUndoRedo undo(nullptr);
            b->SetUndoRedo(&undo);
            b->Navigation()->AllowClipboardAlways = false;
            b->SetOptions(b->Options() | goEditing);
            b->SetCellEx(3, 3, u"old");
            k.Set(*b);
            if (url) {
                b->OnOleDrop = [](TObject*, Integer, Integer, const String&, bool& Allow) { Allow = false; };
                DragIn(new TForeignData({{CF_UNICODETEXT, WideZ(u"http://a.b/c")}, {DragFormats().URL, "x"}}), b,
                       Centre(b, 3, 3));
            } else {
                c->DragDropSettings()->SetOleDropRTF(true);
                Select(a, {2, 2, 2, 2});
                Drag(a, Centre(a, 2, 2), b, Centre(b, 3, 3));
                EXPECT_EQ(Cells(a, 2), k.Written ? "11 21 31 12 -- 32" : "11 21 31 12 22 32")
                    << "a move takes the source only when the cell took the text";
            }
            const std::string dropped = url ? "http://a.b/c" : "22";
            EXPECT_EQ(Utf8(b->GetCellEx(3, 3)), k.Written ? dropped : "old");
            EXPECT_EQ(undo.CanUndo(), k.Written);
            undo.Undo();
            EXPECT_EQ(Utf8(b->GetCellEx(3, 3)), "old");
            EXPECT_FALSE(undo.CanUndo());
            b->SetUndoRedo(nullptr);
        }
    // The URL's text part taken as well: the URL then writes what stands there already, and one
    // undo takes the whole drop back.
    Rebuild();
    TExtGridUndoRedo undo(nullptr);
    b->SetUndoRedo(&undo);
    b->SetCellEx(3, 3, u"old");
    DragIn(new TForeignData({{CF_UNICODETEXT, WideZ(u"http://a.b/c")}, {DragFormats().URL, "x"}}), b, Centre(b, 3, 3));
    EXPECT_EQ(Utf8(b->GetCellEx(3, 3)), "http://a.b/c");
    undo.Undo();
    EXPECT_EQ(Utf8(b->GetCellEx(3, 3)), "old");
    EXPECT_FALSE(undo.CanUndo());
    b->SetUndoRedo(nullptr);
}

// A dropped cell block writes only where a paste may (the same check as rich text's), and what
// it writes is one undo step that gives the cells their texts and properties back. A block the
// grid takes no cell of, or not every cell, leaves a move's source as it was.
TEST_F(GridDragDrop, ACellBlockDropWritesWhereAPasteMayAndIsUndone)
{
    struct TCase {
        const char* Name;
        std::function<void(TDropGrid&)> Set;
        const char* Dropped;  // B's cells 1..3 of rows 1 and 2
    };
    const auto readOnly = [](TDropGrid& G) { G.GetCellProperties(1, 1)->ReadOnly = true; };
    const TCase cases[] = {
        {"editable cells", [](TDropGrid&) {}, "11 21 -- 12 22 --"},
        {"a read-only cell", readOnly, "b11 21 -- 12 22 --"},
        {"a cell the editing event refuses",
         [](TDropGrid& G) {
             G.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
                 if (ACol == 2 && ARow == 2) CanEdit = false;
             };
         },
         "11 21 -- 12 b22 --"},
        {"a grid not editable", [](TDropGrid& G) { G.SetOptions(G.Options() & ~goEditing); }, "b11 b21 -- b12 b22 --"},
        {"a read-only cell, the clipboard writing anywhere",
         [&readOnly](TDropGrid& G) {
             readOnly(G);
             G.Navigation()->AllowClipboardAlways = true;
         },
         "11 21 -- 12 22 --"},
    };
    const char* before = "b11 b21 -- b12 b22 --";
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        TExtGridUndoRedo undo(nullptr);
        b->SetUndoRedo(&undo);
        b->Navigation()->AllowClipboardAlways = false;
        b->SetOptions(b->Options() | goEditing);
        for (Integer r = 1; r <= 2; ++r)
            for (Integer col = 1; col <= 2; ++col) b->SetCellEx(col, r, u"b" + IntToStr(col) + IntToStr(r));
        b->SetColors(2, 1, clBlue);
        k.Set(*b);
        a->Navigation()->AllowFmtClipboard = true;
        a->SetColors(2, 1, clRed);
        a->SetFontStyles(2, 2, fsBold);
        Select(a, {1, 1, 2, 2});
        Drag(a, Centre(a, 2, 2), b, Centre(b, 1, 1));
        const bool taken = std::string(k.Dropped) != before;
        const bool whole = std::string(k.Dropped) == "11 21 -- 12 22 --";
        EXPECT_EQ(Cells(b, 2), k.Dropped);
        EXPECT_EQ(Cells(a, 2), whole ? "-- -- 31 -- -- 32" : "11 21 31 12 22 32")
            << "a move takes the source only when the grid took every cell";
        const bool bold = b->GetCellEx(2, 2) == u"22";
        EXPECT_EQ(b->GetColors(2, 1), taken ? clRed : clBlue);
        EXPECT_EQ(b->GetFontStyles(2, 2), bold ? fsBold : TFontStyles(0));
        EXPECT_EQ(undo.CanUndo(), taken);
        undo.Undo();
        EXPECT_EQ(Cells(b, 2), before);
        EXPECT_EQ(b->GetColors(2, 1), clBlue) << "the properties come back";
        EXPECT_FALSE(b->CellHasProperties(2, 2)) << "as none where there were none";
        EXPECT_FALSE(undo.CanUndo()) << "one step";
        if (taken) {
            undo.Redo();
            EXPECT_EQ(Cells(b, 2), k.Dropped);
            EXPECT_EQ(b->GetColors(2, 1), clRed);
            EXPECT_EQ(b->GetFontStyles(2, 2), bold ? fsBold : TFontStyles(0));
        }
        b->SetUndoRedo(nullptr);
    }
}

// A move whose drop could not write every dragged cell - a read-only cell, one the editing event
// refuses, a footer row, a column past a grid that does not grow - is answered as a copy: the drop
// writes what it may and the source keeps all its cells, whose values would otherwise be lost. A
// drop that writes every cell stays a move. Dragged as text and as a cell block alike, onto
// another grid and within the grid.
TEST_F(GridDragDrop, AMoveThatCouldNotWriteEveryCellKeepsItsSource)
{
    struct TCase {
        const char* Name;
        char Target;
        TPoint At;
        std::function<void(TDropGrid&)> Set;  // on the target
        const char* Dropped;  // the 2 x 2 cells from At on
        bool Moved;
    };
    const auto nothing = [](TDropGrid&) {};
    const TCase cases[] = {
        {"every cell written", 'B', {1, 1}, nothing, "11 21 12 22", true},
        {"a read-only cell",
         'B',
         {1, 1},
         [](TDropGrid& G) { G.GetCellProperties(1, 1)->ReadOnly = true; },
         "-- 21 12 22",
         false},
        {"a cell the editing event refuses",
         'B',
         {1, 1},
         [](TDropGrid& G) {
             G.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
                 CanEdit = !(ACol == 2 && ARow == 2);
             };
         },
         "11 21 12 --",
         false},
        {"a footer row",
         'B',
         {1, 4},
         [](TDropGrid& G) {
             G.SetFixedFooters(1);
             G.Navigation()->AllowClipboardRowGrow = false;
         },
         "11 21 -- --",
         false},
        {"a column past the grid",
         'B',
         {4, 1},
         [](TDropGrid& G) { G.Navigation()->AllowClipboardColGrow = false; },
         "11 -- 12 --",
         false},
        {"within the grid, every cell written", 'A', {3, 3}, nothing, "11 21 12 22", true},
        {"within the grid, a column past it",
         'A',
         {4, 3},
         [](TDropGrid& G) { G.Navigation()->AllowClipboardColGrow = false; },
         "11 -- 12 --",
         false},
    };
    for (const bool block : {false, true})
        for (const TCase& k : cases) {
            SCOPED_TRACE(std::string(block ? "cell block, " : "text, ") + k.Name);
            Rebuild();
            b->Navigation()->AllowClipboardAlways = false;
            b->SetOptions(b->Options() | goEditing);
            b->SetSelection({1, 1, 1, 1});
            TDropGrid* target = k.Target == 'A' ? a : b;
            k.Set(*target);
            a->Navigation()->AllowFmtClipboard = block;
            Select(a, {1, 1, 2, 2});
            Drag(a, Centre(a, 2, 2), target, Centre(target, k.At.X, k.At.Y));
            std::string dropped;
            for (Integer r = k.At.Y; r <= k.At.Y + 1; ++r)
                for (Integer col = k.At.X; col <= k.At.X + 1; ++col) {
                    const String t = target->GetCellEx(col, r);
                    dropped += (dropped.empty() ? "" : " ") + (t.empty() ? std::string("--") : Utf8(t));
                }
            EXPECT_EQ(dropped, k.Dropped);
            EXPECT_EQ(Cells(a, 2), k.Moved ? "-- -- 31 -- -- 32" : "11 21 31 12 22 32");
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back(), k.Moved ? "A OnOleDragStop 2" : "A OnOleDragStop 1") << "a copy when kept";
        }
}

// Rich text goes whole into one cell: a block of cells dragged with it arrives only in part, and
// its source keeps its cells; a single cell moves. Rows moved with OleRemoveRows stay where a
// cell of theirs was not written.
TEST_F(GridDragDrop, RichTextOfABlockAndRowsNotWrittenWholeKeepTheirSource)
{
    struct TCase {
        const char* Name;
        TGridRect From;
        const char* Source;  // A's cells 1..3 of rows 1 and 2
        const char* Stop;
    };
    const TCase cases[] = {
        {"a block", {1, 1, 2, 2}, "11 21 31 12 22 32", "A OnOleDragStop 1"},
        {"one cell", {2, 2, 2, 2}, "11 21 31 12 -- 32", "A OnOleDragStop 2"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        c->DragDropSettings()->SetOleDropRTF(true);
        Select(a, k.From);
        Drag(a, Centre(a, 2, 2), b, Centre(b, 3, 3));
        EXPECT_EQ(Utf8(b->GetCellEx(3, 3)), "22");
        EXPECT_EQ(Cells(a, 2), k.Source);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), k.Stop);
    }
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "rows with a cell not written" : "rows written whole");
        Rebuild();
        a->SetOptions(a->Options() | goRowSelect);
        a->DragDropSettings()->OleRemoveRows = true;
        b->Navigation()->AllowClipboardAlways = false;
        b->SetOptions(b->Options() | goEditing);
        if (readOnly) b->GetCellProperties(3, 3)->ReadOnly = true;
        Select(a, {1, 1, 4, 2});
        Drag(a, Centre(a, 2, 2), b, Centre(b, 1, 3));
        EXPECT_EQ(Row(b, 3, 1, 4), readOnly ? "11 21 -- 41" : "11 21 31 41");
        EXPECT_EQ(a->RowCount(), readOnly ? 6 : 4);
        EXPECT_EQ(Row(a, 1, 1, 4), readOnly ? "11 21 31 41" : "13 23 33 43");
    }
}

// One dropped file is taken by its extension, without case; two files, or another extension, are
// left alone.
TEST_F(GridDragDrop, OneDroppedFileLoadsByItsExtension)
{
    ScratchDir dir("grid_drag_files");
    writeBytes(dir / "data.csv", "p;q\r\nr;s\r\n");
    // Workbooks of both kinds: "a.csv.xls" holds ".csv" but is a workbook alone.
    const auto xls = [&dir](const char* Name, const char* A, const char* B) {
        runCommand(std::string("/usr/bin/python3 -c \"import xlwt; b = xlwt.Workbook(); s = b.add_sheet('S'); ") +
                   "s.write(0, 0, '" + A + "'); s.write(0, 1, '" + B + "'); b.save('" + (dir / Name).string() + "')\"");
    };
    xls("Book.XLS", "w", "v");
    xls("a.csv.xls", "y", "z");
    runCommand("/usr/bin/python3 -c \"import openpyxl; b = openpyxl.Workbook(); b.active['A1'] = 'k'; "
               "b.active['B1'] = 'l'; b.save('" +
               (dir / "book.xlsx").string() + "')\"");
    const bool workbook = std::filesystem::exists(dir / "Book.XLS") && std::filesystem::exists(dir / "a.csv.xls") &&
        std::filesystem::exists(dir / "book.xlsx");
    std::filesystem::create_directories(dir / "x.csv.d2");
    writeBytes(dir / "x.csv.d2" / "n.txt", "t;u\r\n");
    struct TCase {
        const char* Name;
        std::vector<std::string> Files;
        const char* First;  // cells (0,0) and (1,0) after the drop
        Log Events;
    };
    const auto at = [&dir](const char* Name) { return (dir / Name).string(); };
    std::vector<TCase> cases = {
        {"data.csv", {at("data.csv")}, "p q", {"B OnOleDropFile data.csv", "B OnOleDrop -1,-1 data.csv"}},
        {"a name holding .csv", {at("x.csv.d2/n.txt")}, "- -", {"B OnOleDropFile n.txt"}},
        {"two files", {at("data.csv"), at("data.csv")}, "- -", {}},
    };
    if (workbook) {
        cases.push_back({"Book.XLS", {at("Book.XLS")}, "w v", {"B OnOleDropFile Book.XLS", "B OnOleDrop -1,-1 Book.XLS"}});
        cases.push_back(
            {"a.csv.xls", {at("a.csv.xls")}, "y z", {"B OnOleDropFile a.csv.xls", "B OnOleDrop -1,-1 a.csv.xls"}});
        cases.push_back(
            {"book.xlsx", {at("book.xlsx")}, "k l", {"B OnOleDropFile book.xlsx", "B OnOleDrop -1,-1 book.xlsx"}});
    } else {
        ADD_FAILURE() << "python3-xlwt or python3-openpyxl is missing: no workbook to drop";
    }
    auto* panel = new TListBox(form);
    panel->SetParent(form);
    panel->SetBounds(10, 335, 200, 40);
    const std::vector<std::string>* files = nullptr;
    panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        Cardinal effect = 0;
        DoDragDrop(FileData(*files), new TESGDropSource, DROPEFFECT_COPY, effect);
    };
    h.ProcessMessages();
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        b->SetCellEx(0, 0, u"-");
        b->SetCellEx(1, 0, u"-");
        files = &k.Files;
        Drag(panel, {20, 20}, b, Centre(b, 2, 2));
        EXPECT_EQ(events, k.Events);
        EXPECT_EQ(Utf8(b->GetCellEx(0, 0)) + " " + Utf8(b->GetCellEx(1, 0)), k.First);
    }
}

// The drop target is registered once the window exists, again for a re-created window, and
// revoked when OleDropTarget goes off.
TEST_F(GridDragDrop, TheRegistrationFollowsTheWindowAndTheSetting)
{
    struct TCase {
        const char* Name;
        std::function<void()> Step;
        bool Registered;
        const char* Dropped;
    };
    const TCase cases[] = {
        {"set before the window existed", [] {}, true, "11"},
        {"the window re-created", [&] { b->RecreateWnd(); }, true, "11"},
        {"the window destroyed and made again", [&] { b->DestroyHandle(); }, true, "11"},
        {"switched off", [&] { b->DragDropSettings()->SetOleDropTarget(false); }, false, "--"},
        {"switched on again", [&] { b->DragDropSettings()->SetOleDropTarget(true); }, true, "11"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Step();
        h.ProcessMessages();
        b->HandleNeeded();
        EXPECT_EQ(b->DragDropSettings()->DropTargetRegistered(), k.Registered);
        b->SetCellEx(2, 2, u"");
        a->DragDropSettings()->OleCopyAlways = true;
        Select(a, {1, 1, 1, 1});
        Drag(a, Centre(a, 1, 1), b, Centre(b, 2, 2));
        EXPECT_EQ(Cells(b).substr(12, 2), k.Dropped);
    }
}

// A drag under way: the picture of the dragged cells follows the cursor 4 pixels right of and
// below it, and the arrow left of the target cell marks where the block lands.
TEST_F(GridDragDrop, ACellDragUnderWayShowsThePictureOfItsCellsAndTheDropArrow)
{
    Select(a, {1, 1, 2, 3});
    const TPoint p = a->ClientToScreen(Centre(a, 2, 2)), q = b->ClientToScreen(Centre(b, 2, 3));
    Integer overs = 0;
    bool seen = false;
    b->OnOleDragOver = [&](TObject*, Integer, Integer, bool&) {
        if (++overs != 2) return;
        // The arrows stand where the previous move put them, at the same cell.
        seen = true;
        ASSERT_NE(a->FOleMoveForm, nullptr);
        EXPECT_TRUE(a->FOleMoveForm->Visible());
        EXPECT_EQ(a->FOleMoveForm->BoundsRect().TopLeft(), (TPoint{q.X + 2 + 4, q.Y + 4}));
        EXPECT_TRUE(b->ArrowShown(arrLeft));
        const TPoint cell = b->ClientToScreen({b->CellRect(2, 3).Left, b->CellRect(2, 3).Top});
        EXPECT_EQ(b->ArrowWindows[arrLeft]->Left(), cell.X - 10);
        const TPoint origin = form->ClientToScreen({0, 0});
        h.Display().SaveScreenToPng({origin.X, origin.Y, origin.X + 880, origin.Y + 340},
                                    String(picturePath("grid_ole_drag.png").u16string()));
    };
    InjectMouse(TMouseAction::Move, p);
    InjectMouse(TMouseAction::Down, p);
    InjectMouse(TMouseAction::Move, {p.X + 5, p.Y});
    InjectMouse(TMouseAction::Move, {(p.X + q.X) / 2, (p.Y + q.Y) / 2});
    InjectMouse(TMouseAction::Move, q);
    InjectMouse(TMouseAction::Move, {q.X + 1, q.Y});
    InjectMouse(TMouseAction::Move, {q.X + 2, q.Y});
    InjectMouse(TMouseAction::Up, {q.X + 2, q.Y});
    h.ProcessMessages();
    EXPECT_TRUE(seen);
    EXPECT_EQ(a->FOleMoveForm, nullptr) << "the picture goes with the drag";
    EXPECT_EQ(Cells(b), "-- -- -- -- -- -- -- 11 21");
    EXPECT_TRUE(std::filesystem::exists(picturePath("grid_ole_drag.png")));
}

// The row the left arrow points at (its tip 5 pixels below its top), RowCount for the bottom of
// the last row; the pair of column arrows as "DU"; "" when none shows.
std::string Marker(TDropGrid* G)
{
    if (G->ArrowShown(arrDown) && G->ArrowShown(arrUp)) return "DU";
    if (!G->ArrowShown(arrLeft)) return "";
    const Integer y = G->ScreenToClient({0, G->ArrowWindows[arrLeft]->Top() + 5}).Y;
    for (Integer r = 0; r < G->RowCount(); ++r)
        if (G->CellRect(1, r).Top == y) return "L " + N(r);
    return G->CellRect(1, G->RowCount() - 1).Bottom == y ? "L " + N(G->RowCount()) : "L ?";
}

// One drag entering the grid and moving over a point of it: whether a drop may land, the cell
// OnOleDragOver hears and the marker.
TEST_F(GridDragDrop, WhereADragOverAGridMayLand)
{
    TMemoryStream block;
    block.Write("x", 1);
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        char Kind;  // t text, c column, f file, g cell block
        TPoint At;  // a cell; (-1,-1) below the last row, (-2,-2) right of the last column's header
        bool Allowed;
        const char* Heard;
        const char* Marker;
    };
    bool refuse = false;
    const auto nothing = [] {};
    const TCase cases[] = {
        {"text over a cell", nothing, 't', {2, 3}, true, "2,3", "L 3"},
        {"text over a header", nothing, 't', {2, 0}, false, "2,0", ""},
        {"refused by OnOleDragOver", [&] { refuse = true; }, 't', {2, 3}, false, "2,3", ""},
        {"text below the last row", nothing, 't', {-1, -1}, false, "1,-1", ""},
        {"text into the append zone",
         [&] {
             b->DragDropSettings()->OleEntireRows = true;
             b->DragDropSettings()->OleAppendRows = true;
         },
         't', {-1, -1}, true, "1,5", "L 6"},
        {"the header of a one-row grid with FixedRowAlways",
         [&] {
             b->FixedRowAlways = true;
             b->SetRowCount(1);
         },
         't', {2, 0}, true, "2,0", "L 1"},
        {"a one-row grid without FixedRowAlways: its row holds data", [&] { b->SetRowCount(1); }, 't', {2, 0}, true,
         "2,0", "L 0"},
        {"the header of a longer grid with FixedRowAlways", [&] { b->FixedRowAlways = true; }, 't', {2, 0}, false,
         "2,0", ""},
        {"a column over a header", nothing, 'c', {3, 0}, true, "3,0", "DU"},
        {"a column over a cell", nothing, 'c', {3, 3}, false, "3,3", ""},
        {"a column right of the last column", nothing, 'c', {-2, -2}, true, "5,0", "DU"},
        {"files below the rows", nothing, 'f', {-1, -1}, true, "1,-1", ""},
        {"a cell block over a header", nothing, 'g', {2, 0}, true, "2,0", "L 0"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        Rebuild();
        refuse = false;
        k.Set();
        std::string heard = "none";
        b->OnOleDragOver = [&](TObject*, Integer ARow, Integer ACol, bool& Allow) {
            heard = N(ACol) + "," + N(ARow);
            if (refuse) Allow = false;
        };
        TOlePtr<IDataObject> data;
        if (k.Kind == 't') data = new TSourceDataObject(u"x", nullptr, -1, u"");
        if (k.Kind == 'c') data = new TSourceDataObject(u"", nullptr, 2, u"");
        if (k.Kind == 'g') data = new TSourceDataObject(u"x", &block, -1, u"");
        if (k.Kind == 'f') data = FileData({"/tmp/a.csv"});
        TPoint at = k.At.X >= 0 ? Centre(b, k.At.X, k.At.Y) : TPoint{};
        if (k.At.X == -1) at = {Centre(b, 1, 0).X, b->CellRect(1, b->RowCount() - 1).Bottom + 12};
        if (k.At.X == -2) at = {b->CellRect(4, 0).Right + 20, Centre(b, 1, 0).Y};
        at = b->ClientToScreen(at);
        Cardinal effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        IDropTarget& target = *b->FGridDropTarget.get();
        ASSERT_EQ(target.DragEnter(data.get(), 0, at, effect), S_OK);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(target.DragOver(0, at, effect), S_OK);
        EXPECT_EQ(effect != DROPEFFECT_NONE, k.Allowed);
        EXPECT_EQ(heard, k.Heard);
        EXPECT_EQ(Marker(b), k.Marker);
        target.DragLeave();
        EXPECT_EQ(Marker(b), "") << "leaving hides the arrows";
    }
}

// Moving over the edge of the view scrolls: rows on every move, columns once per grid-timer tick.
TEST_F(GridDragDrop, ADragAtTheViewsEdgeScrollsRowsOnEveryMoveColumnsOncePerTick)
{
    b->SetRowCount(60);
    b->SetColCount(40);
    h.ProcessMessages();
    TOlePtr<IDataObject> data(new TSourceDataObject(u"x", nullptr, -1, u""));
    IDropTarget& target = *b->FGridDropTarget.get();
    Cardinal effect = DROPEFFECT_MOVE;
    target.DragEnter(data.get(), 0, b->ClientToScreen(Centre(b, 2, 2)), effect);
    const auto over = [&](TPoint Client) {
        Cardinal e = DROPEFFECT_MOVE;
        target.DragOver(0, b->ClientToScreen(Client), e);
        return N(b->TopRow()) + "/" + N(b->LeftCol());
    };
    // The partly shown row below the whole ones, the partly shown column right of them.
    const auto nextRow = [&] {
        const TRect r = b->CellRect(2, b->TopRow() + b->VisibleRowCount());
        return TPoint{(r.Left + r.Right) / 2, r.Top + 2};
    };
    const auto nextCol = [&] {
        const TRect r = b->CellRect(b->LeftCol() + b->VisibleColCount(), 3);
        return TPoint{r.Left + 2, (r.Top + r.Bottom) / 2};
    };
    b->FTimerTicks = 1;
    EXPECT_EQ(over(nextRow()), "2/1");
    EXPECT_EQ(over(nextRow()), "3/1") << "every move";
    EXPECT_EQ(over(Centre(b, 2, 0)), "2/1") << "over the header row";
    b->FTimerTicks = 0;
    EXPECT_EQ(over(nextCol()), "2/2");
    EXPECT_EQ(over(nextCol()), "2/2") << "once per tick";
    h.Advance(500);
    EXPECT_EQ(over(nextCol()), "2/3");
    h.Advance(500);
    EXPECT_EQ(over(Centre(b, 0, 3)), "2/2") << "over the fixed column";
    b->SetFixedRows(0);
    b->FTimerTicks = 1;
    EXPECT_EQ(over({Centre(b, 2, 2).X, 3}), "1/2") << "near the top without fixed rows";
    target.DragLeave();
}

}  // namespace
}  // namespace gw::test
