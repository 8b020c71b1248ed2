// The CANopen table windows' shared behaviour and column looks.
#include "tables/canopen_window.h"

#include "platform/controls/page_control.h"
#include "tables/canopen_check.h"

#include <utility>

namespace gw {

namespace {

// Builds the column and grid looks of the CANopen windows and holds what those windows do at each
// showing. The constructors hand the look to TTableWindow first and then pick up its grids and
// sheets by index, so a look must describe two grids on two pages, receive or read first.
constexpr Integer CANopen_Row_Height = 21;

}  // namespace

TTableColumnLook CANopen_Column(Integer Header, Integer Width, TColor Color, Integer Hint)
{
    return {.Header = Header, .Width = Width, .Color = Color, .Hint = Hint};
}

TTableColumnLook CANopen_On_Change_Column(Integer Header, Integer Hint)
{
    return {.Header = Header,
            .Width = 68,
            .Color = CANopen_Time_Color,
            .Hint = Hint,
            .Editor = edDataCheckBox,
            .Centred = true};
}

void Add_CANopen_Addresses(std::vector<TTableColumnLook>& Columns, Integer Count, Integer First_Header, Integer Width,
                           Integer First_Hint)
{
    // The address columns must stay adjacent and in byte order, because the check reads address k
    // at the first address column + k.
    for (Integer k = 0; k < Count; ++k)
        Columns.push_back(CANopen_Column(First_Header + k, Width, CANopen_Address_Color, First_Hint + k));
}

TTableGridLook CANopen_Grid_Look(StringView Name, Integer Rows, std::vector<TTableColumnLook> Columns,
                                 Integer Delete_Question, StringView Sheet, Integer Page_Caption)
{
    return {.Name = Name,
            .Rows = Rows,
            .Columns = std::move(Columns),
            .Delete_Question = Delete_Question,
            .Row_Select = true,
            .Row_Height = CANopen_Row_Height,
            .Sheet = Sheet,
            .Page_Caption = Page_Caption};
}

TCANopenWindow::TCANopenWindow(TComponent* AOwner, const TTableWindowLook& Look) : TTableWindow(AOwner, Look)
{
    // Index 0 is the table checked against the input area, index 1 the one checked against the
    // output area.
    sga = Grid(0);
    sgb = Grid(1);
}

void TCANopenWindow::Prepare_Show()
{
    // Each showing overwrites whatever sizes were set before. An area of 1440 bytes allows
    // addresses 0 to 1439.
    PROFINET_NByte_IN = CANopen_NByte_Area;
    PROFINET_NByte_OUT = CANopen_NByte_Area;
}

void TCANopenWindow::After_Show()
{
    // Every showing starts on the receive or read page, whichever page was left shown.
    PageControl1->SetActivePageIndex(0);
}

TSDOWindow::TSDOWindow(TComponent* AOwner, const TTableWindowLook& Look) : TCANopenWindow(AOwner, Look)
{
    TS_SDO_Read = Sheet(0);
    TS_SDO_Write = Sheet(1);
}

}  // namespace gw
