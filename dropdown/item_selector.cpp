// The item selector's panel and host: arrangement, painting, hit tests, selection and scrolling.
#include "dropdown/item_selector.h"

#include "grid/foundation/gradients.h"
#include "grid/foundation/markup_text.h"
#include "grid/foundation/text_placement.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/window_canvas.h"

#include <algorithm>

namespace gw {

namespace {

// The extent of a caption as mark-up, measured in a 1000 x 500 rectangle.
TSize MeasureCaption(TCanvas& Canvas, const String& Caption, TImageList* Images)
{
    // The false flag asks for the extent alone; DrawCaption passes true when the text is to be
    // drawn.
    TSize Size{};
    DrawMarkupTextInRect(Canvas, Caption, Rect(0, 0, 1000, 500), Images, false, 0, Size);
    return Size;
}

// The panel's constructor calls this while it initialises its host pointer, so a panel with a
// wrong or null owner is never completed and its methods can use the host without a test.
TExtCustomItemSelector* HostOf(TComponent* AOwner)
{
    auto* Host = dynamic_cast<TExtCustomItemSelector*>(AOwner);
    if (!Host) throw Exception(u"Invalid parent");
    return Host;
}

}  // namespace

// Returns the index a step leads to, or -1 when there is none. Among 5 entries, 2 steps forward to
// 3, while 4 has no next one and gives -1. With nothing current, a step in either direction starts
// at entry 0.
Integer StepTarget(Integer Current, Integer Count, Integer Delta)
{
    if (Count <= 0) return -1;
    if (Current < 0) return 0;
    // An entry whose item the program has taken away since stands just past the items left: a
    // step back from further out would ask for an item that is gone too, and no key would move.
    const Integer Target = std::min(Current, Count) + Delta;
    // With 3 entries left and a Current of 7, a step back gives 3 - 1 = 2, the last one.
    return Target >= 0 && Target < Count ? Target : -1;
}

// --- the panel -------------------------------------------------------------------------------

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner), FExtItemSelector(HostOf(AOwner))
{
    // Cells that are neither hot nor selected are filled with Color(), so this lets them follow
    // the host's background.
    SetParentColor(true);
}

TSelectorItems* TCustomItemSelector::Items() const { return FExtItemSelector->Items(); }

Integer TCustomItemSelector::Count() const { return Items()->Count(); }

void TCustomItemSelector::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // MouseLeft passes the message on to the base class itself, so it must not reach the default
    // branch as well.
    case CM_MOUSELEAVE: MouseLeft(Message); return;
    default: TCustomControl::Dispatch(Message);
    }
}

TCustomItemSelector::TContent TCustomItemSelector::ContentOf(const TSelectorItem& I, TSize& Size) const
{
    const TExtCustomItemSelector& H = *FExtItemSelector;
    // The order decides: a colour selector shows its box whatever pictures the item has, and an
    // item's own picture goes before its image list entry.
    if (H.SelectorType() == stColor) {
        Size = {H.ColorBoxWidth(), H.ColorBoxHeight()};
        return TContent::Box;
    }
    if (I.HasPicture()) {
        Size = {I.Image()->Width(), I.Image()->Height()};
        return TContent::Picture;
    }
    if (H.Images() && I.ImageIndex() >= 0) {
        Size = {H.Images()->Width(), H.Images()->Height()};
        return TContent::ListImage;
    }
    Size = {0, 0};
    return TContent::None;
}

// Raises the two running maxima, which are kept apart: the largest content and the largest caption
// may come from different items. Content is measured here for stImage alone, as GetItemSize has
// already entered the box size for stColor.
void TCustomItemSelector::MeasureItem(const TSelectorItem& I, TSize& Content, TSize& Caption)
{
    if (FExtItemSelector->SelectorType() == stImage) {
        TSize S{};
        if (ContentOf(I, S) != TContent::None) {
            Content.cx = std::max(Content.cx, S.cx);
            Content.cy = std::max(Content.cy, S.cy);
        }
    }
    const TSize T = MeasureCaption(*Canvas(), I.Caption(), FExtItemSelector->Images());
    Caption.cx = std::max(Caption.cx, T.cx);
    Caption.cy = std::max(Caption.cy, T.cy);
}

