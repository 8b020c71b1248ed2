// Drags between programs: the targets other programs name read as OLE formats and back, a URI
// list as a file-drop block, a browser's URL, and the data object that fetches on demand.
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/foreign_data_object.h"
#include "platform/ui/foreign_drag_formats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gw {
namespace {

// Checks the conversions between the target names and bytes of other programs and the clipboard
// formats and memory blocks used here, first each direction alone and then a round trip. Incoming
// data passes through FormatsOfTargets, TargetForFormat and BlockFromTargetData, outgoing data
// through TargetsOfFormats and TargetDataFromBlock. The last tests put TForeignDataObject on top,
// with TFetcher standing for the other program and recording each request. Formats known by name
// are registered anew at each call, which gives the same number for the same name.
UINT Rtf() { return RegisterClipboardFormat(u"Rich Text Format"); }
UINT Url() { return RegisterClipboardFormat(u"UniformResourceLocator"); }
UINT Cells() { return RegisterClipboardFormat(u"TExtStringGrid Cells"); }
UINT Column() { return RegisterClipboardFormat(u"Grid Column"); }

// Copies instead of casting, as the bytes need not be aligned. The block must hold four bytes from
// Offset on.
uint32_t Int32At(const std::string& Block, std::size_t Offset)
{
    uint32_t v = 0;
    std::memcpy(&v, Block.data() + Offset, 4);
    return v;
}

// The names of a file-drop block, read as the platform lays it out; the block must be whole:
// header, names each ending in a zero unit, an empty name, nothing after it.
std::vector<String> DroppedNames(const std::string& Block)
{
    std::vector<String> names;
    // An empty block is how "no files" is expressed, and it has no header to check.
    if (Block.empty()) return names;
    // The smallest whole block is the 20-byte header and one two-byte zero.
    EXPECT_GE(Block.size(), 22u);
    EXPECT_EQ(Int32At(Block, 0), 20u) << "names right after the header";
    EXPECT_NE(Int32At(Block, 16), 0u) << "wide names";
    EXPECT_EQ(Block.size() % 2, 0u);
    // Everything after the header is taken as UTF-16 units. One name "/a" gives '/', 'a', 0, 0:
    // the loop stops at index 3, and 3 + 1 is the full length.
    String units((Block.size() - 20) / 2, u'\0');
    std::memcpy(units.data(), Block.data() + 20, units.size() * 2);
    std::size_t at = 0;
    while (at < units.size() && units[at] != 0) {
        const std::size_t end = units.find(u'\0', at);
        names.push_back(units.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(at + 1, units.size()) << "one empty name ends the list, and the block";
    return names;
}

std::string Utf16Bytes(StringView Text)
{
    // Two bytes for each unit in the machine's byte order, with no terminator; UnicodeBlock adds
    // that.
    std::string bytes(Text.size() * 2, '\0');
    std::memcpy(bytes.data(), Text.data(), bytes.size());
    return bytes;
}

// The layout of a CF_UNICODETEXT block: "ab" becomes 4 bytes of text and 2 zero bytes.
std::string UnicodeBlock(StringView Text) { return Utf16Bytes(Text) + std::string(2, '\0'); }

struct TUriCase {
    const char* What;
    std::string List;
    std::vector<String> Names;
};

TEST(ForeignDragFormats, UriListsBecomeFileDropsOfTheLocalFiles)
{
    // A bad or foreign URI costs only its own line, and the good ones around it still give names.
    // A byte such as %FF that is no UTF-8 becomes the unit DCFF, so it is neither lost nor
    // mistaken for a character. The text with a raw zero is built with its length, 40, because a
    // plain literal would end at the zero.
    const TUriCase cases[] = {
        {"one file, CR LF", "file:///tmp/data.csv\r\n", {u"/tmp/data.csv"}},
        {"LF separators", "file:///a/b.csv\nfile:///c/d.txt\n", {u"/a/b.csv", u"/c/d.txt"}},
        {"no final break", "file:///a/b.csv\r\nfile:///c/d.txt", {u"/a/b.csv", u"/c/d.txt"}},
        {"percent escapes", "file:///tmp/My%20Data%2Bx%25.csv", {u"/tmp/My Data+x%.csv"}},
        {"escaped UTF-8, either case of hex", "file:///t/%C3%A9t%c3%a9.csv", {u"/t/\u00E9t\u00E9.csv"}},
        {"a byte that is no UTF-8 keeps its place", "file:///t/%FF.csv", {u"/t/\xDCFF.csv"}},
        {"localhost is this machine", "file://localhost/tmp/x.csv", {u"/tmp/x.csv"}},
        {"scheme in capitals", "FILE:///tmp/Up.CSV", {u"/tmp/Up.CSV"}},
        {"another host is skipped", "file://far.example/tmp/x.csv\r\nfile:///tmp/y.csv", {u"/tmp/y.csv"}},
        {"other schemes are skipped", "http://example.com/a.csv\r\nfile:///tmp/b.csv\r\n", {u"/tmp/b.csv"}},
        {"comments are skipped", "# from a file manager\r\nfile:///tmp/c.csv\r\n#file:///tmp/x\r\n", {u"/tmp/c.csv"}},
        {"empty lines are skipped", "\r\n\nfile:///tmp/e.csv\n\n", {u"/tmp/e.csv"}},
        {"a broken escape is skipped", "file:///tmp/a%2.csv\nfile:///tmp/a%zz\nfile:///tmp/ok", {u"/tmp/ok"}},
        {"a short escape at the end is skipped", "file:///tmp/a%4", {}},
        {"an escaped zero byte is skipped", "file:///tmp/a%00b", {}},
        // A zero would end the name in the block, and the rest would read as a file of its own.
        {"a raw zero byte is skipped", std::string("file:///tmp/a\0/etc/passwd\nfile:///tmp/ok", 40), {u"/tmp/ok"}},
        {"a relative file URI is skipped", "file:tmp/x.csv", {}},
        {"no files at all", "https://example.com/\r\n", {}},
        {"nothing", "", {}},
    };
    for (const TUriCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string block = FileDropFromUriList(c.List);
        EXPECT_EQ(DroppedNames(block), c.Names);
        // A list without usable files gives no block at all, not a header with an empty list.
        EXPECT_EQ(block.empty(), c.Names.empty());
    }
}

TEST(ForeignDragFormats, ABrowsersUrlIsTheFirstLineInUtf16OrUtf8)
{
    // The data does not say which encoding it has, so both are tried here. A byte order mark, a
    // carriage return before the break and a closing zero must not end up in the URL.
    const std::pair<std::string, String> cases[] = {
        {Utf16Bytes(u"https://example.com/a?b=1\nExample page"), u"https://example.com/a?b=1"},
        {Utf16Bytes(u"\xFEFFhttps://example.com/\nTitle"), u"https://example.com/"},
        {Utf16Bytes(u"https://example.com/\r\nTitle"), u"https://example.com/"},
        {Utf16Bytes(u"https://example.com/only") + std::string(2, '\0'), u"https://example.com/only"},
        {"https://b.example/\xC3\xA9\nT", u"https://b.example/\u00E9"},
        {"https://b.example/x\r\nT", u"https://b.example/x"},
        {"", u""},
    };
    // The length labels a failure, since UTF-16 data contains zero bytes and prints badly.
    for (const auto& [data, url] : cases) EXPECT_EQ(UrlOfMozUrl(data), url) << data.size() << " bytes";
}

struct TTargetsCase {
    const char* What;
    std::vector<std::string> Targets;
    std::vector<UINT> Formats;
};

TEST(ForeignDragFormats, OfferedTargetsReadAsFormatsInTheOrderADropLooks)
{
    // The result follows the order in which a drop looks, not the order offered: rich text offered
    // before UTF8_STRING still comes second. A link's single target yields two formats.
    const TTargetsCase cases[] = {
        {"UTF-8 text", {"TARGETS", "UTF8_STRING"}, {CF_UNICODETEXT}},
        {"plain text", {"text/plain"}, {CF_UNICODETEXT}},
        {"files", {"TARGETS", "text/uri-list"}, {CF_HDROP}},
        {"a link is text and a URL", {"text/x-moz-url"}, {CF_UNICODETEXT, Url()}},
        {"rich text after text", {"text/rtf", "UTF8_STRING"}, {CF_UNICODETEXT, Rtf()}},
        {"the grid's formats by name",
         {"TIMESTAMP", "TExtStringGrid Cells", "text/html", "Grid Column", "UTF8_STRING"},
         {CF_UNICODETEXT, Cells(), Column()}},
        {"the display's own atoms and other types are no formats",
         {"MULTIPLE", "SAVE_TARGETS", "COMPOUND_TEXT", "image/png", "application/x-rootwindow-drop"},
         {}},
    };
    for (const TTargetsCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(FormatsOfTargets(c.Targets), c.Formats);
    }
    // Where several targets carry text, the best is fetched.
    EXPECT_EQ(TargetForFormat(CF_UNICODETEXT, {"text/plain", "text/plain;charset=utf-8", "UTF8_STRING"}),
              "UTF8_STRING");
    // Plain text beats the link's target here even though the link is listed first.
    EXPECT_EQ(TargetForFormat(CF_UNICODETEXT, {"text/x-moz-url", "text/plain"}), "text/plain");
    EXPECT_EQ(TargetForFormat(Url(), {"text/plain"}), "");
    // The target comes back spelled as it was offered, not as the format was registered.
    EXPECT_EQ(TargetForFormat(Cells(), {"texTStringGrid cells"}), "texTStringGrid cells") << "names ignore case";
}

TEST(ForeignDragFormats, ManyNamedTargetsAreTakenOnlySoFar)
{
    // Each made-up name could become a format of its own, so the number taken from one offer is
    // capped.
    std::vector<std::string> targets;
    for (int i = 0; i < 100; ++i) targets.push_back("Made up " + std::to_string(i));
    EXPECT_LE(FormatsOfTargets(targets).size(), 20u);
}

struct TBlockCase {
    const char* What;
    UINT Format;
    std::string Target;
    std::string Data;
    std::string Block;  // empty: nothing of the format
};

TEST(ForeignDragFormats, FetchedBytesBecomeTheFormatsBlocks)
{
    // Text formats are cut at the first zero and given a terminator: the 9 characters of the rich
    // text make a block of 10 bytes. A grid block keeps its zeros and its length, 11 bytes in and
    // 11 out.
    const TBlockCase cases[] = {
        {"UTF-8 text", CF_UNICODETEXT, "UTF8_STRING", "a\tb\r\n\xC3\xA9", UnicodeBlock(u"a\tb\r\n\u00E9")},
        {"8-bit plain text", CF_UNICODETEXT, "text/plain", "caf\xE9", UnicodeBlock(u"caf\u00E9")},
        {"text ends at a zero byte", CF_UNICODETEXT, "UTF8_STRING", std::string("ab\0cd", 5), UnicodeBlock(u"ab")},
        {"a link's URL as text", CF_UNICODETEXT, "text/x-moz-url", Utf16Bytes(u"https://x.example/\nX"),
         UnicodeBlock(u"https://x.example/")},
        {"rich text", Rtf(), "text/rtf", "{\\rtf1 x}", std::string("{\\rtf1 x}\0", 10)},
        {"the URL format as 8-bit text", Url(), "text/x-moz-url", Utf16Bytes(u"https://x.example/\nX"),
         std::string("https://x.example/\0", 19)},
        {"a grid block as it came", Cells(), "TExtStringGrid Cells", std::string("\3\0\0\0\0\0\0\0abc", 11),
         std::string("\3\0\0\0\0\0\0\0abc", 11)},
        {"empty text", CF_UNICODETEXT, "UTF8_STRING", "", ""},
        {"empty rich text", Rtf(), "text/rtf", std::string(1, '\0'), ""},
        {"a list without files", CF_HDROP, "text/uri-list", "https://x.example/\r\n", ""},
        {"a format nobody registered", 0xBFFF, "whatever", "abc", ""},
    };
    for (const TBlockCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Starts filled, to show that a failing call also empties the block instead of leaving old
        // data in it.
        std::string block = "old";
        EXPECT_EQ(BlockFromTargetData(c.Format, c.Target, c.Data, block), !c.Block.empty());
        EXPECT_EQ(block, c.Block);
    }
}

TEST(ForeignDragFormats, ADragOutOffersTargetsForTheFormatsOthersTake)
{
    using TList = std::vector<std::pair<std::string, UINT>>;
    // Each pair names a target and the format whose block will feed it. One text format serves
    // three targets, the preferred one first.
    const TList text{
        {"UTF8_STRING", CF_UNICODETEXT}, {"text/plain;charset=utf-8", CF_UNICODETEXT}, {"text/plain", CF_UNICODETEXT}};
    EXPECT_EQ(TargetsOfFormats({CF_UNICODETEXT}), text);
    // A grid drag lists 8-bit text first: the Unicode text is sent all the same.
    TList all = text;
    all.emplace_back("text/rtf", Rtf());
    all.emplace_back("TExtStringGrid Cells", Cells());
    EXPECT_EQ(TargetsOfFormats({CF_TEXT, CF_UNICODETEXT, Rtf(), Cells()}), all);
    // With only 8-bit text at hand the same three targets are offered, now fed from the CF_TEXT
    // block.
    EXPECT_EQ(TargetsOfFormats({CF_TEXT}),
              (TList{{"UTF8_STRING", CF_TEXT}, {"text/plain;charset=utf-8", CF_TEXT}, {"text/plain", CF_TEXT}}));
    EXPECT_EQ(TargetsOfFormats({Column()}), (TList{{"Grid Column", Column()}}));
    EXPECT_EQ(TargetsOfFormats({Url()}), (TList{{"text/x-moz-url", Url()}}));
    EXPECT_TRUE(TargetsOfFormats({CF_HDROP, CF_BITMAP, 0xBFFF}).empty());
}

TEST(ForeignDragFormats, BlocksSentAndFetchedBackAreTheSame)
{
    // Blocks with zeros inside are given their length. The euro sign has no Latin-1 byte, so a
    // text/plain target limited to Latin-1 would fail the round trip.
    const std::pair<UINT, std::string> blocks[] = {
        {CF_UNICODETEXT, UnicodeBlock(u"x\t\"y\"\r\n\u00E9\u20AC")},
        {Rtf(), std::string("{\\rtf1\\ansi caf\\'e9}\0", 21)},
        {Url(), std::string("https://x.example/a b\0", 22)},
        {Cells(), std::string("\2\0\0\0\0\0\0\0\0\1", 10)},
        {Column(), std::string("\7\0\0\0", 4)},
    };
    for (const auto& [format, block] : blocks) {
        SCOPED_TRACE(format);
        const auto targets = TargetsOfFormats({format});
        ASSERT_FALSE(targets.empty());
        for (const auto& [target, sent] : targets) {
            std::string data, back;
            ASSERT_TRUE(TargetDataFromBlock(sent, target, block, data)) << target;
            // A link's target reads as text and then as a URL, so the last format is the one that
            // was sent; the other targets here yield just one.
            const UINT read = FormatsOfTargets({target}).back();
            EXPECT_EQ(read, format) << target;
            ASSERT_TRUE(BlockFromTargetData(read, target, data, back)) << target;
            EXPECT_EQ(back, block) << target;
        }
    }
    // 8-bit text goes out as UTF-8 and comes back as Unicode text.
    std::string data;
    // The terminator is not sent: 5 bytes go in, and 5 come out because the accented letter takes
    // two in UTF-8.
    ASSERT_TRUE(TargetDataFromBlock(CF_TEXT, "UTF8_STRING", std::string("caf\xE9\0", 5), data));
    EXPECT_EQ(data, "caf\xC3\xA9");
    // A block with nothing but its terminator counts as empty.
    EXPECT_FALSE(TargetDataFromBlock(CF_UNICODETEXT, "UTF8_STRING", UnicodeBlock(u""), data)) << "nothing to send";
    EXPECT_FALSE(TargetDataFromBlock(Cells(), "Grid Column", "abc", data)) << "a block only under its own name";
}

// A data object over targets, counting what it fetches.
struct TFetcher {
    std::map<std::string, std::string> Given;
    std::vector<std::string> Asked;
    TForeignDataObject::TFetch Fetch()
    {
        // The function keeps a pointer to this object, so the fetcher must outlive the data
        // object; the tests declare it first.
        return [this](const std::string& Target, std::string& Data) {
            // Recorded before the lookup, so a request that fails is counted as well.
            Asked.push_back(Target);
            auto it = Given.find(Target);
            if (it == Given.end()) return false;
            Data = it->second;
            return true;
        };
    }
};

std::string Block(IDataObject* Data, UINT Format, HRESULT Expected = S_OK)
{
    STGMEDIUM m;
    EXPECT_EQ(Data->GetData(FORMATETC{.cfFormat = Format}, m), Expected);
    // A refused request leaves no memory to read or release.
    if (m.tymed != TYMED_HGLOBAL) return {};
    // Copies the whole block, zeros included, before the medium is released.
    std::string bytes(static_cast<const char*>(GlobalLock(m.hGlobal)), GlobalSize(m.hGlobal));
    GlobalUnlock(m.hGlobal);
    ReleaseStgMedium(m);
    return bytes;
}

TEST(ForeignDataObject, FetchesEachTargetOnceWhenAskedAndNothingAfterTheDrop)
{
    TFetcher fetcher;
    fetcher.Given["text/x-moz-url"] = Utf16Bytes(u"https://x.example/\nTitle");
    // The link is offered first, yet its two formats end up on either side of the file list below,
    // in the order a drop looks.
    const TOlePtr<TForeignDataObject> data(
        new TForeignDataObject({"text/x-moz-url", "text/uri-list"}, fetcher.Fetch()));
    EXPECT_TRUE(fetcher.Asked.empty()) << "nothing is fetched before it is asked for";

    TOlePtr<IEnumFORMATETC> list;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, list), S_OK);
    FORMATETC got[4];
    Cardinal fetched = 0;
    // Asking for more than there is gives S_FALSE together with the three formats that exist.
    EXPECT_EQ(list->Next(4, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u);
    EXPECT_EQ(got[0].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(got[1].cfFormat, CF_HDROP);
    EXPECT_EQ(got[2].cfFormat, Url());
    EXPECT_EQ(got[2].tymed, Cardinal(TYMED_HGLOBAL));
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, list), E_NOTIMPL);

    EXPECT_EQ(Block(data.get(), CF_UNICODETEXT), UnicodeBlock(u"https://x.example/"));
    EXPECT_EQ(Block(data.get(), Url()), std::string("https://x.example/\0", 19));
    EXPECT_EQ(fetcher.Asked, std::vector<std::string>{"text/x-moz-url"}) << "one fetch serves both formats";
    // This request reaches the fetcher and fails, which makes the count 2; the rich text after it
    // is refused without a request.
    Block(data.get(), CF_HDROP, DV_E_FORMATETC);  // the other program gave nothing (in time)
    Block(data.get(), Rtf(), DV_E_FORMATETC);  // not offered: not even asked for
    EXPECT_EQ(fetcher.Asked.size(), 2u);
    STGMEDIUM m;
    EXPECT_EQ(data->GetData(FORMATETC{.cfFormat = CF_UNICODETEXT, .tymed = TYMED_NULL}, m), DV_E_FORMATETC);
    // Answered from the offered targets alone, so it still says yes although the fetch above
    // failed.
    EXPECT_EQ(data->QueryGetData(FORMATETC{.cfFormat = CF_HDROP}), S_OK);

    data->Close();
    // The data is there now, so only the closed object can be what stops the fetch.
    fetcher.Given["text/uri-list"] = "file:///tmp/x.csv\r\n";
    Block(data.get(), CF_HDROP, DV_E_FORMATETC);
    EXPECT_EQ(fetcher.Asked.size(), 2u) << "the drop is over: nothing is fetched any more";
}

TEST(ForeignDataObject, FormatEnumeratorSkipsClonesAndResets)
{
    TFetcher fetcher;
    const TOlePtr<TForeignDataObject> data(
        new TForeignDataObject({"UTF8_STRING", "text/rtf", "text/uri-list"}, fetcher.Fetch()));
    TOlePtr<IEnumFORMATETC> list, copy;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, list), S_OK);
    EXPECT_EQ(list->Skip(1), S_OK);
    ASSERT_EQ(list->Clone(copy), S_OK);
    FORMATETC f;
    ASSERT_EQ(copy->Next(1, &f, nullptr), S_OK);
    EXPECT_EQ(f.cfFormat, Rtf()) << "the clone goes on from the same place";
    // Two of the three formats are left, so skipping 5 falls short and stops at the end.
    EXPECT_EQ(list->Skip(5), S_FALSE);
    EXPECT_EQ(list->Next(1, &f, nullptr), S_FALSE) << "skipped past the end";
    // Back to the first format, whatever was skipped before.
    EXPECT_EQ(list->Reset(), S_OK);
    ASSERT_EQ(list->Next(1, &f, nullptr), S_OK);
    EXPECT_EQ(f.cfFormat, CF_UNICODETEXT);
}

}  // namespace
}  // namespace gw
