// The colour-box palette: the default colours, the strip arrangement, drawing by strip position,
// selection and keys.
#include "dropdown/color_box_selector.h"

#include "dropdown/item_selector.h"
#include "platform/ui/window_canvas.h"

#include <algorithm>
#include <array>

namespace gw {

namespace {

// Ten theme colours over five strips of tints and shades ($BBGGRR), row by row.
constexpr std::array<uint32_t, 60> kPalette{
    0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7,
    0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD,
    0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB,
    0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA,
    0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3,
    0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897,
};
// Strip place for each row of ten in kPalette, looked up as i / 10 by FillDefaultColors. A palette
// with more rows needs more entries here.
constexpr std::array<TItemPos, 6> kRowPos{ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};

// Leaves the pen at (X2, Y2); the ipBottom case of DrawItem goes on drawing from there.
void Line(TCanvas& C, Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    C.MoveTo(X1, Y1);
    C.LineTo(X2, Y2);
}

}  // namespace

// FRect is not copied, because it belongs to the layout of the target's own selector and is set by
// ArrangeItems. A source of another class goes to the base class.
void TColorBoxItem::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TColorBoxItem*>(Source);
    if (!From) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetColor(From->Color());
    ColorBoxPos = From->ColorBoxPos;
    FEnabled = From->FEnabled;
}

// The early return keeps an unchanged colour from raising OnChange. An item whose collection has
// no handler just stores the colour.
void TColorBoxItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    auto* Items = dynamic_cast<TNotifyingItems*>(Collection());
    if (Items && Items->OnChange) Items->OnChange(Items);
}

// Copies the five colours only; the target keeps its own OnChange handler, which is not called
// here.
void TColorBoxAppearance::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TColorBoxAppearance*>(Source);
    if (!From) {
        TPersistent::Assign(Source);
        return;
    }
    BorderColor = From->BorderColor;
    OuterBorderColorHot = From->OuterBorderColorHot;
    InnerBorderColorHot = From->InnerBorderColorHot;
    OuterBorderColorSelected = From->OuterBorderColorSelected;
    InnerBorderColorSelected = From->InnerBorderColorSelected;
}

// The palette starts with no boxes. They come from FillDefaultColors or through Items().
TCustomColorSelector::TCustomColorSelector(TComponent* AOwner)
    : TExtCustomColorSelectorPanel(AOwner), FItems(std::make_unique<TColorBoxItems>(this))
{
    SetParentColor(true);
}

TCustomColorSelector::~TCustomColorSelector() = default;

void TCustomColorSelector::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // MouseLeft hands the message to the base class itself, so this case returns; going on to the
    // base from here would deliver it twice.
    case CM_MOUSELEAVE: MouseLeft(Message); return;
    default: TExtCustomColorSelectorPanel::Dispatch(Message);
    }
}

// Box 25, for example, lies in row 25 / 10 = 2 and becomes ipMiddle. Only colours and strip places
// are set here; the rectangles come from ArrangeItems.
void TCustomColorSelector::FillDefaultColors()
{
    FItems->Clear();
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        TColorBoxItem* I = FItems->Add();
        I->SetColor(TColor(kPalette[i]));
        I->ColorBoxPos = kRowPos[i / 10];
    }
}

void TCustomColorSelector::SetColumns(Integer Value)
{
    if (Value == FColumns) return;
    FColumns = Value;
    ArrangeItems();
}

// The gap serves twice in ArrangeItems: between neighbouring columns, and below a row that holds a
// stand-alone box.
void TCustomColorSelector::SetColumnGap(Integer Value)
{
    if (Value == FColumnGap) return;
    FColumnGap = Value;
    ArrangeItems();
}

void TCustomColorSelector::SetColorBoxWidth(Integer Value)
{
    if (Value == FColorBoxWidth) return;
    FColorBoxWidth = Value;
    ArrangeItems();
}

