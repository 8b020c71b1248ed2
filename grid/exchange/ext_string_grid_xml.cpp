// TExtStringGrid: flat XML - the save range written as one record element per row, and the
// elements and attributes of an XML file spread over the grid.
#include "grid/exchange/file_progress.h"
#include "grid/exchange/merged_export_cell.h"
#include "grid/exchange/xml_dom.h"
#include "grid/exchange/xml_field_text.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"

#include <algorithm>
#include <vector>

namespace gw {

namespace {

// The element name of field Index: FieldDescr's entry, else FIELD and the index.
String FieldName(TStrings* FieldDescr, Integer Index)
{
    if (FieldDescr != nullptr && Index < FieldDescr->Count()) return FieldDescr->Strings(Index);
    return u"FIELD" + IntToStr(Index);
}

// A name that would make the file unreadable is refused before anything is written.
void CheckElementName(const String& Name, TXmlFileEncoding Encoding)
{
    if (!IsXmlElementName(Name, Encoding)) throw EExtGridError(u"Invalid XML element name \"" + Name + u"\"");
}

}  // namespace

// --- writing ------------------------------------------------------------------------------------

void TExtStringGrid::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                               TStrings* FieldDescr, bool ExportEmptyCells)
{
    const std::optional<TXmlFileEncoding> encoding = XmlFileEncoding(XMLEncoding);
    if (!encoding) throw EExtGridError(u"XML encoding \"" + XMLEncoding + u"\" is not supported (ISO-8859-1 or UTF-8)");
    const Integer startCol = SaveStartCol(), endCol = ExchangeEndCol();
    CheckElementName(ListDescr, *encoding);
    CheckElementName(RecordDescr, *encoding);
    std::vector<String> names;
    for (Integer c = startCol; c <= endCol; ++c) {
        names.push_back(FieldName(FieldDescr, c - startCol));
        CheckElementName(names.back(), *encoding);
    }

    std::string bytes;
    const auto line = [&bytes, &encoding](StringView Text) {
        AppendXmlBytes(bytes, Text, *encoding);
        bytes += "\r\n";
    };
    line(u"<?xml version=\"1.0\" encoding=\"" + XMLEncoding + u"\" ?>");
    line(u"<" + ListDescr + u">");
    ExportNotification(esExportStart, SaveStartRow());
    TFileProgress progress(OnFileProgress, this);
    String field;
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        line(u"<" + RecordDescr + u">");
        for (Integer c = startCol; c <= endCol; ++c) {
            // A cell a merge covers has no text of its own: it goes as an empty cell, so that
            // where empty cells are written the fields after it keep their places (the reader
            // takes fields named by FieldDescr by position, and would move them to the left).
            // A merge whose base the file leaves out has its text in its first field.
            TPoint shown;
            const bool own =
                ExportShowsCell(*this, {startCol, SaveStartRow()}, c, ExchangeColumn(c), r, SaveHiddenCells, shown);
            const String t = own ? GetExportCellText(shown.X, shown.Y) : String();
            if (t.empty() && !ExportEmptyCells) continue;
            const String& name = names[size_t(c - startCol)];
            field = u"<" + name + u">";
            field += XmlCellField(t, QuoteEmptyCells);
            field += u"</" + name + u">";
            line(field);
        }
        line(u"</" + RecordDescr + u">");
        progress.Report(r - SaveStartRow(), std::max(1, SaveEndRow() - SaveStartRow()));
    }
    line(u"</" + ListDescr + u">");
    ExportNotification(esExportDone, -1);
    try {
        WriteFileAtomic(FileName, bytes);
    } catch (const EFCreateError&) {
        throw EExtGridError(u"Cannot Create file " + FileName);
    }
}

// --- reading ------------------------------------------------------------------------------------

