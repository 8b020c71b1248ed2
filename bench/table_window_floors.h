// The floors a table window's showing, check and save are measured against, in the same run,
// for any window's file: reading the file into plain TStringTables, one GetCellEx and number-rule
// pass over the cells its check reads, and Write_Table_File of the same cells. A window's
// benchmark calls them from benchmarks of its own beside its showing, check and save
// (bench/tables_can_frames.cpp shows how); Bench_Show, Bench_Check and Bench_Save measure the
// window's own side.
#pragma once

#include "bench/bench_dir.h"
#include "core/table_file.h"
#include "core/table_number.h"
#include "platform/xml/xml_document.h"

#include "platform/ui/forms.h"

#include <benchmark/benchmark.h>

#include <functional>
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

// A showing's work (lists refilled, grids reset and filled from the file), repeated; Read says
// afterwards whether the file's last row reached its grid.
template <class Window>
void Bench_Show(benchmark::State& State, Window* Win, const std::function<bool()>& Read)
{
    for (auto _ : State) Win->OnShow(Win);
    if (!Read()) State.SkipWithError("the tables were not read");
}

// The window's check over the shown tables, repeated.
template <class Window>
void Bench_Check(benchmark::State& State, Window* Win)
{
    Win->OnShow(Win);
    for (auto _ : State)
        if (!Win->Controllo_dati()) State.SkipWithError("the tables did not pass");
}

// OK: the check, then the file written from the grids, repeated.
template <class Window>
void Bench_Save(benchmark::State& State, Window* Win)
{
    Win->OnShow(Win);
    for (auto _ : State) {
        Win->Btn_OKClick();
        Win->ModalResult = mrNone;
    }
}

}  // namespace gw::bench
