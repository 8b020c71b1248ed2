// The grid-independent side of drag-and-drop: the data a drag offers (enumerator, queries, global
// blocks), the reader of a drop (formats, texts, cell blocks, file lists, sizes read from the
// data), the effect keys give, the target base's choice of reader, and whole drags on the harness.
#include "grid/exchange/drag_drop_formats.h"
#include "grid/exchange/drag_drop_source.h"
#include "grid/exchange/drag_drop_target.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Restores the program-wide rich-text switch.
struct TRtfFlag {
    explicit TRtfFlag(bool On) { SetOleRtfAcceptFlag(On); }
    // Leaving the scope turns the switch off whatever it was before, so one flag must not live
    // inside another: the inner one's end would switch rich text off for the rest of the outer
    // scope.
    ~TRtfFlag() { SetOleRtfAcceptFlag(false); }
};

std::string Hex(std::string_view Bytes)
{
    std::string out;
    char buffer[4];
    // Reading the bytes as unsigned keeps each at two digits. A signed 0xE4 would widen to
    // FFFFFFE4 and overrun the room for two digits.
    for (unsigned char b : Bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        out += buffer;
    }
    return out;
}

// The global block a data object gives for a format, or "refused".
std::string BlockOf(IDataObject& Data, FORMATETC Format)
{
    STGMEDIUM medium;
    const HRESULT hr = Data.GetData(Format, medium);
    // A refusal for the format is told apart from other failures, so a wrong error code shows up
    // as "error" in a comparison that expects "refused".
    if (hr != S_OK) return hr == DV_E_FORMATETC ? "refused" : "error";
    const auto* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
    // The whole block is copied, with its closing zeros, because the expected values check the
    // terminator and the exact size too. The copy has to be made before the unlock and the
    // release, which end the pointer's life.
    std::string out(bytes, GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(medium);
    return out;
}

// The defaults make the plainest request a drop target can send: full content, all of it (index
// -1), in global memory. A case then spells out just the part in which it differs.
FORMATETC Asked(UINT Format, Cardinal Aspect = DVASPECT_CONTENT, Cardinal Medium = TYMED_HGLOBAL)
{
    return FORMATETC{.cfFormat = Format, .dwAspect = Aspect, .lindex = -1, .tymed = Medium};
}

// Reads the first Count entries, so Count must not exceed the list's size. The tests pass a longer
// buffer than was filled, and its tail would be stale.
std::vector<UINT> Formats(const std::vector<FORMATETC>& List, Cardinal Count)
{
    std::vector<UINT> formats;
    for (Cardinal i = 0; i < Count; ++i) formats.push_back(List[i].cfFormat);
    return formats;
}

TEST(DragDropSource, TheEnumeratorListsTheDragsFormats)
{
    const TDragFormatNumbers& n = DragFormats();
    // Windows hands out registered format numbers from 0xC000 up, so a lower value would mean the
    // registration had failed.
    EXPECT_GE(n.RTF, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(u"TExtStringGrid Cells"), n.GridCells) << "shared by name";
    TSourceEnumFormatEtc cells(false, true);
    std::vector<FORMATETC> got(5);
    // Starts at a value the call could not give, which shows that Next writes the count itself.
    Cardinal fetched = 99;
    EXPECT_EQ(cells.Next(4, got.data(), &fetched), S_OK);
    EXPECT_EQ(fetched, 4u);
    EXPECT_EQ(Formats(got, 4), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, n.RTF, n.GridCells}));
    EXPECT_EQ(got[3].tymed, Cardinal(TYMED_HGLOBAL));
    EXPECT_EQ(got[3].dwAspect, Cardinal(DVASPECT_CONTENT));
    EXPECT_EQ(got[3].lindex, -1);
    cells.Reset();
    // Five are asked for and four exist: the four are still delivered, and S_FALSE says the
    // request was not met in full. A caller that drops the result on S_FALSE would lose them.
    EXPECT_EQ(cells.Next(5, got.data(), &fetched), S_FALSE);
    EXPECT_EQ(fetched, 4u);
    EXPECT_EQ(cells.Next(1, got.data(), nullptr), S_FALSE) << "at the end";

    // The column variant has the same length, but its fourth entry is the column format in place
    // of the cell block. Skipping two passes both plain texts and leaves rich text next.
    TSourceEnumFormatEtc column(true, false);
    EXPECT_EQ(column.Skip(2), S_OK);
    TOlePtr<IEnumFORMATETC> copy;
    // The clone is taken at position 2 and must keep a position of its own. The original is then
    // read to the end, and the clone still gives rich text.
    ASSERT_EQ(column.Clone(copy), S_OK);
    EXPECT_EQ(column.Next(2, got.data(), &fetched), S_OK);
    EXPECT_EQ(Formats(got, 2), (std::vector<UINT>{n.RTF, n.Col}));
    EXPECT_EQ(copy->Next(1, got.data(), &fetched), S_OK) << "the copy stayed where it was";
    EXPECT_EQ(got[0].cfFormat, n.RTF);
    EXPECT_EQ(column.Skip(0), S_OK) << "at the end exactly";
    // The clone has read one entry since position 2 and stands at 3 with one entry left. Skipping
    // three fails but still moves it to the end, as the empty Next after it shows.
    EXPECT_EQ(copy->Skip(3), S_FALSE) << "past the end";
    EXPECT_EQ(copy->Next(1, got.data(), &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(copy->Reset(), S_OK);
    EXPECT_EQ(copy->Next(1, got.data(), &fetched), S_OK);
    EXPECT_EQ(got[0].cfFormat, Cardinal(CF_TEXT));
}

TEST(DragDropSource, QueriesAndBlocksByFormatAspectMediumAndContent)
{
    const TDragFormatNumbers& n = DragFormats();
    TMemoryStream stream;
    // The write leaves the stream's position at its end, yet the cell block expected below holds
    // all five bytes, so the data object may not depend on where the stream stands.
    stream.Write("cells", 5);
    // The third argument is the column, with -1 for none. The first object offers text and cells,
    // the second a column alone.
    TOlePtr<TSourceDataObject> text{new TSourceDataObject(u"Gr\u00e4tz\u20ac", &stream, -1, String())};
    TOlePtr<TSourceDataObject> column{new TSourceDataObject(String(), nullptr, 3, String())};
    struct TCase {
        const char* Name;
        TSourceDataObject* Data;
        FORMATETC Format;
        bool Rtf;
        std::string Block;  // hex, or "refused"
    };
    // The 8-bit text is in the Western code page: ä is E4 and the euro sign 80, then one zero
    // byte. In UTF-16 the same euro sign is AC20, low byte first, and the end is two zero bytes. A
    // cell block starts with eight bytes of length, here 5, low byte first. The medium must be
    // global memory alone: a request that adds another medium to it is refused.
    const std::vector<TCase> cases = {
        {"8-bit text", text.get(), Asked(CF_TEXT), false, "4772E4747A8000"},
        {"UTF-16 text", text.get(), Asked(CF_UNICODETEXT), false, "47007200E40074007A00AC200000"},
        {"rich text off", text.get(), Asked(n.RTF), false, "refused"},
        {"empty rich text", text.get(), Asked(n.RTF), true, "00"},
        {"cells", text.get(), Asked(n.GridCells), false, "0500000000000000" + Hex("cells")},
        {"no column", text.get(), Asked(n.Col), false, "refused"},
        {"column", column.get(), Asked(n.Col), false, "03000000"},
        {"column has no text", column.get(), Asked(CF_UNICODETEXT), false, "refused"},
        {"column has no cells", column.get(), Asked(n.GridCells), false, "refused"},
        {"other aspect", text.get(), Asked(CF_TEXT, 4), false, "refused"},
        {"more than global memory", text.get(), Asked(CF_TEXT, DVASPECT_CONTENT, TYMED_HGLOBAL | 4), false, "refused"},
        {"unknown format", text.get(), Asked(CF_BITMAP), false, "refused"},
    };
    for (const TCase& c : cases) {
        // Set anew for each case, since the same data object must offer or refuse rich text by the
        // switch's state at the time of the call.
        TRtfFlag flag(c.Rtf);
        const std::string block = BlockOf(*c.Data, c.Format);
        EXPECT_EQ(block == "refused" ? block : Hex(block), c.Block) << c.Name;
        // The query has to agree with GetData in each case, as a target may ask first and then
        // rely on the answer.
        EXPECT_EQ(c.Data->QueryGetData(c.Format) == S_OK, c.Block != "refused") << c.Name;
    }
    // The handle is made up, so the check after the refused call can tell a cleared medium from
    // one left untouched. It must not reach ReleaseStgMedium.
    STGMEDIUM medium{.tymed = TYMED_HGLOBAL, .hGlobal = 77};
    EXPECT_EQ(text->GetData(Asked(CF_BITMAP), medium), DV_E_FORMATETC);
    EXPECT_EQ(medium.hGlobal, 0u) << "the medium is cleared";
    // Filled with a non-null pointer beforehand, because the call must null it even though it
    // answers that it is not implemented.
    FORMATETC canonical{.ptd = &medium};
    EXPECT_EQ(text->GetCanonicalFormatEtc(Asked(CF_TEXT), canonical), E_NOTIMPL);
    EXPECT_EQ(canonical.ptd, nullptr);
    EXPECT_EQ(text->GetDataHere(Asked(CF_TEXT), medium), DV_E_FORMATETC);
    EXPECT_EQ(text->SetData(Asked(CF_TEXT), medium, false), DV_E_FORMATETC);
    Cardinal connection = 0;
    EXPECT_EQ(text->DAdvise(Asked(CF_TEXT), 0, nullptr, connection), OLE_E_ADVISENOTSUPPORTED);
    TOlePtr<IEnumFORMATETC> formats;
    EXPECT_EQ(text->EnumFormatEtc(DATADIR_SET, formats), E_NOTIMPL);
    EXPECT_FALSE(formats);
}

TEST(DragDropSource, EffectsFromKeys)
{
    // Ctrl gives a copy even where just a move was proposed. Without Ctrl the result is a move if
    // the proposal contains one, and otherwise a copy, even for a proposal of nothing.
    const struct {
        TShiftState Shift;
        Cardinal Proposed;
        Cardinal Effect;
    } cases[] = {
        {0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {ssCtrl, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {0, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {ssShift, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {ssCtrl | ssShift, DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {0, DROPEFFECT_NONE, DROPEFFECT_COPY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropEffectFromKeys(c.Shift, c.Proposed), c.Effect) << int(c.Shift) << " " << c.Proposed;
    EXPECT_EQ(KeyStateToShiftState(MK_CONTROL | MK_LBUTTON | MK_ALT), TShiftState(ssCtrl | ssLeft | ssAlt));
}

// A file-drop block: the header (names' offset, point, non-client flag, wide flag), then names.
std::string FileDrop(uint32_t Offset, bool Wide, const std::string& Names)
{
    // The header is 20 bytes: four for the offset, eight for the point, four for the non-client
    // flag and four for the wide flag, which starts at byte 16.
    std::string block(20, '\0');
    for (int b = 0; b < 4; ++b) block[std::size_t(b)] = char(Offset >> (8 * b));
    block[16] = Wide ? 1 : 0;
    // An odd offset such as 21 stays in the header while the names start at 20, so the reader must
    // round down to find them. The block never gets shorter than its header.
    block.resize(std::max<std::size_t>(block.size(), Offset & ~1u), '\0');  // names at the even offset
    return block + Names;
}

std::string Wide(const String& Text)
{
    // No terminator is added; callers append two zero bytes for each one they want, which lets a
    // case leave it out.
    std::string bytes(Text.size() * 2, '\0');
    std::memcpy(bytes.data(), Text.data(), bytes.size());
    return bytes;
}

TEST(DragDropFormats, FileDropBlocksAreReadWithinTheirSize)
{
    // Names are separated by one zero and the list ends with a second, so a wide list closes with
    // four zero bytes. Texts with zeros inside need an explicit length: "a.txt", a zero, "bé.csv"
    // and two zeros make 14. A name without its closing zero is dropped while those before it
    // stay. The block of 19 zeros is one byte short of a header, and an offset of 0xFFFFFFF0 lies
    // far outside its block; both give an empty list.
    const struct {
        const char* Name;
        std::string Block;
        std::vector<std::string> Files;
    } cases[] = {
        {"wide",
         FileDrop(20, true, Wide(u"C:\\data.csv") + std::string(2, '\0') + Wide(u"B\u00e9.xls") + std::string(4, '\0')),
         {"C:\\data.csv", "B\xc3\xa9.xls"}},
        {"8-bit", FileDrop(20, false, std::string("a.txt\0b\xe9.csv\0\0", 14)), {"a.txt", "b\xc3\xa9.csv"}},
        {"odd offset", FileDrop(21, true, Wide(u"one") + std::string(4, '\0')), {"one"}},
        {"truncated name", FileDrop(20, false, std::string("a.txt\0unfinished", 16)), {"a.txt"}},
        {"offset past the end", FileDrop(20, false, "") + std::string(4, '\0'), {}},
        {"header only", std::string(19, '\0'), {}},
        {"huge offset", "\xF0\xFF\xFF\xFF" + std::string(16, '\0') + "a.txt" + std::string(2, '\0'), {}},
    };
    for (const auto& c : cases) {
        TStringList names;
        ReadFileDropNames(c.Block, names);
        std::vector<std::string> got;
        for (Integer i = 0; i < names.Count(); ++i) got.push_back(StringToUtf8(names.Strings(i)));
        EXPECT_EQ(got, c.Files) << c.Name;
    }
}

// A data object offering given blocks of given formats, as another program's would.
class TBlockData : public TSourceDataObject {
public:
    // The base gets no text, stream or column, since the overrides below serve Blocks instead.
    TBlockData() : TSourceDataObject(String(), nullptr, -1, String()) {}
    // The order here is the order of enumeration, and for a format listed twice GetData gives the
    // first block.
    std::vector<std::pair<UINT, std::string>> Blocks;
    bool NoEnumerator = false;

    HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) override
    {
        Medium = STGMEDIUM{};
        for (const auto& [format, bytes] : Blocks)
            if (format == Format.cfFormat && Format.tymed == TYMED_HGLOBAL) {
                // Each call allocates a new block, which the caller owns and frees with
                // ReleaseStgMedium, so Blocks itself is not touched by a reader.
                Medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = GlobalAlloc(GHND, bytes.size())};
                std::memcpy(GlobalLock(Medium.hGlobal), bytes.data(), bytes.size());
                GlobalUnlock(Medium.hGlobal);
                return S_OK;
            }
        return DV_E_FORMATETC;
    }
    HRESULT EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats) override
    {
        if (NoEnumerator || Direction != DATADIR_GET) return E_NOTIMPL;
        // The enumerator copies the format numbers when it is made; a later change to Blocks does
        // not reach one already handed out.
        Formats = new TListed(Blocks);
        return S_OK;
    }

private:
    class TListed : public TInterfaced<IEnumFORMATETC> {
    public:
        explicit TListed(const std::vector<std::pair<UINT, std::string>>& Blocks)
        {
            for (const auto& block : Blocks) m_list.push_back(Asked(block.first));
        }
        HRESULT Next(Cardinal Count, FORMATETC* Into, Cardinal* Fetched) override
        {
            Cardinal filled = 0;
            // Stops at the request or at the end of the list, whichever comes first, and the
            // position carries over to the next call. Into needs room for Count entries, while
            // Fetched may be null.
            for (; filled < Count && m_at < m_list.size(); ++filled) Into[filled] = m_list[m_at++];
            if (Fetched) *Fetched = filled;
            return filled == Count ? S_OK : S_FALSE;
        }
        // Skip and Clone refuse, so the reader under test has to manage with Next and Reset.
        HRESULT Skip(Cardinal) override { return E_NOTIMPL; }
        HRESULT Reset() override
        {
            m_at = 0;
            return S_OK;
        }
        HRESULT Clone(TOlePtr<IEnumFORMATETC>&) override { return E_NOTIMPL; }

    private:
        std::vector<FORMATETC> m_list;
        std::size_t m_at = 0;
    };
};

// The bytes are in the machine's own order, which on a little-endian machine puts the low byte
// first, as in the blocks.
std::string Int32(int32_t Value) { return std::string(reinterpret_cast<const char*>(&Value), 4); }

TEST(DragDropFormats, TheReaderTakesWhatTheBlocksHoldAndNoMore)
{
    const TDragFormatNumbers& n = DragFormats();
    // The first integer is the length n, the next four bytes complete the eight-byte header, and
    // the data follows. With n = 2 and "abc" the stream is "ab": global memory may be larger than
    // what was asked for, so spare bytes are ignored. With n = 4 there is no stream at all, not a
    // shortened one. A length of 0 is valid and gives an empty stream, which differs from none.
    const struct {
        const char* Name;
        std::string Block;
        std::string Stream;  // "none" for no stream
    } streams[] = {
        {"whole", Int32(3) + Int32(0) + "abc", "abc"},
        {"longer block", Int32(2) + Int32(0) + "abc", "ab"},
        {"n past the end", Int32(4) + Int32(0) + "abc", "none"},
        {"huge n", Int32(0x7FFFFFF0) + Int32(0) + "abc", "none"},
        {"negative n", Int32(-1) + Int32(0) + "abc", "none"},
        {"short header", std::string("\x01\0\0\0", 4), "none"},
        {"empty", Int32(0) + Int32(0), ""},
    };
    for (const auto& c : streams) {
        TOlePtr<TBlockData> data{new TBlockData};
        data->Blocks = {{n.GridCells, c.Block}};
        TEnumFormats formats(data.get());
        const auto stream = formats.Stream();
        EXPECT_EQ(stream ? std::string(stream->Bytes()) : std::string("none"), c.Stream) << c.Name;
        // A reader of the stream starts from its current position, so it must be handed over at
        // the beginning.
        if (stream) EXPECT_EQ(stream->Position(), 0) << c.Name;
    }

    TOlePtr<TBlockData> data{new TBlockData};
    // The column's literal ends at its first zero when it becomes a string, so that block is a
    // single byte, too short for an integer. The rich text has the explicit length 13 to keep the
    // zero and the "junk" after it, which must not be read.
    data->Blocks = {{CF_UNICODETEXT, Wide(u"ab") + std::string(2, '\0') + Wide(u"after")},
                    {n.RTF, std::string("{\\rtf \xe9}\0junk", 13)},
                    {n.Col, "\x02\0"},
                    {CF_HDROP, FileDrop(20, false, std::string("f.csv\0\0", 7))}};
    TEnumFormats formats(data.get());
    EXPECT_EQ(formats.Text(), u"ab") << "up to the zero";
    EXPECT_EQ(formats.RTF(), u"{\\rtf \u00e9}");
    EXPECT_EQ(formats.Col(), -1) << "a block shorter than its integer";
    EXPECT_EQ(formats.Stream(), nullptr) << "absent";
    EXPECT_TRUE(formats.HasFile());
    EXPECT_EQ(formats.Count(), 4);
    TStringList files;
    EXPECT_TRUE(formats.GetFileList(files));
    EXPECT_EQ(files.Text(), u"f.csv\r\n");
    EXPECT_FALSE(formats.HasURL());
    EXPECT_FALSE(formats.Valid());

    TOlePtr<TBlockData> mute{new TBlockData};
    mute->NoEnumerator = true;
    try {
        // The constructor itself must throw, so reaching the next line counts as a failure.
        TEnumFormats none(mute.get());
        ADD_FAILURE() << "no enumerator";
    } catch (const EAssertionFailed& E) {
        EXPECT_EQ(E.Message(), u"Cannot get the format enumerator");
    }
}

// A target logging which reader a drop reached.
class TLogTarget : public TESGDropTarget {
public:
    // The log is held by reference and must outlive the target; the tests declare it first for
    // that reason.
    explicit TLogTarget(TEventLog& Log) : m_log(Log) {}

protected:
    void DropText(TPoint, const String& Text) override { Took("text", "text " + StringToUtf8(Text)); }
    void DropStream(TPoint, TMemoryStream& Stream) override { Took("stream", "stream " + std::string(Stream.Bytes())); }
    void DropCol(TPoint, Integer Col) override { Took("col", "col " + std::to_string(Col)); }
    void DropRTF(TPoint, const String& Text) override { Took("rtf", "rtf " + StringToUtf8(Text)); }
    void DropFiles(TPoint, const TStringList& Files) override
    {
        Took("files", "files " + std::to_string(Files.Count()));
    }
    void DropURL(TPoint, const String& URL) override { Took("url", "url " + StringToUtf8(URL)); }
    // Can turn an allowed move into a refused one but not the reverse, so what the base has
    // already refused stays refused.
    void DragMouseMove(TPoint, bool& Allow, TDropFormats) override { Allow = Allow && MoveAllows; }

public:
    bool MoveAllows = true;
    // The readers that take nothing of what they are given.
    std::vector<std::string> Refusing;

private:
    // Logs before it refuses, so the log shows which readers were reached even when they took
    // nothing. Reader is the short name that Refusing lists.
    void Took(const std::string& Reader, const std::string& Entry)
    {
        m_log.Add(Entry);
        if (std::find(Refusing.begin(), Refusing.end(), Reader) != Refusing.end()) DropTookNothing();
    }
    TEventLog& m_log;
};

TEST(DragDropTarget, EntryDecidesAndTheDropReachesOneReaderPlusFilesAndURLs)
{
    const TDragFormatNumbers& n = DragFormats();
    const std::string text = Wide(u"hello") + std::string(2, '\0');
    const std::string file = FileDrop(20, false, std::string("f.csv\0\0", 7));
    const std::string cells = Int32(2) + Int32(0) + "ab";
    // Of cells, rich text, text and column, one reader is reached; files and URLs come in
    // addition. Cells are taken even with AcceptText off. Rich text goes before plain text only
    // with the switch on. The "url" case logs "url hello": the address comes from the text block,
    // not from the "x" in the URL block.
    const struct {
        const char* Name;
        std::vector<std::pair<UINT, std::string>> Blocks;
        bool Rtf;
        bool AcceptText;
        TDropFormats Found;
        Cardinal Effect;  // with Ctrl held
        Events Drop;
    } cases[] = {
        {"text", {{CF_UNICODETEXT, text}}, false, true, dfText, DROPEFFECT_COPY, {"text hello"}},
        {"text refused", {{CF_UNICODETEXT, text}}, false, false, dfText, DROPEFFECT_NONE, {}},
        {"cells before text",
         {{CF_UNICODETEXT, text}, {n.GridCells, cells}},
         false,
         false,
         dfText | dfGridCells,
         DROPEFFECT_COPY,
         {"stream ab"}},
        {"rich text with the switch",
         {{CF_UNICODETEXT, text}, {n.RTF, std::string("{r}\0", 4)}},
         true,
         true,
         dfText | dfRTF,
         DROPEFFECT_COPY,
         {"rtf {r}"}},
        {"rich text without it",
         {{CF_UNICODETEXT, text}, {n.RTF, std::string("{r}\0", 4)}},
         false,
         true,
         dfText | dfRTF,
         DROPEFFECT_COPY,
         {"text hello"}},
        {"column not accepted", {{n.Col, Int32(4)}}, false, true, dfCol, DROPEFFECT_NONE, {}},
        {"file and text",
         {{CF_UNICODETEXT, text}, {CF_HDROP, file}},
         false,
         true,
         dfText | dfFile,
         DROPEFFECT_COPY,
         {"text hello", "files 1"}},
        {"url",
         {{CF_UNICODETEXT, text}, {n.URL, "x"}},
         false,
         true,
         dfText | dfURL,
         DROPEFFECT_COPY,
         {"text hello", "url hello"}},
    };
    for (const auto& c : cases) {
        TRtfFlag flag(c.Rtf);
        TEventLog log;
        TOlePtr<TLogTarget> target{new TLogTarget(log)};
        target->AcceptText = c.AcceptText;
        TOlePtr<TBlockData> data{new TBlockData};
        data->Blocks = c.Blocks;
        Cardinal effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // Ctrl is held on entry, so an accepted drag answers with a copy although a move is
        // proposed too.
        target->DragEnter(data.get(), MK_LBUTTON | MK_CONTROL, {}, effect);
        EXPECT_EQ(target->DropFormats(), c.Found) << c.Name;
        EXPECT_EQ(effect, c.Effect) << c.Name;
        // The effect is both proposal and answer, so the answer from entry has to be replaced
        // before the next call.
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // No key is held at the drop, so the effect is worked out again and becomes a move, unless
        // entry found nothing acceptable.
        target->Drop(data.get(), 0, {}, effect);
        EXPECT_EQ(log.Take(), c.Drop) << c.Name;
        EXPECT_EQ(effect, c.Effect == DROPEFFECT_NONE ? Cardinal(DROPEFFECT_NONE) : Cardinal(DROPEFFECT_MOVE))
            << c.Name;
    }
    // A column is taken by a target that accepts columns, and nothing else with it.
    TEventLog log;
    TOlePtr<TLogTarget> target{new TLogTarget(log)};
    target->AcceptCols = true;
    TOlePtr<TBlockData> data{new TBlockData};
    data->Blocks = {{CF_UNICODETEXT, text}, {n.Col, Int32(4)}};
    Cardinal effect = DROPEFFECT_MOVE;
    target->DragEnter(data.get(), 0, {}, effect);
    // Refuses after entry has accepted the column, which separates the answer to a move from the
    // decision made on entry.
    target->MoveAllows = false;
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, {}, effect);
    EXPECT_EQ(effect, Cardinal(DROPEFFECT_NONE)) << "the grid's move refused";
    // The effect passed in is still the refusal from DragOver, yet the column reader is reached:
    // the drop goes by what entry decided. The text offered beside the column is not read.
    target->Drop(data.get(), 0, {}, effect);
    EXPECT_EQ(log.Take(), Events{"col 4"});
}

// A drop answers no effect when every reader it reached took nothing (a cell block that cannot be
// had is such a reader): the source of a move keeps its data. One reader taking is enough.
TEST(DragDropTarget, ADropOfWhichNothingWasTakenAnswersNoEffect)
{
    const TDragFormatNumbers& n = DragFormats();
    const std::string text = Wide(u"t") + std::string(2, '\0');
    const std::string file = FileDrop(20, false, std::string("f.csv\0\0", 7));
    // With text and file, one refusal still gives a move and two give no effect. The last case
    // claims nine bytes and holds two. No reader is set to refuse there, so a fall back to the
    // text would have answered with a move; the expected answer shows that there is none.
    const struct {
        const char* Name;
        std::vector<std::pair<UINT, std::string>> Blocks;
        std::vector<std::string> Refusing;
        Cardinal Effect;
    } cases[] = {
        {"text taken", {{CF_UNICODETEXT, text}}, {}, DROPEFFECT_MOVE},
        {"text refused", {{CF_UNICODETEXT, text}}, {"text"}, DROPEFFECT_NONE},
        {"text refused, the file taken", {{CF_UNICODETEXT, text}, {CF_HDROP, file}}, {"text"}, DROPEFFECT_MOVE},
        {"text and file refused", {{CF_UNICODETEXT, text}, {CF_HDROP, file}}, {"text", "files"}, DROPEFFECT_NONE},
        {"a cell block shorter than it says",
         {{CF_UNICODETEXT, text}, {n.GridCells, Int32(9) + Int32(0) + "ab"}},
         {},
         DROPEFFECT_NONE},
    };
    for (const auto& c : cases) {
        TEventLog log;
        TOlePtr<TLogTarget> target{new TLogTarget(log)};
        target->Refusing = c.Refusing;
        TOlePtr<TBlockData> data{new TBlockData};
        data->Blocks = c.Blocks;
        Cardinal effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data.get(), 0, {}, effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(data.get(), 0, {}, effect);
        EXPECT_EQ(effect, c.Effect) << c.Name;
    }
}

// A whole drag on the harness: from a control to a registered target, by the start routines.
class DragDropRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 300);
        from = new TPanelLike(form);
        to = new TPanelLike(form);
        from->SetBounds(10, 10, 100, 40);
        to->SetBounds(10, 100, 200, 100);
        // Looks up OnPress at the time of the press, so a test can replace it between drags. It
        // must be set before the first Drag, since calling an empty function throws.
        from->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { OnPress(); };
        form->Show();
        h.ProcessMessages();
        target = new TLogTarget(h.Log);
        // Registration is by window handle and lasts until TearDown revokes it, while the control
        // still exists.
        ASSERT_EQ(RegisterDragDrop(to->Handle(), target.get()), S_OK);
    }
    void TearDown() override { RevokeDragDrop(to->Handle()); }
    // To is in screen coordinates. The press runs OnPress, which starts the drag, and the drag has
    // ended by the time this returns, so the tests can read its result straight away.
    void Drag(TPoint To, const std::function<void()>& BeforeRelease = {})
    {
        const TPoint start = from->ClientToScreen({5, 5});
        InjectMouse(TMouseAction::Move, start);
        InjectMouse(TMouseAction::Down, start);
        InjectMouse(TMouseAction::Move, To);
        // Runs with the button still down over the destination, the one moment at which a key can
        // affect the drag there.
        if (BeforeRelease) BeforeRelease();
        InjectMouse(TMouseAction::Up, To);
        h.ProcessMessages();
    }

    class TPanelLike : public TCustomControl {
    public:
        explicit TPanelLike(TForm* Form) : TCustomControl(Form) { SetParent(Form); }
        String ClassName() const override { return u"TPanelLike"; }
    };

    // Declared first and so destroyed last: the target refers to the log inside it and is released
    // before it.
    THarness h;
    TForm* form = nullptr;
    TPanelLike *from = nullptr, *to = nullptr;
    TOlePtr<TLogTarget> target;
    std::function<void()> OnPress;
};

