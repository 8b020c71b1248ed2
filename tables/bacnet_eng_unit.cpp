// The BACnet engineering unit chooser: its layout, texts and the two lists.
#include "tables/bacnet_eng_unit.h"

#include "core/program_state.h"
#include "core/table_number.h"
#include "imagebutton/img_button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/shape.h"
#include "platform/runtime/convert.h"
#include "tables/bacnet_units.h"

namespace gw {

// Lets the user choose an engineering unit by category and name, or type its number, and hands the
// number back as text in E_Selected_EU. The caller puts the cell's text in with Set_Selected,
// shows the form modally and reads the edit box when the answer is mrOk. Selecting a category
// refills the unit list, and the button copies the selected unit into the edit box. Both lists are
// filled in the order of BACnet_Unit_Categories, so their item indexes serve as the keys for
// finding the unit again.
TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

namespace {

constexpr Integer Line_Left = 16;
constexpr Integer Line_Width = 513;
constexpr Integer List_Left = 112;
constexpr Integer List_Width = 417;

TComboBox* New_List(TForm* Form, StringView Name, Integer Top)
{
    auto* list = new TComboBox(Form);
    list->SetName(String(Name));
    list->SetParent(Form);
    list->SetStyle(csDropDownList);
    list->SetBounds(List_Left, Top, List_Width, 21);
    return list;
}

}  // namespace

String BACnet_Unit_Caption(const String& Text) { return u"-> " + Desc_Unit(Table_Number(Text)); }

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(TComponent* AOwner)
    : TLangForm(AOwner, u"FBACnet_Eng_Unit", Client_Width, Client_Height)
{
    Build_Table_Title(P_Title, L_SW_Code, L_SW_Desc);
    Label1 = New_Label(this, this, u"Label1", {16, 72});
    E_Selected_EU = new TEdit(this);
    E_Selected_EU->SetName(u"E_Selected_EU");
    E_Selected_EU->SetParent(this);
    E_Selected_EU->SetBounds(218, 69, 49, 21);
    Shape1 = New_Line(u"Shape1", 104);
    Label2 = New_Label(this, this, u"Label2", {16, 117});
    Label3 = New_Label(this, this, u"Label3", {16, 152});
    Label4 = New_Label(this, this, u"Label4", {16, 184});
    // Set_Lang gives this label no text, because it carries the name of the current unit, written
    // by Set_Selected and by the select button.
    Label5 = New_Label(this, this, u"Label5", {273, 72});
    Build_Lists();
    Btn_Select_Eng_Unit = New_Img_Button(this, this, u"Btn_Select_Eng_Unit", Bounds(16, 218, Line_Width, 23));
    Btn_Select_Eng_Unit->SetStyle(bsEncarta);
    Btn_Select_Eng_Unit->OnClick = [this](TObject*) { Btn_Select_Eng_UnitClick(); };
    Shape2 = New_Line(u"Shape2", 256);
    Build_Dialog_Buttons(P_Button, Btn_OK, Btn_Cancel);
    OnCreate = [this](TObject*) { FormCreate(); };
    // The unit list is empty until this first runs. It refills the list for whichever category is
    // selected and leaves the edit box with the text Set_Selected put there.
    OnShow = [this](TObject*) {
        CB_Select_TypeSelect();
        // Each showing starts on the unit number, not on the button the last one was closed with.
        if (E_Selected_EU->CanFocus()) E_Selected_EU->SetFocus();
    };
}

TFBACnet_Eng_Unit::~TFBACnet_Eng_Unit()
{
    // Clears the global pointer only if it names this instance, so that Choose_Unit finds null and
    // not a destroyed form.
    if (FBACnet_Eng_Unit == this) FBACnet_Eng_Unit = nullptr;
}

TShape* TFBACnet_Eng_Unit::New_Line(StringView Name, Integer Top)
{
    auto* line = new TShape(this);
    line->SetName(String(Name));
    line->SetParent(this);
    line->SetBounds(Line_Left, Top, Line_Width, 1);
    line->Pen()->SetColor(clSilver);
    return line;
}

void TFBACnet_Eng_Unit::Build_Lists()
{
    CB_Select_Type = New_List(this, u"CB_Select_Type", 149);
    for (const TBACnetUnitCategory& category : BACnet_Unit_Categories())
        CB_Select_Type->Items()->Add(String(category.Name));
    // The index is set before the handler is attached and before CB_Select_Unit exists:
    // CB_Select_TypeSelect uses that list without a null check, so it must not run earlier.
    CB_Select_Type->SetItemIndex(0);
    CB_Select_Type->OnSelect = [this](TObject*) { CB_Select_TypeSelect(); };
    CB_Select_Unit = New_List(this, u"CB_Select_Unit", 181);
}

void TFBACnet_Eng_Unit::FormCreate()
{
    L_SW_Code->SetCaption(ProgramState.SW_Code);
    SetClientSize(Client_Width, Client_Height);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    SetCaption(Lang(1600));
    L_SW_Desc->SetCaption(Lang(1601));
    Btn_OK->SetCaption(Lang(1602));
    Btn_Cancel->SetCaption(Lang(1603));
    Label1->SetCaption(Lang(1604));
    Label2->SetCaption(Lang(1605));
    Label3->SetCaption(Lang(1606));
    Label4->SetCaption(Lang(1607));
    Btn_Select_Eng_Unit->SetCaption(Lang(1608));
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    // Cleared before the range check, so that without a valid category no units of the previous
    // one stay on offer.
    CB_Select_Unit->Items()->Clear();
    const Integer type = CB_Select_Type->ItemIndex();
    const auto categories = BACnet_Unit_Categories();
    if (type < 0 || type >= static_cast<Integer>(categories.size())) return;
    // Item n must stay Units[n]: the select button looks the unit up by position and does not
    // parse the label.
    for (Integer unit : categories[static_cast<std::size_t>(type)].Units)
        CB_Select_Unit->Items()->Add(BACnet_Unit_Label(unit));
    CB_Select_Unit->SetItemIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    const Integer type = CB_Select_Type->ItemIndex();
    const Integer index = CB_Select_Unit->ItemIndex();
    const auto categories = BACnet_Unit_Categories();
    // Nothing selected (a list emptied) leaves the choice as it stands.
    if (type < 0 || type >= static_cast<Integer>(categories.size())) return;
    const std::vector<Integer>& units = categories[static_cast<std::size_t>(type)].Units;
    if (index < 0 || index >= static_cast<Integer>(units.size())) return;
    // With the third category and its fourth unit selected, type is 2 and index 3, which gives
    // categories[2].Units[3].
    const Integer unit = units[static_cast<std::size_t>(index)];
    E_Selected_EU->SetText(IntToStr(unit));
    Label5->SetCaption(u"-> " + Desc_Unit(unit));
}

// The two lists are left as they are and do not move to the category of the cell's unit; only the
// edit box and Label5 show it.
void TFBACnet_Eng_Unit::Set_Selected(const String& Cell_Text)
{
    E_Selected_EU->SetText(Cell_Text);
    Label5->SetCaption(BACnet_Unit_Caption(Cell_Text));
}

}  // namespace gw
