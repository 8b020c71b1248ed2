// The pop-up grid's events re-published by the grid drop-down: each one connected at the opening
// fires its OnGrid... event once with the grid's arguments, some prepared first; the routed keys
// and the scroll name the drop-down; the custom drawing is connected only when assigned.
#include "tests/dropdown/grid_drop_down_fixture.h"

#include "grid/model/ext_string_grid.h"

#include <sstream>

namespace gw::test {
namespace {

using TLog = std::vector<std::string>;

// Turns a sender into a fixed word, so that log lines hold no addresses and can be compared with
// literal texts. The comparison is by pointer against the drop-down first and then against
// whatever grid GetGrid returns at the moment of the call; a sender that is neither shows up as
// "other" and makes the comparison fail.
std::string Name(TObject* Sender, TCustomExtGridDropDown* Drop)
{
    return Sender == Drop ? "drop" : Sender == Drop->GetGrid() ? "grid" : "other";
}

// Shared ground for the tests below: handlers assigned to the drop-down call Record, which appends
// to log, and a test then compares the log with the expected lines. The drop-down dd and the key
// helper h are inherited from the base fixture.
class GridDropDownEventsTest : public GridDropDownTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already dereferences dd.
        GridDropDownTest::SetUp();
        // Two entries of two texts each: the tests rely on columns 0 and 1 existing, and on column
        // 5 lying beyond them.
        Fill(*dd, {80, 60}, {{u"a", u"1"}, {u"b", u"2"}});
    }
    // Records one line per event: its name, who sent it and its arguments.
    template <class... TArgs>
    void Record(const char* Event, TObject* Sender, const TArgs&... Args)
    {
        std::ostringstream line;
        // The fold below runs left to right and puts one space before each argument, so the order
        // in the line is the order in the handler's call. Without arguments nothing follows the
        // sender, as in "TopLeftChanged drop".
        line << Event << ' ' << Name(Sender, dd);
        ((line << ' ' << Printable(Args)), ...);
        log.push_back(line.str());
    }
    // Chooses the text by static type. Numbers, booleans and enumerations all end in the last
    // branch and print as integers, so true reads 1 and an enumerator reads as its ordinal.
    // Pointers show only whether they are set, and a rectangle shows only its left and top.
    template <class T>
    static std::string Printable(const T& Value)
    {
        // The chain has to be if constexpr: a discarded branch is not instantiated, so the integer
        // cast at the end is never compiled for a String or a TRect.
        if constexpr (std::is_same_v<T, String>)
            return StringToUtf8(Value);
        else if constexpr (std::is_pointer_v<T>)
            return Value ? "ptr" : "null";
        else if constexpr (std::is_same_v<T, TRect>)
            return std::to_string(Value.Left) + "," + std::to_string(Value.Top);
        else
            return std::to_string(int64_t(Value));
    }

    // Filled in call order and never emptied by Record itself; a test that wants to look at a
    // single event has to clear it first.
    TLog log;
};

