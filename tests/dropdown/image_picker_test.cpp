// The image picker drop-down: items from an image list and from a folder of picture files, the
// image index, the keys over columns, the wheel and letters before and after the first opening.
#include "dropdown/ext_image_picker_drop_down.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        images = new TCustomImageList(form);
        images->SetWidth(16);
        images->SetHeight(16);
        for (Integer i = 0; i < 8; ++i) {
            TBitmap b(16, 16);
            b.Canvas()->Brush()->SetColor(TColor(0x101010 * (i + 1)));
            b.Canvas()->FillRect(Rect(0, 0, 16, 16));
            images->Add(&b, nullptr);
        }
        ip = new TExtImagePickerDropDown(form);
        ip->SetParent(form);
        ip->SetBounds(20, 30, 120, 24);
        ip->SetImages(images);
        ip->OnSelect = [this](TObject*) { h.Log.Add("select " + std::to_string(ip->ItemIndex())); };
        ip->OnChange = [this](TObject*) { h.Log.Add("change"); };
        form->Show();
        ip->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }
    bool Open() const { return ip->DroppedDown() && ip->DropDownForm()->Visible(); }

    THarness h;
    TForm* form = nullptr;
    TCustomImageList* images = nullptr;
    TExtImagePickerDropDown* ip = nullptr;
};

TEST_F(ImagePickerTest, TheImageIndexChoosesTheItemThatShowsIt)
{
    ip->AddImagesFromImageList();
    ASSERT_EQ(ip->Items()->Count(), 8);
    EXPECT_EQ(ip->Items()->GetItem(5)->ImageIndex(), 5);
    ip->SetImageIndex(3);
    EXPECT_EQ(ip->ItemIndex(), 3);
    EXPECT_EQ(ip->ImageIndex(), 3);
    EXPECT_EQ(h.Log.Take(), (Events{"change", "select 3"}));
    ip->SetItemIndex(3);
    EXPECT_TRUE(h.Log.Take().empty()) << "the same item fires nothing";
    TRecordingCanvas c;
    ip->Perform(WM_PAINT, WPARAM(&c), 0);
    bool drawn = false;
    for (const TCanvasCall& k : c.Calls()) drawn |= k.Name == "Draw" || k.Name == "CopyRect" || k.Name == "StretchDraw";
    ip->SetImageIndex(99);
    EXPECT_EQ(ip->ItemIndex(), -1);
    EXPECT_EQ(ip->ImageIndex(), -1);
    EXPECT_EQ(h.Log.Take(), (Events{"change", "select -1"}));
    TRecordingCanvas empty;
    ip->Perform(WM_PAINT, WPARAM(&empty), 0);
    bool drawnAfter = false;
    for (const TCanvasCall& k : empty.Calls())
        drawnAfter |= k.Name == "Draw" || k.Name == "CopyRect" || k.Name == "StretchDraw";
    EXPECT_TRUE(drawn) << "the chosen image shows in the edit";
    EXPECT_FALSE(drawnAfter) << "nothing chosen: nothing shows";
    ip->SetItemIndex(8);
    EXPECT_EQ(ip->ItemIndex(), -1) << "the count is refused";
}

// A long list opens without arranging its pop-up once per item (which measured every caption each
// time: thousands of items took minutes); the pop-up's items are arranged a few times an opening.
TEST_F(ImagePickerTest, ALongListIsArrangedAFewTimesAnOpeningNotOncePerItem)
{
    for (Integer i = 0; i < 300; ++i) ip->Items()->Add()->SetCaption(u"Item " + IntToStr(i));
    Integer arranged = 0;
    ip->ItemSelector()->OnItemSize = [&](TObject*, TSize& Size) {
        ++arranged;
        Size = {60, 20};
    };
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(ip->ItemSelector()->Items()->Count(), 300);
    EXPECT_LT(arranged, 20);
}

