// Pop-up menus and the open and save dialogs, answered by the harness.
#include "test_controls.h"

#include "platform/ui/file_dialogs.h"
#include "platform/ui/menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace gw::test {
namespace {

// Drives menus and file dialogs without a user: a test first gives the harness an answer, then
// shows the menu or runs the dialog, which takes that answer, and at last looks at what was
// recorded. Menu clicks arrive through the message queue, so ProcessMessages has to run between
// Popup and a look at the log. Items made by Item write their clicks to the same log as the
// watched control, while MenusShown and FileDialogsShown keep what the display was asked for.
// Showing something with no answer ready throws EInvalidOperation.
class MenusAndDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application);
        a = new TLogControl(form, form, h.Log, "a", Rect(10, 10, 90, 34));
        a->Watched = {WM_CANCELMODE};
        form->Show();
        // Anything that showing the form has queued or logged goes now, so a test can compare the
        // whole log with its own steps.
        h.ProcessMessages();
        h.Log.Clear();
    }
    TMenuItem* Item(TMenuItem* Parent, const String& Caption)
    {
        auto* i = new TMenuItem(form);
        i->Caption = Caption;
        // The caption is captured by value because the click comes after Item has returned. The
        // log has it as written, ampersand included.
        i->OnClick = [this, Caption](TObject*) { h.Log.Add("click " + StringToUtf8(Caption)); };
        Parent->Add(i);
        return i;
    }

    THarness h;
    TForm* form = nullptr;
    TLogControl* a = nullptr;
};

TEST_F(MenusAndDialogs, AChosenItemClicksOnceTheMenuHasClosed)
{
    auto* menu = new TPopupMenu(form);
    Item(menu->Items(), u"&Copy");
    TMenuItem* more = Item(menu->Items(), u"More");
    Item(more, u"Paste &special");
    Item(menu->Items(), u"Hidden")->Visible = false;
    // An answer gives the path through the submenus, with a bar between levels and without the
    // ampersands of the captions.
    h.AnswerPopupMenu(u"More|Paste special");
    menu->Popup(300, 200);
    EXPECT_TRUE(h.Log.Items().empty()) << "the click comes from the queue";
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"click Paste &special"}));
    ASSERT_EQ(h.MenusShown().size(), 1u);
    // Copy and More are counted; the paste item lies one level down, inside More.
    EXPECT_EQ(h.MenusShown()[0].size(), 2u) << "invisible items are not shown";
    h.AnswerPopupMenu(u"");
    menu->Popup(300, 200);
    h.ProcessMessages();
    EXPECT_TRUE(h.Log.Items().empty()) << "cancelled";
}

TEST_F(MenusAndDialogs, TrackingReturnsTheCommandAndCancelsMouseModes)
{
    // The press starts a mouse mode in the control. Opening the menu has to end it, which shows as
    // WM_CANCELMODE in the log and no capture afterwards.
    h.MouseDown(a, {5, 5});
    std::vector<TMenuEntry> items(3);
    const char16_t* units[] = {u"cm", u"mm", u"inch"};
    // Commands count from 1, so mm answers with 2 and inch with 3.
    for (UINT i = 0; i < 3; ++i) items[i].Caption = units[i], items[i].Command = i + 1;
    h.AnswerPopupMenu(u"mm");
    // TPM_RETURNCMD makes the choice the result of the call. The second call below lacks it, so
    // its choice has to be fetched with ProcessMessages.
    EXPECT_EQ(TrackPopupMenu(items, TPM_RETURNCMD, {100, 100}, a->Handle()), 2u);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"a WM_CANCELMODE"}));
    EXPECT_EQ(GetCapture(), HWND(0));
    WPARAM command = 0;
    // The old procedure is kept so the new one can pass the messages on, and the control goes on
    // working while WM_COMMAND is watched.
    TWndMethod old = a->WindowProc;
    a->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == WM_COMMAND) command = M.WParam;
        old(M);
    };
    h.AnswerPopupMenu(u"inch");
    TrackPopupMenu(items, TPM_LEFTBUTTON, {100, 100}, a->Handle());
    h.ProcessMessages();
    EXPECT_EQ(command, 3u) << "the choice comes back as a command message to the owner";
}

