// Pop-up menus: items get program-wide command numbers; a chosen command comes back as WM_COMMAND.
#include "platform/ui/menus.h"

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <bitset>
#include <mutex>

namespace gw {

namespace {

// Commands travel in the low word of WM_COMMAND's wParam: 1 to 65535. They are handed out in
// turn, going round after 65535, and a number an item still holds is passed over, so that a
// chosen command names one item.
constexpr UINT LastCommand = 0xFFFF;

// Taken is indexed by command number, and its element 0 stays unused. Next must stay within 1 to
// 65535; Lock guards both.
struct TCommands {
    std::mutex Lock;
    std::bitset<LastCommand + 1> Taken;
    UINT Next = 1;
};

TCommands& Commands()
{
    static TCommands commands;
    return commands;
}

UINT TakeCommand()
{
    TCommands& c = Commands();
    std::lock_guard guard(c.Lock);
    // With every number held (65535 items at once) the next is shared rather than refused.
    for (UINT tried = 0; tried < LastCommand && c.Taken[c.Next]; ++tried) c.Next = c.Next % LastCommand + 1;
    const UINT command = c.Next;
    c.Taken[command] = true;
    // The remainder takes 65535 back to 1 and any other number to the one after it.
    c.Next = command % LastCommand + 1;
    return command;
}

void GiveBackCommand(UINT Command)
{
    TCommands& c = Commands();
    std::lock_guard guard(c.Lock);
    // Next does not move back, so a freed number usually waits its turn before it is handed out
    // again.
    c.Taken[Command] = false;
}

}  // namespace

UINT TrackPopupMenu(const std::vector<TMenuEntry>& Items, Cardinal Flags, TPoint ScreenPoint, HWND Owner)
{
    // Whoever holds the mouse is told to give up what it was doing before the menu takes over.
    if (HWND cap = GetCapture()) SendMessage(cap, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    UINT chosen = Backend().RunPopupMenu(Items, ScreenPoint, Owner);
    // With TPM_RETURNCMD the caller gets the command itself and nothing is posted; otherwise Owner
    // gets WM_COMMAND and the result is just 1 or 0.
    if (Flags & TPM_RETURNCMD) return chosen;
    if (chosen && Owner) PostMessage(Owner, WM_COMMAND, MakeWParam(Integer(chosen), 0), 0);
    return chosen != 0;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), m_command(TakeCommand()) {}

TMenuItem::~TMenuItem()
{
    Destroying();
    GiveBackCommand(m_command);
    while (!m_items.empty()) {
        TMenuItem* i = m_items.back();
        // Taken off the list before any delete, so that the loop also ends for items left to their
        // owner, and a deleted child no longer has a parent to call.
        Remove(i);
        if (!i->Owner()) delete i;
    }
    if (m_parent) m_parent->Remove(this);
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}

void TMenuItem::SetChecked(bool Value)
{
    Checked = Value;
    // Only checking a radio item touches its siblings of the same GroupIndex; unchecking one
    // checks no other.
    if (!Value || !RadioItem || !m_parent) return;
    for (TMenuItem* i : m_parent->m_items)
        if (i != this && i->RadioItem && i->GroupIndex == GroupIndex) i->Checked = false;
}

void TMenuItem::Add(TMenuItem* Item)
{
    // An item has one parent at a time; adding it again to the same one moves it to the end.
    if (Item->m_parent) Item->m_parent->Remove(Item);
    Item->m_parent = this;
    m_items.push_back(Item);
}

void TMenuItem::Remove(TMenuItem* Item)
{
    std::erase(m_items, Item);
    if (Item->m_parent == this) Item->m_parent = nullptr;
}

TMenuItem* TMenuItem::FindCommand(UINT Command)
{
    if (m_command == Command) return this;
    for (TMenuItem* i : m_items)
        if (TMenuItem* f = i->FindCommand(Command)) return f;
    return nullptr;
}

std::vector<TMenuEntry> TMenuItem::Entries() const
{
    std::vector<TMenuEntry> list;
    for (TMenuItem* i : m_items) {
        if (!i->Visible) continue;
        TMenuEntry e;
        e.Caption = i->Caption;
        // A line gets 0, which no item holds since numbers start at 1.
        e.Command = i->IsLine() ? 0 : i->Command();
        e.Enabled = i->Enabled;
        e.Checked = i->Checked;
        e.RadioItem = i->RadioItem;
        e.Items = i->Entries();
        list.push_back(std::move(e));
    }
    return list;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner)
{
    m_items = new TMenuItem(this);
    m_window = AllocateHWnd([this](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg != WM_COMMAND) return DefWindowProc(Wnd, Msg, W, L);
        try {
            // The item is looked up when the message arrives, as it may have been removed or
            // disabled since it was chosen.
            TMenuItem* item = m_items->FindCommand(TWMCommand(TMessage{Msg, W, L, 0}).ItemId);
            if (item && item->Enabled && !item->IsLine()) item->Click();
        } catch (...) {
            HandleControlException(this);
        }
        return 0;
    });
}

TPopupMenu::~TPopupMenu()
{
    Destroying();
    DeallocateHWnd(m_window);
}

void TPopupMenu::Popup(Integer X, Integer Y)
{
    // OnPopup may free this menu; the weak pointer shows that without touching the object. Entries
    // are taken after the event, so its changes to the items appear.
    const std::weak_ptr<const bool> life = m_life;
    if (OnPopup) OnPopup(this);
    if (life.expired()) return;
    TrackPopupMenu(m_items->Entries(), TPM_LEFTBUTTON, {X, Y}, m_window);
}

}  // namespace gw