namespace {

// The walk of one read: where the next cell goes and how far the cells reached.
struct TXmlReadState {
    Integer SC = 0, SR = 0;
    Integer k = 0, j = 0, l = 1;
    Integer maxC = 0, maxR = 0;
    // The row of the next cell: the offset never goes below the first row (a first record
    // without attributes starts at -1 only so that its nested rows begin at the first row).
    Integer Row() const { return SR + std::max(j, 0); }
    Integer Col() const { return SC + k; }
};

// The column of a field named as this grid writes its fields without FieldDescr ("FIELD" and the
// index in decimal, no leading zero), or -1 for any other name. Left out while empty, the fields
// after an empty cell stand earlier in the record than their index: the name puts them back.
Integer OwnFieldIndex(const String& Name)
{
    constexpr StringView prefix = u"FIELD";
    if (Name.size() <= prefix.size() || Name.size() > prefix.size() + 9 || StringView(Name).substr(0, prefix.size()) != prefix)
        return -1;
    Integer index = 0;
    for (std::size_t i = prefix.size(); i < Name.size(); ++i) {
        const Char c = Name[i];
        if (c < u'0' || c > u'9' || (c == u'0' && i == prefix.size() && Name.size() > prefix.size() + 1)) return -1;
        index = index * 10 + Integer(c - u'0');
    }
    return index;
}

// Whether a record holds nothing but the line break and indentation between its tags: a record
// whose every cell is left out is written so, and pretty-printed files hold such records too.
// Its white space is layout, not a cell's text (a field keeps the blanks it holds: Record is
// false for it). Scratch is reused for the text.
bool IndentationOnly(const TXmlDomNode& Node, bool Record, String& Scratch)
{
    if (!Record) return false;
    const TXmlDomNode first = Node.FirstChild();
    if (!first || first.HasAttributeMap() || first.NextSibling()) return false;
    first.ReadText(Scratch);
    const bool blank = std::all_of(Scratch.begin(), Scratch.end(),
                                   [](Char C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; });
    return blank && Scratch.find(u'\n') != String::npos;
}

}  // namespace

