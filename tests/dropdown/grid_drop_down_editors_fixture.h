// A string grid with a column per drop-down editor type (column c edits with type 30 + c), on a
// shown form, its editing events written to the harness's log.
#pragma once

#include "dropdown/grid_drop_down_cell_editors.h"
#include "dropdown/grid_drop_down_editors.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tests/support/square_images.h"

#include <gtest/gtest.h>

namespace gw::test {

inline std::string Utf8(const String& S) { return StringToUtf8(S); }

// The column of each drop-down type.
inline Integer ColumnOf(TEditorType Type) { return Integer(Type) - Integer(edTrackbarDropDown); }

class GridDropDownEditorsTest : public ::testing::Test {
protected:
    static constexpr Integer Columns = 9;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(50, 50, 900, 420);
        images = SquareImages(form, 4);
        grid = new TExtStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(10, 10, 880, 300);
        grid->SetColCount(Columns);
        grid->SetRowCount(5);
        grid->SetFixedCols(0);
        for (Integer c = 0; c < Columns; ++c) grid->SetColWidths(c, 95);
        grid->SetOptions(grid->Options() | goEditing);
        grid->GridImages = images;
        grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            AEditor = static_cast<TEditorType>(edTrackbarDropDown + ACol);
        };
        const char16_t* texts[Columns] = {u"42", u"abc", u"12", u"10:30:15", u"Beta", u"Banana", u"", u"", u"Banana"};
        for (Integer c = 0; c < Columns; ++c) grid->SetCellEx(c, 1, texts[c]);
        grid->SetColors(ColumnOf(edColorPickerDropDown), 1, clRed);
        grid->AddImageIdx(ColumnOf(edImagePickerDropDown), 1, 2, haLeft, vaTop);
        next = new TButton(form);
        next->SetParent(form);
        next->SetBounds(10, 330, 100, 28);
        form->Show();
        grid->SetFocus();
        grid->FocusCell(0, 1);
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }

    // The application's part, as OnGetEditorProp would do it: the lists the pickers offer.
    void FillLists()
    {
        for (const char16_t* caption : {u"Alpha", u"Beta", u"Gamma"})
            GridEditors::DetailPickerDropDown(*grid)->Items()->Add()->SetCaption(caption);
        TGridGridDropDown& list = *GridEditors::GridDropDown(*grid);
        TGridExtGridDropDown& ext = *GridEditors::ExtGridDropDown(*grid);
        list.Columns()->Add();
        ext.Columns()->Add();
        for (const char16_t* fruit : {u"Apple", u"Banana", u"Cherry"}) {
            list.Items()->Add()->Text()->Add(fruit);
            ext.Items()->Add()->Text()->Add(fruit);
        }
    }

    // Opens the editor of a cell as a program does (the current cell, then ShowInplaceEdit).
    IGridDropDownEditor& Open(TEditorType Type, Integer ARow = 1)
    {
        grid->FocusCell(ColumnOf(Type), ARow);
        grid->ShowInplaceEdit();
        h.ProcessMessages();
        if (!grid->ExistingDropDownEditor(Type)) throw std::runtime_error("the cell opened no drop-down editor");
        return *grid->ExistingDropDownEditor(Type);
    }
    TExtCustomDropDown& Control(TEditorType Type)
    {
        if (!grid->ExistingDropDownEditor(Type)) throw std::runtime_error("no editor made for the type");
        return dynamic_cast<TExtCustomDropDown&>(grid->ExistingDropDownEditor(Type)->Control());
    }
    // Where an editor sits over a cell: the cell less its right and bottom grid line.
    TRect CellEditorRect(Integer ACol, Integer ARow) const
    {
        TRect r = grid->CellRect(ACol, ARow);
        --r.Right;
        --r.Bottom;
        return r;
    }
    std::string Cell(TEditorType Type, Integer ARow = 1) { return Utf8(grid->GetCellEx(ColumnOf(Type), ARow)); }

    THarness h;
    TForm* form = nullptr;
    TCustomImageList* images = nullptr;
    TExtStringGrid* grid = nullptr;
    TButton* next = nullptr;
};

}  // namespace gw::test
