// The other program of the drag-and-drop tests between programs: a plain GTK window that offers
// a drag or takes a drop, and writes what happened to a log, one line per event.
//   xdnd_peer LOG X Y source TARGET DATA [TARGET DATA ...]   offers DATA under each TARGET
//   xdnd_peer LOG X Y target TARGET [TARGET ...]             takes the first TARGET offered
// text/x-moz-url data goes out in UTF-16, as browsers send it; DATA "hex:0300..." is bytes;
// DATA "late:TEXT" is TEXT given only after 3 s. Log lines: "ready", "begin" (its drag has
// started), "accepted ACTION" (the window under its drag answered that it takes the drop so),
// "enter", "position X Y", "status ACTION" and "leave" (a drag over its window as a target, the
// answer logged when it changes, "status none" for a refusal), "received TARGET ACTION DATA",
// "deleted", "end ACTION", "failed RESULT"; DATA with CR, LF and other control bytes as \r, \n
// and \xNN.
#include "tests/support/peer_log_text.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

// GTK keeps blocks for the life of the program: the sanitizer builds must not fail its exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

FILE* g_peerLog = nullptr;
std::vector<std::pair<std::string, std::string>> g_offered;

void Log(const std::string& Line)
{
    std::fputs((Line + "\n").c_str(), g_peerLog);
    std::fflush(g_peerLog);
}

std::string Escaped(const guchar* Data, gint Length)
{
    return gw::test::PeerEscaped(Data, Length < 0 ? 0 : std::size_t(Length));
}

std::string Unhexed(const std::string& Data)
{
    if (Data.rfind("hex:", 0) != 0) return Data;
    std::string bytes;
    for (std::size_t i = 4; i + 1 < Data.size(); i += 2) bytes += char(std::stoi(Data.substr(i, 2), nullptr, 16));
    return bytes;
}

const char* ActionName(GdkDragAction Action)
{
    switch (Action) {
    case GDK_ACTION_COPY: return "copy";
    case GDK_ACTION_MOVE: return "move";
    case GDK_ACTION_LINK: return "link";
    default: return "none";
    }
}

void DataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* Selection, guint Info, guint, gpointer)
{
    if (Info >= g_offered.size()) return;
    auto [target, data] = g_offered[Info];
    if (data.rfind("late:", 0) == 0) {
        Log("asked late");
        g_usleep(3 * G_USEC_PER_SEC);
        data.erase(0, 5);
    }
    if (target == "text/x-moz-url") {
        glong units = 0;
        gunichar2* utf16 = g_utf8_to_utf16(data.c_str(), -1, nullptr, &units, nullptr);
        gtk_selection_data_set(Selection, gtk_selection_data_get_target(Selection), 8,
                               reinterpret_cast<const guchar*>(utf16), gint(units * 2));
        g_free(utf16);
        return;
    }
    gtk_selection_data_set(Selection, gtk_selection_data_get_target(Selection), 8,
                           reinterpret_cast<const guchar*>(data.data()), gint(data.size()));
}

// The drop target's answers reach the source as changes of the drag's action: a test releases the
// button only after one has, so that a slow answer is not taken for a drop nobody wanted.
void ActionChanged(GdkDragContext*, GdkDragAction Action, gpointer)
{
    if (Action != 0) Log(std::string("accepted ") + ActionName(Action));
}

void Began(GtkWidget*, GdkDragContext* Context, gpointer)
{
    Log("begin");
    g_signal_connect(Context, "action-changed", G_CALLBACK(ActionChanged), nullptr);
}

void Deleted(GtkWidget*, GdkDragContext*, gpointer) { Log("deleted"); }

gboolean Failed(GtkWidget*, GdkDragContext*, GtkDragResult Result, gpointer)
{
    Log("failed " + std::to_string(int(Result)));
    return TRUE;
}

void Ended(GtkWidget*, GdkDragContext* Context, gpointer)
{
    Log(std::string("end ") + ActionName(gdk_drag_context_get_selected_action(Context)));
}

// As a target: whether a drag is over the window, and the answer last given to it.
bool g_dragOver = false;
GdkDragAction g_answered = GdkDragAction(0);

