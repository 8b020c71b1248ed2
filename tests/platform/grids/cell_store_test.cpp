// The cell store: compact texts of every length, objects beside them, a store without bounds,
// and rows inserted, deleted and moved as a whole.
#include "platform/grids/cell_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

// The texts of columns 0..2 of rows 0..N-1, "" for empty.
std::vector<std::vector<String>> Texts(const TGridCellStore& S, Integer Rows)
{
    std::vector<std::vector<String>> out;
    for (Integer r = 0; r < Rows; ++r) {
        out.emplace_back();
        for (Integer c = 0; c < 3; ++c) out.back().emplace_back(S.Text(c, r));
    }
    return out;
}

// Rows x Cols cells "a long text", "b long text", ... row by row, and Object in cell (ACol, ARow).
std::unique_ptr<TGridCellStore> Lettered(Integer Rows, Integer Cols, TObject* Object, Integer ACol, Integer ARow)
{
    auto s = std::make_unique<TGridCellStore>();
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c) s->SetText(c, r, String(1, char16_t(u'a' + Cols * r + c)) + u" long text");
    s->SetObject(ACol, ARow, Object);
    return s;
}

TEST(CellText, HoldsTextsOfEveryLengthAndTakesBackItsOwnView)
{
    const String values[] = {u"",
                             u"Y",
                             u"12",
                             u"abc",
                             u"abcd",
                             u"192.168.2.205",
                             String(300, u'x'),
                             u"n\u00E4\u00EFve \U0001F600",
                             String(1, u'\0')};
    TCellText t;
    EXPECT_TRUE(t.Empty());
    for (const String& v : values) {
        t.Assign(v);
        EXPECT_EQ(String(t.View()), v) << v.size() << " units";
        EXPECT_EQ(t.Empty(), v.empty());
    }
    // A text set from its own view (same length in place, shorter, longer) stays whole.
    for (const String v : {u"ab", u"abcdef"}) {
        t.Assign(v);
        t.Assign(t.View());
        EXPECT_EQ(String(t.View()), v);
        t.Assign(t.View().substr(1));
        EXPECT_EQ(String(t.View()), v.substr(1));
    }
    TCellText moved(std::move(t));
    EXPECT_EQ(String(moved.View()), u"bcdef");
    EXPECT_TRUE(t.Empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
}

TEST(CellStore, CellsOutsideWhatWasWrittenAreEmptyAndWritingMakesRoom)
{
    TGridCellStore s;
    EXPECT_EQ(s.Text(5, 7), u"");
    EXPECT_EQ(s.Object(-1, 3), nullptr);
    s.SetText(4, 2, u"");  // emptying outside makes no row
    EXPECT_EQ(s.RowExtent(), 0);
    s.SetText(40, 100, u"far");
    EXPECT_EQ(s.RowExtent(), 101);
    EXPECT_EQ(s.Text(40, 100), u"far");
    EXPECT_EQ(s.Text(41, 100), u"");
    s.SetText(-1, 0, u"x");  // ignored
    EXPECT_EQ(s.Text(0, 0), u"");
    // A cell written from a short text of its own row, which has to grow for it.
    s.SetText(0, 5, u"ab");
    s.SetText(30, 5, s.Text(0, 5));
    EXPECT_EQ(s.Text(30, 5), u"ab");

    TObject a, b;
    s.SetObject(2, 3, &a);
    s.SetText(9, 3, u"grown after the object");  // the row grows with its objects
    EXPECT_EQ(s.Object(2, 3), &a);
    s.SetObject(2, 3, &b);
    EXPECT_EQ(s.Object(2, 3), &b);
    s.SetText(2, 3, u"text beside");
    EXPECT_EQ(s.Object(2, 3), &b);
    s.ClearRow(3);
    EXPECT_EQ(s.Object(2, 3), nullptr);
    EXPECT_EQ(s.Text(9, 3), u"");
}

TEST(CellStore, RowsMoveAsAWholeWithTheirObjects)
{
    TObject o;
    auto make = [&] {
        auto s = std::make_unique<TGridCellStore>();
        for (Integer r = 0; r < 5; ++r)
            for (Integer c = 0; c < 3; ++c)
                s->SetText(c, r, String(1, char16_t(u'a' + r)) + String(1, char16_t(u'0' + c)));
        s->SetObject(1, 2, &o);
        return s;
    };
    using Rows = std::vector<std::vector<String>>;
    const std::vector<String> a{u"a0", u"a1", u"a2"}, b{u"b0", u"b1", u"b2"}, c{u"c0", u"c1", u"c2"},
        d{u"d0", u"d1", u"d2"}, e{u"e0", u"e1", u"e2"}, none{u"", u"", u""};
    struct Case {
        const char* What;
        void (*Op)(TGridCellStore&);
        Rows Expected;
        Integer ObjectRow;  // where row c's object went
    };
    const Case cases[] = {
        {"insert two at 1", [](TGridCellStore& s) { s.InsertRows(1, 2); }, {a, none, none, b, c, d, e}, 4},
        {"insert below the rows: nothing to move", [](TGridCellStore& s) { s.InsertRows(9, 2); }, {a, b, c, d, e}, 2},
        {"delete two at 1", [](TGridCellStore& s) { s.DeleteRows(1, 2); }, {a, d, e, none, none}, -1},
        {"delete past the end", [](TGridCellStore& s) { s.DeleteRows(3, 10); }, {a, b, c, none, none}, 2},
        {"delete the set 0, 3", [](TGridCellStore& s) { s.DeleteRowSet({0, 3}); }, {b, c, e, none, none}, 1},
        {"delete a set in any order, repeated and outside",
         [](TGridCellStore& s) { s.DeleteRowSet({4, 1, 4, 9, -2}); },
         {a, c, d, none, none},
         1},
        {"delete the row holding the object", [](TGridCellStore& s) { s.DeleteRowSet({2}); }, {a, b, d, e, none}, -1},
        {"move 0 to 3", [](TGridCellStore& s) { s.MoveRow(0, 3); }, {b, c, d, a, e}, 1},
        {"move 4 to 1", [](TGridCellStore& s) { s.MoveRow(4, 1); }, {a, e, b, c, d}, 3},
        {"move 2 beyond the rows", [](TGridCellStore& s) { s.MoveRow(2, 6); }, {a, b, d, e, none, none, c}, 6},
        {"exchange 0 and 4", [](TGridCellStore& s) { s.ExchangeRows(0, 4); }, {e, b, c, d, a}, 2},
        {"one before 0, two before 2, one before 4, one at the end",
         [](TGridCellStore& s) { s.InsertRowsBefore({0, 2, 2, 4, 5}); }, {none, a, b, none, none, c, d, none, e, none}, 5},
        {"before the last row and below the rows",
         [](TGridCellStore& s) { s.InsertRowsBefore({4, 7, 9}); }, {a, b, c, d, none, e, none, none}, 2},
        {"below the rows only: nothing to move", [](TGridCellStore& s) { s.InsertRowsBefore({5, 6}); }, {a, b, c, d, e}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        auto s = make();
        k.Op(*s);
        EXPECT_EQ(Texts(*s, Integer(k.Expected.size())), k.Expected);
        for (Integer r = 0; r < 8; ++r) EXPECT_EQ(s->Object(1, r), r == k.ObjectRow ? &o : nullptr) << "row " << r;
    }
}

// Rows holding long texts (each in a block of its own) go by the hundred; those that stay keep
// theirs, in order.
TEST(CellStore, ARowSetGoesWithItsLongTexts)
{
    TGridCellStore s;
    const auto number = [](Integer N) {
        const std::string digits = std::to_string(N);
        return String(digits.begin(), digits.end());
    };
    const auto text = [&](Integer R, Integer C) { return u"row " + number(R) + u" cell " + number(C); };
    for (Integer r = 0; r < 300; ++r)
        for (Integer c = 0; c < 4; ++c) s.SetText(c, r, text(r, c));
    std::vector<Integer> going;
    for (Integer r = 0; r < 300; ++r)
        if (r % 3 != 1) going.push_back(r);
    s.DeleteRowSet(going);
    ASSERT_EQ(s.RowExtent(), 100);
    for (Integer r = 0; r < 100; ++r)
        for (Integer c = 0; c < 4; ++c) ASSERT_EQ(s.Text(c, r), text(3 * r + 1, c)) << r << "," << c;
}

// Under a hold, deleted rows leave the store at once and their cells are freed when the last
// hold ends: at every step the store reads as the same steps without a hold leave it. The cases
// give the rows back into the row list's room, or, where rows written meanwhile used it up, free
// them where they wait (a cell left unfreed is a leak the sanitizer reports).
TEST(CellStore, RowsDeletedUnderAHoldGoAtOnceAndTheirCellsWhenTheLastHoldEnds)
{
    using TStep = std::function<void(TGridCellStore&)>;
    const TStep grow = [](TGridCellStore& s) { s.SetText(1, 400, u"far below the rows"); };
    const TStep insert = [](TGridCellStore& s) { s.InsertRows(1, 2); };
    const auto deleteSet = [](std::vector<Integer> Rows) {
        return TStep([Rows](TGridCellStore& s) { s.DeleteRowSet(Rows); });
    };
    struct Case {
        const char* What;
        std::vector<TStep> Steps;
        Integer Holds = 1;
    };
    const Case cases[] = {
        {"one set", {deleteSet({0, 3})}},
        {"two sets, the second in any order", {deleteSet({1, 4}), deleteSet({5, 0, 9})}},
        {"a set under two holds", {deleteSet({2, 5})}, 2},
        {"rows written past the room before the next set", {deleteSet({1}), grow, deleteSet({0, 2})}},
        {"rows inserted into the room", {deleteSet({0, 1, 2}), insert, deleteSet({0})}},
        {"nothing deleted", {deleteSet({-1, 9})}},
    };
    const auto fill = [](TGridCellStore& s) {
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 3; ++c) s.SetText(c, r, u"row " + String(1, char16_t(u'a' + r)) + u" cell " + String(1, char16_t(u'0' + c)));
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TGridCellStore held, plain;
        fill(held);
        fill(plain);
        const std::function<void(Integer)> underHolds = [&](Integer Left) {
            if (Left == 0) {
                for (const TStep& step : k.Steps) {
                    step(held);
                    step(plain);
                    ASSERT_EQ(held.RowExtent(), plain.RowExtent());
                    ASSERT_EQ(Texts(held, plain.RowExtent() + 2), Texts(plain, plain.RowExtent() + 2));
                }
                return;
            }
            const auto hold = held.HoldDeletedRows();
            underHolds(Left - 1);
            EXPECT_EQ(Texts(held, plain.RowExtent() + 2), Texts(plain, plain.RowExtent() + 2)) << "holds left " << Left;
        };
        underHolds(k.Holds);
        EXPECT_EQ(held.RowExtent(), plain.RowExtent());
        EXPECT_EQ(Texts(held, plain.RowExtent() + 2), Texts(plain, plain.RowExtent() + 2));
        // The store goes on as any other: rows written and deleted after the holds.
        for (TGridCellStore* s : {&held, &plain}) {
            s->SetText(2, s->RowExtent() + 1, u"after");
            s->DeleteRowSet({0});
        }
        EXPECT_EQ(Texts(held, plain.RowExtent()), Texts(plain, plain.RowExtent()));
    }
}

// Rows "a".."f" of cells "a0 a1 a2"; two objects in row b, one in column 0 and one in column 2.
struct TLetteredStore {
    TGridCellStore Store;
    TObject Kept, Moved;
    TLetteredStore()
    {
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 3; ++c) Store.SetText(c, r, String(1, char16_t(u'a' + r)) + String(1, char16_t(u'0' + c)));
        Store.SetObject(0, 1, &Kept);
        Store.SetObject(2, 1, &Moved);
    }
    // Each row as "a0 a1 a2", "-" for an empty cell.
    std::vector<String> Rows(Integer Count) const
    {
        std::vector<String> out;
        for (Integer r = 0; r < Count; ++r) {
            String row;
            for (Integer c = 0; c < 3; ++c) {
                const StringView t = Store.Text(c, r);
                row += (c ? u" " : u"") + (t.empty() ? String(u"-") : String(t));
            }
            out.push_back(row);
        }
        return out;
    }
    // Gives each row the outline level of its letter (a 1, b 2 ...).
    void SetLevels()
    {
        for (Integer r = 0; r < 6; ++r) Store.SetRowOutlineLevel(r, r + 1);
    }
    // The rows (of the first Count) whose level is not that of the letter in their column 0 (0
    // for a row without one).
    std::vector<Integer> LevelsAstray(Integer Count) const
    {
        std::vector<Integer> out;
        for (Integer r = 0; r < Count; ++r) {
            const StringView t = Store.Text(0, r);
            if (Store.RowOutlineLevel(r) != (t.empty() ? 0 : Integer(t[0] - u'a') + 1)) out.push_back(r);
        }
        return out;
    }
    // Every cell of the first Rows rows that references O (column, row).
    std::vector<std::pair<Integer, Integer>> Places(const TObject* O, Integer Rows) const
    {
        std::vector<std::pair<Integer, Integer>> out;
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Store.ColumnExtent(r); ++c)
                if (Store.Object(c, r) == O) out.emplace_back(c, r);
        return out;
    }
};

