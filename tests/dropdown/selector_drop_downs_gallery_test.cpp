// Pictures of the detail, image and colour drop-downs, closed and with each pop-up open, for a
// person to look at (build/test/pictures/); the test checks that each picture was written and is
// a PNG of the window's size.
#include "dropdown/ext_color_picker_drop_down.h"
#include "dropdown/ext_detail_drop_down.h"
#include "dropdown/ext_image_picker_drop_down.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// The width and height a PNG file states in its header.
TSize PngSize(const std::filesystem::path& File)
{
    const std::string b = readBytes(File);
    // The height ends at byte 24 of a PNG, and the letters follow one leading byte. The length is
    // tested first because compare throws when its start lies past the end. The 0 by 0 answer
    // makes the size checks in Shot fail.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG numbers have the high byte first. The casts come before the shifts because a plain char
    // may be signed, and a byte such as 0x88 would then fill the higher bits with ones. The bytes
    // 0, 0, 2, 8 give 2 * 256 + 8 = 520.
    auto be = [&](std::size_t at) {
        return Integer((uint8_t(b[at]) << 24) | (uint8_t(b[at + 1]) << 16) | (uint8_t(b[at + 2]) << 8) |
                       uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 520, 420);
        images = new TCustomImageList(form);
        images->SetWidth(16);
        images->SetHeight(16);
        for (Integer i = 0; i < 8; ++i) {
            TBitmap b(16, 16);
            // The mask keeps the product within 24 bits: for i = 7 it is 0x1018200 and is cut to
            // 0x018200, while the smaller ones fit as they are.
            b.Canvas()->Brush()->SetColor(TColor(0x203040 * (i + 1) & 0xFFFFFF));
            b.Canvas()->Ellipse(Rect(1, 1, 15, 15));
            images->Add(&b, nullptr);
        }
        form->Show();
    }
    // The image list and the drop-downs name the form as their owner, so they go with it. The
    // harness is a member and outlives them all.
    void TearDown() override { delete form; }
    // Saves the window and checks the file.
    void Shot(TWinControl* Control, const std::string& Name)
    {
        const auto file = picturePath(Name);
        h.SavePng(Control, Utf8ToString(file.string()));
        const TSize s = PngSize(file);
        // A mismatch is reported without ending the test, so the remaining pictures are still
        // taken.
        EXPECT_EQ(s.cx, Control->Width()) << Name;
        EXPECT_EQ(s.cy, Control->Height()) << Name;
    }

    THarness h;
    TForm* form = nullptr;
    TCustomImageList* images = nullptr;
};

TEST_F(GalleryTest, EveryPopUpAndTheClosedEdits)
{
    auto* detail = new TExtDetailDropDown(form);
    detail->SetParent(form);
    detail->SetBounds(20, 20, 220, 22);
    detail->SetImages(images);
    for (const char16_t* c : {u"Apple", u"Apricot", u"Banana", u"Cherry"}) {
        TDetailItem* i = detail->Items()->Add();
        i->SetCaption(c);
        // Count() already includes the new item, so the four items get images 0 to 3.
        i->SetImageIndex(detail->Items()->Count() - 1);
        i->Notes = u"a <b>fruit</b>, <i>fresh</i>";
    }
    detail->ItemHeight = 36;
    detail->SetItemIndex(1);

    auto* image = new TExtImagePickerDropDown(form);
    image->SetParent(form);
    image->SetBounds(260, 20, 80, 24);
    image->SetImages(images);
    image->AddImagesFromImageList();
    image->Columns = 4;
    image->SetItemIndex(2);

    auto* colour = new TExtColorPickerDropDown(form);
    colour->SetParent(form);
    colour->SetBounds(20, 200, 200, 22);
    colour->AddDefaultColors();
    colour->SetSelectedColor(TColor(0x008000));
    h.ProcessMessages();
    Shot(form, "selector_drop_downs_closed.png");

    struct Case {
        TExtCustomDropDown* Control;
        TColorSelectionStyle Style;
        const char* Name;
    };
    // Style is read only in the rows of the colour control; the csList of the first two rows has
    // no effect.
    const Case cases[] = {
        {detail, csList, "detail_drop_down_open.png"},
        {image, csList, "image_picker_open.png"},
        {colour, csList, "color_picker_list_open.png"},
        {colour, csDiscrete, "color_picker_palette_open.png"},
        {colour, csColorCube, "color_picker_cube_open.png"},
        {colour, csSpectrum, "color_picker_spectrum_open.png"},
    };
    for (const Case& c : cases) {
        if (c.Control == colour) colour->SetColorSelectionStyle(c.Style);
        c.Control->SetFocus();
        c.Control->ShowDropDown();
        // Ends the test if the pop-up did not open, before a picture is taken of it.
        ASSERT_TRUE(c.Control->DroppedDown()) << c.Name;
        Shot(c.Control->DropDownForm(), c.Name);
        c.Control->HideDropDown(true);
    }
    colour->SetColorSelectionStyle(csColorCube);
    colour->ColorValueText = cvtHTML;
    colour->SetSelectedColor(TColor(0x663300));
    Shot(form, "selector_drop_downs_closed_cube_colour.png");
}

}  // namespace
}  // namespace gw::test
