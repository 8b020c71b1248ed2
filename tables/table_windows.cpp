// Registration of the table windows with the program.
#include "tables/table_windows.h"

#include "core/program_windows.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/ethernetip_eds.h"
#include "tables/ethernetip_master_access.h"
#include "tables/knx_access.h"
#include "tables/mqtt_set_topic.h"
#include "tables/receive_can.h"
#include "tables/set_pdo_access.h"
#include "tables/set_sdo_client_access.h"
#include "tables/set_sdo_server_access.h"
#include "tables/snmp_trap_access.h"
#include "tables/topic_template.h"
#include "tables/transmit_can.h"

namespace gw {

// Ties the id of each table window, and of the EDS chooser, to a factory instantiated for its
// class and for the global pointer that stands for that window. No window is built here, because
// Register_Program_Window is handed the function itself and not its result. The calls therefore
// have to come before the program creates its windows, as in the display test, which calls this
// ahead of Create_Program. Id, class and pointer in one call must belong together.
void RegisterTableWindows()
{
    Register_Program_Window(pwEtherNetIP_Master_Access,
                            Create_Window<TFEtherNetIP_Master_Access, &FEtherNetIP_Master_Access>);
    Register_Program_Window(pwReceiveCAN, Create_Window<TFReceiveCAN, &FReceiveCAN>);
    Register_Program_Window(pwTransmitCAN, Create_Window<TFTransmitCAN, &FTransmitCAN>);
    Register_Program_Window(pwBACnet_Eng_Unit, Create_Window<TFBACnet_Eng_Unit, &FBACnet_Eng_Unit>);
    Register_Program_Window(pwBACnetSlaveSetAccess, Create_Window<TFBACnetSlaveSetAccess, &FBACnetSlaveSetAccess>);
    // The CANopen tables.
    Register_Program_Window(pwSet_PDO_Access, Create_Window<TFSet_PDO_Access, &FSet_PDO_Access>);
    Register_Program_Window(pwSet_SDO_Client_Access, Create_Window<TFSet_SDO_Client_Access, &FSet_SDO_Client_Access>);
    Register_Program_Window(pwSet_SDO_Server_Access, Create_Window<TFSet_SDO_Server_Access, &FSet_SDO_Server_Access>);
    // The chooser is reached from the slaves table's EDS import, so it is registered although it
    // is no table window itself.
    Register_Program_Window(pwEtherNEtIP_EDS, Create_Window<TFEtherNEtIP_EDS, &FEtherNEtIP_EDS>);
    // The MQTT topics and their template editor.
    Register_Program_Window(pwMQTT_Set_Topic, Create_Window<TFMQTT_Set_Topic, &FMQTT_Set_Topic>);
    Register_Program_Window(pwTopicTemplate, Create_Window<TFTopicTemplate, &FTopicTemplate>);
    Register_Program_Window(pwKNXAccess, Create_Window<TFKNXAccess, &FKNXAccess>);
    Register_Program_Window(pwSNMP_Trap_Access, Create_Window<TFSNMP_Trap_Access, &FSNMP_Trap_Access>);
}

}  // namespace gw
