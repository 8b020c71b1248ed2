// Tests of the New and Open configuration windows as the main window's steps run them.
#include "core/new_project_window.h"
#include "core/open_conf_window.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "tests/core/program_fixture.h"

#include <cerrno>
#include <cstring>

namespace gw::test {
namespace {

using ConfWindowsTest = ProgramFixture;

// One name typed into the New window and the box it must bring up. The null refusal doubles as the
// success flag: the test branches on it both inside the window's handler and after the click.
struct NewCase {
    const char16_t* name;
    const char* refusal;  // nullptr: created
};

// All cases run in one program over one PROJECTS folder, so a name wrongly accepted early on would
// also upset the entry count at the end. The only name that may create anything stands last.
TEST_F(ConfWindowsTest, NewCreatesAValidNameAndRefusesTheOthers)
{
    // Both entries must exist before the cases run: "Alpha" is the duplicate folder and "Readme" a
    // plain file of that name, which has to be refused with the same "already exists" text.
    Make_Conf("Alpha");
    writeBytes(dir / "PROJECTS" / "Readme", "kept");
    Start();
    // "ALPHA" is refused although the disk holds only "Alpha", so names are compared without
    // regard to letter case. The empty name has a text of its own, with a capital P in "Project",
    // and the exact comparison below tells it from the others.
    const NewCase cases[] = {
        {u"", "Error! Name Project is not valid"},
        {u"Alpha", "Error! Name project is not valid because directory already exists"},
        {u"ALPHA", "Error! Name project is not valid because directory already exists"},
        {u"Readme", "Error! Name project is not valid because directory already exists"},
        {u"a/b", "Error! Name project is not valid"},
        {u"Alpha\\b", "Error! Name project is not valid"},
        {u"..", "Error! Name project is not valid"},
        {u".hidden", "Error! Name project is not valid"},
        {u"bad:name", "Error! Name project is not valid"},
        {u"trailing ", "Error! Name project is not valid"},
        {u"Anlage S\u00FCd 1", nullptr},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.name));
        std::string outcome;
        // The handler is registered before the click that opens the window, because it runs while
        // that click is still in progress; this is also why it may capture the loop's locals by
        // reference.
        h.AnswerModal(u"TFNew_Project", [&](TCustomForm& Form) {
            EXPECT_EQ(FNew_Project->E_New_Proj->Text(), u"");  // emptied each time it is shown
            FNew_Project->E_New_Proj->SetText(c.name);
            // Queued only for a refused name: for a valid one no box appears, and the unused
            // answer would fail the PendingAnswers check.
            if (c.refusal) h.AnswerMessage(S(c.refusal), mrOk);
            h.Click(FNew_Project->Btn_OK);
            // Taken before the next line overwrites ModalResult, or a window that stayed open
            // could not be told from one that was cancelled.
            outcome = Form.ModalResult == mrOk ? "created" : "stays open";
            // A refusal leaves ModalResult at mrNone, and the modal window ends only once it is
            // set, so the handler cancels it to let the outer click return.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        h.Click(main->Btn_New);
        // Zero proves that the window and, for a refused name, its box really appeared; otherwise
        // the checks inside the handler could be skipped unnoticed.
        EXPECT_EQ(h.PendingAnswers(), 0u);
        if (c.refusal) {
            EXPECT_EQ(outcome, "stays open");
            // ASSERT rather than EXPECT, since back() on an empty list is undefined.
            ASSERT_FALSE(h.MessagesShown().empty());
            EXPECT_EQ(h.MessagesShown().back(), S(c.refusal));  // exactly this text
        } else {
            EXPECT_EQ(outcome, "created");
            // The UTF-8 literal is split after \xBC because a hex escape takes every hex digit
            // that follows: the "d" of the name would otherwise be read as part of it.
            const String folder = Path(Conf("Anlage S\xC3\xBC"
                                            "d 1"));
            EXPECT_TRUE(std::filesystem::is_directory(Conf("Anlage S\xC3\xBC"
                                                           "d 1") /
                                                      "bin"));
            EXPECT_EQ(ProgramState.Opened_Conf_Dir, folder);
            EXPECT_EQ(ProgramState.Opened_Conf_Name, c.name);
            EXPECT_EQ(ProgramState.Path_PDO_CANopen, folder + u"/PDO_CANopen.xml");
            EXPECT_EQ(main->L_Name_Conf->Caption(), u"Opened Configuration of the Converter : ");
            EXPECT_EQ(main->L_Name_Conf_L2->Caption(), c.name);
        }
    }
    // Nothing but the one new configuration and its bin was created; the file is as it was.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "PROJECTS"), {}), 3);
    // The three entries counted are Alpha, Readme and the new configuration.
    EXPECT_EQ(readBytes(dir / "PROJECTS" / "Readme"), "kept");
}

// The second half depends on the first: "plant" must be open already for Cancel to have something
// to leave alone.
TEST_F(ConfWindowsTest, EnterInTheNameFieldConfirmsAndCancelChangesNothing)
{
    Start();
    h.AnswerModal(u"TFNew_Project", [this](TCustomForm&) {
        // The click puts the keyboard focus in the field, so that the typed text and Enter go
        // there.
        h.Click(FNew_Project->E_New_Proj);
        h.Type(u"plant");
        h.Press(VK_RETURN);
    });
    h.Click(main->Btn_New);
    EXPECT_TRUE(std::filesystem::is_directory(Conf("plant")));
    EXPECT_EQ(ProgramState.Opened_Conf_Name, u"plant");

    h.AnswerModal(u"TFNew_Project", [this](TCustomForm&) {
        // The name is valid and unused, so only Cancel can be what keeps its folder from being
        // made.
        FNew_Project->E_New_Proj->SetText(u"other");
        h.Click(FNew_Project->Btn_Cancel);
    });
    h.Click(main->Btn_New);
    EXPECT_FALSE(std::filesystem::exists(Conf("other")));
    EXPECT_EQ(ProgramState.Opened_Conf_Name, u"plant");
}

// A valid name whose folder the system refuses (PROJECTS gone or not writable, as in a program
// folder installed read-only) said only that the name was not valid, whatever name was tried:
// the box now says where the folder could not be made and why, after the same text.
TEST_F(ConfWindowsTest, ANewFolderTheSystemRefusesIsNamedWithTheReason)
{
    struct FolderCase {
        const char* label;
        String name;
        int error;  // the system's reason, said in its own words
    };
    // 128 letters of two bytes each: one byte more than a folder name may hold.
    const FolderCase cases[] = {
        {"PROJECTS not writable", u"Plant", EACCES},
        {"PROJECTS gone", u"Plant", ENOENT},
        {"a name longer than a folder name may be", String(128, u'\u00E4'), ENAMETOOLONG},
    };
    Start();
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string label = c.label;
        // Each case starts from a present, writable PROJECTS, because the one before may have left
        // it read-only or removed it.
        std::filesystem::create_directories(dir / "PROJECTS");
        std::filesystem::permissions(dir / "PROJECTS", std::filesystem::perms::all);
        // This remove takes only an empty folder and throws otherwise; PROJECTS is empty here
        // because no case manages to create anything in it.
        if (label == "PROJECTS gone") std::filesystem::remove(dir / "PROJECTS");
        // Read and search without write: the folder can still be listed, but making an entry in it
        // fails with EACCES.
        if (label == "PROJECTS not writable")
            std::filesystem::permissions(dir / "PROJECTS",
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
        const std::string expected = "Error! Name project is not valid\n\nThe folder could not be created in \"" +
            StringToUtf8(ProgramState.Projects_Dir) + "\": " + std::strerror(c.error);
        // Permission bits do not hold back root, so a run as root would create the folder after
        // all; the click therefore goes through AsUnprivileged.
        AsUnprivileged([&] {
            h.AnswerModal(u"TFNew_Project", [&](TCustomForm& Form) {
                FNew_Project->E_New_Proj->SetText(c.name);
                // Only the start of the text is given to match the box; the folder and the reason
                // are checked in the full comparison further down.
                h.AnswerMessage(u"Error! Name project is not valid", mrOk);
                h.Click(FNew_Project->Btn_OK);
                EXPECT_EQ(Form.ModalResult, mrNone);  // the window stays open for another name
                Form.ModalResult = mrCancel;
            });
            h.Click(main->Btn_New);
        });
        EXPECT_EQ(h.PendingAnswers(), 0u);
        ASSERT_FALSE(h.MessagesShown().empty());
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), expected);
        EXPECT_FALSE(ProgramState.Conf_Opened());
    }
    std::filesystem::permissions(dir / "PROJECTS", std::filesystem::perms::all);
}

