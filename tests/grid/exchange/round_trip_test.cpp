// The grid's text formats read back: a grid of awkward texts - line breaks of every kind, quotes,
// delimiters, blanks at either end, mark-up characters, a surrogate pair, control characters, a
// long text, empty cells among full ones and an empty last row and column - saved, read into a
// fresh grid and into one holding other texts, holds each text as its format keeps it; saved
// again, what was read gives the bytes its own reading gives again. A grid saved without its fixed
// columns keeps its fixed right columns after the columns read.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/kept_texts.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

std::vector<String> AwkwardTexts()
{
    String longText;
    for (int i = 0; i < 3000; ++i) longText += Char(u'a' + i % 26);
    return {u"plain",
            u"",
            u" lead",
            u"tail ",
            u"a,b",
            u"a;b",
            u"q\"q",
            u"\"",
            u"\"\"",
            u"\"\x01\"",
            u"x\r\ny",
            u"x\ny",
            u"x\ry",
            u"a\r\r\nb",
            u"\r\n",
            u"x\r\n",
            u"\r\nx",
            u"tab\there",
            u"a\t",
            u"=1+2",
            u"<&>",
            u"&amp;",
            u"$amp;",
            u"\U0001F600",
            u"\u00e9\u20ac",
            u"\x01"
            u"ctl\x1f",
            longText + u",\"\r\n",
            u"  ",
            u"\"a\",\"b\"",
            u"^",
            u"~"};
}

constexpr Integer Cols = 5;  // the last one empty
Integer RowsFor(size_t Texts) { return Integer(Texts / (Cols - 1)) + 2; }  // the last one empty

void Fill(TExtStringGrid& G, const std::vector<String>& Texts)
{
    G.SetColCount(Cols);
    G.SetRowCount(RowsFor(Texts.size()));
    for (size_t i = 0; i < Texts.size(); ++i) G.SetCellsEx(Integer(i % (Cols - 1)), Integer(i / (Cols - 1)), Texts[i]);
}

std::unique_ptr<TExtStringGrid> NewGrid()
{
    auto g = std::make_unique<TExtStringGrid>(nullptr);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->Multilinecells = true;
    return g;
}

// The native line-break code: a text with CR but without LF is written with each CR a line break.
String NativeKept(const String& T)
{
    if (T.find(u'\r') == String::npos || T.find(u'\n') != String::npos) return T;
    String out;
    for (const Char c : T) {
        out += c;
        if (c == u'\r') out += u'\n';
    }
    return out;
}

struct TFormat {
    const char* Name;
    std::function<std::string(TExtStringGrid&)> Save;
    std::function<void(TExtStringGrid&, const std::string&)> Load;
    std::function<String(const String&)> Kept;
    // Every cell of the range is written, an empty one too, so it empties what a grid held.
    bool WritesEmptyCells = true;
};

class GridRoundTrip : public ::testing::Test {
protected:
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    std::string Bytes(const std::string& Leaf) { return readBytes(dir / Leaf); }
    void Put(const std::string& Leaf, const std::string& Content) { writeBytes(dir / Leaf, Content); }

