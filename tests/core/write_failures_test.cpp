// Every file the configurator writes is written whole or not at all: a write that fails (the disk
// full part-way, a folder where the file belongs, a folder that takes no new files, a folder that
// is not there) raises an error, leaves the file that was there byte for byte, and leaves nothing
// beside it. A description file is not written from a table that is there but cannot be read.
#include "core/bacnet_ede_file.h"
#include "core/bank_image.h"
#include "core/canopen_eds_writer.h"
#include "core/gsd_writer.h"
#include "core/gsdml_writer.h"
#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/settings_file.h"
#include "core/slaves_file.h"
#include "core/snmp_mib.h"
#include "core/table_file.h"
#include "core/update_parameter_file.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace gw::test {
namespace {

namespace fs = std::filesystem;

String Path(const fs::path& p) { return FileNameToString(p.native()); }

// One writer: the file it writes, relative to the configuration folder, and how it is run.
struct TWriter {
    const char* Name;
    const char* File;
    std::function<void(const fs::path& Conf, const fs::path& Target)> Write;
};

TStringTable OneSlave()
{
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Reset_Table(grid, Slaves_File_Layout().Tables.front());
    const char* row[] = {"Y", "10.0.0.1", "1", "10", "2", "20", "1000", "1", "100", "1", "101", "Default", "4"};
    for (Integer c = 0; c < 13; ++c) grid.SetCellEx(c + 1, 1, S(row[c]));
    grid.SetCellEx(scMnemonic, 1, u"slave");
    return grid;
}

const std::vector<TWriter>& Writers()
{
    static TXMLDocument doc;
    static const std::vector<TWriter> writers = {
        {"gateway parameters", "ParGen.xml",
         [](const fs::path&, const fs::path& T) { Write_ParGen(doc, Path(T), ParGen_Window_Defaults()); }},
        {"slaves table", "EtherNetIP_Master_Rules.xml",
         [](const fs::path&, const fs::path& T) { Write_Slaves_File(doc, Path(T), OneSlave()); }},
        {"configuration image", "bin/bank.bin",
         [](const fs::path& C, const fs::path&) {
             TBankImage bank;
             bank.Build_Bank(doc, Path(C));
             bank.Save_Bank(Path(C));
         }},
        {"settings", "Plenator.xml",
         [](const fs::path&, const fs::path& T) {
             TProgramState state;
             state.Exe_Dir = Path(T.parent_path());
             Save_Setting(state, doc);
         }},
        {"update parameters", "Ethernet_Update.xml",
         [](const fs::path& C, const fs::path& T) {
             Build_Update_File(doc, {u"10.0.0.9", uoFirmware_Configuration, true, Path(C), Path(C)});
             doc.SaveToFile(Path(T));
         }},
        {"PROFINET description", "plc.xml", [](const fs::path&, const fs::path& T) { Write_GSDML_File(Path(T)); }},
        {"PROFIBUS description", "plc.gsd",
         [](const fs::path&, const fs::path& T) {
             Write_GSD_File(Path(T), {8, 8});
         }},
        {"CANopen description", "plc.eds", [](const fs::path&, const fs::path& T) { Write_EDS_File(Path(T)); }},
        {"BACnet object list", "plc.csv", [](const fs::path&, const fs::path& T) { Build_EDE_List(Path(T)); }},
        {"SNMP MIB", "plc.mib", [](const fs::path&, const fs::path& T) { Write_MIB_File(Path(T)); }},
    };
    return writers;
}

class ConfWriteFailures : public ::testing::Test {
protected:
    ConfWriteFailures()
    {
        fs::create_directories(conf / "bin");
        Restore_Inputs();
        ProgramState.Opened_Conf_Dir = Path(conf);
        ProgramState.Opened_Conf_Name = u"P";
        ProgramState.Set_Files();
    }
    ~ConfWriteFailures() override
    {
        ProgramState.Opened_Conf_Dir = m_dir;
        ProgramState.Opened_Conf_Name = m_name;
        ProgramState.Set_Files();
    }
    // The parameters the writers read, put back after a case made them the file to write.
    void Restore_Inputs() const
    {
        fs::remove_all(conf / "ParGen.xml");
        writeBytes(conf / "ParGen.xml", "<Par_Gen><PROFINET_NB_OUT>8</PROFINET_NB_OUT></Par_Gen>");
    }
    void Clear(const fs::path& Target) const
    {
        fs::remove_all(Target);
        Restore_Inputs();
    }
    // Every file under the configuration folder with its bytes (a folder as "<folder>").
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(conf))
            files[fs::relative(entry.path(), conf).string()] =
                entry.is_directory() ? "<folder>" : readBytes(entry.path());
        return files;
    }

    ScratchDir dir{"conf_write_failures"};
    fs::path conf = dir / "P";

private:
    String m_dir = ProgramState.Opened_Conf_Dir;
    String m_name = ProgramState.Opened_Conf_Name;
};

