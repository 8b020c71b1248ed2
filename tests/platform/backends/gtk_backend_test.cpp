// The GTK back end on a private Xvfb, in this process: pixels reach the screen, X input comes in
// as the platform's messages, waits wake for timers and posts, the display's moves and focus
// reach the window system, the clipboard and the modal menu and file dialogs work (and open where
// the last choice was).
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/backends/gtk/gtk_cursors.h"
#include "platform/backends/gtk/gtk_print_sheets.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/region.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursors.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"
#include "tests/platform/backends/x_session.h"
#include "tests/support/pdf_readers.h"
#include "tests/support/printed_job.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <gtk/gtk.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

// From gdk/gdkx.h, whose X11 macros would clash with the test framework's names.
extern "C" unsigned long gdk_x11_window_get_xid(GdkWindow* Window);

namespace gw::test {
namespace {

// One server for the whole program: GTK opens its display once per process.
TXvfb& Server()
{
    static TXvfb server;
    return server;
}

// The screenshot of the running test, one name per test (they run side by side).
std::string CurrentTestName()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("gtk_") + test->test_suite_name() + "." + test->name();
}

struct TRecord {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

GtkWidget* GtkWindowTitled(const char* Title);

class GtkBackendOnXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup.sh installs it)";
        ASSERT_TRUE(Server().Ok()) << "Xvfb did not start";
        setenv("DISPLAY", Server().Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // The file chooser keeps its settings; here in memory, not in a session bus.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        ResetWindowSystem();
        m_display = std::make_unique<TGtkBackend>();
    }

    void TearDown() override
    {
        FinalizeUI();
        ResetWindowSystem();
        m_display.reset();
    }

    // A visible top-level window painted in Colour (0xRRGGBB), recording its input messages.
    HWND MakeWindow(const String& Title, TRect Bounds, uint32_t Colour)
    {
        TCreateWindowParams p;
        p.Caption = Title;
        p.Style = WS_CAPTION | WS_VISIBLE;
        p.Bounds = Bounds;
        p.WndProc = [this, Colour](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg == WM_PAINT) {
                TPaintStruct ps;
                BeginPaint(Wnd, ps);
                if (ps.Pixels.Surface) {
                    cairo_t* cr = cairo_create(ps.Pixels.Surface);
                    cairo_set_source_rgb(cr, ((Colour >> 16) & 0xFF) / 255.0, ((Colour >> 8) & 0xFF) / 255.0,
                                         (Colour & 0xFF) / 255.0);
                    cairo_paint(cr);
                    cairo_destroy(cr);
                }
                EndPaint(Wnd, ps);
                return 0;
            }
            if ((Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) ||
                (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEMOVE) || Msg == WM_TIMER ||
                Msg == WM_USER || Msg == WM_ACTIVATE || Msg == WM_CLOSE)
                m_log.push_back({Msg, W, L});
            if (Msg == WM_CLOSE && m_refuseClose) return 0;
            return DefWindowProc(Wnd, Msg, W, L);
        };
        HWND h = CreateWindow(p);
        SetActiveWindow(h);
        return h;
    }

    // A pop-up owned by Owner: activating (a drop-down) or not (a hint).
    HWND MakePopup(HWND Owner, TRect Bounds, bool Activating)
    {
        TCreateWindowParams p;
        p.Style = WS_POPUP | WS_VISIBLE;
        p.ExStyle = Activating ? Cardinal(0) : Cardinal(WS_EX_NOACTIVATE);
        p.Parent = Owner;
        p.Bounds = Bounds;
        p.WndProc = [this](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg == WM_ACTIVATE || Msg == WM_KEYDOWN) m_popupLog.push_back({Msg, W, L});
            return DefWindowProc(Wnd, Msg, W, L);
        };
        return CreateWindow(p);
    }

    // Handles messages until Done says so or TimeoutMs passed.
    bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs = 10000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        for (;;) {
            if (Application) {
                Application->ProcessMessages();
            } else {
                TMsg m;
                while (PeekMessage(m)) {
                    TranslateMessage(m);
                    DispatchMessage(m);
                }
            }
            if (Done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            m_display->WaitForEvents(std::min<Cardinal>(NextTimerDue(), 50));
        }
    }

    // A visible top-level window filled with Colour (0xRRGGBB), not recording anything.
    HWND MakeOverlay(const String& Title, TRect Bounds, Cardinal Style, Cardinal ExStyle, uint32_t Colour)
    {
        TCreateWindowParams p;
        p.Caption = Title;
        p.Style = Style | WS_VISIBLE;
        p.ExStyle = ExStyle;
        p.Bounds = Bounds;
        p.WndProc = [Colour](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg != WM_PAINT) return DefWindowProc(Wnd, Msg, W, L);
            TPaintStruct ps;
            BeginPaint(Wnd, ps);
            if (ps.Pixels.Surface) {
                cairo_t* cr = cairo_create(ps.Pixels.Surface);
                cairo_set_source_rgb(cr, ((Colour >> 16) & 0xFF) / 255.0, ((Colour >> 8) & 0xFF) / 255.0,
                                     (Colour & 0xFF) / 255.0);
                cairo_paint(cr);
                cairo_destroy(cr);
            }
            EndPaint(Wnd, ps);
            return 0;
        };
        return CreateWindow(p);
    }

    // The top-level X window the server finds under the pointer (input shapes included), asked
    // on a connection of its own as another program would; its number.
    std::string XWindowUnderPointer()
    {
        using TOpen = void* (*)(const char*);
        using TRoot = unsigned long (*)(void*);
        using TQuery = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*, unsigned*);
        using TClose = int (*)(void*);
        auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
        auto root = reinterpret_cast<TRoot>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
        auto query = reinterpret_cast<TQuery>(dlsym(RTLD_DEFAULT, "XQueryPointer"));
        auto close = reinterpret_cast<TClose>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
        if (!open || !root || !query || !close) return {};
        void* other = open(Server().Display().c_str());
        if (!other) return {};
        unsigned long rootReturn = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        query(other, root(other), &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
        close(other);
        return std::to_string(child);
    }

    std::vector<TRecord> Messages(UINT First, UINT Last) const
    {
        std::vector<TRecord> r;
        for (auto& m : m_log)
            if (m.Msg >= First && m.Msg <= Last) r.push_back(m);
        return r;
    }

    // Waits until the window's colour is on the screen.
    bool ShownOnScreen(TPoint P, uint32_t Colour)
    {
        const std::string file = picturePath(CurrentTestName() + ".png").string();
        return PumpUntil([&] {
            TImage shot = Screenshot(Server().Display(), file);
            return shot && PixelAt(shot.get(), P.X, P.Y) == Colour;
        });
    }

    // The GTK window of that title once it is on the screen; nullptr when it did not come.
    GtkWidget* MappedWindow(const char* Title)
    {
        GtkWidget* window = nullptr;
        PumpUntil([&] {
            window = GtkWindowTitled(Title);
            return window && gtk_widget_get_mapped(window);
        });
        return window && gtk_widget_get_mapped(window) ? window : nullptr;
    }

    // Hands over what the display has sent (and the work it left for the window system), then
    // the messages that follow from it.
    void Deliver()
    {
        m_display->WaitForEvents(0);
        PumpUntil([] { return true; });
    }

    int Xdotool(std::vector<std::string> Args)
    {
        Args.insert(Args.begin(), "xdotool");
        return RunTool(Args, Server().Display());
    }

    std::unique_ptr<TGtkBackend> m_display;
    bool m_refuseClose = false;
    std::vector<TRecord> m_log;
    std::vector<TRecord> m_popupLog;
};

// The GTK window showing a window system window, by its title.
GtkWidget* GtkWindowTitled(const char* Title)
{
    GList* all = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* l = all; l; l = l->next) {
        const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
        if (t && std::strcmp(t, Title) == 0) found = GTK_WIDGET(l->data);
    }
    g_list_free(all);
    return found;
}

// Destroys the X window of a GTK window from a display connection of its own, as another program
// would. Xlib is in the process already (GDK's); its header's macros would clash here too.
bool DestroyFromAnotherClient(GtkWidget* Window, const std::string& Display)
{
    using TOpen = void* (*)(const char*);
    using TDestroy = int (*)(void*, unsigned long);
    using TSync = int (*)(void*, int);
    using TClose = int (*)(void*);
    auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto destroy = reinterpret_cast<TDestroy>(dlsym(RTLD_DEFAULT, "XDestroyWindow"));
    auto sync = reinterpret_cast<TSync>(dlsym(RTLD_DEFAULT, "XSync"));
    auto close = reinterpret_cast<TClose>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    if (!open || !destroy || !sync || !close || !Window || !gtk_widget_get_window(Window)) return false;
    void* other = open(Display.c_str());
    if (!other) return false;
    destroy(other, gdk_x11_window_get_xid(gtk_widget_get_window(Window)));
    sync(other, 0);
    close(other);
    return true;
}

