// Holds the configuration image against a second builder written apart from the program
// (bank_image_model.py), over many random configurations that the windows would save.
#include "core/bank_image.h"

#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/core/second_image_builder.h"
#include "tests/support/test_dice.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return FileNameToString(p.string()); }

// Characters a configuration's name may hold: ASCII, XML's own "&" and "'", accented, CJK and a
// pair of surrogates, so that every layer between the windows and the image passes them on.
const std::vector<std::string> kNameCharacters = {"a", "Z", "7", " ", "-",  "_",  "(", "&", "'",
                                                  "é", "ß", "Ω", "ü", "中", "日", "😀", "€"};
// A cell may hold the rest of XML's own, line breaks and tabs too, which an attribute keeps only
// as references.
const std::vector<std::string> kCellCharacters = {"a", " ",  "&", "<",  ">",  "\"", "'",
                                                  "é", "中", "😀", "\t", "\n", "\r", "\r\n"};

class TConfigDice : public TTestDice {
public:
    using TTestDice::TTestDice;

    // A text of at most MaxBytes bytes of UTF-8 of Characters; one as long as that, now and then.
    std::string Text(int MaxBytes, const std::vector<std::string>& Characters = kNameCharacters)
    {
        const bool longest = Chance(30);
        std::string text;
        while (true) {
            const std::string& c = Pick(Characters);
            if (static_cast<int>(text.size() + c.size()) > MaxBytes) return text;
            text += c;
            if (!longest && Chance(3)) return text;
        }
    }

    // A configuration folder's name, often as long as a folder name may be (255 bytes).
    std::string ConfName(int Index)
    {
        while (true) {
            const std::string prefix = "c" + std::to_string(Index);
            const std::string name = prefix + Text(254 - static_cast<int>(prefix.size())) + "x";
            if (name.size() <= 255 && Is_Valid_Conf_Name(Utf8ToString(name))) return name;
        }
    }
};

// ---- ParGen.xml -------------------------------------------------------------------------

bool IsMask(int Key)
{
    return (Key >= pgMaster_SM1 && Key <= pgMaster_SM4) || (Key >= pgEthernet_SM1 && Key <= pgEthernet_SM4);
}

bool IsGateway(int Key)
{
    return (Key >= pgMaster_GAT1 && Key <= pgMaster_GAT4) || (Key >= pgEthernet_GAT1 && Key <= pgEthernet_GAT4);
}

bool IsDns(int Key) { return Key >= pgEthernet_DNS1 && Key <= pgEthernet_DNS4; }

// Values the parameter window accepts: masks of leading ones, data ports other than the
// application port, gateway octets of any text while their box is off, DNS octets unchecked.
TParGenTexts WindowParGen(TConfigDice& Dice)
{
    TParGenTexts texts;
    texts[pgMaster_EN_GAT] = Dice.Chance(50) ? u"1" : u"0";
    texts[pgEthernet_EN_GAT] = Dice.Chance(50) ? u"1" : u"0";
    texts[pgEthernet_EN_DNS] = Dice.Chance(50) ? u"1" : u"0";
    texts[pgMaster_Port] = u"44818";
    for (const TParGenKey first : {pgMaster_SM1, pgEthernet_SM1}) {
        const int ones = Dice.Value(0, 32);
        const uint32_t mask = ones == 0 ? 0 : ~uint32_t{0} << (32 - ones);
        for (int i = 0; i < 4; ++i)
            texts[first + i] = Utf8ToString(Dice.Number(static_cast<int>(mask >> (24 - 8 * i) & 0xFF)));
    }
    for (int key = 0; key < ParGen_Count; ++key) {
        const TParGenElement& element = ParGen_Elements()[key];
        if (element.Kind == pkFlag || key == pgMaster_Port || IsMask(key)) continue;
        const bool gatewayOff =
            IsGateway(key) && texts[key < pgEthernet_IP1 ? pgMaster_EN_GAT : pgEthernet_EN_GAT] != u"1";
        if ((gatewayOff || IsDns(key)) && Dice.Chance(50)) {
            texts[key] = Utf8ToString(Dice.Pick<std::string>({"300", "-1", "abc", "", "999", "1.5", "中"}));
        } else if (element.Kind == pkPort) {
            int port = Dice.Value(0, 65535);
            if (port == ParGen_Application_Port) port = Dice.Pick<int>({9999, 10001});
            texts[key] = Utf8ToString(Dice.Number(port));
        } else {
            texts[key] = Utf8ToString(Dice.Number(Dice.Value(0, 255)));
        }
    }
    return texts;
}

// What a file another tool wrote may hold before its root: a byte-order mark, a declaration, a
// comment, a document type, or nothing.
std::string Prolog(TConfigDice& Odd, const std::string& Root)
{
    return Odd.Pick<std::string>({"", "", "\xEF\xBB\xBF", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                  "<!-- written by hand -->", "<?xml version=\"1.0\"?>\n<!-- by hand -->\n",
                                  "<!DOCTYPE " + Root + ">\n"});
}