// Works in three steps: every handler is assigned, the pop-up is opened, and then each grid event
// is called directly as if the grid had raised it. A new event needs one more entry in the table,
// with its expected line, its handler and its call.
TEST_F(GridDropDownEventsTest, EveryGridEventReachesItsOnGridEventOnceWithItsArguments)
{
    // Still null while the table is built. The Fire lambdas capture it by reference, so they see
    // the grid that is assigned after the opening; a capture by value would keep the null.
    TExtStringGrid* g = nullptr;
    // Shared by all the cases that pass a flag by reference. Their lines expect it as 1, so a
    // handler that set it to false would also break the cases after it.
    bool b = true;
    // Passed by reference to several events in turn, and each expects to read "s" again; the
    // handlers here therefore only record it.
    String s = u"s";
    Integer n = 0;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    // The four colours and the direction are printed as numbers, which gives the five trailing
    // zeros of the GetCellGradient line after row 1 and column 0.
    TColor c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    TCellGradientDirection gd = GradientVertical;
    TEditorType ed = edNormal;
    TSortStyle st = ssAutomatic;
    TBalloonIcon icon = biNone;
    String t2 = u"t";
    // One event per entry. The names on the two sides can differ, as with OnGridInsertRow, which
    // is fired through OnAutoInsertRow. The order of the arguments can differ too: OnGetEditorProp
    // is called with 0, 1 and its handler receives 1, 0.
    struct Case {
        const char* Expected;
        // Connect runs before the pop-up opens and Fire after it, so Connect must not use g.
        std::function<void()> Connect, Fire;
    };
    // clang-format off
    const Case cases[] = {
        {"AnchorClick grid 1 2 a 1", [&] { dd->OnGridAnchorClick = [&](TObject* S, Integer R, Integer C, const String& A, bool& H) { Record("AnchorClick", S, R, C, A, H); }; },
         [&] { g->OnAnchorClick(g, 1, 2, u"a", b); }},
        {"AnchorEnter grid 1 2 a", [&] { dd->OnGridAnchorEnter = [&](TObject* S, Integer R, Integer C, const String& A) { Record("AnchorEnter", S, R, C, A); }; },
         [&] { g->OnAnchorEnter(g, 1, 2, u"a"); }},
        {"AnchorExit grid 1 2 a", [&] { dd->OnGridAnchorExit = [&](TObject* S, Integer R, Integer C, const String& A) { Record("AnchorExit", S, R, C, A); }; },
         [&] { g->OnAnchorExit(g, 1, 2, u"a"); }},
        {"AnchorHint grid 1 2 s", [&] { dd->OnGridAnchorHint = [&](TObject* S, Integer R, Integer C, String& A) { Record("AnchorHint", S, R, C, A); }; },
         [&] { g->OnAnchorHint(g, 1, 2, s); }},
        {"ButtonClick grid 0 1", [&] { dd->OnGridButtonClick = [&](TObject* S, Integer C, Integer R) { Record("ButtonClick", S, C, R); }; },
         [&] { g->OnButtonClick(g, 0, 1); }},
        {"ColumnSize grid 1 1", [&] { dd->OnGridColumnSize = [&](TObject* S, Integer C, bool& A) { Record("ColumnSize", S, C, A); }; },
         [&] { g->OnColumnSize(g, 1, b); }},
        {"ColumnSizing grid 1 50", [&] { dd->OnGridColumnSizing = [&](TObject* S, Integer C, Integer W) { Record("ColumnSizing", S, C, W); }; },
         [&] { g->OnColumnSizing(g, 1, 50); }},
        {"EndColumnSize grid 1", [&] { dd->OnGridEndColumnSize = [&](TObject* S, Integer C) { Record("EndColumnSize", S, C); }; },
         [&] { g->OnEndColumnSize(g, 1); }},
        {"RowSize grid 2 1", [&] { dd->OnGridRowSize = [&](TObject* S, Integer R, bool& A) { Record("RowSize", S, R, A); }; },
         [&] { g->OnRowSize(g, 2, b); }},
        {"RowSizing grid 2 30", [&] { dd->OnGridRowSizing = [&](TObject* S, Integer R, Integer H) { Record("RowSizing", S, R, H); }; },
         [&] { g->OnRowSizing(g, 2, 30); }},
        {"EndRowSize grid 2", [&] { dd->OnGridEndRowSize = [&](TObject* S, Integer R) { Record("EndRowSize", S, R); }; },
         [&] { g->OnEndRowSize(g, 2); }},
        {"RowMove grid 1 1", [&] { dd->OnGridRowMove = [&](TObject* S, Integer R, bool& A) { Record("RowMove", S, R, A); }; },
         [&] { g->OnRowMove(g, 1, b); }},
        {"RowMoving grid 3 1", [&] { dd->OnGridRowMoving = [&](TObject* S, Integer R, bool& A) { Record("RowMoving", S, R, A); }; },
         [&] { g->OnRowMoving(g, 3, b); }},
        {"RowMoved grid 2 1", [&] { dd->OnGridRowMoved = [&](TObject* S, Integer F, Integer T) { Record("RowMoved", S, F, T); }; },
         [&] { g->OnRowMoved(g, 2, 1); }},
        {"ColumnMove grid 2 1", [&] { dd->OnGridColumnMove = [&](TObject* S, Integer C, bool& A) { Record("ColumnMove", S, C, A); }; },
         [&] { g->OnColumnMove(g, 2, b); }},
        {"ColumnMoving grid 1 1", [&] { dd->OnGridColumnMoving = [&](TObject* S, Integer C, bool& A) { Record("ColumnMoving", S, C, A); }; },
         [&] { g->OnColumnMoving(g, 1, b); }},
        {"ColumnMoved grid 1 0", [&] { dd->OnGridColumnMoved = [&](TObject* S, Integer F, Integer T) { Record("ColumnMoved", S, F, T); }; },
         [&] { g->OnColumnMoved(g, 1, 0); }},
        {"CellBalloon grid 0 1 s t 0", [&] { dd->OnGridCellBalloon = [&](TObject* S, Integer C, Integer R, String& T, String& X, TBalloonIcon& I) { Record("CellBalloon", S, C, R, T, X, I); }; },
         [&] { g->OnCellBalloon(g, 0, 1, s, t2, icon); }},
        {"GetCellGradient grid 1 0 0 0 0 0 0", [&] { dd->OnGridGetCellGradient = [&](TObject* S, Integer R, Integer C, TColor& A, TColor& B, TColor& M, TColor& N, TCellGradientDirection& D) { Record("GetCellGradient", S, R, C, A, B, M, N, D); }; },
         [&] { g->OnGetCellGradient(g, 1, 0, c1, c2, c3, c4, gd); }},
        {"GetEditorType grid 0 1 0", [&] { dd->OnGridGetEditorType = [&](TObject* S, Integer C, Integer R, TEditorType& E) { Record("GetEditorType", S, C, R, E); }; },
         [&] { g->OnGetEditorType(g, 0, 1, ed); }},
        {"GetEditorProp grid 1 0", [&] { dd->OnGridGetEditorProp = [&](TObject* S, Integer R, Integer C) { Record("GetEditorProp", S, R, C); }; },
         [&] { g->OnGetEditorProp(g, 0, 1); }},
        {"CanEditCell grid 1 0 1", [&] { dd->OnGridCanEditCell = [&](TObject* S, Integer R, Integer C, bool& E) { Record("CanEditCell", S, R, C, E); }; },
         [&] { g->OnCanEditCell(g, 1, 0, b); }},
        {"EllipsClick grid 0 1 s", [&] { dd->OnGridEllipsClick = [&](TObject* S, Integer C, Integer R, String& V) { Record("EllipsClick", S, C, R, V); }; },
         [&] { g->OnEllipsClick(g, 0, 1, s); }},
        {"GetDiplText grid 0 1 s", [&] { dd->OnGridGetDiplText = [&](TObject* S, Integer C, Integer R, String& V) { Record("GetDiplText", S, C, R, V); }; },
         [&] { g->OnGetDisplText(g, 0, 1, s); }},
        {"GetFormat grid 1 0 s t", [&] { dd->OnGridGetFormat = [&](TObject* S, Integer C, TSortStyle& Y, String& P, String& X) { Record("GetFormat", S, C, Y, P, X); }; },
         [&] { g->OnGetFormat(g, 1, st, s, t2); }},
        {"Hint grid 1 0 s", [&] { dd->OnGridHint = [&](TObject* S, Integer R, Integer C, String& H) { Record("Hint", S, R, C, H); }; },
         [&] { g->OnGridHint(g, 1, 0, s); }},
        {"MouseDown grid 0 0 3 4", [&] { dd->OnGridMouseDown = [&](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) { Record("MouseDown", S, B, Sh, X, Y); }; },
         [&] { g->OnMouseDown(g, mbLeft, 0, 3, 4); }},
        {"MouseUp grid 0 0 3 4", [&] { dd->OnGridMouseUp = [&](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) { Record("MouseUp", S, B, Sh, X, Y); }; },
         [&] { g->OnMouseUp(g, mbLeft, 0, 3, 4); }},
        {"MouseMove grid 0 5 6", [&] { dd->OnGridMouseMove = [&](TObject* S, TShiftState Sh, Integer X, Integer Y) { Record("MouseMove", S, Sh, X, Y); }; },
         [&] { g->OnMouseMove(g, 0, 5, 6); }},
        {"RightClickCell grid 2 1", [&] { dd->OnGridRightClickCell = [&](TObject* S, Integer R, Integer C) { Record("RightClickCell", S, R, C); }; },
         [&] { g->OnRightClickCell(g, 2, 1); }},
        {"ScrollHint grid 2 s", [&] { dd->OnGridScrollHint = [&](TObject* S, Integer R, String& H) { Record("ScrollHint", S, R, H); }; },
         [&] { g->OnScrollHint(g, 2, s); }},
        {"TopLeftChanged drop", [&] { dd->OnGridTopLeftChanged = [&](TObject* S) { Record("TopLeftChanged", S); }; },
         [&] { g->OnTopLeftChanged(g); }},
        {"SearchEditChange grid s 1", [&] { dd->OnGridSearchEditChange = [&](TObject* S, const String& V, bool& D) { Record("SearchEditChange", S, V, D); }; },
         [&] { g->OnSearchEditChange(g, s, b); }},
        {"AutoAddRow grid 3", [&] { dd->OnGridAutoAddRow = [&](TObject* S, Integer R) { Record("AutoAddRow", S, R); }; },
         [&] { g->OnAutoAddRow(g, 3); }},
        {"InsertRow grid 3", [&] { dd->OnGridInsertRow = [&](TObject* S, Integer R) { Record("InsertRow", S, R); }; },
         [&] { g->OnAutoInsertRow(g, 3); }},
        {"InsertCol grid 1", [&] { dd->OnGridInsertCol = [&](TObject* S, Integer C) { Record("InsertCol", S, C); }; },
         [&] { g->OnAutoInsertCol(g, 1); }},
        {"DeleteRow grid 2", [&] { dd->OnGridDeleteRow = [&](TObject* S, Integer R) { Record("DeleteRow", S, R); }; },
         [&] { g->OnAutoDeleteRow(g, 2); }},
        {"CanAddRow grid 1", [&] { dd->OnGridCanAddRow = [&](TObject* S, bool& A) { Record("CanAddRow", S, A); }; },
         [&] { g->OnCanAddRow(g, b); }},
        {"CanInsertRow grid 2 1", [&] { dd->OnGridCanInsertRow = [&](TObject* S, Integer R, bool& A) { Record("CanInsertRow", S, R, A); }; },
         [&] { g->OnCanInsertRow(g, 2, b); }},
        {"CanDeleteRow grid 2 1", [&] { dd->OnGridCanDeleteRow = [&](TObject* S, Integer R, bool& A) { Record("CanDeleteRow", S, R, A); }; },
         [&] { g->OnCanDeleteRow(g, 2, b); }},
        {"CheckBoxClick grid 0 1 1", [&] { dd->OnGridCheckBoxClick = [&](TObject* S, Integer C, Integer R, bool V) { Record("CheckBoxClick", S, C, R, V); }; },
         [&] { g->OnCheckBoxClick(g, 0, 1, true); }},
    };
    // clang-format on
    for (const Case& c : cases) c.Connect();
    h.Press(VK_F4);
    // Fatal on purpose: firing the events makes sense only on the grid of an opened pop-up.
    ASSERT_TRUE(Open());
    g = dd->GetGrid();
    for (const Case& c : cases) {
        // Drops what the opening or the case before has logged, since handlers of all the cases
        // stay assigned throughout the loop.
        log.clear();
        c.Fire();
        // Comparing the whole log, not just its last line, catches an event that is not passed on,
        // one that arrives twice and one that sets off another recorded event.
        EXPECT_EQ(log, TLog{c.Expected});
    }
    (void)n, (void)ha, (void)va;
}

