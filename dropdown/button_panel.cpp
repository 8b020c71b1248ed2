// TCustomButtonPanel: the calculator's keys and their layout, hit testing, the mouse marks and
// the key faces.
#include "dropdown/button_panel.h"

#include "platform/graphics/frame_controls.h"
#include "platform/ui/window_canvas.h"

#include <array>

namespace gw {

namespace {

// Runs a calculator key pad: this table becomes collection items, the layout gives each item a
// rectangle, and hit testing and painting work from those rectangles. Mouse messages move two
// marks, hot and down, held as key indices; a moved mark invalidates the old key and draws the new
// one at once, and a release over the pressed key raises the click. Order matters here: entries 0
// to 3 form the top row and entries 4 to 27 pair one by one with KeyCells, so neither table can be
// reordered alone.
constexpr std::array<TCalculatorKey, 28> CalculatorKeyTable{{
    {u"", u"BTN_ON", 30, false},      {u"Back", u"BTN_BACK", 31, true}, {u"CE", u"BTN_CE", 32, true},
    {u"C", u"BTN_C", 16, true},       {u"MC", u"BTN_MC", 33, true},     {u"MR", u"BTN_MR", 34, true},
    {u"MS", u"BTN_MS", 35, true},     {u"M+", u"BTN_M+", 36, true},     {u"0", u"BTN_0", 0, false},
    {u"1", u"BTN_1", 1, false},       {u"4", u"BTN_4", 4, false},       {u"7", u"BTN_7", 7, false},
    {u"8", u"BTN_8", 8, false},       {u"5", u"BTN_5", 5, false},       {u"2", u"BTN_2", 2, false},
    {u"+/-", u"BTN_+/-", 14, false},  {u".", u"BTN_.", 15, false},      {u"3", u"BTN_3", 3, false},
    {u"6", u"BTN_6", 6, false},       {u"9", u"BTN_9", 9, false},       {u"/", u"BTN_/", 13, true},
    {u"*", u"BTN_*", 12, true},       {u"-", u"BTN_-", 11, true},       {u"+", u"BTN_+", 10, true},
    {u"=", u"BTN_=", 17, true},       {u"1/x", u"BTN_1/x", 38, false},  {u"%", u"BTN_%", 18, false},
    {u"sqrt", u"BTN_sqrt", 37, true},
}};

// Row and column of keys 4 to 27 in the calculator layout (the top row is placed apart).
constexpr std::array<std::array<Integer, 2>, 24> KeyCells{{
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {1, 5},
}};

// Pixels added on each side of a key when it is invalidated, enough to reach the neighbours that
// share its border line.
constexpr Integer GrownRepaint = 8;

void Place(TButtonItem& Item, Integer Left, Integer Top, Integer Width, Integer Height)
{
    Item.FLeft = Left;
    Item.FTop = Top;
    Item.FWidth = Width;
    Item.FHeight = Height;
}

}  // namespace

std::span<const TCalculatorKey> CalculatorKeys() { return CalculatorKeyTable; }

void DrawKeyFace(TCanvas& Canvas, const TRect& R, TKeyFace Face)
{
    TRect r = R;
    switch (Face) {
    case TKeyFace::Normal: DrawFrameControl(Canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH); return;
    case TKeyFace::Pressed: DrawFrameControl(Canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED); return;
    case TKeyFace::Disabled: DrawFrameControl(Canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE); return;
    case TKeyFace::Hot:
        // DrawEdge with these flags paints only the border, so the face has to be filled first.
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(r);
        DrawEdge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        return;
    }
}

TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner)
    : TCustomControl(AOwner), m_buttons(std::make_unique<TButtonItems>(this))
{
    DoubleBuffered = true;
    SetBounds(Left(), Top(), 200, 150);
    m_buttons->OnChange = [this](TObject*) { Invalidate(); };
    // Only a stand-alone panel repaints on a change: a drop-down hands it the colours per open.
    m_appearance->OnChange = [this](TObject*) {
        // The host is looked up at each change, because FExtDropDown can only be set after
        // construction.
        if (!FExtDropDown) Invalidate();
    };
}

