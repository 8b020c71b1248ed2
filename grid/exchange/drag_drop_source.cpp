// The data a grid drag offers and the drop-source base.
#include "grid/exchange/drag_drop_source.h"

#include "platform/runtime/text_encoding.h"

#include <cstring>

namespace gw {

namespace {

// QueryGetData accepts just this aspect and medium, so the descriptions listed here and the
// requests it grants must change together. An lindex of -1 means the whole of the data.
FORMATETC HGlobalFormat(UINT Format)
{
    return FORMATETC{
        .cfFormat = Format, .ptd = nullptr, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_HGLOBAL};
}

// The counterpart of Int32At: lowest byte first, so 300 becomes 2C 01 00 00. Shifting the unsigned
// value keeps negative numbers well defined.
std::string Int32Bytes(int32_t Value)
{
    std::string bytes(4, '\0');
    for (std::size_t b = 0; b < 4; ++b) bytes[b] = char(uint32_t(Value) >> (8 * b));
    return bytes;
}

HRESULT StartDrag(TESGDropSource* Source, TSourceDataObject* Data, Cardinal Allowed, Cardinal& Effect)
{
    // Both objects are held for the length of the drag and let go on return. The result is worked
    // out before these pointers are destroyed, so FNoAccept can still be read even when this was
    // the last reference to the source.
    const TOlePtr<TSourceDataObject> data(Data);
    const TOlePtr<TESGDropSource> source(Source);
    const HRESULT result = DoDragDrop(data.get(), source.get(), Allowed, Effect);
    return Source->FNoAccept ? DRAGDROP_S_CANCEL : result;
}

std::vector<FORMATETC> SourceFormats(bool HasCol, bool HasGridCells)
{
    std::vector<FORMATETC> list{HGlobalFormat(CF_TEXT), HGlobalFormat(CF_UNICODETEXT), HGlobalFormat(DragFormats().RTF)};
    if (HasCol) list.push_back(HGlobalFormat(DragFormats().Col));
    if (HasGridCells) list.push_back(HGlobalFormat(DragFormats().GridCells));
    return list;
}

}  // namespace

TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool HasCol, bool HasGridCells)
    : TFormatListEnum(SourceFormats(HasCol, HasGridCells))
{
}

TSourceDataObject::TSourceDataObject(String Text, TMemoryStream* Stream, Integer Col, String RichText)
    : textdata(std::move(Text)), rtfdata(std::move(RichText)), scolidx(Col), memstr(Stream)
{
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& Format)
{
    // The medium must be exactly TYMED_HGLOBAL, so a mask naming further media is refused.
    // TEnumFormats::Handle narrows its request to one medium and passes.
    if (Format.dwAspect != DVASPECT_CONTENT || Format.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    const UINT f = Format.cfFormat;
    const TDragFormatNumbers& n = DragFormats();
    // Rich text depends on the plain text being there, not on rtfdata, so a drag with text but no
    // rich text still offers the format, with empty content. Column 0 is a real column; -1 alone
    // means none.
    const bool offered = ((f == CF_TEXT || f == CF_UNICODETEXT) && !textdata.empty()) ||
        (f == n.RTF && !textdata.empty() && OleRtfAccepted()) || (f == n.GridCells && memstr) ||
        (f == n.Col && scolidx != -1);
    return offered ? S_OK : DV_E_FORMATETC;
}

// Call it only for a format QueryGetData has granted: the cell branch uses memstr without a test,
// and any number not matched earlier is answered as CF_UNICODETEXT.
std::string TSourceDataObject::Content(UINT Format) const
{
    const TDragFormatNumbers& n = DragFormats();
    if (Format == CF_TEXT) return StringToAnsi(textdata) + '\0';
    if (Format == n.RTF) return StringToAnsi(rtfdata) + '\0';  // an empty rich text is its zero byte
    if (Format == n.Col) return Int32Bytes(scolidx);
    // Length, four zero bytes, then the cells, which is the 8-byte head GetFormatStream skips: a
    // stream of 100 bytes makes a content of 108.
    if (Format == n.GridCells)
        return Int32Bytes(int32_t(memstr->Size())) + std::string(4, '\0') + std::string(memstr->Bytes());
    // One more character than the text has, left zero as the terminator: "Hi" takes 6 bytes.
    std::string bytes((textdata.size() + 1) * 2, '\0');  // CF_UNICODETEXT
    std::memcpy(bytes.data(), textdata.data(), textdata.size() * 2);
    return bytes;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& Format, STGMEDIUM& Medium)
{
    // Emptied first, so that a refused request leaves the caller nothing to release.
    Medium = STGMEDIUM{};
    if (QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    const std::string content = Content(Format.cfFormat);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, content.size());
    void* bytes = GlobalLock(block);
    if (!bytes) return DV_E_FORMATETC;
    std::memcpy(bytes, content.data(), content.size());
    GlobalUnlock(block);
    // With no pUnkForRelease the block belongs to the receiver, whose ReleaseStgMedium frees it.
    // Each request therefore gets a block of its own.
    Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = block, .pUnkForRelease = nullptr};
    return S_OK;
}

