// Undo and redo of cell edits: the recorded items, the level and the markers through undo and
// redo sequences, the limit, the events, the current cell, and the links between grid and
// component.
#include "grid/foundation/undo_redo.h"

#include "grid/foundation/base_grid.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// A grid whose second real column is hidden: displayed columns skip it.
class THidingGrid : public TBaseGrid {
public:
    using TBaseGrid::TBaseGrid;
    bool HideColumn1 = false;
    Integer DisplColIndex(Integer ACol) const override { return HideColumn1 && ACol > 1 ? ACol - 1 : ACol; }
    // The check states set, as "col,row:state".
    std::vector<std::string> StatesSet;
    void SetCellCheckState(Integer ACol, Integer ARow, TCheckBoxState State) override
    {
        StatesSet.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + ":" + std::to_string(int(State)));
    }
};

class UndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(5);
        grid.SetRowCount(5);
        grid.SetUndoRedo(&undo);
    }
    // Writes a cell and records the change, as the string grid's editing does.
    void Edit(Integer ACol, Integer ARow, const String& Value)
    {
        undo.RegisterChange(ACol, ARow, grid.GetCellEx(ACol, ARow), Value);
        grid.SetCellEx(ACol, ARow, Value);
    }
    // "S" start, "T" stop, "c,r:old>new" a change; a "|" stands at Level.
    std::string Items() const
    {
        std::string s;
        for (Integer i = 0; i < undo.Items().Count(); ++i) {
            if (i == undo.Level()) s += "| ";
            const TUndoRedoItem& it = undo.Item(i);
            if (it.SequenceStart)
                s += "S ";
            else if (it.SequenceStop)
                s += "T ";
            else
                s += std::to_string(it.Col) + "," + std::to_string(it.Row) + ":" + StringToUtf8(it.OrigValue) + ">" +
                    StringToUtf8(it.Value) + " ";
        }
        if (undo.Level() == undo.Items().Count()) s += "|";
        return s;
    }
    std::string Cells() const
    {
        return StringToUtf8(grid.GetGridCell(1, 1) + u"/" + grid.GetGridCell(2, 3) + u"/" + grid.GetGridCell(3, 0));
    }

    THidingGrid grid{nullptr};
    TExtGridUndoRedo undo{nullptr};
};

TEST_F(UndoRedoTest, ChangesAreRecordedInTheArgumentOrderColumnRowOldNew)
{
    EXPECT_EQ(undo.Grid(), &grid) << "the grid's UndoRedo links back";
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    undo.RegisterChange(2, 3, u"old", u"new");
    const TUndoRedoItem& it = undo.Item(0);
    EXPECT_EQ(it.Col, 2);
    EXPECT_EQ(it.Row, 3);
    EXPECT_EQ(it.OrigValue, u"old");
    EXPECT_EQ(it.Value, u"new");
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_TRUE(undo.CanUndo());
}

TEST_F(UndoRedoTest, StepsThroughSingleChangesAndSequences)
{
    // Each step: the action, then the items with the level, then the three cells watched.
    struct Step {
        const char* Action;
        std::string Items;
        std::string Cells;
    };
    const std::vector<Step> steps = {
        {"edit 1,1 a", "1,1:>a |", "a//"},
        {"start", "1,1:>a S |", "a//"},
        {"edit 2,3 b", "1,1:>a S 2,3:>b |", "a/b/"},
        {"edit 3,0 c", "1,1:>a S 2,3:>b 3,0:>c |", "a/b/c"},
        {"stop", "1,1:>a S 2,3:>b 3,0:>c T |", "a/b/c"},
        {"undo", "1,1:>a | S 2,3:>b 3,0:>c T ", "a//"},
        {"undo", "| 1,1:>a S 2,3:>b 3,0:>c T ", "//"},
        {"undo", "| 1,1:>a S 2,3:>b 3,0:>c T ", "//"},
        {"redo", "1,1:>a | S 2,3:>b 3,0:>c T ", "a//"},
        {"redo", "1,1:>a S 2,3:>b 3,0:>c T |", "a/b/c"},
        {"redo", "1,1:>a S 2,3:>b 3,0:>c T |", "a/b/c"},
        {"undo", "1,1:>a | S 2,3:>b 3,0:>c T ", "a//"},
        {"edit 1,1 d", "1,1:>a 1,1:a>d |", "d//"},
    };
    for (const Step& s : steps) {
        const std::string a = s.Action;
        if (a == "start")
            undo.StartSequence();
        else if (a == "stop")
            undo.StopSequence();
        else if (a == "undo")
            undo.Undo();
        else if (a == "redo")
            undo.Redo();
        else
            Edit(a[5] - '0', a[7] - '0', Utf8ToString(a.substr(9)));
        EXPECT_EQ(Items(), s.Items) << "after " << a;
        EXPECT_EQ(Cells(), s.Cells) << "after " << a;
    }
    EXPECT_FALSE(undo.CanRedo()) << "a new change drops what was undone";
}

