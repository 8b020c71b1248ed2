// A drop-down edit with a list in its pop-up, as a descendant builds one, that logs what the base
// does; and a shown form holding it, driven through the headless harness.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {

using Events = std::vector<std::string>;

inline std::string Utf8(const String& S) { return StringToUtf8(S); }

class TListDropDown : public TExtCustomDropDown {
public:
    TListDropDown(TComponent* AOwner, TEventLog& Log) : TExtCustomDropDown(AOwner), m_log(Log)
    {
        // The base's construction ran its own CreateDropDownForm: the list comes now.
        CreateDropDownForm();
        OnBeforeDropDown = [this](TObject*) { m_log.Add("before drop down"); };
        OnDropDown = [this](TObject*, bool& Accept) {
            m_log.Add("drop down");
            Accept = AcceptDrop;
        };
        OnBeforeDropUp = [this](TObject*) { m_log.Add("before drop up"); };
        OnDropUp = [this](TObject*, bool Cancelled) { m_log.Add(Cancelled ? "drop up cancelled" : "drop up"); };
        OnEnter = [this](TObject*) { m_log.Add("enter"); };
        OnExit = [this](TObject*) { m_log.Add("exit"); };
    }
    String ClassName() const override { return u"TListDropDown"; }

    TListBox* List = nullptr;
    bool AcceptDrop = true;

    using TExtCustomDropDown::Control;
    using TExtCustomDropDown::FDropDownColorTo;
    using TExtCustomDropDown::FFlat;
    using TExtCustomDropDown::FForceShadow;
    using TExtCustomDropDown::FOldText;
    using TExtCustomDropDown::SetTextDirect;

protected:
    void CreateDropDownForm() override
    {
        TExtCustomDropDown::CreateDropDownForm();
        if (!List && DropDownForm()) {
            List = new TListBox(this);
            List->SetParent(DropDownForm());
            List->SetBounds(0, 0, 150, 80);
            for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma", u"Delta"}) List->Items()->Add(item);
            // A click on an item is the choice: the pop-up closes with it (the keys only move).
            List->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
                if (Button == mbLeft) HideDropDown(false);
            };
        }
        SetControl(List);
        SetFocusControl(List);
    }
    void BeforeDropDown() override
    {
        TExtCustomDropDown::BeforeDropDown();
        List->SetItemIndex(List->Items()->IndexOf(Text()));
    }
    void DoHideDropDown(bool Cancelled) override
    {
        if (!Cancelled && DropDownForm()->Visible() && List->ItemIndex() >= 0)
            SetText(List->Items()->Strings(List->ItemIndex()));
        TExtCustomDropDown::DoHideDropDown(Cancelled);
    }
    void DropDownFormHide() override
    {
        m_log.Add("pop-up hidden");
        TExtCustomDropDown::DropDownFormHide();
    }
    void DropDownFormSizing() override
    {
        const TRect r = DropDownForm()->BoundsRect();
        m_log.Add("sizing " + std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
    }

private:
    TEventLog& m_log;
};

// A form at (100, 100) with the drop-down at (20, 30) on it and a second control to click.
class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        dd = new TListDropDown(form, h.Log);
        dd->SetParent(form);
        dd->SetBounds(20, 30, 200, 21);
        dd->SetDropDownWidth(180);
        dd->SetDropDownHeight(120);
        other = new TListBox(form);
        other->SetParent(form);
        other->SetBounds(20, 200, 120, 80);
        form->Show();
        dd->SetFocus();
        h.ProcessMessages();
        h.Log.Clear();
    }
    void TearDown() override { delete form; }

    // The arrow button as the mouse meets it.
    TControl* Arrow() const { return dd->Button()->Button(); }
    bool Open() const { return dd->DropDownForm()->Visible() && IsWindowVisible(dd->DropDownForm()->Handle()); }

    THarness h;
    TForm* form = nullptr;
    TListDropDown* dd = nullptr;
    TListBox* other = nullptr;
};

}  // namespace gw::test