void TCustomItemSelector::GetItemSize(TSize& Size)
{
    const TExtCustomItemSelector& H = *FExtItemSelector;
    // A handler replaces the whole measurement. From ArrangeItems it receives a size of 0 x 0,
    // which stands if it sets nothing.
    if (H.OnItemSize) {
        H.OnItemSize(this, Size);
        return;
    }
    TSize C = H.SelectorType() == stColor ? TSize{H.ColorBoxWidth(), H.ColorBoxHeight()} : TSize{0, 0};
    TSize T{0, 0};
    // The captions are measured in the font they are drawn with; otherwise the cells would not fit
    // them.
    Canvas()->SetFont(H.ItemAppearance()->Font());
    for (Integer i = 0; i < Count(); ++i) MeasureItem(*Item(i), C, T);
    if (T.cx > 0) T.cx += 4;
    if (H.ItemLayout == ilCaptionLeft || H.ItemLayout == ilCaptionRight) {
        // Content and caption stand side by side, so widths add up and the taller one sets the
        // height. With offsets of 2, a gap of 3, content 16 wide and captions 44 wide, a cell is 4
        // + 16 + 3 + 44 = 67 wide. The gap counts only between two parts that both exist.
        Size.cx = 2 * FItemOffSetX + std::max(C.cx, 0) + (C.cx > 0 && T.cx > 0 ? FCaptionGap : 0) + std::max(T.cx, 0);
        Size.cy = std::max(T.cy, C.cy) + 2 * FItemOffSetY;
    } else {
        Size.cx = std::max(T.cx, C.cx) + 2 * FItemOffSetX;
        Size.cy = 2 * FItemOffSetY + std::max(C.cy, 0) + (C.cy > 0 && T.cy > 0 ? FCaptionGap : 0) + std::max(T.cy, 0);
    }
}

void TCustomItemSelector::GetItemArea(TRect& R) const
{
    R = ClientRect();
    R.Left += FOffSetX;
    R.Top += FOffSetY;
    R.Right -= FOffSetX;
    R.Bottom -= FOffSetY;
}

