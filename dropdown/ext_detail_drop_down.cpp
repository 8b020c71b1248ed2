// The detail drop-down: rows of picture, caption and notes, completion while typing, and the keys
// and wheel of its pop-up.
#include "dropdown/ext_detail_drop_down.h"

#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/message_records.h"
#include "platform/ui/system_metrics.h"

namespace gw {

// Edits a text that names one of a list of items, and shows those items as picture rows in a
// pop-up. A key press passes through Dispatch to KeyDownMessage, which may use it to step the
// list, and otherwise on to the inherited handling, where KeyDown sets FWorkMode to say whether
// typing may be completed. Change then hands the new text to Complete. The control's own writes
// switch FWorkMode off first, so they are not taken for typing. Text and choice handlers may free
// the control, so many methods test a watch before touching it again.
void TDetailItem::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TDetailItem*>(Source);
    // A source of another kind goes to the inherited Assign alone, and Notes, Tag and ItemObject
    // keep their values.
    if (!From) return TPicturedItem::Assign(Source);
    AssignPicture(*From);
    Notes = From->Notes;
    Tag = From->Tag;
    // Only the pointer is copied: both items then refer to the same object, and whoever owns it
    // must outlive them.
    ItemObject = From->ItemObject;
}

// Scans from the front, so of several equal captions the lowest index wins. ItemOfCaption prefers
// the current item before it falls back on this.
Integer TDetailItems::IndexOf(const String& Value) const
{
    for (Integer i = 0; i < Count(); ++i)
        if (GetItem(i)->Caption() == Value) return i;
    return -1;
}

TExtDetailDropDown::TExtDetailDropDown(TComponent* AOwner)
    : TExtSelectorDropDown(AOwner),
      FItems(std::make_unique<TDetailItems>(this)),
      FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>())
{
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
    FClosedHomeEndNeedsEditorOff = true;
    FSearchNeedsEditorOff = true;
    // A virtual call made in a base constructor does not reach this class, so the override that
    // adds the list selector has to be run from here.
    CreateDropDownForm();
    SetEditorEnabled(true);
    DropDownEnabled = true;
}

TExtDetailDropDown::~TExtDetailDropDown() = default;

void TExtDetailDropDown::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN: KeyDownMessage(Message); return;
    default: TExtSelectorDropDown::Dispatch(Message);
    }
}

void TExtDetailDropDown::ShowCaption(const String& Caption)
{
    // With FWorkMode off, the Change caused by SetText returns before Complete, so a caption is
    // not itself completed. SelectAll would touch the control and is skipped if a handler freed
    // it.
    const TWatchedChange quiet(*this, FWorkMode, false);
    SetText(Caption);
    if (!quiet.OwnerFreed()) SelectAll();
}

void TExtDetailDropDown::SetItemIndex(Integer Value)
{
    // The current index returns here without an event and without rewriting the text;
    // ListItemSelect therefore calls ShowCaption itself.
    if (Value == FItemIndex) return;
    if (Value >= 0 && Value < FItems->Count()) {
        // Stored before the text changes, so that an OnChange handler already reads the new index.
        // The -1 branch does the reverse: there the handler still sees the old one.
        FItemIndex = Value;
        const TFreeWatch watch(*this);  // OnChange may free it
        ShowCaption(FItems->GetItem(Value)->Caption());
        if (watch.Freed()) return;
        if (HandleAllocated()) Invalidate();
        if (FItemSelector) FItemSelector->Invalidate();
        // Last, because the handler may free the control and nothing after it uses a member.
        if (OnSelect) OnSelect(this);
    } else if (Value == -1) {
        const TWatchedChange quiet(*this, FWorkMode, false);  // OnChange may free it
        SetText(String());
        if (!quiet.OwnerFreed()) FItemIndex = -1;
    }
}

// --- the pop-up -----------------------------------------------------------------------------------

void TExtDetailDropDown::CreateDropDownForm()
{
    TExtSelectorDropDown::CreateDropDownForm();
    // The handlers are set only by the call that creates the selector; a later call finds it
    // present and leaves it as it is.
    const bool Fresh = !FItemSelector;
    CreateItemSelector(stImage);
    if (!Fresh || !FItemSelector) return;
    FItemSelector->DoubleBuffered = true;
    FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, TRect R, Integer Index) {
        DrawDetailItem(*Canvas, R, Index);
    };
    FItemSelector->OnItemSize = [this](TObject*, TSize& Size) { GetDetailItemSize(Size); };
    // The row width depends on the form's width and on the scroll bar, and a resize can change
    // both, so the panel is updated again.
    FItemSelector->OnResize = [this](TObject*) { FItemSelector->UpdateSelectorPanel(); };
    FItemSelector->UpdateSelectorPanel();
}

