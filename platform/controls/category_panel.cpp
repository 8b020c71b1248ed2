// Category panels: header, chevron, collapsing, stacking in the group and scrolling the stack.
#include "platform/controls/category_panel.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/scope.h"

#include <algorithm>

namespace gw {

// --- TCategoryPanelSurface -------------------------------------------------------------------------------

TCategoryPanelSurface::TCategoryPanelSurface(TComponent* AOwner) : TCustomPanel(AOwner)
{
    // Without bevel and caption the surface adds no look of its own and, with its parent's colour,
    // passes for the panel's body.
    SetBevelOuter(bvNone);
    SetShowCaption(false);
    SetParentColor(true);
}

// --- TCategoryPanel ------------------------------------------------------------------------------------

TCategoryPanel::TCategoryPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetBevelOuter(bvNone);
    SetShowCaption(false);
    SetTabStop(true);
    SetAlign(alTop);
    // m_surface is set before the surface gets its parent, so CMControlChange recognises it and
    // does not try to put it onto itself.
    m_surface = new TCategoryPanelSurface(this);
    m_surface->SetParent(this);
    m_surface->SetAlign(alClient);
    SetBounds(0, 0, 185, 200);
}

TCategoryPanel::~TCategoryPanel()
{
    // The group holds a plain pointer to the panel moved last, which must not outlive the panel.
    if (TCategoryPanelGroup* g = PanelGroup(); g && g->m_lastMoved == this) g->m_lastMoved = nullptr;
    // Taken out of the window first, so the panel's lists hold no freed surface.
    m_surface->SetParent(nullptr);
    // Frees the owned surface now, while this object is still a complete TCategoryPanel, and not
    // later in a base destructor.
    DestroyComponents();
}

// Null when the parent is no panel group; the header height and the painting then fall back to
// fixed values.
TCategoryPanelGroup* TCategoryPanel::PanelGroup() const { return dynamic_cast<TCategoryPanelGroup*>(Parent()); }

void TCategoryPanel::SetPanelGroup(TCategoryPanelGroup* Value) { SetParent(Value); }

Integer TCategoryPanel::HeaderHeight() const
{
    TCategoryPanelGroup* g = PanelGroup();
    return g ? g->HeaderHeight() : 24;
}

TRect TCategoryPanel::ChevronRect() const
{
    Integer h = HeaderHeight();
    Integer size = std::min(16, h);
    // For a panel 185 wide with a header of 24, the square is 16 in size, at left 163 and top 4.
    return Bounds(Width() - size - 6, (h - size) / 2, size, size);
}

void TCategoryPanel::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // The flag is raised by code that has already settled the height (collapsing, a new header
    // height, the group's layout), so such calls neither record an expanded height nor count as a
    // move.
    if (!m_settingHeight) {
        if (m_collapsed) {
            // While collapsed a new height is kept for the next expansion.
            m_expandedHeight = AHeight == HeaderHeight() ? m_expandedHeight : AHeight;
            // A collapsed panel stays as high as its header. With a header of 24, asking for 300
            // stores 300 for later and keeps 24 now; asking for 24 leaves the stored height alone.
            AHeight = HeaderHeight();
        } else {
            m_expandedHeight = AHeight;
        }
        TCategoryPanelGroup* g = PanelGroup();
        // A new top set from outside the layout marks this panel as moved, which decides its place
        // when another panel has the same top.
        if (g && !g->m_layingOut && ATop != Top()) g->m_lastMoved = this;
    }
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCategoryPanel::SetCollapsed(bool Value)
{
    if (m_collapsed == Value) return;
    m_collapsed = Value;
    // Set up before the flag is raised, so the flag is cleared even if something below throws.
    TScopeExit set{[this] { m_settingHeight = false; }};
    m_settingHeight = true;
    // m_expandedHeight survives the collapse: a panel of 200 goes to 24 and comes back to 200.
    SetBounds(Left(), Top(), Width(), Value ? HeaderHeight() : m_expandedHeight);
    m_surface->SetVisible(!Value);
    Invalidate();
    if (Value && OnCollapse) OnCollapse(this);
    if (!Value && OnExpand) OnExpand(this);
}

// Takes the header out of the client area, so the surface, aligned to fill that area, begins below
// it.
void TCategoryPanel::AdjustClientRect(TRect& R) const { R.Top += HeaderHeight(); }

