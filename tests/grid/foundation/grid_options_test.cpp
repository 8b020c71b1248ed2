// The grid's option objects: defaults, change events, the rules between options and the Assign
// copy and exclusion lists.
#include "grid/foundation/bands.h"
#include "grid/foundation/focus_window.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/foundation/sync_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gw {
namespace {

// A Boolean option: how to read and set it, and its value after creation.
template <class T>
struct BoolOption {
    // Printed with a failed check, since the loops share one EXPECT line, and compared with the
    // names an Assign leaves out. Renaming an entry therefore means changing those lists too.
    const char* name;
    // Function objects let plain public members and getter/setter pairs stand in one table, so the
    // tests can loop over both alike.
    std::function<bool(const T&)> get;
    std::function<void(T&, bool)> set;
    // Serves twice: as the expected default of a fresh object, and negated as the value that is
    // sure to differ from that default in the copy tests.
    bool initial;
};

// Builds the entry for an option that is a public data member. The member pointer is captured by
// value, so the two lambdas stay valid after this call returns. An option behind accessor
// functions has no such pointer, and its entry is written out with its own lambdas.
template <class T>
BoolOption<T> Field(const char* Name, bool T::*Member, bool Initial)
{
    return {Name, [Member](const T& o) { return o.*Member; }, [Member](T& o, bool v) { o.*Member = v; }, Initial};
}

// --- TNavigation -------------------------------------------------------------------------------

std::vector<BoolOption<TNavigation>> NavigationOptions()
{
    using N = TNavigation;
    // AdvanceInsert and AdvanceAuto go through their setters, which do more than store a value.
    // The order of the entries does no harm: setting AdvanceAuto also switches AdvanceOnEnter on,
    // and the copy test wants AdvanceOnEnter on as well. A new option belongs in this table, or
    // neither its default nor its copy is tested.
    return {
        Field("AllowInsertRow", &N::AllowInsertRow, false),
        Field("AllowDeleteRow", &N::AllowDeleteRow, false),
        Field("AdvanceOnEnter", &N::AdvanceOnEnter, false),
        {"AdvanceInsert", [](const N& n) { return n.AdvanceInsert(); }, [](N& n, bool v) { n.SetAdvanceInsert(v); },
         false},
        Field("AutoGotoWhenSorted", &N::AutoGotoWhenSorted, false),
        Field("AutoGotoIncremental", &N::AutoGotoIncremental, false),
        Field("AutoComboDropSize", &N::AutoComboDropSize, false),
        Field("AllowClipboardShortCuts", &N::AllowClipboardShortCuts, false),
        Field("AllowRTFClipboard", &N::AllowRTFClipboard, false),
        Field("AllowSmartClipboard", &N::AllowSmartClipboard, false),
        Field("AllowClipboardAlways", &N::AllowClipboardAlways, false),
        Field("AllowClipboardColGrow", &N::AllowClipboardColGrow, true),
        Field("AllowClipboardRowGrow", &N::AllowClipboardRowGrow, true),
        Field("CopyHTMLTagsToClipboard", &N::CopyHTMLTagsToClipboard, true),
        {"AdvanceAuto", [](const N& n) { return n.AdvanceAuto(); }, [](N& n, bool v) { n.SetAdvanceAuto(v); }, false},
        Field("AdvanceAutoEdit", &N::AdvanceAutoEdit, true),
        Field("CursorWalkEditor", &N::CursorWalkEditor, false),
        Field("CursorWalkAlwaysEdit", &N::CursorWalkAlwaysEdit, true),
        Field("MoveRowOnSort", &N::MoveRowOnSort, false),
        Field("KeepScrollOnSort", &N::KeepScrollOnSort, false),
        Field("ImproveMaskSel", &N::ImproveMaskSel, false),
        Field("AlwaysEdit", &N::AlwaysEdit, false),
        Field("LineFeedOnEnter", &N::LineFeedOnEnter, false),
        Field("KeepHorizScroll", &N::KeepHorizScroll, false),
        Field("AllowFmtClipboard", &N::AllowFmtClipboard, false),
        Field("TabToNextAtEnd", &N::TabToNextAtEnd, false),
        Field("EditSelectAll", &N::EditSelectAll, true),
        Field("SkipFixedCells", &N::SkipFixedCells, true),
        Field("SkipDisabledRows", &N::SkipDisabledRows, true),
        Field("AllowCtrlEnter", &N::AllowCtrlEnter, true),
        Field("AppendOnArrowDown", &N::AppendOnArrowDown, false),
        Field("LeftRightRowSelect", &N::LeftRightRowSelect, true),
        Field("MoveScrollOnly", &N::MoveScrollOnly, false),
        Field("ComboGetUpDown", &N::ComboGetUpDown, true),
        Field("AdvanceOnEnterLoop", &N::AdvanceOnEnterLoop, true),
        Field("AdvanceSkipReadOnlyCells", &N::AdvanceSkipReadOnlyCells, true),
        Field("CursorMoveRows", &N::CursorMoveRows, false),
    };
}

// Sets each option of the source to the opposite of its default, so one that Assign leaves out
// shows up in the target as a default value. Had the source kept a default, a forgotten copy would
// go unnoticed.
TEST(Navigation, DefaultsAndTheCopyOfEveryOptionButKeepScrollOnSort)
{
    const auto options = NavigationOptions();
    TNavigation fresh;
    for (const auto& o : options) EXPECT_EQ(o.get(fresh), o.initial) << o.name;
    EXPECT_EQ(fresh.ClipboardPasteAction, paReplace);
    EXPECT_EQ(fresh.AdvanceDirection(), adLeftRight);
    EXPECT_EQ(fresh.InsertPosition, pInsertBefore);
    EXPECT_EQ(fresh.HomeEndKey, heFirstLastColumn);
    EXPECT_EQ(fresh.TabAdvanceDirection, adLeftRight);
    EXPECT_EQ(fresh.CursorAdvance, caDefault);

    TNavigation source;
    // AllowInsertRow, for example, goes from false to true and EditSelectAll from true to false.
    // The settings that are no Booleans follow one by one, each with a value other than the
    // default checked above.
    for (const auto& o : options) o.set(source, !o.initial);
    source.ClipboardPasteAction = paInsert;
    source.SetAdvanceDirection(adTopBottomInCol);
    source.InsertPosition = pInsertAfter;
    source.HomeEndKey = heFirstLastCell;
    source.TabAdvanceDirection = adTopBottom;
    source.CursorAdvance = caLoop;
    TNavigation target;
    int events = 0;
    // Attached before the copy, so that anything Assign reports is counted.
    target.OnChange = [&](TObject*) { ++events; };
    target.Assign(&source);
    for (const auto& o : options) {
        // The name is a const char*. Making a std::string of it compares the characters; == on the
        // bare pointers would compare addresses.
        const bool copied = std::string(o.name) != "KeepScrollOnSort";
        EXPECT_EQ(o.get(target), copied ? !o.initial : o.initial) << o.name;
    }
    EXPECT_EQ(target.ClipboardPasteAction, paInsert);
    EXPECT_EQ(target.AdvanceDirection(), adTopBottomInCol);
    EXPECT_EQ(target.InsertPosition, pInsertAfter);
    EXPECT_EQ(target.HomeEndKey, heFirstLastCell);
    EXPECT_EQ(target.TabAdvanceDirection, adTopBottom);
    EXPECT_EQ(target.CursorAdvance, caLoop);
    // The copy changed AdvanceDirection and AdvanceInsert, whose setters do report a change, yet
    // no event came. Assign is silent, and whoever needs to react to a copy must do so itself.
    EXPECT_EQ(events, 0);

    // An object of another class must leave the target as it is. CursorAdvance holds caLoop here,
    // not the default caDefault, so a reset would show as well.
    TSearchFooter otherClass(nullptr, false);
    target.Assign(&otherClass);  // ignored
    EXPECT_EQ(target.CursorAdvance, caLoop);
}

// Counts the events through a log: the two reporting setters are called first with the value they
// already hold, then with a new one, and after them come options that change without a notice.
TEST(Navigation, OnlyAdvanceDirectionAndAdvanceInsertReportChanges)
{
    TNavigation n;
    std::vector<std::string> log;
    n.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &n);
        log.push_back("change");
    };
    // A fresh object already has adLeftRight and false, so both calls change nothing and the log
    // must stay empty.
    n.SetAdvanceDirection(adLeftRight);  // unchanged
    n.SetAdvanceInsert(false);
    EXPECT_TRUE(log.empty());
    n.SetAdvanceDirection(adTopBottom);
    n.SetAdvanceInsert(true);
    EXPECT_EQ(log.size(), 2u);
    // AdvanceAuto has a setter but raises no OnChange, not even for the AdvanceOnEnter it switches
    // on. AutoGotoWhenSorted is a plain member and cannot report. The count stays at 2.
    n.SetAdvanceAuto(true);
    n.AutoGotoWhenSorted = true;
    EXPECT_EQ(log.size(), 2u);
}

