// TFBACnet_Eng_Unit: the chooser of a BACnet object's engineering unit by category and name; the
// unit number, as text, is its result.
#pragma once

#include "core/lang_form.h"

namespace gw {

class TComboBox;
class TEdit;
class TShape;

class TFBACnet_Eng_Unit : public TLangForm {
public:
    explicit TFBACnet_Eng_Unit(TComponent* AOwner);
    ~TFBACnet_Eng_Unit() override;
    String ClassName() const override { return u"TFBACnet_Eng_Unit"; }

    void Set_Lang() override;
    // Refills the unit list with the selected category's units and selects the first.
    void CB_Select_TypeSelect();
    // Takes the unit selected in the lists into the edit box, its name into Label5.
    void Btn_Select_Eng_UnitClick();
    // The calling protocol's first two steps: the cell's text in the edit box, and "-> " with its
    // name (a text that is not a number names "unknown").
    void Set_Selected(const String& Cell_Text);

    TPanel* P_Title = nullptr;
    TLabel* L_SW_Code = nullptr;
    TLabel* L_SW_Desc = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* E_Selected_EU = nullptr;
    TShape* Shape1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* CB_Select_Type = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* CB_Select_Unit = nullptr;
    TLabel* Label5 = nullptr;
    TImgButton* Btn_Select_Eng_Unit = nullptr;
    TShape* Shape2 = nullptr;
    TPanel* P_Button = nullptr;
    TImgButton* Btn_OK = nullptr;
    TImgButton* Btn_Cancel = nullptr;

    static constexpr Integer Client_Width = 548;
    static constexpr Integer Client_Height = 306;

private:
    void Build_Lists();
    TShape* New_Line(StringView Name, Integer Top);
    void FormCreate();
};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;

// "-> " and the name of the unit a cell's text gives (not a number: "unknown").
String BACnet_Unit_Caption(const String& Text);

}  // namespace gw
