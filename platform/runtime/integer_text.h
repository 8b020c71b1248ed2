// The form of the program's integer rule (convert.h) apart from the size of the value.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// Whether S has the form StrToInt reads - leading blanks, one sign, "$" or "0x" hexadecimal, at
// least one digit of its base and nothing after the digits - whatever the size of its value
// (also a number that no integer type holds).
bool IsIntegerText(StringView S);

}  // namespace gw
