// The spreadsheet stand-in's objects: application, workbook collection, workbook, sheet
// collection, sheet, rows and ranges.
#include "platform/office/spreadsheet_server.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_limits.h"
#include "platform/office/xls_reader.h"
#include "platform/office/xlsx_workbook.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace gw {

namespace {

// Serves workbooks to automation callers as a chain of objects whose members are lambdas
// registered by name in the constructors. The application hands out workbooks, these hand out
// sheets, and sheets hand out ranges, which read and write the values. Workbook, sheet and range
// objects hold no cells, just a shared TOpenBook with an index or a block, so two objects for one
// sheet see the same data. Closing sets a flag in that shared record, and objects made earlier
// then fail when they next reach the workbook through Use. Changes to cells, sheets or names clear
// Saved; writing the file sets it.
class TApplication;

// An open workbook: the file, where it came from, and whether it changed since it was saved.
struct TOpenBook {
    std::unique_ptr<TXlsxWorkbook> Book;
    String FileName;  // empty for a new workbook
    String Name;
    bool Saved = true;
    // Never reset. The application drops the record from its list at the next Open(), while
    // objects that callers still hold keep the record alive.
    bool Closed = false;

    // The gate to the workbook: going to Book directly would skip the check for closing. Name,
    // FileName and Saved are read without it and so still answer after a close.
    TXlsxWorkbook& Use()
    {
        if (Closed) throw EOleError(u"The workbook " + Name + u" is closed");
        return *Book;
    }
};
using TBookRef = std::shared_ptr<TOpenBook>;

// Goes by the extension alone, not the content; it picks the reader in OpenBook and refuses the
// save in WriteBook.
bool IsXlsName(const String& FileName) { return SameText(ExtractFileExt(FileName), u".xls"); }

void WriteBook(TOpenBook& Book, const String& FileName)
{
    if (IsXlsName(FileName)) throw EOleError(u"The stand-in does not write .xls workbooks: " + FileName);
    // The bytes are complete in memory before the file is touched, so a workbook that is closed or
    // fails to serialise leaves the file on disk as it was.
    const std::string bytes = Book.Use().Save();
    try {
        WriteFileAtomic(FileName, bytes);
    } catch (const Exception& e) {
        throw EOleError(u"The workbook cannot be saved as " + FileName + u": " + e.Message());
    }
    // Reached only after a successful write: a failed save keeps the old name and the Saved flag.
    // After SaveAs, a later Save goes to the new file.
    Book.FileName = FileName;
    Book.Name = ExtractFileName(FileName);
    Book.Saved = true;
}

// An index beyond 32 bits becomes -1, which TSheets::Item refuses, instead of being cut to a valid
// one: 4294967297 would otherwise turn into 1.
Integer IndexArg(const TArgs& Args, const String& Member)
{
    const int64_t i = RequiredArg(Args, 0, u"Index", Member).AsInteger();
    return i < INT32_MIN || i > INT32_MAX ? -1 : Integer(i);
}

// A fixed block of one sheet. Address, Row and Column come from the block alone, without Use, so
// they answer even when the workbook is closed; reading or writing values does not.
class TRange : public TAutomationObject {
public:
    TRange(TBookRef ABook, Integer ASheet, TSheetBlock ABlock) : m_book(std::move(ABook)), m_sheet(ASheet), m_block(ABlock)
    {
        Member(u"Address", [this](const TArgs&) { return TVariant(AbsoluteAddress(m_block)); });
        Member(u"Row", [this](const TArgs&) { return TVariant(m_block.First.Row); });
        Member(u"Column", [this](const TArgs&) { return TVariant(m_block.First.Col); });
        Member(u"Value", [this](const TArgs&) { return Read(); }, [this](const TVariant& v) { Write(v); });
        Member(u"", [this](const TArgs&) { return Read(); });
    }

private:
    TVariant Read()
    {
        TXlsxWorkbook& book = m_book->Use();
        const TXlsxSheet& sheet = book.Sheet(m_sheet);
        // A single cell answers its bare value, not an array of one, so callers meet two shapes of
        // result.
        if (m_block.Rows() == 1 && m_block.Cols() == 1) return sheet.Value(m_block.First, book.ReadContext());
        // A sheet read without a tree hands its values over as they are kept, one at a time.
        if (auto source = sheet.BlockSource(m_block, book.ReadContext(), m_book))
            return TVariant(std::make_shared<TVariantArray>(m_block.Rows(), m_block.Cols(), std::move(source)));
        // Without a block source the values are copied out at once; NewRange has already bounded
        // their number.
        auto values = std::make_shared<TVariantArray>(m_block.Rows(), m_block.Cols());
        sheet.ReadBlock(m_block, *values, book.ReadContext());
        return TVariant(values);
    }

