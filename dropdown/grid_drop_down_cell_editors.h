// The drop-down in-place editors of the string grid: nine thin descendants of the drop-down
// controls that edit a cell, and the grid's typed getters over them.
#pragma once

#include "dropdown/ext_calculator_drop_down.h"
#include "dropdown/ext_color_picker_drop_down.h"
#include "dropdown/ext_detail_drop_down.h"
#include "dropdown/ext_grid_drop_down.h"
#include "dropdown/ext_image_picker_drop_down.h"
#include "dropdown/ext_memo_drop_down.h"
#include "dropdown/ext_multi_column_drop_down.h"
#include "dropdown/ext_time_picker_drop_down.h"
#include "dropdown/ext_track_bar_drop_down.h"
#include "grid/interaction/drop_down_editors.h"

namespace gw {

// What the nine editors add to their control: the grid, the editing keys turned into the grid's
// commit, cancel and moves, the grid's events, the end of the edit when the focus leaves, and
// the grid dispatcher's side (IGridDropDownEditor).
template <class TBase>
class TGridDropDownEditor : public TBase, public IGridDropDownEditor {
public:
    explicit TGridDropDownEditor(TComponent* AOwner, const String& Name);
    // The grid that owns the editor.
    TExtStringGrid* FGrid = nullptr;

    void Dispatch(TMessage& Message) override;

    TWinControl& Control() override { return *this; }
    void TakeBars(const THeaderAppearance& Header, const TFooterAppearance& Footer) override;
    void SetEditorStyle(TZEQStyle AStyle) override { TBase::SetComponentStyle(AStyle); }
    void SetEditorTones(const TColorTones& ATones) override { TBase::SetColorTones(ATones); }
    void SetBarRelays(std::function<void(Integer)> Header, std::function<void(Integer)> Footer) override;
    void DropBorder() override { TBase::SetBorderStyle(bsNone); }
    // The editor's text; nothing where the editor's mask shows nothing typed (its separators and
    // blanks are no value of the cell). What a commit validates, so that it is what the close stores.
    TDropDownEditorValue TakeValue() override;
    void DropDown() override { TBase::ShowDropDown(); }
    bool PopUpOpen() const override { return TBase::DroppedDown(); }
    void ClosePopUp(bool Cancel) override { TBase::HideDropDown(Cancel); }

protected:
    void Change() override;
    void KeyPress(Char& Key) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoExit() override;
    void BeforeDropDown() override;

    // The keys the editor claims from the dialog manager beyond Tab.
    virtual bool ClaimsEnterAndEsc() const { return false; }
    // A click that opened the editor puts the caret under the pointer.
    virtual bool CaretUnderClick() const { return false; }
    // Whether the editor acts on Key itself (open: whether the pop-up shows).
    virtual bool HandlesKey(Word Key, TShiftState Shift) const;
    // Before a commit: the calculator completes its pending calculation.
    virtual void BeforeCommit() {}
    // Enter in the open pop-up: the pickers take the item under the pointer or the wheel's mark,
    // as Enter does in the pop-up of the control alone.
    virtual void TakeHotChoice() {}

private:
    void WantSpecialKey(TMessage& Message);
    void EditingKeyFirst(TMessage& Message);
    void FocusGained(TMessage& Message);
    // Steps 3 and 4 of a key: false when the key handling ends there.
    bool CommitKey(Word& Key);
    bool TabKey(Word& Key, TShiftState Shift);

