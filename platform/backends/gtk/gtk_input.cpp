// GDK input to the platform's: keys of the main block and of the keypad (told apart by scan code
// and extended flag, as the platform's keyboard does) with the layout's character; buttons; wheel.
#include "platform/backends/gtk/gtk_input.h"

#include "platform/ui/messages.h"
#include "platform/ui/ole_objects.h"
#include "platform/ui/window_system.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace gw {

namespace {

// Turns GDK key symbols, buttons, scroll deltas and drag masks into the platform's codes, mostly
// through lookup tables. TranslateGdkKey looks in the keypad table, then in the main block, and
// falls back to a packet that carries the character. TDeadKeys::Step takes such a translation and
// may replace its character or name accents to type before it. State kept between events is the
// waiting accent in TDeadKeys and the fraction of a notch in the caller's Pending.
struct TKeypadKey {
    unsigned Keyval;
    Word VirtKey;
    Word Scan;
    bool Extended;
};

// The keypad: with Num Lock off its digits are navigation keys, but on the keypad's own scan
// codes and without the extended flag that the grey navigation block carries; the keypad's
// Enter and '/' are extended versions of the main keys.
const TKeypadKey KeypadKeys[] = {
    {GDK_KEY_KP_0, VK_NUMPAD0 + 0, 0x52, false},
    {GDK_KEY_KP_1, VK_NUMPAD0 + 1, 0x4F, false},
    {GDK_KEY_KP_2, VK_NUMPAD0 + 2, 0x50, false},
    {GDK_KEY_KP_3, VK_NUMPAD0 + 3, 0x51, false},
    {GDK_KEY_KP_4, VK_NUMPAD0 + 4, 0x4B, false},
    {GDK_KEY_KP_5, VK_NUMPAD0 + 5, 0x4C, false},
    {GDK_KEY_KP_6, VK_NUMPAD0 + 6, 0x4D, false},
    {GDK_KEY_KP_7, VK_NUMPAD0 + 7, 0x47, false},
    {GDK_KEY_KP_8, VK_NUMPAD0 + 8, 0x48, false},
    {GDK_KEY_KP_9, VK_NUMPAD0 + 9, 0x49, false},
    {GDK_KEY_KP_Insert, VK_INSERT, 0x52, false},
    {GDK_KEY_KP_End, VK_END, 0x4F, false},
    {GDK_KEY_KP_Down, VK_DOWN, 0x50, false},
    {GDK_KEY_KP_Page_Down, VK_NEXT, 0x51, false},
    {GDK_KEY_KP_Left, VK_LEFT, 0x4B, false},
    {GDK_KEY_KP_Begin, VK_CLEAR, 0x4C, false},
    {GDK_KEY_KP_Right, VK_RIGHT, 0x4D, false},
    {GDK_KEY_KP_Home, VK_HOME, 0x47, false},
    {GDK_KEY_KP_Up, VK_UP, 0x48, false},
    {GDK_KEY_KP_Page_Up, VK_PRIOR, 0x49, false},
    {GDK_KEY_KP_Delete, VK_DELETE, 0x53, false},
    {GDK_KEY_KP_Decimal, VK_DECIMAL, 0x53, false},
    {GDK_KEY_KP_Separator, VK_DECIMAL, 0x53, false},
    {GDK_KEY_KP_Enter, VK_RETURN, 0x1C, true},
    {GDK_KEY_KP_Divide, VK_DIVIDE, 0x35, true},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY, 0x37, false},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT, 0x4A, false},
    {GDK_KEY_KP_Add, VK_ADD, 0x4E, false},
};

struct TNamedKey {
    unsigned Keyval;
    Word VirtKey;
};

