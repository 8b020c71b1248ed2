// TListView: item list, single selection, keys, scrolling by rows and the report drawing.
#include "platform/controls/list_view.h"

#include "platform/graphics/frame_controls.h"

#include <algorithm>

namespace gw {

// --- TListItem -------------------------------------------------------------------------------------------

TListItem::TListItem(TListView* Owner) : m_owner(Owner), m_subItems(std::make_unique<TStringList>()) {}

// An item knows its position only by searching the view's list, so this costs a linear scan. Once
// DeleteItem has cleared the owner, the answer is -1.
Integer TListItem::Index() const { return m_owner ? m_owner->IndexOf(this) : -1; }

// An item in a view hands the change to SelectionChanged, which keeps at most one item selected
// and raises the events. A detached item just flips its own flag.
void TListItem::SetSelected(bool Value)
{
    if (m_selected == Value) return;
    if (m_owner)
        m_owner->SelectionChanged(this, Value);
    else
        m_selected = Value;
}

// --- TListView ---------------------------------------------------------------------------------------------

TListView::TListView(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TListView::~TListView() = default;

TListColumn* TListView::AddColumn(const String& Caption, Integer Width)
{
    auto c = std::make_unique<TListColumn>();
    c->Caption = Caption;
    c->Width = Width;
    m_columns.push_back(std::move(c));
    Invalidate();
    // The column lives in its own allocation, so the returned pointer stays valid when later
    // additions make the vector grow.
    return m_columns.back().get();
}

TListItem* TListView::AddItem(const String& Caption) { return InsertItem(ItemCount(), Caption); }

TListItem* TListView::InsertItem(Integer Index, const String& Caption)
{
    // Positions outside the list are pulled to its ends: with 3 items, -1 inserts at 0 and 9
    // appends at 3.
    Index = std::clamp(Index, 0, ItemCount());
    auto item = std::make_shared<TListItem>(this);
    item->Caption = Caption;
    TListItem* raw = item.get();
    m_items.insert(m_items.begin() + Index, std::move(item));
    Invalidate();
    return raw;
}

void TListView::DeleteItem(Integer Index)
{
    if (Index < 0 || Index >= ItemCount()) return;
    // This reference keeps the item alive through the handler and past the erase, so the writes to
    // it below remain valid.
    const std::shared_ptr<TListItem> item = m_items[std::size_t(Index)];
    const TFreeWatch watch(*this);
    // Deselecting comes first, while the item is still in the list, so the handler can still ask
    // for its Index.
    item->SetSelected(false);
    // The deselection's handler may have moved or deleted the item, or freed the view.
    if (watch.Freed()) return;
    const Integer at = IndexOf(item.get());
    if (at < 0) return;
    m_items.erase(m_items.begin() + at);
    // A holder of the item now sees it as detached. SelectionChanged relies on this to notice that
    // a handler deleted the item it was about to select.
    item->m_owner = nullptr;
    // The handler may have selected the item again; the flag is cleared directly, without another
    // event.
    item->m_selected = false;
    // No rows left empty below the last while rows lie scrolled out above.
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, ItemCount() - VisibleRowCount()));
    Invalidate();
}

void TListView::ClearItems()
{
    while (ItemCount() > 0) DeleteItem(ItemCount() - 1);
    m_topIndex = 0;
}

// Compares addresses without reading through Item, so null or a pointer to an item already gone
// simply gives -1.
Integer TListView::IndexOf(const TListItem* Item) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == Item) return Integer(i);
    return -1;
}

// The flags in the items are the only record of the selection, so inserting and deleting rows
// leaves no stored index to correct.
TListItem* TListView::Selected() const
{
    for (const auto& i : m_items)
        if (i->m_selected) return i.get();
    return nullptr;
}

void TListView::SetSelected(TListItem* Item)
{
    if (Item)
        Item->SetSelected(true);
    else if (TListItem* s = Selected())
        s->SetSelected(false);
}

Integer TListView::ItemIndex() const
{
    TListItem* s = Selected();
    return s ? IndexOf(s) : -1;
}

