// Random tables that the windows' checks pass, saved as the windows save them, give description
// files in which an outside reader finds every row's values under the right names: Python's
// configparser for the EDS, its csv module for the EDE, minidom (and xmllint) for the GSDML; and
// random lengths give a GSD whose modules add up to them.
#include "core/bacnet_ede_file.h"
#include "core/canopen_eds_writer.h"
#include "core/canopen_files.h"
#include "core/gsd_writer.h"
#include "core/gsdml_writer.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tables/bacnet_access_check.h"
#include "tables/bacnet_access_file.h"
#include "tables/canopen_check.h"
#include "tables/slaves_check.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// The path's bytes are taken as UTF-8 on the way into the program's String.
String Path(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// A number as a user may type it, in one of the forms the tables' number rule reads alike:
// decimal with or without a sign or leading blanks, hexadecimal after "0x", "$" or a bare "x" in
// either case.
std::string Typed_Number(std::mt19937& Random, int Value)
{
    // Value 255 comes out as 255, +255, 0xFF, 0Xff, $ff, xFF or Xff, or as 255 after two blanks.
    // The callers pass values of zero and up, since a hexadecimal form would print a negative one
    // as a large unsigned number.
    static const std::array<const char*, 8> forms = {"%d", "  %d", "+%d", "0x%X", "0X%x", "$%x", "x%X", "X%x"};
    char text[32];
    std::snprintf(text, sizeof text, forms[Random() % forms.size()], Value);
    return text;
}

// Both ends are included, and Low must not exceed High. Each call advances the shared generator,
// so adding, dropping or moving a call changes the tables that come after it for the same seed.
// The distribution's algorithm is left to the standard library, so a seed may give other tables
// with another library.
int Between(std::mt19937& Random, int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }

// The column comes before the row, as in SetCellEx. Text is UTF-8 here; a value that is already a
// String goes to SetCellEx directly.
void Set(TStringTable& Table, Integer Col, Integer Row, const std::string& Text)
{
    Table.SetCellEx(Col, Row, Utf8ToString(Text));
}

// Saves the tables as the window saves them and gives the file's bytes.
std::string Saved(const ScratchDir& Dir, const std::string& Name, const TTableFileLayout& Layout,
                  const std::vector<const TCellTable*>& Tables)
{
    // A new document for each save, so nothing carries over from the table saved before. The file
    // stays on disk as well, and the EDE test uses that file and drops the returned bytes.
    TXMLDocument doc;
    Write_Table_File(doc, Path(Dir / Name), Layout, Tables);
    return readBytes(Dir / Name);
}

// Runs a Python script's function read(name), which answers a file's lines, on each file: what it
// prints, each file's lines after a line "== " and the file's name (one run for all files, as
// Python is slow to start).
std::string Python(const ScratchDir& Dir, const std::string& Script, const std::vector<std::filesystem::path>& Files)
{
    // The script must import sys and define read itself, as the loop added here relies on both. A
    // path needs at least one slash for rsplit to give a second part. The lines go out as UTF-8
    // bytes through the buffer, so the locale's encoding plays no part in the comparison.
    writeBytes(Dir / "read.py",
               Script +
                   "for name in sys.argv[1:]:\n"
                   "    lines = ['== ' + name.rsplit('/', 1)[1]] + read(name)\n"
                   "    sys.stdout.buffer.write(''.join(l + '\\n' for l in lines).encode('utf-8'))\n");
    // Single quotes keep blanks in a path together; a path that itself holds a single quote would
    // break the command.
    std::string command = "python3 '" + (Dir / "read.py").string() + "'";
    for (const auto& file : Files) command += " '" + file.string() + "'";
    // Standard error is merged into the output, so a Python traceback appears in the failed
    // comparison instead of being lost.
    return runCommand(command + " 2>&1");
}

// What Python must print for a file: its name's line, then its lines.
std::string Read_Back(const std::filesystem::path& File, const std::vector<std::string>& Lines)
{
    // This must keep the same form as the loop added to the script in Python(): the marker, the
    // bare file name, then one line break after each line.
    std::string out = "== " + File.filename().string() + "\n";
    for (const std::string& line : Lines) out += line + "\n";
    return out;
}

// ---- the EDS ---------------------------------------------------------------------------------

// One PDO as the test made it, and one server object's sub-entry.
struct TPdo {
    // Between 0 and 0x7FF, kept as a number: the cell may hold it in another notation, and the
    // reader prints it in decimal.
    int Cob = 0;
    // The number of mapped bytes, 1 to 8.
    int Dimension = 0;
};
// Read tells which table the row came from: true is expected back as access "ro", false as "rw".
// Bytes is 1, 2 or 4, which Expected_Eds uses as an index to find the data type.
struct TServerEntry {
    int Index = 0;
    int Sub = 0;
    int Bytes = 0;
    bool Read = false;
};

// Fills the PDO rows of a table at random rows (gaps between them, which the file does not
// keep), and answers the PDOs in table order.
std::vector<TPdo> Random_Pdos(std::mt19937& Random, TStringTable& Table, bool Transmit)
{
    std::vector<TPdo> pdos;
    // Zero is possible, so a table without PDOs is covered too, as is a full one.
    const int count = Between(Random, 0, PDO_Rows);
    // The set drops row numbers drawn twice and hands them back in ascending order, which makes
    // the answer follow the table. The filling loop ends because count is at most the number of
    // different rows. Rows start at 1; row 0 is left alone.
    std::set<int> rows;
    while (static_cast<int>(rows.size()) < count) rows.insert(Between(Random, 1, PDO_Rows));
    for (int row : rows) {
        const TPdo pdo{Between(Random, 0, 0x7FF), Between(Random, 1, 8)};
        Set(Table, pdoCOB_ID, row, Typed_Number(Random, pdo.Cob));
        Set(Table, pdoDimension, row, Typed_Number(Random, pdo.Dimension));
        // The first Dimension byte columns get an address and the rest a dash: with Dimension 3,
        // bytes 1 to 3 hold numbers and bytes 4 to 8 hold "-".
        for (int k = 0; k < 8; ++k)
            Set(Table, pdoAdd_B1 + k, row, k < pdo.Dimension ? Typed_Number(Random, Between(Random, 0, 1439)) : "-");
        Set(Table, pdoTimeOut, row, Typed_Number(Random, Between(Random, 0, 65535)));
        // Just the transmit table is given this column. The draw is skipped for the receive table,
        // so the flag also changes how far the generator moves.
        if (Transmit) Set(Table, pdoOn_Change, row, Random() % 2 ? "Y" : "");
        Set(Table, Transmit ? pdoTransmit_Mnemonic : pdoReceive_Mnemonic, row, "pdo " + std::to_string(row));
        // The row number is not kept. The file numbers PDOs from 0 without gaps, so PDOs at rows 2
        // and 7 are expected as numbers 0 and 1.
        pdos.push_back(pdo);
    }
    return pdos;
}

// Fills both server tables from a few indexes, so that objects gather rows of both tables;
// no index and sub-index twice. Answers the rows in file order, read table first.
std::vector<TServerEntry> Random_Server_Rows(std::mt19937& Random, TStringTable& Read, TStringTable& Write)
{
    std::vector<int> indexes;
    // One to five random indexes plus both ends of the range, pushed below. With so few to choose
    // from, several rows usually share an index and form one object with several sub-indexes.
    for (int k = Between(Random, 1, 5); k > 0; --k) indexes.push_back(Between(Random, 0x2000, 0x5FFF));
    indexes.push_back(0x2000);
    indexes.push_back(0x5FFF);
    // Declared outside the table loop on purpose: a pair of index and sub-index used in the read
    // table must not come again in the write table either.
    std::set<std::pair<int, int>> taken;
    std::vector<TServerEntry> entries;
    for (TStringTable* table : {&Read, &Write}) {
        int row = 0;
        for (int k = Between(Random, 0, 12); k > 0; --k) {
            // The row moves on before the duplicate test, so a skipped pair also leaves a gap.
            // Twelve steps of at most three rows reach row 36 at the highest.
            row += Between(Random, 1, 3);
            const int index = indexes[Random() % indexes.size()];
            // Two draws in three stay within 0 to 12, which makes sub-index 0 and neighbouring
            // entries common; the others span the full 0 to 255.
            const int sub = Random() % 3 ? Between(Random, 0, 12) : Between(Random, 0, 255);
            if (!taken.insert({index, sub}).second) continue;
            const int bytes = std::array{1, 2, 4}[Random() % 3];
            Set(*table, sdsIndex, row, Typed_Number(Random, index));
            Set(*table, sdsSubIndex, row, Typed_Number(Random, sub));
            Set(*table, sdsNByte, row, Typed_Number(Random, bytes));
            // One address for each byte of the entry; the byte columns after that are not touched.
            for (int b = 0; b < bytes; ++b) Set(*table, sdsAdd_B1 + b, row, std::to_string(Between(Random, 0, 1439)));
            // Appending while the read table is filled first gives the order Expected_Eds depends
            // on when it looks for an object's first row.
            entries.push_back({index, sub, bytes, table == &Read});
        }
    }
    return entries;
}

// What configparser must find, in the lines the script below prints.
std::vector<std::string> Expected_Eds(const std::vector<TPdo>& Receive, const std::vector<TPdo>& Transmit,
                                      const std::vector<TServerEntry>& Entries)
{
    std::vector<std::string> lines;
    // The receive PDOs come first, as in the script's loop. The data object counts sub-index 0
    // besides its bytes, so a PDO of 3 bytes is expected with "subs 4".
    for (const auto& [kind, pdos] : {std::pair{"R", &Receive}, std::pair{"T", &Transmit}})
        for (std::size_t n = 0; n < pdos->size(); ++n)
            lines.push_back(std::string(kind) + " " + std::to_string(n) + " cob " + std::to_string((*pdos)[n].Cob) +
                            " bytes " + std::to_string((*pdos)[n].Dimension) + " maps True subs " +
                            std::to_string((*pdos)[n].Dimension + 1));
    // Objects in the order of their first row, their entries by sub-index.
    std::vector<int> order;
    // A linear search keeps the order of first appearance, which a set would lose. An index that
    // occurs just in the write table therefore follows those of the read table.
    for (const TServerEntry& e : Entries)
        if (std::find(order.begin(), order.end(), e.Index) == order.end()) order.push_back(e.Index);
    for (int index : order) {
        // The map sorts by sub-index, as the script does with its sections. It holds pointers into
        // Entries, which outlives it.
        std::map<int, const TServerEntry*> subs;
        for (const TServerEntry& e : Entries)
            if (e.Index == index) subs[e.Sub] = &e;
        char head[64];
        // The index was taken from Entries, so subs has at least one element and begin and rbegin
        // can be read.
        const bool own_zero = subs.begin()->first == 0;
        // When no row defines sub-index 0, the file is expected to add one that gives the largest
        // sub-index. Rows with sub-indexes 3 and 7 thus count as 3 entries, and the line goes on
        // with "0:largest=0x07". When a row defines sub-index 0 itself, nothing is added to the
        // count.
        std::snprintf(head, sizeof head, "M %04X %zu", index, subs.size() + (own_zero ? 0 : 1));
        std::string line = head;
        if (!own_zero) {
            char zero[32];
            std::snprintf(zero, sizeof zero, " 0:largest=0x%02X", subs.rbegin()->first);
            line += zero;
        }
        // The array is indexed by the byte count: 1 gives 0x0005, 2 gives 0x0006 and 4 gives
        // 0x0007. The empty strings at 0 and 3 just fill the places of sizes that are not
        // generated.
        for (const auto& [sub, e] : subs)
            line += " " + std::to_string(sub) + ":" + std::array{"", "0x0005", "0x0006", "", "0x0007"}[e->Bytes] + ":" +
                (e->Read ? "ro" : "rw");
        lines.push_back(line);
    }
    return lines;
}

// Reads every PDO and manufacturer object back as an EDS tool does: through the object lists and
// the sections they name.
const char* const Eds_Reader = R"(import configparser, sys
def read(name):
  p = configparser.ConfigParser(strict=True, interpolation=None, delimiters=('=',))
  p.optionxform = str
  p.read_string(open(name, encoding='cp1252', newline='').read())
  d = p['DeviceInfo']
  out = []
  for kind, count, comm, mapping, data in (('R', 'NrOfRXPDO', 0x1400, 0x1600, 0x7000), ('T', 'NrOfTXPDO', 0x1800, 0x1A00, 0x7050)):
      for n in range(int(d[count])):
          cob = int(p['%04Xsub1' % (comm + n)]['DefaultValue'], 16)
          size = int(p['%04Xsub0' % (mapping + n)]['DefaultValue'], 16)
          maps = [p['%04Xsub%X' % (mapping + n, k)]['DefaultValue'] for k in range(1, size + 1)]
          same = maps == ['0x%04X%02X08' % (data + n, k) for k in range(1, size + 1)]
          out.append('%s %d cob %d bytes %d maps %s subs %s' % (kind, n, cob, size, same, p['%04X' % (data + n)]['SubNumber']))
  m = p['ManufacturerObjects']
  for k in range(1, int(m['SupportedObjects']) + 1):
      index = int(m[str(k)], 16)
      line = 'M %04X %s' % (index, p['%04X' % index]['SubNumber'])
      subs = sorted((s for s in p.sections() if s.startswith('%04Xsub' % index)), key=lambda s: int(s[7:], 16))
      for s in subs:
          e = p[s]
          if e['ParameterName'] == 'Application Variable':
              line += ' %d:%s:%s' % (int(s[7:], 16), e['DataType'], e['AccessType'])
          else:
              line += ' %d:largest=%s' % (int(s[7:], 16), e['DefaultValue'])
      out.append(line)
  return out
)";

