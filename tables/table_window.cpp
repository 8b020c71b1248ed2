// The exchange-table windows' frame: layout, texts, reading, checking, saving and row buttons.
#include "tables/table_window.h"

#include "core/program_state.h"
#include "core/table_number.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/ui/dialogs.h"
#include "tables/grid_cell_table.h"
#include "tables/table_operations.h"
#include "tables/table_search_footer.h"

#include <array>

namespace gw {

namespace {

constexpr Integer Button_Panel_Height = 40;
constexpr Integer Button_Width = 110;
constexpr Integer Button_Height = 28;
constexpr Integer Button_Left = 16;
constexpr Integer Button_Gap = 8;
constexpr Integer Fixed_Col_Width = 40;
constexpr Integer Header_Height = 22;
constexpr Char Backspace_Char = 8;

// The six row buttons from the left, in the order of their caption and hint texts.
constexpr std::array<TImgButton * TTableWindow::*, 6> Row_Buttons = {
    &TTableWindow::Btn_OK,     &TTableWindow::Btn_Cancel,  &TTableWindow::Btn_DelRow,
    &TTableWindow::Btn_InsRow, &TTableWindow::Btn_CopyRow, &TTableWindow::Btn_PasteRow,
};
constexpr std::array<StringView, 6> Row_Button_Names = {
    u"Btn_OK", u"Btn_Cancel", u"Btn_DelRow", u"Btn_InsRow", u"Btn_CopyRow", u"Btn_PasteRow",
};

// What the error box adds when the file could not be read, and what OK then asks.
String Shown_After_Read_Error() { return u"\r\n\r\nThe window shows what could be read; " + String(Ok_Replaces_File); }

void Show_Error(const String& Text) { MessageDlg(Text, mtError, mbOK); }

}  // namespace

TTableWindow::TTableWindow(TComponent* AOwner, const TTableWindowLook& Look)
    : TLangForm(AOwner, Look.Name, Look.Client_Width, Look.Client_Height), m_look(Look)
{
    Build_Title();
    Build_Buttons();
    Build_Pages();
    OnCreate = [this](TObject*) { FormCreate(); };
    OnShow = [this](TObject*) { FormShow(); };
}

TRect TTableWindow::Row_Button_Bounds(Integer K)
{
    return Bounds(Button_Left + K * (Button_Width + Button_Gap), (Button_Panel_Height - Button_Height) / 2,
                  Button_Width, Button_Height);
}

void TTableWindow::Build_Title()
{
    Build_Table_Title(P_Title, L_SW_Code, L_SW_Desc);
    L_SW_Desc->Font()->SetStyle(fsBold);
}

void TTableWindow::Build_Buttons()
{
    P_Button = New_Button_Panel(Button_Panel_Height);
    for (std::size_t k = 0; k < Row_Buttons.size(); ++k)
        this->*Row_Buttons[k] =
            New_Img_Button(this, P_Button, Row_Button_Names[k], Row_Button_Bounds(static_cast<Integer>(k)));
    Btn_OK->SetKind(bkOK);
    Btn_OK->SetModalResult(mrNone);
    // Not a Cancel button for Escape: Escape takes back a cell's edit, and pressed once more over
    // the grid it would close the window and drop every edit of the table unsaved.
    Btn_Cancel->SetKind(bkCancel);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_OK->OnClick = [this](TObject*) { Btn_OKClick(); };
    Btn_DelRow->OnClick = [this](TObject*) { Btn_DelRowClick(); };
    Btn_InsRow->OnClick = [this](TObject*) { Btn_InsRowClick(); };
    Btn_CopyRow->OnClick = [this](TObject*) { Btn_CopyRowClick(); };
    Btn_PasteRow->OnClick = [this](TObject*) { Btn_PasteRowClick(); };
}

void TTableWindow::Build_Pages()
{
    if (m_look.Grids.size() > 1) {
        PageControl1 = new TPageControl(this);
        PageControl1->SetName(u"PageControl1");
        PageControl1->SetParent(this);
        PageControl1->SetAlign(alClient);
    }
    for (const TTableGridLook& look : m_look.Grids) {
        TTablePage& page = m_pages.emplace_back();
        page.Look = &look;
        TWinControl* parent = this;
        if (PageControl1) {
            page.Sheet = new TTabSheet(this);
            page.Sheet->SetName(String(look.Sheet));
            page.Sheet->SetPageControl(PageControl1);
            parent = page.Sheet;
        }
        page.Grid = Build_Grid(parent, look, Page_Count() - 1);
    }
    if (PageControl1) PageControl1->SetActivePageIndex(0);
}

TExtColumnGrid* TTableWindow::Build_Grid(TWinControl* Parent, const TTableGridLook& Look, Integer Page)
{
    auto* grid = new TExtColumnGrid(this);
    grid->SetName(String(Look.Name));
    grid->SetParent(Parent);
    grid->SetAlign(alClient);
    const auto cols = static_cast<Integer>(Look.Columns.size());
    grid->SetColCount(cols);
    grid->SetRowCount(Look.Rows + 1);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goColSizing |
                     goEditing);
    grid->SetScrollBars(ssBoth);
    grid->SetShowHint(true);
    if (Look.Row_Height > 0) grid->SetDefaultRowHeight(Look.Row_Height);
    grid->SetRowHeights(0, Header_Height);
    if (Look.Active_Cell_Color != clNone) grid->SetActiveCellColor(Look.Active_Cell_Color);
    for (Integer c = 0; c < cols; ++c) {
        const TTableColumnLook& look = Look.Columns[static_cast<std::size_t>(c)];
        TGridColumnItem* item = grid->Columns()->Items(c);
        item->SetWidth(c == 0 ? Fixed_Col_Width : look.Width);
        item->SetColor(look.Color);
        item->SetEditor(look.Editor);
        if (look.Centred) item->SetAlignment(taCenter);
        item->EditLength = look.Edit_Length;
        for (const String& text : look.Items) item->ComboItems()->Add(text);
    }
    // Hidden from the right, so that each real index still names its own column.
    for (Integer c = cols - 1; c > 0; --c)
        if (Look.Columns[static_cast<std::size_t>(c)].Hidden) grid->HideColumn(c);
    Set_Search_Footer_Texts(*grid);
    Wire_Grid(grid, Page);
    return grid;
}