// One element of a hand-made ParGen.xml holding Text (numbers and words without XML's own
// characters, so written as they stand): plain, in a CDATA section or cut across one (the text
// the same), now and then followed by a second element of the name (the first counts). Unless
// Whole, also holding more than text (a comment, an element, an instruction beside it), which
// gives its reader's default as a missing element does.
std::string HandMadeElement(TConfigDice& Odd, const std::string& Name, const std::string& Text, bool Whole)
{
    const std::string open = "<" + Name + ">";
    const std::string close = "</" + Name + ">";
    // The cut falls between characters, never after blanks alone: the reader drops a text of white
    // space beside a CDATA section, so that " " and "1" read as "1".
    size_t cut = Text.empty() ? 0 : static_cast<size_t>(Odd.Between(0, static_cast<int>(Text.size())));
    while (cut > 0 && cut < Text.size() && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80) --cut;
    if (Text.find_first_not_of(" \t") >= cut) cut = 0;
    std::string element;
    switch (Odd.Between(0, Whole ? 5 : 8)) {
    case 0: element = open + "<![CDATA[" + Text + "]]>" + close; break;
    case 1: element = open + Text.substr(0, cut) + "<![CDATA[" + Text.substr(cut) + "]]>" + close; break;
    case 6: element = open + Text + "<!-- typed -->" + close; break;
    case 7: element = open + "<value>" + Text + "</value>" + close; break;
    case 8: element = open + "<?checked?>" + Text + close; break;
    default: element = Text.empty() && Odd.Chance(50) ? "<" + Name + "/>" : open + Text + close;
    }
    if (Odd.Chance(5)) element += open + Odd.Pick<std::string>({"7", "abc", "", "1"}) + close;
    return element;
}

// A file another tool wrote from the same values: elements in any order, some missing or empty
// (the builder's default), flags in other spellings, keys of other models beside them. A mask
// is there whole or not at all, so that it stays one of leading ones. The file's own forms
// (Odd's choice) are told apart from its values (Dice's), so that these stay as they were drawn.
void WriteHandMadeParGen(TConfigDice& Dice, TConfigDice& Odd, const TParGenTexts& Texts,
                         const std::filesystem::path& File)
{
    std::vector<int> order(ParGen_Count);
    for (int i = 0; i < ParGen_Count; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(Dice.Between(0, 1 << 30))));
    const bool masks[2] = {Dice.Chance(80), Dice.Chance(80)};
    const std::string root = StringToUtf8(ParGen_Root);
    std::string text = Prolog(Odd, root) + "<" + root + ">\n  <PROFINET_NAME_STA>station</PROFINET_NAME_STA>";
    for (const int key : order) {
        if (IsMask(key) ? !masks[key >= pgEthernet_IP1] : Dice.Chance(15)) continue;
        String value = Texts[key];
        if (ParGen_Elements()[key].Kind == pkFlag && value == u"0")
            value = Utf8ToString(Dice.Pick<std::string>({"0", "true", "Y", " 1", "1 ", ""}));
        else if (!IsMask(key) && Dice.Chance(10))
            value.clear();
        text += Odd.Pick<std::string>({"\n  ", "", "\t"}) +
            HandMadeElement(Odd, StringToUtf8(ParGen_Elements()[key].Name), StringToUtf8(value), IsMask(key));
    }
    text += "<BACnet_Type>1</BACnet_Type>\n</" + root + ">\n<!--" + StringToUtf8(ParGen_Version_Comment) + "-->\n";
    writeBytes(File, text);
}

// No file, one another tool wrote, or the window's; the window's values when it wrote them.
std::optional<TParGenTexts> WriteParGen(TConfigDice& Dice, TConfigDice& Odd, const std::filesystem::path& Conf)
{
    if (Dice.Chance(10)) return std::nullopt;
    const TParGenTexts texts = WindowParGen(Dice);
    if (Dice.Chance(30)) {
        WriteHandMadeParGen(Dice, Odd, texts, Conf / "ParGen.xml");
        return std::nullopt;
    }
    TXMLDocument doc;
    Write_ParGen(doc, Path(Conf / "ParGen.xml"), texts);
    return texts;
}

// ---- the slaves file --------------------------------------------------------------------

std::string Address(TConfigDice& Dice)
{
    std::string text = Dice.Chance(20) ? " " : "";
    for (int i = 0; i < 4; ++i) text += (i ? "." : "") + Dice.Number(Dice.Value(0, 255));
    return text;
}

