// GDK input in the platform's terms: keys with scan codes (keypad told apart), characters of
// the layout, mouse buttons and wheel notches.
#include "platform/backends/gtk/gtk_input.h"
#include "platform/ui/ole_objects.h"
#include "platform/ui/window_system.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace gw {
namespace {

// Checks the stateless translations of GDK keys, buttons and drag flags with tables, and the two
// that carry state from one event to the next with sequences. A key goes through TranslateGdkKey
// first and then through TDeadKeys::Step, which may hold it back, put characters before it or
// change the character it carries. Smooth wheel deltas leave their fraction in a variable that the
// caller keeps and passes in again.
struct TKeyCase {
    const char* What;
    unsigned Keyval;
    bool Ctrl;
    Word VirtKey;
    // Two keys may share a scan code; Extended then tells them apart.
    Word Scan;
    bool Extended;
    // 0 where the translation gives the key no character of its own, as for Home, Enter or a
    // letter with Ctrl.
    Char Character;
};

// Keys that share a scan code stand next to each other. For 0x47 the grey Home is extended and the
// keypad's is not; for 0x1C it is the other way round, the keypad Enter being the extended one. A
// shifted symbol reports the key it sits on: "!" gives '1' with scan code 0x02.
const TKeyCase KeyCases[] = {
    {"small letter", GDK_KEY_a, false, 'A', 0x1E, false, u'a'},
    {"capital letter", GDK_KEY_Q, false, 'Q', 0x10, false, u'Q'},
    {"letter with Ctrl: the control character comes from the platform", GDK_KEY_c, true, 'C', 0x2E, false, 0},
    {"top-row digit", GDK_KEY_7, false, '7', 0x08, false, u'7'},
    {"shifted digit", GDK_KEY_exclam, false, '1', 0x02, false, u'!'},
    {"keypad digit (Num Lock on)", GDK_KEY_KP_7, false, VK_NUMPAD0 + 7, 0x47, false, u'7'},
    {"grey Home", GDK_KEY_Home, false, VK_HOME, 0x47, true, 0},
    {"keypad Home (Num Lock off)", GDK_KEY_KP_Home, false, VK_HOME, 0x47, false, 0},
    {"grey Delete", GDK_KEY_Delete, false, VK_DELETE, 0x53, true, 0},
    {"keypad Delete", GDK_KEY_KP_Delete, false, VK_DELETE, 0x53, false, 0},
    {"keypad decimal point", GDK_KEY_KP_Decimal, false, VK_DECIMAL, 0x53, false, u'.'},
    {"main Enter", GDK_KEY_Return, false, VK_RETURN, 0x1C, false, 0},
    {"keypad Enter", GDK_KEY_KP_Enter, false, VK_RETURN, 0x1C, true, 0},
    {"keypad divide", GDK_KEY_KP_Divide, false, VK_DIVIDE, 0x35, true, u'/'},
    {"main slash", GDK_KEY_slash, false, VK_OEM_2, 0x35, false, u'/'},
    {"keypad minus", GDK_KEY_KP_Subtract, false, VK_SUBTRACT, 0x4A, false, u'-'},
    {"main minus", GDK_KEY_minus, false, VK_OEM_MINUS, 0x0C, false, u'-'},
    {"Shift+Tab", GDK_KEY_ISO_Left_Tab, false, VK_TAB, 0x0F, false, 0},
    {"Escape", GDK_KEY_Escape, false, VK_ESCAPE, 0x01, false, 0},
    {"F12", GDK_KEY_F12, false, VK_F12, 0x58, false, 0},
    {"left Ctrl", GDK_KEY_Control_L, false, VK_CONTROL, 0x1D, false, 0},
    {"right Ctrl: Ctrl, extended", GDK_KEY_Control_R, false, VK_CONTROL, 0x1D, true, 0},
    {"right Shift: Shift on its own scan code", GDK_KEY_Shift_R, false, VK_SHIFT, 0x36, false, 0},
    {"space", GDK_KEY_space, false, VK_SPACE, 0x39, false, u' '},
    {"accented letter without a key code: a packet", GDK_KEY_eacute, false, VK_PACKET, 0, false, u'\u00E9'},
    {"euro sign: a packet", GDK_KEY_EuroSign, false, VK_PACKET, 0, false, u'\u20AC'},
};

TEST(GtkKeys, TranslateToVirtualKeysScanCodesAndCharacters)
{
    for (const TKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.What);
        TKeyTranslation t = TranslateGdkKey(c.Keyval, c.Ctrl);
        EXPECT_EQ(t.VirtKey, c.VirtKey);
        EXPECT_EQ(t.ScanCode, c.Scan);
        EXPECT_EQ(t.Extended, c.Extended);
        EXPECT_EQ(t.Character, c.Character);
    }
}

