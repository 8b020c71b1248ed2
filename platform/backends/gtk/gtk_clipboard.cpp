// The GTK back end's clipboard: text as GTK's text targets, registered formats as targets named
// like the format, so that another instance of the program finds them by name; the HTML and rich
// text formats also under the MIME types other programs on the desktop use for them.
#include "platform/backends/gtk/gtk_backend.h"

#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/window_system.h"

#include <gtk/gtk.h>

namespace gw {

namespace {

GtkClipboard* SystemClipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// The GTK target of a registered format; nullptr for a number nobody registered.
GdkAtom TargetOfFormat(UINT Format)
{
    String name = RegisteredMessageName(Format);
    if (name.empty()) return nullptr;
    return gdk_atom_intern(StringToUtf8(name).c_str(), FALSE);
}

bool IsTextFormat(UINT Format) { return Format == CF_UNICODETEXT || Format == CF_TEXT; }

// The text we offer, from Unicode text or else from ANSI text.
std::string OfferedText(const std::map<UINT, std::string>& Contents)
{
    auto u = Contents.find(CF_UNICODETEXT);
    if (u != Contents.end()) return u->second;
    auto a = Contents.find(CF_TEXT);
    return a != Contents.end() ? StringToUtf8(AnsiToString(a->second)) : std::string();
}

// The target info of a format offered under its MIME type: above every format number, so that
// the offer tells the two forms apart.
constexpr guint kMimeInfo = 0x10000;

const char16_t kHtmlFormat[] = u"HTML Format";
const char16_t kRtfFormat[] = u"Rich Text Format";

// The MIME type other programs use for a registered format; nullptr for a format they know by its
// name alone.
const char* MimeTypeOf(UINT Format)
{
    if (Format == RegisterClipboardFormat(kHtmlFormat)) return "text/html";
    if (Format == RegisterClipboardFormat(kRtfFormat)) return "text/rtf";
    return nullptr;
}

// The HTML document of an "HTML Format" block: the bytes from its header's StartHTML offset on
// (the envelope is UTF-8 throughout); the whole block when the header names no offset inside it.
std::string HtmlOfEnvelope(const std::string& Block)
{
    const std::string key = "StartHTML:";
    const size_t at = Block.find(key);
    if (at == std::string::npos || at > Block.find('<')) return Block;
    size_t start = 0, digits = 0;
    for (size_t i = at + key.size(); i < Block.size() && digits < 10 && Block[i] >= '0' && Block[i] <= '9'; ++i, ++digits)
        start = start * 10 + size_t(Block[i] - '0');
    if (digits == 0 || start > Block.size()) return Block;
    return Block.substr(start);
}

// What a format's block is under its MIME type: the HTML without the clipboard header, the rich
// text without the terminating zero the clipboard format carries.
std::string MimeFormOf(UINT Format, const std::string& Block)
{
    if (Format == RegisterClipboardFormat(kHtmlFormat)) return HtmlOfEnvelope(Block);
    return Block.substr(0, Block.find('\0'));
}

// The contents of one target of another program's offer; false when it gives none.
bool WaitForTarget(GtkClipboard* Clipboard, GdkAtom Target, std::string& Data)
{
    GtkSelectionData* sel = gtk_clipboard_wait_for_contents(Clipboard, Target);
    if (!sel) return false;
    const gint length = gtk_selection_data_get_length(sel);
    const bool ok = length >= 0;
    if (ok) Data.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(sel)), std::size_t(length));
    gtk_selection_data_free(sel);
    return ok;
}

// Another program's rich text arrives as text/rtf: read as the registered format, with the
// terminating zero that format's readers look for. HTML from other programs has no clipboard
// header and is not taken for the registered format.
GdkAtom ReadableMimeTarget(UINT Format)
{
    return Format == RegisterClipboardFormat(kRtfFormat) ? gdk_atom_intern_static_string("text/rtf") : nullptr;
}

}  // namespace

// What GTK asks of the offer: the data of a target, and that the offer ended (another program
// took the clipboard over).
struct TClipboardOffer {
    static void Get(GtkClipboard*, GtkSelectionData* Data, guint Info, gpointer Owner)
    {
        auto* self = static_cast<TGtkBackend*>(Owner);
        if (IsTextFormat(Info)) {
            std::string text = OfferedText(self->m_clipboard);
            gtk_selection_data_set_text(Data, text.c_str(), gint(text.size()));
            return;
        }
        const UINT format = Info & ~kMimeInfo;
        auto it = self->m_clipboard.find(format);
        if (it == self->m_clipboard.end()) return;
        const std::string data = (Info & kMimeInfo) ? MimeFormOf(format, it->second) : it->second;
        gtk_selection_data_set(Data, gtk_selection_data_get_target(Data), 8,
                               reinterpret_cast<const guchar*>(data.data()), gint(data.size()));
    }
    static void Clear(GtkClipboard*, gpointer Owner) { static_cast<TGtkBackend*>(Owner)->m_clipboardOwned = false; }
};

