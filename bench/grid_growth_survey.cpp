// A survey of how the string grid's user-visible operations grow with the rows, to find the ones
// that grow faster than their input: each operation (or those whose name holds GW_SURVEY_ONLY) at
// the sizes given (GW_SURVEY_ROWS, default 10000,40000,160000) of the generator's rows
// (shared/bench/gen_grid_csv.py) under a header row, on a shown form, the best of GW_SURVEY_ROUNDS
// rounds (default 2) of processor time of this thread, printed as one line per operation with its
// times and each size's over the one before. A fresh grid for every round; what an operation
// needs first (a filter, hidden rows "H:", merged row pairs "M:", one long merge "R:", a file to
// load) is made before the clock starts.
#include "bench/bench_dir.h"
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/grid_find.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/filter.h"
#include "platform/graphics/bitmap.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/canvas.h"
#include "platform/office/office_servers.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gw;

// Fill reads fields 0 to 9 of each generated row, so a row must hold at least ten. The steps also
// name columns by number, the highest being 7 in MoveColumn, so a smaller count has to stay above
// that.
constexpr Integer kCols = 10;
// Points at the harness local to BM_Survey, which sets it before the first TWorld is built. TWorld
// and PaintAll use it without a null check, so neither may run outside that benchmark.
THarness* g_harness = nullptr;

// Splits the list at its commas and keeps the order given, which matters because each time is
// divided by the one before it. An item that is not a number, such as the empty one in
// "1000,,2000", makes std::stoul throw.
std::vector<std::size_t> Sizes()
{
    std::vector<std::size_t> out;
    const char* env = std::getenv("GW_SURVEY_ROWS");
    std::stringstream in(env ? env : "10000,40000,160000");
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::stoul(item));
    return out;
}

// The count must be at least 1, because the best time is only set inside a round. Text that is not
// a number reads as 0 through atoi.
int Rounds()
{
    const char* env = std::getenv("GW_SURVEY_ROUNDS");
    return env ? std::atoi(env) : 2;
}

// The match is a case-sensitive substring, so "H:" picks the operations on hidden rows, while
// "SaveToCSV" picks both the plain one and "H:SaveToCSV".
bool Wanted(const std::string& Name)
{
    const char* env = std::getenv("GW_SURVEY_ONLY");
    return !env || Name.find(env) != std::string::npos;
}

// Data row r lands in grid row r + 1, below the header texts H0 to H9 in row 0. With no fixed
// columns, column 0 is data too, which is why the selections below start at column 0 and row 1.
void Fill(TExtStringGrid& Grid, const std::vector<std::vector<String>>& Rows)
{
    Grid.SetColCount(kCols);
    Grid.SetRowCount(Integer(Rows.size()) + 1);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    for (Integer c = 0; c < kCols; ++c) Grid.SetCells(c, 0, u"H" + IntToStr(c));
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c) Grid.SetCells(c, Integer(r) + 1, Rows[r][std::size_t(c)]);
    Grid.SetOptions(Grid.Options() | goEditing);
}

struct TSurveyGrid : TExtStringGrid {
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::DoSearchFooterAction;
};

// One form with its filled grid, living for a single round. The grid gets the form as its owner,
// so the destructor deletes only the form. A copy would delete that form twice, hence the steps
// take a TWorld by reference.
struct TWorld {
    TForm* Form = nullptr;
    TSurveyGrid* Grid = nullptr;
    explicit TWorld(const std::vector<std::vector<String>>& Rows)
    {
        Form = new TForm(Application);
        Form->SetBounds(0, 0, 1300, 900);
        Grid = new TSurveyGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 1280, 880);
        Fill(*Grid, Rows);
        // Showing the form and handling its messages here keeps the work of the first display out
        // of the timed step.
        Form->Show();
        g_harness->ProcessMessages();
    }
    ~TWorld() { delete Form; }
};

// Prepare makes the state (untimed), Step is timed.
using TStep = std::function<void(TWorld&, const std::string& Dir)>;