TEST(CellStore, MovingRowsKeepsTheCellsBeforeTheFirstMovedColumnInTheirRows)
{
    using Places = std::vector<std::pair<Integer, Integer>>;
    struct Case {
        const char* What;
        Integer From, To, FirstCol;
        std::vector<String> Rows;
        Places Kept, Moved;  // where the objects of row b stand afterwards
    };
    const Case cases[] = {
        {"down, the row number kept",
         1, 4, 1,
         {u"a0 a1 a2", u"b0 c1 c2", u"c0 d1 d2", u"d0 e1 e2", u"e0 b1 b2", u"f0 f1 f2"},
         {{0, 1}}, {{2, 4}}},
        {"up, the row number kept",
         4, 1, 1,
         {u"a0 a1 a2", u"b0 e1 e2", u"c0 b1 b2", u"d0 c1 c2", u"e0 d1 d2", u"f0 f1 f2"},
         {{0, 1}}, {{2, 2}}},
        {"to the next row", 2, 3, 1,
         {u"a0 a1 a2", u"b0 b1 b2", u"c0 d1 d2", u"d0 c1 c2", u"e0 e1 e2", u"f0 f1 f2"},
         {{0, 1}}, {{2, 1}}},
        {"from the next row", 3, 2, 1,
         {u"a0 a1 a2", u"b0 b1 b2", u"c0 d1 d2", u"d0 c1 c2", u"e0 e1 e2", u"f0 f1 f2"},
         {{0, 1}}, {{2, 1}}},
        {"first to last, two columns kept", 0, 5, 2,
         {u"a0 a1 b2", u"b0 b1 c2", u"c0 c1 d2", u"d0 d1 e2", u"e0 e1 f2", u"f0 f1 a2"},
         {{0, 1}}, {{2, 0}}},
        {"nothing kept: the whole row", 1, 4, 0,
         {u"a0 a1 a2", u"c0 c1 c2", u"d0 d1 d2", u"e0 e1 e2", u"b0 b1 b2", u"f0 f1 f2"},
         {{0, 4}}, {{2, 4}}},
        {"beyond the rows, through rows never written", 1, 7, 1,
         {u"a0 a1 a2", u"b0 c1 c2", u"c0 d1 d2", u"d0 e1 e2", u"e0 f1 f2", u"f0 - -", u"- - -", u"- b1 b2"},
         {{0, 1}}, {{2, 7}}},
        {"from beyond the rows", 7, 0, 1,
         {u"a0 - -", u"b0 a1 a2", u"c0 b1 b2", u"d0 c1 c2", u"e0 d1 d2", u"f0 e1 e2", u"- f1 f2", u"- - -"},
         {{0, 1}}, {{2, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLetteredStore s;
        s.SetLevels();
        s.Store.MoveRow(k.From, k.To, k.FirstCol);
        EXPECT_EQ(s.Rows(Integer(k.Rows.size())), k.Rows);
        EXPECT_TRUE(s.LevelsAstray(Integer(k.Rows.size())).empty()) << "the levels stay with column 0";
        EXPECT_EQ(s.Places(&s.Kept, 10), k.Kept);
        EXPECT_EQ(s.Places(&s.Moved, 10), k.Moved) << "every object in exactly one cell";
    }
}

// A row's outline level is the row's: whatever moves rows whole moves it, and a row left empty
// or cleared has none.
TEST(CellStore, ARowsOutlineLevelGoesWithTheRow)
{
    struct Case {
        const char* What;
        std::function<void(TGridCellStore&)> Change;
    };
    const Case cases[] = {
        {"rows put in", [](TGridCellStore& S) { S.InsertRows(2, 2); }},
        {"rows deleted", [](TGridCellStore& S) { S.DeleteRows(1, 2); }},
        {"a set of rows deleted", [](TGridCellStore& S) { S.DeleteRowSet({0, 3, 4}); }},
        {"empty rows put in before some", [](TGridCellStore& S) { S.InsertRowsBefore({1, 1, 4, 9}); }},
        {"rows exchanged", [](TGridCellStore& S) { S.ExchangeRows(0, 4); }},
        {"a row taken out and put elsewhere",
         [](TGridCellStore& S) { (void)S.PutRow(4, S.TakeRow(1)); }},
        {"a row cleared", [](TGridCellStore& S) { S.ClearRow(2); }},
        {"rows placed among the first",
         [](TGridCellStore& S) {
             std::vector<TPlacedRow> placed;
             placed.push_back({.At = 1, .Row = S.TakeRow(5)});
             (void)S.PlaceRows(4, std::move(placed));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLetteredStore s;
        s.SetLevels();
        k.Change(s.Store);
        EXPECT_EQ(s.LevelsAstray(10), std::vector<Integer>());
    }
    // A level alone is a row's content: put beyond the rows it makes them, and 0 makes none.
    TGridCellStore store;
    store.SetRowOutlineLevel(4, 0);
    EXPECT_EQ(store.RowExtent(), 0);
    TGridCellRow row;
    row.SetOutlineLevel(2);
    EXPECT_EQ(store.PutRow(3, std::move(row)).OutlineLevel(), 0);
    EXPECT_EQ(store.RowExtent(), 4);
    EXPECT_EQ(store.RowOutlineLevel(3), 2);
    EXPECT_EQ(store.RowOutlineLevel(-1), 0);
    EXPECT_EQ(store.RowOutlineLevel(7), 0);
}

TEST(CellStore, ARowIsHandedOverAndTakenBackWhole)
{
    TLetteredStore s;
    // Taken out: the row's cells and objects leave, the row stays in place empty.
    TGridCellRow b = s.Store.TakeRow(1);
    ASSERT_EQ(b.Size(), 3);
    EXPECT_EQ(String(b.Text(1).View()), u"b1");
    EXPECT_EQ(b.Object(0), &s.Kept);
    EXPECT_EQ(b.Object(2), &s.Moved);
    EXPECT_EQ(s.Store.RowExtent(), 6);
    EXPECT_EQ(s.Store.ColumnExtent(1), 0) << "the vacated row holds no storage";
    EXPECT_FALSE(s.Store.RowHasObjects(1));
    EXPECT_EQ(s.Rows(3), (std::vector<String>{u"a0 a1 a2", u"- - -", u"c0 c1 c2"}));
    EXPECT_TRUE(s.Places(&s.Kept, 6).empty());

    // Put where a row stands: that row comes back to the caller, nothing is dropped or doubled.
    TGridCellRow d = s.Store.PutRow(3, std::move(b));
    EXPECT_EQ(String(d.Text(0).View()), u"d0");
    EXPECT_EQ(s.Rows(4), (std::vector<String>{u"a0 a1 a2", u"- - -", u"c0 c1 c2", u"b0 b1 b2"}));
    EXPECT_EQ(s.Places(&s.Moved, 6), (std::vector<std::pair<Integer, Integer>>{{2, 3}}));
    EXPECT_TRUE(s.Store.RowHasObjects(3));

    // Put into the vacated row: it hands back an empty row.
    TGridCellRow vacated = s.Store.PutRow(1, std::move(d));
    EXPECT_EQ(vacated.Size(), 0);
    EXPECT_EQ(s.Store.Text(0, 1), u"d0");

    // Past the rows: taking hands over nothing and makes no row; putting makes the rows up to it.
    EXPECT_EQ(s.Store.TakeRow(9).Size(), 0);
    EXPECT_EQ(s.Store.TakeRow(-1).Size(), 0);
    EXPECT_EQ(s.Store.RowExtent(), 6);
    TGridCellRow far = s.Store.TakeRow(5);
    EXPECT_EQ(s.Store.PutRow(8, std::move(far)).Size(), 0);
    EXPECT_EQ(s.Store.RowExtent(), 9);
    EXPECT_EQ(s.Store.Text(2, 8), u"f2");
    EXPECT_EQ(s.Store.Text(2, 7), u"");
    EXPECT_EQ(s.Store.Text(2, 5), u"");
    // A negative row takes nothing: the row comes back as it was.
    TGridCellRow back = s.Store.PutRow(-1, s.Store.TakeRow(8));
    EXPECT_EQ(String(back.Text(2).View()), u"f2");
}

// Rows placed among the lettered rows, and what the store looks like and hands back afterwards.
struct TPlaceCase {
    const char* What;
    Integer Count;
    std::vector<Integer> Places;
    std::vector<String> Rows;        // the first rows afterwards
    std::vector<String> HandedBack;  // first cells of the rows handed back
    Integer Emptied = -1;            // a row emptied beforehand: it makes room unseen
};

// Rows coming back to their places among the first rows (as hidden rows are shown again): the
// rows among the first Count move down past the places, the rows just below Count make room and
// are handed back when they hold anything, and the rows further down stay where they are.
TEST(CellStore, PlacedRowsOpenTheFirstRowsAndHandBackWhatMadeRoom)
{
    using Case = TPlaceCase;
    const String a = u"a0 a1 a2", b = u"b0 b1 b2", c = u"c0 c1 c2", d = u"d0 d1 d2", e = u"e0 e1 e2",
                 f = u"f0 f1 f2", x = u"x - -", y = u"y - -", none = u"- - -";
    const Case cases[] = {
        {"at the top and in the middle", 3, {0, 3}, {x, a, b, y, c, f}, {u"d0", u"e0"}},
        {"an emptied row makes room unseen", 3, {0, 3}, {x, a, b, y, c, f}, {u"d0"}, 4},
        {"side by side in the middle", 2, {1, 2}, {a, x, y, b, e, f}, {u"c0", u"d0"}},
        {"after every row", 4, {4, 5}, {a, b, c, d, x, y}, {u"e0", u"f0"}},
        {"past the store's rows: nothing makes room", 6, {0, 7}, {x, a, b, c, d, e, f, y}, {}},
        {"the whole display", 0, {0, 1}, {x, y, c, d, e, f}, {u"a0", u"b0"}},
        // A place past Count + Rows.size() breaks the rule: no row is lost for it, the rows not
        // placed come back to the caller, who frees their objects.
        {"a place past the rows", 3, {0, 9}, {none, none, a, b, c, f}, {u"d0", u"e0", u"y", u"x"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLetteredStore s;
        if (k.Emptied >= 0) (void)s.Store.TakeRow(k.Emptied);
        std::vector<TPlacedRow> placed;
        for (std::size_t i = 0; i < k.Places.size(); ++i) {
            TGridCellStore source;
            source.SetText(0, 0, i == 0 ? u"x" : u"y");
            placed.push_back({k.Places[i], source.TakeRow(0)});
        }
        std::vector<String> handedBack;
        for (const TGridCellRow& row : s.Store.PlaceRows(k.Count, std::move(placed)))
            handedBack.emplace_back(row.Text(0).View());
        EXPECT_EQ(s.Rows(Integer(k.Rows.size())), k.Rows);
        EXPECT_EQ(handedBack, k.HandedBack);
        EXPECT_EQ(s.Rows(Integer(k.Rows.size()) + 1).back(), none) << "nothing below the rows";
    }
}

// Rows asked for from the back (as hidden rows are shown again straight from their items): each
// row is taken exactly once, last first, whether or not it finds its place; the rows that find
// none come back to the caller, and with a negative count none does.
TEST(CellStore, RowsPlacedFromTheBackAreEachTakenOnceLastFirst)
{
    using Case = TPlaceCase;
    const String a = u"a0 a1 a2", b = u"b0 b1 b2", c = u"c0 c1 c2", d = u"d0 d1 d2", e = u"e0 e1 e2",
                 f = u"f0 f1 f2", none = u"- - -";
    const Case cases[] = {
        {"three places among four rows", 4, {0, 2, 6}, {u"p - -", a, u"q - -", b, c, d, u"r - -"},
         {u"e0", u"f0"}},
        {"a place out of order", 4, {3, 1}, {none, u"q - -", a, b, c, d}, {u"e0", u"f0", u"p"}},
        {"a negative count", -1, {0, 1}, {a, b, c, d, e, f}, {u"q", u"p"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLetteredStore s;
        std::vector<TGridCellRow> rows;
        for (std::size_t i = 0; i < k.Places.size(); ++i) {
            TGridCellStore source;
            source.SetText(0, 0, String(1, char16_t(u'p' + i)));
            rows.push_back(source.TakeRow(0));
        }
        std::vector<std::size_t> taken;
        std::vector<String> handedBack;
        for (const TGridCellRow& row : s.Store.PlaceRowsFromBack(
                 k.Count, rows.size(), [&](std::size_t I) { return k.Places[I]; },
                 [&](std::size_t I) {
                     taken.push_back(I);
                     return std::move(rows[I]);
                 }))
            handedBack.emplace_back(row.Text(0).View());
        std::vector<std::size_t> lastFirst(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) lastFirst[i] = rows.size() - 1 - i;
        EXPECT_EQ(taken, lastFirst);
        EXPECT_EQ(s.Rows(Integer(k.Rows.size())), k.Rows);
        EXPECT_EQ(handedBack, k.HandedBack);
        EXPECT_EQ(s.Rows(Integer(k.Rows.size()) + 1).back(), none) << "nothing below the rows";
    }
}

// Rows handed over as a set (as rows are hidden): each named row comes out whole, objects and
// outline level with it, in order; the rows kept from the first named up to End close up, the
// emptied rows end up just before End, and the rows from End on stay.
TEST(CellStore, ARowSetIsHandedOverWholeAndTheRowsUpToTheEndCloseUp)
{
    struct Case {
        const char* What;
        std::vector<Integer> Taken;
        Integer End;
        std::vector<String> Rows;    // rows 0 .. 6 afterwards
        std::vector<String> Handed;  // first cells of the rows handed over, "-" for an empty row
    };
    const String a = u"a0 a1 a2", b = u"b0 b1 b2", c = u"c0 c1 c2", d = u"d0 d1 d2", e = u"e0 e1 e2",
                 f = u"f0 f1 f2", none = u"- - -";
    const Case cases[] = {
        {"every second row", {1, 3, 5}, 6, {a, c, e, none, none, none, none}, {u"b0", u"d0", u"f0"}},
        {"side by side at the top", {0, 1}, 6, {c, d, e, f, none, none, none}, {u"a0", u"b0"}},
        {"the rows from End on stay", {1, 2}, 4, {a, d, none, none, e, f, none}, {u"b0", u"c0"}},
        {"the last row only", {5}, 6, {a, b, c, d, e, none, none}, {u"f0"}},
        {"past the store's rows: an empty row each", {4, 7}, 9, {a, b, c, d, f, none, none}, {u"e0", u"-"}},
        {"a negative row hands over an empty row", {-1, 2}, 6, {a, b, d, e, f, none, none}, {u"-", u"c0"}},
        {"none", {}, 6, {a, b, c, d, e, f, none}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLetteredStore s;
        s.SetLevels();
        std::vector<String> handed;
        s.Store.TakeRowSet(k.Taken, k.End, [&](std::size_t I, TGridCellRow&& Handed) {
            EXPECT_EQ(I, handed.size()) << "handed over in the order named, each once";
            const TGridCellRow row = std::move(Handed);
            handed.push_back(row.Size() > 0 ? String(row.Text(0).View()) : String(u"-"));
            // The row's objects and its outline level go with it.
            if (row.Size() > 0) {
                const Integer letter = Integer(row.Text(0).View()[0] - u'a');
                EXPECT_EQ(row.OutlineLevel(), letter + 1);
                EXPECT_EQ(row.Object(0), letter == 1 ? &s.Kept : nullptr);
            }
        });
        EXPECT_EQ(s.Rows(7), k.Rows);
        EXPECT_EQ(handed, k.Handed);
        for (Integer r = 0; r < 7; ++r)
            if (s.Rows(7)[std::size_t(r)] == none) EXPECT_EQ(s.Store.RowOutlineLevel(r), 0) << r;
    }
}

TEST(CellStore, ADetachedRowResizesAndExchangesCellsWithoutLosingAny)
{
    TObject o;
    TGridCellStore s;
    s.SetText(0, 0, u"kept");
    s.SetText(4, 0, u"cut off");
    s.SetObject(1, 0, &o);
    TGridCellRow row = s.TakeRow(0);
    row.Resize(2);
    ASSERT_EQ(row.Size(), 2);
    EXPECT_EQ(String(row.Text(0).View()), u"kept");
    EXPECT_EQ(row.Object(1), &o);
    row.Resize(5);
    EXPECT_TRUE(row.Text(4).Empty()) << "the cut cell does not come back";
    // Exchanging with a row that has no room for the cell makes room for it there only.
    TGridCellRow empty;
    empty.ExchangeCell(row, 3);
    EXPECT_EQ(empty.Size(), 0) << "two empty cells exchange nothing";
    empty.ExchangeCell(row, 1);
    EXPECT_EQ(empty.Object(1), &o);
    EXPECT_EQ(row.Object(1), nullptr);
    row.Resize(0);
    EXPECT_EQ(row.Size(), 0);
}

// A text handed from cell to cell changes hands whole: the target holds it (a short one in its
// slot, a long one in its block), the source is left empty, and an empty source empties the
// target; a target row the store has not reached yet gets room as for any write.
TEST(CellStore, ATextMovesWholeFromCellToCell)
{
    const String longText = u"a text far too long for a cell's own slot";
    struct Case {
        const char* Name;
        String Source, Target;
        bool Moves;
    };
    const Case cases[] = {
        {"long into empty", longText, u"", true},
        {"short into empty", u"ab", u"", true},
        {"long over long", longText, u"an old text that is freed", true},
        {"empty over a text", u"", u"old text", false},
    };
    const auto move = [](TGridCellStore& S, Integer FromCol, Integer FromRow, Integer ACol, Integer ARow) {
        return S.PutText(ACol, ARow, S.TakeText(FromCol, FromRow));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridCellStore s;
        s.SetText(1, 0, c.Source);
        s.SetText(2, 0, u"beside");
        s.SetText(0, 1, c.Target);
        EXPECT_EQ(move(s, 1, 0, 0, 1), c.Moves);
        EXPECT_EQ(s.Text(0, 1), c.Source);
        EXPECT_EQ(s.Text(1, 0), u"");
        EXPECT_EQ(s.Text(2, 0), u"beside");
        // Into a row past the store's end, and back into the row it came from.
        s.SetText(1, 0, c.Source);
        EXPECT_EQ(move(s, 1, 0, 2, 5), c.Moves);
        EXPECT_EQ(s.Text(2, 5), c.Source);
        EXPECT_EQ(move(s, 2, 5, 0, 0), c.Moves);
        EXPECT_EQ(Texts(s, 1), (std::vector<std::vector<String>>{{c.Source, u"", u"beside"}}));
        EXPECT_EQ(s.Text(2, 5), u"");
    }
    // Taken from outside the store or a negative place: an empty text, the store unchanged.
    TGridCellStore s;
    s.SetText(0, 0, longText);
    EXPECT_TRUE(s.TakeText(-1, 0).Empty());
    EXPECT_TRUE(s.TakeText(5, 0).Empty());
    EXPECT_TRUE(s.TakeText(0, 9).Empty());
    EXPECT_EQ(s.Text(0, 0), longText);
    EXPECT_FALSE(s.PutText(-1, 0, s.TakeText(0, 0)));
    EXPECT_EQ(s.RowExtent(), 1);
    EXPECT_EQ(s.Text(0, 0), u"");
}

// One row's cells go, the cells after them (texts and objects) moving left; the other rows and
// rows outside the store are left alone.
TEST(CellStore, CellsDeletedFromOneRowLeaveTheOthers)
{
    TObject o;
    const auto filled = [&o] { return Lettered(2, 4, &o, 3, 1); };
    auto s = filled();
    s->DeleteRowCells(1, 1, 2);
    EXPECT_EQ(Texts(*s, 2), (std::vector<std::vector<String>>{{u"a long text", u"b long text", u"c long text"},
                                                              {u"e long text", u"h long text", u""}}));
    EXPECT_EQ(s->Text(3, 0), u"d long text");
    EXPECT_EQ(s->Object(1, 1), &o);
    EXPECT_EQ(s->Object(3, 1), nullptr);
    EXPECT_EQ(s->ColumnExtent(1), 4);
    s = filled();
    s->DeleteRowCells(0, 3, 5);
    s->DeleteRowCells(7, 0, 1);
    s->DeleteRowCells(-1, 0, 1);
    s->DeleteRowCells(1, 0, 0);
    EXPECT_EQ(Texts(*s, 2), (std::vector<std::vector<String>>{{u"a long text", u"b long text", u"c long text"},
                                                              {u"e long text", u"f long text", u"g long text"}}));
    EXPECT_EQ(s->Text(3, 0), u"");
    EXPECT_EQ(s->Object(3, 1), &o);
    EXPECT_EQ(s->RowExtent(), 2);
}

// The largest Integer as a count cuts at the store's end; as a column it is beyond any row's
// reach and fails as a too large allocation does, leaving the store as it was.
TEST(CellStore, TheLargestIndexesAndCountsNeitherOverflowNorCorrupt)
{
    constexpr Integer most = std::numeric_limits<Integer>::max();
    TObject o;
    const auto filled = [&o] { return Lettered(3, 3, &o, 2, 2); };
    const auto whole = Texts(*filled(), 3);
    struct Cut {
        const char* What;
        std::function<void(TGridCellStore&)> Act;
        std::vector<std::vector<String>> Left;
    };
    const Cut cuts[] = {
        {"rows", [](TGridCellStore& S) { S.DeleteRows(1, most); }, {whole[0], {u"", u"", u""}, {u"", u"", u""}}},
        {"columns", [](TGridCellStore& S) { S.DeleteColumns(1, most); },
         {{whole[0][0], u"", u""}, {whole[1][0], u"", u""}, {whole[2][0], u"", u""}}},
        {"one row's cells", [](TGridCellStore& S) { S.DeleteRowCells(1, 1, most); },
         {whole[0], {whole[1][0], u"", u""}, whole[2]}},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.What);
        auto s = filled();
        c.Act(*s);
        EXPECT_EQ(Texts(*s, 3), c.Left);
    }
    const std::pair<const char*, std::function<void(TGridCellStore&)>> beyond[] = {
        {"text", [](TGridCellStore& S) { S.SetText(most, 1, u"x"); }},
        {"text in a new row", [](TGridCellStore& S) { S.SetText(most, 7, u"x"); }},
        {"object", [&o](TGridCellStore& S) { S.SetObject(most, 1, &o); }},
        {"column moved there", [](TGridCellStore& S) { S.MoveColumn(0, most); }},
        {"columns inserted", [](TGridCellStore& S) { S.InsertColumns(1, most); }},
    };
    for (const auto& [what, act] : beyond) {
        SCOPED_TRACE(what);
        auto s = filled();
        EXPECT_THROW(act(*s), std::bad_alloc);
        EXPECT_EQ(Texts(*s, 3), whole);
        EXPECT_EQ(s->RowExtent(), 3);
        EXPECT_EQ(s->ColumnExtent(1), 3);
        EXPECT_EQ(s->Object(2, 2), &o);
    }
}

TEST(CellStore, MovingAColumnMovesItInEveryRowThatReachesIt)
{
    TGridCellStore s;
    TObject o;
    s.SetText(0, 0, u"a");
    s.SetText(1, 0, u"b");
    s.SetText(2, 0, u"c");
    s.SetObject(0, 0, &o);
    s.SetText(0, 1, u"short row");  // reaches column 0 only
    s.SetText(5, 3, u"far row");
    s.MoveColumn(0, 2);
    EXPECT_EQ(Texts(s, 2), (std::vector<std::vector<String>>{{u"b", u"c", u"a"}, {u"", u"", u"short row"}}));
    EXPECT_EQ(s.Object(2, 0), &o);
    EXPECT_EQ(s.Object(0, 0), nullptr);
    EXPECT_EQ(s.Text(5, 3), u"far row") << "columns beyond the move stay";
    s.MoveColumn(5, 0);
    EXPECT_EQ(s.Text(0, 3), u"far row");
    EXPECT_EQ(s.Text(0, 0), u"") << "row 0 had nothing in column 5";
    EXPECT_EQ(s.Text(1, 0), u"b");
}

TEST(CellStore, ColumnsInsertedAndDeletedInEveryRowWithTheirObjects)
{
    struct Case {
        const char* Name;
        void (TGridCellStore::*Op)(Integer, Integer);
        Integer At, Count;
        std::vector<std::vector<String>> Texts;
        Integer ObjectCol;  // where row 1's object stands afterwards, -1 gone
    };
    const std::vector<Case> cases = {
        {"insert at 1", &TGridCellStore::InsertColumns, 1, 1, {{u"a", u"", u"b"}, {u"d", u"", u"e"}, {}}, 2},
        {"insert beyond a short row",
         &TGridCellStore::InsertColumns,
         2,
         5,
         {{u"a", u"b", u""}, {u"d", u"e", u""}, {}},
         1},
        {"delete 0..1", &TGridCellStore::DeleteColumns, 0, 2, {{u"c", u"", u""}, {u"", u"", u""}, {}}, -1},
        {"delete past the end", &TGridCellStore::DeleteColumns, 1, 9, {{u"a", u"", u""}, {u"d", u"", u""}, {}}, -1},
        {"delete none", &TGridCellStore::DeleteColumns, 1, 0, {{u"a", u"b", u"c"}, {u"d", u"e", u""}, {}}, 1},
    };
    TObject o;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridCellStore s;
        s.SetText(0, 0, u"a");
        s.SetText(1, 0, u"b");
        s.SetText(2, 0, u"c");
        s.SetText(0, 1, u"d");
        s.SetText(1, 1, u"e");
        s.SetObject(1, 1, &o);
        (s.*c.Op)(c.At, c.Count);
        std::vector<std::vector<String>> want = c.Texts;
        want[2] = {u"", u"", u""};
        EXPECT_EQ(Texts(s, 3), want);
        for (Integer col = 0; col < 8; ++col) EXPECT_EQ(s.Object(col, 1), col == c.ObjectCol ? &o : nullptr) << col;
    }
}

// A column comes in where the row's last cells are empty: they make the room, and the cells
// after the new column move by one whether the row grows or not.
TEST(CellStore, AColumnInsertedMovesTheCellsAfterItIntoTheRowsEmptyEnd)
{
    TGridCellStore s;
    s.ColumnHint = 4;
    TObject o;
    s.SetText(0, 0, u"a");
    s.SetText(1, 0, u"b");
    s.SetObject(2, 0, &o);
    s.SetText(0, 1, u"c");
    s.SetText(3, 1, u"d");
    s.InsertColumns(1, 1);
    EXPECT_EQ(s.ColumnExtent(0), 4) << "the empty last cell made the room";
    EXPECT_EQ(Texts(s, 2), (std::vector<std::vector<String>>{{u"a", u"", u"b"}, {u"c", u"", u""}}));
    for (Integer col = 0; col < 5; ++col) EXPECT_EQ(s.Object(col, 0), col == 3 ? &o : nullptr) << col;
    EXPECT_EQ(s.Text(4, 1), u"d") << "a full row grows";
    EXPECT_EQ(s.Text(3, 1), u"");
}

TEST(CellStore, ColumnExtentIsWhatARowMayHold)
{
    TGridCellStore s;
    s.ColumnHint = 4;
    EXPECT_EQ(s.ColumnExtent(0), 0);
    s.SetText(1, 2, u"x");
    EXPECT_EQ(s.ColumnExtent(2), 4) << "room for the hinted columns at once";
    EXPECT_EQ(s.ColumnExtent(1), 0) << "a row that holds nothing";
    s.SetText(6, 2, u"y");
    EXPECT_GE(s.ColumnExtent(2), 7);
    EXPECT_EQ(s.ColumnExtent(-1), 0);
}

// A row holds object slots only as far as its objects reach (an outline's level in column 0 of a
// wide row costs one slot), so the column operations meet objects before, inside and beyond the
// slots: each must leave the cells where a row with a slot per column would.
TEST(CellStore, ObjectsInARowsFirstCellsMoveWithTheColumnsLikeAnyOther)
{
    struct Case {
        const char* Name;
        std::function<void(TGridCellStore&)> Op;
        String Texts;                      // columns 0..7 of row 0, "." for empty
        std::vector<Integer> ObjectCols;  // where the objects of columns 0 and 2 stand, -1 gone
    };
    const std::vector<Case> cases = {
        {"insert before both", [](TGridCellStore& S) { S.InsertColumns(0, 2); }, u"..abcdef", {2, 4}},
        {"insert between", [](TGridCellStore& S) { S.InsertColumns(1, 2); }, u"a..bcdef", {0, 4}},
        {"insert after the slots", [](TGridCellStore& S) { S.InsertColumns(3, 1); }, u"abc.def.", {0, 2}},
        {"delete the first", [](TGridCellStore& S) { S.DeleteColumns(0, 1); }, u"bcdef...", {-1, 1}},
        {"delete across the slots' end", [](TGridCellStore& S) { S.DeleteColumns(2, 3); }, u"abf.....", {0, -1}},
        {"delete between", [](TGridCellStore& S) { S.DeleteColumns(1, 1); }, u"acdef...", {0, 1}},
        {"delete after the slots", [](TGridCellStore& S) { S.DeleteColumns(3, 2); }, u"abcf....", {0, 2}},
        {"move the first beyond the slots", [](TGridCellStore& S) { S.MoveColumn(0, 5); }, u"bcdefa..", {5, 1}},
        {"move one from beyond the slots first", [](TGridCellStore& S) { S.MoveColumn(5, 0); }, u"fabcde..", {1, 3}},
        {"move into the slots", [](TGridCellStore& S) { S.MoveColumn(5, 2); }, u"abfcde..", {0, 3}},
        {"move beyond the slots", [](TGridCellStore& S) { S.MoveColumn(3, 5); }, u"abcefd..", {0, 2}},
    };
    TObject first, third;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridCellStore s;
        s.ColumnHint = 8;
        const String letters = u"abcdef";
        for (Integer col = 0; col < 6; ++col) s.SetText(col, 0, letters.substr(std::size_t(col), 1));
        s.SetObject(0, 0, &first);
        s.SetObject(2, 0, &third);
        c.Op(s);
        String texts;
        for (Integer col = 0; col < 8; ++col) texts += s.Text(col, 0).empty() ? String(u".") : String(s.Text(col, 0));
        EXPECT_EQ(texts, c.Texts);
        for (Integer col = 0; col < 10; ++col) {
            const TObject* want = col == c.ObjectCols[0] ? &first : col == c.ObjectCols[1] ? &third : nullptr;
            EXPECT_EQ(s.Object(col, 0), want) << col;
        }
    }
}

// A row whose only object stands in its first cell (an outline's node, a group header): the
// object moves with the columns, the row makes room for more objects when another one or a column
// comes in before it, and a row cut back to one cell or none keeps what the first cell held, or
// nothing.
TEST(CellStore, AnObjectInARowsFirstCellAloneMovesLikeAnyOther)
{
    struct Case {
        const char* Name;
        std::function<void(TGridCellStore&)> Op;
        Integer ObjectCol;  // where the first cell's object stands, -1 gone
    };
    const std::vector<Case> cases = {
        {"insert before it", [](TGridCellStore& S) { S.InsertColumns(0, 2); }, 2},
        {"insert after it", [](TGridCellStore& S) { S.InsertColumns(1, 2); }, 0},
        {"delete it", [](TGridCellStore& S) { S.DeleteColumns(0, 1); }, -1},
        {"delete after it", [](TGridCellStore& S) { S.DeleteColumns(1, 3); }, 0},
        {"move it beyond", [](TGridCellStore& S) { S.MoveColumn(0, 5); }, 5},
        {"move another before it", [](TGridCellStore& S) { S.MoveColumn(5, 0); }, 1},
        {"move others past it", [](TGridCellStore& S) { S.MoveColumn(3, 1); }, 0},
    };
    TObject first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridCellStore s;
        s.ColumnHint = 8;
        for (Integer col = 0; col < 6; ++col) s.SetText(col, 0, u"t");
        s.SetObject(0, 0, &first);
        c.Op(s);
        for (Integer col = 0; col < 10; ++col) EXPECT_EQ(s.Object(col, 0), col == c.ObjectCol ? &first : nullptr) << col;
    }

    // Grown from one slot to several and cut back: the first cell's object stays throughout.
    TObject second, third;
    TGridCellStore s;
    s.ColumnHint = 6;
    s.SetObject(0, 0, &first);
    s.SetObject(3, 0, &second);
    TGridCellRow row = s.TakeRow(0);
    row.Resize(1);
    EXPECT_EQ(row.Object(0), &first);
    EXPECT_EQ(row.Object(3), nullptr);
    row.Resize(6);
    row.SetObject(4, &third);
    EXPECT_EQ(row.Object(0), &first);
    EXPECT_EQ(row.Object(3), nullptr) << "a slot cut off earlier comes back empty";
    EXPECT_EQ(row.Object(4), &third);
    // Exchanged with a row holding one object of its own, each keeps the other's.
    TGridCellRow single;
    single.Reserve(2);
    single.SetObject(0, &second);
    single.ExchangeCell(row, 0);
    EXPECT_EQ(single.Object(0), &first);
    EXPECT_EQ(row.Object(0), &second);
    // A row with one slot changes hands whole, and cut to nothing holds none.
    TGridCellRow moved = std::move(single);
    EXPECT_EQ(moved.Object(0), &first);
    EXPECT_FALSE(single.HasObjects());
    EXPECT_TRUE(s.PutRow(2, std::move(moved)).Blank()) << "row 2 held nothing before";
    EXPECT_EQ(s.Object(0, 2), &first);
    TGridCellRow back = s.TakeRow(2);
    back.Resize(0);
    EXPECT_FALSE(back.HasObjects());
    EXPECT_EQ(back.Object(0), nullptr);
    back.Resize(3);
    EXPECT_EQ(back.Object(0), nullptr);
}

TEST(CellStore, ObjectsSetColumnByColumnAreAllKeptAndACutRowDropsThoseCutOff)
{
    TGridCellStore s;
    s.ColumnHint = 6;
    std::vector<TObject> objects(6);
    for (Integer col = 0; col < 6; ++col) s.SetObject(col, 0, &objects[std::size_t(col)]);
    for (Integer col = 0; col < 6; ++col) EXPECT_EQ(s.Object(col, 0), &objects[std::size_t(col)]) << col;
    TGridCellRow row = s.TakeRow(0);
    row.Resize(2);
    row.Resize(6);
    for (Integer col = 0; col < 6; ++col) EXPECT_EQ(row.Object(col), col < 2 ? &objects[std::size_t(col)] : nullptr) << col;
    row.SetObject(4, &objects[0]);
    EXPECT_EQ(row.Object(4), &objects[0]);
    EXPECT_EQ(row.Object(3), nullptr) << "a slot cut off earlier comes back empty";
    // A cell exchanged with a row whose objects stop before it.
    TGridCellRow other;
    other.Reserve(6);
    other.SetObject(0, &objects[1]);
    other.ExchangeCell(row, 4);
    EXPECT_EQ(other.Object(4), &objects[0]);
    EXPECT_EQ(row.Object(4), nullptr);
    EXPECT_EQ(other.Object(0), &objects[1]);
}

}  // namespace
}  // namespace gw::test
