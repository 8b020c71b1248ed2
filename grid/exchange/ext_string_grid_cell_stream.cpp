// The string grid's cell stream written for a rectangle of cells: texts, cell properties and
// cell graphics with the pictures and lists behind them (the clipboard's and drag-and-drop's
// cell format).
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/file_progress.h"
#include "grid/foundation/file_picture.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/control.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace gw {

namespace {

std::string Utf8(StringView Text) { return StringToUtf8(Text); }

std::string CountedBytes(std::string_view Bytes)
{
    std::string out;
    const auto n = static_cast<uint32_t>(Bytes.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out.append(Bytes);
    return out;
}

String JoinSizes(Integer From, Integer To, const std::function<Integer(Integer)>& Size)
{
    String joined;
    for (Integer i = From; i <= To; ++i) joined.append(i > From ? u"," : u"").append(IntToStr(Size(i)));
    return joined;
}

// The kinds whose object may belong to the application: their graphic is carried only when the
// grid made the object, so that a copy never takes what the application owns.
bool CarriedOnlyWhenCreated(TCellType Type)
{
    switch (Type) {
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton: return true;
    default: return false;
    }
}

// A control is named by its owner's name, a point and its own name.
std::string ControlReference(const TControl& Control)
{
    const TComponent* owner = Control.Owner();
    return (owner ? Utf8(owner->Name()) : std::string()) + "." + Utf8(Control.Name());
}

// A merge's cell is written with its rows as they show now (SpanY), a row with the level the
// rectangle gives it (NodeLevel).
void WriteProperties(TRecordWriter& W, const TCellProperties& P, bool HasGraphic, Integer SpanY, Integer NodeLevel)
{
    W.Begin("TGridCellPropIO");
    W.WriteBoolean("CellProperties.IsBaseCell", P.IsBaseCell);
    W.WriteInteger("CellProperties.CellSpanX", P.CellSpanX);
    W.WriteInteger("CellProperties.CellSpanY", SpanY);
    W.WriteIdent("CellProperties.Alignment", AlignmentName(P.Alignment));
    W.WriteColour("CellProperties.BorderColor", P.BorderColor);
    W.WriteInteger("CellProperties.BorderWidth", P.BorderWidth);
    W.WriteColour("CellProperties.BrushColor", P.BrushColor());
    W.WriteColour("CellProperties.BrushColorTo", P.BrushColorTo());
    W.WriteIdent("CellProperties.BrushStyle", BrushStyleName(P.BrushStyle));
    // An object reference means something only inside this process: its address is never
    // written out (to the clipboard or another program), the place keeps 0.
    W.WriteInteger("CellProperties.CellObject", 0);
    W.WriteColour("CellProperties.FontColor", P.FontColor);
    if (!P.FontName.empty()) W.WriteString("CellProperties.FontName", P.FontName);
    W.WriteInteger("CellProperties.FontSize", P.FontSize);
    W.WriteSet("CellProperties.FontStyle", FontStyleNames(P.FontStyle));
    W.WriteIdent("CellProperties.Editor", EditorTypeName(P.Editor));
    W.WriteIdent("CellProperties.GradientDirection", GradientDirectionName(P.GradientDirection));
    W.WriteBoolean("CellProperties.ReadOnly", P.ReadOnly);
    W.WriteIdent("CellProperties.VAlignment", VAlignmentName(P.VAlignment()));
    W.WriteBoolean("CellProperties.WordWrap", P.WordWrap());
    W.WriteInteger("CellProperties.NodeLevel", NodeLevel);
    if (P.Control != nullptr && !P.Control->Name().empty())
        W.WriteIdent("CellProperties.Control", ControlReference(*P.Control));
    W.WriteBoolean("HasGraphic", HasGraphic);
    W.End();
}

// The graphic's numeric value has no field of its own here (the record keeps values in
// CellAngle), so CellValue, written only when set, is never written.
using TNodeSpan = std::optional<std::pair<Integer, Integer>>;

// What a cell is written with beside what it holds: a node's span and sub-node count, a merge's
// rows (a base's span, a piece's offset from its base), as the rows stand now (the stream carries
// the displayed ones), and the level of a row some of whose nodes lie above the rectangle.
struct TWrittenShape {
    TNodeSpan NodeSpan;
    std::optional<Integer> MergeRows;
    std::optional<Integer> NodeLevel;
};

// A node's span and sub-node count are written as NodeSpan gives them, when it does.
void WriteGraphic(TRecordWriter& W, const TCellGraphic& G, const TNodeSpan& NodeSpan)
{
    W.Begin("TGridGraphicIO");
    W.WriteIdent("CellGraphic.CellType", CellTypeName(G.CellType));
    W.WriteIdent("CellGraphic.CellVAlign", CellVAlignName(G.CellVAlign));
    W.WriteIdent("CellGraphic.CellHAlign", CellHAlignName(G.CellHAlign));
    W.WriteInteger("CellGraphic.CellIndex", NodeSpan ? NodeSpan->first : G.CellIndex);
    W.WriteBoolean("CellGraphic.CellTransparent", G.CellTransparent);
    W.WriteBoolean("CellGraphic.CellCreated", G.CellCreated);
    W.WriteBoolean("CellGraphic.CellBoolean", G.CellBoolean);
    W.WriteIdent("CellGraphic.CellCheckBoxState", CheckBoxStateName(G.CellCheckBoxState));
    W.WriteInteger("CellGraphic.CellAngle", G.CellAngle);
    W.WriteInteger("CellGraphic.CellErrFrom", NodeSpan ? NodeSpan->second : G.CellErrFrom);
    W.WriteInteger("CellGraphic.CellErrLen", G.CellErrLen);
    if (!G.CellText.empty()) W.WriteString("CellGraphic.CellText", G.CellText);
    W.End();
}

void WriteStringsPayload(TRecordWriter& W, const std::vector<String>& Items)
{
    if (!Items.empty()) W.WriteStrings("Strings.Strings", Items);
}

// One length byte and the picture kind's class name, then its data: a count and the bytes for
// bitmaps and JPEG, as the other kinds too (the count lets any reader find their end).
std::string PictureData(const TGraphic& Graphic)
{
    const std::string kind = Utf8(Graphic.ClassName());
    std::string out(1, static_cast<char>(std::min<size_t>(kind.size(), 255)));
    out.append(kind.substr(0, 255));
    out.append(CountedBytes(Graphic.SaveToBytes()));
    return out;
}

void WritePayload(TRecordWriter& W, const TCellGraphic& G)
{
    const std::string_view record = PayloadClassName(G.CellType);
    if (record.empty()) return;
    W.Begin(record);
    switch (G.CellType) {
    case ctBitmap:
    case ctBitButton:
        if (const TBitmap* b = G.Bitmap(); b != nullptr && !b->Empty())
            W.WriteBinary("Bitmap.Data", CountedBytes(b->SaveToBytes()));
        break;
    case ctIcon:
        if (const TIcon* icon = G.CellIcon(); icon != nullptr && !icon->Empty())
            W.WriteBinary("Icon.Data", icon->SaveToBytes());
        break;
    case ctRadio: {
        std::vector<String> items;
        if (const TStrings* s = G.Strings())
            for (Integer i = 0; i < s->Count(); ++i) items.push_back(s->Strings(i));
        WriteStringsPayload(W, items);
        break;
    }
    case ctImages: {
        std::vector<String> items;
        if (const TIntList* list = G.IntList())
            for (Integer i = 0; i < list->Count(); ++i) items.push_back(IntToStr(list->GetInteger(i)));
        WriteStringsPayload(W, items);
        break;
    }
    case ctPicture:
        if (const TPicture* p = G.Picture(); p != nullptr && p->Graphic() != nullptr)
            W.WriteBinary("Picture.Data", PictureData(*p->Graphic()));
        break;
    case ctFilePicture:
        if (const TFilePicture* f = G.FilePicture(); f != nullptr && !f->Filename().empty())
            W.WriteString("Picture.Filename", f->Filename());
        break;
    default: break;
    }
    W.End();
}

// The cell record, then the properties, graphic and payload records the cell has. Positions are
// kept in 16 bits; the text is the display text (a merged area's base cell's). The record names
// ACol; the cell is read at its store column StoreCol.
void WriteCellRecords(TRecordWriter& W, TExtStringGrid& G, Integer ACol, Integer StoreCol, Integer ARow,
                      const TWrittenShape& Shape)
{
    W.Begin("TGridCellIO");
    W.WriteInteger("Col", ACol & 0xFFFF);
    W.WriteInteger("Row", ARow & 0xFFFF);
    if (const String text = G.GetCellEx(StoreCol, ARow); !text.empty()) W.WriteString("Cell", text);
    // A row of an outline keeps its level without properties where its first cell has none: it
    // is written as the properties that held it before, so a reader gets it back as it always did.
    const bool levelOnly =
        StoreCol == 0 && !G.CellHasProperties(0, ARow) && Shape.NodeLevel.value_or(G.RowOutlineLevel(ARow)) > 0;
    const bool hasProp = levelOnly || G.CellHasProperties(StoreCol, ARow);
    W.WriteBoolean("HasProp", hasProp);
    W.End();
    if (!hasProp) return;
    const std::unique_ptr<TCellProperties> made = levelOnly ? G.CellPropertiesAsMade(0, ARow) : nullptr;
    const TCellProperties* props = levelOnly ? made.get() : G.GetGridObject(StoreCol, ARow);
    const auto* graphic = dynamic_cast<const TCellGraphic*>(props->GraphicObject());
    const bool hasGraphic = graphic != nullptr && graphic->CellType != ctEmpty &&
                            (!CarriedOnlyWhenCreated(graphic->CellType) || graphic->CellCreated);
    WriteProperties(W, *props, hasGraphic, Shape.MergeRows.value_or(props->CellSpanY),
                    Shape.NodeLevel.value_or(props->NodeLevel));
    if (!hasGraphic) return;
    WriteGraphic(W, *graphic, Shape.NodeSpan);
    WritePayload(W, *graphic);
}

}  // namespace

// The rectangle's columns are displayed ones, each read at its real column; with SaveHiddenCells
// they are real columns, hidden ones included.
// The stream is the whole grid's when the rectangle is the save range: its reader then puts every
// cell at the position it names. Counting the rectangle's size against the leading fixed rows and
// columns alone would miss the save range whenever footers, right columns or fixed rows or
// columns of their own are in play, and the grid's cells would come back as a block at the
// corner, off by the fixed cells.
void TExtStringGrid::SaveRectToBinStream(const TGridRect& R, TStream* Stream)
{
    std::string bytes;
    TRecordWriter w(bytes);
    const Integer cols = R.Right - R.Left + 1, rows = R.Bottom - R.Top + 1;
    const bool fullGrid = R.Left == SaveStartCol() && R.Top == SaveStartRow() && R.Right == ExchangeEndCol() &&
                          R.Bottom == SaveEndRow();
    w.Begin("TGridPropIO");
    w.WriteInteger("ColCount", cols);
    w.WriteInteger("RowCount", rows);
    const String widths = JoinSizes(R.Left, R.Right, [this](Integer c) { return GetAllColWidths(ExchangeColumn(c)); });
    const String heights = JoinSizes(R.Top, R.Bottom, [this](Integer r) { return RowHeights(r); });
    if (!widths.empty()) w.WriteString("ColWidths", widths);
    if (!heights.empty()) w.WriteString("RowHeights", heights);
    w.WriteBoolean("FullGrid", fullGrid);
    w.WriteInteger("ID", static_cast<Integer>(HandleIfAllocated()));
    w.End();

    ExportNotification(esExportStart, R.Top);
    TFileProgress progress(OnFileProgress, this);
    // A rectangle starting inside a node's block leaves that node out: its rows are written at
    // the level the rectangle gives them, so that no level comes back that no node explains.
    const std::vector<Integer> outer = OuterNodeEnds(R.Top);
    for (Integer r = R.Top; r <= R.Bottom; ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer c = R.Left; c <= R.Right; ++c) {
            // Only column 0's graphic is a node: another column's record of that kind is written
            // as it stands.
            const Integer stored = ExchangeColumn(c);
            TWrittenShape shape;
            if (stored == 0 && NodeGraphic(r)) shape.NodeSpan = WrittenNodeSpan(r, R.Bottom);
            if (stored == 0 && !outer.empty())
                shape.NodeLevel = std::max(RowNodeLevel(r) - BlocksReaching(outer, r), 0);
            shape.MergeRows = WrittenMergeRows(stored, r);
            WriteCellRecords(w, *this, c, stored, r, shape);
        }
        // The share of the rectangle's rows done (0 to 100 wherever the rectangle starts).
        progress.Report(r - R.Top, R.Bottom - R.Top);
    }
    ExportNotification(esExportDone, -1);
    Stream->WriteBuffer(bytes);
}

