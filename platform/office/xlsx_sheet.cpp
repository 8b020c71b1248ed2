// A worksheet's XML: its rows indexed by number, blocks read and merged in, the used block.
#include "platform/office/xlsx_sheet.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_xml.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/unicode.h"

#include <charconv>
#include <cstring>

namespace gw {

namespace {

// The number of a row or column element's "r" reference, else the one after the previous.
Integer RowNumber(pugi::xml_node Row, Integer Previous)
{
    const char* r = Row.attribute("r").value();
    Integer n = 0;
    const auto [end, ec] = std::from_chars(r, r + std::strlen(r), n);
    return ec == std::errc() && *end == 0 && n >= 1 && n <= MaxSheetRows ? n : Previous + 1;
}

Integer CellColumn(pugi::xml_node Cell, Integer Previous)
{
    TSheetCell ref;
    return ParseCellReference(Cell.attribute("r").value(), ref) ? ref.Col : Previous + 1;
}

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
std::string InlineText(pugi::xml_node Is, const std::string& Prefix)
{
    std::string text;
    for (pugi::xml_node n : Is.children()) {
        const std::string name = n.name();
        if (name == Prefix + "t")
            text += n.text().get();
        else if (name == Prefix + "r")
            text += n.child((Prefix + "t").c_str()).text().get();
    }
    return text;
}

std::string NumberText(double Value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool HasValue(pugi::xml_node Cell, const std::string& Prefix)
{
    if (Cell.child((Prefix + "is").c_str())) return true;
    const pugi::xml_node v = Cell.child((Prefix + "v").c_str());
    return v && *v.text().get();
}

}  // namespace

TXlsxSheet::TXlsxSheet(std::string_view Xml)
{
    ParsePart(m_doc, Xml, "worksheet");
    const pugi::xml_node root = m_doc.document_element();
    const char* colon = std::strchr(root.name(), ':');
    m_prefix = colon ? std::string(root.name(), std::size_t(colon - root.name() + 1)) : std::string();
    m_sheetData = root.child(Name("sheetData").c_str());
    IndexRows();
}

void TXlsxSheet::IndexRows()
{
    m_rows.clear();
    Integer previous = 0;
    const std::string rowName = Name("row");
    for (pugi::xml_node r = m_sheetData.child(rowName.c_str()); r; r = r.next_sibling(rowName.c_str())) {
        previous = RowNumber(r, previous);
        m_rows.emplace(previous, r);  // a row named twice: the first one counts
    }
}

bool TXlsxSheet::UsedBlock(TSheetBlock& Block) const
{
    bool any = false;
    const std::string cellName = Name("c");
    for (const auto& entry : m_rows) {
        const Integer row = entry.first;
        ForEachCell(entry.second, cellName, [&](Integer col, pugi::xml_node c) {
            if (!HasValue(c, m_prefix)) return;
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
    if (type == "inlineStr") return UnescapeSheetText(InlineText(Cell.child(Name("is").c_str()), m_prefix));
    const pugi::xml_node v = Cell.child(Name("v").c_str());
    const char* text = v.text().get();
    if (!v || !*text) return TVariant();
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
    double number = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), number);
    if (ec != std::errc() || *end) throw EOleError(u"The workbook holds a number it cannot read: " + Utf8ToString(text));
    const std::size_t style = Cell.attribute("s").as_uint();
    if (Context.DateStyles && style < Context.DateStyles->size() && (*Context.DateStyles)[style])
        return TVarDate{number};
    return number;
}

TVariant TXlsxSheet::Value(TSheetCell Cell, const TSheetReadContext& Context) const
{
    const auto row = m_rows.find(Cell.Row);
    if (row == m_rows.end()) return TVariant();
    TVariant value;
    ForEachCell(row->second, Name("c"), [&](Integer col, pugi::xml_node c) {
        if (col == Cell.Col) value = Decode(c, Context);
    });
    return value;
}

void TXlsxSheet::ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const
{
    const std::string cellName = Name("c");
    for (auto it = m_rows.lower_bound(Block.First.Row); it != m_rows.end() && it->first <= Block.Last.Row; ++it) {
        ForEachCell(it->second, cellName, [&](Integer col, pugi::xml_node c) {
            if (col >= Block.First.Col && col <= Block.Last.Col)
                Values.At(it->first - Block.First.Row + 1, col - Block.First.Col + 1) = Decode(c, Context);
        });
    }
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
    while (pugi::xml_node child = Cell.first_child()) Cell.remove_child(child);
    Cell.remove_attribute("t");
    const auto setType = [&](const char* Type) { Cell.append_attribute("t").set_value(Type); };
    const auto setV = [&](const std::string& Text) { Cell.append_child(Name("v").c_str()).text().set(Text.c_str()); };
    switch (Value.VarType()) {
    case TVarType::varEmpty: return;
    case TVarType::varString: {
        setType("inlineStr");
        pugi::xml_node t = Cell.append_child(Name("is").c_str()).append_child(Name("t").c_str());
        const std::string text = EscapeSheetText(Value.AsString());
        if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.find_first_of("\t\n\r") != std::string::npos))
            t.append_attribute("xml:space").set_value("preserve");
        t.text().set(text.c_str());
        return;
    }
    case TVarType::varInteger: setV(std::to_string(Value.AsInteger())); return;
    case TVarType::varDouble: setV(NumberText(Value.AsDouble())); return;
    case TVarType::varBoolean:
        setType("b");
        setV(Value.AsBoolean() ? "1" : "0");
        return;
    case TVarType::varDate: {
        const double serial = Value.AsDouble();
        Cell.remove_attribute("s");
        Cell.append_attribute("s").set_value(DateStyle(serial != double(int64_t(serial))));
        setV(NumberText(serial));
        return;
    }
    case TVarType::varError: {
        setType("e");
        setV(StringToUtf8(ErrorValueText(Value.ErrorCode())));
        return;
    }
    default: throw EOleError(u"Type mismatch: a cell takes no object or array");
    }
}

void TXlsxSheet::WriteBlock(TSheetCell First, const TVariantArray& Values, const std::function<Integer(bool)>& DateStyle)
{
    if (!m_sheetData) throw EOleError(u"The sheet holds no cells to write");
    m_modified = true;
    const std::string cellName = Name("c");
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

std::string TXlsxSheet::Xml()
{
    // The dimension is a reader's hint of the used block: kept true after a write.
    pugi::xml_node dimension = m_doc.document_element().child(Name("dimension").c_str());
    TSheetBlock used;
    if (dimension && m_modified) {
        const std::string ref = UsedBlock(used) ? StringToUtf8(AbsoluteAddress(used)) : std::string("A1");
        std::string plain;
        for (char ch : ref)
            if (ch != '$') plain += ch;
        dimension.attribute("ref").set_value(plain.c_str());
    }
    return SaveXml(m_doc);
}

}  // namespace gw
