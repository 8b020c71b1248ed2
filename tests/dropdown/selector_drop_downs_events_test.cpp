// The order of the events of the detail, image and colour drop-downs as a person works them:
// opening, arrows, the wheel open and closed, Enter on the hot item, a click, the typed search and
// Esc.
#include "dropdown/ext_color_picker_drop_down.h"
#include "dropdown/ext_detail_drop_down.h"
#include "dropdown/ext_image_picker_drop_down.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Hooks the events every selector drop-down raises into the log.
void Hook(TExtSelectorDropDown& D, TEventLog& Log)
{
    D.OnBeforeDropDown = [&](TObject*) { Log.Add("before drop down"); };
    D.OnDropDown = [&](TObject*, bool&) { Log.Add("drop down"); };
    D.OnDropUp = [&](TObject*, bool Cancelled) { Log.Add(Cancelled ? "drop up cancelled" : "drop up"); };
    D.OnSelect = [&D, &Log](TObject*) { Log.Add("select " + std::to_string(D.ItemIndex())); };
}

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        form->Show();
    }
    void TearDown() override { delete form; }
    template <class T>
    T* Make()
    {
        auto* d = new T(form);
        d->SetParent(form);
        d->SetBounds(20, 30, 200, 22);
        return d;
    }
    void Start(TExtSelectorDropDown* D)
    {
        Hook(*D, h.Log);
        D->SetFocus();
        h.ProcessMessages();
        h.Log.Clear();
    }
    // Opens, walks with the arrows, turns the wheel in the open pop-up (the hot mark only), chooses
    // with Enter, then turns the wheel while closed and cancels an opening with Esc.
    Events Walk(TExtSelectorDropDown* D, Word Down)
    {
        Events all;
        auto take = [&](const std::string& Step) {
            all.push_back("-- " + Step);
            for (std::string& e : h.Log.Take()) all.push_back(std::move(e));
        };
        h.Press(VK_F4);
        take("F4");
        h.Press(Down);
        h.Press(Down);
        take("arrows");
        D->ItemSelector()->HotNext();  // the hot mark, as the wheel or the pointer leaves it
        h.Press(VK_RETURN);
        take("Enter on the hot item");
        h.Wheel(D, -1);
        take("wheel closed");
        h.Press(VK_F4);
        h.Press(Down);
        h.Press(VK_ESCAPE);
        take("Esc");
        return all;
    }

    THarness h;
    TForm* form = nullptr;
};

TEST_F(EventsTest, TheColourPickerReportsEachChoiceOnceAndTheCancelAfterTheClose)
{
    auto* d = Make<TExtColorPickerDropDown>();
    d->AddDefaultColors();
    Start(d);
    EXPECT_EQ(Walk(d, VK_DOWN), (Events{"-- F4", "before drop down", "drop down", "-- arrows", "select 0", "select 1",
                                        "-- Enter on the hot item", "select 0", "drop up", "-- wheel closed",
                                        "select 1", "-- Esc", "before drop down", "drop down", "select 2",
                                        "drop up cancelled", "select 1"}));
}

TEST_F(EventsTest, TheImagePickerReportsChangeThenSelect)
{
    TCustomImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    for (Integer i = 0; i < 6; ++i) {
        TBitmap b(16, 16);
        images.Add(&b, nullptr);
    }
    auto* d = Make<TExtImagePickerDropDown>();
    d->SetImages(&images);
    d->AddImagesFromImageList();
    Start(d);
    d->OnChange = [this](TObject*) { h.Log.Add("change"); };
    EXPECT_EQ(Walk(d, VK_DOWN),
              (Events{"-- F4", "before drop down", "drop down", "-- arrows", "change", "select 0", "change", "select 1",
                      "-- Enter on the hot item", "change", "select 0", "drop up", "-- wheel closed", "change",
                      "select 1", "-- Esc", "before drop down", "drop down", "change", "select 2",
                      "drop up cancelled", "change", "select 1"}));
    d->SetImages(nullptr);
}

TEST_F(EventsTest, TheDetailDropDownReportsEachChoiceAndRestoresOnEsc)
{
    auto* d = Make<TExtDetailDropDown>();
    for (const char16_t* c : {u"Apple", u"Apricot", u"Banana", u"Cherry"}) d->Items()->Add()->SetCaption(c);
    Start(d);
    EXPECT_EQ(Walk(d, VK_DOWN), (Events{"-- F4", "before drop down", "drop down", "-- arrows", "select 0", "select 1",
                                        "-- Enter on the hot item", "drop up", "-- wheel closed", "select 2",
                                        "-- Esc", "before drop down", "drop down", "select 3", "drop up cancelled",
                                        "select 2"}));
}

TEST_F(EventsTest, AClickAndTheTypedSearchInTheColourList)
{
    auto* d = Make<TExtColorPickerDropDown>();
    d->AddDefaultColors();
    Start(d);
    h.Press(VK_F4);
    h.Log.Clear();
    h.Press('T');
    EXPECT_EQ(h.Log.Take(), (Events{"select 6"})) << "Teal, the pop-up stays open";
    EXPECT_TRUE(d->DroppedDown());
    TCustomItemSelector* panel = d->ItemSelector()->Panel();
    const TRect r = panel->GetItemRect(3);
    h.Click(panel, {r.Left + 3, r.Top + 3});
    EXPECT_EQ(h.Log.Take(), (Events{"select 3", "drop up"}));
}

// The program answers a choice with a message box: it takes the activation from the pop-up, which
// closes keeping the choice (a click on an item, or a step of the arrows in the open list),
// instead of giving the opening's entry back and telling that as another choice.
TEST_F(EventsTest, AMessageBoxFromTheChoicesHandlerKeepsTheChoice)
{
    const std::function<TExtSelectorDropDown*()> makers[] = {
        [this] {
            auto* d = Make<TExtColorPickerDropDown>();
            d->AddDefaultColors();
            return d;
        },
        [this] {
            auto* d = Make<TExtImagePickerDropDown>();
            for (const char16_t* c : {u"One", u"Two", u"Three", u"Four"}) d->Items()->Add()->SetCaption(c);
            return d;
        },
        [this] {
            auto* d = Make<TExtDetailDropDown>();
            for (const char16_t* c : {u"One", u"Two", u"Three", u"Four"}) d->Items()->Add()->SetCaption(c);
            return d;
        },
    };
    for (const auto& make : makers) {
        TExtSelectorDropDown* d = make();
        Start(d);
        const TNotifyEvent log = d->OnSelect;
        d->OnSelect = [this, log](TObject* Sender) {
            log(Sender);
            h.AnswerMessage(u"Chosen", mrOk);
            MessageDlg(u"Chosen", mtInformation, mbOK);
        };
        const std::string name = StringToUtf8(d->ClassName());
        h.Press(VK_F4);
        h.Log.Clear();
        TCustomItemSelector* panel = d->ItemSelector()->Panel();
        const TRect r = panel->GetItemRect(2);
        h.Click(panel, {r.Left + 3, r.Top + 3});
        EXPECT_EQ(h.Log.Take(), (Events{"select 2", "drop up"})) << name << ": a click";
        EXPECT_EQ(d->ItemIndex(), 2) << name;
        EXPECT_FALSE(d->DroppedDown()) << name;
        h.Press(VK_F4);
        h.Log.Clear();
        h.Press(VK_DOWN);
        EXPECT_EQ(h.Log.Take(), (Events{"select 3", "drop up"})) << name << ": Down in the open list";
        EXPECT_EQ(d->ItemIndex(), 3) << name;
        delete d;
    }
}

}  // namespace
}  // namespace gw::test
