// The GSDML file name window: the fixed parts shown, the user part typed, the name built on OK.
#include "core/profinet_file_name_window.h"

#include "imagebutton/img_button.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/strings.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace gw {

// Builds a GSDML file name from a fixed front, an optional user part and a date ending. FormCreate
// fills in the two fixed parts once, and the user types between them. On OK the typed part is
// checked first, then joined to the others; the result is left in Name_File_XML before the window
// closes with mrOk.
TFProfinetFileName* FProfinetFileName = nullptr;

namespace {

constexpr Integer Button_Panel_Height = 40;

// Covers the codes below 0x20, then 0x7F to 0x9F.
bool Is_Control(Char C) { return C < 0x20 || (C >= 0x7F && C <= 0x9F); }

}  // namespace

// Month and day are padded to two digits, so the ending has 13 characters.
String GSDML_Name_Date(TDateTime Day) { return u"-" + FormatDateTime(u"yyyymmdd", Day) + u".xml"; }

bool GSDML_User_Part_Allowed(StringView User)
{
    // A separator would turn part of the name into a folder. An empty text passes, since the user
    // part is optional.
    return std::none_of(User.begin(), User.end(), [](Char C) { return C == u'/' || C == u'\\' || Is_Control(C); });
}

String GSDML_File_Name(StringView User, StringView Date_Part)
{
    String name(GSDML_Name_Front);
    // Trim only decides whether anything was typed; the text itself goes in with its blanks.
    if (!Trim(User).empty()) {
        // Both "ab" and "_ab" give "_ab" after the front, so a typed underscore is not doubled.
        if (!User.starts_with(u'_')) name += u'_';
        name += User;
    }
    return name + String(Date_Part);
}

TFProfinetFileName::TFProfinetFileName(TComponent* AOwner)
    : TLangForm(AOwner, u"FProfinetFileName", Client_Width, Client_Height)
{
    Build_Table_Title(P_Title, L_SW_Code, L_SW_Desc);
    Label1 = New_Label(this, this, u"Label1", {16, 70});
    Label2 = New_Label(this, this, u"Label2", {16, 107});
    L_XML_Fix1 = New_Label(this, this, u"L_XML_Fix1", {16, 126});
    Label4 = New_Label(this, this, u"Label4", {179, 107});
    E_XML_User = new TEdit(this);
    E_XML_User->SetName(u"E_XML_User");
    E_XML_User->SetParent(this);
    E_XML_User->SetBounds(179, 123, 267, 22);
    E_XML_User->SetShowHint(true);
    E_XML_User->SetTabOrder(0);
    Label5 = New_Label(this, this, u"Label5", {447, 107});
    L_XML_Fix2 = New_Label(this, this, u"L_XML_Fix2", {447, 126});
    Build_Buttons(P_Button, Btn_OK, Btn_Cancel, mrNone);
    P_Button->SetHeight(Button_Panel_Height);
    for (TImgButton* button : {Btn_OK, Btn_Cancel}) button->SetTop((Button_Panel_Height - button->Height()) / 2);
    Btn_OK->OnClick = [this](TObject*) { Btn_OKClick(); };
    OnCreate = [this](TObject*) { FormCreate(); };
    // Each showing starts in the name, whatever had the focus when the last one closed.
    OnShow = [this](TObject*) {
        if (E_XML_User->CanFocus()) E_XML_User->SetFocus();
    };
}

TFProfinetFileName::~TFProfinetFileName()
{
    // Another instance may be registered by now; its pointer must survive this one's end.
    if (FProfinetFileName == this) FProfinetFileName = nullptr;
}

void TFProfinetFileName::FormCreate()
{
    L_XML_Fix1->SetCaption(String(GSDML_Name_Front));
    L_XML_Fix2->SetCaption(GSDML_Name_Date(Date()));
    Set_Lang();
}

void TFProfinetFileName::Set_Lang()
{
    SetCaption(Lang(900));
    L_SW_Desc->SetCaption(Lang(901));
    Btn_OK->SetCaption(Lang(902));
    Btn_Cancel->SetCaption(Lang(903));
    Label1->SetCaption(Lang(904));
    Label2->SetCaption(Lang(905));
    Label4->SetCaption(Lang(906));
    Label5->SetCaption(Lang(907));
    E_XML_User->Hint = Lang(908);
    Btn_OK->Hint = Lang(909);
    Btn_Cancel->Hint = Lang(910);
}

void TFProfinetFileName::Btn_OKClick()
{
    const String user = E_XML_User->Text();
    if (!GSDML_User_Part_Allowed(user)) {
        MessageDlg(Lang(912), mtError, mbOK);
        // ModalResult is left alone, so the window stays open with the text to correct.
        return;
    }
    // The date comes from the label, so the name matches what is shown even when midnight has
    // passed since creation.
    Name_File_XML = GSDML_File_Name(user, L_XML_Fix2->Caption());
    ModalResult = mrOk;
}

}  // namespace gw