void TTableWindow::Wire_Grid(TExtColumnGrid* Grid, Integer Page)
{
    Grid->OnDblClickCell = [this, Page](TObject*, Integer ARow, Integer ACol) { DblClickCell(Page, ARow, ACol); };
    Grid->OnGridHint = [this, Page](TObject*, Integer ARow, Integer ACol, String& HintStr) {
        Grid_Hint(Page, ARow, ACol, HintStr);
    };
    Grid->OnKeyPress = [this, Grid](TObject* Sender, Char& Key) {
        Pick_By_Letters(*Grid, Sender, Key);
        Grid_Enter_Next(*Grid, Key);
    };
    Grid->OnClickCell = [this, Page](TObject*, Integer ARow, Integer ACol) { Click_Cell(Page, ARow, ACol); };
    // A list opening passes its real column (the text editor passes its shown one, where neither
    // handler has anything to do: a list sets both again as it opens).
    Grid->OnGetEditorProp = [this, Page](TObject*, Integer ACol, Integer ARow) {
        m_list_letters.clear();
        Limit_Combo_Length(Page, ACol);
        Preset_List_Item(Page, ACol, ARow);
    };
}

void TTableWindow::Limit_Combo_Length(Integer Page, Integer ACol)
{
    // The editable list takes its length from one setting of the grid's, not from the column as
    // the text editor does: set it to the column about to be edited (0, no limit, for the others).
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Page));
    const auto col = static_cast<std::size_t>(ACol);
    const std::vector<TTableColumnLook>& columns = page.Look->Columns;
    page.Grid->MaxComboLength = col < columns.size() ? columns[col].Edit_Length : 0;
}

