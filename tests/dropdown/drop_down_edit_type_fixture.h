// A drop-down edit with its edit-type settings open to the tests, on a shown form beside a second
// control that takes the focus, under a locale the test chooses.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

namespace gw::test {

class TTypedDropDown : public TExtCustomDropDown {
public:
    using TExtCustomDropDown::TExtCustomDropDown;
    String ClassName() const override { return u"TTypedDropDown"; }

    using TExtCustomDropDown::FAllowNumericNullValue;
    using TExtCustomDropDown::FAutoThousandSeparator;
    using TExtCustomDropDown::FCanUndo;
    using TExtCustomDropDown::FExcelStyleDecimalSeparator;
    using TExtCustomDropDown::FLengthLimit;
    using TExtCustomDropDown::FOldText;
    using TExtCustomDropDown::FPrecision;
    using TExtCustomDropDown::FPrefix;
    using TExtCustomDropDown::FSigned;
    using TExtCustomDropDown::FSuffix;
    using TExtCustomDropDown::FValidChars;
    using TExtCustomDropDown::FormatMoneyText;
    using TExtCustomDropDown::GetDecimalPos;
    using TExtCustomDropDown::GetFloatValue;
    using TExtCustomDropDown::GetIntLength;
    using TExtCustomDropDown::IsSignKey;
    using TExtCustomDropDown::Precision;
    using TExtCustomDropDown::SetEditType;
    using TExtCustomDropDown::SetFloatValue;
    using TExtCustomDropDown::SetIntValue;
    using TExtCustomDropDown::SetPrecision;
    using TExtCustomDropDown::SetTextDirect;
    using TExtCustomDropDown::TextToFloat;
};

// The two locales the rules are shown under, and one whose separators are neither "," nor ".".
struct TLocale {
    Char Decimal = u'.';
    Char Thousand = u',';
};
inline constexpr TLocale English{u'.', u','};
inline constexpr TLocale German{u',', u'.'};
inline constexpr TLocale Swiss{u'.', u'\''};

inline void UseLocale(TLocale L)
{
    FormatSettings.DecimalSeparator = L.Decimal;
    FormatSettings.ThousandSeparator = L.Thousand;
}

class EditTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseLocale(English);
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        dd = new TTypedDropDown(form);
        dd->SetParent(form);
        dd->SetBounds(20, 30, 200, 21);
        dd->OnChange = [this](TObject*) { ++changes; };
        other = new TListBox(form);
        other->SetParent(form);
        other->SetBounds(20, 200, 120, 80);
        form->Show();
        dd->SetFocus();
        h.ProcessMessages();
        changes = 0;
    }
    void TearDown() override { delete form; }

    // The edit text written as it stands, unmodified, the caret (and selection) within the value.
    void Start(const String& Value, Integer Caret, Integer Selected = 0)
    {
        dd->SetTextDirect(dd->FPrefix + Value + dd->FSuffix);
        dd->SetModified(false);
        dd->SetSelStart(Integer(dd->FPrefix.size()) + Caret);
        dd->SetSelLength(Selected);
        h.ProcessMessages();
        changes = 0;
    }
    // The caret within the value.
    Integer Caret() const { return dd->SelStart() - Integer(dd->FPrefix.size()); }
    void SendChar(Char C, LPARAM KeyData = 1)
    {
        SendMessage(dd->Handle(), WM_CHAR, WPARAM(C), KeyData);
        h.ProcessMessages();
    }

    KeepFormatSettings keep;
    THarness h;
    TForm* form = nullptr;
    TTypedDropDown* dd = nullptr;
    TListBox* other = nullptr;
    int changes = 0;
};

inline std::string Utf8(const String& S) { return StringToUtf8(S); }

}  // namespace gw::test