// Twelve seeds each give four tables, which are checked, saved, turned into an EDS and described
// by expected lines; one Python run then reads the twelve files. The parser is strict, so a
// section or key written twice raises an error, whose traceback makes the comparison fail. Keys
// keep their case, since optionxform is replaced.
TEST(DescriptionFilesReadBack, TheEdsHoldsEveryPdoAndServerEntryOfRandomTables)
{
    ScratchDir dir("tables-eds-read-back");
    const TTextTable texts;
    std::vector<std::filesystem::path> files;
    std::string expected;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        // One row more than the data rows, because the generators count rows from 1.
        TStringTable receive(PDO_Receive_Col_Count, PDO_Rows + 1), transmit(PDO_Transmit_Col_Count, PDO_Rows + 1);
        TStringTable read(SDO_Server_Col_Count, SDO_Server_Rows + 1), write(SDO_Server_Col_Count, SDO_Server_Rows + 1);
        // The receive table is drawn before the transmit table, as declarators are evaluated from
        // left to right; both take from the same generator.
        const std::vector<TPdo> rx = Random_Pdos(random, receive, false), tx = Random_Pdos(random, transmit, true);
        const std::vector<TServerEntry> entries = Random_Server_Rows(random, read, write);
        const TTableCheck pdo_check = Check_PDO_Tables(receive, transmit, texts);
        // A refused table ends the whole test, so the generators must stay within what the checks
        // accept. The seed in the message is enough to make the same tables again.
        ASSERT_TRUE(pdo_check.Passed) << seed << ": " << StringToUtf8(pdo_check.Message);
        const TTableCheck server_check = Check_SDO_Server_Tables(read, write, texts);
        ASSERT_TRUE(server_check.Passed) << seed << ": " << StringToUtf8(server_check.Message);
        // These two file names are used again for each seed. That works because the bytes are
        // taken into strings here, while the EDS files get a name of their own and stay until
        // Python reads them.
        const std::string pdo_file = Saved(dir, "PDO_CANopen.xml", PDO_CANopen_Layout(), {&receive, &transmit});
        const std::string server_file =
            Saved(dir, "SDO_Server_CANopen.xml", SDO_Server_CANopen_Layout(), {&read, &write});
        files.push_back(dir / ("seed" + std::to_string(seed) + ".eds"));
        writeBytes(files.back(), EDS_Text_From_Files(pdo_file, server_file, 46000.5));
        expected += Read_Back(files.back(), Expected_Eds(rx, tx, entries));
    }
    EXPECT_EQ(Python(dir, Eds_Reader, files), expected);
}

