// The CANopen table files PDO_CANopen.xml, SDO_Client_CANopen.xml and SDO_Server_CANopen.xml:
// their grid columns and layouts, shared by the table windows and the EDS writer.
#pragma once

#include "core/table_file.h"

namespace gw {

// Data rows of each table: PDOs a direction, SDO client requests and SDO server objects a table.
inline constexpr Integer PDO_Rows = 30;
inline constexpr Integer SDO_Client_Rows = 256;
inline constexpr Integer SDO_Server_Rows = 500;

// The file's element and attribute names that the EDS writer reads too.
inline constexpr StringView PDO_Receive_Element = u"Receive_PDO";
inline constexpr StringView PDO_Transmit_Element = u"Transmit_PDO";
inline constexpr StringView SDO_Read_Element = u"SDO_Read";
inline constexpr StringView SDO_Write_Element = u"SDO_Write";

// Grid columns of both PDO tables (column 0: the row number); from Send Time on, the transmit
// table's.
enum TPDOColumn : Integer {
    pdoCOB_ID = 1,
    pdoDimension,
    pdoAdd_B1,
    pdoTimeOut = pdoAdd_B1 + 8,
    pdoReceive_Mnemonic,
    PDO_Receive_Col_Count,
    pdoSend_Time = pdoTimeOut,
    pdoOn_Change,
    pdoTransmit_Mnemonic,
    PDO_Transmit_Col_Count
};

// Grid columns of the SDO client tables; the write table has On Change before its addresses.
enum TSDOClientColumn : Integer {
    sdcDevice_ID = 1,
    sdcIndex,
    sdcSubIndex,
    sdcNByte,
    sdcPoll_Time,
    sdcRead_Add_B1,
    sdcRead_Mnemonic = sdcRead_Add_B1 + 4,
    SDO_Client_Read_Col_Count,
    sdcOn_Change = sdcRead_Add_B1,
    sdcWrite_Add_B1,
    sdcWrite_Mnemonic = sdcWrite_Add_B1 + 4,
    SDO_Client_Write_Col_Count
};

// Grid columns of both SDO server tables.
enum TSDOServerColumn : Integer {
    sdsIndex = 1,
    sdsSubIndex,
    sdsNByte,
    sdsAdd_B1,
    sdsMnemonic = sdsAdd_B1 + 4,
    SDO_Server_Col_Count
};

// Every file: version 1.001, two required table elements keyed by their first column, every
// attribute required, no defaults; the cells are stored as typed.
// Root PDO_CANopen: Receive_PDO, Transmit_PDO.
const TTableFileLayout& PDO_CANopen_Layout();
// Root SDO_Client_CANopen: SDO_Read, SDO_Write.
const TTableFileLayout& SDO_Client_CANopen_Layout();
// Root SDO_Server_CANopen: SDO_Read, SDO_Write.
const TTableFileLayout& SDO_Server_CANopen_Layout();

}  // namespace gw