// Prepare and Step share one signature, so the step of one operation can prepare another: the CSV
// save is timed in SaveToCSV and run untimed before LoadFromCSV.
struct TOp {
    std::string Name;
    TStep Prepare;
    TStep Step;
};

// Invalidate only marks the grid for painting; handling the messages straight after brings the
// painting itself into the caller's time.
void PaintAll(TExtStringGrid& G)
{
    G.Invalidate();
    g_harness->ProcessMessages();
}

// Page 1 of the print preview on an A4 image at 96 dpi.
void Preview(TWorld& W, const std::string&)
{
    // A4 is 210 x 297 mm: 210 / 25.4 * 96 is 793.7 and 297 / 25.4 * 96 is 1122.5, rounded up to
    // whole pixels. Making the bitmap is part of the timed step, but its size does not depend on
    // the rows.
    TBitmap bmp;
    bmp.SetWidth(794);
    bmp.SetHeight(1123);
    W.Grid->PrintPreview(*bmp.Canvas(), TRect{0, 0, 794, 1123});
}

void SelectAll(TWorld& W, const std::string&) { W.Grid->SetSelection({0, 1, kCols - 1, W.Grid->RowCount() - 1}); }

void CopyAll(TWorld& W, const std::string& D)
{
    SelectAll(W, D);
    W.Grid->CopySelectionToClipboard();
}

// A big copied text and the first cell current, for a paste over every cell.
void CopyAllForPaste(TWorld& W, const std::string& D)
{
    CopyAll(W, D);
    // The selection shrinks only after the copy, since the copy takes what is selected at that
    // moment.
    W.Grid->SetCol(0);
    W.Grid->SetRow(1);
    W.Grid->SetSelection({0, 1, 0, 1});
}

// Only adds the condition. ApplyFilter is a separate step, so FilterApply can time it alone and
// FilterRemove can run it before the clock starts.
void AddFilter(TWorld& W, const std::string&)
{
    TFilterData* f = W.Grid->Filter()->Add();
    f->Column = 2;
    f->Condition = u"a*";
}

// When this is also the last part of Prepare, as in HiddenScrollEndPaint, the grid already stands
// on its last row and the timed call mostly repaints. After MergeRowPairs or MergeLongRun alone,
// the move to the end is timed as well.
void PaintEnd(TWorld& W, const std::string&)
{
    W.Grid->SetRow(W.Grid->RowCount() - 1);
    PaintAll(*W.Grid);
}

// Both steps, one after the other.
TStep Then(TStep First, TStep Second)
{
    // The captures are copies because the returned step outlives the parameters First and Second.
    return [=](TWorld& W, const std::string& D) {
        First(W, D);
        Second(W, D);
    };
}

void HideEveryOtherRow(TWorld& W, const std::string&)
{
    // Runs from the bottom up, because hiding a row renumbers the displayed rows below it but not
    // those above. With 10,000 data rows it hides 10000, 9998 and so on down to 2, so the header
    // and the odd rows stay.
    for (Integer r = W.Grid->RowCount() - 1; r >= 1; r -= 2) W.Grid->HideRow(r);
}

void HideForSave(TWorld& W, const std::string& D)
{
    HideEveryOtherRow(W, D);
    W.Grid->SaveHiddenCells = true;
}

void MergeRowPairs(TWorld& W, const std::string&)
{
    // Each merge covers columns 1 and 2 of rows r and r + 1. The bound keeps the second row inside
    // the grid, so an odd last data row stays unmerged; 10,000 rows give 5,000 merges.
    for (Integer r = 1; r + 1 < W.Grid->RowCount(); r += 2) W.Grid->MergeCells(1, r, 2, 2);
}

// Column 3 one text in every row, merged into one cell.
void MergeLongRun(TWorld& W, const std::string&)
{
    // The equal texts are what lets the whole column become one run. In R:MergeColumnLongRun this
    // loop is timed together with the merge.
    for (Integer r = 1; r < W.Grid->RowCount(); ++r) W.Grid->SetCells(3, r, u"same");
    W.Grid->MergeColumnCells(3, true);
}

