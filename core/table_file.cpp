// The table-file convention: how a table of text cells becomes an XML file and back again.
#include "core/table_file.h"

#include "core/file_saving.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/xml/xml_document.h"

#include <cstddef>

namespace gw {

TStringTable::TStringTable(Integer ColCount, Integer RowCount)
    : m_colCount(ColCount < 0 ? 0 : ColCount), m_rowCount(RowCount < 0 ? 0 : RowCount),
      m_cells(static_cast<std::size_t>(m_colCount) * static_cast<std::size_t>(m_rowCount))
{
}

std::size_t TStringTable::Index(Integer ACol, Integer ARow) const
{
    if (ACol < 0 || ACol >= m_colCount) throw EListError(u"Column index out of bounds (" + IntToStr(ACol) + u")");
    if (ARow < 0 || ARow >= m_rowCount) throw EListError(u"Row index out of bounds (" + IntToStr(ARow) + u")");
    return static_cast<std::size_t>(ARow) * static_cast<std::size_t>(m_colCount) + static_cast<std::size_t>(ACol);
}

String TStringTable::GetCellEx(Integer ACol, Integer ARow) const { return m_cells[Index(ACol, ARow)]; }

void TStringTable::SetCellEx(Integer ACol, Integer ARow, const String& Value) { m_cells[Index(ACol, ARow)] = Value; }

bool Table_Check_On(StringView Text, TCheckOn Rule)
{
    switch (Rule) {
    case TCheckOn::Exact: return Text == Table_Check_True;
    case TCheckOn::AnyCase: return UpperCase(Text) == Table_Check_True;
    case TCheckOn::AnyCaseTrimmed: return UpperCase(TrimView(Text)) == Table_Check_True;
    }
    return false;
}

bool Table_Cell_On(const TCellTable& Table, const TTableLayout& Layout, Integer ACol, Integer ARow)
{
    return Table_Check_On(Table.GetCellEx(ACol, ARow), Layout.Columns.at(static_cast<std::size_t>(ACol) - 1).On);
}

String Table_Version_Comment(StringView Version) { return u"SW_VERSION = " + String(Version); }

bool Table_Row_Kept(const TCellTable& Table, const TTableLayout& Layout, Integer Row)
{
    return !TrimView(Table.GetCellEx(Layout.KeyColumn, Row)).empty();
}

bool Table_Row_Node_Kept(const TXMLNode& Row, const TTableLayout& Layout)
{
    const std::size_t index = static_cast<std::size_t>(Layout.KeyColumn) - 1;
    String key;
    return index < Layout.Columns.size() && Row.TryGetAttribute(Layout.Columns[index].Attribute, key) &&
        !TrimView(key).empty();
}

namespace {

Integer DataColumn(std::size_t Index) { return static_cast<Integer>(Index) + 1; }

void CheckTableCount(const TTableFileLayout& Layout, std::size_t Count)
{
    if (Count != Layout.Tables.size())
        throw EInvalidOperation(u"Table file " + Layout.Root + u": " + IntToStr(Layout.Tables.size()) +
                                u" tables expected, " + IntToStr(Count) + u" given");
}

String CellToWrite(const TTableColumn& Column, const TCellTable& Table, Integer Col, Integer Row)
{
    return Column.Write ? Column.Write(Table, Row) : Table.GetCellEx(Col, Row);
}

// A value the file cannot hold is refused naming its row as well as its attribute (its column),
// so that the user finds the cell among the table's rows.
void WriteRow(TXMLNode Element, const TTableLayout& Layout, const TCellTable& Table, Integer Row,
              const String& TableName)
{
    for (std::size_t c = 0; c < Layout.Columns.size(); ++c) {
        try {
            Element.SetAttribute(Layout.Columns[c].Attribute,
                                 CellToWrite(Layout.Columns[c], Table, DataColumn(c), Row));
        } catch (const EXmlError& E) {
            throw EXmlError(u"Row " + IntToStr(Row) + u" of " + TableName + u": " + E.Message());
        }
    }
}

void WriteRows(TXMLNode Parent, const TTableLayout& Layout, const TCellTable& Table, const String& TableName)
{
    for (Integer row = 1; row < Table.RowCount(); ++row)
        if (Table_Row_Kept(Table, Layout, row))
            WriteRow(Parent.AddChild(Table_Row_Element), Layout, Table, row, TableName);
}

// Where the reading stands, for its messages.
struct TReadPlace {
    const String& FileName;
    const String& Table;
};

[[noreturn]] void MissingAttribute(const TReadPlace& Place, Integer Row, const String& Attribute)
{
    throw EXmlError(Place.FileName + u": row " + IntToStr(Row) + u" of " + Place.Table + u" has no attribute \"" +
                    Attribute + u"\"");
}

String CellRead(const TTableColumn& Column, const TXMLNode& Node, const TCellTable& Table, Integer Row,
                const TReadPlace& Place)
{
    String value;
    const bool present = Node.TryGetAttribute(Column.Attribute, value);
    if (!present && Column.Required) MissingAttribute(Place, Row, Column.Attribute);
    if (Column.Read) return Column.Read(present ? &value : nullptr, Table, Row);
    if (!present) return Column.ReaderDefault;
    return Table_Check_On(value, Column.On) ? String(Table_Check_True) : value;
}

// A data row as a showing starts it: Enable on, every other data cell empty.
void Reset_Row(TCellTable& Table, const TTableLayout& Layout, Integer Row)
{
    for (std::size_t c = 0; c < Layout.Columns.size(); ++c)
        Table.SetCellEx(DataColumn(c), Row, Layout.Columns[c].IsEnable ? String(Table_Check_True) : String());
}

// Fills the data rows from Parent's children; answers how many children found no row.
Integer ReadRows(const TXMLNode& Parent, const TTableLayout& Layout, TCellTable& Table, const TReadPlace& Place)
{
    // The white space of a table emptied by hand is kept as a text node: it is no row.
    const auto nextRow = [](TXMLNode Node) {
        while (Node && !Is_Table_Row_Node(Node)) Node = Node.NextSibling();
        return Node;
    };
    Integer row = 1;
    TXMLNode child = nextRow(Parent.FirstChild());
    for (; child && row < Table.RowCount(); child = nextRow(child.NextSibling()), ++row) {
        // A row that ends the reading (a required attribute missing) is not the file's row: its
        // cells read before the fault go back to the reset, so that only whole rows show and OK
        // does not save a row of some of the file's values and blanks in place of the others.
        TScopeExit unread([&Table, &Layout, row] { Reset_Row(Table, Layout, row); });
        for (std::size_t c = 0; c < Layout.Columns.size(); ++c)
            Table.SetCellEx(DataColumn(c), row, CellRead(Layout.Columns[c], child, Table, row, Place));
        unread.Release();
    }
    Integer beyond = 0;
    for (; child; child = nextRow(child.NextSibling())) ++beyond;
    return beyond;
}

TXMLNode TableParent(const TXMLNode& Root, const TTableLayout& Table, const TTableFileLayout& Layout,
                     const String& FileName)
{
    if (Table.Element.empty()) return Root;
    TXMLNode parent;
    try {
        parent = Find_Table_Element(Root, Table.Element);
    } catch (const EXmlError& E) {
        throw EXmlError(FileName + u": " + E.Message());
    }
    if (!parent && Table.Required)
        throw EXmlError(FileName + u": the element " + Table.Element + u" is missing under " + Layout.Root);
    return parent;
}

}  // namespace

void Reset_Table(TCellTable& Table, const TTableLayout& Layout)
{
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        Table.SetCellEx(0, row, IntToStr(row));
        Reset_Row(Table, Layout, row);
    }
}

