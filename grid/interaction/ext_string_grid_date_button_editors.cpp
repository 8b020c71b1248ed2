// TExtStringGrid: opening and committing the date, time, date-and-time, button-edit, unit and
// button editors, the editors made with the grid or on first use.
#include "grid/foundation/mouse_actions.h"
#include "grid/interaction/ext_rich_edit.h"
#include "grid/interaction/grid_button.h"
#include "grid/interaction/grid_date_pickers.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/model/editor_tones.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The cell's rectangle less its grid lines.
TRect EditorBounds(const TRect& Cell) { return Rect(Cell.Left, Cell.Top, Cell.Right - 1, Cell.Bottom - 1); }

// The control is hidden before it gets its parent, so it does not flash up over the grid at its
// default place. The parent set here is also how Conceal later finds the grid to hand the focus
// back to.
template <class T>
T* MakeHidden(TExtStringGrid* Grid)
{
    auto* control = new T(Grid);
    control->SetVisible(false);
    control->SetParent(Grid);
    return control;
}

// A date as the date editor opens it: the current date and time for an empty or unreadable
// text, kept one day inside a set MaxDate and MinDate. A host's own reading of the text starts
// from the current date and time and is taken as it is.
TDateTime OpeningDate(const String& Text, TDateTime MinDate, TDateTime MaxDate,
                      const std::function<void(TObject*, const String&, TDateTime&)>& CustomStrToDate, TObject* Sender)
{
    if (CustomStrToDate) {
        TDateTime custom = Now();
        CustomStrToDate(Sender, Text, custom);
        return custom;
    }
    TDateTime value = 0;
    // This return comes before the limits are applied, so the present moment may lie outside them;
    // LoadDatePicker passes the result through ShowWithinRange.
    if (Text.empty() || !TryStrToDateTime(Text, value)) return Now();
    // A limit of 0 counts as not set. With a MaxDate of the 10th, a text naming the 15th opens on
    // the 9th; with a MinDate of the 10th, a text naming the 5th opens on the 11th.
    if (MaxDate != 0 && MaxDate < value) value = MaxDate - 1;
    if (MinDate != 0 && MinDate >= value) value = MinDate + 1;
    return value;
}

void Place(TWinControl& Control, const TRect& R)
{
    Control.SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// Enabling and showing come first because CanFocus is false for a hidden or disabled control, and
// the editor would open without the focus.
void ShowFocused(TWinControl& Control, TColor Colour)
{
    Control.SetEnabled(true);
    Control.SetVisible(true);
    Control.SetColor(Colour);
    if (Control.CanFocus()) Control.SetFocus();
}

// A hidden editor that had the focus gives it back to its grid, not to the form's next control.
void Conceal(TWinControl& Control)
{
    TWinControl* grid = Control.Parent();
    // The focus is moved while the editor is still visible and enabled. Once it is hidden, the
    // form would already have picked another control and Focused would no longer tell that the
    // editor had it.
    if (Control.Focused() && grid && grid->CanFocus()) grid->SetFocus();
    Control.SetEnabled(false);
    Control.SetVisible(false);
}

}  // namespace

// The edit-with-button editors and the cell button are made on first use, like the pickers.
TGridEditBtn* TExtStringGrid::ButtonEditor()
{
    if (EditBtn) return EditBtn;
    EditBtn = MakeHidden<TGridEditBtn>(this);
    ToneNewEditor(*EditBtn, FTones, IsDesigning());
    return EditBtn;
}

TGridUnitEditBtn* TExtStringGrid::UnitButtonEditor()
{
    if (UnitEditBtn) return UnitEditBtn;
    UnitEditBtn = MakeHidden<TGridUnitEditBtn>(this);
    // The relay is attached once, at creation, so reopening the editor does not attach it again.
    // It holds a bare pointer to the grid, so the editor must not outlive the grid.
    UnitEditBtn->OnUnitChanged = [this](TObject* Sender, const String& AUnit) { UnitChangedRelay(Sender, AUnit); };
    return UnitEditBtn;
}

TGridButton* TExtStringGrid::CellButton()
{
    if (GridButton) return GridButton;
    GridButton = MakeHidden<TGridButton>(this);
    GridButton->OnClick = [this](TObject* Sender) { GridButtonClick(Sender); };
    return GridButton;
}

// Each pointer is cleared after its delete, because the accessors take a non-null pointer as a
// live editor. Cleared, it makes the next use create a new one, and a date commit with no picker
// returns early.
void TExtStringGrid::FreeButtonEditors()
{
    delete EditDate;
    EditDate = nullptr;
    delete EditDateTime;
    EditDateTime = nullptr;
    delete InplaceRichEdit;
    InplaceRichEdit = nullptr;
    delete HiddenRichEdit;
    HiddenRichEdit = nullptr;
    delete EditBtn;
    EditBtn = nullptr;
    delete UnitEditBtn;
    UnitEditBtn = nullptr;
    delete GridButton;
    GridButton = nullptr;
}

