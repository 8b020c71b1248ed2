// The values of a sheet's cells read straight from the text of its rows, without building a tree:
// reading a large sheet is a single pass, and the values are kept compactly until they are asked
// for. The reader takes only the shapes it knows exactly (rows, cells, values, inline strings,
// formulas and other elements it passes over); for anything else it answers false and the sheet
// is read as a tree, so the two always read the same.
#pragma once

#include "platform/automation/variant.h"
#include "platform/office/cell_reference.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct TSheetReadContext;

// The element names of a sheet's cells, with the prefix the sheet uses.
struct TSheetNames {
    std::string Row, C, V, Is, T, R;
};

// The row of a row element's "r" reference, else the one after the previous row; the column of a
// cell element's, else the one after the previous cell.
Integer RowOrNext(std::string_view R, Integer Previous);
Integer ColumnOrNext(std::string_view R, Integer Previous);
// A sheet string's UTF-8 text appended as UnescapeSheetText reads it.
void AppendSheetText(String& Out, std::string_view Utf8);

class TPartReader;

// A sheet's text around its rows: the rest of the sheet (the cell data element left empty), where
// the rows' text lies in the whole, and where the cell data element's name starts.
struct TSheetText {
    std::string Outer;
    std::string Prefix;  // of the sheet's element names
    std::size_t TagAt = 0;
    std::size_t Start = 0;
    std::size_t Length = 0;
};

TSheetNames SheetNames(const std::string& Prefix);

class TSheetCells {
public:
    // Reads a sheet's text from the reader a window at a time (never held whole), the rows' values
    // kept; false when the text holds anything the reader does not take (the sheet is then read
    // as a tree). Text is what else the reading found.
    bool ReadRows(TPartReader& Reader, std::size_t Window, TSheetText& Text);

    // As the tree answers them (TXlsxSheet).
    bool UsedBlock(TSheetBlock& Block) const;
    TVariant Value(TSheetCell Cell, const TSheetReadContext& Context) const;
    void ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const;
    // The values of a block read on demand, for an array that holds no variant of its own; null
    // when reading the block would refuse a value (ReadBlock then gives the refusal). KeepAlive
    // keeps what the context points to.
    static std::shared_ptr<const IVariantSource> BlockSource(std::shared_ptr<const TSheetCells> Cells, const TSheetBlock& Block,
                                                             const TSheetReadContext& Context, std::shared_ptr<const void> KeepAlive);

    enum class TKind : uint8_t { Empty, Text, Shared, BadShared, Number, BadNumber, Boolean, Error, Date };
    // A cell in 16 bytes: its text (as the file has it, references decoded) lies in the pool.
    struct TCell {
        union {
            double Number = 0;  // a number, or a date's TDateTime
            uint64_t Offset;  // a text in the pool
            uint64_t Index;   // a shared string
            int64_t Code;     // an error value, a Boolean
        };
        uint32_t Extra = 0;  // the length of a text, the style of a number
        uint16_t Col = 0;
        TKind Kind = TKind::Empty;
        bool Used = false;  // counts for the used block
    };
    struct TRow {
        Integer Number = 0;
        std::size_t First = 0;  // in the cells
        std::size_t Count = 0;
    };
    const TRow* FindRow(Integer Number) const;
    const TCell& CellAt(std::size_t Index) const { return m_cells[Index]; }
    // The cell's value written into Value, a text SetEmptyText's way.
    void ReadInto(const TCell& Cell, const TSheetReadContext& Context, TVariant& Value) const;

private:
    friend class TSheetScanner;
    std::string_view TextOf(const TCell& Cell) const
    {
        return std::string_view(m_pool[std::size_t(Cell.Offset >> 32)]).substr(std::size_t(Cell.Offset & UINT32_MAX), Cell.Extra);
    }
    // Puts a text in the pool; its place there (block, then offset in the block).
    uint64_t AddText(std::string_view Utf8);
    TVariant Decode(const TCell& Cell, const TSheetReadContext& Context) const;
    // Rows ordered by number, a number's first row kept (as the tree indexes them); the used block.
    void Finish();

    // Kept in blocks of modest size rather than one buffer each: the memory of a sheet read before
    // is used again (a large fresh buffer costs a page fault every few kilobytes), and nothing is
    // copied as they grow.
    std::deque<TCell> m_cells;
    std::deque<TRow> m_rows;
    std::vector<std::string> m_pool;
    TSheetBlock m_used;
    bool m_any = false;
    // What a read could refuse: a value that is no number, a shared string past the table's end.
    bool m_anyBad = false;
    bool m_anyShared = false;
    uint64_t m_lastShared = 0;
};

}  // namespace gw
