// TExtColumnGrid: the column collection kept in step with the grid, and the per-cell questions
// answered from the column first.
#include "grid/model/ext_column_grid.h"

#include "grid/foundation/bands.h"
#include "grid/foundation/cell_properties.h"
#include "grid/model/column_stream.h"
#include "grid/model/control_look.h"
#include "platform/graphics/brush.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/ui/menus.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Keeps one settings item for each real column while the string grid's columns are counted,
// inserted, removed, moved and grouped. Such a change runs in the string grid first, and the items
// are then matched to what it did, in most paths with FNoRecursiveUpdate raised on the collection.
// Two numberings meet here: displayed columns, and real columns, which count the hidden ones too
// and index the items; RealColIndex and DisplColIndex convert between them. Group and UnGroup
// carry one item's settings across in FSaveCol. Streaming and the pop-up menus work on the same
// items.
TExtColumnGrid::TExtColumnGrid(TComponent* AOwner) : TExtStringGrid(AOwner)
{
    FColumnCollection = CreateColumns();
    {
        const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
        SyncColumnCount();
    }
    FCellGraphic = std::make_unique<TCellGraphic>();
    FSaveCol = std::make_unique<TGridColumnItem>(nullptr);
}

TExtColumnGrid::~TExtColumnGrid()
{
    // reset empties the pointer before it deletes the collection, so a call that comes back into
    // the grid meanwhile finds null, which SyncColumnCount, ColWidthsChanged, Notification and
    // ItemOf test for.
    FColumnCollection.reset();
    FCellGraphic.reset();
    FSaveCol.reset();
}

// The constructor calls this while the object is still a TExtColumnGrid, so that call gets this
// version and not a derived class's override.
std::unique_ptr<TGridColumnCollection> TExtColumnGrid::CreateColumns()
{
    return std::make_unique<TGridColumnCollection>(this);
}

void TExtColumnGrid::Loaded()
{
    TExtStringGrid::Loaded();
    SyncColumnCount();
    FColumnCollection->SetOrganization();
}

void TExtColumnGrid::SetColCount(Integer Value)
{
    TExtStringGrid::SetColCount(Value);
    const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
    SyncColumnCount();
}

// Works at the end of the collection only: with 5 items and 3 real columns, items 4 and 3 go. A
// change in the middle must therefore insert or delete its own items first, or later columns would
// end up with their neighbours' settings.
void TExtColumnGrid::SyncColumnCount()
{
    if (!FColumnCollection) return;
    const Integer total = ColCount() + NumHiddenColumns();
    while (FColumnCollection->Count() < total) FColumnCollection->Add();
    while (FColumnCollection->Count() > total) FColumnCollection->Delete(FColumnCollection->Count() - 1);
    if (!IsDesigning()) return;
    // At design time the first row below the fixed ones shows the column numbers as sample text.
    for (Integer i = 0; i < ColCount(); ++i) SetGridCell(i, FixedRows(), u"Column " + IntToStr(i));
}

TGridColumnItem* TExtColumnGrid::GetColumnByName(const String& AValue) const
{
    for (Integer i = 0; i < FColumnCollection->Count(); ++i)
        if (FColumnCollection->Items(i)->Name == AValue) return FColumnCollection->Items(i);
    return nullptr;
}

void TExtColumnGrid::UpdateColumnHeaders()
{
    if (FixedRows() == 0) return;
    TStringList* headers = ColumnHeaders();
    const TUpdateScope update(*headers);
    headers->Clear();
    // The loop counts items, so hidden columns get a header entry too. Row 0 only fills an item's
    // header that is still empty; a header already set wins over the cell's text.
    for (Integer i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem* item = FColumnCollection->Items(i);
        const String cell = GetGridCell(i, 0);
        if (item->Header().empty() && !cell.empty()) item->SetHeaderField(cell);
        headers->Add(item->Header());
    }
}

void TExtColumnGrid::ColumnHeadersChanged()
{
    const TStringList* headers = ColumnHeaders();
    // The shorter of the two lists sets the limit: with 5 items and 3 headers, items 3 and 4 keep
    // the header they had.
    const Integer n = std::min(FColumnCollection->Count(), headers->Count());
    for (Integer i = 0; i < n; ++i) FColumnCollection->Items(i)->SetHeaderField(headers->Strings(i));
}

Integer TExtColumnGrid::GetAllColWidths(Integer ACol) const
{
    if (IsHiddenColumn(ACol)) return FColumnVisibility.StoredWidth(RealCol(ACol));
    const Integer displ = DisplColIndex(ACol);
    // A column that is neither hidden nor within the displayed range answers the default width
    // instead of failing.
    return displ >= 0 && displ < ColCount() ? ColWidths(displ) : DefaultColWidth();
}

void TExtColumnGrid::SetAllColWidths(Integer ACol, Integer Value)
{
    // A hidden column takes the width as the one it comes back with: hidden again with it.
    if (Integer kept = 0; FColumnVisibility.Show(RealCol(ACol), kept)) {
        FColumnVisibility.Hide(RealCol(ACol), Value);
        return;
    }
    const Integer displ = DisplColIndex(ACol);
    if (displ >= 0 && displ < ColCount()) SetColWidths(displ, Value);
}