void TCategoryPanel::Paint()
{
    TCanvas& c = *Canvas();
    TCategoryPanelGroup* g = PanelGroup();
    TColor base = g ? g->GradientBaseColor : TColor(0xF0F0F0);
    TColor to = g ? g->GradientColor : TColor(0xD8D8D8);
    TRect header = HeaderRect();
    // A vertical gradient in bands, as the header of the classic category panel.
    TColor b = ColorToRGB(base), t = ColorToRGB(to);
    // At least 1, because the blend below divides by it.
    Integer h = std::max(1, header.Height());
    for (Integer y = 0; y < h; ++y) {
        // Blends one colour channel, picked by its shift. From 240 to 216 over 24 rows, row 12
        // gets 240 - 24 * 12 / 24 = 228.
        auto mix = [&](Integer shift) {
            Integer a = (b >> shift) & 0xFF, z = (t >> shift) & 0xFF;
            return Integer(a + (z - a) * y / h) << shift;
        };
        c.Pen()->SetColor(TColor(mix(0) | mix(8) | mix(16)));
        c.MoveTo(0, y);
        c.LineTo(header.Right, y);
    }
    c.Pen()->SetColor(clBtnShadow);
    // The dark line covers the last gradient row and parts the header from the body.
    c.MoveTo(0, h - 1);
    c.LineTo(header.Right, h - 1);
    // Caption.
    c.Font()->Assign(g ? g->HeaderFont() : Font());
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    c.Brush()->SetStyle(bsClear);
    // The caption stops 4 pixels before the chevron, at 159 in a panel 185 wide, and a longer one
    // ends in an ellipsis.
    TRect text = Rect(6, 0, ChevronRect().Left - 4, h);
    c.DrawText(Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // Chevron: two strokes pointing up (expanded) or down (collapsed).
    TRect cr = ChevronRect();
    c.Pen()->SetColor(g ? g->ChevronColor : clBlack);
    Integer cx = (cr.Left + cr.Right) / 2, cy = (cr.Top + cr.Bottom) / 2;
    for (Integer k = 0; k < 2; ++k) {
        // Both states use the same two rows, cy - 3 and cy + 1; only dir changes, which puts the
        // tip 4 pixels below or above the arms.
        Integer y = m_collapsed ? cy - 3 + 4 * k : cy + 1 - 4 * k;
        Integer dir = m_collapsed ? 1 : -1;
        // Drawn twice, one pixel lower the second time, for strokes two pixels thick.
        for (Integer w = 0; w < 2; ++w) {
            c.MoveTo(cx - 4, y + w);
            c.LineTo(cx, y + w + 4 * dir);
            // One step beyond the arm's end, since LineTo leaves out its end point: the last pixel
            // is at cx + 4, level with the start at cx - 4.
            c.LineTo(cx + 5, y + w - dir);
        }
    }
    if (Focused()) {
        TRect f = header;
        InflateRect(f, -2, -2);
        c.Brush()->SetStyle(bsSolid);
        c.DrawFocusRect(f);
    }
}

void TCategoryPanel::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_CONTROLCHANGE: CMControlChange(M); return;
    default: TCustomPanel::Dispatch(M); return;
    }
}

void TCategoryPanel::CMControlChange(TMessage& M)
{
    // Controls put on the panel go onto its surface.
    const TCMControlChange change(M);
    TCustomPanel::Dispatch(M);
    // Runs after the inherited handling, so the insertion is complete before the control moves on.
    // The surface itself is the one child that stays directly on the panel.
    if (change.Inserting && m_surface && change.Control != m_surface) change.Control->SetParent(m_surface);
}

void TCategoryPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    // The whole header toggles the panel, not just the chevron; a release on the surface area does
    // not.
    if (!watch.Freed() && Button == mbLeft && Enabled() && PtInRect(HeaderRect(), {X, Y})) SetCollapsed(!m_collapsed);
}

void TCategoryPanel::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomPanel::KeyDown(Key, Shift);
    if (!watch.Freed() && (Key == VK_SPACE || Key == VK_RETURN)) {
        SetCollapsed(!m_collapsed);
        // Marks the key as used for whoever passed it in.
        Key = 0;
    }
}

// --- TCategoryPanelGroup -----------------------------------------------------------------------------------

