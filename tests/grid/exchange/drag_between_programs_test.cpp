// Drag-and-drop with another program on the GTK back end of a private Xvfb, driven by xdotool:
// a second program (tests/support/xdnd_peer.cpp) drags text, a file and a link onto a window
// whose registered drop target logs what it took, and takes the text dragged out of ours, as a
// copy, as a move the source hears of, or not at all when Esc cancels.
#include "grid/exchange/drag_drop_source.h"
#include "grid/exchange/drag_drop_target.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/platform/backends/gtk_session.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace gw::test {
namespace {

#ifdef GW_XDND_PEER_EXE

// Where the two programs' windows lie on the screen of the private display.
constexpr TPoint OurWindow{40, 60};
constexpr TPoint PeerWindow{520, 60};
constexpr TPoint OurPoint{OurWindow.X + 100, OurWindow.Y + 80};
constexpr TPoint PeerPoint{PeerWindow.X + 100, PeerWindow.Y + 80};

std::string Escaped(StringView Text)
{
    std::string out;
    for (char c : StringToUtf8(Text)) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// A drop target that writes down what each drop brought; it moves unless Ctrl is held, as a
// grid's does.
class TLoggingTarget : public TESGDropTarget {
public:
    explicit TLoggingTarget(std::vector<std::string>& Log) : m_log(Log) {}

protected:
    void DropText(TPoint P, const String& Text) override { Add(P, "text " + Escaped(Text)); }
    void DropFiles(TPoint P, const TStringList& Files) override
    {
        for (Integer i = 0; i < Files.Count(); ++i) Add(P, "file " + StringToUtf8(Files.Strings(i)));
    }
    void DropURL(TPoint P, const String& URL) override { Add(P, "url " + StringToUtf8(URL)); }
    void DropRTF(TPoint P, const String& Text) override { Add(P, "rtf " + StringToUtf8(Text)); }
    void DropStream(TPoint P, TMemoryStream& Stream) override { Add(P, "cells " + std::string(Stream.Bytes())); }

private:
    void Add(TPoint P, const std::string& What)
    {
        m_log.push_back(What);
        if (P.X != OurPoint.X || P.Y != OurPoint.Y)
            m_log.push_back("at " + std::to_string(P.X) + "," + std::to_string(P.Y));
    }
    std::vector<std::string>& m_log;
};

// The other program, its window at PeerWindow, its log read back line by line.
class TPeer {
public:
    TPeer(const std::string& Log, std::vector<std::string> Args) : m_log(Log)
    {
        Args.insert(Args.begin(), {GW_XDND_PEER_EXE, Log, std::to_string(PeerWindow.X), std::to_string(PeerWindow.Y)});
        m_process = std::make_unique<TChildProcess>(Args, std::string(getenv("DISPLAY")));
    }
    bool Logged(const std::string& Line) const
    {
        const auto lines = ReadLines(m_log);
        return std::find(lines.begin(), lines.end(), Line) != lines.end();
    }
    std::vector<std::string> Lines() const { return ReadLines(m_log); }

private:
    std::string m_log;
    std::unique_ptr<TChildProcess> m_process;
};

// xdotool's words for a drag with the left button from one point to another, in small steps
// (toolkits start a drag only past a few pixels and follow the pointer by its motions).
std::vector<std::string> DragWords(TPoint From, TPoint To, const std::vector<std::string>& Before,
                                   const std::vector<std::string>& BeforeRelease)
{
    std::vector<std::string> w{"xdotool"};
    w.insert(w.end(), Before.begin(), Before.end());
    auto move = [&](TPoint P) {
        w.insert(w.end(), {"mousemove", std::to_string(P.X), std::to_string(P.Y), "sleep", "0.05"});
    };
    move(From);
    w.insert(w.end(), {"mousedown", "1", "sleep", "0.2"});
    for (int step = 1; step <= 12; ++step)
        move({From.X + (To.X - From.X) * step / 12, From.Y + (To.Y - From.Y) * step / 12});
    move({To.X + 2, To.Y + 1});
    w.insert(w.end(), {"sleep", "0.4"});
    move(To);
    w.insert(w.end(), BeforeRelease.begin(), BeforeRelease.end());
    w.insert(w.end(), {"sleep", "0.3", "mouseup", "1"});
    return w;
}

// One xdotool run beside our loop: our window answers the display while it drags.
bool Drag(TGtkSession& Session, const std::vector<std::string>& Words, const std::function<bool()>& Done)
{
    TChildProcess tool(Words, getenv("DISPLAY"), "/dev/null");
    const bool ended = Session.Until([&] { return !tool.Running(); }, 30);
    return ended && Session.Until(Done, 10);
}

class DragBetweenProgramsOnGtk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TGtkSession::ToolsAvailable())
            GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
        m_session = std::make_unique<TGtkSession>();
        ASSERT_TRUE(m_session->Ok()) << "Xvfb did not start";
        Form = new TForm(Application);
        Form->SetCaption(u"Our window");
        Form->SetBounds(OurWindow.X, OurWindow.Y, 300, 200);
        Form->Show();
        m_session->Settle();
    }
    void TearDown() override
    {
        delete Form;
        m_session.reset();
    }
    TGtkSession& Session() { return *m_session; }

    ScratchDir Scratch{"drag_between_programs"};
    TForm* Form = nullptr;

