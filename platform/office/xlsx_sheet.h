// One worksheet of a workbook file, kept as its XML so that writing a block of values changes
// those cells only: every other cell, its style and everything else of the sheet stay as read.
#pragma once

#include "platform/automation/variant.h"
#include "platform/office/cell_reference.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gw {

// What reading a cell needs of its workbook: the shared strings and which cell styles are dates.
struct TSheetReadContext {
    const std::vector<String>* SharedStrings = nullptr;
    const std::vector<bool>* DateStyles = nullptr;
};

// The element names of a sheet's cells, with the prefix the sheet uses.
struct TSheetNames {
    std::string Row, C, V, Is, T, R;
};

class TXlsxSheet {
public:
    // Raises EPackageError when the text is not XML.
    explicit TXlsxSheet(std::string_view Xml);

    // The block of the cells that hold values; false for a sheet without any.
    bool UsedBlock(TSheetBlock& Block) const;
    TVariant Value(TSheetCell Cell, const TSheetReadContext& Context) const;
    // The values of a block, row first, from 1; cells without a value are empty.
    void ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const;
    // Puts the values in the block that starts at First; an empty value leaves a styled cell
    // without a value and removes an unstyled one. DateStyle gives the style of a date cell.
    void WriteBlock(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle);
    // The row of the sheet's active cell as the file keeps it (1 when it keeps none).
    Integer ActiveRow() const;
    bool Modified() const { return m_modified; }
    std::string Xml();

private:
    std::string Name(const char* Local) const { return m_prefix + Local; }
    void IndexRows() const;
    pugi::xml_node RowNode(Integer Row);
    // Rows written into a sheet without any are kept as their XML text, the tree built from it
    // only when the sheet is read or written again: a large block saves without a tree.
    void WriteRowsText(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle);
    void BuildTree() const;
    void WriteCell(pugi::xml_node Cell, const TVariant& Value, const std::function<Integer(bool)>& DateStyle);
    TVariant Decode(pugi::xml_node Cell, const TSheetReadContext& Context) const;

    pugi::xml_document m_doc;
    pugi::xml_node m_sheetData;
    std::string m_prefix;
    TSheetNames m_names;
    mutable std::map<Integer, pugi::xml_node> m_rows;
    // The rows' text and its used block, until the tree is built (a cache, built on a read).
    mutable std::string m_pendingRows;
    mutable bool m_pending = false;
    TSheetBlock m_pendingUsed;
    bool m_pendingAny = false;
    bool m_modified = false;
};

}  // namespace gw