    std::vector<TFormat> Formats()
    {
        std::vector<TFormat> formats;
        const auto file = [this, &formats](const char* Name, const std::string& Leaf, auto Save, auto Load, auto Kept,
                                           bool WritesEmpty) {
            formats.push_back({Name,
                               [this, Leaf, Save](TExtStringGrid& G) {
                                   Save(G, File(Leaf));
                                   return Bytes(Leaf);
                               },
                               [this, Leaf, Load](TExtStringGrid& G, const std::string& B) {
                                   Put(Leaf, B);
                                   Load(G, File(Leaf));
                               },
                               Kept, WritesEmpty});
        };
        file(
            "native file, UTF-16", "n.txt", [](TExtStringGrid& G, const String& F) { G.SaveToFile(F, true); },
            [](TExtStringGrid& G, const String& F) { G.LoadFromFile(F); }, NativeKept, false);
        formats.push_back({"native stream",
                           [](TExtStringGrid& G) {
                               TMemoryStream s;
                               G.SaveToStream(&s);
                               return std::string(s.Bytes());
                           },
                           [](TExtStringGrid& G, const std::string& B) {
                               TMemoryStream s;
                               s.WriteBuffer(B);
                               s.SetPosition(0);
                               G.LoadFromStream(&s);
                           },
                           NativeKept, false});
        const struct {
            const char* Name;
            Char Delimiter;
            bool AlwaysQuotes;
        } dialects[] = {
            {"CSV, comma", u',', false}, {"CSV, semicolon, always quoted", u';', true}, {"CSV, tab", u'\t', false}};
        for (const auto& d : dialects)
            file(
                d.Name, "c.csv",
                [d](TExtStringGrid& G, const String& F) {
                    G.Delimiter = d.Delimiter;
                    G.AlwaysQuotes = d.AlwaysQuotes;
                    G.SaveToCSV(F, true);
                },
                [d](TExtStringGrid& G, const String& F) {
                    G.Delimiter = d.Delimiter;
                    G.LoadFromCSV(F);
                },
                CsvKept, true);
        for (const char16_t* encoding : {u"UTF-8", u"ISO-8859-1"})
            file(
                encoding[0] == u'U' ? "XML, UTF-8" : "XML, ISO-8859-1", "x.xml",
                [encoding](TExtStringGrid& G, const String& F) {
                    G.XMLEncoding = encoding;
                    G.SaveToXML(F, u"list", u"record", nullptr, true);
                },
                [](TExtStringGrid& G, const String& F) { G.LoadFromXML(F); }, XmlKept, true);
        return formats;
    }

    THarness h;
    ScratchDir dir{"grid_round_trip"};
};

TEST_F(GridRoundTrip, EveryTextComesBackAsItsFormatKeepsIt)
{
    const std::vector<String> texts = AwkwardTexts();
    for (const TFormat& f : Formats()) {
        SCOPED_TRACE(f.Name);
        auto source = NewGrid();
        Fill(*source, texts);
        const std::string first = f.Save(*source);
        for (const bool preloaded : {false, true}) {
            SCOPED_TRACE(preloaded ? "into a grid holding other texts" : "into a fresh grid");
            auto read = NewGrid();
            if (preloaded) {
                read->SetColCount(Cols + 3);
                read->SetRowCount(RowsFor(texts.size()) + 4);
                for (Integer r = 0; r < read->RowCount(); ++r)
                    for (Integer c = 0; c < read->ColCount(); ++c) read->SetCellsEx(c, r, u"old");
            }
            f.Load(*read, first);
            for (Integer r = 0; r < RowsFor(texts.size()); ++r)
                for (Integer c = 0; c < Cols; ++c) {
                    const String text = source->GetCellsEx(c, r);
                    const String want = preloaded && text.empty() && !f.WritesEmptyCells ? u"old" : f.Kept(text);
                    ASSERT_LT(c, read->ColCount());
                    ASSERT_LT(r, read->RowCount());
                    EXPECT_EQ(StringToUtf8(read->GetCellsEx(c, r)), StringToUtf8(want)) << "cell " << c << "," << r;
                }
            if (preloaded) continue;
            // The first reading has made the texts the format's own: from then on a save and a
            // reading change nothing.
            const std::string second = f.Save(*read);
            auto again = NewGrid();
            f.Load(*again, second);
            EXPECT_EQ(f.Save(*again), second);
        }
    }
}

