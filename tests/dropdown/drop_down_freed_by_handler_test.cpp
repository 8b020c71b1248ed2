// A drop-down freed by the program's handler of its own events (OnBeforeDropUp, OnDropUp,
// OnDropDown, OnChange or OnSelect, say, rebuilding the page the drop-down stood on): nothing of it
// is touched after the handler, however the close, the opening or the choice came.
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

enum class TClose { Escape, Enter, F4, ClickElsewhere, HidingTheForm, FooterButtonClick, FooterButtonEnter };
// The close's handler that frees the drop-down: the first or the last of the close.
enum class TCloseHandler { BeforeDropUp, DropUp };

// Items enough to choose from, for the drop-downs that choose among items.
void GiveItems(TExtImagePickerDropDown& D)
{
    for (const char16_t* c : {u"One", u"Two", u"Three"}) D.Items()->Add()->SetCaption(c);
}
void GiveItems(TExtDetailDropDown& D)
{
    for (const char16_t* c : {u"One", u"Two", u"Three"}) D.Items()->Add()->SetCaption(c);
}
void GiveItems(TExtColorPickerDropDown& D) { D.AddDefaultColors(); }
void GiveItems(TExtMultiColumnDropDown& D)
{
    D.Columns()->Add()->Width = 80;
    for (const char16_t* c : {u"One", u"Two", u"Three"}) D.Items()->Add()->Text()->Add(c);
}
void GiveItems(TTestGridDropDown& D) { Fill(D, {80}, Column0({u"One", u"Two", u"Three"})); }
// The inner time picker follows the clock, and a step of the clock's is told by OnTimeChange.
void GiveItems(TExtTimePickerDropDown& D) { D.ShowTimePicker = true; }
void GiveItems(TExtCustomDropDown&) {}

// The ways a person makes a choice; not every drop-down chooses by each.
enum class TChoice {
    DownInThePopUp,
    EnterAfterDown,
    DownWhileClosed,
    UpWhileClosed,
    ClickInThePopUp,
    Typing,
    LetterInThePopUp,
    EnterOnTheHotItem,
    PageDownInThePopUp,
    EnterAfterTheWheel
};

