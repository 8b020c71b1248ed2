// The rule every edit text of a mask keeps, checked by the fuzz targets of the mask language and
// of the masked edit: the mask's length, its literals in place, and every input position empty
// or holding what it accepts.
#pragma once

#include "fuzz/fuzz_support.h"

#include "platform/controls/edit_mask.h"

namespace gw::fuzz {

inline void CheckMaskedText(const TEditMask& Mask, const String& Edit)
{
    if (Integer(Edit.size()) != Mask.Length()) Fail("an edit text off the mask's length");
    for (Integer i = 0; i < Mask.Length(); ++i) {
        const Char c = Edit[std::size_t(i)];
        if (Mask.IsLiteral(i)) {
            if (c != Mask.Position(i).Literal) Fail("a literal out of its place");
        } else if (c != Mask.BlankChar() && Mask.Accept(i, c) != c) {
            Fail("an input position holds what it does not accept");
        }
    }
}

}  // namespace gw::fuzz