// Fills the selector in item order with caption and picture only. The notes stay behind:
// DrawDetailItem reads them from FItems by the row's index.
void TExtDetailDropDown::ConfigureListSelector()
{
    ConfigureSelector(*FItems, 1, Layout, [this](TSelectorItems& Into) {
        for (Integer i = 0; i < FItems->Count(); ++i) {
            const TDetailItem& From = *FItems->GetItem(i);
            TSelectorItem* I = Into.Add();
            I->SetCaption(From.Caption());
            I->SetImage(From.Image());
            I->SetImageIndex(From.ImageIndex());
        }
    });
}

void TExtDetailDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtSelectorDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    if (FItemSelector) ConfigureListSelector();
    // Taken after the inherited call, so whatever an OnBeforeDropDown handler changed belongs to
    // the state that a cancelled close gives back.
    FOldItemIndex = FItemIndex;
    m_openText = Text();
}

void TExtDetailDropDown::UpdateDropDownSize()
{
    if (FItemSelector) {
        // Alignment is removed first, since an aligned control takes its size from its parent and
        // the sizes set below would not hold. A width or height of 0 or less means no fixed size:
        // the list is then as wide as the edit and 100 high.
        FItemSelector->SetAlign(alNone);
        if (DropDownWidth() <= 0) FItemSelector->SetWidth(Width());
        if (DropDownHeight() <= 0) FItemSelector->SetHeight(100);
    }
    TExtSelectorDropDown::UpdateDropDownSize();
}

void TExtDetailDropDown::DoHideDropDown(bool Cancelled)
{
    // Read before the inherited call, which may hide the form. A cancel on a pop-up that was not
    // open must not put back an old text.
    const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
    const TFreeWatch watch(*this);
    TExtSelectorDropDown::DoHideDropDown(Cancelled);
    if (!Cancelled || !WasOpen || watch.Freed()) return;
    RestoreOpeningEntry();
    if (watch.Freed()) return;
    // The text of the opening too: the entry's caption is not it where a text was typed after
    // the choice, or the entry's item is gone or there was no entry.
    if (Text() == m_openText) return;
    TTemporaryChange Quiet(FWorkMode, false);
    SetText(m_openText);
}

