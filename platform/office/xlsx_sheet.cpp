// A worksheet's XML: its rows indexed by number, blocks read and merged in, the used block.
#include "platform/office/xlsx_sheet.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_xml.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/unicode.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace gw {

namespace {

Integer RowNumber(pugi::xml_node Row, Integer Previous) { return RowOrNext(Row.attribute("r").value(), Previous); }

Integer CellColumn(pugi::xml_node Cell, Integer Previous) { return ColumnOrNext(Cell.attribute("r").value(), Previous); }

// Calls Step(column, cell) for each cell element of a row, in the row's order.
template <class Step>
void ForEachCell(pugi::xml_node Row, const std::string& CellName, Step&& Fn)
{
    Integer col = 0;
    for (pugi::xml_node c = Row.child(CellName.c_str()); c; c = c.next_sibling(CellName.c_str())) {
        col = CellColumn(c, col);
        Fn(col, c);
    }
}

// The text of a string element: its "t" children, and those of its runs, phonetic runs left out.
std::string InlineText(pugi::xml_node Is, const TSheetNames& Names)
{
    const pugi::xml_node only = Is.first_child();
    if (only && !only.next_sibling() && Names.T == only.name()) return only.text().get();  // the usual one text
    std::string text;
    for (pugi::xml_node n : Is.children()) {
        const std::string_view name = n.name();
        if (name == Names.T)
            text += n.text().get();
        else if (name == Names.R)
            text += n.child(Names.T.c_str()).text().get();
    }
    return text;
}

std::string NumberText(double Value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A value element's text; one of whitespace alone is no value.
const char* ValueText(pugi::xml_node V)
{
    const char* text = V.text().get();
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return text;
    return "";
}

bool HasValue(pugi::xml_node Cell, const TSheetNames& Names)
{
    if (Cell.child(Names.Is.c_str())) return true;
    return *ValueText(Cell.child(Names.V.c_str()));
}

// What writing a value puts in its cell: the type and style attributes, and the text of the
// value element or of the inline string. Both writers (the tree, the rows' text) take it from here.
struct TCellOutput {
    bool Empty = false;
    const char* Type = nullptr;
    Integer Style = -1;
    bool Preserve = false;
    std::string Text;                  // of the value element
    const String* Inline16 = nullptr;  // an inline string's text, escaped as it is written
};

// Whether a reader would lose spaces of the text unless told to keep them.
bool NeedsPreserve(StringView Text)
{
    if (Text.empty()) return false;
    if (Text.front() == u' ' || Text.back() == u' ') return true;
    for (const Char c : Text)
        if (c == u'\t' || c == u'\n' || c == u'\r') return true;
    return false;
}

// A cell holds finite numbers only: what is not a number or infinite is the number error, as the
// application shows a calculation that leaves the range.
TCellOutput NumberError()
{
    return TCellOutput{.Type = "e", .Text = StringToUtf8(ErrorValueText(ErrorValueCode("#NUM!")))};
}

TCellOutput CellOutput(const TVariant& Value, const std::function<Integer(bool)>& DateStyle, TDateTime DateBase)
{
    TCellOutput out;
    if ((Value.VarType() == TVarType::varDouble || Value.VarType() == TVarType::varDate) && !std::isfinite(Value.AsDouble()))
        return NumberError();
    switch (Value.VarType()) {
    case TVarType::varEmpty: out.Empty = true; return out;
    case TVarType::varString:
        out.Type = "inlineStr";
        out.Inline16 = Value.Text();
        out.Preserve = NeedsPreserve(*out.Inline16);
        return out;
    case TVarType::varInteger: out.Text = std::to_string(Value.AsInteger()); return out;
    case TVarType::varDouble: out.Text = NumberText(Value.AsDouble()); return out;
    case TVarType::varBoolean:
        out.Type = "b";
        out.Text = Value.AsBoolean() ? "1" : "0";
        return out;
    case TVarType::varDate: {
        const double serial = DateSerial(Value.AsDouble(), DateBase);
        out.Style = DateStyle(serial != std::trunc(serial));
        out.Text = NumberText(serial);
        return out;
    }
    case TVarType::varError:
        out.Type = "e";
        out.Text = StringToUtf8(ErrorValueText(Value.ErrorCode()));
        return out;
    default: throw EOleError(u"Type mismatch: a cell takes no object or array");
    }
}

// Character data escaped as the tree's writer escapes it: &, <, >, the carriage return (which a
// reader would take for a line feed) and the control characters other than tab and line feed.
void AppendEscaped(std::string& Out, std::string_view Text)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(Text[i]);
        const bool special = u == '&' || u == '<' || u == '>' || (u < 32 && u != '\t' && u != '\n');
        if (!special) continue;
        Out.append(Text.substr(run, i - run));
        if (u == '&')
            Out += "&amp;";
        else if (u == '<')
            Out += "&lt;";
        else if (u == '>')
            Out += "&gt;";
        else
            Out += {'&', '#', char('0' + u / 10), char('0' + u % 10), ';'};
        run = i + 1;
    }
    Out.append(Text.substr(run));
}