// The size a window manager may give a top-level window, as the window's size hints tell it:
// read on a display connection of its own, as the window manager reads them.
struct TSizeLimits {
    bool Read = false;
    bool HasMin = false, HasMax = false;
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    // The window manager can give it no other size than Width x Height.
    bool FixedAt(int Width, int Height) const
    {
        return HasMin && HasMax && MinWidth == Width && MaxWidth == Width && MinHeight == Height &&
               MaxHeight == Height;
    }
};

TSizeLimits SizeLimitsOf(GtkWidget* Window, const std::string& Display)
{
    // The normal size hints as Xlib hands them over (its header's macros would clash here).
    struct THints {
        long Flags;
        int X, Y, Width, Height, MinWidth, MinHeight, MaxWidth, MaxHeight, WidthInc, HeightInc;
        int MinAspect[2], MaxAspect[2];
        int BaseWidth, BaseHeight, Gravity;
    };
    constexpr long MinSizeFlag = 1L << 4, MaxSizeFlag = 1L << 5;
    using TOpen = void* (*)(const char*);
    using TGetHints = int (*)(void*, unsigned long, THints*, long*);
    using TClose = int (*)(void*);
    auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto get = reinterpret_cast<TGetHints>(dlsym(RTLD_DEFAULT, "XGetWMNormalHints"));
    auto close = reinterpret_cast<TClose>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    TSizeLimits limits;
    if (!open || !get || !close || !Window || !gtk_widget_get_window(Window)) return limits;
    void* other = open(Display.c_str());
    if (!other) return limits;
    THints h{};
    long supplied = 0;
    if (get(other, gdk_x11_window_get_xid(gtk_widget_get_window(Window)), &h, &supplied)) {
        limits.Read = true;
        limits.HasMin = (h.Flags & MinSizeFlag) != 0;
        limits.HasMax = (h.Flags & MaxSizeFlag) != 0;
        limits.MinWidth = h.MinWidth, limits.MinHeight = h.MinHeight;
        limits.MaxWidth = h.MaxWidth, limits.MaxHeight = h.MaxHeight;
    }
    close(other);
    return limits;
}

// One image of a cursor file: square, 32 bits per pixel, with its hot spot.
struct TCursorImage {
    uint32_t Side = 16;
    uint32_t HotX = 3;
    uint32_t HotY = 5;
};

// A cursor file of those images, each blue on its left half and white on its right.
std::string CursorFile(const std::vector<TCursorImage>& Images = {TCursorImage{}})
{
    std::string f, data;
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    put(f, 0, 2), put(f, 2, 2), put(f, uint32_t(Images.size()), 2);  // a cursor file
    for (const TCursorImage& i : Images) {
        const uint32_t n = i.Side, at = uint32_t(6 + 16 * Images.size() + data.size());
        const uint32_t size = 40 + n * n * 4 + n * ((n + 31) / 32) * 4;
        put(f, n, 1), put(f, n, 1), put(f, 0, 1), put(f, 0, 1), put(f, i.HotX, 2), put(f, i.HotY, 2);
        put(f, size, 4), put(f, at, 4);
        put(data, 40, 4), put(data, n, 4), put(data, 2 * n, 4), put(data, 1, 2), put(data, 32, 2);  // header
        for (int k = 0; k < 6; ++k) put(data, 0, 4);
        for (uint32_t k = 0; k < n * n; ++k) put(data, 0xFF000000u | (k % n < n / 2 ? 0x0000FF : 0xFFFFFF), 4);
        for (uint32_t k = 0; k < n * ((n + 31) / 32); ++k) put(data, 0, 4);  // the mask: every pixel shown
    }
    return f + data;
}

TEST_F(GtkBackendOnXvfb, ScreenIsTheServersAndPixelsReachIt)
{
    EXPECT_EQ(m_display->ScreenRect(), Rect(0, 0, 1280, 1024));
    // No window manager reserves a panel on Xvfb: the work area is the whole screen.
    EXPECT_EQ(m_display->WorkAreaRect(), Rect(0, 0, 1280, 1024));
    MakeWindow(u"Pixels", Bounds(100, 120, 200, 100), 0x20A040);
    EXPECT_TRUE(ShownOnScreen({100, 120}, 0x20A040));
    EXPECT_TRUE(ShownOnScreen({299, 219}, 0x20A040));
}

TEST_F(GtkBackendOnXvfb, TheDisplayOpensWithoutLoadingAGlDriver)
{
    MakeWindow(u"Pixels", Bounds(100, 120, 200, 100), 0x20A040);
    ASSERT_TRUE(ShownOnScreen({100, 120}, 0x20A040));
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mapped.empty());
    for (const char* library : {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libLLVM"})
        EXPECT_EQ(mapped.find(library), std::string::npos) << library;
}

TEST_F(GtkBackendOnXvfb, AWindowDestroyedByAnotherClientIsClosed)
{
    // Its close refused, the window comes back on the screen.
    m_refuseClose = true;
    HWND stays = MakeWindow(u"Stays", Bounds(100, 100, 200, 100), 0x20A040);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0x20A040));
    GtkWidget* first = GtkWindowTitled("Stays");
    ASSERT_TRUE(DestroyFromAnotherClient(first, Server().Display()));
    ASSERT_TRUE(PumpUntil([&] { return !Messages(WM_CLOSE, WM_CLOSE).empty(); }));
    EXPECT_TRUE(IsWindow(stays));
    EXPECT_TRUE(ShownOnScreen({150, 150}, 0x20A040)) << "shown anew";
    m_refuseClose = false;
    DestroyWindow(stays);

    // Closed as the close box would; the window system's window goes and nothing of the GTK
    // window is touched again.
    m_log.clear();
    HWND goes = MakeWindow(u"Goes", Bounds(100, 100, 200, 100), 0x3060C0);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0x3060C0));
    ASSERT_TRUE(DestroyFromAnotherClient(GtkWindowTitled("Goes"), Server().Display()));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(goes); }));
    EXPECT_EQ(Messages(WM_CLOSE, WM_CLOSE).size(), 1u);
    EXPECT_EQ(GtkWindowTitled("Goes"), nullptr);
    PumpUntil([] { return false; }, 300);
}

TEST_F(GtkBackendOnXvfb, TheCloseBoxOfADisabledWindowDoesNothing)
{
    // A window under a modal one is disabled: its close box, which the window manager still
    // draws, asked it to close all the same, and a main window so closed ended the program
    // under the window shown on it.
    HWND under = MakeWindow(u"Under", Bounds(100, 100, 200, 100), 0x40A0C0);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0x40A0C0));
    GtkWidget* window = GtkWindowTitled("Under");
    ASSERT_NE(window, nullptr);
    EnableWindow(under, false);
    m_log.clear();
    gtk_window_close(GTK_WINDOW(window));
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(Messages(WM_CLOSE, WM_CLOSE).empty());
    EXPECT_TRUE(IsWindow(under));
    EnableWindow(under, true);
    gtk_window_close(GTK_WINDOW(window));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(under); }));
    EXPECT_EQ(Messages(WM_CLOSE, WM_CLOSE).size(), 1u);
}

