// The .xls reader on workbooks made byte by byte: values and names read, and files whose claims
// or chains would make libfreexl take without bound refused before it reads them.
#include "platform/automation/automation_object.h"
#include "platform/office/cell_reference.h"
#include "platform/office/xls_claims.h"
#include "platform/office/xls_reader.h"
#include "platform/runtime/unicode.h"
#include "tests/platform/office/xls_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace gw {
namespace {

namespace xls = test::xls;

String Written(test::ScratchDir& Dir, const std::string& Name, const std::string& Bytes)
{
    test::writeBytes(Dir / Name, Bytes);
    return FileNameToString((Dir / Name).string());
}

// Refused with a message naming the file and saying why, quickly and without taking memory.
void ExpectRefused(const String& File, const char16_t* Why)
{
    test::WithinSeconds(20, [&] {
        try {
            ReadXlsWorkbook(File);
            ADD_FAILURE() << "read";
        } catch (const EOleError& e) {
            EXPECT_NE(e.Message().find(File), String::npos) << StringToUtf8(e.Message());
            EXPECT_NE(e.Message().find(Why), String::npos) << StringToUtf8(e.Message());
        }
    });
}

// TMPDIR names another folder for as long as this lives.
class TTemporaryFolderScope {
public:
    explicit TTemporaryFolderScope(const std::filesystem::path& Folder)
    {
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        setenv("TMPDIR", Folder.c_str(), 1);
    }
    ~TTemporaryFolderScope()
    {
        if (m_old)
            setenv("TMPDIR", m_old->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TTemporaryFolderScope(const TTemporaryFolderScope&) = delete;
    TTemporaryFolderScope& operator=(const TTemporaryFolderScope&) = delete;

private:
    std::optional<std::string> m_old;
};

// The events of a kernel watch on one path, counted by kind.
class TWatch {
public:
    TWatch(const std::filesystem::path& Path, uint32_t Events) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_fd, Path.c_str(), Events), 0);
    }
    ~TWatch() { close(m_fd); }
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;
    // The events of the kind seen since the last call.
    int Seen(uint32_t Event)
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (const char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->mask & Event) ++count;
                p += sizeof(inotify_event) + e->len;
            }
        return count;
    }

private:
    int m_fd;
};

// The file is opened once: libfreexl reads a copy of the very bytes whose claims were weighed, so a
// file put in the workbook's place after the weighing is never read (libfreexl opened the file by
// its name again). The copy lies in a folder of its own in the temporary folder, gone after every
// reading, read or refused.
TEST(XlsReader, ReadsTheBytesItWeighedThroughACopyThatGoesAfterwards)
{
    test::ScratchDir dir("xls_once");
    test::ScratchDir temporary("xls_once_tmp");
    const TTemporaryFolderScope scope(temporary.path());
    const auto leftInTemporary = [&] {
        return std::distance(std::filesystem::directory_iterator(temporary.path()), std::filesystem::directory_iterator());
    };
    const struct {
        const char* Name;
        std::string Bytes;
        const char16_t* Refusal;  // nullptr: read
        int Copies;
    } cases[] = {
        {"sound.xls", xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(1, 1) + xls::Number(0, 0, 7)}})), nullptr, 1},
        {"no_workbook.xls", "plain text, no compound file", u"not a workbook libfreexl reads", 1},
        {"damaged.xls",
         xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(2, 2) + xls::Dimension(3, 3) + xls::Number(0, 0, 1)}})),
         u"damaged", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const String file = Written(dir, c.Name, c.Bytes);
        TWatch opens(dir / c.Name, IN_OPEN | IN_CLOSE);  // the closes part the opens, which the kernel would merge
        TWatch copies(temporary.path(), IN_CREATE);
        if (c.Refusal) {
            ExpectRefused(file, c.Refusal);
        } else {
            const auto book = ReadXlsWorkbook(file);
            EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, book->ReadContext()).AsDouble(), 7);
        }
        EXPECT_EQ(opens.Seen(IN_OPEN), 1);
        EXPECT_EQ(copies.Seen(IN_CREATE), c.Copies) << "the copy's folder is made in the temporary folder";
        EXPECT_EQ(leftInTemporary(), 0);
    }
    // Without a temporary folder to copy into, the reader's own refusal.
    const TTemporaryFolderScope missing(temporary / "missing");
    ExpectRefused(Written(dir, "unread.xls", cases[0].Bytes), u"no private copy");
}

