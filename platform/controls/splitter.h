// TSplitter: a bar that, dragged, resizes the aligned control beside it.
#pragma once

#include "platform/ui/win_control.h"

namespace gw {

class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* AOwner);
    String ClassName() const override { return u"TSplitter"; }

    // Neither the control beside the bar nor the room left on the bar's other side goes below it.
    Integer MinSize() const { return m_minSize; }
    void SetMinSize(Integer Value) { m_minSize = Value < 1 ? 1 : Value; }
    // The control a drag resizes: the aligned sibling whose edge touches the bar on the side it
    // is aligned to (for alLeft the one on its left); nullptr when there is none.
    TControl* ResizeControl() const;
    // Raised once a drag that changed the size ends.
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
    // The pointer along the drag axis in the parent's coordinates (the bar itself moves).
    Integer ParentPos(Integer X, Integer Y) const { return Horizontal() ? Top() + Y : Left() + X; }
    Integer SizeOf(const TControl* Control) const;
    Integer MaxSize() const;
    void ResizeTo(Integer NewSize);
    // Ends a drag, raising OnMoved when it changed the size.
    void EndDrag();

    Integer m_minSize = 30;
    TControl* m_control = nullptr;  // the control being resized during a drag
    Integer m_downPos = 0;
    Integer m_startSize = 0;
    bool m_moved = false;
};

}  // namespace gw
