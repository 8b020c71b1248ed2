// A drop-down freed by the program's handler of its own close (OnDropUp, say, rebuilding the page
// the drop-down stood on): nothing of it is touched after the handler, however the close came.
#include "dropdown/ext_calculator_drop_down.h"
#include "dropdown/ext_color_picker_drop_down.h"
#include "dropdown/ext_detail_drop_down.h"
#include "dropdown/ext_image_picker_drop_down.h"
#include "dropdown/ext_memo_drop_down.h"
#include "dropdown/ext_multi_column_drop_down.h"
#include "dropdown/ext_time_picker_drop_down.h"
#include "dropdown/ext_track_bar_drop_down.h"
#include "tests/dropdown/grid_drop_down_fixture.h"

namespace gw::test {
namespace {

enum class TClose { Escape, Enter, F4, ClickElsewhere };

template <class TDrop>
class FreedByHandlerTest : public PopUpTest<TDrop> {
protected:
    // Opens the pop-up, has OnDropUp free the drop-down, closes as Close says.
    void OpenAndCloseFreeing(TClose Close)
    {
        this->h.Press(VK_F4);
        ASSERT_TRUE(this->Open());
        this->dd->OnDropUp = [this](TObject*, bool) {
            delete this->dd;
            this->dd = nullptr;
        };
        switch (Close) {
        case TClose::Escape: this->h.Press(VK_ESCAPE); break;
        case TClose::Enter: this->h.Press(VK_RETURN); break;
        case TClose::F4: this->h.Press(VK_F4); break;
        case TClose::ClickElsewhere: this->h.Click(this->other); break;
        }
        this->h.ProcessMessages();
        EXPECT_EQ(this->dd, nullptr) << "the close ran the handler";
    }
};

using TDropDowns = ::testing::Types<TExtImagePickerDropDown, TExtColorPickerDropDown, TExtDetailDropDown,
                                    TExtMemoDropDown, TExtTrackBarDropDown, TExtTimePickerDropDown,
                                    TExtCalculatorDropdown, TExtMultiColumnDropDown, TTestGridDropDown>;
TYPED_TEST_SUITE(FreedByHandlerTest, TDropDowns);

TYPED_TEST(FreedByHandlerTest, EnterInThePopUp)
{
    if (std::is_same_v<TypeParam, TExtMemoDropDown>) GTEST_SKIP() << "Enter is a line break in the memo";
    this->OpenAndCloseFreeing(TClose::Enter);
}

TYPED_TEST(FreedByHandlerTest, F4InThePopUp)
{
    this->OpenAndCloseFreeing(TClose::F4);
}

TYPED_TEST(FreedByHandlerTest, AClickElsewhere) { this->OpenAndCloseFreeing(TClose::ClickElsewhere); }

TYPED_TEST(FreedByHandlerTest, EscapeInThePopUp)
{
    this->OpenAndCloseFreeing(TClose::Escape);
}

}  // namespace
}  // namespace gw::test
