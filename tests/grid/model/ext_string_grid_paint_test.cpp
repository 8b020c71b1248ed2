// The string grid's cell painter on the recording canvas: the calls it makes for text, fixed
// cells, selection, borders, check boxes, the sort indicator and the focus rectangle, and the
// order of its events.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/int_list.h"
#include "grid/model/background.h"
#include "grid/model/control_look.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/paint_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class ExtStringGridPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 600, 400);
        g = new TPaintGrid(form);
        g->SetParent(form);
        g->SetBounds(0, 0, 400, 250);
        g->SetDefaultColWidth(60);
        g->SetColor(clWhite);
        g->Select(1, 1, 1, 1);
    }
    void TearDown() override { delete form; }
    // The calls that painting one cell made.
    std::vector<TCanvasCall> Paint(Integer ACol, Integer ARow, TGridDrawState State = 0)
    {
        canvas.ClearCalls();
        g->PaintCell(canvas, ACol, ARow, g->CellRect(ACol, ARow), State);
        return canvas.Calls();
    }
    static std::vector<TCanvasCall> Named(const std::vector<TCanvasCall>& Calls, const std::string& Name)
    {
        std::vector<TCanvasCall> out;
        std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(out),
                     [&](const TCanvasCall& c) { return c.Name == Name; });
        return out;
    }
    // The one DrawText call that drew (not measured) the cell's text.
    static TCanvasCall TextCall(const std::vector<TCanvasCall>& Calls)
    {
        for (const TCanvasCall& c : Named(Calls, "DrawText"))
            if (!(c.Args[4] & DT_CALCRECT)) return c;
        ADD_FAILURE() << "no text drawn";
        return {};
    }
    THarness h;
    TForm* form = nullptr;
    TPaintGrid* g = nullptr;
    TRecordingCanvas canvas;
};

TEST_F(ExtStringGridPaint, PlainTextFlagsByWrapLinesEllipsisAndAlignment)
{
    struct Case {
        const char* Name;
        bool WW, Multi, Enh;
        TAlignment HA;
        TVAlignment VA;
        const char16_t* Text;
        Cardinal Flags;
        const char16_t* Shown;
    };
    constexpr Cardinal base = DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;
    const std::vector<Case> cases = {
        {"wrapped", true, false, false, taLeftJustify, vtaTop, u"a b", base | DT_WORDBREAK, u"a b"},
        {"wrapped with ellipsis", true, false, true, taLeftJustify, vtaTop, u"a b",
         base | DT_WORDBREAK | DT_END_ELLIPSIS, u"a b"},
        {"one line: only the first", false, false, false, taLeftJustify, vtaTop, u"one\r\ntwo", base | DT_SINGLELINE,
         u"one"},
        {"one line with ellipsis", false, false, true, taRightJustify, vtaCenter, u"x",
         base | DT_SINGLELINE | DT_END_ELLIPSIS | DT_RIGHT | DT_VCENTER, u"x"},
        {"multi-line cells keep their lines", false, true, false, taCenter, vtaBottom, u"one\r\ntwo",
         base | DT_WORDBREAK | DT_CENTER | DT_BOTTOM, u"one\r\ntwo"},
    };
    for (const Case& c : cases) {
        g->SetWordWrap(c.WW);
        g->Multilinecells = c.Multi;
        g->EnhTextSize = c.Enh;
        g->SetDefaultAlignment(c.HA);
        g->SetVAlignment(c.VA);
        g->SetCells(2, 2, c.Text);
        const TCanvasCall t = TextCall(Paint(2, 2));
        EXPECT_EQ(Cardinal(t.Args[4]), c.Flags) << c.Name;
        EXPECT_EQ(StringToUtf8(t.Text), StringToUtf8(c.Shown)) << c.Name;
    }
}

TEST_F(ExtStringGridPaint, TextRectangleMovesInByTheOffsets)
{
    g->SetCells(2, 2, u"t");
    const TRect cell = g->CellRect(2, 2);
    const Integer lw = g->GridLineWidth();
    TCanvasCall t = TextCall(Paint(2, 2));
    EXPECT_EQ(t.Args[0], cell.Left + lw + 2);
    EXPECT_EQ(t.Args[1], cell.Top + lw + 2);
    EXPECT_EQ(t.Args[2], cell.Right - lw - 2);
    g->XYOffsetTopLeftOnly = true;
    g->SetXYOffset(Point(5, 4));
    t = TextCall(Paint(2, 2));
    EXPECT_EQ(t.Args[0], cell.Left + lw + 5);
    EXPECT_EQ(t.Args[1], cell.Top + lw + 4);
    EXPECT_EQ(t.Args[2], cell.Right - lw) << "the right edge keeps its place";
}

TEST_F(ExtStringGridPaint, PasswordCellsShowOneCharacterEach)
{
    g->SetCells(2, 2, u"secret");
    g->OnIsPasswordCell = [](TObject*, Integer ARow, Integer, bool& P) { P = ARow == 2; };
    g->PasswordChar = u'#';
    EXPECT_EQ(TextCall(Paint(2, 2)).Text, u"######");
    g->SetCells(2, 3, u"open");
    EXPECT_EQ(TextCall(Paint(2, 3)).Text, u"open");
}

TEST_F(ExtStringGridPaint, SelectedCellsPaintTheirTextInTheSelectionColours)
{
    g->SetSelectionColor(TColor(0x0000FF));
    g->SetSelectionTextColor(TColor(0x00FFFF));
    g->Font()->SetColor(TColor(0x101010));
    g->SetCells(2, 2, u"in");
    g->SetCells(3, 3, u"out");
    g->Select(2, 2, 2, 2);
    EXPECT_EQ(TextCall(Paint(2, 2, gdSelected)).FontColor, TColor(0x00FFFF));
    EXPECT_EQ(TextCall(Paint(3, 3)).FontColor, TColor(0x101010));
    g->SetEnabled(false);
    EXPECT_EQ(TextCall(Paint(2, 2, gdSelected)).FontColor, g->DisabledFontColor)
        << "a disabled grid keeps the disabled font colour";
}

