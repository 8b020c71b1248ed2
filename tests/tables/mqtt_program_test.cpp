// The MQTT topics window and its template editor in the running program: created at start-up,
// re-labelled by a language change, shown by the hidden step button, and pictured.
#include "core/step_dispatch.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/ext_string_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"
#include "tables/table_windows.h"
#include "tables/topic_template.h"
#include "tests/core/program_fixture.h"

namespace gw::test {
namespace {

// The constructor registers the table windows, so they are already known when a test body calls
// Start(). A test that writes a configuration or a language file does so before Start() as well.
class MQTTProgramTest : public ProgramFixture {
protected:
    MQTTProgramTest() { RegisterTableWindows(); }
};

TEST_F(MQTTProgramTest, BothWindowsStartWithTheProgramAndFollowTheLanguage)
{
    Write_Language("Test", "STR1800 = Topics\nSTR1801 = Desc\nSTR1815 = Pub topic\nSTR1819 = Pub hint\n"
                           "STR1834 = Sub page\nSTR1900 = Topic box\nSTR1904 = Keywords\nSTR1906 = Meaning\n");
    Start();
    ASSERT_NE(FMQTT_Set_Topic, nullptr);
    ASSERT_NE(FTopicTemplate, nullptr);
    EXPECT_EQ(main->Window(pwMQTT_Set_Topic), FMQTT_Set_Topic);
    EXPECT_EQ(main->Window(pwTopicTemplate), FTopicTemplate);
    EXPECT_EQ(FMQTT_Set_Topic->L_SW_Code->Caption(), ProgramState.SW_Code);
    EXPECT_EQ(FTopicTemplate->L_SW_Code->Caption(), ProgramState.SW_Code);
    EXPECT_EQ(FMQTT_Set_Topic->ClientWidth(), 1100);
    EXPECT_EQ(FTopicTemplate->ClientWidth(), 635);
    EXPECT_EQ(FTopicTemplate->ClientHeight(), 396);
    EXPECT_EQ(FMQTT_Set_Topic->Caption(), u"Set MQTT Topics");
    // The switch takes three steps in this order: the name picks the language, Load_Language reads
    // its texts, and Change_Language puts them on the windows that already exist. The English
    // caption checked just before shows that the new one comes from the switch and not from
    // start-up.
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_EQ(FMQTT_Set_Topic->Caption(), u"Topics");
    EXPECT_EQ(FMQTT_Set_Topic->L_SW_Desc->Caption(), u"Desc");
    EXPECT_EQ(FMQTT_Set_Topic->ACG_Pub->Columns()->Items(1)->Header(), u"Pub topic");
    EXPECT_EQ(FMQTT_Set_Topic->Hints(0).Strings(0), u"Pub hint");
    EXPECT_EQ(FMQTT_Set_Topic->TS_MQTT_Subscribe->Caption(), u"Sub page");
    EXPECT_EQ(FTopicTemplate->Caption(), u"Topic box");
    EXPECT_EQ(FTopicTemplate->L_List_Keywords->Caption(), u"Keywords");
    EXPECT_EQ(FTopicTemplate->ESG_Keywords->Cells(1, 0), u"Meaning");
}

TEST_F(MQTTProgramTest, TheHiddenButtonNeedsAConfigurationAndShowsTheTopics)
{
    Start();
    // The helper clicks twice, so the list holds two entries in order: the refusal while no
    // configuration is open, then the class of the window that the second click brings up.
    EXPECT_EQ(Click_Without_Then_With_Conf(main->Btn_MQTT_Set_Topic),
              (std::vector<std::string>{"TMessageForm: Error! Project not Valid", "TFMQTT_Set_Topic"}));
    // The path is filled in for the configuration that the second click used, Plant, since the
    // program was started without one.
    EXPECT_EQ(ProgramState.Path_MQTT_Set_Topic, Utf8ToString((Conf("Plant") / "MQTT_Set_Topic.xml").string()));
}

TEST_F(MQTTProgramTest, PicturesOfBothPagesAndTheEditor)
{
    // The configuration, the settings that name it and the topics file must exist before Start(),
    // because the button needs a valid project and the window reads the file when it is shown.
    Make_Conf("Plant");
    Write_Settings("Plant");
    writeBytes(Conf("Plant") / "MQTT_Set_Topic.xml",
               "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"plant/temp\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" "
               "Dimension=\"2\" Position=\"10\" Template=\"$VALUE$\" Mnemonic=\"temperature\"/></MQTT_Publish>"
               "<MQTT_Subscribe><row Topic=\"plant/set\" Retained=\"N\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" "
               "Position=\"20\" Template=\"\" Mnemonic=\"setpoint\"/></MQTT_Subscribe></MQTT_Set_Topic>");
    Start();
    std::vector<std::string> names;
    // This answer is registered first although its window opens last: answers are found by the
    // form's class name. Both must be in place before the click, which returns after the modal
    // windows have closed.
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        names.push_back("mqtt_topic_template.png");
        h.SavePng(&Form, Utf8ToString(picturePath(names.back()).string()));
        Form.ModalResult = mrCancel;
    });
    h.AnswerModal(u"TFMQTT_Set_Topic", [&](TCustomForm& Form) {
        for (Integer p = 0; p < 2; ++p) {
            FMQTT_Set_Topic->PageControl1->SetActivePageIndex(p);
            h.ProcessMessages();
            names.push_back("mqtt_topics_page" + std::to_string(p + 1) + ".png");
            h.SavePng(&Form, Utf8ToString(picturePath(names.back()).string()));
        }
        // The editor opens from inside the topics window's own answer, so its handler runs nested
        // here and the names end up as page1, page2, template. Row 1 of the subscribe table is the
        // setpoint row with the empty Template.
        FMQTT_Set_Topic->Show_Form_Topic(FMQTT_Set_Topic->ACG_Sub, 1, msTemplate);
        Form.ModalResult = mrCancel;
    });
    main->Btn_Click(main->Btn_MQTT_Set_Topic);
    // Three names mean that both handlers ran, the pages' one twice round its loop; without this
    // check a window that did not open would go unnoticed by the loop below.
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(picturePath(name))) << name;
}

}  // namespace
}  // namespace gw::test