// A check state step, alone or in a sequence with a text change: the undo sets the state before,
// the redo the state after, the texts stay, the events name the cell's text as both, and the cell
// is made current as for a text step.
TEST_F(UndoRedoTest, ACheckStateStepSetsItsStateAndLeavesTheText)
{
    std::vector<std::string> events;
    undo.OnUndo = undo.OnRedo = [&](TObject*, TBaseGrid*, Integer c, Integer r, const String& Orig, const String& New) {
        events.push_back(std::to_string(c) + "," + std::to_string(r) + " " + StringToUtf8(Orig) + ">" +
                         StringToUtf8(New));
    };
    grid.SetCellEx(2, 3, u"caption");
    undo.RegisterCheckChange(2, 3, cbGrayed, cbChecked);
    EXPECT_EQ(Items(), "2,3:> |") << "no texts in the step";
    undo.StartSequence();
    Edit(1, 1, u"t");
    undo.RegisterCheckChange(3, 4, cbChecked, cbUnchecked);
    undo.StopSequence();
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(grid.StatesSet, (std::vector<std::string>{"3,4:1", "2,3:2"})) << "checked, then grayed";
    EXPECT_EQ(events, (std::vector<std::string>{"3,4 >", "1,1 t>", "2,3 caption>caption"}));
    EXPECT_EQ(Point(grid.Col(), grid.Row()), Point(2, 3));
    EXPECT_EQ(grid.GetGridCell(2, 3), u"caption");
    grid.StatesSet.clear();
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(grid.StatesSet, (std::vector<std::string>{"2,3:1", "3,4:0"}));
    EXPECT_EQ(Cells(), "t/caption/");
    EXPECT_EQ(Point(grid.Col(), grid.Row()), Point(3, 4));
}

TEST_F(UndoRedoTest, UndoOfASequenceRunsLastChangeFirstAndEndsOnTheFirstCell)
{
    std::vector<std::string> log;
    undo.OnUndo = [&](TObject* Sender, TBaseGrid* G, Integer c, Integer r, const String& Orig, const String& New) {
        EXPECT_EQ(Sender, &undo);
        EXPECT_EQ(G, &grid);
        log.push_back(std::to_string(c) + "," + std::to_string(r) + " " + StringToUtf8(Orig) + ">" + StringToUtf8(New));
    };
    undo.OnRedo = [&](TObject*, TBaseGrid*, Integer c, Integer r, const String& Orig, const String& New) {
        log.push_back("redo " + std::to_string(c) + "," + std::to_string(r) + " " + StringToUtf8(Orig) + ">" +
                      StringToUtf8(New));
    };
    grid.SetGridCell(1, 1, u"x");
    undo.StartSequence();
    Edit(1, 1, u"y");
    Edit(2, 3, u"z");
    undo.StopSequence();
    undo.Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"2,3 z>", "1,1 y>x"}));
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(Point(grid.Col(), grid.Row()), Point(1, 1)) << "the first change's cell";
    log.clear();
    undo.Redo();
    EXPECT_EQ(log, (std::vector<std::string>{"redo 1,1 x>y", "redo 2,3 >z"}));
    EXPECT_EQ(undo.Level(), 4);
    EXPECT_EQ(Point(grid.Col(), grid.Row()), Point(2, 3));
}

TEST_F(UndoRedoTest, TheCurrentCellIsShownAtItsDisplayedColumn)
{
    grid.HideColumn1 = true;
    Edit(3, 2, u"v");
    undo.Undo();
    EXPECT_EQ(grid.GetGridCell(3, 2), u"");
    EXPECT_EQ(Point(grid.Col(), grid.Row()), Point(2, 2));
}

TEST_F(UndoRedoTest, WritesGoToTheBaseCellOfAMerge)
{
    grid.MergeCells(1, 1, 2, 2);
    Edit(2, 2, u"m");
    EXPECT_EQ(grid.GetGridCell(1, 1), u"m");
    undo.Undo();
    EXPECT_EQ(grid.GetGridCell(1, 1), u"");
    undo.Redo();
    EXPECT_EQ(grid.GetGridCell(1, 1), u"m");
}