TEST_F(MenusAndDialogs, AControlsPopupMenuAnswersTheRightButton)
{
    auto* menu = new TPopupMenu(form);
    Item(menu->Items(), u"Delete");
    a->SetPopupMenu(menu);
    h.AnswerPopupMenu(u"Delete");
    h.Click(a, {5, 5}, mbRight);
    EXPECT_TRUE(h.Log.Contains("click Delete"));
    EXPECT_EQ(menu->PopupComponent, a);
    menu->AutoPopup = false;
    // No answer is waiting for this click, so a menu that opened anyway would throw.
    h.Click(a, {5, 5}, mbRight);
    EXPECT_EQ(h.MenusShown().size(), 1u) << "without AutoPopup the program shows the menu itself";
    delete menu;
    EXPECT_EQ(a->PopupMenu(), nullptr) << "a freed menu is forgotten";
}

TEST_F(MenusAndDialogs, DisabledItemsAndUnansweredMenusFail)
{
    auto* menu = new TPopupMenu(form);
    Item(menu->Items(), u"Off")->Enabled = false;
    h.AnswerPopupMenu(u"Off");
    EXPECT_THROW(menu->Popup(0, 0), EInvalidOperation);
    // The failed call above has used up the answer, so this one fails for a different reason.
    EXPECT_THROW(menu->Popup(0, 0), EInvalidOperation) << "no answer left";
}

TEST_F(MenusAndDialogs, SeparatorsAreNeverChosenAndRadioItemsAreExclusive)
{
    auto* menu = new TPopupMenu(form);
    Item(menu->Items(), u"Copy");
    Item(menu->Items(), u"-");
    TMenuItem* units = Item(menu->Items(), u"Units");
    TMenuItem* grid = Item(menu->Items(), u"Grid");
    grid->Checked = true;
    std::vector<TMenuItem*> radio;
    for (const char16_t* c : {u"cm", u"mm", u"inch", u"Metric"}) {
        TMenuItem* r = Item(units, c);
        r->RadioItem = true;
        r->GroupIndex = 1;
        // Replaces the handler set by Item. The item is checked through SetChecked because that
        // also unchecks the others of its group; the handler captures r by value, since the loop
        // variable is gone when the click comes.
        r->OnClick = [this, r](TObject*) {
            r->SetChecked(true);
            h.Log.Add("click " + StringToUtf8(r->Caption));
        };
        radio.push_back(r);
    }
    radio[3]->GroupIndex = 2;  // a group of its own
    radio[3]->Checked = true;
    radio[0]->SetChecked(true);

    h.AnswerPopupMenu(u"-");
    menu->Popup(10, 10);
    h.ProcessMessages();
    EXPECT_TRUE(h.Log.Items().empty()) << "a separator does nothing";
    // A reference into the harness's list, so it is read before the next Popup adds to that list
    // and may move its entries.
    const std::vector<TMenuEntry>& shown = h.MenusShown().back();
    // Entries keep the order in which the items were added: 1 is the separator, which has command
    // 0, 2 is Units and 3 is Grid.
    EXPECT_EQ(shown[1].Command, 0u);
    EXPECT_TRUE(shown[2].Items[0].RadioItem && shown[2].Items[0].Checked);
    EXPECT_FALSE(shown[3].RadioItem);

    h.AnswerPopupMenu(u"Units|inch");
    menu->Popup(10, 10);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"click inch"}));
    // cm was checked before the choice, so inch has to clear it; Metric keeps its mark because it
    // is in group 2.
    std::vector<bool> checked;
    for (TMenuItem* r : radio) checked.push_back(r->Checked);
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, true})) << "only the same group is unchecked";
    EXPECT_TRUE(grid->Checked) << "check items are no radio items";
    // Unchecking picks no successor, so a group can be left with nothing checked.
    radio[2]->SetChecked(false);
    EXPECT_FALSE(radio[0]->Checked || radio[1]->Checked || radio[2]->Checked);
}