HRESULT TSourceDataObject::GetDataHere(const FORMATETC&, STGMEDIUM&) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& Canonical)
{
    // Cleared although the call is not supported, so that the caller does not find a stray device
    // pointer in the result.
    Canonical.ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::SetData(const FORMATETC&, STGMEDIUM&, bool) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats)
{
    Formats = {};
    if (Direction != DATADIR_GET) return E_NOTIMPL;
    // The optional formats are settled from the fields at this moment; an enumerator already
    // handed out does not follow later changes to them.
    Formats = new TSourceEnumFormatEtc(scolidx != -1, memstr != nullptr);
    return S_OK;
}

HRESULT TSourceDataObject::DAdvise(const FORMATETC&, Cardinal, IUnknown*, Cardinal&)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TSourceDataObject::DUnadvise(Cardinal) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT TSourceDataObject::EnumDAdvise(TOlePtr<IUnknown>& Advises)
{
    Advises = {};
    return OLE_E_ADVISENOTSUPPORTED;
}

// Escape is tested first, so it cancels even when the button is released at the same moment.
// EndDragOperation runs before the answer that ends the drag, and QueryDrag follows on every call,
// the last one included.
HRESULT TESGDropSource::QueryContinueDrag(bool EscapePressed, Cardinal KeyState)
{
    HRESULT answer = S_OK;
    if (EscapePressed) {
        EndDragOperation();
        answer = DRAGDROP_S_CANCEL;
    } else if (!(KeyState & MK_LBUTTON)) {
        EndDragOperation();
        answer = DRAGDROP_S_DROP;
    }
    QueryDrag();
    return answer;
}

HRESULT TESGDropSource::GiveFeedback(Cardinal Effect)
{
    // Overwritten by each feedback, so moving from a refusing target to a willing one clears it,
    // and StartDrag sees the state at the end of the drag.
    FNoAccept = Effect == DROPEFFECT_NONE;
    CurrentEffect(Effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT BeginTextDragOperation(TESGDropSource* Source, const String& Text, const String& RichText, Cardinal& Effect,
                               Cardinal Allowed, TMemoryStream* Stream)
{
    // The column -1 keeps "Grid Column" out of both the format list and QueryGetData.
    return StartDrag(Source, new TSourceDataObject(Text, Stream, -1, RichText), Allowed, Effect);
}

HRESULT BeginColumnDragOperation(TESGDropSource* Source, Integer Col, Cardinal Allowed, Cardinal& Effect)
{
    // With empty text and no stream, the column number is the one format QueryGetData grants.
    return StartDrag(Source, new TSourceDataObject(String(), nullptr, Col, String()), Allowed, Effect);
}

}  // namespace gw
