// Controls freed by their own handlers while they take a key or a click: nothing of them is
// touched after the handler, and the form goes on taking input.
#include "platform/controls/button.h"
#include "platform/controls/category_panel.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"
#include "platform/controls/mask_edit.h"
#include "platform/controls/memo.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/splitter.h"
#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"
#include "std_controls_harness.h"

#include <string>
#include <vector>

namespace gw::test {
namespace {

using TFree = std::function<void()>;

// Sets up controls whose own event handler deletes them and sends the input that fires it.
// Controls are created with the form as owner, so whatever a case leaves behind can be found among
// the form's components. The input helpers work out everything they need from the control before
// the last click or key goes out, because the pointer may dangle once that call returns.
class FreedByItsHandler : public StdControlsTest {
protected:
    // Places a control on the form at a spot of its own, above the edit that checks the form after.
    template <class T>
    T* Place(T* Control, TRect Bounds = Rect(10, 10, 210, 130))
    {
        Control->SetParent(form);
        Control->SetBoundsRect(Bounds);
        return Control;
    }

    // Page 0 is made active before the caller hooks its event, so this setup cannot fire the
    // freeing handler. Page 1 is left as the page for a key or click to move to.
    TPageControl* TwoPages()
    {
        auto* pc = Place(new TPageControl(form));
        for (const char16_t* caption : {u"One", u"Two"}) {
            // The sheets belong to the form, not to the page control, so they count among the
            // form's components when the test clears up.
            auto* s = new TTabSheet(form);
            s->SetPageControl(pc);
            s->SetCaption(caption);
        }
        pc->SetActivePageIndex(0);
        return pc;
    }

    // A combo box of three items whose event Event frees it.
    TComboBox* Combo(TNotifyEvent TComboBox::*Event, TFree Free)
    {
        auto* c = Place(new TComboBox(form), Rect(10, 10, 160, 31));
        for (const char16_t* item : {u"Modbus", u"BACnet", u"KNX"}) c->Items()->Add(item);
        // The member pointer picks the event, so one helper serves both OnCloseUp and OnSelect.
        // Free is captured by value: the handler runs long after this function has returned.
        c->*Event = [Free](TObject*) { Free(); };
        return c;
    }

    // Opens the combo's list with its button and clicks the item.
    void ChooseWithTheMouse(TComboBox* C, Integer Item)
    {
        const TRect b = C->ButtonRect();
        Click(C, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        const TRect r = C->ListPopup()->ItemRect(Item);
        // The list popup has coordinates of its own while Click takes those of C, so the point
        // goes through the screen. It may lie outside C's bounds. It is worked out before the
        // click, since the click may free both the combo box and its list.
        const TPoint at = C->ScreenToClient(C->ListPopup()->ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2}));
        Click(C, at.X, at.Y);
    }