// The link between the two options is a one-time push at the moment AdvanceAuto goes from off to
// on. It is not a lasting rule, so AdvanceOnEnter can be switched off again while AdvanceAuto
// stays on.
TEST(Navigation, SwitchingAdvanceAutoOnSwitchesAdvanceOnEnterOn)
{
    TNavigation n;
    n.SetAdvanceAuto(true);
    EXPECT_TRUE(n.AdvanceOnEnter);
    n.AdvanceOnEnter = false;
    n.SetAdvanceAuto(true);  // no change: AdvanceOnEnter stays as set
    EXPECT_FALSE(n.AdvanceOnEnter);
    // AdvanceOnEnter is already off at this point, so its check shows that switching AdvanceAuto
    // off does not switch it back on.
    n.SetAdvanceAuto(false);
    EXPECT_FALSE(n.AdvanceAuto());
    EXPECT_FALSE(n.AdvanceOnEnter);
}

// --- TMouseActions -----------------------------------------------------------------------------

std::vector<BoolOption<TMouseActions>> MouseOptions()
{
    using M = TMouseActions;
    // Entries with lambdas are the options whose setters carry rules: the disjunct selections may
    // exclude each other, hotmail selection switches others on, and EditOnDblClickOnly can end
    // editing. PreciseNodeClick and AutoSizeColOnDblClick are the two that start switched on.
    return {
        Field("ColSelect", &M::ColSelect, false),
        Field("RowSelect", &M::RowSelect, false),
        Field("AllSelect", &M::AllSelect, false),
        Field("DirectEdit", &M::DirectEdit, false),
        Field("DirectComboDrop", &M::DirectComboDrop, false),
        Field("DirectComboClose", &M::DirectComboClose, false),
        Field("DirectDateClose", &M::DirectDateClose, false),
        Field("DirectDateDrop", &M::DirectDateDrop, false),
        {"DisjunctRowSelect", [](const M& m) { return m.DisjunctRowSelect(); },
         [](M& m, bool v) { m.SetDisjunctRowSelect(v); }, false},
        {"DisjunctColSelect", [](const M& m) { return m.DisjunctColSelect(); },
         [](M& m, bool v) { m.SetDisjunctColSelect(v); }, false},
        Field("AllColumnSize", &M::AllColumnSize, false),
        Field("AllRowSize", &M::AllRowSize, false),
        Field("CaretPositioning", &M::CaretPositioning, false),
        Field("SizeFixedCol", &M::SizeFixedCol, false),
        Field("SizeFixedRow", &M::SizeFixedRow, false),
        {"DisjunctCellSelect", [](const M& m) { return m.DisjunctCellSelect(); },
         [](M& m, bool v) { m.SetDisjunctCellSelect(v); }, false},
        {"HotmailRowSelect", [](const M& m) { return m.HotmailRowSelect(); },
         [](M& m, bool v) { m.SetHotmailRowSelect(v); }, false},
        Field("RangeSelectAndEdit", &M::RangeSelectAndEdit, false),
        Field("NoAutoRangeScroll", &M::NoAutoRangeScroll, false),
        Field("PreciseCheckBoxCheck", &M::PreciseCheckBoxCheck, false),
        Field("PreciseNodeClick", &M::PreciseNodeClick, true),
        Field("CheckAllCheck", &M::CheckAllCheck, false),
        Field("NodeAllExpandContract", &M::NodeAllExpandContract, false),
        Field("MoveRowOnNodeClick", &M::MoveRowOnNodeClick, false),
        Field("RowSelectPersistent", &M::RowSelectPersistent, false),
        Field("SelectOnRightClick", &M::SelectOnRightClick, false),
        Field("NoScrollOnPartialRow", &M::NoScrollOnPartialRow, false),
        Field("AutoSizeColOnDblClick", &M::AutoSizeColOnDblClick, true),
        {"EditOnDblClickOnly", [](const M& m) { return m.EditOnDblClickOnly(); },
         [](M& m, bool v) { m.SetEditOnDblClickOnly(v); }, false},
        Field("DisjunctRowSelectNoCtrl", &M::DisjunctRowSelectNoCtrl, false),
    };
}

