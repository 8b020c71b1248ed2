// The MQTT topic file MQTT_Set_Topic.xml: the grid columns of its two tables and its layout.
#pragma once

#include "core/table_file.h"

namespace gw {

// Grid columns of the publish table (column 0: the row number).
enum TMQTTPubColumn : Integer {
    mpTopic = 1,
    mpRetained,
    mpQoS,
    mpDataType,
    mpDimension,
    mpPosition,
    mpIPAddress,
    mpInputTemplate,
    mpTemplate,
    mpOnChange,
    mpMnemonic,
    MQTT_Pub_Col_Count
};

// Grid columns of the subscribe table.
enum TMQTTSubColumn : Integer {
    msTopic = 1,
    msRetained,
    msQoS,
    msDataType,
    msDimension,
    msPosition,
    msIPAddress,
    msPort,
    msEthType,
    msInputTemplate,
    msTemplate,
    msMnemonic,
    MQTT_Sub_Col_Count
};

// The topic rows of each table.
inline constexpr Integer MQTT_Topic_Rows = 1024;

// Root MQTT_Set_Topic without a version comment, the tables MQTT_Publish then MQTT_Subscribe
// (both required), rows keyed by Topic. Topic, Retained, QoS and Mnemonic are required; a
// missing OnChange reads "N", any other missing attribute an empty text.
const TTableFileLayout& MQTT_Topic_Layout();

}  // namespace gw