// A look that leaves the brush without a colour still fills the cell on pixels that held
// something else before: with a selection colour of none a selected cell takes the system's
// highlight unless it has the focus, which, like a cell whose colour event gives none, takes the
// grid's colour.
TEST_F(ExtStringGridPaint, ABrushWithoutAColourStillFillsTheCell)
{
    struct Case {
        const char* Name;
        bool NoColourEvent;
        TGridDrawState State;
        TColor Expected;
    };
    const Case cases[] = {
        {"selected, no focus", false, gdSelected, ColorToRGB(clHighlight)},
        {"selected, focused", false, gdSelected | gdFocused, clWhite},
        {"the colour event gives none", true, 0, clWhite},
    };
    g->SetSelectionColor(clNone);
    g->SetSelectionTextColor(clNone);
    g->Select(2, 2, 3, 3);
    for (const Case& k : cases) {
        g->OnGetCellColor = nullptr;
        if (k.NoColourEvent)
            g->OnGetCellColor = [](TObject*, Integer, Integer, TGridDrawState, TBrush* B, TFont*) {
                B->SetColor(clNone);
            };
        const Integer col = k.NoColourEvent ? 4 : 2;
        TBitmap b(g->Width(), g->Height());
        b.Canvas()->Brush()->SetColor(TColor(0x010203));
        b.Canvas()->FillRect(Rect(0, 0, b.Width(), b.Height()));
        const TRect cell = g->CellRect(col, 2);
        g->PaintCell(*b.Canvas(), col, 2, cell, k.State);
        EXPECT_EQ(b.PixelColor(cell.Left + cell.Width() / 2, cell.Top + 3), k.Expected) << k.Name;
    }
}

