// The data object of a drag that comes from another program: the formats its targets read as,
// each fetched from the display when asked for, while the drop lasts.
#pragma once

#include "platform/ui/ole_drag_drop.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gw {

class TForeignDataObject : public TInterfaced<IDataObject> {
public:
    // Fetches the bytes another program gives under a target; false when it gave nothing (in time).
    using TFetch = std::function<bool(const std::string& Target, std::string& Data)>;

    TForeignDataObject(std::vector<std::string> Targets, TFetch Fetch);

    // The drag is over: nothing more is fetched, every request is refused.
    void Close() { m_fetch = nullptr; }
    const std::vector<UINT>& Formats() const { return m_formats; }
    // Whether any target's data arrived: a drop that got none took nothing.
    bool AnyFetched() const { return !m_fetched.empty(); }

    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override;
    HRESULT GetDataHere(const FORMATETC& Format, STGMEDIUM& Medium) override;
    HRESULT QueryGetData(const FORMATETC& Format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC& Format, FORMATETC& Canonical) override;
    HRESULT SetData(const FORMATETC& Format, STGMEDIUM& Medium, bool Release) override;
    HRESULT EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats) override;
    HRESULT DAdvise(const FORMATETC& Format, Cardinal Flags, IUnknown* Sink, Cardinal& Connection) override;
    HRESULT DUnadvise(Cardinal Connection) override;
    HRESULT EnumDAdvise(TOlePtr<IUnknown>& Advises) override;

private:
    // The bytes of a target, fetched once.
    bool TargetData(const std::string& Target, std::string& Data);

    std::vector<std::string> m_targets;
    std::vector<UINT> m_formats;
    TFetch m_fetch;
    std::map<std::string, std::string> m_fetched;
};

}  // namespace gw
