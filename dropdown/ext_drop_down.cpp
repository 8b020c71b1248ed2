// TExtCustomDropDown: construction and destruction, the settings and their setters, copying,
// free notification and the attached label.
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/date_time_pickers.h"
#include "grid/model/ext_string_grid.h"

namespace gw {

// Builds an edit field with a button at its side and a separate pop-up form, and ties their events
// back to the control. The constructor makes both parts, and the destructor unhooks and deletes
// them before the members go. Setters store a value and pass it on to the button, the layout or
// the label as needed. Components the control refers to but may not own are watched through free
// notifications, and Notification clears the pointers when one of them goes. The attached label is
// placed anew by UpdateLabel when its settings or the control's bounds change.
bool ComCtl6OrLater() { return TExtStringGrid::ReadFileVersion(u"COMCTL32.DLL") >> 16 > 5; }

TExtCustomDropDown::TExtCustomDropDown(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this))
{
    SetBounds(Left(), Top(), 200, 21);
    // At design time there is no pop-up, so code that uses FDropDownForm has to allow for null.
    // Being called from a constructor, this runs this class's version; a derived class that
    // extends the method must call it again.
    if (!Designing()) CreateDropDownForm();
    CreateDropDownButton();
    // The edit does not start with its name as its text.
    ControlStyle &= ~Cardinal(csSetCaption);
    SetReadOnly(false);
    SetText(u"");
    FOldText.clear();
    // Four events share one handler, which acts only on an open pop-up, so changing the header or
    // footer while it is closed costs nothing.
    FDropDownHeader->OnChange = [this](TObject*) { HeaderChanged(); };
    FDropDownHeader->OnButtonsChanged = [this](TObject*) { HeaderChanged(); };
    FDropDownFooter->OnChange = [this](TObject*) { HeaderChanged(); };
    FDropDownFooter->OnButtonsChanged = [this](TObject*) { HeaderChanged(); };
    FIsWinXP = true;
    // The test compares the upper 16 bits of the version value: 0x00060000 gives 6 and passes,
    // 0x00050000 gives 5 and does not.
    FIsThemed = ComCtl6OrLater();
    SetSelectionColorStyle(scOffice2007);
    SetComponentStyle(tsOffice2007Luna);
    m_label.Margin = 0;
    // The label's font exists before the label does; until there is a label the handler returns at
    // once.
    m_label.Font()->OnChange = [this](TObject*) { LabelFontChanged(); };
}

TExtCustomDropDown::~TExtCustomDropDown()
{
    // The handler captures this control, and the font is a part of m_label that is destroyed only
    // after this body, so it is cut off first.
    m_label.Font()->OnChange = nullptr;
    delete FButton;
    FButton = nullptr;
    if (FDropDownForm) {
        // The pop-up goes while the edit is still whole: nothing it does may reach back here.
        FDropDownForm->SetExtDropDown(nullptr);
        FDropDownForm->OnHide = nullptr;
        FDropDownForm->OnDestroy = nullptr;
        // Deleted here rather than left to the component owner, whose clean-up runs in a base
        // destructor, when this class's members are already gone.
        delete FDropDownForm;
        FDropDownForm = nullptr;
    }
    // Header and footer are members and outlive this body; without their handlers they can no
    // longer reach HeaderChanged.
    FDropDownHeader->OnChange = nullptr;
    FDropDownHeader->OnButtonsChanged = nullptr;
    FDropDownFooter->OnChange = nullptr;
    FDropDownFooter->OnButtonsChanged = nullptr;
}

// --- the pop-up and the button -------------------------------------------------------------------------

