// The colour picker on the GTK back end of a private Xvfb, worked with xdotool: Alt+Down opens the
// list, a click on "Red" closes it and the edit shows the red box and "Red", and the owner's
// window keeps the display's focus.
#include "dropdown/ext_color_picker_drop_down.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/ui/forms.h"
#include "tests/platform/backends/gtk_session.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstring>

namespace gw::test {
namespace {

TEST(ColorPickerOnTheGtkBackEnd, AltDownOpensTheListAndAClickOnRedChoosesIt)
{
    if (!TGtkSession::ToolsAvailable())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    auto* form = new TForm(Application);
    form->SetCaption(u"Colour owner");
    form->SetBounds(100, 100, 400, 400);
    auto* cp = new TExtColorPickerDropDown(form);
    cp->SetParent(form);
    cp->SetBounds(20, 30, 200, 22);
    cp->AddDefaultColors();
    cp->SetDropDownHeight(0);  // as high as the list: "Red" shows without scrolling
    form->Show();
    cp->SetFocus();
    session.Settle();
    ASSERT_TRUE(session.Until([] { return TGtkSession::WindowIsActive("Colour owner"); }));

    session.Xdotool({"key", "alt+Down"});
    ASSERT_TRUE(session.Until([&] { return cp->DroppedDown(); })) << "Alt+Down opened the list";
    session.Settle();
    EXPECT_TRUE(TGtkSession::WindowIsActive("Colour owner")) << "the pop-up took no display focus";

    TCustomItemSelector* panel = cp->ItemSelector()->Panel();
    const TRect red = panel->GetItemRect(9);
    const TPoint at = panel->ClientToScreen({red.Left + 10, (red.Top + red.Bottom) / 2});
    session.Xdotool({"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", "1"});
    ASSERT_TRUE(session.Until([&] { return !cp->DroppedDown(); })) << "the click on Red closed it";
    EXPECT_EQ(cp->ItemIndex(), 9);
    EXPECT_EQ(cp->SelectedColor(), TColor(0x0000FF));
    TRecordingCanvas c;
    cp->Perform(WM_PAINT, WPARAM(&c), 0);
    bool box = false, caption = false;
    for (const TCanvasCall& k : c.Calls()) {
        box |= k.Name == "Rectangle" && k.BrushColor == TColor(0x0000FF);
        caption |= k.Name == "DrawText" && k.Text == u"Red";
    }
    EXPECT_TRUE(box) << "the edit shows the red box";
    EXPECT_TRUE(caption) << "and the caption Red";
    session.Settle();
    EXPECT_TRUE(TGtkSession::WindowIsActive("Colour owner")) << "the owner kept the display's focus";
    delete form;
}

}  // namespace
}  // namespace gw::test
