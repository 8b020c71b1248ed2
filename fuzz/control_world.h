// The world of the fuzz targets that drive one control as a person would: the headless harness,
// a shown form, and the control on it with the focus, made once for the whole run.
#pragma once

#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"

namespace gw::fuzz {

template <class TControlClass>
struct TControlWorld {
    THarness Harness;
    TForm* Form = new TForm(Application);
    TControlClass* Control = nullptr;

    // Never freed: the targets run until the process ends.
    static TControlWorld& Get()
    {
        static TControlWorld* world = new TControlWorld;
        return *world;
    }

private:
    TControlWorld()
    {
        Form->SetBounds(0, 0, 400, 300);
        Control = new TControlClass(Form);
        Control->SetParent(Form);
        Control->SetBounds(10, 10, 250, 21);
        Form->Show();
        Control->SetFocus();
        Harness.ProcessMessages();
    }
};

}  // namespace gw::fuzz
