// TCustomComboBox and TComboBox: an edit (or a fixed field) with a pop-up list of items.
#include "platform/controls/combo_box.h"

#include "platform/controls/message_beep.h"
#include "platform/graphics/frame_controls.h"
#include "platform/runtime/strings.h"
#include "platform/ui/backend.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <utility>

namespace gw {

// --- TComboListPopup ----------------------------------------------------------------------------

TComboListPopup::TComboListPopup(TCustomComboBox& Combo) : TCustomListBox(&Combo), m_combo(Combo)
{
    SetVisible(false);
    SetTabStop(false);
    SetBorderStyle(bsNone);
    ShowFocusRect = false;
    ControlStyle &= ~Cardinal(csCaptureMouse);  // the combo box holds the capture
}

void TComboListPopup::CreateParams(TCreateParams& Params)
{
    TCustomListBox::CreateParams(Params);
    // WS_EX_NOACTIVATE lets the list be clicked without taking activation from the combo box's
    // form, and WS_EX_TOOLWINDOW keeps it off the taskbar.
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
    Params.Style &= ~Cardinal(WS_TABSTOP);
}

// Moves the selection without sending any notice. An index outside 0 to Count() - 1 clears it.
void TComboListPopup::Highlight(Integer Index)
{
    m_itemIndex = (Index >= 0 && Index < Count()) ? Index : -1;
    if (m_itemIndex >= 0) ScrollIntoView(m_itemIndex);
    Invalidate();
}

void TComboListPopup::ItemInserted(Integer Index)
{
    TCustomListBox::ItemInserted(Index);
    // The combo box holds item indexes of its own, m_savedIndex among them, so it gets a mapping
    // from old index to new. The text need not be settled again, as an insertion alters no
    // existing item.
    m_combo.FollowKeptItems([Index](Integer Item) { return IndexAfterInsert(Item, Index); });
}

void TComboListPopup::ItemDeleted(Integer Index)
{
    TCustomListBox::ItemDeleted(Index);
    m_combo.FollowKeptItems([Index](Integer Item) { return IndexAfterDelete(Item, Index); });
    m_combo.ItemsAltered();
}

void TComboListPopup::ItemsCleared()
{
    TCustomListBox::ItemsCleared();
    // No item is left, so whatever index was kept becomes -1.
    m_combo.FollowKeptItems([](Integer) { return -1; });
    m_combo.ItemsAltered();
}

void TComboListPopup::ItemsChanged()
{
    TCustomListBox::ItemsChanged();
    // After a change of the whole list only the range can be checked: with 3 items left, index 2
    // stays and index 3 becomes -1.
    m_combo.FollowKeptItems([this](Integer Item) { return Item < Count() ? Item : -1; });
    m_combo.ItemsAltered();
}

void TComboListPopup::ItemsReordered(const std::vector<Integer>& Order)
{
    TCustomListBox::ItemsReordered(Order);
    m_combo.FollowKeptItems([&Order](Integer Item) { return IndexAfterReorder(Order, Item); });
}

void TComboListPopup::DrawItem(TCanvas& Canvas, Integer Index, TRect Rect, TOwnerDrawState State)
{
    const TComboBoxStyle style = m_combo.Style();
    // Owner drawing needs both the style and a handler; otherwise the list draws the item itself.
    // The handler gets the combo box as sender, with brush and font already in the item's colours,
    // but nothing has been filled for it.
    if ((style == csOwnerDrawFixed || style == csOwnerDrawVariable) && m_combo.OnDrawItem) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor((State & odSelected) ? clHighlight : Color());
        Canvas.Font()->Assign(m_combo.Font());
        Canvas.Font()->SetColor((State & odSelected) ? clHighlightText : m_combo.Font()->Color());
        m_combo.OnDrawItem(&m_combo, Index, Rect, State);
        return;
    }
    TCustomListBox::DrawItem(Canvas, Index, Rect, State);
}

void TComboListPopup::PaintWindow(TCanvas& Canvas)
{
    // The items sit inside a one-pixel black frame, drawn over the list's own painting.
    TCustomListBox::PaintWindow(Canvas);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clWindowFrame);
    Canvas.FrameRect(ClientRect());
}

// --- TCustomComboBox -------------------------------------------------------------------------------

