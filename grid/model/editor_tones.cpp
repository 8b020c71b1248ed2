// The colour tones' flat look on the buttons of the grid's in-place editors.
#include "grid/model/editor_tones.h"

#include "grid/foundation/date_time_pickers.h"
#include "grid/foundation/edit_button.h"
#include "grid/foundation/esg_combo.h"
#include "grid/foundation/spin_button.h"
#include "grid/foundation/spin_edit.h"

namespace gw {

namespace {

// Copies the four button colours of a tones look into whichever object holds them. The template
// accepts any type with those four fields, so each ToneEditorButtons overload only picks the
// target: the nested button of the edit and spin editors, or the combo box and date picker
// themselves.
template <class Button>
void ToneButton(Button& B, const TColorTonesLook& Look)
{
    B.ButtonColor = Look.ButtonColor;
    B.ButtonColorHot = Look.ButtonColorHot;
    B.ButtonColorDown = Look.ButtonColorDown;
    B.ButtonBorderColor = Look.ButtonBorderColor;
}

}  // namespace

void ToneEditorButtons(TEsgEditBtn& Editor, const TColorTonesLook& Look)
{
    ToneButton(*Editor.ButtonHost(), Look);
    // The colours went to the nested button, but the repaint is asked of the whole editor.
    Editor.Invalidate();
}

void ToneEditorButtons(TEsgComboBox& Editor, const TColorTonesLook& Look)
{
    ToneButton(Editor, Look);
    Editor.SetBorderColor(Look.ComboBorderColor);
    Editor.SetFlat(true);
}

void ToneEditorButtons(TEsgSpinEdit& Editor, const TColorTonesLook& Look)
{
    ToneButton(*Editor.Button(), Look);
    Editor.Invalidate();
}

void ToneEditorButtons(detail::TMetroDateTimePicker& Editor, const TColorTonesLook& Look)
{
    ToneButton(Editor, Look);
    Editor.SetBorderColor(Look.DatePickerBorderColor);
    Editor.SetMetroStyle(true);
}

}  // namespace gw
