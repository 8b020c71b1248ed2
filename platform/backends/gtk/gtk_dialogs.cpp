// The GTK back end's modal pieces of the display: the file chooser for the open and save
// dialogs, and pop-up menus, each run in a nested GTK loop until the user decides.
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/backends/gtk/gtk_file_filter.h"
#include "platform/backends/gtk/gtk_native_window.h"

#include "platform/runtime/unicode.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/window_system.h"

#include <gtk/gtk.h>

namespace gw {

namespace {

// Runs the file chooser and pop-up menus modally, so each call returns once the user has decided.
// A file dialog is filled from the request, run, and its answer written back into the same request
// before the dialog is destroyed. A menu is built recursively from its entries, with every level
// sharing one TMenuRun on the caller's stack: activating an item stores its command there, and
// closing the menu ends the nested loop. Captions and titles reach GTK as UTF-8, while file paths
// go through the file-name conversions.
std::string Utf8(const String& S) { return StringToUtf8(S); }

// A file name from the chooser: its bytes, which need not be UTF-8.
String FromGtkName(gchar* Name)
{
    String s = Name ? FileNameToString(Name) : String();
    // The chooser hands over ownership of its string, so it is freed here; g_free accepts null
    // too.
    g_free(Name);
    return s;
}

// "&Save" as GTK's mnemonic "_Save"; "&&" is a plain ampersand, '_' a plain underscore.
std::string MnemonicCaption(const String& Caption)
{
    // "&Save_As && Go" comes out as "_Save__As & Go".
    String out;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        Char c = Caption[i];
        // An ampersand at the very end has nothing to mark and is kept as it is.
        if (c == u'&' && i + 1 < Caption.size()) {
            ++i;
            if (Caption[i] != u'&') out.push_back(u'_');
            out.push_back(Caption[i]);
        } else {
            if (c == u'_') out.push_back(u'_');
            out.push_back(c);
        }
    }
    return Utf8(out);
}

// Chosen stays 0 when the menu is dismissed, which RunPopupMenu returns as no command.
struct TMenuRun {
    GMainLoop* Loop = nullptr;
    UINT Chosen = 0;
};

void MenuItemActivated(GtkMenuItem* Item, gpointer Data)
{
    static_cast<TMenuRun*>(Data)->Chosen = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(Item), "gw-command"));
}

// Connected to both "deactivate" and "hide", so it may run twice for one closing; the running
// check lets the second call pass. Quitting does not cut short the current dispatch, so an item
// activated right after the deactivation still stores its command before the loop returns.
void MenuClosed(GtkWidget*, gpointer Data)
{
    auto* run = static_cast<TMenuRun*>(Data);
    if (g_main_loop_is_running(run->Loop)) g_main_loop_quit(run->Loop);
}

GtkWidget* BuildMenu(const std::vector<TMenuEntry>& Items, TMenuRun& Run)
{
    GtkWidget* menu = gtk_menu_new();
    for (const TMenuEntry& e : Items) {
        GtkWidget* item = nullptr;
        if (e.Caption == u"-") {
            item = gtk_separator_menu_item_new();
        } else {
            item = e.Checked ? gtk_check_menu_item_new_with_mnemonic(MnemonicCaption(e.Caption).c_str())
                             : gtk_menu_item_new_with_mnemonic(MnemonicCaption(e.Caption).c_str());
            if (e.Checked) {
                // Setting the mark emits "activate" in GTK 3. It must come before the handler is
                // connected below, or building the menu would already store a command.
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
                gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item), e.RadioItem);
            }
            gtk_widget_set_sensitive(item, e.Enabled);
            if (!e.Items.empty()) {
                // An entry with a submenu gets no handler, so its own Command is never reported.
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), BuildMenu(e.Items, Run));
            } else {
                g_object_set_data(G_OBJECT(item), "gw-command", GUINT_TO_POINTER(e.Command));
                g_signal_connect(item, "activate", G_CALLBACK(MenuItemActivated), &Run);
            }
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    }
    return menu;
}

}  // namespace

