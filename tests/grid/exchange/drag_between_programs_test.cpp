// Drag-and-drop with another program on the GTK back end of a private Xvfb, driven by xdotool:
// a second program (tests/support/xdnd_peer.cpp) drags text, a file and a link onto a window
// whose registered drop target logs what it took, and takes the text dragged out of ours, as a
// copy, as a move the source hears of, or not at all when Esc cancels. The same with a grid on
// our side: what lands in its cells, what leaves them; and a second instance of the program
// (tests/support/grid_peer.cpp) exchanging a cell block with ours.
#include "grid/exchange/drag_drop_source.h"
#include "grid/exchange/drag_drop_target.h"
#include "grid/foundation/navigation.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/platform/backends/gtk_session.h"
#include "tests/support/peer_log_text.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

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
// grid's does. Entered: a drag came over it.
class TLoggingTarget : public TESGDropTarget {
public:
    explicit TLoggingTarget(std::vector<std::string>& Log) : m_log(Log) {}
    std::atomic<bool> Entered{false};

protected:
    void DragMouseEnter() override { Entered = true; }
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
    // Whether the window under its drag has answered that it takes the drop.
    bool HeardAcceptance() const
    {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("accepted "); });
    }
    // Whether a drag is over its window as a target and its last answer takes the drop.
    bool Takes() const
    {
        std::string answer;
        for (const std::string& l : Lines())
            if (l == "leave")
                answer.clear();
            else if (l.starts_with("status "))
                answer = l.substr(7);
        return !answer.empty() && answer != "none";
    }

private:
    std::string m_log;
    std::unique_ptr<TChildProcess> m_process;
};

// xdotool's words for a drag with the left button from one point to another, in small steps
// (toolkits start a drag only past a few pixels and follow the pointer by its motions), in four
// parts: pressed and moved past the start of a drag, carried over To, the keys before the
// release (BeforeRelease), released.
struct TGesture {
    std::vector<std::string> Press, Carry, BeforeRelease, Release;
};

TGesture DragGesture(TPoint From, TPoint To, const std::vector<std::string>& Before,
                     const std::vector<std::string>& BeforeRelease)
{
    TGesture g{Before, {}, BeforeRelease, {}};
    auto move = [](std::vector<std::string>& W, TPoint P) {
        W.insert(W.end(), {"mousemove", std::to_string(P.X), std::to_string(P.Y), "sleep", "0.05"});
    };
    move(g.Press, From);
    g.Press.insert(g.Press.end(), {"mousedown", "1", "sleep", "0.2"});
    for (int step = 1; step <= 12; ++step)
        move(step == 1 ? g.Press : g.Carry, {From.X + (To.X - From.X) * step / 12, From.Y + (To.Y - From.Y) * step / 12});
    move(g.Carry, {To.X + 2, To.Y + 1});
    g.Carry.insert(g.Carry.end(), {"sleep", "0.4"});
    move(g.Carry, To);
    g.Release = {"sleep", "0.3", "mouseup", "1"};
    return g;
}

// The whole gesture as one run of xdotool.
std::vector<std::string> DragWords(TPoint From, TPoint To, const std::vector<std::string>& Before,
                                   const std::vector<std::string>& BeforeRelease)
{
    const TGesture g = DragGesture(From, To, Before, BeforeRelease);
    std::vector<std::string> w{"xdotool"};
    for (const auto* part : {&g.Press, &g.Carry, &g.BeforeRelease, &g.Release})
        w.insert(w.end(), part->begin(), part->end());
    return w;
}

// One xdotool run beside our loop: our window answers the display while it drags.
bool Drag(TGtkSession& Session, const std::vector<std::string>& Words, const std::function<bool()>& Done)
{
    TChildProcess tool(Words, getenv("DISPLAY"), "/dev/null");
    return Session.Until([&] { return !tool.Running(); }, 30) && Session.Until(Done, 10);
}

// How long a program started beside the test may take to show its window on a loaded machine.
constexpr int PeerStartSeconds = 60;

