// Reading a dropped data object: formats by number, the global block of each, read within its
// size (a count or offset read from the data never reaches past the block).
#include "grid/exchange/drag_drop_formats.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/text_encoding.h"

#include <cstring>

namespace gw {

namespace {

// Off until a grid sets it. Both sides of a drag read this one flag: the source's QueryGetData
// before it offers rich text, and the drop target before it takes any.
bool g_rtfAccepted = false;

// Puts four bytes together with the lowest first, so 2C 01 00 00 gives 300. The cast to uint8_t
// keeps a byte of 80 or above from spreading its sign over the higher bits. There is no bounds
// check here: the caller must know that At + 4 lies within Bytes.
int32_t Int32At(std::string_view Bytes, std::size_t At)
{
    uint32_t value = 0;
    for (std::size_t b = 0; b < 4; ++b) value |= uint32_t(uint8_t(Bytes[At + b])) << (8 * b);
    return int32_t(value);
}

}  // namespace

const TDragFormatNumbers& DragFormats()
{
    // Registered once, on the first call. The system gives the same number for the same name in
    // every process, so a source and a target in different programs agree on these formats.
    static const TDragFormatNumbers numbers{.RTF = RegisterClipboardFormat(u"Rich Text Format"),
                                            .Col = RegisterClipboardFormat(u"Grid Column"),
                                            .GridCells = RegisterClipboardFormat(u"TExtStringGrid Cells"),
                                            .URL = RegisterClipboardFormat(u"UniformResourceLocator")};
    return numbers;
}

void SetOleRtfAcceptFlag(bool Accept) { g_rtfAccepted = Accept; }

bool OleRtfAccepted() { return g_rtfAccepted; }

Cardinal DropEffectFromKeys(TShiftState Shift, Cardinal Proposed)
{
    if (Shift & ssCtrl) return DROPEFFECT_COPY;
    return Proposed & DROPEFFECT_MOVE ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

TShiftState KeyStateToShiftState(Cardinal KeyState)
{
    // Each flag is tested by itself, so MK_CONTROL with MK_LBUTTON gives ssCtrl | ssLeft. A key
    // bit without an entry in the table is dropped.
    const std::pair<Cardinal, TShiftState> bits[] = {{MK_SHIFT, ssShift},   {MK_CONTROL, ssCtrl},
                                                     {MK_ALT, ssAlt},       {MK_LBUTTON, ssLeft},
                                                     {MK_RBUTTON, ssRight}, {MK_MBUTTON, ssMiddle}};
    TShiftState shift = 0;
    for (const auto& [flag, bit] : bits)
        if (KeyState & flag) shift |= bit;
    return shift;
}

void ReadFileDropNames(std::string_view Block, TStringList& Names)
{
    Names.Clear();
    // The last header field read here starts at 16 and takes four bytes, so 20 is the least size
    // that both Int32At calls can read.
    if (Block.size() < 20) return;
    // Read as unsigned, so an offset with its top bit set becomes a large number that fails the
    // loop's size test rather than a negative position. Clearing the lowest bit turns 21 into 20.
    const std::size_t offset = std::size_t(uint32_t(Int32At(Block, 0))) & ~std::size_t(1);
    const bool wide = Int32At(Block, 16) != 0;
    const std::size_t unit = wide ? 2 : 1;
    std::size_t at = offset;
    // The names are walked one character unit at a time, and each test asks for a whole unit
    // inside the block, so a wide name cannot be read half a character past the end.
    while (at + unit <= Block.size()) {
        std::size_t end = at;
        while (end + unit <= Block.size() && (wide ? Block[end] | Block[end + 1] : Block[end]) != 0) end += unit;
        if (end + unit > Block.size() || end == at) return;  // runs past the block, or the empty name
        const std::string_view name = Block.substr(at, end - at);
        if (wide) {
            // The length is even, since end moves two bytes at a time from at. The bytes are
            // copied rather than viewed as characters because the block gives no promise of
            // alignment.
            String text(name.size() / 2, u'\0');
            std::memcpy(text.data(), name.data(), name.size());
            Names.Add(text);
        } else {
            Names.Add(AnsiToString(name));
        }
        at = end + unit;
    }
}

TEnumFormats::TEnumFormats(IDataObject* Data) { SetDataObject(Data); }

TEnumFormats::~TEnumFormats() { ReleaseStgMedium(m_medium); }

void TEnumFormats::SetDataObject(IDataObject* Data)
{
    // The medium came from the previous object, so it is given back before that object is let go.
    ReleaseStgMedium(m_medium);
    m_enumerator = {};
    m_data = Data;
    m_valid = false;
    if (!Data || Data->EnumFormatEtc(DATADIR_GET, m_enumerator) != S_OK || !m_enumerator)
        throw EAssertionFailed(u"Cannot get the format enumerator");
    Reset();
}

bool TEnumFormats::Reset()
{
    m_count = 0;
    m_valid = false;
    return m_enumerator->Reset() == S_OK;
}

bool TEnumFormats::Next()
{
    Cardinal fetched = 0;
    // Counted before the fetch: after a successful HasFormat the count is the match's position
    // from 1, and after a walk that found nothing it is one more than the number of descriptions.
    ++m_count;
    m_valid = m_enumerator->Next(1, &m_format, &fetched) == S_OK && fetched == 1;
    return m_valid;
}

bool TEnumFormats::HasFormat(UINT Format)
{
    // Every search starts over, so the order in which formats are asked does not matter. A failed
    // search leaves the description not valid, and Handle then answers 0.
    Reset();
    while (Next())
        if (m_format.cfFormat == Format) return true;
    return false;
}

HGLOBAL TEnumFormats::Handle(Cardinal Medium)
{
    ReleaseStgMedium(m_medium);
    if (!m_valid || !(m_format.tymed & Medium)) return 0;
    // A copy is narrowed to the one medium wanted, because a description may list several in its
    // mask. The current description stays as the enumerator gave it.
    FORMATETC asked = m_format;
    asked.tymed = Medium;
    if (m_data->GetData(asked, m_medium) != S_OK) {
        // Emptied after a failure, so that the next release does not act on fields the object may
        // have left behind.
        m_medium = STGMEDIUM{};
        return 0;
    }
    return m_medium.hGlobal;
}

bool TEnumFormats::FormatBytes(UINT Format, std::string& Bytes)
{
    if (!HasFormat(Format)) return false;
    const HGLOBAL block = GlobalHandle();
    const auto* data = static_cast<const char*>(GlobalLock(block));
    if (!data) return false;
    // The bytes are copied out before the block is unlocked and released, so the readers built on
    // this hold no global memory. GlobalSize may exceed what the source asked for, so content can
    // be followed by spare bytes.
    Bytes.assign(data, GlobalSize(block));
    GlobalUnlock(block);
    ReleaseStgMedium(m_medium);
    return true;
}

String TEnumFormats::GetFormatText(UINT Format)
{
    std::string bytes;
    if (!FormatBytes(Format, bytes)) return {};
    String text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    // Cuts at the first zero, which drops the terminator and any spare bytes: "Hi" in a 16-byte
    // block is read as 8 characters and cut to 2. Without a zero the whole block is the text.
    return text.substr(0, text.find(u'\0'));
}

String TEnumFormats::GetFormatAnsiText(UINT Format)
{
    std::string bytes;
    if (!FormatBytes(Format, bytes)) return {};
    return AnsiToString(std::string_view(bytes).substr(0, bytes.find('\0')));
}

Integer TEnumFormats::GetFormatInteger(UINT Format)
{
    std::string bytes;
    // The answer -1 stands for an absent or short block, the same value a source uses for having
    // no column.
    if (!FormatBytes(Format, bytes) || bytes.size() < 4) return -1;
    return Int32At(bytes, 0);
}

std::unique_ptr<TMemoryStream> TEnumFormats::GetFormatStream(UINT Format)
{
    std::string bytes;
    if (!FormatBytes(Format, bytes) || bytes.size() < 8) return nullptr;
    const int32_t n = Int32At(bytes, 0);
    // The content starts after an 8-byte head whose first four bytes give its length. The size
    // test above keeps the subtraction from wrapping. A length of 100 fits a block of 112 (104
    // bytes follow the head) but not one of 100 (92 follow). Bytes past the length are ignored.
    if (n < 0 || std::size_t(n) > bytes.size() - 8) return nullptr;
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.data() + 8, n);
    stream->Seek(0, soBeginning);
    return stream;
}

String TEnumFormats::Text() { return GetFormatText(CF_UNICODETEXT); }

String TEnumFormats::RTF() { return GetFormatAnsiText(DragFormats().RTF); }

Integer TEnumFormats::Col() { return GetFormatInteger(DragFormats().Col); }

std::unique_ptr<TMemoryStream> TEnumFormats::Stream() { return GetFormatStream(DragFormats().GridCells); }

bool TEnumFormats::GetFileList(TStringList& List)
{
    List.Clear();
    // Reads the current description without searching for it, so HasFile must have succeeded just
    // before, with no other search between.
    const HGLOBAL block = GlobalHandle();
    const auto* data = static_cast<const char*>(GlobalLock(block));
    if (!data) return false;
    const std::string bytes(data, GlobalSize(block));
    GlobalUnlock(block);
    ReleaseStgMedium(m_medium);
    ReadFileDropNames(bytes, List);
    return List.Count() > 0;
}

}  // namespace gw