void TGtkBackend::ClipboardClear()
{
    m_clipboard.clear();
    OfferClipboard();
}

void TGtkBackend::ClipboardSet(UINT Format, std::string Data)
{
    m_clipboard[Format] = std::move(Data);
    OfferClipboard();
}

void TGtkBackend::OfferClipboard()
{
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    bool text = false;
    for (auto& [format, data] : m_clipboard) {
        if (IsTextFormat(format)) {
            text = true;
        } else if (GdkAtom target = TargetOfFormat(format)) {
            gtk_target_list_add(list, target, 0, format);
            if (const char* mime = MimeTypeOf(format)) gtk_target_list_add(list, gdk_atom_intern(mime, FALSE), 0, format | kMimeInfo);
        }
    }
    if (text) gtk_target_list_add_text_targets(list, CF_UNICODETEXT);
    // An empty clipboard is still ours: one private target that gives nothing.
    if (m_clipboard.empty()) gtk_target_list_add(list, gdk_atom_intern_static_string("GW_EMPTY_CLIPBOARD"), 0, 0);
    gint count = 0;
    GtkTargetEntry* table = gtk_target_table_new_from_list(list, &count);
    // Clearing takes the clipboard over too: cleared means empty for every program.
    m_clipboardOwned = gtk_clipboard_set_with_data(SystemClipboard(), table, guint(count), TClipboardOffer::Get,
                                                   TClipboardOffer::Clear, this) != FALSE;
    gtk_target_table_free(table, count);
    gtk_target_list_unref(list);
}

void TGtkBackend::ReleaseClipboard()
{
    if (m_clipboardOwned) gtk_clipboard_clear(SystemClipboard());
    m_clipboardOwned = false;
}

bool TGtkBackend::ClipboardGet(UINT Format, std::string& Data) const
{
    GtkClipboard* cb = SystemClipboard();
    // While the offer is ours the contents are here; GTK would only hand them back to us.
    if (m_clipboardOwned) {
        if (IsTextFormat(Format)) {
            auto exact = m_clipboard.find(Format);
            if (exact != m_clipboard.end()) {
                Data = exact->second;
                return true;
            }
            if (m_clipboard.count(CF_UNICODETEXT) == 0 && m_clipboard.count(CF_TEXT) == 0) return false;
            std::string text = OfferedText(m_clipboard);
            Data = Format == CF_TEXT ? StringToAnsi(Utf8ToString(text)) : text;
            return true;
        }
        auto it = m_clipboard.find(Format);
        if (it == m_clipboard.end()) return false;
        Data = it->second;
        return true;
    }
    if (IsTextFormat(Format)) {
        gchar* text = gtk_clipboard_wait_for_text(cb);
        if (!text) return false;
        std::string utf8(text);
        g_free(text);
        Data = Format == CF_TEXT ? StringToAnsi(Utf8ToString(utf8)) : utf8;
        return true;
    }
    GdkAtom target = TargetOfFormat(Format);
    if (!target) return false;
    if (WaitForTarget(cb, target, Data)) return true;
    GdkAtom mime = ReadableMimeTarget(Format);
    if (!mime || !WaitForTarget(cb, mime, Data)) return false;
    if (Data.find('\0') == std::string::npos) Data.push_back('\0');
    return true;
}

bool TGtkBackend::ClipboardHas(UINT Format) const
{
    if (m_clipboardOwned) {
        if (IsTextFormat(Format)) return m_clipboard.count(CF_UNICODETEXT) || m_clipboard.count(CF_TEXT);
        return m_clipboard.count(Format) != 0;
    }
    GtkClipboard* cb = SystemClipboard();
    if (IsTextFormat(Format)) return gtk_clipboard_wait_is_text_available(cb) != FALSE;
    GdkAtom target = TargetOfFormat(Format);
    if (!target) return false;
    GdkAtom mime = ReadableMimeTarget(Format);
    return gtk_clipboard_wait_is_target_available(cb, target) != FALSE ||
        (mime && gtk_clipboard_wait_is_target_available(cb, mime) != FALSE);
}

}  // namespace gw
