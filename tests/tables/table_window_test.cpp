// The table-window frame on a window of two pages, as the windows of two grids declare it: the
// page shown picks grid, copy flag and hints; the order of a showing; the row select of column 0;
// a file that could not be read whole, kept when OK replaces it; a row filled in without its key.
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/page_control.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/window_system.h"
#include "tables/table_window.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace gw::test {
namespace {

const TTableFileLayout& Two_Page_File()
{
    static const TTableFileLayout layout = [] {
        TTableLayout first{.Element = u"First", .KeyColumn = 2, .Required = true};
        first.Columns = {{.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true},
                         {.Attribute = u"Key", .Required = true},
                         {.Attribute = u"Name"}};
        TTableLayout second{.Element = u"Second", .KeyColumn = 1};
        second.Columns = {{.Attribute = u"Key"}, {.Attribute = u"Value"}};
        return TTableFileLayout{.Root = u"Two_Pages", .Version = u"1.000", .Tables = {first, second}};
    }();
    return layout;
}

const TTableWindowLook& Two_Page_Look()
{
    static const TTableWindowLook look{
        .Name = u"FTwoPages",
        .Client_Width = 600,
        .Caption = 2000,
        .Description = 2001,
        .Button_Captions = 2002,
        .Button_Hints = 2008,
        .File = &Two_Page_File(),
        .Path = &TProgramState::Path_PDO_CANopen,
        .Grids = {{.Name = u"ACG_First",
                   .Rows = 4,
                   .Columns = {{.Header = 2016},
                               {.Header = 2017, .Hint = 2043, .Editor = edDataCheckBox},
                               {.Header = 2018, .Hint = 2044},
                               {.Header = 2019, .Hint = 2045}},
                   .Delete_Question = 2091,
                   .Enable_Y = true,
                   .Sheet = u"TS_First",
                   .Page_Caption = 2014},
                  {.Name = u"ACG_Second",
                   .Rows = 3,
                   .Columns = {{.Header = 2029}, {.Header = 2030, .Hint = 2055}, {.Header = 2031}},
                   .Delete_Question = 2179,
                   .Row_Select = true,
                   .Keep_Grid_Hints = true,
                   .Sheet = u"TS_Second",
                   .Page_Caption = 2015}},
    };
    return look;
}

// A window of two pages with nothing of its own but a log of the frame's calls.
class TTwoPageWindow : public TTableWindow {
public:
    explicit TTwoPageWindow(TComponent* AOwner) : TTableWindow(AOwner, Two_Page_Look()) {}
    String ClassName() const override { return u"TTwoPageWindow"; }

    std::vector<std::string> Events;
    // What the check answers.
    TTableCheck Answer;

protected:
    TTableCheck Check_Tables() override
    {
        Events.push_back("check");
        return Answer;
    }
    void Prepare_Show() override { Events.push_back("prepare, row 1 key " + StringToUtf8(Grid(0)->GetCellEx(2, 1))); }
    void Rows_Beyond_Grid(const TTableFileRead& Read) override
    {
        Events.push_back("beyond " + std::to_string(Read.Rows_Beyond[0]) + " " + std::to_string(Read.Rows_Beyond[1]));
    }
    void After_Show() override { Events.push_back("after, copied " + std::to_string(Copy_Flag(0))); }
};

class TableWindowTest : public ::testing::Test {
protected:
    TableWindowTest()
    {
        m_saved = ProgramState.Path_PDO_CANopen;
        ProgramState.Path_PDO_CANopen = Utf8ToString(file.string());
        win = new TTwoPageWindow(Application);
        win->DoCreate();
        // Each text names its number, so that every place shows which text it took.
        std::string lines;
        for (Integer n = 2000; n <= 2200; ++n) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
        ProgramState.SL_Lang.Load_Lang_Lines(S(lines));
        win->Set_Lang();
    }
    ~TableWindowTest() override
    {
        ProgramState.Path_PDO_CANopen = m_saved;
        ProgramState.SL_Lang.Build_Default_Texts();
    }

