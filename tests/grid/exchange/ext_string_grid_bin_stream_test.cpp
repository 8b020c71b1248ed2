// The string grid's cell stream read back: the exact bytes of the save range, a whole grid with
// its sizes, texts, properties, merges and every kind of graphic and payload, a block put at a
// point, streams of the whole grid read away from the corner, hidden columns, streams another
// program could hand over (forged counts, unknown properties, cells and merges outside the grid,
// control references, pictures that do not decode), binary files and progress.
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/component_records.h"
#include "grid/foundation/file_picture.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/controls/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using namespace std::string_literals;

class TNodeGrid : public TRecordingGrid {
public:
    using TExtStringGrid::FNumNodes;
    using TExtStringGrid::GetCellGraphic;
    using TExtStringGrid::GetCellType;
    using TRecordingGrid::TRecordingGrid;
};

std::string Short(const std::string& S) { return std::string(1, char(S.size())) + S; }

std::string Saved(TExtStringGrid& G)
{
    TMemoryStream stream;
    G.SaveToBinStream(&stream);
    return std::string(stream.Bytes());
}

void Load(TExtStringGrid& G, const std::string& Bytes, TPoint At = {0, 0})
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.SetPosition(0);
    if (At.X == 0 && At.Y == 0)
        G.LoadFromBinStream(&stream);
    else
        G.LoadAtPointFromBinStream(At, &stream);
}

// A stream made record by record: the header, then each cell's records.
struct TStreamMaker {
    std::string Bytes;
    TRecordWriter W{Bytes};

    TStreamMaker& Header(Integer Cols, Integer Rows, bool Full, const std::u16string& Widths = u"")
    {
        W.Begin("TGridPropIO");
        W.WriteInteger("ColCount", Cols);
        W.WriteInteger("RowCount", Rows);
        if (!Widths.empty()) W.WriteString("ColWidths", Widths);
        W.WriteBoolean("FullGrid", Full);
        W.WriteInteger("ID", 0);
        W.End();
        return *this;
    }
    TStreamMaker& Cell(Integer Col, Integer Row, const std::u16string& Text, bool HasProp = false)
    {
        W.Begin("TGridCellIO");
        W.WriteInteger("Col", Col);
        W.WriteInteger("Row", Row);
        if (!Text.empty()) W.WriteString("Cell", Text);
        W.WriteBoolean("HasProp", HasProp);
        W.End();
        return *this;
    }
    // A properties record of the named values only.
    TStreamMaker& Properties(const std::function<void(TRecordWriter&)>& Values, bool HasGraphic = false)
    {
        W.Begin("TGridCellPropIO");
        Values(W);
        W.WriteBoolean("HasGraphic", HasGraphic);
        W.End();
        return *this;
    }
};

class GridBinStream : public ::testing::Test {
protected:
    GridBinStream()
    {
        for (TExtStringGrid* g : {&source, &target}) {
            g->SetColCount(4);
            g->SetRowCount(4);
            g->SetDefaultColWidth(64);
            g->SetDefaultRowHeight(24);
        }
    }
    static std::string Texts(TExtStringGrid& G) { return StoredTexts(G); }

    THarness h;
    ScratchDir dir{"grid_bin_stream"};
    TNodeGrid source{nullptr};
    TNodeGrid target{nullptr};
};