// Works like the navigation copy test. Three of the four exclusions are flags named in a list
// below; the fourth is the FixedComboValues string list, checked on its own at the end.
TEST(MouseActions, DefaultsAndTheCopyWithItsFourExclusions)
{
    const auto options = MouseOptions();
    TMouseActions fresh(nullptr);
    for (const auto& o : options) EXPECT_EQ(o.get(fresh), o.initial) << o.name;
    EXPECT_EQ(fresh.FixedRowsEdit, fceNone);
    EXPECT_EQ(fresh.FixedColsEdit, fceNone);
    EXPECT_EQ(fresh.FixedRowsEditor, fceEdit);
    EXPECT_EQ(fresh.FixedColsEditor, fceEdit);
    EXPECT_EQ(fresh.WheelIncrement, 0);
    EXPECT_EQ(fresh.WheelAction(), waMoveSelection);
    EXPECT_EQ(fresh.FixedComboValues()->Count(), 0);

    TMouseActions source(nullptr);
    // Hotmail selection also switches two others on, so it goes first and they are set after it.
    source.SetHotmailRowSelect(true);
    // Also calls SetHotmailRowSelect(true) a second time, when its turn in the table comes.
    // DisjunctRowSelect and CheckAllCheck are wanted on anyway, so that call cannot spoil the
    // expected values.
    for (const auto& o : options) o.set(source, !o.initial);
    source.FixedRowsEdit = fceDblClick;
    source.FixedColsEdit = fceRightClick;
    source.FixedRowsEditor = fceComboList;
    source.FixedColsEditor = fceComboEdit;
    source.WheelIncrement = 3;
    source.SetWheelAction(waScroll);
    source.FixedComboValues()->Add(u"a");
    TMouseActions target(nullptr);
    int events = 0;
    // One lambda is handed to all three events. It captures the counter by reference, so the
    // copies add to the same number and a notice of any kind is seen.
    target.OnChange = target.OnInvalidate = target.OnDisableEdit = [&](TObject*) { ++events; };
    target.Assign(&source);
    const std::vector<std::string> excluded = {"EditOnDblClickOnly", "HotmailRowSelect", "SizeFixedRow"};
    for (const auto& o : options) {
        // The vector holds std::string, so std::find compares the text of the name and not its
        // address. An excluded option must still have its default in the target.
        const bool copied = std::find(excluded.begin(), excluded.end(), o.name) == excluded.end();
        EXPECT_EQ(o.get(target), copied ? !o.initial : o.initial) << o.name;
    }
    EXPECT_EQ(target.FixedRowsEdit, fceDblClick);
    EXPECT_EQ(target.FixedColsEdit, fceRightClick);
    EXPECT_EQ(target.FixedRowsEditor, fceComboList);
    EXPECT_EQ(target.FixedColsEditor, fceComboEdit);
    EXPECT_EQ(target.WheelIncrement, 3);
    EXPECT_EQ(target.WheelAction(), waScroll);
    // The source holds one entry, "a". An empty list in the target shows that Assign passes the
    // combo values over.
    EXPECT_EQ(target.FixedComboValues()->Count(), 0);
    // WheelAction went from waMoveSelection to waScroll without a notice, although its setter
    // reports such a change.
    EXPECT_EQ(events, 0);
}