TEST_F(ImagePickerTest, DownMovesByARowOfColumnsInTheOpenPopUp)
{
    ip->AddImagesFromImageList();
    ip->Columns = 4;
    ip->SetItemIndex(1);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    TSize panel{};
    ip->ItemSelector()->GetSelectorPanelSize(panel);
    const TRect cell = ip->ItemSelector()->Panel()->GetItemRect(0);
    EXPECT_EQ(panel.cx, 4 * cell.Width() + 4) << "two rows of four";
    EXPECT_EQ(panel.cy, 2 * cell.Height() + 4);
    h.Log.Clear();
    h.Press(VK_DOWN);
    EXPECT_EQ(ip->ItemIndex(), 5);
    EXPECT_TRUE(Open());
    h.Press(VK_DOWN);
    EXPECT_EQ(ip->ItemIndex(), 5) << "no row below";
    h.Press(VK_RIGHT);
    EXPECT_EQ(ip->ItemIndex(), 6) << "the editor is off: Right steps in the open pop-up";
    EXPECT_EQ(h.Log.Take(), (Events{"change", "select 5", "change", "select 6"}));
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ip->ItemIndex(), 1) << "cancelled: the item of the opening";
}

// Up and Down go a row of the pop-up as it shows: a column count below 1 shows one column, and one
// the program sets while the pop-up is open shows at the next opening. Stepped by the setting, the
// keys stood still on 0 and went the wrong way below it.
TEST_F(ImagePickerTest, UpAndDownGoARowOfTheColumnsThePopUpShows)
{
    ip->AddImagesFromImageList();
    struct Case {
        const char* Name;
        Integer ColumnsAtOpening, ColumnsWhileOpen;
        Integer AfterDown, AfterUp;
    } cases[] = {
        {"no columns", 0, 0, 2, 1},
        {"a negative count", -3, -3, 2, 1},
        {"four shown, two set while open", 4, 2, 5, 1},
        {"one shown, three set while open", 1, 3, 2, 1},
    };
    for (const Case& c : cases) {
        ip->Columns = c.ColumnsAtOpening;
        ip->SetItemIndex(1);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        ip->Columns = c.ColumnsWhileOpen;
        h.Press(VK_DOWN);
        EXPECT_EQ(ip->ItemIndex(), c.AfterDown) << c.Name;
        h.Press(VK_UP);
        EXPECT_EQ(ip->ItemIndex(), c.AfterUp) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_FALSE(Open()) << c.Name;
    }
}

// The entry setter refuses an entry whose item the program has taken away since: a cancel through
// it left the entry browsed to in the pop-up.
TEST_F(ImagePickerTest, ACancelAfterBrowsingFromAnEntryWhoseItemWasTakenAwayGivesItBack)
{
    for (Word key : {VK_UP, VK_END}) {
        ip->Items()->Clear();
        ip->AddImagesFromImageList();
        ip->SetItemIndex(7);
        ip->Items()->Delete(7);
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        h.Press(key);
        ASSERT_NE(ip->ItemIndex(), 7) << key << ": the browsing chose an item";
        h.Log.Clear();
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << key;
        EXPECT_EQ(ip->ItemIndex(), 7) << key;
        EXPECT_EQ(ip->ImageIndex(), -1) << key << ": no item shows it";
        EXPECT_EQ(h.Log.Take(), (Events{"select 7"})) << key << ": OnSelect tells the change";
    }
}

