// The drop-target base: what a drop holds, read once on entry, and which reader a drop calls.
#include "grid/exchange/drag_drop_target.h"

#include "platform/runtime/scope.h"

namespace gw {

HRESULT TESGDropTarget::DragEnter(IDataObject* Data, Cardinal KeyState, TPoint, Cardinal& Effect)
{
    TEnumFormats formats(Data);
    m_formats = 0;
    const std::pair<bool, TDropFormat> found[] = {{formats.HasText(), dfText}, {formats.HasFile(), dfFile},
                                                  {formats.HasRTF(), dfRTF},   {formats.HasCol(), dfCol},
                                                  {formats.HasURL(), dfURL},   {formats.HasGridCells(), dfGridCells}};
    for (const auto& [present, format] : found)
        if (present) m_formats |= format;
    const auto has = [this](TDropFormat Format) { return (m_formats & Format) != 0; };
    // Rich text has no switch of its own: it needs AcceptText and the program-wide flag. Grid
    // cells are taken whatever the switches say. Text with a column gives m_formats 1 + 4 = 5, and
    // AcceptText alone is then enough.
    FOk = (has(dfText) && AcceptText) || (has(dfFile) && AcceptFiles) ||
        (has(dfRTF) && OleRtfAccepted() && AcceptText) || (has(dfCol) && AcceptCols) || (has(dfURL) && AcceptURLs) ||
        has(dfGridCells);
    Effect = FOk ? DropEffectFromKeys(KeyStateToShiftState(KeyState), Effect) : Cardinal(DROPEFFECT_NONE);
    DragMouseEnter();
    return S_OK;
}

HRESULT TESGDropTarget::DragOver(Cardinal KeyState, TPoint Point, Cardinal& Effect)
{
    // No data object comes with this call, so the answer found by DragEnter is used again. Effect
    // arrives as what the source allows and leaves as what would happen here.
    Effect = FOk ? DropEffectFromKeys(KeyStateToShiftState(KeyState), Effect) : Cardinal(DROPEFFECT_NONE);
    bool allow = Effect != DROPEFFECT_NONE;
    DragMouseMove(Point, allow, m_formats);
    // The override can refuse this point but cannot force a drop: setting allow to true leaves an
    // effect of none as it is.
    if (!allow) Effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TESGDropTarget::DragLeave()
{
    DragMouseLeave();
    return S_OK;
}

// A column excludes everything else. Otherwise the first of cells, rich text and plain text is
// read, so the same content is not dropped twice, and files and a URL are read in addition. The
// readers run are counted against those that refused: with text and files, one refusal is 1 of 2
// and the drop still counts as taken.
HRESULT TESGDropTarget::Drop(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect)
{
    m_readers = 0;
    m_refusals = 0;
    m_partial = false;
    if (FOk) {
        TEnumFormats formats(Data);
        // Lets DroppedPlainText reach the local reader while the drop operations run; the pointer
        // must not outlive this block.
        const TTemporaryChange<TEnumFormats*> dropping(m_dropping, &formats);
        if (formats.HasCol()) {
            ++m_readers;
            DropCol(Point, formats.Col());
        } else {
            if (formats.HasGridCells()) {
                ++m_readers;
                // A cell block whose data cannot be had (or is shorter than it says) is none.
                if (const auto stream = formats.Stream())
                    DropStream(Point, *stream);
                else
                    DropTookNothing();
            } else if (OleRtfAccepted() && formats.HasRTF()) {
                ++m_readers;
                DropRTF(Point, formats.RTF());
            } else if (formats.HasText()) {
                ++m_readers;
                DropText(Point, formats.Text());
            }
            TStringList files;
            // The order matters: HasFile makes the file description current, and GetFileList reads
            // whichever one is current.
            if (formats.HasFile() && formats.GetFileList(files)) {
                ++m_readers;
                DropFiles(Point, files);
            }
            if (formats.HasURL()) {
                ++m_readers;
                DropURL(Point, formats.Text());
            }
        }
    }
    // Every part of the drop was refused: nothing was taken.
    const bool taken = FOk && (m_readers == 0 || m_refusals < m_readers);
    Effect = taken ? DropEffectFromKeys(KeyStateToShiftState(KeyState), Effect) : Cardinal(DROPEFFECT_NONE);
    // Comes after the effect is settled, since it corrects a move and leaves a copy or a refusal
    // alone.
    if (m_partial && Effect == DROPEFFECT_MOVE) Effect = DROPEFFECT_COPY;
    return S_OK;
}

String TESGDropTarget::DroppedPlainText() const
{
    // This moves the shared reader to another description. Drop is not disturbed, because it has
    // already copied what it passed on and starts each later read with a new search.
    return m_dropping && m_dropping->HasText() ? m_dropping->Text() : String();
}

}  // namespace gw