    // Whether the control's own pop-up asks for Tab (the calculator's closes on it).
    bool m_popUpWantsTab = false;
};

class TGridTrackbarDropDown : public TGridDropDownEditor<TExtTrackBarDropDown> {
public:
    explicit TGridTrackbarDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridTrackbarDropDown"; }
    void DoChange() {}
    void LoadValue(const TDropDownCellValue& Value) override;
    // A number typed outside the range goes into the cell as the position it settles to.
    TDropDownEditorValue TakeValue() override;

protected:
    bool ClaimsEnterAndEsc() const override { return true; }
    bool CaretUnderClick() const override { return true; }
};

class TGridMemoDropDown : public TGridDropDownEditor<TExtMemoDropDown> {
public:
    explicit TGridMemoDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridMemoDropDown"; }
    void LoadValue(const TDropDownCellValue& Value) override;
    // The memo's lines, every one followed by a line break.
    TDropDownEditorValue TakeValue() override;
    void AfterDirectDrop() override;

protected:
    bool CaretUnderClick() const override { return true; }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TExtCalculatorDropdown> {
public:
    explicit TGridCalculatorDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridCalculatorDropDown"; }
    // Each cell's edit is a calculation of its own.
    void LoadValue(const TDropDownCellValue& Value) override;
    // However the edit ends, the cell takes the result of a pending calculation.
    TDropDownEditorValue TakeValue() override;

protected:
    bool CaretUnderClick() const override { return true; }
    void BeforeCommit() override { CalcResult(); }
    // The grid hears the digit that begins a new number, as it hears every other typed one.
    void NewNumberKeyPress(Char& Key) override
    {
        if (FGrid->OnKeyPress) FGrid->OnKeyPress(this, Key);
    }
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TExtTimePickerDropDown> {
public:
    explicit TGridTimepickerDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridTimepickerDropDown"; }
    void LoadValue(const TDropDownCellValue& Value) override;
};

class TGridDetailPickerDropDown : public TGridDropDownEditor<TExtDetailDropDown> {
public:
    explicit TGridDetailPickerDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridDetailPickerDropDown"; }
    void LoadValue(const TDropDownCellValue& Value) override;
};

class TGridGridDropDown : public TGridDropDownEditor<TExtMultiColumnDropDown> {
public:
    explicit TGridGridDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridGridDropDown"; }
    void BeforeEditorProp(TColor CellColour) override;
    void AfterEditorProp() override;
    void LoadValue(const TDropDownCellValue& Value) override;
    bool TakesCellColour() const override { return false; }
};

class TGridColorDropDown : public TGridDropDownEditor<TExtColorPickerDropDown> {
public:
    explicit TGridColorDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridColorDropDown"; }
    void LoadValue(const TDropDownCellValue& Value) override;
    TDropDownEditorValue TakeValue() override;
    bool TakesCellColour() const override { return false; }

protected:
    bool ClaimsEnterAndEsc() const override { return true; }
    bool HandlesKey(Word Key, TShiftState Shift) const override;
    void TakeHotChoice() override { ChooseHotItem(); }
};

class TGridImageDropDown : public TGridDropDownEditor<TExtImagePickerDropDown> {
public:
    explicit TGridImageDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridImageDropDown"; }
    void LoadValue(const TDropDownCellValue& Value) override;
    TDropDownEditorValue TakeValue() override;
    bool TakesCellColour() const override { return false; }

protected:
    void TakeHotChoice() override { ChooseHotItem(); }
};

class TGridExtGridDropDown : public TGridDropDownEditor<TCustomExtGridDropDown> {
public:
    explicit TGridExtGridDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TGridExtGridDropDown"; }
    // The pop-up's inner grid.
    TExtStringGrid* Grid() const { return GetGrid(); }
    void BeforeEditorProp(TColor CellColour) override;
    void AfterEditorProp() override;
    void LoadValue(const TDropDownCellValue& Value) override;
    bool TakesCellColour() const override { return false; }

protected:
    // Enter in the open grid takes the row it marks, as Enter in the grid of the control alone.
    void TakeHotChoice() override;
};

// The grid's typed getters: each editor made on first use (hidden, styled as the grid), then
// the same one; nullptr when the program registered none.
namespace GridEditors {
TGridTrackbarDropDown* TrackbarDropDown(TExtStringGrid& Grid);
TGridMemoDropDown* MemoDropDown(TExtStringGrid& Grid);
TGridCalculatorDropDown* CalculatorDropDown(TExtStringGrid& Grid);
TGridTimepickerDropDown* TimePickerDropDown(TExtStringGrid& Grid);
TGridDetailPickerDropDown* DetailPickerDropDown(TExtStringGrid& Grid);
TGridGridDropDown* GridDropDown(TExtStringGrid& Grid);
TGridColorDropDown* ColorPickerDropDown(TExtStringGrid& Grid);
TGridImageDropDown* ImagePickerDropDown(TExtStringGrid& Grid);
TGridExtGridDropDown* ExtGridDropDown(TExtStringGrid& Grid);
}  // namespace GridEditors

}  // namespace gw
