// Tests of how the program's files are saved: a configuration's files stay in its folder, what was
// read can be saved again, and a refusal names the file and the value.
#include "core/file_saving.h"

#include "core/bank_image.h"
#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/settings_file.h"
#include "core/slaves_file.h"
#include "core/update_parameter_file.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

namespace fs = std::filesystem;

String Path(const fs::path& p) { return FileNameToString(p.native()); }

TStringTable SlavesGrid(const String& Mnemonic)
{
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Reset_Table(grid, Slaves_File_Layout().Tables.front());
    const char* row[] = {"Y", "10.0.0.1", "1", "10", "2", "20", "1000", "1", "100", "1", "101", "Default", "4"};
    for (Integer c = 0; c < 13; ++c) grid.SetCellEx(c + 1, 1, S(row[c]));
    grid.SetCellEx(scMnemonic, 1, Mnemonic);
    return grid;
}

// The files of a configuration are written in its folder. Saves follow links, so a link there
// that leads out (to the user's notes, to a folder elsewhere) would have the image or a table
// written over whatever it names, silently; each is refused with the file named, and the file
// the link leads to stays byte for byte.
TEST(FileSaving, AConfigurationsFilesAreNotWrittenThroughLinksLeadingOutOfItsFolder)
{
    struct TCase {
        const char* Name;
        const char* Link;  // inside the configuration folder
        bool LinksFolder;  // the link is bin, leading to the outside folder
        std::function<void(const String& ConfDir)> Write;
        const char* Written;  // the file the writer names, inside the configuration folder
    };
    TXMLDocument doc;
    const std::vector<TCase> cases = {
        {"bank.bin", "bin/bank.bin", false,
         [&](const String& ConfDir) {
             TBankImage bank;
             bank.Build_Bank(doc, ConfDir);
             bank.Save_Bank(ConfDir);
         },
         "bin/bank.bin"},
        {"bin folder", "bin", true,
         [&](const String& ConfDir) {
             TBankImage bank;
             bank.Build_Bank(doc, ConfDir);
             bank.Save_Bank(ConfDir);
         },
         "bin/bank.bin"},
        {"ParGen.xml", "ParGen.xml", false,
         [&](const String& ConfDir) { Write_ParGen(doc, ConfDir + u"/ParGen.xml", ParGen_Window_Defaults()); },
         "ParGen.xml"},
        {"slaves file", "EtherNetIP_Master_Rules.xml", false,
         [&](const String& ConfDir) {
             Write_Slaves_File(doc, ConfDir + u"/" + String(Slaves_File_Name), SlavesGrid(u"one"));
         },
         "EtherNetIP_Master_Rules.xml"},
        {"kept copy of an unreadable table file", "EtherNetIP_Master_Rules.xml.unreadable", false,
         [&](const String& ConfDir) {
             const String file = ConfDir + u"/" + String(Slaves_File_Name);
             WriteFileAtomic(file, "<EtherNetIP_Master_Access><row");
             Keep_Unreadable_File(file);
         },
         "EtherNetIP_Master_Rules.xml.unreadable"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchDir dir("core-save-links");
        const fs::path conf = dir / "PROJECTS" / "P";
        fs::create_directories(conf / "bin");
        fs::create_directories(dir / "home");
        writeBytes(dir / "home" / "notes.txt", "the user's notes");
        if (c.LinksFolder) {
            fs::remove(conf / "bin");
            fs::create_symlink(dir / "home", conf / "bin");
        } else {
            fs::create_symlink(dir / "home" / "notes.txt", conf / c.Link);
        }
        try {
            c.Write(Path(conf));
            ADD_FAILURE() << "written";
        } catch (const EWriteError& e) {
            EXPECT_NE(e.Message().find(Path(conf / c.Written)), String::npos) << e.what();
            EXPECT_NE(e.Message().find(u"outside the folder"), String::npos) << e.what();
        }
        EXPECT_EQ(readBytes(dir / "home" / "notes.txt"), "the user's notes");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "home"), {}), 1) << "nothing new beside the notes";
    }

    // Links that stay inside the folder are saved through as ever.
    ScratchDir dir("core-save-inside");
    const fs::path conf = dir / "P";
    fs::create_directories(conf / "kept");
    writeBytes(conf / "kept" / "ParGen.xml", "old");
    fs::create_symlink("kept/ParGen.xml", conf / "ParGen.xml");
    Write_ParGen(doc, Path(conf / "ParGen.xml"), ParGen_Window_Defaults());
    EXPECT_TRUE(fs::is_symlink(conf / "ParGen.xml"));
    EXPECT_EQ(readBytes(conf / "kept" / "ParGen.xml").substr(0, 10), "<Par_Gen>\n");
}