TGridDatePicker* TExtStringGrid::DatePicker()
{
    if (EditDate) return EditDate;
    EditDate = MakeHidden<TGridDatePicker>(this);
    EditDate->OnChange = [this](TObject* Sender) { DateEditorChange(Sender); };
    EditDate->OnDropDown = [this](TObject* Sender) { DateEditorDropDown(Sender); };
    EditDate->OnCloseUp = [this](TObject* Sender) { DateEditorCloseUp(Sender); };
    ToneNewEditor(*EditDate, FTones, IsDesigning());
    return EditDate;
}

TGridDateTimePicker* TExtStringGrid::DateAndTimePicker()
{
    if (EditDateTime) return EditDateTime;
    EditDateTime = MakeHidden<TGridDateTimePicker>(this);
    EditDateTime->OnChange = [this](TObject* Sender) { DateAndTimeEditorChange(Sender); };
    return EditDateTime;
}

// The result tells whether the editor type belongs to this group, not whether an editor appeared:
// a date type returns true even when the date editors are not available.
bool TExtStringGrid::OpenDateButtonOrRichEditor(Integer ACol, Integer ARow)
{
    const TRect cell = EditorBounds(CellRect(ACol, ARow));
    TBrush brush;
    TFont font;
    TCellLook look;
    TGridDrawState state = 0;
    GetVisualProperties(ACol, ARow, state, false, false, true, brush, font, look);
    // The editor takes the background the cell is drawn with. The font read along with it goes
    // only to the edit link.
    const TColor colour = brush.Color();
    switch (m_edit.EditControl) {
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn: OpenEditBtn(ACol, ARow, cell, colour); return true;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: OpenUnitEditBtn(ACol, ARow, cell, colour); return true;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        // Edit mode is set even if no picker can be opened. CommitDatePicker clears it again
        // before its own availability check, so the grid does not stay in edit mode.
        m_edit.FEditMode = true;
        if (DateEditorsAvailable()) OpenDatePicker(ACol, ARow, cell, colour);
        return true;
    case edDateTimeEdit:
        m_edit.FEditMode = true;
        if (DateEditorsAvailable()) OpenDateTimePicker(ACol, ARow, cell, colour);
        return true;
    case edButton: OpenGridButton(ACol, ARow, cell); return true;
    case edRichEdit: OpenRichEditor(ACol, ARow, cell, colour); return true;
    case edCustom:
        // The edit link gets the whole cell rectangle, grid lines included, unlike the built-in
        // editors, which get the trimmed one.
        if (EditLink) OpenEditLink(ACol, ARow, CellRect(ACol, ARow), colour, font);
        return true;
    default: return false;
    }
}

void TExtStringGrid::PostStartChar(TWinControl& Editor)
{
    // The character that started the edit is posted, not sent, so the editor handles it after the
    // opening has finished and its text is loaded. A value of 0 means there is no character to
    // pass on.
    if (m_edit.FStartEditChar != 0) PostMessage(Editor.Handle(), WM_CHAR, WPARAM(m_edit.FStartEditChar), 0);
    m_edit.EditCtrl = &Editor;
}

void TExtStringGrid::OpenEditBtn(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour)
{
    m_edit.FEditMode = true;
    TGridEditBtn& edit = *ButtonEditor();
    edit.ReCreate();
    // The same control serves one edit after another. An Escaped state left from the last edit
    // would make the commit write back the cached text and drop what the user typed.
    edit.ResetEscaped();
    edit.SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left, edit.Height());
    edit.SetText(GetEditText(ACol, ARow));
    edit.SetMaxLength(GetEditLimit());
    ShowFocused(edit, Colour);
    edit.SetHeight(Cell.Bottom - Cell.Top);
    // The mask is asked by the displayed column, as the text editor asks it.
    edit.SetEditMask(m_edit.EditControl == edMaskEditBtn ? GetEditMask(ACol, ARow) : String());
    PostStartChar(edit);
}

