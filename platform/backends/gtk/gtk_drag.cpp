// Drag-and-drop with other programs through GTK: drops on our windows reach their registered
// targets with a data object over the other program's targets; a drag of ours that leaves our
// windows is offered to other programs under the targets of its formats.
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/backends/gtk/gtk_drag_state.h"
#include "platform/backends/gtk/gtk_input.h"
#include "platform/backends/gtk/gtk_native_window.h"

#include "platform/ui/application.h"
#include "platform/ui/foreign_drag_formats.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gw {

namespace {

// A drop asks the other program for its data and waits so long for the answer.
constexpr guint FetchTimeoutMs = 1000;

// The pointer's place on the screen and the buttons and modifiers held.
Cardinal PointerKeyState(TPoint* Point = nullptr)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* root = display ? gdk_get_default_root_window() : nullptr;
    if (!root) return 0;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    gint x = 0, y = 0;
    GdkModifierType mask = GdkModifierType(0);
    gdk_window_get_device_position(root, pointer, &x, &y, &mask);
    if (Point) *Point = {x, y};
    return DragKeyStateOfGdk(mask);
}

std::vector<std::string> TargetNames(GdkDragContext* Context)
{
    std::vector<std::string> names;
    for (GList* l = gdk_drag_context_list_targets(Context); l; l = l->next) {
        gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(l->data));
        if (name) names.emplace_back(name);
        g_free(name);
    }
    return names;
}

// The formats a data object gives now, as global memory.
std::vector<UINT> GivenFormats(IDataObject* Data)
{
    std::vector<UINT> formats;
    TOlePtr<IEnumFORMATETC> list;
    if (Data->EnumFormatEtc(DATADIR_GET, list) != S_OK || !list) return formats;
    FORMATETC f;
    for (int guard = 0; guard < 256 && list->Next(1, &f, nullptr) == S_OK; ++guard) {
        f.tymed = TYMED_HGLOBAL;
        if (Data->QueryGetData(f) == S_OK) formats.push_back(f.cfFormat);
    }
    return formats;
}

