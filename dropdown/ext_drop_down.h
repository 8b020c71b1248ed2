// TExtCustomDropDown: the base of every drop-down control - a masked edit with an arrow button
// in its right edge and a borderless pop-up (TDropDownForm) that holds the control a descendant
// chooses between an optional header and footer bar.
#pragma once

#include "dropdown/drop_down_button.h"
#include "dropdown/drop_down_form.h"
#include "dropdown/drop_down_geometry.h"
#include "dropdown/drop_down_types.h"
#include "dropdown/ext_button_appearance.h"
#include "grid/foundation/control_label.h"
#include "grid/foundation/header_footer_appearance.h"
#include "grid/foundation/theme_style.h"
#include "platform/controls/mask_edit.h"
#include "platform/graphics/image_list.h"

#include <memory>
#include <utility>

namespace gw {

// Whether the common controls are version 6 or later, as the grid reads their file version.
bool ComCtl6OrLater();

// Sets a field of a control for a scope in which a handler may free the control (a close's
// OnDropUp), and gives the field its value back when the scope ends unless the control is gone.
template <class T>
class TWatchedChange {
public:
    [[nodiscard]] TWatchedChange(const TControl& Owner, T& Variable, T Value)
        : m_watch(Owner), m_variable(Variable), m_saved(std::exchange(Variable, std::move(Value)))
    {
    }
    TWatchedChange(const TWatchedChange&) = delete;
    TWatchedChange& operator=(const TWatchedChange&) = delete;
    ~TWatchedChange()
    {
        if (!m_watch.Freed()) m_variable = std::move(m_saved);
    }
    bool OwnerFreed() const { return m_watch.Freed(); }

private:
    TControl::TFreeWatch m_watch;
    T& m_variable;
    T m_saved;
};

// The edit, its pop-up and the hooks through which a descendant fills, sizes and reads its pop-up
// control.
//
// C++ runs a base class's own virtual functions while the base is being constructed, so the
// construction calls CreateDropDownForm, SetSelectionColorStyle and SetComponentStyle as this
// class has them. A descendant that overrides them calls them again in its own constructor:
// CreateDropDownForm finds the pop-up made and adds the descendant's control to it.
class TExtCustomDropDown : public TCustomMaskEdit, public IZEQStyle, public IZEQTones {
public:
    explicit TExtCustomDropDown(TComponent* AOwner);
    ~TExtCustomDropDown() override;
    String ClassName() const override { return u"TExtCustomDropDown"; }

    void Dispatch(TMessage& Message) override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    // From another drop-down: its settings (not its text); any other source is ignored.
    void Assign(TPersistent* Source) override;

    // --- opening and closing ------------------------------------------------------------------
    void ShowDropDown() { DoShowDropDown(); }
    void HideDropDown(bool CancelChanges) { DoHideDropDown(CancelChanges); }
    // True from a completed open until the pop-up is hidden.
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownForm* DropDownForm() const { return FDropDownForm; }
    TDropDownEditButton* Button() const { return FButton; }
    // The pop-up's size when it was last closed (-1: none), used by the next open.
    TSize UserDropDownSize() const { return {FUserDropDownWidth, FUserDropDownHeight}; }

    // --- the value ----------------------------------------------------------------------------
    // The value: the edit text without the prefix (when it begins with it) and as many
    // characters at its end as the suffix has.
    String Text() const;
    // Writes prefix, value and suffix, the value formatted by the edit type (an empty number is
    // "0"; float and money take their decimals, money its thousand separators; hexadecimal is
    // upper case); the value becomes the one a cancelled close restores, and is not modified.
    void SetText(const String& Value) override;
    // Selects the value (not prefix and suffix).
    void SelectAll();
    // The caret just before (after) the value's first decimal separator, at the value's start
    // when it has none.
    void SelectBeforeDecimal();
    void SelectAfterDecimal();
    // Outside loading, with the editor enabled and not read-only: Modified and its mirror.
    void SetModified(bool Value);
    bool GetIsModified() const { return FIsModified; }
    TDropDownEditType EditType() const { return FEditType; }