// Logs the three events under different names and compares the whole sequence, so the kind and the
// order of the notices count as well as their number.
TEST(MouseActions, OptionRulesAndTheirNotifications)
{
    TMouseActions m(nullptr);
    std::vector<std::string> log;
    m.OnChange = [&](TObject*) { log.push_back("change"); };
    m.OnInvalidate = [&](TObject*) { log.push_back("invalidate"); };
    m.OnDisableEdit = [&](TObject*) { log.push_back("disable edit"); };

    // This is the value a fresh object already has, so the log gets a single "change" for the two
    // wheel calls, from the waScroll that follows.
    m.SetWheelAction(waMoveSelection);
    m.SetWheelAction(waScroll);
    m.SetEditOnDblClickOnly(false);
    m.SetEditOnDblClickOnly(true);
    // Setting the option to off, as it already is, must not switch DisjunctRowSelect on. Only the
    // call with true does that, together with CheckAllCheck.
    m.SetHotmailRowSelect(false);
    EXPECT_FALSE(m.DisjunctRowSelect());
    m.SetHotmailRowSelect(true);
    EXPECT_TRUE(m.DisjunctRowSelect());
    EXPECT_TRUE(m.CheckAllCheck);
    EXPECT_EQ(log, (std::vector<std::string>{"change", "disable edit", "invalidate", "invalidate"}));

    TStringList values;
    values.Add(u"one");
    values.Add(u"two");
    m.SetFixedComboValues(&values);
    // Emptying the caller's list after the call tells a copy from a kept pointer: a kept pointer
    // would give a count of 0 below, not 2. The caller stays the owner of its list.
    values.Clear();
    EXPECT_EQ(m.FixedComboValues()->Count(), 2);  // a copy
    // Clears the flag while hotmail selection, which had switched it on, is itself still on. The
    // direct setter is not held back by that link.
    m.SetDisjunctRowSelectDirect(false);
    EXPECT_FALSE(m.DisjunctRowSelect());
}

// Runs the same calls twice. At run time the three selections can all be on together. In the
// designer each one switched on clears the others, so after row, column and cell in turn only cell
// is left.
TEST(MouseActions, DisjunctSelectionsExcludeEachOtherOnlyInTheDesigner)
{
    for (bool designing : {false, true}) {
        TMouseActions m(nullptr);
        // The object learns whether it is being designed by asking through this event, and the
        // answer comes back in the reference parameter. It must be attached before the first
        // setter call, or that call would run without this answer.
        m.OnIsDesigning = [&](TObject*, bool& Answer) { Answer = designing; };
        m.SetDisjunctRowSelect(true);
        m.SetDisjunctColSelect(true);
        m.SetDisjunctCellSelect(true);
        EXPECT_EQ(m.DisjunctRowSelect(), !designing);
        EXPECT_EQ(m.DisjunctColSelect(), !designing);
        EXPECT_TRUE(m.DisjunctCellSelect());
        // While designing, the cell selection had cleared the column selection, so this call is a
        // real change and now clears the cell selection in turn. At run time the column selection
        // is already on and nothing moves.
        m.SetDisjunctColSelect(true);
        EXPECT_EQ(m.DisjunctCellSelect(), !designing);
        EXPECT_EQ(m.DisjunctRowSelect(), !designing);
        // Switching one off leaves the others.
        m.SetDisjunctColSelect(false);
        // At run time the cell selection is still on after this, which shows that switching off
        // touches just the one option. In the designer it had already been cleared by the column
        // selection.
        EXPECT_FALSE(m.DisjunctColSelect());
        EXPECT_EQ(m.DisjunctCellSelect(), !designing);
    }
}