std::string HeaderSize(TConfigDice& Dice)
{
    if (Dice.Chance(40)) return Dice.Pick<std::string>({"Default", "default", " DEFAULT ", "DeFaUlT"});
    return Dice.Number(Dice.Value(0, 7));
}

std::string Junk(TConfigDice& Dice)
{
    return Dice.Pick<std::string>({"", "-5", "70000", "abc", "0x", "$", "1e3", "12 ", "中文", "8"});
}

// A row the slaves window accepts, its input and output bytes within what is left of the
// gateway's limit (all of it, now and then).
std::vector<std::string> EnabledRow(TConfigDice& Dice, int& InputLeft, int& OutputLeft)
{
    const int in = Dice.Chance(15) ? InputLeft : Dice.Value(0, InputLeft);
    const int out = Dice.Chance(15) ? OutputLeft : Dice.Value(0, OutputLeft);
    InputLeft -= in;
    OutputLeft -= out;
    return {Dice.Pick<std::string>({"Y", "Y", "y", " y ", "Y "}),
            Address(Dice),
            Dice.Number(Dice.Value(0, 65535)),
            Dice.Number(in),
            Dice.Number(Dice.Value(0, 65535)),
            Dice.Number(out),
            Dice.Number(Dice.Value(1, 100000000)),
            Dice.Number(Dice.Value(0, 65535)),
            Dice.Number(Dice.Value(0, 65535)),
            Dice.Number(Dice.Value(0, 65535)),
            Dice.Number(Dice.Value(0, 65535)),
            HeaderSize(Dice),
            HeaderSize(Dice),
            Dice.Text(600, Dice.Chance(50) ? kNameCharacters : kCellCharacters)};
}

// A row that takes no part in the image: disabled (any of its cells refused by the check), or
// without an address (which the file does not keep).
std::vector<std::string> OtherRow(TConfigDice& Dice)
{
    std::vector<std::string> cells(14);
    for (std::string& cell : cells) cell = Dice.Chance(50) ? Junk(Dice) : Dice.Number(Dice.Value(0, 65535));
    cells[0] = Dice.Pick<std::string>({"N", "n", "", "YES", "Yes", "no", "Y"});
    cells[1] = cells[0] == "Y" ? Dice.Pick<std::string>({"", "  "})
                               : Dice.Pick<std::string>({"10.0.0.x", "999.1.1.1", "1.2.3"});
    cells[13] = Dice.Text(40);
    return cells;
}

