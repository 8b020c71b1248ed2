// The colour tones' flat look on the buttons of the grid's in-place editors.
#pragma once

#include "grid/model/colour_presets.h"

namespace gw {

class TEsgEditBtn;
class TEsgComboBox;
class TEsgSpinEdit;
namespace detail {
class TMetroDateTimePicker;
}

// Normal, hot, pressed and border colours of each editor's button; the combo box also takes its
// border and the flat look, the date picker its border and the metro look.
void ToneEditorButtons(TEsgEditBtn& Editor, const TColorTonesLook& Look);
void ToneEditorButtons(TEsgComboBox& Editor, const TColorTonesLook& Look);
void ToneEditorButtons(TEsgSpinEdit& Editor, const TColorTonesLook& Look);
void ToneEditorButtons(detail::TMetroDateTimePicker& Editor, const TColorTonesLook& Look);

// An editor made after the grid took colour tones looks as one made before: the editors are made
// on first use, long after the tones were set.
template <class Editor>
void ToneNewEditor(Editor& E, const TColorTones& Tones, bool Designing)
{
    if (!Designing && Tones != TColorTones{}) ToneEditorButtons(E, ColorTonesLook(Tones));
}

}  // namespace gw
