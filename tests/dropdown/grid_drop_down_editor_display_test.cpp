// A grid cell with the advanced grid drop-down as its editor, on the GTK back end of a private
// Xvfb, worked with xdotool: Alt+Down opens the pop-up, a header click sorts it, typing "ba"
// finds Banana, a click on its row closes the pop-up, Enter stores the choice, and the grid's form
// keeps the display's focus throughout.
#include "dropdown/grid_drop_down_cell_editors.h"
#include "dropdown/grid_drop_down_editors.h"
#include "grid/model/ext_string_grid.h"
#include "tests/platform/backends/gtk_session.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Plays one whole edit with real key and mouse events, from opening the editor to the value stored
// in cell (1,1). Events arrive through the display and not by direct calls, so each step waits
// until its effect can be seen before the next is sent. The editor is set up through GridEditors
// before it is first opened, and its pop-up list is then read directly to check the sort and the
// search.
TEST(GridDropDownEditorOnTheGtkBackEnd, TheAdvancedGridDropDownSortsFindsAndStoresItsChoice)
{
    if (!TGtkSession::ToolsAvailable())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    auto xdotool = [&](std::vector<std::string> Args) { session.Xdotool(std::move(Args)); };
    auto until = [&](const std::function<bool()>& Done) { return session.Until(Done); };
    auto settle = [&] { session.Settle(); };
    // Takes screen coordinates, so callers convert with ClientToScreen first.
    auto clickAt = [&](TPoint P) {
        xdotool({"mousemove", std::to_string(P.X), std::to_string(P.Y), "click", "1"});
    };
    // Owns the grid, so deleting the form at the end frees both.
    auto* form = new TForm(Application);
    form->SetCaption(u"Grid drop-down owner");
    form->SetBounds(100, 100, 500, 400);
    auto* grid = new TExtStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 460, 200);
    grid->SetColCount(2);
    grid->SetRowCount(4);
    grid->SetColWidths(1, 200);
    grid->SetOptions(grid->Options() | goEditing);
    // Column 1 alone gets the drop-down; column 0 keeps the type it is handed.
    grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == 1) AEditor = edExtGridDropDown;
    };
    TGridExtGridDropDown& dd = *GridEditors::ExtGridDropDown(*grid);
    dd.Sorting = gsSingleColumn;
    dd.LookupMethod = lmLookup;
    dd.SetDropDownHeight(150);
    dd.Columns()->Add();
    // Added out of alphabetical order, so that Apple can reach the first row only by sorting.
    for (const char16_t* fruit : {u"Cherry", u"Banana", u"Apple"}) dd.Items()->Add()->Text()->Add(fruit);
    form->Show();
    grid->SetFocus();
    grid->FocusCell(1, 1);
    settle();
    // Keys go to the active window, so none is sent before the form is active.
    ASSERT_TRUE(until([] { return TGtkSession::WindowIsActive("Grid drop-down owner"); }));

    xdotool({"key", "F2"});
    ASSERT_TRUE(until([&] { return dd.Visible() && GetFocus() == dd.Handle(); })) << "F2 opened the editor";
    xdotool({"key", "alt+Down"});
    ASSERT_TRUE(until([&] { return dd.DroppedDown(); })) << "Alt+Down opened the pop-up";
    settle();
    TExtStringGrid& list = *dd.Grid();
    // Row 0 is the header, which makes row 1 the first fruit.
    const TRect header = list.CellRect(0, 0);
    clickAt(list.ClientToScreen({(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2}));
    EXPECT_TRUE(until([&] { return list.Cells(0, 1) == u"Apple"; })) << "the header click sorted the list";
    EXPECT_TRUE(dd.DroppedDown());

    xdotool({"type", "ba"});
    ASSERT_TRUE(until([&] { return list.Cells(0, list.Row()) == u"Banana"; })) << "typing found Banana";
    // Measured only now, because the search has moved the current row.
    const TRect row = list.CellRect(0, list.Row());
    clickAt(list.ClientToScreen({(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2}));
    ASSERT_TRUE(until([&] { return !dd.DroppedDown(); })) << "the click on its row closed the pop-up";
    EXPECT_EQ(dd.Text(), u"Banana");
    // The focus must be back in the editor first, or Return would go elsewhere.
    ASSERT_TRUE(until([&] { return GetFocus() == dd.Handle(); }));
    xdotool({"key", "Return"});
    // Both are awaited together: the text in the cell and the end of the edit.
    EXPECT_TRUE(until([&] { return grid->GetCellEx(1, 1) == u"Banana" && !grid->EditMode(); }))
        << "Enter stored the choice";
    // Lets late window changes arrive, so that a lost focus would show in the check.
    settle();
    EXPECT_TRUE(TGtkSession::WindowIsActive("Grid drop-down owner")) << "the form kept the display's focus";
    delete form;
}

}  // namespace
}  // namespace gw::test