    // --- the pop-up's settings ------------------------------------------------------------------
    // 0 or less: as the pop-up control or the edit is wide (high: as its parts are). Setting
    // another value forgets the size the user gave the pop-up that way.
    Integer DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(Integer Value);
    Integer DropDownHeight() const { return m_dropDownHeight; }
    void SetDropDownHeight(Integer Value);
    TColor DropDownColor = clWhite;
    TColor DropDownBorderColor = clBlack;
    Integer DropDownBorderWidth = 1;
    bool DropDownShadow = true;
    // The footer's grip may size the pop-up.
    bool DropDownSizeable = true;
    TDropPosition DropPosition = dpAuto;
    // Stored and copied; the descendants that publish it read it.
    bool DropDownEnabled = false;
    TColor DropDownColorTo() const { return FDropDownColorTo; }
    TGradientDirection DropDownGradient() const { return FDropDownGradient; }
    // The setters copy.
    THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(THeaderAppearance* Value) { FDropDownHeader->Assign(Value); }
    TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(TFooterAppearance* Value) { FDropDownFooter->Assign(Value); }
    TExtButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(TExtButtonAppearance* Value) { FButtonAppearance->Assign(Value); }
    // Images of the header and footer (not owned).
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* Value);

    // --- the arrow button -------------------------------------------------------------------------
    Integer DropDownButtonWidth() const { return m_dropDownButtonWidth; }
    void SetDropDownButtonWidth(Integer Value);
    const String& DropDownButtonHint() const { return m_dropDownButtonHint; }
    void SetDropDownButtonHint(const String& Value);
    TBitmap* DropDownButtonGlyph() const { return FButton ? FButton->Glyph() : nullptr; }
    void SetDropDownButtonGlyph(TBitmap* Value);
    String GetDropDownButtonCaption() const { return FButton ? FButton->ButtonCaption() : String(); }
    void SetDropDownButtonCaption(const String& Value);
    // Off: the edit takes no typing, and a click anywhere on it opens the pop-up.
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool Value);
    // "1.2.1.4" for the base: GetVersionNr's four bytes; writing it changes nothing.
    String Version() const;
    void SetVersion(const String&) {}

    // --- the border -------------------------------------------------------------------------------
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor Value);
    TColor FocusBorderColor = clNone;
    bool DisabledBorder() const { return m_disabledBorder; }
    void SetDisabledBorder(bool Value);
    // Off: a flat 1-pixel border instead of the sunken edge.
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool Value);

    // --- the label ----------------------------------------------------------------------------------
    TLabel* EditLabel() const { return m_label.Label(); }
    String LabelCaption() const { return m_label.Caption(); }
    // Makes the label on the first caption.
    void SetLabelCaption(const String& Value);
    TLabelPosition LabelPosition() const { return m_label.Position; }
    void SetLabelPosition(TLabelPosition Value);
    Integer LabelMargin() const { return m_label.Margin; }
    void SetLabelMargin(Integer Value);
    bool LabelTransparent() const { return m_label.Transparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return m_label.AlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value) { m_label.AlwaysEnabled = Value; }
    TFont* LabelFont() const { return m_label.Font(); }
    // Copied only while ParentFont is off.
    void SetLabelFont(TFont* Value);

    // --- colour styles ---------------------------------------------------------------------------------
    TColor SelectionColor = clNone;
    TColor SelectionColorTo = clNone;
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    TZEQStyle GetComponentStyle() const { return FZEQStyle; }
    // Stores the style and recolours the pop-up, its bars and the bar buttons (tsCustom: only
    // stores). Descendants colour their own control too.
    void SetComponentStyle(TZEQStyle AStyle) override;
    // The arrow button takes the background, hover and selected tones and the border the
    // background's border.
    void SetColorTones(const TColorTones& ATones) override;
    // Stores the style and, except for scCustom, its two selection colours.
    virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
    // A selection background in R: a plain fill for scCustom, else a piece of a rounded box
    // (Kind 0 whole, 1 left end, 2 right end, 3 middle) whose outermost corners are CornerColor.
    virtual void DrawSelectionBackground(TCanvas& Canvas, const TRect& R, Integer Kind, TColor CornerColor);
    // R in Steps bands from FromColor to ToColor, left to right (gdHorizontal) or top to bottom.
    virtual void DrawGradient(TCanvas& Canvas, TColor FromColor, TColor ToColor, Integer Steps, const TRect& R,
                              TGradientDirection Direction);

    // --- events ------------------------------------------------------------------------------------------
    TNotifyEvent OnBeforeDropDown;
    TDropDownEvent OnDropDown;
    TNotifyEvent OnBeforeDropUp;
    TDropUpEvent OnDropUp;
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

    // The border drawn over the edit's edge, by the first case that applies: disabled (themed,
    // DisabledBorder) silver, BorderColor (unless focused with a FocusBorderColor),
    // FocusBorderColor while focused, else the flat look (sunken while hot).
    void DrawBorder(TCanvas& Canvas);
    // Draws the border on the window when the edit has a border of its own to show.
    void RedrawBorder();
    // The mouse is over the edit or it is the active control (not at design time).
    bool IsHot() const;
    bool IsHotForButton() const;
    // The smallest height that shows the text.
    Integer GetMinHeight() const;
    TRect GetEditRect() const { return FEditRect; }