// ---- the EDE ---------------------------------------------------------------------------------

// A random text of Length characters, from letters and the marks that mean something to CSV
// readers, INI readers and XML (but no ";", line break or quote first, which the check refuses),
// characters of the code page beyond ASCII and one it lacks (U+0142, written "?").
String Random_Text(std::mt19937& Random, int Length)
{
    // Each of these characters is a single UTF-16 unit, so picking one by index or cutting a name
    // after 16 or 32 units cannot split a character. Blank and tab are among them, so a text may
    // begin or end with white space.
    static const String marks = u"ab yZ09,\"'=[]#\t&<>\u00fc\u20ac\u00e9\u0142";
    String text;
    for (int k = 0; k < Length; ++k) text += marks[Random() % marks.size()];
    // Quotes further inside the text stay, and so test how the writer and the CSV reader treat
    // them. A length of 0 gives an empty text.
    if (!text.empty() && text[0] == u'"') text[0] = u'q';
    return text;
}

// A text as the code page holds it, back in UTF-8: the one character it lacks as "?".
std::string In_Code_Page(const String& Text)
{
    String text = Text;
    // One unit replaces one unit, so the length stays the same and it makes no difference whether
    // a name is cut before or after this.
    std::replace(text.begin(), text.end(), u'\u0142', u'?');
    return StringToUtf8(text);
}

