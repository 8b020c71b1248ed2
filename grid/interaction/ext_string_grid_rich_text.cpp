// TExtStringGrid: the rich edits - the hidden converter between cell text and rich text (which
// also renders rich-text cells), and the in-place editor of rich-text cells with its opening and
// commit.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/text_utils.h"
#include "grid/interaction/ext_rich_edit.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/cell_rich_text.h"
#include "grid/model/ext_string_grid.h"
#include "platform/controls/edit_messages.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/rich_text.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/streams.h"
#include "platform/ui/window_system.h"

namespace gw {

// Made on first use and then shared: every call returns the same control, so whatever one caller
// loads into it stays until the next load replaces it.
TExtRichEdit* TExtStringGrid::RichEdit()
{
    if (HiddenRichEdit) return HiddenRichEdit;
    // Hidden, sizeless and borderless: it only converts and measures.
    HiddenRichEdit = new TExtRichEdit(this);
    HiddenRichEdit->SetVisible(false);
    HiddenRichEdit->SetBorderStyle(bsNone);
    HiddenRichEdit->SetBounds(0, 0, 0, 0);
    HiddenRichEdit->SetParent(this);
    return HiddenRichEdit;
}

TExtRichEdit* TExtStringGrid::InplaceRichEditor()
{
    if (InplaceRichEdit) return InplaceRichEdit;
    InplaceRichEdit = new TExtRichEdit(this);
    InplaceRichEdit->SetVisible(false);
    InplaceRichEdit->SetParent(this);
    // Attached once, when the editor is made, and kept for later edits. The handler gets the grid
    // as sender, not the editor.
    InplaceRichEdit->OnSelectionChange = [this](TObject*) {
        if (OnRichEditSelectionChange) OnRichEditSelectionChange(this);
    };
    return InplaceRichEdit;
}

// Takes one of three paths: empty text clears the control, a rich-text document is streamed in
// with its formatting, and anything else is set as plain text.
void TExtStringGrid::CellToRich(Integer ACol, Integer ARow, TExtRichEdit* Richeditor)
{
    const String text = GetCellEx(ACol, ARow);
    if (text.empty()) {
        // The control is reused from cell to cell, so without this an empty cell would show the
        // previous one's text.
        Richeditor->Clear();
        return;
    }
    const std::string bytes = CellTextToRtfBytes(text);
    // A document is ASCII (other characters escaped), which the bytes keep; a cell's plain text
    // is loaded as it stands: cut to bytes, every character past U+00FF turned into another one,
    // which the commit then stored.
    if (!IsRtf(bytes)) {
        Richeditor->Clear();
        Richeditor->SetText(text);
        return;
    }
    TMemoryStream stream;
    stream.Write(bytes.data(), Integer(bytes.size()));
    // Writing leaves the position at the end, and loading from there would read nothing.
    stream.SetPosition(0);
    Richeditor->Lines()->LoadFromStream(&stream);
}

String TExtStringGrid::RichToString(TExtRichEdit* Richeditor)
{
    // While the grid is being destroyed the control is not touched, and the result is an empty
    // string.
    if (FDestroying) return {};
    TMemoryStream stream;
    Richeditor->Lines()->SaveToStream(&stream);
    return RtfBytesToCellText(stream.Bytes());
}

void TExtStringGrid::RichToCell(Integer ACol, Integer ARow, TExtRichEdit* Richeditor)
{
    SetCellEx(ACol, ARow, RichToString(Richeditor));
}

void TExtStringGrid::DrawRichCell(Integer ACol, Integer ARow, const TRect& ARect, TCanvas& ACanvas)
{
    if (IsDesigning()) return;
    TExtRichEdit& rich = *RichEdit();
    CellToRich(ACol, ARow, &rich);
    const TMouseActions& mouse = *m_mouseActions;
    const Integer selRow = mouse.RowSelectPersistent ? RealRowIndex(ARow) : ARow;
    // The focused current cell is left out of the range selection unless goDrawFocusSelected is
    // set, so it keeps its own text colours.
    const bool focusedCurrent = ARow == Row() && ACol == Col() && Focused() && !(Options() & goDrawFocusSelected);
    const bool selected = (CellInGridRect(Selection(), ACol, ARow) && !focusedCurrent && !mouse.DisjunctRowSelect()) ||
        (mouse.DisjunctRowSelect() && GetRowSelect(selRow)) || (mouse.DisjunctColSelect() && GetColSelect(ACol));
    if (selected && !SelectionRTFKeep && m_selectionTextColor != clNone) {
        // Recolours only the copy in the hidden control. The cell's stored text is not written
        // back.
        rich.SelectAll();
        rich.SelAttributes()->SetColor(m_selectionTextColor);
    }
    TFormatRange range;
    range.hdc = &ACanvas;
    range.hdcTarget = &ACanvas;
    // EM_FORMATRANGE measures in twips, 1440 to the inch, hence the canvas's dots per inch: at 96,
    // one pixel is 15 twips.
    range.rc = RichFormatRect(ARect, GetDeviceCaps(ACanvas, LOGPIXELSX), GetDeviceCaps(ACanvas, LOGPIXELSY), XYOffset);
    range.rcPage = range.rc;
    // From 0 to -1 means the whole document.
    range.chrg = {0, -1};
    rich.Perform(EM_FORMATRANGE, 1, LPARAM(&range));
    // A null range draws nothing; it frees what the control cached for this device during the call
    // before.
    rich.Perform(EM_FORMATRANGE, 0, 0);
}

void TExtStringGrid::OpenRichEditor(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour)
{
    m_edit.FEditMode = true;
    TExtRichEdit& editor = *InplaceRichEditor();
    editor.ReCreate();
    // CommitRichEditor reads this flag, so one left from an earlier edit would throw away the new
    // text.
    editor.ResetEscaped();
    editor.SetBorderStyle(bsNone);
    editor.SetHideSelection(false);
    editor.SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left, Cell.Bottom - Cell.Top);
    // The column arrives as displayed, while the editor properties and the cell text are asked for
    // by real column.
    const Integer real = RealColIndex(ACol);
    DoGetEditorProp(real, ARow);
    editor.Lock();
    CellToRich(real, ARow, &editor);
    if (Navigation()->EditSelectAll) editor.SelectAll();
    editor.SetVisible(true);
    editor.SetEnabled(true);
    // Relative to the editor, not the grid: a cell 100 wide and 20 high gives 2, 2, 98, 18.
    TRect format = Rect(2, 2, Cell.Right - Cell.Left - 2, Cell.Bottom - Cell.Top - 2);
    editor.Perform(EM_SETRECT, 0, LPARAM(&format));
    editor.SetColor(Colour);
    if (editor.CanFocus()) editor.SetFocus();
    PostStartChar(editor);
    editor.Unlock();
}

void TExtStringGrid::CommitRichEditor()
{
    TExtRichEdit& editor = *InplaceRichEditor();
    // After an escape the cached text is written in place of the editor's content, so both
    // outcomes pass through WriteEditedCell.
    WriteEditedCell(editor.Escaped() ? m_edit.FCellCache : RichToString(&editor));
    // Done before the editor is disabled and hidden, while it can still hold the focus. If the
    // focus is already elsewhere, it is not pulled back.
    if (editor.Focused() && CanFocus()) SetFocus();
    editor.SetEnabled(false);
    editor.SetVisible(false);
    m_edit.FEditMode = false;
}

}  // namespace gw