// The main window names the open configuration as it was typed: a "&" in the name is part of it,
// not the mark of an accelerator that the label would hide (showing "R&D" as "RD").
TEST_F(ConfWindowsTest, TheMainWindowShowsANameWithAmpersandsAsItStands)
{
    Start();
    for (const char16_t* name : {u"R&D", u"A&&B", u"Tom & Jerry", u"&"}) {
        SCOPED_TRACE(StringToUtf8(name));
        h.AnswerModal(u"TFNew_Project", [&](TCustomForm&) {
            FNew_Project->E_New_Proj->SetText(name);
            h.Click(FNew_Project->Btn_OK);
        });
        h.Click(main->Btn_New);
        ASSERT_EQ(ProgramState.Opened_Conf_Name, name);
        // The label sizes itself to the text it draws.
        TCanvas measure;
        // The width depends on the font, so the measuring canvas needs the label's own. TextExtent
        // counts every character: were "A&&B" drawn as "A&B", the label would come out narrower
        // than measured.
        measure.Font()->Assign(main->L_Name_Conf_L2->Font());
        EXPECT_EQ(main->L_Name_Conf_L2->Width(), measure.TextExtent(name).cx);
    }
}

// One run of the Open window: what is on disk and in the settings file, what the list must then
// show, what the user does and what is open afterwards. The indexes count from 0 in listed, and a
// preselected of -1 means no selection.
struct OpenCase {
    const char* label;
    std::vector<std::string> folders;
    const char16_t* openAtStart;  // the settings file's configuration (empty: none)
    std::vector<String> listed;
    Integer preselected;
    Integer clicked;  // the entry clicked before OK, -1: none
    bool cancel;
    const char16_t* openAfter;  // empty: none open
};