void TExtCustomDropDown::CreateDropDownForm()
{
    // Derived classes may call this again, as the detail drop-down's constructor does; the form
    // already made is kept.
    if (FDropDownForm) return;
    FDropDownForm = new TDropDownForm(this);
    TDropDownForm& f = *FDropDownForm;
    f.SetExtDropDown(this);
    f.SetBorderStyle(bsNone);
    f.SetVisible(false);
    f.SetBounds(f.Left(), f.Top(), m_dropDownWidth, m_dropDownHeight);
    f.DoubleBuffered = true;
    f.OnHide = [this](TObject*) { DropDownFormHide(); };
    f.OnKeyPress = [this](TObject*, Char& Key) { DropDownFormKeyPress(Key); };
    f.OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { DropDownFormKeyDown(Key, Shift); };
    f.OnKeyUp = [this](TObject*, Word& Key, TShiftState Shift) { DropDownFormKeyUp(Key, Shift); };
    f.OnMouseWheelDown = [this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
        DropDownFormMouseWheelDown(Sender, Shift, MousePos, Handled);
    };
    f.OnMouseWheelUp = [this](TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) {
        DropDownFormMouseWheelUp(Sender, Shift, MousePos, Handled);
    };
    // The form can be destroyed before the edit, and this is how the control learns of it; the
    // destructor clears the handler before it deletes the form itself.
    f.OnDestroy = [this](TObject*) { DropDownFormDestroy(); };
    f.OnSizing = [this](TObject*) { DropDownFormSizing(); };
    // The close box and Alt+F4 hide the pop-up as any form; the drop-down adds nothing.
    f.OnClose = [](TObject*, TCloseAction&) {};
}

// Makes the button only once but applies its settings on each call, so a repeated call refreshes
// width, height and visibility.
void TExtCustomDropDown::CreateDropDownButton()
{
    if (!FButton) {
        FButton = new TDropDownEditButton(this);
        FButton->ExtDropDown = this;
        FButton->SetParent(this);
        FButton->OnClick = [this](TObject*) { DoDropDownClick(); };
        if (Designing()) FButton->SetColor(clBtnFace);
    }
    InitDropDownButton();
}

void TExtCustomDropDown::InitDropDownButton()
{
    FButton->SetButtonWidth(m_dropDownButtonWidth);
    FButton->SetHeight(17);
    FButton->SetVisible(true);
    FButton->SetFocusControl(this);
}

// The old control is released before the new one is watched. Null is allowed and just clears the
// reference; outside the designer the placement runs in either case.
void TExtCustomDropDown::SetControl(TControl* Value)
{
    if (FControl == Value) return;
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = Value;
    if (FControl) FControl->FreeNotification(this);
    if (!Designing()) PlaceDropDownControl();
}

// Kept with a free notification, since the control belongs to someone else: when it is destroyed,
// Notification sets the pointer to null.
void TExtCustomDropDown::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TExtCustomDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Done before the destruction test, so the label's pointer is dropped even while this control
    // is going.
    if (AComponent == m_label.Label()) m_label.Detach();
    // During destruction the rest is skipped: the destructor takes care of the button and the
    // form, and repainting or placing would work on a half-destroyed control.
    if (IsDestroying()) return;
    if (AComponent == m_images) {
        m_images = nullptr;
        Invalidate();
    }
    // Goes through the setter, unlike the focus control below, so that the pop-up's contents are
    // placed again without it.
    if (AComponent == FControl) SetControl(nullptr);
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FDropDownForm) FDropDownForm = nullptr;
    // Clearing these two pointers keeps the destructor from deleting a form or button a second
    // time.
    if (AComponent == FButton) FButton = nullptr;
}

void TExtCustomDropDown::Loaded()
{
    TCustomMaskEdit::Loaded();
    // Taken before UpdateLabel runs, which chooses between the control's font and the label's own
    // by this flag.
    FParentFnt = ParentFont();
    SetEditRect();
    AdjustEditLayout();
    // The enabled state may have been read from the form file, so the button and the label are
    // brought in line once loading is done.
    if (FButton) FButton->SetEnabled(Enabled());
    m_label.FollowEnabled(Enabled());
    if (!m_label.Label()) return;
    UpdateLabel();
    if (ParentFont()) m_label.Label()->SetFont(Font());
}

// --- settings --------------------------------------------------------------------------------------------

Integer TExtCustomDropDown::GetVersionNr() const { return (1 << 24) | (2 << 16) | (1 << 8) | 4; }

// The number packs four parts, one byte each: 1, 2, 1 and 4 make 0x01020104.
String TExtCustomDropDown::Version() const { return VersionText(GetVersionNr()); }

