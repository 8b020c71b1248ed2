// Whatever slaves table the window's check passes gives, once saved, a configuration image, and
// the one a second builder written apart from the program (tests/core/bank_image_model.py) makes.
#include "tables/slaves_check.h"

#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/core/second_image_builder.h"
#include "tests/support/test_dice.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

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

class TTableDice : public TTestDice {
public:
    using TTestDice::TTestDice;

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
};

TEST(SlavesCheckImage, WhatTheCheckPassesBuildsTheImageOfASecondBuilder)
{
    const ScratchDir scratch("tables-slaves-check-image");
    TSecondImageBuilder second(fixture("../../core/bank_image_model.py"), scratch.path());
    TTableDice dice(36);
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        const TStringTable table = dice.Table();
        if (!Controllo_Dati(table, TTextTable()).Passed) {
            ++refused;
            continue;
        }
        const std::filesystem::path conf = second.New_Configuration();
        TXMLDocument doc;
        Write_Slaves_File(doc, FileNameToString((conf / std::string(StringToUtf8(Slaves_File_Name))).string()), table);
        second.Build(conf);
    }
    // Both sides of the check are reached, or the test shows nothing.
    EXPECT_GT(second.Built(), 0u);
    EXPECT_GT(refused, 0);
    second.Compare();
}

}  // namespace
}  // namespace gw::test
