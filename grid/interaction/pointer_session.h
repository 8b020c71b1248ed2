// The string grid's pointer session: what the mouse is doing from a press to its release (or a
// pan from its start to its end), as one mode with the data of that mode, the transitions between
// the modes, and the mouse capture and pan timer each mode holds.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/grids/grid_types.h"
#include "platform/ui/cursors.h"
#include "platform/ui/messages.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

namespace gw {

class TControl;
class TForm;
class TWinControl;

// What the pointer is doing. The base grid's own states (selecting, sizing, moving a column or
// row) show here as Selecting, Sizing and Moving while the base grid runs them.
enum class TPointerMode : uint8_t {
    Idle,
    Pressed,  // the left button is held on the grid, nothing more yet
    Selecting,  // the base grid selects cells (or the selection's resize handle is dragged)
    Sizing,  // the base grid sizes a column or row at its edge
    SizingFixed,  // the grid sizes a fixed column or row at its edge in any row (column)
    Moving,  // the base grid moves a column or row, the drag image following
    DraggingCells,  // a press on the selection that becomes a drag of its cells once it moves
    HeaderSelecting,  // a press on a header selects whole rows or columns, dragging on extends them
    Panning,  // the middle button started panning; a press or a key ends it
};

// What happens to the pointer session.
enum class TPointerInput : uint8_t {
    Press,  // the left button goes down on the grid
    HoldButton,  // the press holds a cell's button down until the release
    PressFixedEdge,  // the press is on a fixed column's (row's) sizing edge
    PressSelection,  // the press is on the selection, which may be dragged away
    PressHeader,  // the press is on a header that selects whole rows or columns
    PressResizer,  // the press is on the selection's resize handle
    PressMiddle,  // the middle button goes down
    BaseSelecting,  // the base grid took the press as the start of a selection
    BaseSizing,  // ... as the start of sizing a column or row
    BaseMoving,  // ... as the start of moving a column or row
    Move,
    DragStart,  // the pointer moved far enough: the drag of the cells starts (or is refused)
    SizingEnded,  // the base grid set the size the release asked for
    Release,  // the left button comes up
    Key,  // a key goes down
    Cancel,  // the session ends without finishing what it did (a handler raised)
};

// What the grid does beside changing the mode; the capture and the pan timer are the session's.
enum TPointerEffect : uint16_t {
    pfNone = 0,
    pfCapture = 1u << 0,  // the grid holds the mouse
    pfReleaseCapture = 1u << 1,
    pfStartTimer = 1u << 2,  // the pan timer runs
    pfStopTimer = 1u << 3,
    pfDrawSizingLine = 1u << 4,  // the dotted line of a fixed sizing
    pfMoveSizingLine = 1u << 5,
    pfEraseSizingLine = 1u << 6,
    pfApplySize = 1u << 7,  // the fixed column (row) takes the size at the pointer
    pfEndMoveVisuals = 1u << 8,  // the drag image and the arrows of a move go
    pfStartPanUI = 1u << 9,  // the pan cursor and indicator show, hints stop
    pfEndPanUI = 1u << 10,  // the cursor before, the hints come back, the indicator goes
    pfPasteResized = 1u << 11,  // the copied selection is pasted into the resized one
    pfRepaint = 1u << 12,
};
using TPointerEffects = uint16_t;

struct TPointerStep {
    TPointerMode Next = TPointerMode::Idle;
    TPointerEffects Effects = pfNone;
};

// The transition of a mode on an input: the next mode and what the grid does.
TPointerStep PointerTransition(TPointerMode Mode, TPointerInput Input);

// The mouse held by a control for as long as the object lives.
class TCaptureHold {
public:
    explicit TCaptureHold(TControl& AControl);
    TCaptureHold(TCaptureHold&& Other) noexcept : m_control(std::exchange(Other.m_control, nullptr)) {}
    TCaptureHold& operator=(TCaptureHold&&) = delete;
    TCaptureHold(const TCaptureHold&) = delete;
    ~TCaptureHold();

private:
    TControl* m_control;
};

// A window timer that runs for as long as the object lives.
class TTimerHold {
public:
    TTimerHold(HWND AWnd, uintptr_t AId, UINT Elapse);
    TTimerHold(TTimerHold&& Other) noexcept : m_wnd(std::exchange(Other.m_wnd, 0)), m_id(Other.m_id) {}
    TTimerHold& operator=(TTimerHold&&) = delete;
    TTimerHold(const TTimerHold&) = delete;
    ~TTimerHold();

private:
    HWND m_wnd;
    uintptr_t m_id;
};

// The data of the modes that keep any.
// Sizing a column (row) at its edge, as the base grid does it: which one and its size before.
struct TItemSizing {
    bool Columns = true;
    Integer Index = -1;
    Integer OldSize = 0;
    // The release ends it: the size the base grid sets now is the user's.
    bool Released = false;
};

// Sizing a fixed column (row) at its edge in any row (column): where its dotted line stands and
// how far from its edge the press took it.
struct TFixedSizing {
    bool Columns = true;
    Integer Index = -1;
    Integer LinePos = 0;
    Integer Offset = 0;
};

// A column (row) being moved: the one taken (-1 until the first move), where in its header cell
// the press took it, and the picture of its cells that follows the mouse (the grid's component).
struct TItemMove {
    Integer Movecell = -1;
    Integer MoveOfsX = 0;
    Integer MoveOfsY = 0;
    TForm* MoveForm = nullptr;
};

// Whole rows (columns) selected from their headers: where the drag began.
struct THeaderSelect {
    Integer Start = -1;
};

// Selecting; Resize while the selection's resize handle is dragged.
struct TSelecting {
    bool Resize = false;
};

// Panning: where it started, the cursor before it and the one showing its direction.
struct TPan {
    TPoint Origin{0, 0};
    TCursor PrevCursor = crDefault;
    Integer Cursor = 8000;
};

// The session of one grid: its mode and that mode's data, the mouse capture and the pan timer
// held while a mode needs them (released whenever the mode ends, by any path), and what the
// pointer noted on its way that outlasts the modes.
class TPointerSession {
public:
    // The timer that steps a pan, and its interval.
    static constexpr uintptr_t PanTimerIdentifier = 999;
    static constexpr UINT PanInterval = 10;

