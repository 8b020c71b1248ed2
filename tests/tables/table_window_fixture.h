// What the table-window tests share: a window of their class made afresh, its file's path in a
// scratch folder (given back afterwards), and the window shown modally with an action run inside.
#pragma once

#include "core/program_state.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gw::test {

// The warning a showing gives when the file holds rows past a grid's, before the counts.
inline const std::string kRowsBeyondWarning =
    "Warning!! The file holds more rows than the table has: they are not shown, and OK saves only the rows shown. "
    "Rows not shown:";

template <class TWindow>
class TableWindowFixture : public ::testing::Test {
protected:
    TableWindowFixture(TWindow*& Global, String TProgramState::*Path, const std::string& Folder,
                       const std::string& File_Name)
        : dir(Folder), file(dir / File_Name), m_path(Path), m_saved(ProgramState.*Path)
    {
        ProgramState.*Path = Utf8ToString(file.string());
        Application->CreateForm(Global);
        win = Global;
    }
    ~TableWindowFixture() override
    {
        ProgramState.*m_path = m_saved;
        ProgramState.SL_Lang.Build_Default_Texts();
    }

    // Shows the window modally and runs Action inside it; the window is then cancelled unless
    // the action ended it.
    TModalResult Show(const std::function<void()>& Action)
    {
        h.AnswerModal(win->ClassName(), [this, Action](TCustomForm& Form) {
            h.ProcessMessages();
            Action();
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        return win->ShowModal();
    }

    THarness h;
    ScratchDir dir;
    std::filesystem::path file;
    TWindow* win = nullptr;

private:
    String TProgramState::*m_path;
    String m_saved;
};

}  // namespace gw::test
