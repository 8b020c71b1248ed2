// Tests of start-up, the main window's layout and texts, the language switch, the update timer,
// the links and closing.
#include "core/main_window.h"

#include "core/about_window.h"
#include "core/boot_window.h"
#include "core/new_project_window.h"
#include "core/open_conf_window.h"
#include "core/par_gen_window.h"
#include "core/soft_options_window.h"
#include "imagebutton/img_button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_view.h"
#include "platform/controls/shape.h"
#include "platform/runtime/convert.h"
#include "platform/ui/timer.h"
#include "tests/core/program_fixture.h"
#include "tests/support/loopback_http.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace gw::test {
namespace {

using MainWindowTest = ProgramFixture;

TEST_F(MainWindowTest, StartsWithoutASettingsFileInEnglishWithNothingOpen)
{
    ProgramState.Device_IP_Address = u"stale";
    ProgramState.Language_Name = u"stale";
    Start();
    const TProgramState& s = ProgramState;
    EXPECT_EQ(s.Exe_Dir, Path(dir.path()));
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / folder)) << folder;
    EXPECT_EQ(s.Language_Name, u"English");
    EXPECT_FALSE(s.Conf_Opened());
    EXPECT_EQ(s.Opened_Conf_Name, u"");
    EXPECT_EQ(s.Path_ParGen, u"");
    EXPECT_EQ(s.Device_IP_Address, u"192.168.2.205");
    EXPECT_FALSE(main->Timer_Update->Enabled());
    EXPECT_EQ(main->L_Name_Conf->Caption(), u"None Configuration Opened ");
    EXPECT_EQ(main->L_Name_Conf_L2->Caption(), u"Use Step1 to open or create new configuration");
    EXPECT_EQ(main->Caption(), u"QuordaGate - Configurator CF52818 - RarudUra/ZU Vidira / Ethernet ");
    EXPECT_EQ(main->L_SW_Code->Caption(), u"CF52818");
    EXPECT_EQ(main->L_SW_Desc->Caption(), u"RarudUra/ZU Vidira / Ethernet - Converter");
    EXPECT_FALSE(main->LL_Update->Visible());
    // Nothing is written until the window closes.
    EXPECT_FALSE(std::filesystem::exists(dir / "Plenator.xml"));
}

// Each case writes the same settings file, which names Plant, and varies only the folder under
// PROJECTS. The program is built anew each time, because the decision to reopen is made during
// start-up.
TEST_F(MainWindowTest, TheLastConfigurationReopensOnlyWhenItsFolderIsThere)
{
    struct Case {
        const char* folder;  // nullptr: deleted
        bool open;
    };
    // The third case differs from the name in the settings only by its capitals. It still opens,
    // and the two names then part: Opened_Conf_Dir ends in PLANT as on the disk, while
    // Opened_Conf_Name stays Plant as read from the file.
    for (const Case& c : {Case{nullptr, false}, Case{"Plant", true}, Case{"PLANT", true}}) {
        ScratchDir each("core-program-reopen");
        // Declared after the directory, so it is destroyed before it: the harness of one pass is
        // gone before that pass's files are.
        THarness harness;
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                   "</Conf_Settings>");
        if (c.folder) std::filesystem::create_directories(each / "PROJECTS" / c.folder);
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        const TProgramState& s = ProgramState;
        SCOPED_TRACE(c.folder ? c.folder : "deleted");
        EXPECT_EQ(s.Conf_Opened(), c.open);
        // A name alone does not mean that something is open. With the folder deleted the name is
        // still Plant, so code that needs an open configuration has to ask Conf_Opened() and not
        // test the name for being empty.
        EXPECT_EQ(s.Opened_Conf_Name, u"Plant");  // kept as read either way
        if (c.open) {
            const String folder = Path(each / "PROJECTS" / c.folder);
            EXPECT_EQ(s.Opened_Conf_Dir, folder);
            EXPECT_EQ(s.Path_ParGen, folder + u"/ParGen.xml");
            EXPECT_EQ(m->L_Name_Conf->Caption(), u"Opened Configuration of the Converter : ");
            EXPECT_EQ(m->L_Name_Conf_L2->Caption(), u"Plant");
        } else {
            EXPECT_EQ(m->L_Name_Conf->Caption(), u"None Configuration Opened ");
            // Every step but New, Open, Information, Options and Close refuses.
            harness.AnswerMessage(u"Error! Project not Valid", mrOk);
            m->Show();
            harness.Click(m->Btn_Prm_Gen);
            // The answer was queued before the click and is used up only when the matching message
            // appears. None left over therefore shows that the button refused with that error.
            EXPECT_EQ(harness.PendingAnswers(), 0u);
        }
    }
}

