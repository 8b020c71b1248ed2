// The colour picker drop-down: its four pop-up styles, the colour text, the edit's colour box and
// the keys and wheel of the list and palette styles.
#include "dropdown/ext_color_picker_drop_down.h"

#include "platform/graphics/web_colours.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"
#include "platform/ui/system_metrics.h"

#include <utility>

namespace gw {

namespace {

// Values hold red in the lowest byte and blue in the third, so Maroon is 0x000080 and Navy is
// 0x800000, the reverse of the HTML order.
struct TNamedColor {
    const char16_t* Caption;
    uint32_t Value;
};
constexpr TNamedColor kDefaultColors[] = {
    {u"Black", 0x000000}, {u"Maroon", 0x000080}, {u"Green", 0x008000},  {u"Olive", 0x008080},
    {u"Navy", 0x800000},  {u"Purple", 0x800080}, {u"Teal", 0x808000},   {u"Gray", 0x808080},
    {u"Silver", 0xC0C0C0}, {u"Red", 0x0000FF},   {u"Lime", 0x00FF00},   {u"Yellow", 0x00FFFF},
    {u"Blue", 0xFF0000},  {u"Fuchsia", 0xFF00FF}, {u"Aqua", 0xFFFF00},  {u"White", 0xFFFFFF},
};

// "#RRGGBB" of an RGB value.
String HtmlColor(TColor RGB)
{
    // Red is the low byte, so the bytes are written from low to high: 0x000080 becomes "#800000".
    // Two digits per byte keep the leading zeros.
    const uint32_t C = uint32_t(RGB);
    return u"#" + IntToHex(Integer(C & 0xFF), 2) + IntToHex(Integer((C >> 8) & 0xFF), 2) +
           IntToHex(Integer((C >> 16) & 0xFF), 2);
}

}  // namespace

// --- the colour items ------------------------------------------------------------------------------

void TColorItem::Assign(TPersistent* Source)
{
    // A source that is no TColorItem is left to the base class. The colour goes through SetColor,
    // so Changed runs only if it differs, while Hint is set directly without a Changed call of its
    // own.
    auto* From = dynamic_cast<TColorItem*>(Source);
    if (!From) return TCaptionedItem::Assign(Source);
    AssignCaption(*From);
    SetColor(From->Color());
    Hint = From->Hint;
}

void TColorItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

// --- the drop-down ---------------------------------------------------------------------------------

TExtColorPickerDropDown::TExtColorPickerDropDown(TComponent* AOwner)
    : TExtSelectorDropDown(AOwner), FColors(std::make_unique<TColorItems>(this))
{
    // Within a constructor this virtual call reaches this class's version, not an override further
    // down. It also makes the control of the initial selection style if the pop-up exists by then.
    CreateDropDownForm();
    SetDropDownHeight(200);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetCursor(crArrow);
}

TExtColorPickerDropDown::~TExtColorPickerDropDown() = default;

// Only the key-down message is taken out here. KeyDownMessage hands it on to the base class
// itself, in between its own two steps.
void TExtColorPickerDropDown::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN: KeyDownMessage(Message); return;
    default: TExtSelectorDropDown::Dispatch(Message);
    }
}

// Appends to the items without clearing them, so a second call adds the same sixteen colours
// again. SetSelectedColor then finds the first of two equal ones.
void TExtColorPickerDropDown::AddDefaultColors()
{
    for (const TNamedColor& C : kDefaultColors) {
        TColorItem* I = FColors->Add();
        I->SetCaption(C.Caption);
        I->SetColor(TColor(C.Value));
    }
}

void TExtColorPickerDropDown::RepaintEdit()
{
    // Without a window handle there is nothing on the screen to repaint; the first painting shows
    // the current state anyway.
    if (HandleAllocated()) Invalidate();
}

// An index past the end is ignored. A negative index drops the item but keeps the selected colour.
// OnSelect fires even when the index stays the same, and it comes last because its handler may
// free the control.
void TExtColorPickerDropDown::SetItemIndex(Integer Value)
{
    if (Value >= FColors->Count()) return;
    FItemIndex = Value;
    if (Value >= 0) FSelectedColor = FColors->GetItem(Value)->Color();
    RepaintEdit();
    if (OnSelect) OnSelect(this);
}

// Selects a colour and the first item that has it: with the default colours, 0x0000FF gives item
// 9, "Red". A match fires OnSelect through SetItemIndex; a colour found in no item changes
// silently, and so does nothing at all when the colour is already selected.
void TExtColorPickerDropDown::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    for (Integer i = 0; i < FColors->Count(); ++i)
        if (FColors->GetItem(i)->Color() == Value) {
            SetItemIndex(i);
            return;
        }
    // No item has it: no other colour's caption stays beside it.
    FItemIndex = -1;
    RepaintEdit();
}