TEST_F(ConfWindowsTest, OpenListsPreselectsAndOpens)
{
    // In the first case the settings say "ALPHA" and the folder is "Alpha": entry 0 is
    // preselected, and after OK the name has the folder's spelling. The folders are given out of
    // order so that the order of the list is tested too.
    const OpenCase cases[] = {
        {"the open one preselected, letter case aside",
         {"beta", "Alpha", "gamma"},
         u"ALPHA",
         {u"Alpha", u"beta", u"gamma"},
         0,
         -1,
         false,
         u"Alpha"},
        {"none open: the first", {"beta", "Alpha"}, u"", {u"Alpha", u"beta"}, 0, -1, false, u"Alpha"},
        {"another one clicked",
         {"beta", "Alpha", "gamma"},
         u"beta",
         {u"Alpha", u"beta", u"gamma"},
         1,
         2,
         false,
         u"gamma"},
        {"cancel keeps the open one", {"beta", "Alpha"}, u"beta", {u"Alpha", u"beta"}, 1, 0, true, u"beta"},
        {"empty PROJECTS: none open after OK", {}, u"", {}, -1, -1, false, u""},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case has its own folder, harness and program, since the configuration open at the
        // start comes from the settings file.
        ScratchDir each("core-open");
        THarness harness;
        for (const std::string& f : c.folders) std::filesystem::create_directories(each / "PROJECTS" / f);
        // Neither a hidden folder nor a file is a configuration.
        std::filesystem::create_directories(each / "PROJECTS" / ".hidden");
        writeBytes(each / "PROJECTS" / "file.xml", "<x/>");
        // Written before Create_Program so that the program finds it when it starts.
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>" + StringToUtf8(c.openAtStart) +
                       "</projectname></lastproj></Conf_Settings>");
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        m->Show();
        harness.AnswerModal(u"TFOpenConf", [&](TCustomForm& Form) {
            std::vector<String> items;
            for (Integer i = 0; i < FOpenConf->ListBox1->Count(); ++i)
                items.push_back(FOpenConf->ListBox1->Items()->Strings(i));
            EXPECT_EQ(items, c.listed);
            EXPECT_EQ(FOpenConf->ListBox1->ItemIndex(), c.preselected);
            if (c.clicked >= 0) {
                // The rectangle is asked for while the window is up, and the small offsets put the
                // click inside the row instead of on its edge.
                TRect r = FOpenConf->ListBox1->ItemRect(c.clicked);
                harness.Click(FOpenConf->ListBox1, {r.Left + 4, r.Top + 2});
            }
            harness.Click(c.cancel ? FOpenConf->Btn_Cancel : FOpenConf->Btn_OK);
            // OK closes this window even when the list is empty, unlike the New window, which
            // stays open on a refused name.
            EXPECT_NE(Form.ModalResult, mrNone);
        });
        harness.Click(m->Btn_Open);
        EXPECT_EQ(harness.PendingAnswers(), 0u);
        const String after = c.openAfter;
        EXPECT_EQ(ProgramState.Conf_Opened(), !after.empty());
        if (after.empty()) {
            EXPECT_EQ(m->L_Name_Conf->Caption(), u"None Configuration Opened ");
            // With nothing open, the EtherNet/IP button must answer with this box; the queued
            // answer being used up shows that it did.
            harness.AnswerMessage(u"Error! Project not Valid", mrOk);
            harness.Click(m->Btn_EtherNetIP_Access);
            EXPECT_EQ(harness.PendingAnswers(), 0u);
        } else {
            EXPECT_EQ(ProgramState.Opened_Conf_Dir, Path(each / "PROJECTS" / StringToUtf8(after)));
            EXPECT_EQ(ProgramState.Path_ParGen, Path(each / "PROJECTS" / StringToUtf8(after) / "ParGen.xml"));
            EXPECT_EQ(m->L_Name_Conf_L2->Caption(), c.cancel ? String(c.openAtStart) : after);
        }
    }
}