TEST_F(GtkBackendOnXvfb, KeysCarryScanCodesAndTheKeypadIsToldApart)
{
    MakeWindow(u"Keys", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    ASSERT_EQ(Xdotool({"key", "Home", "KP_Home", "Return", "KP_Enter", "a"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return Messages(WM_CHAR, WM_CHAR).size() >= 3; }));
    auto downs = Messages(WM_KEYDOWN, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 5u);
    struct TExpected {
        Word Vk;
        Word Scan;
        bool Extended;
    } expected[] = {{VK_HOME, 0x47, true},
                    {VK_HOME, 0x47, false},
                    {VK_RETURN, 0x1C, false},
                    {VK_RETURN, 0x1C, true},
                    {'A', 0x1E, false}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(downs[i].WParam, expected[i].Vk);
        EXPECT_EQ((downs[i].LParam >> 16) & 0xFF, expected[i].Scan);
        EXPECT_EQ((downs[i].LParam & KF_EXTENDED_BIT) != 0, expected[i].Extended);
    }
    auto chars = Messages(WM_CHAR, WM_CHAR);
    EXPECT_EQ(chars[0].WParam, 13u);
    EXPECT_EQ(chars[1].WParam, 13u);
    EXPECT_EQ(chars[2].WParam, WPARAM(u'a'));
}

// Typed through the display: a character beyond the basic plane arrives as its two surrogate
// halves (it was dropped), and a dead key's accent lands on the next letter (it was dropped too,
// leaving the bare letter).
TEST_F(GtkBackendOnXvfb, CharactersBeyondTheBasicPlaneAndDeadKeysArriveAsTyped)
{
    MakeWindow(u"Typing", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    // xdotool maps a spare key code to each symbol the layout lacks and back again after the key:
    // the window reads the events as they come, so that each finds its mapping still in place.
    // It is waited for to the end, every key released and every mapping put back, lest a key
    // stay down for the tests after.
    const auto typeLive = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), {"xdotool"});
        TChildProcess tool(Args, Server().Display(), "/dev/null");
        ASSERT_TRUE(PumpUntil([&] { return !tool.Running(); }, 20000));
        PumpUntil([] { return false; }, 200);
    };
    typeLive({"type", "--delay", "150", "x\U0001F600y"});
    typeLive({"key", "--delay", "150", "dead_acute", "e", "dead_acute", "space", "dead_circumflex", "q"});
    const std::u16string expected = u"x\U0001F600y\u00E9\u00B4^q";
    std::u16string typed;
    for (const auto& m : Messages(WM_CHAR, WM_CHAR)) typed += char16_t(m.WParam);
    EXPECT_EQ(StringToUtf8(typed), StringToUtf8(expected));
}

TEST_F(GtkBackendOnXvfb, DoubleClicksComeFromThePlatformsRule)
{
    MakeWindow(u"Clicks", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    ASSERT_EQ(Xdotool({"mousemove", "150", "150", "click", "--repeat", "2", "--delay", "60", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK).size() >= 4; }));
    std::vector<UINT> got;
    for (auto& m : Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK)) got.push_back(m.Msg);
    EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    // The click's point is in client coordinates.
    EXPECT_EQ(m_log.back().LParam, MakeLParam(50, 50));

    // Two clicks further apart than the double-click time stay two clicks, even when the program
    // was busy (here: not looking) and takes both presses together.
    m_log.clear();
    ASSERT_EQ(Xdotool({"click", "--repeat", "2", "--delay", "700", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK).size() >= 4; }));
    EXPECT_EQ(Messages(WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK).size(), 0u);
}

TEST_F(GtkBackendOnXvfb, WheelNotchesAre120)
{
    MakeWindow(u"Wheel", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    ASSERT_EQ(Xdotool({"mousemove", "150", "150", "click", "4", "click", "5", "click", "5"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return Messages(WM_MOUSEWHEEL, WM_MOUSEWHEEL).size() >= 3; }));
    auto wheel = Messages(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
    EXPECT_EQ(int16_t(wheel[0].WParam >> 16), 120);
    EXPECT_EQ(int16_t(wheel[1].WParam >> 16), -120);
    EXPECT_EQ(int16_t(wheel[2].WParam >> 16), -120);
}

// Ctrl went down while another program had the keyboard, and is held as the user clicks into a
// window of ours: no key event told of it, yet the click is a Ctrl+click.
TEST_F(GtkBackendOnXvfb, ACtrlHeldFromAnotherProgramMakesTheClickACtrlClick)
{
    HWND held = MakeWindow(u"Held", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    // Active first, as the display sees it, so that the focus leaving it is the last word.
    ScratchDir ids("gtk-backend-held");
    const std::string idFile = (ids / "id.txt").string();
    ASSERT_EQ(RunTool({"xdotool", "search", "--name", "^Held$"}, Server().Display(), 10000, idFile), 0);
    ASSERT_EQ(Xdotool({"windowfocus", "--sync", ReadLines(idFile).at(0)}), 0);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == held; }));
    const std::string root = std::to_string(gdk_x11_window_get_xid(gdk_get_default_root_window()));
    // The pointer off our windows first: with the focus on the root, the window under the
    // pointer would take the keys.
    ASSERT_EQ(Xdotool({"mousemove", "20", "20"}), 0);
    ASSERT_EQ(Xdotool({"windowfocus", root}), 0);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == 0; }));
    m_log.clear();
    ASSERT_EQ(Xdotool({"keydown", "ctrl", "mousemove", "150", "150", "click", "1"}), 0);
    const bool clicked = PumpUntil([&] { return Messages(WM_LBUTTONUP, WM_LBUTTONUP).size() >= 1; });
    ASSERT_EQ(Xdotool({"keyup", "ctrl"}), 0);
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(Messages(WM_KEYDOWN, WM_KEYDOWN).empty()) << "the Ctrl key went down in a window of ours";
    const auto downs = Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NE(downs[0].WParam & MK_CONTROL, 0u);
    PumpUntil([] { return false; }, 200);
}

TEST_F(GtkBackendOnXvfb, WaitsEndForTimersAndForPostsFromOtherThreads)
{
    HWND w = MakeWindow(u"Time", Bounds(100, 100, 100, 100), 0xFFFFFF);
    Cardinal start = GetTickCountUI();
    SetTimer(w, 7, 40);
    ASSERT_TRUE(PumpUntil([&] { return !Messages(WM_TIMER, WM_TIMER).empty(); }));
    EXPECT_GE(GetTickCountUI() - start, 35u);
    KillTimer(w, 7);

    // Nothing pending: the wait would last its whole timeout unless the post wakes it.
    PumpUntil([] { return false; }, 200);
    std::thread poster([w] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostMessage(w, WM_USER, 42, 0);
    });
    auto before = std::chrono::steady_clock::now();
    m_display->WaitForEvents(8000);
    auto waited = std::chrono::steady_clock::now() - before;
    poster.join();
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    ASSERT_TRUE(PumpUntil([&] { return !Messages(WM_USER, WM_USER).empty(); }, 2000));
    EXPECT_EQ(Messages(WM_USER, WM_USER)[0].WParam, 42u);
}

TEST_F(GtkBackendOnXvfb, MovesAndActivationByTheDisplayReachTheWindowSystem)
{
    HWND a = MakeWindow(u"First window", Bounds(100, 100, 200, 100), 0xFFFFFF);
    HWND b = MakeWindow(u"Second window", Bounds(400, 100, 200, 100), 0x3060C0);
    SetActiveWindow(a);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    ASSERT_TRUE(ShownOnScreen({450, 150}, 0x3060C0));

    ScratchDir ids("gtk-backend-ids");
    std::string idFile = (ids / "id.txt").string();
    ASSERT_EQ(RunTool({"xdotool", "search", "--name", "Second window"}, Server().Display(), 10000, idFile), 0);
    std::string id = ReadLines(idFile).at(0);

    ASSERT_EQ(Xdotool({"windowmove", id, "500", "300"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(b).TopLeft() == TPoint{500, 300}; }));
    EXPECT_EQ(GetWindowRect(b).Width(), 200);
    // Sized by the display: the window system follows, and the new part is painted.
    ASSERT_EQ(Xdotool({"windowsize", id, "260", "140"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(b) == Bounds(500, 300, 260, 140); }));
    EXPECT_TRUE(ShownOnScreen({500 + 250, 300 + 130}, 0x3060C0));

    ASSERT_EQ(Xdotool({"windowfocus", "--sync", id}), 0);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == b; }));

    // The focus goes to a window that is not ours: the program has no active window any more,
    // and the window that was active hears so.
    m_log.clear();
    std::string root = std::to_string(gdk_x11_window_get_xid(gdk_get_default_root_window()));
    ASSERT_EQ(Xdotool({"windowfocus", root}), 0);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == 0; }));
    auto activations = Messages(WM_ACTIVATE, WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].WParam & 0xFFFF, WPARAM(WA_INACTIVE));
    EXPECT_EQ(activations[0].LParam, 0);
}