TEST_F(MainWindowTest, ClientAreaAndTheVisibleStepsOfThisModel)
{
    Start();
    EXPECT_EQ(main->ClientWidth(), 694);
    EXPECT_EQ(main->ClientHeight(), 396);
    struct Shown {
        TImgButton* button;
        TRect bounds;
        // Empty for the three buttons of 50 by 50, whose caption is then not compared. Their hint
        // is still required.
        const char16_t* caption;
    };
    const Shown shown[] = {
        {main->Btn_New, Bounds(80, 112, 170, 36), u"New Configuration"},
        {main->Btn_Open, Bounds(258, 112, 170, 36), u"Open Configuration"},
        {main->Btn_Prm_Gen, Bounds(80, 156, 170, 36), u"Set Communication"},
        {main->Btn_EtherNetIP_Access, Bounds(80, 200, 170, 36), u"EtherNet/IP Access"},
        {main->Btn_CreateBin, Bounds(80, 244, 170, 36), u"Update Device UDP"},
        {main->Btn_Info, Bounds(516, 8, 50, 50), u""},
        {main->Btn_Opz, Bounds(574, 8, 50, 50), u""},
        {main->Btn_Close, Bounds(632, 8, 50, 50), u""},
    };
    // Visible buttons are collected from the whole range of TStepButton, not just from the table.
    // Equal sizes, together with each of the eight different table entries being found, make the
    // two sets the same, so a button shown by mistake fails as well as one that is missing.
    std::vector<TImgButton*> visible;
    for (Integer b = 0; b < Step_Button_Count; ++b)
        if (main->Step_Button(static_cast<TStepButton>(b))->Visible())
            visible.push_back(main->Step_Button(static_cast<TStepButton>(b)));
    ASSERT_EQ(visible.size(), std::size(shown));
    for (const Shown& s : shown) {
        SCOPED_TRACE(StringToUtf8(s.button->Name()));
        EXPECT_NE(std::find(visible.begin(), visible.end(), s.button), visible.end());
        EXPECT_EQ(s.button->BoundsRect(), s.bounds);
        if (*s.caption) {
            EXPECT_EQ(s.button->Caption(), s.caption);
        }
        EXPECT_FALSE(s.button->Hint.empty());
    }
    EXPECT_EQ(main->Btn_Info->Hint, u"Information");
    EXPECT_EQ(main->Btn_Close->Hint, u"Close Configurator");
    EXPECT_EQ(main->Btn_CreateBin->Hint, u"Update the actual Firmware and/or Configuration in the device");
    // All eight step labels exist and keep their place, 44 apart, but only the first four show.
    // Label 0 is at 128 and label 3 at 260; label 7 would be at 436, below the client height of
    // 396.
    for (Integer k = 0; k < 8; ++k) {
        EXPECT_EQ(main->L_Step[k]->Visible(), k < 4) << k;
        EXPECT_EQ(main->L_Step[k]->Top(), 128 + 44 * k) << k;
        EXPECT_EQ(main->L_Step[k]->Caption(), u"Step " + IntToStr(k + 1));
    }
    EXPECT_EQ(main->L_Begin->Caption(), u"Begin");
    EXPECT_EQ(main->Shape1->BoundsRect(), Bounds(10, 295, 674, 1));
    EXPECT_EQ(main->L_Quorda->Left(), 565);
    EXPECT_EQ(main->L_Quorda->Top(), 260);
    EXPECT_EQ(main->Color(), TColor(0x00EDF7F8));
    EXPECT_EQ(main->Btn_New->HotTrackColor, clSkyBlue);
    EXPECT_EQ(main->Btn_Prm_Gen->HotTrackColor, clYellow);
    EXPECT_EQ(main->Btn_Prm_Gen->Style(), bsNormal);
    EXPECT_EQ(main->Btn_EtherNetIP_Access->Style(), bsEncarta);
}