// The object types of each table with their BACnet numbers, and the longest Length a type takes.
struct TObjectType {
    // The spelling goes into the table cell as it stands, so it must be one that
    // Check_BACnet_Access accepts.
    const char* Name;
    int Code;
    int Longest;
};
// Some types, such as Analog Value with number 2, are in this list and in the write list. Their
// numbers must agree, because the test counts instances by number across both tables.
const std::vector<TObjectType> Read_Types = {{"Analog Input", 0, 4},
                                             {"Analog Value", 2, 4},
                                             {"Binary Input", 3, 1},
                                             {"Binary Value", 5, 1},
                                             {"Positive Integer Value", 48, 4},
                                             {"Large Analog Value", 46, 8},
                                             {"Integer Value", 45, 4},
                                             {"Multi State Input", 13, 4},
                                             {"Multi State Value", 19, 4},
                                             {"Life Safety Point", 21, 2},
                                             {"Life Safety Zone", 22, 2},
                                             {"Access Door", 30, 1},
                                             {"Accumulator", 23, 4}};
const std::vector<TObjectType> Write_Types = {{"Analog Out", 1, 4},
                                              {"Analog Value", 2, 4},
                                              {"Binary Out", 4, 1},
                                              {"Binary Value", 5, 1},
                                              {"Positive Integer Value", 48, 4},
                                              {"Large Analog Value", 46, 8},
                                              {"Integer Value", 45, 4},
                                              {"Multi State Output", 14, 4},
                                              {"Multi State Value", 19, 4},
                                              {"Access Door", 30, 1}};