// A folder that went away between the list and OK closed the open configuration without a word:
// the user is told which one could not be opened, and the open one stays open under its name,
// which the settings file then keeps.
TEST_F(ConfWindowsTest, AFolderGoneBeforeOkIsNamedInAnErrorAndTheOpenOneStays)
{
    struct TCase {
        const char* label;
        Integer clicked;  // the entry clicked before OK, -1: the preselected open one
        const char* removed;
    };
    // In the first case beta is open, entry 0 (Alpha) is clicked and its folder removed, so the
    // error names Alpha. In the second the error names beta itself, which still stays open
    // although its folder is gone.
    const TCase cases[] = {
        {"another one chosen, then removed", 0, "Alpha"},
        {"the open one itself removed", -1, "beta"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir each("core-open-gone");
        THarness harness;
        for (const char* f : {"Alpha", "beta"}) std::filesystem::create_directories(each / "PROJECTS" / f);
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>beta</projectname></lastproj></Conf_Settings>");
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        m->Show();
        harness.AnswerModal(u"TFOpenConf", [&](TCustomForm&) {
            if (c.clicked >= 0) {
                TRect r = FOpenConf->ListBox1->ItemRect(c.clicked);
                harness.Click(FOpenConf->ListBox1, {r.Left + 4, r.Top + 2});
            }
            // Removed after the list was filled and the entry chosen but before OK, the only
            // moment at which the list and the disk disagree.
            std::filesystem::remove_all(each / "PROJECTS" / c.removed);
            harness.Click(FOpenConf->Btn_OK);
        });
        const String projects = Path(each / "PROJECTS");
        const String error = u"Error! Project not Valid\n\nThe configuration \"" + S(c.removed) +
            u"\" could not be opened: its folder is not in \"" + projects + u"\".";
        harness.AnswerMessage(error, mrOk);
        harness.Click(m->Btn_Open);
        EXPECT_EQ(harness.PendingAnswers(), 0u);
        // Exactly one box: a second one, or none, would stop the test here, before back() is used.
        ASSERT_EQ(harness.MessagesShown().size(), 1u);
        EXPECT_EQ(harness.MessagesShown().back(), error);
        EXPECT_EQ(ProgramState.Opened_Conf_Name, u"beta");
        EXPECT_EQ(ProgramState.Opened_Conf_Dir, projects + u"/beta");
        EXPECT_EQ(ProgramState.Path_ParGen, projects + u"/beta/ParGen.xml");
        EXPECT_EQ(m->L_Name_Conf_L2->Caption(), u"beta");
        // The program is closed first so that the file is read after anything it writes on the way
        // out.
        m->Close();
        EXPECT_NE(readBytes(each / "Plenator.xml").find("<projectname>beta</projectname>"), std::string::npos);
    }
}

// The list has the keyboard: the arrows choose and Enter opens, as OK does; Escape cancels.
TEST_F(ConfWindowsTest, EnterInTheOpenListOpensTheEntryChosenWithTheArrows)
{
    // The last key must be Enter or Escape, because the expected modal result is worked out from
    // it.
    struct TCase {
        const char* label;
        std::vector<Word> keys;
        const char16_t* openAfter;
    };
    // beta is entry 1 of Alpha, beta, gamma, so Down reaches gamma and Up reaches Alpha. With
    // Escape the move to gamma is dropped and beta stays open.
    const TCase cases[] = {
        {"Enter on the preselected one", {VK_RETURN}, u"beta"},
        {"Down, then Enter", {VK_DOWN, VK_RETURN}, u"gamma"},
        {"Up, then Enter", {VK_UP, VK_RETURN}, u"Alpha"},
        {"Down, then Escape", {VK_DOWN, VK_ESCAPE}, u"beta"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir each("core-open-keys");
        THarness harness;
        for (const char* f : {"Alpha", "beta", "gamma"}) std::filesystem::create_directories(each / "PROJECTS" / f);
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>beta</projectname></lastproj></Conf_Settings>");
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        m->Show();
        TModalResult result = mrNone;
        harness.AnswerModal(u"TFOpenConf", [&](TCustomForm& Form) {
            // Lets pending messages run first, so that the focus has settled before it is checked
            // and the keys are sent.
            harness.ProcessMessages();
            EXPECT_TRUE(FOpenConf->ListBox1->Focused());
            for (const Word key : c.keys) harness.Press(key);
            result = Form.ModalResult;
            // Ends a window that no key closed, so that the test fails on the saved mrNone instead
            // of waiting forever.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrAbort;
        });
        harness.Click(m->Btn_Open);
        EXPECT_EQ(result, c.keys.back() == VK_RETURN ? mrOk : mrCancel);
        EXPECT_EQ(ProgramState.Opened_Conf_Name, c.openAfter);
    }
}

}  // namespace
}  // namespace gw::test