// A format's block from a data object; false when it gives none.
bool BlockOf(IDataObject* Data, UINT Format, std::string& Block)
{
    STGMEDIUM medium;
    if (Data->GetData(FORMATETC{.cfFormat = Format}, medium) != S_OK) return false;
    const void* bytes = medium.tymed == TYMED_HGLOBAL ? GlobalLock(medium.hGlobal) : nullptr;
    if (bytes) {
        Block.assign(static_cast<const char*>(bytes), GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(medium);
    return bytes != nullptr;
}

gboolean FetchTimedOut(gpointer Data)
{
    *static_cast<bool*>(Data) = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

// GTK's drag signals: they record what happened and defer the program's part.
struct TGtkDragCallbacks {
    using TNative = TGtkBackend::TNative;

    static TPoint ScreenPoint(const TNative* N, gint X, gint Y) { return {N->Bounds.Left + X, N->Bounds.Top + Y}; }

    // The drag's state at a motion or the drop, over the window of N.
    static std::shared_ptr<TGtkBackend::TDragIn> At(GtkWidget* W, GdkDragContext* C, gint X, gint Y, guint Time,
                                                    const TNative* N)
    {
        std::shared_ptr<TGtkBackend::TDragIn> in = N->Self->DragInFor(W, C);
        in->Point = ScreenPoint(N, X, Y);
        in->Time = Time;
        in->Keys = PointerKeyState();  // as they are now, not when the deferred step runs
        // The other program narrows its actions to the keys held (a move with Shift, ...).
        if (!in->Own) in->Ok = DropEffectsOfGdk(gdk_drag_context_get_actions(C));
        return in;
    }

    static gboolean Motion(GtkWidget* W, GdkDragContext* C, gint X, gint Y, guint Time, gpointer Data)
    {
        auto* n = static_cast<TNative*>(Data);
        std::shared_ptr<TGtkBackend::TDragIn> in = At(W, C, X, Y, Time, n);
        ++in->Motions;
        n->Self->Defer([self = n->Self, in] { self->DragInOver(*in); });
        return TRUE;
    }

    // GTK says the drag left before it says it dropped: the leave counts only when neither a
    // drop nor a move over another of our windows followed.
    static void Leave(GtkWidget*, GdkDragContext* C, guint, gpointer Data)
    {
        TGtkBackend* self = static_cast<TNative*>(Data)->Self;
        std::shared_ptr<TGtkBackend::TDragIn> in = self->m_dragIn;
        if (!in || in->Context != C) return;
        const unsigned motions = in->Motions;
        self->Defer([self, in, motions] {
            if (in->Dropped || in->Motions != motions) return;
            in->Targets.Leave();
            if (self->m_dragIn == in) self->m_dragIn.reset();
        });
    }

    static gboolean Drop(GtkWidget* W, GdkDragContext* C, gint X, gint Y, guint Time, gpointer Data)
    {
        auto* n = static_cast<TNative*>(Data);
        std::shared_ptr<TGtkBackend::TDragIn> in = At(W, C, X, Y, Time, n);
        in->Dropped = true;
        n->Self->Defer([self = n->Self, in] { self->DragInDrop(*in); });
        return TRUE;
    }

    static void Received(GtkWidget*, GdkDragContext* C, gint, gint, GtkSelectionData* Selection, guint, guint,
                         gpointer Data)
    {
        TGtkBackend* self = static_cast<TNative*>(Data)->Self;
        TGtkBackend::TDragIn* in = self->m_dragIn.get();
        if (!in || in->Context != C || in->Waiting.empty()) return;
        gchar* target = gdk_atom_name(gtk_selection_data_get_target(Selection));
        const bool awaited = target && in->Waiting == target;
        g_free(target);
        if (!awaited) return;
        const gint length = gtk_selection_data_get_length(Selection);
        const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(Selection));
        in->Received = length > 0 && bytes ? std::string(bytes, std::size_t(length)) : std::string();
        self->Arrived();
    }

    // --- the drag we offer ---

    static void DataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* Selection, guint Info, guint, gpointer Data)
    {
        TGtkBackend::TDragOut* out = static_cast<TGtkBackend*>(Data)->m_dragOut.get();
        if (!out || Info >= out->Targets.size()) return;
        const auto& [target, format] = out->Targets[Info];
        std::string block, bytes;
        if (!BlockOf(out->Data.get(), format, block) || !TargetDataFromBlock(format, target, block, bytes)) return;
        gtk_selection_data_set(Selection, gtk_selection_data_get_target(Selection), 8,
                               reinterpret_cast<const guchar*>(bytes.data()), gint(bytes.size()));
    }

    static void DataDelete(GtkWidget*, GdkDragContext*, gpointer Data)
    {
        if (auto* out = static_cast<TGtkBackend*>(Data)->m_dragOut.get()) out->Deleted = true;
    }

    static gboolean Failed(GtkWidget*, GdkDragContext*, GtkDragResult Result, gpointer Data)
    {
        if (auto* out = static_cast<TGtkBackend*>(Data)->m_dragOut.get()) {
            out->Failed = true;
            out->FailedAs = Result;
        }
        return TRUE;  // no icon flying back: the drag is over at once
    }

    static void End(GtkWidget*, GdkDragContext* C, gpointer Data)
    {
        auto* self = static_cast<TGtkBackend*>(Data);
        if (self->m_dragOut) {
            self->m_dragOut->Ended = true;
            self->m_dragOut->Action = gdk_drag_context_get_selected_action(C);
        }
        self->Arrived();
    }
};

// --- drops on our windows ---------------------------------------------------------------------------

void TGtkBackend::SetUpDropSite(TNative& N)
{
    if (N.Kind == TNativeKind::NonActivatingPopup) return;
    // Motion and drop are answered here, so GTK's defaults and target table stay out of it.
    gtk_drag_dest_set(N.Area, GtkDestDefaults(0), nullptr, 0,
                      GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK));
    g_signal_connect(N.Area, "drag-motion", G_CALLBACK(TGtkDragCallbacks::Motion), &N);
    g_signal_connect(N.Area, "drag-leave", G_CALLBACK(TGtkDragCallbacks::Leave), &N);
    g_signal_connect(N.Area, "drag-drop", G_CALLBACK(TGtkDragCallbacks::Drop), &N);
    g_signal_connect(N.Area, "drag-data-received", G_CALLBACK(TGtkDragCallbacks::Received), &N);
}

