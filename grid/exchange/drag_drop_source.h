// The source side of a grid drag: the data object with its format enumerator, the drop-source
// base and the two routines that start a text or a column drag.
#pragma once

#include "grid/exchange/drag_drop_formats.h"

#include <vector>

namespace gw {

// The formats a drag offers: CF_TEXT, CF_UNICODETEXT and "Rich Text Format" always (a column drag
// has no text, so asking those fails, but a target taking text accepts the drag), then "Grid
// Column" and "TExtStringGrid Cells" when the drag carries them.
class TSourceEnumFormatEtc : public TFormatListEnum {
public:
    TSourceEnumFormatEtc(bool HasCol, bool HasGridCells);
};

// What one drag carries; every format travels as a zero-filled global block.
class TSourceDataObject : public TInterfaced<IDataObject> {
public:
    // Stream: the cell block, not owned (the starter of the drag frees it afterwards).
    TSourceDataObject(String Text, TMemoryStream* Stream, Integer Col, String RichText);

    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override;
    HRESULT GetDataHere(const FORMATETC& Format, STGMEDIUM& Medium) override;
    HRESULT QueryGetData(const FORMATETC& Format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC& Format, FORMATETC& Canonical) override;
    HRESULT SetData(const FORMATETC& Format, STGMEDIUM& Medium, bool Release) override;
    HRESULT EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats) override;
    HRESULT DAdvise(const FORMATETC& Format, Cardinal Flags, IUnknown* Sink, Cardinal& Connection) override;
    HRESULT DUnadvise(Cardinal Connection) override;
    HRESULT EnumDAdvise(TOlePtr<IUnknown>& Advises) override;

    String textdata;
    String rtfdata;
    Integer scolidx = -1;
    TMemoryStream* memstr = nullptr;

private:
    // The format's content, as its global block holds it.
    std::string Content(UINT Format) const;
};

// The drop-source base: turns the platform's questions into EndDragOperation, CurrentEffect and
// QueryDrag, which a grid's source overrides.
class TESGDropSource : public TInterfaced<IDropSource> {
public:
    HRESULT QueryContinueDrag(bool EscapePressed, Cardinal KeyState) override;
    HRESULT GiveFeedback(Cardinal Effect) override;

    // The last feedback named no effect: no target would take the drop.
    bool FNoAccept = false;

protected:
    virtual void EndDragOperation() {}
    virtual void CurrentEffect(Cardinal /*Effect*/) {}
    virtual void QueryDrag() {}
};

// Runs a drag of text (with rich text and a cell block when given): DRAGDROP_S_CANCEL when the
// drag ended where no target would take it, else what the platform's drag answered. The source
// goes with its last reference: a caller that reads it afterwards holds one (TOlePtr).
HRESULT BeginTextDragOperation(TESGDropSource* Source, const String& Text, const String& RichText, Cardinal& Effect,
                               Cardinal Allowed, TMemoryStream* Stream);
HRESULT BeginColumnDragOperation(TESGDropSource* Source, Integer Col, Cardinal Allowed, Cardinal& Effect);

}  // namespace gw
