// Message boxes as a modal form of our own: text, buttons, Enter to the default, Escape to cancel.
#include "platform/ui/dialogs.h"

#include "platform/graphics/canvas.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace gw {

// A push button of the message box.
class TMessageButton : public TCustomControl {
public:
    // The size set here is only a start: the form places each button again in its row, with the
    // same 75 by 25 written out there, so a change of size has to be made in both places.
    TMessageButton(TComponent* AOwner, TModalResult Result, const String& Caption)
        : TCustomControl(AOwner), m_result(Result)
    {
        SetCaption(Caption);
        SetTabStop(true);
        SetBounds(0, 0, 75, 25);
        SetColor(clBtnFace);
    }
    String ClassName() const override { return u"TMessageButton"; }

    TModalResult Result() const { return m_result; }
    bool Default = false;
    bool Cancel = false;

    void Click() override
    {
        // The result goes to the form before the inherited Click, so a handler run from there
        // finds it already set and may still replace it.
        if (auto* form = GetParentForm(this)) form->ModalResult = m_result;
        TCustomControl::Click();
    }

protected:
    LRESULT DialogCode() const override { return Default ? DLGC_BUTTON | DLGC_DEFPUSHBUTTON : DLGC_BUTTON; }
    void Dispatch(TMessage& M) override
    {
        switch (M.Msg) {
        case CM_DIALOGKEY: {
            Word key = TWMKey(M).Key;
            // A focused message button takes Enter ahead of the default one. With Yes as default
            // and the focus moved to No, Yes declines the key and No answers it; Yes answers only
            // while the active control is not a message button.
            bool focusedButton = dynamic_cast<TMessageButton*>(GetParentForm(this)->ActiveControl()) != nullptr;
            bool enter = key == VK_RETURN && (Focused() || (Default && !focusedButton));
            bool escape = key == VK_ESCAPE && Cancel;
            // Enter or Escape with a modifier held is left to the inherited handling, and so is a
            // key for a button that cannot take the focus. A result of 1 reports the key as
            // handled.
            if ((enter || escape) && TWMKey(M).Shift() == 0 && CanFocus()) {
                Click();
                M.Result = 1;
                return;
            }
            break;
        }
        case CM_DIALOGCHAR: {
            // Tests the caption as it stands after MakeShortcutsUnique, so a letter moved there is
            // the one that answers here.
            if (IsAccel(TWMChar(M).CharCode, Caption()) && CanFocus()) {
                Click();
                M.Result = 1;
                return;
            }
            break;
        }
        case WM_KEYDOWN:
            if (TWMKey(M).Key == VK_SPACE) m_spacePressed = true;
            break;
        case WM_KEYUP: SpaceReleased(TWMKey(M).Key); break;
        // Losing the focus forgets a Space press, so its release does not click if the focus has
        // come back in the meantime.
        case WM_KILLFOCUS: m_spacePressed = false; break;
        default: break;
        }
        TCustomControl::Dispatch(M);
    }

    void Paint() override
    {
        TCanvas* c = Canvas();
        TRect r = ClientRect();
        c->Brush()->SetColor(Color());
        c->Pen()->SetColor(Focused() || Default ? clBlack : clBtnShadow);
        c->Rectangle(r);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (Focused()) {
            // Sets the focus frame 4 pixels inside each edge: 67 by 17 in a 75 by 25 button.
            InflateRect(r, -4, -4);
            c->DrawFocusRect(r);
        }
    }

private:
    // Only the release of a Space press this button saw clicks it, as with any push button: a key
    // that was down when the box opened (its press may have opened it) answers nothing.
    void SpaceReleased(Word Key)
    {
        if (Key != VK_SPACE || !m_spacePressed) return;
        // Cleared before Click, so another release arriving while Click runs does nothing.
        m_spacePressed = false;
        Click();
    }

    TModalResult m_result;
    bool m_spacePressed = false;
};

String MessageDlgCaption(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    // mtCustom comes here and takes the application's title, or an empty caption when there is no
    // Application object.
    default: return Application ? Application->Title : String();
    }
}

TModalResult ModalResultOf(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    default: return mrNone;
    }
}

String ButtonCaptionOf(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes: return u"&Yes";
    case mbNo: return u"&No";
    case mbOK: return u"OK";
    case mbCancel: return u"Cancel";
    case mbAbort: return u"&Abort";
    case mbRetry: return u"&Retry";
    case mbIgnore: return u"&Ignore";
    case mbAll: return u"&All";
    case mbNoToAll: return u"N&o to All";
    case mbYesToAll: return u"Yes to &All";
    case mbHelp: return u"&Help";
    default: return {};
    }
}