TCustomButtonPanel::~TCustomButtonPanel()
{
    // Both handlers capture this and would call Invalidate on a panel that is being destroyed.
    m_buttons->OnChange = nullptr;
    m_appearance->OnChange = nullptr;
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value)
{
    m_panelType = Value;
    // Switching to plCalculator places keys that already exist but creates none; with plCustom the
    // call returns at once and the keys stay where they are.
    ArrangeButtons();
}

void TCustomButtonPanel::SetImages(TCustomImageList* Value)
{
    // The list is not owned, so the panel asks to be told when it is freed and Notification clears
    // the pointer. The old list is released first, which also keeps setting the same list again
    // balanced.
    if (m_images) m_images->RemoveFreeNotification(this);
    m_images = Value;
    if (m_images) m_images->FreeNotification(this);
    // The rectangles do not depend on the images; the call serves for the Invalidate at its end,
    // reached with plCalculator and all 28 keys.
    ArrangeButtons();
}

void TCustomButtonPanel::SetEdit(TWinControl* Value)
{
    if (m_edit) m_edit->RemoveFreeNotification(this);
    m_edit = Value;
    if (m_edit) m_edit->FreeNotification(this);
}

void TCustomButtonPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == m_images) m_images = nullptr;
    if (AComponent == m_edit) m_edit = nullptr;
}

void TCustomButtonPanel::Loaded()
{
    TCustomControl::Loaded();
    // A stand-alone panel gets its keys once loading is over, and keys that are already there are
    // kept. A hosted panel is left to its drop-down.
    if (!FExtDropDown) CreateButtons();
}

// --- keys and layout ------------------------------------------------------------------------------

void TCustomButtonPanel::ClearButtons() { m_buttons->Clear(); }