TEST_F(ExtStringGridPaint, EventsComeInTheirOrderWithTheCellsColumn)
{
    std::vector<std::string> log;
    g->OnCustomCellBkgDraw = [&](TObject*, TCanvas*, Integer ACol, Integer ARow, TGridDrawState, TRect, bool P) {
        log.push_back("bkg " + std::to_string(ACol) + "," + std::to_string(ARow) + (P ? " printing" : ""));
    };
    g->OnGetCellBorderProp = [&](TObject*, Integer ARow, Integer ACol, TPen*, TPen*, TPen*, TPen*) {
        log.push_back("border " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    g->OnDrawCell = [&](TObject*, Integer ACol, Integer ARow, TRect, TGridDrawState) {
        log.push_back("draw " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    g->OnCustomCellDraw = [&](TObject*, TCanvas*, Integer ACol, Integer ARow, TGridDrawState, TRect, bool) {
        log.push_back("custom " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    g->SetCells(3, 2, u"x");
    const auto calls = Paint(3, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"bkg 3,2", "border 3,2", "draw 3,2", "custom 3,2"}));
    EXPECT_EQ(Named(calls, "DrawText").size(), 1u) << "the default drawing runs with the events";
    g->NoDefaultDraw = true;
    EXPECT_TRUE(Named(Paint(3, 2), "DrawText").empty()) << "NoDefaultDraw leaves the text to the events";
}

TEST_F(ExtStringGridPaint, BordersOfTheCellBorderHookAndTheirPens)
{
    g->OnGetCellBorder = [](TObject*, Integer ARow, Integer ACol, TPen* Pen, TCellBorders& B) {
        if (ARow == 2 && ACol == 2) {
            B = cbLeft | cbBottom;
            Pen->SetColor(clRed);
        }
    };
    g->OnGetCellBorderProp = [](TObject*, Integer, Integer, TPen*, TPen*, TPen*, TPen* Bottom) {
        Bottom->SetColor(clBlue);
    };
    const TRect cell = g->CellRect(2, 2);
    const auto calls = Paint(2, 2);
    std::vector<std::string> lines;
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].Name == "MoveTo" && calls[i + 1].Name == "LineTo" &&
            (calls[i + 1].PenColor == clRed || calls[i + 1].PenColor == clBlue))
            lines.push_back((calls[i + 1].PenColor == clRed ? "red " : "blue ") + std::to_string(calls[i].Args[0]) +
                            "," + std::to_string(calls[i].Args[1]) + "-" + std::to_string(calls[i + 1].Args[0]) + "," +
                            std::to_string(calls[i + 1].Args[1]));
    const Integer l = cell.Left + 1, b = cell.Bottom - 1;  // the body rectangle inflated by 1, moved by the lines
    const std::vector<std::string> expected = {
        "red " + std::to_string(l) + "," + std::to_string(cell.Top) + "-" + std::to_string(l) + "," + std::to_string(b),
        "blue " + std::to_string(l - 2) + "," + std::to_string(b - 1) + "-" + std::to_string(cell.Right - 1) + "," +
            std::to_string(b - 1),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Named(Paint(3, 3), "LineTo").size(), Named(Paint(3, 4), "LineTo").size());
}

TEST_F(ExtStringGridPaint, FocusRectangleOnlyOnTheFocusedCurrentCell)
{
    form->Show();
    g->SetFocus();
    h.ProcessMessages();
    ASSERT_TRUE(g->Focused());
    g->SetCol(2);
    g->SetRowEx(3);
    const TRect cell = g->CellRect(2, 3);
    auto focus = Named(Paint(2, 3, gdFocused), "DrawFocusRect");
    ASSERT_EQ(focus.size(), 1u);
    // The body rectangle (inside the lines) inflated by 1 and grown by GridLineWidth - 1, less 1 at right and bottom.
    EXPECT_EQ(focus[0].Args, (std::vector<Integer>{cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1}));
    EXPECT_TRUE(Named(Paint(2, 2), "DrawFocusRect").empty());
    g->HideFocusRect = true;
    EXPECT_TRUE(Named(Paint(2, 3, gdFocused), "DrawFocusRect").empty());
    g->HideFocusRect = false;
    g->SetCol(0);
    EXPECT_TRUE(Named(Paint(0, 3), "DrawFocusRect").empty()) << "a fixed current cell has none";
}

// Past a hidden column the current cell is a displayed one while merges are kept by real column:
// the focus rectangle is on the current cell beside a merge, and on the merge when it is current.
TEST_F(ExtStringGridPaint, FocusRectangleOnTheCurrentCellPastAHiddenColumn)
{
    g->SetColCount(6);
    g->SetRowCount(5);
    // Real columns 2..3 of row 3 merged, then column 1 hidden: the merge shows in displayed 1..2,
    // real 4 in displayed 3.
    g->MergeCells(2, 3, 2, 1);
    g->HideColumn(1);
    form->Show();
    g->SetFocus();
    h.ProcessMessages();
    ASSERT_TRUE(g->Focused());
    const struct {
        Integer Current, Painted;
        size_t Frames;
    } cases[] = {{3, 3, 1}, {3, 1, 0}, {1, 1, 1}, {1, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Current) + " painting " + std::to_string(c.Painted));
        g->SetCol(c.Current);
        g->SetRowEx(3);
        ASSERT_EQ(g->Col(), c.Current);
        EXPECT_EQ(Named(Paint(c.Painted, 3, gdFocused), "DrawFocusRect").size(), c.Frames);
    }
}

// Two merges stacked (columns 2-3 of row 1; columns 2-3 of rows 2-3), then the lower one's base
// row hidden: its pieces, up in row 2, name a cell of the merge above by their offsets. Each is
// painted where it stands as a cell of its own (rectangle, background and text), and the merge
// above stays on its own row.
TEST_F(ExtStringGridPaint, APieceWhoseBaseRowWentPaintsAsACellOfItsOwn)
{
    g->SetColCount(5);
    g->SetRowCount(6);
    for (Integer r = 0; r < g->RowCount(); ++r)
        for (Integer c = 0; c < g->ColCount(); ++c) g->SetCells(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
    g->MergeCells(2, 1, 2, 1);
    g->MergeCells(2, 2, 2, 2);
    g->HideRow(2);
    const TRect row2 = g->CellRect(4, 2), upper = g->CellRect(2, 1);
    EXPECT_EQ(upper, Rect(g->CellRect(2, 4).Left, g->CellRect(4, 1).Top, g->CellRect(3, 4).Right, g->CellRect(4, 1).Bottom))
        << "the merge above spans its two columns on its own row";
    EXPECT_EQ(TextCall(Paint(2, 1)).Text, u"21");
    for (Integer c : {2, 3}) {
        SCOPED_TRACE(c);
        const TRect own = Rect(g->CellRect(c, 4).Left, row2.Top, g->CellRect(c, 4).Right, row2.Bottom);
        EXPECT_EQ(g->CellRect(c, 2), own);
        EXPECT_EQ(g->CellSize(c, 2), Point(own.Right - own.Left, own.Bottom - own.Top));
        const auto calls = Paint(c, 2);
        const TCanvasCall text = TextCall(calls);
        EXPECT_EQ(StringToUtf8(text.Text), std::to_string(c) + "3");
        ASSERT_GE(text.Args.size(), 4u);
        EXPECT_GE(text.Args[1], own.Top);
        EXPECT_LE(text.Args[3], own.Bottom);
        for (const char* name : {"FillRect", "Rectangle"})
            for (const TCanvasCall& k : Named(calls, name)) {
                EXPECT_GE(k.Args[1], own.Top) << name << " reaches up into the row above";
                EXPECT_GE(k.Args[0], own.Left - 1) << name;
                EXPECT_LE(k.Args[2], own.Right + 1) << name;
            }
    }
}

// A merge of rows 1..3 with its middle row hidden is painted once over rows 1 and 2, whichever of
// its pieces the pass meets first: the lower piece draws the base's text across both.
TEST_F(ExtStringGridPaint, AMergeWithAHiddenMiddleRowPaintsOverItsShownRows)
{
    g->SetColCount(5);
    g->SetRowCount(6);
    for (Integer r = 0; r < g->RowCount(); ++r)
        for (Integer c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
    g->MergeCells(2, 1, 2, 3);
    g->HideRow(2);
    form->Show();
    h.ProcessMessages();
    const TRect first = g->TCustomGrid::CellRect(2, 1), last = g->TCustomGrid::CellRect(3, 2);
    const TRect whole{first.Left, first.Top, last.Right, last.Bottom};
    EXPECT_EQ(g->CellRect(3, 2), whole);
    EXPECT_EQ(g->CellRect(2, 1), whole);
    const auto calls = Paint(3, 2);
    const TCanvasCall text = TextCall(calls);
    EXPECT_EQ(text.Text, u"21");
    ASSERT_GE(text.Args.size(), 4u);
    EXPECT_LT(text.Args[1], first.Bottom) << "from the base row";
    EXPECT_GT(text.Args[3], last.Top) << "down into the lower one";
}

TEST_F(ExtStringGridPaint, FixedHeadersByLook)
{
    struct Case {
        TGridLook Look;
        bool Gradient;
    };
    const std::vector<Case> cases = {{glClassic, false}, {glStandard, false}, {glXP, true},
                                     {glZEQ, true},      {glWin7, true},      {glListView, false}};
    g->SetCells(2, 0, u"Head");
    for (const Case& c : cases) {
        g->FLook = c.Look;
        const auto calls = Paint(2, 0);
        // The header's own gradient, in bands across the body of the cell (one pixel less wide than
        // the cell's background, which the base painter fills).
        const TRect cell = g->CellRect(2, 0);
        size_t bands = 0;
        for (const TCanvasCall& k : Named(calls, "Rectangle"))
            if (k.Args[2] == cell.Right - 1 && k.Args[3] - k.Args[1] <= 2) ++bands;
        EXPECT_EQ(bands > 4, c.Gradient) << int(c.Look);
        EXPECT_EQ(TextCall(calls).Text, u"Head");
        EXPECT_EQ(TextCall(calls).FontStyle & fsBold, fsBold) << "fixed cells use the fixed font";
    }
}

TEST_F(ExtStringGridPaint, FixedCellEdgesByLook)
{
    // Cell (2, 0) spans x 120..180 and y 0..22; its body grown by one is (119, -1, 180, 21).
    ASSERT_EQ(g->CellRect(2, 0), Rect(120, 0, 180, 22));
    g->SetFixedColor(TColor(0x808080));
    const std::string dark = "404040", white = "ffffff";
    struct Case {
        TGridLook Look;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {glXP, {dark + " 119,21-179,21", white + " 178,0-120,0", white + " 120,0-120,21"}},
        {glZEQ, {dark + " 119,21-179,21", white + " 178,0-120,0", white + " 120,0-120,21"}},
        {glSoft,
         {dark + " 119,21-180,21", white + " 181,0-120,0", white + " 120,0-120,21", dark + " 179,-1-179,21",
          white + " 180,-1-180,21"}},
        {glStandard, {}},
        {glWin7, {}},
    };
    for (const Case& c : cases) {
        g->FLook = c.Look;
        const auto calls = Paint(2, 0);
        std::vector<std::string> lines;
        TPoint at{};
        for (const TCanvasCall& k : calls) {
            if (k.Name == "MoveTo") at = Point(k.Args[0], k.Args[1]);
            if (k.Name != "LineTo") continue;
            const TPoint to = Point(k.Args[0], k.Args[1]);
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06x", unsigned(k.PenColor));
            if (k.PenColor == TColor(0x404040) || k.PenColor == clWhite)
                lines.push_back(std::string(colour) + " " + std::to_string(at.X) + "," + std::to_string(at.Y) + "-" +
                                std::to_string(to.X) + "," + std::to_string(to.Y));
            at = to;
        }
        EXPECT_EQ(lines, c.Lines) << int(c.Look);
    }
}

// A flat grid sets its fixed right columns apart with a grey frame just outside the cell's body
// grown by one, on the sides the fixed line options name; a raised grid, the classic look and
// the other columns draw none.
TEST_F(ExtStringGridPaint, FixedRightColumnsOfAFlatGridAreFramedInGrey)
{
    g->SetColCount(5);
    g->SetFixedRightCols(1);
    g->SetGridFixedLineColor(clBlack);
    const TRect cell = g->CellRect(4, 2);
    const TRect r{cell.Left - 1, cell.Top - 1, cell.Right, cell.Bottom - 1};
    const auto line = [](Integer X1, Integer Y1, Integer X2, Integer Y2) {
        return std::to_string(X1) + "," + std::to_string(Y1) + "-" + std::to_string(X2) + "," + std::to_string(Y2);
    };
    const std::vector<std::string> top{line(r.Left - 1, r.Top - 1, r.Right + 1, r.Top - 1),
                                       line(r.Left - 1, r.Bottom + 1, r.Right + 1, r.Bottom + 1)};
    const std::vector<std::string> sides{line(r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 1),
                                         line(r.Right + 1, r.Top - 1, r.Right + 1, r.Bottom + 1)};
    std::vector<std::string> all = top;
    all.insert(all.end(), sides.begin(), sides.end());
    struct Case {
        const char* Name;
        TGridLook Look;
        bool Flat;
        TGridOptions Lines;
        Integer Col;
        std::vector<std::string> Expected;
    };
    const TGridOptions both = goFixedHorzLine | goFixedVertLine;
    const std::vector<Case> cases = {
        {"flat, both lines", glXP, true, both, 4, all},
        {"flat, horizontal lines", glStandard, true, goFixedHorzLine, 4, top},
        {"flat, vertical lines", glWin7, true, goFixedVertLine, 4, sides},
        {"raised", glXP, false, both, 4, {}},
        {"classic look", glClassic, true, both, 4, {}},
        {"a column left of them", glXP, true, both, 3, {}},
    };
    for (const Case& k : cases) {
        g->FLook = k.Look;
        g->SetFlat(k.Flat);
        g->SetOptions((g->Options() & ~TGridOptions(both)) | k.Lines);
        std::vector<std::string> lines;
        TPoint at{};
        for (const TCanvasCall& c : Paint(k.Col, 2)) {
            if (c.Name == "MoveTo") at = Point(c.Args[0], c.Args[1]);
            if (c.Name != "LineTo") continue;
            if (c.PenColor == TColor(0x808080)) lines.push_back(line(at.X, at.Y, c.Args[0], c.Args[1]));
            at = Point(c.Args[0], c.Args[1]);
        }
        EXPECT_EQ(lines, k.Expected) << k.Name;
    }
}

TEST_F(ExtStringGridPaint, CheckBoxesByKindState)
{
    g->ControlLook()->SetControlStyle(csBevel);
    g->ControlLook()->SetCheckSize(15);
    g->SetOptions(g->Options() | goEditing);
    struct Case {
        TCellType Type;
        const char16_t* Text;
        bool Boolean;
        bool Ticked;
        bool TextDrawn;
    };
    const std::vector<Case> cases = {
        {ctCheckBox, u"label", true, true, true},   {ctCheckBox, u"label", false, false, true},
        {ctDataCheckBox, u"Y", false, true, false}, {ctDataCheckBox, u"N", true, false, false},
        {ctVirtCheckBox, u"Y", false, true, false}, {ctTriStateCheckBox, u"", false, false, true},
    };
    for (const Case& c : cases) {
        g->SetCells(2, 2, c.Text);
        TCellGraphic& gr = g->AddGraphic(2, 2, c.Type);
        gr.CellBoolean = c.Boolean;
        const auto calls = Paint(2, 2);
        // The bevel look draws a box in the button face and, when checked, a tick of four lines.
        const auto boxes = Named(calls, "Rectangle");
        const bool box = std::any_of(boxes.begin(), boxes.end(), [](const TCanvasCall& k) {
            return k.BrushColor == clBtnFace && k.Args[2] - k.Args[0] == 15 && k.Args[3] - k.Args[1] == 15;
        });
        EXPECT_TRUE(box) << int(c.Type);
        size_t ticks = 0;
        for (const TCanvasCall& k : calls)
            if (k.Name == "LineTo" && k.PenColor == g->ControlLook()->Color()) ++ticks;
        EXPECT_EQ(ticks == 4, c.Ticked) << int(c.Type) << " " << ticks;
        bool drawn = false;
        for (const TCanvasCall& k : Named(calls, "DrawText")) drawn = drawn || !(k.Args[4] & DT_CALCRECT);
        EXPECT_EQ(drawn, c.TextDrawn) << int(c.Type);
    }
    // A grid that does not edit shows its check boxes disabled: shadowed box, grey tick.
    g->SetOptions(g->Options() & ~goEditing);
    g->AddGraphic(2, 2, ctCheckBox).CellBoolean = true;
    const auto calls = Paint(2, 2);
    const auto boxes = Named(calls, "Rectangle");
    EXPECT_TRUE(
        std::any_of(boxes.begin(), boxes.end(), [](const TCanvasCall& k) { return k.BrushColor == clBtnShadow; }));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const TCanvasCall& k) { return k.Name == "LineTo" && k.PenColor == TColor(0x808080); }),
              4);
}

