// A table window's showing, check and save measured against their floors in the same run, for
// any window's file: reading the file into plain TStringTables, one GetCellEx and number-rule
// pass over the cells its check reads, and Write_Table_File of the same cells. A window's
// benchmark declares its case and registers it (bench/tables_can_frames.cpp shows how).
#pragma once

#include "bench/bench_dir.h"
#include "core/table_file.h"
#include "core/table_number.h"
#include "platform/xml/xml_document.h"

#include "grid/foundation/base_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"
#include "tables/grid_cell_table.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::bench {

// The shape of one of a file's tables: columns (row number included) and data rows.
struct TTableShape {
    Integer Cols = 0;
    Integer Rows = 0;
};

// Floor of a showing: the file read into plain tables of the window's shapes.
inline void Floor_Read_File(benchmark::State& State, const TTableFileLayout& Layout, const String& File,
                            const std::vector<TTableShape>& Shapes)
{
    std::vector<TStringTable> tables;
    std::vector<TCellTable*> pointers;
    tables.reserve(Shapes.size());
    for (const TTableShape& shape : Shapes) pointers.push_back(&tables.emplace_back(shape.Cols, shape.Rows + 1));
    TXMLDocument doc;
    for (auto _ : State) {
        Read_Table_File(doc, File, Layout, pointers);
        benchmark::DoNotOptimize(tables.front().GetCellEx(1, 1));
    }
}

// Floor of a check: every row of each table, the given columns read with GetCellEx through the
// same cell interface the check reads (the window's grid) and taken through the number rule.
inline void Floor_Number_Pass(benchmark::State& State, const std::vector<const TCellTable*>& Tables,
                              const std::vector<std::vector<Integer>>& Columns)
{
    for (auto _ : State) {
        Integer sum = 0;
        for (std::size_t t = 0; t < Tables.size(); ++t)
            for (Integer row = 1; row < Tables[t]->RowCount(); ++row)
                for (Integer col : Columns[t]) sum += Table_Number(Tables[t]->GetCellEx(col, row));
        benchmark::DoNotOptimize(sum);
    }
}

// Floor of a save: the same cells written by the table-file helper from plain tables.
inline void Floor_Write_File(benchmark::State& State, const TTableFileLayout& Layout, const String& File,
                             const std::vector<const TCellTable*>& Tables)
{
    TXMLDocument doc;
    for (auto _ : State) Write_Table_File(doc, File, Layout, Tables);
}

// What one table window's benchmarks declare: its file's full tables, how the window is opened
// on that file, its grids, the cells its check reads and how a showing is seen to have read the
// file's last row. Register_Window_Benches then registers the six benchmarks: each floor beside
// the window's own showing, check and save.
template <class Window>
struct TWindowBenchCase {
    std::string Folder;
    std::string File_Name;
    const TTableFileLayout* Layout = nullptr;
    std::function<std::vector<TStringTable>()> Full_Tables;
    std::vector<TTableShape> Shapes;
    // Points the program at the file (and whatever else the window reads) and creates the forms.
    std::function<Window*(const TBenchDir& Dir, const String& File)> Open;
    std::function<std::vector<TBaseGrid*>(Window&)> Grids;
    std::vector<std::vector<Integer>> Checked;
    std::function<bool(Window&)> Read;
};

// The window on the headless back end, shown once, its file holding the full tables.
template <class Window>
struct TWindowFixture {
    THarness h;
    TBenchDir dir;
    std::vector<TStringTable> tables;
    String file;
    Window* win = nullptr;

    explicit TWindowFixture(const TWindowBenchCase<Window>& Case)
        : dir(Case.Folder), tables(Case.Full_Tables()), file(dir.File(Case.File_Name))
    {
        TXMLDocument doc;
        Write_Table_File(doc, file, *Case.Layout, Tables());
        win = Case.Open(dir, file);
        win->Show();
        h.ProcessMessages();
    }
    std::vector<const TCellTable*> Tables() const
    {
        std::vector<const TCellTable*> pointers;
        for (const TStringTable& table : tables) pointers.push_back(&table);
        return pointers;
    }
};

template <class Window>
void Register_Window_Benches(TWindowBenchCase<Window> Case)
{
    using TFixture = TWindowFixture<Window>;
    const auto c = std::make_shared<const TWindowBenchCase<Window>>(std::move(Case));
    const auto add = [](const char* Name, std::function<void(benchmark::State&)> Body) {
        benchmark::RegisterBenchmark(Name, std::move(Body))->Unit(benchmark::kMillisecond);
    };
    add("BM_Floor_ReadFile", [c](benchmark::State& State) {
        TFixture b(*c);
        Floor_Read_File(State, *c->Layout, b.file, c->Shapes);
    });
    // A showing's work: lists refilled, grids reset and filled from the file.
    add("BM_Show", [c](benchmark::State& State) {
        TFixture b(*c);
        for (auto _ : State) b.win->OnShow(b.win);
        if (!c->Read(*b.win)) State.SkipWithError("the tables were not read");
    });
    add("BM_Floor_NumberPass", [c](benchmark::State& State) {
        TFixture b(*c);
        b.win->OnShow(b.win);
        std::deque<TGridCellTable> grids;
        std::vector<const TCellTable*> pointers;
        for (TBaseGrid* grid : c->Grids(*b.win)) pointers.push_back(&grids.emplace_back(*grid));
        Floor_Number_Pass(State, pointers, c->Checked);
    });
    add("BM_Check", [c](benchmark::State& State) {
        TFixture b(*c);
        b.win->OnShow(b.win);
        for (auto _ : State)
            if (!b.win->Controllo_dati()) State.SkipWithError("the tables did not pass");
    });
    add("BM_Floor_WriteFile", [c](benchmark::State& State) {
        TFixture b(*c);
        Floor_Write_File(State, *c->Layout, b.dir.File("floor.xml"), b.Tables());
    });
    // OK: the check, then the file written from the grids.
    add("BM_Save", [c](benchmark::State& State) {
        TFixture b(*c);
        b.win->OnShow(b.win);
        for (auto _ : State) {
            b.win->Btn_OKClick();
            b.win->ModalResult = mrNone;
        }
    });
}

}  // namespace gw::bench