    // An array fills the range from its first cell (what it lacks is #N/A, what it has beyond
    // the range is left out); a single value fills every cell.
    void Write(const TVariant& Value)
    {
        TXlsxWorkbook& book = m_book->Use();
        const auto dateStyle = [&book](bool WithTime) { return book.DateStyle(WithTime); };
        const auto& given = Value.Array();
        // An array of the range's exact shape is written without a copy. Any other value is first
        // spread over an array of the range's size.
        if (given && given->Rows() == m_block.Rows() && given->Cols() == m_block.Cols()) {
            book.Sheet(m_sheet).WriteBlock(m_block.First, *given, dateStyle);
        } else {
            // For example, a 2 by 3 array written to a 3 by 2 range fills rows 1 and 2, loses its
            // third column, and leaves #N/A in row 3.
            TVariantArray values(m_block.Rows(), m_block.Cols());
            for (Integer r = 1; r <= values.Rows(); ++r)
                for (Integer c = 1; c <= values.Cols(); ++c)
                    values.At(r, c) = !given ? Value
                                      : r <= given->Rows() && c <= given->Cols() ? given->At(r, c)
                                                                                 : TVariant(TVarError{ErrorValueCode("#N/A")});
            book.Sheet(m_sheet).WriteBlock(m_block.First, values, dateStyle);
        }
        m_book->Saved = false;
    }

    TBookRef m_book;
    // The workbook's own index, from 0, unlike the numbers from 1 that callers pass to TSheets.
    Integer m_sheet;
    TSheetBlock m_block;
};

// Ranges are made only here, so the size limit holds for each of them. The product is taken in
// std::size_t because it can exceed an Integer. 1048576 rows by 8 columns are exactly the 8388608
// cells allowed; a ninth column is refused.
TVariant NewRange(const TBookRef& Book, Integer Sheet, TSheetBlock Block)
{
    if (std::size_t(Block.Rows()) * std::size_t(Block.Cols()) > MaxRangeCells)
        throw EOleError(u"The range " + AbsoluteAddress(Block) + u" is too large for the stand-in");
    return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TRange>(Book, Sheet, Block)));
}

// Bounds are checked on the 64-bit values before narrowing, so a huge number cannot wrap to a
// valid cell. Whether the sheet has cells at all is for the caller to check first, as TSheet does
// for both Cells and Rows.
TVariant CellRange(const TBookRef& Book, Integer Sheet, const TArgs& Args, const String& Member)
{
    const int64_t row = RequiredArg(Args, 0, u"RowIndex", Member).AsInteger();
    const int64_t col = RequiredArg(Args, 1, u"ColumnIndex", Member).AsInteger();
    if (row < 1 || row > MaxSheetRows || col < 1 || col > MaxSheetCols) throw EOleError(u"Method 'Cells' failed: no such cell");
    const TSheetCell cell{.Row = Integer(row), .Col = Integer(col)};
    return NewRange(Book, Sheet, TSheetBlock{.First = cell, .Last = cell});
}

class TRows : public TAutomationObject {
public:
    TRows(TBookRef ABook, Integer ASheet)
    {
        Member(u"Cells", [ABook, ASheet](const TArgs& a) { return CellRange(ABook, ASheet, a, u"Cells"); });
    }
};

