// One worksheet of a workbook file, kept as its XML so that writing a block of values changes
// those cells only: every other cell, its style and everything else of the sheet stay as read.
#pragma once

#include "platform/automation/variant.h"
#include "platform/office/cell_reference.h"
#include "platform/office/xlsx_sheet_cells.h"
#include "platform/office/zip_package.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gw {

// What reading a cell needs of its workbook: the shared strings, which cell styles are dates and
// the day its dates count from.
struct TSheetReadContext {
    const std::vector<String>* SharedStrings = nullptr;
    const std::vector<bool>* DateStyles = nullptr;
    // The TDateTime of a date serial 0: 1462 (1904-01-01) in a workbook that counts its dates from
    // 1904, else 0.
    TDateTime DateBase = 0;
};

// A number of a cell of that style as the sheet's reader answers it: a date when the style shows
// dates and the number is a day the application can show (from serial 0 up to 31 December 9999),
// else the number itself, as the application answers for a cell it fills with "#". The serial 60
// of a workbook counting from 1900 names 29 February 1900, a day no calendar has: it stays a number.
TVariant StyledNumber(double Number, std::size_t Style, const TSheetReadContext& Context);

// The serial number a sheet whose serial 0 is DateBase keeps for Date, and back: the day Serial
// names, false for the sheet's 29 February 1900. A workbook counting from 1900 counts that day
// (serial 60), so its serials 1 to 59 (1 January to 28 February 1900) are a day behind the
// TDateTime; 31 December 1899 is its day 0, and a value under 1 a time of day alone.
double DateSerial(TDateTime Date, TDateTime DateBase);
bool SerialDate(double Serial, TDateTime DateBase, TDateTime& Date);

// The day and time of a cell of the date type, which holds them as text: "2024-05-06",
// "2024-05-06T07:08:09.5" (a "Z" after it taken as the same time), "07:08" or "T07:08:09"; false
// for anything else (an offset from UTC among them), which the readers answer as the text.
bool SheetIsoDate(std::string_view Text, TDateTime& Value);

// How a sheet is read: without a tree where its rows allow (TSheetCells), or as a tree whatever
// it holds.
enum class TSheetRead : uint8_t { CopyText, AsTree };

// A sheet read without a tree builds one from the rows' text only when it is written into.
class TXlsxSheet {
public:
    // The text is read a window at a time: a large sheet is never held whole twice.
    static constexpr std::size_t DefaultWindow = std::size_t(512) << 10;
    // Raises EPackageError when the text is not XML.
    explicit TXlsxSheet(std::string_view Xml, TSheetRead How = TSheetRead::CopyText, std::size_t Window = DefaultWindow);
    // The sheet of a package's part, inflated as it is read: its rows' text stays in the package,
    // which outlives the sheet and keeps the part as read until the sheet is written into.
    TXlsxSheet(const TZipPackage& Package, const std::string& Path, std::size_t Window = DefaultWindow);

    // The block of the cells that hold values; false for a sheet without any.
    bool UsedBlock(TSheetBlock& Block) const;
    TVariant Value(TSheetCell Cell, const TSheetReadContext& Context) const;
    // The values of a block, row first, from 1; cells without a value are empty.
    void ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const;
    // The values of a block for an array that reads them on demand (TSheetCells::BlockSource), or
    // null when the sheet is a tree or the block would refuse a value: ReadBlock reads it then.
    std::shared_ptr<const IVariantSource> BlockSource(const TSheetBlock& Block, const TSheetReadContext& Context,
                                                      std::shared_ptr<const void> KeepAlive) const;
    // Puts the values in the block that starts at First; an empty value leaves a styled cell
    // without a value and removes an unstyled one. DateStyle gives the style of a date cell.
    void WriteBlock(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle);
    // The TDateTime of a date serial 0 in the sheet's workbook (TSheetReadContext::DateBase): a
    // date is written as its serial from it.
    TDateTime DateBase = 0;
    // The row of the sheet's active cell as the file keeps it (1 when it keeps none).
    Integer ActiveRow() const;
    // Takes the sheet's tab out of the selection, as when another sheet becomes the active one: a
    // tab left selected beside the active sheet's opens grouped with it, so that an edit of one
    // goes into both. Answers whether the sheet said it was selected.
    bool Deselect();
    // Whether values were written into the sheet.
    bool Modified() const { return m_modified; }
    // Whether the sheet's text is to be saved again: values written, or its tab deselected.
    bool Changed() const { return m_modified || m_deselected; }
    // Whether the rows were read without a tree (none was needed yet).
    bool ReadWithoutTree() const { return m_scanned; }
    std::string Xml();
    // Puts the sheet's text into the package as its part of that path. Rows written as text go
    // deflated as they are, the rest of the sheet deflated round them.
    void SaveInto(TZipPackage& Package, const std::string& Path);

private:
    std::string Name(const char* Local) const { return m_prefix + Local; }
    void NameElements();
    // The rows read by the scanner and the rest of the sheet as a tree; false when the scanner
    // does not take the text.
    bool ReadRows(TPartReader& Reader, std::size_t Window);
    std::string_view PendingText() const;
    void UpdateDimension();
    // The sheet's text without its pending rows, and where they go in it.
    std::string OuterXml(std::size_t& At);
    // The sheet's whole text, and where its pending rows lie in it.
    std::string WholeXml(std::size_t& RowsAt);
    void IndexRows() const;
    pugi::xml_node RowNode(Integer Row);
    // Rows written into a sheet without any are kept as their XML text, deflated, the tree built
    // from it only when the sheet is read or written again: a large block saves without a tree
    // and without its text held whole.
    void WriteRowsText(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle);
    void BuildTree() const;
    // A shared formula whose first cell, which alone holds its text, a write replaces: the
    // cells that share it keep their formulas only when each is given its own.
    struct TSharedFormula {
        std::string Index;
        std::string Text;
        TSheetCell At;
        TSheetBlock Range;
    };
    std::vector<TSharedFormula> SharedFormulasIn(const TSheetBlock& Block) const;
    void KeepSharedFormulas(const std::vector<TSharedFormula>& Replaced);
    void WriteCell(pugi::xml_node Cell, const TVariant& Value, const std::function<Integer(bool)>& DateStyle);
    TVariant Decode(pugi::xml_node Cell, const TSheetReadContext& Context) const;

    pugi::xml_document m_doc;
    pugi::xml_node m_sheetData;
    std::string m_prefix;
    TSheetNames m_names;
    mutable std::map<Integer, pugi::xml_node> m_rows;
    // The rows' text and its used block, until the tree is built (a cache, built on a read or a
    // write). Rows as the file held them are parsed as the whole file is; rows this program wrote,
    // whitespace and line ends kept.
    mutable std::string m_pendingRows;
    mutable std::string_view m_pendingText;  // the rows' text: m_pendingRows, or kept by the caller
    mutable bool m_pending = false;
    // The rows this program wrote, deflated (their text made only when it is read).
    mutable std::shared_ptr<const TDeflatedBytes> m_rowsDeflated;
    // Where the rows read without a tree lie in the sheet's text, and the package that holds it.
    const TZipPackage* m_package = nullptr;
    std::string m_path;
    std::size_t m_rowsStart = 0;
    std::size_t m_rowsLength = 0;
    mutable unsigned m_pendingFlags = 0;
    // The values of the rows as read from the file, while they are the pending text.
    mutable std::shared_ptr<const TSheetCells> m_cells;
    mutable bool m_scanned = false;
    TSheetBlock m_pendingUsed;
    bool m_pendingAny = false;
    bool m_modified = false;
    bool m_deselected = false;
};

}  // namespace gw