protected:
    // The virtual operations of every drop-down, in their order.
    virtual void LabelClick();
    virtual void LabelDblClick();
    virtual Integer GetVersionNr() const;
    virtual void CreateDropDownForm();
    virtual void CreateDropDownButton();
    virtual void InitDropDownButton();
    virtual void BeforeDropDown();
    virtual void AdjustDropDownHeight(Integer& Height);
    virtual void FocusDropDownControl();
    virtual void DoShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void UpdateDropDownSize();
    virtual void DoHideDropDown(bool Cancelled);
    virtual void DropDownFormHide();
    virtual void DropDownFormDestroy() {}
    virtual void DropDownFormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    virtual void DropDownFormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    virtual void DropDownFormKeyPress(Char& Key);
    virtual void DropDownFormKeyDown(Word& Key, TShiftState Shift);
    virtual void DropDownFormKeyUp(Word& Key, TShiftState Shift);
    virtual void ControlKeyDown(Word& Key, TShiftState Shift);
    virtual void ControlKeyUp(Word& Key, TShiftState Shift);
    virtual void ControlKeyPress(Char& Key);
    // A key of the pop-up handed to the edit; cleared when a handler freed the control meanwhile.
    void KeyDownToEdit(Word& Key);
    virtual void DropDownFormSizing() {}
    virtual void HandleWheelDown() {}
    virtual void HandleWheelUp() {}
    // Paints over the edit after it painted itself: with the editor off, the focused value on a
    // highlight.
    virtual void DrawEditContent(TCanvas& Canvas);
    virtual void SetEditRect();
    virtual void AdjustEditLayout();

    // --- the edit types (ext_drop_down_edit_types.cpp) ---------------------------------------------
    // Stores the type and brings the value into its form at once: a number type turns a value it
    // cannot hold into 0; etPassword shows "*" and gives up the Esc undo.
    void SetEditType(TDropDownEditType Value);
    int16_t Precision() const { return FPrecision; }
    // Only for etString, etFloat and etMoney (other types ignore it): stores the decimals and
    // rewrites the value with them.
    void SetPrecision(int16_t Value);
    // The value as a number by edit type; what cannot be read counts as 0.
    double GetFloatValue() const;
    // Writes a number in the form of the edit type and marks the value modified.
    void SetFloatValue(double Value);
    void SetIntValue(Integer Value);
    // Regroups a money value's integer part with thousand separators, the caret kept by the change
    // of length; the notification of the rewrite is swallowed.
    void FormatMoneyText();
    // The thousand separators taken out, then read with the locale; unreadable text is 0.
    double TextToFloat(StringView S) const;
    // The integer digits of S + 1, a minus sign not counted in a signed number type.
    Integer GetIntLength(StringView S) const;
    // 1-based: the value's decimal separator in the edit text, or one past the text without one.
    Integer GetDecimalPos() const;
    bool IsSignKey(Char Key) const;

    // For descendants.
    void SetControl(TControl* Value);
    TControl* Control() const { return FControl; }
    void SetFocusControl(TWinControl* Value);
    void DoDropDownClick();
    // The next opening takes the pop-up's size from its control again, not from the last close
    // (a pop-up that the user cannot size, or whose control changed).
    void ForgetUserDropDownSize() { FUserDropDownWidth = FUserDropDownHeight = -1; }
    // The whole edit text, prefix and suffix included, without formatting.
    void SetTextDirect(const String& Value) { TCustomMaskEdit::SetText(Value); }
    // Whether the user may change the value from the edit: a step key, a typed search, the wheel
    // or a drag. A disabled or read-only edit shows its value and takes none of them.
    bool TakesUserChanges() const { return Enabled() && !ReadOnly(); }

    // Overrides of the edit.
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // Enter and Esc reach the edit, as an edit asking for every key; Tab still moves on.
    LRESULT DialogCode() const override { return TCustomMaskEdit::DialogCode() | DLGC_WANTALLKEYS; }
    void PaintBorder(TCanvas& Canvas) override;

    // Settings without a published property (their meaning with the edit types).
    TDropDownEditType FEditType = etString;
    String FPrefix;
    String FSuffix;
    bool FSigned = false;
    Word FLengthLimit = 0;
    // Decimals of the number types; below 0 numbers are written in general form.
    int16_t FPrecision = 0;
    String FValidChars;
    bool FReturnIsTab = false;
    bool FAllowNumericNullValue = false;
    bool FAutoThousandSeparator = true;
    bool FExcelStyleDecimalSeparator = false;
    // Decides which keys also reach the parent window (Enter and Esc).
    bool FDefaultHandling = true;
    // Esc selects the value and clears Modified.
    bool FCanUndo = true;
    bool FFocusDraw = true;
    bool FForceShadow = false;
    TColor FDropDownColorTo = clNone;
    TGradientDirection FDropDownGradient = gdHorizontal;
    bool FFlat = false;
    // Stored and copied only.
    bool FEtched = false;
    TSelectionColorStyle FSelectionColorStyle = scOffice2007;
    TZEQStyle FZEQStyle = tsOffice2007Luna;

    // State open to descendants.
    // The value last written through SetText: what a cancelled close writes back.
    String FOldText;
    bool FBlockChange = false;
    bool FBlockCopy = false;
    bool FIsModified = false;
    bool FMouseInControl = false;
    bool FButtonDown = false;
    TRect FEditRect;
    bool FIsWinXP = true;
    bool FIsThemed = false;
    bool FParentFnt = false;

    TDropDownForm* FDropDownForm = nullptr;  // owned (component owner)
    TDropDownEditButton* FButton = nullptr;  // owned (component owner)

