// Cost of opening and closing a drop-down's pop-up, beside showing and hiding a bare owned pop-up
// form that holds the same list, opened from a plain edit that gives the list the focus and takes
// it back as the drop-down's edit does: 1,000 rounds each, the pop-up made once.
#include "dropdown/ext_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/convert.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

// Runs the same open and close cycle on two pop-ups, the bare form serving as the yardstick for
// the drop-down. Each benchmark builds its windows before the timed loop and notes the window and
// paint counts just ahead of it. Messages are processed after each opening and each closing, so
// the repaints and focus changes these bring fall inside the time. The growth of the counts
// becomes the reported counters, and deleting the owner form ends the run.
constexpr int Rounds = 1000;

TListBox* MakeList(TComponent* Owner, TWinControl* Parent)
{
    auto* list = new TListBox(Owner);
    list->SetParent(Parent);
    list->SetBounds(0, 0, 180, 120);
    for (int i = 0; i < 20; ++i) list->Items()->Add(u"Item " + IntToStr(i));
    return list;
}

class TBenchDropDown : public TExtCustomDropDown {
public:
    // A virtual call made in the base constructor would not reach the override below, so the call
    // is made here, when m_list is already initialised to null.
    explicit TBenchDropDown(TComponent* AOwner) : TExtCustomDropDown(AOwner) { CreateDropDownForm(); }

protected:
    void CreateDropDownForm() override
    {
        TExtCustomDropDown::CreateDropDownForm();
        // The list is made once, and only when there is a form to put it on; a repeated call hands
        // the same list on again.
        if (!m_list && DropDownForm()) m_list = MakeList(this, DropDownForm());
        SetControl(m_list);
        SetFocusControl(m_list);
    }

private:
    TListBox* m_list = nullptr;
};

// A frameless pop-up owned by the form, as the drop-down's is, without the drop-down around it.
class TBarePopup : public TForm {
public:
    explicit TBarePopup(TComponent* AOwner) : TForm(AOwner)
    {
        SetBorderStyle(bsNone);
        DoubleBuffered = true;
    }

protected:
    void CreateParams(TCreateParams& P) override
    {
        TForm::CreateParams(P);
        // The bits are added after the base has filled P, so they join its styles instead of
        // replacing them.
        P.Style |= WS_POPUP;
        P.ExStyle |= WS_EX_TOPMOST;
    }
};

TForm* MakeOwner()
{
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 500, 400);
    form->Show();
    return form;
}

void BarePopupShowAndHide(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 30, 200, 21);
    edit->SetFocus();
    auto* popup = new TBarePopup(form);
    popup->SetParentWindow(form->Handle());
    TListBox* list = MakeList(popup, popup);
    list->SetAlign(alClient);
    popup->SetBounds(120, 150, 180, 120);
    // Makes the list's window ahead of the counts below, so that it is not counted in
    // windows_made.
    list->HandleNeeded();
    const Cardinal windows = WindowCount(), paints = PaintCount();
    for (auto _ : state) {
        for (int i = 0; i < Rounds; ++i) {
            popup->Show();
            list->SetFocus();
            Application->ProcessMessages();
            popup->Hide();
            edit->SetFocus();
            Application->ProcessMessages();
        }
    }
    state.counters["windows_made"] = double(WindowCount() - windows);
    // Paints per single open and close: 6000 paints over 3 iterations of 1000 rounds give 2.
    state.counters["paints_per_round"] = double(PaintCount() - paints) / double(state.iterations() * Rounds);
    delete form;
}
BENCHMARK(BarePopupShowAndHide)->Unit(benchmark::kMillisecond);

void DropDownOpenAndClose(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    auto* dd = new TBenchDropDown(form);
    dd->SetParent(form);
    dd->SetBounds(20, 30, 200, 21);
    // Without header and footer, and at 180 by 120, the pop-up matches the bare one.
    dd->DropDownHeader()->SetVisible(false);
    dd->DropDownFooter()->SetVisible(false);
    dd->SetDropDownWidth(180);
    dd->SetDropDownHeight(120);
    dd->SetFocus();
    // One untimed round first, so that whatever the first opening creates is there before the
    // counts are taken.
    dd->ShowDropDown();
    dd->HideDropDown(false);
    const Cardinal windows = WindowCount(), paints = PaintCount();
    const TDropDownForm* popup = dd->DropDownForm();
    for (auto _ : state) {
        for (int i = 0; i < Rounds; ++i) {
            dd->ShowDropDown();
            Application->ProcessMessages();
            dd->HideDropDown(false);
            Application->ProcessMessages();
        }
    }
    state.counters["windows_made"] = double(WindowCount() - windows);
    // 1 when the pop-up form after the loop is still the one noted before it, 0 when it was
    // replaced.
    state.counters["same_popup"] = dd->DropDownForm() == popup ? 1 : 0;
    state.counters["paints_per_round"] = double(PaintCount() - paints) / double(state.iterations() * Rounds);
    delete form;
}
BENCHMARK(DropDownOpenAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