TEST_F(ExtStringGridPaint, SortIndicatorPlacementAndModes)
{
    g->FLook = glStandard;  // a look without white edges of its own
    g->SortSettings()->SetShow(true);
    g->SortSettings()->Column = 2;
    g->SortSettings()->SetRow(0);
    g->SetCells(2, 0, u"Name");
    const TRect cell = g->CellRect(2, 0);
    // An outline triangle of the ascending direction: its white base at the bottom.
    const auto whiteLines = [&](const std::vector<TCanvasCall>& Calls) {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& k : Calls)
            if (k.Name == "LineTo" && k.PenColor == clWhite) out.push_back(k);
        return out;
    };
    struct Case {
        TAlignment HA;
        Integer X;  // the indicator's centre
    };
    for (const Case& c : std::vector<Case>{{taCenter, cell.Left + 8}, {taRightJustify, -1}}) {
        g->SetDefaultAlignment(c.HA);
        const auto calls = Paint(2, 0);
        const auto white = whiteLines(calls);
        ASSERT_EQ(white.size(), 2u) << int(c.HA);
        const Integer centre = white[1].Args[0];  // the apex (X, Y - 4)
        if (c.X >= 0) {
            EXPECT_EQ(centre, c.X);
        } else {
            EXPECT_LT(centre, cell.Right - 10 - 4);
        }
        if (c.HA == taCenter) {
            g->SortSettings()->SetShow(false);
            EXPECT_EQ(TextCall(calls).Args[0], TextCall(Paint(2, 0)).Args[0] + 10) << "centred text moves right";
            g->SortSettings()->SetShow(true);
        }
    }
    EXPECT_TRUE(whiteLines(Paint(3, 0)).empty()) << "another column has no indicator";
    g->SortSettings()->Direction = sdDescending;
    const auto down = whiteLines(Paint(2, 0));
    ASSERT_EQ(down.size(), 1u);
    // Index mode: the second sort column shows its number 2.
    g->SortSettings()->IndexShow = true;
    g->SortIndexes().AddIndex(1, true);
    g->SortIndexes().AddIndex(2, false);
    g->SetCells(1, 0, u"First");
    const auto numbered = Named(Paint(2, 0), "TextOut");
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_EQ(numbered[0].Text, u"2");
    EXPECT_EQ(Named(Paint(1, 0), "TextOut").at(0).Text, u"1");
}

