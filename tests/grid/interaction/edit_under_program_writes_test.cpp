// The program writing the cell an editor is open on, for the text editor and every special editor,
// before or after the user changes the editor, the edit then ended by Escape, Enter or the focus
// leaving: the program's text is never overwritten unseen, and the user's is never dropped.
#include "dropdown/ext_drop_down.h"
#include "dropdown/grid_drop_down_cell_editors.h"
#include "grid/interaction/drop_down_editors.h"
#include "grid/interaction/edit_link.h"
#include "grid/interaction/ext_rich_edit.h"
#include "grid/interaction/grid_check_box.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_date_pickers.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/interaction/grid_spin.h"
#include "grid/model/cell_rich_text.h"
#include "platform/controls/edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/scope.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/interaction/edit_grid_fixture.h"
#include "tests/grid/interaction/plain_edit_link.h"
#include "tests/support/format_settings.h"
#include "tests/support/square_images.h"

#include <functional>

namespace gw::test {
namespace {

enum class End { Escape, Enter, FocusLoss };

class ProgramWriteTest : public EditGridTest {
protected:
    void BeforeShow() override
    {
        grid->OnGetEditorType = [this](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = type;
        };
        grid->OnCellValidate = [this](TObject*, Integer, Integer, String& Value, bool&) {
            validated.push_back(Utf8(Value));
        };
    }

    // Opens the editor of cell (3, 1) holding Text by F2.
    void Open(TEditorType Type, const String& Text)
    {
        type = Type;
        grid->SetCellEx(3, 1, Text);
        grid->FocusCell(3, 1);
        h.ProcessMessages();
        grid->Modified = false;
        validated.clear();
        h.Press(VK_F2);
        h.ProcessMessages();
    }
    String Cell() const { return grid->GetCellEx(3, 1); }
    // The combo editors list Alpha, Beta and Gamma, the grid drop-down Apple, Banana and Cherry.
    void ListItems()
    {
        grid->OnGetEditorProp = [this](TObject*, Integer, Integer) {
            grid->ClearComboString();
            for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"}) grid->AddComboString(item);
            if (type != edGridDropDown) return;
            TGridGridDropDown& list = *GridEditors::GridDropDown(*grid);
            if (list.Columns()->Count() > 0) return;
            list.Columns()->Add();
            for (const char16_t* fruit : {u"Apple", u"Banana", u"Cherry"}) list.Items()->Add()->Text()->Add(fruit);
        };
    }
    // Ends the open edit as the user does.
    void Finish(End How)
    {
        switch (How) {
        case End::Escape: h.Press(VK_ESCAPE); break;
        case End::Enter: h.Press(VK_RETURN); break;
        case End::FocusLoss: other->SetFocus(); break;
        }
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode());
    }