// The disk fills at the first byte, after one and well inside: a writer that emptied the file
// first, wrote into it or swallowed the error loses the file the user had or reports a success.
// Each writer first writes its file once, so that what fails below is the writing.
TEST_F(ConfWriteFailures, ADiskFullPartWayRaisesAndKeepsTheFileThatWasThere)
{
    for (const TWriter& w : Writers()) {
        const fs::path target = conf / w.File;
        w.Write(conf, target);
        ASSERT_GT(fs::file_size(target), 40u) << w.Name;
        for (const Int64 after : {0, 1, 40}) {
            SCOPED_TRACE(std::string(w.Name) + " after " + std::to_string(after) + " bytes");
            writeBytes(target, "the file as it was, which must survive whole");
            const auto before = Contents();
            SetAtomicWriteFaultForTesting(after);
            TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
            EXPECT_THROW(w.Write(conf, target), Exception);
            EXPECT_EQ(Contents(), before) << "the old file kept and nothing left beside it";
        }
        Clear(target);
    }
}

TEST_F(ConfWriteFailures, AFolderWhereTheFileBelongsIsRefusedAndKept)
{
    for (const TWriter& w : Writers()) {
        SCOPED_TRACE(w.Name);
        const fs::path target = conf / w.File;
        fs::remove_all(target);
        fs::create_directories(target);
        writeBytes(target / "inside", "kept");
        const auto before = Contents();
        EXPECT_THROW(w.Write(conf, target), Exception);
        EXPECT_EQ(Contents(), before);
        Clear(target);
    }
}

// Saving makes a new file beside the old one: a folder that takes no new files refuses the save,
// also where the old file itself could be written.
TEST_F(ConfWriteFailures, AFolderThatTakesNoNewFilesRefusesTheSaveAndKeepsTheFile)
{
    for (const TWriter& w : Writers()) {
        SCOPED_TRACE(w.Name);
        const fs::path target = conf / w.File;
        writeBytes(target, "old");
        ::chmod(target.c_str(), 0666);
        const auto before = Contents();
        ASSERT_EQ(::chmod(target.parent_path().c_str(), 0555), 0);
        AsUnprivileged([&] { EXPECT_THROW(w.Write(conf, target), Exception); });
        ASSERT_EQ(::chmod(target.parent_path().c_str(), 0755), 0);
        EXPECT_EQ(Contents(), before);
        Clear(target);
    }
}

// The description files and the settings go where the user (or the program folder) says: a folder
// of that path that is not there is not made.
TEST_F(ConfWriteFailures, AFileInAFolderThatIsNotThereIsRefused)
{
    for (const TWriter& w : Writers()) {
        if (std::string(w.File).find('/') != std::string::npos) continue;  // the image's own folder is made
        SCOPED_TRACE(w.Name);
        const fs::path target = conf / "missing" / w.File;
        EXPECT_THROW(w.Write(conf, target), Exception);
        EXPECT_FALSE(fs::exists(conf / "missing"));
    }
}

// Only a path where nothing is gives a description file without what a file would give it (the
// device instance, the station name, a table's objects): a folder, a link to nothing or a file
// that is not well-formed in its place is a file that could not be read, and writing the
// description without it would report as written a file that lacks it.
TEST_F(ConfWriteFailures, AnInputThatCannotBeReadStopsTheDescriptionFile)
{
    struct TCase {
        const char* Writer;
        const char* Input;
    };
    const TCase cases[] = {
        {"BACnet object list", "ParGen.xml"},
        {"BACnet object list", "BACnet_Slave_SetAccess.xml"},
        {"CANopen description", "PDO_CANopen.xml"},
        {"CANopen description", "SDO_Server_CANopen.xml"},
        {"PROFINET description", "ParGen.xml"},
        {"PROFINET description", "EtherNetIP_Master_Rules.xml"},
        {"SNMP MIB", "SNMP_Trap.xml"},
    };
    const auto writer = [](const std::string& Name) {
        for (const TWriter& w : Writers())
            if (Name == w.Name) return w;
        throw std::logic_error(Name);
    };
    for (const TCase& c : cases) {
        const TWriter w = writer(c.Writer);
        const fs::path input = conf / c.Input;
        const fs::path target = dir / "out" / w.File;
        fs::create_directories(target.parent_path());
        for (const std::string kind : {"a folder", "a link to nothing", "a file cut short"}) {
            SCOPED_TRACE(std::string(c.Writer) + " with " + kind + " as " + c.Input);
            fs::remove_all(input);
            if (kind == "a folder")
                fs::create_directories(input);
            else if (kind == "a link to nothing")
                fs::create_symlink(dir / "gone.xml", input);
            else
                writeBytes(input, "<Root><row Enable=\"Y\"");
            writeBytes(target, "old");
            EXPECT_THROW(
                {
                    if (std::string(c.Writer) == "SNMP MIB") Load_SNMP_Objects();
                    w.Write(conf, target);
                },
                Exception);
            EXPECT_EQ(readBytes(target), "old");
        }
        Clear(input);
    }
}

}  // namespace
}  // namespace gw::test
