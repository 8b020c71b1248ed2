// Pictures for a person to look at: the twelve clock styles, and the calculator and time picker
// pop-ups as they open. Each picture is checked to show more than a blank surface.
#include "tests/dropdown/calculator_fixture.h"
#include "tests/support/test_support.h"

#include "dropdown/ext_time_picker_drop_down.h"
#include "dropdown/ext_watch.h"
#include "platform/runtime/scope.h"
#include "platform/ui/window_canvas.h"

#include <set>

namespace gw::test {
namespace {

// How many colours the control's pixels show.
std::size_t Colours(TWinControl* Control)
{
    std::set<TColor> seen;
    TWindowCanvas window(Control->Handle(), false);
    // Without a canvas the count is 0, which fails the callers' checks instead of passing as a
    // picture.
    if (!window.Canvas()) return 0;
    // Samples every third pixel both ways: a 170 by 170 watch takes 57 * 57 = 3,249 reads instead
    // of 28,900. Detail that falls between the samples is not counted.
    for (Integer y = 0; y < Control->Height(); y += 3)
        for (Integer x = 0; x < Control->Width(); x += 3) seen.insert(window.Canvas()->Pixels(x, y));
    return seen.size();
}

TEST(ClockGallery, TheTwelveStylesAndThePopUps)
{
    THarness h;
    TForm* form = new TForm(Application);
    // Runs before the harness is destroyed, as it is declared after it, and takes the controls
    // created with the form as owner along.
    const TScopeExit free([&] { delete form; });
    form->SetBounds(100, 100, 400, 300);
    TExtWatch* watch = new TExtWatch(form);
    watch->SetParent(form);
    watch->SetBounds(10, 10, 170, 170);
    watch->SetTime(EncodeTime(10, 9, 30, 0));
    form->Show();
    const char* names[] = {"classic", "tower",       "fluorescent", "emerald",    "blue_star", "fuchsia",
                           "black",   "black_white", "gray",        "super_nova", "sports",    "smooth"};
    // The number is both the style and the index into names, so that array must keep the order of
    // TWatchStyle.
    for (Integer s = 11; s >= 0; --s) {
        watch->SetStyle(TWatchStyle(s));
        // The new style must be painted before the pixels are read, or the count and the picture
        // could show the one before.
        watch->Repaint();
        h.ProcessMessages();
        // A blank face with a plain border could show two colours, so at least three are asked
        // for.
        EXPECT_GT(Colours(watch), 2u) << names[s];
        h.SavePng(watch, Utf8ToString(picturePath(std::string("clock_style_") + names[s] + ".png").string()));
    }
    TExtCalculatorDropdown* calc = new TExtCalculatorDropdown(form);
    calc->SetParent(form);
    calc->SetBounds(200, 10, 150, 21);
    calc->SetText(u"1234.5");
    calc->ShowDropDown();
    h.ProcessMessages();
    EXPECT_GT(Colours(calc->DropDownForm()), 2u);
    h.SavePng(calc->DropDownForm(), Utf8ToString(picturePath("calculator_popup.png").string()));
    // Closed before the time picker opens, so the two pop-ups are not up together.
    calc->HideDropDown(true);
    TExtTimePickerDropDown* tp = new TExtTimePickerDropDown(form);
    tp->SetParent(form);
    tp->SetBounds(200, 60, 120, 21);
    tp->SetTime(EncodeTime(16, 42, 0, 0));
    tp->ShowTimePicker = true;
    tp->ShowDropDown();
    h.ProcessMessages();
    EXPECT_GT(Colours(tp->DropDownForm()), 2u);
    h.SavePng(tp->DropDownForm(), Utf8ToString(picturePath("time_picker_popup.png").string()));
    tp->HideDropDown(true);
}

}  // namespace
}  // namespace gw::test