// Reads every object line with Python's csv as a BACnet tool does; the fields of a line joined
// by U+001E, with their count.
const char* const Ede_Reader = R"(import csv, sys
def read(name):
  rows = list(csv.reader(open(name, encoding='cp1252', errors='strict', newline=''), delimiter=';'))
  return [rows[0][1]] + ['\x1e'.join(r) + '\x1e%d' % len(r) for r in rows[7:]]
)";

// The reader prints the second field of the first row, skips to the eighth row and prints the
// rest, so a change in the number of heading lines shows up as a mismatch. Fields are joined by
// U+001E because the names themselves may hold commas, blanks and quotes.
TEST(DescriptionFilesReadBack, TheEdeHoldsEveryObjectOfRandomTables)
{
    ScratchDir dir("tables-ede-read-back");
    const TTextTable texts;
    const String par_gen = Path(dir / "ParGen.xml"), objects = Path(dir / "BACnet_Slave_SetAccess.xml");
    std::vector<std::filesystem::path> files;
    std::string read_back;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const bool long_names = random() % 2;
        // 4194302 is the highest instance number a BACnet device can have; the next one is
        // reserved.
        const std::string device = std::to_string(Between(random, 0, 4194302));
        const bool serial = random() % 2;
        // The device number goes into the element that belongs to the chosen type, and the other
        // element gets 9. If the wrong one were read, the 9 would show up in the first two fields
        // of the object lines.
        writeBytes(dir / "ParGen.xml",
                   std::string("<Par_Gen><BACnet_Type>") + (serial ? "1" : "2") + "</BACnet_Type><BACnet_DEV_IDE>" +
                       (serial ? "9" : device) + "</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>" + (serial ? device : "9") +
                       "</BACnet_Ser_DEV_IDE><BACnet_Desc_Chars_Limit>" + (long_names ? "1" : "0") +
                       "</BACnet_Desc_Chars_Limit></Par_Gen>");
        // Up to 25 steps of at most two rows reach row 50, which stays within the 60 rows.
        TStringTable read(BACnet_Col_Count, 60), write(BACnet_Col_Count, 60);
        // Kept across both tables, so instance numbers run on by object type: if the read table
        // has two Analog Values, they get 0 and 1, and the first one in the write table gets 2.
        std::map<int, int> counters;
        std::vector<std::string> expected;
        for (const auto& [table, types] : {std::pair{&read, &Read_Types}, std::pair{&write, &Write_Types}}) {
            int row = 0;
            for (int k = Between(random, 0, 25); k > 0; --k) {
                row += Between(random, 1, 2);
                const TObjectType& type = (*types)[random() % types->size()];
                const int unit = Between(random, 0, 65535);
                // Lengths from 3 to 40 fall on both sides of the 16 and 32 character limits, so
                // some names are cut and others are not.
                const String name = Random_Text(random, Between(random, 3, 40));
                Set(*table, bcData_Type, row, type.Name);
                Set(*table, bcEng_Unit, row, Typed_Number(random, unit));
                Set(*table, bcPosition, row, Typed_Number(random, Between(random, 0, 1500)));
                Set(*table, bcBit, row, std::to_string(Between(random, 0, 7)));
                Set(*table, bcLength, row, std::to_string(Between(random, 1, type.Longest)));
                table->SetCellEx(bcMnemonic, row, name);
                // Just the third and sixth fields hold the cut name. The first field keeps the
                // full one, between the device number and the instance number.
                const std::string cut = In_Code_Page(name.substr(0, long_names ? 32 : 16));
                const std::string instance = std::to_string(counters[type.Code]++);
                // Eight fields, the last one empty, then their count. The "8" is a literal of its
                // own because a digit right after the escape would be read as part of the
                // hexadecimal number.
                expected.push_back(device + "_" + In_Code_Page(name) + "_" + instance + "\x1e" + device + "\x1e" + cut +
                                   "\x1e" + std::to_string(type.Code) + "\x1e" + instance + "\x1e" + cut + "\x1e" +
                                   std::to_string(unit) + "\x1e\x1e" + "8");
            }
        }
        // The option must say the same as the limit written to the parameter file above, so that
        // the check and the writer work with the same name length.
        const TTableCheck check = Check_BACnet_Access(read, write, texts, {.Long_Names = long_names});
        ASSERT_TRUE(check.Passed) << seed << ": " << StringToUtf8(check.Message);
        Saved(dir, "BACnet_Slave_SetAccess.xml", BACnet_Access_Layout(), {&read, &write});
        const String conf = u"Plant " + Random_Text(random, 12);
        files.push_back(dir / ("seed" + std::to_string(seed) + ".csv"));
        writeBytes(files.back(), EDE_File_Text(par_gen, objects, conf, u"09:05:03 01/02/2024"));
        // Put in front at the end, since the reader prints the heading field before the object
        // lines.
        expected.insert(expected.begin(), " QuordaGate--" + In_Code_Page(conf));
        read_back += Read_Back(files.back(), expected);
    }
    EXPECT_EQ(Python(dir, Ede_Reader, files), read_back);
}

