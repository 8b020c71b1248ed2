// A drop-down on the GTK back end of a private Xvfb, worked with xdotool: Alt+Down opens the
// pop-up below the edit, a click on an item takes it and closes, a drag on the footer's grip
// sizes the pop-up, and the owner's window keeps the display's focus throughout.
#include "tests/dropdown/drop_down_fixture.h"
#include "tests/platform/backends/gtk_session.h"

#include <gtk/gtk.h>

#include <cstring>

namespace gw::test {
namespace {

TEST(DropDownOnTheGtkBackEnd, KeysClicksAndTheGripWorkWhileTheOwnerKeepsTheFocus)
{
    if (!TGtkSession::ToolsAvailable())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    auto xdotool = [&](std::vector<std::string> Args) { session.Xdotool(std::move(Args)); };
    auto until = [&](const std::function<bool()>& Done) { return session.Until(Done); };
    auto settle = [&] { session.Settle(); };
    auto text = [](TPoint P) { return std::vector<std::string>{std::to_string(P.X), std::to_string(P.Y)}; };
    {
        // The drop-down writes its events into this log, so the log is declared before the form
        // and outlives it: the form is deleted at the end of this block, the log goes after it,
        // and the session last of all.
        TEventLog log;
        auto* form = new TForm(Application);
        form->SetCaption(u"Drop-down owner");
        form->SetBounds(100, 100, 500, 400);
        auto* dd = new TListDropDown(form, log);
        dd->SetParent(form);
        dd->SetBounds(20, 30, 200, 21);
        dd->SetDropDownWidth(180);
        dd->SetDropDownHeight(140);
        form->Show();
        dd->SetFocus();
        settle();
        // Keys from xdotool go to whichever window has the display's focus, so the owner must be
        // active before the first one is sent.
        ASSERT_TRUE(until([] { return TGtkSession::WindowIsActive("Drop-down owner"); }));

        xdotool({"key", "alt+Down"});
        ASSERT_TRUE(until([&] { return dd->DroppedDown(); })) << "Alt+Down opened it";
        const TPoint edit = dd->ClientToScreen({0, 0});
        // The edit is 21 high and the pop-up starts at its Y + 20, so the two share one row of
        // pixels. The size is the 180 by 140 set above, not the edit's width of 200.
        EXPECT_EQ(GetWindowRect(dd->DropDownForm()->Handle()), Bounds(edit.X, edit.Y + 21 - 1, 180, 140));
        settle();
        // Two kinds of focus are told apart here: the display's stays with the owner's window,
        // while GetFocus already names the list inside the pop-up.
        EXPECT_TRUE(TGtkSession::WindowIsActive("Drop-down owner")) << "the pop-up took no display focus";
        EXPECT_EQ(GetFocus(), dd->List->Handle());

        const TRect item = dd->List->ItemRect(2);
        const TPoint at = dd->List->ClientToScreen({item.Left + 20, (item.Top + item.Bottom) / 2});
        // xdotool takes a chain of commands in one call, here "mousemove X Y click 1", so the
        // pointer is in place before the button goes down.
        std::vector<std::string> click{"mousemove"};
        for (const std::string& s : text(at)) click.push_back(s);
        click.insert(click.end(), {"click", "1"});
        xdotool(click);
        ASSERT_TRUE(until([&] { return !dd->DroppedDown(); })) << "the click on an item closed it";
        EXPECT_EQ(dd->Text(), u"Gamma");
        EXPECT_TRUE(until([&] { return GetFocus() == dd->Handle(); })) << "the edit has the focus again";

        xdotool({"key", "F4"});
        ASSERT_TRUE(until([&] { return dd->DroppedDown(); }));
        settle();
        TExtFooter* footer = dd->DropDownForm()->Footer();
        ASSERT_NE(footer, nullptr);
        const TPoint grip = footer->ClientToScreen({footer->Width() - 5, footer->Height() - 5});
        const TPoint to{grip.X + 50, grip.Y + 30};
        std::vector<std::string> drag{"mousemove"};
        for (const std::string& s : text(grip)) drag.push_back(s);
        drag.insert(drag.end(), {"mousedown", "1", "mousemove"});
        // The pointer stops halfway, at +25 and +15, so that the drag has a move between the press
        // and the end point. The full move of +50 and +30 turns 180 by 140 into 230 by 170.
        for (const std::string& s : text({grip.X + 25, grip.Y + 15})) drag.push_back(s);
        drag.push_back("mousemove");
        for (const std::string& s : text(to)) drag.push_back(s);
        drag.insert(drag.end(), {"mouseup", "1"});
        // Emptied just before the drag, so that a "sizing " entry found afterwards can only come
        // from it.
        log.Clear();
        xdotool(drag);
        EXPECT_TRUE(until([&] { return GetWindowRect(dd->DropDownForm()->Handle()).Width() == 230; }))
            << "the grip sized the pop-up";
        EXPECT_EQ(GetWindowRect(dd->DropDownForm()->Handle()).Height(), 170);
        EXPECT_TRUE(std::any_of(log.Items().begin(), log.Items().end(),
                                [](const std::string& e) { return e.rfind("sizing ", 0) == 0; }));
        EXPECT_TRUE(dd->DroppedDown()) << "sizing keeps it open";
        xdotool({"key", "Escape"});
        ASSERT_TRUE(until([&] { return !dd->DroppedDown(); }));
        // The dragged size is still known after the pop-up has closed.
        EXPECT_EQ(dd->UserDropDownSize(), (TSize{230, 170}));
        EXPECT_TRUE(until([&] { return GetFocus() == dd->Handle(); }));
        settle();
        EXPECT_TRUE(TGtkSession::WindowIsActive("Drop-down owner"));
        delete form;
    }
}

}  // namespace
}  // namespace gw::test
