// A second instance of the program for the drag tests between programs: a window of its own
// holding a string grid that takes drops and starts drags as the program's grids do, on the GTK
// back end, and writes its cells to a log whenever they change.
//   grid_peer LOG X Y [COL,ROW=TEXT ...] [select=LEFT,TOP,RIGHT,BOTTOM]
// Log lines: "cell COL ROW X Y" (the screen centre of each cell of columns 1..4, rows 1..5),
// "ready", then "cells A|B|C|D/..." (columns 1..4 of rows 1..5) at first and after each change.
#include "grid/foundation/navigation.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/timer.h"

#include <cstdlib>
#include <fstream>
#include <string>

// GTK keeps blocks for the life of the program, and the tests end this one with a signal.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace gw;

std::string Cells(TExtStringGrid& Grid)
{
    std::string all;
    for (Integer r = 1; r <= 5; ++r) {
        for (Integer c = 1; c <= 4; ++c) all += (c > 1 ? "|" : "") + StringToUtf8(Grid.GetCellEx(c, r));
        all += r < 5 ? "/" : "";
    }
    return all;
}

// "COL,ROW=TEXT" into the grid, "select=L,T,R,B" as its selection.
void Apply(TExtStringGrid& Grid, const std::string& Arg)
{
    const size_t eq = Arg.find('=');
    if (eq == std::string::npos) return;
    const std::string key = Arg.substr(0, eq), value = Arg.substr(eq + 1);
    if (key == "select") {
        Integer n[4] = {};
        std::size_t at = 0;
        for (Integer& v : n) {
            v = std::atoi(value.c_str() + at);
            at = value.find(',', at);
            at = at == std::string::npos ? value.size() : at + 1;
        }
        Grid.SetSelection({n[0], n[1], n[2], n[3]});
        return;
    }
    const size_t comma = key.find(',');
    if (comma == std::string::npos) return;
    Grid.SetCellEx(std::atoi(key.c_str()), std::atoi(key.c_str() + comma + 1), Utf8ToString(value));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    std::ofstream log(argv[1]);
    if (!log) return 2;
    TGtkBackend display;
    InitializeUI();
    TExtStringGrid::StartUp();
    auto* form = new TForm(Application);
    form->SetCaption(u"grid peer");
    form->SetBounds(std::atoi(argv[2]), std::atoi(argv[3]), 440, 340);
    auto* grid = new TExtStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 420, 320);
    grid->SetColCount(5);
    grid->SetRowCount(6);
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->Navigation()->AllowClipboardAlways = true;
    grid->Navigation()->AllowFmtClipboard = true;
    grid->DragDropSettings()->OleDropSource = true;
    grid->DragDropSettings()->SetOleDropTarget(true);
    for (int i = 4; i < argc; ++i) Apply(*grid, argv[i]);
    auto* watch = new TTimer(form);
    std::string logged;
    watch->SetInterval(50);
    watch->OnTimer = [&](TObject*) {
        const std::string now = Cells(*grid);
        if (now == logged) return;
        logged = now;
        log << "cells " << now << std::endl;
    };
    form->Show();
    Application->ProcessMessages();
    for (Integer r = 1; r <= 5; ++r)
        for (Integer c = 1; c <= 4; ++c) {
            const TRect cell = grid->CellRect(c, r);
            const TPoint at = grid->ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
            log << "cell " << c << ' ' << r << ' ' << at.X << ' ' << at.Y << std::endl;
        }
    log << "ready" << std::endl;
    Application->Run();
    return 0;
}