// The markup round a cell's value, made once for the sheet's prefix: a large block writes a
// million cells, each then a few appends.
struct TCellTags {
    explicit TCellTags(const std::string& P)
        : Open("<" + P + "c r=\""), ValueOpen("><" + P + "v>"), ValueClose("</" + P + "v></" + P + "c>"),
          InlineOpen{"\" t=\"inlineStr\"><" + P + "is><" + P + "t>",
                     "\" t=\"inlineStr\"><" + P + "is><" + P + "t xml:space=\"preserve\">"},
          InlineClose("</" + P + "t></" + P + "is></" + P + "c>")
    {
    }
    std::string Open, ValueOpen, ValueClose;
    std::string InlineOpen[2];  // without and with the spaces kept
    std::string InlineClose;
};

// One cell element as the tree's writer would write it; its reference is the column's letters
// and the row's number.
void AppendCellXml(std::string& Xml, const TCellTags& Tags, std::string_view Letters, std::string_view Row,
                   const TCellOutput& Out)
{
    Xml.append(Tags.Open).append(Letters).append(Row);
    if (Out.Inline16) {
        Xml.append(Tags.InlineOpen[Out.Preserve ? 1 : 0]);
        AppendSheetText(Xml, *Out.Inline16, true);
        Xml.append(Tags.InlineClose);
        return;
    }
    Xml.append(1, '"');
    if (Out.Style >= 0) Xml.append(" s=\"").append(std::to_string(Out.Style)).append(1, '"');
    if (Out.Type) Xml.append(" t=\"").append(Out.Type).append(1, '"');
    Xml.append(Tags.ValueOpen);
    AppendEscaped(Xml, Out.Text);
    Xml.append(Tags.ValueClose);
}

// Where the rows' text goes into the sheet's text: a comment, as no comment of a read file is kept.
constexpr const char* RowsPlaceholder = "rows";

// The days of a workbook counting from 1900 that are a day behind the calendar: 1 January to
// 28 February 1900 (serials 1 to 59; serial 60 is the fictitious leap day).
constexpr double FirstSerialBehind = 1, FictitiousLeapDay = 60;

}  // namespace

double DateSerial(TDateTime Date, TDateTime DateBase)
{
    if (DateBase == 0 && Date >= FirstSerialBehind && Date < FictitiousLeapDay + 1) return Date - 1;
    return Date - DateBase;
}

bool SerialDate(double Serial, TDateTime DateBase, TDateTime& Date)
{
    if (DateBase == 0 && Serial >= FirstSerialBehind && Serial < FictitiousLeapDay + 1) {
        if (Serial >= FictitiousLeapDay) return false;
        Date = Serial + 1;
        return true;
    }
    Date = Serial + DateBase;
    return true;
}

TVariant StyledNumber(double Number, std::size_t Style, const TSheetReadContext& Context)
{
    static const TDateTime pastLastDay = EncodeDate(9999, 12, 31) + 1;
    const bool dateStyle = Context.DateStyles && Style < Context.DateStyles->size() && (*Context.DateStyles)[Style];
    TDateTime date = 0;
    if (dateStyle && Number >= 0 && SerialDate(Number, Context.DateBase, date) && date < pastLastDay) return TVarDate{date};
    return Number;
}