void TTableWindow::Pick_By_Letters(TExtColumnGrid& Grid, TObject* Sender, Char& Key)
{
    // The letters typed since the list opened spell the item, the first that begins with them in
    // list order: "5" is 5 whatever the cell held, and the letters of one cell never run on into
    // the next cell's. The list's own letter search does as much, but forgets the letters after a
    // pause and takes none back: a number in a Position or Byte cell is typed here at any pace and
    // corrected with Backspace, as in a text cell.
    TGridCombo* list = Grid.Combobox();
    // An open list is the user's to step through: it keeps the item it opened on for Escape.
    if (Sender != list || list->Style() != csDropDownList || list->DroppedDown()) return;
    if (Key == Backspace_Char && !m_list_letters.empty()) {
        // Takes the last letter back: the letters left choose again.
        m_list_letters.pop_back();
        Key = 0;
        if (!m_list_letters.empty()) Choose_By_Letters(*list);
        return;
    }
    if (Key < u' ') return;
    m_list_letters.push_back(Key);
    Key = 0;
    // A letter that no item goes on with is not kept: the next one may.
    if (!Choose_By_Letters(*list)) m_list_letters.pop_back();
}

bool TTableWindow::Choose_By_Letters(TGridCombo& List) const
{
    const TStrings& items = *List.Items();
    for (Integer i = 0; i < items.Count(); ++i) {
        if (!StartsText(m_list_letters, items.Get(i))) continue;
        List.SetItemIndex(i);
        return true;
    }
    return false;
}

void TTableWindow::Preset_List_Item(Integer Page, Integer ACol, Integer ARow)
{
    // A pick list opened on a text none of its items is opens on its first item, and closing it
    // writes that item: a number the file or the user wrote another way than the list ("0x10"
    // for its "16") would become another number by F2 and Enter. The list opens on the item of
    // the same value instead. The grid keeps a preset for every later list: each edit sets its own.
    TExtColumnGrid& grid = *m_pages.at(static_cast<std::size_t>(Page)).Grid;
    grid.SetComboSelection(-1);
    if (ACol < 0 || ACol >= grid.Columns()->Count()) return;
    const TGridColumnItem& column = *grid.Columns()->Items(ACol);
    const TStrings& items = *column.ComboItems();
    const String text = grid.GetCellEx(ACol, ARow);
    Integer value = 0;
    if (column.Editor() != edComboList || items.IndexOf(text) >= 0 || !Try_Table_Number(text, value)) return;
    for (Integer i = 0; i < items.Count(); ++i) {
        Integer item = 0;
        if (Try_Table_Number(items.Get(i), item) && item == value) {
            grid.SetComboSelection(i);
            return;
        }
    }
}

void TTableWindow::FormCreate()
{
    L_SW_Code->SetCaption(ProgramState.SW_Code);
    SetClientSize(m_look.Client_Width, m_look.Client_Height);
    Set_Lang();
}

void TTableWindow::Set_Lang()
{
    SetCaption(Lang(m_look.Caption));
    L_SW_Desc->SetCaption(Lang(m_look.Description));
    for (std::size_t k = 0; k < Row_Buttons.size(); ++k) {
        TImgButton* button = this->*Row_Buttons[k];
        button->SetCaption(Lang(m_look.Button_Captions + static_cast<Integer>(k)));
        button->Hint = Lang(m_look.Button_Hints + static_cast<Integer>(k));
    }
    for (Integer p = 0; p < Page_Count(); ++p) {
        const TTablePage& page = m_pages[static_cast<std::size_t>(p)];
        const std::vector<TTableColumnLook>& columns = page.Look->Columns;
        for (std::size_t c = 0; c < columns.size(); ++c)
            page.Grid->Columns()->Items(static_cast<Integer>(c))->SetHeader(Lang(columns[c].Header));
        Fill_Hints(p);
        if (page.Sheet) page.Sheet->SetCaption(Lang(page.Look->Page_Caption));
    }
}