void TExtCustomDropDown::SetDropDownWidth(Integer Value)
{
    // A new width resets FUserDropDownWidth to -1, while setting the same width again keeps it.
    // With 200 stored and 260 in FUserDropDownWidth, setting 200 leaves the 260 and setting 220
    // drops it.
    if (Value != m_dropDownWidth) FUserDropDownWidth = -1;
    m_dropDownWidth = Value;
}

void TExtCustomDropDown::SetDropDownHeight(Integer Value)
{
    // The same rule as for the width, kept separately: a new height leaves FUserDropDownWidth
    // alone.
    if (Value != m_dropDownHeight) FUserDropDownHeight = -1;
    m_dropDownHeight = Value;
}

// The list is shared, not copied or owned. Should it be destroyed first, Notification clears the
// pointer and repaints; null is accepted here.
void TExtCustomDropDown::SetImages(TCustomImageList* Value)
{
    if (m_images) m_images->RemoveFreeNotification(this);
    m_images = Value;
    if (m_images) m_images->FreeNotification(this);
}

void TExtCustomDropDown::SetDropDownButtonWidth(Integer Value)
{
    // Without a button the new width is not even stored.
    if (!FButton || Value == m_dropDownButtonWidth) return;
    m_dropDownButtonWidth = Value;
    FButton->SetButtonWidth(Value);
    // Before the button has a window handle the layout is left alone; Loaded adjusts it as well.
    if (FButton->HandleAllocated()) AdjustEditLayout();
}

void TExtCustomDropDown::SetDropDownButtonHint(const String& Value)
{
    if (!FButton || Value == m_dropDownButtonHint) return;
    m_dropDownButtonHint = Value;
    FButton->Hint = Value;
    // An empty hint also switches the showing of hints off for the button.
    FButton->SetShowHint(!Value.empty());
}

void TExtCustomDropDown::SetDropDownButtonGlyph(TBitmap* Value)
{
    if (FButton) FButton->SetGlyph(Value);
}

// The caption is held by the button alone, so without one the value is lost. The glyph setter
// works the same way.
void TExtCustomDropDown::SetDropDownButtonCaption(const String& Value)
{
    if (FButton) FButton->SetButtonCaption(Value);
}

void TExtCustomDropDown::SetEditorEnabled(bool Value)
{
    m_editorEnabled = Value;
    // Double clicks are the editor's: a field that only opens takes a second press as a press.
    if (Value)
        ControlStyle |= csDoubleClicks;
    else
        ControlStyle &= ~Cardinal(csDoubleClicks);
}

void TExtCustomDropDown::SetBorderColor(TColor Value)
{
    if (m_borderColor == Value) return;
    m_borderColor = Value;
    Invalidate();
    // The button is a control of its own and is not repainted with the edit, so it needs its own
    // call.
    if (FButton) FButton->Button()->Invalidate();
}

void TExtCustomDropDown::SetDisabledBorder(bool Value)
{
    if (m_disabledBorder == Value) return;
    m_disabledBorder = Value;
    Invalidate();
}

void TExtCustomDropDown::SetCtl3D(bool Value)
{
    if (m_ctl3D == Value) return;
    m_ctl3D = Value;
    AdjustEditLayout();
}

void TExtCustomDropDown::HeaderChanged()
{
    // An open pop-up is set up again at once; a closed one is not touched.
    if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
}

// --- copying ---------------------------------------------------------------------------------------------

