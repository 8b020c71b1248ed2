// An editor link over a plain edit control, for the tests of custom cell editors: it counts the
// editors it made and freed, and may trim its value or end the edit when the edit loses focus.
#pragma once

#include "grid/interaction/edit_link.h"
#include "platform/controls/edit.h"
#include "platform/runtime/strings.h"

namespace gw::test {

class TPlainEditLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    TEdit* Edit = nullptr;
    Integer Made = 0, Freed = 0;
    // A control with a form of its own for a value: without its surrounding blanks.
    bool Trims = false;
    // Leaving the edit ends the cell's edit, as a control that reports its exit does.
    bool EndsOnExit = false;

    void CreateEditor(TWinControl* AParent) override
    {
        if (Edit) return;
        Edit = new TEdit(AParent);
        Edit->SetParent(AParent);
        Edit->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
        if (EndsOnExit) Edit->OnExit = [this](TObject* Sender) { EditExit(Sender); };
        ++Made;
    }
    void DestroyEditor() override
    {
        delete Edit;
        Edit = nullptr;
        ++Freed;
    }
    TWinControl* GetEditControl() override { return Edit; }
    String GetEditorValue() override { return Edit ? (Trims ? Trim(Edit->Text()) : Edit->Text()) : String(); }
    void SetEditorValue(const String& S) override
    {
        if (Edit) Edit->SetText(S);
    }
};

}  // namespace gw::test