bool GetComboBoxInfo(HWND Combo, TComboBoxInfo* Info)
{
    auto* combo = dynamic_cast<TCustomComboBox*>(FindControl(Combo));
    if (!combo || !Info) return false;
    Info->rcItem = combo->FieldRect();
    Info->rcButton = combo->ButtonRect();
    Info->stateButton = combo->DroppedDown() ? STATE_SYSTEM_PRESSED : 0;
    Info->hwndCombo = Combo;
    // The edit field is painted by the combo box itself and has no window, so the item handle is
    // the combo box's own.
    Info->hwndItem = Combo;
    Info->hwndList = combo->ListPopup()->HandleIfAllocated();
    return true;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner)
{
    m_list = new TComboListPopup(*this);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ControlStyle = csSetCaption | csDoubleClicks | csFixedHeight;
    m_engine.Measure().SetFont(Font());
    m_engine.OnChange = [this] {
        // Typing leaves no item selected; with the list open, the first item the text begins
        // is highlighted instead.
        const String& text = m_engine.Buffer.Text();
        Integer match = -1;
        if (m_dropped && !text.empty())
            for (Integer i = 0; i < Items()->Count() && match < 0; ++i)
                if (StartsText(text, Items()->Strings(i))) match = i;
        m_list->Highlight(match);
        SyncText();
        // CompleteTyping raises m_completing while it inserts, because it sends one notice of its
        // own afterwards.
        if (!m_completing) NotifyParent(CBN_EDITCHANGE);
    };
    m_engine.OnInvalidate = [this] { Invalidate(); };
    m_engine.OnBeep = [] { MessageBeep(0); };
    // The height given here is not used; SetBounds works it out from the field.
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() = default;

Integer TCustomComboBox::FieldHeight() const
{
    // A field height that has been set wins over the measured one. With text 13 high the measured
    // field is 15, and SetBounds adds 6 for a control 21 high.
    if (m_fieldHeight > 0) return m_fieldHeight;
    TCanvas measure;
    measure.SetFont(Font());
    return measure.TextHeight(u"Wg") + 2;
}

void TCustomComboBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer /*AHeight*/)
{
    // The height follows the selection field, as the platform's combo boxes do.
    TWinControl::SetBounds(ALeft, ATop, AWidth, FieldHeight() + 6);
    UpdateEditRect();
}

TRect TCustomComboBox::ButtonRect() const
{
    const Integer w = GetSystemMetrics(SM_CXVSCROLL);
    // The button lies inside the two-pixel edge. At width 145 with a scroll bar 17 wide it spans
    // 126 to 143, and the field ends at 125.
    return Rect(Width() - 2 - w, 2, Width() - 2, Height() - 2);
}

TRect TCustomComboBox::FieldRect() const { return Rect(3, 3, ButtonRect().Left - 1, Height() - 3); }

void TCustomComboBox::UpdateEditRect()
{
    TRect r = FieldRect();
    r.Left = 4;
    m_engine.FormatRect = r;
    // A new format rectangle can leave the caret out of view, so the scroll position is settled
    // after it.
    m_engine.ScrollCaret();
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    UpdateEditRect();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (Value == m_style) return;
    m_style = Value;
    // Without an edit the text can only be that of the selected item, so whatever was typed gives
    // way to it, or to an empty text when nothing is selected.
    if (!HasEdit()) SyncText();
    Invalidate();
}

void TCustomComboBox::SetItemHeight(Integer Value) { m_list->SetItemHeight(Value); }

void TCustomComboBox::SyncText()
{
    const Integer i = ItemIndex();
    const String text = HasEdit() ? m_engine.Buffer.Text() : (i >= 0 ? Items()->Strings(i) : String());
    // While the flag is up, a SetText call that arrives here goes straight to the base class and
    // does not select items or come back to SyncText.
    TFlagRaised syncing(m_syncing);
    TWinControl::SetText(text);
}

void TCustomComboBox::ItemsAltered()
{
    // An open list settles the text when it closes.
    if (!HasEdit() && !m_dropped) SyncText();
}