// A part of a drag: xdotool's words, then what must have come of them before the next part. Came
// is asked on the thread that drives the drag: it reads logs and atomics only.
struct TDragStep {
    std::vector<std::string> Words;
    std::function<bool()> Came;
};

// Runs the parts of a drag on a thread of its own, each once the one before has had its effect,
// while our loop goes on: a drag of ours holds that loop in its own until the button goes up,
// and our window must answer the display all along. False (Ok), the button and the keys let go,
// when a part's effect did not come.
class TDragDriver {
public:
    explicit TDragDriver(std::vector<TDragStep> Steps) : m_thread([this, Steps = std::move(Steps)] { Run(Steps); }) {}
    ~TDragDriver() { m_thread.join(); }
    TDragDriver(const TDragDriver&) = delete;
    TDragDriver& operator=(const TDragDriver&) = delete;
    bool Finished() const { return m_finished; }
    bool Ok() const { return m_ok; }

private:
    static bool Xdotool(std::vector<std::string> Words)
    {
        Words.insert(Words.begin(), "xdotool");
        TChildProcess tool(Words, getenv("DISPLAY"), "/dev/null");
        return Within([&] { return !tool.Running(); });
    }
    static bool Within(const std::function<bool()>& Came)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Came())
            if (std::chrono::steady_clock::now() >= end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }
    void Run(const std::vector<TDragStep>& Steps)
    {
        m_ok = std::all_of(Steps.begin(), Steps.end(), [](const TDragStep& Step) {
            return (Step.Words.empty() || Xdotool(Step.Words)) && Within(Step.Came);
        });
        if (!m_ok) Xdotool({"mouseup", "1", "keyup", "ctrl", "keyup", "shift"});
        m_finished = true;
    }

    std::atomic<bool> m_finished{false}, m_ok{false};
    std::thread m_thread;  // last: it starts once the flags are made
};

// A drag run part by part, each once the one before has had its effect: a person sees the drag
// under way and the drop target's answer before letting go. Released sooner, the drag rightly
// ends as a drop nobody wanted, and a loaded machine can delay any of these steps by seconds.
// Then Done, asked on our loop. False when a part's effect or Done did not come.
bool DragInSteps(TGtkSession& Session, const std::vector<TDragStep>& Steps, const std::function<bool()>& Done)
{
    const TDragDriver driver(Steps);
    const int limit = 60 * int(Steps.size());  // each part may take its xdotool run and its wait
    return Session.Until([&] { return driver.Finished(); }, limit) && driver.Ok() && Session.Until(Done, 10);
}

// A drag the other program makes: the button goes up only once its drag has begun and our
// window's answer has reached it.
bool DragFromPeer(TGtkSession& Session, const TPeer& Peer, const TGesture& Gesture, const std::function<bool()>& Done)
{
    return DragInSteps(Session,
                       {{Gesture.Press, [&] { return Peer.Logged("begin"); }},
                        {Gesture.Carry, [&] { return Peer.HeardAcceptance(); }},
                        {Gesture.BeforeRelease, [] { return true; }},
                        {Gesture.Release, [] { return true; }}},
                       Done);
}