private:
    std::unique_ptr<TGtkSession> m_session;
};

struct TDropCase {
    const char* What;
    std::vector<std::string> Offer;  // target, data, ...
    bool Ctrl;
    std::vector<std::string> Taken;
    const char* PeerEnd;  // the peer's last words
    bool Deleted;  // the peer was told to delete what it gave
};

TEST_F(DragBetweenProgramsOnGtk, DropsOfAnotherProgramReachTheRegisteredTarget)
{
    std::vector<std::string> log;
    // Rich text is taken only while the program's grids take it.
    SetOleRtfAcceptFlag(true);
    const TScopeExit noRtf([] { SetOleRtfAcceptFlag(false); });
    auto* target = new TLoggingTarget(log);
    ASSERT_EQ(RegisterDragDrop(Form->Handle(), target), S_OK);
    const std::string csv = (Scratch / "data one.csv").string();
    const TDropCase cases[] = {
        {"text, moved",
         {"UTF8_STRING", "a\tb\nc\td", "text/plain", "other"},
         false,
         {"text a\\tb\\nc\\td"},
         "end move",
         true},
        {"text with Ctrl, copied", {"text/plain", "copied"}, true, {"text copied"}, "end copy", false},
        {"a file as a URI list: read, never moved",
         {"text/uri-list", "# dragged\r\nfile://" + std::string(csv).replace(csv.find(' '), 1, "%20") + "\r\n"},
         false,
         {"file " + csv},
         "end copy",
         false},
        {"a cell block under the grid's format name",
         {"TExtStringGrid Cells", "hex:0300000000000000616263", "UTF8_STRING", "abc"},
         true,
         {"cells abc"},
         "end copy",
         false},
        {"rich text", {"text/rtf", "{\\rtf1 caf\\'e9}"}, true, {"rtf {\\rtf1 caf\\'e9}"}, "end copy", false},
        {"a link: its URL as text and as a URL",
         {"text/x-moz-url", "https://example.com/a?b=1\nExample"},
         true,
         {"text https://example.com/a?b=1", "url https://example.com/a?b=1"},
         "end copy",
         false},
    };
    for (const TDropCase& c : cases) {
        SCOPED_TRACE(c.What);
        log.clear();
        std::vector<std::string> args{"source"};
        args.insert(args.end(), c.Offer.begin(), c.Offer.end());
        const TPeer peer((Scratch / (std::string(c.What) + ".log")).string(), args);
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); })) << "the other program showed its window";
        Session().Settle(300);
        std::vector<std::string> words = DragWords(
            PeerPoint, OurPoint, c.Ctrl ? std::vector<std::string>{"keydown", "ctrl"} : std::vector<std::string>{}, {});
        if (c.Ctrl) words.insert(words.end(), {"sleep", "0.5", "keyup", "ctrl"});
        EXPECT_TRUE(Drag(Session(), words, [&] { return peer.Logged(c.PeerEnd); }))
            << testing::PrintToString(peer.Lines());
        EXPECT_EQ(log, c.Taken) << testing::PrintToString(peer.Lines());
        EXPECT_EQ(peer.Logged("deleted"), c.Deleted) << "only a move deletes at the source";
    }
    EXPECT_EQ(RevokeDragDrop(Form->Handle()), S_OK);
}