TEST_F(ExtStringGridPaint, ASizingLineDrawnTwiceLeavesThePixels)
{
    // A picture of painted cells, so that the line crosses text, lines and colours.
    TBitmap bmp;
    bmp.SetSize(g->Width(), g->Height());
    g->SetCells(1, 1, u"Text under the line");
    g->SetCells(1, 0, u"Head");
    for (Integer r = 0; r < 5; ++r)
        for (Integer c = 0; c < 4; ++c) g->PaintCell(*bmp.Canvas(), c, r, g->CellRect(c, r), 0);
    const auto pixels = [&] {
        std::vector<TColor> out;
        for (Integer y = 0; y < bmp.Height(); ++y)
            for (Integer x = 0; x < bmp.Width(); ++x) out.push_back(bmp.Canvas()->Pixels(x, y));
        return out;
    };
    const std::vector<TColor> before = pixels();
    g->DrawColSizingLine(70, bmp.Canvas());
    g->DrawRowSizingLine(33, bmp.Canvas());
    const std::vector<TColor> shown = pixels();
    Integer changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != shown[i];
    EXPECT_GT(changed, g->Height() / 3) << "the lines show, dotted";
    g->DrawColSizingLine(70, bmp.Canvas());
    g->DrawRowSizingLine(33, bmp.Canvas());
    EXPECT_TRUE(pixels() == before);
    EXPECT_EQ(bmp.Canvas()->Pen()->Mode(), pmCopy) << "the pen is restored";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A self-painting cell object: it records where it was asked to draw.
class TSelfPainter : public TPersistent, public ICellPainter {
public:
    String ClassName() const override { return u"TSelfPainter"; }
    void Draw(TCanvas&, const TRect& R, Integer ACol, Integer ARow, bool, TExtStringGrid*) override
    {
        Calls.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(R.Left) + "," +
                        std::to_string(R.Top));
    }
    Integer GetWidth() const override { return 10; }
    Integer GetHeight() const override { return 10; }
    bool IsBackground() const override { return false; }
    std::vector<std::string> Calls;
};

class ExtStringGridGraphicPaint : public ExtStringGridPaint {};

