// The CANopen EDS writer: the electronic data sheet (CiA 306, EDS 4.0) of the gateway's CANopen
// side, built from the PDO and SDO server table files of the open configuration.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class TXMLDocument;

// A table file the EDS cannot be built from (its message is for the user).
class EEdsError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr StringView EDS_File_Name = u"RarudUraZUVidira_CANopen.eds";
inline constexpr StringView EDS_Description = u"DeravUre/ZO Rezuve / VIViduv - Urezudada";
inline constexpr StringView EDS_Product_Number = u"812";
inline constexpr StringView EDS_Order_Code = u"GW52812";
// PDOs a direction; further rows of the file are not read.
inline constexpr Integer EDS_Max_PDO = 30;

// One PDO: its COB-ID and its number of data bytes.
struct TPDO_Entry {
    Integer COB_ID = 0;
    Integer Dimension = 0;
};

// Entries 0 .. 29 the receive PDOs, 30 .. 59 the transmit PDOs, in table order.
struct TPDO_List {
    std::array<TPDO_Entry, 2 * EDS_Max_PDO> PDO_List{};
    Integer Num_RX_PDO = 0;
    Integer Num_TX_PDO = 0;
};

// One sub-entry of a manufacturer object: from one row of the SDO server file.
struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0;
    // A row of SDO_Read (the client reads it), else of SDO_Write.
    bool Readonly = false;
    String Mnemonic = {};
    // The row's place in its table (from 1), for the messages.
    Integer Row = 0;
};

// One manufacturer object, in the order of its first row.
struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs = {};
};
using TSDO_Indexs = std::vector<SDO_Index>;

// The PDOs of a loaded PDO_CANopen.xml: COB-ID and Dimension of each row, by the table checks'
// number rule (a text that is no number gives COB-ID 0 and Dimension 8). Raises EXmlError for a
// missing table element or attribute, EEdsError (text 2092) for a Dimension outside 1 .. 8.
TPDO_List Load_PDO_List(const TXMLDocument& Doc);
// Appends the rows of a loaded SDO_Server_CANopen.xml, SDO_Read's then SDO_Write's, to their
// index's entry (a new one at the end for an index not yet there). Raises EXmlError for a missing
// table element or attribute, EConvertError for an Index, SubIndex or NByte that is no number,
// EEdsError for what the window refuses: an Index outside 0x2000 .. 0x5FFF (text 2093), a
// SubIndex outside 0 .. 255 (text 2268) or an NByte other than 1, 2 or 4 (text 2269), the last
// two naming the value.
void Load_SDO_Server_List(const TXMLDocument& Doc, TSDO_Indexs& SDO_Indexs);
// The position of the first entry with that index; -1 when there is none.
Integer Find_SDO_Index(const TSDO_Indexs& SDO_Indexs, Integer Index);
// Every entry's sub-entries in ascending Sub, equal ones kept in their order.
void Sort_SDO_Sub_Indexs(TSDO_Indexs& SDO_Indexs);
// Refuses (EEdsError, text 2266) an index and sub-index given by two rows, naming both; the
// sub-entries sorted.
void Check_SDO_Duplicates(const TSDO_Indexs& SDO_Indexs);

// The file's lines for the loaded tables at the moment At, each followed by CR LF, in the ANSI
// code page.
std::string EDS_Text(const TPDO_List& PDOs, const TSDO_Indexs& SDO_Indexs, TDateTime At);
// The whole run over the two files' bytes (nullopt: that file does not exist), at the moment At:
// what Write_EDS_File writes, raising what it raises.
std::string EDS_Text_From_Files(const std::optional<std::string_view>& PDO_File,
                                const std::optional<std::string_view>& SDO_Server_File, TDateTime At);

// Builds the text from the open configuration's PDO_CANopen.xml and SDO_Server_CANopen.xml at the
// wall clock's time and writes it whole to FileName, replacing a file there; on failure the
// error is raised and any old file is left as it was. A table file counts as absent only where
// nothing is at its path (Conf_File_Missing); a folder or a link to nothing there cannot be read.
void Write_EDS_File(const String& FileName);
// The main window's step: a save dialog in the configuration folder, then the file; no question
// before a file is replaced. A failure shows in an error box.
void Save_EDS_File();

}  // namespace gw
