// The drop target of one grid: where a drag over it may land (arrows, auto-scroll, the append zone
// below the last row) and what each kind of drop does to the grid.
#pragma once

#include "grid/exchange/drag_drop_target.h"

namespace gw {

class TExtStringGrid;

class TGridDropTarget : public TESGDropTarget {
public:
    explicit TGridDropTarget(TExtStringGrid& AGrid) : FGrid(&AGrid) {}

protected:
    void DropText(TPoint Point, const String& Text) override;
    void DropStream(TPoint Point, TMemoryStream& Stream) override;
    void DropCol(TPoint Point, Integer Col) override;
    void DropRTF(TPoint Point, const String& Text) override;
    void DropFiles(TPoint Point, const TStringList& Files) override;
    void DropURL(TPoint Point, const String& URL) override;
    void DragMouseMove(TPoint Point, bool& Allow, TDropFormats Formats) override;
    void DragMouseLeave() override;

private:
    // The cell under the screen point (-1 outside the cells); below the last row of a grid that
    // appends whole rows, the last row's first non-fixed cell and true: the drop appends.
    bool DropCell(TPoint Point, TDropFormats Formats, Integer& ACol, Integer& ARow) const;
    void ScrollTowards(TPoint Client, Integer ACol, Integer ARow);
    void ShowMarkers(Integer ACol, Integer ARow, bool Append, bool Column);
    // The Count rows a text drop's lines take, appended below the last data row or inserted at
    // ARow as the settings ask (none otherwise), the view moved on as the rows came in (Top: the
    // top row before); the row the lines go to.
    Integer MakeRowsForLines(Integer ARow, bool Append, Integer Count, Integer Top);
    // The raw text of the cell under the point becomes Text (rich text, or a URL), unless
    // OnOleDrop (OnOleDropURL) refuses it.
    void DropCellText(TPoint Point, const String& Text, bool URL);
    // What a drop of cells that wrote Written of them and passed PassedOver over took.
    void TookCells(Integer Written, Integer PassedOver);
    void HideArrows(bool Up, bool Down, bool Left);

    TExtStringGrid* FGrid;
};

}  // namespace gw
