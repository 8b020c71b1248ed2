// TTableWindow: the frame every exchange-table window stands on. A window declares its look,
// columns, texts and file; the frame builds the title, the six row buttons and the grids (one, or
// one per page), applies the texts, fills the grids from the file at every showing, checks and
// saves on OK and runs the row buttons and the grid conveniences on the page shown.
#pragma once

#include "core/lang_form.h"
#include "core/table_file.h"
#include "grid/foundation/editor_types.h"
#include "platform/runtime/string_list.h"
#include "platform/xml/xml_document.h"
#include "tables/grid_cell_table.h"
#include "tables/table_check.h"

#include <deque>
#include <vector>

namespace gw {

class TExtColumnGrid;
class TGridCombo;
class TPageControl;
class TTabSheet;
struct TProgramState;

// One column of a grid, column 0 (the row number) included.
struct TTableColumnLook {
    // Text number of the header.
    Integer Header = 0;
    Integer Width = 64;
    TColor Color = clWindow;
    // Text number of the header's hint; 0: none.
    Integer Hint = 0;
    TEditorType Editor = edNormal;
    // The items of a list editor, set at creation (a list refilled at every showing is the
    // window's own).
    std::vector<String> Items = {};
    bool Centred = false;
    // The most characters the cell editor takes, the text editor's or the editable list's; 0: no
    // limit.
    Integer Edit_Length = 0;
    // Hidden at creation; its cells are still reset, read, written, moved, copied and pasted.
    bool Hidden = false;
};

// One grid of a window: in a window of several grids, each lies on a page of its own.
struct TTableGridLook {
    // The grid's component name ("ACG_CAN_Receive").
    StringView Name = {};
    // Data rows; the grid has one more, the header row.
    Integer Rows = 0;
    std::vector<TTableColumnLook> Columns = {};
    // Text number of Delete Row's question, which the row number follows.
    Integer Delete_Question = 0;
    // Insert Row puts "Y" into column 1 (an Enable check box).
    bool Enable_Y = false;
    // A click on column 0 selects that row.
    bool Row_Select = false;
    // Cells other than the headers keep the hint the grid proposes; otherwise they show none.
    bool Keep_Grid_Hints = false;
    // Every row's height; 0: the grid's default. The header row is 22 high.
    Integer Row_Height = 0;
    // The current cell's colour; clNone: the grid's default.
    TColor Active_Cell_Color = clNone;
    // The page holding the grid (in a window of several): its component name and caption text.
    StringView Sheet = {};
    Integer Page_Caption = 0;
};

// The window: its size, texts, grids and file.
struct TTableWindowLook {
    // The window's component name ("FReceiveCAN").
    StringView Name = {};
    Integer Client_Width = 0;
    Integer Client_Height = 337;
    // Text numbers of the caption and the description line.
    Integer Caption = 0;
    Integer Description = 0;
    // Text numbers of the first of the six row buttons' captions and of the first of their hints
    // (OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row follow in order).
    Integer Button_Captions = 0;
    Integer Button_Hints = 0;
    // The file's layout: one table per grid, in the order of the grids.
    const TTableFileLayout* File = nullptr;
    // Where the program state keeps the file's path in the open configuration.
    String TProgramState::*Path = nullptr;
    std::vector<TTableGridLook> Grids = {};
};

class TTableWindow : public TLangForm {
public:
    // Builds the window from Look, which must outlive it (a window's looks are static).
    TTableWindow(TComponent* AOwner, const TTableWindowLook& Look);
    String ClassName() const override { return u"TTableWindow"; }

    // Caption, description, buttons, headers, page captions and the header hints.
    void Set_Lang() override;
    // Every row that shows data has its key (the file keeps only those rows), then the tables
    // pass the window's check; the first fault is shown in an error box otherwise, a row without
    // its key shown with its key cell focused on its page.
    bool Controllo_dati();
    // Checks and saves, then closes with mrOk. After a file that could not be read the user is
    // asked first, and the unreadable file is kept beside the new one. A refused question, a
    // failed check or a failed write keeps the window open with the edits.
    void Btn_OKClick();
    // The row buttons, on the grid of the page shown at its current row.
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // The grids, their hint lists (entry i: column i + 1 by real index) and copy flags.
    Integer Page_Count() const { return static_cast<Integer>(m_pages.size()); }
    TExtColumnGrid* Grid(Integer Page) const { return m_pages.at(static_cast<std::size_t>(Page)).Grid; }
    TTabSheet* Sheet(Integer Page) const { return m_pages.at(static_cast<std::size_t>(Page)).Sheet; }
    const TStringList& Hints(Integer Page) const { return m_pages.at(static_cast<std::size_t>(Page)).Hints; }
    bool Copy_Flag(Integer Page) const { return m_pages.at(static_cast<std::size_t>(Page)).Do_Copy; }
    // The page shown (0 in a window of one grid) and its grid.
    Integer Active_Page() const;
    TExtColumnGrid* Active_Grid() const { return Grid(Active_Page()); }
    // The last showing met a file it could not read (whole or in part).
    bool File_Unreadable() const { return m_unreadable; }

