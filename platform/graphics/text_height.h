// The height of a text laid out in lines of a given width, as DrawText calculates it, for code
// that measures many texts and needs no more than their heights.
#pragma once

#include "platform/graphics/canvas.h"

namespace gw {

namespace detail {
struct FontFace;
}

// The height DrawText calculates (DT_CALCRECT) in Canvas for a rectangle Width wide, as a length
// (not signed by the mapping). With DT_NOPREFIX the lines are counted without being made.
Integer CalcTextHeight(const TCanvas& Canvas, StringView Text, Integer Width, Cardinal Format);

// CalcTextHeight for many texts in the canvas font as it is when this is made: what the font
// resolves to and its line's height are found once, not for every text. Made again when the
// canvas font or mapping changes.
class TTextHeights {
public:
    TTextHeights(const TCanvas& Canvas, Cardinal Format);
    Integer Height(StringView Text, Integer Width) const;

private:
    const TCanvas& m_canvas;
    Cardinal m_format = 0;
    // The face whose advances count a simple text's lines in one pass; null where that count
    // does not apply (another look, or advances that are not logical units).
    const detail::FontFace* m_simpleFace = nullptr;
    Integer m_lineHeight = 0;
};

}  // namespace gw
