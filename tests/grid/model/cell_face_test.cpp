// The cell face and its painter: what a cell's state makes of its face (a table of cases read
// from a grid), and faces made by hand, painted without any grid, against the pictures their
// parts are made of.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_node.h"
#include "grid/model/cell_painter.h"
#include "grid/model/control_look.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/paint_grid.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// --- a cell's state to its face ---------------------------------------------------------------

class TFaceGrid : public TPaintGrid {
public:
    using TExtStringGrid::RowNodeIndent;
    using TPaintGrid::TPaintGrid;
};

// Builds a small grid on a form for the face tests to read. The form is not shown here, so a test
// shows it itself before it arranges anything that depends on a window.
class CellFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 600, 400);
        g = new TFaceGrid(form);
        g->SetParent(form);
        g->SetBounds(0, 0, 400, 250);
        g->SetColCount(5);
        g->SetRowCount(6);
        g->SetColor(clWhite);
        // The current cell is parked in the last column and row, away from the cells that the
        // cases read, so that being current does not colour their faces. The focus case reads 4,5
        // because of this line.
        g->Select(4, 5, 4, 5);
        // Each text names its own column and row, for example "c2r2", so a face read from the
        // wrong cell shows up in its text.
        for (Integer c = 0; c < 5; ++c)
            for (Integer r = 0; r < 6; ++r) g->SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
    }
    // The grid was created with the form as its owner and goes with it, so it is not deleted
    // separately here.
    void TearDown() override { delete form; }

    // The harness is a member of the fixture, so it exists before SetUp creates the form and
    // outlives the form's deletion in TearDown.
    THarness h;
    TForm* form = nullptr;
    TFaceGrid* g = nullptr;
};