TEST_F(UndoRedoTest, TheLimitDropsTheOldestChangeButNoMarker)
{
    undo.MaxLevel = 3;
    for (int i = 0; i < 4; ++i) Edit(i, 0, Utf8ToString(std::to_string(i)));
    EXPECT_EQ(Items(), "1,0:>1 2,0:>2 3,0:>3 |");
    EXPECT_EQ(undo.Level(), 3);
    undo.StartSequence();
    EXPECT_EQ(undo.Items().Count(), 4) << "markers are not trimmed";
    Edit(4, 4, u"e");
    EXPECT_EQ(Items(), "3,0:>3 S 4,4:>e |");
}

// What was recorded since a mark goes, and only that: with no limit the items before it stay; under
// a limit that trimmed some of them meanwhile, those trimmed stay gone and the rest go.
TEST_F(UndoRedoTest, WithdrawTakesBackWhatWasRecordedSinceTheMark)
{
    struct TCase {
        Integer MaxLevel;
        std::string Left;
    };
    const TCase cases[] = {{0, "1,1:>a |"}, {3, "|"}, {4, "|"}, {6, "1,1:>a |"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.MaxLevel);
        undo.Reset();
        undo.MaxLevel = c.MaxLevel;
        grid.SetCellEx(1, 1, u"");
        Edit(1, 1, u"a");
        const Int64 mark = undo.Recorded();
        undo.StartSequence();
        Edit(2, 3, u"b");
        Edit(3, 0, u"c");
        Edit(2, 3, u"d");
        undo.StopSequence();
        undo.Withdraw(mark);
        EXPECT_EQ(Items(), c.Left);
        EXPECT_EQ(undo.Recorded(), mark);
        Edit(3, 0, u"e");
        undo.Withdraw(undo.Recorded());
        EXPECT_TRUE(undo.CanUndo()) << "a mark taken now withdraws nothing";
    }
}

