// The number rules of the table windows' checks and of the image builder: what a typed cell or a
// hand-edited value counts as.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// The cell text, untrimmed, as a signed 32-bit whole number: leading blanks, an optional sign,
// then decimal digits or hexadecimal digits after "$", "0x" or a bare "x" (either case). Anything
// else - the empty text, trailing blanks, a decimal beyond the 32-bit range - counts as -1, which
// fails every range the checks test. Beside the runtime's integer rule it only adds the bare "x".
Integer Table_Number(StringView Text);
// The same rule, telling a number from a text that is none (where -1 is a value of its own).
bool Try_Table_Number(StringView Text, Integer& Value);

// The image builder's rule for a value of its files: the runtime's integer rule in 64 bits (no
// bare "x"). A number of that form too large even for 64 bits reads as the 64-bit value nearest
// to it, so that the builder's range checks refuse it as they refuse any number too large,
// instead of its taking the default as a text that is no number does. False for such a text.
bool Try_Image_Number(StringView Text, Int64& Value);

}  // namespace gw
