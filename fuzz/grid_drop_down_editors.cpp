// Fuzz target: the grid's nine drop-down editors opened on a cell of outside text and committed
// unchanged. Nothing may crash or be raised, and a second round on what the first stored stores
// the same text again.
#include "fuzz/editor_rounds.h"

#include "dropdown/grid_drop_down_cell_editors.h"
#include "dropdown/grid_drop_down_editors.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"

namespace {

using namespace gw;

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
        Grid = new TExtStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 380, 280);
        Grid->SetColCount(3);
        Grid->SetRowCount(3);
        Grid->SetOptions(Grid->Options() | goEditing);
        Grid->OnGetEditorType = [this](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = Type; };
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    TWorld& w = World();
    w.Type = static_cast<TEditorType>(edTrackbarDropDown + data[0] % 9);
    const gw::String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 1, size - 1));
    gw::fuzz::CheckUnchangedCommits(w.Harness, *w.Grid, 1, 1, text);
    return 0;
}