// Commands stay unique among the items that exist, however many came and went: an item made once
// the numbers have gone round never answers for an older one still in the menu.
TEST_F(MenusAndDialogs, CommandsStayUniqueWhenTheNumbersGoRound)
{
    auto* menu = new TPopupMenu(form);
    TMenuItem* old = Item(menu->Items(), u"Old");
    // A plain counter from 1 to 65,535 would give these 65,534 items every number except the one
    // Old has, and would hand that one to the next item. They are freed at once, so their own
    // numbers are no longer taken.
    for (int i = 1; i < 0xFFFF; ++i) delete new TMenuItem(nullptr);  // one short of the whole round
    TMenuItem* fresh = Item(menu->Items(), u"New");
    EXPECT_NE(fresh->Command(), old->Command());
    EXPECT_NE(fresh->Command(), menu->Items()->Command());
    EXPECT_GE(fresh->Command(), 1u);
    EXPECT_LE(fresh->Command(), 0xFFFFu) << "a command travels in a word";
    // Tries the number in use as well: with a shared command the click could reach Old.
    h.AnswerPopupMenu(u"New");
    menu->Popup(10, 10);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"click New"}));
}

TEST_F(MenusAndDialogs, OnPopupPreparesTheItemsBeforeTheMenuShows)
{
    auto* menu = new TPopupMenu(form);
    Item(menu->Items(), u"Cut");
    TMenuItem* paste = Item(menu->Items(), u"Paste");
    // A count the harness can't have here, so a handler that never ran is noticed.
    std::size_t shownBefore = 99;
    menu->OnPopup = [&](TObject* Sender) {
        EXPECT_EQ(Sender, menu);
        shownBefore = h.MenusShown().size();
        // Paste was added second, so this shows up in entry 1 of the recorded menu.
        paste->Enabled = false;
    };
    h.AnswerPopupMenu(u"Cut");
    menu->Popup(10, 10);
    h.ProcessMessages();
    EXPECT_EQ(shownBefore, 0u);
    ASSERT_EQ(h.MenusShown().size(), 1u);
    EXPECT_FALSE(h.MenusShown()[0][1].Enabled) << "the menu shows what OnPopup left";
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"click Cut"}));
}

// OnPopup may free the menu, or the control owning it, and so the menu with it (a page rebuilt as
// its menu opens): what went shows no menu, and nothing of it is touched.
TEST_F(MenusAndDialogs, OnPopupFreeingItsMenuShowsNothing)
{
    struct TCase {
        const char* Name;
        // The control owns the menu, so freeing the control takes the menu along.
        bool FreeTheOwner;
        bool ByTheRightButton;
    };
    for (const TCase c : {TCase{"the menu, shown by the program", false, false},
                          TCase{"the menu, shown by the right button", false, true},
                          TCase{"the owning control, shown by the program", true, false},
                          TCase{"the owning control, shown by the right button", true, true}}) {
        SCOPED_TRACE(c.Name);
        auto* owner = new TLogControl(form, form, h.Log, "owner", Rect(10, 50, 90, 74));
        auto* menu = new TPopupMenu(owner);
        Item(menu->Items(), u"Cut");
        owner->SetPopupMenu(menu);
        bool ran = false;
        menu->OnPopup = [&](TObject*) {
            // Set before the delete, because the handler is part of the menu and its captures go
            // with it.
            ran = true;
            if (c.FreeTheOwner)
                delete owner;
            else
                delete menu;
        };
        // No answer is given in this test, so a menu shown after all would throw besides raising
        // this count.
        const std::size_t shownBefore = h.MenusShown().size();
        if (c.ByTheRightButton)
            h.Click(owner, {5, 5}, mbRight);
        else
            menu->Popup(10, 10);
        h.ProcessMessages();
        EXPECT_TRUE(ran);
        EXPECT_EQ(h.MenusShown().size(), shownBefore) << "a menu that went is not shown";
        EXPECT_FALSE(h.Log.Contains("click Cut"));
        // In the other two cases the handler has already freed the owner, and a second delete
        // would be an error.
        if (!c.FreeTheOwner) {
            EXPECT_EQ(owner->PopupMenu(), nullptr) << "the freed menu is forgotten";
            delete owner;
        }
    }
}

