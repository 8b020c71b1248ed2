// GDK input in the platform's terms: virtual keys with scan codes and characters, buttons, wheel.
#pragma once

#include "platform/ui/messages.h"

#include <string>

namespace gw {

struct TKeyTranslation {
    Word VirtKey = 0;  // 0: a key the platform has no code for (ignored)
    Word ScanCode = 0;  // set-1 scan code; keypad keys keep their own codes
    bool Extended = false;
    // The character the key gives on the user's layout; 0 leaves it to the platform's table
    // (control characters with Ctrl, keys that give none).
    Char Character = 0;
    // A character beyond the basic plane travels as two packets, as the platform's own input
    // delivers it: Character holds the high surrogate, Trail the low one (0 for any other key).
    Char Trail = 0;
};

// The key's character as one code point (0 for none), and a code point put into it.
char32_t CharacterOf(const TKeyTranslation& Key);
void SetCharacter(TKeyTranslation& Key, char32_t C);

// Translates a GDK key symbol. Ctrl down means the character is the platform's control
// character, not the layout's. A printable symbol without a key code of its own (an accented
// letter, a quote) becomes a VK_PACKET carrying its character.
TKeyTranslation TranslateGdkKey(unsigned Keyval, bool Ctrl);

// Dead keys, composed as the platform's own keyboard input composes them (the display is read
// without an input method): a dead key types nothing at once; the next key typing a character
// types it with the accent (e + dead acute: "é"), or, when no such character exists, the accent
// and then its own character; a space types the accent alone, and a second dead key both accents.
// Keys typing no character (Shift, arrows, Ctrl combinations) leave the accent waiting.
class TDeadKeys {
public:
    struct TStep {
        std::u32string Before;  // typed before the key, each character a packet of its own
        bool KeyGoesOn = true;  // false: the key is a dead key, taken here whole
    };
    // A key pressed or released, translated; its character may be changed to the composed one.
    TStep Step(unsigned Keyval, bool Down, TKeyTranslation& Key);
    bool Waiting() const { return m_waiting != nullptr; }

    struct TDeadKey {
        unsigned Keyval;
        char32_t Mark;  // the combining mark composed with the next character
        char32_t Accent;  // the accent typed on its own
    };

private:
    const TDeadKey* m_waiting = nullptr;
};

// GDK's button number (1 left, 2 middle, 3 right); false for other buttons.
bool MouseButtonOfGdk(unsigned Button, TMouseButton& Result);

// The wheel delta of a scroll event, 120 per notch upwards: discrete steps count one notch
// each, smooth deltas add up in Pending until they make whole notches. 0 = nothing to report.
Integer WheelDeltaOfGdk(int Direction, double DeltaY, double& Pending);

// A drag's key state (MK_ flags and MK_ALT) from GDK's modifier and button mask.
Cardinal DragKeyStateOfGdk(unsigned Mask);
// The drop effects of GDK drag actions (copy, move, link); a source that names none of them
// offers a copy.
Cardinal DropEffectsOfGdk(unsigned Actions);
// The GDK action of a drop effect: the suggested action when the effect holds it, else copy,
// move or link in that order; 0 for no effect.
unsigned GdkActionOfDropEffect(Cardinal Effect, unsigned Suggested);

}  // namespace gw