// A drag of ours onto the other program: the button goes up only once the other program has
// answered that it takes the drop and, when keys come before the release, once it logged Heard
// (the answer to Shift, the leave of Esc); nullptr: nothing to hear.
// Between: parts of the drag after the other program's answer, before the keys of the release.
bool DragToPeer(TGtkSession& Session, const TPeer& Peer, const TGesture& Gesture, const char* Heard,
                const std::function<bool()>& Done, const std::vector<TDragStep>& Between = {})
{
    std::vector<std::string> carried = Gesture.Press;
    carried.insert(carried.end(), Gesture.Carry.begin(), Gesture.Carry.end());
    std::vector<TDragStep> steps{{carried, [&] { return Peer.Takes(); }}};
    steps.insert(steps.end(), Between.begin(), Between.end());
    steps.push_back({Gesture.BeforeRelease, [&] { return !Heard || Peer.Logged(Heard); }});
    steps.push_back({Gesture.Release, [] { return true; }});
    return DragInSteps(Session, steps, Done);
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
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds)) << "the other program showed its window";
        Session().Settle(300);
        TGesture gesture = DragGesture(
            PeerPoint, OurPoint, c.Ctrl ? std::vector<std::string>{"keydown", "ctrl"} : std::vector<std::string>{}, {});
        if (c.Ctrl) gesture.Release.insert(gesture.Release.end(), {"sleep", "0.5", "keyup", "ctrl"});
        EXPECT_TRUE(DragFromPeer(Session(), peer, gesture, [&] { return peer.Logged(c.PeerEnd); }))
            << testing::PrintToString(peer.Lines());
        EXPECT_EQ(log, c.Taken) << testing::PrintToString(peer.Lines());
        EXPECT_EQ(peer.Logged("deleted"), c.Deleted) << "only a move deletes at the source";
    }
    EXPECT_EQ(RevokeDragDrop(Form->Handle()), S_OK);
}

// A logging target that notes when the drop reached it and when its text was handed over.
class TTimedTarget : public TLoggingTarget {
public:
    using TLoggingTarget::TLoggingTarget;
    HRESULT Drop(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) override
    {
        Reached = std::chrono::steady_clock::now();
        return TLoggingTarget::Drop(Data, KeyState, Point, Effect);
    }
    std::chrono::steady_clock::time_point Reached, Given;

protected:
    void DropText(TPoint P, const String& Text) override
    {
        Given = std::chrono::steady_clock::now();
        TLoggingTarget::DropText(P, Text);
    }
};