// Gives each item a cell of one common size, row by row, and then sizes the panel to them.
// ItemAtPos and Paint compute with the cell size and origin stored here, so a change of items,
// columns or sizes needs a new arrangement first.
void TCustomItemSelector::ArrangeItems()
{
    if (Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    // Another item may now lie under the mouse, so the hot mark is dropped until the next move.
    // The selection stays.
    FItemHot = -1;
    TSize Cell{};
    GetItemSize(Cell);
    m_cell = Cell;
    TRect Area;
    GetItemArea(Area);
    m_origin = {Area.Left, Area.Top};
    const Integer Columns = std::max(1, FExtItemSelector->Columns());
    Integer x = Area.Left, y = Area.Top, InRow = 0, Widest = Area.Left;
    for (Integer i = 0; i < Count(); ++i) {
        Item(i)->FRect = Rect(x, y, x + Cell.cx, y + Cell.cy);
        Widest = std::max(Widest, x);
        // Leaves before moving on, so y is still the top of the last row. Otherwise 4 items in 2
        // columns would reserve a third, empty row.
        if (i == Count() - 1) break;
        if (++InRow < Columns) {
            x += Cell.cx;
        } else {
            InRow = 0;
            x = Area.Left;
            y += Cell.cy;
        }
    }
    // Widest is the left edge of the rightmost cell. With an offset of 2 and cells of 20 x 10, 5
    // items in 2 columns give a width of 22 + 20 + 2 = 44 and a height of 22 + 10 + 2 = 34. Left
    // and Top are kept, so the scrolled place does not change.
    SetBounds(Left(), Top(), Widest + Cell.cx + Area.Left, y + Cell.cy + Area.Top);
}

Integer TCustomItemSelector::ItemAtPos(Integer X, Integer Y) const
{
    // The cells form a regular grid from the first one: the cell under the point is computed,
    // so a hover over many items costs no more than over a few.
    if (Count() == 0 || m_cell.cx <= 0 || m_cell.cy <= 0) return -1;
    // Integer division rounds towards zero, so a point just left of or above the first cell would
    // otherwise count as column or row 0.
    if (X < m_origin.X || Y < m_origin.Y) return -1;
    const Integer Columns = std::max(1, FExtItemSelector->Columns());
    const Integer Col = (X - m_origin.X) / m_cell.cx, Row = (Y - m_origin.Y) / m_cell.cy;
    // Without this, a point to the right of the last column would hit a cell of the next row:
    // column 2 of 2 in row 0 would become index 2.
    if (Col >= Columns) return -1;
    // Computed in 64 bits, so a large row number cannot overflow before it is compared with the
    // count.
    const Int64 Index = Int64(Row) * Columns + Col;
    if (Index >= Count()) return -1;
    const TRect& R = Item(Integer(Index))->FRect;
    return PtInRect(R, {X, Y}) ? Integer(Index) : -1;
}

TRect TCustomItemSelector::GetItemRect(Integer Index) const
{
    // DrawItem skips a rectangle that is negative on both sides, such as this one.
    if (Index < 0 || Index >= Count()) return Rect(-1, -1, -1, -1);
    return Item(Index)->FRect;
}

// Accepts -1, so callers can pass an old index without checking it. The background is not erased,
// because DrawItem fills the whole cell anyway.
void TCustomItemSelector::InvalidateItem(Integer Index)
{
    if (Index < 0 || Index >= Count() || !HandleAllocated()) return;
    const TRect R = Item(Index)->FRect;
    InvalidateRect(Handle(), &R, false);
}

// Draws straight to the window without waiting for a paint message, so a new choice shows before
// its handlers run.
void TCustomItemSelector::PaintItemNow(Integer Index)
{
    if (!HandleAllocated()) return;
    TWindowCanvas W(Handle(), false);
    if (W.Canvas()) DrawItem(Index, *W.Canvas());
}

void TCustomItemSelector::Paint()
{
    TCustomControl::Paint();
    // Only the rows the paint touches: a hover repaints two cells, however many items there are.
    const TRect Clip = Canvas()->ClipRect();
    const Integer Columns = std::max(1, FExtItemSelector->Columns());
    Integer First = 0, Last = Count() - 1;
    if (m_cell.cy > 0 && !IsRectEmpty(Clip)) {
        // With 3 columns, rows 10 high from y = 2 and a clip from 15 to 38, First is 13 / 10 * 3 =
        // 3 and Last is (36 / 10 + 1) * 3 - 1 = 11: rows 1 to 3 are drawn whole.
        First = std::max(0, (Clip.Top - m_origin.Y) / m_cell.cy) * Columns;
        Last = std::min(Last, (std::max(0, Clip.Bottom - m_origin.Y) / m_cell.cy + 1) * Columns - 1);
    }
    for (Integer i = First; i <= Last; ++i) DrawItem(i, *Canvas());
}

void TCustomItemSelector::DrawBackground(Integer Index, TCanvas& Canvas, const TRect& R)
{
    const TItemAppearance& A = *FExtItemSelector->ItemAppearance();
    TColor Border = A.BorderColor, Top = A.BorderColorTop, Bottom = A.BorderColorBottom, Edge = A.EdgeColor;
    TColor From = clNone, To = clNone, MirrorFrom = clNone, MirrorTo = clNone;
    auto State = [&](TColor F, TColor T, TColor MF, TColor MT, TColor FlatBorder) {
        From = F, To = T, MirrorFrom = MF, MirrorTo = MT;
        // A flat border colour replaces the frame and clears the top colour, and a clear top
        // colour is what selects the flat box below.
        if (FlatBorder != clNone) Border = FlatBorder, Top = Bottom = Edge = clNone;
    };
    const bool Hot = Index == FItemHot, Selected = Index == FItemIndex;
    if (Hot) State(A.ColorHot, A.ColorHotTo, A.ColorMirrorHot, A.ColorMirrorHotTo, A.BorderColorHot);
    // Comes after the hot state, so an item that is both takes the selected fill.
    if (Selected)
        State(A.ColorSelected, A.ColorSelectedTo, A.ColorMirrorSelected, A.ColorMirrorSelectedTo,
              A.BorderColorSelected);
    // A plain cell is filled too, which wipes out the highlight it may have had before.
    if (!Hot && !Selected)
        FillRectColor(Canvas, R, Color());
    else if (Top == clNone)
        DrawGradientBox(Canvas, R, From, To, Border, 1, true);
    else
        DrawRoundedGradientBox(Canvas, From, To, MirrorFrom, MirrorTo, Top, Bottom, Border, Edge, Color(), R, rbSingle);
}

void TCustomItemSelector::DrawItem(Integer Index, TCanvas& Canvas)
{
    if (Index < 0 || Index >= Count()) return;
    const TRect R = Item(Index)->FRect;
    if (R.Left < 0 && R.Right < 0) return;
    DrawBackground(Index, Canvas, R);
    // The handler draws on the finished background and replaces just the content and the caption.
    if (FExtItemSelector->OnDrawItem) {
        FExtItemSelector->OnDrawItem(this, &Canvas, R, Index);
        return;
    }
    DrawContentAndCaption(Index, Canvas, R);
}

void TCustomItemSelector::DrawContent(const TSelectorItem& I, TContent Kind, TCanvas& Canvas, Integer X, Integer Y,
                                      TSize Size)
{
    switch (Kind) {
    case TContent::Box:
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Pen()->SetWidth(1);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(I.Color());
        Canvas.Rectangle(X, Y, X + Size.cx, Y + Size.cy);
        break;
    case TContent::Picture: Canvas.Draw(X, Y, I.Image()->Graphic()); break;
    case TContent::ListImage: FExtItemSelector->Images()->Draw(&Canvas, X, Y, I.ImageIndex(), I.Enabled()); break;
    case TContent::None: break;
    }
}

// Draws a caption and returns its extent, from which the layouts place the content. R is a copy,
// so moving its top does not affect the caller.
TSize TCustomItemSelector::DrawCaption(const String& Caption, TCanvas& Canvas, TRect R, bool Centred)
{
    TSize Size{};
    TImageList* Images = FExtItemSelector->Images();
    if (Centred) {
        DrawMarkupTextInRect(Canvas, Caption, R, Images, false, 0, Size);
        // A text 12 high in a cell 20 high moves down by 4. A text higher than the cell starts at
        // its top.
        if (Size.cy < R.Height()) R.Top += (R.Height() - Size.cy) / 2;
    }
    // A solid brush, as left by a colour box, could paint over the background behind the text.
    Canvas.Brush()->SetStyle(bsClear);
    DrawMarkupTextInRect(Canvas, Caption, R, Images, true, 0, Size);
    return Size;
}

void TCustomItemSelector::DrawContentAndCaption(Integer Index, TCanvas& Canvas, const TRect& Cell)
{
    const TSelectorItem& I = *Item(Index);
    TSize Content{};
    const TContent Kind = ContentOf(I, Content);
    const Integer W = Content.cx, H = Content.cy;
    const TRect Inner = Rect(Cell.Left + FItemOffSetX, Cell.Top + FItemOffSetY, Cell.Right - FItemOffSetX,
                             Cell.Bottom - FItemOffSetY);
    const TItemAppearance& A = *FExtItemSelector->ItemAppearance();
    Canvas.SetFont(A.Font());
    if (Index == FItemHot) Canvas.Font()->SetColor(A.ColorHotText);
    // Set after the hot colour, so the selected text colour wins when the item is both.
    if (Index == FItemIndex) Canvas.Font()->SetColor(A.ColorSelectedText);
    const bool HasCaption = !I.Caption().empty();
    TRect CR = Inner;
    Integer x = Inner.Left, y = Inner.Top;
    const Integer Middle = Inner.Top + (Inner.Height() - H) / 2;
    switch (FExtItemSelector->ItemLayout) {
    case ilCaptionLeft:
        if (HasCaption) {
            // Room for the content is taken from the right before the caption is drawn. The
            // content then follows the caption's real width, not the edge of the cell.
            CR.Right -= W;
            x = CR.Left + DrawCaption(I.Caption(), Canvas, CR, true).cx + FCaptionGap;
        }
        // A colour box starts at the inner top; pictures are centred in height.
        DrawContent(I, Kind, Canvas, x, Kind == TContent::Box ? Inner.Top : Middle, Content);
        break;
    case ilCaptionRight:
        DrawContent(I, Kind, Canvas, x, Kind == TContent::Box ? Inner.Top : Middle, Content);
        // Without content the caption keeps the full inner width and no gap is left.
        if (Kind != TContent::None) CR.Left = x + W + FCaptionGap;
        if (HasCaption) DrawCaption(I.Caption(), Canvas, CR, true);
        break;
    case ilCaptionTop:
        if (HasCaption) {
            CR.Bottom -= H;
            // The caption is drawn first because its height decides where the content begins.
            y = CR.Top + DrawCaption(I.Caption(), Canvas, CR, false).cy + FCaptionGap;
        } else {
            y = Middle;
        }
        DrawContent(I, Kind, Canvas, Inner.Left + (Inner.Width() - W) / 2, y, Content);
        break;
    case ilCaptionBottom:
        y = HasCaption ? Inner.Top : Middle;
        DrawContent(I, Kind, Canvas, Inner.Left + (Inner.Width() - W) / 2, y, Content);
        if (Kind != TContent::None) CR.Top = y + H + FCaptionGap;
        if (HasCaption) DrawCaption(I.Caption(), Canvas, CR, false);
        break;
    }
}

// A disabled item is refused and the former choice stands. A negative value clears the choice
// without an event. Setting the current item again repaints it and raises the event once more.
void TCustomItemSelector::SetItemIndex(Integer Value)
{
    if (Disabled(Value)) return;
    if (FItemIndex >= 0 && FItemIndex != Value) {
        const Integer Old = FItemIndex;
        // Cleared before the old cell is marked, so a repaint shows it unselected.
        FItemIndex = -1;
        InvalidateItem(Old);
    }
    FItemIndex = Value;
    if (Value < 0) return;
    PaintItemNow(Value);
    // The handler runs last, because it may free the panel; nothing here may touch a member after
    // it.
    if (OnItemSelect) OnItemSelect(this);
}

void TCustomItemSelector::SetItemHot(Integer Index)
{
    if (Index == FItemHot || Disabled(Index)) return;
    const Integer Old = FItemHot;
    // The new index is stored before the old cell is marked, so that cell is repainted without the
    // hot look. An Index of -1 just removes the mark.
    FItemHot = Index;
    InvalidateItem(Old);
    if (Index >= 0) PaintItemNow(Index);
}

void TCustomItemSelector::SelectFirst()
{
    if (Count() > 0) SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (Count() > 0) SetItemIndex(Count() - 1);
}

void TCustomItemSelector::SelectNext()
{
    // At the end of the list StepTarget gives -1 and the choice stays, with no event.
    if (const Integer i = StepTarget(FItemIndex, Count(), 1); i >= 0) SetItemIndex(i);
}

void TCustomItemSelector::SelectPrevious()
{
    if (const Integer i = StepTarget(FItemIndex, Count(), -1); i >= 0) SetItemIndex(i);
}

void TCustomItemSelector::HotNext()
{
    if (const Integer i = StepTarget(FItemHot, Count(), 1); i >= 0) SetItemHot(i);
}

void TCustomItemSelector::HotPrevious()
{
    if (const Integer i = StepTarget(FItemHot, Count(), -1); i >= 0) SetItemHot(i);
}

bool TCustomItemSelector::LookupItem(const String& S)
{
    if (Count() == 0 || S.empty()) return false;
    for (Integer i = 0; i < Count(); ++i) {
        // The caption is compared without mark-up, outer blanks or case differences. S is taken as
        // it comes, so the caller must pass it folded in the same way.
        const String Plain = MatchCaseText(Trim(MarkupToPlainText(Item(i)->Caption())), false);
        // Pos counts from 1, so 1 means that the caption begins with S. The first such item is
        // taken.
        if (Pos(S, Plain) == 1) {
            SetItemIndex(i);
            // Returns without another look at the items, since the selection's handler may have
            // freed them.
            return true;
        }
    }
    return false;
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const Integer i = ItemAtPos(X, Y);
    if (i >= 0 && Item(i)->Enabled()) SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const Integer i = ItemAtPos(X, Y);
    if (i >= 0 && i != FItemHot) {
        SetItemHot(Item(i)->Enabled() ? i : -1);
        Hint = Item(i)->Hint;
        // Takes down the hint of the item the mouse has just left, so it does not stand over the
        // new one.
        if (Application) Application->CancelHint();
    } else if (i < 0 && FItemHot >= 0) {
        SetItemHot(-1);
    }
}

void TCustomItemSelector::MouseLeft(TMessage& M)
{
    TCustomControl::Dispatch(M);
    SetItemHot(-1);
}

// --- the host ----------------------------------------------------------------------------------

TExtCustomItemSelector::TExtCustomItemSelector(TComponent* AOwner)
    : TScrollingWinControl(AOwner),
      FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    // A change in the items leads to a new arrangement. The panel does not exist yet, which
    // UpdateSelectorPanel allows for.
    FItems->OnChange = [this](TObject*) { UpdateSelectorPanel(); };
    SetAutoScroll(true);
    // The contents follow the thumb while it is dragged.
    VertScrollBar()->Tracking = true;
    // The items and the appearance were made in the initialiser list, before the panel that reads
    // them.
    CreateSelectorPanel();
    UpdateSelectorPanel();
}