// Both symbols of a punctuation key lead to the same code, so ';' and ':' both give VK_OEM_1: the
// virtual key names the key, and the character travels separately.
const TNamedKey NamedKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},  {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_Escape, VK_ESCAPE},     {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_Page_Up, VK_PRIOR},     {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},           {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},         {GDK_KEY_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},       {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},     {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_Shift_L, VK_SHIFT},     {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL}, {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},        {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},       {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},  {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_Pause, VK_PAUSE},       {GDK_KEY_Menu, VK_APPS},
    {GDK_KEY_Super_L, VK_LWIN},      {GDK_KEY_Super_R, VK_RWIN},
    {GDK_KEY_semicolon, VK_OEM_1},   {GDK_KEY_colon, VK_OEM_1},
    {GDK_KEY_equal, VK_OEM_PLUS},    {GDK_KEY_plus, VK_OEM_PLUS},
    {GDK_KEY_comma, VK_OEM_COMMA},   {GDK_KEY_less, VK_OEM_COMMA},
    {GDK_KEY_minus, VK_OEM_MINUS},   {GDK_KEY_underscore, VK_OEM_MINUS},
    {GDK_KEY_period, VK_OEM_PERIOD}, {GDK_KEY_greater, VK_OEM_PERIOD},
    {GDK_KEY_slash, VK_OEM_2},       {GDK_KEY_question, VK_OEM_2},
};

// Shifted digits of the US layout come from their digit keys.
const char ShiftedDigits[] = ")!@#$%^&*(";

// Gives the virtual key without regard to Shift: 'a' and 'A' both give 'A'. The ranges work by
// offset, so F3 is VK_F1 + 2.
Word MainBlockKey(unsigned Keyval)
{
    if (Keyval >= GDK_KEY_a && Keyval <= GDK_KEY_z) return Word('A' + (Keyval - GDK_KEY_a));
    if (Keyval >= GDK_KEY_A && Keyval <= GDK_KEY_Z) return Word(Keyval);
    if (Keyval >= GDK_KEY_0 && Keyval <= GDK_KEY_9) return Word(Keyval);
    if (Keyval >= GDK_KEY_F1 && Keyval <= GDK_KEY_F12) return Word(VK_F1 + (Keyval - GDK_KEY_F1));
    // The length of 10 keeps the terminating zero out of the search. The index in the string is
    // the digit: '@' stands at 2 and gives '2'.
    for (char c : std::string_view(ShiftedDigits, 10))
        if (Keyval == unsigned(Byte(c))) return Word('0' + (std::string_view(ShiftedDigits).find(c)));
    for (const TNamedKey& k : NamedKeys)
        if (k.Keyval == Keyval) return k.VirtKey;
    // Zero makes TranslateGdkKey try a packet instead.
    return 0;
}

// The character of a printable symbol, 0 for none.
char32_t LayoutCharacter(unsigned Keyval)
{
    guint32 u = gdk_keyval_to_unicode(Keyval);
    // Control characters, DEL and lone surrogates count as no character, so for such keys the
    // platform's own table decides.
    if (u < 0x20 || u == 0x7F || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    return char32_t(u);
}

// TDeadKeys keeps a pointer to a row between key events, so the table must have static storage.
constexpr TDeadKeys::TDeadKey DeadKeyTable[] = {
    {GDK_KEY_dead_grave, 0x0300, U'`'},          {GDK_KEY_dead_acute, 0x0301, U'\u00B4'},
    {GDK_KEY_dead_circumflex, 0x0302, U'^'},     {GDK_KEY_dead_tilde, 0x0303, U'~'},
    {GDK_KEY_dead_macron, 0x0304, U'\u00AF'},    {GDK_KEY_dead_breve, 0x0306, U'\u02D8'},
    {GDK_KEY_dead_abovedot, 0x0307, U'\u02D9'},  {GDK_KEY_dead_diaeresis, 0x0308, U'\u00A8'},
    {GDK_KEY_dead_abovering, 0x030A, U'\u02DA'}, {GDK_KEY_dead_doubleacute, 0x030B, U'\u02DD'},
    {GDK_KEY_dead_caron, 0x030C, U'\u02C7'},     {GDK_KEY_dead_cedilla, 0x0327, U'\u00B8'},
    {GDK_KEY_dead_ogonek, 0x0328, U'\u02DB'},
};

const TDeadKeys::TDeadKey* DeadKeyOf(unsigned Keyval)
{
    for (const TDeadKeys::TDeadKey& k : DeadKeyTable)
        if (k.Keyval == Keyval) return &k;
    return nullptr;
}

}  // namespace