void FindAll(TWorld& W, TFindParams Params)
{
    TPoint p{-1, -1};
    Integer n = 0;
    // Each hit is the start of the next search, from (-1, -1) until Find returns a negative X. A
    // search that began again at the top for every hit would show up here as growth faster than
    // the rows.
    for (p = W.Grid->Find(p, u"apple", Params); p.X >= 0; p = W.Grid->Find(p, u"apple", Params)) ++n;
    benchmark::DoNotOptimize(n);
}

// The undo object is owned by the form and so goes with the round's world. It must be attached
// before the cut or paste that it is to record.
void UndoRecord(TWorld& W, Integer MaxLevel)
{
    auto* undo = new TExtGridUndoRedo(W.Form);
    undo->MaxLevel = MaxLevel;
    W.Grid->SetUndoRedo(undo);
}

std::vector<TOp> Ops()
{
    const TStep nop = [](TWorld&, const std::string&) {};
    // Dir is a path prefix, not a bare directory: BM_Survey passes one ending in "x", so "a.csv"
    // becomes "xa.csv" there. A save and its load must give the same name to meet at the same
    // file.
    const auto file = [](const std::string& Dir, const char* Name) { return Utf8ToString(Dir + Name); };
    // A save to the file Name, and the load of that file.
    const auto save = [=](const char* Name, void (*Save)(TExtStringGrid&, const String&)) -> TStep {
        // Save is a plain function pointer, so the lambdas handed in may capture nothing. Name is
        // kept as a pointer, which holds because the callers pass string literals.
        return [=](TWorld& W, const std::string& D) { Save(*W.Grid, file(D, Name)); };
    };
    const TStep csv = save("a.csv", [](TExtStringGrid& G, const String& F) { G.SaveToCSV(F); });
    const TStep text = save("a.txt", [](TExtStringGrid& G, const String& F) { G.SaveToFile(F); });
    const TStep bin = save("a.bin", [](TExtStringGrid& G, const String& F) { G.SaveToBinFile(F); });
    const TStep xml = save("a.xml", [](TExtStringGrid& G, const String& F) { G.SaveToXML(F, u"list", u"rec", nullptr); });
    const TStep ascii = save("a.asc", [](TExtStringGrid& G, const String& F) { G.SaveToASCII(F); });
    const TStep html = save("a.html", [](TExtStringGrid& G, const String& F) { G.SaveToHTML(F); });
    const TStep xls = save("a.xlsx", [](TExtStringGrid& G, const String& F) { G.SaveToXLS(F, true); });
    const TStep doc = save("a.docx", [](TExtStringGrid& G, const String& F) { G.SaveToDOC(F, true); });
    const TStep autoSize = [](TWorld& W, const std::string&) { W.Grid->AutoSizeColumns(false, 4); };
    const TStep insertCol = [](TWorld& W, const std::string&) { W.Grid->InsertCols(1, 1); };
    const TStep removeCol = [](TWorld& W, const std::string&) { W.Grid->RemoveCols(1, 1); };
    const TStep moveCol = [](TWorld& W, const std::string&) { W.Grid->MoveColumn(1, 7); };
    const TStep applyFilter = [](TWorld& W, const std::string&) { W.Grid->ApplyFilter(); };
    const TStep cut = [](TWorld& W, const std::string&) { W.Grid->CutSelectionToClipboard(); };
    // Each entry is a name, the untimed preparation and the timed step. Most prefixed entries
    // reuse the step of a plain one and change only the preparation, so their lines can be
    // compared directly.
    return {
        {"SaveToCSV", nop, csv},
        {"LoadFromCSV", csv, save("a.csv", [](TExtStringGrid& G, const String& F) { G.LoadFromCSV(F); })},
        {"SaveToFile", nop, text},
        {"LoadFromFile", text, save("a.txt", [](TExtStringGrid& G, const String& F) { G.LoadFromFile(F); })},
        {"SaveToBinFile", nop, bin},
        {"LoadFromBinFile", bin, save("a.bin", [](TExtStringGrid& G, const String& F) { G.LoadFromBinFile(F); })},
        {"SaveToXML", nop, xml},
        {"LoadFromXML", xml, save("a.xml", [](TExtStringGrid& G, const String& F) { G.LoadFromXML(F); })},
        {"SaveToASCII", nop, ascii},
        {"SaveToHTML", nop, html},
        {"SaveToXLS", nop, xls},
        {"LoadFromXLS", xls, save("a.xlsx", [](TExtStringGrid& G, const String& F) { G.LoadFromXLS(F); })},
        {"SaveToDOC", nop, doc},
        {"FilterApply", AddFilter, applyFilter},
        {"FilterRemove", Then(AddFilter, applyFilter), [](TWorld& W, const std::string&) { W.Grid->RemoveLastFilter(); }},
        {"FindAllLoop", nop, [](TWorld& W, const std::string&) { FindAll(W, FindParams(fnDirectionLeftRight)); }},
        {"ReplaceAll", nop,
         [](TWorld& W, const std::string&) { W.Grid->Replace(u"apple", u"APPLE", FindParams(fnDirectionLeftRight)); }},
        {"AutoSizeColumns", nop, autoSize},
        {"InsertCols", nop, insertCol},
        {"RemoveCols", nop, removeCol},
        {"MoveColumn", nop, moveCol},
        {"HideColumn", nop, [](TWorld& W, const std::string&) { W.Grid->HideColumn(3); }},
        {"UnHideColumn", [](TWorld& W, const std::string&) { W.Grid->HideColumn(3); },
         [](TWorld& W, const std::string&) { W.Grid->UnHideColumn(3); }},
        {"MergeEveryOtherRow", nop, MergeRowPairs},
        {"SelectAllCopy", nop, CopyAll},
        {"PasteBig", CopyAllForPaste, [](TWorld& W, const std::string&) { W.Grid->PasteFromClipboard(); }},
        {"CutNoUndo", SelectAll, cut},
        {"CutWithUndo", Then([](TWorld& W, const std::string&) { UndoRecord(W, 0); }, SelectAll), cut},
        {"CutUndo", Then(Then([](TWorld& W, const std::string&) { UndoRecord(W, 0); }, SelectAll), cut),
         [](TWorld& W, const std::string&) { W.Grid->UndoRedo()->Undo(); }},
        {"CutWithUndoLimit", Then([](TWorld& W, const std::string&) { UndoRecord(W, 100000); }, SelectAll), cut},
        {"PasteWithUndo", Then([](TWorld& W, const std::string&) { UndoRecord(W, 0); }, CopyAllForPaste),
         [](TWorld& W, const std::string&) { W.Grid->PasteFromClipboard(); }},
        {"HiddenScrollEndPaint", Then(HideEveryOtherRow, PaintEnd), PaintEnd},
        {"PrintPreviewPage1", nop, Preview},
        {"UnSortedReadAll", [](TWorld& W, const std::string&) { W.Grid->Sort(2, sdAscending); },
         [](TWorld& W, const std::string&) {
             std::size_t n = 0;
             // Adding up the text lengths gives every read a result that is used, so the loop
             // cannot be dropped.
             for (Integer r = 1; r < W.Grid->RowCount(); ++r) n += W.Grid->GetUnSortedCells(2, r).size();
             benchmark::DoNotOptimize(n);
         }},
        {"H:SaveToCSV", HideForSave, csv},
        {"H:SaveToXML", HideForSave, xml},
        {"H:SaveToBinFile", HideForSave, bin},
        {"H:SaveToHTML", HideForSave, html},
        {"H:SaveToXLS", HideForSave, xls},
        {"H:SaveToASCII", HideForSave, ascii},
        {"H:FindAll", HideEveryOtherRow,
         [](TWorld& W, const std::string&) { FindAll(W, FindParams(fnDirectionLeftRight, fnIncludeHiddenRows)); }},
        {"H:ReplaceAll", HideEveryOtherRow,
         [](TWorld& W, const std::string&) {
             W.Grid->Replace(u"apple", u"APPLE", FindParams(fnDirectionLeftRight, fnIncludeHiddenRows));
         }},
        {"H:AutoSizeColumns", HideEveryOtherRow, autoSize},
        {"H:InsertCols", HideEveryOtherRow, insertCol},
        {"H:RemoveCols", HideEveryOtherRow, removeCol},
        {"H:MoveColumn", HideEveryOtherRow, moveCol},
        {"H:SelectAllCopy", HideEveryOtherRow, CopyAll},
        {"H:FilterApply", Then(HideEveryOtherRow, AddFilter), applyFilter},
        {"H:PrintPreviewPage1", HideEveryOtherRow, Preview},
        {"M:SaveToHTML", MergeRowPairs, html},
        {"M:SaveToXLS", MergeRowPairs, xls},
        {"M:SaveToDOC", MergeRowPairs, doc},
        {"M:SelectAllCopy", MergeRowPairs, CopyAll},
        {"M:PaintEnd", MergeRowPairs, PaintEnd},
        {"M:PrintPreviewPage1", MergeRowPairs, Preview},
        {"M:InsertCols", MergeRowPairs, insertCol},
        {"M:AutoSizeColumns", MergeRowPairs, autoSize},
        {"R:MergeColumnLongRun", nop, MergeLongRun},
        {"R:SplitLongRun", MergeLongRun, [](TWorld& W, const std::string&) { W.Grid->SplitColumnCells(3); }},
        {"R:PaintEndLongRun", MergeLongRun, PaintEnd},
        {"R:SaveToHTML", MergeLongRun, html},
        {"R:SelectAllCopy", MergeLongRun, CopyAll},
        {"R:PrintPreviewPage1", MergeLongRun, Preview},
        {"R:AutoSizeColumns", MergeLongRun, autoSize},
    };
}