void TCustomButtonPanel::ResetButtons()
{
    // Clearing must come first, since CreateButtons does nothing while any key exists.
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::CreateButtons()
{
    if (m_buttons->Count() > 0 || m_panelType != plCalculator) return;
    for (const TCalculatorKey& key : CalculatorKeyTable) {
        TButtonItem* item = m_buttons->Add();
        item->Caption = key.Caption;
        item->FName = key.Name;
        item->Tag = key.Tag;
        item->FSpecial = key.Special;
        // Stored with the item only; DrawButton chooses the painted colour by FSpecial.
        if (key.Special) item->CaptionColor = 0x80;
    }
    ArrangeButtons();
}

void TCustomButtonPanel::GetButtonArea(TRect& R) const
{
    R = ClientRect();
    R.Left += FOffSetX;
    R.Top += FOffSetY;
    R.Right -= FOffSetX;
    R.Bottom -= FOffSetY;
}

void TCustomButtonPanel::ArrangeButtons()
{
    if (m_buttons->Count() == 0 || m_panelType != plCalculator) return;
    // A calculator panel keeps all its keys; one with fewer is left as it stands.
    if (m_buttons->Count() < Integer(CalculatorKeyTable.size())) return;
    TRect area;
    GetButtonArea(area);
    // A client area of 200 by 150 leaves 184 by 134 inside the margins of 8, so w = (184 - 8) / 6
    // = 29 and h = (134 - 4) / 5 = 26. The division truncates, and the pixels left over stay free
    // at the right and bottom.
    const Integer w = (area.Right - area.Left - 8) / 6, h = (area.Bottom - area.Top - 4) / 5;
    // Blocks are 4 pixels apart; keys inside a block share their border line.
    const std::array<Integer, 6> cols{area.Left,
                                      area.Left + w + 4,
                                      area.Left + 2 * w + 3,
                                      area.Left + 3 * w + 2,
                                      area.Left + 4 * w + 6,
                                      area.Left + 5 * w + 5};
    // With w = 29 the columns start at 8, 41, 69, 97, 130 and 158. Column 0 ends at 37, four
    // pixels before column 1, while column 1 ends at 70 and so overlaps column 2 by one pixel.
    // With h = 26 the rows start at 8, 38, 63, 88 and 113 by the same rule.
    const std::array<Integer, 5> rows{area.Top, area.Top + h + 4, area.Top + 2 * h + 3, area.Top + 3 * h + 2,
                                      area.Top + 4 * h + 1};
    Place(*m_buttons->Items(0), cols[0], rows[0], w, h);
    // Entry i places key i + 4, row first and column second. Key "7" has index 11, so it reads
    // entry 7, {1, 1}, and lands at 41, 38.
    for (std::size_t i = 0; i < KeyCells.size(); ++i)
        Place(*m_buttons->Items(Integer(i) + 4), cols[std::size_t(KeyCells[i][1])], rows[std::size_t(KeyCells[i][0])],
              w, h);
    // Three wide keys with two gaps of 4 span columns 1 to 5. With the numbers above, right = 158
    // + 29 = 187 and tw = (187 - 41 - 8) / 3 = 46.
    const Integer right = cols[5] + w, tw = (right - cols[1] - 8) / 3;
    Place(*m_buttons->Items(1), cols[1], rows[0], tw, h);
    Place(*m_buttons->Items(2), cols[1] + tw + 4, rows[0], tw, h);
    // The last key takes what the division left over, so its right edge always meets that of
    // column 5.
    Place(*m_buttons->Items(3), cols[1] + 2 * tw + 8, rows[0], right - (cols[1] + 2 * tw + 8), h);
    Invalidate();
}

void TCustomButtonPanel::GetButtonSize(Integer& W, Integer& H)
{
    Integer pw = 0, ph = 0, cw = 0, ch = 0;
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    // Picture and caption maxima are collected separately and may come from different keys, so the
    // result fits any pairing of them.
    for (Integer i = 0; i < m_buttons->Count(); ++i) {
        const TButtonItem& item = *m_buttons->Items(i);
        const TSize p = PictureSize(item);
        pw = std::max(pw, p.cx);
        ph = std::max(ph, p.cy);
        if (!item.Caption.empty()) {
            cw = std::max(cw, c.TextWidth(item.Caption));
            ch = std::max(ch, c.TextHeight(item.Caption));
        }
    }
    const Integer gap = pw > 0 && cw > 0 ? FCaptionGap : 0;
    // With a 16 by 16 picture, a 40 by 13 caption, offsets of 4 and no gap, side by side gives 8 +
    // 16 + 40 = 64 by 16 + 8 = 24; stacked gives 40 + 8 = 48 by 8 + 16 + 13 = 37.
    if (ButtonLayout == ilCaptionLeft || ButtonLayout == ilCaptionRight) {
        W = 2 * FButtonOffSetX + pw + gap + cw;
        H = std::max(ph, ch) + 2 * FButtonOffSetY;
    } else {
        W = std::max(pw, cw) + 2 * FButtonOffSetX;
        H = 2 * FButtonOffSetY + ph + (ph > 0 && ch > 0 ? FCaptionGap : 0) + ch;
    }
}

Integer TCustomButtonPanel::ButtonAtPos(Integer X, Integer Y) const
{
    for (Integer i = 0; i < m_buttons->Count(); ++i)
        if (PtInRect(m_buttons->Items(i)->BoundsRect(), {X, Y})) return i;
    return -1;
}

// --- mouse ------------------------------------------------------------------------------------------

bool TCustomButtonPanel::KeyEnabled(Integer Index) const
{
    // The range test lets callers pass the -1 of ButtonAtPos directly; it counts as not enabled.
    return Index >= 0 && Index < m_buttons->Count() && m_buttons->Items(Index)->FEnabled;
}

void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const Integer at = ButtonAtPos(X, Y);
    if (KeyEnabled(at)) SetButtonDown(at);
}

void TCustomButtonPanel::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const Integer at = ButtonAtPos(X, Y);
    // Over a gap or a disabled key the hot mark is taken away rather than left on the last key.
    SetButtonHot(KeyEnabled(at) ? at : -1);
}

void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Kept in a local because the mark is cleared before the click, so a click handler already
    // finds no key pressed. Releasing anywhere but on the same key cancels the click.
    const Integer down = FButtonDown;
    if (down < 0) return;
    SetButtonDown(-1);
    if (ButtonAtPos(X, Y) == down) ButtonClick(down);
}