// --- TSearchFooter -----------------------------------------------------------------------------

TEST(SearchFooter, DefaultsWithAndWithoutDesignTexts)
{
    // The second constructor argument decides about the texts: with false all captions and hints
    // start empty, with true they start with the English wording checked at the end.
    TSearchFooter plain(nullptr, false);
    EXPECT_FALSE(plain.Visible());
    EXPECT_EQ(plain.Color(), TColor(0xFFFFFF));
    EXPECT_EQ(plain.ColorTo(), TColor(0xFF00000F));
    // The footer has a font from the start, so Font() can be used without setting one first.
    EXPECT_NE(plain.Font(), nullptr);
    // A failure here prints "shown" and not the name of the option, because the values are
    // gathered in a list first. Check the getters one at a time to find the culprit.
    for (bool shown : {plain.ShowFindNext(), plain.ShowFindPrev(), plain.ShowClose(), plain.ShowHighLight(),
                       plain.ShowMatchCase(), plain.AutoSearch})
        EXPECT_TRUE(shown);
    EXPECT_FALSE(plain.AlwaysHighLight);
    EXPECT_FALSE(plain.SearchActiveColumnOnly);
    EXPECT_EQ(plain.SearchColumn, -1);
    EXPECT_FALSE(plain.SearchMatchStart);
    EXPECT_FALSE(plain.SearchFixedCells);
    EXPECT_FALSE(plain.SearchHiddenRows);
    EXPECT_EQ(plain.SearchDirection, sdTopBottom);
    EXPECT_FALSE(plain.AutoThemeAdapt());
    EXPECT_TRUE(plain.LastSearch.empty());
    for (const String& text :
         {plain.FindNextCaption(), plain.FindPrevCaption(), plain.MatchCaseCaption(), plain.HighLightCaption(),
          plain.HintClose(), plain.HintFindNext(), plain.HintFindPrev(), plain.HintHighlight()})
        EXPECT_TRUE(text.empty());

    TSearchFooter designed(nullptr, true);
    EXPECT_EQ(designed.FindPrevCaption(), u"Find &previous");
    // The ampersand is part of the stored text, so the getter returns it along with the letters.
    EXPECT_EQ(designed.FindNextCaption(), u"Find &next");
    EXPECT_EQ(designed.MatchCaseCaption(), u"Match case");
    EXPECT_EQ(designed.HighLightCaption(), u"Highlight");
    EXPECT_EQ(designed.HintClose(), u"Close");
    EXPECT_EQ(designed.HintFindNext(), u"Find next occurrence");
    EXPECT_EQ(designed.HintFindPrev(), u"Find previous occurrence");
    EXPECT_EQ(designed.HintHighlight(), u"Highlight occurrences");
}