TEST_F(ExtStringGridGraphicPaint, ValueGraphicsOfTextThatIsNoNumberPaintAsZero)
{
    // Painting raises nothing, whatever the cell holds.
    for (TCellType type : {ctProgress, ctRating, ctRangeIndicator, ctXPProgress, ctProgressPie}) {
        for (const char16_t* text : {u"abc", u"1.2.3", u"", u"50"}) {
            g->SetCells(2, 2, text);
            TCellGraphic& gr = g->AddGraphic(2, 2, type);
            gr.CellAngle = 5;
            gr.CellErrLen = 100;
            EXPECT_NO_THROW(Paint(2, 2)) << int(type) << " " << StringToUtf8(text);
        }
    }
    // The XP bar of an empty range shows 0 %.
    g->SetCells(2, 2, u"40");
    TCellGraphic& xp = g->AddGraphic(2, 2, ctXPProgress);
    xp.CellErrFrom = 0;
    xp.CellErrLen = 0;
    const auto texts = Named(Paint(2, 2), "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, u"0%");
    xp.CellErrLen = 80;
    EXPECT_EQ(Named(Paint(2, 2), "TextOut").at(0).Text, u"50%");
}

TEST_F(ExtStringGridGraphicPaint, RatingsShowFullHalfAndEmptyStars)
{
    g->SetCells(2, 2, u"2.7");
    TCellGraphic& gr = g->AddGraphic(2, 2, ctRating);
    gr.CellAngle = 5;
    gr.CellIndex = Integer(TColor(0x00D7FF));
    gr.CellBitmapColor = TColor(0xC0C0C0);
    const auto polygons = Named(Paint(2, 2), "Polygon");
    std::vector<std::string> stars;
    for (const TCanvasCall& k : polygons) stars.push_back(k.BrushColor == TColor(0x00D7FF) ? "full" : "empty");
    // Two full stars, the third empty with a half star over it, two empty ones.
    EXPECT_EQ(stars, (std::vector<std::string>{"full", "full", "empty", "full", "empty", "empty"}));
    EXPECT_TRUE(Named(Paint(2, 2), "DrawText").empty()) << "a rating shows no text";
}

TEST_F(ExtStringGridGraphicPaint, RadioGroupItemsSideBySideOrStacked)
{
    auto* items = new TStringList;
    items->Add(u"one");
    items->Add(u"two");
    items->Add(u"three");
    TCellGraphic& gr = g->AddGraphic(2, 2, ctRadio);
    gr.AdoptCellBitmap(std::unique_ptr<TObject>(items));
    gr.CellAngle = 3;
    gr.CellIndex = 1;
    g->ControlLook()->SetControlStyle(csBevel);
    g->SetRowHeights(2, 60);
    g->SetColWidths(2, 200);
    const auto captions = [&] {
        std::vector<std::string> out;
        for (const TCanvasCall& k : Named(Paint(2, 2), "TextOut"))
            out.push_back(StringToUtf8(k.Text) + "@" + std::to_string(k.Args[0]) + "," + std::to_string(k.Args[1]));
        return out;
    };
    const TRect cell = g->CellRect(2, 2);
    const Integer left = cell.Left + 1, top = cell.Top + 1;  // the body grown by one: the cell less its lines
    TRecordingCanvas measure;
    measure.SetFont(g->Font());
    const Integer hg = std::max(16, measure.TextHeight(u"gh"));
    // Stacked: one item per line of max(16, text height), captions 20 right of the cell's left.
    const std::vector<std::string> stacked = {
        "one@" + std::to_string(left + 20) + "," + std::to_string(top + 2 - 2),
        "two@" + std::to_string(left + 20) + "," + std::to_string(top + hg + 2 - 2),
        "three@" + std::to_string(left + 20) + "," + std::to_string(top + 2 * hg + 2 - 2),
    };
    EXPECT_EQ(captions(), stacked);
    // Side by side: each glyph 16 further right plus the captions before it.
    gr.CellBoolean = true;
    const auto row = captions();
    ASSERT_EQ(row.size(), 3u);
    const Integer y = top + (cell.Bottom - cell.Top - 2 - 16) / 2 - 2;
    const Integer w1 = measure.TextWidth(u"one"), w2 = measure.TextWidth(u"two");
    EXPECT_EQ(row[0], "one@" + std::to_string(left + 2 + 16) + "," + std::to_string(y));
    EXPECT_EQ(row[1], "two@" + std::to_string(left + 18 + w1 + 16) + "," + std::to_string(y));
    EXPECT_EQ(row[2], "three@" + std::to_string(left + 34 + w1 + w2 + 16) + "," + std::to_string(y));
}

// A bit button shows its glyph: centred alone, or in front of its caption, which moves right past
// it.
TEST_F(ExtStringGridGraphicPaint, BitButtonsShowTheirGlyph)
{
    g->SetOptions(g->Options() | goEditing);
    TBitmap glyph(8, 8);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(0, 0, 8, 8));
    glyph.Canvas()->SetPixel(0, 0, clLime);  // the top-left pixel names the clear colour
    const TRect cell = g->CellRect(2, 2);
    TBitmap bmp(g->Width(), g->Height());
    // The red pixels' box in the cell, and the button's left edge.
    const auto glyphAt = [&](TRect& Red) {
        g->PaintCell(*bmp.Canvas(), 2, 2, cell, 0);
        Red = TRect{cell.Right, cell.Bottom, cell.Left, cell.Top};
        for (Integer y = cell.Top; y < cell.Bottom; ++y)
            for (Integer x = cell.Left; x < cell.Right; ++x)
                if (bmp.PixelColor(x, y) == clRed) {
                    Red.Left = std::min(Red.Left, x);
                    Red.Top = std::min(Red.Top, y);
                    Red.Right = std::max(Red.Right, x + 1);
                    Red.Bottom = std::max(Red.Bottom, y + 1);
                }
        return cell.Left + g->GetCellGraphic(2, 2)->CellValue.X;
    };
    struct Case {
        const char16_t* Caption;
        Integer GlyphX;  // from the button's left edge
    };
    for (const Case& k : {Case{u"", (40 - 8) / 2}, Case{u"Go", 3}}) {
        SCOPED_TRACE(StringToUtf8(k.Caption));
        g->AddBitButton(2, 2, 40, 18, k.Caption, &glyph, haLeft, vaTop);
        TRect red;
        const Integer left = glyphAt(red);
        EXPECT_EQ(red.Left, left + k.GlyphX);
        EXPECT_EQ(red.Width(), 8);
        EXPECT_EQ(red.Height(), 8);
        EXPECT_EQ(red.Top, cell.Top + g->GetCellGraphic(2, 2)->CellValue.Y + (18 - 8) / 2) << "centred down the button";
    }
    // The caption starts past the glyph.
    for (const TCanvasCall& k : Named(Paint(2, 2), "DrawText"))
        if (k.Text == u"Go") EXPECT_EQ(k.Args[0], cell.Left + g->GetCellGraphic(2, 2)->CellValue.X + 3 + 8 + 4);
}

// Under the custom tones a button's caption takes the text colour of its state's tone, as its face
// takes the tone's colours; the other looks keep the cell's font colour.
TEST_F(ExtStringGridGraphicPaint, ACustomToneButtonsCaptionTakesItsStatesTextColour)
{
    TColorTones tones;
    tones.Background = {TColor(0xFFFFFF), TColor(0xAAAAAA), TColor(0x111111)};
    tones.Selected = {TColor(0xCC8844), TColor(0x884400), TColor(0x2222EE)};
    tones.Hover = {TColor(0xEEDDCC), TColor(0x886644), TColor(0x33CC33)};
    tones.Disabled = {TColor(0xDDDDDD), TColor(0xBBBBBB), TColor(0x777777)};
    struct Case {
        const char* Name;
        bool Custom, Editing, Pressed;
        TColor Expected;
    };
    const TColor plain = g->Font()->Color();
    // The classic look first: the tones, once given, stay the grid's look.
    for (const Case& k :
         {Case{"classic look", false, true, false, plain}, Case{"normal", true, true, false, TColor(0x111111)},
          Case{"pressed", true, true, true, TColor(0x2222EE)},
          Case{"disabled", true, false, false, TColor(0x777777)}}) {
        SCOPED_TRACE(k.Name);
        if (k.Custom) g->SetColorTones(tones);
        g->SetOptions(k.Editing ? g->Options() | goEditing : g->Options() & ~goEditing);
        TCellGraphic& b = g->AddGraphic(2, 2, ctButton);
        b.CellIndex = (14 << 16) | 30;
        b.CellText = u"Go";
        b.CellBoolean = k.Pressed;
        const auto calls = Named(Paint(2, 2), "DrawText");
        const auto caption =
            std::find_if(calls.begin(), calls.end(), [](const TCanvasCall& c) { return c.Text == u"Go"; });
        ASSERT_NE(caption, calls.end());
        EXPECT_EQ(caption->FontColor, k.Expected);
    }
}

