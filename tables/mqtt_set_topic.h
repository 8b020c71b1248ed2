// TFMQTT_Set_Topic: the topics the gateway publishes and subscribes to over MQTT, on two pages,
// stored in MQTT_Set_Topic.xml; a double click on a Template cell opens the template editor.
#pragma once

#include "tables/table_window.h"

namespace gw {

class TFMQTT_Set_Topic : public TTableWindow {
public:
    explicit TFMQTT_Set_Topic(TComponent* AOwner);
    ~TFMQTT_Set_Topic() override;
    String ClassName() const override { return u"TFMQTT_Set_Topic"; }

    // A row was copied from that grid since the window was shown.
    bool Do_Copy_Pub() const { return Copy_Flag(0); }
    bool Do_Copy_Sub() const { return Copy_Flag(1); }
    // Edits a cell of Sender in the template editor: OK writes the text back, Cancel keeps it.
    void Show_Form_Topic(TExtColumnGrid* Sender, Integer ARow, Integer ACol);

    TTabSheet* TS_MQTT_Publish = nullptr;
    TExtColumnGrid* ACG_Pub = nullptr;
    TTabSheet* TS_MQTT_Subscribe = nullptr;
    TExtColumnGrid* ACG_Sub = nullptr;
    // The column set in use; 1 at every showing (the hidden columns are its own).
    Integer Working_Mode = 1;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;
    void After_Show() override;
    void DblClickCell(Integer Page, Integer ARow, Integer ACol) override;

private:
    Integer Template_Col(const TExtColumnGrid* Grid) const;
    // A double click on the grid's list editor, open over a cell.
    void Template_List_DblClick(TExtColumnGrid* Grid);
};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;

}  // namespace gw
