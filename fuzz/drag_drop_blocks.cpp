// Fuzz target: the global blocks another program's drop hands the grid - a file-drop block and
// a cell block with its length - read within their size by the drop's reader (GetFileList,
// GetFormatStream): names never reach past the block, and a cell block longer than its data
// gives none.
#include "fuzz/fuzz_support.h"

#include "grid/exchange/drag_drop_source.h"

#include <cstring>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

// Offers the input as the cell-block format and as a file drop.
class TInputData : public TSourceDataObject {
public:
    explicit TInputData(std::string_view Bytes) : TSourceDataObject(String(), nullptr, -1, String()), m_bytes(Bytes) {}
    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override
    {
        Medium = STGMEDIUM{};
        if (Format.cfFormat != DragFormats().GridCells && Format.cfFormat != CF_HDROP) return DV_E_FORMATETC;
        Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = GlobalAlloc(GHND, m_bytes.size())};
        std::memcpy(GlobalLock(Medium.hGlobal), m_bytes.data(), m_bytes.size());
        GlobalUnlock(Medium.hGlobal);
        return S_OK;
    }
    HRESULT EnumFormatEtc(Cardinal, TOlePtr<IEnumFORMATETC>& Formats) override
    {
        std::vector<FORMATETC> list;
        for (const UINT format : {DragFormats().GridCells, UINT(CF_HDROP)})
            list.push_back(
                FORMATETC{.cfFormat = format, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_HGLOBAL});
        Formats = new TFormatListEnum(std::move(list));
        return S_OK;
    }

private:
    std::string_view m_bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = gw::fuzz::Bytes(data, size);
    TOlePtr<TInputData> object{new TInputData(bytes)};
    TEnumFormats formats(object.get());
    TStringList names;
    if (!formats.HasFile()) Fail("the file drop is not listed");
    if (formats.GetFileList(names) != (names.Count() > 0)) Fail("the answer is not whether there are names");
    std::size_t total = 0;
    for (Integer i = 0; i < names.Count(); ++i) total += names.Strings(i).size() + 1;
    if (total > bytes.size()) Fail("the names are longer than their block");

    const auto stream = formats.Stream();
    if (stream && (bytes.size() < 8 || std::size_t(stream->Size()) > bytes.size() - 8))
        Fail("a cell block past its data");
    return 0;
}
