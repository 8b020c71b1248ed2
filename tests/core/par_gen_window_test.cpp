// Tests of the gateway communication parameters window as the main window's Set Communication
// step shows it: reading and saving ParGen.xml, the checks, the "." key, the wheel, the layouts
// of every model and the texts.
#include "core/par_gen_window.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/ui/application.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"
#include "platform/xml/xml_document.h"
#include "tests/core/program_fixture.h"
#include "tests/core/second_image_builder.h"
#include "tests/support/test_dice.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <functional>

namespace gw::test {
namespace {

// Drives the communication parameters window through its real controls and compares what it shows,
// refuses and writes with expectations worked out here. In the fixture, Show queues a handler for
// the modal window, clicks the main window's button and hands the open window to a lambda; the
// result comes back once the window has closed. The window object is reused from one showing to
// the next, so tests reset the fields with Show_Texts or check that opening it does so. Message
// boxes need an answer queued before the step that raises them, and Show fails if an answer is
// left over. Layouts of other models are tried on separate windows from Variant_Window, which the
// caller deletes.
TFParGen* Variant_Window(THarness& H, Integer Model);

// Each test gets its own started program with the same configuration open and no ParGen.xml in it,
// so a test that needs a file copies or writes one before calling Show.
class ParGenWindowTest : public ProgramFixture {
protected:
    // Starts the program with the configuration "Plant" open.
    void SetUp() override
    {
        // The configuration and the settings naming it have to be on disk before Start, because
        // the program starts with that configuration open.
        Make_Conf("Plant");
        Write_Settings("Plant");
        Start();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null form.
        ASSERT_NE(FParGen, nullptr);
        form = FParGen;
    }

    // Computed on each call and not checked for existence; several tests rely on the file being
    // absent until OK has written it.
    std::filesystem::path File() const { return Conf("Plant") / "ParGen.xml"; }