void TCustomColorSelector::SetColorBoxHeight(Integer Value)
{
    if (Value == FColorBoxHeight) return;
    FColorBoxHeight = Value;
    ArrangeItems();
}

// Setting the style already in force returns early, so border colours changed by hand survive it.
// The defaults come from a fresh TColorBoxAppearance, so each named style gives the same five
// colours.
void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle Value)
{
    if (Value == FItemColorStyle) return;
    FItemColorStyle = Value;
    if (Value == scCustom) return;
    TColorBoxAppearance Defaults;
    FColorBoxAppearance->Assign(&Defaults);
}

// ArrangeItems takes only Left and Top from this area; the panel's size follows from the boxes,
// not the other way round.
void TCustomColorSelector::GetItemArea(TRect& R) const
{
    R = ClientRect();
    R.Left += FOffSetX;
    R.Top += FOffSetY;
    R.Right -= FOffSetX;
    R.Bottom -= FOffSetY;
}

void TCustomColorSelector::GetItemSize(TSize& Size) const { Size = {FColorBoxWidth, FColorBoxHeight}; }

// Lays the boxes out row by row and then fits the panel around them. With the default sizes, a
// client origin of (0, 0) and the 60 default boxes, columns start at x = 4, 20, ... 148 and rows
// at y = 4, 20, 32, 44, 56, 68, which gives a panel of 165 x 84.
void TCustomColorSelector::ArrangeItems()
{
    if (Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    // The boxes are about to move, so the old hot index may no longer be the box under the mouse.
    FItemHot = -1;
    TSize S{};
    GetItemSize(S);
    TRect Area;
    GetItemArea(Area);
    const Integer Columns = ShownColumns();
    Integer x = Area.Left, y = Area.Top, InRow = 0, Widest = Area.Left;
    bool Marked = false;
    for (Integer i = 0; i < Count(); ++i) {
        TColorBoxItem& I = *FItems->GetItem(i);
        I.FRect = Rect(x, y, x + S.cx, y + S.cy);
        // Widest holds the largest left edge, which is why the box width is added once more in the
        // final SetBounds.
        Widest = std::max(Widest, x);
        // Stopping before the step keeps y on the last row. Otherwise a full last row would add an
        // empty one: 96 instead of 84 for the default palette.
        if (i == Count() - 1) break;
        // One stand-alone box anywhere in the row is enough for the gap below it. Rows of strip
        // boxes touch, so that a strip looks unbroken.
        if (I.ColorBoxPos == ipStandAlone) Marked = true;
        if (++InRow < Columns) {
            x += S.cx + FColumnGap;
        } else {
            InRow = 0;
            x = Area.Left;
            y += S.cy + (Marked ? FColumnGap : 0);
            Marked = false;
        }
    }
    SetBounds(Left(), Top(), Widest + S.cx + Area.Left + 1, y + S.cy + Area.Top);
}

TRect TCustomColorSelector::GetItemRect(Integer Index) const
{
    if (Index < 0 || Index >= Count()) return Rect(-1, -1, -1, -1);
    return FItems->GetItem(Index)->FRect;
}

// Boxes are tested in index order, and disabled ones are found too, so the mouse handlers check
// Disabled themselves. A point in a gap gives -1.
Integer TCustomColorSelector::ItemAtPos(Integer X, Integer Y) const
{
    for (Integer i = 0; i < Count(); ++i)
        if (PtInRect(FItems->GetItem(i)->FRect, {X, Y})) return i;
    return -1;
}

// Fills the box, then draws either a full frame for a hot or selected box or the part of the strip
// outline that belongs to its place.
void TCustomColorSelector::DrawItem(Integer Index, TCanvas& Canvas)
{
    if (Index < 0 || Index >= Count()) return;
    const TColorBoxItem& I = *FItems->GetItem(Index);
    TRect R = I.FRect;
    if (R.Left < 0 && R.Right < 0) return;
    const TColorBoxAppearance& A = *FColorBoxAppearance;
    TColor Outer = A.BorderColor, Inner = clNone;
    bool Marked = false;
    if (Index == FItemHot) Outer = A.OuterBorderColorHot, Inner = A.InnerBorderColorHot, Marked = true;
    // Tested after the hot state, so a box that is both hot and selected shows the selected
    // colours.
    if (Index == FItemIndex) Outer = A.OuterBorderColorSelected, Inner = A.InnerBorderColorSelected, Marked = true;
    Canvas.Brush()->SetStyle(bsSolid);
    // A box without a colour is left unfilled and gets only its border.
    if (I.Color() != clNone) {
        Canvas.Pen()->SetColor(I.Color());
        Canvas.Brush()->SetColor(I.Color());
        Canvas.Rectangle(R);
    }
    if (Marked) {
        // With a clear brush the frame rectangles leave the fill untouched.
        Canvas.Brush()->SetStyle(bsClear);
        if (Outer != clNone) {
            Canvas.Pen()->SetColor(Outer);
            Canvas.Rectangle(R);
            // Shrinks by one pixel a side so that the inner frame lies just inside the outer one.
            // Without an outer colour the inner frame takes the outer place.
            R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        }
        if (Inner != clNone) {
            Canvas.Pen()->SetColor(Inner);
            Canvas.Rectangle(R);
        }
        return;
    }
    Canvas.Pen()->SetColor(A.BorderColor);
    const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    switch (I.ColorBoxPos) {
    case ipStandAlone:
    case ipTop: {
        const TPoint Outline[] = {{L, B}, {L, T}, {Rt, T}, {Rt, B}, {L, B}};
        // Five points close the outline. The top box of a strip uses four, which leaves its bottom
        // edge open towards the box below.
        Canvas.Polyline(std::span<const TPoint>(Outline, I.ColorBoxPos == ipStandAlone ? 5 : 4));
        break;
    }
    case ipMiddle:
        Line(Canvas, L, T, L, B);
        Line(Canvas, Rt, T, Rt, B);
        break;
    case ipBottom:
        Line(Canvas, L, T, L, B);
        // Continues from (L, B), where the left side ended.
        Canvas.LineTo(Rt, B);
        // LineTo leaves out its end point, so the line runs to B + 1 to fill the corner pixel at
        // (Rt, B).
        Line(Canvas, Rt, T, Rt, B + 1);
        break;
    }
}

void TCustomColorSelector::DrawItems(TCanvas& Canvas)
{
    for (Integer i = 0; i < Count(); ++i) DrawItem(i, Canvas);
}

void TCustomColorSelector::Paint()
{
    TExtCustomColorSelectorPanel::Paint();
    DrawItems(*Canvas());
}

// The area is grown because strip borders are drawn on the Right and Bottom lines themselves,
// which lie just outside an exclusive rectangle.
void TCustomColorSelector::InvalidateItem(Integer Index)
{
    if (Index < 0 || Index >= Count() || !HandleAllocated()) return;
    const TRect R = FItems->GetItem(Index)->FRect;
    const TRect Grown = Rect(R.Left, R.Top, R.Right + 1, R.Bottom + 2);
    InvalidateRect(Handle(), &Grown, false);
}

// Draws straight to the window without waiting for a paint message. Without a window nothing is
// lost, as Paint later draws from the same fields.
void TCustomColorSelector::PaintItemNow(Integer Index)
{
    if (!HandleAllocated()) return;
    TWindowCanvas W(Handle(), false);
    if (W.Canvas()) DrawItem(Index, *W.Canvas());
}

void TCustomColorSelector::SetItemIndex(Integer Value)
{
    if (Disabled(Value)) return;
    if (FItemIndex >= 0 && FItemIndex != Value) {
        const Integer Old = FItemIndex;
        // Cleared before the old box is invalidated, so that any redraw shows it unselected.
        FItemIndex = -1;
        InvalidateItem(Old);
    }
    FItemIndex = Value;
    // Clearing with -1 ends here and leaves FSelectedColor alone. SetSelectedColor relies on that
    // to keep a colour that no box has.
    if (Value < 0 || Value >= Count()) return;
    FSelectedColor = FItems->GetItem(Value)->Color();
    PaintItemNow(Value);
    // Comes last, so the handler already reads the new index and colour.
    if (OnItemSelect) OnItemSelect(this);
}

// Disabled is false for -1, so clearing gets through. The old box is invalidated only after
// FItemHot has changed and so repaints without its mark.
void TCustomColorSelector::SetItemHot(Integer Value)
{
    if (Value == FItemHot || Disabled(Value)) return;
    const Integer Old = FItemHot;
    FItemHot = Value;
    InvalidateItem(Old);
    if (Value >= 0 && Value < Count()) PaintItemNow(Value);
}

// A match goes through SetItemIndex, so a colour set from code also raises OnItemSelect.
void TCustomColorSelector::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    if (Value == clNone) SetItemIndex(-1);
    for (Integer i = 0; i < Count(); ++i)
        if (FItems->GetItem(i)->Color() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TCustomColorSelector::SelectFirst()
{
    if (Count() > 0) SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (Count() > 0) SetItemIndex(Count() - 1);
}

void TCustomColorSelector::SelectNext()
{
    if (const Integer i = StepTarget(FItemIndex, Count(), 1); i >= 0) SetItemIndex(i);
}

// Does not wrap: from the first box, or with nothing selected, it does nothing.
void TCustomColorSelector::SelectPrevious()
{
    if (FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    if (const Integer i = StepTarget(FItemHot, Count(), 1); i >= 0) SetItemHot(i);
}

void TCustomColorSelector::HotPrevious()
{
    if (FItemHot - 1 >= 0) SetItemHot(FItemHot - 1);
}

// With 60 boxes and a step of 10, box 13 goes to 23, while box 55 would give 65 and stays put.
// With nothing selected, either direction starts at box 0.
void TCustomColorSelector::SelectBy(Integer Step)
{
    const Integer Target = FItemIndex < 0 ? 0 : FItemIndex + Step;
    if (Target >= 0 && Target < Count()) SetItemIndex(Target);
}

void TCustomColorSelector::HandleKey(Word Key, bool EditorEnabled, bool DroppedDown)
{
    if (!Enabled() || Key < VK_PRIOR || Key > VK_DOWN) return;
    // While an editable field is closed, Left and Right are left to its text caret.
    const bool Sideways = !EditorEnabled || DroppedDown;
    switch (Key) {
    case VK_PRIOR:
    case VK_HOME: SelectFirst(); break;
    case VK_NEXT:
    case VK_END: SelectLast(); break;
    case VK_LEFT:
        if (Sideways) SelectPrevious();
        break;
    case VK_RIGHT:
        if (Sideways) SelectNext();
        break;
    // In the open palette Up and Down move by a whole row; closed, they move by one box.
    case VK_UP: DroppedDown ? SelectBy(-ShownColumns()) : SelectPrevious(); break;
    case VK_DOWN: DroppedDown ? SelectBy(ShownColumns()) : SelectNext(); break;
    default: break;
    }
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const Integer i = ItemAtPos(X, Y);
    if (i >= 0 && !Disabled(i)) SetItemIndex(i);
}

// Acts only when the box under the mouse changes, which avoids redrawing on every move. A disabled
// box or a gap clears the hot box.
void TCustomColorSelector::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const Integer i = ItemAtPos(X, Y);
    if (i >= 0 && i != FItemHot)
        SetItemHot(Disabled(i) ? -1 : i);
    else if (i < 0 && FItemHot >= 0)
        SetItemHot(-1);
}

void TCustomColorSelector::MouseLeft(TMessage& M)
{
    TExtCustomColorSelectorPanel::Dispatch(M);
    SetItemHot(-1);
}

}  // namespace gw