namespace {

// Reads Digits digits as a number from Text at Pos.
bool ReadDigits(std::string_view Text, std::size_t& Pos, std::size_t Digits, unsigned& Value)
{
    if (Text.size() - Pos < Digits) return false;
    const auto [end, ec] = std::from_chars(Text.data() + Pos, Text.data() + Pos + Digits, Value);
    if (ec != std::errc() || end != Text.data() + Pos + Digits) return false;
    Pos += Digits;
    return true;
}

bool ReadMark(std::string_view Text, std::size_t& Pos, char Mark)
{
    if (Pos >= Text.size() || Text[Pos] != Mark) return false;
    ++Pos;
    return true;
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (more digits of the second left out) from Pos.
bool ReadIsoTime(std::string_view Text, std::size_t& Pos, TDateTime& Time)
{
    unsigned hour = 0, minute = 0, second = 0, msec = 0;
    if (!ReadDigits(Text, Pos, 2, hour) || !ReadMark(Text, Pos, ':') || !ReadDigits(Text, Pos, 2, minute)) return false;
    if (ReadMark(Text, Pos, ':')) {
        if (!ReadDigits(Text, Pos, 2, second)) return false;
        if (ReadMark(Text, Pos, '.')) {
            unsigned scale = 100;
            const std::size_t first = Pos;
            for (; Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9'; ++Pos, scale /= 10)
                msec += unsigned(Text[Pos] - '0') * scale;
            if (Pos == first) return false;
        }
    }
    return TryEncodeTime(Word(hour), Word(minute), Word(second), Word(msec), Time);
}

}  // namespace

bool SheetIsoDate(std::string_view Text, TDateTime& Value)
{
    std::size_t pos = 0;
    TDateTime date = 0, time = 0;
    const bool timeAlone = Text.size() >= 3 && (Text[0] == 'T' || Text[2] == ':');
    if (!timeAlone) {
        unsigned year = 0, month = 0, day = 0;
        if (!ReadDigits(Text, pos, 4, year) || !ReadMark(Text, pos, '-') || !ReadDigits(Text, pos, 2, month) ||
            !ReadMark(Text, pos, '-') || !ReadDigits(Text, pos, 2, day) ||
            !TryEncodeDate(Word(year), Word(month), Word(day), date))
            return false;
    }
    if (ReadMark(Text, pos, 'T') || (timeAlone && pos == 0)) {
        if (!ReadIsoTime(Text, pos, time)) return false;
        ReadMark(Text, pos, 'Z');
    }
    if (pos != Text.size()) return false;
    // Before 30 December 1899 the day counts down and its time of day still counts up.
    Value = date < 0 ? date - time : date + time;
    return true;
}

TXlsxSheet::TXlsxSheet(std::string_view Xml, TSheetRead How, std::size_t Window)
{
    if (How == TSheetRead::CopyText && ReadRows(*BytesReader(Xml), Window)) {
        m_pendingRows.assign(Xml.substr(m_rowsStart, m_rowsLength));
        m_pendingText = m_pendingRows;
        return;
    }
    ParsePart(m_doc, Xml, "worksheet");
    NameElements();
    IndexRows();
}

TXlsxSheet::TXlsxSheet(const TZipPackage& Package, const std::string& Path, std::size_t Window)
{
    std::unique_ptr<TPartReader> reader = Package.OpenPart(Path);
    if (!reader) throw EPackageError(u"The workbook lacks its part " + Utf8ToString(Path));
    if (ReadRows(*reader, Window)) {
        m_package = &Package;
        m_path = Path;
        return;
    }
    reader.reset();
    ParsePart(m_doc, Package.Find(Path)->Bytes, "worksheet");
    NameElements();
    IndexRows();
}

void TXlsxSheet::NameElements()
{
    const pugi::xml_node root = m_doc.document_element();
    const char* colon = std::strchr(root.name(), ':');
    m_prefix = colon ? std::string(root.name(), std::size_t(colon - root.name() + 1)) : std::string();
    m_names = SheetNames(m_prefix);
    m_sheetData = root.child(Name("sheetData").c_str());
}

bool TXlsxSheet::ReadRows(TPartReader& Reader, std::size_t Window)
{
    TSheetText text;
    auto cells = std::make_shared<TSheetCells>();
    if (!cells->ReadRows(Reader, Window, text)) return false;
    // The rest of the sheet, its cell data left empty, is small: it is parsed as the whole would be.
    const pugi::xml_parse_result parsed =
        m_doc.load_buffer(text.Outer.data(), text.Outer.size(), PartParseFlags, pugi::encoding_utf8);
    if (parsed) NameElements();
    // The parser must have found the cell data where the scanner did, else the tree reads the file.
    if (!parsed || m_prefix != text.Prefix || !m_sheetData || m_sheetData.first_child() ||
        std::size_t(m_sheetData.offset_debug()) != text.TagAt) {
        m_doc.reset();
        return false;
    }
    m_rowsStart = text.Start;
    m_rowsLength = text.Length;
    m_pending = true;
    m_pendingFlags = PartParseFlags;
    m_cells = std::move(cells);
    m_scanned = true;
    return true;
}

std::string_view TXlsxSheet::PendingText() const
{
    // Rows kept in the package, or deflated as they were written, are inflated whole only now.
    if (m_scanned && m_package)
        return std::string_view(m_package->Find(m_path)->Bytes).substr(m_rowsStart, m_rowsLength);
    if (m_rowsDeflated && m_pendingRows.empty()) {
        m_pendingRows = InflateBytes(*m_rowsDeflated);
        m_pendingText = m_pendingRows;
    }
    return m_pendingText;
}

void TXlsxSheet::IndexRows() const
{
    m_rows.clear();
    Integer previous = 0;
    const char* rowName = m_names.Row.c_str();
    for (pugi::xml_node r = m_sheetData.child(rowName); r; r = r.next_sibling(rowName)) {
        previous = RowNumber(r, previous);
        m_rows.emplace(previous, r);  // a row named twice: the first one counts
    }
}

bool TXlsxSheet::UsedBlock(TSheetBlock& Block) const
{
    if (m_scanned) return m_cells->UsedBlock(Block);
    BuildTree();
    bool any = false;
    const std::string& cellName = m_names.C;
    for (const auto& entry : m_rows) {
        const Integer row = entry.first;
        ForEachCell(entry.second, cellName, [&](Integer col, pugi::xml_node c) {
            if (!HasValue(c, m_names)) return;
            if (!any) {
                Block = TSheetBlock{.First = {row, col}, .Last = {row, col}};
                any = true;
            }
            Block.First.Row = std::min(Block.First.Row, row);
            Block.First.Col = std::min(Block.First.Col, col);
            Block.Last.Row = std::max(Block.Last.Row, row);
            Block.Last.Col = std::max(Block.Last.Col, col);
        });
    }
    return any;
}

TVariant TXlsxSheet::Decode(pugi::xml_node Cell, const TSheetReadContext& Context) const
{
    const std::string_view type = Cell.attribute("t").value();
    if (type == "inlineStr") return UnescapeSheetText(InlineText(Cell.child(m_names.Is.c_str()), m_names));
    const pugi::xml_node v = Cell.child(m_names.V.c_str());
    const char* text = ValueText(v);
    if (!*text) return TVariant();
    if (type == "s") {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(text, text + std::strlen(text), index);
        if (ec != std::errc() || *end || !Context.SharedStrings || index >= Context.SharedStrings->size())
            throw EOleError(u"The workbook names a shared string it does not hold");
        return (*Context.SharedStrings)[index];
    }
    if (type == "str") return UnescapeSheetText(text);
    if (type == "b") return TVariant(std::strcmp(text, "0") != 0);
    if (type == "e") return TVarError{ErrorValueCode(text)};
    if (type == "d") {
        TDateTime date = 0;
        if (SheetIsoDate(text, date)) return TVarDate{date};
        return UnescapeSheetText(text);
    }
    double number = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), number);
    if (ec != std::errc() || *end) throw EOleError(u"The workbook holds a number it cannot read: " + Utf8ToString(text));
    return StyledNumber(number, Cell.attribute("s").as_uint(), Context);
}

