// The topic template editor: the rich edit above, the keyword table below, a splitter between.
#include "tables/topic_template.h"

#include "core/program_state.h"
#include "grid/model/ext_string_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/splitter.h"

namespace gw {

TFTopicTemplate* FTopicTemplate = nullptr;

namespace {

constexpr Integer Keywords_Height = 150;
constexpr Integer Min_Part_Height = 60;

}  // namespace

TFTopicTemplate::TFTopicTemplate(TComponent* AOwner) : TLangForm(AOwner, u"FTopicTemplate", Client_Width, Client_Height)
{
    Build_Table_Title(P_Title, L_SW_Code, L_SW_Desc);
    Build_Dialog_Buttons(P_Button, Btn_OK, Btn_Cancel);
    // Escape in the template's text must not close the window and drop what was written.
    Btn_Cancel->Cancel = false;
    Build_Keywords();
    // The splitter rests on the keyword panel's upper edge; the rich edit takes what is left.
    Splitter1 = new TSplitter(this);
    Splitter1->SetName(u"Splitter1");
    Splitter1->SetAlign(alBottom);
    Splitter1->SetParent(this);
    Splitter1->SetBounds(0, P_Keywords->Top() - 4, Client_Width, 4);
    Splitter1->SetMinSize(Min_Part_Height);
    RE_TopicTemplate = new TRichEdit(this);
    RE_TopicTemplate->SetName(u"RE_TopicTemplate");
    RE_TopicTemplate->SetParent(this);
    RE_TopicTemplate->PlainText = true;
    RE_TopicTemplate->SetAlign(alClient);
    // Tab goes down the window: the template, the keywords under it, then the buttons.
    RE_TopicTemplate->SetTabOrder(0);
    Buttons_Last_To_Tab(P_Button);
    OnCreate = [this](TObject*) { FormCreate(); };
    OnShow = [this](TObject*) { FormShow(); };
}

TFTopicTemplate::~TFTopicTemplate()
{
    if (FTopicTemplate == this) FTopicTemplate = nullptr;
}

void TFTopicTemplate::Build_Keywords()
{
    P_Keywords = new TPanel(this);
    P_Keywords->SetName(u"P_Keywords");
    P_Keywords->SetParent(this);
    P_Keywords->SetBevelOuter(bvNone);
    P_Keywords->SetBounds(0, Client_Height - Dialog_Button_Panel_Height - Keywords_Height, Client_Width,
                          Keywords_Height);
    P_Keywords->SetAlign(alBottom);
    L_List_Keywords = New_Label(this, P_Keywords, u"L_List_Keywords", {8, 4});
    ESG_Keywords = new TExtStringGrid(this);
    ESG_Keywords->SetName(u"ESG_Keywords");
    ESG_Keywords->SetParent(P_Keywords);
    ESG_Keywords->SetBounds(0, 22, Client_Width, Keywords_Height - 22);
    ESG_Keywords->SetAlign(alBottom);
    ESG_Keywords->SetColCount(2);
    ESG_Keywords->SetFixedCols(0);
    ESG_Keywords->SetColWidths(0, 200);
    ESG_Keywords->SetColWidths(1, 380);
    ESG_Keywords->SetOptions(ESG_Keywords->Options() | goEditing);
}

void TFTopicTemplate::FormCreate()
{
    L_SW_Code->SetCaption(ProgramState.SW_Code);
    SetClientSize(Client_Width, Client_Height);
    Set_Lang();
}

void TFTopicTemplate::Set_Lang()
{
    SetCaption(Lang(1900));
    L_SW_Desc->SetCaption(Lang(1902));
    L_List_Keywords->SetCaption(Lang(1904));
    ESG_Keywords->SetCells(0, 0, Lang(1905));
    ESG_Keywords->SetCells(1, 0, Lang(1906));
    Btn_OK->SetCaption(Lang(1907));
    Btn_Cancel->SetCaption(Lang(1908));
}

void TFTopicTemplate::FormShow()
{
    const bool is_template = TopicTemplate != 0;
    SetCaption(Lang(is_template ? 1901 : 1900));
    L_SW_Desc->SetCaption(Lang(is_template ? 1903 : 1902));
    Laod_Keywords();
    if (RE_TopicTemplate->CanFocus()) RE_TopicTemplate->SetFocus();
}

void TFTopicTemplate::Laod_Keywords()
{
    // No keywords: the header and one empty row.
    ESG_Keywords->SetRowCount(2);
    ESG_Keywords->SetFixedRows(1);
    ESG_Keywords->SetCells(0, 1, u"");
    ESG_Keywords->SetCells(1, 1, u"");
    ESG_Keywords->SetReadOnly(0, 1, false);
    ESG_Keywords->SetReadOnly(1, 1, true);
}

}  // namespace gw
