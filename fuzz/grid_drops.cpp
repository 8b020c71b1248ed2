// Fuzz target: a drop on a grid's own drop target carrying outside bytes - a cell block (read
// with the cell-stream loader at the cell under the point) or text (parsed as a paste, rows
// inserted or appended for its lines). No error leaves the drop: a block that cannot be read, or
// text that writes no cell, is not taken, the drop answers no effect and the grid is as it was;
// whatever is taken, nothing is stored outside the grid and the selection lies inside it.
// The first byte chooses the kind and the grid's drop settings, the rest is the block or text.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/exchange/drag_drop_source.h"
#include "grid/foundation/navigation.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/exceptions.h"
#include "platform/ui/forms.h"

#include <cstring>

namespace {

using namespace gw;
using gw::fuzz::Fail;

// Offers the input as the cell-block format, or as Unicode text.
class TInputData : public TSourceDataObject {
public:
    TInputData(std::string_view Bytes, bool Cells)
        : TSourceDataObject(String(), nullptr, -1, String()), m_bytes(Bytes), m_cells(Cells)
    {
    }
    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override
    {
        Medium = STGMEDIUM{};
        if (Format.cfFormat != (m_cells ? DragFormats().GridCells : UINT(CF_UNICODETEXT))) return DV_E_FORMATETC;
        Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = GlobalAlloc(GHND, m_bytes.size())};
        std::memcpy(GlobalLock(Medium.hGlobal), m_bytes.data(), m_bytes.size());
        GlobalUnlock(Medium.hGlobal);
        return S_OK;
    }
    HRESULT EnumFormatEtc(Cardinal, TOlePtr<IEnumFORMATETC>& Formats) override
    {
        Formats = new TSourceEnumFormatEtc(false, m_cells);
        return S_OK;
    }

private:
    std::string_view m_bytes;
    bool m_cells;
};

class TDropFuzzGrid : public gw::fuzz::TFuzzGrid {
public:
    using TFuzzGrid::TFuzzGrid;
    using TExtStringGrid::FGridDropTarget;
};

TForm& Form()
{
    static TForm* form = [] {
        gw::fuzz::Harness();
        auto* f = new TForm(Application);
        f->SetBounds(0, 0, 400, 300);
        f->Show();
        return f;
    }();
    return *form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A text of n units can make a grid of about n/2 by n/2 cells: inputs stay small.
    if (size < 1 || size > 1024) return 0;
    const uint8_t switches = data[0];
    TDropFuzzGrid grid(nullptr);
    grid.SetParent(&Form());
    grid.SetBounds(0, 0, 380, 280);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.Navigation()->AllowClipboardAlways = true;
    TDragDropSettings& s = *grid.DragDropSettings();
    s.OleInsertRows = switches & 2;
    s.OleEntireRows = switches & 4;
    s.OleAppendRows = switches & 8;
    if (switches & 16) grid.SetOptions(grid.Options() | goRowSelect);
    s.SetOleDropTarget(true);
    const bool cells = switches & 1;
    // A cell, or the space below the rows (the append zone).
    const TRect cell = grid.CellRect(1 + ((switches >> 5) & 1), 1);
    const TPoint at = grid.ClientToScreen(switches & 64 ? TPoint{cell.Left + 2, 270} : TPoint{cell.Left + 2, cell.Top + 2});
    TOlePtr<TInputData> object{new TInputData(gw::fuzz::Bytes(data + 1, size - 1), cells)};
    IDropTarget& target = *grid.FGridDropTarget.get();
    Cardinal effect = DROPEFFECT_COPY;
    target.DragEnter(object.get(), 0, at, effect);
    effect = DROPEFFECT_COPY;
    try {
        target.Drop(object.get(), 0, at, effect);
    } catch (const Exception&) {
        Fail("an error left the drop");
    }
    // Whatever was not taken - a block, or text whose lines wrote no cell - left the grid as it
    // was: no rows or columns made for it stay.
    if (effect == DROPEFFECT_NONE) {
        if (grid.RowCount() != 4 || grid.ColCount() != 4) Fail("a drop not taken changed the counts");
        for (Integer r = 0; r < 4; ++r)
            for (Integer c = 0; c < 4; ++c)
                if (!grid.GetCellEx(c, r).empty()) Fail("a drop not taken wrote a cell");
    }
    gw::fuzz::CheckInsideGrid(grid);
    const TGridRect r = grid.Selection();
    if (r.Left < 0 || r.Top < 0 || r.Right >= grid.ColCount() || r.Bottom >= grid.RowCount())
        Fail("a selection outside the grid");
    return 0;
}