void TExtStringGrid::OpenUnitEditBtn(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour)
{
    m_edit.FEditMode = true;
    TGridUnitEditBtn& edit = *UnitButtonEditor();
    edit.ReCreate();
    edit.ResetEscaped();
    edit.SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left, edit.Height());
    edit.SetMaxLength(GetEditLimit());
    const String text = GetEditText(ACol, ARow);
    // The value is loaded before the host is asked for editor properties, so that the comparison
    // below can tell whether the host changed the text or unit.
    edit.LoadValue(text);
    DoGetEditorProp(RealColIndex(ACol), ARow);
    // The host may give the cell's units only now: the text is split by them, unless the host
    // has set the editor's text or unit itself.
    if (edit.TextAndUnit() == text) edit.LoadValue(text);
    ShowFocused(edit, Colour);
    edit.SetHeight(Cell.Bottom - Cell.Top);
    PostStartChar(edit);
}

void TExtStringGrid::OpenDatePicker(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour)
{
    TGridDatePicker& picker = *DatePicker();
    picker.ReCreate();
    picker.ResetEscaped();
    const bool time = m_edit.EditControl == edTimeEdit;
    // One picker serves the date, up-down and time types, so its kind is set at each opening;
    // otherwise it would keep that of the previous cell.
    picker.SetKind(time ? dtkTime : dtkDate);
    if (!time) picker.SetDateMode(m_edit.EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
    LoadDatePicker(ACol, ARow);
    DoGetEditorProp(RealColIndex(ACol), ARow);
    Place(picker, Cell);
    ShowFocused(picker, Colour);
    // A time edit ends here, with no calendar to drop and no starting character posted. EditCtrl
    // is set by hand because PostStartChar, which records it for the date types, is not reached.
    if (time) {
        m_edit.EditCtrl = &picker;
        return;
    }
    // F4 is the picker's own key for dropping its calendar. Perform handles it at once, so the
    // calendar is open before the posted starting character arrives.
    if (m_mouseActions->DirectDateDrop) picker.Perform(WM_KEYDOWN, VK_F4, 0);
    PostStartChar(picker);
}

void TExtStringGrid::LoadDatePicker(Integer ACol, Integer ARow)
{
    TGridDatePicker& picker = *DatePicker();
    const String text = GetEditText(ACol, ARow);
    const bool time = m_edit.EditControl == edTimeEdit;
    // A value set checks the box, as the platform's own picker does; an unchecked value of an
    // earlier edit does not carry over.
    picker.SetChecked(true);
    if (time) {
        TDateTime value = 0;
        const bool read = TryStrToTime(text, value);
        // The time comes from the text and the day from the picker: with the picker on 5 May 08:00
        // and the text 14:30, it shows 5 May 14:30.
        const bool shown = ShowWithinRange(picker, ComposeDateTime(picker.DateTime(), read ? value : Now()));
        // An empty cell takes the time offered, as an empty date cell takes the day.
        m_edit.FPickerTextUnread = (!read && !Trim(text).empty()) || !shown;
        // The opening value is read back from the picker, since the commit compares it with what
        // the picker then reports, not with the value that was asked for.
        m_edit.FPickerOpening = picker.Time();
    } else {
        const TDateTime day = OpeningDate(text, picker.MinDate(), picker.MaxDate(), OnCustomStrToDate, this);
        // Here the day comes from the text and the time of day stays the picker's: 3 June loaded
        // over 5 May 08:00 gives 3 June 08:00.
        const bool shown = ShowWithinRange(picker, ComposeDateTime(day, picker.DateTime()));
        // The program's own reading of the text decides the day; without it a text that is no
        // date shows the present day, which the cell takes only when the user sets a day.
        TDateTime read = 0;
        m_edit.FPickerTextUnread = (!OnCustomStrToDate && !Trim(text).empty() && !TryStrToDateTime(text, read)) || !shown;
        m_edit.FPickerOpening = picker.Date();
    }
}

void TExtStringGrid::OpenDateTimePicker(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour)
{
    TGridDateTimePicker& picker = *DateAndTimePicker();
    picker.ReCreate();
    picker.ResetEscaped();
    picker.SetKind(dkDateTime);
    LoadDateTimePicker(ACol, ARow);
    picker.SetBorderStyle(bsNone);
    // The picker is not squeezed below its own height: one 21 high stays 21 over a cell 17 high
    // and grows to 40 over a cell 40 high.
    picker.SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left, std::max(picker.Height(), Cell.Bottom - Cell.Top));
    DoGetEditorProp(RealColIndex(ACol), ARow);
    ShowFocused(picker, Colour);
}

void TExtStringGrid::LoadDateTimePicker(Integer ACol, Integer ARow)
{
    TGridDateTimePicker& picker = *DateAndTimePicker();
    TDateTime value = 0;
    const String text = GetEditText(ACol, ARow);
    const bool read = TryStrToDateTime(text, value);
    if (!read) value = Now();
    // This keeps the value as read from the cell, or the present moment, before the picker's range
    // can alter it.
    m_edit.FOriginalDateTime = value;
    picker.SetChecked(true);
    const bool shown = ShowWithinRange(picker, value);
    m_edit.FPickerTextUnread = (!read && !Trim(text).empty()) || !shown;
    m_edit.FPickerOpening = picker.DateTime();
}