void TExtDetailDropDown::DropDownFormSizing()
{
    TExtSelectorDropDown::DropDownFormSizing();
    if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TExtDetailDropDown::ListItemSelect()
{
    const Integer i = ShownItem(FItemSelector->ItemIndex());
    const TFreeWatch watch(*this);  // the choice's handlers may free it
    const auto keep = KeepChoiceOnDeactivation();
    if (i >= 0 && i < FItems->Count()) {
        SetItemIndex(i);
        if (watch.Freed()) return;
        // Repeated for the item that was already current: SetItemIndex returns at once for it, and
        // a text typed since would otherwise remain.
        ShowCaption(FItems->GetItem(i)->Caption());
        if (watch.Freed()) return;
    }
    // An internal step, as from the wheel, leaves the pop-up open so that stepping can go on;
    // other choices close it, also when the index is out of range.
    if (!FInternalCall) DoHideDropDown(false);
}

void TExtDetailDropDown::GetDetailItemSize(TSize& Size) const
{
    const Integer Width = DropDownWidth() > 0 ? DropDownWidth() : (FDropDownForm ? FDropDownForm->Width() : 0);
    const bool Bar = FItemSelector && FItemSelector->VertScrollBar()->IsScrollBarVisible();
    // For example, a width of 200 with a 17 pixel scroll bar and 1 pixel borders gives 200 - 17 -
    // 2 - 4 = 177.
    Size.cx = Width - (Bar ? GetSystemMetrics(SM_CXVSCROLL) : 0) - 2 * GetSystemMetrics(SM_CXBORDER) - 4;
    Size.cy = ItemHeight;
}

void TExtDetailDropDown::DrawDetailItem(TCanvas& C, TRect R, Integer Index)
{
    // The handler replaces the whole row, caption and notes included. It comes before the range
    // check and gets the rectangle but not the index.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, &C, R);
        return;
    }
    if (Index < 0 || Index >= FItems->Count()) return;
    const TDetailItem& I = *FItems->GetItem(Index);
    const bool HasCaption = !I.Caption().empty();
    // Centres a picture vertically: 16 high in a row of 22 it starts (22 - 16) / 2 = 3 down. With
    // a caption it stands 2 from the left edge, without one in the middle.
    auto Place = [&](Integer W, Integer H) {
        return TPoint{HasCaption ? R.Left + 2 : R.Left + (R.Width() - W) / 2, R.Top + (R.Height() - H) / 2};
    };
    const TGraphic* G = I.Image()->Graphic();
    // An item's own picture wins over its image index. Either moves R.Left on by its width plus 4,
    // so after a 16 wide picture the text starts at 16 + 4 + 4 = 24.
    if (G && !G->Empty()) {
        const TPoint P = Place(G->Width(), G->Height());
        I.Image()->Graphic()->SetTransparent(true);
        C.Draw(P.X, P.Y, I.Image()->Graphic());
        R.Left += G->Width() + 4;
    } else if (Images() && I.ImageIndex() >= 0) {
        const TPoint P = Place(Images()->Width(), Images()->Height());
        Images()->Draw(&C, P.X, P.Y, I.ImageIndex(), true);
        R.Left += Images()->Width() + 4;
    }
    const TItemAppearance& A = *FItemAppearance;
    TColor TextColor = FCaptionFont->Color();
    if (FItemSelector && Index == FItemSelector->ItemHot()) TextColor = A.ColorHotText;
    // Tested after the hot row, so the chosen item keeps the selected colour under the mouse as
    // well.
    if (Index == FItemIndex) TextColor = A.ColorSelectedText;
    C.Font()->Assign(FCaptionFont.get());
    C.Font()->SetColor(TextColor);
    C.Brush()->SetStyle(bsClear);
    R = Rect(R.Left + 4, R.Top + 2, R.Right - 4, R.Bottom);
    TRect CaptionRect = R;
    C.DrawText(I.Caption(), CaptionRect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (I.Notes.empty()) return;
    // Measured while the caption font is still set, because the notes start one caption line
    // lower. Their font comes next but takes the row's text colour, not its own.
    R.Top += C.TextHeight(u"gh");
    C.Font()->Assign(FNotesFont.get());
    C.Font()->SetColor(TextColor);
    DrawMarkupText({.Canvas = &C, .Text = I.Notes, .Rect = R, .Images = Images()});
}

// --- completion -------------------------------------------------------------------------------------

void TExtDetailDropDown::Change()
{
    // Any change of the text withdraws a completion that KeyUp has not yet handled.
    FItemChange = false;
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtSelectorDropDown::Change();
    if (watch.Freed() || (ComponentState() & csDesigning) || !FWorkMode || m_completing) return;
    // Complete sets the text itself; the flag stops the nested Change from completing again.
    TTemporaryChange Completing(m_completing, true);
    Complete();
}

void TExtDetailDropDown::Complete()
{
    const String Current = Text();
    SetModified(!Current.empty());
    // The caret is held between 0 and the text's length. Only what stands before it counts as
    // typed; the rest is replaced or dropped.
    const std::size_t P = std::min<std::size_t>(std::size_t(std::max(0, SelStart())), Current.size());
    const String Typed = Current.substr(0, P);
    const String Prefix = MatchCaseText(Typed, MatchCase);
    // A letter beyond the first plane comes as its two halves; the first alone begins every letter
    // of its block, and a caption written for it would refuse the second: it waits for that.
    if (FItems->Count() == 0 || (!Typed.empty() && IsFirstHalfOfPair(Typed.back()))) return;
    for (Integer i = 0; i < FItems->Count() && !Prefix.empty(); ++i) {
        const String& Caption = FItems->GetItem(i)->Caption();
        if (Pos(Prefix, MatchCaseText(Caption, MatchCase)) != 1) continue;
        const std::size_t L = Prefix.size();
        // Keeps the letters as typed and adds the rest of the caption. With MatchCase off, "ap"
        // and the caption "Apple" give "apple", with the last three letters selected so that the
        // next key replaces them.
        const String Whole = Current.substr(0, L) + Caption.substr(std::min(L, Caption.size()));
        const String Completed = Whole.substr(0, WholeCharacterCount(Whole, 0, 255));
        // Written directly: SetItemIndex would replace the typed letters by the caption and select
        // all of it.
        FItemIndex = i;
        FItemIdx = i;
        FItemSel = Integer(L);
        FItemChange = true;
        SetText(Completed);
        SetSelStart(Integer(L));
        SetSelLength(Integer(Completed.size() - L));
        return;
    }
    // No caption fits, so the text is cut at the caret: "abxcd" with the caret after the x becomes
    // "abx".
    if (!Typed.empty()) {
        SetText(Typed);
        SetSelStart(Integer(Typed.size()));
    }
}

void TExtDetailDropDown::KeyDown(Word& Key, TShiftState Shift)
{
    if (FItems->Count() == 0) return TExtSelectorDropDown::KeyDown(Key, Shift);
    switch (Key) {
    case VK_BACK:
    case VK_ESCAPE:
    // After these keys nothing is completed; otherwise a deleted ending would come straight back.
    case VK_DELETE: FWorkMode = false; break;
    case VK_RETURN: {
        const Integer i = ItemOfCaption(Text());
        if (i >= 0) {
            // The choice's handlers may free the control: the key ends with it.
            const TFreeWatch watch(*this);
            ShowCaption(FItems->GetItem(i)->Caption());
            if (!watch.Freed()) SetItemIndex(i);
            if (!watch.Freed()) Change();
            if (watch.Freed()) {
                Key = 0;
                return;
            }
        }
        break;
    }
    default: FWorkMode = true; break;
    }
    // Key is passed by reference and the inherited handler may change it, so the Escape test needs
    // a copy.
    const Word Pressed = Key;
    const TFreeWatch watch(*this);
    TExtSelectorDropDown::KeyDown(Key, Shift);
    if (watch.Freed()) return;
    if (Pressed == VK_ESCAPE) {
        // The inherited handling may have changed the text, so the index is matched to it
        // afterwards.
        const Integer i = ItemOfCaption(Text());
        if (i >= 0) SetItemIndex(i);
    }
}

// With captions A, B, A and item 2 current, the text "A" gives 2; a plain search would give 0 and
// move the choice.
Integer TExtDetailDropDown::ItemOfCaption(const String& Caption) const
{
    const bool current = FItemIndex >= 0 && FItemIndex < FItems->Count() && FItems->GetItem(FItemIndex)->Caption() == Caption;
    return current ? FItemIndex : FItems->IndexOf(Caption);
}

void TExtDetailDropDown::KeyUp(Word& Key, TShiftState Shift)
{
    TExtSelectorDropDown::KeyUp(Key, Shift);
    if (!FItemChange) return;
    SetItemIndex(FItemIdx);
    FItemChange = false;
}

// --- keys and wheel -------------------------------------------------------------------------------------

void TExtDetailDropDown::KeyDownMessage(TMessage& M)
{
    const Word Key = TWMKey(M).Key;
    bool Navigation = false;
    // A negative key state means Alt is held; such combinations skip the list navigation and go to
    // the inherited handling.
    if (Enabled() && GetKeyState(VK_MENU) >= 0) {
        const TFreeWatch watch(*this);  // the choice's handlers may free it
        Navigation = SelectorKey(Key);
        if (watch.Freed()) return;
        if (Navigation && DroppedDown() && (Key == VK_UP || Key == VK_DOWN) && HandleAllocated()) Invalidate();
    }
    // Home and End are passed on even when they moved the list, and so is every key while the
    // pop-up is closed.
    const bool Consumed = DroppedDown() && Navigation && Key != VK_HOME && Key != VK_END;
    if (Consumed) {
        TWMKey(M).Swallow();
        M.Result = 1;
        return;
    }
    TExtSelectorDropDown::Dispatch(M);
}

void TExtDetailDropDown::SelectorWheel(bool Down)
{
    if (!FItemSelector) return;
    if (!DroppedDown()) {
        Down ? SelectNext() : SelectPrevious();
        return;
    }
    const Integer Current = MarkedItem();
    // With nothing marked, either direction starts at the first row; otherwise it moves by one,
    // from 5 to 6 or 4.
    SelectInternal(Current < 0 ? 0 : Current + (Down ? 1 : -1));
    if (HandleAllocated()) Invalidate();
}

}  // namespace gw