TEST_F(DragBetweenProgramsOnGtk, AProgramThatAnswersLateGivesNothingAndKeepsItsData)
{
    std::vector<std::string> log;
    auto* target = new TTimedTarget(log);
    ASSERT_EQ(RegisterDragDrop(Form->Handle(), target), S_OK);
    const TPeer peer((Scratch / "late.log").string(), {"source", "UTF8_STRING", "late:slow text"});
    ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds));
    Session().Settle(300);
    ASSERT_TRUE(DragFromPeer(Session(), peer, DragGesture(PeerPoint, OurPoint, {}, {}), [&] { return !log.empty(); }))
        << testing::PrintToString(peer.Lines());
    // Measured from the drop's arrival: the other program holds its data back for 3 s.
    EXPECT_LT(target->Given - target->Reached, std::chrono::milliseconds(2500))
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
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds));
        Session().Settle(300);
        EXPECT_TRUE(DragFromPeer(Session(), peer, DragGesture(PeerPoint, OurPoint, {}, {}),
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
    const char* Heard;  // what the other program logs of BeforeRelease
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
        {"a copy", {}, {}, nullptr, "", text, false, DRAGDROP_S_DROP, DROPEFFECT_COPY, "received UTF8_STRING copy"},
        {"a move with Shift: the source hears it",
         {"keydown", "shift"},
         {},
         "status move",
         "",
         text,
         false,
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         "received UTF8_STRING move"},
        {"Esc cancels: neither side changes",
         {},
         {"key", "Escape"},
         "leave",
         "",
         text,
         false,
         DRAGDROP_S_CANCEL,
         DROPEFFECT_NONE,
         nullptr},
        {"a cell block under the grid's format name",
         {},
         {},
         nullptr,
         "abc",
         {"TExtStringGrid Cells"},
         false,
         DRAGDROP_S_DROP,
         DROPEFFECT_COPY,
         "received TExtStringGrid Cells copy \\x03\\x00\\x00\\x00\\x00\\x00\\x00\\x00abc"},
        {"back over our window: our own target takes it",
         {},
         {},
         nullptr,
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
        auto* target = new TLoggingTarget(log);
        ASSERT_EQ(RegisterDragDrop(Form->Handle(), target), S_OK);
        TDragStarter starter;
        starter.Install(Form->Handle(), u"x\ty\r\nz\u00E9", c.Cells);
        std::vector<std::string> args{"target"};
        args.insert(args.end(), c.PeerTakes.begin(), c.PeerTakes.end());
        const TPeer peer((Scratch / (std::string(c.What) + ".log")).string(), args);
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds));
        Session().Settle(300);
        TGesture gesture = DragGesture(OurPoint, PeerPoint, c.Before, c.BeforeRelease);
        if (!c.Before.empty()) gesture.Release.insert(gesture.Release.end(), {"keyup", "shift"});
        std::vector<TDragStep> back;
        if (c.Back)  // over the other program and back, released where it was pressed
            back.push_back({DragGesture(PeerPoint, OurPoint, {}, {}).Carry,
                            [&] { return peer.Logged("leave") && target->Entered; }});
        EXPECT_TRUE(DragToPeer(Session(), peer, gesture, c.Heard, [&] { return starter.Ended; }, back))
            << testing::PrintToString(peer.Lines());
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

// --- a grid of ours ------------------------------------------------------------------------------

// Columns 1..4 of rows 1..5 as "a|b|c|d/...", as the grid peer logs its own.
std::string GridCells(TExtStringGrid& G)
{
    std::string all;
    for (Integer r = 1; r <= 5; ++r) {
        for (Integer c = 1; c <= 4; ++c) all += (c > 1 ? "|" : "") + StringToUtf8(G.GetCellEx(c, r));
        all += r < 5 ? "/" : "";
    }
    return all;
}

TPoint CellCentre(TExtStringGrid& G, Integer ACol, Integer ARow)
{
    const TRect r = G.CellRect(ACol, ARow);
    return G.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// A grid filling our window: five columns, six rows, cell (c, r) holding "cr" (or Fill), whose
// cells travel in a drag beside their text; dropped text writes it as the clipboard's text would.
class GridBetweenProgramsOnGtk : public DragBetweenProgramsOnGtk {
protected:
    void SetUp() override
    {
        DragBetweenProgramsOnGtk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Form->SetBounds(OurWindow.X, OurWindow.Y, 440, 200);
        Grid = new TExtStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 440, 200);
        Grid->SetOptions(Grid->Options() | goRangeSelect);
        Grid->Navigation()->AllowClipboardAlways = true;
        Grid->Navigation()->AllowFmtClipboard = true;
        Session().Settle(300);
    }
    void Fill(const char* Fixed = nullptr)
    {
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        for (Integer r = 1; r < 6; ++r)
            for (Integer c = 1; c < 5; ++c) Grid->SetCellEx(c, r, Fixed ? Utf8ToString(Fixed) : IntToStr(c) + IntToStr(r));
    }
    TExtStringGrid* Grid = nullptr;
};

TEST_F(GridBetweenProgramsOnGtk, AGridTakesTextAFileAndALinkFromAnotherProgram)
{
    Grid->DragDropSettings()->SetOleDropTarget(true);
    const std::string csv = (Scratch / "dropped rows.csv").string();
    std::ofstream(csv, std::ios::binary) << "x;y;z\r\n1;2;3\r\n";
    const std::string uri = "file://" + std::string(csv).replace(csv.find(' '), 1, "%20") + "\r\n";
    struct Case {
        const char* What;
        std::vector<std::string> Offer;
        const char* Cells;
    };
    const Case cases[] = {
        {"text in another program's lines, a quoted multi-line field",
         {"UTF8_STRING", "a\tb\nc\t\"d\ne\"\n"},
         ".|.|.|./.|a|b|./.|c|d\r\ne|./.|.|.|./.|.|.|."},
        // read into the grid from its first cell on: "x;y;z" fills row 0, which is not shown here
        {"a .csv file as a URI list", {"text/uri-list", uri}, "2|3|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|."},
        {"a link", {"text/x-moz-url", "https://example.com/a?b=1\nExample"}, ".|.|.|./.|https://example.com/a?b=1|.|./.|.|.|./.|.|.|./.|.|.|."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Fill(".");
        std::vector<std::string> args{"source"};
        args.insert(args.end(), c.Offer.begin(), c.Offer.end());
        const TPeer peer((Scratch / (std::string(c.What).substr(0, 8) + ".log")).string(), args);
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds));
        Session().Settle(300);
        // Ctrl held: copied, so that the other program keeps what it gave.
        TGesture gesture = DragGesture(PeerPoint, CellCentre(*Grid, 2, 2), {"keydown", "ctrl"}, {});
        gesture.Release.insert(gesture.Release.end(), {"sleep", "0.5", "keyup", "ctrl"});
        EXPECT_TRUE(DragFromPeer(Session(), peer, gesture, [&] { return peer.Logged("end copy"); }))
            << testing::PrintToString(peer.Lines());
        Session().Settle(300);
        EXPECT_EQ(GridCells(*Grid), c.Cells);
    }
}

