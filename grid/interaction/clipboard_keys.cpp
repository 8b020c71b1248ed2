// The clipboard keys of an edit control as clipboard messages, and the number editors' paste.
#include "grid/interaction/clipboard_keys.h"

#include "grid/interaction/edit_text_rules.h"
#include "platform/controls/edit.h"
#include "platform/ui/clipboard.h"

#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

// Translates clipboard keystrokes into the matching clipboard messages, and pastes into number
// edits under a merge rule. The translation only reports a message and leaves acting on it to the
// caller; the paste gathers the edit's state, has MergePaste work out the result and writes it
// back.
UINT ClipboardMessageOf(const TMessage& M)
{
    constexpr Char CtrlC = 0x03, CtrlV = 0x16, CtrlX = 0x18;
    if (M.Msg == WM_CHAR) {
        switch (TWMChar(M).CharCode) {
        case CtrlV: return WM_PASTE;
        case CtrlX: return WM_CUT;
        case CtrlC: return WM_COPY;
        default: return 0;
        }
    }
    if (M.Msg != WM_KEYDOWN) return 0;
    // Other state bits, such as a held mouse button, are masked out because the tests below need
    // an exact match; Ctrl+Shift+Insert therefore matches none.
    const TShiftState shift = KeyboardStateToShiftState() & (ssShift | ssCtrl | ssAlt);
    const Word key = TWMKey(M).Key;
    if (key == VK_INSERT && shift == ssShift) return WM_PASTE;
    if (key == VK_INSERT && shift == ssCtrl) return WM_COPY;
    if (key == VK_DELETE && shift == ssShift) return WM_CUT;
    return 0;
}

void PasteNumber(TCustomEdit& Edit, TEditorType Type)
{
    const TClipboard& clip = *Clipboard();
    if (Edit.ReadOnly() || !(clip.HasFormat(CF_TEXT) || clip.HasFormat(CF_UNICODETEXT))) return;
    TPasteInput in;
    in.Type = Type;
    in.Text = Edit.Text();
    in.SelStart = Edit.SelStart();
    in.SelLength = Edit.SelLength();
    in.Pasted = clip.AsText();
    in.LengthLimit = Edit.MaxLength();
    const TPasteResult merged = MergePaste(in);
    // Leaving here keeps the old text and selection whole.
    if (!merged.Fits || merged.Refused) return;
    Edit.SetText(merged.Text);
    // The selection follows the text because its positions count in the merged text.
    Edit.SetSelStart(merged.SelStart);
    Edit.SetSelLength(merged.SelLength);
}

}  // namespace gw
