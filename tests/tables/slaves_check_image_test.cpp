// Whatever slaves table the window's check passes gives, once saved, a configuration image, and
// the one a second builder written apart from the program (tests/core/bank_image_model.py) makes.
#include "tables/slaves_check.h"

#include "core/bank_image.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return FileNameToString(p.string()); }

// Cells at and past the ends of the ranges, in every form the integer rule reads, and texts
// that are no number at all.
const std::vector<std::string> kOddCells = {"",
                                            " ",
                                            "-1",
                                            "0",
                                            "-0",
                                            "7",
                                            "8",
                                            "+7",
                                            " 7",
                                            "7 ",
                                            "$7",
                                            "0x7",
                                            "x7",
                                            "0X7",
                                            "$",
                                            "0x",
                                            "1e3",
                                            "abc",
                                            "65535",
                                            "65536",
                                            "$FFFF",
                                            "0x10000",
                                            "100000000",
                                            "100000001",
                                            "1438",
                                            "1439",
                                            "Default",
                                            " default ",
                                            "DEFAULT ",
                                            "Def",
                                            "\xE4\xB8\xAD",
                                            "4294967296",
                                            "$FFFFFFFF",
                                            "99999999999999999999"};
// Addresses the check takes or refuses. Blanks next to a dot or at the end, which the check and
// the image both trim away, are left to the builder's own tests.
const std::vector<std::string> kOddAddresses = {"10.0.0.1", " 10.0.0.1",  "010.000.000.001", "$A.0x0.0.1",
                                                "10.0.0",   "10.0.0.256", "10.0.0.1.5",      "a.b.c.d",
                                                "10..0.1",  "-0.0.0.0",   "255.255.255.255", "0.0.0.0"};
const std::vector<std::string> kEnables = {"Y", "Y", "Y", "y", " y ", "N", "", "YES", "n"};

class TTableDice {
public:
    explicit TTableDice(unsigned Seed) : m_rng(Seed) {}
    int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(m_rng); }
    bool Chance(int Percent) { return Between(1, 100) <= Percent; }
    const std::string& Pick(const std::vector<std::string>& Items)
    {
        return Items[static_cast<std::size_t>(Between(0, static_cast<int>(Items.size()) - 1))];
    }

    // A cell of the column: mostly one the check takes, now and then an odd one.
    std::string Cell(TSlaveColumn Column)
    {
        const bool odd = Chance(12);
        switch (Column) {
        case scEnable: return Pick(kEnables);
        case scIP_Address: return odd ? Pick(kOddAddresses) : "192.168." + std::to_string(Between(0, 255)) + ".7";
        case scNum_Input:
        case scNum_Output: return odd ? Pick(kOddCells) : std::to_string(Between(0, 200));
        case scTime_Poll: return odd ? Pick(kOddCells) : std::to_string(Between(1, 100000000));
        case scDim_Header_T_O:
        case scDim_Header_O_T: return odd ? Pick(kOddCells) : Chance(50) ? "Default" : std::to_string(Between(0, 7));
        case scMnemonic: return Pick(kOddCells);
        default: return odd ? Pick(kOddCells) : std::to_string(Between(0, 65535));
        }
    }

    TStringTable Table()
    {
        TStringTable table(Slaves_Col_Count, Slaves_Data_Rows + 1);
        Reset_Table(table, Slaves_File_Layout().Tables.front());
        const int rows = Between(0, Slaves_Data_Rows);
        for (Integer r = 1; r <= rows; ++r) {
            for (Integer c = scEnable; c <= scMnemonic; ++c)
                table.SetCellEx(c, r, Utf8ToString(Cell(static_cast<TSlaveColumn>(c))));
            if (Chance(10)) table.SetCellEx(scIP_Address, r, Chance(50) ? u"" : u"  ");
        }
        return table;
    }

private:
    std::mt19937 m_rng;
};

TEST(SlavesCheckImage, WhatTheCheckPassesBuildsTheImageOfASecondBuilder)
{
    const ScratchDir scratch("tables-slaves-check-image");
    TTableDice dice(36);
    std::string list;
    std::vector<std::filesystem::path> passed;
    int refused = 0;
    int failures = 0;
    for (int i = 0; i < 1500; ++i) {
        const TStringTable table = dice.Table();
        if (!Controllo_Dati(table, TTextTable()).Passed) {
            ++refused;
            continue;
        }
        const std::filesystem::path conf = scratch / ("c" + std::to_string(i));
        std::filesystem::create_directory(conf);
        TXMLDocument doc;
        Write_Slaves_File(doc, Path(conf / std::string(StringToUtf8(Slaves_File_Name))), table);
        TBankImage bank;
        try {
            bank.Build_Bank(doc, Path(conf));
            bank.Save_Bank(Path(conf));
        } catch (const Exception& E) {
            if (++failures > 3) continue;
            ADD_FAILURE() << "the check passed, the image refused: " << StringToUtf8(E.Message()) << "\n"
                          << readBytes(conf / std::string(StringToUtf8(Slaves_File_Name)));
            continue;
        }
        list += conf.string() + "\t" + (conf / "model.bin").string() + "\n";
        passed.push_back(conf);
    }
    // Both sides of the check are reached, or the test shows nothing.
    ASSERT_GT(passed.size(), 0u);
    ASSERT_GT(refused, 0);
    writeBytes(scratch / "list.txt", list);
    int exitCode = -1;
    const std::string out = runCommand("python3 '" + fixture("../../core/bank_image_model.py").string() + "' '" +
                                           (scratch / "list.txt").string() + "'",
                                       &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    for (const std::filesystem::path& conf : passed) {
        if (readBytes(conf / "bin" / "bank.bin") == readBytes(conf / "model.bin") || ++failures > 3) continue;
        ADD_FAILURE() << "the image differs from the second builder's for\n"
                      << readBytes(conf / std::string(StringToUtf8(Slaves_File_Name)));
    }
}

}  // namespace
}  // namespace gw::test