TEST_F(GridBinStream, TheSaveRangeIsWrittenCellByCell)
{
    source.SetColCount(2);
    source.SetRowCount(2);
    source.SetColWidths(1, 300);
    source.SetGridCell(0, 0, u"a");
    source.SetGridCell(1, 1, u"\u00e9a");
    const std::string header = "TPF0"s + Short("TGridPropIO") + "\x00"s + Short("ColCount") + "\x02\x02"s +
                               Short("RowCount") + "\x02\x02"s + Short("ColWidths") + "\x06\x06" "64,300"s +
                               Short("RowHeights") + "\x06\x05" "24,24"s + Short("FullGrid") + "\x09"s + Short("ID") +
                               "\x02\x00"s + "\x00\x00"s;
    const auto cell = [](int Col, int Row, const std::string& Text) {
        return "TPF0"s + Short("TGridCellIO") + "\x00"s + Short("Col") + "\x02"s + char(Col) + Short("Row") + "\x02"s +
               char(Row) + (Text.empty() ? ""s : Short("Cell") + Text) + Short("HasProp") + "\x08"s + "\x00\x00"s;
    };
    EXPECT_EQ(Saved(source), header + cell(0, 0, "\x06\x01" "a"s) + cell(1, 0, "") + cell(0, 1, "") +
                                 cell(1, 1, "\x14\x03\x00\x00\x00\xC3\xA9" "a"s));
    EXPECT_EQ(source.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 2 -1"}));
}

// What a whole grid holds comes back in a grid of other sizes, and written again gives the same
// bytes.
TEST_F(GridBinStream, AWholeGridComesBackWithEverythingItCarries)
{
    TBitmap picture(3, 2);
    picture.ScanLine(0)[2] = 0xFF;  // a red first pixel
    const std::string bmpFile = (dir / "file.bmp").string();
    picture.SaveToFile(Utf8ToString(bmpFile));

    source.SetColWidths(2, 90);
    source.SetRowHeights(3, 40);
    source.SetGridCell(0, 0, u"top");
    source.SetGridCell(3, 3, u"\U0001F600 last");
    source.SetColors(1, 0, TColor(0x123456));
    source.SetColorsTo(1, 0, clRed);
    source.SetFontNames(1, 0, u"Courier New");
    source.SetFontStyles(1, 0, fsBold | fsItalic);
    source.SetFontSizes(1, 0, 13);
    source.SetFontColors(1, 0, clNavy);
    source.SetAlignments(1, 0, taRightJustify);
    source.SetReadOnly(1, 0, true);
    TCellProperties* p = source.GetCellProperties(1, 0);
    p->SetVAlignment(vtaCenter);
    p->GradientDirection = GradientHorizontal;
    p->Editor = edSpinEdit;
    p->BorderWidth = 2;
    p->BorderColor = clGreen;
    p->BrushStyle = bsCross;
    p->SetWordWrap(false);
    source.MergeCells(2, 0, 2, 2);
    source.SetGridCell(2, 0, u"merged");
    source.CreateBitmap(0, 1, true, haRight, vaBottom)->Assign(&picture);
    source.CreateIcon(1, 1, haCenter, vaCenter)->Assign(&picture);
    source.AddNode(2, 2);
    source.AddCheckBox(1, 2, true, false);
    TStrings* radio = source.CreateRadio(2, 2, 1, 1);
    radio->Add(u"one");
    radio->Add(u"tw\u00f6");
    source.CreateCellGraphic(3, 2)->SetMultiImage(3, 2, 0, haLeft, vaTop, nullptr);
    source.GetCellGraphic(3, 2)->IntList()->Add(4);
    source.GetCellGraphic(3, 2)->IntList()->Add(-1);
    source.CreatePicture(0, 3, false, StretchWithAspectRatio, 2, haLeft, vaTop)->SetGraphic(&picture);
    source.CreateFilePicture(1, 3, false, Stretch, 0, haLeft, vaTop)->SetFilename(Utf8ToString(bmpFile));
    source.CreateBitButton(2, 3, 20, 10, u"Go", haLeft, vaTop)->Assign(&picture);
    source.AddProgress(3, 3, clBlue, clWhite);
    source.AddComment(1, 0, u"note");

    target.SetColCount(7);
    target.SetRowCount(2);
    target.SetGridCell(6, 1, u"gone");
    target.SetColors(5, 0, clRed);
    const std::string bytes = Saved(source);
    Load(target, bytes);
    EXPECT_EQ(Saved(target), bytes);
    EXPECT_EQ(target.ColCount(), 4);
    EXPECT_EQ(target.RowCount(), 4);
    EXPECT_EQ(target.GetGridCell(6, 1), u"") << "the grid was cleared";
    EXPECT_FALSE(target.CellHasProperties(5, 0));
    EXPECT_EQ(target.ColWidths(2), 90);
    EXPECT_EQ(target.RowHeights(3), 40);
    EXPECT_EQ(target.GetCellEx(3, 3), u"\U0001F600 last");
    EXPECT_EQ(target.GetColors(1, 0), TColor(0x123456));
    EXPECT_EQ(target.GetColorsTo(1, 0), clRed);
    EXPECT_EQ(target.GetFontNames(1, 0), u"Courier New");
    EXPECT_EQ(target.GetFontStyles(1, 0), fsBold | fsItalic);
    const TCellProperties* q = target.GetGridObject(1, 0);
    EXPECT_EQ(q->GradientDirection, GradientHorizontal);
    EXPECT_EQ(q->Editor, edSpinEdit);
    EXPECT_EQ(q->VAlignment(), vtaCenter);
    EXPECT_FALSE(q->WordWrap());
    EXPECT_EQ(q->OwnerCol, 1);
    EXPECT_TRUE(target.IsMergedCell(3, 1));
    EXPECT_EQ(target.BaseCell(3, 1), Point(2, 0));
    EXPECT_EQ(target.GetCellEx(3, 1), u"merged");
    EXPECT_EQ(target.GetGridCell(3, 1), u"") << "a merged cell's text goes to its base cell";
    const TBitmap* bitmap = target.GetCellGraphic(0, 1)->Bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->PixelColor(0, 0), clRed);
    EXPECT_EQ(target.GetCellGraphic(0, 1)->CellHAlign, haRight);
    EXPECT_EQ(target.GetCellGraphic(1, 1)->CellIcon()->Width(), 3);
    EXPECT_EQ(target.GetRadioStrings(2, 2)->Text(), u"one\r\ntw\u00f6\r\n");
    EXPECT_EQ(target.GetCellImages(3, 2)->StrValue(), u"4,-1");
    EXPECT_EQ(target.GetPicture(0, 3)->Graphic()->ClassName(), u"TBitmap");
    EXPECT_EQ(target.GetPicture(0, 3)->Height(), 2);
    EXPECT_EQ(target.GetFilePicture(1, 3)->Filename(), Utf8ToString(bmpFile));
    EXPECT_EQ(target.GetFilePicture(1, 3)->Width(), 3);
    EXPECT_EQ(target.GetCellType(2, 3), ctBitButton);
    EXPECT_TRUE(target.IsChecked(1, 2));
    EXPECT_EQ(target.GetComment(1, 0), u"note");
    EXPECT_EQ(target.GetCellType(3, 3), ctProgress);
    EXPECT_EQ(target.GetCellType(0, 2), ctNode);
    EXPECT_EQ(target.FNumNodes, 1) << "the outline nodes counted again";

    // Read in place without the recount, a block of the same bytes lands where it was.
    TNodeGrid other(nullptr);
    other.SetColCount(4);
    other.SetRowCount(4);
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.SetPosition(0);
    other.LoadAtPointFromBinStream({0, 0}, &stream);
    EXPECT_EQ(other.FNumNodes, 0);
    EXPECT_EQ(stream.Position(), stream.Size());
}