TEST_F(MainWindowTest, EveryImageButtonOfTheCoreWindowsHasTheConfiguratorsLook)
{
    Start();
    Integer seen = 0;
    // The result names the buttons that differ, so it would also be empty if no button had been
    // looked at. The count returned in seen rules that out.
    EXPECT_EQ(Image_Button_Styles_Off_The_Look(*main, seen), std::vector<std::string>{});
    EXPECT_GT(seen, Step_Button_Count) << "the dialogs' buttons are among them";
}

TEST_F(MainWindowTest, ALanguageChangeRetitlesHiddenButtonsAndReachesEveryWindowInOrder)
{
    Write_Language("Deutsch",
                   "STR15 = Neue Konfiguration\nSTR29 = SNMP Zugriff\nSTR30 = SNMP Regeln\n"
                   "STR100 = Neue Konfiguration anlegen\nSTR200 = Konfiguration öffnen\n"
                   "STR300 = Optionen\nSTR9 = Keine Konfiguration \n");
    // Every window after the main one a stand-in that logs, so that the whole order shows.
    Start(With_Stand_Ins(log, /*Replace_Built=*/true));
    log.clear();
    // Load_Language takes no argument, so the name has to be in the state before the call.
    // Change_Language comes last, because it hands the loaded texts to the windows.
    ProgramState.Language_Name = u"Deutsch";
    ProgramState.Load_Language();
    main->Change_Language();
    // The button is hidden in this model and must get its new texts all the same; a shortcut that
    // skipped invisible buttons would fail on the next two checks.
    EXPECT_FALSE(main->Btn_SNMP_Trap->Visible());
    EXPECT_EQ(main->Btn_SNMP_Trap->Caption(), u"SNMP Zugriff");
    EXPECT_EQ(main->Btn_SNMP_Trap->Hint, u"SNMP Regeln");
    EXPECT_EQ(main->Btn_New->Caption(), u"Neue Konfiguration");
    // The line for STR9 in the language file ends in a blank and the caption does not: blanks at
    // the end of a text from a file are dropped. The built-in English text for the same label
    // keeps its blank, as the start-up test shows.
    EXPECT_EQ(main->L_Name_Conf->Caption(), u"Keine Konfiguration");
    // The log is compared as a whole, so a window left out, told twice or told out of turn fails.
    // A new window that follows the language needs its entry here at its place in the order.
    const std::vector<std::string> order = {
        "Set_Lang TFNew_Project",
        "Set_Lang TFOpenConf",
        "Set_Lang TFSoftOptions",
        "Set_Lang TFBoot",
        "Set_Lang TFParGen",
        "Set_Lang TFEtherNetIP_Master_Access",
        "Set_Lang TFEtherNEtIP_EDS",
        "Set_Lang TFProfinetFileName",
        "Set_Lang TFSNMP_Trap_Access",
        "Set_Lang TFReceiveCAN",
        "Set_Lang TFTransmitCAN",
        "Set_Lang TFSet_PDO_Access",
        "Set_Lang TFSet_SDO_Client_Access",
        "Set_Lang TFSet_SDO_Server_Access",
        "Set_Lang TFBACnetSlaveSetAccess",
        "Set_Lang TFBACnet_Eng_Unit",
        "Set_Lang TFKNXAccess",
        "Set_Lang TFMQTT_Set_Topic",
        "Set_Lang TFTopicTemplate",
    };
    EXPECT_EQ(log, order);  // the About window keeps its English captions
}