TEST(GtkKeys, KeysWithoutCodeOrCharacterAreDropped)
{
    // A virtual key of 0 marks a key to drop. A dead key gives 0 here too, so its accent can only
    // come from TDeadKeys, which is handed the keyval as well.
    EXPECT_EQ(TranslateGdkKey(GDK_KEY_VoidSymbol, false).VirtKey, 0);
    EXPECT_EQ(TranslateGdkKey(GDK_KEY_dead_acute, false).VirtKey, 0);
}

// An emoji or a historic script's letter (GDK's Unicode key symbols) was dropped: only the basic
// plane was translated.
TEST(GtkKeys, ACharacterBeyondTheBasicPlaneTravelsAsItsTwoSurrogateHalves)
{
    // The halves come from the code point less 0x10000: 0x1F600 leaves 0xF600, whose upper bits
    // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00. The second row is the first
    // character beyond the basic plane.
    const struct {
        char32_t C;
        Char High, Low;
    } cases[] = {{U'\U0001F600', 0xD83D, 0xDE00}, {U'\U00010000', 0xD800, 0xDC00}, {U'\U0010FFFD', 0xDBFF, 0xDFFD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(unsigned(c.C));
        // Without a named symbol, GDK encodes a character as 0x01000000 plus its code point, here
        // 0x0101F600.
        const TKeyTranslation t = TranslateGdkKey(gdk_unicode_to_keyval(c.C), false);
        EXPECT_EQ(t.VirtKey, VK_PACKET);
        EXPECT_EQ(t.Character, c.High);
        EXPECT_EQ(t.Trail, c.Low);
        EXPECT_EQ(CharacterOf(t), c.C);
    }
    const TKeyTranslation euro = TranslateGdkKey(GDK_KEY_EuroSign, false);
    // A Trail of 0 says the character fits in one unit, so CharacterOf returns it without joining
    // halves.
    EXPECT_EQ(euro.Trail, 0);
    EXPECT_EQ(CharacterOf(euro), U'\u20AC');
}

// A dead key and what follows it, step by step: each key's characters typed before it, whether it
// goes on, and the character it then carries.
struct TDeadKeyCase {
    const char* What;
    // Releases are listed only in the rows where they could disturb the accent.
    std::vector<std::pair<unsigned, bool>> Keys;  // keyval, down
    std::u32string Typed;  // every character typed, in order, the keys' own included
};

// Plays the keys through one TDeadKeys and collects the text a window would receive. The state
// stays in Dead afterwards, so the caller can still ask whether an accent is waiting.
std::u32string TypeThrough(TDeadKeys& Dead, const std::vector<std::pair<unsigned, bool>>& Keys)
{
    std::u32string typed;
    for (const auto& [keyval, down] : Keys) {
        TKeyTranslation t = TranslateGdkKey(keyval, false);
        const TDeadKeys::TStep step = Dead.Step(keyval, down, t);
        // Released characters come before the key's own, which makes acute and then q read as the
        // accent followed by q.
        typed += step.Before;
        // Releases and dropped keys type nothing, and a character of 0 would otherwise be appended
        // to the string as a real element.
        if (step.KeyGoesOn && t.VirtKey && down && CharacterOf(t)) typed += CharacterOf(t);
    }
    return typed;
}

TEST(GtkKeys, DeadKeysPutTheirAccentOnTheNextCharacter)
{
    // A key that types nothing, such as Shift or an arrow, keeps the accent waiting; the next
    // character uses it up, whether or not the two compose. A second dead key releases both
    // accents at once, so no row ends with one still waiting.
    const TDeadKeyCase cases[] = {
        {"acute then e", {{GDK_KEY_dead_acute, true}, {GDK_KEY_dead_acute, false}, {GDK_KEY_e, true}}, U"\u00E9"},
        {"circumflex, Shift, E: Shift leaves the accent waiting",
         {{GDK_KEY_dead_circumflex, true}, {GDK_KEY_Shift_L, true}, {GDK_KEY_E, true}},
         U"\u00CA"},
        {"diaeresis then u", {{GDK_KEY_dead_diaeresis, true}, {GDK_KEY_u, true}}, U"\u00FC"},
        {"tilde then n", {{GDK_KEY_dead_tilde, true}, {GDK_KEY_n, true}}, U"\u00F1"},
        {"caron then s", {{GDK_KEY_dead_caron, true}, {GDK_KEY_s, true}}, U"\u0161"},
        {"cedilla then c", {{GDK_KEY_dead_cedilla, true}, {GDK_KEY_c, true}}, U"\u00E7"},
        {"grave then a", {{GDK_KEY_dead_grave, true}, {GDK_KEY_a, true}}, U"\u00E0"},
        {"no such letter: the accent, then the key's own", {{GDK_KEY_dead_acute, true}, {GDK_KEY_q, true}}, U"\u00B4q"},
        {"space: the accent alone", {{GDK_KEY_dead_acute, true}, {GDK_KEY_space, true}}, U"\u00B4"},
        {"two dead keys: both accents", {{GDK_KEY_dead_grave, true}, {GDK_KEY_dead_circumflex, true}}, U"`^"},
        {"the accent is used once", {{GDK_KEY_dead_acute, true}, {GDK_KEY_e, true}, {GDK_KEY_e, true}}, U"\u00E9e"},
        {"the release of the next key changes nothing",
         {{GDK_KEY_dead_acute, true}, {GDK_KEY_e, true}, {GDK_KEY_e, false}, {GDK_KEY_a, true}},
         U"\u00E9a"},
        {"an arrow leaves it waiting",
         {{GDK_KEY_dead_acute, true}, {GDK_KEY_Left, true}, {GDK_KEY_o, true}},
         U"\u00F3"},
        {"no dead key: nothing changes", {{GDK_KEY_e, true}, {GDK_KEY_q, true}}, U"eq"},
    };
    for (const TDeadKeyCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new object for each row, since an accent left over from one would change the next.
        TDeadKeys dead;
        EXPECT_EQ(TypeThrough(dead, c.Keys), c.Typed);
        EXPECT_FALSE(dead.Waiting());
    }
}

TEST(GtkKeys, ADeadKeyIsTakenWholeAndKeepsTheKeysCode)
{
    TDeadKeys dead;
    TKeyTranslation acute = TranslateGdkKey(GDK_KEY_dead_acute, false);
    EXPECT_FALSE(dead.Step(GDK_KEY_dead_acute, true, acute).KeyGoesOn);
    EXPECT_TRUE(dead.Waiting());
    // The release is held back like the press, so no key-up goes on without its key-down, and the
    // accent stays.
    EXPECT_FALSE(dead.Step(GDK_KEY_dead_acute, false, acute).KeyGoesOn);
    // Ctrl+C types no character: the accent waits for one.
    TKeyTranslation copy = TranslateGdkKey(GDK_KEY_c, true);
    EXPECT_TRUE(dead.Step(GDK_KEY_c, true, copy).Before.empty());
    EXPECT_EQ(copy.Character, 0);
    EXPECT_TRUE(dead.Waiting());
    // The composed character rides on the letter's own key, as the platform's does.
    TKeyTranslation e = TranslateGdkKey(GDK_KEY_e, false);
    // Only the character changes: the key is still 'E', whereas an é that arrives as its own
    // keyval becomes VK_PACKET.
    EXPECT_TRUE(dead.Step(GDK_KEY_e, true, e).KeyGoesOn);
    EXPECT_EQ(e.VirtKey, 'E');
    EXPECT_EQ(e.Character, u'\u00E9');
}

TEST(GtkMouse, ButtonsLeftMiddleRightOnly)
{
    // The order matters: b starts as left, so left is tested last, when b holds another button and
    // a call that wrote nothing would be noticed.
    TMouseButton b = mbLeft;
    ASSERT_TRUE(MouseButtonOfGdk(3, b));
    EXPECT_EQ(b, mbRight);
    ASSERT_TRUE(MouseButtonOfGdk(2, b));
    EXPECT_EQ(b, mbMiddle);
    ASSERT_TRUE(MouseButtonOfGdk(1, b));
    EXPECT_EQ(b, mbLeft);
    EXPECT_FALSE(MouseButtonOfGdk(8, b));  // "back" buttons have no message here
}

TEST(GtkMouse, WheelGives120PerNotchUpwards)
{
    // The part of a notch not yet reported; it must live as long as the series of events.
    double pending = 0;
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_UP, 0, pending), 120);
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_DOWN, 0, pending), -120);
    // Horizontal scrolling yields no vertical delta.
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_LEFT, 0, pending), 0);
    // Smooth deltas: half notches add up, the remainder is kept for the next event.
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_SMOOTH, 0.5, pending), 0);
    // GDK counts downwards as positive: 0.5 + 0.75 = 1.25, so one notch down is reported and 0.25
    // stays. The next event makes 0.25 - 2.25 = -2, two notches up with nothing left.
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_SMOOTH, 0.75, pending), -120);
    EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_SMOOTH, -2.25, pending), 240);
    EXPECT_DOUBLE_EQ(pending, 0.0);
}