class TSheet : public TAutomationObject {
public:
    TSheet(TBookRef ABook, Integer ASheet) : m_book(std::move(ABook)), m_sheet(ASheet)
    {
        // Goes to the workbook and not through Cells, so chart sheets can be read and renamed too.
        Member(u"Name", [this](const TArgs&) { return TVariant(m_book->Use().SheetName(m_sheet)); },
               [this](const TVariant& v) {
                   m_book->Use().SetSheetName(m_sheet, v.AsString());
                   m_book->Saved = false;
               });
        Member(u"UsedRange", [this](const TArgs&) {
            // Preset to the cell A1, which is the range answered if UsedBlock leaves the block
            // untouched.
            TSheetBlock used{.First = {1, 1}, .Last = {1, 1}};
            Cells(u"UsedRange").UsedBlock(used);
            return NewRange(m_book, m_sheet, used);
        });
        Member(u"Range", [this](const TArgs& a) {
            // Called for its checks, the result being dropped: a closed workbook or a chart sheet
            // raises here, before the address is looked at.
            Cells(u"Range");
            const String address = RequiredArg(a, 0, u"Cell1", u"Range").AsString();
            TSheetBlock block;
            if (!ParseBlockReference(StringToUtf8(address), block))
                throw EOleError(u"Method 'Range' failed: " + address);
            return NewRange(m_book, m_sheet, block);
        });
        Member(u"Cells", [this](const TArgs& a) {
            Cells(u"Cells");
            return CellRange(m_book, m_sheet, a, u"Cells");
        });
        Member(u"Rows", [this](const TArgs&) {
            Cells(u"Rows");
            return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TRows>(m_book, m_sheet)));
        });
    }

private:
    // The sheet's cells; a chart sheet has none, and answers no member of them.
    TXlsxSheet& Cells(const String& Member)
    {
        TXlsxWorkbook& book = m_book->Use();
        if (!book.IsWorksheet(m_sheet))
            throw EOleError(u"Object doesn't support this property or method: the sheet " + book.SheetName(m_sheet) +
                            u" is no worksheet (" + Member + u")");
        return book.Sheet(m_sheet);
    }

    TBookRef m_book;
    Integer m_sheet;
};

// Index is the workbook's, from 0, and is not checked here; TSheets::Item translates and checks
// the caller's number first.
TVariant NewSheet(const TBookRef& Book, Integer Index)
{
    return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TSheet>(Book, Index)));
}

// The sheets of a workbook, from 1; called with an index it answers that sheet. The worksheets
// are those of cells alone: a chart sheet is among the sheets, not among the worksheets.
class TSheets : public TAutomationObject {
public:
    TSheets(TBookRef ABook, bool AWorksheetsOnly) : m_book(std::move(ABook)), m_worksheetsOnly(AWorksheetsOnly)
    {
        Member(u"Count", [this](const TArgs&) { return TVariant(Integer(Indexes().size())); });
        Member(u"Item", [this](const TArgs& a) { return Item(IndexArg(a, u"Item")); });
        Member(u"", [this](const TArgs& a) { return Item(IndexArg(a, u"Sheets")); });
        Member(u"Add", [this](const TArgs&) {
            // AddSheet answers a workbook index, so it goes to NewSheet as it is, without the
            // translation that Item makes.
            const Integer index = m_book->Use().AddSheet();
            m_book->Saved = false;
            return NewSheet(m_book, index);
        });
    }

private:
    // The workbook's indexes of the sheets in the collection, in order.
    std::vector<Integer> Indexes() const
    {
        // Built afresh at each call, so a collection object held by a caller sees sheets added
        // later. With a worksheet, a chart and a worksheet, the sheets are 0, 1, 2 and the
        // worksheets 0, 2: item 2 is the chart in the one and the last sheet in the other.
        const TXlsxWorkbook& book = m_book->Use();
        std::vector<Integer> indexes;
        for (Integer i = 0; i < book.SheetCount(); ++i)
            if (!m_worksheetsOnly || book.IsWorksheet(i)) indexes.push_back(i);
        return indexes;
    }
    TVariant Item(Integer Index)
    {
        const std::vector<Integer> indexes = Indexes();
        if (Index < 1 || Index > Integer(indexes.size())) throw EOleError(u"Subscript out of range");
        return NewSheet(m_book, indexes[std::size_t(Index - 1)]);
    }
    TBookRef m_book;
    bool m_worksheetsOnly;
};