TEST_F(MainWindowTest, TheRealWindowsFollowALanguageChangeAndTheAboutWindowDoesNot)
{
    // The literal is split after \xB6 because a hex escape takes every hex digit that follows, and
    // the "ff" of the word would be read as part of it. The "t" after \xA4 is no hex digit, so no
    // split is needed there. The two bytes C3 B6 are UTF-8 for U+00F6, which the caption check
    // below expects.
    Write_Language("Deutsch",
                   "STR100 = Neue Konfiguration anlegen\nSTR200 = Konfiguration \xC3\xB6"
                   "ffnen\nSTR300 = Optionen\nSTR400 = Kommunikation\nSTR1006 = IP-Adresse des Ger\xC3\xA4ts\n");
    Start();
    ProgramState.Language_Name = u"Deutsch";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_EQ(FNew_Project->Caption(), u"Neue Konfiguration anlegen");
    EXPECT_EQ(FOpenConf->Caption(), u"Konfiguration \u00F6ffnen");
    EXPECT_EQ(FSoftOptions->Caption(), u"Optionen");
    EXPECT_EQ(main->Window(pwAbout)->Caption(), u"About...");
    // Created in their order, each with its global instance.
    EXPECT_EQ(main->Window(pwNew_Project), FNew_Project);
    EXPECT_EQ(main->Window(pwOpenConf), FOpenConf);
    EXPECT_EQ(main->Window(pwSoftOptions), FSoftOptions);
    EXPECT_EQ(main->Window(pwParGen), FParGen);
    EXPECT_EQ(FParGen->Caption(), u"Kommunikation");
    EXPECT_EQ(FBoot->L_IP_Address->Caption(), u"IP-Adresse des Ger\u00E4ts");
    EXPECT_EQ(Application->MainForm(), main);
}

// Every text a control of the windows shows (caption, hint, list item, column title), as
// "Form.Control kind: text"; the About window, whose texts stay English, left out.
std::vector<std::pair<std::string, String>> Window_Texts()
{
    // Two levels are enough: the application lists its forms, and a form lists the components it
    // owns, however deeply they are nested in panels. Hidden controls are therefore included,
    // which the language checks rely on.
    std::vector<std::pair<std::string, String>> texts;
    for (Integer i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
        // The cast gives null for a component of the application that is not a form, and such a
        // component is skipped.
        if (!form || dynamic_cast<TFAbout*>(form)) continue;
        const std::string name = StringToUtf8(form->Name());
        texts.emplace_back(name + " caption", form->Caption());
        for (Integer k = 0; k < form->ComponentCount(); ++k) {
            auto* control = dynamic_cast<TControl*>(form->Components(k));
            // A form also owns components that are not controls, such as timers; they have no
            // caption or hint to collect.
            if (!control) continue;
            const std::string at = name + "." + StringToUtf8(control->Name());
            texts.emplace_back(at + " caption", control->Caption());
            texts.emplace_back(at + " hint", control->Hint);
            if (auto* combo = dynamic_cast<TComboBox*>(control))
                for (Integer t = 0; t < combo->Items()->Count(); ++t)
                    texts.emplace_back(at + " item", combo->Items()->Strings(t));
            if (auto* list = dynamic_cast<TListView*>(control))
                for (Integer t = 0; t < list->ColumnCount(); ++t)
                    texts.emplace_back(at + " column", list->Columns(t)->Caption);
        }
    }
    return texts;
}