    TPanel* P_Title = nullptr;
    TLabel* L_SW_Code = nullptr;
    TLabel* L_SW_Desc = nullptr;
    TPanel* P_Button = nullptr;
    TImgButton* Btn_OK = nullptr;
    TImgButton* Btn_Cancel = nullptr;
    TImgButton* Btn_DelRow = nullptr;
    TImgButton* Btn_InsRow = nullptr;
    TImgButton* Btn_CopyRow = nullptr;
    TImgButton* Btn_PasteRow = nullptr;
    // Only in a window of several grids.
    TPageControl* PageControl1 = nullptr;
    TXMLDocument XML1;

protected:
    // The window's check of its tables (read through TGridCellTable), in the current language.
    virtual TTableCheck Check_Tables() = 0;
    // At a showing, before the reset and the reading: limits, lists refilled, row counts.
    virtual void Prepare_Show() {}
    // After a reading that raised nothing (the grids painted again), with the rows beyond each
    // grid: a grid has no place for them and OK would save the tables without them, so a warning
    // names how many each table left out (by its page caption in a window of several grids).
    virtual void Rows_Beyond_Grid(const TTableFileRead& Read);
    // That warning's first line.
    virtual String Rows_Beyond_Warning() const;
    // At the end of a showing: numbering, the page to show. The grid of the page shown then gets
    // the focus.
    virtual void After_Show() {}
    // A grid's OnDblClickCell (Page: the grid's page); fits a header's column.
    virtual void DblClickCell(Integer Page, Integer ARow, Integer ACol);

    // Refills a grid's header hints from the text table.
    void Fill_Hints(Integer Page);
    // The bounds of button k on P_Button (0 OK ... 5 Paste Row; a window's seventh is 6).
    static TRect Row_Button_Bounds(Integer K);
    const TTableWindowLook& Look() const { return m_look; }

private:
    struct TTablePage {
        const TTableGridLook* Look = nullptr;
        TExtColumnGrid* Grid = nullptr;
        TTabSheet* Sheet = nullptr;
        TStringList Hints;
        // A row was copied from this grid since the window was shown.
        bool Do_Copy = false;
    };

    void Build_Title();
    void Build_Buttons();
    void Build_Pages();
    TExtColumnGrid* Build_Grid(TWinControl* Parent, const TTableGridLook& Look, Integer Page);
    void Wire_Grid(TExtColumnGrid* Grid, Integer Page);
    void FormCreate();
    void FormShow();
    void Read_File();
    // No row shows data with a blank key; the first that does is shown and answers false.
    bool Keyed_Rows_Only();
    void Show_Keyless_Row(Integer Page, Integer Row);
    // The grids as the table-file helper reads and writes them, in page order.
    std::vector<TGridCellTable> Cell_Tables() const;
    void Grid_Hint(Integer Page, Integer ARow, Integer ACol, String& HintStr);
    void Click_Cell(Integer Page, Integer ARow, Integer ACol);
    // The column's most characters for an editable list opening on the grid of Page (ACol real, as
    // a list opening passes it).
    void Limit_Combo_Length(Integer Page, Integer ACol);
    // A letter typed into the grid's closed pick list (Sender: the list editor) chooses the first
    // item that the letters typed since the list opened begin; the list takes it no further.
    void Pick_By_Letters(TExtColumnGrid& Grid, TObject* Sender, Char& Key);
    // Chooses the first item of List that the letters typed begin; false when none does.
    bool Choose_By_Letters(TGridCombo& List) const;
    // The item a pick list opens on when the cell's text is none of its items but a number equal
    // to one of them.
    void Preset_List_Item(Integer Page, Integer ACol, Integer ARow);
    const String& File_Name() const;

    const TTableWindowLook& m_look;
    // A deque keeps every page in its place: the grids' events hold their page's index.
    std::deque<TTablePage> m_pages;
    bool m_unreadable = false;
    // The letters typed into the pick list open now.
    String m_list_letters;
};

}  // namespace gw