// A grid saved without its fixed cells leaves its fixed right column out of the file: read back
// into a grid of the same shape, or of fewer or more columns, the readers that size the grid from
// the file keep that column the grid's last, with its cells, and every column read a data column
// at its own place, a hidden column (saved or not, the fixed right one too) with its cells: the
// columns come in or go before the fixed right one (at the end, the grid's own went and a column
// read took its place, or it became a data column that the fields wrote over). The stream carries
// the hidden columns' cells whatever SaveHiddenCells says. The cell stream empties the grid it is
// read into, so the cells it does not carry come back empty.
TEST_F(GridRoundTrip, AFixedRightColumnStaysAfterTheColumnsRead)
{
    constexpr Integer Columns = 6, Rows = 4, Right = Columns - 1;
    // Hidden: a column's number, or Right for the grid's fixed right column whatever its width.
    const auto shape = [&](TExtStringGrid& G, Integer Cols, Integer Hidden, bool SaveHidden, const String& Text) {
        G.SetColCount(Cols);
        G.SetRowCount(Rows);
        G.SetFixedCols(1);
        G.SetFixedRows(1);
        G.SetFixedRightCols(1);
        G.SaveFixedCells = false;
        G.SaveHiddenCells = SaveHidden;
        for (Integer c = 0; c < Cols; ++c)
            for (Integer r = 0; r < Rows; ++r)
                G.SetGridCell(c, r,
                              Text.empty()        ? u"c" + IntToStr(c) + u"r" + IntToStr(r)
                                  : c == Cols - 1 ? Text + u" right"
                                                  : Text);
        if (Hidden >= 0) G.HideColumn(Hidden == Right ? Cols - 1 : Hidden);
    };
    TIntList widths(-1, -1);
    const struct {
        const char* Name;
        std::function<void(TExtStringGrid&, const String&)> Save, Load;
        bool CarriesHidden = false;  // the hidden columns' cells whatever SaveHiddenCells says
        bool Clears = false;  // the cells it does not carry are emptied
    } formats[] = {
        {"native file", [](TExtStringGrid& G, const String& F) { G.SaveToFile(F, false); },
         [](TExtStringGrid& G, const String& F) { G.LoadFromFile(F); }},
        {"native stream",
         [](TExtStringGrid& G, const String& F) {
             TMemoryStream s;
             G.SaveToStream(&s);
             s.SaveToFile(F);
         },
         [](TExtStringGrid& G, const String& F) {
             TMemoryStream s;
             s.WriteBuffer(FileToBytes(F));
             s.SetPosition(0);
             G.LoadFromStream(&s);
         },
         true},
        {"cell stream", [](TExtStringGrid& G, const String& F) { G.SaveToBinFile(F); },
         [](TExtStringGrid& G, const String& F) { G.LoadFromBinFile(F); }, false, true},
        {"XML", [](TExtStringGrid& G, const String& F) { G.SaveToXML(F, u"list", u"record", nullptr, true); },
         [](TExtStringGrid& G, const String& F) { G.LoadFromXML(F); }},
        {"fixed-width text",
         [&widths](TExtStringGrid& G, const String& F) {
             widths.Clear();
             G.SaveToFixed(F, &widths);
         },
         [&widths](TExtStringGrid& G, const String& F) {
             TIntList starts(-1, -1);
             starts.Add(1);
             for (Integer i = 0; i < widths.Count(); ++i) starts.Add(starts.GetInteger(i) + widths.GetInteger(i));
             G.LoadFromFixed(F, &starts, true, -1);
         }},
    };
    const struct {
        Integer Hidden;
        bool SaveHidden;
    } cases[] = {{-1, false}, {2, false}, {2, true}, {Right, false}, {Right, true}};
    for (const auto& f : formats)
        for (const auto& k : cases)
            for (const Integer readColumns : {Columns, Columns - 2, Columns + 2}) {
                SCOPED_TRACE(testing::Message() << f.Name << ", column " << k.Hidden << " hidden"
                                                << (k.SaveHidden ? ", hidden cells saved" : "") << ", read into "
                                                << readColumns << " columns");
                auto source = NewGrid(), read = NewGrid();
                shape(*source, Columns, k.Hidden, k.SaveHidden, {});
                shape(*read, readColumns, k.Hidden, k.SaveHidden, u"old");
                f.Save(*source, File("right.txt"));
                f.Load(*read, File("right.txt"));
                ASSERT_EQ(read->ColCount(), source->ColCount());
                EXPECT_EQ(read->NumHiddenColumns(), source->NumHiddenColumns());
                EXPECT_EQ(read->FixedRightCols(), 1);
                for (Integer c = 0; c < Columns; ++c)
                    for (Integer r = 0; r < Rows; ++r) {
                        const bool written =
                            c > 0 && c < Right && r > 0 && (c != k.Hidden || k.SaveHidden || f.CarriesHidden);
                        // A column the read grid had (its fixed right one now at Right), or one that
                        // came in empty for the file's columns.
                        const bool had = c < readColumns - 1 || c == Right;
                        EXPECT_EQ(StringToUtf8(read->GetGridCell(c, r)),
                                  written                ? StringToUtf8(source->GetGridCell(c, r))
                                      : f.Clears || !had ? ""
                                      : c == Right       ? "old right"
                                                         : "old")
                            << "cell " << c << "," << r;
                    }
            }
}

}  // namespace
}  // namespace gw::test
