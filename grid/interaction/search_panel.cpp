// The search strip: the Enter-taking edit, the layout of its controls, their enabling and the
// strip's painting.
#include "grid/interaction/search_panel.h"

#include "grid/foundation/ext_check_box.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/grid_button.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The gradient from Color down to ColorTo is painted in this many bands.
constexpr Integer GradientBands = 32;

// Gives Button the embedded picture Name through one of its glyph setters.
void SetGlyph(TExtGridButton* Button, void (TExtGridButton::*Setter)(TBitmap*), StringView Name)
{
    TBitmap b;
    b.LoadFromResourceName(Name);
    (Button->*Setter)(&b);
}

void Place(TControl* Control, const TSearchPanelPlace& P)
{
    // A width or height of 0 in the layout means the control keeps its own: the edit does so for
    // its height, the match-case box for both.
    Control->SetBounds(P.Left, P.Top, P.Width ? P.Width : Control->Width(), P.Height ? P.Height : Control->Height());
}

void SetButtonHint(TExtGridButton* Button, const String& Hint)
{
    Button->Hint = Hint;
    // An empty hint also switches hint showing off for the button, so clearing the text is enough
    // to be rid of it.
    Button->SetShowHint(!Hint.empty());
}

}  // namespace

// --- the edit ------------------------------------------------------------------------------

Cardinal TRetEdit::EditStyle() const { return TEdit::EditStyle() | ES_MULTILINE; }

void TRetEdit::Dispatch(TMessage& Message)
{
    // Enter is used up here and never reaches the edit, which is multi-line and would otherwise
    // take it as a line break. It is swallowed even when no handler is set.
    if (Message.Msg == WM_KEYDOWN && TWMKey(Message).Key == VK_RETURN) {
        // GetKeyState returns a negative value while the key is down. Ctrl therefore picks exactly
        // one of the two handlers.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (ctrl && OnCtrlReturn) OnCtrlReturn(this);
        if (!ctrl && OnReturn) OnReturn(this);
        return;
    }
    // Windows sends the character as a message apart from the key press, so it has to be stopped
    // as well; Ctrl+Enter arrives as a line feed, hence both codes.
    if (Message.Msg == WM_CHAR && (TWMChar(Message).CharCode == '\r' || TWMChar(Message).CharCode == '\n')) {
        // The handler gets a local copy of the character, so whatever it writes there has no
        // effect on the message, which ends here in any case.
        Char key = TWMChar(Message).CharCode;
        if (OnKeyPress) OnKeyPress(this, key);
        Message.Result = 0;
        return;
    }
    TEdit::Dispatch(Message);
}

// --- layout --------------------------------------------------------------------------------

TSearchPanelLayout SearchPanelLayout(Integer PanelWidth, bool Mirrored, bool HighlightShown)
{
    TSearchPanelLayout l;
    l[spEdit] = {25, 6, 110, 0};
    l[spForward] = {140, 5, 90, 23};
    l[spBackward] = {235, 5, 90, 23};
    l[spClose] = {5, 7, 14, 14};
    l[spHighlight] = {330, 5, 90, 23};
    // The match-case box moves up into the highlight button's place when that button is hidden:
    // 330 instead of 425.
    l[spMatchCase] = {HighlightShown ? 425 : 330, 8, 0, 0};
    // Turns each left margin into a right margin of the same size. In a panel 600 wide the edit
    // goes to 600 - 110 - 25 = 465 and ends 25 short of the right edge. The sum needs the real
    // width, which these parts all give in the table.
    if (Mirrored)
        for (const TSearchPanelPart p : {spEdit, spForward, spBackward, spClose, spHighlight})
            l[p].Left = PanelWidth - l[p].Width - l[p].Left;
    return l;
}

// --- the panel -----------------------------------------------------------------------------

TSearchPanel::TSearchPanel(TComponent* AOwner)
    : TPanel(AOwner), FEdit(new TRetEdit(this)), FExitButton(new TExtGridButton(this)),
      FForwardButton(new TExtGridButton(this)), FBackwardButton(new TExtGridButton(this)),
      FHiliteButton(new TExtGridButton(this)), FMatchCase(new TExtCheckBox(this))
{
    FEdit->OnChange = [this](TObject*) { EditChanged(); };
    // Enter in the edit and a click on the forward button raise the same event, with the panel as
    // sender. The handler is looked up when the event occurs, so it may be set or replaced after
    // construction.
    FEdit->OnReturn = [this](TObject*) {
        if (OnForwardClick) OnForwardClick(this);
    };
    FEdit->OnCtrlReturn = [this](TObject*) {
        if (OnBackwardClick) OnBackwardClick(this);
    };
    FForwardButton->OnClick = [this](TObject*) {
        if (OnForwardClick) OnForwardClick(this);
    };
    FBackwardButton->OnClick = [this](TObject*) {
        if (OnBackwardClick) OnBackwardClick(this);
    };
    FExitButton->OnClick = [this](TObject*) {
        if (OnExitClick) OnExitClick(this);
    };
    FHiliteButton->OnClick = [this](TObject*) {
        if (OnHighlightClick) OnHighlightClick(this);
    };
    FHiliteButton->SetStyle(tasCheck);
    // These three stay disabled until EditChanged finds text in the edit.
    for (TExtGridButton* b : {FForwardButton, FBackwardButton, FHiliteButton}) b->SetEnabled(false);
    // The element type is spelled out because the pointers are of different classes, from which no
    // common list type could be deduced.
    for (TControl* c : std::initializer_list<TControl*>{FEdit, FExitButton, FForwardButton, FBackwardButton,
                                                        FHiliteButton, FMatchCase}) {
        c->SetParentFont(true);
        c->SetParent(this);
    }
    SetGlyph(FForwardButton, &TExtGridButton::SetGlyph, u"ESGARDOWN");
    SetGlyph(FForwardButton, &TExtGridButton::SetGlyphDisabled, u"ESGARDOWND");
    SetGlyph(FBackwardButton, &TExtGridButton::SetGlyph, u"ESGARUP");
    SetGlyph(FBackwardButton, &TExtGridButton::SetGlyphDisabled, u"ESGARUPD");
    SetGlyph(FExitButton, &TExtGridButton::SetGlyph, u"ESGCLOSE");
    SetGlyph(FExitButton, &TExtGridButton::SetGlyphHot, u"ESGCLOSEH");
    SetGlyph(FExitButton, &TExtGridButton::SetGlyphDown, u"ESGCLOSED");
    SetGlyph(FHiliteButton, &TExtGridButton::SetGlyph, u"ESGHI");
    SetGlyph(FHiliteButton, &TExtGridButton::SetGlyphDisabled, u"ESGHID");
}

