// Fuzz target: the string grid's paste of clipboard text (lines at CR, fields at tabs, quoted
// multi-line fields, wide-text fields) into a 5 x 6 grid, with the paste's switches: editing,
// growing by columns and rows, inserting rows, the smart fill, a pasted range or the whole grid,
// a hidden column and a fixed right column. The first byte holds the switches, the second the
// selection's corner, the rest (at most 4 KB) is the text. Nothing may raise; the grid grows no
// further than the text asks, a grid that does not edit takes nothing, a paste that leaves nothing
// to undo leaves the grid as it was, and the fixed right column keeps its place and texts.
#include "fuzz/fuzz_support.h"
#include "fuzz/grid_world.h"

#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "platform/runtime/exceptions.h"
#include "platform/ui/clipboard.h"

#include <algorithm>

namespace {

using namespace gw;
using gw::fuzz::Fail;

constexpr Integer kCols = 5;
constexpr Integer kRows = 6;

gw::fuzz::TGridWorld& World()
{
    static gw::fuzz::TGridWorld world;
    return world;
}

// The grid as it starts every run: 5 x 6, one fixed row and column, every cell named.
void Reset(TExtStringGrid& G)
{
    G.UnHideColumnsAll();
    G.SetFixedRightCols(0);
    G.SetColCount(kCols);
    G.SetRowCount(kRows);
    for (Integer r = 0; r < kRows; ++r)
        for (Integer c = 0; c < kCols; ++c) G.SetCellEx(c, r, u"c" + String(1, Char(u'0' + c)) + String(1, Char(u'0' + r)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    gw::fuzz::TGridWorld& w = World();
    TExtStringGrid& g = *w.Grid;
    Reset(g);
    const uint8_t switches = data[0];
    const String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 2, std::min<size_t>(size - 2, 4096)));
    const bool editing = switches & 1;
    g.SetOptions(editing ? g.Options() | goEditing : g.Options() & ~TGridOptions(goEditing));
    TNavigation& nav = *g.Navigation();
    nav.AllowClipboardColGrow = switches & 2;
    nav.AllowClipboardRowGrow = switches & 4;
    nav.ClipboardPasteAction = (switches & 8) ? paInsert : paReplace;
    nav.AllowSmartClipboard = switches & 16;
    nav.AllowClipboardAlways = false;
    if (switches & 128) g.HideColumn(2);
    const bool fixedRight = switches & 64;
    if (fixedRight) g.SetFixedRightCols(1);
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    const Integer left = std::min<Integer>(1 + (data[1] & 3), g.ColCount() - 1), top = 1 + ((data[1] >> 2) & 3);
    const TGridRect sel{left, top, std::min<Integer>(left + ((data[1] >> 4) & 1), g.ColCount() - 1),
                        std::min<Integer>(top + ((data[1] >> 5) & 1), kRows - 1)};
    g.SetSelection(sel);
    Clipboard()->SetAsText(text);
    const std::vector<String> before = gw::fuzz::GridCellTexts(g);
    const Integer colsBefore = g.ColCount();
    try {
        if (switches & 32)
            g.PasteFromClipboard();
        else
            g.PasteSelectionFromClipboard();
    } catch (const gw::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("the paste raised");
    }
    const bool wrote = undo.CanUndo();
    g.SetUndoRedo(nullptr);
    // The text's lines and widest line bound how far the grid may grow; a text without CRs has
    // its lines ended by LFs (those outside quoted fields: counting them all bounds it).
    const bool ownEnds = text.find(u'\r') != String::npos;
    const Integer lines = Integer(std::count(text.begin(), text.end(), ownEnds ? u'\r' : u'\n')) + 1;
    Integer widest = 1, fields = 1;
    for (Char c : text) {
        if (c == u'\r') fields = 1;
        if (c == u'\t') widest = std::max(widest, ++fields);
    }
    // A smart fill pastes the text again over the rest of the selection, and each of those
    // pastes may insert its lines anew.
    const Integer pastes = nav.AllowSmartClipboard ? (sel.Right - sel.Left + 1) * (sel.Bottom - sel.Top + 1) + 1 : 1;
    if (g.RowCount() > kRows + lines * pastes + 1) Fail("more rows than the text has lines");
    if (g.ColCount() > std::max(colsBefore, kCols + widest)) Fail("more columns than the text has fields");
    if (!editing && gw::fuzz::GridCellTexts(g) != before) Fail("a grid that does not edit took the paste");
    if (!wrote && (g.RowCount() != kRows || g.ColCount() != colsBefore || gw::fuzz::GridCellTexts(g) != before))
        Fail("a paste that wrote no cell changed the grid");
    // Its cells are fixed: each keeps its text, in the grid's last stored column. (Rows grown may
    // show what an earlier run left past the row count: more may be found, never fewer.)
    Integer kept = 0;
    for (Integer r = 0; fixedRight && r < g.RowCount(); ++r)
        kept += g.GetGridCell(g.TotalColCount() - 1, r).starts_with(u"c4") ? 1 : 0;
    if (fixedRight && kept < kRows) Fail("the fixed right column lost a text");
    return 0;
}
