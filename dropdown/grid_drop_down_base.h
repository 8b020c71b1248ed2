// TGridDropDownBase: what the grid drop-down and the multi-column drop-down share - the entry and
// its lookup texts, the header and line colours with their presets, the pop-up's size from its
// grid, and the edit's auto-completion, stepping and Enter, Esc and Backspace rules.
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/ext_drop_down.h"
#include "platform/grids/custom_grid.h"

namespace gw {

class TGridDropDownBase : public TExtCustomDropDown {
public:
    explicit TGridDropDownBase(TComponent* AOwner);
    String ClassName() const override { return u"TGridDropDownBase"; }

    // The current entry; the setter writes the entry's lookup text into the edit.
    Integer ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(Integer Value) = 0;
    // The column whose text goes into the edit and is searched while typing.
    Integer LookupColumn = 0;
    // The typed lookup compares exactly (true) or upper-cased (false).
    bool CaseSensitive = false;
    bool ColumnSizing = false;
    // Scale the column widths to the pop-up width.
    bool ColumnSizeWithDropDown = true;
    // The pop-up width follows the columns.
    bool DropDownAutoWidth = true;
    // The default row height of the pop-up grid and the unit of its height.
    Integer DropDownRowHeight = 22;
    Integer HeaderHeight = 25;
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* Value) { FHeaderFont->Assign(Value); }
    TColor LineColor = TColor(0xF1EDEB);
    TColor FixedLineColor = TColor(0xD1BBA4);
    // The text colour of the selected row.
    TColor SelectionTextColor = clBlack;
    // Enter acts as Tab (where there are items to look up).
    bool ReturnIsTab = false;
    // The case rule of the edit's auto-completion.
    bool MatchCase = false;
    // Stored only.
    bool MatchStart = true;
    // A row was chosen in the pop-up.
    TNotifyEvent OnSelect;

    // Nothing: the items are filled between BeginUpdate and EndUpdate, which rebuilds the lookup.
    void BeginUpdate() {}
    void EndUpdate() { UpdateLookupItems(); }
    // The LookupColumn text of every item, in item order (emptied with the last item).
    void UpdateLookupItems();
    const TStringList& LookupItems() const { return *FLookupItems; }
    const String& LookupEntry() const { return FLookupEntry; }
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    // Line colours by selection style, then the base's selection colours.
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    // The base's style, then the header, line and selection presets.
    void SetComponentStyle(TZEQStyle AStyle) override;

protected:
    // The items and columns of the descendant, and its pop-up grid (nullptr before it is made).
    virtual const ExtGridDropDown::TDropDownItems& EntryItems() const = 0;
    virtual const ExtGridDropDown::TDropDownColumns& EntryColumns() const = 0;
    virtual TCustomGrid* PopUpGrid() const = 0;
    // The number of entries the stepping operations step through.
    virtual Integer GetEntryCount() const { return EntryItems().Count(); }
    // The width the pop-up grid needs.
    virtual Integer NeededGridWidth() const = 0;
    // The Office 2010 styles have presets of their own.
    bool Office2010Presets = false;
    // Pixels the pop-up's height keeps beyond its whole rows.
    Integer HeightAllowance = 0;
    // PgUp, PgDn, End, Home and the arrows typed in the edit start the lookup anew.
    bool StepKeysClearLookup = false;

    void AdjustDropDownHeight(Integer& Height) override;
    void UpdateDropDownSize() override;
    void DropDownFormSizing() override;
    void HandleWheelDown() override;
    void HandleWheelUp() override;
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    // The cell editing of the pop-up grid takes Enter first (true: the key was taken).
    virtual bool EditingKeyDown(Word& /*Key*/, TShiftState /*Shift*/) { return false; }
    virtual void EditingKeyUp(Word /*Key*/, TShiftState /*Shift*/) {}
    // A wheel step the pop-up grid takes for itself does not also step the entry.
    virtual bool WheelOverGrid() const { return false; }

    void SizeColumnsToDropDown();
    // Writes the edit text without the auto-completion taking part (Direct: as it stands, else
    // through the base's SetText).
    void WriteText(const String& Value, bool Direct);
    // Backspace in the type-ahead: the typed letters less one, or the selection cut out.
    void LookupBackspace();
    // The entry and the text of an opening, which a cancelled close gives back.
    void RememberOpening();
    void RestoreOpening();
    String EditText() const { return TCustomMaskEdit::Text(); }

    Integer FItemIndex = -1;
    // The entry when the pop-up opened: what a cancelled close returns to.
    Integer FOldItemIndex = -1;
    // The typing state.
    String FLookupEntry;
    bool workmode = true;
    bool FItemChange = false;
    Integer FItemIdx = 0;
    Integer FItemSel = 0;
    // The text the control last set for an entry: a text that differs counts as modified.
    String FOldValue;

private:
    void Step(Integer Kind);
    // The entry a text names, as the lookup list finds it; the current entry where it shows that
    // text too (entries may share a lookup text), -1 where none does.
    Integer EntryOfText(const String& Text) const;

    std::unique_ptr<TFont> FHeaderFont = std::make_unique<TFont>();
    std::unique_ptr<TStringList> FLookupItems = std::make_unique<TStringList>();
    // True while the control writes the edit text itself: no auto-completion then.
    bool m_writing = false;
    String m_openText;
};

}  // namespace gw