    // Focuses the control and presses the key.
    void Press(TControl* C, Word VirtKey, std::initializer_list<Word> Modifiers = {})
    {
        // The cast is unchecked: C must really be a TWinControl. Focusing also fires OnEnter, so a
        // case that hooks that event cannot use this helper.
        static_cast<TWinControl*>(C)->SetFocus();
        // The key is sent without naming C, which may be gone when this returns.
        Key(VirtKey, Modifiers);
    }
};

TEST_F(FreedByItsHandler, NothingOfTheControlIsTouchedAfterIt)
{
    // One way for a control to be freed: Make builds it on the shown form and Act provokes the
    // event.
    struct Case {
        const char* What;
        // Makes the control and hooks Free to the handler that frees it.
        std::function<TControl*(TFree Free)> Make;
        // Must not use C after the step that fires the handler. Earlier steps, such as opening a
        // list, may still use it.
        std::function<void(TControl* C)> Act;
    };
    // The key parameter is left unchanged, so the handler does not swallow the key and the control
    // has its own handling still ahead of it when it is deleted. Hook this last, after the control
    // has been filled.
    auto onKeyDown = [](TWinControl* C, TFree Free) {
        C->OnKeyDown = [Free](TObject*, Word&, TShiftState) { Free(); };
        return C;
    };
    auto onMouseUp = [](TControl* C, TFree Free) {
        C->OnMouseUp = [Free](TObject*, TMouseButton, TShiftState, Integer, Integer) { Free(); };
        return C;
    };
    const Case cases[] = {
        {"a list view's OnKeyDown, by Down",
         [&](TFree F) {
             auto* lv = Place(new TListView(form));
             lv->AddColumn(u"Address", 100);
             lv->AddItem(u"192.168.2.200");
             return onKeyDown(lv, F);
         },
         [&](TControl* C) { Press(C, VK_DOWN); }},
        {"a radio button's OnKeyDown, by a letter",
         [&](TFree F) {
             auto* r = Place(new TRadioButton(form), Rect(10, 10, 110, 27));
             r->SetChecked(true);
             return onKeyDown(r, F);
         },
         [&](TControl* C) { Press(C, 'A'); }},
        {"a page control's OnKeyDown, by Right", [&](TFree F) { return onKeyDown(TwoPages(), F); },
         [&](TControl* C) { Press(C, VK_RIGHT); }},
        {"a page control's OnChange, by a click on a tab",
         [&](TFree F) {
             TPageControl* pc = TwoPages();
             pc->OnChange = [F](TObject*) { F(); };
             return pc;
         },
         [&](TControl* C) {
             // Tab 1 is the one to click: page 0 is active, so a click on its tab would change
             // nothing.
             const TRect tab = static_cast<TPageControl*>(C)->TabRect(1);
             Click(C, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
         }},
        {"a page control's OnChanging, by Ctrl+Tab",
         [&](TFree F) {
             TPageControl* pc = TwoPages();
             pc->OnChanging = [F](TObject*, bool&) { F(); };
             return pc;
         },
         [&](TControl* C) { Press(C, VK_TAB, {VK_CONTROL}); }},
        {"a page's OnShow freeing its page control, by Right",
         [&](TFree F) {
             TPageControl* pc = TwoPages();
             // Here the handler belongs to the page but the deleted object is the page control,
             // because that is what Make returns. The page's parent goes while the page's own
             // event is still running.
             pc->Pages(1)->OnShow = [F](TObject*) { F(); };
             return pc;
         },
         [&](TControl* C) { Press(C, VK_RIGHT); }},
        {"a check list box's OnClick, by a click on an item's box",
         [&](TFree F) {
             auto* lb = Place(new TCheckListBox(form));
             lb->Items()->Add(u"Modbus");
             lb->Items()->Add(u"BACnet");
             lb->OnClick = [F](TObject*) { F(); };
             return lb;
         },
         [&](TControl* C) {
             const TRect r = static_cast<TCheckListBox*>(C)->ItemRect(1);
             Click(C, r.Left + 5, (r.Top + r.Bottom) / 2);
         }},
        {"a button's OnKeyDown, by Space", [&](TFree F) { return onKeyDown(Place(new TButton(form)), F); },
         [&](TControl* C) { Press(C, VK_SPACE); }},
        {"a button's OnKeyUp, by Space",
         [&](TFree F) {
             auto* b = Place(new TButton(form));
             b->OnKeyUp = [F](TObject*, Word&, TShiftState) { F(); };
             return b;
         },
         [&](TControl* C) { Press(C, VK_SPACE); }},
        {"a button's OnMouseUp, by a click", [&](TFree F) { return onMouseUp(Place(new TButton(form)), F); },
         [&](TControl* C) { ClickCentre(C); }},
        {"a button's OnEnter, by its accelerator",
         [&](TFree F) {
             auto* b = Place(new TButton(form));
             b->SetCaption(u"&Go");
             // Act sends the accelerator with Key and not with Press: focusing the button first
             // would fire OnEnter before the accelerator was tried.
             b->OnEnter = [F](TObject*) { F(); };
             return b;
         },
         [&](TControl*) { Key('G', {VK_MENU}); }},
        {"a scroll bar's OnKeyDown, by Down", [&](TFree F) { return onKeyDown(Place(new TScrollBar(form)), F); },
         [&](TControl* C) { Press(C, VK_DOWN); }},
        {"a scroll bar's OnScroll, by Down",
         [&](TFree F) {
             auto* s = Place(new TScrollBar(form), Rect(10, 10, 210, 27));
             s->OnScroll = [F](TObject*, TScrollCode, Integer&) { F(); };
             return s;
         },
         [&](TControl* C) { Press(C, VK_DOWN); }},
        {"a scroll bar's OnChange, by a click on its arrow",
         [&](TFree F) {
             // The bar is 200 wide and 17 high, so the click lands at x = 197, y = 8, on the arrow
             // at the right end.
             auto* s = Place(new TScrollBar(form), Rect(10, 10, 210, 27));
             s->OnChange = [F](TObject*) { F(); };
             return s;
         },
         [&](TControl* C) { Click(C, C->Width() - 3, C->Height() / 2); }},
        {"a scroll bar's OnMouseUp, by a click on its arrow",
         [&](TFree F) { return onMouseUp(Place(new TScrollBar(form), Rect(10, 10, 210, 27)), F); },
         [&](TControl* C) { Click(C, C->Width() - 3, C->Height() / 2); }},
        {"a track bar's OnKeyDown, by Right", [&](TFree F) { return onKeyDown(Place(new TTrackBar(form)), F); },
         [&](TControl* C) { Press(C, VK_RIGHT); }},
        {"a track bar's OnMouseUp, by a click", [&](TFree F) { return onMouseUp(Place(new TTrackBar(form)), F); },
         [&](TControl* C) { ClickCentre(C); }},
        {"an up-down's OnChanging, by a click",
         [&](TFree F) {
             // The control is 17 wide and 30 high, so a click at 5, 5 falls in its upper half, on
             // the up button.
             auto* u = Place(new TUpDown(form), Rect(10, 10, 27, 40));
             u->OnChanging = [F](TObject*, bool&) { F(); };
             return u;
         },
         [&](TControl* C) { Click(C, 5, 5); }},
        {"an up-down's OnMouseUp, by a click",
         [&](TFree F) { return onMouseUp(Place(new TUpDown(form), Rect(10, 10, 27, 40)), F); },
         [&](TControl* C) { Click(C, 5, 5); }},
        {"a mask edit's OnKeyDown, by Escape",
         [&](TFree F) {
             auto* e = Place(new TMaskEdit(form), Rect(10, 10, 110, 31));
             e->SetEditMask(u"000;1;_");
             e->SetText(u"123");
             return onKeyDown(e, F);
         },
         [&](TControl* C) { Press(C, VK_ESCAPE); }},
        {"a memo's OnKeyPress, by Enter",
         [&](TFree F) {
             auto* m = Place(new TMemo(form));
             m->OnKeyPress = [F](TObject*, Char&) { F(); };
             return m;
         },
         [&](TControl* C) { Press(C, VK_RETURN); }},
        {"a category panel's OnKeyDown, by Space",
         [&](TFree F) {
             auto* group = Place(new TCategoryPanelGroup(form));
             auto* panel = new TCategoryPanel(form);
             panel->SetPanelGroup(group);
             panel->SetCaption(u"Ethernet");
             // The panel is returned and freed, not its group. The group outlives the handler and
             // is removed with the other leftovers.
             return onKeyDown(panel, F);
         },
         [&](TControl* C) { Press(C, VK_SPACE); }},
        {"a link label's OnKeyDown, by Enter",
         [&](TFree F) {
             auto* ll = Place(new TLinkLabel(form), Rect(10, 10, 20, 20));
             ll->SetCaption(u"<a href=\"http://host/\">Download</a>");
             return onKeyDown(ll, F);
         },
         [&](TControl* C) { Press(C, VK_RETURN); }},
        {"a link label's OnMouseUp, by a click on its link",
         [&](TFree F) {
             auto* ll = Place(new TLinkLabel(form), Rect(10, 10, 20, 20));
             ll->SetCaption(u"<a href=\"http://host/\">Download</a>");
             return onMouseUp(ll, F);
         },
         [&](TControl* C) { Click(C, 3, C->Height() / 2); }},
        {"a combo box's OnCloseUp, by Enter in its open list", [&](TFree F) { return Combo(&TComboBox::OnCloseUp, F); },
         [&](TControl* C) {
             // F4 opens the list and leaves the combo box alive, as OnCloseUp waits for the list
             // to close. The next key closes it and needs no pointer to the control.
             Press(C, VK_F4);
             Key(VK_RETURN);
         }},
        {"a combo box's OnCloseUp, by Escape", [&](TFree F) { return Combo(&TComboBox::OnCloseUp, F); },
         [&](TControl* C) {
             Press(C, VK_F4);
             Key(VK_ESCAPE);
         }},
        {"a combo box's OnCloseUp, by a click on an item", [&](TFree F) { return Combo(&TComboBox::OnCloseUp, F); },
         [&](TControl* C) { ChooseWithTheMouse(static_cast<TComboBox*>(C), 1); }},
        {"a combo box's OnSelect, by a click on an item", [&](TFree F) { return Combo(&TComboBox::OnSelect, F); },
         [&](TControl* C) { ChooseWithTheMouse(static_cast<TComboBox*>(C), 1); }},
        {"a splitter's OnMouseUp, by a click",
         [&](TFree F) {
             // The panel gives the splitter a neighbour to resize. It is placed and aligned first,
             // so the splitter docks to the right of it.
             auto* beside = Place(new TPanel(form), Rect(0, 0, 100, 100));
             beside->SetAlign(alLeft);
             auto* s = Place(new TSplitter(form), Rect(100, 0, 103, 100));
             s->SetAlign(alLeft);
             return onMouseUp(s, F);
         },
         [&](TControl* C) { ClickCentre(C); }},
    };
    // Shared by all the cases and kept by the clearing loop. At y = 300 it lies below the spots
    // where the cases place their controls.
    auto* other = Place(new TEdit(form), Rect(10, 300, 200, 321));
    ShowForm();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        std::vector<std::string> log;
        // Declared before Make because the handler captures it by reference and reads it only when
        // the event fires. Were the event to fire inside Make, c would still be null and the
        // delete would do nothing.
        TControl* c = nullptr;
        // Nothing after the delete: the handler that runs this goes with the control.
        c = k.Make([&log, &c] {
            log.push_back("freed");
            delete c;
        });
        // The name lets the form be asked about the control later without using the dangling
        // pointer.
        c->SetName(u"freed");
        Pump();
        k.Act(c);
        // Exactly one entry: none means the event never fired, two that it fired again after the
        // delete.
        EXPECT_EQ(log, std::vector<std::string>{"freed"});
        EXPECT_EQ(form->FindComponent(u"freed"), nullptr);
        // Whatever else the case made (pages, panels) goes too, so the next one starts alike.
        while (form->ComponentCount() > 1) delete form->Components(form->Components(0) == other ? 1 : 0);
        // Leftovers have to be gone by now: a panel aligned left could cover the edit and take the
        // click. The text is emptied so that each round expects a single letter.
        other->SetText(u"");
        ClickCentre(other);
        // Without Shift the key types a small x.
        Key('X');
        EXPECT_EQ(other->Text(), u"x") << "the form takes input as before";
    }
}

}  // namespace
}  // namespace gw::test
