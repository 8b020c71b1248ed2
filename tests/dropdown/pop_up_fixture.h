// A shown form with a drop-down of the given class at (20, 30) and a list to click outside the
// pop-up, driven through the headless harness.
#pragma once

#include "platform/backends/headless/harness.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {

template <class TDrop>
class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 600, 500);
        dd = new TDrop(form);
        dd->SetParent(form);
        dd->SetBounds(20, 30, 200, 21);
        other = new TListBox(form);
        other->SetParent(form);
        other->SetBounds(20, 400, 120, 60);
        form->Show();
        dd->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }

    bool Open() const { return dd->DropDownForm()->Visible(); }
    // The edit's whole text.
    String Shown() const { return dd->TCustomMaskEdit::Text(); }

    THarness h;
    TForm* form = nullptr;
    TDrop* dd = nullptr;
    TListBox* other = nullptr;
};

}  // namespace gw::test
