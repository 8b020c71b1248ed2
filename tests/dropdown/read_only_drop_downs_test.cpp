// Read-only drop-downs as a person works them: the step keys, a typed letter, Backspace and the
// wheel leave the value shown as it is, in every drop-down that steps its value from the edit.
#include "dropdown/ext_color_picker_drop_down.h"
#include "dropdown/ext_detail_drop_down.h"
#include "dropdown/ext_image_picker_drop_down.h"
#include "dropdown/ext_multi_column_drop_down.h"
#include "dropdown/ext_time_picker_drop_down.h"
#include "dropdown/ext_track_bar_drop_down.h"
#include "tests/dropdown/grid_drop_down_fixture.h"

#include <functional>
#include <type_traits>

namespace gw::test {
namespace {

// Each row pairs a factory, which puts one drop-down with a starting value on the form, with a
// reader that turns its value into a string. The table test runs the same keys and wheel turns
// over each row and compares the reader's strings from before and after. It then lifts the
// read-only state and expects Down to change the string, so a row cannot pass merely because its
// control ignores keys. The track bar's mouse drag has a test of its own, as it needs positions
// rather than keys.
struct TReadOnlyCase {
    const char* Name;
    std::function<TExtCustomDropDown*(TForm*)> Make;
    // The value as the control keeps it (not only its text).
    std::function<std::string(TExtCustomDropDown*)> Value;
};

// The form is both owner and parent. Controls made here share one place on it, so a test deletes
// one before making the next.
template <class T>
T* Made(TForm* Form)
{
    auto* d = new T(Form);
    d->SetParent(Form);
    d->SetBounds(20, 30, 200, 22);
    return d;
}

// The cast is unchecked: D must really be a T or derive from it, and T must offer ItemIndex, so
// selectors are read through their base class. The multi-column row gives "2 Berry"; with the
// index included, a step between entries of equal text would still show.
template <class T>
std::string Entry(TExtCustomDropDown* D)
{
    return std::to_string(static_cast<T*>(D)->ItemIndex()) + " " + StringToUtf8(D->EditText());
}

// Entry 2, Berry, has two entries before it and three after, so stepping either way has somewhere
// to go. Banana shares its first letter, which gives a typed B another entry to land on.
const std::initializer_list<const char16_t*> Fruit = {u"Apple", u"Banana", u"Berry", u"Cherry", u"Damson", u"Elder"};

// A grid drop-down of the given style on Fruit, the third entry chosen.
TExtCustomDropDown* GridOnFruit(TForm* F, TDropDownStyle Style)
{
    auto* d = Made<TCustomExtGridDropDown>(F);
    Fill(*d, {80}, Column0(Fruit));
    d->SetStyle(Style);
    d->SetItemIndex(2);
    return d;
}

// A multi-column or selector drop-down on Fruit, the third entry chosen.
template <class T>
TExtCustomDropDown* ListOnFruit(TForm* F)
{
    auto* d = Made<T>(F);
    // The branch not taken is discarded for each T, so a selector needs no Columns and the
    // multi-column items need no SetCaption.
    if constexpr (std::is_same_v<T, TExtMultiColumnDropDown>) {
        d->Columns()->Add()->Width = 80;
        for (const char16_t* t : Fruit) d->Items()->Add()->Text()->Add(t);
    } else {
        for (const char16_t* t : Fruit) d->Items()->Add()->SetCaption(t);
    }
    d->SetItemIndex(2);
    return d;
}

const TReadOnlyCase Cases[] = {
    {"time picker",
     [](TForm* F) {
         auto* d = Made<TExtTimePickerDropDown>(F);
         d->SetTime(EncodeTime(9, 5, 7, 0));
         return d;
     },
     [](TExtCustomDropDown* D) {
         // The seconds are formatted from the time itself, so a change in any of the three parts
         // shows even if the edit's text stays the same.
         return StringToUtf8(FormatDateTime(u"hh:nn:ss", static_cast<TExtTimePickerDropDown*>(D)->Time())) + " " +
             StringToUtf8(D->EditText());
     }},
    {"track bar",
     [](TForm* F) {
         auto* d = Made<TExtTrackBarDropDown>(F);
         d->SetPosition(5);
         return d;
     },
     [](TExtCustomDropDown* D) {
         return std::to_string(static_cast<TExtTrackBarDropDown*>(D)->Position()) + " " + StringToUtf8(D->EditText());
     }},
    {"grid drop-down", [](TForm* F) { return GridOnFruit(F, dsDropDown); }, Entry<TCustomExtGridDropDown>},
    {"grid drop-down list", [](TForm* F) { return GridOnFruit(F, dsDropDownList); }, Entry<TCustomExtGridDropDown>},
    {"multi-column drop-down", ListOnFruit<TExtMultiColumnDropDown>, Entry<TExtMultiColumnDropDown>},
    {"detail drop-down", ListOnFruit<TExtDetailDropDown>, Entry<TExtSelectorDropDown>},
    {"image picker", ListOnFruit<TExtImagePickerDropDown>, Entry<TExtSelectorDropDown>},
    {"colour list",
     [](TForm* F) {
         auto* d = Made<TExtColorPickerDropDown>(F);
         d->AddDefaultColors();
         d->SetItemIndex(2);
         return d;
     },
     [](TExtCustomDropDown* D) {
         auto* c = static_cast<TExtColorPickerDropDown*>(D);
         return Entry<TExtSelectorDropDown>(D) + " " + std::to_string(c->SelectedColor());
     }},
    {"colour boxes",
     [](TForm* F) {
         auto* d = Made<TExtColorPickerDropDown>(F);
         d->SetColorSelectionStyle(csDiscrete);
         d->SetSelectedColor(clRed);
         // The colour alone is the value compared here, without an entry index.
         return d;
     },
     [](TExtCustomDropDown* D) { return std::to_string(static_cast<TExtColorPickerDropDown*>(D)->SelectedColor()); }},
};

class ReadOnlyDropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 600, 500);
        form->Show();
    }
    // Deleting the form also frees a drop-down left on it when a failed assertion ends the test
    // early.
    void TearDown() override { delete form; }

    THarness h;
    TForm* form = nullptr;
};

