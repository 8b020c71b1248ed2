// Fuzz target: the grid's nine drop-down editors opened on a cell of outside text and committed
// unchanged. Nothing may crash or be raised, and a second round on what the first stored stores
// the same text again. The cell is a plain one, a data-image cell (its number is the text), a
// picture-list cell or a shape, so that the colour and image pickers read the text as they do.
#include "fuzz/editor_rounds.h"

#include "dropdown/grid_drop_down_cell_editors.h"
#include "dropdown/grid_drop_down_editors.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/forms.h"

namespace {

using namespace gw;

// The cells of the four kinds: plain, data image, picture list, shape.
constexpr TPoint kCells[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};

struct TWorld {
    THarness Harness;
    TForm* Form = new TForm(Application);
    TExtStringGrid* Grid = nullptr;
    TEditorType Type = edNormal;
    TWorld()
    {
        TExtStringGrid::StartUp();
        RegisterGridDropDownEditors();
        Form->SetBounds(0, 0, 400, 300);
        auto* images = new TCustomImageList(Form);
        images->SetWidth(16);
        images->SetHeight(16);
        for (Integer i = 0; i < 3; ++i) {
            TBitmap b(16, 16);
            b.Canvas()->Brush()->SetColor(TColor(0x204080 * (i + 1)));
            b.Canvas()->FillRect(Rect(0, 0, 16, 16));
            images->Add(&b, nullptr);
        }
        Grid = new TExtStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 380, 280);
        Grid->SetColCount(3);
        Grid->SetRowCount(3);
        Grid->SetOptions(Grid->Options() | goEditing);
        Grid->GridImages = images;
        Grid->OnGetEditorType = [this](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = Type; };
        Grid->AddDataImage(kCells[1].X, kCells[1].Y, 0, haLeft, vaTop);
        Grid->AddImageIdx(kCells[2].X, kCells[2].Y, 1, haLeft, vaTop);
        Grid->AddShape(kCells[3].X, kCells[3].Y, csRectangle, clBlue, clBlack, haCenter, vaCenter);
        for (const char16_t* item : {u"Apple", u"Banana", u"Cherry"}) {
            GridEditors::DetailPickerDropDown(*Grid)->Items()->Add()->SetCaption(item);
            GridEditors::GridDropDown(*Grid)->Items()->Add()->Text()->Add(item);
            GridEditors::ExtGridDropDown(*Grid)->Items()->Add()->Text()->Add(item);
        }
        Form->Show();
        Grid->SetFocus();
        Grid->FocusCell(1, 1);
        Harness.ProcessMessages();
    }
};

TWorld& World()
{
    static TWorld world;
    return world;
}

}  // namespace

// The first byte: the editor type (modulo 9) and, above it, the kind of cell.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    TWorld& w = World();
    w.Type = static_cast<TEditorType>(edTrackbarDropDown + data[0] % 9);
    const TPoint cell = kCells[(data[0] / 9) % 4];
    const gw::String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 1, size - 1));
    w.Grid->FocusCell(cell.X, cell.Y);
    gw::fuzz::CheckUnchangedCommits(w.Harness, *w.Grid, cell.X, cell.Y, text);
    return 0;
}