void TCustomComboBox::SetText(const String& Value)
{
    if (m_syncing) {
        TWinControl::SetText(Value);
        return;
    }
    if (HasEdit()) {
        // Setting the text already there returns early and so leaves the caret and selection
        // alone.
        if (Value == m_engine.Buffer.Text()) return;
        m_engine.SetText(Value);
        SyncText();
        return;
    }
    // The selected item's own text keeps that item, though an item before it reads the same.
    const Integer current = ItemIndex();
    // A text that no item has deselects, and SyncText then leaves the combo box with an empty
    // text.
    if (current < 0 || Items()->Strings(current) != Value) m_list->SetItemIndex(Items()->IndexOf(Value));
    SyncText();
    Invalidate();
}

void TCustomComboBox::SetItemIndex(Integer Value)
{
    m_list->SetItemIndex(Value);
    if (HasEdit()) {
        // The index is read back from the list and not taken from Value, so a value that selects
        // nothing empties the field. No selection notice is sent from here, unlike in UserSelect.
        m_engine.SetText(ItemIndex() >= 0 ? Items()->Strings(ItemIndex()) : String());
        if (Focused()) m_engine.SetSel(0, -1);
    }
    SyncText();
    Invalidate();
}

void TCustomComboBox::Clear()
{
    Items()->Clear();
    m_engine.SetText(u"");
    SyncText();
}

void TCustomComboBox::NotifyParent(Word Code) { NotifyParentCommand(*this, Code); }

