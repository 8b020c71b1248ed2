// TSplitter: finds the control beside it on a press and sizes it as the pointer moves.
#include "platform/controls/splitter.h"

#include "platform/graphics/canvas.h"
#include "platform/ui/cursors.h"

#include <algorithm>

namespace gw {

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

Integer TSplitter::SizeOf(const TControl* Control) const
{
    return Horizontal() ? Control->Height() : Control->Width();
}

TControl* TSplitter::ResizeControl() const
{
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        bool touches = false;
        switch (Align()) {
        case alLeft: touches = c->Left() + c->Width() == Left(); break;
        case alRight: touches = c->Left() == Left() + Width(); break;
        case alTop: touches = c->Top() + c->Height() == Top(); break;
        case alBottom: touches = c->Top() == Top() + Height(); break;
        default: break;
        }
        if (touches) return c;
    }
    return nullptr;
}

// The largest size that leaves MinSize for what lies on the bar's other side: the parent's
// client extent less every other control aligned along the same axis, the bar included.
Integer TSplitter::MaxSize() const
{
    TWinControl* parent = Parent();
    bool horizontal = Horizontal();
    Integer room = horizontal ? parent->ClientHeight() : parent->ClientWidth();
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == m_control || !c->Visible()) continue;
        TAlign a = c->Align();
        bool sameAxis = horizontal ? (a == alTop || a == alBottom) : (a == alLeft || a == alRight);
        if (sameAxis) room -= SizeOf(c);
    }
    return room - m_minSize;
}

void TSplitter::ResizeTo(Integer NewSize)
{
    NewSize = std::max(m_minSize, std::min(NewSize, MaxSize()));
    if (NewSize == SizeOf(m_control)) return;
    if (Horizontal())
        m_control->SetHeight(NewSize);
    else
        m_control->SetWidth(NewSize);
    m_moved = true;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseDown may free it
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft) return;
    m_control = ResizeControl();
    if (!m_control) return;
    m_downPos = ParentPos(X, Y);
    m_startSize = SizeOf(m_control);
    m_moved = false;
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseMove may free it
    TGraphicControl::MouseMove(Shift, X, Y);
    if (watch.Freed() || !m_control) return;
    // The release went elsewhere (another window took the mouse): the drag is over, else the
    // pointer merely passing over the bar would go on resizing.
    if (!(Shift & ssLeft)) {
        EndDrag();
        return;
    }
    Integer delta = ParentPos(X, Y) - m_downPos;
    // Dragging away from the resized control makes it larger.
    bool grows = Align() == alLeft || Align() == alTop;
    ResizeTo(m_startSize + (grows ? delta : -delta));
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!watch.Freed() && Button == mbLeft && m_control) EndDrag();
}

void TSplitter::EndDrag()
{
    m_control = nullptr;
    if (m_moved && OnMoved) OnMoved(this);
}

void TSplitter::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(ClientRect());
}

}  // namespace gw