void Write_Table_File(TXMLDocument& Doc, const String& FileName, const TTableFileLayout& Layout,
                      std::span<const TCellTable* const> Tables)
{
    CheckTableCount(Layout, Tables.size());
    // A table file is a file of the configuration in whose folder it lies.
    Save_Document(
        Doc, FileName,
        [&] {
            TXMLNode root = Doc.AddChild(Layout.Root);
            if (!Layout.Version.empty()) Doc.AddComment(Table_Version_Comment(Layout.Version));
            for (std::size_t t = 0; t < Tables.size(); ++t) {
                const TTableLayout& table = Layout.Tables[t];
                TXMLNode parent = table.Element.empty() ? root : root.AddChild(table.Element);
                WriteRows(parent, table, *Tables[t], table.Element.empty() ? Layout.Root : table.Element);
            }
        },
        ExtractFileDir(FileName));
}

TTableFileRead Read_Table_File(TXMLDocument& Doc, const String& FileName, const TTableFileLayout& Layout,
                               std::span<TCellTable* const> Tables)
{
    CheckTableCount(Layout, Tables.size());
    for (std::size_t t = 0; t < Tables.size(); ++t) Reset_Table(*Tables[t], Layout.Tables[t]);
    TTableFileRead read{std::vector<Integer>(Tables.size(), 0)};
    if (Conf_File_Missing(FileName)) return read;
    Doc.LoadFromFile(FileName);
    // The document element, also behind a declaration or comment that another tool wrote.
    const TXMLNode root = Doc.DocumentElement();
    for (std::size_t t = 0; t < Tables.size(); ++t) {
        const TTableLayout& table = Layout.Tables[t];
        const TXMLNode parent = TableParent(root, table, Layout, FileName);
        const String& name = table.Element.empty() ? Layout.Root : table.Element;
        read.Rows_Beyond[t] = ReadRows(parent, table, *Tables[t], TReadPlace{FileName, name});
    }
    return read;
}

TXMLNode Find_Table_Element(const TXMLNode& Root, StringView Name)
{
    const TXMLNode first = Root ? Root.FindChild(Name) : TXMLNode();
    for (TXMLNode other = first ? first.NextSibling() : TXMLNode(); other; other = other.NextSibling())
        if (other.IsElement() && other.NodeName() == Name)
            throw EXmlError(u"the element " + String(Name) + u" stands twice under " + Root.NodeName() +
                            u": keep the one that holds the table");
    return first;
}

bool Is_Table_Row_Node(const TXMLNode& Node)
{
    String text;
    return Node.NodeType() != ntText || !Node.TryGetText(text) || !TrimView(text).empty();
}

bool Conf_File_Missing(const String& FileName) { return FileName.empty() || NothingAtPath(FileName); }

String Unreadable_File_Name(const String& FileName) { return FileName + u".unreadable"; }

String Unreadable_Replace_Question(const String& FileName)
{
    return u"The file " + FileName + u" could not be read.\r\n\r\n" + String(Ok_Replaces_File) +
        u" The file as it is now is kept as " + Unreadable_File_Name(FileName) + u".\r\n\r\nReplace the file?";
}

void Keep_Unreadable_File(const String& FileName)
{
    if (!FileExists(FileName)) return;
    // Kept beside the table file, so within the same configuration folder. A file too large to be
    // read whole cannot be copied: it keeps its contents under the second name instead, which
    // the save, putting a new file in its place, leaves to it.
    const String folder = ExtractFileDir(FileName);
    if (RegularFileSize(FileName) > MaxReadFileSize)
        Link_Conf_File(folder, FileName, Unreadable_File_Name(FileName));
    else
        Write_Conf_File(folder, Unreadable_File_Name(FileName), FileToBytes(FileName));
}

}  // namespace gw