void TExtStringGrid::LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    if (!FileExists(FileName)) throw Exception(u"XML file not found");
    const std::unique_ptr<TXmlDomDocument> document = CreateXmlDomDocument();
    if (!document) throw Exception(u"XMLDOM server component not found");
    if (!document->load(FileName))
        throw Exception(u"XMLDOM Parsing error " + IntToStr(document->parseError().errorCode) + u" on line " +
                        IntToStr(document->parseError().line));
    DataReplaced();

    const bool fixedNames = SaveFixedCells || SaveFixedRows;
    TXmlReadState st;
    st.SC = SaveStartCol();
    st.SR = fixedNames && !LoadFieldDescr ? 0 : FixedRows();
    st.maxC = st.SC;
    st.maxR = st.SR;
    // Rows grow in steps (a row at a time would move the store once per record); the counts end
    // where the cells reached, also after an error. The counts are kept at hand and asked again
    // only where they may have changed: after growing, and after a handler of loaded cells ran.
    // With hidden columns saved the fields name every column of the store: those the grid hides
    // it has already, and only the others are columns to show.
    const Integer hidden = SaveHiddenCells ? NumHiddenColumns() : 0;
    // A file saved without its fixed rows holds no footer rows: the grid's own stay below the
    // rows read (cut off by the count, fixed footers were lost and the last rows read took their
    // places; the floating footer's row took the place of the last row read).
    const Integer keep = fixedNames ? 0 : FooterRowsKeptByLoads();
    // The fixed right columns such a file leaves out stay after the columns read, likewise.
    const Integer right = RightColsKeptByLoads(SaveHiddenCells);
    std::vector<TGridCellRow> footers = keep > 0 ? TakeFooterRowsAside() : std::vector<TGridCellRow>();
    // The columns the fields fill: the fixed right ones kept after them are none of theirs.
    const auto fieldCols = [&] { return ColCount() + hidden - right; };
    Integer cols = fieldCols(), rows = RowCount();
    const auto grow = [&](Integer ACol, Integer ARow) {
        if (ACol < cols && ARow < rows - keep) return;
        if (ACol >= fieldCols()) SetLoadedColCount(ACol + 1 - hidden + right);
        if (ARow >= RowCount() - keep) SetRowCount(std::max(ARow + 1 + keep, RowCount() + RowCount() / 2 + 16));
        cols = fieldCols();
        rows = RowCount();
    };
    const auto load = [&](Integer ACol, Integer ARow, const String& Value) {
        SetLoadedCell(ExchangeColumn(ACol), ARow, Value);
        if (!OnLoadCell) return;
        cols = fieldCols();
        rows = RowCount();
    };
    // The lowest row a text of the file went to, -1 before the first.
    Integer lastStoredRow = -1;
    const auto store = [&](const String& Value) {
        const Integer c = st.Col(), r = st.Row();
        grow(c, r);
        load(c, r, Value);
        st.maxC = std::max(st.maxC, c);
        st.maxR = std::max(st.maxR, r);
        lastStoredRow = std::max(lastStoredRow, r);
        ++st.k;
    };
    const auto name = [&](const String& Name) {
        const Integer c = st.Col();
        grow(c, st.Row());
        if (fixedNames && GetGridCell(ExchangeColumn(c), 0).empty()) load(c, 0, Name);
    };
    const auto clearRow = [&](Integer ARow) {
        if (ARow >= RowCount() - keep) return;
        for (Integer c = st.SC; c < fieldCols(); ++c)
            if (const Integer col = ExchangeColumn(c); !CellText(col, ARow).empty()) SetGridCell(col, ARow, String());
    };
    TScopeExit changed([this] { AllCellsChanged(); });
    {
        TUpdateScope<TExtStringGrid> update(*this);
        TScopeExit end([&] {
            SetLoadedColCount(std::max(st.maxC + 1 + right - hidden, 1));
            SetRowCount(st.maxR + 1 + keep);
            PutFooterRowsBack(footers);
        });
        // A flat file's records are its rows: the grid takes their count before a cell is stored.
        // A visible floating footer's row moves to the grid's end whenever the count changes, and
        // with it the cells read into it: grown or cut while reading, the grid moved a record
        // there (the file's footer line when the fixed rows are read) to another row and lost the
        // record that stood there.
        if (!LevelToRow) {
            Integer records = 0;
            for (TXmlDomNode child = document->documentElement().FirstChild(); child; child = child.NextSibling())
                ++records;
            if (records > 0) SetRowCount(st.SR + records + keep);
            rows = RowCount();
            // A list without records leaves the grid one row, which holds nothing of the file.
            if (records == 0) clearRow(st.SR);
        }
        // Depth first, each node before its children, without recursion (a deep document reads
        // like a flat one): Above holds the nodes whose children are being walked.
        std::vector<TXmlDomNode> above;
        String text;
        // One node's cells; answers the first child to walk into, or nothing.
        const auto visit = [&](const TXmlDomNode& node) {
            bool moved = false;
            if (node.HasAttributes()) {
                for (const auto& [attrName, value] : node.attributes()) {
                    name(attrName);
                    store(UnescapeXmlField(value));
                }
                if (LevelToRow) {
                    ++st.j;
                    st.k = st.l;
                    moved = true;
                }
            }
            const TXmlDomNode first = IndentationOnly(node, above.empty(), text) ? TXmlDomNode() : node.FirstChild();
            if (first && first.NextSibling()) {
                if (LevelToRow && !moved) {
                    ++st.j;
                    st.k = 0;
                }
                ++st.l;
                return first;
            }
            // A field of a flat record (its own leaf, or the one field of a record read as a leaf)
            // named as this grid names its fields goes to its own column.
            // The column is named after that field too: a record read as a leaf is named after its
            // one field, not after the record.
            TXmlDomNode named = node;
            if (!LevelToRow && !node.HasAttributes()) {
                const TXmlDomNode field = above.size() == 1 ? node : above.empty() ? first : TXmlDomNode();
                if (field)
                    if (const Integer index = OwnFieldIndex(field.nodeName()); index >= 0) {
                        st.k = index;
                        named = field;
                    }
            }
            if (!first) {
                if (st.Col() < fieldCols() && st.Row() < RowCount() - keep) load(st.Col(), st.Row(), {});
                ++st.k;
            } else {
                if (LoadFieldDescr) name(named.nodeName());
                // A leaf's texts are those of its one child: comments and processing
                // instructions beside it hold none.
                first.ReadText(text);
                text = XmlCellText(std::move(text), QuoteEmptyCells);
                store(text);
            }
            return TXmlDomNode();
        };
        Integer i = 0;
        for (TXmlDomNode child = document->documentElement().FirstChild(); child; child = child.NextSibling(), ++i) {
            st.k = 0;
            st.l = 1;
            if (LevelToRow && i == 0 && !child.HasAttributes()) st.j = -1;
            // Levels to rows: a record starts below every row the records before it wrote (its
            // attributes' row would be the row of the last one's fields, a leaf's the row of the
            // leaf before), so that it never writes over their cells. A record that starts a row
            // of its own for its fields is left one row higher.
            if (LevelToRow && i > 0 && lastStoredRow >= st.Row()) {
                const TXmlDomNode first = child.FirstChild();
                const bool startsRow = !child.HasAttributes() && first && first.NextSibling();
                st.j = lastStoredRow - st.SR + (startsRow ? 0 : 1);
            }
            // A flat record is the whole row: the cells its fields leave out (empty cells not
            // written, a shorter record) are empty, not what the grid held there before.
            if (!LevelToRow) clearRow(st.Row());
            for (TXmlDomNode node = child; node;) {
                if (TXmlDomNode first = visit(node)) {
                    above.push_back(node);
                    node = first;
                    continue;
                }
                TXmlDomNode at = node;
                node = TXmlDomNode();
                while (!above.empty() && !(node = at.NextSibling())) {
                    at = above.back();
                    above.pop_back();
                }
            }
            // A flat file's record is a row, fields or none: a row whose cells were all left out
            // empty is one of the grid's rows too (counted by its cells alone, the empty rows at
            // the end were lost).
            if (!LevelToRow) {
                st.maxR = std::max(st.maxR, st.Row());
                ++st.j;
            }
        }
    }
}

}  // namespace gw
