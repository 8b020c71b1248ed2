// The save steps shared by the description-file writers.
#include "core/description_file_steps.h"

#include "core/lang_form.h"
#include "core/program_state.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialogs.h"

namespace gw {

bool Run_Save_Dialog(TSaveDialog& Dialog, String& Chosen)
{
    Dialog.InitialDir = ProgramState.Opened_Conf_Dir;
    // A dialog the main window keeps holds the whole name chosen last time, whose folder a file
    // dialog opens instead of the initial one: after another configuration was opened, a file of
    // this one would be proposed in the other's folder, over the other's file. The name stays.
    Dialog.FileName = ExtractFileName(Dialog.FileName);
    if (!Dialog.Execute()) return false;
    Chosen = Dialog.FileName;
    return true;
}

bool Choose_Save_File(const String& Filter, const String& Proposed, String& Chosen, const String& DefaultExt)
{
    TSaveDialog dialog(nullptr);
    dialog.Filter = Filter;
    dialog.FileName = Proposed;
    dialog.DefaultExt = DefaultExt;
    return Run_Save_Dialog(dialog, Chosen);
}

bool Overwrite_Allowed(const String& FileName, Integer Question, TMsgDlgButtons Buttons)
{
    return !FileExists(FileName) || MessageDlg(Lang(Question), mtConfirmation, Buttons) == mrYes;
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