class TWorkbook : public TAutomationObject {
public:
    explicit TWorkbook(TBookRef ABook) : m_book(std::move(ABook))
    {
        // Makes the getter for either collection. The inner lambda copies the flag, since it
        // outlives this constructor. With an index it answers the sheet itself, so WorkSheets(2)
        // equals WorkSheets.Item(2).
        const auto sheets = [this](bool WorksheetsOnly) {
            return [this, WorksheetsOnly](const TArgs& a) {
                TVariant all(
                    std::static_pointer_cast<IAutomationObject>(std::make_shared<TSheets>(m_book, WorksheetsOnly)));
                return a.Has(0, u"Index") ? all.Get(u"Item", {a.Arg(0, u"Index")}) : all;
            };
        };
        Member(u"WorkSheets", sheets(true));
        Member(u"Sheets", sheets(false));
        Member(u"ActiveSheet", [this](const TArgs&) { return NewSheet(m_book, m_book->Use().ActiveSheet()); });
        Member(u"Name", [this](const TArgs&) { return TVariant(m_book->Name); });
        Member(u"FullName", [this](const TArgs&) { return TVariant(m_book->FileName.empty() ? m_book->Name : m_book->FileName); });
        Member(u"Saved", [this](const TArgs&) { return TVariant(m_book->Saved); },
               [this](const TVariant& v) { m_book->Saved = v.AsBoolean(); });
        Member(u"Save", [this](const TArgs&) {
            if (m_book->FileName.empty()) throw EOleError(u"The workbook " + m_book->Name + u" has no file to save to");
            WriteBook(*m_book, m_book->FileName);
            return TVariant();
        });
        Member(u"SaveAs", [this](const TArgs& a) {
            WriteBook(*m_book, RequiredArg(a, 0, u"FileName", u"SaveAs").AsString());
            return TVariant();
        });
        Member(u"Close", [this](const TArgs& a) {
            // Only the argument decides about saving; the Saved flag is not consulted. Closing
            // twice does nothing more, whereas WriteBook would raise on a closed workbook. If the
            // save fails, the exception leaves the workbook open.
            if (a.Arg(0, u"SaveChanges").AsBoolean() && !m_book->Closed) {
                if (m_book->FileName.empty()) throw EOleError(u"The workbook " + m_book->Name + u" has no file to save to");
                WriteBook(*m_book, m_book->FileName);
            }
            m_book->Closed = true;
            return TVariant();
        });
    }

private:
    TBookRef m_book;
};

TVariant NewWorkbook(const TBookRef& Book)
{
    return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TWorkbook>(Book)));
}

class TApplication : public TAutomationObject {
public:
    TApplication();

    // Drops closed workbooks before answering, so the count and the last entry are those of open
    // ones. A further call may remove entries, so iterators into the list must not be kept across
    // it.
    std::vector<TBookRef>& Open()
    {
        std::erase_if(m_books, [](const TBookRef& b) { return b->Closed; });
        return m_books;
    }
    TVariant OpenBook(const String& FileName);
    TVariant AddBook();
    TVariant ActiveCell();

private:
    std::vector<TBookRef> m_books;  // the last one is the active one
    // Counts up only, so a name is not given twice: after Book1 is closed, the next new workbook
    // is Book2.
    Integer m_added = 0;
};

// Holds functions that own the application. The application keeps no reference back to the
// collection, so the two do not keep each other alive.
class TWorkbooks : public TAutomationObject {
public:
    TWorkbooks(std::function<TVariant(const String&)> AOpen, std::function<TVariant()> AAdd, std::function<Integer()> ACount)
    {
        Member(u"Open", [AOpen](const TArgs& a) { return AOpen(RequiredArg(a, 0, u"FileName", u"Open").AsString()); });
        Member(u"Add", [AAdd](const TArgs&) { return AAdd(); });
        Member(u"Count", [ACount](const TArgs&) { return TVariant(ACount()); });
    }
};