TVariant TXlsxSheet::Value(TSheetCell Cell, const TSheetReadContext& Context) const
{
    if (m_scanned) return m_cells->Value(Cell, Context);
    BuildTree();
    const auto row = m_rows.find(Cell.Row);
    if (row == m_rows.end()) return TVariant();
    TVariant value;
    ForEachCell(row->second, m_names.C, [&](Integer col, pugi::xml_node c) {
        if (col == Cell.Col) value = Decode(c, Context);
    });
    return value;
}

void TXlsxSheet::ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const
{
    if (m_scanned) {
        m_cells->ReadBlock(Block, Values, Context);
        return;
    }
    BuildTree();
    const std::string& cellName = m_names.C;
    for (auto it = m_rows.lower_bound(Block.First.Row); it != m_rows.end() && it->first <= Block.Last.Row; ++it) {
        ForEachCell(it->second, cellName, [&](Integer col, pugi::xml_node c) {
            if (col >= Block.First.Col && col <= Block.Last.Col)
                Values.At(it->first - Block.First.Row + 1, col - Block.First.Col + 1) = Decode(c, Context);
        });
    }
}

std::shared_ptr<const IVariantSource> TXlsxSheet::BlockSource(const TSheetBlock& Block, const TSheetReadContext& Context,
                                                              std::shared_ptr<const void> KeepAlive) const
{
    return m_scanned ? TSheetCells::BlockSource(m_cells, Block, Context, std::move(KeepAlive)) : nullptr;
}