void TCustomComboBox::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select()
{
    // OnSelect stands in for OnChange: when both are assigned, a selection runs OnSelect alone.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

// Takes a choice made by key, wheel, letter or closing list. Callers may pass an index past either
// end: with 10 items, 12 becomes 9 and -1 becomes 0.
void TCustomComboBox::UserSelect(Integer Index)
{
    if (Items()->Count() == 0) return;
    Index = std::clamp(Index, 0, Items()->Count() - 1);
    // Compared first, since the next two lines move the selection.
    const bool changed = Index != ItemIndex();
    m_list->Highlight(Index);
    // Moving the saved index as well makes the choice stick: a list closed by Escape goes back to
    // this item, not to the one selected when it opened.
    m_savedIndex = Index;
    if (HasEdit()) {
        m_engine.SetText(Items()->Strings(Index));
        m_engine.SetSel(0, -1);
    }
    SyncText();
    Invalidate();
    // Sent last, once index and text agree, because it runs the program's handlers.
    if (changed) NotifyParent(CBN_SELCHANGE);
}

void TCustomComboBox::OpenList()
{
    if (m_dropped || !HandleAllocated() || !Enabled()) return;
    NotifyParent(CBN_DROPDOWN);  // the handler may fill the items
    // The handler may also have opened the list or destroyed the window, so both are tested again.
    if (m_dropped || !HandleAllocated()) return;
    // Read after the notice, as a handler that fills the items may have moved the selection.
    m_savedIndex = ItemIndex();
    m_letters.Forget();  // the letters typed into the open list choose afresh
    // 20 items with a DropDownCount of 8 give 8 rows. An empty list still shows one row, and a
    // DropDownCount below 1 counts as 1.
    const Integer rows = std::clamp(Items()->Count(), 1, std::max(1, DropDownCount));
    // The two extra pixels are for the frame that PaintWindow draws at the top and bottom.
    const Integer height = rows * m_list->ItemHeight() + 2;
    const Integer width = ListWidth();
    const TPoint below = ClientToScreen({0, Height()});
    TRect r = Bounds(below.X, below.Y, width, height);
    const TRect work = HasBackend() ? Backend().WorkAreaRect() : Rect(0, 0, 1 << 15, 1 << 15);
    // A list that would pass the bottom of the work area opens upwards. With the work area ending
    // at 1000, a combo box at 950 that is 21 high and a list of 106, the list would end at 1077,
    // so it starts at 950 - 106 = 844 instead.
    if (r.Bottom > work.Bottom) {
        const TPoint above = ClientToScreen({0, 0});
        r = Bounds(below.X, above.Y - height, width, height);
    }
    // The parent window and the bounds come before HandleNeeded, so a window created there starts
    // out with them.
    m_list->SetParentWindow(GetTopLevelWindow(Handle()));
    m_list->SetBoundsRect(r);
    m_list->HandleNeeded();
    // Scrolling starts from the top each time; Highlight below then brings the chosen item into
    // view.
    m_list->SetTopIndex(0);
    // With an edit, the list opens on the first item the text begins.
    Integer highlight = m_savedIndex;
    if (HasEdit() && highlight < 0 && !m_engine.Buffer.Text().empty())
        for (Integer i = 0; i < Items()->Count() && highlight < 0; ++i)
            if (StartsText(m_engine.Buffer.Text(), Items()->Strings(i))) highlight = i;
    m_list->Highlight(highlight);
    m_list->SetVisible(true);
    ShowWindow(m_list->Handle(), true);
    m_dropped = true;
    m_inListClick = false;
    // With the capture, presses outside the combo box arrive here too, which is how
    // MouseDownDropped can close the list.
    SetCapture(Handle());
    Invalidate();
}

// Returns false when a handler has freed the combo box; the caller must then touch no member.
// Accept takes the highlighted item, otherwise the saved one stays.
bool TCustomComboBox::CloseList(bool Accept)
{
    if (!m_dropped) return true;
    // Cleared before the capture is released, since NativeCaptureChanged would otherwise see an
    // open list and close it a second time as cancelled.
    m_dropped = false;
    m_tracking = false;
    m_letters.Forget();
    m_list->SetVisible(false);
    if (GetCapture() == HandleIfAllocated()) ReleaseCapture();
    // Read before the next line puts the saved item back. It sits in a field until both notices
    // have run, and only then is it taken out.
    m_closingChoice = m_list->ItemIndex();
    // Going back to the saved item lets UserSelect tell a real change. If the mouse moved the
    // highlight from 2 to 4, accepting 4 counts as a change; if the arrow keys had already chosen
    // 4, it does not.
    m_list->Highlight(m_savedIndex);
    Invalidate();
    // Each notice runs the program's handlers, which may free the combo box.
    const TFreeWatch watch(*this);
    NotifyParent(Accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (watch.Freed()) return false;
    NotifyParent(CBN_CLOSEUP);
    if (watch.Freed()) return false;
    const Integer chosen = std::exchange(m_closingChoice, -1);
    // Without a choice the text settles on the item kept, as the items may have changed meanwhile.
    if (Accept && chosen >= 0)
        UserSelect(chosen);
    else
        SyncText();
    // UserSelect and SyncText can run handlers as well, so the watch is asked once more.
    return !watch.Freed();
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Value)
        OpenList();
    else
        CloseList(true);
}

void TCustomComboBox::TypeToSelect(Char C)
{
    // In an open list the search goes on from the highlighted item, which the mouse may have moved
    // away from the selected one.
    const Integer i = m_letters.Next(C, *Items(), m_dropped ? m_list->ItemIndex() : ItemIndex());
    if (i >= 0) UserSelect(i);
}

// Returns true when the character has been dealt with, notice included; on false the caller passes
// it to the edit engine as plain typing.
bool TCustomComboBox::CompleteTyping(Char C)
{
    const String before = m_engine.Buffer.Text();
    const Integer start = SelStart();
    // Only typing at the end completes; half a surrogate pair is no letter to match.
    if ((C >= 0xD800 && C <= 0xDFFF) || start + SelLength() != Integer(before.size())) return false;
    // With "Be" in the field and "r" typed this is "Ber". The item "Berlin" then inserts "rlin"
    // and leaves "lin" selected, so typing "l" next replaces that and completes again from "Berl".
    const String typed = before.substr(0, std::size_t(start)) + C;
    const Integer limit = m_engine.Buffer.MaxLength;
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const String item = Items()->Strings(i);
        // An item longer than MaxLength is passed over, as it would not fit whole; a limit of 0
        // means none.
        if (!StartsText(typed, item) || (limit > 0 && Integer(item.size()) > limit)) continue;
        // The typed letters stay as typed; the rest of the item is selected, so that further
        // typing replaces it. The parent hears of a new item, else of a new text, once.
        const bool changed = i != ItemIndex();
        {
            TFlagRaised quiet(m_completing);
            if (!m_engine.InsertText(String(1, C).append(item, typed.size()), true)) return false;
        }
        m_engine.SetSel(Integer(typed.size()), -1);
        // Puts back the item that OnChange dropped during the insertion.
        m_list->Highlight(i);
        SyncText();
        if (changed)
            NotifyParent(CBN_SELCHANGE);
        else if (m_engine.Buffer.Text() != before)
            NotifyParent(CBN_EDITCHANGE);
        return true;
    }
    return false;
}

// --- input -------------------------------------------------------------------------------------