void TExtColorPickerDropDown::SetShowText(bool Value)
{
    FShowText = Value;
    RepaintEdit();
}

String TExtColorPickerDropDown::FormatColorValue() const
{
    // In the list style the caption of the chosen item wins over ColorValueText, which counts only
    // for the other styles or when no item is chosen.
    if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors->Count())
        return FColors->GetItem(FItemIndex)->Caption();
    const TColor RGB = ColorToRGB(FSelectedColor);
    const uint32_t C = uint32_t(RGB);
    switch (ColorValueText) {
    case cvtNone: return {};
    case cvtHex: {
        // This writes the stored value, not the resolved RGB one, and in stored byte order: red is
        // "0000FF" here but "#FF0000" as HTML. A value above 0xFFFFFF, such as a system colour
        // with its high bits set, needs all eight digits.
        const uint32_t Stored = uint32_t(FSelectedColor);
        return IntToHex(Integer(Stored), Stored > 0xFFFFFF ? 8 : 6);
    }
    case cvtWebName: {
        // A colour without a web name is written in HTML form instead, so this case does not give
        // an empty text.
        const String Name = WebColorName(RGB);
        return Name.empty() ? HtmlColor(RGB) : Name;
    }
    case cvtRGB:
        return Format(u"Red:%d,Green:%d,Blue:%d",
                      {Integer(C & 0xFF), Integer((C >> 8) & 0xFF), Integer((C >> 16) & 0xFF)});
    case cvtHTML: return HtmlColor(RGB);
    }
    return {};
}

// --- the pop-up controls ------------------------------------------------------------------------------

void TExtColorPickerDropDown::CreateDropDownForm()
{
    TExtSelectorDropDown::CreateDropDownForm();
    CreateStyleControl();
}

// Makes the current style's control when it is first needed and makes it the pop-up's control. It
// runs when the pop-up is created, at every opening and at a style change, so a control made
// earlier must be reused, not made again.
void TExtColorPickerDropDown::CreateStyleControl()
{
    if (!FDropDownForm) return;
    auto Place = [this](TControl* C) {
        C->SetParent(FDropDownForm);
        C->SetBounds(0, 0, C->Width(), C->Height());
    };
    TControl* Control = nullptr;
    switch (FColorSelectionStyle) {
    case csList:
        CreateItemSelector(stColor);
        return;
    case csDiscrete:
        // The default colours are filled in only when the palette is made; later openings keep the
        // boxes it has.
        if (!FColorSelector) {
            FColorSelector = new TCustomColorSelector(this);
            Place(FColorSelector);
            FColorSelector->FillDefaultColors();
            FColorSelector->ArrangeItems();
        }
        Control = FColorSelector;
        break;
    case csColorCube:
        if (!FColorCubePanel) Place(FColorCubePanel = new TExtColorCubePanel(this));
        Control = FColorCubePanel;
        break;
    case csSpectrum:
        if (!FSpectrumPanel) Place(FSpectrumPanel = new TExtColorSpectrumPanel(this));
        Control = FSpectrumPanel;
        break;
    }
    // The list style has returned above, its set-up being left to CreateItemSelector, so Control
    // is one of the three panels here and not null.
    Control->SetColor(DropDownColor);
    SetControl(Control);
    SetFocusControl(nullptr);
}

// All four controls can be children of the same pop-up, and those of styles used before stay
// there. Controls not made yet are skipped. The one to show is only spared here; making it visible
// is up to the caller.
void TExtColorPickerDropDown::HideAllBut(TControl* Shown)
{
    for (TControl* C : std::initializer_list<TControl*>{FItemSelector, FColorSelector, FColorCubePanel, FSpectrumPanel})
        if (C && C != Shown) C->SetVisible(false);
}

// Fills the selector with copies of the colour items, so a later change to an item shows only
// after the next configuration. ListItemSelect gets from the selector's index back to the item
// through ShownItem.
void TExtColorPickerDropDown::ConfigureListSelector()
{
    ConfigureSelector(*FColors, Columns, Layout, [this](TSelectorItems& Into) {
        for (Integer i = 0; i < FColors->Count(); ++i) {
            const TColorItem& C = *FColors->GetItem(i);
            TSelectorItem* I = Into.Add();
            I->SetCaption(C.Caption());
            I->SetColor(C.Color());
            I->Hint = C.Hint;
        }
        FItemSelector->SetColorBoxHeight(ColorBoxHeight);
        FItemSelector->SetColorBoxWidth(ColorBoxWidth);
    });
}

