// TExtHeader and TExtFooter: linking, the buttons, their area and arrangement, the painting of a
// bar, and the footer's size grip.
#include "dropdown/drop_down_bars.h"

#include "dropdown/ext_drop_down.h"
#include "grid/foundation/colour_arithmetic.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/text_placement.h"
#include "platform/ui/application.h"

#include <algorithm>

namespace gw {

namespace {

// Builds, lays out and paints the strip above or below a drop-down's pop-up control.
// AssignDropDown comes first, copying the drop-down's band settings and images; InitButtons then
// makes one button per item of the drop-down's own collection, with the item's index in Tag so
// that a click can be reported through the drop-down's events. Changes to the copied settings
// return through OnChange to AppearanceChanged, which refreshes visibility and height. The footer
// varies the shared bar through its button area, LinkButton and DrawExtras, and hands a press on
// its grip to the window system.
TAppearanceButton* ItemOf(TAppearanceButtons& Buttons, Integer Index)
{
    return static_cast<TAppearanceButton*>(Buttons.Items(Index));
}

}  // namespace

// --- TExtBar ------------------------------------------------------------------------------------------

TExtBar::TExtBar(TComponent* AOwner, bool Header) : TCustomControl(AOwner), m_header(Header)
{
    DoubleBuffered = true;
    ControlStyle |= csAcceptsControls;
}

TExtBar::~TExtBar() = default;

// The bar does not own the list. The free notification lets Notification clear FImages when the
// list is destroyed first, and the old list's notification is withdrawn before the pointer
// changes.
void TExtBar::SetImages(TCustomImageList* Value)
{
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

void TExtBar::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FExtDropDown) FExtDropDown = nullptr;
}

// Null cuts only the link and the images: settings already copied and buttons already built stay
// as they are.
void TExtBar::AssignDropDown(TExtCustomDropDown* D)
{
    if (FExtDropDown) FExtDropDown->RemoveFreeNotification(this);
    FExtDropDown = D;
    if (!D) {
        SetImages(nullptr);
        return;
    }
    D->FreeNotification(this);
    SetImages(D->Images());
    BandAppearance()->Assign(DropDownBand(*D));
    // The copy changes the height without telling: the bar follows it all the same.
    AppearanceChanged();
}

void TExtBar::AppearanceChanged()
{
    SetVisible(BandAppearance()->Visible());
    SetHeight(BandAppearance()->Height);
    Invalidate();
}

void TExtBar::InitButtons()
{
    if (FExtDropDown) CreateButtons();
}

TAppearanceButtons* TExtBar::Buttons() const
{
    if (!FExtDropDown) return nullptr;
    return m_header ? static_cast<TAppearanceButtons*>(FExtDropDown->DropDownHeader()->Buttons())
                    : static_cast<TAppearanceButtons*>(FExtDropDown->DropDownFooter()->Buttons());
}

// --- buttons ------------------------------------------------------------------------------------------

void TExtBar::LinkButton(TExtButton&, Integer) const {}

// Without a link this returns before ClearButtons, so existing buttons survive the call.
void TExtBar::CreateButtons()
{
    TAppearanceButtons* items = Buttons();
    if (!items || !FExtDropDown) return;
    ClearButtons();
    // The area height caps each new button. In a header 30 high the area runs from 2 to 27, so an
    // item asking for 40 gets 25.
    const Integer h = GetButtonAreaHeight();
    for (Integer i = 0; i < items->Count(); ++i) {
        TAppearanceButton* item = ItemOf(*items, i);
        auto* button = new TExtButton(this);
        button->SetParent(this);
        button->SetAppearance(FExtDropDown->ButtonAppearance());
        button->SetCaption(item->Caption());
        button->SetImages(FImages);
        button->SetImageIndex(item->ImageIndex);
        button->SetEnabled(item->Enabled());
        LinkButton(*button, i);
        // Sizing has to follow the caption, images and image index, because its result is the
        // fallback for an item whose Width or Height is 0 or less.
        button->AutoSizeButton();
        const Integer width = item->Width() > 0 ? item->Width() : button->Width();
        const Integer height = item->Height > 0 ? item->Height : button->Height();
        button->SetBounds(button->Left(), button->Top(), width, std::min(height, h));
        button->Tag = i;
        button->OnClick = [this](TObject* Sender) { BarButtonClick(Sender); };
        FButtonList->Add(button);
    }
    ArrangeButtons();
}