std::vector<Integer> TExtStringGrid::OuterNodeEnds(Integer Top) const
{
    std::vector<Integer> ends;
    if (Top <= 0 || Top >= RowCount()) return ends;
    // Blocks nest: walking up, the nodes reaching Top are found as often as its depth counts them
    // (its own node's block aside).
    const TCellGraphic* own = NodeGraphic(Top);
    const Integer depth = RowNodeLevel(Top) - (own && own->CellIndex > 0 ? 1 : 0);
    for (Integer n = Top - 1; n >= 0 && Integer(ends.size()) < depth; --n)
        if (const TCellGraphic* node = NodeGraphic(n); node && node->CellIndex > 0)
            if (const Integer end = BlockDisplayEnd(n, node->CellIndex); end > Top) ends.push_back(end);
    return ends;
}

std::optional<Integer> TExtStringGrid::WrittenMergeRows(Integer StoreCol, Integer ARow) const
{
    const TCellProperties* p = GetGridObject(StoreCol, ARow);
    if (!p || p->CellSpanY <= 0) return std::nullopt;
    if (p->IsBaseCell) return p->CellSpanX >= 0 ? std::optional<Integer>(CellSpan(StoreCol, ARow).Y) : std::nullopt;
    // A piece's offset counts real rows: the rows hidden above it inside its merge are not written.
    const TPoint base = BaseCell(StoreCol, ARow);
    return base.Y != ARow ? std::optional<Integer>(ARow - base.Y) : std::nullopt;
}

}  // namespace gw