private:
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }
    bool Loading() const { return (ComponentState() & csLoading) != 0; }
    TEditFrame Frame() const;
    // The label's settings, place, font and visibility.
    void UpdateLabel();
    void CreateLabel(const String& Caption);
    void LabelFontChanged();
    void HeaderChanged();
    void UpdateButtonFocus();
    // Opening: the placement beside the edit (steps that a vetoed open keeps).
    void PlaceDropDown();
    void ShowPlacedDropDown();
    // The edit's top-left corner on the screen, and the pop-up's top for a pop-up PopupHeight
    // high beside the edit, by DropPosition.
    TPoint DropDownAnchor() const;
    Integer DropDownTop(Integer PopupHeight) const;
    // Closes (not cancelled) when open, opens otherwise.
    void ToggleDropDown();
    // The selected part of the value, as the clipboard events see it.
    String SelectedValue() const;
    bool IsNumberType() const { return FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney; }
    // The value is selected from its first to its last character (and is not empty).
    bool WholeValueSelected() const;
    Integer PrefixLength() const { return Integer(FPrefix.size()); }
    // The end of the value in the edit text.
    Integer ValueEnd() const { return PrefixLength() + Integer(Text().size()); }
    // Narrows the selection (or moves the caret) to the value: what the user types, deletes or
    // cuts never reaches the prefix or the suffix, wherever the program or Ctrl+A left the caret.
    void ClampSelectionToValue();
    // Rewrites the edit text for the user's input: the modified state stays as it was.
    void RewriteEditText(const String& Value);
    // Writes prefix, Value and suffix that way, the caret at Caret (within the value).
    void RewriteValue(const String& Value, Integer Caret);

    // The character filter (ext_drop_down_char_filter.cpp): the steps every character takes, then
    // the rule of the edit type.
    void FilterChar(TMessage& M);
    bool EnterOrEscapeEnds(TMessage& M, Char C, bool Ctrl);
    bool LengthLimitStops(Char C) const;
    void TypeRule(TMessage& M, Char C);
    void NumericChar(TMessage& M, Char C);
    void FloatChar(TMessage& M, Char C);
    // The rules a float and a money edit share (misplaced separator, full decimals, the separator
    // into an empty value, the sign): true when the character was dealt with.
    bool SharedNumberRules(Char C);
    void MoneyChar(TMessage& M, Char C);
    void RangeChar(TMessage& M, Char C);
    void MixedCaseChar(TMessage& M, Char C);
    // The character as the edit's default handling takes it; a number type's only where its minus
    // sign stays in front.
    void PassChar(TMessage& M);
    void PassNumberChar(TMessage& M);
    void SignRule();

    // Input rules by edit type outside the character filter (ext_drop_down_input.cpp).
    bool PrefixSuffixKeyConsumed(Word Key);
    bool DeleteKeyConsumed();
    void KeepSelectionInValue();
    void PasteByType(const String& WouldBe, const String& Pasted);
    void CompleteValue();
    // The Enter, Esc and F4 rules of a key (true when the key was one of them).
    bool DropDownKeys(Word Key);
    // The window's pixels, for drawing outside a paint.
    void DrawOnWindow(const std::function<void(TCanvas&)>& Draw);

    // Message handlers (ext_drop_down_input.cpp, ext_drop_down_paint.cpp).
    void KeyDownMessage(TMessage& M);
    void CharMessage(TMessage& M);
    void CutMessage(TMessage& M);
    void CopyMessage(TMessage& M);
    void PasteMessage(TMessage& M);
    void FocusGained(TMessage& M);
    void FocusLost(TMessage& M);
    void LeftPress(TMessage& M);
    void LeftDoublePress(TMessage& M);
    void LeftRelease(TMessage& M);
    void Painted(TMessage& M);
    void FramePainted(TMessage& M);
    void ChangeNotified(TMessage& M);
    void WantSpecialKey(TMessage& M);
    void Entered(TMessage& M);
    void Exited(TMessage& M);
    void MouseEntered(TMessage& M, bool Enter);
    void EnabledChanged(TMessage& M);
    void FontChanged(TMessage& M);
    void ParentFontChanged(TMessage& M);
    void VisibleChanged(TMessage& M);
    void ShowingChanged(TMessage& M);
    // A pop-up left open for an edit that no longer shows, or can no longer take a choice
    // (disabled, read-only), closes as when it loses the activation.
    void CloseStrandedDropDown();
    void ReadOnlyChanged(TMessage& M);

    TControl* FControl = nullptr;
    TWinControl* FFocusControl = nullptr;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    std::unique_ptr<TExtButtonAppearance> FButtonAppearance = std::make_unique<TExtButtonAppearance>();
    TControlLabel m_label{*this};
    bool FDroppedDown = false;
    Integer FUserDropDownWidth = -1;
    Integer FUserDropDownHeight = -1;
    Integer m_dropDownWidth = 0;
    Integer m_dropDownHeight = 0;
    Integer m_dropDownButtonWidth = 17;
    String m_dropDownButtonHint;
    bool m_editorEnabled = true;
    TCustomImageList* m_images = nullptr;
    TColor m_borderColor = clNone;
    bool m_disabledBorder = true;
    bool m_ctl3D = true;
    // Change notifications that reached OnChange: a typed change whose own one was swallowed is
    // reported once afterwards.
    Integer m_reportedChanges = 0;
};

}  // namespace gw