TEST_F(MenusAndDialogs, TheChosenFilterOrTheDefaultExtensionCompletesTheName)
{
    // FilterIndex counts the pairs of the filter from 1. Index 2 has the patterns *.csv;*.txt, and
    // the first of them gives .csv ahead of the default mib. Index 3 has *.*, so the default is
    // used. The default may be written mib, .mib or *.mib with the same result.
    struct Case {
        const char16_t* DefaultExt;
        Integer FilterIndex;
        const char16_t* Answer;
        const char16_t* Expected;
    } cases[] = {
        {u"*.mib", 1, u"/c/plant", u"/c/plant.mib"},
        {u"mib", 2, u"/c/plant", u"/c/plant.csv"},  // the file type picked wins
        {u".mib", 3, u"/c/plant", u"/c/plant.mib"},  // "*.*" names no extension
        {u"", 2, u"/c/plant", u"/c/plant"},  // no default extension: nothing added
        {u"mib", 2, u"/c/plant.txt", u"/c/plant.txt"},
        {u"mib", 1, u"/c.d/plant", u"/c.d/plant.mib"},  // a dot in the folder is no extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Answer) + " " + StringToUtf8(c.DefaultExt) + " " + std::to_string(c.FilterIndex));
        // A new dialog without an owner for each case, so no name or index is carried over from
        // the one before.
        TSaveDialog save(nullptr);
        save.Filter = u"Management Information Base (*.mib)|*.mib|CSV (*.csv)|*.csv;*.txt|All files (*.*)|*.*";
        save.FilterIndex = c.FilterIndex;
        save.DefaultExt = c.DefaultExt;
        h.AnswerFileDialog(c.Answer);
        ASSERT_TRUE(save.Execute());
        EXPECT_EQ(save.FileName, c.Expected);
        EXPECT_EQ(save.FilterIndex, c.FilterIndex);
        EXPECT_EQ(h.FileDialogsShown().back().FilterIndex, c.FilterIndex);
    }
}

TEST_F(MenusAndDialogs, ASaveDialogReturnsTheChosenNameWithTheDefaultExtension)
{
    auto* save = new TSaveDialog(form);
    save->Title = u"Save MIB";
    save->InitialDir = u"/configs";
    save->Filter = u"Management Information Base (*.mib)|*.mib|All files (*.*)|*.*";
    save->DefaultExt = u"*.mib";
    save->Options |= ofOverwritePrompt;
    h.AnswerFileDialog(u"/configs/plant");
    ASSERT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName, u"/configs/plant.mib") << "\"*.mib\" gives \".mib\", not \".*.mib\"";
    ASSERT_EQ(h.FileDialogsShown().size(), 1u);
    // Refers to the first request in the harness's list and is read before the next Execute can
    // add another.
    const TFileDialogRequest& r = h.FileDialogsShown()[0];
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.InitialDir, u"/configs");
    EXPECT_TRUE(r.Options & ofOverwritePrompt);
    h.AnswerFileDialog(u"/configs/plant.txt");
    ASSERT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName, u"/configs/plant.txt") << "a name with an extension stays";
    h.AnswerFileDialog(u"");
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(save->FileName, u"/configs/plant.txt") << "cancel changes nothing";
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // The index counts pairs from 1, so 2 is the last pair of this filter and 3 lies past its end.
    EXPECT_EQ(FilterPatterns(save->Filter, 2), u"*.*");
    EXPECT_EQ(FilterPatterns(save->Filter, 3), u"");
}