void TCustomComboBox::Dispatch(TMessage& M)
{
    // The wheel is caught here, ahead of TWinControl, so that an open list gets it before any
    // OnMouseWheel handler.
    switch (M.Msg) {
    case CN_COMMAND: CNCommand(M); return;
    case CM_FONTCHANGED: CMFontChanged(M); return;
    case WM_MOUSEWHEEL: WheelBeforeOffer(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

void TCustomComboBox::DefaultHandler(TMessage& M)
{
    if (ComboMessage(M)) return;
    switch (M.Msg) {
    case WM_SETFOCUS: NativeSetFocus(M); return;
    case WM_KILLFOCUS: NativeKillFocus(M); return;
    case WM_MOUSEWHEEL: NativeWheel(M); return;
    case WM_CAPTURECHANGED: NativeCaptureChanged(M); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: NativeKeyDown(M); return;
    case WM_CHAR: NativeChar(M); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: NativeMouseDown(M); return;
    case WM_MOUSEMOVE: NativeMouseMove(M); return;
    case WM_LBUTTONUP: NativeMouseUp(M); return;
    default: TWinControl::DefaultHandler(M); return;
    }
}

void TCustomComboBox::CNCommand(TMessage& M)
{
    // Turns the notices into events. CBN_SELENDOK and CBN_SELENDCANCEL fall to the default and
    // raise none.
    switch (TWMCommand(M).NotifyCode) {
    case CBN_SELCHANGE: SelChange(); return;
    case CBN_EDITCHANGE: Change(); return;
    case CBN_DROPDOWN: DropDown(); return;
    case CBN_CLOSEUP: CloseUp(); return;
    case CBN_DBLCLK: DblClick(); return;
    default: return;
    }
}

void TCustomComboBox::SelChange()
{
    // OnClick comes before OnSelect or OnChange.
    Click();
    Select();
}

void TCustomComboBox::CMFontChanged(TMessage& M)
{
    m_engine.Measure().SetFont(Font());
    // The call looks like no change, but SetBounds ignores the height passed and works it out
    // again from the new font.
    SetBounds(Left(), Top(), Width(), Height());
    TWinControl::Dispatch(M);
}

void TCustomComboBox::WheelBeforeOffer(TMessage& M)
{
    // An open list is a mode of its own: it scrolls, nothing else hears the wheel.
    if (!m_dropped) {
        TWinControl::Dispatch(M);
        return;
    }
    // One notch of 120 at three lines a notch moves the top by three rows. The division comes
    // first, so a delta smaller than a notch scrolls nothing.
    m_list->SetTopIndex(m_list->TopIndex() - TWMMouseWheel(M).WheelDelta / WHEEL_DELTA * WheelScrollLines());
    M.Result = 1;
}

void TCustomComboBox::NativeSetFocus(TMessage& /*M*/)
{
    m_letters.Forget();
    if (HasEdit()) m_engine.SetSel(0, -1);
}

void TCustomComboBox::NativeWheel(TMessage& M)
{
    // The combo's own wheel behaviour, reached only when no OnMouseWheel up to the form took
    // it: one item per notch, towards the end for a notch towards the user.
    const Integer delta = TWMMouseWheel(M).WheelDelta;
    if (delta != 0 && Items()->Count() > 0) {
        // A delta below a full notch still moves one item, and 240 moves two. With nothing
        // selected, either direction picks the first item.
        const Integer steps = std::max(1, std::abs(delta) / WHEEL_DELTA);
        const Integer target = ItemIndex() < 0 ? 0 : ItemIndex() + (delta < 0 ? steps : -steps);
        UserSelect(std::clamp(target, 0, Items()->Count() - 1));
    }
    M.Result = 1;
}

void TCustomComboBox::NativeCaptureChanged(TMessage& M)
{
    // Another window taking the capture cancels the list.
    if (m_dropped && TWMCaptureChanged(M).NewCapture != HandleIfAllocated()) CloseList(false);
}

void TCustomComboBox::NativeKillFocus(TMessage&)
{
    m_letters.Forget();
    m_balloon.Hide();
    // Comes last because its notices may free the combo box.
    CloseList(false);
}

void TCustomComboBox::NativeKeyDown(TMessage& M)
{
    m_balloon.Hide();
    const Word key = TWMKey(M).Key;
    const bool alt = (KeyboardStateToShiftState() & ssAlt) != 0;
    // F4 and Alt with Up or Down switch the list, and closing it this way accepts the highlighted
    // item. Alt+F4 is left out, being the platform's key for closing the window.
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (m_dropped)
            CloseList(true);
        else
            OpenList();
        return;
    }
    // The key handlers return true for a key they used up; what remains goes to the edit engine,
    // if there is an edit.
    if (m_dropped ? KeyInOpenList(key) : KeyOnClosedList(key)) return;
    if (HasEdit()) m_engine.HandleMessage(M);
}

bool TCustomComboBox::KeyInOpenList(Word Key)
{
    const Integer cur = m_list->ItemIndex();
    // A page is one row less than is visible, so with 8 rows it moves 7 and one row stays in
    // sight. UserSelect holds moves past either end.
    const Integer page = std::max(1, m_list->VisibleCount() - 1);
    switch (Key) {
    case VK_RETURN: CloseList(true); return true;
    case VK_ESCAPE: CloseList(false); return true;
    case VK_UP: UserSelect(cur < 0 ? 0 : cur - 1); return true;
    case VK_DOWN: UserSelect(cur < 0 ? 0 : cur + 1); return true;
    case VK_PRIOR: UserSelect(cur - page); return true;
    case VK_NEXT: UserSelect(cur + page); return true;
    case VK_HOME:
    case VK_END:
        if (HasEdit()) return false;  // they move the edit field's caret
        UserSelect(Key == VK_HOME ? 0 : Items()->Count() - 1);
        return true;
    default: return false;
    }
}

bool TCustomComboBox::KeyOnClosedList(Word Key)
{
    const Integer cur = ItemIndex();
    if (Key == VK_UP || Key == VK_DOWN) {
        UserSelect(cur < 0 ? 0 : cur + (Key == VK_UP ? -1 : 1));
        return true;
    }
    // With an edit, Left, Right, Home and End belong to the caret.
    if (HasEdit()) return false;
    // Without an edit field the other moving keys step through the items too.
    const Integer page = std::max(1, DropDownCount - 1);
    switch (Key) {
    case VK_LEFT: UserSelect(cur < 0 ? 0 : cur - 1); return true;
    case VK_RIGHT: UserSelect(cur < 0 ? 0 : cur + 1); return true;
    case VK_HOME: UserSelect(0); return true;
    case VK_END: UserSelect(Items()->Count() - 1); return true;
    case VK_PRIOR: UserSelect(cur - page); return true;
    case VK_NEXT: UserSelect(cur + page); return true;
    // Without an edit no one else wants the key, so it counts as used.
    default: return true;
    }
}

void TCustomComboBox::NativeChar(TMessage& M)
{
    m_balloon.Hide();
    const Char c = TWMChar(M).CharCode;
    if (!HasEdit()) {
        // A list without an edit field always chooses by letters (AutoComplete is the field's
        // completion); a space may go on a name, Ctrl+Backspace's character is none.
        if (c >= 32 && c != 127) TypeToSelect(c);
        return;
    }
    // Enter, Escape and Tab type nothing into the field.
    if (c == 13 || c == 27 || c == 9) return;
    // Control characters such as Backspace skip completion, or deleting a letter would bring the
    // rest of the item straight back.
    if (c >= 32 && AutoComplete && CompleteTyping(c)) return;
    m_engine.HandleMessage(M);
}

TPoint TCustomComboBox::ToList(TPoint Client) const
{
    // The combo box holds the capture, so mouse positions arrive in its coordinates; the screen is
    // the common ground with the list's separate window.
    const TPoint screen = ClientToScreen(Client);
    return m_list->ScreenToClient(screen);
}

void TCustomComboBox::NativeMouseDown(TMessage& M)
{
    const TPoint p = TWMMouse(M).Pos;
    if (m_dropped) {
        MouseDownDropped(p);
        return;
    }
    if (!HasEdit() || PtInRect(ButtonRect(), p)) {
        OpenList();
        // Lets one press, drag and release choose an item: MouseUpDropped accepts a release over
        // the list while this is set.
        m_tracking = true;
        return;
    }
    m_engine.HandleMessage(M);
}

void TCustomComboBox::MouseDownDropped(TPoint Client)
{
    const TPoint p = ToList(Client);
    if (PtInRect(m_list->ClientRect(), p)) {
        m_inListClick = true;
        const Integer i = m_list->ItemAtPos(p, true);
        if (i >= 0)
            m_list->Highlight(i);
        else {
            // The combo box has the capture, so the list does not get this press by itself; it is
            // passed on in the list's coordinates.
            TMessage m{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(p.X, p.Y), 0};  // its scroll bar
            m_list->DefaultHandler(m);
        }
        return;
    }
    // A press outside the list closes it; on the button it does nothing more.
    CloseList(false);
}

void TCustomComboBox::NativeMouseMove(TMessage& M)
{
    if (m_dropped) {
        MouseMoveDropped(TWMMouse(M).Pos);
        return;
    }
    if (HasEdit()) m_engine.HandleMessage(M);
}

void TCustomComboBox::MouseMoveDropped(TPoint Client)
{
    const TPoint lp = ToList(Client);
    const Integer i = m_list->ItemAtPos(lp, true);
    // Off the items the last highlight stays. Only the highlight moves, not m_savedIndex, so
    // cancelling still returns to the earlier item.
    if (i >= 0 && PtInRect(m_list->ClientRect(), lp)) m_list->Highlight(i);
}

void TCustomComboBox::NativeMouseUp(TMessage& M)
{
    if (m_dropped) {
        MouseUpDropped(TWMMouse(M).Pos);
        return;
    }
    if (HasEdit()) m_engine.HandleMessage(M);
}

void TCustomComboBox::MouseUpDropped(TPoint Client)
{
    // A release on an item the press or a drag from the field reached takes it.
    const TPoint lp = ToList(Client);
    const bool inList = PtInRect(m_list->ClientRect(), lp) && m_list->ItemAtPos(lp, true) >= 0;
    // A false result means the combo box is gone, so the fields below must not be touched. A
    // release elsewhere, such as on the button that opened the list, leaves it open.
    if (inList && (m_tracking || m_inListClick) && !CloseList(true)) return;
    m_tracking = false;
    m_inListClick = false;
}

// --- painting -----------------------------------------------------------------------------------

void TCustomComboBox::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    Canvas.FillRect(ClientRect());
    const bool focused = Focused();
    if (HasEdit()) {
        TEditEngine::TPaintOptions o;
        o.Text = Font()->Color();
        o.Focused = focused;
        o.Enabled = Enabled();
        m_engine.Paint(Canvas, o);
    } else {
        const TRect field = FieldRect();
        // While the list is open it shows the highlight itself, so the field is drawn plain.
        const bool highlight = focused && !m_dropped;
        const Integer i = ItemIndex();
        TOwnerDrawState state = odComboBoxEdit;
        if (highlight) state |= odSelected | odFocused;
        if (!Enabled()) state |= odDisabled;
        Canvas.Brush()->SetColor(highlight ? clHighlight : (Enabled() ? Color() : clBtnFace));
        Canvas.Font()->Assign(Font());
        Canvas.Font()->SetColor(!Enabled() ? clGrayText : highlight ? clHighlightText : Font()->Color());
        if ((m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable) && OnDrawItem) {
            // The index is -1 when nothing is selected, and handlers have to allow for that.
            OnDrawItem(this, i, field, state);
        } else {
            Canvas.FillRect(field);
            if (i >= 0) {
                const Integer saved = Canvas.SaveDC();
                // Clipping keeps a long item from running into the button; RestoreDC lifts it
                // again for what is drawn next.
                Canvas.IntersectClipRect(field);
                Canvas.Brush()->SetStyle(bsClear);
                // Centred by the height of fixed letters, so the text sits at the same level
                // whatever the item contains.
                Canvas.TextOut(field.Left + 1, field.Top + (field.Height() - Canvas.TextHeight(u"Wg")) / 2,
                               Items()->Strings(i));
                Canvas.RestoreDC(saved);
            }
        }
        if (highlight) Canvas.DrawFocusRect(field);
    }
    TRect button = ButtonRect();
    Cardinal state = DFCS_SCROLLCOMBOBOX;
    if (m_dropped) state |= DFCS_PUSHED | DFCS_FLAT;
    if (!Enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(Canvas, button, DFC_SCROLL, state);
    TRect r = ClientRect();
    // The edge goes on last, since the background fill covers the whole client area.
    DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT);
}

}  // namespace gw