// The answer to each position of a drag over the window, logged: a test releases the button only
// once the answer it needs has been given, as a person waits to see the drop will be taken. The
// drag's suggested action when it is one taken here, else copy, else move; nothing without a
// target it takes.
gboolean Motion(GtkWidget* Widget, GdkDragContext* Context, gint X, gint Y, guint Time, gpointer)
{
    if (!g_dragOver) Log("enter");
    Log("position " + std::to_string(X) + " " + std::to_string(Y));
    const unsigned offered = gdk_drag_context_get_actions(Context) & (GDK_ACTION_COPY | GDK_ACTION_MOVE);
    const unsigned suggested = gdk_drag_context_get_suggested_action(Context);
    GdkDragAction action = GdkDragAction(0);
    if (gtk_drag_dest_find_target(Widget, Context, nullptr) != GDK_NONE)
        action = GdkDragAction((suggested & offered) ? suggested : (offered & GDK_ACTION_COPY) ? GDK_ACTION_COPY : offered);
    gdk_drag_status(Context, action, Time);
    gdk_display_flush(gtk_widget_get_display(Widget));  // on its way before the test reads the log
    if (!g_dragOver || action != g_answered) Log(std::string("status ") + ActionName(action));
    g_dragOver = true;
    g_answered = action;
    return TRUE;
}

void Left(GtkWidget*, GdkDragContext*, guint, gpointer)
{
    Log("leave");
    g_dragOver = false;
}

void Received(GtkWidget*, GdkDragContext* Context, gint, gint, GtkSelectionData* Selection, guint, guint, gpointer)
{
    gchar* target = gdk_atom_name(gtk_selection_data_get_target(Selection));
    const gint length = gtk_selection_data_get_length(Selection);
    Log(std::string("received ") + target + " " + ActionName(gdk_drag_context_get_selected_action(Context)) + " " +
        Escaped(gtk_selection_data_get_data(Selection), length < 0 ? 0 : length));
    g_free(target);
}

gboolean Mapped(GtkWidget*, GdkEvent*, gpointer)
{
    Log("ready");
    return FALSE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) return 2;
    gtk_init(&argc, &argv);
    g_peerLog = std::fopen(argv[1], "w");
    if (!g_peerLog) return 2;
    const std::string mode = argv[4];
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "xdnd peer");
    gtk_window_set_default_size(GTK_WINDOW(window), 240, 160);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    std::vector<GtkTargetEntry> entries;
    if (mode == "source") {
        for (int i = 5; i + 1 < argc; i += 2) g_offered.emplace_back(argv[i], Unhexed(argv[i + 1]));
        for (std::size_t i = 0; i < g_offered.size(); ++i)
            entries.push_back({const_cast<gchar*>(g_offered[i].first.c_str()), 0, guint(i)});
        gtk_drag_source_set(area, GDK_BUTTON1_MASK, entries.data(), gint(entries.size()),
                            GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
        g_signal_connect(area, "drag-data-get", G_CALLBACK(DataGet), nullptr);
        g_signal_connect(area, "drag-begin", G_CALLBACK(Began), nullptr);
        g_signal_connect(area, "drag-data-delete", G_CALLBACK(Deleted), nullptr);
        g_signal_connect(area, "drag-failed", G_CALLBACK(Failed), nullptr);
        g_signal_connect(area, "drag-end", G_CALLBACK(Ended), nullptr);
    } else {
        for (int i = 5; i < argc; ++i) entries.push_back({argv[i], 0, guint(i)});
        // The drop and its finish as GTK's own; the answers to the positions logged by Motion.
        gtk_drag_dest_set(area, GtkDestDefaults(GTK_DEST_DEFAULT_DROP | GTK_DEST_DEFAULT_HIGHLIGHT), entries.data(),
                          gint(entries.size()), GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
        g_signal_connect(area, "drag-motion", G_CALLBACK(Motion), nullptr);
        g_signal_connect(area, "drag-leave", G_CALLBACK(Left), nullptr);
        g_signal_connect(area, "drag-data-received", G_CALLBACK(Received), nullptr);
    }
    g_signal_connect(window, "map-event", G_CALLBACK(Mapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    std::fclose(g_peerLog);
    return 0;
}