template <class TDrop>
class FreedByHandlerTest : public PopUpTest<TDrop> {
protected:
    void SetUp() override
    {
        PopUpTest<TDrop>::SetUp();
        GiveItems(*this->dd);
    }
    void FreeTheDropDown()
    {
        delete this->dd;
        this->dd = nullptr;
    }
    // Has OnChange and the drop-down's own event of a new value (OnSelect, OnTimeChange,
    // OnTrackChange, OnMemoChange, where it has one) free the drop-down.
    void FreeOnChoice()
    {
        auto free = [this](TObject*) { FreeTheDropDown(); };
        this->dd->OnChange = free;
        if constexpr (requires { this->dd->OnSelect; }) this->dd->OnSelect = free;
        if constexpr (requires { this->dd->OnTimeChange; }) this->dd->OnTimeChange = free;
        if constexpr (requires { this->dd->OnTrackChange; }) this->dd->OnTrackChange = free;
        if constexpr (requires { this->dd->OnMemoChange; }) this->dd->OnMemoChange = free;
    }
    // The control the pop-up holds between its bars.
    TControl* PopUpControl() const
    {
        TDropDownForm& f = *this->dd->DropDownForm();
        for (Integer i = 0; i < f.ControlCount(); ++i)
            if (f.Controls(i)->Align() == alClient && f.Controls(i)->Visible()) return f.Controls(i);
        return nullptr;
    }
    // Makes the choice with the handlers freeing the drop-down; skipped where it raises neither.
    void ChooseFreeing(TChoice Choice)
    {
        const bool open = Choice == TChoice::DownInThePopUp || Choice == TChoice::EnterAfterDown ||
            Choice == TChoice::ClickInThePopUp || Choice == TChoice::LetterInThePopUp ||
            Choice == TChoice::EnterOnTheHotItem || Choice == TChoice::PageDownInThePopUp ||
            Choice == TChoice::EnterAfterTheWheel;
        if (open) {
            this->h.Press(VK_F4);
            ASSERT_TRUE(this->Open());
        }
        if (Choice == TChoice::EnterAfterDown) this->h.Press(VK_DOWN);
        if (Choice == TChoice::EnterAfterTheWheel) {
            // The wheel moves the list's mark without choosing; Enter chooses the marked row.
            TControl* c = PopUpControl();
            ASSERT_NE(c, nullptr);
            this->h.Wheel(c, -1);
        }
        if (Choice == TChoice::EnterOnTheHotItem) {
            // The hot mark on another item than the entry, as the pointer or the wheel leaves it.
            if constexpr (requires { this->dd->ItemSelector(); })
                this->dd->ItemSelector()->HotNext();
            else
                GTEST_SKIP() << "no hot item in this pop-up";
        }
        FreeOnChoice();
        switch (Choice) {
        case TChoice::DownInThePopUp: this->h.Press(VK_DOWN); break;
        case TChoice::EnterAfterDown: this->h.Press(VK_RETURN); break;
        case TChoice::DownWhileClosed: this->h.Press(VK_DOWN); break;
        case TChoice::UpWhileClosed: this->h.Press(VK_UP); break;
        case TChoice::ClickInThePopUp: {
            TControl* c = PopUpControl();
            ASSERT_NE(c, nullptr);
            this->h.Click(c, {c->Width() / 2, c->Height() / 3});
            break;
        }
        case TChoice::Typing: this->h.Type(u"5"); break;
        // The typed search finds the second item.
        case TChoice::LetterInThePopUp: this->h.Press('T'); break;
        case TChoice::EnterOnTheHotItem:
        case TChoice::EnterAfterTheWheel: this->h.Press(VK_RETURN); break;
        case TChoice::PageDownInThePopUp:
            this->h.Press(VK_NEXT);
            if (this->dd) this->h.Advance(2000);  // a clock's hands get there
            break;
        }
        this->h.ProcessMessages();
        if (this->dd) GTEST_SKIP() << "this drop-down makes no choice that way";
    }
    // A shown footer with one button whose modal result closes the pop-up.
    void GiveFooterButton(TModalResult Result)
    {
        TFooterButton* b = this->dd->DropDownFooter()->Buttons()->Add();
        b->SetCaption(u"Done");
        b->ModalResult = Result;
        this->dd->DropDownFooter()->SetVisible(true);
    }
    // A header button's own event frees the drop-down, its pop-up and the button with it.
    void HeaderButtonFreeing()
    {
        this->dd->DropDownHeader()->Buttons()->Add()->SetCaption(u"Tool");
        this->dd->DropDownHeader()->SetVisible(true);
        this->h.Press(VK_F4);
        ASSERT_TRUE(this->Open());
        this->dd->OnDropDownHeaderButtonClick = [this](TObject*, Integer) { FreeTheDropDown(); };
        this->h.Click(this->dd->DropDownForm()->Header()->Button(0));
        this->h.ProcessMessages();
        EXPECT_EQ(this->dd, nullptr) << "the button ran the handler";
    }
    // Opens the pop-up, has the close's Handler free the drop-down, closes as Close says.
    void OpenAndCloseFreeing(TClose Close, TCloseHandler Handler = TCloseHandler::DropUp)
    {
        const bool footer = Close == TClose::FooterButtonClick || Close == TClose::FooterButtonEnter;
        if (footer) GiveFooterButton(Handler == TCloseHandler::DropUp ? mrOk : mrCancel);
        this->h.Press(VK_F4);
        ASSERT_TRUE(this->Open());
        if (Handler == TCloseHandler::BeforeDropUp)
            this->dd->OnBeforeDropUp = [this](TObject*) { FreeTheDropDown(); };
        else
            this->dd->OnDropUp = [this](TObject*, bool) { FreeTheDropDown(); };
        switch (Close) {
        case TClose::Escape: this->h.Press(VK_ESCAPE); break;
        case TClose::Enter: this->h.Press(VK_RETURN); break;
        case TClose::F4: this->h.Press(VK_F4); break;
        case TClose::ClickElsewhere: this->h.Click(this->other); break;
        case TClose::HidingTheForm: this->form->Hide(); break;
        case TClose::FooterButtonClick: this->h.Click(this->dd->DropDownForm()->Footer()->Button(0)); break;
        case TClose::FooterButtonEnter:
            this->dd->DropDownForm()->Footer()->Button(0)->SetFocus();
            this->h.Press(VK_RETURN);
            break;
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

TYPED_TEST(FreedByHandlerTest, F4InThePopUp) { this->OpenAndCloseFreeing(TClose::F4); }

TYPED_TEST(FreedByHandlerTest, AClickElsewhere) { this->OpenAndCloseFreeing(TClose::ClickElsewhere); }

TYPED_TEST(FreedByHandlerTest, HidingTheForm) { this->OpenAndCloseFreeing(TClose::HidingTheForm); }

TYPED_TEST(FreedByHandlerTest, EscapeInThePopUp) { this->OpenAndCloseFreeing(TClose::Escape); }

// OnBeforeDropUp, the close's first step, frees the drop-down: the close ends there.
TYPED_TEST(FreedByHandlerTest, BeforeTheCloseByEscape)
{
    this->OpenAndCloseFreeing(TClose::Escape, TCloseHandler::BeforeDropUp);
}
TYPED_TEST(FreedByHandlerTest, BeforeTheCloseByF4)
{
    this->OpenAndCloseFreeing(TClose::F4, TCloseHandler::BeforeDropUp);
}
TYPED_TEST(FreedByHandlerTest, BeforeTheCloseByAClickElsewhere)
{
    this->OpenAndCloseFreeing(TClose::ClickElsewhere, TCloseHandler::BeforeDropUp);
}

// A footer button whose modal result closes the pop-up, by the mouse or the keyboard: the button
// goes with the drop-down it closes.
TYPED_TEST(FreedByHandlerTest, AFooterButtonsCloseByTheMouse) { this->OpenAndCloseFreeing(TClose::FooterButtonClick); }
TYPED_TEST(FreedByHandlerTest, AFooterButtonsCloseByTheKeyboard)
{
    this->OpenAndCloseFreeing(TClose::FooterButtonEnter);
}
TYPED_TEST(FreedByHandlerTest, BeforeTheCloseByAFooterButton)
{
    this->OpenAndCloseFreeing(TClose::FooterButtonClick, TCloseHandler::BeforeDropUp);
}
TYPED_TEST(FreedByHandlerTest, AHeaderButtonsEvent) { this->HeaderButtonFreeing(); }

// Esc gives back the value of the opening after a step in the pop-up changed it: the change's
// handlers (OnChange, OnSelect) free the drop-down as the old value comes back.
TYPED_TEST(FreedByHandlerTest, EscapeGivingBackTheOpeningsValue)
{
    this->h.Press(VK_F4);
    ASSERT_TRUE(this->Open());
    this->h.Press(VK_DOWN);
    this->h.ProcessMessages();
    ASSERT_TRUE(this->Open());
    this->FreeOnChoice();
    this->h.Press(VK_ESCAPE);
    this->h.ProcessMessages();
    if (this->dd) GTEST_SKIP() << "Down changed nothing that Esc gives back";
}

// What was typed in the open pop-up comes in as a click elsewhere closes it: the value's handlers
// free the drop-down on the way.
TYPED_TEST(FreedByHandlerTest, TypedInThePopUpTakenByAClickElsewhere)
{
    this->h.Press(VK_F4);
    ASSERT_TRUE(this->Open());
    this->h.Type(u"T");
    this->h.ProcessMessages();
    if (!this->Open()) GTEST_SKIP() << "the letter closed the pop-up";
    this->FreeOnChoice();
    this->h.Click(this->other);
    this->h.ProcessMessages();
    if (this->dd) GTEST_SKIP() << "the close brought no new value";
}

// The program refuses or replaces the drop-down as it opens.
TYPED_TEST(FreedByHandlerTest, OpeningByF4)
{
    this->dd->OnDropDown = [this](TObject*, bool&) { this->FreeTheDropDown(); };
    this->h.Press(VK_F4);
    this->h.ProcessMessages();
    EXPECT_EQ(this->dd, nullptr) << "the opening ran the handler";
}

TYPED_TEST(FreedByHandlerTest, OpeningFreedBeforeItDrops)
{
    this->dd->OnBeforeDropDown = [this](TObject*) { this->FreeTheDropDown(); };
    this->h.Press(VK_F4);
    this->h.ProcessMessages();
    EXPECT_EQ(this->dd, nullptr) << "the opening ran the handler";
}

TYPED_TEST(FreedByHandlerTest, OpeningByAltDown)
{
    this->dd->OnDropDown = [this](TObject*, bool&) { this->FreeTheDropDown(); };
    this->h.Press(VK_DOWN, ssAlt);
    this->h.ProcessMessages();
    EXPECT_EQ(this->dd, nullptr) << "the opening ran the handler";
}

TYPED_TEST(FreedByHandlerTest, OpeningByTheButton)
{
    this->dd->OnDropDown = [this](TObject*, bool&) { this->FreeTheDropDown(); };
    this->h.Click(this->dd->Button());
    this->h.ProcessMessages();
    EXPECT_EQ(this->dd, nullptr) << "the opening ran the handler";
}

// Enter typed in the edit goes to OnKeyPress, whose handler (a page that takes Enter as its
// submit) frees the drop-down.
TYPED_TEST(FreedByHandlerTest, OnKeyPressOfEnterInTheEdit)
{
    this->dd->OnKeyPress = [this](TObject*, Char&) { this->FreeTheDropDown(); };
    this->h.Type(u"\r");
    this->h.ProcessMessages();
    if (this->dd) GTEST_SKIP() << "Enter does not reach OnKeyPress here";
}

TYPED_TEST(FreedByHandlerTest, ChoiceByDownInThePopUp) { this->ChooseFreeing(TChoice::DownInThePopUp); }
TYPED_TEST(FreedByHandlerTest, ChoiceByEnterAfterDown) { this->ChooseFreeing(TChoice::EnterAfterDown); }
TYPED_TEST(FreedByHandlerTest, ChoiceByDownWhileClosed) { this->ChooseFreeing(TChoice::DownWhileClosed); }
TYPED_TEST(FreedByHandlerTest, ChoiceByUpWhileClosed) { this->ChooseFreeing(TChoice::UpWhileClosed); }
TYPED_TEST(FreedByHandlerTest, ChoiceByAClickInThePopUp) { this->ChooseFreeing(TChoice::ClickInThePopUp); }
TYPED_TEST(FreedByHandlerTest, ChoiceByTyping) { this->ChooseFreeing(TChoice::Typing); }
TYPED_TEST(FreedByHandlerTest, ChoiceByALetterInThePopUp) { this->ChooseFreeing(TChoice::LetterInThePopUp); }
TYPED_TEST(FreedByHandlerTest, ChoiceByEnterOnTheHotItem) { this->ChooseFreeing(TChoice::EnterOnTheHotItem); }
TYPED_TEST(FreedByHandlerTest, ChoiceByPageDownInThePopUp) { this->ChooseFreeing(TChoice::PageDownInThePopUp); }
TYPED_TEST(FreedByHandlerTest, ChoiceByEnterAfterTheWheel) { this->ChooseFreeing(TChoice::EnterAfterTheWheel); }

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A step of the pop-up's clock is told by OnTimeChange (with the inner time picker shown) and by
// OnChange as the display follows: a handler of either frees the drop-down, the clock with it.
class TimePickerFreedTest : public PopUpTest<TExtTimePickerDropDown> {
protected:
    void OpenFreeingOn(std::function<void(TObject*)>& Event, bool Animation = false)
    {
        dd->Animation = Animation;
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        Event = [this](TObject*) {
            delete dd;
            dd = nullptr;
        };
    }
};

TEST_F(TimePickerFreedTest, ByOnTimeChangeOfAClickOnTheClock)
{
    dd->ShowTimePicker = true;
    OpenFreeingOn(dd->OnTimeChange);
    h.Click(dd->Watch(), {130, 85});  // 3 o'clock inside the face
    h.ProcessMessages();
    EXPECT_EQ(dd, nullptr) << "the click ran the handler";
}

TEST_F(TimePickerFreedTest, ByOnChangeOfTheClocksHomeKey)
{
    OpenFreeingOn(dd->OnChange);
    h.Press(VK_HOME);  // 12 o'clock
    h.ProcessMessages();
    EXPECT_EQ(dd, nullptr) << "the key ran the handler";
}

// With the hands moving step by step, the last step tells the new time.
TEST_F(TimePickerFreedTest, ByOnChangeAtTheLastStepOfTheHands)
{
    OpenFreeingOn(dd->OnChange, true);
    h.Press(u'P');  // to the afternoon, twelve hours on
    ASSERT_NE(dd, nullptr) << "the hands start moving";
    h.Advance(3000);
    EXPECT_EQ(dd, nullptr) << "the last step ran the handler";
}

// A close while the hands move takes the time they were going to.
TEST_F(TimePickerFreedTest, ByOnChangeOfTheTimeACloseTakesFromMovingHands)
{
    OpenFreeingOn(dd->OnChange, true);
    h.Press(u'P');  // to the afternoon, twelve hours on
    ASSERT_NE(dd, nullptr) << "the hands start moving";
    h.Click(other);
    h.ProcessMessages();
    EXPECT_EQ(dd, nullptr) << "the close ran the handler";
}

// A fresh drop-down of the fixture's class in the place of the one a case left (or freed).
template <class TDrop>
void Renew(TForm* Form, TDrop*& D)
{
    delete D;
    D = new TDrop(Form);
    D->SetParent(Form);
    D->SetBounds(20, 30, 200, 21);
}

// A drag over the closed track bar's edit steps its position, which OnChange tells: its handler
// frees the drop-down on the way.
using TrackBarFreedTest = PopUpTest<TExtTrackBarDropDown>;

TEST_F(TrackBarFreedTest, ByOnChangeOfADragOverTheEdit)
{
    dd->OnChange = [this](TObject*) {
        delete dd;
        dd = nullptr;
    };
    h.Drag(dd, {10, 5}, {60, 5});
    h.ProcessMessages();
    EXPECT_EQ(dd, nullptr) << "the drag ran the handler";
}

// A colour chosen in the palette or the cube is told by OnSelect: its handler frees the drop-down.
using ColorPanelFreedTest = PopUpTest<TExtColorPickerDropDown>;

TEST_F(ColorPanelFreedTest, ByOnSelectOfAPaletteOrCubeColour)
{
    for (TColorSelectionStyle style : {csDiscrete, csColorCube}) {
        SCOPED_TRACE(style == csDiscrete ? "palette" : "cube");
        Renew(form, dd);
        dd->SetColorSelectionStyle(style);
        dd->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        dd->OnSelect = [this](TObject*) {
            delete dd;
            dd = nullptr;
        };
        if (style == csDiscrete) {
            const TRect box = dd->ColorSelector()->GetItemRect(5);
            h.Click(dd->ColorSelector(), {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
        } else {
            h.Click(dd->ColorCubePanel(), {55, 20});
        }
        h.ProcessMessages();
        EXPECT_EQ(dd, nullptr) << "the choice ran the handler";
    }
}

// A calculator's own keys change its display: typed in the edit or in the open pop-up, the change's
// handler frees the drop-down on the way.
using CalculatorFreedTest = PopUpTest<TExtCalculatorDropdown>;

TEST_F(CalculatorFreedTest, ByOnChangeOfItsKeys)
{
    struct Case {
        const char* Name;
        bool Open;
        const char16_t* Before;
        const char16_t* Freeing;  // typed; empty for the Delete key
    };
    const Case cases[] = {
        {"a digit in the edit", false, u"", u"5"},
        {"an operator in the edit", false, u"12+3", u"+"},
        {"Enter in the edit", false, u"12+3", u"\r"},
        {"C in the edit", false, u"12", u"C"},
        {"Delete in the edit", false, u"12", u""},
        {"a digit in the pop-up", true, u"", u"5"},
        {"an operator in the pop-up", true, u"12+3", u"+"},
        {"Enter in the pop-up", true, u"12+3", u"\r"},
        {"C in the pop-up", true, u"12", u"c"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Renew(form, dd);
        dd->SetFocus();
        h.ProcessMessages();
        if (k.Open) h.Press(VK_F4);
        h.Type(k.Before);
        dd->OnChange = [this](TObject*) {
            delete dd;
            dd = nullptr;
        };
        if (*k.Freeing) {
            h.Type(k.Freeing);
        } else {
            dd->SelectAll();
            h.Press(VK_DELETE);
        }
        h.ProcessMessages();
        EXPECT_EQ(dd, nullptr) << "the key ran the handler";
    }
}

}  // namespace
}  // namespace gw::test