// Any index outside the list, such as -1, clears the selection.
void TListView::SetItemIndex(Integer Value) { SetSelected(Value >= 0 && Value < ItemCount() ? Items(Value) : nullptr); }

std::shared_ptr<TListItem> TListView::Hold(const TListItem* Item) const
{
    const Integer i = IndexOf(Item);
    return i < 0 ? nullptr : m_items[std::size_t(i)];
}

void TListView::NotifySelection(TListItem* Item, bool Selected)
{
    // A copy: the handler may assign another one while it runs.
    if (const TLVSelectItemEvent handler = OnSelectItem) handler(this, Item, Selected);
}

// With A selected, selecting B clears A, reports (A, false), finds nothing else selected, then
// sets B, scrolls to it and reports (B, true). Deselecting skips the loop.
void TListView::SelectionChanged(TListItem* Item, bool Value)
{
    const std::shared_ptr<TListItem> item = Hold(Item);
    // One selected item: selecting another deselects the former first. Its handler may
    // select yet another one, or delete this one, which the loop sees.
    const TFreeWatch watch(*this);
    while (TListItem* old = Value ? Selected() : nullptr) {
        // A handler has already selected this item through a nested call, which also reported it.
        if (old == Item) return;
        const std::shared_ptr<TListItem> held = Hold(old);
        // Cleared before the notification, so the handler sees the new state and a nested
        // selection does not report this item again.
        old->m_selected = false;
        NotifySelection(old, false);
        // Freed is tested first: only a living view may go on to its own members.
        if (watch.Freed() || Item->m_owner != this) return;
    }
    if (Item->m_selected == Value) return;
    Item->m_selected = Value;
    if (Value) MakeVisible(IndexOf(Item));
    Invalidate();
    // Comes last because the handler may free the view; no member is touched afterwards.
    NotifySelection(Item, Value);
}

Integer TListView::HeaderHeight() const
{
    if (!ShowColumnHeaders || ViewStyle != vsReport) return 0;
    TCanvas& c = *Canvas();
    // Text is measured in the canvas's current font, so the view's own font has to be set first.
    c.Font()->Assign(Font());
    return c.TextHeight(u"Wg") + 6;
}

Integer TListView::RowHeight() const
{
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    return c.TextHeight(u"Wg") + 3;
}

// Counts whole rows between the 2-pixel borders: a client height of 150, a header of 19 and rows
// of 16 give 127 / 16 = 7. It is at least 1, even in a view too small for a row.
Integer TListView::VisibleRowCount() const
{
    return std::max(1, (ClientHeight() - 4 - HeaderHeight()) / std::max(1, RowHeight()));
}

// Scrolls no further than needed and leaves repainting to the caller. With 7 visible rows and top
// row 0, index 9 gives 9 - 7 + 1 = 3, so rows 3 to 9 show.
void TListView::MakeVisible(Integer Index)
{
    if (Index < 0) return;
    if (Index < m_topIndex)
        m_topIndex = Index;
    else if (Index >= m_topIndex + VisibleRowCount())
        m_topIndex = Index - VisibleRowCount() + 1;
}

TRect TListView::ItemRect(Integer Index) const
{
    // Rows below the client area still get a rectangle, so loops over the rows stop at the
    // client's bottom themselves.
    if (Index < m_topIndex || Index >= ItemCount()) return {};
    Integer top = 2 + HeaderHeight() + (Index - m_topIndex) * RowHeight();
    return Rect(2, top, ClientWidth() - 2, top + RowHeight());
}

TListItem* TListView::GetItemAt(Integer X, Integer Y) const
{
    for (Integer i = m_topIndex; i < ItemCount(); ++i) {
        TRect r = ItemRect(i);
        if (r.Top >= ClientHeight()) break;
        if (PtInRect(r, {X, Y})) return Items(i);
    }
    return nullptr;
}