TEST_F(DragBetweenProgramsOnGtk, AProgramThatAnswersLateGivesNothingAndKeepsItsData)
{
    std::vector<std::string> log;
    ASSERT_EQ(RegisterDragDrop(Form->Handle(), new TLoggingTarget(log)), S_OK);
    const TPeer peer((Scratch / "late.log").string(), {"source", "UTF8_STRING", "late:slow text"});
    ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }));
    Session().Settle(300);
    TChildProcess tool(DragWords(PeerPoint, OurPoint, {}, {}), getenv("DISPLAY"), "/dev/null");
    ASSERT_TRUE(Session().Until([&] { return !tool.Running(); }, 30));
    const auto released = std::chrono::steady_clock::now();
    ASSERT_TRUE(Session().Until([&] { return !log.empty(); }, 10));
    EXPECT_LT(std::chrono::steady_clock::now() - released, std::chrono::milliseconds(2500))
        << "the drop waited no more than a second for the data";
    EXPECT_EQ(log, std::vector<std::string>{"text "}) << "the drop got no text";
    EXPECT_TRUE(peer.Logged("asked late"));
    ASSERT_TRUE(Session().Until(
        [&] { return peer.Logged("end none") || peer.Logged("end copy") || peer.Logged("end move"); }, 10))
        << testing::PrintToString(peer.Lines());
    EXPECT_FALSE(peer.Logged("deleted")) << "a drop that took nothing moved nothing";
    EXPECT_EQ(RevokeDragDrop(Form->Handle()), S_OK);
}

// A target whose reading of the drop fails, as a grid's does on a dropped file it cannot load.
class TFailingTarget : public TESGDropTarget {
protected:
    void DropText(TPoint, const String&) override { throw EFOpenError(u"Cannot open file \"gone.csv\""); }
};

TEST_F(DragBetweenProgramsOnGtk, ADropThatFailsTakesNothingEndsTheDragAndTellsTheUser)
{
    std::vector<String> told;
    Application->OnException = [&](TObject*, const Exception& E) { told.push_back(E.Message()); };
    const TScopeExit quiet([] { Application->OnException = nullptr; });
    ASSERT_EQ(RegisterDragDrop(Form->Handle(), new TFailingTarget), S_OK);
    for (const char* round : {"first", "second"}) {
        SCOPED_TRACE(round);
        told.clear();
        const TPeer peer((Scratch / (std::string("failing ") + round + ".log")).string(),
                         {"source", "UTF8_STRING", "lost?"});
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }));
        Session().Settle(300);
        EXPECT_TRUE(Drag(Session(), DragWords(PeerPoint, OurPoint, {}, {}),
                         [&] { return peer.Logged("end none") || peer.Logged("end copy") || peer.Logged("end move"); }))
            << "the other program heard the end of its drag: " << testing::PrintToString(peer.Lines());
        EXPECT_FALSE(peer.Logged("deleted")) << "a failed drop moved nothing";
        EXPECT_EQ(told, std::vector<String>{u"Cannot open file \"gone.csv\""});
    }
    EXPECT_EQ(RevokeDragDrop(Form->Handle()), S_OK);
}

// A drop source that counts the ends of its drags (a grid's hides its drag image there).
class TCountingSource : public TESGDropSource {
public:
    int Ends = 0;

protected:
    void EndDragOperation() override { ++Ends; }
};

// A window whose press starts a drag of text (and of a cell block when given), as a grid's drag
// does; the drag's answer is kept.
struct TDragStarter {
    int Ends = 0;
    HRESULT Result = E_UNEXPECTED;
    Cardinal Effect = 0xFF;
    bool Ended = false;
    TWndProc Old;
    void Install(HWND Wnd, const String& Text, const std::string& Cells)
    {
        Old = SetWindowProc(Wnd, [this, Text, Cells](HWND W, UINT Msg, WPARAM WP, LPARAM LP) -> LRESULT {
            if (Msg != WM_LBUTTONDOWN) return CallWindowProc(Old, W, Msg, WP, LP);
            const TOlePtr<TCountingSource> source(new TCountingSource);
            TMemoryStream stream;
            stream.WriteBuffer(Cells.data(), Integer(Cells.size()));
            Result = BeginTextDragOperation(source.get(), Text, u"", Effect, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                            Cells.empty() ? nullptr : &stream);
            Ended = true;
            Ends = source->Ends;
            return 0;
        });
    }
};