TCategoryPanelGroup::TCategoryPanelGroup(TComponent* AOwner)
    : TScrollingWinControl(AOwner), m_headerFont(std::make_unique<TFont>())
{
    SetBounds(0, 0, 200, 400);
    SetColor(clBtnFace);
    VertScrollBar()->Tracking = true;
    // Panels are always laid out as wide as the client area, so there is nothing to scroll
    // sideways.
    HorzScrollBar()->SetVisible(false);
    m_headerFont->SetStyle(fsBold);
    m_headerFont->OnChange = [this](TObject*) { Invalidate(); };
}

std::vector<TCategoryPanel*> TCategoryPanelGroup::Panels() const
{
    std::vector<TCategoryPanel*> list;
    for (Integer i = 0; i < ControlCount(); ++i)
        if (auto* p = dynamic_cast<TCategoryPanel*>(Controls(i))) list.push_back(p);
    // The order comes from the tops, not from the list of controls, so setting a panel's Top moves
    // it in the stack. With panels at 0, 200 and 400, setting the third to 0 makes a tie, and
    // m_lastMoved puts it first.
    std::stable_sort(list.begin(), list.end(), [this](TCategoryPanel* a, TCategoryPanel* b) {
        if (a->Top() != b->Top()) return a->Top() < b->Top();
        return a == m_lastMoved && b != m_lastMoved;
    });
    return list;
}

void TCategoryPanelGroup::SetHeaderHeight(Integer Value)
{
    Value = std::max(8, Value);
    if (m_headerHeight == Value) return;
    m_headerHeight = Value;
    for (TCategoryPanel* p : Panels()) {
        // A collapsed panel is as high as its header and must follow the new value; an expanded
        // one keeps its height and only its surface moves, through Realign.
        if (p->Collapsed()) {
            p->m_settingHeight = true;
            p->SetBounds(p->Left(), p->Top(), p->Width(), Value);
            p->m_settingHeight = false;
        }
        p->Realign();
        p->Invalidate();
    }
    Realign();
}

void TCategoryPanelGroup::CollapseAll()
{
    // Panels returns a list of its own, so layouts that run during the loop do not disturb it.
    for (TCategoryPanel* p : Panels()) p->Collapse();
}

void TCategoryPanelGroup::ExpandAll()
{
    for (TCategoryPanel* p : Panels()) p->Expand();
}

TSize TCategoryPanelGroup::ContentExtent() const
{
    // Hidden panels take no room: 200 and 24 visible with 200 hidden make 224. The width is given
    // as 0, as only the height scrolls.
    Integer total = 0;
    for (TCategoryPanel* p : Panels())
        if (p->Visible()) total += p->Height();
    return {0, total};
}

void TCategoryPanelGroup::AlignControls(TControl* /*AControl*/, TRect& /*R*/)
{
    // Moving the panels can ask for alignment again, and the flag ends that recursion. It also
    // keeps SetBounds from taking the layout's own moves for moves by the program.
    if (m_layingOut) return;
    TScopeExit done{[this] { m_layingOut = false; }};
    m_layingOut = true;
    // Stacked from the top, shifted by the scroll position, as wide as the client area.
    UpdateScrollBars();
    // Scrolled down by 50, the first panel starts at -50 and the rest follow below it.
    Integer y = -VertScrollBar()->Position();
    Integer width = ClientRect().Width();
    for (TCategoryPanel* p : Panels()) {
        if (!p->Visible()) continue;
        p->m_settingHeight = true;
        p->SetBounds(0, y, width, p->Height());
        p->m_settingHeight = false;
        y += p->Height();
    }
    // The new tops now express the order, so the tie-break has done its work and must not affect a
    // later sort.
    m_lastMoved = nullptr;
    UpdateScrollBars();
}

void TCategoryPanelGroup::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_VSCROLL:
    case WM_MOUSEMOVE: ScrollThenLayOut(M); return;
    default: TScrollingWinControl::Dispatch(M); return;
    }
}

void TCategoryPanelGroup::ScrollThenLayOut(TMessage& M)
{
    // A scroll, or a drag of the scroll bar's thumb, moves the stack: lay it out again at the
    // new position.
    TScrollingWinControl::Dispatch(M);
    // The inherited handling comes first, as it changes the scroll position the layout reads.
    // Mouse moves without the left button cannot be a thumb drag and cause no layout.
    if (M.Msg == WM_VSCROLL || TWMMouse(M).LeftDown()) Realign();
}

}  // namespace gw
