// Tests of the GSDML file name window: the names built from the user part on the day the
// program started, refusals, layout and texts in two languages, and a picture of it.
#include "core/profinet_file_name_window.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/file_dialogs.h"
#include "tests/core/program_fixture.h"
#include "tests/support/wall_clock.h"

#include <iostream>

namespace gw::test {
namespace {

// Drives the name window by the route a user takes: the main window's step button opens it, its OK
// button judges the text, and the save dialog follows an accepted name. Start must have run first,
// because main and FProfinetFileName are used without a null check.
class ProfinetFileNameTest : public ProgramFixture {
protected:
    // Shows the name window through the main window's step, types User, presses OK and
    // cancels the save dialog that follows an accepted name. The built name, or "stays open".
    std::string Name_For(const String& User, String& Before)
    {
        std::string outcome = "stays open";
        // Queued before the button is clicked: the window is modal, so Btn_Click returns only once
        // it has closed. The handler therefore runs inside this call, and what it captures by
        // reference is still alive.
        h.AnswerModal(u"TFProfinetFileName", [&](TCustomForm& Form) {
            Before = FProfinetFileName->E_XML_User->Text();
            FProfinetFileName->E_XML_User->SetText(User);
            h.Click(FProfinetFileName->Btn_OK);
            // The save dialog's answer is queued only for an accepted name. After a refusal no
            // dialog would take it, and the caller's check that no answers are pending would fail.
            if (Form.ModalResult == mrOk) {
                outcome = StringToUtf8(FProfinetFileName->Name_File_XML);
                h.AnswerFileDialog(u"");
            }
            // A refusal leaves ModalResult at mrNone, which keeps a modal window open; cancelling
            // it here lets Btn_Click return.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        // The harness's list grows over the whole test, so only a count taken before the click
        // tells whether this call opened a dialog.
        const std::size_t dialogs = h.FileDialogsShown().size();
        main->Btn_Click(main->Btn_PROFINET_XML);
        // The writer is asked with the name built, or not at all.
        if (h.FileDialogsShown().size() > dialogs)
            EXPECT_EQ(StringToUtf8(h.FileDialogsShown().back().FileName), outcome);
        else
            EXPECT_EQ(outcome, "stays open");
        return outcome;
    }
};

TEST_F(ProfinetFileNameTest, TheUserPartJoinsWithOneUnderscoreOnTheStartDay)
{
    // Started a second before midnight, used after it: the name keeps the day of the start.
    FixedWallClock clock(EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59, 0));
    // The configuration folder and the settings that name it must both exist before Start, which
    // reads them to reopen the last configuration.
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    clock.Set(EncodeDate(2024, 3, 6) + EncodeTime(0, 0, 1, 0));
    EXPECT_EQ(FProfinetFileName->L_XML_Fix2->Caption(), u"-20240305.xml");
    const std::string front = "GSDML-V2.31-Quorda-GW52814";
    const std::string date = "-20240305.xml";
    // An underscore is added unless the typed text already begins with one: "x" and "_x" both give
    // "_x", while "__x" keeps its two. Text of spaces alone counts as empty, yet the spaces of " x
    // " are kept, giving "_ x ".
    struct Case {
        const char16_t* typed;
        std::string name;  // empty: refused with text 912
    } const cases[] = {
        {u"", front + date},
        {u"   ", front + date},
        {u"x", front + "_x" + date},
        {u"_x", front + "_x" + date},
        {u" x ", front + "_ x " + date},
        {u"__x", front + "__x" + date},
        {u"Linea 2 \u00C4", front + "_Linea 2 \xC3\x84" + date},
        {u"a/b", ""},
        {u"a\\b", ""},
        {u"..\\..\\x", ""},
        {u"a\tb", ""},
        {u"\u0085", ""},
    };
    String previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.typed));
        const std::size_t messages = h.MessagesShown().size();
        // The message box appears while OK is being clicked inside Name_For, so its answer has to
        // be waiting by then.
        if (c.name.empty())
            h.AnswerMessage(u"Error! The User part cannot hold \"/\", \"\\\" or control characters", mrOk);
        String before;
        EXPECT_EQ(Name_For(c.typed, before), c.name.empty() ? "stays open" : c.name);
        EXPECT_EQ(h.MessagesShown().size() - messages, c.name.empty() ? 1u : 0u);
        EXPECT_EQ(h.PendingAnswers(), 0u);
        // The typed part stays from one showing to the next.
        EXPECT_EQ(before, previous);
        // Refused text is remembered as well: after "a/b" is refused and the window cancelled, the
        // next showing starts with "a/b".
        previous = c.typed;
    }
}

