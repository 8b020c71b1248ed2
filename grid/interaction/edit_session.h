// The string grid's edit session: the state of one edit of a cell from its opening to its
// commit - the cell and its text when the edit began, the editor open on it and the guards the
// life cycle sets while it opens, validates and closes.
#pragma once

#include "grid/foundation/editor_types.h"
#include "platform/graphics/geometry.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/types.h"

namespace gw {

class TEditLink;
class TWinControl;

struct TEditSession {
    // The snapshot a committed text is compared with: the cell (displayed column), its text and
    // the grid's modified flag when it was taken.
    void Snapshot(Integer ACol, Integer ARow, const String& Text)
    {
        FOldCol = ACol;
        FOldRow = ARow;
        FOldCellText = Text;
        FOldCellTextWide = Text;
        FOldModifiedValue = FModified;
    }

    Integer FOldCol = -1;
    Integer FOldRow = -1;
    String FOldCellText;
    String FOldCellTextWide;
    bool FModified = false;
    bool FOldModifiedValue = false;
    // The text of the current cell when its editor opened, given back by an editor's Escape,
    // and the text a validation judges.
    String FCellCache;
    String FNewCellText;
    // The text the editor works on, and the value a date editor opened with.
    String FEditText;
    TDateTime FOriginalDateTime = 0;
    // A date or time editor opened over a text that is no date or time, showing this value
    // instead: committed unchanged, it gives the cell its text back rather than a value the user
    // never chose.
    bool FPickerTextUnread = false;
    TDateTime FPickerOpening = 0;
    // The program wrote a pick list's cell a text none of its items is: the list shows no choice,
    // and committed so, it gives the cell that text rather than the choice it showed before.
    bool FPickListTextUnheld = false;

    // The editor: its kind, the control when a special one is open (nullptr for the text
    // editor), the character that opened it.
    TEditorType EditControl = edNormal;
    TWinControl* EditCtrl = nullptr;
    // The editor link an edCustom edit opened through: the one that commits it, whichever link
    // the grid's EditLink names by then (a host may set another one while the edit opens).
    TEditLink* OpenLink = nullptr;
    Char FStartEditChar = 0;
    // An edit is open and not validated yet; the grid is in edit mode; a special editor is open
    // and active; the text editor's changes are written through as typed.
    bool FEditing = false;
    bool FEditMode = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    bool FShowEditProcess = false;
    // Set by an editor's Escape: the commit stores the text the cell had when the edit began.
    bool FEditCancelled = false;
    // The edit itself writes its cell (its text typed through, given back, or put back by
    // Escape): a write made otherwise while the edit is open is the program's.
    bool EditorWriting = false;

    // The guards of the life cycle: a validation runs; the last validation of an editor link
    // passed; the editor's own writes are not reported as changes; a commit keeps the focus
    // from leaving and returning; the grid was entered; the current-cell change hook is off; a
    // move selects a cell whatever OnSelectCell says; an editor link's pop-up gave the focus
    // back (that one focus gain is not the user's); the next cell move does not advance.
    bool FValidating = false;
    bool FLastValidation = true;
    // How many values a validation refused: a step that ends the edit tells a refusal by it.
    Integer Refusals = 0;
    bool FNoEditChange = false;
    bool FBlockKill = false;
    bool FBlockFocus = false;
    bool FEntered = false;
    bool FDisableChange = false;
    bool FForceSel = false;
    // goEditing is being switched on for a cell a move is about to make current: no editor opens
    // over the cell still current, which is left at once (and may be one not to be edited).
    bool EditingSwitchedAhead = false;
    // A move is telling the host the row it reaches, before that row is current: an editor asked
    // for meanwhile opens once the move is over (posted), on the cell the move reached.
    bool ReportingMove = false;
    bool ShowAfterMove = false;
    bool InvokedFocusChange = false;
    bool FNoAutoAdvance = false;
    // Rows at or above the snapshot's row, or columns at or before its column, moved, came or
    // went while a validation ran (its handler changed them): the validated cell is no longer
    // where the snapshot says.
    bool CellMovedUnderValidation = false;

    // Moving between cells while editing: the edit moved the current cell, the cell may not be
    // edited so goEditing is off for it, and the advance's origin and step count.
    bool FEditChange = false;
    bool FEditDisable = false;
    Integer FAECol = -1;
    Integer FAERow = -1;
    Integer FAdvanceSteps = 0;

    // A mark-up control edited inline: its ID, its type and cell, and whether its editor is open.
    String FCtrlID;
    String FCtrlType;
    TPoint FCtrlXY{-1, -1};
    bool FCtrlEditing = false;
};

}  // namespace gw