void TListView::Paint()
{
    TCanvas& c = *Canvas();
    TRect client = ClientRect();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(client);
    c.Font()->Assign(Font());
    Integer hh = HeaderHeight();
    // Header buttons.
    Integer x = 2;
    for (const auto& col : m_columns) {
        if (hh > 0) {
            TRect h = Rect(x, 2, x + col->Width, 2 + hh);
            c.Brush()->SetColor(clBtnFace);
            c.Brush()->SetStyle(bsSolid);
            c.FillRect(h);
            TRect e = h;
            DrawEdge(c, e, EDGE_RAISED, BF_RECT | BF_SOFT);
            c.Brush()->SetStyle(bsClear);
            c.Font()->SetColor(clBtnText);
            TRect t = h;
            InflateRect(t, -4, 0);
            c.DrawText(col->Caption, t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        x += col->Width;
    }
    // Rows.
    for (Integer i = m_topIndex; i < ItemCount(); ++i) {
        // ItemRect assigns the view's font to the canvas while measuring, so the row's text colour
        // is set after this call.
        TRect row = ItemRect(i);
        // Only the top is tested, so a last row that fits partly is drawn although VisibleRowCount
        // leaves it out.
        if (row.Top >= client.Bottom) break;
        TListItem* item = Items(i);
        bool selected = item->Selected();
        TColor text = Enabled() ? clWindowText : clGrayText;
        if (selected) {
            c.Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
            c.Brush()->SetStyle(bsSolid);
            TRect fill = row;
            // Without RowSelect only the first column is highlighted; the focus rectangle below
            // still spans the row.
            if (!RowSelect && !m_columns.empty()) fill.Right = fill.Left + m_columns[0]->Width;
            c.FillRect(fill);
            if (Focused()) text = clHighlightText;
        }
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetColor(text);
        Integer cx = 2;
        for (std::size_t k = 0; k < m_columns.size(); ++k) {
            // Column 0 shows the caption and column k sub-item k - 1; a row with too few sub-items
            // leaves the cell blank.
            String s = k == 0
                ? item->Caption
                : (Integer(k) - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(Integer(k) - 1) : String());
            TRect cell = Rect(cx + 4, row.Top, cx + m_columns[k]->Width - 4, row.Bottom);
            Cardinal align = m_columns[k]->Alignment == taRightJustify ? DT_RIGHT
                : m_columns[k]->Alignment == taCenter                  ? DT_CENTER
                                                                       : DT_LEFT;
            c.DrawText(s, cell, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            cx += m_columns[k]->Width;
        }
        if (GridLines) {
            c.Pen()->SetColor(clBtnFace);
            c.MoveTo(row.Left, row.Bottom - 1);
            c.LineTo(row.Right, row.Bottom - 1);
        }
        if (selected && Focused()) {
            c.Brush()->SetStyle(bsSolid);
            c.DrawFocusRect(row);
        }
    }
    // The frame is drawn last, over header cells or text that reach into the border.
    TRect frame = client;
    DrawEdge(c, frame, EDGE_SUNKEN, BF_RECT);
}

void TListView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft || Button == mbRight) {
        const TFreeWatch watch(*this);
        // The selection changes before the inherited handling runs. A click beside the rows keeps
        // the current selection.
        if (TListItem* item = GetItemAt(X, Y)) SetSelected(item);
        if (watch.Freed()) return;  // the selection's handler freed the view
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TListView::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomControl::KeyDown(Key, Shift);
    if (watch.Freed() || ItemCount() == 0) return;
    // With nothing selected this is -1: Down and Up both go to row 0, and Page Down counts from
    // row 0.
    Integer i = ItemIndex();
    switch (Key) {
    case VK_DOWN: i = std::min(ItemCount() - 1, i + 1); break;
    case VK_UP: i = std::max(0, i - 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = ItemCount() - 1; break;
    // A page is one row less than the visible count, so one row stays as context: with 7 visible
    // rows, 0 goes to 6, then 12.
    case VK_NEXT: i = std::min(ItemCount() - 1, std::max(0, i) + VisibleRowCount() - 1); break;
    case VK_PRIOR: i = std::max(0, i - VisibleRowCount() + 1); break;
    default: return;
    }
    // The key counts as handled even if the selection is already at the end. SetItemIndex follows
    // as the last step, since its handler may free the view.
    Key = 0;
    SetItemIndex(i);
}

}  // namespace gw