char32_t CharacterOf(const TKeyTranslation& Key)
{
    // A zero Trail marks a character of the basic plane. Otherwise the pair is joined: 0xD83D and
    // 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (!Key.Trail) return Key.Character;
    return 0x10000 + ((char32_t(Key.Character) - 0xD800) << 10) + (char32_t(Key.Trail) - 0xDC00);
}

void SetCharacter(TKeyTranslation& Key, char32_t C)
{
    if (C < 0x10000) {
        Key.Character = Char(C);
        // A Trail left from an earlier character would make CharacterOf read a surrogate pair.
        Key.Trail = 0;
        return;
    }
    // The offset above 0x10000 is split into two halves of 10 bits: 0x1F600 leaves 0xF600, which
    // gives 0xD83D and 0xDE00.
    Key.Character = Char(0xD800 + ((C - 0x10000) >> 10));
    Key.Trail = Char(0xDC00 + ((C - 0x10000) & 0x3FF));
}

TDeadKeys::TStep TDeadKeys::Step(unsigned Keyval, bool Down, TKeyTranslation& Key)
{
    TStep step;
    if (const TDeadKey* dead = DeadKeyOf(Keyval)) {
        step.KeyGoesOn = false;
        // The release of a dead key is swallowed like its press, but leaves the waiting accent
        // alone.
        if (!Down) return step;
        // A second dead key spends the first: both accents go into Before and none waits
        // afterwards, so a third one starts afresh.
        if (m_waiting) {
            step.Before = {m_waiting->Accent, dead->Accent};
            m_waiting = nullptr;
        } else {
            m_waiting = dead;
        }
        return step;
    }
    const char32_t c = CharacterOf(Key);
    // Releases must not spend the accent, or letting go of an earlier key would lose it before the
    // next character is typed.
    if (!Down || !m_waiting || !c) return step;
    const TDeadKey& dead = *m_waiting;
    // The accent is spent whichever branch follows. The reference stays good because it names the
    // table row, not the member.
    m_waiting = nullptr;
    gunichar composed = 0;
    // Only the character changes; the virtual key and scan code stay those of the pressed key.
    // With acute waiting, 'e' (0x65) and mark 0x0301 compose to 0xE9, while a pair with no
    // composed form sends the accent ahead and lets the key keep its own character.
    if (c == U' ')
        SetCharacter(Key, dead.Accent);
    else if (g_unichar_compose(gunichar(c), gunichar(dead.Mark), &composed))
        SetCharacter(Key, char32_t(composed));
    else
        step.Before = {dead.Accent};
    return step;
}

TKeyTranslation TranslateGdkKey(unsigned Keyval, bool Ctrl)
{
    TKeyTranslation t;
    for (const TKeypadKey& k : KeypadKeys)
        if (k.Keyval == Keyval) {
            t.VirtKey = k.VirtKey;
            t.ScanCode = k.Scan;
            t.Extended = k.Extended;
            // With Ctrl held the character stays 0, which leaves it to the platform's table.
            if (!Ctrl) SetCharacter(t, LayoutCharacter(Keyval));
            return t;
        }
    t.VirtKey = MainBlockKey(Keyval);
    const char32_t c = LayoutCharacter(Keyval);
    // An accented letter such as 0xE9 ends here, with scan code 0 and its character set even when
    // Ctrl is held. With neither key nor character, VirtKey stays 0 and the key is ignored.
    if (!t.VirtKey) {
        // A symbol with no key of its own on the standard layout travels as a packet.
        if (!c) return t;
        t.VirtKey = VK_PACKET;
        SetCharacter(t, c);
        return t;
    }
    t.ScanCode = ScanCodeOfKey(t.VirtKey, t.Extended);
    // The right-hand modifiers report the generic key, told apart by their scan code data.
    if (Keyval == GDK_KEY_Control_R || Keyval == GDK_KEY_Alt_R) t.Extended = true;
    // Both Shift keys report VK_SHIFT, so the right one is known by its scan code, not by the
    // extended flag.
    if (Keyval == GDK_KEY_Shift_R) t.ScanCode = 0x36;
    if (!Ctrl) SetCharacter(t, c);
    return t;
}

