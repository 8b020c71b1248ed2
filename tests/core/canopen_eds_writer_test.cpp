// Tests of the CANopen EDS writer: golden files written by hand, the sections each table row
// gives, the clock's texts, the refusals, every file read by Python's configparser, and the main
// window's step with scripted dialogs.
#include "core/canopen_eds_writer.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/runtime/datetime.h"
#include "platform/xml/xml_document.h"
#include "tests/core/program_fixture.h"
#include "tests/support/wall_clock.h"

#include <map>
#include <optional>
#include <sstream>

namespace gw::test {
namespace {

std::optional<std::string_view> None() { return std::nullopt; }

// The golden files keep LF; the writer ends every line with CR LF.
std::string With_CRLF(const std::string& Text)
{
    std::string out;
    for (char c : Text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The lines of every section by name, in file order ("" for the lines before the first).
std::vector<std::pair<std::string, std::string>> Sections(const std::string& Text)
{
    std::vector<std::pair<std::string, std::string>> sections;
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[') {
            sections.emplace_back(line.substr(1, line.size() - 2), "");
        } else if (!line.empty() && !sections.empty()) {
            sections.back().second += (sections.back().second.empty() ? "" : "|") + line;
        }
    }
    return sections;
}

std::string Section(const std::string& Text, const std::string& Name)
{
    for (const auto& [name, lines] : Sections(Text))
        if (name == Name) return lines;
    return "(no section " + Name + ")";
}

// The structural rules every EDS keeps, checked by Python's configparser (strict: a section or
// key twice is refused): a line per file, "ok" or what broke.
std::string Configparser_Check(const std::vector<std::filesystem::path>& Files)
{
    const std::string script =
        "import configparser, sys\n"
        "def check(name):\n"
        "  p = configparser.ConfigParser(strict=True, interpolation=None, delimiters=('=',))\n"
        "  p.optionxform = str\n"
        "  p.read_string(open(name, encoding='cp1252', newline='').read())\n"
        "  errs = []\n"
        "  objs = []\n"
        "  for lst in ('MandatoryObjects', 'OptionalObjects', 'ManufacturerObjects'):\n"
        "      s = p[lst]\n"
        "      keys = [k for k in s if k != 'SupportedObjects']\n"
        "      if keys != [str(i) for i in range(1, int(s['SupportedObjects']) + 1)]: errs.append(lst)\n"
        "      objs += [s[k][2:] for k in keys]\n"
        "  heading = {'FileInfo', 'DeviceInfo', 'Comments', 'DummyUsage', 'MandatoryObjects', 'OptionalObjects',\n"
        "             'ManufacturerObjects'}\n"
        "  secs = [s for s in p.sections() if s not in heading and 'sub' not in s]\n"
        "  if sorted(secs) != sorted(objs): errs.append('objects %s listed %s' % (secs, objs))\n"
        "  for s in secs:\n"
        "      subs = [x for x in p.sections() if x.startswith(s + 'sub')]\n"
        "      if int(p[s].get('SubNumber', '0')) != len(subs): errs.append(s + ' SubNumber')\n"
        "  for s in p.sections():\n"
        "      if p[s].get('AccessType', 'ro') not in ('const', 'ro', 'rw', 'rww', 'rwr'): errs.append(s + ' access')\n"
        "      if p[s].get('DataType', '0x0005') not in ('0x0005', '0x0006', '0x0007', '0x0009'): errs.append(s)\n"
        "  d = p['DeviceInfo']\n"
        "  if int(d['NrOfRXPDO']) != len([o for o in objs if o.startswith('14')]): errs.append('NrOfRXPDO')\n"
        "  if int(d['NrOfTXPDO']) != len([o for o in objs if o.startswith('18')]): errs.append('NrOfTXPDO')\n"
        "  return 'ok' if not errs else '; '.join(errs)\n"
        "for name in sys.argv[1:]:\n"
        "  try: print(check(name))\n"
        "  except Exception as e: print(name, e)\n";
    const std::filesystem::path scriptFile = Files.front().string() + ".py";
    writeBytes(scriptFile, script);
    std::string command = "python3 '" + scriptFile.string() + "'";
    for (const auto& file : Files) command += " '" + file.string() + "'";
    const std::string out = runCommand(command);
    std::filesystem::remove(scriptFile);
    return out;
}

// A PDO file of the given receive and transmit rows ("COB-ID,Dimension" each).
std::string PDO_File(const std::vector<std::string>& Receive, const std::vector<std::string>& Transmit)
{
    auto rows = [](const std::vector<std::string>& Rows) {
        std::string xml;
        for (const std::string& row : Rows) {
            const std::size_t comma = row.find(',');
            xml += "<row COB-ID=\"" + row.substr(0, comma) + "\" Dimension=\"" + row.substr(comma + 1) + "\"/>";
        }
        return xml;
    };
    return "<PDO_CANopen><Receive_PDO>" + rows(Receive) + "</Receive_PDO><Transmit_PDO>" + rows(Transmit) +
           "</Transmit_PDO></PDO_CANopen>";
}

// A server file of the given read and write rows ("Index,SubIndex,NByte" each).
std::string SDO_File(const std::vector<std::string>& Read, const std::vector<std::string>& Write)
{
    auto rows = [](const std::vector<std::string>& Rows) {
        std::string xml;
        for (const std::string& row : Rows) {
            const std::size_t a = row.find(','), b = row.find(',', a + 1);
            xml += "<row Index=\"" + row.substr(0, a) + "\" SubIndex=\"" + row.substr(a + 1, b - a - 1) +
                   "\" NByte=\"" + row.substr(b + 1) + "\"/>";
        }
        return xml;
    };
    return "<SDO_Server_CANopen><SDO_Read>" + rows(Read) + "</SDO_Read><SDO_Write>" + rows(Write) +
           "</SDO_Write></SDO_Server_CANopen>";
}

const TDateTime July_3_2026 = EncodeDate(2026, 7, 3);
TDateTime At(int Hour, int Minute) { return July_3_2026 + (Hour * 60 + Minute) / 1440.0; }

class CANopenEdsTest : public ::testing::Test {
protected:
    // Every text made is read by configparser at the end of the test, which must find it sound.
    ~CANopenEdsTest() override
    {
        if (m_files.empty()) return;
        std::string expected;
        for (std::size_t k = 0; k < m_files.size(); ++k) expected += "ok\n";
        EXPECT_EQ(Configparser_Check(m_files), expected);
    }
    // The text for the files at the time.
    std::string Text(const std::optional<std::string_view>& PDO, const std::optional<std::string_view>& SDO,
                     TDateTime When = At(9, 3))
    {
        const std::string text = EDS_Text_From_Files(PDO, SDO, When);
        m_files.push_back(dir / ("made" + std::to_string(m_files.size()) + ".eds"));
        writeBytes(m_files.back(), text);
        return text;
    }
    ScratchDir dir{"core-eds"};

private:
    std::vector<std::filesystem::path> m_files;
};

TEST_F(CANopenEdsTest, TheHandWrittenGoldenFiles)
{
    struct TCase {
        const char* Golden;
        const char* PDO;  // fixture, or nullptr: no file
        const char* SDO;
        TDateTime When;
    };
    for (const TCase& c : {TCase{"eds/no_tables.eds", nullptr, nullptr, At(9, 3)},
                           TCase{"eds/pdos_and_objects.eds", "eds/pdos_and_objects_PDO.xml",
                                 "eds/pdos_and_objects_SDO.xml", At(13, 7)}}) {
        SCOPED_TRACE(c.Golden);
        const std::string pdo = c.PDO ? readBytes(fixture(c.PDO)) : "";
        const std::string sdo = c.SDO ? readBytes(fixture(c.SDO)) : "";
        const std::string text = Text(c.PDO ? std::optional<std::string_view>(pdo) : None(),
                                      c.SDO ? std::optional<std::string_view>(sdo) : None(), c.When);
        EXPECT_EQ(text, With_CRLF(readBytes(fixture(c.Golden))));
    }
}

TEST_F(CANopenEdsTest, WhatEachRowGives)
{
    struct TCase {
        const char* Name;
        std::string PDO;  // "" : no file
        std::string SDO;
        std::vector<std::pair<std::string, std::string>> Expected;  // section, its lines
    };
    const std::string empty_pdo = PDO_File({}, {});
    const std::vector<TCase> cases = {
        {"a bare x", PDO_File({"x181,2"}, {}), "",
         {{"1400sub1", "ParameterName=COB-ID|ObjectType=0x07|DataType=0x0007|AccessType=rw|DefaultValue=0x00000181|"
                       "PDOMapping=0"}}},
        {"no number: COB-ID 0 and 8 bytes", PDO_File({"abc,", "0x7FF,8"}, {}), "",
         {{"1401sub1", "ParameterName=COB-ID|ObjectType=0x07|DataType=0x0007|AccessType=rw|DefaultValue=0x000007FF|"
                       "PDOMapping=0"},
          {"1400sub1", "ParameterName=COB-ID|ObjectType=0x07|DataType=0x0007|AccessType=rw|DefaultValue=0x00000000|"
                       "PDOMapping=0"},
          {"1600", "SubNumber=9|ParameterName=Receive PDO Mapping Parameter|ObjectType=0x09"},
          {"1600sub8", "ParameterName=Mapping Entry 8|ObjectType=0x07|DataType=0x0007|AccessType=ro|"
                       "DefaultValue=0x70000808|PDOMapping=0"},
          {"7001", "SubNumber=9|ParameterName=RPDO2|ObjectType=0x08"},
          {"7001sub8", "ParameterName=c8|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|"
                       "PDOMapping=1"}}},
        {"receive names j, k before i", PDO_File({"1,1", "2,1", "3,1", "4,1", "5,1", "6,1", "7,1", "8,1", "9,1",
                                                  "10,1", "11,1"},
                                                 {}),
         "",
         {{"7007sub1", "ParameterName=j1|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|PDOMapping=1"},
          {"7008sub1", "ParameterName=k1|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|PDOMapping=1"},
          {"7009sub1", "ParameterName=i1|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|PDOMapping=1"},
          {"700A", "SubNumber=2|ParameterName=RPDO11|ObjectType=0x08"},
          {"700Asub1",
           "ParameterName=aa1|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|PDOMapping=1"}}},
        {"sub-indexes in hexadecimal", empty_pdo, SDO_File({"0x2000,10,1", "x2000,16,2"}, {}),
         {{"2000", "SubNumber=3|ParameterName=App Vars|ObjectType=0x9"},
          {"2000sub0", "ParameterName=Largest Sub-Index supported|ObjectType=0x7|DataType=0x0005|AccessType=ro|"
                       "DefaultValue=0x10|PDOMapping=0"},
          {"2000subA", "ParameterName=Application Variable|ObjectType=0x7|DataType=0x0005|LowLimit=0x00|"
                       "HighLimit=0xFF|DefaultValue=0x00|AccessType=ro|PDOMapping=0"},
          {"2000sub10", "ParameterName=Application Variable|ObjectType=0x7|DataType=0x0006|LowLimit=0x0000|"
                        "HighLimit=0xFFFF|DefaultValue=0x0000|AccessType=ro|PDOMapping=0"}}},
        {"objects in the order of their first row", empty_pdo, SDO_File({"0x2100,0,4", "0x2000,0,1"}, {}),
         {{"ManufacturerObjects", "SupportedObjects=2|1=0x2100|2=0x2000"}}},
        {"sub-entries sorted", empty_pdo, SDO_File({"0x5FFF,3,1"}, {"0x5FFF,1,2", "0x5FFF,2,4"}),
         {{"5FFF", "SubNumber=4|ParameterName=App Vars|ObjectType=0x9"},
          {"5FFFsub0", "ParameterName=Largest Sub-Index supported|ObjectType=0x7|DataType=0x0005|AccessType=ro|"
                       "DefaultValue=0x03|PDOMapping=0"}}},
        {"the widest sub-index and the three sizes", empty_pdo, SDO_File({"0x3000,0xFF,4", "0x3000,0,2"}, {"0x3001,255,1"}),
         {{"3000", "SubNumber=2|ParameterName=App Vars|ObjectType=0x9"},
          {"3000subFF", "ParameterName=Application Variable|ObjectType=0x7|DataType=0x0007|LowLimit=0x00000000|"
                        "HighLimit=0xFFFFFFFF|DefaultValue=0x00000000|AccessType=ro|PDOMapping=0"},
          {"3000sub0", "ParameterName=Application Variable|ObjectType=0x7|DataType=0x0006|LowLimit=0x0000|"
                       "HighLimit=0xFFFF|DefaultValue=0x0000|AccessType=ro|PDOMapping=0"},
          {"3001subFF", "ParameterName=Application Variable|ObjectType=0x7|DataType=0x0005|LowLimit=0x00|"
                        "HighLimit=0xFF|DefaultValue=0x00|AccessType=rw|PDOMapping=0"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text =
            Text(c.PDO.empty() ? None() : std::optional<std::string_view>(c.PDO),
                 c.SDO.empty() ? None() : std::optional<std::string_view>(c.SDO));
        for (const auto& [name, lines] : c.Expected) {
            if (lines.empty())
                EXPECT_NE(Section(text, name).rfind("(no section", 0), 0u) << name;
            else
                EXPECT_EQ(Section(text, name), lines) << name;
        }
    }
    // The object sections of "objects in the order of their first row" follow that order.
    const std::string sdo = SDO_File({"0x2100,0,4", "0x2000,0,1"}, {});
    std::vector<std::string> order;
    for (const auto& [name, lines] : Sections(Text(None(), sdo)))
        if (name.rfind("2", 0) == 0) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"2100", "2100sub0", "2000", "2000sub0"}));
}

// A table whose rows were removed by hand keeps the white space between its tags: no row.
TEST_F(CANopenEdsTest, TablesEmptiedByHandHoldNoRows)
{
    const std::string pdo = "<PDO_CANopen><Receive_PDO>\n  \n</Receive_PDO><Transmit_PDO>\r\n</Transmit_PDO>"
                            "</PDO_CANopen>";
    const std::string sdo = "<SDO_Server_CANopen><SDO_Read> </SDO_Read><SDO_Write>\t</SDO_Write></SDO_Server_CANopen>";
    EXPECT_EQ(Text(pdo, sdo), Text(PDO_File({}, {}), SDO_File({}, {})));
}

TEST_F(CANopenEdsTest, AtMostThirtyPDOsADirection)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= 31; ++i) rows.push_back(std::to_string(i) + ",1");
    const std::string pdo = PDO_File(rows, rows);
    const std::string text = Text(pdo, None());
    EXPECT_EQ(Section(text, "DeviceInfo").find("NrOfRXPDO=30|NrOfTXPDO=30") != std::string::npos, true);
    EXPECT_EQ(Section(text, "OptionalObjects").substr(0, 20), "SupportedObjects=188");
    EXPECT_EQ(Section(text, "701D"), "SubNumber=2|ParameterName=RPDO30|ObjectType=0x08");
    EXPECT_EQ(Section(text, "706Dsub1"),
              "ParameterName=cv1|ObjectType=0x07|DataType=0x0005|AccessType=rwr|DefaultValue=0x00|PDOMapping=1");
    EXPECT_EQ(Section(text, "701E"), "(no section 701E)");
}

TEST_F(CANopenEdsTest, TheClockIsWrittenOnTwelveHoursAndTheDateMonthFirst)
{
    struct TCase {
        TDateTime When;
        const char* Time;
        const char* Date;
    };
    for (const TCase& c : {TCase{At(0, 5), "12:05AM", "07-03-2026"}, TCase{At(9, 3), "09:03AM", "07-03-2026"},
                           TCase{At(12, 30), "12:30PM", "07-03-2026"}, TCase{At(13, 7), "01:07PM", "07-03-2026"},
                           TCase{At(11, 59), "11:59AM", "07-03-2026"}, TCase{At(23, 59), "11:59PM", "07-03-2026"},
                           TCase{EncodeDate(2025, 12, 9) + 0.5, "12:00PM", "12-09-2025"}}) {
        SCOPED_TRACE(c.Time);
        const std::string info = Section(Text(None(), None(), c.When), "FileInfo");
        const std::string t(c.Time), d(c.Date);
        EXPECT_NE(info.find("|CreationTime=" + t + "|CreationDate=" + d + "|CreatedBy=QuordaGate|ModificationTime=" +
                            t + "|ModificationDate=" + d + "|"),
                  std::string::npos)
            << info;
    }
}

// Failures stop the run before anything is written: the message as the user sees it.
TEST_F(CANopenEdsTest, WhatTheEDSCannotCarryIsRefused)
{
    struct TCase {
        const char* Name;
        std::string PDO;
        std::string SDO;
        const char* Message;  // whole, or a part for the reader's errors (after "~")
    };
    const std::string ok_pdo = PDO_File({"1,1"}, {});
    const std::string ok_sdo = SDO_File({}, {});
    const std::vector<TCase> cases = {
        {"Dimension 0", PDO_File({"1,1", "2,0"}, {}), ok_sdo,
         "Error!! [Receive PDO] row 2: Dimension must be between 1 and 8. The EDS file was not written"},
        {"Dimension 9", PDO_File({}, {"1,9"}), ok_sdo,
         "Error!! [Transmit PDO] row 1: Dimension must be between 1 and 8. The EDS file was not written"},
        {"Dimension 2147483647", PDO_File({}, {"1,1", "2,1", "3,2147483647"}), ok_sdo,
         "Error!! [Transmit PDO] row 3: Dimension must be between 1 and 8. The EDS file was not written"},
        {"Index 0x1018", ok_pdo, SDO_File({"0x2000,1,1"}, {"0x2000,2,1", "0x1018,1,1"}),
         "Error!! [SDO in Write] row 2: Index must be between 0x2000 and 0x5FFF. The EDS file was not written"},
        {"Index 0x7000", ok_pdo, SDO_File({"0x7000,1,1"}, {}),
         "Error!! [SDO in Read] row 1: Index must be between 0x2000 and 0x5FFF. The EDS file was not written"},
        {"Index 0x6000", ok_pdo, SDO_File({"0x6000,1,1"}, {}),
         "Error!! [SDO in Read] row 1: Index must be between 0x2000 and 0x5FFF. The EDS file was not written"},
        {"one object in both tables", ok_pdo, SDO_File({"0x2000,0,1", "0x2000,1,1"}, {"0x3000,1,1", "8192,0x01,2"}),
         "Error!! Index 0x2000 SubIndex 0x01 stands in [SDO in Read] row 2 and in [SDO in Write] row 2. Keep one of "
         "the rows: the EDS file was not written"},
        {"one object twice in a table", ok_pdo, SDO_File({}, {"0x2A00,255,1", "0x2A00,7,1", "0x2A00,0xFF,4"}),
         "Error!! Index 0x2A00 SubIndex 0xFF stands in [SDO in Write] row 1 and in [SDO in Write] row 3. Keep one of "
         "the rows: the EDS file was not written"},
        // A sub-index or a size the window refuses, edited into the file by hand, is refused with the
        // value as the file holds it, rather than written as another one.
        {"SubIndex 257", ok_pdo, SDO_File({"0x2000,1,1"}, {"0x2000,257,1"}),
         "Error!! [SDO in Write] row 1: SubIndex 257 must be between 0x00 and 0xFF. The EDS file was not written"},
        {"SubIndex 0x100", ok_pdo, SDO_File({"0x2000,1,1", "0x2000,0x100,2"}, {}),
         "Error!! [SDO in Read] row 2: SubIndex 0x100 must be between 0x00 and 0xFF. The EDS file was not written"},
        {"SubIndex -1", ok_pdo, SDO_File({}, {"0x2000,-1,1"}),
         "Error!! [SDO in Write] row 1: SubIndex -1 must be between 0x00 and 0xFF. The EDS file was not written"},
        {"NByte 300", ok_pdo, SDO_File({"0x2000,1,300"}, {}),
         "Error!! [SDO in Read] row 1: N Byte 300 must be 1 or 2 or 4. The EDS file was not written"},
        {"NByte 258", ok_pdo, SDO_File({"0x2000,1,1"}, {"0x2001,2,258"}),
         "Error!! [SDO in Write] row 1: N Byte 258 must be 1 or 2 or 4. The EDS file was not written"},
        {"NByte 3", ok_pdo, SDO_File({"0x2000,1,3"}, {}),
         "Error!! [SDO in Read] row 1: N Byte 3 must be 1 or 2 or 4. The EDS file was not written"},
        {"NByte 0", ok_pdo, SDO_File({"0x2000,1,0"}, {}),
         "Error!! [SDO in Read] row 1: N Byte 0 must be 1 or 2 or 4. The EDS file was not written"},
        {"NByte x104", ok_pdo, SDO_File({}, {"0x2000,1,x104"}),
         "Error!! [SDO in Write] row 1: N Byte x104 must be 1 or 2 or 4. The EDS file was not written"},
        {"the index before the sub-index", ok_pdo, SDO_File({"0x1000,300,300"}, {}),
         "Error!! [SDO in Read] row 1: Index must be between 0x2000 and 0x5FFF. The EDS file was not written"},
        {"the sub-index before the size", ok_pdo, SDO_File({"0x2000,300,300"}, {}),
         "Error!! [SDO in Read] row 1: SubIndex 300 must be between 0x00 and 0xFF. The EDS file was not written"},
        {"malformed", "<PDO_CANopen><Receive_PDO><row", ok_sdo, "~"},
        {"no Transmit_PDO", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", ok_sdo, "~Transmit_PDO"},
        {"no SDO_Write", ok_pdo, "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>", "~SDO_Write"},
        {"a row without Dimension", "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\"/></Receive_PDO><Transmit_PDO/>"
                                    "</PDO_CANopen>",
         ok_sdo, "~Row 1 of Receive_PDO has no attribute \"Dimension\""},
        {"an Index abc", ok_pdo, SDO_File({"abc,1,1"}, {}), "~Row 1 of SDO_Read: the Index \"abc\" is not a number"},
        {"a NByte that is no number", ok_pdo, SDO_File({"0x2000,1,"}, {}), "~the NByte \"\" is not a number"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        String message;
        try {
            EDS_Text_From_Files(c.PDO, c.SDO, At(9, 3));
        } catch (const Exception& E) {
            message = E.Message();
        }
        if (c.Message[0] == '~') {
            EXPECT_FALSE(message.empty());
            EXPECT_NE(StringToUtf8(message).find(c.Message + 1), std::string::npos) << StringToUtf8(message);
        } else {
            EXPECT_EQ(StringToUtf8(message), c.Message);
        }
    }
}

TEST(CANopenEdsLists, FindAndSortKeepTheirOrder)
{
    TSDO_Indexs indexs = {{0x2000, {{3, 1, true, u"", 1}, {1, 2, false, u"", 1}, {1, 4, true, u"", 2}}},
                          {0x2001, {}},
                          {0x2000, {}}};
    EXPECT_EQ(Find_SDO_Index(indexs, 0x2000), 0);
    EXPECT_EQ(Find_SDO_Index(indexs, 0x2001), 1);
    EXPECT_EQ(Find_SDO_Index(indexs, 0x2002), -1);
    Sort_SDO_Sub_Indexs(indexs);
    std::vector<int> order;
    for (const SDO_Sub_Type& s : indexs[0].Sub_Indexs) order.push_back(s.Sub * 10 + s.Quantity);
    // Equal subs keep their order: the 2-byte one came first.
    EXPECT_EQ(order, (std::vector<int>{12, 14, 31}));
    EXPECT_THROW(Check_SDO_Duplicates(indexs), EEdsError);
}

// The main window's step on a configuration, with scripted dialogs.
class CANopenEdsStepTest : public ProgramFixture {
protected:
    void Start_In_Plant()
    {
        Make_Conf("Plant");
        Write_Settings("Plant");
        Start();
    }
    void Run(const std::filesystem::path& Answer)
    {
        h.AnswerFileDialog(Answer.empty() ? String() : Path(Answer));
        main->Btn_Click(main->Btn_CANopen_EDS);
    }
    FixedWallClock clock{At(13, 7)};
};

TEST_F(CANopenEdsStepTest, TheStepWritesTheChosenFileWithoutAQuestion)
{
    Start_In_Plant();
    writeBytes(Conf("Plant") / "PDO_CANopen.xml", readBytes(fixture("eds/pdos_and_objects_PDO.xml")));
    writeBytes(Conf("Plant") / "SDO_Server_CANopen.xml", readBytes(fixture("eds/pdos_and_objects_SDO.xml")));
    const auto target = Conf("Plant") / "gateway.eds";
    // Cancelled: nothing written.
    Run({});
    EXPECT_FALSE(std::filesystem::exists(target));
    // An existing file is replaced without a question, whatever name it has.
    writeBytes(target, "old");
    Run(target);
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_TRUE(h.MessagesShown().empty());
    EXPECT_EQ(readBytes(target), With_CRLF(readBytes(fixture("eds/pdos_and_objects.eds"))));
    ASSERT_EQ(h.FileDialogsShown().size(), 2u);
    const TFileDialogRequest& dialog = h.FileDialogsShown().back();
    EXPECT_TRUE(dialog.Save);
    EXPECT_EQ(dialog.Filter, u"Electronic Data Sheet (*.eds)|*.eds");
    EXPECT_EQ(dialog.InitialDir, Path(Conf("Plant")));
    EXPECT_EQ(dialog.DefaultExt, u"eds");
    // No table files: the fixed objects alone.
    std::filesystem::remove(Conf("Plant") / "PDO_CANopen.xml");
    std::filesystem::remove(Conf("Plant") / "SDO_Server_CANopen.xml");
    clock.Set(At(9, 3));
    Run(target);
    EXPECT_EQ(readBytes(target), With_CRLF(readBytes(fixture("eds/no_tables.eds"))));
    EXPECT_EQ(Configparser_Check({target}), "ok\n");
}

TEST_F(CANopenEdsStepTest, AFailedRunShowsItsErrorAndLeavesTheOldFile)
{
    Start_In_Plant();
    const auto target = Conf("Plant") / "gateway.eds";
    struct TCase {
        const char* File;
        std::string Content;
        const char* Message;  // a part
    };
    const std::vector<TCase> cases = {
        {"PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO><row", "PDO_CANopen.xml: "},
        {"PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", "Transmit_PDO"},
        {"PDO_CANopen.xml", PDO_File({}, {"1,0"}), "Dimension must be between 1 and 8"},
        {"PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"1\"/></Transmit_PDO></PDO_CANopen>",
         "PDO_CANopen.xml: Row 1 of Transmit_PDO has no attribute \"Dimension\""},
        {"SDO_Server_CANopen.xml", SDO_File({"abc,1,1"}, {}), "SDO_Server_CANopen.xml: Row 1 of SDO_Read: the Index"},
        {"SDO_Server_CANopen.xml", SDO_File({"0x2000,1,1"}, {"0x2000,1,2"}), "stands in [SDO in Read] row 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Content);
        std::filesystem::remove(Conf("Plant") / "PDO_CANopen.xml");
        std::filesystem::remove(Conf("Plant") / "SDO_Server_CANopen.xml");
        writeBytes(Conf("Plant") / c.File, c.Content);
        writeBytes(target, "old");
        h.AnswerMessage(S(c.Message), mrOk);
        Run(target);
        EXPECT_EQ(h.PendingAnswers(), 0u);
        EXPECT_EQ(readBytes(target), "old");
    }
}

TEST_F(CANopenEdsStepTest, WithoutAConfigurationTheStepIsRefused)
{
    Start();
    std::string seen;
    Answer_Next_Modal(h, seen);
    main->Btn_Click(main->Btn_CANopen_EDS);
    EXPECT_EQ(seen, "TMessageForm: Error! Project not Valid");
    EXPECT_TRUE(h.FileDialogsShown().empty());
}

}  // namespace
}  // namespace gw::test
