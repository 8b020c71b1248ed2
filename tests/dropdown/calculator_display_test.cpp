// A calculator drop-down on the GTK back end of a private Xvfb, used with xdotool: Alt+Down opens
// the key pad, clicks calculate, Enter closes with the result, and the owner's window keeps the
// display's focus throughout.
#include "tests/dropdown/calculator_fixture.h"
#include "tests/platform/backends/gtk_session.h"
#include "tests/support/test_support.h"

namespace gw::test {
namespace {

// Drives a calculator drop-down with real X key and mouse events and waits on its state after each
// one that opens, calculates or closes. The steps form one chain: the edit needs the focus before
// Alt+Down, the pad must be open before its keys are clicked, and 15.00 is awaited before Return
// closes the pop-up. The last step asks the display itself which window has the focus.
TEST(CalculatorOnTheGtkBackEnd, KeyPadClicksThenEnterGiveTheResult)
{
    if (!TGtkSession::ToolsAvailable())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    KeepFormatSettings keep;
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    auto* form = new TForm(Application);
    // Declared after the session, so the form is deleted while the display is still up, also when
    // a failed ASSERT returns early.
    const TScopeExit free([&] { delete form; });
    form->SetCaption(u"Calculator owner");
    form->SetBounds(100, 100, 400, 300);
    auto* calc = new TExtCalculatorDropdown(form);
    calc->SetParent(form);
    calc->SetBounds(20, 30, 200, 21);
    calc->SetText(u"12");
    form->Show();
    calc->SetFocus();
    session.Settle();
    ASSERT_TRUE(session.Until([&] { return GetFocus() == calc->Handle(); }));

    session.Xdotool({"key", "alt+Down"});
    ASSERT_TRUE(session.Until([&] { return calc->DroppedDown(); })) << "Alt+Down opens the key pad";
    session.Settle();
    auto click = [&](const char16_t* Caption) {
        TButtonItems& keys = *calc->ButtonPanel()->Buttons();
        for (Integer i = 0; i < keys.Count(); ++i) {
            if (keys.Items(i)->Caption != Caption) continue;
            const TRect r = keys.Items(i)->BoundsRect();
            // The key's bounds are in the panel's coordinates, but xdotool moves the pointer in
            // screen ones.
            const TPoint p = calc->ButtonPanel()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            session.Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "1"});
            session.Until([] { return false; }, 0);
            return;
        }
        ADD_FAILURE() << "no key";
    };
    click(u"+");
    click(u"3");
    click(u"=");
    EXPECT_TRUE(session.Until([&] { return calc->Text() == u"15.00"; })) << StringToUtf8(calc->Text());
    session.Xdotool({"key", "Return"});
    EXPECT_TRUE(session.Until([&] { return !calc->DroppedDown(); })) << "Enter closes";
    EXPECT_EQ(StringToUtf8(calc->Text()), "15.00");
    EXPECT_TRUE(session.Until([&] { return GetFocus() == calc->Handle(); }));
    const ScratchDir scratch("calculator_display");
    const std::string focusFile = (scratch / "focus.txt").string();
    // xdotool chains the two commands: the first finds the focused window, the second prints its
    // name, so one line is expected.
    ASSERT_EQ(RunTool({"xdotool", "getwindowfocus", "getwindowname"}, getenv("DISPLAY"), 10000, focusFile), 0);
    EXPECT_EQ(ReadLines(focusFile), (std::vector<std::string>{"Calculator owner"}))
        << "the owner's window kept the display's focus";
}

}  // namespace
}  // namespace gw::test