TEST_F(CellFaceTest, TheFaceHoldsWhatTheCellsStateGivesIt)
{
    // State is handed straight to BuildCellFace and is not read back from the grid. Arrange
    // changes the fresh grid, and Expect gets the finished face together with the same grid, so
    // that expected values can be computed from it.
    struct TCase {
        const char* What;
        Integer Col, Row;
        TGridDrawState State;
        std::function<void(TFaceGrid&)> Arrange;
        std::function<void(const TCellFace&, TFaceGrid&)> Expect;
    };
    const TCase cases[] = {
        {"a plain cell", 2, 2, 0, [](TFaceGrid&) {},
         [](const TCellFace& F, TFaceGrid& G) {
             EXPECT_EQ(F.RealCol, 2);
             EXPECT_EQ(F.BrushColor, clWhite);
             EXPECT_EQ(StringToUtf8(F.Text), "c2r2");
             EXPECT_EQ(F.TextKind, ctkPlain);
             EXPECT_EQ(F.BodyColours, TCellFace::bcKeep);
             EXPECT_FALSE(F.Sort || F.FilterGlyph || F.Graphic || F.Url);
             EXPECT_EQ(F.URLColor, G.URLColor);
             // The rectangle is that of the cell's body, worked out from the whole cell's
             // rectangle, and not the cell's rectangle itself.
             EXPECT_EQ(F.Rect, G.CellBodyRect(G.CellRect(2, 2), false));
         }},
        {"a selected cell in the selection colours", 2, 2, gdSelected,
         [](TFaceGrid& G) {
             G.SetSelectionColor(TColor(0x00C08040));
             G.SetSelectionTextColor(TColor(0x0000FF00));
         },
         [](const TCellFace& F, TFaceGrid&) {
             // The grid's own selection is still at 4,5, so the selection colours here come from
             // the gdSelected passed in as the state.
             EXPECT_EQ(F.BodyColours, TCellFace::bcSelection);
             EXPECT_EQ(F.SelectionBrush, TColor(0x00C08040));
             EXPECT_EQ(F.SelectionFont, TColor(0x0000FF00));
             EXPECT_EQ(F.URLColor, TColor(0x0000FF00)) << "links take the selection's text colour";
         }},
        {"a cell's own colour and font, zoomed", 3, 1, 0,
         [](TFaceGrid& G) {
             G.SetColors(3, 1, TColor(0x0080FFFF));
             G.SetFontColors(3, 1, clRed);
             G.Zoom(2);
         },
         [](const TCellFace& F, TFaceGrid& G) {
             EXPECT_EQ(F.BrushColor, TColor(0x0080FFFF));
             EXPECT_EQ(F.Font->Color(), clRed);
             // The grid's own font size is read after Zoom(2), so this holds only if the zoom
             // reaches the cell's font and leaves the grid's font 2 smaller.
             EXPECT_EQ(F.Font->Size(), G.Font()->Size() + 2);
         }},
        {"a link, its protocol left out", 1, 3, 0,
         [](TFaceGrid& G) {
             G.SetURLShow(true);
             G.SetCells(1, 3, u"http://example.com");
         },
         [](const TCellFace& F, TFaceGrid& G) {
             EXPECT_TRUE(F.Url);
             EXPECT_EQ(StringToUtf8(F.Text), "example.com");
             EXPECT_EQ(F.URLColor, G.URLColor);
         }},
        {"mark-up with the anchor under the pointer", 2, 3, 0,
         [](TFaceGrid& G) { G.SetCells(2, 3, u"<a href=\"x\">go</a>"); },
         [](const TCellFace& F, TFaceGrid&) {
             // The case only writes a tagged string into the cell. The kind of text therefore
             // follows from the contents, with no setting for it.
             EXPECT_EQ(F.TextKind, ctkMarkup);
             EXPECT_EQ(F.Markup.HoverAnchor, -1) << "no anchor is hovered";
         }},
        {"the sorted column's header, descending", 2, 0, 0,
         [](TFaceGrid& G) {
             G.SortSettings()->SetShow(true);
             G.SortSettings()->Column = 2;
             G.SortSettings()->Direction = sdDescending;
         },
         [](const TCellFace& F, TFaceGrid&) {
             // The checks below go through Sort, so an empty one has to stop here. The assertion
             // leaves only this lambda, and the loop goes on with the next case.
             ASSERT_TRUE(F.Sort);
             EXPECT_TRUE(F.Sort->Descending);
             EXPECT_FALSE(F.Sort->IndexShow);
             EXPECT_TRUE(F.SortBesideText);
             // The state passed is 0, so the header counts as fixed because of where it stands,
             // not because the caller said so.
             EXPECT_TRUE(F.FixedCell);
         }},
        {"the filter row's glyph", 2, 0, 0, [](TFaceGrid& G) { G.SetFilterDropDownAuto(true); },
         [](const TCellFace& F, TFaceGrid& G) {
             EXPECT_TRUE(F.FilterGlyph);
             EXPECT_NE(F.FilterBitmap, nullptr);
             EXPECT_EQ(F.FilterKey, G.FixedColor()) << "the program's glyph over the fixed colour";
         }},
        {"a row under a node, indented", 0, 3, 0, [](TFaceGrid& G) { G.AddNode(2, 3); },
         [](const TCellFace& F, TFaceGrid& G) {
             // The equality below would also hold if both indents were 0. This line makes sure
             // that the row under the node is really indented.
             EXPECT_GT(F.TextIndent, 0);
             EXPECT_EQ(F.TextIndent, G.RowNodeIndent(3));
         }},
        {"a merged cell's whole extent", 1, 2, 0, [](TFaceGrid& G) { G.MergeCells(1, 2, 3, 2); },
         [](const TCellFace& F, TFaceGrid& G) {
             // The face takes the three columns together less two grid lines: with widths of 64
             // and a line of 1, that is 192 - 2 = 190. The height doubles the height of row 2,
             // which relies on rows 2 and 3 being equally high.
             EXPECT_EQ(F.Rect.Width(), G.ColWidths(1) + G.ColWidths(2) + G.ColWidths(3) - 2 * G.GridLineWidth());
             EXPECT_EQ(F.Rect.Height(), 2 * G.RowHeights(2) - 2 * G.GridLineWidth());
         }},
        {"a data check box checked by its text", 3, 4, 0,
         [](TFaceGrid& G) {
             G.SetCells(3, 4, u"Y");
             G.AddGraphic(3, 4, ctDataCheckBox);
         },
         [](const TCellFace& F, TFaceGrid&) {
             ASSERT_TRUE(F.Graphic);
             EXPECT_TRUE(F.Graphic->Checked);
             EXPECT_FALSE(F.DrawText) << "a data check box shows no text";
             EXPECT_EQ(F.Graphic->Width, F.Graphic->CheckLook.Size);
         }},
        {"a fixed cell of the XP look", 2, 0, 0, [](TFaceGrid& G) { G.SetLook(glXP); },
         [](const TCellFace& F, TFaceGrid&) {
             EXPECT_TRUE(F.FixedCell);
             EXPECT_EQ(F.FixedFill.Kind, TFixedFill::BrushMirror);
             ASSERT_TRUE(F.FixedEdges);
             EXPECT_EQ(F.FixedEdges->Look, glXP);
         }},
        {"the current cell of a focused grid", 4, 5, 0, [](TFaceGrid& G) { G.SetFocus(); },
         [](const TCellFace& F, TFaceGrid&) { EXPECT_TRUE(F.FocusRect); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        delete g;
        // SetUp replaces both the form and the grid, so no colour, merge or hidden column from one
        // case reaches the next. It has to run before Arrange, which works on the new grid.
        SetUp();
        form->Show();
        c.Arrange(*g);
        // Whatever the arrangement left in the message queue is handled before the face is read.
        h.ProcessMessages();
        c.Expect(g->BuildCellFace(c.Col, c.Row, c.State), *g);
    }
}

// The fixed right columns are the last stored ones: a hidden one paints nothing fixed in its place,
// and the shown column before it paints as data, in the row selection too. Real columns 0-4 (column
// 0 fixed); Col is displayed. Row 2 is marked selected under row selection.
TEST_F(CellFaceTest, TheShownColumnBeforeAHiddenFixedRightOnePaintsAsData)
{
    // A tone unlike the white of data cells, so that a data column painted as a fixed one is told
    // apart by its brush.
    constexpr TColor FixedTone = TColor(0x00C0C0);
    struct TCase {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool ShownAgain;
        Integer Col;
        bool Fixed;
    };
    // With real column 4 hidden, displayed columns 0-3 are real 0-3, so displayed 3 is a data
    // column although it stands last. With real column 2 hidden, displayed 3 is real 4 and stays
    // fixed. With real 3 hidden and two fixed on the right, displayed 3 is again real 4, and
    // displayed 2 is real 2, a data column.
    const TCase cases[] = {
        {"the fixed right column hidden", 1, {4}, false, 3, false},
        {"the fixed right column shown again", 1, {4}, true, 4, true},
        {"the column before it, shown again", 1, {4}, true, 3, false},
        {"two, the last hidden: the column before the shown one", 2, {4}, false, 2, false},
        {"two, the last hidden: the shown one", 2, {4}, false, 3, true},
        {"two, the first hidden: the column before the shown one", 2, {3}, false, 2, false},
        {"two, the first hidden: the shown one", 2, {3}, false, 3, true},
        {"no fixed right column, a data column hidden: the last column", 0, {2}, false, 3, false},
        {"a data column hidden: the fixed right column", 1, {2}, false, 3, true},
        {"a data column hidden: the column before it", 1, {2}, false, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        delete g;
        SetUp();
        form->Show();
        g->SetFixedColor(FixedTone);
        ArrangeFixedRight(*g, c.FixedRight, c.Hidden, c.ShownAgain);
        g->SetOptions(g->Options() | goRowSelect);
        g->MouseActions()->SetDisjunctRowSelect(true);
        g->SetRowSelect(2, true);
        h.ProcessMessages();
        // Row 3 is not marked, so its face shows the plain colours. Row 2 is read below for the
        // row selection. Both get state 0, so the difference between them comes from the grid.
        const TCellFace plain = g->BuildCellFace(c.Col, 3, 0);
        EXPECT_EQ(plain.FixedCell, c.Fixed);
        if (!c.Fixed) {
            EXPECT_EQ(plain.BrushColor, clWhite) << "not the fixed colour";
        }
        const TCellFace marked = g->BuildCellFace(c.Col, 2, 0);
        // A fixed cell keeps its own colours even in a marked row, while a data cell takes the
        // selection's.
        EXPECT_EQ(marked.BodyColours, c.Fixed ? TCellFace::bcKeep : TCellFace::bcSelection) << "the marked row";
    }
}

// The sort glyph stands on the sorted real column, in the fixed columns only where the sort may
// be clicked there: whether a header is a fixed one is a matter of where it is displayed. A
// column that came into the fixed columns in place of a hidden one showed the glyph, though a
// click on it does not sort.
TEST_F(CellFaceTest, TheSortGlyphStandsOnTheSortedColumnWhereverHiddenColumnsPutIt)
{
    struct TCase {
        const char* What;
        Integer FixedCols;
        std::vector<Integer> Hidden;  // real columns
        Integer SortColumn;  // real
        bool SortsFixedCols;
        Integer Col;  // displayed
        bool Glyph;
    };
    // In the first case real column 1 is hidden, so real 2 is displayed at 1, inside the two fixed
    // places, and has a glyph only if fixed columns sort. In the third, real 3 is displayed at 2,
    // past the single fixed column, and has its glyph either way. Displayed 3 is then real 4,
    // which is not sorted.
    const TCase cases[] = {
        {"a column shown in a hidden one's fixed place", 2, {1}, 2, false, 1, false},
        {"the same where fixed columns sort", 2, {1}, 2, true, 1, true},
        {"a data column past a hidden one", 1, {1}, 3, false, 2, true},
        {"the data column beside it", 1, {1}, 3, false, 3, false},
        {"a fixed column, nothing hidden", 1, {}, 0, false, 0, false},
        {"the first data column, nothing hidden", 1, {}, 1, false, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        delete g;
        SetUp();
        form->Show();
        g->SetFixedCols(c.FixedCols);
        g->SortSettings()->SetShow(true);
        g->SortSettings()->FixedCols = c.SortsFixedCols;
        g->SortSettings()->Column = c.SortColumn;
        for (const Integer hidden : c.Hidden) g->HideColumn(hidden);
        // The expected glyphs count on the number of fixed places staying the same when a column
        // is hidden. If hiding lowered it, displayed 1 in the first case would be a data column.
        ASSERT_EQ(g->FixedCols(), c.FixedCols);
        h.ProcessMessages();
        // Row 0 is the header, and each case passes gdFixed, even for a data column. The answer
        // must therefore come from the column's place and not from the state.
        EXPECT_EQ(bool(g->BuildCellFace(c.Col, 0, gdFixed).Sort), c.Glyph);
    }
}

// --- faces painted without a grid -----------------------------------------------------------------

constexpr TColor Back = TColor(0x00F0F0F0);

// A face of a body 60 x 20 at (10, 10): white brush, nothing but what a case adds.
TCellFace BareFace()
{
    TCellFace f;
    // The right and bottom edges are exclusive: the body covers x 10-69 and y 10-29.
    f.Rect = Rect(10, 10, 70, 30);
    f.BrushColor = clWhite;
    return f;
}

// Gives both sides of a comparison the same ground. The body leaves a margin of 10 pixels around
// it, so parts drawn just outside it, such as a frame at 9, are in the picture and are compared
// too.
std::unique_ptr<TBitmap> Picture(const std::function<void(TCanvas&)>& Draw)
{
    auto b = std::make_unique<TBitmap>(80, 40);
    b->Canvas()->Brush()->SetColor(Back);
    b->Canvas()->FillRect(Rect(0, 0, 80, 40));
    Draw(*b->Canvas());
    return b;
}

// The pixels that differ.
Integer Differences(const TBitmap& A, const TBitmap& B)
{
    // The size is taken from A alone, so both bitmaps must be equally large, as those made by
    // Picture are. Each differing pixel adds 1.
    Integer n = 0;
    for (Integer y = 0; y < A.Height(); ++y)
        for (Integer x = 0; x < A.Width(); ++x) n += A.PixelColor(x, y) != B.PixelColor(x, y);
    return n;
}

TEST(CellFacePainter, FacesPaintWithoutAGridAsTheirPartsAreDrawn)
{
    struct TCase {
        const char* What;
        std::function<void(TCellFace&)> Arrange;
        std::function<void(TCanvas&)> Expected;
    };
    // The expected drawings lay down only the part itself on the background, without the face's
    // white brush. A painter that filled the body as well would differ over the whole of it.
    const TCase cases[] = {
        {"the modified mark along the right edge", [](TCellFace& F) { F.ModifiedColor = clRed; },
         [](TCanvas& C) {
             C.Brush()->SetColor(clRed);
             C.Pen()->SetColor(clRed);
             // Four pixels wide, from 66 up to the body's right edge at 70. Pen and brush share
             // one colour, so outline and inside look alike.
             C.Rectangle(66, 10, 70, 30);
         }},
        {"the selection frame with its handle",
         [](TCellFace& F) {
             F.SelectionFrame = TSelectionFrame{true, true, true, true, clBlue, true, Rect(9, 9, 71, 31)};
         },
         [](TCanvas& C) {
             C.Pen()->SetColor(clBlue);
             C.Pen()->SetWidth(2);
             C.MoveTo(10, 30);
             C.LineTo(10, 9);
             C.MoveTo(69, 30);
             C.LineTo(69, 9);
             C.MoveTo(9, 10);
             C.LineTo(69, 10);
             C.MoveTo(9, 30);
             C.LineTo(69, 30);
             C.Brush()->SetColor(clBlue);
             // The handle ends at 71,31, the outer corner of the frame's rectangle, and is drawn
             // with the pen still 2 wide.
             C.Rectangle(66, 26, 71, 31);
         }},
        {"the focus rectangle one pixel out", [](TCellFace& F) { F.FocusRect = true; },
         [](TCanvas& C) { C.DrawFocusRect(Rect(9, 9, 70, 30)); }},
        {"a classic check box, checked, in the middle",
         [](TCellFace& F) {
             // The face keeps only a pointer to this graphic and is painted after the lambda has
             // returned, so the graphic has to outlive the call.
             static TCellGraphic check;
             check.CellType = ctDataCheckBox;
             check.CellHAlign = haCenter;
             check.CellVAlign = vaCenter;
             F.DrawText = false;
             TFaceGraphic& g = F.Graphic.emplace();
             g.Graphic = &check;
             g.Width = g.Height = 15;
             g.Checked = true;
             g.Check.Kind = ctDataCheckBox;
             g.Check.Size = 15;
             g.Check.HAlign = taCenter;
             g.Check.VAlign = vaCenter;
             g.CheckLook.Style = csClassic;
         },
         [](TCanvas& C) {
             // The graphic's area is the body widened by a pixel; the box is placed in it.
             TCheckBoxPlacement place;
             place.Area = Rect(9, 9, 71, 31);
             place.Size = 15;
             place.Kind = ctDataCheckBox;
             place.HAlign = taCenter;
             place.VAlign = vaCenter;
             const TRect square = CheckBoxPlace(place);
             TRect box =
                 Bounds(square.Left + (square.Width() - 15) / 2, square.Top + (square.Height() - 15) / 2, 15, 15);
             DrawFrameControl(C, box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TCellFace face = BareFace();
        c.Arrange(face);
        const auto painted = Picture([&](TCanvas& C) { DrawCellFace(C, face); });
        const auto expected = Picture(c.Expected);
        EXPECT_EQ(Differences(*painted, *expected), 0);
        // Compares with an untouched background. Without this, a part that neither side drew would
        // count as a match above.
        EXPECT_GT(Differences(*painted, *Picture([](TCanvas&) {})), 0) << "the part was drawn at all";
    }
}

// The borders' handlers are asked as the borders are drawn, with the pen the painter holds, and
// only the sides they give are drawn.
TEST(CellFacePainter, BordersAskTheirHandlersForThePainterPen)
{
    TCellFace face = BareFace();
    // Stays clNone if the handler is not called, which then fails the first check after the
    // painting.
    TColor handed = clNone;
    face.Borders.Sides = [&](TPen& Pen, TCellBorders& Sides) {
        handed = Pen.Color();
        // The pen arrives by reference, so the colour set here is the one the border is drawn in.
        Pen.SetColor(clRed);
        Sides = cbLeft;
    };
    const auto painted = Picture([&](TCanvas& C) {
        // The pen is set before the painting, so that the handler can be seen to receive this very
        // colour.
        C.Pen()->SetColor(TColor(0x00123456));
        DrawCellFace(C, face);
    });
    EXPECT_EQ(handed, TColor(0x00123456));
    // The left border lies one pixel outside the body, at x 9, and runs over the body's rows
    // 10-29.
    for (Integer y = 10; y < 30; ++y) EXPECT_EQ(painted->PixelColor(9, y), clRed) << y;
    // Since the right edge is exclusive, x 70 is the first pixel past the body, where a right
    // border would mirror the left one.
    EXPECT_EQ(painted->PixelColor(70, 20), Back) << "the right side was not asked for";
}

}  // namespace
}  // namespace gw::test
