// The MQTT topic tables window: its columns, texts, check and the template editor's opening.
#include "tables/mqtt_set_topic.h"

#include "core/program_state.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_column_grid.h"
#include "platform/controls/page_control.h"
#include "platform/controls/rich_edit.h"
#include "tables/mqtt_topic_check.h"
#include "tables/mqtt_topic_file.h"
#include "tables/topic_template.h"

namespace gw {

TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

namespace {

const std::vector<String> QoS_Items = {u"0", u"1", u"2"};
const std::vector<String> Type_Items = {u"Int", u"Float", u"String", u"Base64"};
const std::vector<String> Template_Items = {u"$VALUE$"};

std::vector<TTableColumnLook> Pub_Columns()
{
    return {
        {.Header = 1814, .Width = 40},
        {.Header = 1815, .Width = 300, .Hint = 1819},
        {.Header = 1816, .Hint = 1820, .Editor = edDataCheckBox, .Centred = true},
        {.Header = 1817, .Hint = 1821, .Editor = edComboList, .Items = QoS_Items},
        {.Header = 1837, .Hint = 1840, .Editor = edComboList, .Items = Type_Items},
        {.Header = 1838, .Hint = 1841},
        {.Header = 1839, .Hint = 1842},
        {.Header = 1862, .Hint = 1864, .Hidden = true},
        {.Header = 1863, .Hint = 1865, .Hidden = true},
        {.Header = 1835, .Width = 150, .Hint = 1836, .Editor = edComboEdit, .Items = Template_Items},
        {.Header = 1881, .Hint = 1882, .Editor = edDataCheckBox, .Centred = true, .Hidden = true},
        {.Header = 1818, .Width = 220, .Hint = 1822},
    };
}

std::vector<TTableColumnLook> Sub_Columns()
{
    return {
        {.Header = 1824, .Width = 40},
        {.Header = 1825, .Width = 300, .Hint = 1829},
        {.Header = 1826, .Hint = 1830, .Editor = edDataCheckBox, .Centred = true, .Hidden = true},
        {.Header = 1827, .Hint = 1831, .Editor = edComboList, .Items = QoS_Items},
        {.Header = 1843, .Hint = 1847, .Editor = edComboList, .Items = Type_Items},
        {.Header = 1844, .Hint = 1848},
        {.Header = 1845, .Hint = 1849},
        {.Header = 1866, .Hint = 1870, .Hidden = true},
        {.Header = 1867, .Hint = 1871, .Hidden = true},
        {.Header = 1868, .Hint = 1872, .Editor = edComboList, .Items = {u"TCP", u"UDP"}, .Hidden = true},
        {.Header = 1869, .Hint = 1873, .Hidden = true},
        {.Header = 1846, .Width = 150, .Hint = 1850, .Editor = edComboEdit, .Items = Template_Items},
        {.Header = 1828, .Width = 220, .Hint = 1832},
    };
}

TTableGridLook Topic_Grid(StringView Name, StringView Sheet, Integer Caption, std::vector<TTableColumnLook> Columns)
{
    return {.Name = Name,
            .Rows = MQTT_Topic_Rows,
            .Columns = std::move(Columns),
            .Delete_Question = 1823,
            .Keep_Grid_Hints = true,
            .Sheet = Sheet,
            .Page_Caption = Caption};
}

const TTableWindowLook& Topic_Look()
{
    static const TTableWindowLook look{
        .Name = u"FMQTT_Set_Topic",
        .Client_Width = 1100,
        .Caption = 1800,
        .Description = 1801,
        .Button_Captions = 1802,
        .Button_Hints = 1808,
        .File = &MQTT_Topic_Layout(),
        .Path = &TProgramState::Path_MQTT_Set_Topic,
        .Grids = {Topic_Grid(u"ACG_Pub", u"TS_MQTT_Publish", 1833, Pub_Columns()),
                  Topic_Grid(u"ACG_Sub", u"TS_MQTT_Subscribe", 1834, Sub_Columns())},
    };
    return look;
}

}  // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(TComponent* AOwner) : TTableWindow(AOwner, Topic_Look())
{
    ACG_Pub = Grid(0);
    ACG_Sub = Grid(1);
    TS_MQTT_Publish = Sheet(0);
    TS_MQTT_Subscribe = Sheet(1);
    for (TExtColumnGrid* grid : {ACG_Pub, ACG_Sub})
        grid->Combobox()->OnMouseDown = [this, grid](TObject*, TMouseButton Button, TShiftState Shift, Integer,
                                                     Integer) {
            if (Button == mbLeft && (Shift & ssDouble)) Template_List_DblClick(grid);
        };
}

TFMQTT_Set_Topic::~TFMQTT_Set_Topic()
{
    if (FMQTT_Set_Topic == this) FMQTT_Set_Topic = nullptr;
}

Integer TFMQTT_Set_Topic::Template_Col(const TExtColumnGrid* Grid) const
{
    return Grid == ACG_Pub ? Integer(mpTemplate) : Integer(msTemplate);
}

void TFMQTT_Set_Topic::Prepare_Show()
{
    // The hidden columns of this column set were hidden when the grids were built; nothing
    // shows them again.
    Working_Mode = 1;
}

void TFMQTT_Set_Topic::After_Show()
{
    TS_MQTT_Subscribe->SetTabVisible(true);
    PageControl1->SetActivePage(TS_MQTT_Subscribe);
    PageControl1->SetActivePage(TS_MQTT_Publish);
}

TTableCheck TFMQTT_Set_Topic::Check_Tables()
{
    auto hidden = [](const TExtColumnGrid* Grid) {
        return [Grid](Integer Col) { return Grid->IsHiddenColumn(Col); };
    };
    return Check_MQTT_Topics(TGridCellTable(*ACG_Pub), hidden(ACG_Pub), TGridCellTable(*ACG_Sub), hidden(ACG_Sub),
                             ProgramState.SL_Lang);
}

void TFMQTT_Set_Topic::DblClickCell(Integer Page, Integer ARow, Integer ACol)
{
    TTableWindow::DblClickCell(Page, ARow, ACol);
    TExtColumnGrid* grid = Grid(Page);
    // A double click on a header (which fits its column) or on a row number leaves the current
    // cell where it was: it asks nothing of the Template cell that may be current.
    if (ARow < grid->FixedRows() || ACol < grid->FixedCols()) return;
    const Integer row = grid->RealRowIndex(grid->Row());
    const Integer col = grid->RealColIndex(grid->Col());
    if (row >= 1 && col == Template_Col(grid)) Show_Form_Topic(grid, row, col);
}

void TFMQTT_Set_Topic::Template_List_DblClick(TExtColumnGrid* Grid)
{
    // The list editor lies over the cell, so a double click on it is one on the cell. Its edit
    // ends first: the template editor opens on what the list shows, and a list closing after the
    // editor's OK would write its own text over the one the editor gave.
    const Integer row = Grid->RealRowIndex(Grid->Row());
    const Integer col = Grid->RealColIndex(Grid->Col());
    if (row < 1 || col != Template_Col(Grid)) return;
    Grid->HideInplaceEdit();
    Show_Form_Topic(Grid, row, col);
}

void TFMQTT_Set_Topic::Show_Form_Topic(TExtColumnGrid* Sender, Integer ARow, Integer ACol)
{
    if (!FTopicTemplate) return;
    FTopicTemplate->TopicTemplate = ACol == Template_Col(Sender) ? 1 : 0;
    FTopicTemplate->RE_TopicTemplate->Clear();
    FTopicTemplate->RE_TopicTemplate->SetText(Sender->GetCellEx(ACol, ARow));
    if (FTopicTemplate->ShowModal() == mrOk) Sender->SetCellEx(ACol, ARow, FTopicTemplate->RE_TopicTemplate->Text());
}

}  // namespace gw
