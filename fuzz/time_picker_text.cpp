// Fuzz target: outside text (a grid cell's) handed to a time picker drop-down through its Text,
// with or without seconds and with ":" or "." as the time separator; then an opening, a step
// of the hour and a cancelled close. The input's first byte chooses the switches, the rest is the
// text. Nothing may crash or be raised, and Time stays within one day.
#include "fuzz/fuzz_support.h"

#include "dropdown/ext_time_picker_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/ui/forms.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

struct TWorld {
    THarness Harness;
    TForm* Form = new TForm(Application);
    TExtTimePickerDropDown* Edit = nullptr;
    TWorld()
    {
        Form->SetBounds(0, 0, 400, 300);
        Edit = new TExtTimePickerDropDown(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Edit->Animation = false;
        Form->Show();
        Edit->SetFocus();
        Harness.ProcessMessages();
    }
};

TWorld& World()
{
    static TWorld* world = new TWorld;
    return *world;
}

void CheckTime(const TExtTimePickerDropDown& Edit)
{
    if (!(Edit.Time() >= 0 && Edit.Time() < 1)) Fail("Time outside one day");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    TWorld& w = World();
    FormatSettings.TimeSeparator = (data[0] & 1) ? u'.' : u':';
    w.Edit->SetShowSeconds((data[0] & 2) == 0);
    const String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 1, size - 1));
    try {
        w.Edit->SetText(text);
        CheckTime(*w.Edit);
        if (data[0] & 4) {
            w.Harness.Press(VK_F4);
            w.Harness.Press(VK_PRIOR);
            w.Harness.Press(VK_ESCAPE);
            CheckTime(*w.Edit);
        }
        w.Edit->SetSelStart(data[0] >> 4);
        w.Harness.Press(VK_DOWN);
        CheckTime(*w.Edit);
    } catch (const Exception&) {
        Fail("an error was raised");
    }
    FormatSettings = TFormatSettings{};
    return 0;
}
