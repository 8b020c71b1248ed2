// The drop-target base of a grid: decides on entry what the dragged data holds and whether it is
// taken, and turns the platform's calls into DropText, DropStream, DropCol, DropRTF, DropFiles,
// DropURL and the mouse operations, which a grid's target overrides.
#pragma once

#include "grid/exchange/drag_drop_formats.h"

namespace gw {

enum TDropFormat : uint8_t {
    dfText = 1 << 0,
    dfFile = 1 << 1,
    dfCol = 1 << 2,
    dfRTF = 1 << 3,
    dfURL = 1 << 4,
    dfGridCells = 1 << 5,
};
using TDropFormats = uint8_t;

class TESGDropTarget : public TInterfaced<IDropTarget> {
public:
    HRESULT DragEnter(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) override;
    HRESULT DragOver(Cardinal KeyState, TPoint Point, Cardinal& Effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) override;

    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptURLs = true;
    bool AcceptCols = false;
    TDropFormats DropFormats() const { return m_formats; }

    // The data under the cursor is taken: decided on entry.
    bool FOk = false;

protected:
    // Points are in screen coordinates.
    virtual void DropText(TPoint /*Point*/, const String& /*Text*/) {}
    // The stream is the target's for the call only.
    virtual void DropStream(TPoint /*Point*/, TMemoryStream& /*Stream*/) {}
    virtual void DropCol(TPoint /*Point*/, Integer /*Col*/) {}
    virtual void DropRTF(TPoint /*Point*/, const String& /*Text*/) {}
    virtual void DropFiles(TPoint /*Point*/, const TStringList& /*Files*/) {}
    virtual void DropURL(TPoint /*Point*/, const String& /*URL*/) {}
    virtual void DragMouseMove(TPoint /*Point*/, bool& /*Allow*/, TDropFormats /*Formats*/) {}
    virtual void DragMouseEnter() {}
    virtual void DragMouseLeave() {}
    // Called by a drop operation whose data could not be taken: a drop of which every part was
    // refused answers no effect, so that the source of a move keeps what it offered.
    void DropTookNothing() { ++m_refusals; }
    // Called by a drop operation that took only part of its data (cells it could not write): a
    // move is answered as a copy, so that the source keeps what did not arrive.
    void DropTookPart() { m_partial = true; }
    // The plain text the data being dropped carries beside the format read; empty outside a drop.
    String DroppedPlainText() const;

private:
    TDropFormats m_formats = 0;
    // The drop operations the current drop ran, and how many of them took nothing.
    Integer m_readers = 0;
    Integer m_refusals = 0;
    bool m_partial = false;
    // The data of the drop under way.
    TEnumFormats* m_dropping = nullptr;
};

}  // namespace gw
