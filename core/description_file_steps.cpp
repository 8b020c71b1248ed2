// The save steps shared by the description-file writers.
#include "core/description_file_steps.h"

#include "core/lang_form.h"
#include "core/program_state.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialogs.h"

namespace gw {

bool Choose_Save_File(const String& Filter, const String& Proposed, String& Chosen)
{
    TSaveDialog dialog(nullptr);
    dialog.InitialDir = ProgramState.Opened_Conf_Dir;
    dialog.Filter = Filter;
    dialog.FileName = Proposed;
    if (!dialog.Execute()) return false;
    Chosen = dialog.FileName;
    return true;
}

bool Overwrite_Allowed(const String& FileName, Integer Question)
{
    return !FileExists(FileName) || MessageDlg(Lang(Question), mtConfirmation, mbYesNo) == mrYes;
}

bool Run_Reporting_Failure(const std::function<void()>& Step)
{
    try {
        Step();
        return true;
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, mbOK);
        return false;
    }
}

String Join_CRLF_Lines(const std::vector<String>& Lines)
{
    String text;
    for (const String& line : Lines) text += line + u"\r\n";
    return text;
}

}  // namespace gw