// Calls the drop-down's DoGrid... methods directly, without opening the pop-up or going through an
// event of the grid. The log is not cleared in between, so one comparison checks the arguments and
// the order of all seven calls.
TEST_F(GridDropDownEventsTest, TheHooksNoGridEventReachesStillFireTheirEvents)
{
    // Both are passed by reference and left alone by the handlers, so allow prints as 1 each time
    // and res as 0 in both comparison lines.
    bool allow = true;
    Integer res = 0;
    dd->OnGridCanSort = [&](TObject* S, Integer C, bool& A) { Record("CanSort", S, C, A); };
    dd->OnGridClickSort = [&](TObject* S, Integer C) { Record("ClickSort", S, C); };
    dd->OnGridCustomCompare = [&](TObject* S, const String& A, const String& B, Integer& R) {
        Record("CustomCompare", S, A, B, R);
    };
    dd->OnGridRawCompare = [&](TObject* S, Integer C, Integer A, Integer B, Integer& R) {
        Record("RawCompare", S, C, A, B, R);
    };
    dd->OnGridRowMoving = [&](TObject* S, Integer R, bool& A) { Record("RowMoving", S, R, A); };
    dd->OnGridColumnMoving = [&](TObject* S, Integer C, bool& A) { Record("ColumnMoving", S, C, A); };
    dd->OnGridSpinClick = [&](TObject* S, Integer C, Integer R, Integer V, bool U) {
        Record("SpinClick", S, C, R, V, U);
    };
    // Serves only as the sender to hand in; the word "grid" in each expected line shows that it is
    // passed on unchanged.
    TObject* g = dd->GetGrid();
    dd->DoGridCanSort(g, 1, allow);
    dd->DoGridClickSort(g, 1);
    dd->DoGridCustomCompare(g, u"a", u"b", res);
    dd->DoGridRawCompare(g, 0, 1, 2, res);
    dd->DoGridRowMoving(g, 3, allow);
    dd->DoGridColumnMoving(g, 1, allow);
    dd->DoGridSpinClick(g, 0, 1, 5, true);
    EXPECT_EQ(log,
              (TLog{"CanSort grid 1 1", "ClickSort grid 1", "CustomCompare grid a b 0", "RawCompare grid 0 1 2 0",
                    "RowMoving grid 3 1", "ColumnMoving grid 1 1", "SpinClick grid 0 1 5 1"}));
}

