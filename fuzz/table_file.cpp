// Fuzz target: the table-file reader (the slaves file, a file of two named tables, one with
// required attributes and elements, read and write hooks and no version comment, and the CAN
// frame files with their checks) on arbitrary file bytes, and the save of what it read.
#include "fuzz/fuzz_support.h"

#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/xml/xml_document.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"

#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

// A file with two tables under named elements, as the windows with two grids store them.
const TTableFileLayout& TwoTableLayout()
{
    static const TTableFileLayout layout{u"Two_Tables",
                                         u"1.000",
                                         {{u"First", 1, {{u"Key", u""}, {u"Enable", u"N", true}, {u"Name", u"-"}}},
                                          {u"Second", 2, {{u"Enable", u"N", true}, {u"Key", u""}}}}};
    return layout;
}

// Required element and attributes, a default, hooks (one looking at the row read so far), no
// version comment: the rules of the later windows' files.
const TTableFileLayout& RuledLayout()
{
    static const TTableFileLayout layout = [] {
        TTableLayout first{.Element = u"First", .KeyColumn = 1, .Required = true};
        first.Columns = {
            {.Attribute = u"Key", .Required = true},
            {.Attribute = u"Mode", .ReaderDefault = u"Normal"},
            {.Attribute = u"Period",
             .Read =
                 [](const String* Value, const TCellTable& Table, Integer Row) {
                     return Value ? *Value : Table.GetCellEx(2, Row) == u"Timer" ? String(u"0") : String();
                 }},
            {.Attribute = u"Flag",
             .Read = [](const String*, const TCellTable&, Integer) { return String(u"N"); },
             .Write = [](const TCellTable&, Integer) { return String(u"N"); }},
        };
        TTableLayout second{.Element = u"Second", .KeyColumn = 2};
        second.Columns = {{.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true},
                          {.Attribute = u"Key", .Required = true}};
        return TTableFileLayout{.Root = u"Ruled", .Tables = {first, second}};
    }();
    return layout;
}

// Runs a save; it may refuse only tables holding a character an XML file cannot store.
template <typename F>
bool Saved(F&& Save, std::initializer_list<const TStringTable*> Tables)
{
    try {
        Save();
        return true;
    } catch (const EXmlError&) {
        for (const TStringTable* t : Tables)
            for (Integer r = 0; r < t->RowCount(); ++r)
                for (Integer c = 0; c < t->ColCount(); ++c)
                    if (!XmlCanStore(t->GetCellEx(c, r))) return false;
        Fail("a save refused tables an XML file can hold");
    }
}