    // Clicks Set Communication and lets Action drive the window; the window's modal result
    // when Action leaves it closed, mrNone when it is still open (it is then cancelled).
    TModalResult Show(const std::function<void()>& Action)
    {
        // mrCancel is what the caller gets if the handler never runs; the shown flag tells that
        // case apart from a window that was really cancelled.
        TModalResult result = mrCancel;
        bool shown = false;
        // The handler has to be queued before the click, since the click does not return until the
        // modal window is closed. It captures locals by reference, which holds because it runs
        // inside that click.
        h.AnswerModal(u"TFParGen", [&](TCustomForm& Form) {
            shown = true;
            Action();
            // Read before the next line forces a close, so a window that Action left open is
            // reported as mrNone and not as the mrCancel that ends it.
            result = Form.ModalResult;
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        // Opens the window, runs the handler and returns after the window has closed; shown and
        // result are therefore settled on the lines below.
        h.Click(main->Btn_Prm_Gen);
        EXPECT_TRUE(shown);
        // Message answers count here as well as window answers. An answer queued for a refusal
        // that did not come makes the test fail here even if its other checks passed.
        EXPECT_EQ(h.PendingAnswers(), 0u);
        return result;
    }

    // Meant for keys that have an edit; flag keys are shown by check boxes and go through Check
    // instead.
    TEdit* Edit(TParGenKey Key) const { return form->Field_Edit(Key); }
    // Gives null for a key that is not a flag, which the loop filling in all fields uses to tell
    // check boxes from edits.
    TCheckBox* Check(TParGenKey Key) const { return form->Field_Check(Key); }
    template <class T = TControl>
    T* Named(const std::string& Name) const
    {
        // A wrong name and a control of another class both end as null here. The expectation is
        // not fatal, so the null is returned and a caller that goes on after it has to test for
        // it.
        auto* c = dynamic_cast<T*>(form->FindComponent(S(Name)));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }

    // The bytes the writer gives for the window's defaults: what the image tests read.
    std::string Default_File_Bytes() const
    {
        // A folder apart from the configuration keeps this reference file from being taken for the
        // one the window writes.
        ScratchDir other("core-pargen-window-defaults");
        TXMLDocument doc;
        // Uses the program's own writer, so comparing with these bytes proves which values were
        // saved; the form of the XML is checked separately through Python's parser.
        Write_ParGen(doc, Path(other / "ParGen.xml"), ParGen_Window_Defaults());
        return readBytes(other / "ParGen.xml");
    }

    // Borrowed from the program's global FParGen in SetUp; the tests do not delete it, unlike the
    // windows they get from Variant_Window.
    TFParGen* form = nullptr;
};

// Opening without a file is no error: the defaults appear, no box comes up, and OK writes them
// through the same path as typed values.
TEST_F(ParGenWindowTest, WithoutAFileTheDefaultsShowAndOkWritesExactlyTheDefaultFile)
{
    const TModalResult result = Show([&] {
        EXPECT_EQ(form->Field_Texts(), ParGen_Window_Defaults());
        EXPECT_FALSE(Check(pgMaster_EN_GAT)->Checked());
        EXPECT_FALSE(Check(pgEthernet_EN_GAT)->Checked());
        // The master port is shown but cannot be edited, which is why the tests that fill in all
        // fields leave it at 44818.
        EXPECT_FALSE(Edit(pgMaster_Port)->Enabled());
        h.Click(form->Btn_OK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(readBytes(File()), Default_File_Bytes());
    EXPECT_TRUE(h.MessagesShown().empty());
}

// Uses three showings of one window: the first types and saves, the second finds the saved values,
// changes two of them and cancels, the third must find the saved values again.
TEST_F(ParGenWindowTest, EveryFieldTypedIsSavedAndShownAgainWhileCancelDiscards)
{
    // A value of its own in every field, every flag set; the DNS octets are not checked.
    TParGenTexts typed;
    // Deriving the text from the index gives neighbouring fields different values, so two fields
    // swapped in loading or saving show up. Ports start at 20000, clear of the refused 10000, and
    // octets at 10 + k, which has to stay within 255 because the gateway boxes are set too.
    for (Integer k = 0; k < ParGen_Count; ++k) {
        const TParGenKind kind = ParGen_Elements()[k].Kind;
        typed[k] = kind == pkFlag ? u"1" : kind == pkPort ? IntToStr(20000 + k) : IntToStr(10 + k);
    }
    // The port field is disabled and gets no text typed below, so the expected value is the
    // default that the window shows.
    typed[pgMaster_Port] = u"44818";
    // Beyond 255 on purpose: it must pass the check and reach the file unchanged.
    typed[pgEthernet_DNS2] = u"999";
    // Masks must be masks: texts of their own all the same, each kept as typed.
    const char16_t* masks[] = {u"255", u"0xFF", u"$F8", u"0", u"$FF", u"254", u"0x0", u"00"};
    for (Integer i = 0; i < 4; ++i) {
        typed[pgMaster_SM1 + i] = masks[i];
        typed[pgEthernet_SM1 + i] = masks[4 + i];
    }
    // The window has to close with mrOk, so these values pass the whole check with both gateway
    // boxes set.
    EXPECT_EQ(Show([&] {
                  for (Integer k = 0; k < ParGen_Count; ++k) {
                      const auto key = static_cast<TParGenKey>(k);
                      // Flags are set through their check box; the other keys give null here and
                      // take text, apart from the disabled port.
                      if (TCheckBox* check = Check(key))
                          check->SetChecked(true);
                      else if (k != pgMaster_Port)
                          Edit(key)->SetText(typed[k]);
                  }
                  h.Click(form->Btn_OK);
              }),
              mrOk);
    // Built in the order of ParGen_Elements, so the comparison covers the names, the values and
    // the order of the elements in the file.
    std::string expected;
    for (Integer k = 0; k < ParGen_Count; ++k)
        expected += StringToUtf8(ParGen_Elements()[k].Name) + "=" + StringToUtf8(typed[k]) + "\n";
    // Reading the file with Python's DOM keeps the program's own reader out of the comparison.
    // Node type 1 is an element; the condition skips the white space between elements.
    EXPECT_EQ(pythonDom(File(),
                        "[print(e.tagName + '=' + ''.join(t.data for t in e.childNodes)) "
                        "for e in d.documentElement.childNodes if e.nodeType == 1]"),
              expected);

    // Shown again from the file; what Cancel leaves behind is not kept.
    Show([&] {
        EXPECT_EQ(form->Field_Texts(), typed);
        Edit(pgEthernet_IP1)->SetText(u"1");
        Check(pgEthernet_EN_GAT)->SetChecked(false);
        h.Click(form->Btn_Cancel);
    });
    // Only looks: the lambda clicks nothing, so Show closes the window as a cancel and the file
    // stays as it was.
    Show([&] { EXPECT_EQ(form->Field_Texts(), typed); });
}

// Escape in a field leaves the window open with what was typed: it is no Cancel key here.
TEST_F(ParGenWindowTest, EscapeInAFieldKeepsTheWindowAndWhatWasTyped)
{
    // Copied out while the window is still open, since the texts are loaded afresh when it is
    // shown again.
    String kept;
    EXPECT_EQ(Show([&] {
                  Edit(pgEthernet_IP1)->SetFocus();
                  Edit(pgEthernet_IP1)->SetText(u"77");
                  // Lets the focus change and the new text take effect before the key arrives, so
                  // that Escape goes to this edit.
                  h.ProcessMessages();
                  // Both the press and the release are injected, as a real keystroke would give,
                  // and then processed before the text is read.
                  InjectKey(VK_ESCAPE, true);
                  InjectKey(VK_ESCAPE, false);
                  h.ProcessMessages();
                  kept = Edit(pgEthernet_IP1)->Text();
              }),
              mrNone);
    EXPECT_EQ(kept, u"77");
}

// Covers reading element by element: a text that can be read is shown as written even when it is
// out of range, while a missing or unreadable element falls back to the window's default. Judging
// the values is left to OK.
TEST_F(ParGenWindowTest, MissingAndUnreadableElementsShowTheWindowsDefaults)
{
    std::filesystem::copy_file(fixture("par_gen_file_odd_values.xml"), File());
    // Kept to show that neither opening the window nor the refused OK touches the file.
    const std::string before = readBytes(File());
    struct Case {
        TParGenKey key;
        const char* shown;
    };
    // The two kinds of result differ by row: 300 and 70000 are bad values but readable, so they
    // appear as they stand, whereas Master_SM4 is absent and appears as the default 0. For flags,
    // the two texts that differ from a plain 1 leave the box clear.
    const Case cases[] = {
        {pgMaster_IP2, "0x14"},  // as written
        {pgMaster_IP4, "300"},        {pgMaster_SM1, ""},  // present but empty
        {pgMaster_SM3, "255"},  // more than text: unreadable
        {pgMaster_SM4, "0"},  // missing
        {pgMaster_GAT1, "192"},       {pgMaster_EN_GAT, "0"},  // "true" is not set
        {pgMaster_Port, "44818"},  // the file's 1234 is not shown
        {pgEthernet_IP1, "-1"},       {pgEthernet_IP4, "10"},  // missing: the window's own default, not the image's 6
        {pgEthernet_EN_GAT, "0"},  // " 1" is not set
        {pgEthernet_EN_DNS, "1"},     {pgEthernet_DNS1, "not checked"},
        {pgEthernet_DNS4, "8"},       {pgEthernet_TCP_Port, "70000"},
        {pgEthernet_UDP_Port, "502"},
    };
    const TModalResult result = Show([&] {
        // One snapshot serves all the rows, and it is taken before OK is clicked.
        const TParGenTexts shown = form->Field_Texts();
        for (const Case& c : cases) EXPECT_EQ(shown[c.key], S(c.shown)) << StringToUtf8(ParGen_Elements()[c.key].Name);
        EXPECT_TRUE(Check(pgEthernet_EN_DNS)->Checked());
        // OK refuses the first field out of range and writes nothing.
        h.AnswerMessage(u"", mrOk);
        // Octet 2 holds 0x14, which is 20 and passes, so octet 4 with its 300 is the first to
        // fail. The empty mask octet and the bad TCP port come later in the order and get no box.
        h.Click(form->Btn_OK);
    });
    EXPECT_EQ(result, mrNone);
    // Fatal, because the next line takes the last message and an empty list has none.
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(h.MessagesShown().back(), u"Error RarudUra/ZU Vidira!! IP Address 4 must be between 0 and 255");
    EXPECT_EQ(readBytes(File()), before);
}

// Follows a damaged file through opening, a declined replacement, a confirmed one and a later
// showing. Three boxes are expected in all: the read error, the question answered No and the
// question answered Yes.
TEST_F(ParGenWindowTest, AFileThatIsNotWellFormedShowsItsErrorAndTheDefaults)
{
    // A first showing leaves other values in the reused window.
    Show([&] {
        Edit(pgMaster_IP1)->SetText(u"77");
        Check(pgEthernet_EN_GAT)->SetChecked(true);
        h.Click(form->Btn_OK);
    });
    // The start tag Ethernet_IP1 is closed by Ethernet_IP2, so the parser stops with a mismatch
    // and no value from the file may be used.
    const std::string broken = "<Par_Gen><Ethernet_IP1>1</Ethernet_IP2></Par_Gen>";
    writeBytes(File(), broken);
    // The old file's full name with a suffix added, in the same folder; the question box must name
    // exactly this path.
    const std::filesystem::path kept = File().string() + ".unreadable";
    h.AnswerMessage(u"OK replaces the file", mrOk);
    // OK asks before it replaces the file: refused, the window stays open and the file as it was;
    // confirmed, the file is kept beside the new one.
    h.AnswerMessage(u"Replace the file?", mrNo);
    // Answers are used in the order queued: the read error takes the first as the window opens,
    // then the first OK gets No and the second OK gets Yes.
    h.AnswerMessage(u"Replace the file?", mrYes);
    EXPECT_EQ(Show([&] {
                  EXPECT_EQ(form->Field_Texts(), ParGen_Window_Defaults());
                  // Answered No: the result stays mrNone, the broken file keeps its bytes and no
                  // copy is made yet.
                  h.Click(form->Btn_OK);
                  EXPECT_EQ(form->ModalResult, mrNone);
                  EXPECT_EQ(readBytes(File()), broken);
                  EXPECT_FALSE(std::filesystem::exists(kept));
                  // Answered Yes: the old bytes move to the kept name and the defaults are
                  // written, which closes the window with mrOk.
                  h.Click(form->Btn_OK);
              }),
              mrOk);
    ASSERT_EQ(h.MessagesShown().size(), 3u);
    // The read error is the first box, so it is at index 0; index 1 is the refused question and
    // index 2 the confirmed one.
    const std::string message = StringToUtf8(h.MessagesShown()[0]);
    EXPECT_NE(message.find("ParGen.xml"), std::string::npos) << message;  // the reader's own error
    EXPECT_NE(message.find("mismatch"), std::string::npos) << message;
    // Compared as a whole, line ends included, because this text tells the user where the old file
    // goes before it is replaced.
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[2]),
              "The file " + File().string() + " could not be read.\r\n\r\nOK replaces the file with the values shown. "
              "The file as it is now is kept as " + kept.string() + ".\r\n\r\nReplace the file?");
    EXPECT_EQ(readBytes(File()), Default_File_Bytes());
    EXPECT_EQ(readBytes(kept), broken);
    // The next showing reads the new file: OK asks nothing.
    EXPECT_EQ(Show([&] { h.Click(form->Btn_OK); }), mrOk);
    // Still three after another OK, so the state that made OK ask was dropped once a readable file
    // was in place.
    EXPECT_EQ(h.MessagesShown().size(), 3u);
}

// A save that fails in the file system must behave like a refused check: a box, mrNone and the
// typed values untouched, so that OK can simply be pressed again.
TEST_F(ParGenWindowTest, AFailedSaveIsShownAndKeepsTheWindowOpenWithWhatWasTyped)
{
    EXPECT_EQ(Show([&] {
                  Edit(pgEthernet_IP4)->SetText(u"77");
                  // The configuration's folder went away meanwhile.
                  std::filesystem::remove_all(Conf("Plant"));
                  // Has to be queued before the click, which shows the error box and waits for its
                  // answer.
                  h.AnswerMessage(u"", mrOk);
                  h.Click(form->Btn_OK);
                  EXPECT_EQ(form->ModalResult, mrNone);
                  EXPECT_EQ(Edit(pgEthernet_IP4)->Text(), u"77");
                  // A fatal failure here leaves only the lambda; the window is then still open and
                  // Show cancels it.
                  ASSERT_EQ(h.MessagesShown().size(), 1u);
                  EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find("Cannot create file"), std::string::npos);
                  // Once the folder is back, the same values are saved.
                  Make_Conf("Plant");
                  // Nothing is typed again before this second click, so a 77 in the file proves
                  // that the window kept the value through the failure.
                  h.Click(form->Btn_OK);
              }),
              mrOk);
    EXPECT_NE(readBytes(File()).find("<Ethernet_IP4>77</Ethernet_IP4>"), std::string::npos);
}

// One case of Controllo_Dati: the fields changed from the defaults, the gateway boxes, and the
// text of the refusal (0: all pass).
struct CheckCase {
    // Applied over the defaults in the order given; the texts are string literals, so storing bare
    // pointers is enough.
    std::vector<std::pair<TParGenKey, const char16_t*>> fields;
    bool masterGateway;
    bool ethernetGateway;
    // Doubles as the expected result: 0 means that the check returns true without a box, any other
    // number is looked up with Lang for the expected message.
    Integer text;
};

// Runs Controllo_Dati directly, which shows the refusal but neither closes the window nor writes
// the file, so one showing serves the whole table.
TEST_F(ParGenWindowTest, ControlloDatiRefusesTheFirstFailingFieldWithItsText)
{
    // The numbers follow the octets: master addresses start at 450, masks at 454 and gateways at
    // 458, so a bad GAT3 gives 460. The Ethernet side starts at 735 for addresses and 739 for
    // masks, and the ports have 751 and 752. Gateway rows come with the box clear, with the other
    // side's box set and with their own box set, and only the last of these refuses.
    const CheckCase cases[] = {
        {{}, false, false, 0},
        {{}, true, true, 0},
        {{{pgMaster_IP1, u"256"}}, false, false, 450},
        {{{pgMaster_IP1, u""}}, false, false, 450},
        {{{pgMaster_IP1, u"0x100"}}, false, false, 450},
        {{{pgMaster_IP1, u"0xFF"}, {pgMaster_IP2, u"$0"}, {pgMaster_IP3, u"255"}}, false, false, 0},
        {{{pgMaster_IP2, u"1.5"}}, false, false, 451},
        {{{pgMaster_IP4, u"-1"}}, false, false, 453},
        {{{pgMaster_SM1, u"x"}}, false, false, 454},
        {{{pgMaster_SM4, u"256"}}, false, false, 457},
        {{{pgMaster_GAT3, u"300"}}, false, false, 0},  // written as typed while the box is clear
        {{{pgMaster_GAT3, u"300"}}, false, true, 0},  // the other side's box does not count
        {{{pgMaster_GAT3, u"300"}}, true, false, 460},
        {{{pgMaster_GAT1, u"300"}, {pgMaster_GAT4, u"300"}}, true, false, 458},
        {{{pgEthernet_IP1, u"192168"}}, false, false, 735},
        {{{pgEthernet_IP4, u"256"}}, false, false, 738},
        {{{pgEthernet_SM1, u"-0x1"}}, false, false, 739},
        {{{pgEthernet_SM4, u"abc"}}, false, false, 742},
        {{{pgEthernet_GAT2, u"256"}}, false, false, 0},
        {{{pgEthernet_GAT2, u"256"}}, true, false, 0},
        {{{pgEthernet_GAT2, u"256"}}, false, true, 744},
        {{{pgEthernet_GAT4, u""}}, false, true, 746},
        {{{pgEthernet_TCP_Port, u"10000"}}, false, false, 751},
        {{{pgEthernet_TCP_Port, u"0x2710"}}, false, false, 751},  // 10000 in hexadecimal
        {{{pgEthernet_TCP_Port, u"65535"}, {pgEthernet_UDP_Port, u"0"}}, false, false, 0},
        {{{pgEthernet_TCP_Port, u"0"}, {pgEthernet_UDP_Port, u"65535"}}, false, false, 0},
        {{{pgEthernet_TCP_Port, u"9999"}, {pgEthernet_UDP_Port, u"10001"}}, false, false, 0},
        {{{pgEthernet_TCP_Port, u"-1"}}, false, false, 751},
        {{{pgEthernet_TCP_Port, u"65536"}}, false, false, 751},
        {{{pgEthernet_TCP_Port, u""}}, false, false, 751},
        {{{pgEthernet_UDP_Port, u"10000"}}, false, false, 752},
        {{{pgEthernet_UDP_Port, u"65536"}}, false, false, 752},
        // Neither the DNS octets nor the master port are checked.
        {{{pgEthernet_DNS1, u"999"}, {pgEthernet_DNS4, u""}, {pgMaster_Port, u"abc"}}, false, false, 0},
        // The first failure wins.
        {{{pgMaster_IP2, u"300"}, {pgMaster_SM1, u"300"}}, false, false, 451},
        {{{pgEthernet_IP1, u"300"}, {pgMaster_GAT4, u"300"}}, true, false, 461},
        {{{pgEthernet_SM4, u"300"}, {pgEthernet_TCP_Port, u"10000"}}, false, false, 742},
        {{{pgEthernet_TCP_Port, u"10000"}, {pgEthernet_UDP_Port, u"10000"}}, false, false, 751},
    };
    Show([&] {
        for (const CheckCase& c : cases) {
            const std::string trace = c.fields.empty() ? "defaults" : StringToUtf8(c.fields.front().second);
            SCOPED_TRACE(trace + " -> " + std::to_string(c.text));
            // Resetting comes first so that a bad text from the row before cannot cause this row's
            // refusal; the row's own fields and flags go on top.
            form->Show_Texts(ParGen_Window_Defaults());
            for (const auto& [key, text] : c.fields) Edit(key)->SetText(text);
            Check(pgMaster_EN_GAT)->SetChecked(c.masterGateway);
            Check(pgEthernet_EN_GAT)->SetChecked(c.ethernetGateway);
            // The list of messages grows over the whole test, so each row compares with the count
            // it started from.
            const size_t shown = h.MessagesShown().size();
            // Queued only when a refusal is expected; a spare answer would hide an unexpected box
            // in a later row and fail the count in Show.
            if (c.text) h.AnswerMessage(u"", mrOk);
            EXPECT_EQ(form->Controllo_Dati(), c.text == 0);
            if (c.text) {
                // Also catches a check that goes on after the first failure: rows with two bad
                // fields must still add one box, not two.
                ASSERT_EQ(h.MessagesShown().size(), shown + 1);
                EXPECT_EQ(h.MessagesShown().back(), Lang(c.text));
            } else {
                EXPECT_EQ(h.MessagesShown().size(), shown);
            }
        }
    });
    // The fixture starts without the file, so finding none shows that checking alone writes
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Every field the check reads, at both ends of its range and one past each, with the exact text
// that refuses it: a range, a text number or a field swapped with its neighbour shows here. A
// mask octet's other octets keep the mask one of leading ones around the value tried.
TEST_F(ParGenWindowTest, EveryCheckedFieldPassesItsRangeEndsAndRefusesOnePastWithItsOwnText)
{
    // Written out in English and not taken from Lang by number, so a wrong text number in the
    // check cannot also be in the expectation.
    const std::pair<TParGenKey, const char*> fields[] = {
        {pgMaster_IP1, "Error RarudUra/ZU Vidira!! IP Address 1 must be between 0 and 255"},
        {pgMaster_IP2, "Error RarudUra/ZU Vidira!! IP Address 2 must be between 0 and 255"},
        {pgMaster_IP3, "Error RarudUra/ZU Vidira!! IP Address 3 must be between 0 and 255"},
        {pgMaster_IP4, "Error RarudUra/ZU Vidira!! IP Address 4 must be between 0 and 255"},
        {pgMaster_SM1, "Error RarudUra/ZU Vidira!! SUBNET Mask 1 must be between 0 and 255"},
        {pgMaster_SM2, "Error RarudUra/ZU Vidira!! SUBNET Mask 2 must be between 0 and 255"},
        {pgMaster_SM3, "Error RarudUra/ZU Vidira!! SUBNET Mask 3 must be between 0 and 255"},
        {pgMaster_SM4, "Error RarudUra/ZU Vidira!! SUBNET Mask 4 must be between 0 and 255"},
        {pgMaster_GAT1, "Error RarudUra/ZU Vidira!! GATEWAY IP 1 must be between 0 and 255"},
        {pgMaster_GAT2, "Error RarudUra/ZU Vidira!! GATEWAY IP 2 must be between 0 and 255"},
        {pgMaster_GAT3, "Error RarudUra/ZU Vidira!! GATEWAY IP 3 must be between 0 and 255"},
        {pgMaster_GAT4, "Error RarudUra/ZU Vidira!! GATEWAY IP 4 must be between 0 and 255"},
        {pgEthernet_IP1, "Error Ethernet!! IP Address 1 must be between 0 and 255"},
        {pgEthernet_IP2, "Error Ethernet!! IP Address 2 must be between 0 and 255"},
        {pgEthernet_IP3, "Error Ethernet!! IP Address 3 must be between 0 and 255"},
        {pgEthernet_IP4, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        {pgEthernet_SM1, "Error Ethernet!! SubNet Mask 1 must be between 0 and 255"},
        {pgEthernet_SM2, "Error Ethernet!! SubNet Mask 2 must be between 0 and 255"},
        {pgEthernet_SM3, "Error Ethernet!! SubNet Mask 3 must be between 0 and 255"},
        {pgEthernet_SM4, "Error Ethernet!! SubNet Mask 4 must be between 0 and 255"},
        {pgEthernet_GAT1, "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
        {pgEthernet_GAT2, "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"},
        {pgEthernet_GAT3, "Error Ethernet!! GATEWAY IP 3 must be between 0 and 255"},
        {pgEthernet_GAT4, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
        {pgEthernet_TCP_Port, "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000"},
        {pgEthernet_UDP_Port, "Error Ethernet!! UDP Port must be between 0 and 65535 and different from 10000"},
    };
    // Gives the first octet of the mask that a key belongs to, or -1 for other fields. It relies
    // on the four keys of a mask following one another in the enumeration.
    const auto mask_first = [](TParGenKey Key) -> int {
        if (Key >= pgMaster_SM1 && Key <= pgMaster_SM4) return pgMaster_SM1;
        if (Key >= pgEthernet_SM1 && Key <= pgEthernet_SM4) return pgEthernet_SM1;
        return -1;
    };
    Show([&] {
        for (const auto& [key, refusal] : fields) {
            // The limit comes from the element's kind: ports are tried with 0, 65535, 65536 and
            // -1, octets with 0, 255, 256 and -1.
            const int max = ParGen_Elements()[key].Kind == pkPort ? 65535 : 255;
            for (const int value : {0, max, max + 1, -1}) {
                SCOPED_TRACE(StringToUtf8(ParGen_Elements()[key].Name) + " = " + std::to_string(value));
                form->Show_Texts(ParGen_Window_Defaults());
                // Both boxes are set because gateway octets are skipped while their box is clear,
                // and their 256 and -1 would then pass.
                Check(pgMaster_EN_GAT)->SetChecked(true);
                Check(pgEthernet_EN_GAT)->SetChecked(true);
                if (const int first = mask_first(key); first >= 0)
                    for (int k = first; k < first + 4; ++k)
                        Edit(static_cast<TParGenKey>(k))
                            ->SetText(k < key || (k == key && value == 255) ? u"255" : u"0");
                // Comes after the mask has been filled in, since that step also writes to the
                // field under test.
                Edit(key)->SetText(IntToStr(value));
                const bool passes = value >= 0 && value <= max;
                const size_t shown = h.MessagesShown().size();
                if (!passes) h.AnswerMessage(u"", mrOk);
                EXPECT_EQ(form->Controllo_Dati(), passes);
                // Passing values must add no box and failing ones exactly one; it is fatal because
                // the next line reads the last message.
                ASSERT_EQ(h.MessagesShown().size(), shown + (passes ? 0 : 1));
                if (!passes) EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), refusal);
            }
        }
    });
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Fields mostly as a person fills them in, now and then with a text the check may refuse: a
// number past its range, one with a trailing blank, no number at all, the application port.
class TFieldDice : public TTestDice {
public:
    using TTestDice::TTestDice;

    // Collects borderline spellings: blanks, a bare prefix or sign, negative zero, an exponent, a
    // number beyond 32 bits and one non-ASCII character in UTF-8. Which of them pass is left to
    // the check under test.
    std::string Odd()
    {
        static const std::vector<std::string> odd = {
            "",  " ",  "7 ", "256",   "-1",     "0x100", "abc", "1.5", "\xE4\xB8\xAD", "99999999999",
            "$", "0x", "+",  "10000", "0x2710", "65536", "-0",  "$-1", "1e2"};
        return Pick(odd);
    }

    // Starts from the defaults, draws each field by its kind, then replaces most masks as a whole.
    // The master port keeps its default.
    TParGenTexts Texts()
    {
        TParGenTexts texts = ParGen_Window_Defaults();
        for (int key = 0; key < ParGen_Count; ++key) {
            // The kind decides the draw: a flag is an even choice of 1 or 0, other fields get a
            // number up to the limit of their kind or, now and then, an odd text.
            const TParGenElement& element = ParGen_Elements()[key];
            if (element.Kind == pkFlag)
                texts[key] = Chance(50) ? u"1" : u"0";
            else if (key != pgMaster_Port)
                texts[key] = Utf8ToString(Chance(4) ? Odd() : Number(Between(0, ParGen_Kind_Max(element.Kind))));
        }
        // Four octets drawn one by one would seldom form ones followed by zeros, and nearly every
        // set would be refused; drawing the number of ones instead gives a mask that passes.
        for (const TParGenMask& mask : ParGen_Masks) {
            if (Chance(10)) continue;  // the octets drawn above, whose ones may not all lead
            const int ones = Between(0, 32);
            // Zero ones are handled apart because shifting a 32-bit value by 32 is undefined in
            // C++. With 20 ones the shift is 12 and the bits are 0xFFFFF000.
            const uint32_t bits = ones == 0 ? 0 : ~uint32_t{0} << (32 - ones);
            // Takes the octets from the highest down with shifts of 24, 16, 8 and 0, so 0xFFFFF000
            // becomes 255, 255, 240 and 0.
            for (int i = 0; i < 4; ++i) texts[mask.First + i] = Utf8ToString(Number(bits >> (24 - 8 * i) & 0xFF));
        }
        return texts;
    }
};

// Whatever fields the check passes give, once written, a configuration image, and the one a
// second builder written apart from the program (bank_image_model.py) makes of the file.
TEST_F(ParGenWindowTest, WhatTheCheckPassesBuildsTheImageOfASecondBuilder)
{
    const ScratchDir scratch("core-pargen-check-image");
    // The second builder runs the Python model and works in the scratch folder, apart from the
    // program's own configuration.
    TSecondImageBuilder second(fixture("../bank_image_model.py"), scratch.path());
    // A fixed seed gives the same 400 sets on each run, so a difference found once can be found
    // again.
    TFieldDice dice(52818);
    int refused = 0;
    Show([&] {
        for (int i = 0; i < 400; ++i) {
            form->Show_Texts(dice.Texts());
            // One answer waits for the box of a refusal at all times.
            if (h.PendingAnswers() == 0) h.AnswerMessage(u"", mrOk);
            // A refused set is counted and dropped; it has used up the waiting answer, and the
            // next pass queues another.
            if (!form->Controllo_Dati()) {
                ++refused;
                continue;
            }
            // Each accepted set gets a configuration of its own, since both builders read the
            // parameters from the file in its folder.
            const std::filesystem::path conf = second.New_Configuration();
            TXMLDocument doc;
            // Takes the texts back from the fields, not from the dice, so that what is written is
            // what the window holds after the check, as OK would save it.
            Write_ParGen(doc, Path(conf / "ParGen.xml"), form->Field_Texts());
            second.Build(conf);
        }
        // The answer left waiting goes to one more refusal.
        if (h.PendingAnswers() > 0) {
            // The first master octet is the first field checked, so this text is sure to be
            // refused and uses up the spare answer that Show would otherwise report.
            Edit(pgMaster_IP1)->SetText(u"x");
            EXPECT_FALSE(form->Controllo_Dati());
        }
    });
    // Both sides of the check are reached, or the test shows nothing.
    EXPECT_GT(second.Built(), 0u);
    // Without this, a check that let everything through could go unnoticed as long as both
    // builders agreed on the images.
    EXPECT_GT(refused, 0);
    // Done after the loop, once all accepted configurations have been handed to the second
    // builder.
    second.Compare();
}

// A mask whose octets are numbers 0-255 but whose ones do not all lead ("255.0.255.0") was saved
// for the gateway. It is refused, after its own octets and before the checks that follow it.
TEST_F(ParGenWindowTest, ASubnetMaskWhoseOnesDoNotAllLeadIsRefused)
{
    // Spelled out here because the check on a whole mask has one text per side and does not name
    // an octet, unlike the texts fetched with Lang.
    const String master = u"Error RarudUra/ZU Vidira!! SUBNET Mask must be ones followed by zeros (Ex. 255.255.255.0)";
    const String ethernet = u"Error Ethernet!! SubNet Mask must be ones followed by zeros (Ex. 255.255.255.0)";
    struct MaskCase {
        // The key of the mask's first octet; the other three are reached by adding 1 to 3, and the
        // key also decides which side's message applies.
        TParGenKey first;
        std::array<const char16_t*, 4> mask;
        String message;  // empty: passes
    };
    const MaskCase cases[] = {
        {pgMaster_SM1, {u"255", u"0", u"255", u"0"}, master},
        {pgMaster_SM1, {u"0", u"255", u"255", u"255"}, master},
        {pgMaster_SM1, {u"255", u"255", u"255", u"1"}, master},
        {pgMaster_SM1, {u"255", u"255", u"255", u"253"}, master},
        {pgMaster_SM1, {u"127", u"255", u"255", u"0"}, master},
        {pgMaster_SM1, {u"255", u"255", u"254", u"0"}, String()},
        {pgMaster_SM1, {u"255", u"255", u"255", u"255"}, String()},
        {pgMaster_SM1, {u"0", u"0", u"0", u"0"}, String()},
        {pgMaster_SM1, {u"128", u"0", u"0", u"0"}, String()},
        {pgMaster_SM1, {u"0xFF", u"$FF", u"+255", u"0"}, String()},
        {pgMaster_SM1, {u"255", u"0", u"255", u"256"}, Lang(457)},  // the octet's own text first
        {pgEthernet_SM1, {u"255", u"255", u"0", u"255"}, ethernet},
        {pgEthernet_SM1, {u"255", u"255", u"255", u"252"}, String()},
        {pgEthernet_SM1, {u"254", u"255", u"255", u"0"}, ethernet},
    };
    Show([&] {
        for (const MaskCase& c : cases) {
            SCOPED_TRACE(StringToUtf8(String(c.mask[0]) + u"." + c.mask[1] + u"." + c.mask[2] + u"." + c.mask[3]));
            form->Show_Texts(ParGen_Window_Defaults());
            // Writes all four octets, so nothing of the default mask is left to influence the
            // result.
            for (Integer i = 0; i < 4; ++i) Edit(static_cast<TParGenKey>(c.first + i))->SetText(c.mask[i]);
            const size_t shown = h.MessagesShown().size();
            if (!c.message.empty()) h.AnswerMessage(u"", mrOk);
            // An empty expected message stands for a passing mask, so one field decides the answer
            // queued above, the result here and the messages compared below.
            EXPECT_EQ(form->Controllo_Dati(), c.message.empty());
            if (c.message.empty()) {
                EXPECT_EQ(h.MessagesShown().size(), shown);
            } else {
                ASSERT_EQ(h.MessagesShown().size(), shown + 1);
                EXPECT_EQ(h.MessagesShown().back(), c.message);
            }
        }
        // Its place in the order: after the master's mask, before the master's gateway and
        // the Ethernet side.
        form->Show_Texts(ParGen_Window_Defaults());
        // Three faults are set at once: the broken mask, a bad master gateway octet with its box
        // set, and a bad Ethernet address. Which message comes first shows the order of the
        // checks.
        Edit(pgMaster_SM2)->SetText(u"0");
        Edit(pgMaster_GAT1)->SetText(u"300");
        Check(pgMaster_EN_GAT)->SetChecked(true);
        Edit(pgEthernet_IP1)->SetText(u"300");
        h.AnswerMessage(u"", mrOk);
        EXPECT_FALSE(form->Controllo_Dati());
        EXPECT_EQ(h.MessagesShown().back(), master);
        // With the mask whole again the next refusal is the gateway's 458 and not the Ethernet
        // address, which places the master's gateway before the whole Ethernet side.
        Edit(pgMaster_SM2)->SetText(u"255");
        h.AnswerMessage(u"", mrOk);
        EXPECT_FALSE(form->Controllo_Dati());
        EXPECT_EQ(h.MessagesShown().back(), Lang(458));
    });
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Types through the keyboard path so that focus changes and swallowed characters act together,
// then calls the key handlers of the hidden panels directly.
TEST_F(ParGenWindowTest, TheDotKeyMovesAlongTheMastersOctetsAndIsNeverTyped)
{
    struct DotCase {
        TParGenKey from;
        TParGenKey focus;  // where the focus is after "7.8"
        const char16_t* fromText;
    };
    // The chain runs through address, mask and gateway as one row of twelve octets. From IP1,
    // typing 7.8 leaves 7 there and 8 in IP2. Where the focus cannot move on, the dot is dropped
    // and the same field ends with 78. The port is no octet and keeps 7.8.
    const DotCase cases[] = {
        {pgMaster_IP1, pgMaster_IP2, u"7"},
        {pgMaster_IP2, pgMaster_IP3, u"7"},
        {pgMaster_IP3, pgMaster_IP4, u"7"},
        {pgMaster_IP4, pgMaster_SM1, u"7"},
        {pgMaster_SM1, pgMaster_SM2, u"7"},
        {pgMaster_SM2, pgMaster_SM3, u"7"},
        {pgMaster_SM3, pgMaster_SM4, u"7"},
        {pgMaster_SM4, pgMaster_GAT1, u"7"},
        {pgMaster_GAT1, pgMaster_GAT2, u"7"},
        {pgMaster_GAT2, pgMaster_GAT3, u"7"},
        {pgMaster_GAT3, pgMaster_GAT4, u"7"},
        {pgMaster_GAT4, pgMaster_GAT4, u"78"},  // the last one keeps the focus
        {pgEthernet_IP1, pgEthernet_IP1, u"78"},  // the Ethernet octets never move on
        {pgEthernet_IP4, pgEthernet_IP4, u"78"},
        {pgEthernet_SM2, pgEthernet_SM2, u"78"},
        {pgEthernet_GAT4, pgEthernet_GAT4, u"78"},
        {pgEthernet_TCP_Port, pgEthernet_TCP_Port, u"7.8"},  // no address: the dot is typed
    };
    Show([&] {
        for (const DotCase& c : cases) {
            SCOPED_TRACE(StringToUtf8(ParGen_Elements()[c.from].Name));
            form->Show_Texts(ParGen_Window_Defaults());
            Edit(c.from)->SetFocus();
            // Selecting the default text makes the first digit replace it; without this the
            // expected 7 would be joined to the old value.
            Edit(c.from)->SelectAll();
            h.Type(u"7.8");
            EXPECT_EQ(Edit(c.from)->Text(), c.fromText);
            EXPECT_TRUE(Edit(c.focus)->Focused());
            if (c.focus != c.from) {
                // Exactly 8, without the default text, so a field entered with the dot has its old
                // content replaced by the next key.
                EXPECT_EQ(Edit(c.focus)->Text(), u"8");
            }
        }
        // A field that cannot take the focus is not entered; the dot is swallowed all the same.
        form->Show_Texts(ParGen_Window_Defaults());
        // The mask octet that IP4 would move to is disabled, so the focus has to stay and both
        // digits land in IP4.
        Edit(pgMaster_SM1)->SetEnabled(false);
        Edit(pgMaster_IP4)->SetFocus();
        Edit(pgMaster_IP4)->SelectAll();
        h.Type(u"7.8");
        EXPECT_EQ(Edit(pgMaster_IP4)->Text(), u"78");
        EXPECT_TRUE(Edit(pgMaster_IP4)->Focused());
        // Enabled again because the same window goes on to be used below.
        Edit(pgMaster_SM1)->SetEnabled(true);
        // Typing an address into the first octet: the master splits it, the Ethernet side does not.
        form->Show_Texts(ParGen_Window_Defaults());
        Edit(pgMaster_IP1)->SetFocus();
        Edit(pgMaster_IP1)->SelectAll();
        h.Type(u"192.168");
        // The dot after 192 moves the focus, so the remaining 168 goes into the second octet.
        EXPECT_EQ(Edit(pgMaster_IP1)->Text(), u"192");
        EXPECT_EQ(Edit(pgMaster_IP2)->Text(), u"168");
        Edit(pgEthernet_IP1)->SetFocus();
        Edit(pgEthernet_IP1)->SelectAll();
        h.Type(u"192.168");
        // Both parts run together because the dot is swallowed and the focus stays. The value is
        // far over 255, so OK refuses it below and the mistake cannot be saved unnoticed.
        EXPECT_EQ(Edit(pgEthernet_IP1)->Text(), u"192168");
        h.AnswerMessage(u"", mrOk);
        h.Click(form->Btn_OK);
        EXPECT_EQ(h.MessagesShown().back(), u"Error Ethernet!! IP Address 1 must be between 0 and 255");
    });
    // The dormant panels' address edits swallow the dot too; other keys pass.
    for (const char* name : {"E_PROFINET_IP1", "E_SNMP_Agent_GAT4", "E_Modbus_TCP_Slave_SM2", "E_BACnet_Slave_IP3"}) {
        // These panels are hidden for this model, so their edits cannot take typed keys and the
        // handler is called by hand instead.
        auto* edit = Named<TEdit>(name);
        Char dot = u'.', digit = u'5';
        // The key is passed by reference: the handler swallows a dot by setting it to 0 and leaves
        // a digit as it was.
        edit->OnKeyPress(edit, dot);
        edit->OnKeyPress(edit, digit);
        EXPECT_EQ(dot, 0) << name;
        EXPECT_EQ(digit, u'5') << name;
    }
}

// Checks the distance of one notch, the direction, the area that reacts and the stop at both ends
// of the scroll range.
TEST_F(ParGenWindowTest, TheWheelOverThePanelsScrollsThemByTheSystemsLinesPerNotch)
{
    Show([&] {
        // Lower than its panels, so that the group can scroll.
        form->SetClientHeight(300);
        h.ProcessMessages();
        TControlScrollBar* bar = form->CPG->VertScrollBar();
        // One notch is the system's line count times the bar's increment, so the expected
        // positions follow whatever the machine has set.
        const Integer notch = Mouse->WheelScrollLines() * bar->Increment;
        // Room for more than two notches is needed, or the second step down would be cut off at
        // the end of the range and the positions below would not hold.
        ASSERT_GT(bar->ScrollPosMax(), 2 * notch);
        h.Wheel(form->CPG, -1);
        EXPECT_EQ(bar->Position(), notch);
        // The panels move up by as much as the bar moves down, so the first one, normally at 0,
        // ends at minus one notch.
        EXPECT_EQ(form->CP(nwEthernet)->Top(), -notch);
        // With the focus in an octet the wheel reaches the window the same way.
        Edit(pgEthernet_IP2)->SetFocus();
        h.Wheel(form->CPG, -1);
        EXPECT_EQ(bar->Position(), 2 * notch);
        h.Wheel(form->CPG, 1);
        EXPECT_EQ(bar->Position(), notch);
        // Outside the group the wheel does nothing here.
        h.Wheel(form->P_Title, -1);
        // One notch down over the title and one up over the buttons, each of which would show as a
        // changed position if it reached the group.
        h.Wheel(form->P_Button, 1);
        EXPECT_EQ(bar->Position(), notch);
        // Twenty notches are meant to run past the end of the range, where the position must stop
        // at its maximum; the loop back must stop at 0.
        for (int i = 0; i < 20; ++i) h.Wheel(form->CPG, -1);
        EXPECT_EQ(bar->Position(), bar->ScrollPosMax());
        for (int i = 0; i < 20; ++i) h.Wheel(form->CPG, 1);
        EXPECT_EQ(bar->Position(), 0);
    });
}

TEST_F(ParGenWindowTest, TheWheelScrollsAsManyLinesAsTheSystemSettingSays)
{
    // The setting belongs to the system and not to the window, so the value found is put back when
    // the test ends, even after a fatal failure.
    const Integer before = WheelScrollLines();
    TScopeExit restore([before] { SetWheelScrollLines(before); });
    // Lines per notch; below 1 the wheel scrolls nothing (and is still taken by the window).
    for (const Integer lines : {1, 2, 5, 0, -1}) {
        SCOPED_TRACE(lines);
        SetWheelScrollLines(lines);
        // The window is shown anew for each setting, after the new line count is in force.
        Show([&] {
            form->SetClientHeight(300);
            h.ProcessMessages();
            TControlScrollBar* bar = form->CPG->VertScrollBar();
            // Five lines is the largest step tried, so the range has to exceed it for the position
            // to show the full step.
            ASSERT_GT(bar->ScrollPosMax(), 5 * bar->Increment);
            Edit(pgEthernet_IP2)->SetFocus();
            h.Wheel(form->CPG, -1);
            // Five lines give five increments; 0 and -1 both give 0, because the count is taken as
            // no less than zero.
            EXPECT_EQ(bar->Position(), std::max(lines, 0) * bar->Increment);
            h.Wheel(form->CPG, 1);
            EXPECT_EQ(bar->Position(), 0);
            // The height is kept by the reused window, so it goes back to its design value before
            // the next showing.
            form->SetClientHeight(TFParGen::Client_Height);
        });
    }
}

TEST_F(ParGenWindowTest, TheWheelOverThePanelsScrollsThemEvenFromAFocusedComboBox)
{
    // A model whose panel has combo boxes: the window takes the wheel before the combo would
    // change its choice.
    TFParGen* serial = Variant_Window(h, 52817);
    // The window is created without an owner, so it has to be deleted here; the guard does that on
    // any way out of the test.
    TScopeExit free([serial] { delete serial; });
    serial->SetClientHeight(250);
    h.ProcessMessages();
    auto* baud = dynamic_cast<TComboBox*>(serial->FindComponent(u"CB_Serial_Baudrate"));
    // With the focus in the list, a wheel message that got through to it would change the rate,
    // which is what the last line looks for.
    baud->SetFocus();
    const Integer chosen = baud->ItemIndex();
    h.Wheel(serial->CPG, -1);
    EXPECT_EQ(serial->CPG->VertScrollBar()->Position(),
              Mouse->WheelScrollLines() * serial->CPG->VertScrollBar()->Increment);
    EXPECT_EQ(baud->ItemIndex(), chosen);
}

// A rate list chooses by the digits typed: the first rate they begin, wherever the choice stood
// ("1" from 19200 is 1200, not the next rate after it).
TEST_F(ParGenWindowTest, DigitsTypedIntoARateListChooseTheFirstRateTheyBegin)
{
    TFParGen* serial = Variant_Window(h, 52817);
    TScopeExit free([serial] { delete serial; });
    auto* baud = dynamic_cast<TComboBox*>(serial->FindComponent(u"CB_Serial_Baudrate"));
    baud->SetFocus();
    // The order matters: 1 is typed while 19200 is chosen, so a search that started after the
    // current entry would find a later rate and not 1200.
    const struct {
        const char16_t* Typed;
        const char16_t* Chosen;
    } cases[] = {{u"19", u"19200"}, {u"1", u"1200"}, {u"115", u"115200"}, {u"5", u"57600"}};
    for (const auto& c : cases) {
        // Lets enough time pass for the digits of the last case to be forgotten; otherwise 1 typed
        // after 19 could be taken as 191.
        h.Advance(2000);
        h.Type(c.Typed);
        EXPECT_EQ(baud->Text(), c.Chosen) << StringToUtf8(c.Typed);
    }
}

// Fixes positions and sizes in pixels for the program's own model and saves a picture of the
// window.
TEST_F(ParGenWindowTest, TheLayoutOfThisModel)
{
    Show([&] {
        EXPECT_EQ(form->ClientWidth(), 460);
        EXPECT_EQ(form->ClientHeight(), 700);
        EXPECT_EQ(form->Caption(), u"Set Communication");
        EXPECT_EQ(form->L_SW_Code->Caption(), u"CF52818");
        EXPECT_EQ(form->L_SW_Desc->Caption(), u"Set Communication Setting");
        // Ethernet on top, the master side below, the other twelve hidden.
        for (Integer n = 0; n < Network_Count; ++n)
            EXPECT_EQ(form->CP(TNetwork(n))->Visible(), n == nwEthernet || n == nwEtherNetIP_Master) << n;
        TCategoryPanel* ethernet = form->CP(nwEthernet);
        TCategoryPanel* master = form->CP(nwEtherNetIP_Master);
        EXPECT_EQ(ethernet->Caption(), u"1. Ethernet");
        EXPECT_EQ(master->Caption(), u"2. RarudUra/ZU Vidira");
        EXPECT_EQ(ethernet->TabOrder(), 0);
        EXPECT_EQ(master->TabOrder(), 1);
        EXPECT_EQ(ethernet->Top(), 0);
        // The height fits the last control: its top and height (edits are 21 high), the group's
        // header of 24 and 12 pixels.
        EXPECT_EQ(form->CPG->HeaderHeight(), 24);
        EXPECT_EQ(Edit(pgEthernet_UDP_Port)->Height(), 21);
        // The UDP port is the lowest visible control: 121 + 21 + 24 + 12 = 178, and the master
        // panel therefore starts at 178.
        EXPECT_EQ(ethernet->Height(), 121 + 21 + 24 + 12);
        EXPECT_EQ(master->Top(), ethernet->Height());
        // This panel ends with its port at 93, one row less than the Ethernet panel, which gives
        // 150.
        EXPECT_EQ(master->Height(), 93 + 21 + 24 + 12);
        // The DNS row is hidden and the ports take its place.
        for (const char* name :
             {"CB_Ethernet_DNS", "E_Ethernet_DNS1", "E_Ethernet_DNS2", "E_Ethernet_DNS3", "E_Ethernet_DNS4",
              "E_Ethernet_DNS_Dot1", "E_Ethernet_DNS_Dot2", "E_Ethernet_DNS_Dot3"})
            EXPECT_FALSE(Named(name)->Visible()) << name;
        struct Place {
            const char* name;
            Integer top;
        };
        // Rows are 28 pixels apart, with edits at 9, 37, 65, 93 and 121. Labels sit 3 pixels lower
        // than their edit and the gateway box 2 pixels lower, as in 12 beside 9 and 67 beside 65.
        // The TCP port at 93 directly follows the gateway row at 65, so the hidden DNS row leaves
        // no gap.
        const Place places[] = {
            {"L_Ethernet_IP", 12},
            {"E_Ethernet_IP1", 9},
            {"E_Ethernet_SM4", 37},
            {"CB_Ethernet_En_GAT", 67},
            {"E_Ethernet_GAT1", 65},
            {"L_Ethernet_TCP_Port", 96},
            {"E_Ethernet_TCP_Port", 93},
            {"L_Ethernet_UDP_Port", 124},
            {"E_Ethernet_UDP_Port", 121},
            {"L_EtherNetIP_Master_SM", 40},
            {"E_EtherNetIP_Master_GAT4", 65},
            {"L_EtherNetIP_Master_TunnelPort", 96},
            {"E_EtherNetIP_Master_Port", 93},
        };
        for (const Place& p : places) {
            EXPECT_EQ(Named(p.name)->Top(), p.top) << p.name;
            EXPECT_TRUE(Named(p.name)->Visible()) << p.name;
        }
        // The height may change, the width may not.
        form->SetClientSize(600, 500);
        // The width stays at 460 although 600 was asked for, while the height from the same call
        // is taken; the next step tries a narrower window as well.
        EXPECT_EQ(form->ClientWidth(), 460);
        EXPECT_EQ(form->ClientHeight(), 500);
        form->SetWidth(300);
        EXPECT_EQ(form->ClientWidth(), 460);
        // Back to the full height, so that the picture shows the window as it normally opens.
        form->SetClientHeight(700);
        const std::filesystem::path file = test::picturePath("par_gen_window.png");
        h.SavePng(form, Path(file));
        // Does not judge the picture, only that a file of more than a thousand bytes came out; the
        // path is printed so that a person can look at it.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        std::cout << "picture: " << file.string() << "\n";
    });
}

// The controls that take a panel's texts, in text order: a name alone takes a caption, a name
// with "?" a hint.
using Targets = std::vector<std::string>;

// The left side is taken by value, so rows can be chained with + without changing either operand.
Targets operator+(Targets A, const Targets& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// A row named by a label: its caption, then a hint per field.
Targets Row(const std::string& Label, std::initializer_list<std::string> Fields)
{
    Targets t{Label};
    for (const std::string& f : Fields) t.push_back(f + "?");
    return t;
}
// A row named by a check box: its caption and hint, then a hint per field.
Targets Check_Row(const std::string& Check, std::initializer_list<std::string> Fields = {})
{
    Targets t{Check, Check + "?"};
    for (const std::string& f : Fields) t.push_back(f + "?");
    return t;
}
// Gives four hints and no caption, because the single octets have no label of their own;
// E_Ethernet_IP becomes E_Ethernet_IP1? to E_Ethernet_IP4?.
Targets Octets(const std::string& Edits) { return {Edits + "1?", Edits + "2?", Edits + "3?", Edits + "4?"}; }
Targets Octet_Row(const std::string& Label, const std::string& Edits) { return Targets{Label} + Octets(Edits); }
Targets Check_Octet_Row(const std::string& Check, const std::string& Edits) { return Check_Row(Check) + Octets(Edits); }
// Takes up 16 text numbers: 5 for the address, 5 for the mask and 6 for the gateway, whose check
// box has both a caption and a hint. The gateway box is passed by name because its name does not
// follow one pattern.
Targets Address_Rows(const std::string& P, const std::string& Gateway)
{
    return Octet_Row("L_" + P + "_IP", "E_" + P + "_IP") + Octet_Row("L_" + P + "_SM", "E_" + P + "_SM") +
        Check_Octet_Row(Gateway, "E_" + P + "_GAT");
}
// Two text numbers: the caption of the label and the hint of the edit.
Targets Edit_Row(const std::string& P, const std::string& Name)
{
    return Row("L_" + P + "_" + Name, {"E_" + P + "_" + Name});
}
Targets Combo_Row(const std::string& P, const std::string& Name)
{
    return Row("L_" + P + "_" + Name, {"CB_" + P + "_" + Name});
}
// Eight text numbers, used both by the Serial panel and at the start of the Modbus Slave panel.
Targets Serial_Rows(const std::string& P)
{
    return Combo_Row(P, "Serial") + Combo_Row(P, "Baudrate") + Combo_Row(P, "Parity") + Combo_Row(P, "StopBits");
}

// Ties a panel to an inclusive range of text numbers; the targets must be as many as the range
// holds, in the order in which the numbers are given out.
struct PanelTexts {
    const char* panel;
    Integer first;
    Integer last;
    Targets targets;
};

// Written by hand as a second source for which control takes which text. Two texts swapped in the
// window show up because each number has a different text in the language file used with it.
std::vector<PanelTexts> Panel_Texts()
{
    const std::string S = "SNMP_Agent", B = "BACnet_Slave", M = "MQTT";
    return {
        {"CP_EtherNetIP_Master", 407, 424,
         Address_Rows("EtherNetIP_Master", "CB_EtherNetIP_Master_GAT") +
             Row("L_EtherNetIP_Master_TunnelPort", {"E_EtherNetIP_Master_Port"})},
        {"CP_Ethernet", 709, 734,
         Address_Rows("Ethernet", "CB_Ethernet_En_GAT") + Check_Octet_Row("CB_Ethernet_DNS", "E_Ethernet_DNS") +
             Edit_Row("Ethernet", "TCP_Port") + Edit_Row("Ethernet", "UDP_Port")},
        {"CP_PROFINET", 426, 449,
         Address_Rows("PROFINET", "CB_PROFINET_GAT") + Edit_Row("PROFINET", "Port") +
             Edit_Row("PROFINET", "NameStation") + Edit_Row("PROFINET", "NB_In") + Edit_Row("PROFINET", "NB_Out")},
        {"CP_SNMP_Agent", 478, 515,
         Address_Rows(S, "CB_SNMP_Agent_GAT") + Edit_Row(S, "NameStation") + Edit_Row(S, "Contact") +
             Edit_Row(S, "Location") +
             Row("L_SNMP_Agent_Version",
                 {"CB_SNMP_Agent_Version1", "CB_SNMP_Agent_Version2", "CB_SNMP_Agent_Version3"}) +
             Edit_Row(S, "User") + Combo_Row(S, "SecurityLevel") + Edit_Row(S, "Authority") +
             Combo_Row(S, "AuthorityMode") + Edit_Row(S, "Privacy") + Combo_Row(S, "PrivacyMode")},
        {"CP_PROFIBUS", 529, 536,
         Edit_Row("PROFIBUS", "ID") + Combo_Row("PROFIBUS", "Baudrate") + Edit_Row("PROFIBUS", "NB_In") +
             Edit_Row("PROFIBUS", "NB_Out")},
        {"CP_DeviceNet_Slave", 544, 551,
         Edit_Row("DeviceNet_Slave", "ID") + Combo_Row("DeviceNet_Slave", "Baudrate") +
             Edit_Row("DeviceNet_Slave", "NB_In") + Edit_Row("DeviceNet_Slave", "NB_Out")},
        {"CP_Modbus_TCP_Slave", 556, 573,
         Address_Rows("Modbus_TCP_Slave", "CB_Modbus_TCP_Slave_GAT") + Edit_Row("Modbus_TCP_Slave", "Port")},
        {"CP_Serial", 588, 595, Serial_Rows("Serial")},
        {"CP_Modbus_Slave", 598, 609,
         Serial_Rows("Modbus_Slave") + Edit_Row("Modbus_Slave", "ID") + Check_Row("CB_Modbus_Slave_Read_Input_Reg")},
        {"CP_BACnet_Slave", 611, 652,
         Combo_Row(B, "Type") + Address_Rows(B, "CB_BACnet_Slave_GAT") + Edit_Row(B, "Port") +
             Edit_Row(B, "DeviceName") + Edit_Row(B, "DeviceID") + Combo_Row(B, "Baudrate") + Combo_Row(B, "Parity") +
             Edit_Row(B, "Ser_DeviceName") + Edit_Row(B, "MAC") + Edit_Row(B, "MaxMaster") +
             Edit_Row(B, "MaxInfoFrame") + Edit_Row(B, "DeviceInstance") + Edit_Row(B, "Network") +
             Check_Row("CB_BACnet_Slave_Desc_Chars_Limit")},
        {"CP_KNX", 674, 677, Combo_Row("KNX", "Type") + Edit_Row("KNX", "ID")},
        {"CP_MQTT", 680, 707,
         Edit_Row(M, "ServerURL") + Edit_Row(M, "ServerPort") + Edit_Row(M, "ClientID") + Edit_Row(M, "KeepAlive") +
             Check_Row("CB_MQTT_CleanSession") + Check_Row("CB_MQTT_WillFlag") + Edit_Row(M, "TopicWill") +
             Edit_Row(M, "MessageWill") + Check_Row("CB_MQTT_RetainedWill") + Combo_Row(M, "QoSWill") +
             Edit_Row(M, "UserName") + Edit_Row(M, "Password") + Edit_Row(M, "SendTime") +
             Check_Row("CB_MQTT_Read_Input_Reg")},
        {"CP_CANopen", 754, 764,
         Edit_Row("CANopen", "ID") + Combo_Row("CANopen", "Baudrate") + Check_Row("CB_CANopen_OpState") +
             Check_Row("CB_CANopen_NetStart", {"E_CANopen_NetStart_Delay"}) + Edit_Row("CANopen", "SDO_TimeOut")},
    };
}

TEST_F(ParGenWindowTest, ALanguageChangeReachesEveryPanelsRowsButNotThePanelTitles)
{
    std::string lines;
    // Each number gets a text naming itself, such as T407 for 407, so a wrong text in a control
    // also tells which number it came from.
    for (Integer n = 400; n <= 767; ++n) lines += "STR" + std::to_string(n) + " =T" + std::to_string(n) + "\n";
    // The file has to exist before its name is set and loaded; the window's captions are then
    // renewed through the main window, as a change of language in the program would do.
    Write_Language("Test", lines);
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();

    EXPECT_EQ(form->Caption(), u"T400");
    EXPECT_EQ(form->L_SW_Desc->Caption(), u"T401");
    EXPECT_EQ(form->Btn_OK->Caption(), u"T402");
    EXPECT_EQ(form->Btn_Cancel->Caption(), u"T403");
    EXPECT_EQ(form->Btn_OK->Hint, u"T404");
    EXPECT_EQ(form->Btn_Cancel->Hint, u"T405");
    for (const PanelTexts& p : Panel_Texts()) {
        SCOPED_TRACE(p.panel);
        // Guards the table itself: the master panel has 16 + 2 targets, and 407 + 18 - 1 gives
        // 424. A forgotten row is reported here and not as a string of shifted texts.
        ASSERT_EQ(p.first + Integer(p.targets.size()) - 1, p.last) << "the table of the test itself";
        Integer number = p.first;
        for (const std::string& target : p.targets) {
            // The trailing question mark only marks a hint and is cut off before the control is
            // looked up.
            const bool hint = target.back() == '?';
            TControl* c = Named(hint ? target.substr(0, target.size() - 1) : target);
            if (!c) continue;
            // The number moves on by one per target, so captions and hints of a panel are checked
            // as one unbroken sequence.
            EXPECT_EQ(hint ? c->Hint : c->Caption(), u"T" + IntToStr(number++)) << target;
        }
    }
    // Titled at creation only; the CAN panel and the Modbus TCP box keep their design texts.
    EXPECT_EQ(form->CP(nwEthernet)->Caption(), u"1. Ethernet");
    EXPECT_EQ(form->CP(nwEtherNetIP_Master)->Caption(), u"2. RarudUra/ZU Vidira");
    EXPECT_EQ(form->CP(nwPROFINET)->Caption(), u"");
    // Stays in the design language because the panel has no range in the table above; the same
    // holds for the Modbus TCP read box, whose panel range ends before it.
    EXPECT_EQ(Named("L_CAN_Baudrate")->Caption(), u"Baudrate");
    EXPECT_EQ(Named("CB_CAN_Baudrate")->Hint, u"");
    EXPECT_EQ(Named("CB_Modbus_TCP_Slave_Read_Input_Reg")->Caption(), u"Read with Input Register / Status Function");
    EXPECT_EQ(Named("CB_Modbus_TCP_Slave_Read_Input_Reg")->Hint, u"");
    // The dots between octets are no texts.
    EXPECT_EQ(Named("E_Ethernet_IP_Dot1")->Caption(), u".");
}

// What one model of the family is expected to show above the master panel.
struct VariantCase {
    Integer model;
    const char* panel;
    const char* title;
    const char* last;  // the control the panel's height fits
};

// The last control is the lowest one visible when the window opens, which need not be the last
// with a text: the PROFINET panel has texts up to E_PROFINET_NB_Out but ends with the station
// name, and the SNMP panel ends with the version boxes.
const VariantCase Variant_Cases[] = {
    {52805, "CP_SNMP_Agent", "1. SNMP Agent", "CB_SNMP_Agent_Version3"},
    {52809, "CP_PROFIBUS", "1. PROFIBUS", "E_PROFIBUS_NB_Out"},
    {52811, "CP_CAN", "1. CAN", "CB_CAN_Baudrate"},
    {52812, "CP_CANopen", "1. CANopen", "E_CANopen_SDO_TimeOut"},
    {52813, "CP_DeviceNet_Slave", "1. DeviceNet Slave", "E_DeviceNet_Slave_NB_Out"},
    {52814, "CP_PROFINET", "1. PROFINET", "E_PROFINET_NameStation"},
    {52816, "CP_Modbus_TCP_Slave", "1. Modbus TCP Slave", "CB_Modbus_TCP_Slave_Read_Input_Reg"},
    {52817, "CP_Serial", "1. Serial", "CB_Serial_StopBits"},
    {52818, "CP_Ethernet", "1. Ethernet", "E_Ethernet_UDP_Port"},
    {52819, "CP_Modbus_Slave", "1. Modbus Slave", "CB_Modbus_Slave_Read_Input_Reg"},
    {52822, "CP_BACnet_Slave", "1. BACnet Slave", "CB_BACnet_Slave_Desc_Chars_Limit"},
    {52824, "CP_KNX", "1. KNX", "E_KNX_ID"},
    {52826, "CP_MQTT", "1. MQTT", "E_MQTT_SendTime"},
};

// A window built for another model of the family, shown beside the program's own (which owns
// the name FParGen among the application's windows).
TFParGen* Variant_Window(THarness& H, Integer Model)
{
    // Created without an owner, so the caller has to delete it. DoCreate comes before Show because
    // the tests expect panels, titles and heights to be set up by then.
    auto* form = new TFParGen(nullptr, Model);
    form->DoCreate();
    form->Show();
    H.ProcessMessages();
    return form;
}

// The rule for the height of a panel: the bottom of its last control, plus 24 for the header and
// 12 for the margin. A control at 121 that is 21 high gives 178.
Integer Fitted_Height(const TControl* Last) { return Last->Top() + Last->Height() + 24 + 12; }

// Builds a window per model and checks that exactly two panels are visible, in order, touching and
// fitted to their contents.
TEST_F(ParGenWindowTest, EveryModelShowsItsNetworkPanelAboveTheMasterPanel)
{
    for (const VariantCase& c : Variant_Cases) {
        SCOPED_TRACE(c.model);
        TFParGen* variant = Variant_Window(h, c.model);
        // Frees the window at the end of each pass, so at most one variant exists beside the
        // program's own window.
        TScopeExit free([variant] { delete variant; });
        // Lists all visible panels by name, so an extra one fails the test just as a missing one
        // does.
        std::vector<std::string> shown;
        for (TCategoryPanel* p : variant->CPG->Panels())
            if (p->Visible()) shown.push_back(StringToUtf8(p->Name()));
        EXPECT_EQ(shown, (std::vector<std::string>{c.panel, "CP_EtherNetIP_Master"}));
        auto* net = dynamic_cast<TCategoryPanel*>(variant->FindComponent(S(c.panel)));
        TCategoryPanel* master = variant->CP(nwEtherNetIP_Master);
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->Caption(), S(c.title));
        EXPECT_EQ(master->Caption(), u"2. RarudUra/ZU Vidira");
        EXPECT_EQ(net->TabOrder(), 0);
        EXPECT_EQ(master->TabOrder(), 1);
        EXPECT_EQ(net->Top(), 0);
        EXPECT_EQ(master->Top(), net->Height());
        auto* last = dynamic_cast<TControl*>(variant->FindComponent(S(c.last)));
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->Visible());
        EXPECT_EQ(net->Height(), Fitted_Height(last));
        EXPECT_EQ(master->Height(), 93 + 21 + 24 + 12);
    }
    // A model number outside the family is refused while the window is being constructed, so there
    // is no object to delete.
    EXPECT_THROW(TFParGen(nullptr, 52800), ERangeError);
}

// Which of the named controls are shown.
std::string Shown(const TFParGen* Form, std::initializer_list<const char*> Names)
{
    std::string r;
    // One digit per name in the order given, 1 for visible, so a whole group of rows can be
    // compared as a short text such as 110000.
    for (const char* n : Names) r += dynamic_cast<TControl*>(Form->FindComponent(S(n)))->Visible() ? '1' : '0';
    return r;
}

// Visibility builds up in steps: version 3 brings the user and the level, level 1 adds the
// authority rows and level 2 the privacy rows. The panel height is checked against the lowest
// visible row each time.
TEST_F(ParGenWindowTest, TheSnmpRowsFollowVersionThreeAndTheSecurityLevel)
{
    TFParGen* snmp = Variant_Window(h, 52805);
    TScopeExit free([snmp] { delete snmp; });
    TCategoryPanel* panel = snmp->CP(nwSNMP_Agent);
    auto control = [snmp](const char* Name) { return dynamic_cast<TControl*>(snmp->FindComponent(S(Name))); };
    // Listed in pairs for the three steps, so each step turns two more digits to 1; labels, edits
    // and lists are mixed to cover each kind of control.
    const std::initializer_list<const char*> rows = {"E_SNMP_Agent_User",      "L_SNMP_Agent_SecurityLevel",
                                                     "E_SNMP_Agent_Authority", "CB_SNMP_Agent_AuthorityMode",
                                                     "L_SNMP_Agent_Privacy",   "CB_SNMP_Agent_PrivacyMode"};
    EXPECT_EQ(Shown(snmp, rows), "000000");
    h.Click(snmp->CB_SNMP_Agent_Version3);
    EXPECT_EQ(Shown(snmp, rows), "110000");
    EXPECT_EQ(panel->Height(), Fitted_Height(snmp->CB_SNMP_Agent_SecurityLevel));
    // The level chosen with the keyboard, as a person does.
    snmp->CB_SNMP_Agent_SecurityLevel->SetFocus();
    // The key goes through the list's own change handling, which a direct assignment of the index
    // might not set off.
    h.Press(VK_DOWN);
    EXPECT_EQ(snmp->CB_SNMP_Agent_SecurityLevel->ItemIndex(), 1);
    EXPECT_EQ(Shown(snmp, rows), "111100");
    EXPECT_EQ(panel->Height(), Fitted_Height(control("CB_SNMP_Agent_AuthorityMode")));
    h.Press(VK_DOWN);
    EXPECT_EQ(Shown(snmp, rows), "111111");
    EXPECT_EQ(panel->Height(), Fitted_Height(control("CB_SNMP_Agent_PrivacyMode")));
    // The rows keep their places; only their visibility changes.
    EXPECT_EQ(control("CB_SNMP_Agent_PrivacyMode")->Top(), 9 + 28 * 12);
    // Clearing version 3 hides all six at once, although the level chosen in the meantime still
    // asks for them.
    h.Click(snmp->CB_SNMP_Agent_Version3);
    EXPECT_EQ(Shown(snmp, rows), "000000");
    EXPECT_EQ(panel->Height(), Fitted_Height(snmp->CB_SNMP_Agent_Version3));
    // The master panel stays directly below.
    EXPECT_EQ(snmp->CP(nwEtherNetIP_Master)->Top(), panel->Height());
}

// The two types share one panel: choosing the other type hides one set of rows, shows the other
// and moves the common check box below it. The second change checks that the way back restores the
// first layout.
TEST_F(ParGenWindowTest, TheBacnetRowsFollowTheType)
{
    TFParGen* bacnet = Variant_Window(h, 52822);
    TScopeExit free([bacnet] { delete bacnet; });
    auto control = [bacnet](const char* Name) { return dynamic_cast<TControl*>(bacnet->FindComponent(S(Name))); };
    // Three rows of the first type, three of the second, then the box they share, so 1110001 and
    // 0001111 are the two valid patterns.
    const std::initializer_list<const char*> rows = {
        "E_BACnet_Slave_IP1", "E_BACnet_Slave_Port",    "E_BACnet_Slave_DeviceID",         "CB_BACnet_Slave_Baudrate",
        "L_BACnet_Slave_MAC", "E_BACnet_Slave_Network", "CB_BACnet_Slave_Desc_Chars_Limit"};
    TControl* box = control("CB_BACnet_Slave_Desc_Chars_Limit");
    EXPECT_EQ(Shown(bacnet, rows), "1110001");
    // The device identifier is in row 6, so the box is in row 7: 9 + 196 + 2 = 207, where the 2 is
    // the usual offset of a check box from an edit.
    EXPECT_EQ(box->Top(), 9 + 28 * 7 + 2);  // one row below the device identifier
    EXPECT_EQ(bacnet->CP(nwBACnet_Slave)->Height(), Fitted_Height(box));
    bacnet->CB_BACnet_Slave_Type->SetFocus();
    h.Press(VK_DOWN);
    EXPECT_EQ(Shown(bacnet, rows), "0001111");
    // The MS/TP rows stack from the IP row's place, 28 pixels apart; the box one row below.
    EXPECT_EQ(control("CB_BACnet_Slave_Baudrate")->Top(), 9 + 28);
    // Row 4 at 9 + 112 = 121, plus 3 because a label sits lower than its edit, gives 124.
    EXPECT_EQ(control("L_BACnet_Slave_MAC")->Top(), 9 + 28 * 4 + 3);
    EXPECT_EQ(control("E_BACnet_Slave_Network")->Top(), 9 + 28 * 8);
    // The second type has eight rows below the type list, so the box goes to row 9: 9 + 252 + 2 =
    // 263.
    EXPECT_EQ(box->Top(), 9 + 28 * 9 + 2);
    EXPECT_EQ(bacnet->CP(nwBACnet_Slave)->Height(), Fitted_Height(box));
    h.Press(VK_UP);
    EXPECT_EQ(Shown(bacnet, rows), "1110001");
    EXPECT_EQ(box->Top(), 9 + 28 * 7 + 2);
}

// Unlike the SNMP rows, the rows below the will settings move: they close the gap of four rows
// while the flag is clear and make room when it is set.
TEST_F(ParGenWindowTest, TheMqttUserRowsFollowTheWillFlag)
{
    TFParGen* mqtt = Variant_Window(h, 52826);
    TScopeExit free([mqtt] { delete mqtt; });
    auto control = [mqtt](const char* Name) { return dynamic_cast<TControl*>(mqtt->FindComponent(S(Name))); };
    const std::initializer_list<const char*> will = {"E_MQTT_TopicWill", "L_MQTT_MessageWill", "CB_MQTT_RetainedWill",
                                                     "CB_MQTT_QoSWill"};
    struct Place {
        const char* name;
        Integer withoutWill;
        Integer withWill;
    };
    // The user name is in row 6 without the will rows, at 9 + 168 = 177, and in row 10 with them,
    // at 9 + 280 = 289. Labels start at 12 and move by the same 112 pixels.
    const Place places[] = {
        {"E_MQTT_UserName", 9 + 28 * 6, 9 + 28 * 10}, {"L_MQTT_UserName", 12 + 28 * 6, 12 + 28 * 10},
        {"E_MQTT_Password", 9 + 28 * 7, 9 + 28 * 11}, {"L_MQTT_Password", 12 + 28 * 7, 12 + 28 * 11},
        {"E_MQTT_SendTime", 9 + 28 * 8, 9 + 28 * 12}, {"L_MQTT_SendTime", 12 + 28 * 8, 12 + 28 * 12},
    };
    // The second false checks that clearing the flag brings the rows back up, not just that they
    // start there.
    for (bool withWill : {false, true, false}) {
        SCOPED_TRACE(withWill);
        // Clicks only when the state differs, because a click toggles the box and the first pass
        // may already find it as wanted.
        if (withWill != mqtt->CB_MQTT_WillFlag->Checked()) h.Click(mqtt->CB_MQTT_WillFlag);
        EXPECT_EQ(Shown(mqtt, will), withWill ? "1111" : "0000");
        for (const Place& p : places)
            EXPECT_EQ(control(p.name)->Top(), withWill ? p.withWill : p.withoutWill) << p.name;
        EXPECT_EQ(mqtt->CP(nwMQTT)->Height(), Fitted_Height(control("E_MQTT_SendTime")));
    }
    // Other senders leave the rows alone.
    h.Click(control("CB_MQTT_CleanSession"));
    // The loop ended with the flag clear, so the user name has to stay in row 6 when another check
    // box of the panel is clicked.
    EXPECT_EQ(control("E_MQTT_UserName")->Top(), 9 + 28 * 6);
}

TEST(ParGenWindow, CheckDeviceNameFindsAnyCharacterButAsciiLettersAndDigits)
{
    // True means that a character not allowed was found, and an empty name gives false. The slash,
    // colon, at sign, brackets and backquote are the direct neighbours of 0-9, A-Z and a-z in
    // ASCII, so a range bound off by one shows here; the accented letter shows that letters
    // outside ASCII are not accepted.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"", false},   {u"abcXYZ019", false}, {u"Z", false},        {u"a", false}, {u"a b", true},
        {u"a-b", true}, {u"a_b", true},        {u"\u00FCber", true}, {u"/", true},  {u":", true},
        {u"@", true},   {u"[", true},          {u"`", true},         {u"{", true},  {u"station.1", true},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(TFParGen::Check_Device_Name(text), found) << StringToUtf8(text);
}

}  // namespace
}  // namespace gw::test