TExtCustomItemSelector::~TExtCustomItemSelector()
{
    // The panel reads the items while it goes: it goes first.
    delete FItemSelectorPanel;
    // The other methods test this pointer, so calls that still arrive during destruction find no
    // panel.
    FItemSelectorPanel = nullptr;
}

void TExtCustomItemSelector::CreateSelectorPanel()
{
    if (FItemSelectorPanel) return;
    FItemSelectorPanel = new TCustomItemSelector(this);
    FItemSelectorPanel->SetParent(this);
    FItemSelectorPanel->SetBounds(0, 0, 100, 50);
    FItemSelectorPanel->OnItemSelect = [this](TObject*) {
        // Passes the event on with the host as its sender, so users of the host do not see the
        // panel.
        if (OnItemSelect) OnItemSelect(this);
    };
}

void TExtCustomItemSelector::UpdateSelectorPanel()
{
    if (FItemSelectorPanel) FItemSelectorPanel->ArrangeItems();
}

void TExtCustomItemSelector::SetSelectorType(TSelectorType Value)
{
    if (Value == FSelectorType) return;
    FSelectorType = Value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColumns(Integer Value)
{
    // Values below 1 are ignored, and the former number of columns stays.
    if (Value < 1 || Value == FColumns) return;
    FColumns = Value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColorBoxWidth(Integer Value)
{
    if (Value == FColorBoxWidth) return;
    FColorBoxWidth = Value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetColorBoxHeight(Integer Value)
{
    if (Value == FColorBoxHeight) return;
    FColorBoxHeight = Value;
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    // The host registers with the list to be told when it is freed, and signs off from the old one
    // before it takes the new one.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    UpdateSelectorPanel();
}

void TExtCustomItemSelector::Notification(TComponent* AComponent, TOperation Operation)
{
    TScrollingWinControl::Notification(AComponent, Operation);
    // The list is going, so the pointer is dropped before anything can draw with it.
    if (Operation == opRemove && AComponent == FImages && !(ComponentState() & csDestroying)) FImages = nullptr;
}

void TExtCustomItemSelector::SetItemIndex(Integer Value)
{
    if (!FItemSelectorPanel) return;
    const TFreeWatch watch(*this);  // the choice's handlers may free the pop-up holding it
    FItemSelectorPanel->SetItemIndex(Value);
    // Scrolls to the index the panel holds now, not to Value, since the panel refuses disabled
    // items.
    if (!watch.Freed()) ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TExtCustomItemSelector::SelectFirst()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectFirst();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TExtCustomItemSelector::SelectLast()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectLast();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TExtCustomItemSelector::SelectNext()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectNext();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TExtCustomItemSelector::SelectPrevious()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectPrevious();
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TExtCustomItemSelector::HotNext()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->HotNext();
    // The hot steps leave the selection alone, so the hot item is the one to bring into view.
    ScrollItemInView(FItemSelectorPanel->ItemHot());
}

void TExtCustomItemSelector::HotPrevious()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->HotPrevious();
    ScrollItemInView(FItemSelectorPanel->ItemHot());
}

// As every other step, the item found comes into view: a letter typed in a long open list chose an
// item out of sight, which Enter then took unseen.
bool TExtCustomItemSelector::LookupItem(const String& S)
{
    if (!FItemSelectorPanel) return false;
    const TFreeWatch watch(*this);  // the choice's handlers may free the pop-up holding it
    if (!FItemSelectorPanel->LookupItem(S)) return false;
    if (!watch.Freed()) ScrollItemInView(FItemSelectorPanel->ItemIndex());
    return true;
}

// Moves the scroll bar by just as much as the item sticks out above or below; an item in full view
// causes no movement.
void TExtCustomItemSelector::ScrollItemInView(Integer Index)
{
    if (!FItemSelectorPanel || Index < 0 || Index >= FItems->Count() || !VertScrollBar()->IsScrollBarVisible()) return;
    TRect R = FItemSelectorPanel->GetItemRect(Index);
    // The panel's Top is negative once scrolled, so adding it turns panel coordinates into those
    // of the host's client area.
    R.Top += FItemSelectorPanel->Top();
    R.Bottom += FItemSelectorPanel->Top();
    const Integer ClientH = ClientHeight();
    TControlScrollBar& Bar = *VertScrollBar();
    if (R.Top < 0) {
        // With the bar at 40 and an item top at -15, the new position is 25.
        Bar.SetPosition(Bar.Position() + R.Top);
    } else if (R.Bottom > ClientH) {
        // An item higher than the client area cannot show whole, so it is cut to that height and
        // its top is aligned.
        if (R.Height() > ClientH) R.Bottom = R.Top + ClientH;
        // With a client height of 100, an item bottom at 130 and the bar at 0, the new position is
        // 30.
        Bar.SetPosition(Bar.Position() + R.Bottom - ClientH);
    }
}

Integer TExtCustomItemSelector::GetVisibleItemCount() const
{
    if (!FItemSelectorPanel || FItems->Count() == 0) return 0;
    // A visible horizontal scroll bar is reckoned as 20 pixels.
    const Integer Height = this->Height() - (HorzScrollBar()->IsScrollBarVisible() ? 20 : 0);
    // A row of no height (an owner's item height of 0) counts as one pixel, not as a division by 0.
    const Integer RowHeight = std::max(1, FItems->GetItem(0)->FRect.Height());
    // The division comes first, so a partly visible row does not count: a height of 105 with rows
    // of 20 and 3 columns gives 5 * 3 = 15. This is the room available and may exceed the number
    // of items.
    return Height / RowHeight * FColumns;
}

void TExtCustomItemSelector::GetSelectorPanelSize(TSize& Size) const
{
    if (!FItemSelectorPanel) {
        // The same size the panel takes when it has no items.
        Size = {100, 50};
        return;
    }
    Size = {FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}

}  // namespace gw
