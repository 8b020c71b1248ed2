// The number editors' paste.
#include "grid/interaction/number_paste.h"

#include "grid/interaction/edit_text_rules.h"
#include "platform/controls/edit.h"
#include "platform/ui/clipboard.h"


namespace gw {

// Gathers the editor's text, selection and length limit, lets MergePaste work out the outcome, and
// writes it back only if it fits and is accepted. The selection is set after the text because its
// positions refer to the merged text.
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
    if (!merged.Fits || merged.Refused) return;
    Edit.SetText(merged.Text);
    Edit.SetSelStart(merged.SelStart);
    Edit.SetSelLength(merged.SelLength);
}

}  // namespace gw