TEST(XlsReader, ReadsTheSheetsNamesAndNumbers)
{
    test::ScratchDir dir("xls_values");
    const std::string file = xls::CompoundFile(xls::Workbook({
        {"First", xls::Dimension(2, 3) + xls::Number(0, 0, 1.5) + xls::Number(1, 2, -7)},
        {"Second", xls::Dimension(1, 1) + xls::Number(0, 0, 42)},
    }));
    const auto book = ReadXlsWorkbook(Written(dir, "values.xls", file));
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->SheetName(0), u"First");
    EXPECT_EQ(book->SheetName(1), u"Second");
    const auto value = [&](Integer Sheet, Integer Row, Integer Col) {
        return book->Sheet(Sheet).Value(TSheetCell{.Row = Row, .Col = Col}, book->ReadContext()).AsDouble();
    };
    EXPECT_EQ(value(0, 1, 1), 1.5);
    EXPECT_EQ(value(0, 2, 3), -7);
    EXPECT_EQ(value(1, 1, 1), 42);
}

// libfreexl makes room for every cell a sheet's dimensions record claims, and for a sheet without
// one for the block its cells reach: a few kilobytes of sheets that each stay below a sheet's bound
// made it take gigabytes (and the reader then asked for every claimed cell). What the sheets claim
// together is now weighed before libfreexl reads.
TEST(XlsReader, ClaimsThatAddUpPastTheBoundAreRefusedBeforeReading)
{
    test::ScratchDir dir("xls_claims");
    std::vector<std::pair<std::string, std::string>> manySheets;
    for (int i = 0; i < 40; ++i) manySheets.push_back({"S" + std::to_string(i), xls::Dimension(65536, 16) + xls::Number(0, 0, i)});
    std::vector<std::pair<std::string, std::string>> farCells;  // libfreexl sizes them by their cells
    for (int i = 0; i < 40; ++i) farCells.push_back({"S" + std::to_string(i), xls::Number(65535, 15, i)});
    // A start record of an earlier version between two cells does not part the sheet.
    std::vector<std::pair<std::string, std::string>> partedCells;
    for (int i = 0; i < 40; ++i)
        partedCells.push_back({"S" + std::to_string(i), xls::Number(65535, 0, i) + xls::Record(0x0009, "") + xls::Number(0, 15, i)});
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"many_sheets.xls", xls::CompoundFile(xls::Workbook(manySheets))},
        {"far_cells.xls", xls::CompoundFile(xls::Workbook(farCells))},
        {"parted_cells.xls", xls::CompoundFile(xls::Workbook(partedCells))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(Written(dir, c.Name, c.Bytes), u"too large");
    }
}

// libfreexl reads a "Workbook" entry whatever stream kind its directory entry names (a damaged
// file's entry of kind 0, unused, was read): its claims are weighed all the same, or a file would
// pass the weighing with none and still be read.
TEST(XlsReader, AWorkbookEntryOfAnyStreamKindIsWeighed)
{
    std::string file = xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(300, 20) + xls::Number(0, 0, 1)}}));
    const std::optional<uint64_t> claimed = XlsClaimedCells(file);
    ASSERT_TRUE(claimed);
    ASSERT_GT(*claimed, 1u);
    // The kind of the stream's entry, the directory's second (at 1024).
    constexpr std::size_t KindAt = 1024 + 128 + 66;
    ASSERT_EQ(file[KindAt], 2);
    for (const char kind : {0, 3, 4}) {
        file[KindAt] = kind;
        EXPECT_EQ(XlsClaimedCells(file), claimed) << "kind " << int(kind);
    }
}

// The value of a one-cell workbook's cell: a number shown through the number format Format (14 a
// date, 22 a date and time).
TVariant OneCell(test::ScratchDir& Dir, uint16_t Format, double Serial)
{
    const std::string bytes = xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(1, 1) + xls::Number(0, 0, Serial)}}, xls::Xf(Format)));
    const auto book = ReadXlsWorkbook(Written(Dir, "dates.xls", bytes));
    return book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, book->ReadContext());
}

// libfreexl hands a date over as text ("67608-06-01 00:00:00" for a serial of 24,000,000), whose
// year was narrowed to 16 bits: a cell far past 9999 read as a date of 2072. A date or time that the
// calendar cannot hold stays the text libfreexl gave, as any text it gives that is no date: so does
// the sheet's 29 February 1900 (serial 60), which no calendar has.
TEST(XlsReader, DatesOutsideTheCalendarStayText)
{
    test::ScratchDir dir("xls_far_dates");
    for (const auto& [format, serial] : {std::pair<uint16_t, double>{22, 24e6}, {14, 24e6}, {22, 1e9}, {14, 2958466}, {14, 60}}) {
        SCOPED_TRACE(std::to_string(format) + " " + std::to_string(serial));
        const TVariant value = OneCell(dir, format, serial);
        EXPECT_EQ(value.VarType(), TVarType::varString) << StringToUtf8(value.AsString());
    }
}

