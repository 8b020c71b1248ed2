// The memo drop-down over a cell hands back what it was given: an edit that changes nothing stores
// the cell's text as it was, line breaks and all, while the edit lasts and when it ends.
#include "grid/interaction/drop_down_editors.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

#include <vector>

namespace gw::test {
namespace {

class MemoEditorRoundTrip : public EditGridTest {
protected:
    void BeforeShow() override
    {
        grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = edMemoDropDown;
        };
    }

    void Open(const String& Text)
    {
        grid->SetCellEx(3, 1, Text);
        grid->FocusCell(3, 1);
        h.ProcessMessages();
        h.Press(VK_F2);
        h.ProcessMessages();
    }
    String Cell() const { return grid->GetCellEx(3, 1); }
    // Opens the memo on Text and types Typed into its pop-up, closed again.
    void TypeIntoMemo(const String& Text, const String& Typed)
    {
        Open(Text);
        IGridDropDownEditor& memo = *grid->ExistingDropDownEditor(edMemoDropDown);
        memo.DropDown();
        h.ProcessMessages();
        h.Type(Typed);
        memo.ClosePopUp(false);
        h.ProcessMessages();
    }
};

TEST_F(MemoEditorRoundTrip, AnUnchangedEditStoresTheCellsTextAsItWas)
{
    // The memo's lines would give each line a CR LF after it, and make every break one.
    const char16_t* texts[] = {u"",
                               u"abc",
                               u"abc\r\n",
                               u"first\r\nsecond",
                               u"first\r\nsecond\r\n",
                               u"first\nsecond",
                               u"first\r\n\r\n",
                               u"\r\n",
                               u"\u00E9t\u00E9 \U0001F600\r\nline"};
    for (const char16_t* text : texts) {
        SCOPED_TRACE("'" + Utf8(text) + "'");
        std::vector<String> written;
        grid->OnSetEditText = [&](TObject*, Integer, Integer, const String& Value) { written.push_back(Value); };
        Open(text);
        ASSERT_TRUE(grid->EditMode());
        ASSERT_NE(grid->ExistingDropDownEditor(edMemoDropDown), nullptr);
        EXPECT_EQ(Cell(), text) << "while the edit lasts";
        for (const String& w : written) EXPECT_EQ(Utf8(w), Utf8(text)) << "what the edit wrote";
        grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode());
        EXPECT_EQ(Cell(), text) << "after the edit";
        grid->OnSetEditText = nullptr;
    }
}

// A changed memo still stores its lines as before: each followed by a line break.
TEST_F(MemoEditorRoundTrip, AChangedMemoStoresItsLines)
{
    TypeIntoMemo(u"abc", u"x");
    grid->HideInplaceEdit();
    h.ProcessMessages();
    EXPECT_EQ(Cell(), u"xabc\r\n");
}

// The memo writes its text into the cell as the user types: the edit's own writes, which Escape
// takes back (they are no program's write that Escape would have to keep).
TEST_F(MemoEditorRoundTrip, EscapeTakesBackWhatTheMemoWroteIntoTheCell)
{
    TypeIntoMemo(u"abc", u"x");
    ASSERT_TRUE(grid->EditMode());
    ASSERT_EQ(Cell(), u"xabc\r\n") << "written through";
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(Cell(), u"abc");
}

}  // namespace
}  // namespace gw::test