// An amend changes the newest step alone, and only when it is the change of that cell that wrote
// the text named; a step left writing the text it undoes goes.
TEST_F(UndoRedoTest, AnAmendRewritesOnlyTheNewestChangeOfTheCellThatWroteTheText)
{
    struct TCase {
        const char* What;
        std::function<void()> Before;
        Integer Col, Row;
        const char16_t* Was;
        const char16_t* Now;
        std::string Left;
    };
    const TCase cases[] = {
        {"the newest change", [] {}, 2, 3, u"b", u"b.0", "1,1:>a 2,3:>b.0 |"},
        {"back to the text it undoes", [] {}, 2, 3, u"b", u"", "1,1:>a |"},
        {"another column", [] {}, 1, 3, u"b", u"x", "1,1:>a 2,3:>b |"},
        {"another row", [] {}, 2, 1, u"b", u"x", "1,1:>a 2,3:>b |"},
        {"another text", [] {}, 2, 3, u"a", u"x", "1,1:>a 2,3:>b |"},
        {"a sequence newest",
         [this] {
             undo.StartSequence();
             undo.StopSequence();
         },
         2, 3, u"b", u"x", "1,1:>a 2,3:>b S T |"},
        {"the newest undone", [this] { undo.Undo(); }, 1, 1, u"a", u"x", "1,1:>a | 2,3:>b "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        undo.Reset();
        grid.SetCellEx(1, 1, u"");
        grid.SetCellEx(2, 3, u"");
        Edit(1, 1, u"a");
        Edit(2, 3, u"b");
        c.Before();
        undo.AmendLastChange(c.Col, c.Row, c.Was, c.Now);
        EXPECT_EQ(Items(), c.Left);
    }
}

// Joining makes what was recorded since the mark one sequence, its own markers gone, and leaves
// what came before alone; a withdraw from an earlier mark still takes back exactly the joined part.
TEST_F(UndoRedoTest, JoinMakesWhatWasRecordedSinceTheMarkOneStep)
{
    struct TCase {
        const char* Name;
        Integer MaxLevel;
        bool Steps;  // the steps recorded since the mark; none: the join changes nothing
        std::string Joined;
        const char* Undone;  // the cells after one undo
    };
    const TCase cases[] = {
        {"two sequences and a single change", 0, true, "1,1:>a S 2,3:>b 3,0:>c 2,3:b>d T |", "a//"},
        {"the oldest trimmed by the limit", 3, true, "S 3,0:>c 2,3:b>d T |", "a/b/"},
        {"nothing since the mark", 0, false, "1,1:>a |", "//"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        undo.Reset();
        undo.MaxLevel = k.MaxLevel;
        for (const auto& [c, r] : {std::pair{1, 1}, {2, 3}, {3, 0}}) grid.SetCellEx(c, r, u"");
        Edit(1, 1, u"a");
        const Int64 before = undo.Recorded();
        if (k.Steps) {
            undo.StartSequence();
            Edit(2, 3, u"b");
            undo.StopSequence();
            undo.StartSequence();
            Edit(3, 0, u"c");
            undo.StopSequence();
            Edit(2, 3, u"d");
        }
        undo.JoinSince(before);
        EXPECT_EQ(Items(), k.Joined);
        undo.Undo();
        EXPECT_EQ(Cells(), k.Undone) << "one undo";
        undo.Redo();
        EXPECT_EQ(Cells(), k.Steps ? "a/d/c" : "a//") << "one redo";
        undo.Withdraw(before);
        EXPECT_EQ(Items(), k.MaxLevel == 0 ? "1,1:>a |" : "|") << "the joined steps withdrawn whole";
    }
}

// A long run of changes, markers, undos and redos under a limit keeps what a plain list does that
// drops what was undone, then its oldest changes (never a marker) down to the limit, then appends.
TEST_F(UndoRedoTest, ALongRunUnderALimitKeepsWhatAPlainListKeeps)
{
    struct TEntry {
        std::string Text;
        bool Marker = false;
    };
    std::vector<TEntry> model;
    Integer level = 0;
    undo.MaxLevel = 5;
    const auto append = [&](const TEntry& E) {
        model.resize(std::size_t(level));
        if (!E.Marker && undo.MaxLevel > 0)
            while (Integer(model.size()) >= undo.MaxLevel) model.erase(model.begin());
        model.push_back(E);
        level = Integer(model.size());
    };
    const auto shown = [&] {
        std::string s;
        for (std::size_t i = 0; i < model.size(); ++i) {
            if (Integer(i) == level) s += "| ";
            s += model[i].Text + " ";
        }
        if (level == Integer(model.size())) s += "|";
        return s;
    };
    for (int step = 0; step < 60; ++step) {
        const Integer col = step % 5, row = (step / 5) % 5;
        const std::string value = std::to_string(step);
        if (step % 11 == 3) {
            undo.StartSequence();
            append({"S", true});
        } else if (step % 11 == 7) {
            undo.StopSequence();
            append({"T", true});
        } else if (step % 13 == 5 && level > 0) {
            undo.Undo();
            --level;  // single changes only: the schedule below never undoes a stop marker
        } else {
            const std::string old = StringToUtf8(grid.GetCellEx(col, row));
            Edit(col, row, Utf8ToString(value));
            append({std::to_string(col) + "," + std::to_string(row) + ":" + old + ">" + value});
        }
        ASSERT_EQ(Items(), shown()) << "after step " << step;
    }
}

TEST_F(UndoRedoTest, SequencesWithoutOneOfTheirMarkersStayInsideTheGrid)
{
    // The start trimmed away: undo runs to the first item and the level stops at 0.
    undo.MaxLevel = 2;
    undo.StartSequence();
    Edit(1, 1, u"a");
    Edit(2, 3, u"b");
    undo.StopSequence();
    EXPECT_EQ(Items(), "1,1:>a 2,3:>b T |");
    undo.Undo();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(Cells(), "//");
    // One redo brings back what one undo took: every change up to the stop (the old redo wrote the
    // first change alone, and a second redo the next).
    undo.Redo();
    EXPECT_EQ(Items(), "1,1:>a 2,3:>b T |");
    EXPECT_EQ(Cells(), "a/b/");
    undo.Undo();
    EXPECT_EQ(Cells(), "//");

    // A sequence never stopped: its start is stepped over alone; redo runs to the end.
    undo.Reset();
    EXPECT_EQ(undo.Level(), 0) << "Reset leaves nothing to undo";
    EXPECT_FALSE(undo.CanUndo());
    undo.MaxLevel = 0;
    Edit(1, 1, u"p");
    undo.StartSequence();
    undo.Undo();
    EXPECT_EQ(Items(), "1,1:>p | S ");
    EXPECT_EQ(Cells(), "p//") << "the marker wrote no cell";
    undo.Undo();
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(Items(), "1,1:>p S |");
    EXPECT_EQ(Cells(), "p//");
}

// A column held aside (parked) holds its steps: a step, or a sequence, with one of them waits
// (neither applied nor counted, CanUndo and CanRedo say no) and so do the steps behind it, until
// the column is back. Parkings of the same index nest, the newest ended first; a parking whose
// column went for good leaves steps that write nothing and are passed as done.
TEST_F(UndoRedoTest, AStepOfAParkedColumnWaitsForIt)
{
    Edit(1, 1, u"a");
    undo.StartSequence();
    Edit(2, 3, u"b");
    Edit(3, 0, u"c");
    undo.StopSequence();
    undo.ParkColumn(2);
    EXPECT_EQ(Items(), "1,1:>a S -2,3:>b 3,0:>c T |");
    EXPECT_FALSE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(undo.Level(), 5) << "a sequence waits whole";
    EXPECT_EQ(Cells(), "a/b/c");
    undo.UnparkColumn(2);
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(Items(), "1,1:>a | S 2,3:>b 3,0:>c T ");
    EXPECT_EQ(Cells(), "a//");
    // A redo waits the same way, a single step too.
    undo.ParkColumn(3);
    EXPECT_FALSE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(undo.Level(), 1);
    undo.UnparkColumn(3);
    undo.Redo();
    EXPECT_EQ(Cells(), "a/b/c");
    undo.ParkColumn(1);
    undo.Undo();
    EXPECT_EQ(undo.Level(), 1) << "the sequence is not the parked column's";
    EXPECT_FALSE(undo.CanUndo()) << "the single step behind it is";
    undo.Undo();
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_EQ(Cells(), "a//");
    undo.UnparkColumn(1);

    // Two parkings of index 2 (another column has taken its place meanwhile): the newest ends first.
    undo.Reset();
    Edit(2, 1, u"x");
    undo.ParkColumn(2);
    Edit(2, 2, u"y");
    undo.ParkColumn(2);
    EXPECT_EQ(Items(), "-2,1:>x -2,2:>y |");
    undo.UnparkColumn(2);
    EXPECT_EQ(Items(), "-2,1:>x 2,2:>y |");
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo());
    undo.UnparkColumn(2);
    EXPECT_EQ(Items(), "2,1:>x | 2,2:>y ");
    undo.UnparkColumn(2);  // no parking left: nothing changes
    EXPECT_EQ(Items(), "2,1:>x | 2,2:>y ");

    // Dropped, the column is gone: the step is passed as done and writes nothing.
    undo.ParkColumn(2);
    undo.DropParkedColumn(2);
    EXPECT_EQ(Items(), "-1,1:>x | -1,2:>y ");
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(StringToUtf8(grid.GetGridCell(2, 1)), "x");
}

TEST_F(UndoRedoTest, NothingHappensWithoutAGridOrAStep)
{
    TExtGridUndoRedo lone(nullptr);
    lone.RegisterChange(0, 0, u"", u"x");
    lone.Undo();
    EXPECT_EQ(lone.Level(), 1) << "no grid: nothing undone";
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(undo.Level(), 0);
}

// A handler may free the grid it is told of (a window closing over the grid): the step ends
// there, touching no more of the grid, and later steps find no grid to work on.
TEST_F(UndoRedoTest, AHandlerThatFreesTheGridEndsTheStep)
{
    struct Case {
        const char* Name;
        bool Sequence;
        bool Redo;
        Integer LevelAfter;
    };
    const Case cases[] = {
        {"undo of one change", false, false, 0},
        {"undo of a sequence", true, false, 2},
        {"redo of one change", false, true, 1},
        {"redo of a sequence", true, true, 2},
    };
    for (const Case& c : cases) {
        auto* doomed = new THidingGrid(nullptr);
        doomed->SetColCount(3);
        doomed->SetRowCount(3);
        TExtGridUndoRedo steps(nullptr);
        doomed->SetUndoRedo(&steps);
        if (c.Sequence) steps.StartSequence();
        steps.RegisterChange(1, 1, u"", u"a");
        if (c.Sequence) {
            steps.RegisterChange(2, 2, u"", u"b");
            steps.StopSequence();
        }
        if (c.Redo) {
            steps.Undo();
            ASSERT_EQ(steps.Level(), 0) << c.Name;
        }
        int calls = 0;
        const auto freeGrid = [&](TObject*, TBaseGrid* G, Integer, Integer, const String&, const String&) {
            ++calls;
            delete G;
        };
        (c.Redo ? steps.OnRedo : steps.OnUndo) = freeGrid;
        c.Redo ? steps.Redo() : steps.Undo();
        EXPECT_EQ(calls, 1) << c.Name;
        EXPECT_EQ(steps.Grid(), nullptr) << c.Name;
        EXPECT_EQ(steps.Level(), c.LevelAfter) << c.Name;
        c.Redo ? steps.Redo() : steps.Undo();
        EXPECT_EQ(calls, 1) << c.Name << ": no grid, no step";
    }
}

TEST_F(UndoRedoTest, GridAndComponentForgetEachOtherWhenEitherGoes)
{
    {
        TBaseGrid other(nullptr);
        other.SetUndoRedo(&undo);
        EXPECT_EQ(undo.Grid(), &other);
        EXPECT_EQ(grid.UndoRedo(), &undo) << "the first grid still links to it";
    }
    EXPECT_EQ(undo.Grid(), nullptr);
    undo.Undo();  // harmless

    auto* owned = new TExtGridUndoRedo(nullptr);
    grid.SetUndoRedo(owned);
    delete owned;
    EXPECT_EQ(grid.UndoRedo(), nullptr);

    TExtGridUndoRedo kept(nullptr);
    grid.SetUndoRedo(&kept);
    grid.SetUndoRedo(nullptr);
    EXPECT_EQ(kept.Grid(), nullptr) << "unlinking clears both ends";
}

// Rows move between the change to row 2 and its undo: the step writes row 2's cells wherever the
// row went, and a row removed since takes nothing (nor does the row that took its place).
TEST_F(UndoRedoTest, AStepFollowsItsRowThroughTheGridsRowOperations)
{
    struct TCase {
        const char* What;
        std::function<void(TBaseGrid&)> Move;
        std::string Undone;  // column 1 of every row after the undo
        Integer Current;     // the current row after it (-1: where it was)
    };
    const TCase cases[] = {
        {"a row inserted above", [](TBaseGrid& G) { G.InsertRows(1, 1); }, "r0//r1/r2/r3/r4", 3},
        {"a row deleted above", [](TBaseGrid& G) { G.DeleteRows(0, 1); }, "r1/r2/r3/r4", 1},
        {"rows deleted at once around it", [](TBaseGrid& G) { G.DeleteRowSet({1, 3}); }, "r0/r2/r4", 1},
        {"the row moved down", [](TBaseGrid& G) { G.MoveRow(2, 4); }, "r0/r1/r3/r4/r2", 4},
        {"the row's cells moved up past column 0", [](TBaseGrid& G) { G.MoveRowCells(2, 0, 1); }, "r2/r0/r1/r3/r4", 0},
        {"the row deleted", [](TBaseGrid& G) { G.DeleteRows(2, 1); }, "r0/r1/r3/r4", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TBaseGrid g(nullptr);
        TExtGridUndoRedo u(nullptr);
        g.SetColCount(3);
        g.SetRowCount(5);
        for (Integer r = 0; r < 5; ++r) g.SetCellEx(1, r, Utf8ToString("r" + std::to_string(r)));
        g.SetUndoRedo(&u);
        u.RegisterChange(1, 2, u"r2", u"X");
        g.SetCellEx(1, 2, u"X");
        g.SetRow(g.RowCount() - 1);
        c.Move(g);
        const Integer before = g.Row();
        u.Undo();
        std::string column;
        for (Integer r = 0; r < g.RowCount(); ++r) column += (r ? "/" : "") + StringToUtf8(g.GetCellEx(1, r));
        EXPECT_EQ(column, c.Undone);
        EXPECT_EQ(g.Row(), c.Current < 0 ? before : c.Current);
        EXPECT_EQ(u.Level(), 0) << "a step whose row is gone is still stepped over";
        g.SetUndoRedo(nullptr);
    }
}

// Linked to another grid, the items name none of its rows: they address rows by number, as
// recorded.
TEST_F(UndoRedoTest, ItemsLinkedToAnotherGridAddressRowsByNumber)
{
    grid.SetCellEx(1, 1, u"old");
    Edit(1, 1, u"X");
    grid.InsertRows(0, 1);
    TBaseGrid other(nullptr);
    other.SetColCount(5);
    other.SetRowCount(5);
    other.SetCellEx(1, 1, u"other");
    grid.SetUndoRedo(nullptr);
    other.SetUndoRedo(&undo);
    undo.Undo();
    EXPECT_EQ(StringToUtf8(other.GetGridCell(1, 1)), "old") << "written at the recorded row";
    EXPECT_EQ(undo.Level(), 0);
    other.SetUndoRedo(nullptr);
}

}  // namespace
}  // namespace gw::test