// Generates the rows once per size, then runs each wanted operation at every size, building a new
// directory and world for each round. Rows are shared between rounds, and only the grids filled
// from them are changed.
void BM_Survey(benchmark::State& state)
{
    THarness harness;
    g_harness = &harness;
    RegisterOfficeServers();
    const auto sizes = Sizes();
    std::vector<std::vector<std::vector<String>>> rows;
    for (auto n : sizes) rows.push_back(bench::GeneratorRows(n));
    for (auto _ : state) {
        for (const TOp& op : Ops()) {
            if (!Wanted(op.Name)) continue;
            std::printf("%-22s", op.Name.c_str());
            // Shows the name before the work begins, so a slow operation can be told while it is
            // still running.
            std::fflush(stdout);
            double prev = 0;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                double best = 1e300;
                for (int round = 0; round < Rounds(); ++round) {
                    // Declared before the world, so the world is destroyed first and the directory
                    // outlasts the grid that used its files.
                    bench::TBenchDir dir("growth_survey");
                    TWorld world(rows[i]);
                    const std::string d = StringToUtf8(dir.File("x"));
                    op.Prepare(world, d);
                    best = std::min(best, bench::CpuMilliseconds([&] { op.Step(world, d); }));
                }
                // The first size has nothing to be compared with, and a time of 0 cannot be
                // divided by. With sizes four times apart, about x4 means growth in step with the
                // rows and about x16 growth with their square.
                if (prev > 0)
                    std::printf(" %8zu:%9.1fms (x%.1f)", sizes[i], best, best / prev);
                else
                    std::printf(" %8zu:%9.1fms", sizes[i], best);
                std::fflush(stdout);
                prev = best;
            }
            std::printf("\n");
        }
    }
}
// One iteration prints the table once. The time the library itself reports covers the whole
// survey, preparation included, so the figures to read are the printed lines.
BENCHMARK(BM_Survey)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