// Setters come in two kinds: some compare first and stay silent when nothing changes, others
// report each call. Code that listens to OnChange must expect notices without a change from the
// second kind.
TEST(SearchFooter, WhichSettersReportEverySetAndWhichOnlyAChange)
{
    struct Case {
        const char* what;
        std::function<void(TSearchFooter&)> setSame;  // to the value it already has
        // The expected outcome of that same-value call: true means one event, false means none.
        bool fires;
    };
    TFont font;
    // The values passed are those of a footer built without design texts; with them, an empty
    // caption would be a real change and prove nothing. ShowClose reports every set, unlike the
    // four other Show options. The Font case hands the footer its own font, so the setter has to
    // cope with source and target being the same object.
    const Case cases[] = {
        {"Visible", [](TSearchFooter& s) { s.SetVisible(false); }, false},
        {"ShowFindNext", [](TSearchFooter& s) { s.SetShowFindNext(true); }, false},
        {"ShowFindPrev", [](TSearchFooter& s) { s.SetShowFindPrev(true); }, false},
        {"ShowHighLight", [](TSearchFooter& s) { s.SetShowHighLight(true); }, false},
        {"ShowMatchCase", [](TSearchFooter& s) { s.SetShowMatchCase(true); }, false},
        {"Color", [](TSearchFooter& s) { s.SetColor(0xFFFFFF); }, true},
        {"ColorTo", [](TSearchFooter& s) { s.SetColorTo(TColor(0xFF00000F)); }, true},
        {"Font", [&](TSearchFooter& s) { s.SetFont(s.Font()); }, true},
        {"ShowClose", [](TSearchFooter& s) { s.SetShowClose(true); }, true},
        {"FindNextCaption", [](TSearchFooter& s) { s.SetFindNextCaption(u""); }, true},
        {"FindPrevCaption", [](TSearchFooter& s) { s.SetFindPrevCaption(u""); }, true},
        {"MatchCaseCaption", [](TSearchFooter& s) { s.SetMatchCaseCaption(u""); }, true},
        {"HighLightCaption", [](TSearchFooter& s) { s.SetHighLightCaption(u""); }, true},
        {"HintClose", [](TSearchFooter& s) { s.SetHintClose(u""); }, true},
        {"HintFindNext", [](TSearchFooter& s) { s.SetHintFindNext(u""); }, true},
        {"HintFindPrev", [](TSearchFooter& s) { s.SetHintFindPrev(u""); }, true},
        {"HintHighlight", [](TSearchFooter& s) { s.SetHintHighlight(u""); }, true},
        {"AutoThemeAdapt", [](TSearchFooter& s) { s.SetAutoThemeAdapt(false); }, true},
    };
    for (const Case& c : cases) {
        // A new footer for each case keeps one setter's effect from changing the starting value of
        // the next.
        TSearchFooter s(nullptr, false);
        int events = 0;
        s.OnChange = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &s);
            ++events;
        };
        c.setSame(s);
        EXPECT_EQ(events, c.fires ? 1 : 0) << c.what;
    }
    TSearchFooter s(nullptr, false);
    int events = 0;
    s.OnChange = [&](TObject*) { ++events; };
    // The five setters that kept silent above now get a value that differs, and each must report
    // exactly once, which makes 5.
    s.SetVisible(true);
    s.SetShowFindNext(false);
    s.SetShowFindPrev(false);
    s.SetShowHighLight(false);
    s.SetShowMatchCase(false);
    EXPECT_EQ(events, 5);
    font.SetSize(14);
    // The size arrives but the pointer differs: the footer copies the settings into its own font.
    // The caller keeps its font and may change or free it afterwards.
    s.SetFont(&font);
    EXPECT_EQ(s.Font()->Size(), 14);
    EXPECT_NE(s.Font(), &font);
}

// The source is built with design texts and the target without. Captions and hints that are never
// set here, such as "Find &previous", can therefore reach the target only through Assign.
TEST(SearchFooter, AssignCopiesTheLookAndSearchRulesButNotTheRest)
{
    TSearchFooter source(nullptr, true);
    source.AlwaysHighLight = true;
    source.SetColor(clRed);
    source.SetColorTo(clLime);
    source.SetFindNextCaption(u"next");
    source.SetHintHighlight(u"hl");
    source.SetShowClose(false);
    source.SetShowFindNext(false);
    source.SetShowFindPrev(false);
    source.SetShowHighLight(false);
    source.SetShowMatchCase(false);
    source.SearchActiveColumnOnly = true;
    source.SearchMatchStart = true;
    source.SearchColumn = 4;
    source.SearchDirection = sdLeftRight;
    source.SearchHiddenRows = true;
    source.SetVisible(true);
    source.Font()->SetName(u"Courier New");
    // Not copied:
    source.AutoSearch = false;
    // Like the other three in this group, this gets a value other than the default, so a copy made
    // by mistake would show in the target.
    source.SearchFixedCells = true;
    source.SetAutoThemeAdapt(true);
    source.LastSearch = u"abc";

    TSearchFooter target(nullptr, false);
    int events = 0;
    target.OnChange = [&](TObject*) { ++events; };
    target.Assign(&source);
    EXPECT_TRUE(target.AlwaysHighLight);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.ColorTo(), clLime);
    EXPECT_EQ(target.FindNextCaption(), u"next");
    EXPECT_EQ(target.FindPrevCaption(), u"Find &previous");
    EXPECT_EQ(target.MatchCaseCaption(), u"Match case");
    EXPECT_EQ(target.HighLightCaption(), u"Highlight");
    EXPECT_EQ(target.HintClose(), u"Close");
    EXPECT_EQ(target.HintFindNext(), u"Find next occurrence");
    EXPECT_EQ(target.HintFindPrev(), u"Find previous occurrence");
    EXPECT_EQ(target.HintHighlight(), u"hl");
    EXPECT_FALSE(target.ShowClose());
    EXPECT_FALSE(target.ShowFindNext());
    EXPECT_FALSE(target.ShowFindPrev());
    EXPECT_FALSE(target.ShowHighLight());
    EXPECT_FALSE(target.ShowMatchCase());
    EXPECT_TRUE(target.SearchActiveColumnOnly);
    EXPECT_TRUE(target.SearchMatchStart);
    EXPECT_EQ(target.SearchColumn, 4);
    EXPECT_EQ(target.SearchDirection, sdLeftRight);
    EXPECT_TRUE(target.SearchHiddenRows);
    EXPECT_TRUE(target.Visible());
    EXPECT_EQ(target.Font()->Name(), u"Courier New");
    EXPECT_TRUE(target.AutoSearch);
    EXPECT_FALSE(target.SearchFixedCells);
    EXPECT_FALSE(target.AutoThemeAdapt());
    EXPECT_TRUE(target.LastSearch.empty());
    // No notice is raised, although SetColor and the caption setters report each call when used
    // directly.
    EXPECT_EQ(events, 0);
    // The source has no handler. The target must keep its own and not take over the empty one.
    EXPECT_TRUE(target.OnChange != nullptr);
}