namespace {

// One box may show buttons whose standard captions share a shortcut ("&Abort", "&All" and
// "Yes to &All"): the first keeps it, and a later one takes the next letter of its own words that
// no button before it has, from its own shortcut on and then from the start, so that each letter
// names one button. The words stay as they are; a caption with no letter free keeps none.
void MakeShortcutsUnique(std::vector<String>& Captions)
{
    std::vector<wint_t> taken;
    auto isTaken = [&](wint_t C) { return std::find(taken.begin(), taken.end(), C) != taken.end(); };
    for (String& caption : Captions) {
        const Char hot = GetHotkeyChar(caption);
        // Captions without a shortcut, such as "OK" and "Cancel", neither reserve a letter nor
        // receive one.
        if (!hot) continue;
        const wint_t own = std::towupper(wint_t(hot));
        if (!isTaken(own)) {
            taken.push_back(own);
            continue;
        }
        const std::size_t amp = caption.find(u'&');
        // With the mark erased, amp is the index of the letter it stood before, which is where the
        // search begins. After "&Abort", "&All" finds A taken and becomes "A&ll"; "Yes to &All"
        // then finds A and L taken, wraps to the start and becomes "&Yes to All", or "Y&es to All"
        // when a Yes button holds Y.
        caption.erase(amp, 1);
        auto freeAt = [&](std::size_t I) {
            const wint_t c = std::towupper(wint_t(caption[I]));
            return std::iswalnum(c) && !isTaken(c);
        };
        // The caption's size means "nothing found yet"; both loops stop as soon as at holds a real
        // index.
        std::size_t at = caption.size();
        for (std::size_t i = amp; i < caption.size() && at == caption.size(); ++i)
            if (freeAt(i)) at = i;
        for (std::size_t i = 0; i < amp && at == caption.size(); ++i)
            if (freeAt(i)) at = i;
        if (at == caption.size()) continue;
        taken.push_back(std::towupper(wint_t(caption[at])));
        caption.insert(at, 1, u'&');
    }
}

constexpr TMsgDlgBtn ButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                      mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};
constexpr Integer Margin = 12;
constexpr Integer Gap = 8;
constexpr Integer IconSize = 32;
}  // namespace

TMessageForm::TMessageForm(TComponent* AOwner, const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton)
    : TForm(AOwner), m_message(Msg), m_type(DlgType)
{
    SetBorderStyle(bsDialog);
    Position = poScreenCenter;
    BorderIcons = biSystemMenu;
    SetCaption(MessageDlgCaption(DlgType));
    // An empty set becomes a lone OK, so the box has at least one button.
    if (Buttons == 0) Buttons = mbOK;
    // Escape goes to Cancel if shown, else No, else OK: a Yes/No box answers No.
    TMsgDlgBtn cancel = (Buttons & mbCancel) ? mbCancel : (Buttons & mbNo) ? mbNo : mbOK;
    // A default that is not among the buttons, including the 0 passed by the shorter MessageDlg,
    // is replaced by OK, then Yes, then Retry. Yes/No gives Yes; Abort/Retry/Ignore gives Retry.
    if (!(Buttons & DefaultButton)) DefaultButton = (Buttons & mbOK) ? mbOK : (Buttons & mbYes) ? mbYes : mbRetry;
    std::vector<TMsgDlgBtn> shown;
    std::vector<String> captions;
    // The row follows ButtonOrder, whatever the flags' values. shown and captions grow together,
    // so one index serves both below.
    for (TMsgDlgBtn b : ButtonOrder) {
        if (!(Buttons & b)) continue;
        shown.push_back(b);
        captions.push_back(ButtonCaptionOf(b));
    }
    MakeShortcutsUnique(captions);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TMsgDlgBtn b = shown[i];
        auto* button = new TMessageButton(this, ModalResultOf(b), captions[i]);
        button->Default = b == DefaultButton;
        button->Cancel = b == cancel;
        button->SetParent(this);
        m_buttons.push_back(button);
    }
    // Text first, then the buttons in a centred row below it.
    TCanvas measure;
    // Measuring needs the font that Paint draws with, otherwise the text would not fit its
    // rectangle.
    measure.Font()->Assign(Font());
    TRect text = Rect(0, 0, 400, 0);
    // DT_CALCRECT draws nothing and writes the size needed back into text, wrapping at the 400
    // given above. The wrap and prefix flags must match those in Paint; DT_NOPREFIX keeps an
    // ampersand in the message as a plain character.
    measure.DrawText(Msg, text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    bool icon = DlgType != mtCustom;
    Integer textLeft = Margin + (icon ? IconSize + Margin : 0);
    // Two buttons make 2 * 75 + 8 = 158, so the box is at least 182 wide. With an icon and a text
    // 100 wide, the text needs only 56 + 100 + 12 = 168; the row decides, and the buttons start at
    // x = 12 and 95.
    Integer rowWidth = Integer(m_buttons.size()) * 75 + (Integer(m_buttons.size()) - 1) * Gap;
    Integer width = std::max(textLeft + text.Width() + Margin, rowWidth + 2 * Margin);
    Integer textHeight = std::max(text.Height(), icon ? IconSize : 0);
    Integer height = Margin + textHeight + Margin + 25 + Margin;
    SetBounds(0, 0, width, height);
    m_textRect = Bounds(textLeft, Margin, text.Width(), text.Height());
    Integer x = (width - rowWidth) / 2, y = Margin + textHeight + Margin;
    for (TMessageButton* b : m_buttons) {
        b->SetBounds(x, y, 75, 25);
        x += 75 + Gap;
        // The focus starts on the default button, so Space answers it as well as Enter.
        if (b->Default) SetActiveControl(b);
    }
}

