// TFProfinetFileName: the window that names the GSDML file: a fixed front, the user's part and
// the day the program started.
#pragma once

#include "core/lang_form.h"

namespace gw {

class TEdit;

// The front of every GSDML file name: schema version, maker and device.
inline constexpr StringView GSDML_Name_Front = u"GSDML-V2.31-Quorda-GW52814";
// The end of the name for that day: "-", the year in four digits, month and day in two, ".xml".
String GSDML_Name_Date(TDateTime Day);
// Whether a typed user part may go into the name: no "/", "\" or control character, so that
// the file always lands in the folder chosen for it.
bool GSDML_User_Part_Allowed(StringView User);
// Front, then the user part joined by exactly one "_" (none when it is blank; kept as typed
// otherwise), then the date part.
String GSDML_File_Name(StringView User, StringView Date_Part);

class TFProfinetFileName : public TLangForm {
public:
    explicit TFProfinetFileName(TComponent* AOwner);
    ~TFProfinetFileName() override;
    String ClassName() const override { return u"TFProfinetFileName"; }

    void Set_Lang() override;
    // Builds Name_File_XML and closes with mrOk; a user part that cannot go into a file name
    // is refused with text 912 and the window stays open.
    void Btn_OKClick();

    TPanel* P_Title = nullptr;
    TLabel* L_SW_Code = nullptr;
    TLabel* L_SW_Desc = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* L_XML_Fix1 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* E_XML_User = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* L_XML_Fix2 = nullptr;
    TPanel* P_Button = nullptr;
    TImgButton* Btn_OK = nullptr;
    TImgButton* Btn_Cancel = nullptr;

    // The file name OK built, without folder.
    String Name_File_XML;

    static constexpr Integer Client_Width = 540;
    static constexpr Integer Client_Height = 205;

private:
    // Takes the date part from the wall clock: the name keeps the day the window was made.
    void FormCreate();
};

extern TFProfinetFileName* FProfinetFileName;

}  // namespace gw