TApplication::TApplication()
{
    // The collection keeps its application alive while a caller holds it.
    Member(u"WorkBooks", [this](const TArgs&) {
        // Taken when the member is called, because shared_from_this does not work inside the
        // constructor; the application must be owned by a shared_ptr, as
        // CreateSpreadsheetApplication makes it.
        const auto self = std::static_pointer_cast<TApplication>(shared_from_this());
        return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TWorkbooks>(
            [self](const String& f) { return self->OpenBook(f); }, [self] { return self->AddBook(); },
            [self] { return Integer(self->Open().size()); })));
    });
    Member(u"ActiveWorkBook", [this](const TArgs&) { return Open().empty() ? TVariant() : NewWorkbook(Open().back()); });
    Member(u"ActiveCell", [this](const TArgs&) { return ActiveCell(); });
    Member(u"Quit", [this](const TArgs&) {
        // The flag must be set before the list is cleared: objects held by callers share these
        // records and would otherwise go on using the workbooks. Nothing is saved.
        for (const TBookRef& b : m_books) b->Closed = true;
        m_books.clear();
        return TVariant();
    });
}

TVariant TApplication::OpenBook(const String& FileName)
{
    // A file already open is answered from the list with its unsaved changes, not read again.
    // Names must match exactly, letter case included.
    for (const TBookRef& b : Open())
        if (b->FileName == FileName) return NewWorkbook(b);
    auto book = std::make_shared<TOpenBook>();
    try {
        if (IsXlsName(FileName)) {
            book->Book = ReadXlsWorkbook(FileName);
        } else {
            book->Book = TXlsxWorkbook::Load(FileToBytes(FileName));
        }
    } catch (const EOleError&) {
        // Passed on unchanged, since it is already the kind of error callers get; this handler has
        // to stand before the general one, which would wrap the message again.
        throw;
    } catch (const Exception& e) {
        throw EOleError(u"The workbook " + FileName + u" cannot be opened: " + e.Message());
    }
    book->FileName = FileName;
    book->Name = ExtractFileName(FileName);
    // Added only once loaded, so a failed open leaves the list and the active workbook as they
    // were.
    m_books.push_back(book);
    return NewWorkbook(book);
}

TVariant TApplication::AddBook()
{
    auto book = std::make_shared<TOpenBook>();
    book->Book = TXlsxWorkbook::New();
    // FileName stays empty, which makes Save refuse until SaveAs has given the workbook a file.
    book->Name = u"Book" + IntToStr(++m_added);
    book->Saved = false;
    Open().push_back(book);
    return NewWorkbook(book);
}

TVariant TApplication::ActiveCell()
{
    if (Open().empty()) return TVariant();
    // The Open() call above has just removed closed workbooks, so the last entry can be used
    // directly.
    const TBookRef& book = m_books.back();
    const Integer sheet = book->Use().ActiveSheet();
    // Only the row comes from the sheet; the column is fixed at 1.
    const TSheetCell cell{.Row = book->Use().Sheet(sheet).ActiveRow(), .Col = 1};
    return NewRange(book, sheet, TSheetBlock{.First = cell, .Last = cell});
}

// A weak reference, so being registered as running does not keep an application alive after its
// callers let go.
std::weak_ptr<TApplication>& Running()
{
    static std::weak_ptr<TApplication> running;
    return running;
}

}  // namespace

TVariant CreateSpreadsheetApplication()
{
    auto app = std::make_shared<TApplication>();
    // The first application stays the running one while it lives; one created meanwhile works but
    // is not registered.
    if (Running().expired()) Running() = app;
    return TVariant(std::static_pointer_cast<IAutomationObject>(app));
}

TVariant RunningSpreadsheetApplication()
{
    const auto app = Running().lock();
    return app ? TVariant(std::static_pointer_cast<IAutomationObject>(app)) : TVariant();
}

}  // namespace gw