TEST_F(ExtStringGridGraphicPaint, ButtonsRememberTheirPlaceAndSelfPaintingCellsDrawThemselves)
{
    g->SetOptions(g->Options() | goEditing);
    TCellGraphic& b = g->AddGraphic(2, 2, ctButton);
    b.CellIndex = (14 << 16) | 30;
    b.CellText = u"Go";
    b.CellHAlign = haRight;
    const auto calls = Paint(2, 2);
    const TRect cell = g->CellRect(2, 2);
    // The body grown by one is the cell less its lines; deflated by XYOffset - 1; right-aligned.
    EXPECT_EQ(b.CellValue.X, (cell.Right - 1 - 1) - 30 - cell.Left);
    EXPECT_EQ(b.CellValue.Y, 1 + 1) << "one in from the body's top, one more for the graphic";
    bool caption = false;
    for (const TCanvasCall& k : Named(calls, "DrawText")) caption = caption || k.Text == u"Go";
    EXPECT_TRUE(caption);

    auto* painter = new TSelfPainter;
    TCellGraphic& i = g->AddGraphic(3, 3, ctInterface);
    i.AdoptCellBitmap(std::unique_ptr<TObject>(painter));
    Paint(3, 3);
    ASSERT_EQ(painter->Calls.size(), 1u);
    const TRect c3 = g->CellRect(3, 3);
    EXPECT_EQ(painter->Calls[0], "3,3 " + std::to_string(c3.Left + 1 - 1) + "," + std::to_string(c3.Top + 1 - 1));
}

// A handler that sets the cell's graphic anew every time it is asked leaves a graphic that is
// never the same twice: the paint ends without drawing any, and without touching a freed one.
TEST_F(ExtStringGridGraphicPaint, AGraphicReplacedAtEveryAskingIsNotDrawn)
{
    g->SetOptions(g->Options() | goEditing);
    g->AddButton(2, 2, 30, 14, u"Old", haLeft, vaTop);
    int asked = 0;
    g->OnCanEditCell = [&](TObject*, Integer ARow, Integer ACol, bool&) {
        if (ACol == 2 && ARow == 2) g->AddButton(2, 2, 30, 14, u"Again " + IntToStr(++asked), haLeft, vaTop);
    };
    const auto calls = Paint(2, 2);
    EXPECT_GT(asked, 1);
    for (const TCanvasCall& c : Named(calls, "DrawText")) EXPECT_NE(StringToUtf8(c.Text).rfind("Again", 0), 0u);
    ASSERT_NE(g->GetCellGraphic(2, 2), nullptr);
    EXPECT_EQ(g->GetCellGraphic(2, 2)->CellType, ctButton);
}