// The handlers here change nothing; they note what they are given. What they see is therefore the
// value already prepared by the drop-down, before a user's handler could alter it.
TEST_F(GridDropDownEventsTest, AlignmentColourAndFloatFormatArePreparedFromTheColumnFirst)
{
    // Only the second column is changed. The first keeps its defaults, which the cases below
    // expect to be left alignment and white.
    dd->Columns()->Items(1)->Alignment = taRightJustify;
    dd->Columns()->Items(1)->Color = TColor(0x123456);
    TAlignment seenAlign = taLeftJustify;
    TColor seenColour = clNone;
    dd->OnGridGetAlignment = [&](TObject*, Integer, Integer, TAlignment& H, TVAlignment&) { seenAlign = H; };
    dd->OnGridGetCellColor = [&](TObject*, Integer, Integer, TGridDrawState, TBrush* B, TFont*) {
        seenColour = B->Color();
    };
    h.Press(VK_F4);
    TExtStringGrid* g = dd->GetGrid();
    // Column 1 gives its own settings, column 0 its defaults, and column 5 does not exist, so the
    // centre and red passed in must come through. Neighbouring cases expect different values, so
    // one left over from the case before cannot pass.
    struct Case {
        Integer Col;
        TAlignment Align;
        TColor Colour;
    } cases[] = {{1, taRightJustify, TColor(0x123456)}, {0, taLeftJustify, clWhite}, {5, taCenter, clRed}};
    for (const Case& c : cases) {
        // Centre, like the red brush below, is what neither real column has; reading anything else
        // in the handler proves that the column's setting was written over it.
        TAlignment h0 = taCenter;
        TVAlignment v0 = vtaTop;
        g->OnGetAlignment(g, 1, c.Col, h0, v0);
        EXPECT_EQ(seenAlign, c.Align) << c.Col << ": beyond the columns the grid's own stays";
        TBrush brush;
        brush.SetColor(clRed);
        TFont font;
        g->OnGetCellColor(g, 1, c.Col, 0, &brush, &font);
        EXPECT_EQ(seenColour, c.Colour) << c.Col;
    }
    // Starts non-empty so that the clearing is visible. No float format handler is assigned in
    // this test, so the change can come only from the drop-down.
    String format = u"%.2f";
    bool isFloat = false;
    g->OnGetFloatFormat(g, 0, 1, isFloat, format);
    EXPECT_EQ(format, u"") << "emptied even with no handler";
}