bool MouseButtonOfGdk(unsigned Button, TMouseButton& Result)
{
    // GDK counts the middle button as 2 and the right one as 3. For other numbers Result is left
    // untouched.
    switch (Button) {
    case 1: Result = mbLeft; return true;
    case 2: Result = mbMiddle; return true;
    case 3: Result = mbRight; return true;
    default: return false;
    }
}

Integer WheelDeltaOfGdk(int Direction, double DeltaY, double& Pending)
{
    // Discrete steps leave Pending alone. A delta that is not finite returns before it is added,
    // since a NaN in Pending would spoil the sums that follow.
    switch (Direction) {
    case GDK_SCROLL_UP: return WHEEL_DELTA;
    case GDK_SCROLL_DOWN: return -WHEEL_DELTA;
    case GDK_SCROLL_SMOOTH: {
        // Smooth deltas grow downwards; one unit is one notch. The message holds 16 signed bits:
        // a larger burst reports what fits and drops the rest, lest it wrap round to the other way.
        if (!std::isfinite(DeltaY)) return 0;
        // The integer division gives 273 notches, and 273 * 120 = 32760 still fits in 16 signed
        // bits.
        constexpr double most = 32767 / WHEEL_DELTA;
        // The sign turns here, as upwards is positive in the result. Three deltas of 0.4 bring
        // Pending to -1.2: the third call returns -120 and keeps -0.2.
        Pending -= DeltaY;
        const double notches = std::clamp(std::trunc(Pending), -most, most);
        // The remainder is taken from the unclamped sum, so notches beyond the limit do not come
        // back with later events.
        Pending = std::fmod(Pending, 1.0);
        return Integer(notches) * WHEEL_DELTA;
    }
    default: return 0;  // sideways scrolling has no message here
    }
}

namespace {
// The order of the rows is the order of preference in GdkActionOfDropEffect, so moving one changes
// which action is chosen.
constexpr std::pair<Cardinal, GdkDragAction> EffectActions[] = {
    {DROPEFFECT_COPY, GDK_ACTION_COPY}, {DROPEFFECT_MOVE, GDK_ACTION_MOVE}, {DROPEFFECT_LINK, GDK_ACTION_LINK}};
}  // namespace

Cardinal DragKeyStateOfGdk(unsigned Mask)
{
    const std::pair<unsigned, Cardinal> flags[] = {
        {GDK_BUTTON1_MASK, Cardinal(MK_LBUTTON)}, {GDK_BUTTON2_MASK, Cardinal(MK_MBUTTON)},
        {GDK_BUTTON3_MASK, Cardinal(MK_RBUTTON)}, {GDK_SHIFT_MASK, Cardinal(MK_SHIFT)},
        {GDK_CONTROL_MASK, Cardinal(MK_CONTROL)}, {GDK_MOD1_MASK, MK_ALT}};
    Cardinal state = 0;
    // Flags add up: the left button with Shift gives MK_LBUTTON | MK_SHIFT. Mask bits outside the
    // table are dropped.
    for (const auto& [mask, flag] : flags)
        if (Mask & mask) state |= flag;
    return state;
}

Cardinal DropEffectsOfGdk(unsigned Actions)
{
    Cardinal effects = DROPEFFECT_NONE;
    for (const auto& [effect, action] : EffectActions)
        if (Actions & action) effects |= effect;
    // The result is never DROPEFFECT_NONE, even for a mask of 0.
    return effects ? effects : Cardinal(DROPEFFECT_COPY);
}

unsigned GdkActionOfDropEffect(Cardinal Effect, unsigned Suggested)
{
    // Suggested must equal a single action; a mask of several matches no row. For copy and move
    // together, a suggested move gives move, while a suggestion of 0 falls through to the second
    // loop and gives copy.
    for (const auto& [effect, action] : EffectActions)
        if ((Effect & effect) && Suggested == unsigned(action)) return action;
    for (const auto& [effect, action] : EffectActions)
        if (Effect & effect) return action;
    return 0;
}

}  // namespace gw