pugi::xml_node TXlsxSheet::RowNode(Integer Row)
{
    const auto it = m_rows.lower_bound(Row);
    if (it != m_rows.end() && it->first == Row) {
        it->second.remove_attribute("spans");  // its cells change: the hint would be stale
        return it->second;
    }
    pugi::xml_node node = it == m_rows.end() ? m_sheetData.append_child(Name("row").c_str())
                                             : m_sheetData.insert_child_before(Name("row").c_str(), it->second);
    node.append_attribute("r").set_value(Row);
    m_rows.emplace_hint(it, Row, node);
    return node;
}

void TXlsxSheet::WriteCell(pugi::xml_node Cell, const TVariant& Value, const std::function<Integer(bool)>& DateStyle)
{
    const TCellOutput out = CellOutput(Value, DateStyle, DateBase);
    while (pugi::xml_node child = Cell.first_child()) Cell.remove_child(child);
    Cell.remove_attribute("t");
    if (out.Empty) return;
    if (out.Style >= 0) {
        Cell.remove_attribute("s");
        Cell.append_attribute("s").set_value(out.Style);
    }
    if (out.Type) Cell.append_attribute("t").set_value(out.Type);
    if (!out.Inline16) {
        Cell.append_child(Name("v").c_str()).text().set(out.Text.c_str());
        return;
    }
    pugi::xml_node t = Cell.append_child(Name("is").c_str()).append_child(Name("t").c_str());
    if (out.Preserve) t.append_attribute("xml:space").set_value("preserve");
    t.text().set(EscapeSheetText(*out.Inline16).c_str());
}

void TXlsxSheet::WriteRowsText(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle)
{
    std::vector<std::string> letters;
    for (Integer c = 1; c <= Values.Cols(); ++c) letters.push_back(ColumnLetters(First.Col + c - 1));
    // The text is deflated a piece at a time while the next is written: a large block is never
    // held whole as text.
    TDeflateStream stream(1);
    const TCellTags tags(m_prefix);
    // Each row is written on its own first, its text kept close at hand, then handed on whole.
    std::string rows;
    TSheetBlock used;
    bool any = false;
    for (Integer r = 1; r <= Values.Rows(); ++r) {
        rows.clear();
        const std::string number = std::to_string(First.Row + r - 1);
        const std::size_t rowStart = rows.size();
        rows.append(1, '<').append(m_prefix).append("row r=\"").append(number).append("\">");
        const std::size_t emptyRow = rows.size();
        for (Integer c = 1; c <= Values.Cols(); ++c) {
            const TCellOutput out = CellOutput(Values.At(r, c), DateStyle, DateBase);
            if (out.Empty) continue;
            AppendCellXml(rows, tags, letters[std::size_t(c - 1)], number, out);
            const TSheetCell cell{.Row = First.Row + r - 1, .Col = First.Col + c - 1};
            if (!any) used = TSheetBlock{.First = cell, .Last = cell};
            any = true;
            used.First.Col = std::min(used.First.Col, cell.Col);
            used.Last = TSheetCell{.Row = cell.Row, .Col = std::max(used.Last.Col, cell.Col)};
        }
        if (rows.size() == emptyRow) {
            rows.resize(rowStart);
            rows.append(1, '<').append(m_prefix).append("row r=\"").append(number).append("\"/>");
        } else {
            rows.append("</").append(m_prefix).append("row>");
        }
        stream.Text().append(rows);
        stream.Written();
    }
    m_rowsDeflated = std::make_shared<const TDeflatedBytes>(stream.Finish());
    std::string().swap(m_pendingRows);
    m_pendingText = std::string_view();
    m_pendingUsed = used;
    m_pendingAny = any;
    m_pending = true;
    m_pendingFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata;
}