// --- TSyncGrid ---------------------------------------------------------------------------------

// The settings only compare and keep grid references: addresses stand in for grids here.
TExtStringGrid* GridAt(char& Byte) { return reinterpret_cast<TExtStringGrid*>(&Byte); }

// Follows one TSyncGrid through accepted and refused grids while counting OnGridChange. A grid
// cannot be synchronised with itself, so the owner is turned down, and Assign has to obey the same
// rule.
TEST(SyncGrid, TheOwnerIsRefusedAndAssignGoesThroughTheSetter)
{
    // Separate live variables have separate addresses, and that is all the comparisons need. The
    // pointers lead to single bytes, so code that reads a grid through them would break this test.
    char ownerByte = 0, otherByte = 0, thirdByte = 0;
    TExtStringGrid* owner = GridAt(ownerByte);
    TExtStringGrid* other = GridAt(otherByte);
    TSyncGrid sync(owner);
    int links = 0;
    sync.OnGridChange = [&](TObject*) { ++links; };
    EXPECT_EQ(sync.Grid(), nullptr);
    for (bool flag : {sync.ScrollHorizontal, sync.ScrollVertical, sync.SelectionRow, sync.SelectionColumn, sync.MoveRow,
                      sync.MoveColumn})
        EXPECT_FALSE(flag);
    sync.SetGrid(owner);
    EXPECT_EQ(sync.Grid(), nullptr);
    sync.SetGrid(other);
    EXPECT_EQ(sync.Grid(), other);
    // A refused grid leaves the present one in place; it does not clear it. The event count stays
    // at 1, from the one accepted call.
    sync.SetGrid(owner);
    EXPECT_EQ(sync.Grid(), other);
    EXPECT_EQ(links, 1);

    // A source that follows this owner's grid: the grid is refused, the flags are copied.
    TSyncGrid source(GridAt(thirdByte));
    // The source has a different owner, so it may hold this grid. The refusal comes later, when
    // Assign passes the grid to the setter of sync, whose owner it is.
    source.SetGrid(owner);
    source.ScrollHorizontal = source.ScrollVertical = source.SelectionRow = true;
    source.SelectionColumn = source.MoveRow = source.MoveColumn = true;
    sync.Assign(&source);
    EXPECT_EQ(sync.Grid(), other);
    for (bool flag : {sync.ScrollHorizontal, sync.ScrollVertical, sync.SelectionRow, sync.SelectionColumn, sync.MoveRow,
                      sync.MoveColumn})
        EXPECT_TRUE(flag);
    // A source without a grid is not a refusal: null is a valid value and clears the link.
    TSyncGrid third(GridAt(thirdByte));
    third.SetGrid(nullptr);
    sync.Assign(&third);
    EXPECT_EQ(sync.Grid(), nullptr);
    // One event for accepting the other grid and one for clearing it. The refused grid of the
    // first Assign raised none.
    EXPECT_EQ(links, 2);
}

// --- TBands ------------------------------------------------------------------------------------

TEST(Bands, DefaultsAndTheRowColours)
{
    TBands b;
    EXPECT_FALSE(b.Active());
    EXPECT_FALSE(b.Print);
    EXPECT_EQ(b.PrimaryColor(), TColor(0xFF000018));
    EXPECT_EQ(b.SecondaryColor(), TColor(0xFF000005));
    EXPECT_EQ(b.PrimaryLength(), 1);
    EXPECT_EQ(b.SecondaryLength(), 1);
    // The total is the length of one full pattern, primary plus secondary rows: 1 + 1 = 2.
    EXPECT_EQ(b.TotalLength(), 2);
    b.SetPrimaryColor(clRed);
    b.SetSecondaryColor(clBlue);
    b.SetPrimaryLength(3);
    b.SetSecondaryLength(2);
    EXPECT_EQ(b.TotalLength(), 5);
    // The pattern repeats every 3 + 2 = 5 rows. Row 8 stands at 8 - 5 = 3 within it, past the
    // primary rows 0 to 2, so it is blue; row 10 starts the third round and is red again.
    const TColor expected[] = {clRed, clRed, clRed, clBlue, clBlue, clRed, clRed, clRed, clBlue, clBlue, clRed};
    for (Integer row = 0; row < 11; ++row) EXPECT_EQ(b.RowColor(row), expected[row]) << row;
    // With both lengths 0 there is no pattern to place a row in. RowColor must answer clNone and
    // must not divide by the total of 0.
    b.SetPrimaryLength(0);
    b.SetSecondaryLength(0);
    EXPECT_EQ(b.RowColor(4), clNone);
}