struct TDragOutCase {
    const char* What;
    std::vector<std::string> Before, BeforeRelease;
    std::string Cells;  // a cell block dragged with the text
    std::vector<std::string> PeerTakes;
    bool Back;  // the drag comes back to our window, whose target takes it
    HRESULT Result;
    Cardinal Effect;
    const char* PeerGot;  // nullptr: nothing
};

TEST_F(DragBetweenProgramsOnGtk, TextDraggedOutIsTakenByAnotherProgram)
{
    const std::vector<std::string> text{"UTF8_STRING", "text/plain"};
    const std::string got = " x\\x09y\\r\\nz\\xC3\\xA9";
    const TDragOutCase cases[] = {
        {"a copy", {}, {}, "", text, false, DRAGDROP_S_DROP, DROPEFFECT_COPY, "received UTF8_STRING copy"},
        {"a move with Shift: the source hears it",
         {"keydown", "shift"},
         {},
         "",
         text,
         false,
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         "received UTF8_STRING move"},
        {"Esc cancels: neither side changes",
         {},
         {"key", "Escape"},
         "",
         text,
         false,
         DRAGDROP_S_CANCEL,
         DROPEFFECT_NONE,
         nullptr},
        {"a cell block under the grid's format name",
         {},
         {},
         "abc",
         {"TExtStringGrid Cells"},
         false,
         DRAGDROP_S_DROP,
         DROPEFFECT_COPY,
         "received TExtStringGrid Cells copy \\x03\\x00\\x00\\x00\\x00\\x00\\x00\\x00abc"},
        {"back over our window: our own target takes it",
         {},
         {},
         "",
         text,
         true,
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         nullptr},
    };
    for (const TDragOutCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::string> log;
        ASSERT_EQ(RegisterDragDrop(Form->Handle(), new TLoggingTarget(log)), S_OK);
        TDragStarter starter;
        starter.Install(Form->Handle(), u"x\ty\r\nz\u00E9", c.Cells);
        std::vector<std::string> args{"target"};
        args.insert(args.end(), c.PeerTakes.begin(), c.PeerTakes.end());
        const TPeer peer((Scratch / (std::string(c.What) + ".log")).string(), args);
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }));
        Session().Settle(300);
        std::vector<std::string> words = DragWords(OurPoint, PeerPoint, c.Before, c.BeforeRelease);
        if (c.Back) {
            // Over the other program and back, released where it was pressed: the words of a second
            // drag without its program name, first move and press.
            const std::vector<std::string> back = DragWords(PeerPoint, OurPoint, {}, {});
            words.erase(words.end() - 4, words.end());  // not released over the other program
            words.insert(words.end(), back.begin() + 10, back.end());
        }
        if (!c.Before.empty()) words.insert(words.end(), {"keyup", "shift"});
        EXPECT_TRUE(Drag(Session(), words, [&] { return starter.Ended; }));
        EXPECT_EQ(starter.Result, c.Result);
        EXPECT_EQ(starter.Effect, c.Effect);
        EXPECT_EQ(starter.Ends, 1) << "the source heard the drag end once";
        Session().Settle(300);
        const auto lines = peer.Lines();
        const bool received =
            std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("received"); });
        if (c.PeerGot)
            EXPECT_TRUE(peer.Logged(c.PeerGot + (c.Cells.empty() ? got : ""))) << testing::PrintToString(lines);
        else
            EXPECT_FALSE(received) << testing::PrintToString(lines);
        EXPECT_EQ(log, c.Back ? std::vector<std::string>{"text x\\ty\\r\\nz\u00E9"} : std::vector<std::string>{})
            << "our own window's target";
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the button is up again for the window system";
        SetWindowProc(Form->Handle(), starter.Old);
        EXPECT_EQ(RevokeDragDrop(Form->Handle()), S_OK);
    }
}

#endif

}  // namespace
}  // namespace gw::test
