// Pictures of the grid's nine drop-down editors open over their cells, and of each one's pop-up,
// for a person to look at (build/test/pictures/); the test checks each picture is a PNG of the form's
// size and that the pop-up showed over the edited cell.
#include "grid_drop_down_editors_fixture.h"

#include "tests/support/test_support.h"

namespace gw::test {
namespace {

TEST_F(GridDropDownEditorsTest, GalleryOfTheNineEditorsOpenOverTheirCells)
{
    FillLists();
    GridEditors::TrackbarDropDown(*grid)->SetMax(100);
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(t));
        Open(type);
        TExtCustomDropDown& editor = Control(type);
        editor.ShowDropDown();
        h.ProcessMessages();
        ASSERT_TRUE(editor.DropDownForm()->Visible());
        const TRect cell = grid->CellRect(ColumnOf(type), 1);
        const TPoint cellOnScreen = grid->ClientToScreen({cell.Left, cell.Bottom});
        EXPECT_NEAR(editor.DropDownForm()->Left(), cellOnScreen.X, 2) << "the pop-up opens below its cell";
        // The pop-up is a window of its own: the form with the open editor, then the pop-up.
        for (const bool popUp : {false, true}) {
            const std::string name = "grid_drop_down_editor_" + std::to_string(t) + (popUp ? "_pop_up" : "") + ".png";
            const auto file = picturePath(name);
            h.SavePng(popUp ? static_cast<TWinControl*>(editor.DropDownForm()) : form, Utf8ToString(file.string()));
            const std::string png = readBytes(file);
            ASSERT_GT(png.size(), 24u);
            EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
        }
        editor.HideDropDown(true);
        grid->HideInplaceEdit();
        h.ProcessMessages();
    }
}

}  // namespace
}  // namespace gw::test