TEST_F(ProfinetFileNameTest, CreatedAtStartLaidOutAndRelabelledOnALanguageChange)
{
    // A quarter of a day is 06:00, so the start is not at a whole date and the name must still
    // show 19991231.
    FixedWallClock clock(EncodeDate(1999, 12, 31) + 0.25);
    // The file is in place before Start but not selected, so the first check of the texts still
    // sees the built-in English ones. STR900 to STR910 follow the order in which the texts lambda
    // reads them.
    Write_Language("Deutsch",
                   "STR900 = GSDML-Dateiname\nSTR901 = GSDML-Datei anlegen\nSTR902 = Ja\nSTR903 = Abbruch\n"
                   "STR904 = Namen w\xC3\xA4hlen\nSTR905 = Fest 1\nSTR906 = Frei\nSTR907 = Fest 2\n"
                   "STR908 = Freier Teil\nSTR909 = Speichern\nSTR910 = Verlassen\n");
    Start();
    TFProfinetFileName* form = FProfinetFileName;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(main->Window(pwProfinetFileName), form);
    EXPECT_EQ(form->ClientWidth(), 540);
    EXPECT_EQ(form->ClientHeight(), 205);
    EXPECT_EQ(form->P_Title->Height(), 69);
    EXPECT_EQ(form->P_Button->Height(), 40);
    EXPECT_EQ(form->L_SW_Code->Caption(), u"CF52818");
    EXPECT_EQ(form->L_XML_Fix1->Caption(), u"GSDML-V2.31-Quorda-GW52814");
    EXPECT_EQ(form->L_XML_Fix2->Caption(), u"-19991231.xml");
    // Three columns start at 16, 179 and 447. The edit is 267 wide, so it ends at 446, just before
    // the last fixed part.
    struct Place {
        TControl* control;
        Integer left, top;
    } const places[] = {
        {form->Label1, 16, 70},       {form->Label2, 16, 107},  {form->L_XML_Fix1, 16, 126},  {form->Label4, 179, 107},
        {form->E_XML_User, 179, 123}, {form->Label5, 447, 107}, {form->L_XML_Fix2, 447, 126},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(StringToUtf8(p.control->Name()));
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
    }
    EXPECT_EQ(form->E_XML_User->Width(), 267);

    // Caption, then the texts in the order of their numbers, then the hints.
    const auto texts = [form] {
        return std::vector<String>{
            form->Caption(),         form->L_SW_Desc->Caption(), form->Btn_OK->Caption(), form->Btn_Cancel->Caption(),
            form->Label1->Caption(), form->Label2->Caption(),    form->Label4->Caption(), form->Label5->Caption(),
            form->E_XML_User->Hint,  form->Btn_OK->Hint,         form->Btn_Cancel->Hint};
    };
    EXPECT_EQ(texts(),
              (std::vector<String>{u"PROFINET XML File Name", u"Create the PROFINET XML GSD File", u"OK", u"Cancel",
                                   u"Select the PROFINET XML File Name", u"Fixed Part", u"User Part", u"Fixed Part",
                                   u"Insert here the User part of GSDML file", u"Confirm and save the GSDML File",
                                   u"Exit without save the GSDML File"}));
    const std::filesystem::path file = picturePath("profinet_file_name_window.png");
    form->Show();
    h.ProcessMessages();
    h.SavePng(form, Path(file));
    form->Hide();
    // file_size throws when the file does not exist, so a picture that was not written fails the
    // test too.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::cout << "picture: " << file.string() << "\n";

    // The name is set first because Load_Language picks the file by it; Change_Language then
    // relabels the existing windows, so form stays valid.
    ProgramState.Language_Name = u"Deutsch";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_EQ(texts(),
              (std::vector<String>{u"GSDML-Dateiname", u"GSDML-Datei anlegen", u"Ja", u"Abbruch", u"Namen w\u00E4hlen",
                                   u"Fest 1", u"Frei", u"Fest 2", u"Freier Teil", u"Speichern", u"Verlassen"}));
    // The fixed parts are no texts of a language.
    EXPECT_EQ(form->L_XML_Fix1->Caption(), u"GSDML-V2.31-Quorda-GW52814");
    EXPECT_EQ(form->L_XML_Fix2->Caption(), u"-19991231.xml");
}

TEST(ProfinetFileName, NamePartsAsFunctions)
{
    EXPECT_EQ(GSDML_Name_Date(EncodeDate(2024, 3, 5)), u"-20240305.xml");
    // The year is padded to four digits, 987 becoming 0987, and month and day to two.
    EXPECT_EQ(GSDML_Name_Date(EncodeDate(987, 1, 2)), u"-09870102.xml");
    // 0.99 of a day is about 23:45; the time is cut off, not rounded up to the next day.
    EXPECT_EQ(GSDML_Name_Date(EncodeDate(2024, 12, 31) + 0.99), u"-20241231.xml");
    // The first character is a space, not an underscore, so one is still added in front: "_ _y".
    EXPECT_EQ(GSDML_File_Name(u" _y", u"-d.xml"), u"GSDML-V2.31-Quorda-GW52814_ _y-d.xml");
    EXPECT_TRUE(GSDML_User_Part_Allowed(u"a.b c_d-\u00E9"));
    // U+007F is a control character although it lies above the printable ASCII range, so a test
    // for codes below the space would miss it.
    EXPECT_FALSE(GSDML_User_Part_Allowed(u"\u007F"));
}

}  // namespace
}  // namespace gw::test
