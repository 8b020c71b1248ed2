// TCANFramesWindow: what the twin CAN frame windows share on the table-window frame: the byte
// columns' lists refilled at every showing, the exchange-array size, the focus on the grid.
#pragma once

#include "tables/table_window.h"

namespace gw {

// The column colours of the frame tables (red in the low byte).
inline constexpr TColor CAN_Time_Color = TColor(0xA8FFA8);

class TCANFramesWindow : public TTableWindow {
public:
    TCANFramesWindow(TComponent* AOwner, const TTableWindowLook& Look, Integer First_Byte_Col);
    String ClassName() const override { return u"TCANFramesWindow"; }

    // A row was copied from this window's grid since it was shown.
    bool Do_Copy() const { return Copy_Flag(0); }
    // The number of exchange-array positions a data byte may address; set at every showing.
    Integer MAX_Byte = 0;

protected:
    void Prepare_Show() override;

private:
    Integer m_firstByteCol = 0;
};

// The columns both tables begin with: N, Enable, CobID, Type (the two identifier formats in a
// fixed list) and Dimension, headers numbered on from the first, hints from the first (Enable's).
std::vector<TTableColumnLook> CAN_Frame_Columns(Integer First_Header, Integer First_Hint);
// A frame table's grid: 512 rows of 22 pixels, Insert Row enabling the new row.
TTableGridLook CAN_Grid_Look(StringView Name, std::vector<TTableColumnLook> Columns, Integer Delete_Question);
// The eight byte columns, headers and hints numbered on from the first; their lists are filled
// at every showing.
void Add_CAN_Byte_Columns(std::vector<TTableColumnLook>& Columns, Integer First_Header, Integer First_Hint);

}  // namespace gw