std::vector<TModalResult> TMessageForm::ButtonResults() const
{
    std::vector<TModalResult> r;
    for (TMessageButton* b : m_buttons) r.push_back(b->Result());
    return r;
}

std::vector<String> TMessageForm::ButtonCaptions() const
{
    std::vector<String> r;
    for (TMessageButton* b : m_buttons) r.push_back(b->Caption());
    return r;
}

// Goes through the button's own Click, so the form's result is set just as for a user's click.
// Returns false and changes nothing when no button has that result.
bool TMessageForm::ClickButton(TModalResult Result)
{
    for (TMessageButton* b : m_buttons)
        if (b->Result() == Result) {
            b->Click();
            return true;
        }
    return false;
}

void TMessageForm::PaintWindow(TCanvas& Canvas) { Paint(Canvas); }

// A disc of the kind's colour with its sign, so that a question is told from a notice at a glance.
void TMessageForm::PaintIcon(TCanvas& Canvas)
{
    struct TIcon {
        TColor Disc, Sign;
        const char16_t* Text;
    };
    static const TIcon icons[] = {
        {clYellow, clBlack, u"!"}, {clRed, clWhite, u"\u00D7"}, {clBlue, clWhite, u"i"}, {clBlue, clWhite, u"?"}};
    // The kind is the index, so the rows must stay in the order of the enum's values. mtCustom has
    // no row; Paint keeps it away from here.
    const TIcon& icon = icons[m_type];
    const TRect disc = Bounds(Margin, Margin, IconSize, IconSize);
    Canvas.Brush()->SetColor(icon.Disc);
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Ellipse(disc);
    Canvas.Font()->Assign(Font());
    Canvas.Font()->SetSize(16);
    Canvas.Font()->SetStyle(fsBold);
    Canvas.Font()->SetColor(icon.Sign);
    Canvas.Brush()->SetStyle(bsClear);
    TRect r = disc;
    Canvas.DrawText(icon.Text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TMessageForm::Paint(TCanvas& Canvas)
{
    if (m_type != mtCustom) PaintIcon(Canvas);
    // PaintIcon leaves the canvas with a bold font of size 16 in the sign's colour, so the form's
    // font has to be put back before the message is drawn.
    Canvas.Font()->Assign(Font());
    Canvas.Brush()->SetStyle(bsClear);
    TRect r = m_textRect;
    Canvas.DrawText(m_message, r, DT_WORDBREAK | DT_NOPREFIX);
}

TMessageForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  TMsgDlgBtn DefaultButton)
{
    // Application becomes the owner, yet MessageDlg and ShowMessage hold the form in a unique_ptr
    // and delete it as soon as the box is done.
    return new TMessageForm(Application, Msg, DlgType, Buttons, DefaultButton);
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx)
{
    // 0 matches no button, which leaves the choice of default to the form's constructor.
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx, TMsgDlgBtn(0));
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer /*HelpCtx*/,
                        TMsgDlgBtn DefaultButton)
{
    std::unique_ptr<TMessageForm> form(CreateMessageDialog(Msg, DlgType, Buttons, DefaultButton));
    return form->ShowModal();
}

void ShowMessage(const String& Msg)
{
    // mtCustom gives a box without an icon, titled with the application's title. Its single OK is
    // both default and cancel button, so Enter and Escape both answer it.
    std::unique_ptr<TMessageForm> form(CreateMessageDialog(Msg, mtCustom, mbOK, mbOK));
    form->ShowModal();
}

}  // namespace gw