// The pop-up is opened and closed once first: a closed selector steps among what its last opening
// prepared, so the keys and the wheel would find nothing to step to without it.
TEST_F(ReadOnlyDropDownTest, StepKeysLettersAndTheWheelLeaveTheValue)
{
    const Word keys[] = {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_END, VK_HOME, 'B', VK_BACK};
    for (const TReadOnlyCase& c : Cases) {
        TExtCustomDropDown* d = c.Make(form);
        d->SetFocus();
        h.Press(VK_F4);
        h.Press(VK_ESCAPE);
        ASSERT_FALSE(d->DroppedDown()) << c.Name;
        d->SetSelStart(4);  // the time picker's minutes
        const std::string start = c.Value(d);
        d->OnChange = [this](TObject*) { h.Log.Add("change"); };
        // Cleared after the opening and before SetReadOnly, so the log holds only what read-only
        // mode and the input after it report.
        h.Log.Clear();
        d->SetReadOnly(true);
        for (Word key : keys) {
            h.Press(key);
            EXPECT_EQ(c.Value(d), start) << c.Name << ", key " << key;
        }
        // One notch each way could cancel out in the value, so the log is checked as well.
        h.Wheel(d, -1);
        h.Wheel(d, 1);
        EXPECT_EQ(c.Value(d), start) << c.Name << ", the wheel";
        EXPECT_EQ(h.Log.Take(), std::vector<std::string>()) << c.Name << ": no change reported";

        d->SetReadOnly(false);
        h.Press(VK_DOWN);
        EXPECT_NE(c.Value(d), start) << c.Name << ": Down steps the value again once it may be changed";
        delete d;
    }
}

TEST_F(ReadOnlyDropDownTest, ADragOverTheTrackBarsEditLeavesItsPosition)
{
    auto* d = Made<TExtTrackBarDropDown>(form);
    d->SetPosition(2);
    d->SetReadOnly(true);
    // The position is packed as in a Windows mouse message: X in the low 16 bits, Y in the high
    // ones. X = 60 with Y = 5 gives 5 * 65536 + 60 = 327740.
    auto mouse = [d](Cardinal Msg, Integer X) { d->Perform(Msg, MK_LBUTTON, LPARAM(Word(X)) | (LPARAM(5) << 16)); };
    mouse(WM_LBUTTONDOWN, 10);
    mouse(WM_MOUSEMOVE, 60);
    mouse(WM_LBUTTONUP, 60);
    EXPECT_EQ(d->Position(), 2);
    // The position is still 2 here, so the 10 expected below comes from the second drag alone.
    d->SetReadOnly(false);
    mouse(WM_LBUTTONDOWN, 10);
    mouse(WM_MOUSEMOVE, 60);
    mouse(WM_LBUTTONUP, 60);
    EXPECT_EQ(d->Position(), 10) << "the same drag moves it once it may be changed";
}

}  // namespace
}  // namespace gw::test