// Each pointer leaves the list before its button is deleted, so the list never holds a dead
// button.
void TExtBar::ClearButtons()
{
    while (FButtonList->Count() > 0) {
        auto* button = static_cast<TExtButton*>(FButtonList->Last());
        FButtonList->Delete(FButtonList->Count() - 1);
        delete button;
    }
}

// Buttons and items are matched by position, and none are added or removed: an item beyond the
// existing buttons appears only after CreateButtons. An item's own Width and Height are not read
// here, unlike there.
void TExtBar::UpdateButtons()
{
    TAppearanceButtons* items = Buttons();
    for (Integer i = 0; i < FButtonList->Count(); ++i) {
        TExtButton* button = Button(i);
        button->SetAppearance(FExtDropDown ? FExtDropDown->ButtonAppearance() : nullptr);
        button->SetImages(FImages);
        if (items && i < items->Count()) {
            TAppearanceButton* item = ItemOf(*items, i);
            button->SetCaption(item->Caption());
            button->SetImageIndex(item->ImageIndex);
            button->SetEnabled(item->Enabled());
        }
        button->AutoSizeButton();
    }
    ArrangeButtons();
}

TRect TExtBar::GetButtonArea() const
{
    const TRect c = ClientRect();
    return Rect(c.Left + 2, c.Top + 2, c.Right - 2, c.Bottom - 3);
}

TRect TExtBar::GetCaptionRect() const
{
    if (FButtonList->Count() == 0) return Rect(-1, -1, -1, -1);
    TRect r = GetButtonArea();
    // With right alignment the last button stands leftmost. Buttons 50 and 40 wide in an area
    // ending at 198 start at 148 and 108, so the caption ends at 106.
    r.Right = static_cast<TExtButton*>(FButtonList->Last())->Left() - 2;
    return r;
}

void TExtBar::ArrangeButtons()
{
    const TRect area = GetButtonArea();
    const bool right = BandAppearance()->ButtonAlignment == baRight;
    Integer x = right ? area.Right : area.Left;
    for (Integer i = 0; i < FButtonList->Count(); ++i) {
        TExtButton* button = Button(i);
        const Integer w = button->Width(), h = button->Height();
        // The maximum keeps tall buttons inside the area. With an area from 2 to 27, a height of
        // 21 gives (27 - 21) / 2 = 3, while 25 gives 1 and is raised to 2.
        const Integer top = std::max(area.Top, (area.Bottom - h) / 2);
        // Right alignment steps back by the width before placing, left alignment steps on after
        // it; either way the first item lies at the outer edge.
        if (right) x -= w;
        button->SetBounds(x, top, w, h);
        if (!right) x += w;
    }
}

void TExtBar::Resize()
{
    TCustomControl::Resize();
    ArrangeButtons();
}

// The handler receives the drop-down as sender, with the button identified only by its index.
void TExtBar::BarButtonClick(TObject* Sender)
{
    if (!FExtDropDown || !Sender) return;
    const Integer index = static_cast<TExtButton*>(Sender)->Tag;
    const TDropDownButtonClickEvent& event =
        m_header ? FExtDropDown->OnDropDownHeaderButtonClick : FExtDropDown->OnDropDownFooterButtonClick;
    if (event) event(FExtDropDown, index);
}

// --- painting -------------------------------------------------------------------------------------------

void TExtBar::PaintWindow(TCanvas& Canvas) { DrawBar(Canvas); }

void TExtBar::DrawBar(TCanvas& Canvas)
{
    const TRect r = ClientRect();
    // A handler replaces the whole painting: the border, image, caption and grip below are skipped
    // too.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, &Canvas, r);
        return;
    }
    const TBandAppearance& a = *BandAppearance();
    // A ColorTo of clNone asks for a plain fill; if Color is clNone as well, nothing is filled.
    if (a.ColorTo == clNone) {
        if (a.Color != clNone) FillRectColor(Canvas, r, a.Color);
    } else {
        PaintGradientBands(Canvas, a.Color, a.ColorTo, 80, r, a.GradientDirection == gdHorizontal);
    }
    DrawBorder(Canvas, r);
    TRect content = r;
    InflateRect(content, -a.BorderWidth, -a.BorderWidth);
    if (a.ImageIndex >= 0 && FImages) {
        FImages->Draw(&Canvas, content.Left + 4, content.Top + (content.Height() - FImages->Height()) / 2,
                      a.ImageIndex);
        // The image gets 4 pixels on either side. With a border of 1 and an image 16 wide, it is
        // drawn at x = 5 and the caption starts at 1 + 16 + 8 = 25.
        content.Left += FImages->Width() + 8;
    }
    DrawCaption(Canvas, content);
    DrawExtras(Canvas, r);
}