// A language that replaces every text by its number between two marks: no window keeps a text of
// the language before, in either direction.
TEST_F(MainWindowTest, NoWindowKeepsATextOfTheLanguageBeforeAChange)
{
    std::string lines;
    // Text n becomes its own number between marks, so text 15 is written as "STR15 = #15#". A
    // leftover found later can be traced to its text by that number.
    for (Integer n = 0; n < Text_Count; ++n) lines += "STR" + std::to_string(n) + " = #" + std::to_string(n) + "#\n";
    Write_Language("Marked", lines);
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    // Every window as a step leaves it: shown once and closed.
    for (TProgramWindow window : {pwNew_Project, pwOpenConf, pwSoftOptions, pwParGen, pwProfinetFileName, pwBoot}) {
        // Queued before the call because ShowModal returns only when the form has a modal result.
        // The callback supplies mrCancel, so the window is shown once and closes without accepting
        // anything.
        h.AnswerModal(u"", [](TCustomForm& Form) { Form.ModalResult = mrCancel; });
        main->Window(window)->ShowModal();
    }
    // Built once and at once, as the trailing call shows. The text that is a single blank is left
    // out: a control may show a blank in any language, and it would be reported as an English
    // leftover.
    const auto english_texts = [] {
        std::set<String> english;
        for (StringView text : English_Texts)
            if (text != u" ") english.insert(String(text));
        return english;
    }();
    // Compares whole texts, so a caption that joins an English text to something else is not
    // reported here. The windows are read again at each call, which lets the same check serve
    // after any change.
    const auto still_english = [&] {
        std::vector<std::string> found;
        for (const auto& [at, text] : Window_Texts())
            if (english_texts.count(text)) found.push_back(at + ": " + StringToUtf8(text));
        return found;
    };
    // Looks for the mark anywhere in the text, so a caption that only contains a marked text is
    // found too.
    const auto still_marked = [] {
        std::vector<std::string> found;
        for (const auto& [at, text] : Window_Texts())
            if (text.find(u'#') != String::npos) found.push_back(at + ": " + StringToUtf8(text));
        return found;
    };
    // First direction: from English to the marked language, where an English text still showing is
    // a control that the change did not reach.
    ProgramState.Language_Name = u"Marked";
    ProgramState.Load_Language();
    main->Change_Language();
    // Two controls of panels this model never shows take no numbered text: they keep the words
    // they were made with. (The panels' titles, set once at creation, join a text to a number.)
    EXPECT_EQ(still_english(),
              (std::vector<std::string>{"FParGen.L_CAN_Baudrate caption: Baudrate",
                                        "FParGen.CB_Modbus_TCP_Slave_Read_Input_Reg caption: Read with Input Register "
                                        "/ Status Function"}));
    // The way back catches the opposite fault: a control that took its marked text but is not set
    // again when the language returns to the built-in one.
    ProgramState.Language_Name = u"English";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_EQ(still_marked(), std::vector<std::string>{});
}

// Time is moved by the harness, and the result of a check can be read as soon as Advance returns.
// Each block starts its own local service and points Web_Host at it before the timer is due.
TEST_F(MainWindowTest, TheTimerChecksAfterAMinuteThenEveryTwoHours)
{
    Write_Settings("", /*Internet=*/true, /*Update=*/true);
    Start();
    ASSERT_TRUE(main->Timer_Update->Enabled());
    {
        Responder newer(Answer("200 OK", "VER. 1.002"));
        main->Web_Host = S(newer.Host());
        // One millisecond short of the minute, then the last one: 59999 + 1 = 60000. The pair pins
        // the first check to the exact tick.
        h.Advance(59999);
        EXPECT_FALSE(main->LL_Update->Visible());
        h.Advance(1);
        // The service reports 1.002 and the program is 1.001, so the link appears.
        EXPECT_TRUE(main->LL_Update->Visible());
        ASSERT_EQ(main->LL_Update->Segments().size(), 1u);
        EXPECT_EQ(main->LL_Update->Segments()[0].Text, u"New Version Available. Click Here for more Details");
        EXPECT_EQ(main->LL_Update->Segments()[0].Link,
                  S("http://" + newer.Host() + "/Home/download/download.asp#GW52818"));
        EXPECT_TRUE(main->Timer_Update->Enabled());
        // After the first check the interval changes from one minute to two hours: 2 * 60 * 60 *
        // 1000 = 7200000 ms.
        EXPECT_EQ(main->Timer_Update->Interval(), 7200000u);
        // The main window's own client asks, naming this program and no other.
        const std::vector<std::string> lines = newer.RequestLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "GET /home/download/GetversionSW.asp?nomesw=CF52818 HTTP/1.0");
        EXPECT_NE(std::find(lines.begin(), lines.end(), "User-Agent: CF52818-Configurator/1.001"), lines.end());
    }
    // The service of the block above is already gone. The click needs only the address kept in the
    // link's segment, and the fixture records it in opened.
    main->LL_Update->ClickLink(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/Home/download/download.asp#GW52818"), std::string::npos);
    {
        // The same version as the program's own is not newer, so this check has to take the link
        // away. Until it is due, at 7199999 + 1 ms, the link from the earlier check stays.
        Responder same(Answer("200 OK", "VER. 1.001"));
        main->Web_Host = S(same.Host());
        h.Advance(7199999);
        EXPECT_TRUE(main->LL_Update->Visible());
        h.Advance(1);
        EXPECT_FALSE(main->LL_Update->Visible());
        EXPECT_TRUE(main->Timer_Update->Enabled());
    }
    // A service that stops answering hides a link shown before, within the client's limit, and
    // the checks go on.
    {
        Responder again(Answer("200 OK", "VER. 1.002"));
        main->Web_Host = S(again.Host());
        h.Advance(7200000);
        // Has to hold before the silent service is tried: hiding the link means something only if
        // it was showing.
        ASSERT_TRUE(main->LL_Update->Visible());
    }
    {
        Responder silent("", /*silent=*/true);
        main->Web_Host = S(silent.Host());
        // The wait for an answer runs in real time, not in the harness's, so the limit is cut to
        // 300 ms and measured with the steady clock. Three seconds leave ample room for a slow
        // machine and still catch a client that ignores its limit.
        main->HTTP1.TotalTimeoutMs = 300;
        const auto start = std::chrono::steady_clock::now();
        h.Advance(7200000);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_FALSE(main->LL_Update->Visible());
        EXPECT_TRUE(main->Timer_Update->Enabled());
        EXPECT_EQ(main->Timer_Update->Interval(), 7200000u);
    }
}

