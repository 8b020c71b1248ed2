// Fuzz target: a grid's texts saved and read back through its own formats - the cell stream, the
// native text stream and file, CSV and XML - each into a fresh grid (the cell stream, which
// clears the grid, also into one holding other texts). Every text comes back as the format keeps
// it (the cell stream and, for texts their line-break code can carry, the text stream and file
// exactly; CSV with every line break as CR LF; XML without the characters it cannot carry, each
// field in the column its name gives), and a second save
// of what was read equals the save of that again. The first byte chooses the settings, the
// second the grid's size, the rest are the texts, separated by NUL bytes.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "platform/runtime/files.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/kept_texts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gw;
using namespace gw::fuzz;
using gw::test::CsvKept;
using gw::test::XmlKept;

using TRows = std::vector<std::vector<String>>;

struct TSettings {
    Char Delimiter = 0;
    bool AlwaysQuotes = false;
    bool QuoteEmptyCells = true;
    bool ExportEmptyCells = false;
    bool Preloaded = false;
};

std::unique_ptr<TFuzzGrid> NewGrid(const TSettings& S, Integer Cols, Integer Rows)
{
    auto g = std::make_unique<TFuzzGrid>(nullptr);
    g->SetColCount(Cols);
    g->SetRowCount(Rows);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->Multilinecells = true;
    g->Delimiter = S.Delimiter;
    g->AlwaysQuotes = S.AlwaysQuotes;
    g->QuoteEmptyCells = S.QuoteEmptyCells;
    g->XMLEncoding = u"UTF-8";
    return g;
}

std::unique_ptr<TFuzzGrid> Filled(const TSettings& S, const TRows& Rows)
{
    auto g = NewGrid(S, Integer(Rows[0].size()), Integer(Rows.size()));
    for (size_t r = 0; r < Rows.size(); ++r)
        for (size_t c = 0; c < Rows[r].size(); ++c) g->SetCellsEx(Integer(c), Integer(r), Rows[r][c]);
    return g;
}

// The cell's text, an empty one outside the grid (a format need not keep empty last rows or
// columns).
String Shown(TExtStringGrid& G, size_t Col, size_t Row)
{
    return Integer(Col) < G.ColCount() && Integer(Row) < G.RowCount() ? G.GetCellsEx(Integer(Col), Integer(Row))
                                                                      : String();
}

void Expect(TExtStringGrid& G, const TRows& Want, const char* What)
{
    for (size_t r = 0; r < Want.size(); ++r)
        for (size_t c = 0; c < Want[r].size(); ++c)
            if (Shown(G, c, r) != Want[r][c]) Fail(What);
}

bool Holds(const String& T, Char C) { return T.find(C) != String::npos; }
bool IsSurrogate(Char C) { return C >= 0xD800 && C <= 0xDFFF; }

// Whether the text has a surrogate that is not half of a pair.
bool HasLoneSurrogate(const String& T)
{
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] >= 0xD800 && T[i] <= 0xDBFF && i + 1 < T.size() && T[i + 1] >= 0xDC00 && T[i + 1] <= 0xDFFF)
            ++i;
        else if (IsSurrogate(T[i]))
            return true;
    }
    return false;
}

// --- the formats, each as a save into bytes and a load from them ----------------------------------

using TSave = std::function<std::string(TFuzzGrid&)>;
using TLoad = std::function<void(TFuzzGrid&, const std::string&)>;

// A format of streams: the grid's member that writes it and the one that reads it.
template <void (TExtStringGrid::*Write)(TStream*)>
std::string SaveStream(TFuzzGrid& G)
{
    TMemoryStream s;
    (G.*Write)(&s);
    return std::string(s.Bytes());
}

template <void (TExtStringGrid::*Read)(TStream*)>
void LoadStream(TFuzzGrid& G, const std::string& Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes);
    s.SetPosition(0);
    (G.*Read)(&s);
}

std::string SaveTextFile(TFuzzGrid& G)
{
    const String file = ScratchFolder::File("grid.txt");
    G.SaveToFile(file, true);
    return FileToBytes(file);
}

void LoadTextFile(TFuzzGrid& G, const std::string& Bytes)
{
    ScratchFolder::Write(ScratchFolder::Path() / "grid.txt", Bytes);
    G.LoadFromFile(ScratchFolder::File("grid.txt"));
}

std::string SaveCsv(TFuzzGrid& G)
{
    const String file = ScratchFolder::File("grid.csv");
    G.SaveToCSV(file, true);
    return FileToBytes(file);
}

void LoadCsv(TFuzzGrid& G, const std::string& Bytes)
{
    ScratchFolder::Write(ScratchFolder::Path() / "grid.csv", Bytes);
    // The delimiter is known: guessing it is a reader's heuristic, not the format.
    const Char delimiter = G.Delimiter;
    G.Delimiter = delimiter != 0 ? delimiter : u',';
    G.LoadFromCSV(ScratchFolder::File("grid.csv"));
    G.Delimiter = delimiter;
}

std::string SaveXml(TFuzzGrid& G, bool ExportEmptyCells)
{
    const String file = ScratchFolder::File("grid.xml");
    G.SaveToXML(file, u"list", u"record", nullptr, ExportEmptyCells);
    return FileToBytes(file);
}

void LoadXml(TFuzzGrid& G, const std::string& Bytes)
{
    ScratchFolder::Write(ScratchFolder::Path() / "grid.xml", Bytes);
    G.LoadFromXML(ScratchFolder::File("grid.xml"));
}

// --- what each format gives back ----------------------------------------------------------------