    void Show(const std::function<void()>& Action)
    {
        h.AnswerModal(u"TTwoPageWindow", [this, Action](TCustomForm& Form) {
            h.ProcessMessages();
            Action();
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        win->ShowModal();
    }
    void Show_Page(Integer Page)
    {
        win->PageControl1->SetActivePageIndex(Page);
        h.ProcessMessages();
    }
    std::string Cells(Integer Page, Integer Row) const
    {
        TExtColumnGrid* g = win->Grid(Page);
        std::string row;
        for (Integer c = 1; c < g->ColCount(); ++c) row += (c > 1 ? "|" : "") + StringToUtf8(g->GetCellEx(c, Row));
        return row;
    }

    THarness h;
    ScratchDir dir{"tables-frame"};
    std::filesystem::path file = dir / "two.xml";
    TTwoPageWindow* win = nullptr;

private:
    String m_saved;
};

TEST_F(TableWindowTest, EachGridLiesOnItsPageWithItsTexts)
{
    ASSERT_NE(win->PageControl1, nullptr);
    EXPECT_EQ(win->Page_Count(), 2);
    EXPECT_EQ(win->Sheet(0)->Name(), u"TS_First");
    EXPECT_EQ(win->Sheet(1)->Caption(), u"T2015");
    EXPECT_EQ(win->Grid(1)->Parent(), win->Sheet(1));
    EXPECT_EQ(win->Grid(1)->Name(), u"ACG_Second");
    EXPECT_EQ(win->Grid(0)->RowCount(), 5);
    EXPECT_EQ(win->Grid(1)->RowCount(), 4);
    EXPECT_EQ(win->Caption(), u"T2000");
    EXPECT_EQ(win->Btn_PasteRow->Caption(), u"T2007");
    EXPECT_EQ(win->Btn_PasteRow->Hint, u"T2013");
    EXPECT_EQ(win->Grid(1)->GetCellEx(2, 0), u"T2031");
    // Columns without a hint keep their place in the list.
    EXPECT_EQ(win->Hints(1).Count(), 2);
    EXPECT_EQ(win->Hints(1).Strings(1), u"");
    EXPECT_EQ(win->Active_Page(), 0);
}

TEST_F(TableWindowTest, TheRowButtonsActOnThePageShown)
{
    const std::string kLastRowQuestion =
        "The last row (3) is not empty: inserting a row deletes it.\n\nInsert the row anyway?";
    std::vector<std::string> seen;
    Show([&] {
        for (Integer r = 1; r <= 3; ++r) {
            win->Grid(0)->SetCellEx(2, r, u"a" + IntToStr(r));
            win->Grid(1)->SetCellEx(1, r, u"b" + IntToStr(r));
        }
        Show_Page(1);
        win->Grid(1)->SetRowEx(1);
        // Row 3, the last, is filled: it falls off only after a Yes.
        h.AnswerMessage(u"The last row (3) is not empty", mrYes);
        win->Btn_InsRowClick();
        seen.push_back(Cells(1, 1) + " / " + Cells(1, 2) + " / " + Cells(0, 1));
        h.AnswerMessage(u"T21792", mrYes);
        win->Grid(1)->SetRowEx(2);
        win->Btn_DelRowClick();
        seen.push_back(Cells(1, 2) + " / " + Cells(0, 2));
        // Copied on the first page, refused on the second.
        Show_Page(0);
        win->Grid(0)->SetRowEx(3);
        win->Btn_CopyRowClick();
        Show_Page(1);
        win->Grid(1)->SetRowEx(3);
        h.AnswerMessage(u"Copy a valid row", mrOk);
        win->Btn_PasteRowClick();
        seen.push_back(Cells(1, 3) + " copied " + std::to_string(win->Copy_Flag(0)) +
                       std::to_string(win->Copy_Flag(1)));
        // Copied on the second page: the first page's flag goes.
        win->Grid(1)->SetRowEx(2);
        win->Btn_CopyRowClick();
        win->Grid(1)->SetRowEx(3);
        win->Btn_PasteRowClick();
        seen.push_back(Cells(1, 3) + " copied " + std::to_string(win->Copy_Flag(0)) +
                       std::to_string(win->Copy_Flag(1)));
        Show_Page(0);
        win->Grid(0)->SetRowEx(1);
        h.AnswerMessage(u"Copy a valid row", mrOk);
        win->Btn_PasteRowClick();
        // Insert on the first page puts "Y" into its Enable column; its last row is empty.
        win->Btn_InsRowClick();
        seen.push_back(Cells(0, 1) + " / " + Cells(0, 2));
        h.AnswerMessage(u"T20911", mrNo);
        win->Btn_DelRowClick();
    });
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{"| / b1| / Y|a1|", "b2| / Y|a2|", "| copied 10", "b2| copied 01", "Y|| / Y|a1|"}));
    std::vector<std::string> texts;
    for (const String& m : h.MessagesShown()) texts.push_back(StringToUtf8(m));
    EXPECT_EQ(texts,
              (std::vector<std::string>{kLastRowQuestion, "T21792", "Error!!! Copy a valid row before Paste it",
                                        "Error!!! Copy a valid row before Paste it", "T20911"}));
}

TEST_F(TableWindowTest, HeaderHintsComeFromTheGridsOwnListByRealColumn)
{
    struct TCase {
        Integer Page;
        Integer Row;
        Integer Col;
        const char* Hint;
    };
    const std::vector<TCase> cases = {
        {0, 0, 1, "T2043"},
        {0, 0, 3, "T2045"},
        {0, 2, 3, ""},
        {0, 0, 0, ""},
        // The second grid keeps the grid's own hint off the headers, and has none for column 2.
        {1, 0, 1, "T2055"},
        {1, 0, 2, ""},
        {1, 2, 1, "the grid's own"},
        {1, 0, 0, "the grid's own"},
    };
    for (const TCase& c : cases) {
        String hint = u"the grid's own";
        win->Grid(c.Page)->OnGridHint(win->Grid(c.Page), c.Row, c.Col, hint);
        EXPECT_EQ(StringToUtf8(hint), c.Hint) << c.Page << ": " << c.Row << "," << c.Col;
    }
    // A hidden column shifts the shown ones: the hint follows the real column.
    win->Grid(0)->HideColumn(2);
    String hint;
    win->Grid(0)->OnGridHint(win->Grid(0), 0, 2, hint);
    EXPECT_EQ(hint, u"T2045");
}

TEST_F(TableWindowTest, AClickOnColumnZeroSelectsTheRowWhereTheGridAsksIt)
{
    std::vector<TGridRect> selections;
    Show([&] {
        for (Integer page : {1, 0}) {
            Show_Page(page);
            TExtColumnGrid* g = win->Grid(page);
            g->FocusCell(1, 1);
            const TRect cell = g->CellRect(0, 3);
            h.Click(g, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
            h.ProcessMessages();
            selections.push_back(g->Selection());
        }
    });
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[0].Top, 3);
    EXPECT_EQ(selections[0].Bottom, 3);
    EXPECT_EQ(selections[0].Left, 1);
    EXPECT_EQ(selections[0].Right, 2);
    EXPECT_EQ(selections[1].Top, 1) << "the first grid does not select rows";
    EXPECT_EQ(selections[1].Bottom, 1);
}

TEST_F(TableWindowTest, AShowingPreparesResetsReadsClearsTheCopyFlagsThenFinishes)
{
    writeBytes(file,
               "<Two_Pages><First><row Key=\"k1\" Name=\"n\"/><row Enable=\"N\" Key=\"k2\"/></First>"
               "<Second><row Key=\"s1\"/><row/><row/><row/><row Key=\"s5\"/></Second></Two_Pages>");
    win->Grid(0)->SetCellEx(2, 1, u"stale");
    std::vector<std::string> rows;
    Show([&] {
        win->Btn_CopyRowClick();
        rows = {Cells(0, 1), Cells(0, 2), Cells(0, 3), Cells(1, 1), Cells(1, 3)};
    });
    EXPECT_EQ(win->Events, (std::vector<std::string>{"prepare, row 1 key stale", "beyond 0 2", "after, copied 0"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Y|k1|n", "N|k2|", "Y||", "s1|", "|"}));
    win->Events.clear();
    Show([&] {});
    EXPECT_EQ(win->Events.back(), "after, copied 0") << "the flag of the last showing is cleared";
}

// Every showing gives the keyboard to the grid of the page shown, whichever page that is.
TEST_F(TableWindowTest, TheGridOfThePageShownHasTheKeyboardWhenTheWindowOpens)
{
    for (const Integer page : {1, 0}) {
        SCOPED_TRACE(page);
        win->PageControl1->SetActivePageIndex(page);
        bool focused = false;
        const TWinControl* active = nullptr;
        Show([&] {
            focused = win->Grid(page)->Focused();
            active = win->ActiveControl();
        });
        EXPECT_TRUE(focused);
        EXPECT_EQ(active, win->Grid(page));
    }
}

// The file keeps only rows with a key: OK refuses a row that shows data without one, naming it
// and putting the cursor on its key cell, before the window's check and with nothing saved. A
// row empty but for its Enable box, or blank cells, is a gap as before.
TEST_F(TableWindowTest, ARowFilledInWithoutItsKeyIsShownAndNothingIsSaved)
{
    struct TCell {
        Integer Page, Col, Row;
        const char16_t* Text;
    };
    struct TCase {
        const char* Name;
        std::vector<TCell> Cells;
        std::string Message;  // empty: saved
        Integer Page = 0, Col = 0, Row = 0;  // the cell focused after a refusal
    };
    const std::string tail = ": fill it in or clear the row.";
    const std::vector<TCase> cases = {
        {"a name without its key", {{0, 2, 1, u"k1"}, {0, 3, 3, u"n"}}, "Row 3 has no T2018" + tail, 0, 2, 3},
        {"a key of blanks", {{0, 2, 4, u"  "}, {0, 3, 4, u"n"}}, "Row 4 has no T2018" + tail, 0, 2, 4},
        {"on the second page", {{1, 2, 2, u"v"}}, "Row 2 has no T2030" + tail, 1, 1, 2},
        {"the first in page order", {{1, 2, 1, u"v"}, {0, 3, 4, u"n"}}, "Row 4 has no T2018" + tail, 0, 2, 4},
        {"the first row", {{1, 2, 1, u"v"}}, "Row 1 has no T2030" + tail, 1, 1, 1},
        {"the last row", {{1, 2, 3, u"v"}}, "Row 3 has no T2030" + tail, 1, 1, 3},
        {"only the Enable box", {{0, 1, 2, u"N"}, {0, 2, 3, u"k3"}}, ""},
        {"blank cells", {{0, 3, 1, u" "}, {1, 2, 1, u"\t"}}, ""},
        {"keyed rows", {{0, 2, 1, u"k1"}, {0, 3, 1, u"n"}, {1, 1, 3, u"s3"}, {1, 2, 3, u"v"}}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(file);
        win->Events.clear();
        if (!c.Message.empty()) h.AnswerMessage(u"has no", mrOk);
        const std::size_t shown = h.MessagesShown().size();
        Integer page = -1, col = -1, row = -1;
        TModalResult during = mrNone;
        Show([&] {
            for (const TCell& cell : c.Cells) win->Grid(cell.Page)->SetCellEx(cell.Col, cell.Row, cell.Text);
            win->Btn_OKClick();
            during = win->ModalResult;
            page = win->Active_Page();
            col = win->Grid(page)->Col();
            row = win->Grid(page)->GetRowEx();
        });
        if (c.Message.empty()) {
            EXPECT_EQ(during, mrOk);
            EXPECT_EQ(h.MessagesShown().size(), shown);
            EXPECT_TRUE(std::filesystem::exists(file));
            continue;
        }
        EXPECT_EQ(during, mrNone);
        ASSERT_EQ(h.MessagesShown().size(), shown + 1);
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Message);
        EXPECT_EQ((std::vector<Integer>{page, col, row}), (std::vector<Integer>{c.Page, c.Col, c.Row}));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(std::count(win->Events.begin(), win->Events.end(), "check"), 0) << "the window's check is not asked";
    }
}

// A window of one grid whose columns limit their editors, and a pick list of numbers and a word:
// a hidden column first, so that the real and the shown index of each column after it differ.
const TTableWindowLook& Limited_Look()
{
    static const TTableFileLayout file = [] {
        TTableLayout table{.KeyColumn = 2};
        table.Columns = {{.Attribute = u"Hidden"},
                         {.Attribute = u"Key"},
                         {.Attribute = u"Free"},
                         {.Attribute = u"Code"},
                         {.Attribute = u"Place"}};
        return TTableFileLayout{.Root = u"Limited", .Tables = {table}};
    }();
    static const TTableWindowLook look{
        .Name = u"FLimited",
        .Client_Width = 600,
        .Caption = 2000,
        .Description = 2001,
        .Button_Captions = 2002,
        .Button_Hints = 2008,
        .File = &file,
        .Path = &TProgramState::Path_PDO_CANopen,
        .Grids = {{.Name = u"ACG_Limited",
                   .Rows = 4,
                   .Columns = {{.Header = 2016},
                               {.Header = 2017, .Edit_Length = 1, .Hidden = true},
                               {.Header = 2018, .Editor = edComboEdit, .Items = {u"one"}, .Edit_Length = 3},
                               {.Header = 2019, .Editor = edComboEdit, .Items = {u"one"}},
                               {.Header = 2020, .Edit_Length = 2},
                               {.Header = 2021, .Editor = edComboList, .Items = {u"None", u"0", u"1", u"16"}}},
                   .Delete_Question = 2091}},
    };
    return look;
}

class TLimitedWindow : public TTableWindow {
public:
    explicit TLimitedWindow(TComponent* AOwner) : TTableWindow(AOwner, Limited_Look()) {}
    String ClassName() const override { return u"TLimitedWindow"; }

protected:
    TTableCheck Check_Tables() override { return {}; }
};

// One edit of a cell in row 1 of a window of limited columns: the cell set to Text and focused,
// then Keys run over it.
struct TLimitedEdit {
    Integer Real;
    const char16_t* Text;
    std::function<void()> Keys;
};

// Shows a window of limited columns, runs the edits one after another and answers what each left
// in its cell.
std::vector<std::string> Edit_Limited_Cells(THarness& h, const std::vector<TLimitedEdit>& Edits)
{
    auto* limited = new TLimitedWindow(Application);
    limited->DoCreate();
    std::vector<std::string> kept;
    h.AnswerModal(u"TLimitedWindow", [&](TCustomForm& Form) {
        h.ProcessMessages();
        TExtColumnGrid* g = limited->Grid(0);
        for (const TLimitedEdit& edit : Edits) {
            g->SetCellEx(edit.Real, 1, edit.Text);
            g->SetFocus();
            g->FocusCell(g->MapRealToDisplCol(edit.Real), 1);
            h.ProcessMessages();
            edit.Keys();
            h.ProcessMessages();
            kept.push_back(StringToUtf8(g->GetCellEx(edit.Real, 1)));
        }
        Form.ModalResult = mrCancel;
    });
    limited->ShowModal();
    return kept;
}

// A column's most characters hold for what is typed into it, through an editable list as through
// the text editor: the list took its length from a setting of the grid's own, so a name typed
// into it was taken whole however long. The column being edited sets it, by its real index, and a
// list without a limit after one with a limit takes the text whole again.
TEST_F(TableWindowTest, TypingStopsAtTheColumnsMostCharactersInEveryEditor)
{
    auto* limited = new TLimitedWindow(Application);
    limited->DoCreate();
    std::vector<std::string> typed;
    h.AnswerModal(u"TLimitedWindow", [&](TCustomForm& Form) {
        h.ProcessMessages();
        TExtColumnGrid* g = limited->Grid(0);
        for (const Integer real : {2, 3, 4, 2}) {
            g->SetFocus();
            g->FocusCell(g->MapRealToDisplCol(real), 1);
            h.ProcessMessages();
            h.Type(u"abcdefg");
            h.Press(VK_RETURN);
            h.ProcessMessages();
            typed.push_back(StringToUtf8(g->GetCellEx(real, 1)));
            g->SetCellEx(real, 1, u"");
        }
        Form.ModalResult = mrCancel;
    });
    limited->ShowModal();
    EXPECT_EQ(typed, (std::vector<std::string>{"abc", "abcdefg", "ab", "abc"}));
}

// Letters typed into a pick list choose the first item they begin, as a number typed into a text
// cell stands: the grid's list editor took no letters, so a number typed into a Position or Byte
// cell was dropped and Enter wrote the item the list opened on. Only the letters of this edit
// count, whatever the cell held and however quickly the next cell's letters follow; a letter no
// item goes on with is passed over, and Backspace takes the last letter back. An editable list
// keeps the letters as typed.
TEST_F(TableWindowTest, TypingIntoAPickListChoosesTheFirstItemItBegins)
{
    struct TCase {
        Integer Real;  // the column typed into
        const char16_t* Before;
        const char16_t* Typed;
        bool Pause;  // a pause before the typing, as between two cells
        const char* Kept;
    };
    const std::vector<TCase> cases = {
        {5, u"", u"16", true, "16"},   {5, u"", u"1", true, "1"},    {5, u"", u"n", true, "None"},
        {5, u"", u"0", true, "0"},     {5, u"", u"9", true, "None"}, {5, u"", u"1x6", true, "16"},
        {5, u"16", u"1", true, "1"},   {5, u"1", u"1", true, "1"},   {5, u"0", u"6", false, "0"},
        {5, u"", u"6", false, "None"}, {3, u"", u"o", true, "o"},    {5, u"16", u"0", false, "0"},
        {5, u"", u"16\b", true, "1"},  {5, u"", u"1\b0", true, "0"}, {5, u"", u"0\b\b", true, "0"},
    };
    std::vector<TLimitedEdit> edits;
    for (const TCase& c : cases)
        edits.push_back({c.Real, c.Before, [&h = h, c] {
                             // A pause between two cells' typing, as a person makes, or none.
                             if (c.Pause) h.Advance(2000);
                             h.ProcessMessages();
                             // "\b" stands for the Backspace key.
                             for (const Char letter : String(c.Typed))
                                 letter == u'\b' ? h.Press(VK_BACK) : h.Type(String(1, letter));
                             h.Press(VK_RETURN);
                         }});
    const std::vector<std::string> kept = Edit_Limited_Cells(h, edits);
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Kept);
    EXPECT_EQ(kept, expected);
}

// The dropped pick list chooses by the letters typed too (the list's own search): the item they
// begin is what Enter writes, not the item the list opened on.
TEST_F(TableWindowTest, LettersTypedIntoTheDroppedPickListChooseTheItemEnterWrites)
{
    struct TCase {
        const char16_t* Before;
        const char16_t* Typed;
        const char* Kept;
    };
    const std::vector<TCase> cases = {{u"0", u"16", "16"}, {u"16", u"0", "0"}, {u"16", u"N", "None"}};
    std::vector<TLimitedEdit> edits;
    for (const TCase& c : cases)
        edits.push_back({5, c.Before, [&h = h, c] {
                             h.Advance(2000);
                             h.Press(VK_F2);
                             h.Press(VK_DOWN, ssAlt);
                             h.Type(c.Typed);
                             h.Press(VK_RETURN);
                         }});
    const std::vector<std::string> kept = Edit_Limited_Cells(h, edits);
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Kept);
    EXPECT_EQ(kept, expected);
}

// A pick list opened on a number written otherwise than its items ("0x10" for "16") opens on the
// item of the same value: it opened on its first item, and F2 and Enter wrote "None" over the
// number. A text equal to no item's value still opens on the first item, also right after an edit
// that found one (the grid keeps a preset for every later list).
TEST_F(TableWindowTest, APickListOpensOnTheItemOfTheCellsNumber)
{
    struct TCase {
        const char16_t* Text;
        Word Key;
        const char* Kept;
    };
    const std::vector<TCase> cases = {
        {u"0x10", VK_RETURN, "16"},   {u"0x10", VK_ESCAPE, "0x10"}, {u"$1", VK_RETURN, "1"},
        {u"0x20", VK_RETURN, "None"}, {u"00", VK_RETURN, "0"},      {u"16", VK_RETURN, "16"},
        {u"None", VK_RETURN, "None"}, {u"", VK_RETURN, "None"},
    };
    std::vector<TLimitedEdit> edits;
    for (const TCase& c : cases)
        edits.push_back({5, c.Text, [&h = h, c] {
                             h.Press(VK_F2);
                             h.ProcessMessages();
                             h.Press(c.Key);
                         }});
    const std::vector<std::string> kept = Edit_Limited_Cells(h, edits);
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Kept);
    EXPECT_EQ(kept, expected);
}

// A cell's edit still open when OK is clicked goes into its cell even when the check refuses the
// table: the refusal moves to the row without its key (on its own page), and the text typed must
// not go with the editor, wherever the edit was.
TEST_F(TableWindowTest, AnEditOpenWhenOkIsRefusedKeepsItsText)
{
    struct TCase {
        const char* Name;
        Integer Page, Col, Row;  // the cell typed into
    };
    const std::vector<TCase> cases = {
        {"another row", 0, 3, 1},
        {"the row refused", 0, 3, 3},
        {"another page", 1, 2, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(file);
        h.AnswerMessage(u"has no", mrOk);
        String typed;
        bool editing = false;
        TModalResult during = mrNone;
        Show([&] {
            win->Grid(0)->SetCellEx(3, 3, u"n");
            Show_Page(c.Page);
            TExtColumnGrid* g = win->Grid(c.Page);
            g->SetFocus();
            g->FocusCell(g->MapRealToDisplCol(c.Col), c.Row);
            h.ProcessMessages();
            h.Type(u"abc");
            h.ProcessMessages();
            ASSERT_TRUE(g->EditorMode());
            h.Click(win->Btn_OK);
            h.ProcessMessages();
            during = win->ModalResult;
            editing = g->EditorMode();
            // An edit left open shows the text still to go into its cell.
            typed = editing && g->InplaceEditor() ? g->InplaceEditor()->Text() : g->GetCellEx(c.Col, c.Row);
        });
        EXPECT_EQ(during, mrNone);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(StringToUtf8(typed), "abc") << (editing ? "in the editor" : "in the cell");
    }
}

// A file read in part (a required attribute missing) is as unreadable as a broken one: what was
// read shows, and OK asks before replacing it, keeping it beside the new one.
TEST_F(TableWindowTest, AFileReadInPartIsKeptWhenOkReplacesIt)
{
    const std::string broken = "<Two_Pages><First><row Key=\"k1\"/><row Name=\"no key\"/><row Key=\"k3\"/></First>"
                               "</Two_Pages>";
    writeBytes(file, broken);
    const auto kept = dir / "two.xml.unreadable";
    h.AnswerMessage(u"row 2 of First has no attribute \"Key\"", mrOk);
    std::vector<std::string> seen;
    Show([&] {
        seen.push_back(Cells(0, 1) + " / " + Cells(0, 2) + " unreadable " + std::to_string(win->File_Unreadable()));
        h.AnswerMessage(u"could not be read", mrNo);
        win->Btn_OKClick();
        seen.push_back(readBytes(file) == broken && !std::filesystem::exists(kept) ? "untouched" : "changed");
        win->Answer = {false, 1, u"Error row 1"};
        h.AnswerMessage(u"Error row 1", mrOk);
        win->Btn_OKClick();
        win->Answer = {};
        h.AnswerMessage(u"could not be read", mrYes);
        win->Btn_OKClick();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Y|k1| / Y|| unreadable 1", "untouched"}));
    EXPECT_EQ(win->ModalResult, mrOk);
    EXPECT_EQ(readBytes(kept), broken);
    EXPECT_EQ(runCommand("xmllint --xpath 'count(//row)' '" + file.string() + "'"), "1\n");
    std::vector<std::string> texts;
    for (const String& m : h.MessagesShown()) texts.push_back(StringToUtf8(m).substr(0, 30));
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(win->Events,
              (std::vector<std::string>{"prepare, row 1 key ", "after, copied 0", "check", "check", "check"}))
        << "no question before a failed check";
    EXPECT_NE(StringToUtf8(h.MessagesShown()[0]).find("OK replaces the file with the values shown."),
              std::string::npos);
}

// Escape belongs to the grid: it takes back the cell's edit, and a table window does not close on
// it with the user's other edits unsaved.
TEST_F(TableWindowTest, EscapeTakesBackTheCellsEditAndLeavesTheWindowOpen)
{
    const auto key = [this](Word Key) {
        InjectKey(Key, true);
        InjectKey(Key, false);
        h.ProcessMessages();
    };
    std::vector<std::string> seen;
    Show([&] {
        TExtColumnGrid* g = win->Grid(0);
        g->SetCellEx(2, 1, u"kept");
        g->SetCellEx(2, 2, u"old");
        g->SetCol(2);
        g->SetRowEx(2);
        g->SetFocus();
        h.ProcessMessages();
        key(VK_F2);
        key('X');
        key(VK_ESCAPE);
        seen.push_back(StringToUtf8(g->GetCellEx(2, 2)) + " " + std::to_string(win->ModalResult));
        key(VK_ESCAPE);
        seen.push_back(StringToUtf8(g->GetCellEx(2, 1)) + " " + std::to_string(win->ModalResult));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"old 0", "kept 0"}));
}

// An OK whose file cannot be written (the disk full part-way, here also the copy of an unreadable
// file) is no success: the window stays open with the edits, the file stays byte for byte with
// nothing beside it, and the next OK, once the disk has room, saves the edits.
TEST_F(TableWindowTest, AnOkThatCannotWriteKeepsTheWindowTheEditsAndTheFile)
{
    struct TCase {
        const char* Name;
        std::string Old;
        bool Unreadable;
    };
    const TCase cases[] = {
        {"a file read whole", "<Two_Pages><First><row Key=\"old\"/></First><Second/></Two_Pages>", false},
        {"a file that could not be read", "<Two_Pages><First><row", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(file, c.Old);
        std::filesystem::remove(dir / "two.xml.unreadable");
        if (c.Unreadable) h.AnswerMessage(u"", mrOk);
        std::vector<std::string> seen;
        Show([&] {
            win->Grid(0)->SetCellEx(2, 2, u"typed");
            if (c.Unreadable) h.AnswerMessage(u"could not be read", mrYes);
            h.AnswerMessage(u"Cannot write file", mrOk);
            SetAtomicWriteFaultForTesting(10);
            {
                TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
                win->Btn_OKClick();
            }
            seen.push_back(std::string(win->ModalResult == mrNone ? "open" : "closed") + " " + Cells(0, 2));
            seen.push_back(readBytes(file) == c.Old ? "file kept" : "file changed");
            if (c.Unreadable) h.AnswerMessage(u"could not be read", mrYes);
            win->Btn_OKClick();
        });
        EXPECT_EQ(h.PendingAnswers(), 0u);
        EXPECT_EQ(seen, (std::vector<std::string>{"open Y|typed|", "file kept"}));
        EXPECT_EQ(win->ModalResult, mrOk);
        EXPECT_NE(readBytes(file).find("Key=\"typed\""), std::string::npos);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(
            names,
            (c.Unreadable ? std::set<std::string>{"two.xml", "two.xml.unreadable"} : std::set<std::string>{"two.xml"}));
        if (c.Unreadable) EXPECT_EQ(readBytes(dir / "two.xml.unreadable"), c.Old);
    }
}

// A file too large to read whole could not be copied beside before OK replaced it, so OK refused
// at every try: it keeps its contents under the second name, and OK saves the table.
TEST_F(TableWindowTest, OkReplacesAFileTooLargeToReadKeepingItBeside)
{
    writeBytes(file, "<Two_Pages>");
    std::filesystem::resize_file(file, MaxReadFileSize + 1);
    h.AnswerMessage(u"larger than", mrOk);
    Show([&] {
        win->Grid(0)->SetCellEx(2, 1, u"typed");
        h.AnswerMessage(u"could not be read", mrYes);
        win->Btn_OKClick();
    });
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_EQ(win->ModalResult, mrOk);
    EXPECT_NE(readBytes(file).find("Key=\"typed\""), std::string::npos);
    const auto kept = dir / "two.xml.unreadable";
    EXPECT_EQ(std::filesystem::file_size(kept), static_cast<std::uintmax_t>(MaxReadFileSize + 1));
    std::ifstream head(kept, std::ios::binary);
    std::string start(11, '\0');
    head.read(start.data(), 11);
    EXPECT_EQ(start, "<Two_Pages>");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"two.xml", "two.xml.unreadable"}));
}

}  // namespace
}  // namespace gw::test