void TXlsxSheet::BuildTree() const
{
    if (!m_pending) return;
    pugi::xml_node data = m_sheetData;
    const std::string_view text = PendingText();
    if (!text.empty() && !data.append_buffer(text.data(), text.size(), m_pendingFlags, pugi::encoding_utf8))
        throw EOleError(u"The sheet's cells cannot be read back");
    m_pending = false;
    m_pendingText = std::string_view();
    std::string().swap(m_pendingRows);
    m_scanned = false;
    m_rowsDeflated.reset();
    m_cells.reset();
    IndexRows();
}

void TXlsxSheet::WriteBlock(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle)
{
    if (!m_sheetData) throw EOleError(u"The sheet holds no cells to write");
    m_modified = true;
    if (m_scanned) BuildTree();  // the rows as read become the tree, to be merged into
    if (!m_pending && !m_sheetData.first_child()) {
        WriteRowsText(First, Values, DateStyle);
        return;
    }
    BuildTree();
    const std::vector<TSharedFormula> shared = SharedFormulasIn(TSheetBlock{
        .First = First, .Last = {.Row = First.Row + Values.Rows() - 1, .Col = First.Col + Values.Cols() - 1}});
    const std::string& cellName = m_names.C;
    for (Integer r = 1; r <= Values.Rows(); ++r) {
        pugi::xml_node row = RowNode(First.Row + r - 1);
        std::vector<std::pair<Integer, pugi::xml_node>> existing;
        ForEachCell(row, cellName, [&](Integer col, pugi::xml_node c) { existing.emplace_back(col, c); });
        std::size_t j = 0;
        for (Integer c = 1; c <= Values.Cols(); ++c) {
            const Integer col = First.Col + c - 1;
            const TVariant& value = Values.At(r, c);
            while (j < existing.size() && existing[j].first < col) ++j;
            pugi::xml_node cell;
            if (j < existing.size() && existing[j].first == col) {
                cell = existing[j++].second;
                if (value.IsEmpty() && !cell.attribute("s")) {
                    // A cell after it without a reference of its own is the one after it: it
                    // names its column before this one goes, or it would move a column left.
                    if (j < existing.size() && !existing[j].second.attribute("r"))
                        existing[j].second.append_attribute("r").set_value(
                            CellReference(TSheetCell{.Row = First.Row + r - 1, .Col = existing[j].first}).c_str());
                    row.remove_child(cell);
                    continue;
                }
            } else {
                if (value.IsEmpty()) continue;
                cell = j < existing.size() ? row.insert_child_before(cellName.c_str(), existing[j].second)
                                           : row.append_child(cellName.c_str());
                cell.append_attribute("r").set_value(CellReference(TSheetCell{.Row = First.Row + r - 1, .Col = col}).c_str());
            }
            WriteCell(cell, value, DateStyle);
        }
    }
    KeepSharedFormulas(shared);
}

std::vector<TXlsxSheet::TSharedFormula> TXlsxSheet::SharedFormulasIn(const TSheetBlock& Block) const
{
    std::vector<TSharedFormula> found;
    const std::string formulaName = Name("f");
    for (auto it = m_rows.lower_bound(Block.First.Row); it != m_rows.end() && it->first <= Block.Last.Row; ++it)
        ForEachCell(it->second, m_names.C, [&](Integer col, pugi::xml_node c) {
            const pugi::xml_node f = c.child(formulaName.c_str());
            TSheetBlock range;
            if (col < Block.First.Col || col > Block.Last.Col ||
                std::string_view(f.attribute("t").value()) != "shared" || !f.attribute("si") ||
                !ParseBlockReference(f.attribute("ref").value(), range))
                return;
            found.push_back(TSharedFormula{
                .Index = f.attribute("si").value(), .Text = f.text().get(), .At = {it->first, col}, .Range = range});
        });
    return found;
}