// libfreexl hands a Boolean cell over as the integer 1 or 0, and an error cell as the integer 1: an
// .xls cell of #DIV/0! read as the number 1. Each reads as the application answers it, a Boolean or
// the error value, on every sheet, a number beside it staying a number.
TEST(XlsReader, BooleanAndErrorCellsKeepTheirKinds)
{
    test::ScratchDir dir("xls_bool_err");
    const std::string first = xls::Dimension(2, 3) + xls::BoolErr(0, 0, 1, false) + xls::BoolErr(0, 1, 0, false) +
        xls::Number(0, 2, 1) + xls::BoolErr(1, 0, 0x07, true) + xls::BoolErr(1, 1, 0x2A, true) +
        xls::BoolErr(1, 2, 0x00, true);
    const std::string second = xls::Dimension(1, 2) + xls::Number(0, 0, 0) + xls::BoolErr(0, 1, 0x24, true);
    const auto book = ReadXlsWorkbook(
        Written(dir, "bool_err.xls", xls::CompoundFile(xls::Workbook({{"One", first}, {"Two", second}}))));
    const auto shown = [&](Integer Sheet, Integer Row, Integer Col) {
        const TVariant v = book->Sheet(Sheet).Value(TSheetCell{.Row = Row, .Col = Col}, book->ReadContext());
        return v.IsError() ? StringToUtf8(ErrorValueText(v.ErrorCode()))
                           : std::to_string(int(v.VarType())) + " " + StringToUtf8(v.AsString());
    };
    const std::string boolean = std::to_string(int(TVarType::varBoolean)),
                      number = std::to_string(int(TVarType::varDouble));
    EXPECT_EQ(shown(0, 1, 1), boolean + " True");
    EXPECT_EQ(shown(0, 1, 2), boolean + " False");
    EXPECT_EQ(shown(0, 1, 3), number + " 1");
    EXPECT_EQ(shown(0, 2, 1), "#DIV/0!");
    EXPECT_EQ(shown(0, 2, 2), "#N/A");
    EXPECT_EQ(shown(0, 2, 3), "#NULL!");
    EXPECT_EQ(shown(1, 1, 1), number + " 0");
    EXPECT_EQ(shown(1, 1, 2), "#NUM!");
}

// libfreexl counts a leap day in every fourth year, 2100 and the other century years too: from
// 1 March 2100 on, every date it gave was a day early for each such year passed (9999-12-31 read as
// 9999-11-01), and 1 March 2100 read as the text "2100-02-29". A date is the day the sheet names
// (whose serial from 1 March 1900 on is its TDateTime), and the days before 1 March 1900 keep their
// calendar dates.
TEST(XlsReader, DatesAreTheDaysTheSheetNames)
{
    test::ScratchDir dir("xls_dates");
    const struct {
        uint16_t Format;
        double Serial;
        TDateTime Date;
    } cases[] = {
        {22, 45000.5, 45000.5}, {14, 36585, 36585},     {14, 61, 61},           {14, 59, 60},
        {14, 1, 2},             {22, 1.5, 2.5},         {22, 32.75, 33.75},     {22, 59.5, 60.5},
        {14, 73109, 73109},     {14, 73110, 73110},     {22, 73111.25, 73111.25},
        {14, 109633, 109633},   {14, 146158, 146158},   {14, 2958465, 2958465}, {22, 2958465.5, 2958465.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Format) + " " + std::to_string(c.Serial));
        const TVariant value = OneCell(dir, c.Format, c.Serial);
        EXPECT_EQ(value.VarType(), TVarType::varDate) << StringToUtf8(value.AsString());
        EXPECT_EQ(value.AsDouble(), c.Date);
    }
}