TEST_F(GridBetweenProgramsOnGtk, AGridsCellsDraggedOutReachAnotherProgramAndAMoveEmptiesThem)
{
    Grid->DragDropSettings()->OleDropSource = true;
    Fill();
    TMemoryStream block;
    Grid->SaveRectToBinStream({1, 1, 2, 2}, &block);
    // The block's cell records; the head before them carries the stream's own ID, which each
    // writing of a block draws anew.
    const std::string stream = PeerEscaped(reinterpret_cast<const unsigned char*>(block.Memory()), std::size_t(block.Size()));
    const std::string cells = stream.substr(stream.find("TPF0\\x0BTGridCellIO"));
    // The selected text: no line break after the last row.
    const std::string text = "11\\x0921\\r\\n12\\x0922";
    const std::string all = "11|21|31|41/12|22|32|42/13|23|33|43/14|24|34|44/15|25|35|45";
    struct Case {
        const char* What;
        std::vector<std::string> Before, BeforeRelease;
        const char* Heard;  // what the other program logs of BeforeRelease
        const char* Takes;
        std::string Got;  // the start of the line logged; empty: nothing received
        std::string Data;  // the end of that line
        std::string Cells;
    };
    const Case cases[] = {
        {"the text, copied", {}, {}, nullptr, "UTF8_STRING", "received UTF8_STRING copy ", text, all},
        {"the cells under the grid's format name",
         {},
         {},
         nullptr,
         "TExtStringGrid Cells",
         "received TExtStringGrid Cells copy ",
         cells,
         all},
        {"moved with Shift: the source cells go",
         {},
         {"keydown", "shift"},
         "status move",
         "UTF8_STRING",
         "received UTF8_STRING move ",
         text,
         "||31|41/||32|42/13|23|33|43/14|24|34|44/15|25|35|45"},
        {"Esc during the drag: neither side changes", {}, {"key", "Escape"}, "leave", "UTF8_STRING", "", "", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Fill();
        Grid->SetSelection({1, 1, 2, 2});
        const TPeer peer((Scratch / (std::string(c.What).substr(0, 8) + " out.log")).string(), {"target", c.Takes});
        ASSERT_TRUE(Session().Until([&] { return peer.Logged("ready"); }, PeerStartSeconds));
        Session().Settle(300);
        TGesture gesture = DragGesture(CellCentre(*Grid, 2, 2), PeerPoint, c.Before, c.BeforeRelease);
        gesture.Release.insert(gesture.Release.end(), {"keyup", "shift"});
        ASSERT_TRUE(DragToPeer(Session(), peer, gesture, c.Heard, [] { return true; })) << testing::PrintToString(peer.Lines());
        Session().Settle(500);
        const auto lines = peer.Lines();
        if (!c.Got.empty()) {
            const auto received = [&] {
                const auto now = peer.Lines();
                return std::any_of(now.begin(), now.end(), [&](const std::string& l) {
                    return l.size() >= c.Got.size() + c.Data.size() && l.starts_with(c.Got) && l.ends_with(c.Data);
                });
            };
            EXPECT_TRUE(Session().Until(received)) << testing::PrintToString(peer.Lines());
        } else {
            EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("received"); }))
                << testing::PrintToString(lines);
        }
        EXPECT_TRUE(Session().Until([&] { return GridCells(*Grid) == c.Cells; }, 3)) << GridCells(*Grid);
    }
}

