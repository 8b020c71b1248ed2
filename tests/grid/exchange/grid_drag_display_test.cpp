// A block of cells dragged by a person from one grid to another of the program on the GTK back
// end of a private Xvfb (xdotool's pointer): it lands in the other grid and, moved, leaves the
// source cells empty; with Ctrl held it is copied.
#include "grid/foundation/navigation.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "tests/platform/backends/gtk_session.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace gw::test {
namespace {

TEST(GridDragOnTheGtkBackEnd, ABlockDraggedToAnotherGridLandsThereAndAMoveEmptiesTheSource)
{
    if (!TGtkSession::ToolsAvailable()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    {
        auto* form = new TForm(Application);
        form->SetCaption(u"Drag");
        form->SetBounds(60, 60, 900, 360);
        TExtStringGrid* grids[2] = {};
        for (Integer i = 0; i < 2; ++i) {
            auto* g = new TExtStringGrid(form);
            g->SetParent(form);
            g->SetBounds(10 + 440 * i, 10, 420, 320);
            g->SetColCount(5);
            g->SetRowCount(6);
            g->SetOptions(g->Options() | goRangeSelect);
            g->Navigation()->AllowClipboardAlways = true;
            grids[i] = g;
        }
        TExtStringGrid& a = *grids[0];
        TExtStringGrid& b = *grids[1];
        for (Integer r = 1; r < 6; ++r)
            for (Integer c = 1; c < 5; ++c) a.SetCellEx(c, r, IntToStr(c) + IntToStr(r));
        a.DragDropSettings()->OleDropSource = true;
        b.DragDropSettings()->SetOleDropTarget(true);
        form->Show();
        session.Settle();
        const auto centre = [](TExtStringGrid& G, Integer ACol, Integer ARow) {
            const TRect r = G.CellRect(ACol, ARow);
            return G.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        };
        // The drag's own loop holds this thread from the first move on: the hand is one xdotool
        // run beside it, the loop pumped here until the drop is seen.
        const auto drag = [&](TPoint From, TPoint To, bool Ctrl, const std::function<bool()>& Dropped) {
            std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(From.X), std::to_string(From.Y),
                                             "sleep", "0.2", "mousedown", "1", "sleep", "0.2"};
            if (Ctrl) args.insert(args.end(), {"keydown", "ctrl"});
            for (Integer i = 1; i <= 6; ++i) {
                const TPoint p{From.X + (To.X - From.X) * i / 6, From.Y + (To.Y - From.Y) * i / 6};
                args.insert(args.end(), {"mousemove", std::to_string(p.X), std::to_string(p.Y), "sleep", "0.1"});
            }
            args.insert(args.end(), {"mouseup", "1"});
            if (Ctrl) args.insert(args.end(), {"keyup", "ctrl"});
            int code = -1;
            std::thread hand([&] { code = RunTool(args, std::getenv("DISPLAY")); });
            const bool dropped = session.Until(Dropped);
            hand.join();
            EXPECT_EQ(code, 0);
            session.Settle(200);
            return dropped;
        };

        a.SetSelection({1, 1, 2, 2});
        EXPECT_TRUE(drag(centre(a, 2, 2), centre(b, 2, 3), false, [&] { return b.GetCellEx(3, 4) == u"22"; }))
            << "the block reached the other grid";
        EXPECT_EQ(b.GetCellEx(2, 3), u"11");
        EXPECT_TRUE(session.Until([&] { return a.GetCellEx(1, 1).empty(); })) << "the move emptied the source";
        EXPECT_EQ(a.GetCellEx(2, 2), u"");
        EXPECT_EQ(a.GetCellEx(3, 1), u"31") << "outside the block";

        a.SetSelection({3, 3, 3, 3});
        EXPECT_TRUE(drag(centre(a, 3, 3), centre(b, 1, 1), true, [&] { return b.GetCellEx(1, 1) == u"33"; }))
            << "the copy reached the other grid";
        EXPECT_EQ(a.GetCellEx(3, 3), u"33") << "a copy leaves the source";
        delete form;
    }
}

}  // namespace
}  // namespace gw::test