void TExtBar::DrawBorder(TCanvas& Canvas, const TRect& R) const
{
    const TBandAppearance& a = *BandAppearance();
    if (a.BorderColor == clNone || a.BorderWidth <= 0) return;
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(a.BorderColor);
    Canvas.Pen()->SetWidth(a.BorderWidth);
    const Integer edge = m_header ? R.Bottom - 1 : R.Top;
    Canvas.MoveTo(R.Left, edge);
    Canvas.LineTo(R.Right, edge);
    // Without the pop-up's frame the bar frames itself on its other three sides.
    const bool framed =
        FExtDropDown && FExtDropDown->DropDownBorderWidth > 0 && FExtDropDown->DropDownBorderColor != clNone;
    if (!framed) {
        const Integer far = m_header ? R.Top : R.Bottom - 1;
        Canvas.MoveTo(R.Left, edge);
        Canvas.LineTo(R.Left, far);
        Canvas.LineTo(R.Right - 1, far);
        Canvas.LineTo(R.Right - 1, edge);
    }
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(BlendColorsByPercent(a.BorderColor, clWhite, 20));
    Canvas.Brush()->SetStyle(bsClear);
    // The light inner rectangle gives up the border's width on the main edge's side, so it does
    // not run over that line: in a header 30 high with a border of 2 it ends at 28. The clear
    // brush keeps the background visible inside it.
    TRect inner = R;
    if (m_header)
        inner.Bottom -= a.BorderWidth;
    else
        inner.Top += a.BorderWidth;
    Canvas.Rectangle(inner);
}

void TExtBar::DrawCaption(TCanvas& Canvas, TRect Content)
{
    String caption = BandAppearance()->Caption;
    // The handler may change the text in place, and an empty result suppresses the caption.
    if (OnGetText) OnGetText(this, caption);
    if (caption.empty()) return;
    if (FButtonList->Count() > 0) Content.Right = GetCaptionRect().Right;
    Canvas.Font()->Assign(BandAppearance()->Font());
    TSize used;
    // Two passes are needed because centring depends on the size of the laid-out text: this one
    // fills used, the second draws. Text 16 high in a content of 28 moves down by 6; text taller
    // than the content starts at its top.
    DrawMarkupTextInRect(Canvas, caption, Content, FImages, false, HandleIfAllocated(), used);
    if (used.cy < Content.Height()) Content.Top += (Content.Height() - used.cy) / 2;
    DrawMarkupTextInRect(Canvas, caption, Content, FImages, true, HandleIfAllocated(), used);
}

void TExtBar::DrawExtras(TCanvas&, const TRect&) const {}

// --- TExtHeader -----------------------------------------------------------------------------------------

TExtHeader::TExtHeader(TComponent* AOwner)
    : TExtBar(AOwner, true), FAppearance(std::make_unique<THeaderAppearance>(AOwner))
{
    // Assigning other settings through SetAppearance copies into this same object, so the handler
    // stays valid for the bar's lifetime.
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
    // Changes in this copy's buttons rebuild nothing, since CreateButtons reads the drop-down's
    // collection instead.
    FAppearance->OnButtonsChanged = [](TObject*) {};
}

TExtHeader::~TExtHeader() = default;

TBandAppearance* TExtHeader::DropDownBand(const TExtCustomDropDown& D) const { return D.DropDownHeader(); }

// --- TExtFooter ----------------------------------------------------------------------------------------