// The program took the entry's item and the ones before it away: a step back goes to the last item
// left, from the key and from the program alike; it did nothing, so only Home or End moved.
TEST_F(ImagePickerTest, AStepBackFromAnEntryPastTheItemsLeftReachesTheLastOne)
{
    struct Case {
        const char* Name;
        std::function<void()> Step;
    } cases[] = {
        {"Up, closed", [&] { h.Press(VK_UP); }},
        {"SelectPrevious", [&] { ip->SelectPrevious(); }},
        // Last: the pop-up stays open.
        {"Up, open",
         [&] {
             if (!Open()) h.Press(VK_F4), h.Log.Clear();
             h.Press(VK_UP);
         }},
    };
    for (const Case& c : cases) {
        ip->Items()->Clear();
        ip->AddImagesFromImageList();
        ip->SetItemIndex(7);
        for (Integer i : {7, 6, 5}) ip->Items()->Delete(i);
        h.Log.Clear();
        c.Step();
        EXPECT_EQ(ip->ItemIndex(), 4) << c.Name;
        EXPECT_EQ(h.Log.Take(), (Events{"change", "select 4"})) << c.Name;
        c.Step();
        EXPECT_EQ(ip->ItemIndex(), 3) << c.Name << ": the steps go on from there";
    }
    EXPECT_TRUE(Open());
    h.Press(VK_ESCAPE);
    ip->SetItemIndex(4);
    ip->Items()->Delete(4);
    ip->SelectNext();
    EXPECT_EQ(ip->ItemIndex(), 4) << "no item after the ones left";
}

// The program may change the items while the pop-up is open, which goes on showing those of its
// opening: a click on one of them takes that item where it now stands (not the item that took its
// place), and nothing where it is gone.
TEST_F(ImagePickerTest, AClickTakesTheItemShownAfterTheItemsChangedWhileOpen)
{
    struct Case {
        const char* Name;
        Integer Deleted, Cell, Item, Image;
    } cases[] = {
        {"an item moved up by the deletion", 0, 3, 2, 3},
        {"the item taken away", 7, 7, 1, 1},
    };
    for (const Case& c : cases) {
        ip->Items()->Clear();
        ip->AddImagesFromImageList();
        ip->SetItemIndex(1);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        ip->Items()->Delete(c.Deleted);
        TCustomItemSelector& panel = *ip->ItemSelector()->Panel();
        const TRect r = panel.GetItemRect(c.Cell);
        h.Click(&panel, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(ip->ItemIndex(), c.Item) << c.Name;
        EXPECT_EQ(ip->ImageIndex(), c.Image) << c.Name;
    }
}

TEST_F(ImagePickerTest, WheelAndLettersActOnlyOnceThePopUpWasPrepared)
{
    ip->AddImagesFromImageList();
    ip->Items()->GetItem(6)->SetCaption(u"Grey");
    h.Wheel(ip, -1);
    h.Press('G');
    EXPECT_EQ(ip->ItemIndex(), -1) << "before the first opening nothing is found";
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    h.Wheel(ip, -1);
    EXPECT_EQ(ip->ItemIndex(), 0) << "after it the wheel chooses item 0";
    h.Advance(600);
    h.Press('G');
    EXPECT_EQ(ip->ItemIndex(), 6);
    h.Press(VK_F4);
    TExtCustomItemSelector* sel = ip->ItemSelector();
    const Integer before = ip->ItemIndex();
    h.Wheel(sel, -1);
    EXPECT_EQ(ip->ItemIndex(), before) << "open, the wheel moves only the hot mark";
    const Integer hot = sel->ItemHot();
    ASSERT_GE(hot, 0);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ip->ItemIndex(), hot) << "Enter chooses the hot item and closes";
}

// The wheel over the closed control steps from the entry shown, also where the program chose it or
// changed the items after the last opening; it stepped from the item that opening had marked.
TEST_F(ImagePickerTest, TheWheelOverTheClosedControlStepsFromTheEntryShown)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        Integer Delta, Item;
    } cases[] = {
        {"the program chose an item", [&] { ip->SetItemIndex(5); }, -1, 6},
        {"the program chose one, wheel up", [&] { ip->SetItemIndex(5); }, 1, 4},
        {"items taken away before the entry", [&] { ip->SetItemIndex(5), ip->Items()->Delete(0); }, -1, 6},
    };
    for (const Case& c : cases) {
        ip->Items()->Clear();
        ip->AddImagesFromImageList();
        ip->SetItemIndex(1);
        h.Press(VK_F4);
        h.Press(VK_ESCAPE);
        ASSERT_FALSE(Open()) << c.Name;
        c.Change();
        h.Log.Clear();
        h.Wheel(ip, c.Delta);
        EXPECT_EQ(ip->ItemIndex(), c.Item) << c.Name;
        EXPECT_EQ(h.Log.Take(), (Events{"change", "select " + std::to_string(c.Item)})) << c.Name;
    }
}