// ---- the GSDML -------------------------------------------------------------------------------

// Reads the device access point and every module with Python's minidom (expat, which holds the
// file to its declared encoding), one line each.
const char* const Gsdml_Reader = R"(import sys, xml.dom.minidom as m
def read(name):
  d = m.parse(name)
  dap = d.getElementsByTagName('DeviceAccessPointItem')[0]
  out = ['station ' + dap.getAttribute('DNS_CompatibleName'), 'type ' + dap.getAttribute('ImplementationType')]
  refs = d.getElementsByTagName('ModuleItemRef')
  out.append(' '.join(['refs'] + [r.getAttribute('ModuleItemTarget') + '@' + r.getAttribute('FixedInSlots') for r in refs]))
  for mod in d.getElementsByTagName('ModuleItem'):
      sub = mod.getElementsByTagName('VirtualSubmoduleItem')[0]
      line = mod.getAttribute('ID') + ' ' + sub.getAttribute('SubmoduleIdentNumber')
      for kind in ('Input', 'Output'):
          items = [i.getElementsByTagName('DataItem')[0].getAttribute('Length') for i in mod.getElementsByTagName(kind)]
          line += ' ' + kind + '=' + ','.join(items)
      out.append(line)
  texts = dict((t.getAttribute('TextId'), t.getAttribute('Value')) for t in d.getElementsByTagName('Text'))
  out.append(' '.join(['names'] + [texts.get('IDT_INFO_M%d' % k, '?') for k in range(1, len(refs) + 1)]))
  return out
)";