void DrawSizeGrip(TCanvas& Canvas, Integer L, Integer B, TColor Colour)
{
    // Offsets run right from L and up from B, giving rows of three, two and one dots that fill the
    // bottom-right corner.
    static constexpr TPoint dots[] = {{5, 4}, {9, 4}, {13, 4}, {9, 8}, {13, 8}, {13, 12}};
    Canvas.Brush()->SetStyle(bsSolid);
    auto draw = [&](TColor C, Integer Shift) {
        Canvas.Brush()->SetColor(C);
        for (const TPoint& d : dots) {
            const Integer x = L + d.X - Shift, y = B - d.Y - Shift;
            Canvas.FillRect(Rect(x, y, x + 2, y + 2));
        }
    };
    // White goes first so that the coloured dots cover part of it and leave a light rim at the
    // lower right. With L = 100 and B = 50, the top dot is white at (113, 38), then coloured at
    // (112, 37).
    draw(clWhite, 0);
    draw(Colour, 1);
}

TExtFooter::TExtFooter(TComponent* AOwner)
    : TExtBar(AOwner, false), FAppearance(std::make_unique<TFooterAppearance>(AOwner))
{
    ControlStyle |= csCaptureMouse;
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
}

TExtFooter::~TExtFooter() = default;

TBandAppearance* TExtFooter::DropDownBand(const TExtCustomDropDown& D) const { return D.DropDownFooter(); }

void TExtFooter::LinkButton(TExtButton& Button, Integer Index) const
{
    Button.ExtDropDown = ExtDropDown();
    // The cast relies on the footer's collection holding TFooterButton items; Buttons picks that
    // collection because the constructor passes false for the header flag.
    if (TAppearanceButtons* items = Buttons())
        Button.ModalResult = static_cast<TFooterButton*>(items->Items(Index))->ModalResult;
}

bool TExtFooter::HasSizeGrip() const
{
    return FAppearance->SizeGrip && ExtDropDown() && ExtDropDown()->DropDownSizeable;
}

TRect TExtFooter::GetButtonArea() const
{
    const TRect c = ClientRect();
    // The wider margin keeps buttons off the grip. In a footer 200 wide with a border of 1 the
    // area ends at 186, and the leftmost coloured dot starts at 183 + 5 - 1 = 187.
    return Rect(c.Left + 2, c.Top + 2, c.Right - (HasSizeGrip() ? 14 : 2), c.Bottom - 2);
}

void TExtFooter::DrawExtras(TCanvas& Canvas, const TRect& R) const
{
    if (HasSizeGrip())
        DrawSizeGrip(Canvas, R.Right - FAppearance->BorderWidth - 16, R.Bottom, FAppearance->BorderColor);
}

void TExtFooter::RestoreCursor()
{
    if (Screen) Screen->SetCursor(FOldCursor);
}

void TExtFooter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtBar::MouseDown(Button, Shift, X, Y);
    // The press goes on to sizing only for the left button, inside the grip and with a parent,
    // since the parent is the window that gets sized.
    if (Button != mbLeft || !InGrip(X, Y) || !Parent()) return;
    // The window system's sizing of the pop-up takes the mouse from here.
    ReleaseCapture();
    // To the parent this looks like a press on its own bottom-right sizing corner, so the system's
    // sizing starts. The capture must be released first, or the footer would keep receiving the
    // mouse.
    SendMessage(Parent()->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0);
}

void TExtFooter::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TExtBar::MouseMove(Shift, X, Y);
    // Leaving the grip while still over the footer must also bring the old cursor back, as no
    // CM_MOUSELEAVE arrives then.
    if (!InGrip(X, Y) || !Parent()) {
        RestoreCursor();
        return;
    }
    if (Screen) Screen->SetCursor(crSizeNWSE);
    // WM_NCHITTEST carries screen coordinates, hence the conversion from the footer's own.
    const TPoint p = ClientToScreen({X, Y});
    SendMessage(Parent()->Handle(), WM_NCHITTEST, 0, MakeLParam(p.X, p.Y));
}

void TExtFooter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtBar::MouseUp(Button, Shift, X, Y);
    RestoreCursor();
}

void TExtFooter::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_MOUSEENTER:
        // The sizing cursor is never saved as the old one; otherwise RestoreCursor would put it
        // back and it would stick after the mouse has left.
        if (Screen && Screen->Cursor() != crSizeNWSE) FOldCursor = Screen->Cursor();
        TExtBar::Dispatch(M);
        return;
    case CM_MOUSELEAVE:
        RestoreCursor();
        TExtBar::Dispatch(M);
        return;
    default: TExtBar::Dispatch(M); return;
    }
}

}  // namespace gw
