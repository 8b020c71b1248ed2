// TExtStringGrid: cells onto the clipboard - the tab and line-break text of a range, the cell
// stream and a cell's rich text beside it, copy and cut of the selection and the save range.
#include "grid/exchange/clipboard_text.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/cell_rich_text.h"
#include "grid/model/cleared_texts_step.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"

#include <algorithm>
#include <vector>

namespace gw {

namespace {

// How a copy takes a cell's stored text when the grid exports stored texts as they are.
enum class TStoredCopy { AsItIs, Quoted, General };

// One pass over the text: AsItIs for a plain text without CR, Quoted for one with CRs, General
// for everything the cell's export or clipboard rules may change (an empty text, a wide or rich
// one, mark-up, "{\" anywhere).
TStoredCopy StoredCopyForm(StringView Text)
{
    if (Text.empty() || Text[0] == u'|' || Text[0] == u'{') return TStoredCopy::General;
    // Four units at a time past those that hold none of '<', '{' and CR: most texts hold none.
    size_t i = 0;
    for (; i + 4 <= Text.size(); i += 4) {
        const uint64_t word = UnitsAt(Text, i);
        if (HoldsUnit(word, u'<') || HoldsUnit(word, u'{') || HoldsUnit(word, u'\r')) break;
    }
    bool cr = false;
    for (; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (c > u'<') {
            if (c == u'{' && i + 1 < Text.size() && Text[i + 1] == u'\\') return TStoredCopy::General;
        } else if (c == u'<') {
            const Char next = i + 1 < Text.size() ? Text[i + 1] : u' ';
            if (next == u'/' || next == u'B' || next == u'I' || next == u'C') return TStoredCopy::General;
        } else if (c == u'\r') {
            cr = true;
        }
    }
    return cr ? TStoredCopy::Quoted : TStoredCopy::AsItIs;
}

// Within the grid's cells, corners in order: a range never reads or writes outside the grid.
TGridRect InsideGrid(TGridRect R, Integer ColCount, Integer RowCount)
{
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    R.Left = std::max(R.Left, 0);
    R.Top = std::max(R.Top, 0);
    R.Right = std::min(R.Right, ColCount - 1);
    R.Bottom = std::min(R.Bottom, RowCount - 1);
    return R;
}

}  // namespace

// --- the clipboard text -------------------------------------------------------------------------

// OneRow: the copy is of one row, whose text has no row ends (see QuotesLineFeeds).
String TExtStringGrid::ClipboardCellText(Integer ACol, Integer ARow, bool OneRow)
{
    const Integer real = RealColIndex(ACol);
    String t = GetExportCellText(real, ARow);
    if (ClassifyCellText(t, false) == ctkWideEncoded) t = DecodeWideCellText(t);
    t = CopiedCellLineBreaks(std::move(t), OneRow);
    if (!Navigation()->CopyHTMLTagsToClipboard && ClassifyCellText(t, true) == ctkMarkup)
        t = GetStrippedCell(real, ARow);
    else if (t.find(u"{\\") != String::npos)
        t = RichCellPlainText(GetCellEx(real, ARow));
    if (ExcelClipboardFormat && CountLines(t, Multilinecells) > 1) QuoteMultiLineCsv(t);
    return t;
}

// The clipboard text in the grid's own UTF-16, or straight in the UTF-8 the clipboard holds: a
// large copy makes its text once.
class TExtStringGrid::TUtf16Text {
public:
    void Add(StringView Text) { Value.append(Text); }
    void Add(char Separator) { Value += Char(Separator); }
    // A text that may be added only as it is, when it holds none of the units that make a cell's
    // clipboard form differ from it; false when it was not added.
    bool AddPlain(StringView) { return false; }
    String Value;
};

class TExtStringGrid::TUtf8Text {
public:
    void Add(StringView Text) { m_value.Append(Text); }
    void Add(char Separator) { m_value.Append(Separator); }
    bool AddPlain(StringView Text) { return m_value.AppendWithout(Text, u'<', u'{', u'\r'); }
    std::string Take() { return m_value.Take(); }

private:
    TUtf8Writer m_value;
};

template <class TText>
void TExtStringGrid::SelectionToText(const TGridRect& Range, bool Disjunct, TText& Text)
{
    const TGridRect R = InsideGrid(Range, ColCount(), RowCount());
    FClipTopLeft = {R.Left, R.Top};
    ExportNotification(esExportStart, -1);
    TScopeExit done([this] { ExportNotification(esExportDone, -1); });
    const bool wholeRows = R.Top <= FixedRows() && R.Bottom == RowCount() - FixedFooters() - 1;
    for (Integer r = R.Top; r <= R.Bottom; ++r) ExportNotification(wholeRows ? esExportNewRow : esExportSelRow, r);
    const TMouseActions& actions = *MouseActions();
    const bool selectedRowsOnly = actions.DisjunctRowSelect() && Disjunct && !actions.DisjunctColSelect();
    const bool selectedColsOnly = actions.DisjunctColSelect() && Disjunct;
    // A cell whose stored text is its clipboard text (but for the quoting of line breaks) is
    // read where it is stored: a large copy makes no text per cell. A row without objects has
    // no cell with properties.
    const bool stored = ExportsStoredTexts() && !ExcelClipboardFormat;
    // A cell whose tabs or line feeds the paste would misread is quoted (CopyQuotes).
    const bool oneRow = R.Top == R.Bottom;
    const TGridCellStore& store = CellStore();
    std::vector<Integer> real(std::size_t(std::max(R.Right - R.Left + 1, 0)));
    for (Integer c = R.Left; c <= R.Right; ++c) real[std::size_t(c - R.Left)] = RealColIndex(c);
    for (Integer r = R.Top; r <= R.Bottom; ++r) {
        ExportNotification(esExportNewRow, r);
        if (selectedRowsOnly && !GetRowSelect(SelectionRow(r))) continue;
        const bool storedRow = stored && !store.RowHasObjects(r);
        for (Integer c = R.Left; c <= R.Right; ++c) {
            if (selectedColsOnly && !GetColSelect(c)) continue;
            const StringView cell = storedRow ? store.Text(real[std::size_t(c - R.Left)], r) : StringView();
            // Most cells hold no mark-up, rich text or line break: converted in the same pass
            // that looks for them.
            const bool lineFeed = CopyQuotes(cell, oneRow);
            if (!cell.empty() && cell[0] != u'|' && !lineFeed && Text.AddPlain(cell)) {
                if (c < R.Right) Text.Add('\t');
                continue;
            }
            switch (StoredCopyForm(cell)) {
            case TStoredCopy::AsItIs:
                if (lineFeed)
                    Text.Add(QuoteCopiedLineBreaks(cell, true, true));
                else
                    Text.Add(cell);
                break;
            case TStoredCopy::Quoted: Text.Add(QuoteCopiedLineBreaks(cell, true, lineFeed)); break;
            case TStoredCopy::General: Text.Add(ClipboardCellText(c, r, oneRow)); break;
            }
            if (c < R.Right) Text.Add('\t');
        }
        if (R.Bottom > R.Top) {
            Text.Add('\r');
            Text.Add('\n');
        }
    }
}

String TExtStringGrid::SelectionToText(const TGridRect& R, bool Disjunct)
{
    TUtf16Text text;
    SelectionToText(R, Disjunct, text);
    return std::move(text.Value);
}

String TExtStringGrid::GetSelectionAsText() { return SelectionToText(Selection(), false); }

// --- the formats --------------------------------------------------------------------------------

void TExtStringGrid::CopyToClipboardFormats(const TGridRect& R, bool Disjunct)
{
    TUtf8Text text;
    SelectionToText(R, Disjunct, text);
    TClipboard& clipboard = *Clipboard();
    // One bracket: the text empties the clipboard, the other formats join it.
    clipboard.Open();
    TScopeExit close([&clipboard] { clipboard.Close(); });
    clipboard.SetAsUtf8Text(text.Take());
    if (Navigation()->AllowRTFClipboard) PutRtfOnClipboard(R.Left, R.Top);
    if (Navigation()->AllowFmtClipboard) PutCellsOnClipboard(R);
}

void TExtStringGrid::PutRtfOnClipboard(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    // The top-left cell as shown: with hidden columns its real column holds it.
    const String text = GetCellEx(RealColIndex(ACol), ARow);
    if (text.find(u"{\\") == String::npos) return;
    std::string bytes = StringToAnsi(text);
    bytes.push_back('\0');
    Clipboard()->SetBuffer(RegisterClipboardFormat(u"Rich Text Format"), bytes);
}

// The selection's columns are displayed ones; with SaveHiddenCells the block runs over the real
// columns between its first and last, hidden ones included.
void TExtStringGrid::PutCellsOnClipboard(const TGridRect& R)
{
    TMemoryStream stream;
    SaveRectToBinStream(SaveHiddenCells ? TGridRect{RealColIndex(R.Left), R.Top, RealColIndex(R.Right), R.Bottom} : R,
                        &stream);
    Clipboard()->SetBuffer(CellClipboardFormat(), std::string(stream.Memory(), static_cast<size_t>(stream.Size())));
}

// --- copy ---------------------------------------------------------------------------------------

void TExtStringGrid::NormalizeMergedSelection()
{
    // Brought inside, a selection parked past the last cell would name the last row (a footer).
    if (SelectionPastLastCell()) return;
    const TGridRect s = Selection();
    TGridRect n = s;
    const Integer left = RealColIndex(s.Left), right = RealColIndex(s.Right);
    if (IsMergedCell(left, s.Top)) {
        const TPoint base = BaseCell(left, s.Top);
        n.Left = std::min(n.Left, DisplColIndex(base.X));
        n.Top = std::min(n.Top, base.Y);
    }
    if (IsMergedCell(right, s.Bottom)) {
        const TPoint base = BaseCell(right, s.Bottom);
        const TPoint span = CellSpan(base.X, base.Y);
        n.Right = std::max(n.Right, DisplColIndex(base.X) + span.X);
        n.Bottom = std::max(n.Bottom, base.Y + span.Y);
    }
    n = InsideGrid(n, ColCount(), RowCount());
    if (n.Left != s.Left || n.Top != s.Top || n.Right != s.Right || n.Bottom != s.Bottom) SetSelection(n);
}

void TExtStringGrid::CopySelectionToClipboard()
{
    NormalizeMergedSelection();
    const bool cells = Navigation()->AllowFmtClipboard;
    if (MouseActions()->DisjunctRowSelect() && !cells)
        CopyToClipboardFormats({FixedCols(), SaveStartRow(), ColCount() - VisibleFixedRightCols() - 1, SaveEndRow()},
                               true);
    else if (MouseActions()->DisjunctColSelect() && !cells)
        CopyToClipboardFormats({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, true);
    else
        CopyToClipboardFormats(Selection(), false);
    FClipLastOp = coCopy;
}

void TExtStringGrid::CopyToClipBoard()
{
    CopyToClipboardFormats({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, false);
    FClipLastOp = coCopy;
}

// The export's pictures have no place on the clipboard: an empty folder writes none.
void TExtStringGrid::CopyToClipBoardAsHTML()
{
    const std::string envelope = WrapClipboardHtml(SaveToHTMLString(String()));
    TClipboard& clipboard = *Clipboard();
    // One bracket: the first format empties the clipboard once, so an earlier copy's text,
    // cells and rich text go and both formats stay.
    clipboard.Open();
    TScopeExit close([&clipboard] { clipboard.Close(); });
    clipboard.SetBuffer(RegisterClipboardFormat(u"HTML Format"), envelope);
    clipboard.SetAsText(Utf8ToString(envelope));
}

// --- cut ----------------------------------------------------------------------------------------

// ACol as shown. Fixed right columns and footer rows look like headers: only AllowClipboardAlways
// writes them, as it writes read-only cells.
bool TExtStringGrid::ClipboardMayWrite(Integer ACol, Integer ARow)
{
    if (Navigation()->AllowClipboardAlways) return true;
    if (ARow >= RowCount() - FFixedFooters || ACol >= ColCount() - VisibleFixedRightCols()) return false;
    const Integer real = RealColIndex(ACol);
    if (!IsEditable(real, ARow)) return false;
    // IsEditable asked the fixed-cell rule at the base cell; a cell inside a merged one is asked
    // at its own place too (a paste asks every cell it writes).
    if (IsBaseCell(real, ARow)) return true;
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    return !fixed;
}

void TExtStringGrid::CutToClipboard()
{
    CopyToClipBoard();
    const TGridRect R =
        InsideGrid({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, ColCount(), RowCount());
    for (Integer r = R.Top; r <= R.Bottom; ++r) {
        for (Integer c = R.Left; c <= R.Right; ++c) {
            const Integer real = RealColIndex(c);
            if (ClipboardMayWrite(c, r)) SetCellEx(real, r, u"");
        }
        if (ShowModified()->Enabled) SetRowModified(RealRowIndex(r), true);
    }
    FClipLastOp = coCut;
    // The cells emptied one by one tell nobody; the footer's totals must not keep their values.
    RecalcFooter();
}

// The editable cells of R emptied as one undo step; with Properties the colours, fonts, pictures and
// check boxes of all its cells go too, handed to that step so that its undo gives them back.
void TExtStringGrid::ClearCutCells(const TGridRect& R, bool Properties)
{
    TExtGridUndoRedo* undo = UndoRedo();
    if (undo) undo->StartSequence();
    TScopeExit stop([undo] {
        if (undo) undo->StopSequence();
    });
    for (Integer c = R.Left; c <= R.Right; ++c) {
        const Integer real = RealColIndex(c);
        for (Integer r = R.Top; r <= R.Bottom; ++r) {
            if (!ClipboardMayWrite(c, r)) continue;
            if (undo) undo->RegisterChange(real, r, StoredCellEx(real, r), u"");
            SetCellEx(real, r, u"");
        }
    }
    if (ShowModified()->Enabled)
        for (Integer r = R.Top; r <= R.Bottom; ++r) SetRowModified(RealRowIndex(r), true);
    if (!Properties) return;
    for (Integer c = R.Left; c <= R.Right; ++c) {
        const Integer real = RealColIndex(c);
        for (Integer r = R.Top; undo && r <= R.Bottom; ++r) {
            std::unique_ptr<TCellProperties> taken = TakeCellProperties(real, RealRowIndex(r));
            if (!taken) continue;
            // The references the grid never owned may be gone by the time the undo comes.
            taken->Control = nullptr;
            taken->CellObject = nullptr;
            undo->RegisterPropertiesTaken(real, r, std::move(taken));
        }
        FreeCellPropertiesRange(real, R.Top, real, R.Bottom);
    }
}

void TExtStringGrid::CutSelectionToClipboard()
{
    const TGridRect before = Selection();
    CopySelectionToClipboard();
    // Whole rows or columns go as one undo step, as a selection's cells do.
    if (MouseActions()->DisjunctRowSelect()) {
        detail::TClearedTextsStep step(*this, UndoRedo());
        for (Integer r = FixedRows(); r < RowCount(); ++r) {
            if (!GetRowSelect(SelectionRow(r))) continue;
            step.RecordRow(r);
            ClearRows(r, 1);
            if (ShowModified()->Enabled) SetRowModified(RealRowIndex(r), true);
        }
    } else if (MouseActions()->DisjunctColSelect()) {
        detail::TClearedTextsStep step(*this, UndoRedo());
        for (Integer c = FixedCols(); c < ColCount(); ++c) {
            if (!GetColSelect(c)) continue;
            // The marks name shown columns: with hidden ones before them, the column the copy took.
            const Integer cleared = ClearedColumnOf(c);
            step.RecordRect({cleared, 0, cleared, RowCount() - 1});
            ClearCols(cleared, 1);
        }
    } else {
        ClearCutCells(InsideGrid(Selection(), ColCount(), RowCount()), Navigation()->AllowFmtClipboard);
        // The cells emptied one by one tell nobody; the footer's totals must not keep their values.
        RecalcFooter();
    }
    FClipLastOp = coCut;
    if (OnCellsChanged) OnCellsChanged(this, before);
    if (NumHiddenColumns() > 0) Invalidate();
}

}  // namespace gw