void TExtColumnGrid::ColWidthsChanged()
{
    TExtStringGrid::ColWidthsChanged();
    // During loading the items keep the widths they hold, and they are not written to while the
    // grid is being destroyed.
    if (!FColumnCollection || IsLoading() || FDestroying) return;
    for (Integer c = 0; c < ColCount(); ++c) {
        // The grid's widths go by displayed column and the items by real column. Hidden columns
        // are not visited, so their items keep their width.
        const Integer r = RealColIndex(c);
        if (r < FColumnCollection->Count()) FColumnCollection->Items(r)->SetWidthField(ColWidths(c));
    }
}

void TExtColumnGrid::AllCellsChanged()
{
    TExtStringGrid::AllCellsChanged();
    const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
    SyncColumnCount();
}

// As many items come as the string grid made columns: it refuses an index where no column can go.
void TExtColumnGrid::InsertCols(Integer ColIndex, Integer CCount)
{
    const Integer before = ColCount() + NumHiddenColumns();
    TExtStringGrid::InsertCols(ColIndex, CCount);
    // Counting before and after gives the true number: if 3 columns are asked for and none can be
    // made, made is 0 and no item is inserted.
    const Integer made = ColCount() + NumHiddenColumns() - before;
    const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
    // An index past the end appends. Each new item goes in at the same place, so the items that
    // were there move up by the number made.
    const Integer at = std::clamp(ColIndex, 0, FColumnCollection->Count());
    for (Integer i = 0; i < made; ++i) FColumnCollection->Insert(at);
}

// As many items go as the string grid took columns: it may have cut the count.
void TExtColumnGrid::RemoveCols(Integer ColIndex, Integer CCount)
{
    const Integer before = ColCount() + NumHiddenColumns();
    TExtStringGrid::RemoveCols(ColIndex, CCount);
    const Integer gone = before - (ColCount() + NumHiddenColumns());
    const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
    // The index stays put because the later items slide down after each deletion: with ColIndex 2
    // and 3 columns gone, the former items 2, 3 and 4 are deleted.
    for (Integer i = 0; i < gone && ColIndex >= 0 && ColIndex < FColumnCollection->Count(); ++i)
        FColumnCollection->Delete(ColIndex);
    // Evens out a difference that is left when the loop stopped early at the end of the
    // collection.
    SyncColumnCount();
}

void TExtColumnGrid::Group(Integer ColIndex)
{
    // Grouping again ungroups first, which puts the kept item back: the item to keep now is the
    // one the ungrouped grid has at ColIndex, not the grouped grid's.
    if (FGroupColumn > 0 && ColIndex >= FixedCols() && ColIndex > 0) UnGroup();
    if (ColIndex >= 0 && ColIndex < FColumnCollection->Count())
        FSaveCol->AssignAll(*FColumnCollection->Items(ColIndex));
    // The copy in FSaveCol has to be complete before this call, since grouping changes the
    // columns; UnGroup later writes it back to the item at the grouped index.
    TExtStringGrid::Group(ColIndex);
}

void TExtColumnGrid::UnGroup()
{
    // Read before the string grid ungroups, so that the index does not depend on what that call
    // leaves in FGroupColumn.
    const Integer grouped = FGroupColumn;
    TExtStringGrid::UnGroup();
    if (grouped >= 0 && grouped < FColumnCollection->Count()) FColumnCollection->Items(grouped)->AssignAll(*FSaveCol);
}

// The item itself moves, so that it keeps every setting.
void TExtColumnGrid::ColumnMoved(Integer FromIndex, Integer ToIndex)
{
    const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
    const Integer top = TopRow();
    // Both real indexes are taken before the string grid handles the move, while the numbering
    // still fits the order of the items.
    const Integer realFrom = RealColIndex(FromIndex);
    const Integer realTo = RealColIndex(ToIndex);
    TExtStringGrid::ColumnMoved(FromIndex, ToIndex);
    {
        BeginUpdate();
        const TScopeExit end([this] { EndUpdate(); });
        // Declared after the scope exit, so it is undone first: IsColMoving is back to its former
        // answer when EndUpdate runs.
        const TTemporaryChange moving(FColMoving, true);
        const Integer count = FColumnCollection->Count();
        if (realFrom >= 0 && realFrom < count && realTo >= 0 && realTo < count)
            FColumnCollection->Items(realFrom)->SetIndex(realTo);
        // Moving the item may scroll the grid; the row that was on top before the move is put
        // back.
        if (TopRow() != top) SetTopRow(top);
    }
    // The handler gets real column indexes. It runs after EndUpdate, but with FNoRecursiveUpdate
    // still raised, as that guard lasts to the end of the method.
    if (OnAfterColumnMoved) OnAfterColumnMoved(this, realFrom, realTo);
}

