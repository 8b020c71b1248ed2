// TFTopicTemplate: the editor of an MQTT topic or template text, with the list of keywords a
// template may hold beside it, the two parted by a splitter.
#pragma once

#include "core/lang_form.h"

namespace gw {

class TExtStringGrid;
class TRichEdit;
class TSplitter;

class TFTopicTemplate : public TLangForm {
public:
    explicit TFTopicTemplate(TComponent* AOwner);
    ~TFTopicTemplate() override;
    String ClassName() const override { return u"TFTopicTemplate"; }

    void Set_Lang() override;
    // The keyword table: this system supplies no keywords, so one empty row whose keyword cell
    // is editable and whose description cell is read-only.
    void Laod_Keywords();

    TPanel* P_Title = nullptr;
    TLabel* L_SW_Code = nullptr;
    TLabel* L_SW_Desc = nullptr;
    TRichEdit* RE_TopicTemplate = nullptr;
    TSplitter* Splitter1 = nullptr;
    TPanel* P_Keywords = nullptr;
    TLabel* L_List_Keywords = nullptr;
    TExtStringGrid* ESG_Keywords = nullptr;
    TPanel* P_Button = nullptr;
    TImgButton* Btn_OK = nullptr;
    TImgButton* Btn_Cancel = nullptr;
    // 1: the text edited is a template; 0: a topic.
    Integer TopicTemplate = 0;

    static constexpr Integer Client_Width = 635;
    static constexpr Integer Client_Height = 396;

private:
    void Build_Keywords();
    void FormCreate();
    void FormShow();
};

extern TFTopicTemplate* FTopicTemplate;

}  // namespace gw
