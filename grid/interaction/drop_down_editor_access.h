// What the grid's drop-down editors ask of their grid beyond what every special editor asks
// (editor_grid_access.h): the click that opened them, the cancelled close, the pickers' choice.
#pragma once

#include "grid/foundation/theme_style.h"
#include "platform/graphics/colour.h"
#include "platform/runtime/types.h"

namespace gw {

class TExtStringGrid;

struct TDropDownEditorAccess {
    // An edit opened by a left click: the caret goes under the pointer once; Clear ends that.
    static bool OpenedByClick(const TExtStringGrid& Grid);
    static void ClearOpenedByClick(TExtStringGrid& Grid);
    // Closes the edit as Esc does: the cell keeps the text it had when the edit began.
    static void HideCancelled(TExtStringGrid& Grid);
    // The style the grid last took (SetComponentStyle, or its Look's).
    static TZEQStyle ComponentStyle(const TExtStringGrid& Grid);
    // The colour and image pickers' choice in the open pop-up, for the current cell.
    static void ColorSelect(TExtStringGrid& Grid, TColor Colour);
    static void ImageSelect(TExtStringGrid& Grid, Integer Index);
};

}  // namespace gw
