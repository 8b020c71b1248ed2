// What the save steps of the description-file writers share: the save dialog started in the
// configuration folder, the question before a file is replaced, and the error box of a failure.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <vector>

namespace gw {

// Runs a save dialog in the open configuration's folder with that filter and proposed name;
// true with the full name chosen, false when the user cancelled.
bool Choose_Save_File(const String& Filter, const String& Proposed, String& Chosen);

// True when FileName does not exist, or when the user answers Yes to text Question.
bool Overwrite_Allowed(const String& FileName, Integer Question);

// Runs Step; an exception of the runtime's family it raises (a file that cannot be read or
// written) is shown in an error box with its message and the step counts as failed.
bool Run_Reporting_Failure(const std::function<void()>& Step);

// The lines as a text file holds them: every line, the last one too, followed by CR LF.
String Join_CRLF_Lines(const std::vector<String>& Lines);

}  // namespace gw
