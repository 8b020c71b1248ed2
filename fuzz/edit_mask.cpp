// Fuzz target: the edit-mask language on its own: a mask parsed, a value formatted through it,
// Text taken out of the edit text and put back, the validation and the input positions. The
// input's first byte picks the regional separators, then come the mask, a NUL byte and the value.
// The edit text must have the mask's length with its literals in place and every input position
// empty or holding what it accepts; the Text a mask gives must give itself again when set.
#include "fuzz/fuzz_support.h"
#include "fuzz/mask_text_check.h"

#include "platform/controls/edit_mask.h"
#include "platform/runtime/format_settings.h"

namespace {

using namespace gw;
using gw::fuzz::CheckMaskedText;
using gw::fuzz::Fail;

constexpr std::size_t MaxUnits = 2048;  // a longer mask only repeats what a short one shows

void CheckNavigation(const TEditMask& Mask)
{
    for (Integer i = -1; i <= Mask.Length(); ++i) {
        const Integer next = Mask.NextInput(i), prev = Mask.PrevInput(i);
        if (next != -1 && (next < std::max(i, 0) || next >= Mask.Length() || Mask.IsLiteral(next)))
            Fail("NextInput outside the input positions");
        if (prev != -1 && (prev > i || prev < 0 || Mask.IsLiteral(prev))) Fail("PrevInput outside the input positions");
    }
}

void CheckAccept(const TEditMask& Mask, StringView Value)
{
    for (Integer i = 0; i < Mask.Length() && i < 64; ++i)
        for (Char c : Value.substr(0, 64)) {
            const Char a = Mask.Accept(i, c);
            if (a != 0 && Mask.Accept(i, a) != a) Fail("an accepted character is not accepted as stored");
        }
}

// One flag per position, none on a literal.
void CheckEntries(const TEditMask& Mask, const TMaskEntries& Entries)
{
    if (Integer(Entries.size()) != Mask.Length()) Fail("entries off the mask's length");
    for (Integer i = 0; i < Mask.Length(); ++i)
        if (Entries[std::size_t(i)] && Mask.IsLiteral(i)) Fail("an entry on a literal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const Char separators[] = {u'/', u'.', u'-', u':', u';', u'\\', u'0', u'_', u' ', u'\xD83D'};
    FormatSettings.DateSeparator = separators[(data[0] & 0x0F) % std::size(separators)];
    FormatSettings.TimeSeparator = separators[(data[0] >> 4) % std::size(separators)];
    std::string_view rest = gw::fuzz::Bytes(data + 1, size - 1);
    const String maskText = gw::fuzz::FuzzText(gw::fuzz::SplitAtNul(rest)).substr(0, MaxUnits);
    const String value = gw::fuzz::FuzzText(rest).substr(0, MaxUnits);

    const TEditMask mask(maskText);
    if (Integer(mask.EmptyEditText().size()) != mask.Length()) Fail("the empty text off the mask's length");
    CheckNavigation(mask);
    CheckAccept(mask, value);
    if (!mask.IsMasked()) {
        if (mask.EditTextFromText(value) != value || FormatMaskText(maskText, value) != value)
            Fail("no mask changed the text");
        FormatSettings = TFormatSettings{};
        return 0;
    }
    CheckMaskedText(mask, mask.EmptyEditText());
    if (!mask.IsEmpty(mask.EmptyEditText())) Fail("the empty text is not empty");

    TMaskEntries entries;
    const String edit = mask.EditTextFromText(value, &entries);
    CheckMaskedText(mask, edit);
    CheckEntries(mask, entries);
    CheckMaskedText(mask, mask.EditTextFromInput(value));
    const String text = mask.TextFromEditText(edit, entries);
    if (FormatMaskText(maskText, value) != text) Fail("FormatMaskText differs from the edit's Text");
    // Text set again gives itself (the edit text may differ only where a blank and a space meet).
    TMaskEntries againEntries;
    const String again = mask.EditTextFromText(text, &againEntries);
    CheckMaskedText(mask, again);
    if (mask.TextFromEditText(again, againEntries) != text) Fail("Text set again gives another text");
    if ((mask.FirstMissing(edit, entries) < 0) != (mask.FirstMissing(again, againEntries) < 0))
        Fail("Text set again validates otherwise");
    const Integer missing = mask.FirstMissing(edit, entries);
    if (missing >= mask.Length() || (missing >= 0 && mask.IsLiteral(missing))) Fail("a missing position that is none");
    FormatSettings = TFormatSettings{};
    return 0;
}