// Page Down and Page Up over the closed control go a page from the entry shown, also after Up and
// Down moved it; they went from the item the last opening had marked.
TEST_F(ImagePickerTest, ClosedPageKeysGoAPageFromTheEntryShown)
{
    for (int i = 0; i < 3; ++i) ip->AddImagesFromImageList();
    ip->SetDropDownHeight(100);
    ip->SetItemIndex(0);
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    ASSERT_FALSE(Open());
    const Integer page = ip->ItemSelector()->GetVisibleItemCount();
    ASSERT_GT(page, 0);
    ASSERT_LT(page, 15) << "the fixture needs more items than a page and a half";
    for (int i = 0; i < 3; ++i) h.Press(VK_DOWN);
    ASSERT_EQ(ip->ItemIndex(), 3);
    h.Press(VK_NEXT);
    EXPECT_EQ(ip->ItemIndex(), 3 + page);
    h.Press(VK_UP);
    h.Press(VK_PRIOR);
    EXPECT_EQ(ip->ItemIndex(), 2) << "a page back from " << 2 + page;
    EXPECT_FALSE(Open());
}

// A letter typed over the closed control finds the item among the items as they are now; it found
// it among those of the last opening and took whichever item now had its number.
TEST_F(ImagePickerTest, ALetterOverTheClosedControlFindsTheItemAfterTheItemsChanged)
{
    ip->AddImagesFromImageList();
    ip->Items()->GetItem(6)->SetCaption(u"Grey");
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    ASSERT_FALSE(Open());
    ip->Items()->Delete(0);
    h.Press('G');
    EXPECT_EQ(ip->ItemIndex(), 5);
    EXPECT_EQ(ip->ImageIndex(), 6) << "the item captioned Grey";
    h.Advance(600);
    ip->Items()->Delete(5);
    h.Press('G');
    EXPECT_EQ(ip->ItemIndex(), 5) << "no item is captioned Grey now: the entry stays";
}

TEST_F(ImagePickerTest, AFolderGivesAnItemPerEntryAndUnreadableFilesStayEmpty)
{
    ScratchDir dir("image_picker_folder");
    TBitmap bmp(10, 12);
    bmp.SaveToFile(FileNameToString((dir / "a.bmp").string()));
    runCommand("convert -size 20x8 xc:red " + (dir / "b.png").string());
    runCommand("convert -size 16x16 xc:blue " + (dir / "c.ico").string());
    writeBytes(dir / "d.png", "this is no picture");
    writeBytes(dir / "notes.txt", "not matched");
    ip->AddImagesFromImageList();
    const String mask = FileNameToString((dir / "*.*").string());
    ip->AddImagesFromFolder(FileNameToString(dir.path().string()) + u"/?.*", true);
    ASSERT_EQ(ip->Items()->Count(), 8 + 4) << "existing items stay; four entries match";
    struct Case {
        const char* Caption;
        Integer Width, Height;
    };
    const Case cases[] = {{"a.bmp", 10, 12}, {"b.png", 20, 8}, {"c.ico", 16, 16}, {"", 0, 0}};
    for (Integer i = 0; i < 4; ++i) {
        const TImageItem& item = *ip->Items()->GetItem(8 + i);
        EXPECT_EQ(StringToUtf8(item.Caption()), cases[i].Caption) << i;
        EXPECT_EQ(item.Image()->Width(), cases[i].Width) << i;
        EXPECT_EQ(item.Image()->Height(), cases[i].Height) << i;
        EXPECT_EQ(item.ImageIndex(), -1) << i;
    }
    (void)mask;
    ip->AddImagesFromFolder(FileNameToString((dir / "missing" / "*.png").string()), true);
    EXPECT_EQ(ip->Items()->Count(), 12) << "a missing folder adds nothing and raises nothing";
}

}  // namespace
}  // namespace gw::test