std::vector<std::vector<std::string>> SlaveRows(TConfigDice& Dice)
{
    std::vector<std::vector<std::string>> rows;
    int inputLeft = Slaves_Byte_Limit;
    int outputLeft = Slaves_Byte_Limit;
    const int count = Dice.Value(0, Slaves_Data_Rows);
    for (int r = 0; r < count; ++r)
        rows.push_back(Dice.Chance(75) ? EnabledRow(Dice, inputLeft, outputLeft) : OtherRow(Dice));
    return rows;
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < Text.size();) {
        const size_t end = std::min(Text.find('\n', start), Text.size());
        lines.push_back(Text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The rows as a file another tool wrote: attributes missing now and then (the builder's
// defaults; a row without Enable is disabled), rows without an address kept. Odd adds the file's
// own forms: something before the root, rows past the window's ten (which the image leaves out),
// and comments or instructions between the rows, each of which takes a row's place as the
// window counts them, while white space between them takes none.
void WriteHandMadeSlaves(TConfigDice& Dice, TConfigDice& Odd, const std::vector<std::vector<std::string>>& Rows,
                         const std::filesystem::path& File)
{
    TXMLDocument doc;
    TXMLNode root = doc.AddChild(Slaves_Root);
    doc.AddComment(u"SW_VERSION = " + String(Slaves_Version));
    const auto add = [&root](TConfigDice& D, const std::vector<std::string>& Row) {
        TXMLNode element = root.AddChild(u"row");
        for (int c = 0; c < 14; ++c)
            if (!D.Chance(20))
                element.SetAttribute(Slave_Attribute(static_cast<TSlaveColumn>(c + 1)), Utf8ToString(Row[c]));
    };
    for (const auto& row : Rows) {
        // A row without an address is one the window never writes; what the image makes of it is
        // told apart.
        if (Trim(Utf8ToString(row[1])).empty()) continue;
        add(Dice, row);
    }
    // Rows of no bytes, so that any of them that the image takes keeps the totals in bounds.
    int none = 0;
    for (int extra = Odd.Chance(30) ? Odd.Between(1, 6) : 0; extra > 0; --extra) add(Odd, EnabledRow(Odd, none, none));
    std::string text;
    for (const std::string& line : Lines(doc.SaveToUtf8())) {
        if (line.starts_with("  <row") && Odd.Chance(15))
            text += Odd.Pick<std::string>({"  <!-- checked -->", "  <?note?>", "<!---->", "\n\t \n"}) + "\n";
        text += line + "\n";
    }
    writeBytes(File, Prolog(Odd, StringToUtf8(Slaves_Root)) + text);
}

std::filesystem::path SlavesFile(const std::filesystem::path& Conf)
{
    return Conf / std::string(StringToUtf8(Slaves_File_Name));
}

// No file, one another tool wrote, or the window's; the window's grid when it wrote it.
std::optional<TStringTable> WriteSlaves(TConfigDice& Dice, TConfigDice& Odd, const std::filesystem::path& Conf)
{
    if (Dice.Chance(10)) return std::nullopt;
    const auto rows = SlaveRows(Dice);
    if (Dice.Chance(20)) {
        WriteHandMadeSlaves(Dice, Odd, rows, SlavesFile(Conf));
        return std::nullopt;
    }
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 14; ++c) grid.SetCellEx(c + 1, static_cast<Integer>(r + 1), Utf8ToString(rows[r][c]));
    TXMLDocument doc;
    Write_Slaves_File(doc, Path(SlavesFile(Conf)), grid);
    return grid;
}

struct TConfiguration {
    std::filesystem::path Folder;
    std::optional<TParGenTexts> ParGen;  // as the window wrote it
    std::optional<TStringTable> Slaves;  // as the window wrote it
};

// Count random configurations in folders of their own below Scratch, the same for every run.
std::vector<TConfiguration> MakeConfigurations(const ScratchDir& Scratch, int Count)
{
    TConfigDice dice(20261216);
    TConfigDice odd(20261217);
    std::vector<TConfiguration> confs;
    for (int i = 0; i < Count; ++i) {
        const std::filesystem::path folder = Scratch / dice.ConfName(i);
        std::filesystem::create_directory(folder);
        std::optional<TParGenTexts> parGen = WriteParGen(dice, odd, folder);
        confs.push_back({folder, std::move(parGen), WriteSlaves(dice, odd, folder)});
    }
    return confs;
}

// ---- the comparison ---------------------------------------------------------------------

TEST(BankImageCrossCheck, RandomConfigurationsGiveTheImageOfASecondBuilder)
{
    const ScratchDir scratch("core-bank-cross-check");
    TSecondImageBuilder second(fixture("../bank_image_model.py"), scratch.path());
    for (const TConfiguration& c : MakeConfigurations(scratch, 300)) second.Build(c.Folder);
    second.Compare();
}

// What the slaves window shows of the grid it saved: the rows with an address, moved up over the
// gaps, an Enable the image takes as "Y"; the rows after them reset.
TStringTable ShownSlaves(const TStringTable& Saved)
{
    TStringTable shown(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Integer next = 1;
    for (Integer r = 1; r <= Slaves_Data_Rows; ++r) {
        if (Trim(Saved.GetCellEx(scIP_Address, r)).empty()) continue;
        for (Integer c = 1; c < Slaves_Col_Count; ++c) shown.SetCellEx(c, next, Saved.GetCellEx(c, r));
        if (Slave_Enabled(Saved.GetCellEx(scEnable, r))) shown.SetCellEx(scEnable, next, u"Y");
        ++next;
    }
    for (Integer r = 1; r <= Slaves_Data_Rows; ++r) {
        shown.SetCellEx(0, r, IntToStr(r));
        if (r >= next) shown.SetCellEx(scEnable, r, u"Y");
    }
    return shown;
}

// What the parameter window saved it shows again when reopened, non-ASCII and odd forms alike;
// the flags as "1" or "0" and the master port fixed.
TEST(BankImageCrossCheck, RandomConfigurationsReadBackAsTheWindowsSavedThem)
{
    const ScratchDir scratch("core-bank-read-back");
    for (const TConfiguration& c : MakeConfigurations(scratch, 300)) {
        SCOPED_TRACE(c.Folder.filename().string());
        TXMLDocument doc;
        if (c.ParGen) {
            const TParGenTexts read = Read_ParGen_Window(doc, Path(c.Folder / "ParGen.xml"));
            for (int key = 0; key < ParGen_Count; ++key)
                EXPECT_EQ(StringToUtf8(read[key]), StringToUtf8((*c.ParGen)[key]))
                    << StringToUtf8(ParGen_Elements()[key].Name);
        }
        if (!c.Slaves) continue;
        TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
        Read_Slaves_File(doc, Path(SlavesFile(c.Folder)), read);
        const TStringTable shown = ShownSlaves(*c.Slaves);
        for (Integer r = 1; r <= Slaves_Data_Rows; ++r)
            for (Integer col = 0; col < Slaves_Col_Count; ++col)
                EXPECT_EQ(StringToUtf8(read.GetCellEx(col, r)), StringToUtf8(shown.GetCellEx(col, r)))
                    << "row " << r << " column " << col;
    }
}

}  // namespace
}  // namespace gw::test
