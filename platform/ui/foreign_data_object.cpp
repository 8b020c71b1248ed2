// A dragged-in data object over another program's targets.
#include "platform/ui/foreign_data_object.h"

#include "platform/ui/foreign_drag_formats.h"

#include <algorithm>
#include <cstring>

namespace gw {

// The formats are derived from m_targets because Targets has been moved from. Members are
// initialised in declaration order, so m_targets must stay declared before m_formats.
TForeignDataObject::TForeignDataObject(std::vector<std::string> Targets, TFetch Fetch)
    : m_targets(std::move(Targets)), m_formats(FormatsOfTargets(m_targets)), m_fetch(std::move(Fetch))
{
}

// Fetches each target's bytes at most once successfully and answers later requests from m_fetched.
// A failure is not remembered, so the next request tries again.
bool TForeignDataObject::TargetData(const std::string& Target, std::string& Data)
{
    if (auto it = m_fetched.find(Target); it != m_fetched.end()) {
        Data = it->second;
        return true;
    }
    if (!m_fetch || !m_fetch(Target, Data)) return false;
    m_fetched[Target] = Data;
    return true;
}

// Answers from the format list alone, without fetching, so GetData can still fail for a format
// accepted here.
HRESULT TForeignDataObject::QueryGetData(const FORMATETC& Format)
{
    if (Format.dwAspect != DVASPECT_CONTENT || Format.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    return std::find(m_formats.begin(), m_formats.end(), Format.cfFormat) != m_formats.end() ? S_OK : DV_E_FORMATETC;
}

HRESULT TForeignDataObject::GetData(const FORMATETC& Format, STGMEDIUM& Medium)
{
    // Emptied first, so every failing return leaves the caller nothing to release.
    Medium = STGMEDIUM{};
    if (QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    const std::string target = TargetForFormat(Format.cfFormat, m_targets);
    std::string data, block;
    // The bytes arrive in the target's own form and are converted to the block layout of the
    // requested format.
    if (!TargetData(target, data) || !BlockFromTargetData(Format.cfFormat, target, data, block)) return DV_E_FORMATETC;
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, block.size());
    void* bytes = GlobalLock(handle);
    if (!bytes) return DV_E_FORMATETC;
    std::memcpy(bytes, block.data(), block.size());
    GlobalUnlock(handle);
    // With no pUnkForRelease, the memory passes to the receiver, who frees it when releasing the
    // medium.
    Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = handle, .pUnkForRelease = nullptr};
    return S_OK;
}

HRESULT TForeignDataObject::GetDataHere(const FORMATETC&, STGMEDIUM&) { return DV_E_FORMATETC; }

HRESULT TForeignDataObject::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& Canonical)
{
    // OLE callers expect a null ptd even when the call is not implemented.
    Canonical.ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TForeignDataObject::SetData(const FORMATETC&, STGMEDIUM&, bool) { return DV_E_FORMATETC; }

HRESULT TForeignDataObject::EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats)
{
    Formats = {};
    // Only reading is offered, which matches SetData refusing everything.
    if (Direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (UINT format : m_formats) list.push_back(FORMATETC{.cfFormat = format});
    Formats = new TFormatListEnum(std::move(list));
    return S_OK;
}

HRESULT TForeignDataObject::DAdvise(const FORMATETC&, Cardinal, IUnknown*, Cardinal&)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TForeignDataObject::DUnadvise(Cardinal) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT TForeignDataObject::EnumDAdvise(TOlePtr<IUnknown>& Advises)
{
    Advises = {};
    return OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace gw
