// The grid's cell stream, the one binary form of cells (clipboard "TExtStringGrid Cells", the
// grid's drag-and-drop data, the binary files): a header record, then per cell of a rectangle,
// rows outer, a cell record, its properties record when it has properties, its graphic record
// when those carry a graphic, and the graphic's payload record for the kinds that have one.
//
// Here: the record and property names, the value names of the enumerations the records carry,
// the splitting of a stream into its cells with every record read, bounded and checked, and the
// plan a grid places: every value and object decoded before the grid changes.
#pragma once

#include "grid/exchange/component_records.h"
#include "grid/model/cell_graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class TCellProperties;

// The enumeration value names the records use; an out-of-range value has the name "".
std::string_view AlignmentName(Integer Value);
std::string_view BrushStyleName(Integer Value);
std::string_view VAlignmentName(Integer Value);
std::string_view GradientDirectionName(Integer Value);
std::string_view CellTypeName(Integer Value);
std::string_view CellVAlignName(Integer Value);
std::string_view CellHAlignName(Integer Value);
std::string_view CheckBoxStateName(Integer Value);
std::string EditorTypeName(Integer Value);
// The font style's set members, in the order fsBold, fsItalic, fsUnderline, fsStrikeOut.
std::vector<std::string_view> FontStyleNames(TFontStyles Value);

// The cell kinds whose graphic record is followed by a payload record, and that record's class:
// "" for the kinds without one.
std::string_view PayloadClassName(TCellType Type);
// The value of a cell-type name; nullopt for an unknown one.
std::optional<TCellType> CellTypeOfName(std::string_view Name);

struct TCellStreamCell {
    TComponentRecord Cell;
    std::optional<TComponentRecord> Properties;
    std::optional<TComponentRecord> Graphic;
    std::optional<TComponentRecord> Payload;
};

struct TCellStream {
    TComponentRecord Header;
    std::vector<TCellStreamCell> Cells;
};

// Reads a whole cell stream; every record must be of the class its place asks for and carry only
// its class's properties, each as a value of the property's kind (an enumeration, colour or font
// style by one of its names). EReadError for any fault, before anything is returned.
TCellStream ReadCellStream(std::string_view Bytes);

// Where a cell of a stream goes. Positions are written in 16 bits: a cell where the rectangle's
// order puts it (rows outer from the first cell, the header's column count per row) takes that
// position whole, so that grids beyond 65536 rows or columns come back; any other keeps the 16
// bits it was written with.
struct TStreamCellPlace {
    Integer Col = 0;
    Integer Row = 0;
    bool InOrder = false;
};

// The object a cell's graphic payload makes (a bitmap, icon, radio item list, picture or file
// picture; image indexes apart, as their list belongs to the target cell). A picture whose data
// cannot be decoded leaves its object empty.
struct TPlannedObject {
    size_t Cell = 0;
    std::unique_ptr<TObject> Object;
    std::unique_ptr<TObject> Icon;
    std::vector<Integer> ImageIndexes;
};

// A cell stream read and decoded whole. The header's counts are bounded by the cells the stream
// carries (a genuine stream carries every cell of its rectangle) and by MaxTextStreamCount; the
// widths and heights lists are read strictly (EConvertError for an entry that is no whole
// number, EReadError for one out of bounds) and hold at most those counts.
struct TCellStreamPlan {
    TCellStream Stream;
    Integer ColCount = 0;
    Integer RowCount = 0;
    bool FullGrid = false;
    Integer ID = 0;
    std::vector<Integer> ColWidths;
    std::vector<Integer> RowHeights;
    // One per cell with a graphic, in the cells' order.
    std::vector<TPlannedObject> Objects;
    // The first cell's position as written: where the rectangle starts.
    Integer FirstCol = 0;
    Integer FirstRow = 0;

    TStreamCellPlace Place(size_t Index) const;
    // The cell's text, empty when its record carries none.
    StringView Text(size_t Index) const;
};

TCellStreamPlan PlanCellStream(std::string_view Bytes);

// Puts the values a properties record carries into Target; what it does not carry stays. The
// control reference and the merge fields are the placing grid's to check: Control is not set.
void ApplyCellProperties(const TComponentRecord& Record, TCellProperties& Target);
// The control reference "Owner.Name" a properties record carries, empty when none.
String ControlReferenceOf(const TComponentRecord& Record);
// Puts the values a graphic record carries into a fresh graphic (CellValue, which the grid's
// graphic has no number for, is passed over).
void ApplyCellGraphic(const TComponentRecord& Record, TCellGraphic& Target);

}  // namespace gw