// A value holding a character no XML file can carry is refused, and the message says which file
// and which element or attribute; the file stays as it was.
TEST(FileSaving, AValueThatCannotBeSavedIsRefusedNamingTheFileAndTheField)
{
    ScratchDir dir("core-save-refused");
    TXMLDocument doc;
    TProgramState state;
    state.Exe_Dir = Path(dir.path());
    writeBytes(dir / "Plenator.xml", "old settings");
    state.Device_IP_Address = u"1.2.3.4\x1B";
    try {
        Save_Setting(state, doc);
        ADD_FAILURE() << "saved";
    } catch (const EXmlError& e) {
        EXPECT_EQ(e.Message(), u"Cannot save \"" + Path(dir / "Plenator.xml") +
                                   u"\". The text of \"ipaddress\" holds the control character U+001B, which an "
                                   u"XML file cannot store");
    }
    EXPECT_EQ(readBytes(dir / "Plenator.xml"), "old settings");

    const fs::path slaves = dir / "EtherNetIP_Master_Rules.xml";
    writeBytes(slaves, "old slaves");
    try {
        Write_Slaves_File(doc, Path(slaves), SlavesGrid(u"bell\x07here"));
        ADD_FAILURE() << "saved";
    } catch (const EXmlError& e) {
        EXPECT_EQ(e.Message(), u"Cannot save \"" + Path(slaves) +
                                   u"\". Row 1 of EtherNetIP_Master_Access: The attribute \"Mnemonic\" holds the "
                                   u"control character U+0007, which an XML file cannot store");
    }
    EXPECT_EQ(readBytes(slaves), "old slaves");
}

// A control character that came in by reference ("&#27;") was read, and then every save failed,
// so that no setting of the session was kept. It is dropped as the file is read.
TEST(FileSaving, WhatWasReadCanBeSavedAgain)
{
    ScratchDir dir("core-save-read");
    TXMLDocument doc;
    TProgramState state;
    state.Exe_Dir = Path(dir.path());
    writeBytes(dir / "Plenator.xml",
               "<Conf_Settings><lastproj><projectname>P&#1;</projectname></lastproj>"
               "<lastipadd><ipaddress>1.2.3.4&#27;</ipaddress></lastipadd></Conf_Settings>");
    Read_Setting(state, doc);
    EXPECT_EQ(state.Device_IP_Address, u"1.2.3.4");
    EXPECT_EQ(state.Opened_Conf_Name, u"P");
    state.Internet_Enabled = true;
    Save_Setting(state, doc);
    EXPECT_EQ(pythonDom(dir / "Plenator.xml",
                        "print(d.getElementsByTagName('ipaddress')[0].firstChild.data, "
                        "d.getElementsByTagName('enable_internet')[0].firstChild.data)"),
              "1.2.3.4 1\n");

    const fs::path slaves = dir / "EtherNetIP_Master_Rules.xml";
    writeBytes(slaves, "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Mnemonic=\"bell&#7;here\"/>"
                       "</EtherNetIP_Master_Access>");
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Read_Slaves_File(doc, Path(slaves), grid);
    EXPECT_EQ(grid.GetCellEx(scMnemonic, 1), u"bellhere");
    Write_Slaves_File(doc, Path(slaves), grid);
    EXPECT_EQ(pythonDom(slaves, "print(d.getElementsByTagName('row')[0].getAttribute('Mnemonic'))"), "bellhere\n");
}

// A slaves file in a single-byte encoding that does not say so is malformed: reported with the
// parser's position, and never rewritten with U+FFFD in place of its letters.
TEST(FileSaving, ASlavesFileThatIsNotUtf8AndDeclaresNoEncodingIsMalformed)
{
    ScratchDir dir("core-save-latin1");
    const fs::path slaves = dir / "EtherNetIP_Master_Rules.xml";
    const std::string bytes =
        "<EtherNetIP_Master_Access>\n<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Mnemonic=\"Z\xE4hler\"/>\n"
        "</EtherNetIP_Master_Access>";
    writeBytes(slaves, bytes);
    TXMLDocument doc;
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    try {
        Read_Slaves_File(doc, Path(slaves), grid);
        ADD_FAILURE() << "read";
    } catch (const EXmlError& e) {
        EXPECT_NE(e.Message().find(u"line 2, column 50"), String::npos) << e.what();
        EXPECT_NE(e.Message().find(Path(slaves)), String::npos) << e.what();
    }
    EXPECT_EQ(grid.GetCellEx(scMnemonic, 1), u"") << "the table is reset, not filled with replacements";
    EXPECT_EQ(readBytes(slaves), bytes);
}

// The update program reads its file as text: a folder whose name is not UTF-8 cannot be named
// there, and the file would send it a name of a file that is not there.
TEST(FileSaving, TheUpdateFileRefusesAFolderItCannotName)
{
    TXMLDocument doc;
    TUpdateJob job{u"192.168.2.205", uoFirmware_Configuration, true, u"/opt/gw/MASTER", u"/opt/gw/PROJECTS/caf\xDCE9"};
    try {
        Build_Update_File(doc, job);
        ADD_FAILURE() << "built";
    } catch (const EXmlError& e) {
        EXPECT_EQ(e.Message(), u"The update program cannot be told about \"/opt/gw/PROJECTS/caf\uFFFD/bin/bank.bin\": "
                               u"its name holds bytes that are not UTF-8, which \"Ethernet_Update.xml\" cannot hold");
    }
    job.Conf_Dir = u"/opt/gw/PROJECTS/caf\u00E9";
    Build_Update_File(doc, job);
    EXPECT_NE(doc.SaveToUtf8().find("caf\xC3\xA9/bin/bank.bin"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