void TSearchPanel::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
}

void TSearchPanel::PlaceControls()
{
    // The highlight button's visibility is read here, so a change to it moves the match-case box
    // only when the controls are placed again.
    const TSearchPanelLayout l = SearchPanelLayout(Width(), UseRightToLeftAlignment(), FHiliteButton->Visible());
    Place(FEdit, l[spEdit]);
    Place(FForwardButton, l[spForward]);
    Place(FBackwardButton, l[spBackward]);
    Place(FExitButton, l[spClose]);
    Place(FHiliteButton, l[spHighlight]);
    Place(FMatchCase, l[spMatchCase]);
    // Captions and hints are copied from the panel's fields at this point; assigning a field later
    // does not show until the next call.
    FForwardButton->SetCaption(FindNextCaption);
    FBackwardButton->SetCaption(FindPrevCaption);
    FHiliteButton->SetCaption(HighLightCaption);
    FHiliteButton->Font()->SetStyle(0);
    FMatchCase->SetText(MatchCaseCaption);
    SetButtonHint(FForwardButton, HintFindNext);
    SetButtonHint(FBackwardButton, HintFindPrev);
    SetButtonHint(FExitButton, HintClose);
    SetButtonHint(FHiliteButton, HintHighlight);
}

void TSearchPanel::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_BIDIMODECHANGED: ReadingOrderChanged(Message); return;
    default: TPanel::Dispatch(Message); return;
    }
}

void TSearchPanel::ReadingOrderChanged(TMessage& Message)
{
    // The inherited handling goes first so that the alignment asked for below is the one in force
    // after the change.
    TPanel::Dispatch(Message);
    const TSearchPanelLayout l = SearchPanelLayout(Width(), UseRightToLeftAlignment(), FHiliteButton->Visible());
    // Only the left edges are set: tops and sizes are the same in both reading orders, and
    // captions and hints are left alone.
    FEdit->SetLeft(l[spEdit].Left);
    FForwardButton->SetLeft(l[spForward].Left);
    FBackwardButton->SetLeft(l[spBackward].Left);
    FExitButton->SetLeft(l[spClose].Left);
    FHiliteButton->SetLeft(l[spHighlight].Left);
}

void TSearchPanel::CreateWnd()
{
    // The order matters to OnCreated: its handler finds the window made and the controls placed
    // and captioned, so its own adjustments are not overwritten by this layout. The layout is
    // redone whenever the window is created.
    TPanel::CreateWnd();
    PlaceControls();
    if (OnCreated) OnCreated(this);
}

void TSearchPanel::EditChanged()
{
    // Any character counts, a single space included. The buttons are switched before OnEditChange
    // is raised, so a handler sees them in their new state and may still change it.
    const bool any = !FEdit->Text().empty();
    for (TExtGridButton* b : {FForwardButton, FBackwardButton, FHiliteButton}) b->SetEnabled(any);
    if (OnEditChange) OnEditChange(this, FEdit->Text());
}

void TSearchPanel::DrawPanel(TCanvas& Canvas) const
{
    const TRect r = ClientRect();
    // NoColorTo stands for "no gradient", and the panel's plain colour fills the strip.
    if (FColorTo == NoColorTo) {
        Canvas.Brush()->SetColor(Color());
        Canvas.FillRect(r);
    } else {
        PaintGradientBands(Canvas, Color(), FColorTo, GradientBands, r, false);
    }
    // The line along the top edge is drawn last, as the background would cover it.
    Canvas.Pen()->SetColor(LineColor);
    Canvas.MoveTo(r.Left, r.Top);
    Canvas.LineTo(r.Right, r.Top);
}

void TSearchPanel::Paint()
{
    // The inherited painting comes first and DrawPanel then goes over the client area, so the
    // strip's own background is what remains visible there.
    TPanel::Paint();
    DrawPanel(*Canvas());
}

}  // namespace gw