void TExtColumnGrid::ChangeScale(Integer M, Integer D)
{
    TExtStringGrid::ChangeScale(M, D);
    // Design-time fonts keep their size, and a ratio of 1 or a zero divisor leaves nothing to
    // scale.
    if (IsDesigning() || M == D || D == 0) return;
    const auto scale = [M, D](TFont* F) {
        // The product is formed in floating point and rounded to the nearest size: at 120/96, size
        // 8 becomes 10 and size 9 becomes 11 (from 11.25).
        F->SetSize(static_cast<Integer>(std::lround(static_cast<double>(F->Size()) * M / D)));
    };
    // Every item: they stand for the real columns, hidden ones included.
    for (Integer i = 0; i < FColumnCollection->Count(); ++i) {
        scale(FColumnCollection->Items(i)->Font());
        scale(FColumnCollection->Items(i)->HeaderFont());
    }
}

void TExtColumnGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TExtStringGrid::Notification(AComponent, Operation);
    // Items hold plain pointers to components they do not own. A component being removed is
    // cleared from each item that names it, or a later click or edit would use a freed object.
    if (Operation != opRemove || !FColumnCollection) return;
    for (Integer i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem* item = FColumnCollection->Items(i);
        if (item->EditLink() == AComponent) item->SetEditLink(nullptr);
        if (item->ColumnPopup() == AComponent) item->SetColumnPopup(nullptr);
    }
}

// One byte for each part, highest first; GetVersionString shifts and masks them back into 3.1.3.1.
Integer TExtColumnGrid::GetVersionNr() const { return (3 << 24) | (1 << 16) | (3 << 8) | 1; }

String TExtColumnGrid::GetVersionString() const
{
    const Integer v = GetVersionNr();
    return IntToStr(v >> 24) + u"." + IntToStr((v >> 16) & 0xFF) + u"." + IntToStr((v >> 8) & 0xFF) + u"." +
        IntToStr(v & 0xFF) + u" Aug, 2012";
}

// ---- the column stream ----

void TExtColumnGrid::SaveColumnsToStream(TStream* Stream) const
{
    Stream->WriteBuffer(WriteColumnStream(*FColumnCollection));
}

// Read into a spare collection first: only a whole, good stream replaces the columns. Every
// property is taken (AssignAll), the three that Assign leaves out too.
void TExtColumnGrid::LoadColumnsFromStream(TStream* Stream)
{
    const std::string bytes = Stream->ReadRest();
    TGridColumnCollection spare(nullptr);
    TComponent* const owner = Owner();
    // The stream refers to components by name, and they are looked up in the grid's owner; without
    // an owner no name is found. A failure raised here leaves the method before Clear, with the
    // present columns untouched.
    ReadColumnStream(bytes, spare, [owner](const String& Name) -> TComponent* {
        return owner != nullptr ? owner->FindComponent(Name) : nullptr;
    });
    {
        const TTemporaryChange guard(FColumnCollection->FNoRecursiveUpdate, true);
        const TUpdateScope update(*FColumnCollection);
        FColumnCollection->Clear();
        for (Integer i = 0; i < spare.Count(); ++i) {
            TGridColumnItem* item = FColumnCollection->Insert(FColumnCollection->Count());
            item->AssignAll(*spare.Items(i));
        }
    }
    Invalidate();
}

// ---- pop-up menus ----

void TExtColumnGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtStringGrid::MouseDown(Button, Shift, X, Y);
    Integer col = -1;
    Integer row = -1;
    MouseToCell(X, Y, col, row);
    // A click outside the cells has no column to ask for a menu.
    if (col < 0 || row < 0) return;
    ColumnPopupClick(Button, col, row);
}

// ACol is the displayed column: the menu is that of its real column's item.
void TExtColumnGrid::ColumnPopupClick(TMouseButton Button, Integer ACol, Integer ARow)
{
    TGridColumnItem* item = ItemOf(RealColIndex(ACol));
    if (item == nullptr || item->ColumnPopup() == nullptr) return;
    const TColumnPopupType type = item->ColumnPopupType;
    const bool left = type == cpFixedCellsLClick || type == cpNormalCellsLClick || type == cpAllCellsLClick;
    // The first test wants the left button exactly for the left-click types. A middle button would
    // pass it for a right-click type, so the second test turns it away.
    if ((Button == mbLeft) != left || (Button != mbLeft && Button != mbRight)) return;
    TPopupMenu* menu = item->ColumnPopup();
    // Called before the area is checked, so the handler also runs for a click on cells where this
    // type opens no menu. It can change the menu's contents, but the pointer is passed by value
    // and the same menu opens.
    if (OnColumnPopup) OnColumnPopup(this, ACol, ARow, menu);
    const bool fixedType = type == cpFixedCellsRClick || type == cpFixedCellsLClick;
    const bool normalType = type == cpNormalCellsRClick || type == cpNormalCellsLClick;
    const bool header = ARow < FixedRows();
    // The all-cells types are neither fixed nor normal and so open everywhere. Only the row
    // decides what is a header: a fixed column's cell below the fixed rows counts as normal.
    if ((header && !normalType) || (!header && !fixedType)) {
        const TRect r = CellRect(ACol, ARow);
        const TPoint p = ClientToScreen(TPoint{r.Left, r.Bottom});
        menu->Popup(p.X, p.Y);
    }
}

}  // namespace gw