TEST_F(GtkBackendOnXvfb, OnlyASizeableFormLetsTheWindowManagerSizeIt)
{
    // A form without a sizing frame keeps the size the program gives it: a window manager that
    // sized or maximized it would cut its fixed layout off or leave it in a corner.
    InitializeUI();
    const struct {
        TFormBorderStyle Style;
        bool Sizeable;
    } cases[] = {{bsSingle, false},   {bsDialog, false},    {bsNone, false},
                 {bsToolWindow, false}, {bsSizeable, true}, {bsSizeToolWin, true}};
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Style));
        const std::string title = "Frame " + std::to_string(k);
        auto* form = new TForm(Application);
        form->SetBorderStyle(c.Style);
        form->SetCaption(Utf8ToString(title));
        form->SetBounds(60 + 40 * k++, 80, 300, 200);
        form->Show();
        GtkWidget* window = nullptr;
        TSizeLimits limits;
        ASSERT_TRUE(PumpUntil([&] {
            window = GtkWindowTitled(title.c_str());
            limits = SizeLimitsOf(window, Server().Display());
            return limits.Read && gtk_widget_get_mapped(window);
        }));
        EXPECT_EQ(limits.FixedAt(300, 200), !c.Sizeable);
        if (c.Sizeable) {
            EXPECT_TRUE(!limits.HasMax || limits.MaxWidth > 300 || limits.MaxHeight > 200);
        } else {
            // The program sizes it: the display shows the new size, which is again the only one.
            form->SetBounds(form->Left(), form->Top(), 360, 150);
            EXPECT_TRUE(PumpUntil([&] { return SizeLimitsOf(window, Server().Display()).FixedAt(360, 150); }));
            GtkAllocation a;
            EXPECT_TRUE(PumpUntil([&] {
                gtk_widget_get_allocation(window, &a);
                return a.width == 360 && a.height == 150;
            }));
            EXPECT_EQ(GetWindowRect(form->Handle()).Width(), 360);
        }
        delete form;
    }
}

// What a window manager tells a window it holds at a size (a maximized one): a configure event
// of that size, sent to the GTK window as the X server would deliver it.
void SendConfigure(GtkWidget* Window, int Width, int Height)
{
    GdkEvent* e = gdk_event_new(GDK_CONFIGURE);
    e->configure.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Window)));
    e->configure.send_event = TRUE;
    e->configure.width = Width;
    e->configure.height = Height;
    gtk_widget_event(Window, e);
    gdk_event_free(e);
}

TEST_F(GtkBackendOnXvfb, ASizeTheWindowSizedBackFromIsNotFollowedAgainWhenTheDisplayRepeatsIt)
{
    // A window that keeps its width, as a form sizing itself back in its resize handler does.
    // Maximized, the window manager answers each request for that width with its own size: were
    // that size followed each time, the window would be sized to and fro for ever, and never drawn.
    std::vector<Integer> widths;
    TCreateWindowParams p;
    p.Caption = u"Keeps its width";
    p.Style = WS_CAPTION | WS_THICKFRAME | WS_VISIBLE;
    p.Bounds = Bounds(100, 100, 300, 200);
    p.WndProc = [&widths](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_SIZE) {
            const Integer width = Integer(L & 0xFFFF);
            widths.push_back(width);
            if (width != 300) {
                const TRect r = GetWindowRect(Wnd);
                MoveWindow(Wnd, Bounds(r.Left, r.Top, 300, r.Height()), true);
            }
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    HWND wnd = CreateWindow(p);
    SetActiveWindow(wnd);
    GtkWidget* window = MappedWindow("Keeps its width");
    ASSERT_TRUE(window);
    const auto sizedTo = [&widths](Integer Width) { return std::count(widths.begin(), widths.end(), Width); };
    // The X server answers a size the window asked for a moment later, as a real configure
    // event; a window manager's news is only ever sent after it. Waiting for that answer keeps
    // the made-up news below from overtaking the server's state (on a loaded machine the
    // answer to the 300 x 240 asked for below came after the next news, and rightly won).
    const auto settle = [&] {
        PumpUntil([&] {
            GdkWindow* w = gtk_widget_get_window(window);
            const TRect r = GetWindowRect(wnd);
            return gdk_window_get_width(w) == r.Width() && gdk_window_get_height(w) == r.Height();
        });
    };

    SendConfigure(window, 600, 200);
    Deliver();
    EXPECT_EQ(sizedTo(600), 1);
    EXPECT_EQ(GetWindowRect(wnd).Width(), 300);
    // The window manager repeats its size: the window system has answered it already.
    for (int k = 0; k < 3; ++k) {
        SendConfigure(window, 600, 200);
        Deliver();
    }
    EXPECT_EQ(sizedTo(600), 1);
    EXPECT_EQ(GetWindowRect(wnd).Width(), 300);
    // Another size is the display's news again, and so is the refused one after it.
    SendConfigure(window, 640, 240);
    Deliver();
    EXPECT_EQ(sizedTo(640), 1);
    EXPECT_EQ(GetWindowRect(wnd).Height(), 240);
    settle();
    SendConfigure(window, 600, 200);
    Deliver();
    EXPECT_EQ(sizedTo(600), 2);
    EXPECT_EQ(GetWindowRect(wnd), Bounds(100, 100, 300, 200));
}

// A press of the left button, or a move without one, at (X, Y) of the GTK window's drawing
// area, as GDK hands it over.
void SendMouse(GtkWidget* Window, GdkEventType Type, double X, double Y)
{
    GtkWidget* area = gtk_bin_get_child(GTK_BIN(Window));
    GdkEvent* e = gdk_event_new(Type);
    GdkWindow* w = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
    gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    if (Type == GDK_MOTION_NOTIFY) {
        e->motion.window = w;
        e->motion.x = X, e->motion.y = Y;
    } else {
        e->button.window = w;
        e->button.x = X, e->button.y = Y;
        e->button.button = 1;
    }
    gtk_widget_event(area, e);
    gdk_event_free(e);
}

TEST_F(GtkBackendOnXvfb, TheMousePastTheWindowReachesNoWindowBehindIt)
{
    // Maximized by the window manager, a window that sizes itself back shows nothing past its
    // own size: a press there must not reach the window the window system has behind that point.
    HWND front = MakeWindow(u"Past the window", Bounds(100, 100, 300, 200), 0x3060C0);
    std::vector<UINT> behindLog;
    TCreateWindowParams p;
    p.Caption = u"Behind";
    p.Style = WS_CAPTION | WS_VISIBLE;
    p.Bounds = Bounds(500, 100, 200, 200);
    p.WndProc = [&behindLog](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_LBUTTONDOWN || Msg == WM_MOUSEMOVE) behindLog.push_back(Msg);
        return DefWindowProc(Wnd, Msg, W, L);
    };
    HWND behind = CreateWindow(p);
    SetActiveWindow(front);
    GtkWidget* window = MappedWindow("Past the window");
    ASSERT_TRUE(window);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == front; }));
    m_log.clear();
    behindLog.clear();
    // (450, 50) of the front window is (550, 150) on the screen, where the other window is.
    SendMouse(window, GDK_MOTION_NOTIFY, 450, 50);
    SendMouse(window, GDK_BUTTON_PRESS, 450, 50);
    SendMouse(window, GDK_BUTTON_PRESS, 150, 250);
    Deliver();
    EXPECT_TRUE(behindLog.empty());
    EXPECT_EQ(GetActiveWindow(), front);
    EXPECT_TRUE(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).empty());
    // Within the window a press is the window's; a window holding the mouse hears it anywhere.
    SendMouse(window, GDK_BUTTON_PRESS, 150, 50);
    Deliver();
    ASSERT_EQ(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN)[0].LParam, MakeLParam(150, 50));
    SetCapture(front);
    SendMouse(window, GDK_BUTTON_PRESS, 450, 50);
    Deliver();
    ReleaseCapture();
    ASSERT_EQ(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), 2u);
    EXPECT_EQ(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN)[1].LParam, MakeLParam(450, 50));
    EXPECT_TRUE(behindLog.empty());
    EXPECT_TRUE(IsWindow(behind));
}

TEST_F(GtkBackendOnXvfb, ClipboardTextAndNamedFormatsAsGtkTargets)
{
    MakeWindow(u"Clipboard", Bounds(100, 100, 100, 100), 0xFFFFFF);
    Clipboard()->SetAsText(u"Gr\u00FC\u00DFe");
    EXPECT_EQ(Clipboard()->AsText(), u"Gr\u00FC\u00DFe");
    GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gchar* text = gtk_clipboard_wait_for_text(cb);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e");
    g_free(text);

    UINT format = RegisterClipboardFormat(u"GW Grid Cells");
    Clipboard()->SetBuffer(format, std::string("a\0b", 3));
    GtkSelectionData* sel = gtk_clipboard_wait_for_contents(cb, gdk_atom_intern("GW Grid Cells", FALSE));
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gtk_selection_data_get_data(sel)),
                          std::size_t(gtk_selection_data_get_length(sel))),
              std::string("a\0b", 3));
    gtk_selection_data_free(sel);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));

    // Another owner takes the clipboard over: its text is what the program reads.
    gtk_clipboard_set_text(cb, "from elsewhere", -1);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(Clipboard()->AsText(), u"from elsewhere");
    EXPECT_FALSE(Clipboard()->HasFormat(format));

    // Clearing empties it for every program, the other owner's text included.
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_FALSE(gtk_clipboard_wait_is_text_available(cb));
}