void TExtStringGrid::OpenGridButton(Integer ACol, Integer ARow, const TRect& Cell)
{
    m_edit.FEditMode = true;
    TGridButton& button = *CellButton();
    button.ReCreate();
    // The button covers the grid lines that EditorBounds took off, and one pixel more on the left
    // and top. A cell from 10 to 74 arrives as 10 to 73; the button starts at 9 and is 65 wide, so
    // it ends at 74.
    button.SetBounds(Cell.Left - 1, Cell.Top - 1, Cell.Right - Cell.Left + 2, Cell.Bottom - Cell.Top + 2);
    button.SetCaption(GetEditText(ACol, ARow));
    button.SetVisible(true);
    button.SetEnabled(true);
    if (button.CanFocus()) button.SetFocus();
}

bool TExtStringGrid::CommitDateButtonOrRichEditor()
{
    switch (m_edit.EditControl) {
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
        if (m_edit.FEditMode) {
            // Edit mode is cleared before the write, so a commit reached again from within the
            // write, or called a second time, writes nothing.
            m_edit.FEditMode = false;
            TGridEditBtn& edit = *ButtonEditor();
            WriteEditedCell(edit.Escaped() ? m_edit.FCellCache : edit.Text());
            Conceal(edit);
        }
        return true;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: {
        TGridUnitEditBtn& edit = *UnitButtonEditor();
        // LoadValue split the cell's text into value and unit; TextAndUnit gives both back as one
        // text. After Esc the cached text is written instead.
        WriteEditedCell(edit.Escaped() ? m_edit.FCellCache : edit.TextAndUnit());
        Conceal(edit);
        m_edit.FEditMode = false;
        return true;
    }
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: CommitDatePicker(); return true;
    case edDateTimeEdit: CommitDateTimePicker(); return true;
    case edButton:
        // A button holds no value to write back, so closing it just hides it and ends the edit.
        Conceal(*CellButton());
        m_edit.FEditMode = false;
        return true;
    case edRichEdit: CommitRichEditor(); return true;
    case edCustom: CommitEditLink(); return true;
    default: return false;
    }
}

void TExtStringGrid::CommitDatePicker()
{
    m_edit.FEditMode = false;
    // The field is tested directly, as DatePicker() would create a picker merely to close it.
    if (!DateEditorsAvailable() || !EditDate) return;
    TGridDatePicker& picker = *EditDate;
    // The text stays empty when a date picker's box is unchecked, so clearing the box empties the
    // cell. The time type does not look at the box.
    String text;
    if (picker.Escaped())
        text = m_edit.FCellCache;
    else if (m_edit.EditControl == edTimeEdit)
        text = PickerEditorText(picker.Time(), picker.DisplayText());
    else if (picker.Checked())
        text = PickerEditorText(picker.Date(), picker.DisplayText());
    WriteEditedCell(text);
    Conceal(picker);
    // The drop-down calendar is a control of its own, which hiding the picker does not cover.
    if (TMonthCalendar* calendar = picker.Calendar()) calendar->SetVisible(false);
}

String TExtStringGrid::PickerEditorText(TDateTime Shown, const String& ShownText) const
{
    // A cell reading "soon" opens on the present day. Closed with that day untouched, it keeps
    // "soon"; with another day picked, it takes the picker's text. A text that was read and fitted
    // the range comes back as the picker shows it, even if unchanged.
    return m_edit.FPickerTextUnread && Shown == m_edit.FPickerOpening ? m_edit.FCellCache : ShownText;
}

void TExtStringGrid::CommitDateTimePicker()
{
    m_edit.FEditMode = false;
    if (!DateEditorsAvailable() || !EditDateTime) return;
    TGridDateTimePicker& picker = *EditDateTime;
    WriteEditedCell(picker.Escaped() ? m_edit.FCellCache : DateTimePickerText());
    Conceal(picker);
}

String TExtStringGrid::DateTimePickerText() const
{
    // EditDateTime must exist here; CommitDateTimePicker checks it before calling.
    TGridDateTimePicker& picker = *EditDateTime;
    // An unchecked box means no date, and the cell becomes empty.
    if (!picker.Checked()) return String();
    return PickerEditorText(
        picker.DateTime(),
        FormatDateTime(FormatSettings.ShortDateFormat + u" " + FormatSettings.ShortTimeFormat, picker.DateTime()));
}

}  // namespace gw