void TTableWindow::Fill_Hints(Integer Page)
{
    TTablePage& page = m_pages.at(static_cast<std::size_t>(Page));
    const std::vector<TTableColumnLook>& columns = page.Look->Columns;
    page.Hints.Clear();
    for (std::size_t c = 1; c < columns.size(); ++c) page.Hints.Add(columns[c].Hint ? Lang(columns[c].Hint) : String());
}

Integer TTableWindow::Active_Page() const
{
    const Integer page = PageControl1 ? PageControl1->ActivePageIndex() : 0;
    return page < 0 ? 0 : page;
}

const String& TTableWindow::File_Name() const { return ProgramState.*m_look.Path; }

void TTableWindow::FormShow()
{
    Prepare_Show();
    Read_File();
    for (TTablePage& page : m_pages) page.Do_Copy = false;
    After_Show();
    // The table has the keyboard from the start: typing fills a cell, and Enter is the grid's,
    // not OK's (which would check and save the table the moment the window opens).
    if (TExtColumnGrid* grid = Active_Grid(); grid->CanFocus()) SetActiveControl(grid);
}

std::vector<TGridCellTable> TTableWindow::Cell_Tables() const
{
    std::vector<TGridCellTable> cells;
    for (const TTablePage& page : m_pages) cells.emplace_back(*page.Grid);
    return cells;
}

void TTableWindow::Read_File()
{
    m_unreadable = false;
    std::vector<TGridCellTable> cells = Cell_Tables();
    std::vector<TCellTable*> tables;
    for (TGridCellTable& cell : cells) tables.push_back(&cell);
    String error;
    TTableFileRead read;
    {
        // The reset and every row read are painted once, when the locks end (before any box).
        for (const TTablePage& page : m_pages) page.Grid->BeginUpdate();
        const TScopeExit unlock([this] {
            for (const TTablePage& page : m_pages) page.Grid->EndUpdate();
        });
        try {
            read = Read_Table_File(XML1, File_Name(), *m_look.File, tables);
        } catch (const Exception& E) {
            m_unreadable = true;
            error = E.Message();
        }
    }
    if (m_unreadable)
        Show_Error(error + Shown_After_Read_Error());
    else
        Rows_Beyond_Grid(read);
}

String TTableWindow::Rows_Beyond_Warning() const
{
    // The language files have no text for it: it stands in English in every language.
    return u"Warning!! The file holds more rows than the table has: they are not shown, and OK saves only the "
           u"rows shown. Rows not shown:";
}

void TTableWindow::Rows_Beyond_Grid(const TTableFileRead& Read)
{
    String lost;
    for (std::size_t t = 0; t < Read.Rows_Beyond.size() && t < m_look.Grids.size(); ++t) {
        if (Read.Rows_Beyond[t] <= 0) continue;
        lost.append(u"\r\n");
        if (const Integer caption = m_look.Grids[t].Page_Caption; caption > 0) lost.append(Lang(caption)).append(u": ");
        lost.append(IntToStr(Read.Rows_Beyond[t]));
    }
    if (!lost.empty()) MessageDlg(Rows_Beyond_Warning() + lost, mtWarning, mbOK);
}

bool TTableWindow::Keyed_Rows_Only()
{
    for (Integer p = 0; p < Page_Count(); ++p) {
        TExtColumnGrid& grid = *Grid(p);
        const TTableLayout& table = m_look.File->Tables.at(static_cast<std::size_t>(p));
        const TGridCellTable cells(grid);
        for (Integer row = 1; row < grid.RowCount(); ++row) {
            if (Table_Row_Kept(cells, table, row) || !Row_Shows_Data(grid, row)) continue;
            Show_Keyless_Row(p, row);
            return false;
        }
    }
    return true;
}