TEST_F(DragDropRun, TextAndColumnDragsReachTheTargetAndEscapeOrNoTargetCancels)
{
    // Neither this nor the 99 below is a result the drags should give, so a start routine that did
    // not run or did not write its answers is noticed.
    HRESULT result = E_UNEXPECTED;
    Cardinal effect = 99;
    TMemoryStream stream;
    stream.Write("blk", 3);
    OnPress = [&] {
        result = BeginTextDragOperation(new TESGDropSource, u"a\tb", u"", effect, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                        &stream);
    };
    Drag(to->ClientToScreen({20, 20}));
    EXPECT_EQ(h.Log.Take(), Events{"stream blk"}) << "a cell block goes before its text";
    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, Cardinal(DROPEFFECT_MOVE));

    OnPress = [&] {
        // Without a stream there is no cell block to go first, so the same target now gets the
        // text.
        result = BeginTextDragOperation(new TESGDropSource, u"a\tb", u"", effect, DROPEFFECT_COPY, nullptr);
    };
    Drag(to->ClientToScreen({20, 20}));
    EXPECT_EQ(h.Log.Take(), Events{"text a\tb"});
    EXPECT_EQ(effect, Cardinal(DROPEFFECT_COPY)) << "only a copy was allowed";

    Drag(to->ClientToScreen({20, 20}), [] {
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
    });
    EXPECT_EQ(result, DRAGDROP_S_CANCEL);
    // This point lies on the form but outside both panels, and just the one panel is registered as
    // a target.
    Drag(form->ClientToScreen({300, 20}));
    EXPECT_EQ(result, DRAGDROP_S_CANCEL) << "released where no target takes it";
    EXPECT_EQ(effect, Cardinal(DROPEFFECT_NONE));
    // The log was last emptied before the Escape drag, so this covers both cancelled drags:
    // neither reached a reader.
    EXPECT_TRUE(h.Log.Take().empty());

    target->AcceptCols = true;
    // The allowed effects come before the resulting effect here, the reverse of the order in the
    // text routine.
    OnPress = [&] { result = BeginColumnDragOperation(new TESGDropSource, 7, DROPEFFECT_MOVE, effect); };
    Drag(to->ClientToScreen({20, 20}));
    EXPECT_EQ(h.Log.Take(), Events{"col 7"});
    EXPECT_EQ(result, DRAGDROP_S_DROP);
}

}  // namespace
}  // namespace gw::test