// Opens the pop-up twice, first without and then with drawing handlers, because the connection is
// decided anew at each opening.
TEST_F(GridDropDownEventsTest, CustomDrawingIsConnectedOnlyWhenAssignedAtTheOpeningAndSortEventsAreTaken)
{
    h.Press(VK_F4);
    EXPECT_FALSE(dd->GetGrid()->OnCustomCellDraw);
    EXPECT_FALSE(dd->GetGrid()->OnCustomCellBkgDraw);
    // The pop-up must be closed here, so that the next F4 is an opening and picks up the handlers
    // assigned in between.
    h.Press(VK_ESCAPE);
    Integer draws = 0;
    dd->OnGridCustomCellDraw = [&](TObject* S, TCanvas*, Integer, Integer, TGridDrawState, TRect, bool) {
        EXPECT_EQ(S, dd->GetGrid());
        ++draws;
    };
    dd->OnGridCustomCellBkgDraw = [&](TObject*, TCanvas*, Integer, Integer, TGridDrawState, TRect, bool) { ++draws; };
    h.Press(VK_F4);
    // Guards the direct calls below, which need a connected event.
    ASSERT_TRUE(dd->GetGrid()->OnCustomCellDraw);
    // A null canvas will do, because both handlers ignore that argument and only count.
    dd->GetGrid()->OnCustomCellDraw(dd->GetGrid(), nullptr, 0, 1, 0, TRect{}, false);
    dd->GetGrid()->OnCustomCellBkgDraw(dd->GetGrid(), nullptr, 0, 1, 0, TRect{}, false);
    // The two direct calls already give 2. An exact count would depend on how often the grid has
    // painted itself since the opening.
    EXPECT_GE(draws, 2) << "the grid paints through them too";
    // Raised by either sort handler. It has to stay false when the grid's own sort events are
    // called, since the drop-down uses those itself and does not pass them on; doSort must also
    // come back unchanged.
    bool sorts = false;
    dd->OnGridCanSort = [&](TObject*, Integer, bool&) { sorts = true; };
    dd->OnGridClickSort = [&](TObject*, Integer) { sorts = true; };
    bool doSort = true;
    dd->GetGrid()->OnCanSort(dd->GetGrid(), 0, doSort);
    dd->GetGrid()->OnClickSort(dd->GetGrid(), 0);
    EXPECT_FALSE(sorts) << "the grid's sort events keep the chosen entry instead";
    EXPECT_TRUE(doSort);
    // With these grid events left empty, the comparison handlers can be reached only through the
    // DoGrid... methods, which is how the hooks test above calls them.
    EXPECT_FALSE(dd->GetGrid()->OnCustomCompare) << "no comparison is handed over";
    EXPECT_FALSE(dd->GetGrid()->OnRawCompare);
}