// Lengths whose sum passes the integer range: the band is as long as an integer goes, every row
// the grid can have lies in its primary part. The old sum overflowed to a negative total, and no
// row got a band colour (copied too).
TEST(Bands, LengthsSummingPastTheIntegerRangeKeepThePrimaryColour)
{
    // Two lengths of this size cannot be added in an Integer, so the total has to stop at the
    // limit. The highest row tested, most - 1, is still below the primary length and takes the
    // primary colour.
    constexpr Integer most = std::numeric_limits<Integer>::max();
    TBands b;
    b.SetPrimaryColor(clRed);
    b.SetSecondaryColor(clBlue);
    b.SetPrimaryLength(most);
    b.SetSecondaryLength(most);
    EXPECT_EQ(b.TotalLength(), most);
    for (const Integer row : {0, 1, most - 1}) EXPECT_EQ(b.RowColor(row), clRed) << row;
    TBands copy;
    copy.Assign(&b);
    // The copy must arrive at the same capped total, whose sum would overflow here just as it
    // would in the source.
    EXPECT_EQ(copy.TotalLength(), most);
    EXPECT_EQ(copy.RowColor(5), clRed);
}

// The setters take effect at any time, but a notice goes out only if the bands are active and the
// value differs from the old one.
TEST(Bands, ChangesAreReportedOnlyWhileActive)
{
    TBands b;
    int events = 0;
    b.OnChange = [&](TObject*) { ++events; };
    b.SetPrimaryColor(clRed);
    b.SetSecondaryLength(4);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(b.TotalLength(), 5);  // recomputed all the same
    b.SetActive(true);
    b.SetActive(true);
    // Two calls, one event: the second finds the bands already active. The changes made earlier
    // are not reported late.
    EXPECT_EQ(events, 1);
    b.SetPrimaryColor(clRed);  // unchanged
    // The primary length has been 1 since creation, so this is no change, and neither is the red
    // set again above.
    b.SetPrimaryLength(1);
    EXPECT_EQ(events, 1);
    b.SetPrimaryColor(clLime);
    b.SetSecondaryColor(clBlue);
    b.SetPrimaryLength(2);
    b.SetSecondaryLength(2);
    // Four real changes on top of the one event so far: 1 + 4 = 5.
    EXPECT_EQ(events, 5);
    b.Print = true;
    // Switching off is itself reported, though the bands are inactive afterwards. Print, set just
    // before, is a plain member and adds nothing, so the count goes from 5 to 6.
    b.SetActive(false);
    EXPECT_EQ(events, 6);
}

// Uses values that differ from the defaults throughout, so a setting left behind would be seen.
// The total must come along with the lengths, 3 + 4 = 7, or RowColor would repeat the pattern at
// the wrong row.
TEST(Bands, AssignCopiesEverySettingAndTheTotal)
{
    TBands source;
    source.SetActive(true);
    source.Print = true;
    source.SetPrimaryColor(clRed);
    source.SetPrimaryLength(3);
    source.SetSecondaryColor(clBlue);
    source.SetSecondaryLength(4);
    TBands target;
    int events = 0;
    target.OnChange = [&](TObject*) { ++events; };
    target.Assign(&source);
    EXPECT_TRUE(target.Active());
    EXPECT_TRUE(target.Print);
    EXPECT_EQ(target.PrimaryColor(), clRed);
    EXPECT_EQ(target.PrimaryLength(), 3);
    EXPECT_EQ(target.SecondaryColor(), clBlue);
    EXPECT_EQ(target.SecondaryLength(), 4);
    EXPECT_EQ(target.TotalLength(), 7);
    // The target ends up active and with new colours and lengths, still without a notice: Assign
    // does not report.
    EXPECT_EQ(events, 0);
}

// --- TFocusHelper ------------------------------------------------------------------------------

TEST(FocusHelper, EnabledIsOffAndCopiedOnlyFromItsOwnClass)
{
    TFocusHelper a, b;
    EXPECT_FALSE(a.Enabled);
    b.Enabled = true;
    a.Assign(&b);
    EXPECT_TRUE(a.Enabled);
    // An object of another class and a null source are both ignored. Enabled is on at this point,
    // so falling back to the default would be noticed.
    TBands other;
    a.Assign(&other);
    a.Assign(nullptr);
    EXPECT_TRUE(a.Enabled);
}

}  // namespace
}  // namespace gw