void TExtCustomDropDown::Assign(TPersistent* Source)
{
    auto* s = dynamic_cast<TExtCustomDropDown*>(Source);
    // A source of another kind is ignored without an error. Text, contained control, label and
    // event handlers are not among the copied settings.
    if (!s) return;
    FFocusDraw = s->FFocusDraw;
    FForceShadow = s->FForceShadow;
    DropDownEnabled = s->DropDownEnabled;
    DropDownColor = s->DropDownColor;
    FDropDownColorTo = s->FDropDownColorTo;
    FDropDownGradient = s->FDropDownGradient;
    DropDownBorderColor = s->DropDownBorderColor;
    DropDownBorderWidth = s->DropDownBorderWidth;
    DropDownShadow = s->DropDownShadow;
    // Through the setters, so a size that differs from the present one also resets the matching
    // FUser value to -1.
    SetDropDownWidth(s->m_dropDownWidth);
    SetDropDownHeight(s->m_dropDownHeight);
    DropDownSizeable = s->DropDownSizeable;
    FEditType = s->FEditType;
    FReturnIsTab = s->FReturnIsTab;
    FLengthLimit = s->FLengthLimit;
    FPrecision = s->FPrecision;
    FPrefix = s->FPrefix;
    FSuffix = s->FSuffix;
    FDefaultHandling = s->FDefaultHandling;
    FCanUndo = s->FCanUndo;
    FExcelStyleDecimalSeparator = s->FExcelStyleDecimalSeparator;
    FValidChars = s->FValidChars;
    FSigned = s->FSigned;
    FAutoThousandSeparator = s->FAutoThousandSeparator;
    // The appearance objects are copied by content: each control keeps its own, and their OnChange
    // handlers stay tied to it.
    FButtonAppearance->Assign(s->FButtonAppearance.get());
    FDropDownHeader->Assign(s->FDropDownHeader.get());
    FDropDownFooter->Assign(s->FDropDownFooter.get());
    DropPosition = s->DropPosition;
    FFlat = s->FFlat;
    SetDropDownButtonWidth(s->m_dropDownButtonWidth);
    SetDropDownButtonHint(s->m_dropDownButtonHint);
    m_editorEnabled = s->m_editorEnabled;
    // Only the source's button is tested here; the setter tests this control's.
    if (s->FButton) SetDropDownButtonGlyph(s->FButton->Glyph());
    SetDropDownButtonCaption(s->GetDropDownButtonCaption());
    FEtched = s->FEtched;
    // Both controls then share one image list; the setter registers this one for its free
    // notification too.
    SetImages(s->m_images);
    FSelectionColorStyle = s->FSelectionColorStyle;
    SelectionColor = s->SelectionColor;
    SelectionColorTo = s->SelectionColorTo;
}

// --- the label --------------------------------------------------------------------------------------------

void TExtCustomDropDown::CreateLabel(const String& Caption)
{
    // Has to come first: Label() is used without a null test right below, so setting the caption
    // must already have made the label.
    m_label.SetCaption(Caption);
    TLabel* label = m_label.Label();
    label->OnClick = [this](TObject*) { LabelClick(); };
    label->OnDblClick = [this](TObject*) { LabelDblClick(); };
}

void TExtCustomDropDown::SetLabelCaption(const String& Value)
{
    if (!m_label.Label())
        CreateLabel(Value);
    else
        m_label.SetCaption(Value);
    UpdateLabel();
}

void TExtCustomDropDown::UpdateLabel()
{
    TLabel* label = m_label.Label();
    if (!label) return;
    label->SetTransparent(m_label.Transparent);
    // The font is set before the placing, because the caption's drawn width depends on it.
    label->SetFont(FParentFnt ? Font() : m_label.Font());
    m_label.Place(m_label.DrawnCaptionWidth());
}

// Without a label the value is only stored; UpdateLabel applies it once a label exists. Margin and
// transparency behave alike.
void TExtCustomDropDown::SetLabelPosition(TLabelPosition Value)
{
    m_label.Position = Value;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelMargin(Integer Value)
{
    m_label.Margin = Value;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelTransparent(bool Value)
{
    m_label.Transparent = Value;
    UpdateLabel();
}

void TExtCustomDropDown::SetLabelFont(TFont* Value)
{
    // Ignored while the control follows its parent's font. Otherwise the font's OnChange leads to
    // LabelFontChanged, which updates the label.
    if (!ParentFont()) m_label.Font()->Assign(Value);
}

void TExtCustomDropDown::LabelFontChanged()
{
    if (!m_label.Label()) return;
    UpdateLabel();
    // Choosing a label font in the designer ends the following of the parent's font; fonts read
    // while loading must not do that.
    if (Designing() && !Loading()) SetParentFont(false);
}

void TExtCustomDropDown::LabelClick()
{
    if (OnLabelClick) OnLabelClick(this);
}

void TExtCustomDropDown::LabelDblClick()
{
    if (OnLabelDblClick) OnLabelDblClick(this);
}

void TExtCustomDropDown::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The label is a separate control and has to be moved along. The constructor calls this before
    // any label exists, hence the test.
    if (m_label.Label() && m_label.Label()->Parent()) UpdateLabel();
}

}  // namespace gw