// The native text codec carries a text exactly unless it holds the characters it uses for line
// breaks (8 in a text without CR; 0, 1, 8 or 9 in one with CR), or a CR without any LF (whose
// code, holding no 8, reads back as it stands).
bool TextStreamCarries(const String& T)
{
    if (!Holds(T, u'\r')) return !Holds(T, 8);
    return Holds(T, u'\n') && !Holds(T, 0) && !Holds(T, 1) && !Holds(T, 8) && !Holds(T, 9);
}

// The native file cuts its lines at LF too, so a text with LF but no CR is coded as one with CR.
bool TextFileCarries(const String& T)
{
    if (Holds(T, u'\r') && !Holds(T, u'\n')) return false;
    if (!Holds(T, u'\n')) return !Holds(T, 8);
    return !Holds(T, 0) && !Holds(T, 1) && !Holds(T, 8) && !Holds(T, 9);
}

// Each field goes back to the column its name gives, whether or not empty cells are written.
TRows XmlExpected(const TRows& Rows)
{
    TRows want(Rows.size(), std::vector<String>(Rows[0].size()));
    for (size_t r = 0; r < Rows.size(); ++r)
        for (size_t c = 0; c < Rows[r].size(); ++c) want[r][c] = XmlKept(Rows[r][c]);
    return want;
}

struct TFormat {
    TSave Save;
    TLoad Load;
    const char* Changed = "";
    // The read clears the grid: it is read into one holding other texts and sizes.
    bool Clears = false;
    // What was read saves as it saves again (not where the first read made a difference that
    // the next save writes otherwise).
    bool SavesAgainAlike = true;
};

// Saves, loads into a fresh grid (or, for a format that clears the grid it is read into, one
// holding other texts and sizes), checks the texts read, and that what was read saves as it
// saves again.
void RoundTrip(const TSettings& S, const TRows& Rows, const TRows& Want, const TFormat& F)
{
    const TSave& Save = F.Save;
    const TLoad& Load = F.Load;
    const char* What = F.Changed;
    const bool Clears = F.Clears;
    auto source = Filled(S, Rows);
    const std::string first = Save(*source);
    auto read = S.Preloaded && Clears ? Filled(S, TRows(5, std::vector<String>(6, u"old"))) : NewGrid(S, 1, 1);
    Load(*read, first);
    Expect(*read, Want, What);
    if (!F.SavesAgainAlike) return;
    const std::string second = Save(*read);
    auto again = NewGrid(S, 1, 1);
    Load(*again, second);
    if (Save(*again) != second) Fail("what was read does not save as it saves again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096) return 0;
    Harness();
    static constexpr std::array<Char, 4> delimiters = {0, u',', u';', u'\t'};
    const uint8_t switches = data[0];
    const TSettings s{.Delimiter = delimiters[switches & 3],
                      .AlwaysQuotes = bool(switches & 4),
                      .QuoteEmptyCells = bool(switches & 8),
                      .ExportEmptyCells = bool(switches & 16),
                      .Preloaded = bool(switches & 32)};
    const size_t cols = 1 + data[1] % 4, rows = 1 + (data[1] >> 2) % 4;
    std::string_view rest = Bytes(data + 2, size - 2);
    TRows texts(rows, std::vector<String>(cols));
    for (size_t i = 0; i < cols * rows && !rest.empty(); ++i) texts[i / cols][i % cols] = FuzzText(SplitAtNul(rest));

    RoundTrip(s, texts, texts,
              {SaveStream<&TExtStringGrid::SaveToBinStream>, LoadStream<&TExtStringGrid::LoadFromBinStream>,
               "the cell stream changed a text", true});

    bool carried = true;
    for (const auto& row : texts) carried = carried && std::all_of(row.begin(), row.end(), TextStreamCarries);
    if (carried)
        RoundTrip(s, texts, texts,
                  {SaveStream<&TExtStringGrid::SaveToStream>, LoadStream<&TExtStringGrid::LoadFromStream>,
                   "the text stream changed a text"});
    bool filed = true;
    for (const auto& row : texts) filed = filed && std::all_of(row.begin(), row.end(), TextFileCarries);
    if (filed) RoundTrip(s, texts, texts, {SaveTextFile, LoadTextFile, "the text file changed a text"});

    // CSV files are UTF-8: a text with an unpaired surrogate cannot go into one.
    bool lone = false;
    for (const auto& row : texts) lone = lone || std::any_of(row.begin(), row.end(), HasLoneSurrogate);
    if (!lone) {
        TRows csv = texts;
        for (auto& row : csv)
            for (String& t : row) t = CsvKept(t);
        // Without quotes an empty last field is a line's final delimiter, which asks for no
        // column of its own: the empty last column goes at each read.
        RoundTrip(s, texts, csv, {SaveCsv, LoadCsv, "CSV changed a text", false, s.AlwaysQuotes || s.QuoteEmptyCells});
    }

    // A text of characters XML cannot carry alone is written as an empty field, which keeps the
    // fields after it in their places; read back it is an empty cell, which the next save leaves
    // out when empty cells are.
    bool emptied = false;
    for (const auto& row : texts)
        emptied = emptied ||
            std::any_of(row.begin(), row.end(), [](const String& T) { return !T.empty() && XmlKept(T).empty(); });
    const auto saveXml = [&s](TFuzzGrid& G) { return SaveXml(G, s.ExportEmptyCells); };
    RoundTrip(s, texts, XmlExpected(texts),
              {saveXml, LoadXml, "XML changed a text", false, s.ExportEmptyCells || !emptied});
    return 0;
}