// A drawing event may set its cell's graphic anew each time it draws, or take it away: the cell
// paints the graphic it holds by then, notes a button's place only in a record it still holds,
// and never reads or writes the record that went.
TEST_F(ExtStringGridGraphicPaint, AGraphicReplacedOrRemovedWhileItsCellPaintsIsNotTouchedOnceGone)
{
    g->SetOptions(g->Options() | goEditing);
    std::function<void()> act;
    struct Event {
        const char* Name;
        bool BeforeTheGraphic;
        std::function<void()> Install;
    };
    const std::vector<Event> events = {
        {"background", true,
         [&] {
             g->OnCustomCellBkgDraw = [&](TObject*, TCanvas*, Integer, Integer, TGridDrawState, TRect, bool) { act(); };
         }},
        {"borders", true,
         [&] { g->OnGetCellBorder = [&](TObject*, Integer, Integer, TPen*, TCellBorders&) { act(); }; }},
        {"border pens", true,
         [&] { g->OnGetCellBorderProp = [&](TObject*, Integer, Integer, TPen*, TPen*, TPen*, TPen*) { act(); }; }},
        {"display text", true, [&] { g->OnGetDisplText = [&](TObject*, Integer, Integer, String&) { act(); }; }},
        {"edit permission", true, [&] { g->OnCanEditCell = [&](TObject*, Integer, Integer, bool&) { act(); }; }},
        {"owner drawing", false,
         [&] { g->OnDrawCell = [&](TObject*, Integer, Integer, TRect, TGridDrawState) { act(); }; }},
        {"custom drawing", false,
         [&] {
             g->OnCustomCellDraw = [&](TObject*, TCanvas*, Integer, Integer, TGridDrawState, TRect, bool) { act(); };
         }},
    };
    const auto drew = [](const std::vector<TCanvasCall>& Calls, const String& Caption) {
        return std::any_of(Calls.begin(), Calls.end(),
                           [&](const TCanvasCall& c) { return c.Name == "DrawText" && c.Text == Caption; });
    };
    for (const Event& e : events) {
        for (const bool replace : {false, true}) {
            const std::string name = std::string(e.Name) + (replace ? ", replaced" : ", removed");
            g->OnCustomCellBkgDraw = nullptr;
            g->OnGetCellBorder = nullptr;
            g->OnGetCellBorderProp = nullptr;
            g->OnDrawCell = nullptr;
            g->OnCustomCellDraw = nullptr;
            g->OnGetDisplText = nullptr;
            g->OnCanEditCell = nullptr;
            g->AddButton(2, 2, 30, 14, u"Old", haLeft, vaTop);
            bool once = false;
            act = [&] {
                if (std::exchange(once, true)) return;
                if (replace)
                    g->AddButton(2, 2, 24, 14, u"New", haRight, vaTop);
                else
                    g->RemoveButton(2, 2);
            };
            e.Install();
            const auto calls = Paint(2, 2);
            ASSERT_TRUE(once) << name;
            EXPECT_EQ(drew(calls, u"Old"), !e.BeforeTheGraphic) << name;
            EXPECT_EQ(drew(calls, u"New"), replace && e.BeforeTheGraphic) << name;
            if (!replace) {
                EXPECT_EQ(g->GetCellType(2, 2), ctEmpty) << name;
                continue;
            }
            const TCellGraphic* now = g->GetCellGraphic(2, 2);
            ASSERT_TRUE(now && now->CellText == u"New") << name;
            // Drawn right-aligned, it noted its place; drawn after the paint, it has none yet.
            EXPECT_EQ(now->CellValue.X > 0, e.BeforeTheGraphic) << name;
        }
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(ExtStringGridPaint, ATiledBackgroundContinuesAcrossCells)
{
    auto* tile = new TBitmap;
    tile->SetSize(50, 16);
    g->BackGround()->SetBitmap(tile);
    delete tile;
    g->BackGround()->SetDisplay(bdTile);
    g->BackGround()->SetCells(bcNormal);
    // Each cell's first tile starts where its left neighbour's plane left off: columns are 60
    // wide from the first normal column at 60, rows 22 high from the first normal row at 22.
    struct Case {
        Integer Col, Row, SourceX, SourceY;
    };
    for (const Case& c : std::vector<Case>{{1, 2, 0, 6}, {2, 2, 10, 6}, {3, 2, 20, 6}, {2, 3, 10, 12}}) {
        const auto copies = Named(Paint(c.Col, c.Row), "CopyRect");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies[0].Args[4], c.SourceX) << c.Col << "," << c.Row;
        EXPECT_EQ(copies[0].Args[5], c.SourceY) << c.Col << "," << c.Row;
        const TRect cell = g->CellRect(c.Col, c.Row);
        EXPECT_EQ(copies[0].Args[0], cell.Left) << "one left of the body";
    }
    EXPECT_TRUE(Named(Paint(2, 0), "CopyRect").empty()) << "fixed cells keep no background with bcNormal";
    g->Select(2, 2, 2, 2);
    EXPECT_TRUE(Named(Paint(2, 2, gdSelected), "CopyRect").empty()) << "a selected cell shows its selection";
    // A hidden column takes no room in the plane: the columns shown after it go on from their
    // shown neighbours (stored columns 2 and 3 show in displayed columns 1 and 2).
    g->Select(4, 4, 4, 4);
    g->HideColumn(1);
    for (const Case& c : std::vector<Case>{{1, 2, 0, 6}, {2, 2, 10, 6}}) {
        const auto copies = Named(Paint(c.Col, c.Row), "CopyRect");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies[0].Args[4], c.SourceX) << "past the hidden column " << c.Col;
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(ExtStringGridPaint, HeaderStatesPaintTheirOwnColours)
{
    // The header's own gradient is drawn in bands across the body (one pixel narrower than the cell).
    const auto bodyBrushes = [&](Integer ACol, Integer ARow) {
        std::vector<TColor> out;
        const TRect cell = g->CellRect(ACol, ARow);
        for (const TCanvasCall& k : Named(Paint(ACol, ARow), "Rectangle"))
            if (k.Args[2] == cell.Right - 1) out.push_back(k.BrushColor);
        return out;
    };
    const auto has = [](const std::vector<TColor>& Brushes, TColor C) {
        return std::find(Brushes.begin(), Brushes.end(), C) != Brushes.end();
    };
    g->SetActiveCellShow(true);
    g->SetActiveCellColor(TColor(0x3366CC));
    g->SetCol(2);
    g->SetRowEx(3);
    EXPECT_TRUE(has(bodyBrushes(2, 0), TColor(0x3366CC))) << "the header above the current column";
    EXPECT_TRUE(has(bodyBrushes(0, 3), TColor(0x3366CC))) << "the header left of the current row";
    EXPECT_FALSE(has(bodyBrushes(3, 0), TColor(0x3366CC)));
    g->SetActiveCellShow(false);
    g->SortSettings()->Column = 3;
    g->SortSettings()->SetHeaderColor(TColor(0x22AA22));
    g->SortSettings()->SetHeaderColorTo(TColor(0x22AA22));
    EXPECT_TRUE(has(bodyBrushes(3, 0), TColor(0x22AA22))) << "the sorted column's header";
    EXPECT_FALSE(has(bodyBrushes(2, 0), TColor(0x22AA22)));
    g->SetFlat(true);
    EXPECT_TRUE(bodyBrushes(2, 0).empty()) << "a flat grid paints no header gradient";
}

TEST_F(ExtStringGridPaint, TheWindowPaintsThroughTheGrid)
{
    Integer painted = 0;
    g->OnPainted = [&](TObject*) { ++painted; };
    g->SetRowCount(4);
    for (Integer r = 0; r < 4; ++r) g->SetCells(1, r, u"Row " + IntToStr(r));
    g->AddGraphic(2, 2, ctCheckBox).CellBoolean = true;
    form->Show();
    h.ProcessMessages();
    EXPECT_GE(painted, 1);
    h.SavePng(form, Utf8ToString(picturePath("ext_string_grid_window.png").string()));
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(ExtStringGridPaint, TheRowIndicatorMarksTheCurrentRow)
{
    g->RowIndicator()->SetSize(8, 8);
    g->SetRowEx(3);
    g->SetCells(0, 2, u"2");
    g->SetCells(0, 3, u"3");
    const Integer plain = TextCall(Paint(0, 2)).Args[0];
    EXPECT_EQ(TextCall(Paint(0, 3)).Args[0], plain + 8 + 2) << "the text moves right of the indicator";
    g->FixedRowAlways = true;
    g->SetFixedCols(0);
    EXPECT_EQ(TextCall(Paint(0, 3)).Args[0], TextCall(Paint(0, 2)).Args[0]) << "no fixed column, no indicator";
}

TEST_F(ExtStringGridPaint, MarkupCellsGoThroughTheRenderer)
{
    g->SetCells(2, 2, u"<b>bold</b> plain");
    const auto calls = Paint(2, 2);
    // The renderer draws each run in its own font; the tags themselves are never drawn.
    std::vector<std::string> runs;
    for (const TCanvasCall& k : Named(calls, "DrawText")) {
        EXPECT_EQ(k.Text.find(u'<'), String::npos) << StringToUtf8(k.Text);
        runs.push_back(StringToUtf8(k.Text) + ((k.FontStyle & fsBold) ? " bold" : ""));
    }
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0], "bold bold");
    g->EnableHTML = false;
    EXPECT_EQ(TextCall(Paint(2, 2)).Text, u"<b>bold</b> plain") << "without HTML the tags are text";
}

}  // namespace
}  // namespace gw::test