// The grid peer: another instance of the program, its grid's cell centres read from its log.
class TGridPeer {
public:
    TGridPeer(const std::string& Log, std::vector<std::string> Args) : m_log(Log)
    {
        Args.insert(Args.begin(), {GW_GRID_PEER_EXE, Log, std::to_string(PeerWindow.X), std::to_string(PeerWindow.Y)});
        m_process = std::make_unique<TChildProcess>(Args, std::string(getenv("DISPLAY")));
    }
    bool Ready() const { return Logged("ready"); }
    bool Logged(const std::string& Line) const
    {
        const auto lines = ReadLines(m_log);
        return std::find(lines.begin(), lines.end(), Line) != lines.end();
    }
    // The cells it logged last.
    std::string Cells() const
    {
        std::string last;
        for (const std::string& line : ReadLines(m_log))
            if (line.starts_with("cells ")) last = line.substr(6);
        return last;
    }
    TPoint Centre(Integer ACol, Integer ARow) const
    {
        const std::string key = "cell " + std::to_string(ACol) + " " + std::to_string(ARow) + " ";
        for (const std::string& line : ReadLines(m_log))
            if (line.starts_with(key)) {
                int x = 0, y = 0;
                std::sscanf(line.c_str() + key.size(), "%d %d", &x, &y);
                return {x, y};
            }
        return {-1, -1};
    }

private:
    std::string m_log;
    std::unique_ptr<TChildProcess> m_process;
};

TEST_F(GridBetweenProgramsOnGtk, TwoInstancesOfTheProgramExchangeACellBlock)
{
    Grid->DragDropSettings()->OleDropSource = true;
    Grid->DragDropSettings()->SetOleDropTarget(true);
    Fill();
    const TGridPeer peer((Scratch / "grid peer.log").string(), {"1,1=p11", "2,1=p21", "1,2=p12", "select=1,1,2,1"});
    ASSERT_TRUE(Session().Until([&] { return peer.Ready(); }, PeerStartSeconds));
    Session().Settle(300);
    EXPECT_EQ(peer.Cells(), "p11|p21||/p12|||/|||/|||/|||");

    // Ours to the other: moved (the grids' own rule without Ctrl), it leaves our cells empty.
    Grid->SetSelection({1, 1, 2, 2});
    EXPECT_TRUE(Drag(Session(), DragWords(CellCentre(*Grid, 2, 2), peer.Centre(2, 3), {}, {}),
                     [&] { return peer.Cells() == "p11|p21||/p12|||/|11|21|/|12|22|/|||"; }))
        << peer.Cells();
    EXPECT_TRUE(Session().Until([&] { return GridCells(*Grid) == "||31|41/||32|42/13|23|33|43/14|24|34|44/15|25|35|45"; }, 3))
        << GridCells(*Grid);

    // The other's to ours, copied with Ctrl: it keeps its cells.
    std::vector<std::string> words = DragWords(peer.Centre(2, 1), CellCentre(*Grid, 3, 4), {}, {"keydown", "ctrl"});
    words.insert(words.end(), {"keyup", "ctrl"});
    EXPECT_TRUE(Drag(Session(), words, [&] { return Grid->GetCellEx(4, 4) == u"p21"; })) << GridCells(*Grid);
    EXPECT_EQ(GridCells(*Grid), "||31|41/||32|42/13|23|33|43/14|24|p11|p21/15|25|35|45");
    Session().Settle(500);
    EXPECT_EQ(peer.Cells(), "p11|p21||/p12|||/|11|21|/|12|22|/|||") << "a copy leaves the other's cells";
}

#endif

}  // namespace
}  // namespace gw::test
