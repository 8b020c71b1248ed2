// What a table window's data check answers: pass, or the first fault's message and row.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

class TTextTable;

// Passed, or the message of the first fault (in the table's language) and its row (0 for a
// whole-table fault, whose message carries no row prefix).
struct TTableCheck {
    bool Passed = true;
    Integer Row = 0;
    String Message = {};
};

// A row's fault: the window's "Error row " text, the row number, then the field's message.
TTableCheck Row_Fault(const TTextTable& Texts, Integer Error_Row_Text, Integer Row, const String& Message);

}  // namespace gw