void TTableWindow::Show_Keyless_Row(Integer Page, Integer Row)
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Page));
    const Integer key = m_look.File->Tables.at(static_cast<std::size_t>(Page)).KeyColumn;
    if (PageControl1) PageControl1->SetActivePageIndex(Page);
    page.Grid->FocusCell(page.Grid->MapRealToDisplCol(key), Row);
    const String title = Lang(page.Look->Columns.at(static_cast<std::size_t>(key)).Header);
    Show_Error(u"Row " + IntToStr(Row) + u" has no " + title + u": fill it in or clear the row.");
}

bool TTableWindow::Controllo_dati()
{
    // The file keeps only rows with a key: a row filled in without one would vanish unsaid.
    if (!Keyed_Rows_Only()) return false;
    const TTableCheck check = Check_Tables();
    if (!check.Passed) Show_Error(check.Message);
    return check.Passed;
}

void TTableWindow::Btn_OKClick()
{
    if (!Controllo_dati()) return;
    if (m_unreadable && MessageDlg(Unreadable_Replace_Question(File_Name()), mtConfirmation, mbYesNo) != mrYes) return;
    const std::vector<TGridCellTable> cells = Cell_Tables();
    std::vector<const TCellTable*> tables;
    for (const TGridCellTable& cell : cells) tables.push_back(&cell);
    // A file that could not be written is no success: the window stays open with the edits.
    try {
        if (m_unreadable) Keep_Unreadable_File(File_Name());
        Write_Table_File(XML1, File_Name(), *m_look.File, tables);
    } catch (const Exception& E) {
        Show_Error(E.Message());
        return;
    }
    m_unreadable = false;
    ModalResult = mrOk;
}

void TTableWindow::Btn_DelRowClick()
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Active_Page()));
    const Integer row = page.Grid->GetRowEx();
    if (MessageDlg(Lang(page.Look->Delete_Question) + IntToStr(row), mtConfirmation, mbYesNo) == mrYes)
        Grid_Del_Row(*page.Grid, row);
}

void TTableWindow::Btn_InsRowClick()
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Active_Page()));
    TExtColumnGrid& grid = *page.Grid;
    // Inserting pushes the last row off the table: a filled one is not dropped without asking.
    const Integer last = grid.RowCount() - 1;
    if (Row_Used(grid, last) &&
        MessageDlg(u"The last row (" + IntToStr(last) + u") is not empty: inserting a row deletes it.\n\n"
                   u"Insert the row anyway?", mtConfirmation, mbYesNo) != mrYes)
        return;
    Grid_Ins_Row(grid, grid.GetRowEx(), page.Look->Enable_Y);
}

void TTableWindow::Btn_CopyRowClick()
{
    const Integer shown = Active_Page();
    TExtColumnGrid* grid = Grid(shown);
    Grid_Copy_Row(*grid, grid->GetRowEx());
    // The row clipboard holds this grid's row now: no other grid may paste it.
    for (Integer p = 0; p < Page_Count(); ++p) m_pages[static_cast<std::size_t>(p)].Do_Copy = p == shown;
}

void TTableWindow::Btn_PasteRowClick()
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Active_Page()));
    Grid_Paste_Row(*page.Grid, page.Grid->GetRowEx(), page.Do_Copy);
}

void TTableWindow::DblClickCell(Integer Page, Integer ARow, Integer ACol)
{
    Grid_DblClick_Size(*Grid(Page), ARow, ACol);
}

void TTableWindow::Grid_Hint(Integer Page, Integer ARow, Integer ACol, String& HintStr)
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Page));
    // The grid reports the column shown; the hints go by real column.
    const Integer c = page.Grid->RealColIndex(ACol);
    if (ARow == 0 && c >= 1 && c <= page.Hints.Count())
        HintStr = page.Hints.Strings(c - 1);
    else if (!page.Look->Keep_Grid_Hints)
        HintStr.clear();
}

void TTableWindow::Click_Cell(Integer Page, Integer ARow, Integer ACol)
{
    const TTablePage& page = m_pages.at(static_cast<std::size_t>(Page));
    if (page.Look->Row_Select && ACol == 0 && ARow >= page.Grid->FixedRows()) page.Grid->SelectRows(ARow, 1);
}

}  // namespace gw