void TExtColorPickerDropDown::PrepareList()
{
    HideAllBut(FItemSelector);
    ConfigureListSelector();
    // The handler is set or cleared at each preparation, so an OnDrawColor assigned or removed
    // since the last opening takes effect at the next one.
    if (OnDrawColor)
        FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, TRect R, Integer Index) {
            OnDrawColor(this, Canvas, R, Index);
        };
    else
        FItemSelector->OnDrawItem = nullptr;
}

void TExtColorPickerDropDown::PrepareDiscrete()
{
    HideAllBut(FColorSelector);
    MarkColorInPalette();
    FColorSelector->ArrangeItems();
    FColorSelector->OnItemSelect = [this](TObject*) { DiscreteSelect(); };
    FColorSelector->SetItemColorStyle(SelectionColorStyle());
    FColorSelector->SetVisible(true);
}

// The palette marks the box of the colour, which the program may have changed since the palette
// last showed it. Marking is no choice: the handler of a choice would fire OnSelect with no item
// and close the pop-up.
void TExtColorPickerDropDown::MarkColorInPalette()
{
    // FInternalCall would not be enough here: it only keeps DiscreteSelect from closing the
    // pop-up, while SetItemIndex(-1) would still drop the item and fire OnSelect.
    TNotifyEvent choice = std::exchange(FColorSelector->OnItemSelect, nullptr);
    FColorSelector->SetSelectedColor(FSelectedColor);
    FColorSelector->OnItemSelect = choice;
}

void TExtColorPickerDropDown::PrepareCube()
{
    HideAllBut(FColorCubePanel);
    FColorCubePanel->SetSelectedColor(FSelectedColor);
    FColorCubePanel->InitCells();
    FColorCubePanel->ResetForDropDown();
    FColorCubePanel->OnSelect = [this](TObject*) { PanelSelect(FColorCubePanel->SelectedColor()); };
    FColorCubePanel->SetVisible(true);
}

void TExtColorPickerDropDown::PrepareSpectrum()
{
    HideAllBut(FSpectrumPanel);
    FSpectrumPanel->SelectedColor = FSelectedColor;
    FSpectrumPanel->ArrangeSpectrum();
    FSpectrumPanel->OnSelect = [this](TObject*) { PanelSelect(FSpectrumPanel->SelectedColor); };
    FSpectrumPanel->SetVisible(true);
}

void TExtColorPickerDropDown::PrepareStyle()
{
    // The control may be missing, after a style change or after the pop-up was destroyed, so it is
    // made before anything below uses it.
    CreateStyleControl();
    // A panel aligned to the pop-up from the last opening would keep the pop-up's size: each
    // panel takes its own size again, and the pop-up follows it.
    if (FColorSelectionStyle != csList && Control()) Control()->SetAlign(alNone);
    switch (FColorSelectionStyle) {
    case csList: PrepareList(); break;
    case csDiscrete: PrepareDiscrete(); break;
    case csColorCube: PrepareCube(); break;
    case csSpectrum: PrepareSpectrum(); break;
    }
}

void TExtColorPickerDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtSelectorDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    // The state a cancel returns to is saved after the base class has run OnBeforeDropDown, so a
    // colour set by that handler counts as the opening colour.
    PrepareStyle();
    FOldItemIndex = FItemIndex;
    FOldSelectedColor = FSelectedColor;
}

void TExtColorPickerDropDown::PlaceDropDownControl()
{
    TExtSelectorDropDown::PlaceDropDownControl();
    if (FColorSelectionStyle != csList && FDropDownForm) FDropDownForm->Sizeable = false;
}

void TExtColorPickerDropDown::UpdateDropDownSize()
{
    if (!FDropDownForm) return;
    TControl* C = Control();
    // The panels dictate the size of the pop-up: with a border of 1, a panel of 180 by 120, no
    // header and a visible footer of 20, it becomes 182 wide and 142 high. Without a visible panel
    // it takes the edit's width.
    if (FColorSelectionStyle != csList) {
        const bool Shown = C && C->Visible();
        const Integer B = 2 * DropDownBorderWidth;
        Integer H = B + (Shown ? C->Height() : 0);
        if (FDropDownForm->Header() && FDropDownForm->Header()->Visible()) H += FDropDownForm->Header()->Height();
        if (FDropDownForm->Footer() && FDropDownForm->Footer()->Visible()) H += FDropDownForm->Footer()->Height();
        FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), Shown ? C->Width() + B : Width(), H);
        return;
    }
    UpdateListDropDownSize();
}

void TExtColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value)
{
    if (Value == FColorSelectionStyle) return;
    FColorSelectionStyle = Value;
    // At design time or without a pop-up only the style is stored; PrepareStyle makes the matching
    // control at the next opening.
    if ((ComponentState() & csDesigning) || !FDropDownForm) return;
    ForgetUserDropDownSize();
    PrepareStyle();
    TControl* C = Control();
    if (Value == csList) {
        FItemSelector->SetVisible(true);
        UpdateDropDownSize();
        FItemSelector->SetAlign(alClient);
    } else {
        if (FItemSelector) {
            FItemSelector->SetAlign(alNone);
            FItemSelector->SetVisible(false);
        }
        // The panel must be unaligned while UpdateDropDownSize measures it and may fill the pop-up
        // only afterwards. Aligned first, it would take the old pop-up's size and that size would
        // be measured.
        C->SetAlign(alNone);
        UpdateDropDownSize();
        C->SetAlign(alClient);
    }
    FOldSelectedColor = FSelectedColor;
    FDropDownForm->Invalidate();
}

void TExtColorPickerDropDown::DoHideDropDown(bool Cancelled)
{
    // Read before the base class hides the pop-up. A cancel while it is closed must restore
    // nothing, since the saved colour and item belong to an earlier opening.
    const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
    const TFreeWatch watch(*this);
    TExtSelectorDropDown::DoHideDropDown(Cancelled);
    if (watch.Freed()) return;
    // Only the list can be sized by the user: the panels open at their own size every time.
    if (FColorSelectionStyle != csList) ForgetUserDropDownSize();
    if (!Cancelled || !WasOpen) return;
    if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        // With FInternalCall set, a choice the palette reports from this change does not make
        // DiscreteSelect hide the pop-up again.
        TTemporaryChange Internal(FInternalCall, true);
        FColorSelector->SetSelectedColor(FOldSelectedColor);
    }
    // The colour and the item of the opening both come back, also when the colour was in no
    // item (the list then restores -1, the palette clears its boxes).
    if (FSelectedColor == FOldSelectedColor && FItemIndex == FOldItemIndex) return;
    SetSelectedColor(FOldSelectedColor);
    // SetSelectedColor does nothing for an unchanged colour and otherwise takes the first match.
    // If items 2 and 5 are both red and the pop-up opened on 5, it may end on 2, so the opening's
    // entry is restored separately.
    if (!watch.Freed() && FItemIndex != FOldItemIndex) RestoreOpeningEntry();
}

void TExtColorPickerDropDown::DropDownFormDestroy()
{
    TExtSelectorDropDown::DropDownFormDestroy();
    // The selector and the panels are children of the destroyed pop-up. Cleared pointers make
    // CreateStyleControl build new ones; a stale one would pass its null test and be used.
    if (ComponentState() & csDestroying) return;
    FItemSelector = nullptr;
    FColorSelector = nullptr;
    FColorCubePanel = nullptr;
    FSpectrumPanel = nullptr;
}

// --- choosing -------------------------------------------------------------------------------------------

void TExtColorPickerDropDown::ListItemSelect()
{
    const TFreeWatch watch(*this);  // the choice's handlers may free it
    const auto keep = KeepChoiceOnDeactivation();
    // A negative result means that no item belongs to the row: the choice stays as it was, but the
    // pop-up still closes.
    if (const Integer i = ShownItem(FItemSelector->ItemIndex()); i >= 0) SetItemIndex(i);
    if (!watch.Freed() && !FInternalCall) DoHideDropDown(false);
}

void TExtColorPickerDropDown::DiscreteSelect()
{
    const auto keep = KeepChoiceOnDeactivation();  // the choice's handlers may free it
    SetSelectedColor(FColorSelector->SelectedColor());
    // Drops the item SetSelectedColor may have matched, as a palette choice belongs to no item,
    // and keeps the colour. It also fires OnSelect, which a colour found in no item would not have
    // done.
    if (!keep.OwnerFreed()) SetItemIndex(-1);
    if (!keep.OwnerFreed() && !FInternalCall) DoHideDropDown(false);
}

// Takes the choice of the cube and the spectrum as DiscreteSelect does for the palette, but closes
// without asking FInternalCall: keys and wheel step only through the list and the palette.
void TExtColorPickerDropDown::PanelSelect(TColor Color)
{
    const auto keep = KeepChoiceOnDeactivation();  // the choice's handlers may free it
    SetSelectedColor(Color);
    if (!keep.OwnerFreed()) SetItemIndex(-1);
    if (!keep.OwnerFreed()) DoHideDropDown(false);
}

void TExtColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TExtSelectorDropDown::SetSelectionColorStyle(Value);
}

// --- keys and wheel ----------------------------------------------------------------------------------------

void TExtColorPickerDropDown::KeyDownMessage(TMessage& M)
{
    const Word Key = TWMKey(M).Key;
    // The choice Enter makes of the hot item may have its handlers free the control.
    const TFreeWatch watch(*this);
    // The hot item is chosen before the base class sees Enter, because ChooseHotItem needs the
    // palette still open.
    const bool Handled = Key == VK_RETURN && ChooseHotItem();
    if (!watch.Freed()) TExtSelectorDropDown::Dispatch(M);
    // A negative key state means that Alt is held down; such combinations do not step the colour.
    if (watch.Freed() || !Enabled() || GetKeyState(VK_MENU) < 0) return;
    if (Key == VK_RETURN) {
        // Enter without a hot item confirms the present choice by firing OnSelect. A hot item has
        // been chosen already and is not reported a second time here.
        if (!Handled && (FColorSelectionStyle == csList || FColorSelectionStyle == csDiscrete) && OnSelect) OnSelect(this);
        return;
    }
    if (!TakesUserChanges()) return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        SelectorKey(Key);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        // Closed, the step goes from the colour shown.
        if (!DroppedDown()) MarkColorInPalette();
        // A step by key changes the colour but must not close the pop-up, which DiscreteSelect
        // would do without this flag.
        TTemporaryChange Internal(FInternalCall, true);
        FColorSelector->HandleKey(Key, EditorEnabled(), DroppedDown());
    }
}

// Returns whether Enter chose an item. The palette needs to be open with a box marked hot; the
// cube and the spectrum have no hot item here and return false.
bool TExtColorPickerDropDown::ChooseHotItem()
{
    if (FColorSelectionStyle == csList) return TExtSelectorDropDown::ChooseHotItem();
    if (!Enabled() || !DroppedDown() || FColorSelectionStyle != csDiscrete || !FColorSelector) return false;
    if (FColorSelector->ItemHot() < 0) return false;
    FColorSelector->SetItemIndex(FColorSelector->ItemHot());
    return true;
}

void TExtColorPickerDropDown::SelectorWheel(bool Down)
{
    if (FColorSelectionStyle == csList) return TExtSelectorDropDown::SelectorWheel(Down);
    if (FColorSelectionStyle != csDiscrete || !FColorSelector) return;
    // In the open palette the wheel moves only the hot mark, and Enter makes the choice. Closed,
    // it changes the colour itself, starting from the one shown, hence the marking first.
    if (DroppedDown()) {
        Down ? FColorSelector->HotNext() : FColorSelector->HotPrevious();
    } else {
        MarkColorInPalette();
        TTemporaryChange Internal(FInternalCall, true);
        Down ? FColorSelector->SelectNext() : FColorSelector->SelectPrevious();
    }
}

// --- the edit ------------------------------------------------------------------------------------------------

void TExtColorPickerDropDown::DrawEditContent(TCanvas& Canvas)
{
    TExtSelectorDropDown::DrawEditContent(Canvas);
    DrawSelectedColor(Canvas);
}

void TExtColorPickerDropDown::DrawSelectedColor(TCanvas& C)
{
    // Leaves out the frame and the drop-down button: a width of 145 with a button of 17 gives a
    // right edge of 126.
    const TRect R = Rect(1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2);
    // A handler replaces the whole drawing, the colour text included.
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, &C, R);
        return;
    }
    if (FSelectedColor == clNone) return;
    // Bounds takes left, top, width and height. In an edit 22 high, a box 10 high starts at 1 +
    // (22 - 10) / 2 = 7 and at 5 from the left.
    const TRect Box = Bounds(R.Left + 4, R.Top + (Height() - ColorBoxHeight) / 2, ColorBoxWidth, ColorBoxHeight);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(FSelectedColor);
    C.Rectangle(Box);
    if (!FShowText) return;
    C.Font()->Assign(Font());
    // With the editor off, the focused control shows its text in highlight colours, as a plain
    // drop-down list does; the brush set next colours the background behind the text.
    if (!EditorEnabled() && Focused()) C.Font()->SetColor(clHighlightText);
    C.Brush()->SetColor(Focused() ? clHighlight : Color());
    TRect T = Rect(Box.Right + 4, R.Top, R.Right, R.Bottom);
    C.DrawText(SelectedColorText(), T, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

}  // namespace gw