TEST_F(GridDropDownEventsTest, OnlyTheEndOfABlockedFocusLetsThePopUpCloseAgain)
{
    h.Press(VK_F4);
    TExtStringGrid* g = dd->GetGrid();
    // Set by hand, because the start event does not set it. The start is tried once with the flag
    // true and once with it false, and leaves it as it was both times; the end event in between is
    // what resets it.
    dd->DropDownForm()->BlockActivate = true;
    g->OnStartBlockFocus(g);
    EXPECT_TRUE(dd->DropDownForm()->BlockActivate) << "the start changes nothing";
    g->OnEndBlockFocus(g);
    EXPECT_FALSE(dd->DropDownForm()->BlockActivate);
    g->OnStartBlockFocus(g);
    EXPECT_FALSE(dd->DropDownForm()->BlockActivate);
}

TEST_F(GridDropDownEventsTest, TheKeyEventsComeFromTheRoutingWithTheDropDownAsSender)
{
    // A list of its own, as these lines put the sender after the kind of key event and add the key
    // as a number.
    TLog keys;
    dd->OnGridKeyDown = [&](TObject* S, Word& K, TShiftState) {
        keys.push_back("down " + Name(S, dd) + " " + std::to_string(K));
    };
    dd->OnGridKeyUp = [&](TObject* S, Word& K, TShiftState) {
        keys.push_back("up " + Name(S, dd) + " " + std::to_string(K));
    };
    dd->OnGridKeyPress = [&](TObject* S, Char& K) { keys.push_back("press " + Name(S, dd) + " " + std::to_string(K)); };
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    // Removes anything the handlers noted for the F4 press, so that only the next key is compared.
    keys.clear();
    h.Press(VK_DOWN);
    // VK_DOWN is 40. An arrow key produces no character, so there is no press line between down
    // and up.
    EXPECT_EQ(keys, (TLog{"down drop 40", "up drop 40"}));
    keys.clear();
    h.Type(u"b");
    // Down and up carry the virtual key code of the B key, 66, while press carries the typed
    // character, 98 for a lower-case b. The order is fixed too: the character arrives between down
    // and up.
    EXPECT_EQ(keys, (TLog{"down drop 66", "press drop 98", "up drop 66"}));
}

}  // namespace
}  // namespace gw::test
