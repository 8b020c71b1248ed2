// The in-memory back end: native windows are records with an image surface each.
#include "platform/backends/headless/headless_backend.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/threads.h"
#include "platform/ui/window_system.h"

#include <chrono>

namespace gw {

// Stands in for a display by keeping a record in memory for each native window, and serves as the
// program's clock and thread gate while it is installed. The window system reports creation,
// moves, layers and shapes, which update the record; a handle without a record is passed over.
// WindowSurface makes a window's image when first asked for, and the PNG methods have outstanding
// painting done before they read it. Waits, file dialogs and pop-up menus go to callbacks, and
// raise EInvalidOperation where none is set.
THeadlessBackend::THeadlessBackend()
{
    // Read before the next line replaces it, so that the destructor can put it back.
    m_previousClock = ClockSource();
    SetClockSource(this);
    SetBackend(this);
    // The flag is read each time the gate is asked, so a test can change RefuseThreads at any
    // point.
    SetThreadGate([this] { return !RefuseThreads.load(); });
}

THeadlessBackend::~THeadlessBackend()
{
    // The back end and the clock are undone only while they are still this object, so that one
    // installed later stays in place.
    if (HasBackend() && &Backend() == this) SetBackend(nullptr);
    if (ClockSource() == this) SetClockSource(m_previousClock);
    // The gate's function holds a pointer to this object and must not outlive it.
    SetThreadGate(nullptr);
}

// Gives the live record, not a copy, so the pointer must not be kept once the window is destroyed.
// Null when the handle is unknown.
const THeadlessBackend::TNativeWindow* THeadlessBackend::NativeWindow(HWND Wnd) const
{
    auto it = m_windows.find(Wnd);
    return it == m_windows.end() ? nullptr : &it->second;
}

void THeadlessBackend::SetMonitors(std::vector<TMonitorArea> Value)
{
    // Checked before the assignment, so a refused empty list leaves the monitors as they were.
    if (Value.empty()) throw EInvalidOperation(u"A display has at least one monitor");
    m_monitors = std::move(Value);
}

void THeadlessBackend::WaitForEvents(Cardinal /*TimeoutMs*/)
{
    // A true result means the callback did something and the program can go on. Otherwise no input
    // would ever arrive, so the wait raises an error at once and the timeout plays no part.
    if (OnWait && OnWait()) return;
    throw EInvalidOperation(u"The program waits for input that nothing will give (no scripted answer)");
}

void THeadlessBackend::WindowCreated(HWND Wnd, TNativeKind Kind, HWND Owner, const TRect& Bounds)
{
    TNativeWindow w;
    w.Kind = Kind;
    w.Owner = Owner;
    w.Bounds = Bounds;
    m_windows[Wnd] = w;
}

void THeadlessBackend::WindowDestroyed(HWND Wnd)
{
    m_windows.erase(Wnd);
    // Cleared so that the active window is never a handle whose record is gone.
    if (m_active == Wnd) m_active = 0;
}

void THeadlessBackend::WindowShown(HWND Wnd, bool Visible)
{
    auto it = m_windows.find(Wnd);
    if (it != m_windows.end()) it->second.Visible = Visible;
}

void THeadlessBackend::WindowMoved(HWND Wnd, const TRect& Bounds)
{
    auto it = m_windows.find(Wnd);
    if (it == m_windows.end()) return;
    TNativeWindow& w = it->second;
    // A move alone keeps the pixels. A change from 100x50 to 120x50 drops the image, and the next
    // WindowSurface makes a white one of the new size; a surface pointer fetched earlier must not
    // be used after that.
    bool resized = w.Bounds.Width() != Bounds.Width() || w.Bounds.Height() != Bounds.Height();
    w.Bounds = Bounds;
    if (resized) w.Surface.reset();
}

void THeadlessBackend::WindowCaptionChanged(HWND Wnd, const String& Caption)
{
    auto it = m_windows.find(Wnd);
    if (it != m_windows.end()) it->second.Caption = Caption;
}

cairo_surface_t* THeadlessBackend::WindowSurface(HWND Wnd)
{
    auto it = m_windows.find(Wnd);
    if (it == m_windows.end()) return nullptr;
    TNativeWindow& w = it->second;
    if (!w.Surface) {
        // A window with no width or height still gets an image of at least one pixel each way, so
        // 0x20 becomes 1x20. The record owns the surface and the caller only borrows it.
        Integer width = std::max(1, w.Bounds.Width()), height = std::max(1, w.Bounds.Height());
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        w.Surface.reset(s, cairo_surface_destroy);
        // A window nobody painted yet shows white, so pictures of unpainted areas are plain.
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return w.Surface.get();
}

void THeadlessBackend::WindowPainted(HWND Wnd, const TRect& /*Area*/)
{
    auto it = m_windows.find(Wnd);
    if (it != m_windows.end()) ++it->second.PaintedRects;
}

void THeadlessBackend::WindowLayerChanged(HWND Wnd, const TWindowLayer* Layer)
{
    auto it = m_windows.find(Wnd);
    if (it == m_windows.end()) return;
    // Counts the calls, also those that bring the same layer again. The layer is copied into the
    // record, and null takes it away.
    ++it->second.LayerChanges;
    if (Layer)
        it->second.Layer = *Layer;
    else
        it->second.Layer.reset();
}

void THeadlessBackend::WindowShapeChanged(HWND Wnd, const TRegion* Shape)
{
    auto it = m_windows.find(Wnd);
    if (it == m_windows.end()) return;
    ++it->second.ShapeChanges;
    // No shape means the whole window shows, which differs from a shape without rectangles, where
    // nothing does.
    if (Shape)
        it->second.Shape = *Shape;
    else
        it->second.Shape.reset();
}

bool THeadlessBackend::ClipboardGet(UINT Format, std::string& Data) const
{
    auto it = m_clipboard.find(Format);
    // Data is left untouched when the clipboard holds nothing in this format.
    if (it == m_clipboard.end()) return false;
    Data = it->second;
    return true;
}

bool THeadlessBackend::RunFileDialog(TFileDialogRequest& Request)
{
    // An unset callback is an error, while a false result from it is an ordinary answer: the
    // dialog was cancelled.
    if (!OnFileDialog) throw EInvalidOperation(u"No answer for the file dialog \"" + Request.Title + u"\"");
    return OnFileDialog(Request);
}

UINT THeadlessBackend::RunPopupMenu(const std::vector<TMenuEntry>& Items, TPoint ScreenPoint, HWND /*Owner*/)
{
    if (!OnPopupMenu) throw EInvalidOperation(u"No answer for the pop-up menu");
    return OnPopupMenu(Items, ScreenPoint);
}

void THeadlessBackend::Sleep(Cardinal Milliseconds)
{
    // Sleeping on the user-interface thread passes virtual time; worker threads really wait,
    // as their ticks must not race the tests' clock.
    if (std::this_thread::get_id() == m_uiThread)
        m_now += Milliseconds;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

void THeadlessBackend::SaveWindowToPng(HWND Wnd, const String& FileName)
{
    // Only top-level windows have an image, so a child's picture is cut out of its top-level
    // window's. The surface is fetched after UpdateWindow, because painting may change the
    // window's size and with it the image.
    HWND top = GetTopLevelWindow(Wnd);
    UpdateWindow(top);
    cairo_surface_t* s = WindowSurface(top);
    if (!s) throw EInvalidOperation(u"The window has no picture");
    if (top == Wnd) {
        SaveSurfaceToPng(s, FileName);
        return;
    }
    TRect r = GetWindowRect(Wnd);
    TRect t = GetWindowRect(top);
    std::shared_ptr<cairo_surface_t> part(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, r.Width()), std::max(1, r.Height())),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(part.get());
    // Shifts the whole picture so that the child's corner lands at 0,0: with the top-level window
    // at 100 and the child at 130, the source starts at -30 and its column 30 becomes column 0.
    cairo_set_source_surface(cr, s, t.Left - r.Left, t.Top - r.Top);
    cairo_paint(cr);
    cairo_destroy(cr);
    SaveSurfaceToPng(part.get(), FileName);
}

}  // namespace gw

namespace gw {

TSurfaceRef THeadlessBackend::ComposeScreen(const TRect& Area)
{
    TSurfaceRef screen(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, Area.Width()), std::max(1, Area.Height())),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(screen.get());
    const TColor desktop = GetSysColor(COLOR_BACKGROUND);
    cairo_set_source_rgb(cr, GetRValue(desktop) / 255.0, GetGValue(desktop) / 255.0, GetBValue(desktop) / 255.0);
    cairo_paint(cr);
    const std::vector<HWND> tops = GetTopLevelWindows();
    // Walks the list from its end, so the windows at its front are painted last and cover the
    // others.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        auto native = m_windows.find(*it);
        if (native == m_windows.end() || !native->second.Visible) continue;
        UpdateWindow(*it);
        const TNativeWindow& w = native->second;
        const TRect b = w.Bounds;
        cairo_surface_t* painted = WindowSurface(*it);
        // A layered window shows the pixels worked out from its layer, another its painted image
        // as it is. The reference keeps those pixels alive until they are drawn.
        TSurfaceRef shown = w.Layer ? LayeredWindowPixels(*w.Layer, painted, b.Width(), b.Height()) : nullptr;
        cairo_save(cr);
        // From here on, coordinates are the window's own: a window at 50 in an area that starts at
        // 20 is drawn from 30. The save and restore around it keep the shift and the clips from
        // reaching the next window.
        cairo_translate(cr, b.Left - Area.Left, b.Top - Area.Top);
        if (w.Shape) {
            for (Integer i = 0; i < w.Shape->RectCount(); ++i) {
                const TRect part = w.Shape->RectAt(i);
                cairo_rectangle(cr, part.Left, part.Top, part.Width(), part.Height());
            }
            // Clipping to a shape without rectangles leaves nothing to draw on, so such a window
            // does not show.
            cairo_clip(cr);
        }
        // This clip narrows the one before it. It also keeps the one-pixel image of a window
        // without width or height off the screen.
        cairo_rectangle(cr, 0, 0, b.Width(), b.Height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, shown ? shown.get() : painted, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return screen;
}

void THeadlessBackend::SaveScreenToPng(const TRect& Area, const String& FileName)
{
    // The composed surface is a temporary that lives until this statement ends, so the pointer
    // stays valid while the file is written.
    SaveSurfaceToPng(ComposeScreen(Area).get(), FileName);
}

}  // namespace gw
