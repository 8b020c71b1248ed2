// The metro scroll control: its axis taken from the parent grid, painting and mouse handling.
#include "grid/interaction/scroll_control.h"

#include "grid/model/ext_string_grid.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/message_records.h"

namespace gw {

namespace {

// Half-open range: From is counted and To is not, so an empty or reversed range adds up to 0. With
// From 8 and To 10 the sizes of items 8 and 9 are summed.
Integer SumOf(Integer From, Integer To, const std::function<Integer(Integer)>& Size)
{
    Integer s = 0;
    for (Integer i = From; i < To; ++i) s += Size(i);
    return s;
}

}  // namespace

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) { SetColor(TColor(0xC0C0C0)); }

// The cast gives nullptr for a missing parent as well as for a parent of another kind, and Axis
// turns both into "no axis".
TExtStringGrid* TScrollControl::Grid() const { return dynamic_cast<TExtStringGrid*>(Parent()); }

std::optional<TThumbAxis> TScrollControl::Axis() const
{
    const TExtStringGrid* g = Grid();
    if (!g) return std::nullopt;
    TThumbAxis a;
    if (m_direction == sdVertical) {
        auto size = [g](Integer i) { return g->RowHeights(i); };
        a.Extent = Height();
        a.Count = g->RowCount();
        a.Fixed = g->FixedRows();
        a.Visible = g->VisibleRowCount();
        a.First = g->GetTopRowEx();
        a.LeadingFixed = SumOf(0, a.Fixed, size);
        // The start is held at 0 so that more footers than rows cannot ask for a negative row.
        // With 10 rows and 2 footers, rows 8 and 9 are summed.
        a.TrailingFixed = SumOf(std::max(0, a.Count - g->FixedFooters()), a.Count, size);
        // An empty grid has no row 0 to ask about, so the count is tested first.
        a.FirstItemSize = a.Count > 0 ? g->RowHeights(0) : 0;
    } else {
        auto size = [g](Integer i) { return g->ColWidths(i); };
        a.Extent = Width();
        a.Count = g->ColCount();
        a.Fixed = g->FixedCols();
        a.Visible = g->VisibleColCount();
        a.First = g->LeftCol();
        a.LeadingFixed = SumOf(0, a.Fixed, size);
        a.TrailingFixed = SumOf(std::max(0, a.Count - g->VisibleFixedRightCols()), a.Count, size);
        a.FirstItemSize = a.Count > 0 ? g->ColWidths(0) : 0;
    }
    return a;
}

bool TScrollControl::RunsFromTheRight() const
{
    const TExtStringGrid* g = Grid();
    return m_direction == sdHorizontal && g && g->UseRightToLeftAlignment();
}

Integer TScrollControl::Along(Integer X, Integer Y) const
{
    if (m_direction == sdVertical) return Y;
    // Mirroring maps the last pixel to 0: in a control 200 wide, X 199 gives 0 and X 0 gives 199.
    // MouseDown and MouseMove both go through here, so a drag to the left counts as forward in a
    // mirrored bar.
    return RunsFromTheRight() ? Width() - 1 - X : X;
}

void TScrollControl::DrawThumb(TCanvas& Canvas) const
{
    const std::optional<TThumbAxis> a = Axis();
    const std::optional<TThumb> t = a ? ThumbOf(*a) : std::nullopt;
    if (!t) return;
    // Pen and brush share one colour, so the rectangle's outline does not stand out from its
    // filling.
    Canvas.Pen()->SetColor(Color());
    Canvas.Brush()->SetColor(Color());
    // Position counts from the track's start, so the mirrored bar turns it round: with width 200,
    // position 30 and size 40, the thumb covers 130 to 170.
    if (m_direction == sdVertical)
        Canvas.Rectangle(0, t->Position, m_scrollWidth, t->Position + t->Size);
    else if (RunsFromTheRight())
        Canvas.Rectangle(Width() - t->Position - t->Size, 0, Width() - t->Position, m_scrollWidth);
    else
        Canvas.Rectangle(t->Position, 0, t->Position + t->Size, m_scrollWidth);
}

void TScrollControl::Paint() { DrawThumb(*Canvas()); }

void TScrollControl::Dispatch(TMessage& Message)
{
    // Only a paint message that brings its own canvas has the parent painted into it. This must
    // come before the inherited dispatch, or the parent's picture would cover the thumb.
    if (Message.Msg == WM_PAINT && Parent())
        if (TCanvas* given = TWMPaint(Message).Canvas) PaintParentUnder(*given);
    TCustomControl::Dispatch(Message);
}

void TScrollControl::PaintParentUnder(TCanvas& Canvas)
{
    const Integer saved = Canvas.SaveDC();
    // Shifts the origin so that the parent's point (Left, Top) falls on this control's (0, 0).
    // RestoreDC takes the shift back before the thumb is drawn in the control's own coordinates.
    Canvas.MoveOrigin(-Left(), -Top());
    Parent()->Perform(WM_ERASEBKGND, WPARAM(&Canvas), 0);
    Parent()->Perform(WM_PAINT, WPARAM(&Canvas), 0);
    Canvas.RestoreDC(saved);
}

// Needs a string grid as parent, as g is used untested; the mouse handlers get here only after
// Axis has returned a value, which proves there is one.
void TScrollControl::MoveFirst(Integer Value) const
{
    TExtStringGrid* g = Grid();
    if (m_direction == sdVertical)
        g->SetTopRowEx(Value);
    else
        g->SetLeftCol(Value);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const std::optional<TThumbAxis> a = Axis();
    if (!a) return;
    switch (ThumbPressAt(*a, Along(X, Y))) {
    case TThumbPress::None: return;
    case TThumbPress::PageBack: MoveFirst(PageBackTarget(*a)); return;
    case TThumbPress::PageOn: MoveFirst(PageOnTarget(*a)); return;
    case TThumbPress::Drag:
        // The press point and the first item are kept for the whole drag. Each move is reckoned
        // from them and not from the move before, so rounding does not add up.
        m_downOnScroller = true;
        m_downPos = Along(X, Y);
        m_downRow = a->First;
        return;
    }
}

void TScrollControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!m_downOnScroller) return;
    // The axis is read afresh on each move. With extent 200, first item size 20 and 90 items, 20
    // pixels give 20 / 180 * 90 = 10 items, so a drag begun at item 5 asks for 15, within
    // DragTarget's limits.
    if (const std::optional<TThumbAxis> a = Axis()) MoveFirst(DragTarget(*a, m_downRow, Along(X, Y) - m_downPos));
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    m_downOnScroller = false;
}

}  // namespace gw
