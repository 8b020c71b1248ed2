// The number rule of the table windows' checks: what a typed cell counts as.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// The cell text, untrimmed, as a signed 32-bit whole number: leading blanks, an optional sign,
// then decimal digits or hexadecimal digits after "$", "0x" or a bare "x" (either case). Anything
// else - the empty text, trailing blanks, a decimal beyond the 32-bit range - counts as -1, which
// fails every range the checks test. Beside the runtime's integer rule it only adds the bare "x".
Integer Table_Number(StringView Text);

}  // namespace gw