    TEditorType type = edNormal;
    std::vector<std::string> validated;
};

// One editor kind: the cell's text, the program's, what the user does in the editor, the text
// the editor shows, and the write the program makes (each through another way in).
struct Kind {
    const char* Name;
    TEditorType Type;
    const char16_t* Old;
    const char16_t* New;
    std::function<void(TEditTestGrid&, THarness&)> Change;
    std::function<String(TEditTestGrid&)> Shown;
    std::function<void(TEditTestGrid&, const String&)> Write;
};

const std::pair<End, const char*> Ends[] = {
    {End::Escape, "Escape"}, {End::Enter, "Enter"}, {End::FocusLoss, "focus loss"}};

// What happens while the editor is open: the user's change before the program's write, the write,
// the user's change after it.
struct Step {
    const char* Name;
    bool ChangeBefore, Write, ChangeAfter;
};

TEST_F(ProgramWriteTest, TheProgramsWriteAndTheUsersChangeBothSurviveTheEditsEnd)
{
    const auto typed = [](TEditTestGrid&, THarness& H) { H.Type(u"typed"); };
    // The pasted text goes to the cell as typed text does.
    const auto pasted = [](TEditTestGrid& G, THarness&) {
        Clipboard()->SetAsText(u"pasted");
        G.InplaceEditor()->Perform(WM_PASTE, 0, 0);
    };
    const auto textEditor = [](TEditTestGrid& G) { return G.InplaceEditor()->Text(); };
    const Kind kinds[] = {
        {"text editor, Cells", edNormal, u"old", u"new", typed, textEditor,
         [](TEditTestGrid& G, const String& S) { G.SetCells(3, 1, S); }},
        {"text editor pasted into, SetCellEx", edNormal, u"old", u"new", pasted, textEditor,
         [](TEditTestGrid& G, const String& S) { G.SetCellEx(3, 1, S); }},
        {"numeric text editor, SetGridCell", edNumeric, u"12", u"34", [](TEditTestGrid&, THarness& H) { H.Type(u"5"); },
         textEditor, [](TEditTestGrid& G, const String& S) { G.SetGridCell(3, 1, S); }},
        {"edit-button editor, SetCellEx", edEditBtn, u"old", u"new", typed,
         [](TEditTestGrid& G) { return G.BtnEdit()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetCellEx(3, 1, S); }},
        {"editable combo, SetCellsEx", edComboEdit, u"old", u"new", typed,
         [](TEditTestGrid& G) { return G.Combobox()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetCellsEx(3, 1, S); }},
        {"spin editor, Ints", edSpinEdit, u"5", u"7", [](TEditTestGrid&, THarness& H) { H.Press(VK_UP); },
         [](TEditTestGrid& G) { return G.SpinEdit()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetInts(3, 1, StrToInt(S)); }},
    };
    const Step steps[] = {
        {"the program writes", false, true, false},
        {"the program writes, then the user changes", false, true, true},
        {"the user changes, then the program writes", true, true, false},
        {"the user changes", true, false, false},
    };
    for (const Kind& k : kinds) {
        for (const Step& s : steps) {
            for (const auto& [end, endName] : Ends) {
                SCOPED_TRACE(std::string(k.Name) + ": " + s.Name + ", " + endName);
                Open(k.Type, k.Old);
                ASSERT_TRUE(grid->EditMode());
                if (s.ChangeBefore) k.Change(*grid, h);
                if (s.Write) k.Write(*grid, k.New);
                h.ProcessMessages();
                if (s.Write) EXPECT_EQ(Utf8(k.Shown(*grid)), Utf8(k.New)) << "the editor shows the program's text";
                if (s.ChangeAfter) k.Change(*grid, h);
                const String shown = k.Shown(*grid);
                const String base = s.Write ? k.New : k.Old;
                Finish(end);
                if (end == End::Escape) {
                    EXPECT_EQ(Utf8(Cell()), Utf8(base));
                    EXPECT_TRUE(validated.empty());
                } else {
                    EXPECT_EQ(Utf8(Cell()), Utf8(shown)) << "what the editor showed is committed";
                    // Only what the user changed is judged and marks the grid modified.
                    const bool changed = shown != base;
                    EXPECT_EQ(validated, changed ? std::vector<std::string>{Utf8(shown)} : std::vector<std::string>{});
                    EXPECT_EQ(grid->Modified, changed);
                }
                grid->SetFocus();
                h.ProcessMessages();
            }
        }
    }
}

// Days since 1899-12-30 of 2024-06-29.
constexpr double Day2024_06_29 = 45472;

// An editor kind that reads a value of its own from the cell: the text it commits after the
// user's change, what it shows, and how the cell's text is read back.
struct LoadingKind {
    const char* Name;
    TEditorType Type;
    const char16_t* Old;
    const char16_t* New;
    // What the user does in the editor (none: the editor's value is not the user's to change),
    // and the text it commits then, whatever it showed before.
    std::function<void(TEditTestGrid&, THarness&)> Change;
    const char16_t* Changed;
    // The editor's value as the user sees it (none: it cannot show the program's text).
    std::function<String(TEditTestGrid&)> Shown;
    // The text the cell holds for a committed value; none: the value itself.
    std::function<String(const String&)> Read = {};
    // An editor that Enter and another control's focus leave open (a document's): how its edit
    // ends otherwise than by Escape.
    std::function<void(TEditTestGrid&)> Leave = {};
};

// The user's typing over the whole value of the open drop-down editor.
std::function<void(TEditTestGrid&, THarness&)> TypeOver(TEditorType Type, const String& Text)
{
    return [Type, Text](TEditTestGrid& G, THarness& H) {
        dynamic_cast<TExtCustomDropDown&>(G.ExistingDropDownEditor(Type)->Control()).SelectAll();
        H.Type(Text);
    };
}

std::function<String(TEditTestGrid&)> DropDownText(TEditorType Type)
{
    return [Type](TEditTestGrid& G) { return G.ExistingDropDownEditor(Type)->Control().Text(); };
}

// The editors that read a value of their own from the cell, the program writing the cell under
// them: each loads the write as its opening loads the cell, so that Enter and the focus leaving
// keep the program's text, a change the user makes afterwards is what commits, and Escape gives
// the program's text back.
TEST_F(ProgramWriteTest, EditorsWithAValueOfTheirOwnTakeTheProgramsWrite)
{
    const KeepFormatSettings keepFormats;
    FormatSettings.ShortDateFormat = u"dd/MM/yyyy";
    FormatSettings.DateSeparator = u'/';
    FormatSettings.DecimalSeparator = u'.';
    TExtStringGrid::StartUp();
    const TScopeExit shutDown([] { TExtStringGrid::ShutDown(); });
    auto* link = new TPlainEditLink(form);
    link->EndsOnExit = true;
    grid->EditLink = link;
    ListItems();
    const auto pickerText = [](TEditTestGrid& G) { return G.DatePicker()->DisplayText(); };
    const LoadingKind kinds[] = {
        {"date picker", edDateEdit, u"05/03/2024", u"20/07/2025",
         [](TEditTestGrid& G, THarness&) { G.DatePicker()->SetDate(Day2024_06_29); }, u"29/06/2024", pickerText},
        // The picker offers the present day for a text that is no date: the text stays unless the
        // user sets a day.
        {"date picker given a text that is no date", edDateEdit, u"05/03/2024", u"soon",
         [](TEditTestGrid& G, THarness&) { G.DatePicker()->SetDate(Day2024_06_29); }, u"29/06/2024", nullptr},
        {"time picker", edTimeEdit, u"10:30:15", u"11:45:00",
         [](TEditTestGrid& G, THarness&) { G.DatePicker()->SetTime(0.5); }, u"12:00:00", pickerText},
        {"date-and-time picker", edDateTimeEdit, u"05/03/2024 10:00", u"20/07/2025 11:45",
         [](TEditTestGrid& G, THarness&) { G.DateAndTimePicker()->SetDateTime(Day2024_06_29 + 0.5); },
         u"29/06/2024 12:00",
         [](TEditTestGrid& G) {
             return FormatDateTime(FormatSettings.ShortDateFormat + u" " + FormatSettings.ShortTimeFormat,
                                   G.DateAndTimePicker()->DateTime());
         }},
        {"rich-text editor", edRichEdit, u"old", u"new",
         [](TEditTestGrid& G, THarness& H) {
             G.InplaceRichEditor()->SelectAll();
             H.Type(u"typed");
         },
         u"typed", [](TEditTestGrid& G) { return G.InplaceRichEditor()->Text(); },
         [](const String& Cell) { return RichCellPlainText(Cell); }, [](TEditTestGrid& G) { G.SetFocus(); }},
        {"calculator", edCalculatorDropDown, u"1.00", u"2.50", TypeOver(edCalculatorDropDown, u"7"), u"7.00",
         DropDownText(edCalculatorDropDown)},
        {"time drop-down", edTimePickerDropDown, u"10:30:15", u"11:45:00", TypeOver(edTimePickerDropDown, u"113000"),
         u"11:30:00", DropDownText(edTimePickerDropDown)},
        {"memo", edMemoDropDown, u"old", u"new", TypeOver(edMemoDropDown, u"typed"), u"typed\r\n",
         [](TEditTestGrid& G) { return Trim(G.ExistingDropDownEditor(edMemoDropDown)->Control().Text()); }},
        {"track bar", edTrackbarDropDown, u"4", u"7", TypeOver(edTrackbarDropDown, u"5"), u"5",
         DropDownText(edTrackbarDropDown)},
        {"grid drop-down", edGridDropDown, u"Apple", u"Cherry", TypeOver(edGridDropDown, u"Banana"), u"Banana",
         DropDownText(edGridDropDown)},
        {"editor link", edCustom, u"old", u"new",
         [](TEditTestGrid& G, THarness&) { dynamic_cast<TPlainEditLink&>(*G.EditLink).Edit->SetText(u"typed"); },
         u"typed", [](TEditTestGrid& G) { return G.EditLink->GetEditorValue(); }},
        {"check box", edCheckBox, u"old", u"new", nullptr, nullptr,
         [](TEditTestGrid& G) { return G.CheckEditor()->Caption(); }},
        // The list cannot show a text none of its items is: its unchanged commit keeps the text.
        {"pick list given a text it does not hold", edComboList, u"Alpha", u"Zeta",
         [](TEditTestGrid& G, THarness&) { G.Combobox()->SetItemIndex(2); }, u"Gamma", nullptr},
    };
    const Step steps[] = {
        {"the program writes", false, true, false},
        {"the program writes, then the user changes", false, true, true},
        {"the user changes, then the program writes", true, true, false},
    };
    for (const LoadingKind& k : kinds) {
        const auto read = [&k](const String& Cell) { return Utf8(k.Read ? k.Read(Cell) : Cell); };
        for (const Step& s : steps) {
            if ((s.ChangeBefore || s.ChangeAfter) && !k.Change) continue;
            for (const auto& [end, endName] : Ends) {
                const bool left = k.Leave && end != End::Escape;
                if (left && end == End::FocusLoss) continue;
                SCOPED_TRACE(std::string(k.Name) + ": " + s.Name + ", " +
                             (left ? "the grid taking the focus" : endName));
                Open(k.Type, k.Old);
                ASSERT_TRUE(grid->EditMode());
                if (s.ChangeBefore) k.Change(*grid, h);
                grid->SetCellEx(3, 1, k.New);
                h.ProcessMessages();
                if (k.Shown) EXPECT_EQ(Utf8(k.Shown(*grid)), Utf8(k.New)) << "the editor shows the program's text";
                if (s.ChangeAfter) k.Change(*grid, h);
                h.ProcessMessages();
                if (left) {
                    k.Leave(*grid);
                    h.ProcessMessages();
                    EXPECT_FALSE(grid->EditMode());
                } else {
                    Finish(end);
                }
                const String committed = s.ChangeAfter && end != End::Escape ? k.Changed : k.New;
                EXPECT_EQ(read(Cell()), read(committed));
                if (!k.Read) {
                    // Only what the user changed is judged and marks the grid modified.
                    const bool changed = committed != String(k.New);
                    EXPECT_EQ(validated,
                              changed ? std::vector<std::string>{Utf8(committed)} : std::vector<std::string>{});
                    EXPECT_EQ(grid->Modified, changed);
                }
                grid->SetFocus();
                h.ProcessMessages();
            }
        }
    }
}

// The pickers whose value is a colour or an image of the cell rather than its text, the program
// writing that value while the picker is open on it: the picker shows the program's value, so that
// Enter and the focus leaving keep it (the colour picker naming it as the cell's text), a choice
// the user makes afterwards is what commits, and Escape leaves the program's value. The program's
// write is no choice of the user's: it fires no selection event.
TEST_F(ProgramWriteTest, PickersWhoseValueIsACellPropertyTakeTheProgramsWrite)
{
    TCustomImageList* images = SquareImages(form, 4);
    grid->GridImages = images;
    Integer selections = 0;
    grid->OnColorSelect = [&](TObject*, Integer, Integer, TColor, const String&) { ++selections; };
    grid->OnImageSelect = [&](TObject*, Integer, Integer, Integer) { ++selections; };
    TGridColorDropDown& colour = *GridEditors::ColorPickerDropDown(*grid);
    TGridImageDropDown& image = *GridEditors::ImagePickerDropDown(*grid);
    const auto colourShown = [&](TEditTestGrid&) { return Integer(colour.SelectedColor()); };
    const auto imageShown = [&](TEditTestGrid&) { return image.ImageIndex(); };
    const auto chooseColour = [&](TEditTestGrid&) { colour.SetSelectedColor(clLime); };
    const auto chooseImage = [&](TEditTestGrid&) { image.SetImageIndex(0); };
    // The colour picker's commit names the colour as the cell's text; the picture-list picker
    // leaves the text; the data-image picker's text is the image's number.
    const auto colourName = [&](TEditTestGrid&) { return colour.SelectedColorText(); };
    const auto textKept = [&](TEditTestGrid& G) { return G.GetCellEx(3, 1); };
    struct PropertyKind {
        const char* Name;
        TEditorType Type;
        const char16_t* Text;
        std::function<void(TEditTestGrid&)> Prepare;
        std::function<void(TEditTestGrid&)> Write;
        std::function<Integer(TEditTestGrid&)> Stored;
        Integer Old, New;
        std::function<Integer(TEditTestGrid&)> Shown;
        std::function<void(TEditTestGrid&)> Choose;
        std::function<String(TEditTestGrid&)> CommittedText;
    };
    const auto cellColour = [](TEditTestGrid& G) { return Integer(G.GetColors(3, 1)); };
    const auto shapeColour = [](TEditTestGrid& G) { return Integer(G.GetShapeColor(3, 1)); };
    // The shape's colour once the cell has one, else the cell's.
    const auto shapeOrCellColour = [](TEditTestGrid& G) {
        const TColor shape = G.GetShapeColor(3, 1);
        return Integer(shape != clNone ? shape : G.GetColors(3, 1));
    };
    const auto pictureIndex = [](TEditTestGrid& G) { return G.GetImageIdx(3, 1); };
    const PropertyKind kinds[] = {
        {"colour picker, SetColors", edColorPickerDropDown, u"note",
         [](TEditTestGrid& G) { G.SetColors(3, 1, clRed); }, [](TEditTestGrid& G) { G.SetColors(3, 1, clBlue); },
         cellColour, Integer(clRed), Integer(clBlue), colourShown, chooseColour, colourName},
        {"colour picker, SetRowColor", edColorPickerDropDown, u"note",
         [](TEditTestGrid& G) { G.SetColors(3, 1, clRed); }, [](TEditTestGrid& G) { G.SetRowColor(1, clBlue); },
         cellColour, Integer(clRed), Integer(clBlue), colourShown, chooseColour, colourName},
        {"colour picker over a shape, SetShapeColor", edColorPickerDropDown, u"note",
         [](TEditTestGrid& G) { G.AddShape(3, 1, csRectangle, clRed, clBlack, haCenter, vaCenter); },
         [](TEditTestGrid& G) { G.SetShapeColor(3, 1, clBlue); }, shapeColour, Integer(clRed), Integer(clBlue),
         colourShown, chooseColour, colourName},
        // A shape given to the cell brings its own colour, which the picker edits from then on.
        {"colour picker, AddShape", edColorPickerDropDown, u"note",
         [](TEditTestGrid& G) { G.SetColors(3, 1, clRed); },
         [](TEditTestGrid& G) { G.AddShape(3, 1, csRectangle, clBlue, clBlack, haCenter, vaCenter); },
         shapeOrCellColour, Integer(clRed), Integer(clBlue), colourShown, chooseColour, colourName},
        {"image picker, SetImageIdx", edImagePickerDropDown, u"note",
         [](TEditTestGrid& G) { G.AddImageIdx(3, 1, 1, haLeft, vaTop); },
         [](TEditTestGrid& G) { G.SetImageIdx(3, 1, 3); }, pictureIndex, 1, 3, imageShown, chooseImage, textKept},
        {"image picker, AddImageIdx", edImagePickerDropDown, u"note",
         [](TEditTestGrid& G) { G.AddImageIdx(3, 1, 1, haLeft, vaTop); },
         [](TEditTestGrid& G) { G.AddImageIdx(3, 1, 3, haLeft, vaTop); }, pictureIndex, 1, 3, imageShown, chooseImage,
         textKept},
        // The data image's number is the cell's text: the write reaches the picker as a text.
        {"image picker over a data image, SetCellEx", edImagePickerDropDown, u"1",
         [](TEditTestGrid& G) { G.AddDataImage(3, 1, 1, haLeft, vaTop); },
         [](TEditTestGrid& G) { G.SetCellEx(3, 1, u"3"); },
         [](TEditTestGrid& G) { return StrToInt(G.GetCellEx(3, 1)); }, 1, 3, imageShown, chooseImage,
         [&](TEditTestGrid&) { return IntToStr(image.ImageIndex()); }},
    };
    const Step steps[] = {
        {"the program writes", false, true, false},
        {"the program writes, then the user chooses", false, true, true},
        {"the user chooses, then the program writes", true, true, false},
        // Enter keeps the cell's text under the picture-list picker as the focus leaving does.
        {"the user chooses", true, false, false},
    };
    for (const PropertyKind& k : kinds) {
        for (const Step& s : steps) {
            for (const auto& [end, endName] : Ends) {
                SCOPED_TRACE(std::string(k.Name) + ": " + s.Name + ", " + endName);
                grid->RemoveCellGraphic(3, 1);
                grid->SetColors(3, 1, clNone);
                k.Prepare(*grid);
                Open(k.Type, k.Text);
                ASSERT_TRUE(grid->EditMode());
                ASSERT_EQ(k.Shown(*grid), k.Old) << "the picker opens on the cell's value";
                if (s.ChangeBefore) k.Choose(*grid);
                if (s.Write) {
                    const Integer chosenBefore = selections;
                    k.Write(*grid);
                    h.ProcessMessages();
                    EXPECT_EQ(selections, chosenBefore) << "the program's write reported as the user's choice";
                    EXPECT_EQ(k.Shown(*grid), k.New) << "the picker shows the program's value";
                }
                if (s.ChangeAfter) k.Choose(*grid);
                const Integer shown = k.Shown(*grid);
                const String text = Cell();
                const String committedText = k.CommittedText(*grid);
                Finish(end);
                if (end == End::Escape) {
                    EXPECT_EQ(k.Stored(*grid), s.Write ? k.New : k.Old);
                    EXPECT_EQ(Utf8(Cell()), Utf8(text));
                } else {
                    EXPECT_EQ(k.Stored(*grid), shown) << "what the picker showed is committed";
                    EXPECT_EQ(Utf8(Cell()), Utf8(committedText));
                }
                grid->SetFocus();
                h.ProcessMessages();
            }
        }
    }
}

// The image picker's value is an image, not the caption of its item: Enter validates the text the
// cell takes, the data image's number; a picture-list cell keeps its own text, so nothing is
// validated.
TEST_F(ProgramWriteTest, TheImagePickerValidatesTheTextTheCellTakes)
{
    grid->GridImages = SquareImages(form, 4);
    TGridImageDropDown& image = *GridEditors::ImagePickerDropDown(*grid);
    struct Case {
        const char* Name;
        const char16_t* Text;
        std::function<void()> Prepare;
        const char* Committed;
        std::vector<std::string> Validated;
    };
    const Case cases[] = {
        {"a data image", u"1", [&] { grid->AddDataImage(3, 1, 1, haLeft, vaTop); }, "2", {"2"}},
        {"a picture-list image", u"note", [&] { grid->AddImageIdx(3, 1, 1, haLeft, vaTop); }, "note", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->RemoveCellGraphic(3, 1);
        c.Prepare();
        Open(edImagePickerDropDown, c.Text);
        ASSERT_TRUE(grid->EditMode());
        image.SetImageIndex(2);
        Finish(End::Enter);
        EXPECT_EQ(Utf8(Cell()), c.Committed);
        EXPECT_EQ(validated, c.Validated);
        grid->SetFocus();
        h.ProcessMessages();
    }
}

// A pick list the program gave a text none of its items is shows no choice; the user choosing an
// item afterwards, even the one it showed before, chooses what the cell takes.
TEST_F(ProgramWriteTest, APickListShowsNoChoiceForATextItDoesNotHoldUntilTheUserChooses)
{
    ListItems();
    const std::pair<const char*, std::function<void()>> choices[] = {
        {"the wheel", [this] { h.Wheel(grid->Combobox(), -1); }},
        {"the item shown before", [this] { grid->Combobox()->SetItemIndex(1); }},
    };
    for (const auto& [choiceName, choose] : choices) {
        for (const auto& [end, endName] : Ends) {
            SCOPED_TRACE(std::string(choiceName) + ", " + endName);
            Open(edComboList, u"Beta");
            grid->SetCellEx(3, 1, u"Zeta");
            EXPECT_EQ(grid->Combobox()->ItemIndex(), -1);
            EXPECT_EQ(Utf8(grid->Combobox()->Text()), "");
            choose();
            h.ProcessMessages();
            const String chosen = grid->Combobox()->Text();
            ASSERT_NE(grid->Combobox()->ItemIndex(), -1);
            Finish(end);
            if (end == End::Escape) {
                EXPECT_EQ(Utf8(Cell()), "Zeta");
                EXPECT_TRUE(validated.empty());
            } else {
                EXPECT_EQ(Utf8(Cell()), Utf8(chosen));
                EXPECT_EQ(validated, std::vector<std::string>{Utf8(chosen)});
            }
            grid->SetFocus();
            h.ProcessMessages();
        }
    }
}

// A hidden column before the edited one moves the cell's column in the store away from the one it
// shows in: the text editor shows what the program wrote there all the same, and Enter keeps it.
TEST_F(ProgramWriteTest, TheTextEditorPastAHiddenColumnShowsTheProgramsWrite)
{
    grid->HideColumn(1);
    type = edNormal;
    grid->SetCellEx(3, 1, u"old");
    grid->FocusCell(grid->DisplColIndex(3), 1);
    h.ProcessMessages();
    h.Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    grid->SetCellEx(3, 1, u"new");
    EXPECT_EQ(Utf8(Editor()->Text()), "new");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 1)), "new");
    EXPECT_TRUE(validated.empty());
}

}  // namespace
}  // namespace gw::test
