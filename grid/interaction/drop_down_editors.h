// The seam through which dropdown/ lends the grid its drop-down in-place editors, by editor type.
#pragma once

#include "grid/foundation/theme_style.h"
#include "platform/graphics/colour.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <functional>

namespace gw {

class TWinControl;
class TExtStringGrid;
class THeaderAppearance;
class TFooterAppearance;
class TCustomImageList;

// The grid's in-place editor kinds. Declared here without its values so that the seam does not
// wait for the cell store, whose header completes it (edNormal = 0 .. edMaskEditBtn = 42) with
// the same underlying type.
enum TEditorType : uint8_t;

// What the grid reads of a cell for the drop-down editor that opens on it.
struct TDropDownCellValue {
    // The cell's edit text.
    String Text;
    // The colour the colour picker starts from: the shape's for a shape cell, else the cell's.
    TColor Colour = clNone;
    // A picture-list or data-image cell: the image picker starts from ImageIndex in Images.
    bool HasImage = false;
    Integer ImageIndex = -1;
    TCustomImageList* Images = nullptr;
};

// What a drop-down editor gives back when the grid closes it.
struct TDropDownEditorValue {
    // The text to store (the colour's text for the colour picker).
    String Text;
    // The colour picker's colour, the image picker's image index.
    TColor Colour = clNone;
    Integer ImageIndex = -1;
};

// A drop-down editor as the grid's edit dispatcher drives it; implemented in dropdown/.
class IGridDropDownEditor {
public:
    virtual ~IGridDropDownEditor() = default;
    virtual TWinControl& Control() = 0;
    // The pop-up's header and footer bars copied from the grid's.
    virtual void TakeBars(const THeaderAppearance& Header, const TFooterAppearance& Footer) = 0;
    virtual void SetEditorStyle(TZEQStyle AStyle) = 0;
    virtual void SetEditorTones(const TColorTones& ATones) = 0;
    // The pop-up's header and footer button clicks, by button index.
    virtual void SetBarRelays(std::function<void(Integer ButtonIndex)> Header,
                              std::function<void(Integer ButtonIndex)> Footer) = 0;
    // Before the application's OnGetEditorProp: the grid pickers take the cell's colour and the
    // text editor there already. After it: the grid pickers bring their lists up to date.
    virtual void BeforeEditorProp(TColor /*CellColour*/) {}
    virtual void AfterEditorProp() {}
    // Over its cell the editor draws no border of its own: the cell's lines frame it.
    virtual void DropBorder() = 0;
    virtual void LoadValue(const TDropDownCellValue& Value) = 0;
    virtual TDropDownEditorValue TakeValue() = 0;
    // The colour and image pickers keep their own colour.
    virtual bool TakesCellColour() const { return true; }
    virtual void DropDown() = 0;
    virtual bool PopUpOpen() const = 0;
    // Closes the pop-up, its choice taken or (Cancel) dropped.
    virtual void ClosePopUp(bool Cancel) = 0;
    // After the direct drop of an opening (the memo collapses its selection to the start).
    virtual void AfterDirectDrop() {}
};

// Makes the drop-down editor of one kind for a grid: owned by the grid and a child of it,
// hidden until the grid shows it, styled and coloured as the grid is.
using TDropDownEditorFactory = std::function<IGridDropDownEditor*(TExtStringGrid& Grid)>;

// How it is used: dropdown/ registers a factory for each drop-down editor type it provides
// (RegisterGridDropDownEditors, called by the program at start and by the tests' main, never
// from a static initialiser, which the linker drops with an object file nobody references).
// The grid, asked to edit a cell of such a type, takes FindDropDownEditor(type) the first time,
// makes the editor with it and keeps it; without a factory the cell opens no editor.

// Registers Factory for Type; a later registration of the same type replaces the earlier one.
void RegisterDropDownEditor(TEditorType Type, TDropDownEditorFactory Factory);
// The factory registered for Type, nullptr when there is none.
const TDropDownEditorFactory* FindDropDownEditor(TEditorType Type);

}  // namespace gw