std::shared_ptr<TGtkBackend::TDragIn> TGtkBackend::DragInFor(GtkWidget* Widget, void* Context)
{
    auto* context = static_cast<GdkDragContext*>(Context);
    if (m_dragIn && m_dragIn->Context == context) {
        m_dragIn->Widget = Widget;
        return m_dragIn;
    }
    if (std::shared_ptr<TDragIn> old = std::move(m_dragIn)) Defer([old] { old->Targets.Leave(); });
    auto in = std::make_shared<TDragIn>();
    in->Context = GDK_DRAG_CONTEXT(g_object_ref(context));
    in->Widget = Widget;
    in->Own = m_dragOut && gtk_drag_get_source_widget(context) == m_dragSource;
    if (in->Own) {
        in->Data = m_dragOut->Data;
        in->Ok = m_dragOut->Ok;
    } else {
        std::weak_ptr<TDragIn> weak = in;
        in->Foreign = new TForeignDataObject(TargetNames(context), [this, weak](const std::string& T, std::string& D) {
            const std::shared_ptr<TDragIn> live = weak.lock();
            return live && FetchDragData(*live, T, D);
        });
        in->Data = in->Foreign;
        in->Ok = DropEffectsOfGdk(gdk_drag_context_get_actions(context));
    }
    m_dragIn = in;
    return in;
}

// What the other program hears of an effect. Dropped files are read, never taken over: a move
// would have a file manager delete the user's files.
Cardinal TGtkBackend::TDragIn::Told(Cardinal Effect) const
{
    if (Own || !Foreign || !(Effect & DROPEFFECT_MOVE)) return Effect;
    const auto& formats = Foreign->Formats();
    return std::find(formats.begin(), formats.end(), CF_HDROP) != formats.end() ? Cardinal(DROPEFFECT_COPY) : Effect;
}

void TGtkBackend::DragInOver(TDragIn& In)
{
    if (m_dragIn.get() != &In || In.Dropped) return;
    const Cardinal effect = In.Told(In.Targets.Over(In.Data.get(), In.Point, In.Keys, In.Ok));
    gdk_drag_status(In.Context,
                    GdkDragAction(GdkActionOfDropEffect(effect, gdk_drag_context_get_suggested_action(In.Context))),
                    In.Time);
}

void TGtkBackend::DragInDrop(TDragIn& In)
{
    if (m_dragIn.get() != &In) {
        gtk_drag_finish(In.Context, FALSE, FALSE, In.Time);
        return;
    }
    // A target that fails while it takes the drop (a dropped file that cannot be read) took
    // nothing: the other program still hears the end of its drag, and only then is the user told.
    Cardinal effect = DROPEFFECT_NONE;
    std::exception_ptr failure;
    try {
        // The target under the drop point first hears of the pointer there, as a drag step tells it.
        In.Targets.Over(In.Data.get(), In.Point, In.Keys, In.Ok);
        effect = In.Targets.Drop(In.Data.get(), In.Point, In.Keys, In.Ok);
    } catch (...) {
        failure = std::current_exception();
    }
    if (In.Own && m_dragOut) m_dragOut->OwnEffect = effect;
    // A drop that got none of the other program's data (it did not answer in time) took nothing:
    // the other program must not delete what it offered.
    const bool taken = effect != DROPEFFECT_NONE && (In.Own || In.Foreign->AnyFetched());
    // A move asks the other program to delete what it gave.
    const bool moved = taken && !In.Own && In.Told(effect) == DROPEFFECT_MOVE;
    gtk_drag_finish(In.Context, taken, moved, In.Time);
    if (m_dragIn.get() == &In) m_dragIn.reset();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            HandleControlException(nullptr);
        }
    }
}

bool TGtkBackend::FetchDragData(TDragIn& In, const std::string& Target, std::string& Data)
{
    if (!In.Widget || !In.Context || !In.Waiting.empty()) return false;
    In.Waiting = Target;
    In.Received.reset();
    gtk_drag_get_data(In.Widget, In.Context, gdk_atom_intern(Target.c_str(), FALSE), In.Time);
    bool late = false;
    const guint timer = g_timeout_add(FetchTimeoutMs, FetchTimedOut, &late);
    while (!In.Received && !late) g_main_context_iteration(nullptr, TRUE);
    if (!late) g_source_remove(timer);
    In.Waiting.clear();
    if (!In.Received || In.Received->empty()) return false;
    Data = std::move(*In.Received);
    In.Received.reset();
    return true;
}