// The link to a newer version is said again in a language chosen while it shows, to the same
// page; a language change shows no link the check did not.
TEST_F(MainWindowTest, TheNewerVersionLinkFollowsALanguageChange)
{
    Write_Settings("", /*Internet=*/true, /*Update=*/true);
    Write_Language("Deutsch", "STR19 = Neue Version hier\n");
    Start();
    ProgramState.Language_Name = u"Deutsch";
    ProgramState.Load_Language();
    // No check has run yet, so the change must leave the link hidden even though the language has
    // a text for it.
    main->Change_Language();
    EXPECT_FALSE(main->LL_Update->Visible());
    ProgramState.Language_Name = u"English";
    ProgramState.Load_Language();
    main->Change_Language();
    // Nothing was advanced before this point, so the full 60000 ms to the first check are still to
    // run and can be passed in one step.
    Responder newer(Answer("200 OK", "VER. 1.002"));
    main->Web_Host = S(newer.Host());
    h.Advance(60000);
    ASSERT_TRUE(main->LL_Update->Visible());
    ProgramState.Language_Name = u"Deutsch";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_TRUE(main->LL_Update->Visible());
    ASSERT_EQ(main->LL_Update->Segments().size(), 1u);
    EXPECT_EQ(main->LL_Update->Segments()[0].Text, u"Neue Version hier");
    // Only the words change with the language. The address still holds the host that answered the
    // check.
    EXPECT_EQ(main->LL_Update->Segments()[0].Link, S("http://" + newer.Host() + "/Home/download/download.asp#GW52818"));
}

TEST_F(MainWindowTest, TheTimerStaysOffUnlessBothSwitchesAreOn)
{
    // The three combinations with at least one switch off. The fourth, both on, is the starting
    // point of the timer tests above.
    for (const auto& [internet, update] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        ScratchDir each("core-program-timer");
        THarness harness;
        writeBytes(each / "Plenator.xml",
                   std::string("<Conf_Settings><lastinternet><enable_internet>") + (internet ? "1" : "0") +
                       "</enable_internet><enable_update>" + (update ? "1" : "0") +
                       "</enable_update></lastinternet></Conf_Settings>");
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        EXPECT_FALSE(m->Timer_Update->Enabled()) << internet << update;
    }
}

TEST_F(MainWindowTest, TheWebLabelsOpenTheMakersHomePage)
{
    Start();
    h.Click(main->L_Quorda);
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://quorda.example/HOME/default.asp?frompg=CF52818");
    EXPECT_EQ(main->L_Quorda->Caption(), u"quorda.example");
}

