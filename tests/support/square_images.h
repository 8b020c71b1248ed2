// An image list of plain coloured squares, for tests of the grid's image cells and pickers.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"

namespace gw::test {

// Count squares of 16 x 16 pixels, each of its own colour, owned by Owner.
inline TCustomImageList* SquareImages(TComponent* Owner, Integer Count)
{
    auto* images = new TCustomImageList(Owner);
    images->SetWidth(16);
    images->SetHeight(16);
    for (Integer i = 0; i < Count; ++i) {
        TBitmap b(16, 16);
        b.Canvas()->Brush()->SetColor(TColor(0x3050A0 + 0x202020 * i));
        b.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images->Add(&b, nullptr);
    }
    return images;
}

}  // namespace gw::test