// The rows of an outline block keep their level without properties in column 0; they are written
// as the properties that held it, so the bytes are those of a grid whose rows have them, and a
// reader gets every level back.
TEST_F(GridBinStream, AnOutlinesLevelsAreWrittenAsTheRowsProperties)
{
    TNodeGrid made(nullptr);
    made.SetColCount(4);
    made.SetDefaultColWidth(64);
    made.SetDefaultRowHeight(24);
    for (TNodeGrid* g : {&source, &made}) {
        g->SetRowCount(5);
        g->SetFontColors(2, 3, clNavy);
        g->AddNode(1, 3);
        g->AddNode(2, 2);
    }
    for (Integer r = 1; r <= 3; ++r) made.GetCellProperties(0, r);
    const std::string bytes = Saved(source);
    EXPECT_EQ(bytes, Saved(made));
    EXPECT_FALSE(source.CellHasProperties(0, 3)) << "saving made none";
    target.SetRowCount(5);
    Load(target, bytes);
    std::vector<Integer> levels;
    for (Integer r = 0; r < 5; ++r) levels.push_back(target.GetCellProperties(0, r)->NodeLevel);
    EXPECT_EQ(levels, (std::vector<Integer>{0, 1, 2, 2, 0}));
}

// A stream carries the displayed rows alone: a node is written with the rows of its block that
// are written with it, so that a reader's node holds exactly those and no row that followed the
// block. Rows a contracted node hid, rows the user hid inside a block, and a block of span 0 that
// ends at a hidden node row (read back, span 0 would reach the next node written) alike.
TEST_F(GridBinStream, ANodeHoldsOnlyTheRowsWrittenWithIt)
{
    const struct {
        const char* Name;
        std::function<void(TNodeGrid&)> Outline;
        Integer Span, SubNodes;
        std::string AfterContracting;  // column 1 of the rows read back, node 1 contracted
    } cases[] = {
        {"contracted over a sub-node",
         [](TNodeGrid& G) {
             G.AddNode(1, 4);
             G.AddNode(2, 2);
             G.UpdateSubNodeCount(1, 1);
             G.AddNode(5, 2);
             G.SetNodeState(1, true);
         },
         1, 0, "h/1/5/6/7"},
        {"a row the user hid in the block",
         [](TNodeGrid& G) {
             G.AddNode(1, 4);
             G.HideRow(3);
         },
         3, 0, "h/1/5/6/7"},
        {"span 0 ending at a hidden node row",
         [](TNodeGrid& G) {
             G.AddNode(1, 0);
             G.AddNode(3, 0);
             G.HideRow(3);
         },
         2, 0, "h/1/4/5/6/7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeGrid from(nullptr), to(nullptr);
        from.SetColCount(2);
        from.SetRowCount(8);
        from.SetGridCell(1, 0, u"h");
        for (Integer r = 1; r < 8; ++r) from.SetGridCell(1, r, IntToStr(r));
        c.Outline(from);
        const bool contracted = from.GetNodeState(1);
        Load(to, Saved(from));
        EXPECT_EQ(to.GetNodeSpan(1), c.Span);
        EXPECT_EQ(to.GetSubNodeCount(1), c.SubNodes);
        EXPECT_EQ(to.GetNodeState(1), contracted) << "the state stays as it was";
        to.SetNodeState(1, false);
        to.SetNodeState(1, true);
        std::string shown;
        for (Integer r = 0; r < to.RowCount(); ++r) shown += (r > 0 ? "/" : "") + StringToUtf8(to.GetCellEx(1, r));
        EXPECT_EQ(shown, c.AfterContracting);
    }

    // A rectangle that cuts a block off carries the rows inside it.
    source.AddNode(1, 3);
    TMemoryStream block;
    source.SaveRectToBinStream({0, 1, 3, 2}, &block);
    Load(target, std::string(block.Bytes()), {0, 1});
    EXPECT_EQ(target.GetNodeSpan(1), 2);
}

// A merge with its last or a middle row hidden is written with the rows it shows now: read back
// it covers those, and the row written after them stays a cell of its own.
TEST_F(GridBinStream, AMergeIsWrittenWithTheRowsItCoversNow)
{
    for (const Integer hidden : {3, 2}) {
        SCOPED_TRACE(hidden);
        TNodeGrid from(nullptr), to(nullptr);
        from.SetColCount(4);
        from.SetRowCount(6);
        for (Integer r = 0; r < 6; ++r) from.SetGridCell(1, r, IntToStr(r));
        from.MergeCells(1, 1, 2, 3);
        from.HideRow(hidden);
        Load(to, Saved(from));
        EXPECT_EQ(to.FullCell(1, 1), (TRect{1, 1, 2, 2}));
        EXPECT_EQ(to.BaseCell(2, 2), Point(1, 1));
        EXPECT_EQ(to.GetCellEx(1, 3), u"4");
        EXPECT_FALSE(to.IsMergedCell(1, 3));
    }
}

// A merge that rows moved or inserted inside it cut short is read back as short as it shows: the
// cells it no longer covers stay cells of their own.
TEST_F(GridBinStream, AMergeCutShortByRowChangesReadsBackAsItShows)
{
    const struct {
        const char* What;
        std::function<void(TNodeGrid&)> Change;
    } cases[] = {
        {"a row inserted inside", [](TNodeGrid& G) { G.InsertRows(3, 1, true); }},
        {"a row moved inside", [](TNodeGrid& G) { G.MoveRow(2, 3); }},
        {"two rows swapped across it", [](TNodeGrid& G) { G.SwapRows(2, 6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid from(nullptr), to(nullptr);
        from.SetColCount(4);
        from.SetRowCount(8);
        for (Integer r = 0; r < 8; ++r) from.SetGridCell(1, r, IntToStr(r));
        from.MergeCells(1, 1, 2, 4);
        c.Change(from);
        Load(to, Saved(from));
        for (Integer r = 0; r < 8; ++r)
            for (Integer col = 1; col <= 2; ++col) {
                SCOPED_TRACE(std::to_string(col) + "," + std::to_string(r));
                EXPECT_EQ(to.IsMergedCell(col, r), from.IsMergedCell(col, r));
                EXPECT_EQ(to.BaseCell(col, r), from.BaseCell(col, r));
                EXPECT_EQ(to.FullCell(col, r), from.FullCell(col, r));
            }
    }
}

// A rectangle that starts inside a node's block leaves that node out: its rows are written at the
// level the rectangle gives them, so that read back no row keeps a depth no node explains, and a
// node written with them keeps its own. Put inside a node's block of a grid, the rows take that
// node's depth on.
TEST_F(GridBinStream, ARectangleInsideANodesBlockWritesTheLevelsItGives)
{
    // A node at 1 over rows 1..5 and a sub-node at 3 over rows 3..4; rows 6 and 7 outside both.
    source.SetColCount(2);
    source.SetRowCount(9);
    for (Integer r = 0; r < 9; ++r) source.SetGridCell(1, r, IntToStr(r));
    source.AddNode(1, 5);
    source.AddNode(3, 2);
    const auto levels = [](TNodeGrid& G, Integer From, Integer To) {
        std::vector<Integer> found;
        for (Integer r = From; r <= To; ++r) found.push_back(G.GetCellProperties(0, r)->NodeLevel);
        return found;
    };
    const struct {
        const char* What;
        Integer Top;
        std::vector<Integer> Levels;  // of the rectangle's rows Top .. Top + 3, read back
    } cases[] = {
        {"below both node rows", 4, {0, 0, 0, 0}},
        {"from the sub-node's row", 3, {1, 1, 0, 0}},
        {"from the node's row", 1, {1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TMemoryStream block;
        source.SaveRectToBinStream({0, c.Top, 1, c.Top + 3}, &block);
        TNodeGrid plain(nullptr);
        plain.SetColCount(2);
        plain.SetRowCount(6);
        Load(plain, std::string(block.Bytes()), {0, 1});
        EXPECT_EQ(levels(plain, 1, 4), c.Levels);
        EXPECT_EQ(plain.GetCellEx(1, 1), IntToStr(c.Top));
    }
    // Into a grid whose node at 1 holds rows 1..6: the sub-node's rows put at 2 lie inside it.
    TNodeGrid outlined(nullptr);
    outlined.SetColCount(2);
    outlined.SetRowCount(9);
    outlined.AddNode(1, 6);
    TMemoryStream block;
    source.SaveRectToBinStream({0, 3, 1, 6}, &block);
    Load(outlined, std::string(block.Bytes()), {0, 2});
    EXPECT_EQ(levels(outlined, 1, 7), (std::vector<Integer>{1, 2, 2, 1, 1, 1, 0}));
    EXPECT_EQ(outlined.GetNodeSpan(2), 2);
}

TEST_F(GridBinStream, ABlockKeepsItsShapeWhereverItIsPut)
{
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 4; ++c) source.SetGridCell(c, r, IntToStr(c) + IntToStr(r));
    TMemoryStream block;
    source.SaveRectToBinStream({1, 1, 2, 2}, &block);
    Load(target, std::string(block.Bytes()), {2, 1});
    EXPECT_EQ(Texts(target), "4x4:|||/||11|21/||12|22/|||");
    target.Clear();
    Load(target, std::string(block.Bytes()), {0, 3});
    EXPECT_EQ(Texts(target), "4x4:|||/|||/|||/11|21||") << "the part beyond the grid is passed over";

    // Positions kept in 16 bits wrap together: a block across column 65535 stays whole.
    TExtStringGrid wide(nullptr);
    wide.SetColCount(65540);
    wide.SetRowCount(2);
    wide.SetGridCell(65535, 1, u"a");
    wide.SetGridCell(65536, 1, u"b");
    TMemoryStream across;
    wide.SaveRectToBinStream({65535, 1, 65536, 1}, &across);
    target.Clear();
    Load(target, std::string(across.Bytes()), {1, 2});
    EXPECT_EQ(Texts(target), "4x4:|||/|||/|a|b|/|||");
}

// A grid of more rows than 16 bits count comes back whole: each cell where the rectangle's order
// puts it takes that place.
TEST_F(GridBinStream, GridsBeyondSixteenBitsComeBackInOrder)
{
    source.SetColCount(2);
    source.SetRowCount(66000);
    for (const Integer r : {0, 65535, 65536, 65999}) source.SetGridCell(1, r, IntToStr(r));
    Load(target, Saved(source));
    EXPECT_EQ(target.RowCount(), 66000);
    for (const Integer r : {0, 65535, 65536, 65999}) EXPECT_EQ(target.GetGridCell(1, r), IntToStr(r));
    TMemoryStream block;
    source.SaveRectToBinStream({1, 65530, 1, 65540}, &block);
    target.Clear();
    Load(target, std::string(block.Bytes()), {0, 100});
    EXPECT_EQ(target.GetGridCell(0, 105), u"65535");
    EXPECT_EQ(target.GetGridCell(0, 106), u"65536");
}

// A stream of the whole grid read away from the corner, or written without the fixed cells, makes
// the grid large enough for every cell at its own place.
TEST_F(GridBinStream, AWholeGridReadAwayFromTheCornerFitsEveryCell)
{
    source.SetFixedCols(1);
    source.SetFixedRows(1);
    source.SetColWidths(1, 11);
    source.SetColWidths(3, 33);
    for (Integer c = 0; c < 4; ++c) source.SetGridCell(c, 3, u"r" + IntToStr(c));
    source.SaveFixedCells = false;
    target.SetColCount(2);
    target.SetRowCount(2);
    Load(target, Saved(source));
    EXPECT_EQ(Texts(target), "4x4:|||/|||/|||/|r1|r2|r3");
    EXPECT_EQ(target.ColWidths(1), 11) << "widths from the stream's first column on";
    EXPECT_EQ(target.ColWidths(3), 33);

    source.SaveFixedCells = true;
    target.SetColCount(2);
    target.SetRowCount(2);
    Load(target, Saved(source), {2, 1});
    EXPECT_EQ(target.ColCount(), 6);
    EXPECT_EQ(target.RowCount(), 5);
    EXPECT_EQ(target.GetGridCell(5, 4), u"r3");
    EXPECT_EQ(target.ColWidths(5), 33);
}

// Saving a grid's cells and loading them back, and copying them to the clipboard and pasting
// them back, put every cell where it was, whichever fixed rows and columns the grid has and
// whichever of them the save range takes: the stream's whole-grid flag must agree with where its
// cells start. Every cell the range leaves out stays empty after the grid was cleared.
TEST_F(GridBinStream, EveryCellComesBackWhereItWasWhateverFixedCellsAreSaved)
{
    const auto round = [](TExtStringGrid& G, bool Clipboard) {
        if (Clipboard) {
            G.CopyToClipBoard();
            G.Clear();
            G.PasteFromClipboard();
            return;
        }
        const std::string bytes = Saved(G);
        G.Clear();
        Load(G, bytes);
    };
    // Two fixed columns against one fixed row, so that a row and a column mixed up show.
    for (unsigned options = 0; options < 128; ++options) {
        const Integer fixedCols = options & 1 ? 2 : 0, fixedRows = options & 2 ? 1 : 0;
        const Integer footers = options & 4 ? 1 : 0, rightCols = options & 8 ? 1 : 0;
        for (const bool clipboard : {false, true}) {
            TExtStringGrid g(nullptr);
            g.Navigation()->AllowFmtClipboard = true;
            // The paste writes every cell, the fixed ones and a grid without editing too.
            g.Navigation()->AllowClipboardAlways = true;
            g.SetColCount(6);
            g.SetRowCount(5);
            g.SetFixedCols(fixedCols);
            g.SetFixedRows(fixedRows);
            g.SetFixedFooters(footers);
            g.SetFixedRightCols(rightCols);
            g.SaveFixedCells = options & 16;
            g.SaveFixedRows = options & 32;
            g.SaveFixedCols = options & 64;
            for (Integer r = 0; r < 5; ++r)
                for (Integer c = 0; c < 6; ++c) g.SetGridCell(c, r, IntToStr(c) + u"," + IntToStr(r));
            const TGridRect saved{g.SaveStartCol(), g.SaveStartRow(), g.SaveEndCol(), g.SaveEndRow()};
            round(g, clipboard);
            SCOPED_TRACE("fixed cols " + std::to_string(fixedCols) + ", rows " + std::to_string(fixedRows) +
                         ", footers " + std::to_string(footers) + ", right cols " + std::to_string(rightCols) +
                         ", saving cells " + std::to_string(g.SaveFixedCells) + ", rows " +
                         std::to_string(g.SaveFixedRows) + ", cols " + std::to_string(g.SaveFixedCols) +
                         (clipboard ? ", copy and paste" : ", save and load"));
            ASSERT_EQ(g.ColCount(), 6);
            ASSERT_EQ(g.RowCount(), 5);
            for (Integer r = 0; r < 5; ++r)
                for (Integer c = 0; c < 6; ++c) {
                    const bool inside = c >= saved.Left && c <= saved.Right && r >= saved.Top && r <= saved.Bottom;
                    ASSERT_EQ(g.GetGridCell(c, r), inside ? IntToStr(c) + u"," + IntToStr(r) : String())
                        << "cell " << c << "," << r;
                }
        }
    }
}

// A grid of its fixed and footer rows alone, saved without them, writes a stream of no cell:
// read back, into itself or into a grid holding data rows, the grid keeps its columns and the
// rows around the empty save range, the fixed and footer rows with their settings. Sized to the
// stream's counts alone, it fell to a single cell whose one row was still counted a footer.
TEST_F(GridBinStream, AnEmptySaveRangeKeepsTheRowsAndColumnsAroundIt)
{
    const struct {
        const char* Name;
        Integer FixedRows, Footers, TargetRows;  // TargetRows 0: read into the grid saved
        bool Hidden;
    } cases[] = {
        {"header and footer", 1, 1, 0, false},
        {"two headers and two footers", 2, 2, 0, false},
        {"footer alone", 0, 1, 0, false},
        {"into a grid holding data rows", 1, 1, 6, false},
        {"hidden column saved", 1, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto make = [&c](TExtStringGrid& G, Integer Rows) {
            G.SetColCount(4);
            G.SetFixedCols(1);
            G.SetRowCount(Rows);
            G.SetFixedRows(c.FixedRows);
            G.SetFixedFooters(c.Footers);
            G.SaveFixedCells = false;
            if (!c.Hidden) return;
            G.HideColumn(2);
            G.SaveHiddenCells = true;
        };
        TExtStringGrid source(nullptr);
        make(source, c.FixedRows + c.Footers);
        const std::string bytes = Saved(source);
        ASSERT_TRUE(ReadCellStream(bytes).Cells.empty());
        TExtStringGrid other(nullptr);
        if (c.TargetRows > 0) make(other, c.TargetRows);
        TExtStringGrid& target = c.TargetRows > 0 ? other : source;
        Load(target, bytes);
        EXPECT_EQ(target.RowCount(), c.FixedRows + c.Footers);
        EXPECT_EQ(target.ColCount(), c.Hidden ? 3 : 4);
        EXPECT_EQ(target.TotalColCount(), 4);
        EXPECT_EQ(target.FixedRows(), c.FixedRows);
        EXPECT_EQ(target.FixedFooters(), c.Footers);
        EXPECT_EQ(target.FixedCols(), 1);
    }
}

// A grid whose data columns are all hidden writes a stream of no cell, whose header still counts
// its rows and lists their heights (streams written before say the same): read back, the rows
// come back below the fixed ones, with their heights, and a stream of no row brings its columns'
// widths back in their places.
TEST_F(GridBinStream, ASaveRangeWithoutACellKeepsItsRowsAndSizes)
{
    const auto make = [](TExtStringGrid& G, Integer Rows) {
        G.SetColCount(3);
        G.SetRowCount(Rows);
        G.SetFixedCols(1);
        G.SetFixedRows(1);
        G.SetFixedRightCols(1);
        G.SaveFixedCells = false;
        G.SetDefaultRowHeight(24);
        G.SetDefaultColWidth(64);
    };
    TExtStringGrid noColumn(nullptr);
    make(noColumn, 3);
    noColumn.SetRowHeights(2, 40);
    noColumn.HideColumn(1);
    const std::string bytes = Saved(noColumn);
    ASSERT_TRUE(ReadCellStream(bytes).Cells.empty());
    for (const Integer targetRows : {0, 2, 6}) {
        SCOPED_TRACE(targetRows == 0 ? std::string("into itself")
                                     : "into a grid of " + std::to_string(targetRows) + " rows");
        TExtStringGrid other(nullptr);
        make(other, std::max(targetRows, 2));
        other.HideColumn(1);
        TExtStringGrid& to = targetRows == 0 ? noColumn : other;
        Load(to, bytes);
        EXPECT_EQ(to.RowCount(), 3);
        EXPECT_EQ(to.FixedRows(), 1);
        EXPECT_EQ(to.ColCount(), 2);
        EXPECT_EQ(std::vector<Integer>({to.RowHeights(0), to.RowHeights(1), to.RowHeights(2)}),
                  std::vector<Integer>({24, 24, 40}));
    }

    // A stream from elsewhere that claims more rows than it lists heights for gets those it lists.
    TStreamMaker forged;
    forged.W.Begin("TGridPropIO");
    forged.W.WriteInteger("ColCount", 0);
    forged.W.WriteInteger("RowCount", 3000000);
    forged.W.WriteString("RowHeights", u"30,30");
    forged.W.WriteBoolean("FullGrid", true);
    forged.W.End();
    Load(noColumn, forged.Bytes);
    EXPECT_EQ(noColumn.RowCount(), 3);
    EXPECT_EQ(noColumn.RowHeights(2), 30);

    // Fixed and footer rows alone: no row is written, but every column's width is.
    TExtStringGrid noRow(nullptr);
    make(noRow, 2);
    noRow.SetFixedFooters(1);
    noRow.SetColWidths(1, 100);
    TExtStringGrid other(nullptr);
    make(other, 2);
    other.SetFixedFooters(1);
    Load(other, Saved(noRow));
    EXPECT_EQ(other.ColCount(), 3);
    EXPECT_EQ(std::vector<Integer>({other.ColWidths(0), other.ColWidths(1), other.ColWidths(2)}),
              std::vector<Integer>({64, 100, 64}));
}

// Columns are named as shown, each cell taken from and put at its real column; SaveHiddenCells
// takes the real columns, hidden ones included.
TEST_F(GridBinStream, HiddenColumnsAreReadAndWrittenAsShown)
{
    for (Integer c = 0; c < 4; ++c) source.SetGridCell(c, 1, IntToStr(c) + u"1");
    source.HideColumn(2);
    TMemoryStream shown;
    source.SaveRectToBinStream({1, 1, 2, 1}, &shown);
    const TCellStream s = ReadCellStream(shown.Bytes());
    ASSERT_EQ(s.Cells.size(), 2u);
    EXPECT_EQ(s.Cells[1].Cell.Find("Col")->Int, 2);
    EXPECT_EQ(s.Cells[1].Cell.Find("Cell")->Text, u"31");
    EXPECT_EQ(ReadCellStream(Saved(source)).Header.Find("ColCount")->Int, 3);

    target.HideColumn(1);
    Load(target, std::string(shown.Bytes()), {1, 2});
    EXPECT_EQ(Texts(target), "3x4:|||/|||/||11|31/|||") << "displayed 1 and 2 are real 2 and 3";

    source.SaveHiddenCells = true;
    const TCellStream all = ReadCellStream(Saved(source));
    EXPECT_EQ(all.Header.Find("ColCount")->Int, 4);
    EXPECT_EQ(all.Header.Find("FullGrid")->Type, vaTrue);
    EXPECT_EQ(all.Cells[6].Cell.Find("Cell")->Text, u"21");
    TExtStringGrid plain(nullptr);
    plain.SaveHiddenCells = true;
    Load(plain, Saved(source));
    EXPECT_EQ(Texts(plain), "4x4:|||/01|11|21|31/|||/|||");
}

// Streams from elsewhere are checked whole before the grid changes; what they say about sizes
// and places is held to the grid and to what they carry.
TEST_F(GridBinStream, StreamsFromElsewhereAreHeldToTheGrid)
{
    target.SetGridCell(1, 1, u"kept");
    const std::string before = Texts(target);
    const struct {
        std::string Bytes;
        const char* Why;
    } bad[] = {
        {"", "no header"},
        {"TPF1"s + Short("TGridPropIO") + "\x00\x00\x00"s, "no signature"},
        {TStreamMaker().Header(2, 2, false).Bytes + "TPF0"s + Short("TGridCellIO") + "\x00"s + Short("Colour") +
             "\x02\x01\x00\x00"s,
         "a property the class does not have"},
        {TStreamMaker().Header(2, 2, false).Bytes + "TPF0"s + Short("TGridCellIO") + "\x00"s + Short("Col") +
             "\x09\x00\x00"s,
         "a Boolean for a number"},
        {TStreamMaker()
             .Header(2, 2, false)
             .Cell(0, 0, u"x", true)
             .Properties([](TRecordWriter& W) { W.WriteIdent("CellProperties.Alignment", "taJustify"); })
             .Bytes,
         "an enumeration value it does not know"},
        {TStreamMaker().Header(2, 2, true, u"10,9999999").Cell(0, 0, u"x").Cell(1, 0, u"y").Bytes, "a width out of range"},
        {TStreamMaker().Header(2, 2, false).Cell(0, 0, u"x").Bytes + "TPF0"s + Short("TGridCellIO"), "cut short"},
    };
    for (const auto& c : bad) {
        TMemoryStream stream;
        stream.WriteBuffer(c.Bytes);
        stream.SetPosition(0);
        EXPECT_THROW(target.LoadAtPointFromBinStream({0, 0}, &stream), EReadError) << c.Why;
        EXPECT_EQ(stream.Position(), 0) << c.Why;
        EXPECT_EQ(Texts(target), before) << c.Why;
    }
    TMemoryStream notNumber;
    notNumber.WriteBuffer(TStreamMaker().Header(2, 2, true, u"10,x").Cell(0, 0, u"x").Cell(1, 0, u"y").Bytes);
    notNumber.SetPosition(0);
    EXPECT_THROW(target.LoadFromBinStream(&notNumber), EConvertError);
    EXPECT_EQ(Texts(target), before);

    // A header that claims millions of cells sizes the grid by the cells it carries.
    Load(target, TStreamMaker().Header(5000000, 3000000, true).Cell(0, 0, u"a").Cell(1, 1, u"b").Bytes);
    EXPECT_EQ(Texts(target), "2x2:a|/|b");
    // A block near the grid's edge: what falls outside is passed over.
    target.SetColCount(4);
    target.SetRowCount(4);
    Load(target, TStreamMaker().Header(3, 1, false).Cell(7, 9, u"p").Cell(8, 9, u"q").Cell(9, 9, u"r").Bytes, {2, 3});
    EXPECT_EQ(target.GetGridCell(2, 3), u"p");
    EXPECT_EQ(target.GetGridCell(3, 3), u"q");
    EXPECT_EQ(target.TotalColCount(), 4);
}

TEST_F(GridBinStream, MergesAndObjectReferencesStayInsideTheGrid)
{
    // A merge reaching past the grid is cut at its edge; a cell of a merge whose base lies
    // outside is a cell of its own again.
    Load(target,
         TStreamMaker()
             .Header(2, 1, false)
             .Cell(0, 0, u"base", true)
             .Properties([](TRecordWriter& W) {
                 W.WriteInteger("CellProperties.CellSpanX", 50);
                 W.WriteInteger("CellProperties.CellSpanY", 1000);
                 W.WriteInteger("CellProperties.CellObject", 0x12345678);
             })
             .Cell(1, 0, u"orphan", true)
             .Properties([](TRecordWriter& W) {
                 W.WriteBoolean("CellProperties.IsBaseCell", false);
                 W.WriteInteger("CellProperties.CellSpanX", 40);
                 W.WriteInteger("CellProperties.CellSpanY", 0);
             })
             .Bytes,
         {2, 2});
    // Cut to two columns and two rows; the cell beside the base is read as a cell of its own, so
    // the merge covers the base's column alone, claiming no cell that answers for itself.
    EXPECT_EQ(target.GetGridObject(2, 2)->CellSpanX, 1);
    EXPECT_EQ(target.CellSpan(2, 2), Point(0, 1));
    EXPECT_EQ(target.GetGridObject(2, 2)->CellObject, nullptr) << "a number is never an object";
    EXPECT_TRUE(target.IsBaseCell(3, 2)) << "its base would lie outside the grid";
    EXPECT_EQ(target.GetGridCell(3, 2), u"orphan");

    // A control is looked up by owner and name on the grid's form; the grid itself, a control
    // that holds it and names that are not there are passed over.
    TForm form(nullptr);
    form.SetName(u"Main");
    auto* holder = new TPanel(&form);
    holder->SetName(u"Holder");
    holder->SetParent(&form);
    auto* grid = new TNodeGrid(&form);
    grid->SetName(u"Grid");
    grid->SetParent(holder);
    auto* button = new TButton(&form);
    button->SetName(u"Btn");
    button->SetParent(&form);
    const auto withControl = [](const std::string& Reference) {
        return TStreamMaker()
            .Header(1, 1, false)
            .Cell(0, 0, u"c", true)
            .Properties([&](TRecordWriter& W) { W.WriteIdent("CellProperties.Control", Reference); })
            .Bytes;
    };
    for (const char* reference : {"Main.Grid", "Main.Holder", "Main.Missing", "Other.Btn", "Main.Main", "Btn"}) {
        Load(*grid, withControl(reference), {1, 1});
        EXPECT_EQ(grid->GetCellControls(1, 1), nullptr) << reference;
    }
    EXPECT_EQ(grid->Parent(), holder);
    EXPECT_EQ(holder->Parent(), &form);
    Load(*grid, withControl("main.btn"), {1, 1});
    EXPECT_EQ(grid->GetCellControls(1, 1), button);
}

// A graphic's number (written by programs whose graphics keep one) is read and passed over: the
// grid's graphics keep no such number, and a record without it changes nothing either.
TEST_F(GridBinStream, AGraphicsNumberIsReadAndPassedOver)
{
    TStreamMaker maker;
    maker.Header(2, 1, false);
    for (const Integer value : {5, 0}) {
        maker.Cell(value != 0 ? 0 : 1, 0, u"v", true).Properties([](TRecordWriter&) {}, true);
        maker.W.Begin("TGridGraphicIO");
        maker.W.WriteIdent("CellGraphic.CellType", "ctCheckBox");
        if (value != 0) maker.W.WriteExtended("CellGraphic.CellValue", value);
        maker.W.WriteBoolean("CellGraphic.CellBoolean", value != 0);
        maker.W.End();
    }
    const TCellStream s = ReadCellStream(maker.Bytes);
    ASSERT_EQ(s.Cells.size(), 2u);
    EXPECT_DOUBLE_EQ(s.Cells[0].Graphic->Find("CellGraphic.CellValue")->Float, 5);
    EXPECT_EQ(s.Cells[1].Graphic->Find("CellGraphic.CellValue"), nullptr);
    Load(target, maker.Bytes, {1, 1});
    EXPECT_TRUE(target.IsChecked(1, 1));
    EXPECT_FALSE(target.IsChecked(2, 1));
    EXPECT_EQ(target.GetCellGraphic(2, 1)->CellValue, Point(0, 0));
}

// A turned cell of a stream from elsewhere takes its angle as the grid turns it (0 to 360), so that
// the painter and the printer, which take ten times the angle, never run past the Integer range.
TEST_F(GridBinStream, AStreamsTurnedCellsTakeTheirAnglesWithinATurn)
{
    const struct {
        Integer Stored, Read;
    } cases[] = {{90, 90}, {360, 360}, {720, 360}, {-90, 270}, {-720, 0}, {2000000005, 205}, {-2000000005, 155}};
    TStreamMaker maker;
    maker.Header(Integer(std::size(cases)), 1, false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        maker.Cell(Integer(i), 0, u"turned", true).Properties([](TRecordWriter&) {}, true);
        maker.W.Begin("TGridGraphicIO");
        maker.W.WriteIdent("CellGraphic.CellType", "ctRotated");
        maker.W.WriteInteger("CellGraphic.CellAngle", cases[i].Stored);
        maker.W.End();
    }
    target.SetColCount(Integer(std::size(cases)));
    Load(target, maker.Bytes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Integer angle = -1;
        EXPECT_TRUE(target.IsRotated(Integer(i), 0, angle));
        EXPECT_EQ(angle, cases[i].Read) << cases[i].Stored;
    }
}

// A picture whose data does not decode is dropped; its cell keeps the graphic.
TEST_F(GridBinStream, PicturesThatDoNotDecodeAreDropped)
{
    TBitmap pixels(2, 2);
    source.CreatePicture(1, 1, false, noStretch, 0, haLeft, vaTop)->SetGraphic(&pixels);
    source.CreateBitmap(2, 1, false, haLeft, vaTop)->Assign(&pixels);
    std::string bytes = Saved(source);
    // Spoil the first byte of each file's data ("B" of "BM"), keeping every length.
    bytes[bytes.find("\x07TBitmap") + 1 + 7 + 4] ^= 0x5A;
    bytes[bytes.find("Bitmap.Data") + 11 + 1 + 4 + 4] ^= 0x5A;
    Load(target, bytes);
    ASSERT_EQ(target.GetCellType(1, 1), ctPicture);
    EXPECT_EQ(target.GetPicture(1, 1)->Graphic(), nullptr);
    ASSERT_EQ(target.GetCellType(2, 1), ctBitmap);
    EXPECT_TRUE(target.GetBitmap(2, 1)->Empty());
}

TEST_F(GridBinStream, BinaryFilesHoldTheStreamWhole)
{
    source.SetGridCell(2, 3, u"in a file");
    source.SetColors(2, 3, clLime);
    const String file = Utf8ToString((dir / "cells.bin").string());
    source.SaveToBinFile(file);
    EXPECT_EQ(readBytes(dir / "cells.bin"), Saved(source));
    target.LoadFromBinFile(file);
    EXPECT_EQ(target.GetGridCell(2, 3), u"in a file");
    EXPECT_EQ(target.GetColors(2, 3), clLime);
    EXPECT_THROW(target.LoadFromBinFile(Utf8ToString((dir / "missing.bin").string())), EFOpenError);
}

TEST_F(GridBinStream, ALoadReportsItsProgressByRow)
{
    target.SetRowCount(10);
    std::vector<int16_t> progress;
    target.OnFileProgress = [&progress](TObject*, int16_t P) { progress.push_back(P); };
    TMemoryStream block;
    source.SaveRectToBinStream({0, 0, 1, 2}, &block);
    Load(target, std::string(block.Bytes()), {0, 4});
    EXPECT_EQ(progress, (std::vector<int16_t>{40, 50, 60}));
    EXPECT_EQ(target.Log, std::vector<std::string>{}) << "no change notice";
}

}  // namespace
}  // namespace gw::test