void CheckSlaves(const String& file)
{
    TXMLDocument doc;
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    try {
        Read_Slaves_File(doc, file, grid);
    } catch (const EXmlError&) {
        return;
    }
    // What was read saves, and the saved file reads again with the same rows that have a key.
    // A cell read from a reference to a character XML cannot hold is refused by the save.
    const String saved = ScratchFolder::File("slaves-saved.xml");
    if (!Saved([&] { Write_Slaves_File(doc, saved, grid); }, {&grid})) return;
    TStringTable again(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Read_Slaves_File(doc, saved, again);
    Integer row = 1;
    for (Integer r = 1; r < grid.RowCount(); ++r) {
        if (Trim(grid.GetCellEx(scIP_Address, r)).empty()) continue;
        for (Integer c = 1; c < Slaves_Col_Count; ++c)
            if (grid.GetCellEx(c, r) != again.GetCellEx(c, row)) Fail("a slave row does not survive a save");
        ++row;
    }
}

void CheckTwoTables(const String& file)
{
    TXMLDocument doc;
    TStringTable first(4, 6);
    TStringTable second(3, 4);
    TCellTable* tables[] = {&first, &second};
    try {
        Read_Table_File(doc, file, TwoTableLayout(), tables);
    } catch (const EXmlError&) {
        return;
    }
    const TCellTable* written[] = {&first, &second};
    Saved([&] { Write_Table_File(doc, ScratchFolder::File("two-saved.xml"), TwoTableLayout(), written); },
          {&first, &second});
}

// The rows of a table in the order the file keeps them, as "c1|c2|...".
std::vector<String> KeptRows(const TStringTable& Table, const TTableLayout& Layout)
{
    std::vector<String> rows;
    for (Integer r = 1; r < Table.RowCount(); ++r) {
        if (!Table_Row_Kept(Table, Layout, r)) continue;
        String row;
        for (Integer c = 1; c < Table.ColCount(); ++c) row += Table.GetCellEx(c, r) + u"|";
        rows.push_back(row);
    }
    return rows;
}

void CheckRuledTables(const String& file)
{
    TXMLDocument doc;
    TStringTable first(5, 4);
    TStringTable second(3, 3);
    TCellTable* tables[] = {&first, &second};
    TTableFileRead read;
    try {
        read = Read_Table_File(doc, file, RuledLayout(), tables);
    } catch (const EXmlError&) {
        return;
    }
    // The rows that found no row of the grid are counted, exactly: every child but a text of white
    // space (also one that was white space only once the reader dropped what XML cannot hold).
    const TXMLNode root = doc.DocumentElement();
    for (std::size_t t = 0; t < 2; ++t) {
        Integer children = 0;
        for (TXMLNode child = root.FindChild(RuledLayout().Tables[t].Element).FirstChild(); child;
             child = child.NextSibling())
            if (Is_Table_Row_Node(child)) ++children;
        const Integer rows = tables[t]->RowCount() - 1;
        if (read.Rows_Beyond[t] != (children > rows ? children - rows : 0)) Fail("a wrong count of rows beyond");
    }
    // What was read saves without a comment, and reads back with the same kept rows, the write
    // hook's "N" among them.
    const String saved = ScratchFolder::File("ruled-saved.xml");
    const TCellTable* written[] = {&first, &second};
    if (!Saved([&] { Write_Table_File(doc, saved, RuledLayout(), written); }, {&first, &second})) return;
    if (doc.Node().ChildCount() != 1) Fail("a file without version has a node beside its root");
    TStringTable first2(5, 4);
    TStringTable second2(3, 3);
    TCellTable* again[] = {&first2, &second2};
    Read_Table_File(doc, saved, RuledLayout(), again);
    if (KeptRows(first, RuledLayout().Tables[0]) != KeptRows(first2, RuledLayout().Tables[0]) ||
        KeptRows(second, RuledLayout().Tables[1]) != KeptRows(second2, RuledLayout().Tables[1]))
        Fail("a kept row does not survive a save");
}

using TCheck = TTableCheck (*)(const TCellTable&, const TTextTable&, Integer);

// The CAN frame files: whatever reads is checked; a table that passes saves and reads back with
// every kept row unchanged (the transmit command flag as "N") and passes again.
void CheckCANFrames(const String& File, const TTableFileLayout& Layout, Integer Cols, TCheck Check)
{
    static const TTextTable texts;
    TXMLDocument doc;
    // A few rows are enough: the rules do not depend on the table's length.
    TStringTable table(Cols, 9);
    TCellTable* in[] = {&table};
    try {
        Read_Table_File(doc, File, Layout, in);
    } catch (const EXmlError&) {
        return;
    }
    // The box (ticked for "Y" alone) is ticked over exactly the frames the check takes, and every
    // other box over exactly the cells its column's rule takes (the transmit OnTimer: the frames
    // whose Time the check demands).
    for (Integer r = 1; r < table.RowCount(); ++r) {
        if (CAN_Frame_Enabled(table.GetCellEx(ccEnable, r)) != (table.GetCellEx(ccEnable, r) == Table_Check_True))
            Fail("an Enable the check takes does not read as a ticked box");
        for (std::size_t c = 1; c <= Layout.Tables[0].Columns.size(); ++c)
            if (Table_Cell_On(table, Layout.Tables[0], Integer(c), r) !=
                (table.GetCellEx(Integer(c), r) == Table_Check_True))
                Fail("a check-box text its column's rule takes does not read as a ticked box");
    }
    const TTableCheck check = Check(table, texts, CAN_Max_Byte);
    if (!check.Passed && (check.Row < 1 || !Table_Row_Kept(table, Layout.Tables[0], check.Row)))
        Fail("a fault reported on a row the file does not keep");
    if (!check.Passed) return;
    const String saved = ScratchFolder::File("can-saved.xml");
    const TCellTable* out[] = {&table};
    try {
        Write_Table_File(doc, saved, Layout, out);
    } catch (const EXmlError&) {
        return;  // a cell holding a character an XML file cannot store, read from a reference
    }
    TStringTable back(Cols, 9);
    TCellTable* again[] = {&back};
    Read_Table_File(doc, saved, Layout, again);
    if (KeptRows(table, Layout.Tables[0]) != KeptRows(back, Layout.Tables[0]))
        Fail("a kept frame does not survive a save");
    if (!Check(back, texts, CAN_Max_Byte).Passed) Fail("a saved table no longer passes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScratchFolder::Write(ScratchFolder::Path() / "table.xml", gw::fuzz::Bytes(data, size));
    const String file = ScratchFolder::File("table.xml");
    CheckSlaves(file);
    CheckTwoTables(file);
    CheckRuledTables(file);
    CheckCANFrames(file, Receive_CAN_Layout(), Receive_CAN_Col_Count, Check_Receive_CAN);
    CheckCANFrames(file, Transmit_CAN_Layout(), Transmit_CAN_Col_Count, Check_Transmit_CAN);
    return 0;
}
