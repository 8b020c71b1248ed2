// The .xls reader over libfreexl.
#include "platform/office/xls_reader.h"

#include "platform/automation/automation_object.h"
#include "platform/office/cell_reference.h"
#include "platform/office/office_limits.h"
#include "platform/office/xls_bool_err.h"
#include "platform/office/xls_claims.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace gw {

namespace {

[[noreturn]] void Fail(const String& FileName, const String& Why)
{
    throw EOleError(u"The workbook " + FileName + u" cannot be read: " + Why);
}

// Whether a number of a time holds as the calendar's Word: one past 65535 narrowed to it would wrap
// round into the clock's range.
bool FitsWord(int Value) { return Value >= 0 && Value <= 0xFFFF; }

// The day a date of libfreexl stands for. libfreexl counts the sheet's serial numbers (1 is
// 1 January 1900) into dates with a leap day in every fourth year: right for the sheet's own
// 29 February 1900, but from 1 March 2100 on a day early for each century year passed that has no
// leap day. Its date is counted back into the serial by the same rule; from 1 March 1900 (61) on the
// serial is the date's TDateTime, and the days before are the calendar's own.
bool SheetDate(int Year, int Month, int Day, TDateTime& Date)
{
    static constexpr int DaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (Year < 1900 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
    const bool leap = Year % 4 == 0;
    const int length = Month == 12 ? 31 : DaysBefore[Month] - DaysBefore[Month - 1] + (Month == 2 && leap ? 1 : 0);
    if (Day > length) return false;
    const int64_t serial = int64_t(Year - 1900) * 365 + (Year - 1900 + 3) / 4 + DaysBefore[Month - 1] + (Month > 2 && leap ? 1 : 0) + Day;
    if (serial < 61) return TryEncodeDate(Word(Year), Word(Month), Word(Day), Date);
    if (serial > int64_t(EncodeDate(9999, 12, 31))) return false;
    Date = TDateTime(serial);
    return true;
}

// freexl's dates and times are texts: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS".
TVariant DateValue(const char* Text, unsigned char Type)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    TDateTime date = 0, time = 0;
    bool ok = true;
    if (Type == FREEXL_CELL_TIME) {
        ok = std::sscanf(Text, "%d:%d:%d", &h, &mi, &s) == 3;
    } else if (Type == FREEXL_CELL_DATETIME) {
        ok = std::sscanf(Text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6;
    } else {
        ok = std::sscanf(Text, "%d-%d-%d", &y, &mo, &d) == 3;
    }
    ok = ok && FitsWord(h) && FitsWord(mi) && FitsWord(s);
    if (Type != FREEXL_CELL_TIME) ok = ok && SheetDate(y, mo, d, date);
    ok = ok && TryEncodeTime(Word(h), Word(mi), Word(s), 0, time);
    if (!ok) return Utf8ToString(Text);
    return TVarDate{date + time};
}

TVariant CellValue(const FreeXL_CellValue& Cell)
{
    switch (Cell.type) {
    case FREEXL_CELL_INT: return int64_t(Cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return Cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return Utf8ToString(Cell.value.text_value ? Cell.value.text_value : "");
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return DateValue(Cell.value.text_value ? Cell.value.text_value : "", Cell.type);
    default: return TVariant();
    }
}

// A Boolean or error cell as the application answers it, where libfreexl gave the integer it makes
// of one (the Boolean itself; 1 or 0 for an error).
void KeepBoolErr(TVariantArray& Values, const TXlsBoolErr& Cell)
{
    if (Cell.Row >= Values.Rows() || Cell.Col >= Values.Cols()) return;
    TVariant& value = Values.At(Integer(Cell.Row) + 1, Integer(Cell.Col) + 1);
    if (value.VarType() != TVarType::varInteger) return;
    if (Cell.Error)
        value = TVarError{ErrorValueCode(XlsErrorText(Cell.Value))};
    else if (value.AsInteger() == Cell.Value)
        value = Cell.Value != 0;
}

void ReadSheet(const void* Handle, const String& FileName, TXlsxWorkbook& Book, Integer Index,
               const std::vector<TXlsBoolErr>& BoolErr)
{
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(Handle, &rows, &cols) != FREEXL_OK) Fail(FileName, u"a sheet is damaged");
    if (rows == 0 || cols == 0) return;
    if (std::size_t(rows) * cols > MaxRangeCells) Fail(FileName, u"a sheet is too large");
    TVariantArray values{Integer(rows), Integer(cols)};
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(Handle, r, c, &cell) != FREEXL_OK) Fail(FileName, u"a cell is damaged");
            values.At(Integer(r) + 1, Integer(c) + 1) = CellValue(cell);
        }
    for (const TXlsBoolErr& cell : BoolErr) KeepBoolErr(values, cell);
    Book.Sheet(Index).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, values, [&](bool WithTime) { return Book.DateStyle(WithTime); });
}