void TCustomButtonPanel::ButtonClick(Integer Index)
{
    if (OnButtonClick) OnButtonClick(this, Index);
}

void TCustomButtonPanel::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    // These handlers pass the message to the base class themselves, so it gets there exactly once.
    case CM_MOUSELEAVE: MouseLeft(M); return;
    case WM_SIZE: Sized(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TCustomButtonPanel::MouseLeft(TMessage& M)
{
    TCustomControl::Dispatch(M);
    // No mouse move over the panel follows to clear the hot mark. The pressed mark stays until
    // MouseUp.
    SetButtonHot(-1);
}

void TCustomButtonPanel::Sized(TMessage& M)
{
    // The base class handles the new size before the layout reads ClientRect.
    TCustomControl::Dispatch(M);
    ArrangeButtons();
}

void TCustomButtonPanel::SetButtonHot(Integer Index)
{
    // An unchanged index returns early, so moving inside one key repaints nothing. A negative
    // index passes the second test and clears the mark.
    if (Index == FButtonHot || (Index >= 0 && !KeyEnabled(Index))) return;
    const Integer old = FButtonHot;
    // Must be stored before MarkMoved, which draws through FaceOf, and that reads the field.
    FButtonHot = Index;
    MarkMoved(old, Index);
}

void TCustomButtonPanel::SetButtonDown(Integer Index)
{
    if (Index == FButtonDown || (Index >= 0 && !KeyEnabled(Index))) return;
    const Integer old = FButtonDown;
    FButtonDown = Index;
    MarkMoved(old, Index);
}

void TCustomButtonPanel::MarkMoved(Integer Old, Integer New)
{
    // The old key waits for the next paint, while the new one is drawn straight to the window for
    // an immediate response. An Old of -1 is ignored by InvalidateButton.
    InvalidateButton(Old);
    if (New < 0 || !HandleAllocated()) return;
    TWindowCanvas window(HandleIfAllocated(), false);
    if (window.Canvas()) DrawButton(New, window.Canvas());
}

void TCustomButtonPanel::InvalidateButton(Integer Index)
{
    if (Index < 0 || Index >= m_buttons->Count() || !HandleAllocated()) return;
    TRect r = m_buttons->Items(Index)->BoundsRect();
    // The key at 41, 38 sized 29 by 26 covers 41 to 70 and 38 to 64; it grows to 33 to 78 and 30
    // to 72.
    InflateRect(r, GrownRepaint, GrownRepaint);
    InvalidateRect(HandleIfAllocated(), &r, true);
}

// --- painting -------------------------------------------------------------------------------------------

void TCustomButtonPanel::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    if (!FExtDropDown) {
        c.Brush()->SetColor(clBlack);
        c.FrameRect(ClientRect());
    }
    // The hot key is left for last so that its edge lies over the border lines it shares with its
    // neighbours.
    for (Integer i = 0; i < m_buttons->Count(); ++i)
        if (i != FButtonHot) DrawButton(i, &c);
    if (FButtonHot >= 0) DrawButton(FButtonHot, &c);
}

TKeyFace TCustomButtonPanel::FaceOf(Integer Index) const
{
    // The order sets the priority: a disabled panel overrides both marks, and pressed beats hot
    // because a key being clicked usually has both.
    if (!Enabled()) return TKeyFace::Disabled;
    if (Index == FButtonDown) return TKeyFace::Pressed;
    if (Index == FButtonHot) return TKeyFace::Hot;
    return TKeyFace::Normal;
}

void TCustomButtonPanel::DrawButton(Integer Index, TCanvas* Canvas)
{
    // The marks are plain indices that clearing the keys does not reset, so the range is checked
    // here.
    if (!Canvas || Index < 0 || Index >= m_buttons->Count()) return;
    const TButtonItem& item = *m_buttons->Items(Index);
    // Skips a key that lies wholly left of the panel, such as one at -40 with width 29.
    if (item.FLeft < 0 && item.FLeft + item.FWidth < 0) return;
    const TRect r = item.BoundsRect();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    // MarkMoved calls this without Paint, so the key lays down its own background.
    Canvas->FillRect(r);
    DrawKeyFace(*Canvas, r, FaceOf(Index));
    Canvas->SetFont(m_appearance->Font());
    // Set after the font, whose own colour would otherwise take its place.
    Canvas->Font()->SetColor(
        m_appearance->Colors(item.FSpecial ? TButtonColor::SpecialTextColor : TButtonColor::TextColor));
    // A clear brush lets the key face show behind the caption.
    Canvas->Brush()->SetStyle(bsClear);
    TRect inner = r;
    InflateRect(inner, -FButtonOffSetX, -FButtonOffSetY);
    DrawKeyContent(*Canvas, item, inner);
}

