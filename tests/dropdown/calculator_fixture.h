// A shown form holding a calculator drop-down, driven through the headless harness, and the
// little language the calculator's sequence tables are written in.
#pragma once

#include "dropdown/ext_calculator_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gw::test {

using CalculatorEvents = std::vector<std::string>;

class TTestCalculator : public TExtCalculatorDropdown {
public:
    using TExtCalculatorDropdown::FOldText;
    using TExtCalculatorDropdown::SetEditType;
    using TExtCalculatorDropdown::TExtCalculatorDropdown;
};

class CalculatorTest : public FormatSettingsTest {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        calc = new TTestCalculator(form);
        calc->SetParent(form);
        calc->SetBounds(20, 30, 200, 21);
        form->Show();
        calc->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
    }
    // A fresh form and calculator for the next row of a table.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    std::string Display() const { return StringToUtf8(calc->Text()); }
    bool Open() const { return calc->DropDownForm()->Visible(); }
    Integer KeyIndex(const std::string& Caption) const
    {
        const String caption = Caption == "ON" ? String() : Utf8ToString(Caption);
        TButtonItems& keys = *calc->ButtonPanel()->Buttons();
        for (Integer i = 0; i < keys.Count(); ++i)
            if (keys.Items(i)->Caption == caption) return i;
        ADD_FAILURE() << "no key " << Caption;
        return -1;
    }
    TPoint KeyCentre(const std::string& Caption) const
    {
        const TRect r = calc->ButtonPanel()->Buttons()->Items(KeyIndex(Caption))->BoundsRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Tokens: a key caption ("7", "+", "MS", "ON" for the blank key) is a key-pad click; 'text'
    // is typed; "open", "Enter", "Esc", "Tab", "F4", "Del" and "BkSp" are keys; "set=12" writes
    // the text; "max=4" sets MaxLength.
    void Run(const std::string& Steps)
    {
        std::istringstream in(Steps);
        for (std::string t; in >> t;) Step(t);
    }
    // Steps run on a fresh calculator with the separators of Decimal and a float or money
    // display, ending with the display Shown.
    void ExpectSequence(const char* Steps, const char* Shown, bool Money, Char Decimal)
    {
        Restart();
        UseSeparators(Decimal, Decimal == u'.' ? u',' : u'.');
        calc->SetShowThousandSeparator(Money);
        Run(Steps);
        EXPECT_EQ(Display(), Shown) << Steps << (Money ? " (money)" : "");
    }
    void Step(const std::string& T)
    {
        if (T.size() > 2 && T.front() == '\'' && T.back() == '\'')
            return h.Type(Utf8ToString(T.substr(1, T.size() - 2)));
        if (T == "open") return calc->ShowDropDown();
        if (T == "Enter") return h.Press(VK_RETURN);
        if (T == "Esc") return h.Press(VK_ESCAPE);
        if (T == "Tab") return h.Press(VK_TAB);
        if (T == "F4") return h.Press(VK_F4);
        if (T == "Del") return h.Press(VK_DELETE);
        if (T == "BkSp") return h.Press(VK_BACK);
        if (T.starts_with("set=")) return calc->SetText(Utf8ToString(T.substr(4)));
        if (T.starts_with("max=")) return calc->SetMaxLength(std::stoi(T.substr(4)));
        calc->CalcButtonClick(calc->ButtonPanel(), KeyIndex(T));
    }
    void UseSeparators(Char Decimal, Char Thousand)
    {
        FormatSettings.DecimalSeparator = Decimal;
        FormatSettings.ThousandSeparator = Thousand;
    }

    THarness h;
    TForm* form = nullptr;
    TTestCalculator* calc = nullptr;
};

}  // namespace gw::test