bool TGtkBackend::RunFileDialog(TFileDialogRequest& R)
{
    TNative* owner = Find(FocusHolder(GetTopLevelWindow(R.Owner)));
    GtkWindow* parent = owner && owner->Window ? GTK_WINDOW(owner->Window) : nullptr;
    String title = !R.Title.empty() ? R.Title : R.Save ? String(u"Save As") : String(u"Open");
    GtkWidget* d = gtk_file_chooser_dialog_new(
        Utf8(title).c_str(), parent, R.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, R.Save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(fc, TRUE);
    if (!R.Save && (R.Options & ofAllowMultiSelect)) gtk_file_chooser_set_select_multiple(fc, TRUE);
    if (R.Save && (R.Options & ofOverwritePrompt)) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);

    // The chooser owns the filters; these pointers serve to match positions and hold while the
    // dialog exists.
    std::vector<GtkFileFilter*> filters;
    for (const TFileFilterEntry& entry : ParseFileFilter(R.Filter)) {
        GtkFileFilter* f = NewFileChooserFilter(entry);
        gtk_file_chooser_add_filter(fc, f);
        filters.push_back(f);
    }
    // FilterIndex counts from 1: 2 selects filters[1]. An index outside the list leaves the choice
    // to GTK.
    if (R.FilterIndex >= 1 && std::size_t(R.FilterIndex) <= filters.size())
        gtk_file_chooser_set_filter(fc, filters[std::size_t(R.FilterIndex - 1)]);

    // The name proposed: its folder (else the initial one) is where the dialog opens.
    String folder = R.InitialDir, name = R.FileName;
    // "docs/plan.txt" gives the folder "docs/" and the name "plan.txt"; a path ending in a slash
    // proposes a folder alone.
    if (auto slash = R.FileName.rfind(u'/'); slash != String::npos) {
        folder = R.FileName.substr(0, slash + 1);
        name = R.FileName.substr(slash + 1);
    }
    if (!folder.empty()) gtk_file_chooser_set_current_folder(fc, StringToFileName(folder).c_str());
    // Saving proposes text for the name field, which need not exist as a file; opening selects a
    // file by its whole path.
    if (!name.empty()) {
        if (R.Save)
            gtk_file_chooser_set_current_name(fc, Utf8(name).c_str());
        else if (!R.FileName.empty())
            gtk_file_chooser_set_filename(fc, StringToFileName(R.FileName).c_str());
    }

    bool chosen = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT;
    // After a cancel the request keeps its values.
    if (chosen) {
        R.FileName = FromGtkName(gtk_file_chooser_get_filename(fc));
        R.Files.clear();
        if (!R.Save && (R.Options & ofAllowMultiSelect)) {
            GSList* list = gtk_file_chooser_get_filenames(fc);
            for (GSList* l = list; l; l = l->next) R.Files.push_back(FromGtkName(static_cast<gchar*>(l->data)));
            // FromGtkName has freed the strings, so just the list's links remain.
            g_slist_free(list);
        }
        GtkFileFilter* f = gtk_file_chooser_get_filter(fc);
        for (std::size_t i = 0; i < filters.size(); ++i)
            if (filters[i] == f) R.FilterIndex = Integer(i + 1);
        // An accepted dialog that yields no file name counts as cancelled.
        chosen = !R.FileName.empty();
    }
    gtk_widget_destroy(d);
    return chosen;
}

UINT TGtkBackend::RunPopupMenu(const std::vector<TMenuEntry>& Items, TPoint ScreenPoint, HWND Owner)
{
    TNative* n = Find(FocusHolder(GetTopLevelWindow(Owner ? Owner : GetActiveWindow())));
    if (!n || !n->Area || !n->Visible || Items.empty()) return 0;
    GdkWindow* at = gtk_widget_get_window(n->Area);
    if (!at) return 0;
    TMenuRun run;
    run.Loop = g_main_loop_new(nullptr, FALSE);
    GtkWidget* menu = BuildMenu(Items, run);
    // Takes a reference of our own, so the menu object outlives gtk_widget_destroy until the unref
    // below.
    g_object_ref_sink(menu);
    g_signal_connect(menu, "deactivate", G_CALLBACK(MenuClosed), &run);
    g_signal_connect(menu, "hide", G_CALLBACK(MenuClosed), &run);
    gtk_widget_show_all(menu);
    // GTK wants the point relative to the window: screen (500, 300) with Bounds starting at (420,
    // 250) gives (80, 50).
    GdkRectangle r{ScreenPoint.X - n->Bounds.Left, ScreenPoint.Y - n->Bounds.Top, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), at, &r, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    // A menu that could not take the pointer is not shown, and nothing would end the loop.
    if (gtk_widget_get_mapped(menu) || gtk_widget_get_visible(menu)) g_main_loop_run(run.Loop);
    // Destroying a visible menu hides it; disconnecting first keeps that from calling MenuClosed
    // again.
    g_signal_handlers_disconnect_by_data(menu, &run);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    g_main_loop_unref(run.Loop);
    return run.Chosen;
}

}  // namespace gw