bool TCustomButtonPanel::HasPicture(const TButtonItem& Item) const
{
    // An own picture counts only when it holds a non-empty graphic; otherwise the index must lie
    // inside the image list.
    if (Item.Image()->Graphic() && !Item.Image()->Graphic()->Empty()) return true;
    return m_images && Item.ImageIndex >= 0 && Item.ImageIndex < m_images->Count();
}

TSize TCustomButtonPanel::PictureSize(const TButtonItem& Item) const
{
    if (!HasPicture(Item)) return {0, 0};
    if (Item.Image()->Graphic() && !Item.Image()->Graphic()->Empty())
        return {Item.Image()->Width(), Item.Image()->Height()};
    // HasPicture was true without an own graphic, so m_images is set here.
    return {m_images->Width(), m_images->Height()};
}

void TCustomButtonPanel::DrawPicture(TCanvas& Canvas, const TButtonItem& Item, TPoint At) const
{
    if (Item.Image()->Graphic() && !Item.Image()->Graphic()->Empty())
        Canvas.Draw(At.X, At.Y, Item.Image()->Graphic());
    else if (HasPicture(Item))
        m_images->Draw(&Canvas, At.X, At.Y, Item.ImageIndex, Item.FEnabled);
}

void TCustomButtonPanel::DrawKeyContent(TCanvas& Canvas, const TButtonItem& Item, const TRect& Inner) const
{
    const TSize p = PictureSize(Item);
    const bool picture = p.cx > 0;
    const Integer cw = Item.Caption.empty() ? 0 : Canvas.TextWidth(Item.Caption);
    const Integer ch = Item.Caption.empty() ? 0 : Canvas.TextHeight(Item.Caption);
    // Centres the picture vertically: in an inner area from 42 to 60, a picture 16 high starts at
    // 42 + (18 - 16) / 2 = 43.
    const Integer middleY = Inner.Top + (Inner.Bottom - Inner.Top - p.cy) / 2;
    TRect text = Inner;
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    Cardinal align = DT_SINGLELINE | DT_VCENTER;
    switch (ButtonLayout) {
    case ilCaptionRight:
        if (picture) DrawPicture(Canvas, Item, {Inner.Left, middleY});
        // The caption starts behind the picture and is left-aligned; only a key without a picture
        // centres it.
        if (picture) text.Left = Inner.Left + p.cx + FCaptionGap;
        if (!picture) align |= DT_CENTER;
        break;
    case ilCaptionLeft:
        // The picture follows the measured caption width, not the right edge of the key.
        if (picture) DrawPicture(Canvas, Item, {Inner.Left + cw + FCaptionGap, middleY});
        if (picture) text.Right = Inner.Right - p.cx;
        if (!picture) align |= DT_CENTER;
        break;
    case ilCaptionTop:
        if (picture) DrawPicture(Canvas, Item, {Inner.Left, cw > 0 ? Inner.Top + ch + FCaptionGap : middleY});
        // Without a picture p.cy is 0, and the caption is centred in the full height.
        text.Bottom = Inner.Bottom - p.cy;
        align |= DT_CENTER;
        break;
    case ilCaptionBottom:
        if (picture) DrawPicture(Canvas, Item, {Inner.Left, cw > 0 ? Inner.Top : middleY});
        if (picture) text.Top = Inner.Top + p.cy + FCaptionGap;
        align |= DT_CENTER;
        break;
    }
    if (!Item.Caption.empty()) Canvas.DrawText(Item.Caption, text, align);
}

}  // namespace gw