// A message carries the delta in 16 signed bits: a burst of smooth scrolling larger than that
// reports as many whole notches as fit, in its own direction, and what is not a number is no
// scrolling at all (the notches still pending stay).
TEST(GtkMouse, SmoothBurstsFitTheMessageInTheirDirection)
{
    // 32767 / 120 is 273 in whole numbers, so the limit is 273 * 120 = 32760.
    const Integer most = 32767 / WHEEL_DELTA * WHEEL_DELTA;
    // -272 stays below the limit and passes unchanged as 32640; -273.5 reports 273 notches and
    // keeps only the half.
    const std::pair<double, Integer> cases[] = {
        {-1000, most}, {1000, -most}, {-1e300, most}, {1e300, -most}, {-273.5, most}, {-272, 272 * WHEEL_DELTA}};
    for (const auto& [delta, expected] : cases) {
        double pending = 0;
        const Integer reported = WheelDeltaOfGdk(GDK_SCROLL_SMOOTH, delta, pending);
        EXPECT_EQ(reported, expected) << delta;
        // Unlimited, 1000 notches would be 120000, which reads as -11072 in 16 bits and would
        // scroll the wrong way.
        EXPECT_EQ(Integer(int16_t(reported)), reported) << delta;
        // Notches over the limit are discarded; kept pending, they would go on scrolling with
        // later events.
        EXPECT_LT(std::abs(pending), 1.0) << delta;
    }
    // Starts at a half to show that these deltas leave it alone; adding an infinity or NaN would
    // spoil the sum for every later event.
    double pending = 0.5;
    for (double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_EQ(WheelDeltaOfGdk(GDK_SCROLL_SMOOTH, odd, pending), 0);
    EXPECT_EQ(pending, 0.5);
}

TEST(GtkDrag, KeyStateOfButtonsAndModifiers)
{
    // Each flag maps on its own and the results are combined, so Shift with button 1 gives both
    // bits.
    const std::pair<unsigned, Cardinal> cases[] = {
        {0, 0},
        {GDK_BUTTON1_MASK, MK_LBUTTON},
        {GDK_BUTTON2_MASK, MK_MBUTTON},
        {GDK_BUTTON3_MASK, MK_RBUTTON},
        {GDK_SHIFT_MASK | GDK_BUTTON1_MASK, MK_SHIFT | MK_LBUTTON},
        {GDK_CONTROL_MASK, MK_CONTROL},
        {GDK_MOD1_MASK, MK_ALT},
        {GDK_LOCK_MASK | GDK_MOD2_MASK, 0},  // Caps Lock and Num Lock are no drag keys
    };
    for (const auto& [mask, keys] : cases) EXPECT_EQ(DragKeyStateOfGdk(mask), keys) << mask;
}

TEST(GtkDrag, ActionsAndEffectsMapBothWays)
{
    EXPECT_EQ(DropEffectsOfGdk(GDK_ACTION_COPY | GDK_ACTION_MOVE), Cardinal(DROPEFFECT_COPY | DROPEFFECT_MOVE));
    EXPECT_EQ(DropEffectsOfGdk(GDK_ACTION_LINK), Cardinal(DROPEFFECT_LINK));
    EXPECT_EQ(DropEffectsOfGdk(GDK_ACTION_ASK), Cardinal(DROPEFFECT_COPY)) << "a source naming none offers a copy";
    // Columns: the effects allowed, the action suggested, the action expected. The suggestion wins
    // only if it is among the effects: with copy and move allowed, a suggested move is taken, but
    // a suggested link falls back to copy. No effect gives 0 whatever was suggested.
    const std::tuple<Cardinal, unsigned, unsigned> cases[] = {
        {DROPEFFECT_MOVE, GDK_ACTION_COPY, GDK_ACTION_MOVE},
        {DROPEFFECT_COPY, GDK_ACTION_MOVE, GDK_ACTION_COPY},
        {DROPEFFECT_COPY | DROPEFFECT_MOVE, GDK_ACTION_MOVE, GDK_ACTION_MOVE},
        {DROPEFFECT_COPY | DROPEFFECT_MOVE, GDK_ACTION_LINK, GDK_ACTION_COPY},
        {DROPEFFECT_LINK, 0, GDK_ACTION_LINK},
        {DROPEFFECT_NONE, GDK_ACTION_COPY, 0},
    };
    for (const auto& [effect, suggested, action] : cases)
        EXPECT_EQ(GdkActionOfDropEffect(effect, suggested), action) << effect << " " << suggested;
}

}  // namespace
}  // namespace gw