// A compound file whose directory or allocation table a reader cannot place is refused as damaged
// before libfreexl reads it: libfreexl took the directory's missing first sector (a free mark) for a
// place that wraps round to the file's header, read a field of the header as an entry's name
// length (65535) and converted that many bytes from a 64-byte buffer on its stack. A chain that
// comes back to where it started is refused too, rather than walked for ever; so is a sheet of two
// dimensions records (libfreexl lost the room it made for the first, up to 512 MB an opening) and a
// cell record too short to say where it lies (libfreexl took its place from the record before, so
// that a sheet reached past what the weighing had counted).
TEST(XlsReader, CompoundFilesThatCannotBePlacedAreRefused)
{
    test::ScratchDir dir("xls_damaged");
    const std::string sound = xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(1, 1) + xls::Number(0, 0, 1)}}));
    const auto with = [&](std::size_t At, uint32_t Value) {
        std::string changed = sound;
        for (int b = 0; b < 4; ++b) changed[At + std::size_t(b)] = char(Value >> (8 * b));
        return changed;
    };
    const std::size_t streamSectors = (sound.size() - 1536) / 512;
    const std::size_t lastLink = 512 + 4 * (2 + streamSectors - 1);  // in the table (sector 0, at 512)
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"directory_nowhere.xls", [&] {
             std::string b = with(48, 0xFFFFFFFF);
             return b.replace(64, 4, std::string("\xFF\xFF\0\0", 4));
         }()},
        {"table_nowhere.xls", with(76, 0xFFFFFFFF)},
        {"table_counted_past_the_file.xls", with(44, 40)},
        {"stream_into_a_free_sector.xls", with(lastLink, 0xFFFFFFFF)},
        {"stream_in_a_circle.xls", with(lastLink, 2)},
        {"name_past_its_field.xls", with(1024 + 64, 200)},
        {"short_cell.xls", xls::CompoundFile(xls::Workbook({{"One", xls::Record(0x0031, std::string("\x05\0\x03\0", 4)) + xls::Record(0x0203, "")}}))},
        {"two_dimensions.xls", xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(2, 2) + xls::Dimension(3, 3) + xls::Number(0, 0, 1)}}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(Written(dir, c.Name, c.Bytes), u"damaged");
    }
    EXPECT_EQ(ReadXlsWorkbook(Written(dir, "sound.xls", sound))->SheetCount(), 1);
}

// Shared strings go on in continuation records, a string's characters after a byte that says their
// size anew; strings whose header claims more than the records hold are refused as damaged: libfreexl
// read a string with formatting runs or an extension as its length claimed, past the end of its
// buffer (130580 bytes from 65768).
TEST(XlsReader, SharedStringsAreReadAcrossContinuationsAndRefusedWhenShort)
{
    test::ScratchDir dir("xls_strings");
    const auto header = [](std::string& Out, uint32_t Characters, uint8_t Flags) {
        xls::Put16(Out, Characters);
        Out.push_back(char(Flags));
    };
    // The shared strings' record: their count, then "one".
    const auto counted = [&](uint32_t Count) {
        std::string out;
        xls::Put32(out, Count);
        xls::Put32(out, Count);
        header(out, 3, 0);
        return out + "one";
    };
    std::string strings = counted(2);
    header(strings, 10, 0);
    strings += "abcd";
    std::string continued = std::string(1, '\1');  // the rest in two bytes a character
    for (const char c : std::string("efghij")) continued += std::string{c, '\0'};
    const std::string cells = xls::Dimension(1, 2) + xls::SharedText(0, 0, 0) + xls::SharedText(0, 1, 1);
    const std::string sound = xls::CompoundFile(xls::Workbook({{"One", cells}}, xls::Record(0x00FC, strings) + xls::Record(0x003C, continued)));
    const auto book = ReadXlsWorkbook(Written(dir, "continued.xls", sound));
    EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, book->ReadContext()).AsString(), u"one");
    EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 2}, book->ReadContext()).AsString(), u"abcdefghij");

    std::string shortStrings = counted(3);
    header(shortStrings, 3, 0);
    shortStrings += "two";
    header(shortStrings, 65290, 0x05);  // two bytes a character, with an extension: none of it here
    const std::string damaged = xls::CompoundFile(xls::Workbook({{"One", cells}}, xls::Record(0x00FC, shortStrings)));
    ExpectRefused(Written(dir, "short.xls", damaged), u"damaged");
}

// A text cell's text is read in either width; one whose count claims more characters than its record
// holds is refused as damaged: libfreexl copied as many as the count said (131070 bytes from a
// record of 2062).
TEST(XlsReader, TextCellsReadInEitherWidthAndAreRefusedWhenTheirTextRunsPast)
{
    test::ScratchDir dir("xls_texts");
    const std::string sound = xls::CompoundFile(
        xls::Workbook({{"One", xls::Dimension(1, 2) + xls::Label(0, 0, "narrow", false) + xls::Label(0, 1, "wide", true)}}));
    const auto book = ReadXlsWorkbook(Written(dir, "texts.xls", sound));
    EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, book->ReadContext()).AsString(), u"narrow");
    EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 2}, book->ReadContext()).AsString(), u"wide");
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        // One character more than the record holds, and the most a count can claim.
        for (const int claimed : {5, 65535}) {
            const std::string damaged =
                xls::CompoundFile(xls::Workbook({{"One", xls::Dimension(1, 1) + xls::Label(0, 0, "four", wide, claimed)}}));
            ExpectRefused(Written(dir, "long.xls", damaged), u"damaged");
        }
    }
}

}  // namespace
}  // namespace gw
