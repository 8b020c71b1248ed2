// Fuzz target: the masked edit driven as a person would: characters typed (surrogate halves and
// all), Backspace, Delete and their Shift and Ctrl forms, caret moves and selections, cut, copy,
// paste, undo, Escape, and the program's own Text, EditText, SelText and CharCase. The input is
// the mask, a NUL byte, then a script: a unit below U+0020 is an action (see Act), any other is
// typed.
// After every step the edit text has the mask's length with its literals in place and every
// input position empty or holding what it accepts, and the selection lies within the text; at
// the end the Text it gives, set again, gives itself.
#include "fuzz/control_world.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/mask_text_check.h"

#include "platform/controls/edit_engine.h"
#include "platform/controls/mask_edit.h"
#include "platform/runtime/exceptions.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

constexpr std::size_t MaxMaskUnits = 256;
constexpr std::size_t MaxScriptUnits = 256;

using TWorld = gw::fuzz::TControlWorld<TMaskEdit>;

void Check(const TMaskEdit& Edit)
{
    const String& text = Edit.EditText();
    if (Edit.SelStart() < 0 || Edit.SelStart() + Edit.SelLength() > Integer(text.size()))
        Fail("a selection outside the text");
    if (Edit.Mask().IsMasked()) gw::fuzz::CheckMaskedText(Edit.Mask(), text);
}

// The units after Script[I] up to the next Stop (or the end); I moves past them.
String Take(const String& Script, std::size_t& I, Char Stop)
{
    const std::size_t end = std::min(Script.find(Stop, I + 1), Script.size());
    String s = Script.substr(I + 1, end - I - 1);
    I = end;
    return s;
}

void Act(TWorld& W, const String& Script, std::size_t& I)
{
    THarness& h = W.Harness;
    TMaskEdit& e = *W.Control;
    const Char c = Script[I];
    switch (c) {
    case 0x01: h.Press(VK_BACK); return;
    case 0x02: h.Press(VK_DELETE); return;
    case 0x03: h.Press(VK_DELETE, ssShift); return;
    case 0x04: h.Press(VK_BACK, ssCtrl); return;
    case 0x05: h.Press(VK_LEFT); return;
    case 0x06: h.Press(VK_RIGHT); return;
    case 0x07: h.Press(VK_LEFT, ssShift); return;
    case 0x08: h.Press(VK_RIGHT, ssShift); return;
    case 0x09: h.Press(VK_HOME); return;
    case 0x0A: h.Press(VK_END); return;
    case 0x0B: h.Press(VK_HOME, ssShift); return;
    case 0x0C: h.Press(VK_END, ssShift); return;
    case 0x0D: h.Press('Z', ssCtrl); return;
    case 0x0E: h.Press('X', ssCtrl); return;
    case 0x0F: h.Press('V', ssCtrl); return;
    case 0x10: h.Press(VK_INSERT, ssShift); return;
    case 0x11: h.Press('C', ssCtrl); return;
    case 0x12: h.Press('A', ssCtrl); return;
    case 0x13: h.Press(VK_ESCAPE); return;
    case 0x14: SetClipboardText(Take(Script, I, c)); return;
    case 0x15: {
        const Integer start = I + 1 < Script.size() ? Integer(Script[++I] % 64) - 2 : 0;
        const Integer length = I + 1 < Script.size() ? Integer(Script[++I] % 64) - 2 : 0;
        e.SetSelStart(start);
        e.SetSelLength(length);
        return;
    }
    case 0x16: e.SetText(e.Text()); return;
    case 0x17: e.SetReadOnly(!e.ReadOnly()); return;
    case 0x18: e.SetSelText(Take(Script, I, c)); return;
    case 0x19: h.Press(VK_DELETE, ssCtrl); return;
    case 0x1A: e.Undo(); return;
    case 0x1B:
        try {
            e.ValidateEdit();
        } catch (const EDBEditError&) {
        }
        return;
    case 0x1C: e.SetEditText(e.EditText()); return;
    case 0x1D: e.SetText(Take(Script, I, c)); return;
    case 0x1E: h.Press(VK_INSERT, ssCtrl); return;
    case 0x1F: e.SetCharCase(TEditCharCase((e.CharCase() + 1) % 3)); return;
    default: h.Type(String(1, c)); return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWorld& w = TWorld::Get();
    std::string_view rest = gw::fuzz::Bytes(data, size);
    const String mask = gw::fuzz::FuzzText(gw::fuzz::SplitAtNul(rest)).substr(0, MaxMaskUnits);
    const String script = gw::fuzz::FuzzText(rest).substr(0, MaxScriptUnits);
    TMaskEdit& e = *w.Control;
    // Nothing carries over from the run before, and without a mask (a picture of switches
    // alone) the plain edit may not double its text with every copy and paste.
    SetClipboardText(u"");
    e.SetMaxLength(int32_t(MaxScriptUnits) * 2);
    e.SetReadOnly(false);
    e.SetCharCase(ecNormal);
    e.SetEditMask(u"");
    e.SetText(u"");
    e.SetEditMask(mask);
    e.ClearUndo();
    Check(e);
    for (std::size_t i = 0; i < script.size(); ++i) {
        Act(w, script, i);
        Check(e);
    }
    // What the edit gives as its Text gives itself again.
    const String text = e.Text();
    e.SetText(text);
    Check(e);
    if (e.Text() != text) Fail("Text set again gives another text");
    e.SetModified(false);
    return 0;
}
