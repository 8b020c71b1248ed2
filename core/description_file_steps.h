// What the save steps of the description-file writers share: the save dialog started in the
// configuration folder, the question before a file is replaced, and the error box of a failure.
#pragma once

#include "platform/runtime/types.h"
#include "platform/ui/dialogs.h"

#include <functional>
#include <vector>

namespace gw {

class TSaveDialog;

// Runs Dialog in the open configuration's folder; true with the full name chosen, false when the
// user cancelled.
bool Run_Save_Dialog(TSaveDialog& Dialog, String& Chosen);

// Runs a save dialog in the open configuration's folder with that filter, proposed name and
// default extension (added to a name chosen without one); true with the full name chosen, false
// when the user cancelled.
bool Choose_Save_File(const String& Filter, const String& Proposed, String& Chosen, const String& DefaultExt = {});

// True when FileName does not exist, or when the user answers Yes to text Question (asked with
// those buttons).
bool Overwrite_Allowed(const String& FileName, Integer Question, TMsgDlgButtons Buttons = mbYesNo);

// Runs Step; an exception of the runtime's family it raises (a file that cannot be read or
// written) is shown in an error box with its message and the step counts as failed.
bool Run_Reporting_Failure(const std::function<void()>& Step);

// The lines as a text file holds them: every line, the last one too, followed by CR LF.
String Join_CRLF_Lines(const std::vector<String>& Lines);

}  // namespace gw