// --- the drag we offer ------------------------------------------------------------------------------

void TGtkBackend::KeepPress(const GdkEvent* Event)
{
    if (m_lastPress) gdk_event_free(m_lastPress);
    m_lastPress = gdk_event_copy(Event);
}

bool TGtkBackend::BeginDragBetweenPrograms(IDataObject* Data, Cardinal OkEffects)
{
    if (m_dragOut || !Data) return false;
    auto out = std::make_unique<TDragOut>();
    out->Targets = TargetsOfFormats(GivenFormats(Data));
    if (out->Targets.empty()) return false;
    out->Data = Data;
    out->Ok = OkEffects;
    if (!m_dragSource) {
        m_dragSource = gtk_invisible_new();
        gtk_widget_realize(m_dragSource);
        g_signal_connect(m_dragSource, "drag-data-get", G_CALLBACK(TGtkDragCallbacks::DataGet), this);
        g_signal_connect(m_dragSource, "drag-data-delete", G_CALLBACK(TGtkDragCallbacks::DataDelete), this);
        g_signal_connect(m_dragSource, "drag-failed", G_CALLBACK(TGtkDragCallbacks::Failed), this);
        g_signal_connect(m_dragSource, "drag-end", G_CALLBACK(TGtkDragCallbacks::End), this);
    }
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    for (std::size_t i = 0; i < out->Targets.size(); ++i)
        gtk_target_list_add(list, gdk_atom_intern(out->Targets[i].first.c_str(), FALSE), 0, guint(i));
    const unsigned actions = GdkActionOfDropEffect(OkEffects & DROPEFFECT_COPY, 0) |
        GdkActionOfDropEffect(OkEffects & DROPEFFECT_MOVE, 0) | GdkActionOfDropEffect(OkEffects & DROPEFFECT_LINK, 0);
    m_dragOut = std::move(out);
    // The drop comes with the release of the button that was pressed.
    const gint button = m_lastPress ? gint(m_lastPress->button.button) : 1;
    GdkDragContext* context =
        gtk_drag_begin_with_coordinates(m_dragSource, list, GdkDragAction(actions), button, m_lastPress, -1, -1);
    gtk_target_list_unref(list);
    if (!context) {
        m_dragOut.reset();
        return false;
    }
    m_dragOut->Context = GDK_DRAG_CONTEXT(g_object_ref(context));
    return true;
}

bool TGtkBackend::DragBetweenProgramsEnded(HRESULT& Result, Cardinal& Effect)
{
    Result = DRAGDROP_S_CANCEL;
    Effect = DROPEFFECT_NONE;
    if (!m_dragOut) return true;
    const TDragOut& out = *m_dragOut;
    if (!out.Ended) return false;
    if (out.Failed) {
        // Released where nothing took it: a drop of nothing, as over a window that takes none.
        if (out.FailedAs == GTK_DRAG_RESULT_NO_TARGET) Result = DRAGDROP_S_DROP;
    } else {
        Result = DRAGDROP_S_DROP;
        if (out.OwnEffect)
            Effect = *out.OwnEffect;
        else if (out.Deleted)
            Effect = DROPEFFECT_MOVE;
        else if (out.Action)
            Effect = DropEffectsOfGdk(out.Action);
    }
    EndDragOut();
    return true;
}

void TGtkBackend::CancelDragBetweenPrograms()
{
    if (m_dragOut && !m_dragOut->Ended && m_dragOut->Context) gtk_drag_cancel(m_dragOut->Context);
    EndDragOut();
}

void TGtkBackend::EndDragOut()
{
    if (!m_dragOut) return;
    m_dragOut.reset();
    // GTK had the pointer, and the button goes up over another program (or went up already):
    // the window system never sees it, so it hears of it here.
    TPoint point;
    PointerKeyState(&point);
    if (GetKeyState(VK_LBUTTON) < 0) InjectMouse(TMouseAction::Up, point, mbLeft);
}

void TGtkBackend::FreeDragState()
{
    CancelDragBetweenPrograms();
    m_dragIn.reset();
    if (m_dragSource) gtk_widget_destroy(m_dragSource);
    m_dragSource = nullptr;
    if (m_lastPress) gdk_event_free(m_lastPress);
    m_lastPress = nullptr;
}

}  // namespace gw