// XML text of a value, for the parameter file written by hand.
std::string Xml_Text(const String& Value)
{
    std::string out;
    // Going byte by byte works for UTF-8, as the bytes of a longer character are all above the
    // ASCII range and cannot be taken for one of the three marks. Quotes need no escape in element
    // text.
    for (char c : StringToUtf8(Value)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The station name goes through a parameter file written by hand and the slaves through a saved
// table; both are loaded from disk again before the GSDML is made. The expected lines follow the
// reader's order: station, type, slot references, one line for each module, then the names.
TEST(DescriptionFilesReadBack, TheGsdmlHoldsTheStationAndEverySlaveOfRandomTables)
{
    ScratchDir dir("tables-gsdml-read-back");
    const TTextTable texts;
    std::vector<std::filesystem::path> files;
    std::string read_back;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        // The added character lies outside the 16-bit range, so it takes two units in a String and
        // four bytes in UTF-8. It also means that a station name is blank just when the next line
        // makes it so.
        String station = Random_Text(random, Between(random, 0, 30)) + u"\U0001F600";
        if (random() % 4 == 0) station = u" \t ";
        writeBytes(dir / "ParGen.xml",
                   "<Par_Gen><PROFINET_NAME_STA>" + Xml_Text(station) + "</PROFINET_NAME_STA></Par_Gen>");
        TStringTable slaves(Slaves_Col_Count, Slaves_Data_Rows + 1);
        Reset_Table(slaves, Slaves_File_Layout().Tables.front());
        // Inputs and outputs hold the bytes still free under the limit, and rows counts the slaves
        // filled so far, which is the module number.
        int inputs = Slaves_Byte_Limit, outputs = Slaves_Byte_Limit, rows = 0;
        std::vector<std::string> modules;
        for (int row = 1; row <= Slaves_Data_Rows; ++row) {
            // A skipped row does not advance the count: if rows 1 and 3 are filled, they become
            // modules 1 and 2.
            if (random() % 4 == 0) continue;  // a gap, which the file does not keep
            const bool enabled = random() % 3;
            // With 100 bytes left, at most 100 are drawn, so the sums over the enabled slaves stay
            // within the limit. A disabled slave draws under the same bound but uses nothing up,
            // and it still gets a module in the expected lines.
            const int in = Between(random, 0, std::min(inputs, 300)), out = Between(random, 0, std::min(outputs, 300));
            if (enabled) inputs -= in, outputs -= out;
            Set(slaves, scEnable, row, enabled ? "Y" : "N");
            Set(slaves, scIP_Address, row, "192.168.0." + std::to_string(row));
            // The reader prints none of these columns; they are filled so that the rows are
            // complete and varied when the check sees them.
            for (TSlaveColumn column : {scStart_Input, scStart_Output, scInstance_T_O, scConnection_Point_T_O,
                                        scInstance_O_T, scConnection_Point_O_T})
                Set(slaves, column, row, std::to_string(Between(random, 0, 65535)));
            static const std::array<const char*, 5> forms = {"%d", " %d", "+%d", "0x%X", "$%x"};
            char in_text[16], out_text[16];
            std::snprintf(in_text, sizeof in_text, forms[random() % forms.size()], in);
            std::snprintf(out_text, sizeof out_text, forms[random() % forms.size()], out);
            Set(slaves, scNum_Input, row, in_text);
            Set(slaves, scNum_Output, row, out_text);
            Set(slaves, scTime_Poll, row, std::to_string(Between(random, 1, 100000)));
            Set(slaves, scDim_Header_T_O, row, random() % 2 ? "Default" : "3");
            Set(slaves, scDim_Header_O_T, row, random() % 2 ? "default" : "7");
            ++rows;
            char ident[16];
            std::snprintf(ident, sizeof ident, "0x%08X", rows);
            // A slave with 5 input bytes and no output is expected as "IDM_1 0x00000001 Input=5
            // Output=" when it comes first. A length of 0 stands for no data item at all, not for
            // an item of length 0.
            modules.push_back("IDM_" + std::to_string(rows) + " " + ident + " Input=" +
                              (in > 0 ? std::to_string(in) : "") + " Output=" + (out > 0 ? std::to_string(out) : ""));
        }
        const TTableCheck check = Controllo_Dati(slaves, texts);
        ASSERT_TRUE(check.Passed) << seed << ": " << StringToUtf8(check.Message);
        TXMLDocument doc;
        // Both files must be on disk before the load below, which takes nothing but their paths.
        Write_Slaves_File(doc, Path(dir / "EtherNetIP_Master_Rules.xml"), slaves);
        const TProfinetData data =
            Load_PROFINET_Data(Path(dir / "ParGen.xml"), Path(dir / "EtherNetIP_Master_Rules.xml"));
        files.push_back(dir / ("seed" + std::to_string(seed) + ".xml"));
        writeBytes(files.back(), GSDML_Text(data));
        // With this option xmllint prints nothing for a well-formed file, so any output is an
        // error, including the shell's message when the tool is not installed. The test goes on
        // after a failure here.
        EXPECT_EQ(runCommand("xmllint --noout '" + files.back().string() + "' 2>&1"), "") << seed;
        // Trim just decides whether the name is blank; otherwise the name is expected with its
        // outer blanks and tabs. An XML parser turns a plain tab in an attribute into a blank, so
        // a tab comes back just when it is written as a character reference.
        const std::string name = Trim(station).empty() ? "SERIAL" : StringToUtf8(station);
        std::string refs = "refs", names = "names";
        for (int k = 1; k <= rows; ++k) {
            // The slot number equals the module number, so the second module is expected as
            // "IDM_2@2".
            refs += " IDM_" + std::to_string(k) + "@" + std::to_string(k);
            names += " device EthernetIPSlave" + std::to_string(k);
        }
        // Added after the loops because the references and names need the final number of slaves.
        modules.insert(modules.begin(), {"station " + name, "type " + name, refs});
        modules.push_back(names);
        read_back += Read_Back(files.back(), modules);
    }
    EXPECT_EQ(Python(dir, Gsdml_Reader, files), read_back);
}

// ---- the GSD ---------------------------------------------------------------------------------

// Reads the module list as a PROFIBUS master's tool does: each module's identifier, its length
// from the length byte and its number from the last byte and from the line after it; the length
// keywords; the slots.
const char* const Gsd_Reader = R"(import re, sys
def read(name):
  lines = open(name, encoding='cp1252', newline='').read().split('\r\n')
  keys = dict(l.split('=', 1) for l in lines if re.match(r'^(Max_Module|Max_Input_Len|Max_Output_Len|Max_Data_Len)=', l))
  sums, numbers, kinds = {'0x42': 0, '0x82': 0}, [], []
  for i, l in enumerate(lines):
      m = re.match(r'^Module="(DI|DO)  \(PORT(\d+)\)    " (0x[0-9A-F]{2}),0x([0-9A-F]{2}),0x00,0x([0-9A-F]{2})$', l)
      if not m:
          continue
      sums[m.group(3)] += int(m.group(4), 16) + 1
      numbers.append((int(m.group(2)), int(m.group(5), 16), int(lines[i + 1]), lines[i + 2]))
      kinds.append(m.group(1) + ('' if (m.group(1) == 'DI') == (m.group(3) == '0x42') else '?'))
  numbered = all(a == k + 1 and b == k + 1 and c == k + 1 and e == 'EndModule' for k, (a, b, c, e) in enumerate(numbers))
  slots = [l for l in lines if l.startswith('Slot(')]
  slots_ok = slots == ['Slot(%d) = "Slot %d" %d %d' % (k, k, k, k) for k in range(1, len(slots) + 1)]
  return ['in %d out %d' % (sums['0x42'], sums['0x82']), ' '.join(kinds), 'numbered %s slots %d %s' % (numbered, len(slots), slots_ok),
          'keys %s %s %s %s' % (keys['Max_Module'], keys['Max_Input_Len'], keys['Max_Output_Len'], keys['Max_Data_Len'])]
)";