    explicit TPointerSession(TWinControl& AGrid) : m_grid(AGrid) {}
    TPointerSession(const TPointerSession&) = delete;
    TPointerSession& operator=(const TPointerSession&) = delete;

    TPointerMode Mode() const { return m_mode; }
    // Takes the transition PointerTransition gives: the mode (with fresh data when it changes),
    // the capture and the pan timer; the other effects are the grid's to carry out.
    TPointerEffects Apply(TPointerInput Input);
    // The data of the current mode; nullptr in another mode.
    template <class T>
    T* Data()
    {
        return std::get_if<T>(&m_data);
    }
    template <class T>
    const T* Data() const
    {
        return std::get_if<T>(&m_data);
    }
    bool HoldsCapture() const { return m_capture.has_value(); }
    bool TimerRunning() const { return m_timer.has_value(); }

    // The design's flags, answered by the mode.
    bool FSizingFixed() const { return FixedSizingOf(true); }
    bool FSizingFixedR() const { return FixedSizingOf(false); }
    bool FSelectionClick() const { return m_mode == TPointerMode::DraggingCells; }
    bool FMouseResize() const;
    bool wheelpan() const { return m_mode == TPointerMode::Panning; }
    bool ColSized() const { return SizingReleased(true); }
    bool Rowsized() const { return SizingReleased(false); }
    // A press is held (these stay up from a press to its release).
    bool FDoOnClick() const { return Held(); }
    bool FMouseKeepDown() const { return Held(); }
    bool FMouseDownMove() const { return Held(); }
    // The header (-1: none) a drag over the headers began at; the column (row) a move carries.
    Integer FMouseSelectStart() const;
    Integer Movecell() const;
    // The cursor number showing the pan's direction, 8000 while still or not panning.
    Integer FPanCursor() const;

    // The press (set when the left button went down): its point, which the release's click sort
    // finds its cell from again, and the selection the release reports against.
    Integer Clickposx = 0;
    Integer Clickposy = 0;
    TGridRect FPressSelection{-1, -1, -1, -1};
    // A press of disjunct row (column) selection holds the marks; a Ctrl press on a marked row
    // or column, which the release unmarks.
    bool FMouseDown = false;
    bool FDeselectState = false;
    // The release's flags: a column or row moved during it; the last double click fitted a column.
    bool ColMoveFlg = false;
    bool ColSizeFlg = false;
    bool FDblClk = false;
    // The press asks the text editor to put its caret at the pointer.
    bool LButFlg = false;
    // A mark-up BUTTON control held down, and the header's drop-down button pressed.
    bool FCtrlDown = false;
    bool FDropDownDown = false;
    // The cell whose button is held ((-1, -1): none); a fixed cell pressed as a button, drawn
    // sunken until the release.
    TPoint FPushedCellButton{-1, -1};
    bool FFixedCellPushed = false;
    TRect FPushedFixedCell{};

    // What the pointer passes over: a fixed column's (row's) sizing edge, the cell selector, the
    // fixed cell under it, the cell whose button or expand glyph it is over, the hot cell of the
    // list-view look; the header's hover look kept while its drop-down menu is open; the next
    // cursor change being the mouse-move handling's own.
    bool FSizeFixed = false;
    bool FSizeFixedR = false;
    bool FCellSelectorMode = false;
    Integer FHoverFixedX = -1;
    Integer FHoverFixedY = -1;
    TPoint FHoverButton{-1, -1};
    TPoint FHotFixedCell{-1, -1};
    bool FNoMouseLeave = false;
    bool Invokedchange = false;

private:
    bool Held() const { return m_mode != TPointerMode::Idle && m_mode != TPointerMode::Panning; }
    bool FixedSizingOf(bool Columns) const;
    bool SizingReleased(bool Columns) const;
    void EnterMode(TPointerMode Next);

    TWinControl& m_grid;
    TPointerMode m_mode = TPointerMode::Idle;
    std::variant<std::monostate, TItemSizing, TFixedSizing, TItemMove, THeaderSelect, TSelecting, TPan> m_data;
    std::optional<TCaptureHold> m_capture;
    std::optional<TTimerHold> m_timer;
};

}  // namespace gw