void TXlsxSheet::KeepSharedFormulas(const std::vector<TSharedFormula>& Replaced)
{
    const std::string formulaName = Name("f");
    for (const TSharedFormula& shared : Replaced)
        for (auto it = m_rows.lower_bound(shared.Range.First.Row);
             it != m_rows.end() && it->first <= shared.Range.Last.Row; ++it)
            ForEachCell(it->second, m_names.C, [&](Integer col, pugi::xml_node c) {
                pugi::xml_node f = c.child(formulaName.c_str());
                if (col < shared.Range.First.Col || col > shared.Range.Last.Col ||
                    std::string_view(f.attribute("t").value()) != "shared" || shared.Index != f.attribute("si").value())
                    return;
                for (const char* a : {"t", "si", "ref"}) f.remove_attribute(a);
                const std::string text =
                    ShiftFormulaReferences(shared.Text, it->first - shared.At.Row, col - shared.At.Col);
                while (pugi::xml_node child = f.first_child()) f.remove_child(child);
                f.text().set(text.c_str());
            });
}

Integer TXlsxSheet::ActiveRow() const
{
    const pugi::xml_node views = m_doc.document_element().child(Name("sheetViews").c_str());
    for (pugi::xml_node view : views.children(Name("sheetView").c_str()))
        for (pugi::xml_node sel : view.children(Name("selection").c_str())) {
            TSheetCell cell;
            if (ParseCellReference(sel.attribute("activeCell").value(), cell)) return cell.Row;
        }
    return 1;
}

bool TXlsxSheet::Deselect()
{
    bool was = false;
    const pugi::xml_node views = m_doc.document_element().child(Name("sheetViews").c_str());
    for (pugi::xml_node view : views.children(Name("sheetView").c_str()))
        if (const pugi::xml_attribute selected = view.attribute("tabSelected"); selected && selected.as_bool()) {
            view.remove_attribute(selected);
            was = true;
        }
    m_deselected = m_deselected || was;
    return was;
}

void TXlsxSheet::UpdateDimension()
{
    // The dimension is a reader's hint of the used block: kept true after a write.
    pugi::xml_node dimension = m_doc.document_element().child(Name("dimension").c_str());
    TSheetBlock used;
    if (dimension && m_modified) {
        const bool any = m_pending ? (used = m_pendingUsed, m_pendingAny) : UsedBlock(used);
        const std::string ref = any ? StringToUtf8(AbsoluteAddress(used)) : std::string("A1");
        std::string plain;
        for (char ch : ref)
            if (ch != '$') plain += ch;
        dimension.attribute("ref").set_value(plain.c_str());
    }
}

std::string TXlsxSheet::OuterXml(std::size_t& At)
{
    pugi::xml_node mark = m_sheetData.append_child(pugi::node_comment);
    mark.set_value(RowsPlaceholder);
    std::string text = SaveXml(m_doc);
    m_sheetData.remove_child(mark);
    const std::string placeholder = std::string("<!--") + RowsPlaceholder + "-->";
    At = text.find(placeholder);
    if (At == std::string::npos) throw EOleError(u"The sheet's cells cannot be saved");
    text.erase(At, placeholder.size());
    return text;
}

std::string TXlsxSheet::WholeXml(std::size_t& RowsAt)
{
    UpdateDimension();
    RowsAt = 0;
    if (!m_pending) return SaveXml(m_doc);
    const std::string outer = OuterXml(RowsAt);
    const std::string_view rows = PendingText();
    std::string xml;
    xml.reserve(outer.size() + rows.size());
    xml.append(outer, 0, RowsAt).append(rows).append(outer, RowsAt);
    return xml;
}

std::string TXlsxSheet::Xml()
{
    std::size_t at = 0;
    return WholeXml(at);
}

void TXlsxSheet::SaveInto(TZipPackage& Package, const std::string& Path)
{
    if (m_scanned && m_package == &Package && m_path == Path) {
        // The rows read without a tree stay in the part, which the text saved now replaces: they
        // are found where this text puts them (the text before them may have changed length).
        std::size_t at = 0;
        std::string xml = WholeXml(at);
        Package.Put(Path, std::move(xml));
        m_rowsStart = at;
        return;
    }
    if (!m_pending || m_scanned || !m_rowsDeflated) {
        Package.Put(Path, Xml());
        return;
    }
    // The rest of the sheet deflated round the rows as they were: the rows are not deflated again.
    UpdateDimension();
    std::size_t at = 0;
    const std::string outer = OuterXml(at);
    auto part = std::make_shared<TDeflatedBytes>(DeflateBytes(std::string_view(outer).substr(0, at), 1));
    part->Append(*m_rowsDeflated);
    part->Append(DeflateBytes(std::string_view(outer).substr(at), 1));
    part->End();
    Package.PutDeflated(Path, std::move(part));
}

}  // namespace gw
