// TFEtherNetIP_Master_Access: the EtherNet/IP slaves table window, which edits
// EtherNetIP_Master_Rules.xml and imports connection data from a device's EDS file.
#pragma once

#include "tables/table_window.h"

namespace gw {

class TOpenDialog;

class TFEtherNetIP_Master_Access : public TTableWindow {
public:
    explicit TFEtherNetIP_Master_Access(TComponent* AOwner);
    ~TFEtherNetIP_Master_Access() override;
    String ClassName() const override { return u"TFEtherNetIP_Master_Access"; }

    static constexpr Integer Client_Width = 1180;
    static constexpr Integer Client_Height = 337;

    void Set_Lang() override;
    // Asks for an EDS file, lets the user choose a connection of it and puts that connection's
    // instances, points and header sizes into the first row without address and instance.
    void Btn_Import_EDSClick();

    // The 14 header hints of columns 1 to 14.
    const TStringList& Hint() const { return Hints(0); }
    // A row was copied from this grid since the window was shown.
    bool Do_Copy() const { return Copy_Flag(0); }

    TImgButton* Btn_Import_EDS = nullptr;
    TExtColumnGrid* ACG = nullptr;
    TOpenDialog* OD_EDS = nullptr;
    Integer Num_Byte_In = 0;
    Integer Num_Byte_Out = 0;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;

private:
    // The first data row whose address and Instance T > O are blank, or 0.
    Integer Free_Import_Row();
};

extern TFEtherNetIP_Master_Access* FEtherNetIP_Master_Access;

}  // namespace gw
