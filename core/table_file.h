// The table-file convention: how a table of text cells becomes an XML file and back again.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace gw {

class TXMLDocument;
class TXMLNode;

// What the convention needs of a grid: text cells addressed by real column and row, row 0 the
// header row and rows 1 .. RowCount() - 1 the data rows. The column grid plugs in here.
class TCellTable {
public:
    virtual ~TCellTable() = default;
    virtual String GetCellEx(Integer ACol, Integer ARow) const = 0;
    virtual void SetCellEx(Integer ACol, Integer ARow, const String& Value) = 0;
    virtual Integer RowCount() const = 0;
};

// A plain table of texts (ColCount x RowCount, all empty at first).
class TStringTable : public TCellTable {
public:
    TStringTable(Integer ColCount, Integer RowCount);

    String GetCellEx(Integer ACol, Integer ARow) const override;
    void SetCellEx(Integer ACol, Integer ARow, const String& Value) override;
    Integer RowCount() const override { return m_rowCount; }
    Integer ColCount() const { return m_colCount; }

private:
    // Raises EListError for a cell outside the table.
    std::size_t Index(Integer ACol, Integer ARow) const;

    Integer m_colCount = 0;
    Integer m_rowCount = 0;
    std::vector<String> m_cells;
};

// What the reader puts into a cell: from the attribute's text (nullptr when the row has no such
// attribute) and the row's cells read before it.
using TTableReadHook = std::function<String(const String* Value, const TCellTable& Table, Integer Row)>;
// What the writer stores for a cell, from the row's cells.
using TTableWriteHook = std::function<String(const TCellTable& Table, Integer Row)>;

// Which stored texts turn a check-box column on: exactly "Y"; "Y" in either case; "Y" in either
// case with blanks around it. A column's checks and the writers that read its file decide by it.
enum class TCheckOn { Exact, AnyCase, AnyCaseTrimmed };

// Whether Text turns a check-box column with this rule on.
bool Table_Check_On(StringView Text, TCheckOn Rule);

// One data column: the attribute that stores it and the reader's default for a missing one.
// Data columns are grid columns 1, 2, ... in order; column 0 (the row number) is not stored.
struct TTableColumn {
    String Attribute = {};
    String ReaderDefault = {};
    // The check-box column of enabling: reset to "Y" before reading.
    bool IsEnable = false;
    // What turns a check-box column on (the enabling column or another the checks or writers
    // read). The reader shows every text it takes as "Y", so that the box is ticked over exactly
    // the rows the checks and writers take; other texts stay as stored. A text column keeps
    // Exact, under which the reader changes nothing.
    TCheckOn On = TCheckOn::Exact;
    // A row without the attribute ends the reading there with an error; the cells read before
    // it stay.
    bool Required = false;
    // Replaces the default rule when set (a required attribute still has to be there).
    TTableReadHook Read = {};
    // Replaces the cell's text in the file when set.
    TTableWriteHook Write = {};
};

// One table of a file: its element under the root (empty: rows directly under the root), its
// key column (a grid column) and its data columns. A required table element missing from the
// file ends the reading with an error; another one missing leaves its table reset.
struct TTableLayout {
    String Element = {};
    Integer KeyColumn = 1;
    std::vector<TTableColumn> Columns = {};
    bool Required = false;
};

// A whole file: the root element, the version put in the comment after it (empty: the file has
// no comment), the tables in the order of the window's grids.
struct TTableFileLayout {
    String Root = {};
    String Version = {};
    std::vector<TTableLayout> Tables = {};
};

// What a reading found beside the cells: per table, the row elements of the file that had no
// row of the grid left (they were not read).
struct TTableFileRead {
    std::vector<Integer> Rows_Beyond = {};
};

inline constexpr StringView Table_Row_Element = u"row";
inline constexpr StringView Table_Check_True = u"Y";
// The version comment's text for a file version ("SW_VERSION = 1.009").
String Table_Version_Comment(StringView Version);

// Whether a check-box cell of the table is on by its column's rule (ACol a data column of Layout).
bool Table_Cell_On(const TCellTable& Table, const TTableLayout& Layout, Integer ACol, Integer ARow);

// The file keeps this data row: its key cell, trimmed, is not empty. The writer stores exactly
// these rows, so a gap left by an inserted row loses nothing below it, and the windows' checks
// walk exactly these rows, so every row stored has passed.
bool Table_Row_Kept(const TCellTable& Table, const TTableLayout& Layout, Integer Row);
// The same rule for a row element of the file (its key column's attribute), for the readers that
// take a file without a grid: a row the windows never number and a save does not keep is no
// row for them either.
bool Table_Row_Node_Kept(const TXMLNode& Row, const TTableLayout& Layout);

// Writes the tables (one per layout table, same order) to FileName, whole or not at all: every
// kept row becomes one row element in order, its cells untrimmed (or as the column's write hook
// gives them). Doc is emptied first and serves as the working document.
void Write_Table_File(TXMLDocument& Doc, const String& FileName, const TTableFileLayout& Layout,
                      std::span<const TCellTable* const> Tables);

// Resets the tables (row numbers in column 0, "Y" in the enable column, other cells empty),
// then, unless nothing is at the file's path (Conf_File_Missing), fills data row i + 1 from the
// i-th child node of the root (or of the table element, found by name), attribute by attribute
// in column order: a missing attribute gives its column's reader default, or ends the reading
// when it is required. The root is the document element. After the reset, a file that is not
// well-formed raises EXmlError (one that cannot be read EFOpenError), as do a missing required
// attribute or table element (the rows and cells read before stay). Children beyond the table's
// data rows are counted, not read.
TTableFileRead Read_Table_File(TXMLDocument& Doc, const String& FileName, const TTableFileLayout& Layout,
                               std::span<TCellTable* const> Tables);

// The reset alone, for one table.
void Reset_Table(TCellTable& Table, const TTableLayout& Layout);

// The table element of that name under Root (null when there is none). A second element of the
// name raises EXmlError naming both: which of them holds the table no reader can tell, and one
// that took the first would leave the rows of the other out without a word (a save then drops
// them). The table files' reader and the description-file writers that read them find their
// tables by it.
TXMLNode Find_Table_Element(const TXMLNode& Root, StringView Name);

// Whether a child of a table element stands for a row: any node but a text of white space alone,
// which a table element emptied by hand keeps between its tags (the XML reader drops white space
// only between elements). The table files and the description-file writers that read them count
// rows by it.
bool Is_Table_Row_Node(const TXMLNode& Node);

// Whether nothing at all lies at a configuration file's path, so that its reader takes its
// defaults. A folder, a link to nothing or a path the program may not look into is no missing
// file: its reader reports it as a file it could not read, rather than showing or building the
// defaults as if the file had never been saved.
bool Conf_File_Missing(const String& FileName);

// What a window says, after a file it could not read, of what OK will do.
inline constexpr StringView Ok_Replaces_File = u"OK replaces the file with the values shown.";
// Where a file that could not be read is kept when a save replaces it: "<FileName>.unreadable".
String Unreadable_File_Name(const String& FileName);
// Copies the file, byte for byte, to its unreadable name (replacing an earlier copy), before a
// save replaces it; nothing when the file is gone. Raises what reading or writing raises (a copy
// that would land outside the file's folder through a link is refused, as for the file itself),
// so that the save is not made without its copy. A file larger than a reader takes whole is kept
// as a second name of itself (Link_Conf_File) rather than copied.
void Keep_Unreadable_File(const String& FileName);
// What OK asks before a save replaces a file that could not be read (naming where it is kept).
String Unreadable_Replace_Question(const String& FileName);

}  // namespace gw