// The file read once: what is weighed here is what libfreexl reads. libfreexl makes room for what
// the sheets claim as it opens the file, so the claims are weighed first.
std::string CheckedBytes(const String& FileName)
{
    std::string bytes;
    try {
        bytes = FileToBytes(FileName);
    } catch (const EFOpenError& e) {
        Fail(FileName, e.Message());
    }
    const std::optional<uint64_t> claimed = XlsClaimedCells(bytes);
    if (!claimed) Fail(FileName, u"it is damaged");
    if (*claimed > MaxXlsClaimedCells) Fail(FileName, u"its sheets are too large");
    return bytes;
}

// A folder removed with all it holds when this goes (none while Path is empty).
struct TRemovedFolder {
    std::string Path;
    TRemovedFolder() = default;
    TRemovedFolder(const TRemovedFolder&) = delete;
    TRemovedFolder& operator=(const TRemovedFolder&) = delete;
    ~TRemovedFolder()
    {
        std::error_code ec;
        if (!Path.empty()) std::filesystem::remove_all(Path, ec);
    }
};

// libfreexl opens a file by its name only. It is given a copy of the weighed bytes in a folder made
// for it that no other user can enter, so that no file can take their place between the weighing
// and the reading; the folder goes with the copy when this goes, or when the copy fails.
class TPrivateCopy {
public:
    TPrivateCopy(const String& FileName, std::string_view Bytes)
    {
        std::error_code ec;
        std::string folder = (std::filesystem::temp_directory_path(ec) / "gw-xls-XXXXXX").string();
        if (ec || !::mkdtemp(folder.data())) Fail(FileName, u"no private copy of it can be made");
        m_folder.Path = folder;
        m_path = folder + "/book.xls";
        try {
            WriteFileAtomic(FileNameToString(m_path), Bytes);
        } catch (const Exception&) {
            Fail(FileName, u"no private copy of it can be made");
        }
    }
    const std::string& Path() const { return m_path; }

private:
    TRemovedFolder m_folder;
    std::string m_path;
};

}  // namespace

std::unique_ptr<TXlsxWorkbook> ReadXlsWorkbook(const String& FileName)
{
    const std::string native = StringToFileName(FileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(native), ec)) Fail(FileName, u"no such file");
    const std::string bytes = CheckedBytes(FileName);
    const TPrivateCopy copy(FileName, bytes);
    const std::optional<std::string> stream = XlsWorkbookStream(bytes);
    const auto boolErr = stream ? XlsBoolErrCells(*stream) : std::nullopt;
    const void* handle = nullptr;
    const int opened = freexl_open(copy.Path().c_str(), &handle);
    TScopeExit close([handle] {
        if (handle) freexl_close(handle);
    });
    if (opened != FREEXL_OK || !handle) Fail(FileName, u"it is not a workbook libfreexl reads");
    unsigned info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Fail(FileName, u"it is protected by a password");
    unsigned count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        Fail(FileName, u"it holds no sheet");
    std::unique_ptr<TXlsxWorkbook> book = TXlsxWorkbook::New();
    for (unsigned i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, (unsigned short)i) != FREEXL_OK)
            Fail(FileName, u"a sheet is damaged");
        const Integer index = i == 0 ? 0 : book->AddSheet();
        String sheetName = Utf8ToString(name ? name : "");
        try {
            book->SetSheetName(index, sheetName);
        } catch (const EOleError&) {
            // a name the application would refuse keeps the stand-in's own
        }
        // The sheets libfreexl reads are those the workbook lists, in its order.
        static const std::vector<TXlsBoolErr> none;
        ReadSheet(handle, FileName, *book, index, boolErr && boolErr->size() == count ? (*boolErr)[i] : none);
    }
    book->SetActiveSheet(0);
    return book;
}

}  // namespace gw