TEST_F(MenusAndDialogs, AnOpenDialogWithoutAnAnswerFails)
{
    TOpenDialog open(nullptr);
    // The failure leaves the dialog usable: the same object succeeds below once there is an
    // answer.
    EXPECT_THROW(open.Execute(), EInvalidOperation);
    open.Title = u"Open a configuration";
    open.FileName = u"/data/old.csv";
    open.Options |= ofFileMustExist;
    h.AnswerFileDialog(u"/data/in.csv");
    EXPECT_TRUE(open.Execute());
    // The last request is taken, so it doesn't matter whether the failed call left one too.
    const TFileDialogRequest& r = h.FileDialogsShown().back();
    EXPECT_FALSE(r.Save);
    EXPECT_EQ(r.Title, u"Open a configuration");
    EXPECT_EQ(r.FileName, u"/data/old.csv") << "the proposed name goes to the display";
    EXPECT_TRUE(r.Options & ofFileMustExist);
    EXPECT_EQ(open.FileName, u"/data/in.csv");
    EXPECT_EQ(open.Files, (std::vector<String>{u"/data/in.csv"}));
}

// A dialog that names no folder opens where the last dialog of the session chose a file, else in
// the current folder; one that names a folder (its own, or its proposed name's) opens there.
TEST_F(MenusAndDialogs, ADialogNamingNoFolderOpensWhereTheLastChoiceWasElseInTheCurrentFolder)
{
    const String current = Utf8ToString(std::filesystem::current_path().string());
    struct Step {
        bool Save;
        const char16_t* InitialDir;
        const char16_t* FileName;
        const char16_t* Answer;  // "" cancels
        // A String, unlike the literals beside it, because the first row needs the current folder,
        // which is known only at run time.
        String Opens;  // the folder the display is asked to open in
    } steps[] = {
        {false, u"", u"", u"/data/eds/a.eds", current},  // nothing chosen yet in this session
        {false, u"", u"", u"", u"/data/eds"},
        {false, u"", u"", u"/data/eds/b.eds", u"/data/eds"},  // a cancel forgets nothing
        {false, u"/own", u"", u"/other/c.eds", u"/own"},  // a folder of its own wins, and its choice counts
        {true, u"", u"plant.xml", u"/saved/plant.xml", u"/other"},  // a bare name has no folder; saving counts
        {false, u"", u"/proposed/d.eds", u"/proposed/d.eds", u""},  // the proposed name's folder: the display's
        {false, u"", u"", u"/e.eds", u"/proposed"},
        {false, u"", u"", u"", u"/"},  // a file in the root folder
    };
    // The order of the steps matters, as each starts from the folder the earlier ones left.
    // Choosing /other/c.eds in a dialog opened in /own makes the save dialog after it open in
    // /other, and choosing /proposed/d.eds makes the next one open in /proposed.
    for (const Step& s : steps) {
        SCOPED_TRACE(StringToUtf8(s.Answer) + " after " + std::to_string(h.FileDialogsShown().size()) + " dialogs");
        // A new dialog for each step, so the folder has to be remembered outside the dialog that
        // chose it.
        std::unique_ptr<TOpenDialog> d(s.Save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
        d->InitialDir = s.InitialDir;
        d->FileName = s.FileName;
        h.AnswerFileDialog(s.Answer);
        EXPECT_EQ(d->Execute(), *s.Answer != 0);
        EXPECT_EQ(StringToUtf8(h.FileDialogsShown().back().InitialDir), StringToUtf8(s.Opens));
    }
}

}  // namespace
}  // namespace gw::test
