// The shared parts of the configurator's windows.
#include "core/lang_form.h"

#include "core/program_state.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/graphics/font.h"

namespace gw {

namespace {

// Makes the controls that the configurator's windows have in common, while a derived window passes
// in its own pointer fields to be filled. Texts that depend on the language are not set here but
// later, through the window's Set_Lang. In the title and button builders the form is the owner,
// which frees the controls, and a panel is the parent that shows them.
constexpr Integer Title_Height = 52;
constexpr Integer Table_Title_Height = 69;
constexpr Integer Button_Panel_Height = 44;
constexpr Integer Dialog_Button_Width = 90;
constexpr Integer Dialog_Button_Height = 28;

}  // namespace

// Returns a reference, so a text needed after the table is reloaded has to be copied first.
const String& Lang(Integer Number) { return ProgramState.SL_Lang.Text(Number); }

TImgButton* New_Img_Button(TComponent* Owner, TWinControl* Parent, StringView Name, TRect Bounds, TColor HotTrack)
{
    auto* button = new TImgButton(Owner);
    button->SetName(String(Name));
    button->SetParent(Parent);
    button->SetBoundsRect(Bounds);
    button->SetStyle(bsEncarta);
    button->SetColor(Configurator_Face_Color);
    button->ColorWhenDown = Configurator_Down_Color;
    button->SetLightColor(clGray);
    button->HotTrackColor = HotTrack;
    // Only switches hints on; the hint text itself comes later, from the window's Set_Lang.
    button->SetShowHint(true);
    return button;
}

TLabel* New_Label(TComponent* Owner, TWinControl* Parent, StringView Name, TPoint At)
{
    auto* label = new TLabel(Owner);
    label->SetName(String(Name));
    label->SetParent(Parent);
    label->SetLeft(At.X);
    label->SetTop(At.Y);
    label->SetTransparent(true);
    return label;
}

void Style_Window(TForm* Form, StringView Name, Integer ClientWidth, Integer ClientHeight)
{
    Form->SetName(String(Name));
    Form->SetBorderStyle(bsSingle);
    Form->BorderIcons = biSystemMenu;
    Form->Position = poScreenCenter;
    Form->SetColor(Configurator_Face_Color);
    Form->Font()->SetName(u"Verdana");
    Form->Font()->SetSize(8);
    // Set after the border style and the font, so the client area is fixed for the final frame.
    Form->SetClientSize(ClientWidth, ClientHeight);
}

// Does not call Set_Lang: it is pure virtual here, and the derived window's controls do not exist
// yet. TFNew_Project, for one, calls it from OnCreate.
TLangForm::TLangForm(TComponent* AOwner, StringView Name, Integer ClientWidth, Integer ClientHeight) : TForm(AOwner)
{
    Style_Window(this, Name, ClientWidth, ClientHeight);
}

void TLangForm::Build_Title(TPanel*& P_Title, TLabel*& L_SW_Code, TLabel*& L_SW_Desc)
{
    P_Title = new TPanel(this);
    P_Title->SetName(u"P_Title");
    P_Title->SetParent(this);
    P_Title->SetAlign(alTop);
    P_Title->SetHeight(Title_Height);
    P_Title->SetBevelOuter(bvNone);
    // A panel takes its name as its caption by default, so without this "P_Title" could show on
    // it.
    P_Title->SetShowCaption(false);
    P_Title->SetColor(clWhite);
    L_SW_Code = New_Label(this, P_Title, u"L_SW_Code", {10, 4});
    L_SW_Code->Font()->SetHeight(-20);
    L_SW_Code->Font()->SetStyle(fsBold);
    L_SW_Code->Font()->SetColor(clGray);
    // Copied once as the window is built; a later change of SW_Code does not reach this label.
    L_SW_Code->SetCaption(ProgramState.SW_Code);
    L_SW_Desc = New_Label(this, P_Title, u"L_SW_Desc", {10, 32});
    L_SW_Desc->Font()->SetColor(clGray);
}

void TLangForm::Build_Table_Title(TPanel*& P_Title, TLabel*& L_SW_Code, TLabel*& L_SW_Desc)
{
    // Builds the ordinary title first, then enlarges it: the panel from 52 to 69, the code's
    // letters from 20 to 32, and the description moves down from 32 to 44 to clear them.
    Build_Title(P_Title, L_SW_Code, L_SW_Desc);
    P_Title->SetHeight(Table_Title_Height);
    L_SW_Code->Font()->SetHeight(-32);
    L_SW_Desc->SetTop(44);
}

// ControlCount counts labels too, so it lies beyond the tab positions in use. Call this once the
// last field has been made.
void TLangForm::Buttons_Last_To_Tab(TPanel* P_Button) { P_Button->SetTabOrder(ControlCount()); }

TPanel* TLangForm::New_Button_Panel(Integer Height)
{
    auto* panel = new TPanel(this);
    panel->SetName(u"P_Button");
    panel->SetParent(this);
    panel->SetAlign(alBottom);
    panel->SetHeight(Height);
    panel->SetBevelOuter(bvNone);
    panel->SetShowCaption(false);
    panel->SetColor(Configurator_Face_Color);
    return panel;
}

void TLangForm::Build_Buttons(TPanel*& P_Button, TImgButton*& Btn_OK, TImgButton*& Btn_Cancel, TModalResult OKResult)
{
    P_Button = New_Button_Panel(Button_Panel_Height);
    const Integer top = (Button_Panel_Height - Dialog_Button_Height) / 2;
    // With a client width of 400, right is 390: Cancel spans 300 to 390 and OK 202 to 292, a gap
    // of 8.
    const Integer right = ClientWidth() - 10;
    Btn_Cancel = New_Img_Button(this, P_Button, u"Btn_Cancel",
                                Bounds(right - Dialog_Button_Width, top, Dialog_Button_Width, Dialog_Button_Height));
    Btn_Cancel->SetKind(bkCancel);
    Btn_Cancel->Cancel = true;
    Btn_OK =
        New_Img_Button(this, P_Button, u"Btn_OK",
                       Bounds(right - 2 * Dialog_Button_Width - 8, top, Dialog_Button_Width, Dialog_Button_Height));
    Btn_OK->SetKind(bkOK);
    // Set after the kind so that OKResult is what counts. With mrNone the button does not close
    // the window, and the click handler decides, as in TFNew_Project.
    Btn_OK->SetModalResult(OKResult);
    // Made after Cancel to lie left of it, OK still comes first to Tab, as it stands on the screen.
    Btn_OK->SetTabOrder(0);
}

void TLangForm::Build_Dialog_Buttons(TPanel*& P_Button, TImgButton*& Btn_OK, TImgButton*& Btn_Cancel)
{
    P_Button = New_Button_Panel(Dialog_Button_Panel_Height);
    // (40 - 28) / 2 gives 6 pixels above and below. OK is made first here, so it needs no tab
    // order of its own.
    const Integer top = (Dialog_Button_Panel_Height - 28) / 2;
    Btn_OK = New_Img_Button(this, P_Button, u"Btn_OK", Bounds(16, top, 110, 28));
    Btn_OK->SetKind(bkOK);
    Btn_OK->SetModalResult(mrOk);
    Btn_Cancel = New_Img_Button(this, P_Button, u"Btn_Cancel", Bounds(134, top, 110, 28));
    Btn_Cancel->SetKind(bkCancel);
    Btn_Cancel->Cancel = true;
    Btn_Cancel->SetModalResult(mrCancel);
}

}  // namespace gw
