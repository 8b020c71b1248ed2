// Fuzz target: typing and pasting outside text into a drop-down edit of every edit type. The
// input's first byte chooses the type and the switches (sign, prefix and suffix, grouping), the
// second the decimals and the third the length limit; the rest is text whose private-use
// characters U+E000.. are keys (arrows, Home, End, Delete, select all, paste what follows up to
// U+E007, cut, copy, leaving and coming back) and whose other characters are typed. Nothing may
// crash or be raised, the prefix and suffix stay, and after every step the value holds only what
// its type admits.
#include "fuzz/fuzz_support.h"

#include "dropdown/ext_drop_down.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/forms.h"

#include <algorithm>

namespace {

using namespace gw;
using gw::fuzz::Fail;

class TFuzzDropDown : public TExtCustomDropDown {
public:
    using TExtCustomDropDown::TExtCustomDropDown;
    // The settings of one input, the value emptied.
    void Configure(TDropDownEditType Type, uint8_t Switches, int16_t Precision, Word Limit)
    {
        SetEditType(etString);
        FPrefix = (Switches & 1) ? u"$ " : u"";
        FSuffix = (Switches & 2) ? u" kg" : u"";
        FSigned = (Switches & 4) != 0;
        FAutoThousandSeparator = (Switches & 8) == 0;
        FExcelStyleDecimalSeparator = (Switches & 16) != 0;
        FAllowNumericNullValue = (Switches & 32) != 0;
        FValidChars = u"xyz01";
        FLengthLimit = Limit;
        SetEditType(Type);
        FPrecision = Precision;
        SetTextDirect(FPrefix + FSuffix);
    }
    String Prefix() const { return FPrefix; }
    String Suffix() const { return FSuffix; }
    bool Signed() const { return FSigned; }
    int16_t Decimals() const { return FPrecision; }
};

struct TWorld {
    THarness Harness;
    TForm* Form = new TForm(Application);
    TFuzzDropDown* Edit = nullptr;
    TListBox* Other = nullptr;
    TWorld()
    {
        Form->SetBounds(0, 0, 400, 300);
        Edit = new TFuzzDropDown(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 21);
        Other = new TListBox(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 100, 80);
        Form->Show();
        Edit->SetFocus();
        Harness.ProcessMessages();
    }
};

TWorld& World()
{
    static TWorld* world = new TWorld;
    return *world;
}

bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }

// What the value of a restricted type may hold: its characters, and a minus only in front of a
// signed number.
void CheckValue(TFuzzDropDown& E)
{
    if (!E.EditText().starts_with(E.Prefix()) || !E.EditText().ends_with(E.Suffix())) Fail("prefix or suffix lost");
    const String v = E.Text();
    const Char decimal = GetDecimalSeparatorChar(), thousand = GetThousandSeparatorChar();
    const auto minus = v.find(u'-');
    auto every = [&](auto Admits) { return std::all_of(v.begin(), v.end(), Admits); };
    switch (E.EditType()) {
    case etNumeric:
    case etFloat:
    case etMoney: {
        const bool exponent = v.find_first_of(u"eE") != String::npos;
        if (minus != String::npos && !exponent && (!E.Signed() || minus != 0 || v.find(u'-', 1) != String::npos))
            Fail("a minus the number does not admit");
        const bool number = E.EditType() != etNumeric;
        // Below 0 decimals a number is written in general form, which may take an exponent.
        const bool general = number && E.Decimals() < 0;
        auto admits = [&](Char c) {
            return IsDigit(c) || c == u'-' || (number && (c == decimal || c == thousand)) ||
                   (general && (c == u'e' || c == u'E' || c == u'+'));
        };
        if (!every(admits))
            Fail("a number holds another character");
        if (std::count(v.begin(), v.end(), decimal) > 1 && number) Fail("two decimal separators");
        if (E.EditType() == etNumeric && !v.empty() && ExtDropDown::ClassifyNumberText(v) != ntInteger)
            Fail("an integer edit holds no integer");
        return;
    }
    case etHex:
        if (!every([](Char c) { return IsDigit(c) || c == u'-' || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }))
            Fail("a hexadecimal edit holds another character");
        return;
    case etAlphaNumeric:
        if (!every([](Char c) { return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }))
            Fail("a letters-and-digits edit holds another character");
        return;
    case etValidChars:
        if (!every([](Char c) { return String(u"xyz01").find(c) != String::npos; })) Fail("a character outside the set");
        return;
    case etRange:
        if (!every([](Char c) { return IsDigit(c) || c == u',' || c == u'-' || c == u';'; }))
            Fail("a range holds another character");
        return;
    default: return;
    }
}

void Step(TWorld& W, const String& Text, std::size_t& I)
{
    const Char c = Text[I];
    THarness& h = W.Harness;
    if (c < 0xE000 || c > 0xE00A) {
        // As typed: the key goes down first (its rules put a caret in the prefix behind it),
        // then the character, every other one as from the keypad's decimal key.
        SendMessage(W.Edit->Handle(), WM_KEYDOWN, VK_PACKET, 1);
        SendMessage(W.Edit->Handle(), WM_CHAR, WPARAM(c), (I & 1) ? LPARAM(1) << 22 | 1 : 1);
        h.ProcessMessages();
        return;
    }
    switch (c - 0xE000) {
    case 0: h.Press(VK_LEFT); return;
    case 1: h.Press(VK_RIGHT); return;
    case 2: h.Press(VK_HOME); return;
    case 3: h.Press(VK_END); return;
    case 4: h.Press(VK_DELETE); return;
    case 5: h.Press(VK_HOME, ssShift); return;
    case 6: {
        const std::size_t end = std::min(Text.find(u'\uE007', I + 1), Text.size());
        Clipboard()->SetAsText(Text.substr(I + 1, end - I - 1));
        I = end;
        h.Press('V', ssCtrl);
        return;
    }
    case 8: h.Press('X', ssCtrl); return;
    case 9:
        W.Other->SetFocus();
        h.ProcessMessages();
        W.Edit->SetFocus();
        h.ProcessMessages();
        return;
    case 10: h.Press(VK_INSERT, ssCtrl); return;
    default: return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    TWorld& w = World();
    // Under both locales the rules are shown with: "." with "," and "," with ".".
    const bool comma = (data[0] & 0x80) != 0;
    FormatSettings.DecimalSeparator = comma ? u',' : u'.';
    FormatSettings.ThousandSeparator = comma ? u'.' : u',';
    const auto type = TDropDownEditType(data[1] % 12);
    const int16_t precision = int16_t(data[1] / 12 % 5) - 1;
    w.Edit->Configure(type, data[0], precision, Word(data[2] % 8));
    const String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 3, size - 3));
    try {
        CheckValue(*w.Edit);
        for (std::size_t i = 0; i < text.size(); ++i) {
            Step(w, text, i);
            CheckValue(*w.Edit);
        }
    } catch (const gw::Exception&) {
        Fail("the edit raised");
    }
    return 0;
}