TEST_F(MainWindowTest, TheAboutWindowShowsTheProgramInEnglishWhateverTheLanguage)
{
    Write_Language("Deutsch", "STR12 = Information (de)\n");
    Write_Settings("", false, false, "Deutsch");
    Start();
    // Makes sure that German is really in force. Without this, the English captions checked below
    // would say nothing about the About window.
    ASSERT_EQ(main->Btn_Info->Hint, u"Information (de)");
    // Queued first, because the callback runs while the window is open, inside the click on
    // Btn_Info further down. The cast to a reference throws if another form is shown.
    h.AnswerModal(u"TFAbout", [this](TCustomForm& Form) {
        auto& about = dynamic_cast<TFAbout&>(Form);
        EXPECT_EQ(about.Caption(), u"About...");
        EXPECT_EQ(about.ClientWidth(), 425);
        EXPECT_EQ(about.ClientHeight(), 148);
        EXPECT_EQ(about.Label1->Caption(), u"Software Plenator ");
        EXPECT_EQ(about.Label2->Caption(), u"RarudUra/ZU Vidira / Ethernet - Converter");
        EXPECT_EQ(about.Label9->Caption(), u"CF52818");
        EXPECT_EQ(about.Label10->Caption(), u"1.001");
        EXPECT_EQ(about.Label12->Caption(), u"UM52818");
        EXPECT_EQ(about.Label4->Caption(), u"quorda.example");
        // The label and the image each open the home page, which gives the two equal entries
        // expected in opened at the end. The button then closes the window with mrOk.
        h.Click(about.Label4);
        h.Click(about.Image2);
        h.Click(about.ImgButton1);
        EXPECT_EQ(Form.ModalResult, mrOk);
    });
    h.Click(main->Btn_Info);
    // Confirms that the callback ran; had the window never opened, all the checks inside it would
    // have been skipped without a failure.
    EXPECT_EQ(h.PendingAnswers(), 0u);
    const std::string home = "http://quorda.example/HOME/default.asp?frompg=CF52818";
    EXPECT_EQ(opened, (std::vector<std::string>{home, home}));
}

TEST_F(MainWindowTest, ClosingWritesTheSettings)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    ProgramState.Device_IP_Address = u"10.1.2.3";
    h.Click(main->Btn_Close);
    EXPECT_TRUE(Application->Terminated());
    const std::string saved = readBytes(dir / "Plenator.xml");
    EXPECT_NE(saved.find("<projectname>Plant</projectname>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<ipaddress>10.1.2.3</ipaddress>"), std::string::npos) << saved;
}

// Settings that could not be read were replaced at close without a word: start-up says so once,
// the defaults are used, and the close keeps the old file beside the new one.
TEST_F(MainWindowTest, UnreadableSettingsAreSaidAtStartAndKeptAtClose)
{
    // The root element is never closed, so the file is not well-formed XML, although the project
    // name in it is complete.
    const std::string broken = "<Conf_Settings><lastproj><projectname>Plant</projectname>";
    writeBytes(dir / "Plenator.xml", broken);
    // Queued before Start because the message comes up during start-up. The text is only part of
    // the message, which also names the path where the old file will be kept.
    h.AnswerMessage(u"The default settings are used.", mrOk);
    Start();
    EXPECT_EQ(h.PendingAnswers(), 0u);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_NE(h.MessagesShown()[0].find(Path(dir / "Plenator.xml.unreadable")), String::npos);
    EXPECT_EQ(ProgramState.Language_Name, u"English");
    main->Close();
    EXPECT_EQ(h.MessagesShown().size(), 1u) << "told once";
    // The copy must match byte for byte, so that whatever could not be read can still be recovered
    // by hand.
    EXPECT_EQ(readBytes(dir / "Plenator.xml.unreadable"), broken);
    EXPECT_NE(readBytes(dir / "Plenator.xml").find("<Conf_Settings>"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingShowsWhyTheSettingsCouldNotBeWrittenAndStillEnds)
{
    // Start-up comes before the folder is made, so it meets no settings file at all and the
    // failure belongs to the close alone.
    Start();
    // A folder where the settings file belongs: it cannot be replaced.
    std::filesystem::create_directories(dir / "Plenator.xml");
    h.AnswerMessage(u"Plenator.xml", mrOk);
    main->Close();
    EXPECT_EQ(h.PendingAnswers(), 0u);
    // A failed write is reported but does not hold the program open: once the message is answered,
    // the application ends.
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
}  // namespace gw::test