// The reader adds up the lengths in the module lines, and the sums must equal the sizes given. A
// module line that does not fit its pattern is passed over, which then shows as a wrong sum and a
// wrong list of kinds.
TEST(DescriptionFilesReadBack, TheGsdModulesAddUpToTheLengthsOfRandomSizes)
{
    ScratchDir dir("tables-gsd-read-back");
    std::vector<std::filesystem::path> files;
    std::string read_back;
    // One generator serves all the cases here, so a random case depends on the draws made before
    // it.
    std::mt19937 random(7);
    // A module carries up to 64 bytes, so 63, 64 and 65 lie around the step from one module to
    // two.
    const std::vector<int> edges = {0, 1, 63, 64, 65, 128, 1437, GSD_Max_Length};
    for (std::size_t k = 0; k < 16; ++k) {
        // The first eight cases pair the list with itself reversed, so input 0 meets the greatest
        // output and input 1 meets output 1437. The other eight draw both sizes.
        const TGsdSizes sizes{k < edges.size() ? edges[k] : Between(random, 0, GSD_Max_Length),
                              k < edges.size() ? edges[edges.size() - 1 - k] : Between(random, 0, GSD_Max_Length)};
        files.push_back(dir / ("sizes" + std::to_string(k) + ".gsd"));
        writeBytes(files.back(), GSD_Text(sizes));
        // Rounds up to whole modules: 0 bytes give 0 modules, 64 give 1 and 65 give 2.
        const int in_modules = (sizes.Input + 63) / 64, out_modules = (sizes.Output + 63) / 64;
        std::string kinds;
        // Input modules come before output modules: 65 bytes in and 1 out give "DI DI DO". The
        // reader adds a question mark to a kind whose identifier byte belongs to the other
        // direction, and this text then no longer matches.
        for (int m = 0; m < in_modules + out_modules; ++m)
            kinds += std::string(m ? " " : "") + (m < in_modules ? "DI" : "DO");
        const std::string modules = std::to_string(in_modules + out_modules);
        // The length byte holds the length less one, so the reader adds 1 to it: 64 bytes are
        // written as 3F. The number of slots and Max_Module must both equal the number of modules,
        // and Max_Data_Len the sum of both sizes.
        read_back += Read_Back(files.back(),
                               {"in " + std::to_string(sizes.Input) + " out " + std::to_string(sizes.Output), kinds,
                                "numbered True slots " + modules + " True",
                                "keys " + modules + " " + std::to_string(sizes.Input) + " " +
                                    std::to_string(sizes.Output) + " " + std::to_string(sizes.Input + sizes.Output)});
    }
    EXPECT_EQ(Python(dir, Gsd_Reader, files), read_back);
}

}  // namespace
}  // namespace gw::test