TEST_F(GtkBackendOnXvfb, PopupMenuReturnsTheChosenCommand)
{
    HWND w = MakeWindow(u"Menu", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    std::vector<TMenuEntry> items(4);
    items[0].Caption = u"&Cut";
    items[0].Command = 11;
    items[1].Caption = u"-";
    items[2].Caption = u"&Copy";
    items[2].Command = 12;
    items[3].Caption = u"&Paste";
    items[3].Command = 13;
    // Keys for the menu once it is up; Escape later in case it never took them.
    TChildProcess keys({"xdotool", "sleep", "0.7", "key", "Down", "Down", "Return"}, Server().Display(), "/dev/null");
    TChildProcess escape({"xdotool", "sleep", "8", "key", "Escape"}, Server().Display(), "/dev/null");
    UINT chosen = TrackPopupMenu(items, TPM_RETURNCMD, {160, 160}, w);
    EXPECT_EQ(chosen, 12u);
}

TEST_F(GtkBackendOnXvfb, SaveDialogReturnsTheNameTheUserAccepts)
{
    MakeWindow(u"Dialog", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ScratchDir dir("gtk-backend-dialog");
    TChildProcess keys({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Save the configuration$",
                        "windowfocus", "--sync", "sleep", "0.5", "key", "Return"},
                       Server().Display(), "/dev/null");
    TChildProcess escape({"xdotool", "sleep", "12", "key", "Escape"}, Server().Display(), "/dev/null");
    TSaveDialog d(nullptr);
    d.Title = u"Save the configuration";
    d.InitialDir = Utf8ToString(dir.path().string());
    d.FileName = u"gateway.xml";
    d.Filter = u"Configurations (*.xml)|*.xml|All files|*.*";
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, Utf8ToString((dir / "gateway.xml").string()));
    EXPECT_EQ(d.FilterIndex, 1);
}

// An open dialog that names no folder shows the current folder, later the one last chosen: a bare
// name typed into it is found there (both folders hold a file of that name).
TEST_F(GtkBackendOnXvfb, AnOpenDialogNamingNoFolderOpensInTheCurrentFolderThenInTheLastChosen)
{
    MakeWindow(u"Dialog", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ScratchDir first("gtk-backend-open-first"), second("gtk-backend-open-second");
    writeBytes(first / "device.eds", "first");
    writeBytes(second / "device.eds", "second");
    const std::filesystem::path was = std::filesystem::current_path();
    TScopeExit back([&] { std::filesystem::current_path(was); });
    auto pick = [&](const std::filesystem::path& Current) {
        std::filesystem::current_path(Current);
        // Once drawn the dialog is given the keyboard; the name is typed as keys, Return after them.
        TChildProcess keys({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Import a device$", "sleep", "1",
                            "search", "--onlyvisible", "--name", "^Import a device$", "windowfocus", "--sync", "key",
                            "ctrl+l", "sleep", "0.3", "key", "d", "e", "v", "i", "c", "e", "period", "e", "d", "s",
                            "sleep", "0.5", "key", "Return"},
                           Server().Display(), "/dev/null");
        // A dialog still open by then is cancelled (the first Escape may only close the name entry):
        // late enough that a loaded machine still types the name before.
        TChildProcess escape({"xdotool", "sleep", "45", "search", "--onlyvisible", "--name", "^Import a device$",
                              "windowfocus", "--sync", "key", "Escape", "sleep", "1", "key", "Escape"},
                             Server().Display(), "/dev/null");
        TOpenDialog d(nullptr);
        d.Title = u"Import a device";
        d.Filter = u"EtherNet/IP EDS (*.eds)|*.eds";
        return d.Execute() ? StringToUtf8(d.FileName) : std::string("(cancelled)");
    };
    const std::string chosen = (std::filesystem::canonical(first.path()) / "device.eds").string();
    EXPECT_EQ(pick(first.path()), chosen) << "nothing chosen yet: the current folder";
    EXPECT_EQ(pick(second.path()), chosen) << "the folder last chosen, not the current one";
}

TEST_F(GtkBackendOnXvfb, DropDownTakesActivationButTheOwnerKeepsTheDisplaysFocus)
{
    HWND form = MakeWindow(u"Owner form", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND drop = MakePopup(form, Bounds(120, 140, 100, 60), true);
    SetActiveWindow(drop);
    SetFocus(drop);
    // The owner's GTK window keeps the focus; that must not take the activation back.
    PumpUntil([] { return false; }, 400);
    ASSERT_EQ(GetActiveWindow(), drop);
    // Keys typed reach the drop-down, which has the window system's focus.
    ASSERT_EQ(Xdotool({"key", "Down"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return !m_popupLog.empty() && m_popupLog.back().Msg == WM_KEYDOWN; }));

    // A press on the form outside it: the drop-down hears it loses the activation to the form,
    // before the form hears of the press.
    m_log.clear();
    m_popupLog.clear();
    ASSERT_EQ(Xdotool({"mousemove", "350", "250", "click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return !Messages(WM_LBUTTONUP, WM_LBUTTONUP).empty(); }));
    ASSERT_FALSE(m_popupLog.empty());
    EXPECT_EQ(m_popupLog[0].Msg, UINT(WM_ACTIVATE));
    EXPECT_EQ(m_popupLog[0].WParam & 0xFFFF, WPARAM(WA_INACTIVE));
    EXPECT_EQ(HWND(m_popupLog[0].LParam), form);
    EXPECT_EQ(GetActiveWindow(), form);
}

TEST_F(GtkBackendOnXvfb, PressOutsideEveryWindowDeactivatesTheDropDown)
{
    HWND form = MakeWindow(u"Owner form", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND drop = MakePopup(form, Bounds(120, 140, 100, 60), true);
    SetActiveWindow(drop);
    PumpUntil([] { return false; }, 300);
    ASSERT_EQ(GetActiveWindow(), drop);
    // On the bare screen: no window manager changes the focus, the drop-down must still hear.
    ASSERT_EQ(Xdotool({"mousemove", "1000", "800", "click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == 0; }));
    ASSERT_FALSE(m_popupLog.empty());
    EXPECT_EQ(m_popupLog.back().Msg, UINT(WM_ACTIVATE));
    EXPECT_EQ(m_popupLog.back().WParam & 0xFFFF, WPARAM(WA_INACTIVE));
    EXPECT_EQ(m_popupLog.back().LParam, 0);
    // The pointer is free again: a press on the form reaches it.
    m_log.clear();
    ASSERT_EQ(Xdotool({"mousemove", "350", "250", "click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return !Messages(WM_LBUTTONUP, WM_LBUTTONUP).empty(); }));
}

TEST_F(GtkBackendOnXvfb, HintNeverTakesTheActivation)
{
    HWND form = MakeWindow(u"Hinted form", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND hint = MakePopup(form, Bounds(200, 320, 120, 20), false);
    PumpUntil([] { return false; }, 400);
    EXPECT_TRUE(IsWindowVisible(hint));
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_TRUE(m_popupLog.empty());
}

TEST_F(GtkBackendOnXvfb, APressOnADropDownsCornerSizesItAndItsTopStripTakesNoPress)
{
    HWND form = MakeWindow(u"Owner form", Bounds(100, 100, 400, 300), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    std::vector<TRect> sizing;
    Integer presses = 0;
    TCreateWindowParams p;
    p.Style = WS_POPUP | WS_VISIBLE;
    p.Parent = form;
    p.Bounds = Bounds(150, 150, 120, 80);
    p.WndProc = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        switch (Msg) {
        case WM_NCHITTEST: {
            const TPoint c = ScreenToClient(Wnd, LParamToPoint(L));
            const TRect r = GetClientRect(Wnd);
            if (c.X >= r.Right - 10 && c.Y >= r.Bottom - 10) return HTBOTTOMRIGHT;
            return c.Y < 10 ? HTNOWHERE : HTCLIENT;
        }
        case WM_SIZING: sizing.push_back(*reinterpret_cast<TRect*>(L)); break;
        case WM_LBUTTONDOWN: ++presses; break;
        case WM_PAINT: {
            TPaintStruct ps;
            BeginPaint(Wnd, ps);
            if (ps.Pixels.Surface) {
                cairo_t* cr = cairo_create(ps.Pixels.Surface);
                cairo_set_source_rgb(cr, 0x30 / 255.0, 0x60 / 255.0, 0xC0 / 255.0);
                cairo_paint(cr);
                cairo_destroy(cr);
            }
            EndPaint(Wnd, ps);
            return 0;
        }
        default: break;
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    HWND drop = CreateWindow(p);
    SetActiveWindow(drop);
    ASSERT_TRUE(ShownOnScreen({200, 200}, 0x3060C0));

    ASSERT_EQ(Xdotool({"mousemove", "265", "225", "mousedown", "1", "mousemove", "295", "245", "mousemove", "325",
                       "265", "mouseup", "1"}),
              0);
    ASSERT_TRUE(PumpUntil([&] { return GetWindowRect(drop) == Bounds(150, 150, 180, 120); }))
        << "the corner followed the pointer";
    EXPECT_FALSE(sizing.empty());
    EXPECT_EQ(sizing.back(), Bounds(150, 150, 180, 120));
    EXPECT_TRUE(ShownOnScreen({320, 260}, 0x3060C0)) << "the display shows the new size";
    EXPECT_EQ(GetCapture(), HWND(0));

    ASSERT_EQ(Xdotool({"mousemove", "200", "155", "click", "1"}), 0);
    ASSERT_EQ(Xdotool({"mousemove", "200", "200", "click", "1"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return presses > 0; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(presses, 1) << "the strip answering HTNOWHERE took no press";
    EXPECT_EQ(GetActiveWindow(), drop);
}

TEST_F(GtkBackendOnXvfb, TheMonitorsComeFromTheDisplay)
{
    const std::vector<TMonitorArea> monitors = m_display->Monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].Bounds, Rect(0, 0, 1280, 1024)) << "the screen Xvfb was started with";
    EXPECT_TRUE(monitors[0].Primary);
    EXPECT_FALSE(monitors[0].WorkArea.Width() <= 0 || monitors[0].WorkArea.Height() <= 0);
    EXPECT_TRUE(monitors[0].WorkArea.Left >= 0 && monitors[0].WorkArea.Right <= 1280 &&
                monitors[0].WorkArea.Bottom <= 1024);
    EXPECT_EQ(m_display->ScreenRect(), monitors[0].Bounds);
    EXPECT_EQ(m_display->WorkAreaRect(), monitors[0].WorkArea);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

// The X window number of a GTK window, as xdotool writes it.
std::string XidOf(GtkWidget* Window)
{
    return Window && gtk_widget_get_window(Window)
        ? std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(Window)))
        : std::string();
}

// A 40 x 40 picture: the left 10 columns red at half alpha (premultiplied), the rest clear.
void HalfRedStripe(TBitmap& Picture)
{
    Picture.SetPixelFormat(pf32bit);
    Picture.SetSize(40, 40);
    for (Integer y = 0; y < 40; ++y)
        for (Integer x = 0; x < 10; ++x) {
            uint8_t* p = Picture.ScanLine(y) + x * 4;
            p[2] = 0x80;
            p[3] = 0x80;
        }
}

TEST_F(GtkBackendOnXvfb, AShapedWindowLetsClicksThroughOutsideItsRegion)
{
    MakeWindow(u"Under", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND ring = MakeOverlay(u"Ring", Bounds(140, 140, 60, 60), WS_POPUP, WS_EX_NOACTIVATE, 0x3060C0);
    TRegion shape;
    shape.Combine(TRegion(Rect(0, 0, 60, 60)), TRegion(Rect(10, 10, 50, 50)), RGN_DIFF);
    ASSERT_TRUE(SetWindowRgn(ring, &shape, true));
    ASSERT_TRUE(ShownOnScreen({145, 145}, 0x3060C0));
    EXPECT_TRUE(ShownOnScreen({170, 170}, 0xFFFFFF)) << "the window below shows through the hole";

    // The server itself finds the window below in the hole, and the window system agrees.
    ASSERT_EQ(Xdotool({"mousemove", "170", "170"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(GtkWindowTitled("Under")));
    ASSERT_EQ(Xdotool({"click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return !Messages(WM_LBUTTONUP, WM_LBUTTONUP).empty(); }));
    EXPECT_EQ(Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).at(0).LParam, MakeLParam(70, 70));
    ASSERT_EQ(Xdotool({"mousemove", "145", "145"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(GtkWindowTitled("Ring")));

    // Without a shape the whole window shows again.
    ASSERT_TRUE(SetWindowRgn(ring, nullptr, true));
    EXPECT_TRUE(ShownOnScreen({170, 170}, 0x3060C0));
}

TEST_F(GtkBackendOnXvfb, WithoutACompositorALayeredWindowShowsItsVisiblePixelsOpaqueAndIsCutToThem)
{
    ASSERT_FALSE(TGtkBackend::Composited()) << "Xvfb alone does not composite";
    MakeWindow(u"Under", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND layered = MakeOverlay(u"Layered", Bounds(150, 150, 40, 40), WS_POPUP | WS_DISABLED,
                               WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0x3060C0);
    TBitmap picture;
    HalfRedStripe(picture);
    TBlendFunction blend;
    ASSERT_TRUE(
        UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, picture.Canvas(), nullptr, 0, &blend, ULW_ALPHA));
    // A shape cuts the bottom rows away on top of that.
    TRegion top(Rect(0, 0, 40, 30));
    ASSERT_TRUE(SetWindowRgn(layered, &top, true));

    EXPECT_TRUE(ShownOnScreen({155, 155}, 0xFF0000)) << "red at half alpha shows opaque red";
    EXPECT_TRUE(ShownOnScreen({175, 155}, 0xFFFFFF)) << "clear pixels: the window below";
    EXPECT_TRUE(ShownOnScreen({155, 185}, 0xFFFFFF)) << "outside the shape: the window below";
    GtkWidget* w = GtkWindowTitled("Layered");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(gdk_window_get_visual(gtk_widget_get_window(w)), gdk_screen_get_rgba_visual(gdk_screen_get_default()));
    ASSERT_EQ(Xdotool({"mousemove", "175", "155"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(GtkWindowTitled("Under")));
    ASSERT_EQ(Xdotool({"mousemove", "155", "155"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(w));

    // A window with only a constant opacity shows opaque and whole.
    HWND faded = MakeOverlay(u"Faded", Bounds(250, 150, 40, 40), WS_POPUP | WS_DISABLED, WS_EX_LAYERED, 0x3060C0);
    ASSERT_TRUE(SetLayeredWindowAttributes(faded, 0, 192, LWA_ALPHA));
    EXPECT_TRUE(ShownOnScreen({255, 155}, 0x3060C0));
    EXPECT_TRUE(ShownOnScreen({285, 185}, 0x3060C0));
}

TEST_F(GtkBackendOnXvfb, UnderACompositorALayeredWindowIsBlendedByItsAlpha)
{
    if (!ToolAvailable("xcompmgr")) GTEST_SKIP() << "xcompmgr is not installed (tools/setup.sh installs it)";
    TChildProcess compositor({"xcompmgr", "-n"}, Server().Display(), "/dev/null");
    ASSERT_TRUE(PumpUntil([] { return TGtkBackend::Composited(); }));
    MakeWindow(u"Under", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    HWND layered = MakeOverlay(u"Layered", Bounds(150, 150, 40, 40), WS_POPUP | WS_DISABLED,
                               WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0x3060C0);
    TBitmap picture;
    HalfRedStripe(picture);
    TBlendFunction blend;
    ASSERT_TRUE(
        UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, picture.Canvas(), nullptr, 0, &blend, ULW_ALPHA));
    GtkWidget* w = GtkWindowTitled("Layered");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gdk_window_get_visual(gtk_widget_get_window(w)), gdk_screen_get_rgba_visual(gdk_screen_get_default()))
        << "an alpha channel the compositor blends by";
    // Half red over white, as the compositor blends it; the clear part shows the window below.
    const std::string file = picturePath(CurrentTestName() + ".png").string();
    uint32_t blended = 0;
    EXPECT_TRUE(PumpUntil([&] {
        TImage shot = Screenshot(Server().Display(), file);
        blended = shot ? PixelAt(shot.get(), 155, 155) : 0;
        auto near = [](uint32_t V, uint32_t Want) { return V >= Want - 1 && V <= Want + 1; };
        return (blended >> 16) == 0xFF && near((blended >> 8) & 0xFF, 0x7F) && near(blended & 0xFF, 0x7F);
    })) << std::hex
        << blended;
    EXPECT_TRUE(ShownOnScreen({175, 155}, 0xFFFFFF));
    // The mouse falls through the clear part only.
    ASSERT_EQ(Xdotool({"mousemove", "175", "155"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(GtkWindowTitled("Under")));
    ASSERT_EQ(Xdotool({"mousemove", "155", "155"}), 0);
    EXPECT_EQ(XWindowUnderPointer(), XidOf(w));

    // A window shown before it was made layered gets a GTK window with the RGBA visual anew,
    // keeping the activation.
    HWND form = MakeWindow(u"Translucent", Bounds(250, 150, 100, 100), 0x0000FF);
    ASSERT_TRUE(ShownOnScreen({300, 200}, 0x0000FF));
    SetWindowExStyle(form, GetWindowExStyle(form) | WS_EX_LAYERED);
    ASSERT_TRUE(SetLayeredWindowAttributes(form, 0, 128, LWA_ALPHA));
    ASSERT_TRUE(PumpUntil([&] {
        GtkWidget* t = GtkWindowTitled("Translucent");
        return t && gtk_widget_get_window(t) &&
            gdk_window_get_visual(gtk_widget_get_window(t)) == gdk_screen_get_rgba_visual(gdk_screen_get_default());
    }));
    EXPECT_TRUE(PumpUntil([&] {
        TImage shot = Screenshot(Server().Display(), file);
        const uint32_t v = shot ? PixelAt(shot.get(), 300, 200) : 0;
        return (v & 0xFF) == 0xFF && ((v >> 16) & 0xFF) >= 0x7E && ((v >> 16) & 0xFF) <= 0x80;
    })) << "half blue over the white window below";
    EXPECT_TRUE(PumpUntil([] { return gtk_window_is_active(GTK_WINDOW(GtkWindowTitled("Translucent"))); }));
    EXPECT_EQ(GetActiveWindow(), form);

    compositor.Stop();
    EXPECT_TRUE(PumpUntil([] { return !TGtkBackend::Composited(); }));
}

TEST_F(GtkBackendOnXvfb, AnOverlayTakesNeitherTheFocusNorThePointer)
{
    HWND form = MakeWindow(u"Edited form", Bounds(100, 100, 300, 200), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    ASSERT_TRUE(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(GtkWindowTitled("Edited form"))); }));
    m_log.clear();
    // The grid's focus frame: a disabled, topmost tool pop-up.
    HWND frame = MakeOverlay(u"Frame", Bounds(140, 140, 60, 30), WS_POPUP | WS_DISABLED,
                             WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0x3060C0);
    ASSERT_TRUE(ShownOnScreen({145, 145}, 0x3060C0));
    PumpUntil([] { return false; }, 300);
    GtkWindow* w = GTK_WINDOW(GtkWindowTitled("Frame"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(gtk_window_get_accept_focus(w));
    EXPECT_FALSE(gtk_window_get_focus_on_map(w));
    EXPECT_EQ(gtk_window_get_type_hint(w), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    GdkDisplay* display = gdk_display_get_default();
    EXPECT_FALSE(gdk_display_device_is_grabbed(display, gdk_seat_get_pointer(gdk_display_get_default_seat(display))));
    EXPECT_TRUE(gtk_window_is_active(GTK_WINDOW(GtkWindowTitled("Edited form"))));
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_TRUE(Messages(WM_ACTIVATE, WM_ACTIVATE).empty());
    EXPECT_TRUE(IsWindowVisible(frame));
    // Keys still reach the form.
    ASSERT_EQ(Xdotool({"key", "a"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return !Messages(WM_CHAR, WM_CHAR).empty(); }));
}

TEST(GtkCursors, CursorResourcePictureAndHotSpot)
{
    TCursorPicture p = DecodeCursorPicture(CursorFile());
    ASSERT_TRUE(p.Surface);
    EXPECT_EQ(cairo_image_surface_get_width(p.Surface.get()), 16);
    EXPECT_EQ(cairo_image_surface_get_height(p.Surface.get()), 16);
    EXPECT_EQ(p.HotX, 3);
    EXPECT_EQ(p.HotY, 5);
    EXPECT_EQ(PixelAt(p.Surface.get(), 2, 2), 0x0000FFu);
    EXPECT_EQ(PixelAt(p.Surface.get(), 12, 9), 0xFFFFFFu);
    EXPECT_FALSE(DecodeCursorPicture("not a cursor").Surface);
}

// The largest image is shown, wherever it is listed, and the hot spot is that image's, held inside
// it (GTK refused a cursor whose hot spot lay outside, and showed the arrow).
TEST(GtkCursors, HotSpotIsTheOneOfTheImageShown)
{
    const struct {
        std::vector<TCursorImage> images;
        Integer side, hotX, hotY;
    } cases[] = {
        {{{16, 3, 5}, {32, 20, 25}}, 32, 20, 25},
        {{{32, 20, 25}, {16, 3, 5}}, 32, 20, 25},
        {{{16, 1, 2}, {48, 40, 41}, {32, 20, 25}}, 48, 40, 41},
        {{{16, 40, 3}}, 16, 15, 3},
        {{{16, 3, 16}}, 16, 3, 15},
        {{{32, 65535, 65535}, {16, 1, 1}}, 32, 31, 31},
    };
    for (const auto& c : cases) {
        TCursorPicture p = DecodeCursorPicture(CursorFile(c.images));
        ASSERT_TRUE(p.Surface);
        EXPECT_EQ(cairo_image_surface_get_width(p.Surface.get()), c.side);
        EXPECT_EQ(p.HotX, c.hotX) << c.side;
        EXPECT_EQ(p.HotY, c.hotY) << c.side;
    }
}

TEST(GtkCursors, StockShapesHaveThemeNames)
{
    EXPECT_STREQ(StockCursorName(crIBeam), "text");
    EXPECT_STREQ(StockCursorName(crHandPoint), "pointer");
    EXPECT_STREQ(StockCursorName(crSizeWE), "ew-resize");
    EXPECT_STREQ(StockCursorName(crHourGlass), "wait");
    EXPECT_STREQ(StockCursorName(crNoDrop), "not-allowed");
    EXPECT_EQ(StockCursorName(crArrow), nullptr);
}

TEST_F(GtkBackendOnXvfb, CursorShapeFollowsTheWindowSystem)
{
    static const std::string data = CursorFile();
    RegisterResource("GWTESTCURSOR", "CURSOR", reinterpret_cast<const unsigned char*>(data.data()), data.size());
    Integer handle = LoadCursorFromResource(u"GWTESTCURSOR");
    ASSERT_NE(handle, 0);

    MakeWindow(u"Cursors", Bounds(100, 100, 200, 100), 0xFFFFFF);
    ASSERT_TRUE(ShownOnScreen({150, 150}, 0xFFFFFF));
    GtkWidget* w = GtkWindowTitled("Cursors");
    ASSERT_NE(w, nullptr);
    GdkWindow* area = gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(w)));

    m_display->SetCursorShape(crIBeam);
    GdkCursor* beam = gdk_window_get_cursor(area);
    EXPECT_NE(beam, nullptr);
    m_display->SetCursorShape(handle);
    EXPECT_NE(gdk_window_get_cursor(area), nullptr);
    EXPECT_NE(gdk_window_get_cursor(area), beam);
    m_display->SetCursorShape(crArrow);
    EXPECT_EQ(gdk_window_get_cursor(area), nullptr);
}

TEST_F(GtkBackendOnXvfb, LeavingTheWindowTellsTheControlUnderTheMouse)
{
    InitializeUI();
    auto* form = new TForm(Application);
    form->SetCaption(u"Leaving");
    form->SetBounds(100, 100, 300, 200);
    int enters = 0, leaves = 0;
    form->OnMouseEnter = [&](TObject*) { ++enters; };
    form->OnMouseLeave = [&](TObject*) { ++leaves; };
    form->Show();
    PumpUntil([] { return false; }, 300);
    ASSERT_EQ(Xdotool({"mousemove", "200", "200"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return Application->MouseControl() == form; }));
    ASSERT_EQ(Xdotool({"mousemove", "900", "700"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return Application->MouseControl() == nullptr; }));
    EXPECT_EQ(GetCursorPos(), (TPoint{900, 700}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(GtkBackendOnXvfb, MessageBoxRunsItsModalLoopOnTheDisplay)
{
    InitializeUI();
    auto* form = new TForm(Application);
    form->SetCaption(u"Main");
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    PumpUntil([] { return false; }, 300);
    // Enter answers the box's default button, as a person would, once the box is up. On a loaded
    // machine a single try can land before the box holds the display's focus, so Enter is pressed
    // again while the box is still there (never once it has gone: the search then finds nothing).
    TChildProcess keys({"sh", "-c",
                        "for i in $(seq 50); do"
                        " timeout 5 xdotool search --onlyvisible --name '^Configurator$' windowfocus --sync key Return;"
                        " sleep 0.5; done"},
                       Server().Display(), "/dev/null");
    // The fallback only ends a box nobody answered; a loaded machine may take seconds to show it.
    TChildProcess escape({"xdotool", "sleep", "30", "key", "Escape"}, Server().Display(), "/dev/null");
    auto before = std::chrono::steady_clock::now();
    Integer answer = Application->MessageBox(u"Save the changes?", u"Configurator", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDYES);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(29));
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

// Printing through GTK's printing with only its print-to-file printer, as GTK_PRINT_BACKENDS=file
// leaves it: no print server is needed.
class GtkPrinting : public GtkBackendOnXvfb {
protected:
    void SetUp() override
    {
        GtkBackendOnXvfb::SetUp();
        if (IsSkipped()) return;
        if (!PdfReadersInstalled())
            GTEST_SKIP() << "poppler-utils or qpdf is not installed (the test command installs them)";
        setenv("GTK_PRINT_BACKENDS", "file", 1);
        P.Abort();
        P.Title = u"";
        P.FileName = u"";
    }
    void TearDown() override
    {
        P.Abort();
        P.SetOrientation(poPortrait);
        unsetenv("GTK_PRINT_BACKENDS");
        GtkBackendOnXvfb::TearDown();
    }

    TPrinter& P = *Printer();
    ScratchDir dir{"gtk_printing"};
};

TEST_F(GtkPrinting, TheJobReachesThePrintToFilePrinterWithTheSamePagesAndTexts)
{
    for (const TPrinterOrientation orientation : {poPortrait, poLandscape}) {
        SCOPED_TRACE(orientation);
        P.SetOrientation(orientation);
        P.Title = u"Printed by GTK";
        // The same job as a display without printers writes it, for comparison.
        const std::string name = orientation == poPortrait ? "portrait" : "landscape";
        P.FileName = Utf8ToString((dir / (name + "_direct.pdf")).string());
        SetBackend(nullptr);
        PrintThreeSheets(P);
        SetBackend(m_display.get());
        const auto gtkFile = dir / (name + ".pdf");
        P.FileName = Utf8ToString(gtkFile.string());
        PrintThreeSheets(P);

        std::string said;
        EXPECT_EQ(QpdfCheck(gtkFile, &said), 0) << said;
        const auto info = PdfInfo(gtkFile), direct = PdfInfo(dir / (name + "_direct.pdf"));
        EXPECT_EQ(info.at("Pages"), "3");
        EXPECT_EQ(info.at("Page size"),
                  orientation == poPortrait ? "595.276 x 841.89 pts (A4)" : "841.89 x 595.276 pts (A4)");
        EXPECT_EQ(info.at("Page size"), direct.at("Page size"));
        EXPECT_EQ(info.at("Title"), "Printed by GTK");
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const std::string text = PdfPageText(gtkFile, sheet);
            EXPECT_NE(text.find(SheetWords(sheet)), std::string::npos) << text;
            EXPECT_EQ(text, PdfPageText(dir / (name + "_direct.pdf"), sheet));
        }
        // Nothing of GTK's own output is left beside the file.
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, orientation == poPortrait ? 2u : 4u);
    }
    EXPECT_EQ(SavePdfPageAsPng(dir / "portrait.pdf", 1, "gtk_printer_test_page"), 0);
}

// A file name need not be UTF-8: the job reaches the file of that very name, and nothing is
// left beside it.
TEST_F(GtkPrinting, AFileWhoseNameIsNotUtf8GetsTheJob)
{
    const std::filesystem::path folder = dir / "caf\xE9";
    std::filesystem::create_directory(folder);
    const auto file = folder / "sheets\xFF.pdf";
    P.FileName = FileNameToString(file.string());
    PrintThreeSheets(P);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(PdfInfo(file).at("Pages"), "3");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u);
}

// The document GTK writes beside the file is made new and private before GTK writes it: a private
// file's pages are open to nobody else on the way (GTK made it under the umask), and the file
// keeps its mode.
TEST_F(GtkPrinting, ThePagesAreTheUsersAloneOnTheWay)
{
    namespace fs = std::filesystem;
    const auto file = dir / "private.pdf";
    writeBytes(file, "old");
    ::chmod(file.c_str(), 0600);
    const mode_t saved = ::umask(022);
    TScopeExit restore([saved] { ::umask(saved); });
    std::vector<mode_t> partials;
    SetAtomicWriteProbeForTesting([&](const std::string&) {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".printing-") != std::string::npos) {
                struct stat st {};
                ::stat(e.path().c_str(), &st);
                partials.push_back(st.st_mode & 07777);
            }
    });
    TScopeExit probeOff([] { SetAtomicWriteProbeForTesting({}); });
    P.FileName = Utf8ToString(file.string());
    PrintThreeSheets(P);
    EXPECT_EQ(PdfInfo(file).at("Pages"), "3");
    EXPECT_EQ(partials.size(), 1u) << "the pages are written beside, once";
    for (const mode_t mode : partials) EXPECT_EQ(mode & 077, 0u) << std::oct << mode;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Names beside the file where GTK's document would go, links to another file among them, are
// passed by: neither written through nor removed.
TEST_F(GtkPrinting, NamesInTheWayOfThePagesAreLeftAlone)
{
    namespace fs = std::filesystem;
    const auto file = dir / "sheets.pdf";
    writeBytes(dir / "notes", "the user's notes");
    const std::string pid = std::to_string(::getpid());
    const fs::path planted[] = {dir / ("sheets.pdf.printing-" + pid), dir / ("sheets.pdf.printing-" + pid + "-0")};
    for (const auto& name : planted) fs::create_symlink(dir / "notes", name);
    P.FileName = Utf8ToString(file.string());
    PrintThreeSheets(P);
    EXPECT_EQ(PdfInfo(file).at("Pages"), "3");
    EXPECT_TRUE(readBytes(dir / "notes") == "the user's notes") << "written through a link in the way";
    for (const auto& name : planted) EXPECT_TRUE(fs::is_symlink(name)) << name;
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 4u) << "nothing else is left beside the file";
}

// The sheets drawn on a surface that cannot take them (its spool file's disk fills up here) stop
// the job with the surface's error, so that no broken file is sent as printed; a surface that
// takes them ends finished and whole.
TEST(GtkPrintSheets, ASurfaceThatCannotTakeTheSheetsStopsTheJob)
{
    TPrintJob job;
    job.Title = u"Sheets";
    job.PixelsPerInch = 72;
    // A sheet as the printer records it: bounded by the page.
    const cairo_rectangle_t page{0, 0, job.PaperWidth, job.PaperHeight};
    const TSurfaceRef sheet(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_rectangle(cr, 10, 10, 100, 50);
    cairo_fill(cr);
    cairo_destroy(cr);
    job.Sheets = {sheet, sheet};

    ScratchDir dir{"gtk_print_sheets"};
    const std::string whole = (dir / "whole.pdf").string();
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> fine(
        cairo_pdf_surface_create(whole.c_str(), job.PaperWidth, job.PaperHeight), cairo_surface_destroy);
    EXPECT_NO_THROW(DrawPrintSheets(fine.get(), job));
    EXPECT_EQ(PdfInfo(dir / "whole.pdf").at("Pages"), "2");

    // The spool file's disk fills up after its first 200 bytes.
    std::size_t room = 200;
    const cairo_write_func_t diskFull = [](void* Room, const unsigned char*, unsigned int Length) {
        std::size_t& left = *static_cast<std::size_t*>(Room);
        if (Length > left) return CAIRO_STATUS_WRITE_ERROR;
        left -= Length;
        return CAIRO_STATUS_SUCCESS;
    };
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> full(
        cairo_pdf_surface_create_for_stream(diskFull, &room, job.PaperWidth, job.PaperHeight), cairo_surface_destroy);
    try {
        DrawPrintSheets(full.get(), job);
        ADD_FAILURE() << "the job went on";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.Message().rfind(u"The printer cannot take the job. ", 0), 0u) << StringToUtf8(e.Message());
    }
}

TEST_F(GtkPrinting, WithoutARealPrinterAJobWithoutAFileIsRefused)
{
    // The print-to-file printer takes only jobs that name a file.
    try {
        P.BeginDoc();
        ADD_FAILURE() << "a job began";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.Message(), u"No printer is available");
    }
    EXPECT_FALSE(P.Printing());
    // With no print back end at all, not even a file.
    setenv("GTK_PRINT_BACKENDS", "none", 1);
    P.FileName = Utf8ToString((dir / "none.pdf").string());
    EXPECT_THROW(P.BeginDoc(), EPrinter);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.pdf"));
}

}  // namespace
}  // namespace gw::test
