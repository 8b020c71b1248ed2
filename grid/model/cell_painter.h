// The string grid's cell face and its painter: a cell as a value - every look, colour, text,
// glyph and graphic it shows, read from the grid once - and the free functions that paint such a
// value on any canvas, in the painter's fixed order, without a grid.
#pragma once

#include "grid/foundation/base_grid.h"
#include "grid/foundation/cell_button_faces.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/progress_drawing.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/check_box_place.h"
#include "grid/model/grid_look.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/ui/scroll_bar_layout.h"

#include <functional>
#include <memory>
#include <optional>

namespace gw {

class TBitmap;
class TPen;
class TCanvas;
class TCustomImageList;
class TExtStringGrid;
class THTMLPictureCache;
class TPictureContainer;
class TStrings;
enum TControlStyle : uint8_t;
enum TCellNodeType : uint8_t;

// The sides of a cell's own border.
enum TCellBorder : uint8_t { cbTop = 1u << 0, cbLeft = 1u << 1, cbRight = 1u << 2, cbBottom = 1u << 3 };
using TCellBorders = uint8_t;

// A glyph of the program's resources, loaded at its first use and kept; nullptr without one.
const TBitmap* GridGlyph(StringView Name);

// The part of Bitmap, placed with its top-left at At, that falls into R.
void DrawBackgroundBitmap(TCanvas& C, TBitmap& Bitmap, TPoint At, const TRect& R);
// R covered with copies of Bitmap row by row from one pixel left of and above its top-left, the
// first tile starting at Offset inside the bitmap, every tile cut at R's right and bottom edges.
void TileBackgroundBitmap(TCanvas& C, TBitmap& Bitmap, TPoint Offset, const TRect& R);

// Right to left, where a drawing that must not show mirror-image goes on a canvas in
// right-to-left orientation (see UnmirroredRect).
struct TFaceMirror {
    bool RightToLeft = false;
    // The grid is right to left on a canvas that is not: R moves left by OffsetX instead.
    bool NoRTLOrientation = false;
    Integer OffsetX = 0;
};
// On a canvas in right-to-left orientation R's mirror image across its width; with
// NoRTLOrientation R moved left by OffsetX; else R.
TRect UnmirroredRect(const TCanvas& Canvas, const TFaceMirror& Mirror, const TRect& R);

// The check box of a cell in a control style, as DrawCheckGlyph draws it.
struct TCheckGlyphLook {
    TControlStyle Style{};
    Integer Size = 15;
    TColor Color = clNone;  // the bevel style's tick
    TBitmap* CheckedGlyph = nullptr;
    TBitmap* UnCheckedGlyph = nullptr;
    // The disabled look is never shown.
    bool AlwaysEnabled = false;
    TFaceMirror Mirror;
};
void DrawCheckGlyph(TCanvas& Canvas, const TCheckGlyphLook& Look, const TRect& R, bool Checked, bool Enabled,
                    bool Grayed);

// Radio items, as DrawRadioGlyph draws them.
struct TRadioGlyphLook {
    Integer Size = 15;
    TColor Color = clNone;  // the bevel style's dot
    TBitmap* OnGlyph = nullptr;
    TBitmap* OffGlyph = nullptr;
    bool AlwaysEnabled = false;
    // The style the grid's controls take (a flat radio is 2 pixels larger).
    TControlStyle ControlStyle{};
    // A selected cell's captions take this colour when ShowSelection.
    bool ShowSelection = true;
    TColor SelectionTextColor = clNone;
    // With Checked -1 the item whose caption is this text is checked.
    String CellText;
};
// Count radio items with their captions (Items), the item Checked (0-based; -1: the one whose
// caption is the cell's text) drawn checked, at Scale, stacked upward when Upward.
void DrawRadioGlyph(TCanvas& Canvas, const TRadioGlyphLook& Look, const TRect& R, Integer Count, Integer Checked,
                    bool Horizontal, bool Disabled, TStrings* Items, bool Selected, TControlStyle Style, double Scale,
                    bool Upward);
// The square DrawRadioGlyph draws one radio button without caption in when handed R.
TRect LoneRadioSquare(const TRadioGlyphLook& Look, const TRect& R);

// The sort indicator of a header cell.
struct TSortIndicator {
    // Numbered by the column's place in the sort index list (Index, 0-based; -1: not listed).
    bool IndexShow = false;
    Integer Index = -1;
    bool Descending = false;
    TColor IndexColor = clNone;
    TBitmap* IndexUpGlyph = nullptr;
    TBitmap* IndexDownGlyph = nullptr;
    // The single sort column's glyphs and the fixed colour the brush is left in after them.
    TBitmap* UpGlyph = nullptr;
    TBitmap* DownGlyph = nullptr;
    TColor FixedColor = clNone;
    // Right to left the indicator stands at the mirror image of its centre.
    bool RightToLeft = false;
};
void DrawSortIndicator(TCanvas& Canvas, const TSortIndicator& Sort, Integer Y, Integer X);

// A node's expand or contract glyph and its stubs of tree lines.
struct TNodeGlyph {
    TCellNodeType Type{};
    bool Collapsed = false;
    Integer Indent = 0;  // the node indent
    Integer OwnIndent = 0;  // the row's own indent
    // The stubs to the branch above and to the children below (ShowTree on a data row).
    bool Stubs = false;
    TColor TreeColor = clNone;
    Integer NextIndent = 0;  // the next row's indent, 0 for none
    bool BranchAbove = false;  // the row above is indented as far
    // The colour around the glyph: the canvas brush's, this when that is clNone, the selection
    // colour when Selected.
    TColor Background = clNone;
    bool Selected = false;
    TColor SelectionColor = clNone;
    TColor BoxColor = clNone;  // the box's fill
    TColor NodeColor = clNone;  // the flat box's lines
    TBitmap* ExpandGlyph = nullptr;
    TBitmap* ContractGlyph = nullptr;
};
void DrawNodeGlyph(TCanvas& Canvas, const TNodeGlyph& Node, TRect R);

// The tree lines of a row in column 0.
struct TTreeLines {
    TColor Color = clNone;
    Integer Indent = 0;
    Integer RowIndent = 0;
    Integer Level = 0;  // the row's node level
    Integer NextLevel = 0;  // the next row's, 0 for none
    Integer SpanType = 0;  // 0 a node row, 1 the block ends in this row, 2 it goes on below
    bool LastRow = false;
    bool Full = false;  // the branch line runs to the cell's right edge
};

// A cell's gradient background or picture, where the grid's background shows in it.
struct TFaceBackground {
    // The picture, placed at At, or tiled from Offset inside it (each cell continuing the plane).
    TBitmap* Bitmap = nullptr;
    bool Tile = false;
    TPoint At{};
    TPoint Offset{};
    // The gradient across the grid's Extent, from Color to ColorTo.
    bool Gradient = false;
    bool Horizontal = false;
    TColor Color = clNone;
    TColor ColorTo = clNone;
    Integer Extent = 0;
};

// The gradient header look of a fixed cell.
struct TFixedFill {
    enum TKind : uint8_t {
        None,
        Gradient,  // a plain gradient
        Mirror,  // a mirror gradient in the colours given
        BrushMirror,  // a mirror gradient from the brush's colour
    };
    TKind Kind = None;
    // The hover looks reach a pixel lower.
    bool Taller = false;
    TColor Color = clNone;
    TColor ColorTo = clNone;
    TColor MirrorColor = clNone;
    TColor MirrorColorTo = clNone;
    TColor Border = clNone;
    bool SideLinesOnly = false;
};

// The raised or classic edges of a fixed cell.
struct TFixedEdges {
    TGridLook Look = glClassic;
    TColor Dark = clNone;
    bool HorzLine = false;
    bool VertLine = false;
};

// The grey frame a flat grid draws around a fixed right column's cell, just outside its body,
// along the sides the fixed cells' line options ask for.
struct TFixedRightLines {
    bool HorzLines = false;
    bool VertLines = false;
};

// A cell's own borders. Their handlers are handed the painter's own pen, so they are asked as
// the borders are drawn: the sides (the pen set for them), then each side's pen, which starts
// as that pen.
struct TFaceBorders {
    std::function<void(TPen& Pen, TCellBorders& Sides)> Sides;
    std::function<void(TPen& Left, TPen& Top, TPen& Right, TPen& Bottom)> SidePens;
    // The grid lines the borders keep clear of.
    bool VertLines = false;
    bool HorzLines = false;
};

// The selection rectangle's pieces in a cell of it, and its resize handle.
struct TSelectionFrame {
    bool Left = false, Top = false, Right = false, Bottom = false;
    TColor Color = clNone;
    // The handle, to the cell's outer corner (measured as the cell is painted).
    bool Resizer = false;
    TRect Cell{};
};

// A cell's own vertical scroll bar at its right edge.
struct TFaceScrollBar {
    TScrollBarLayout Layout{};
    Integer Width = 0;
    Integer Height = 0;
    Integer Position = 0;
};

// The buttons shown in every cell that has them.
struct TAlwaysButtons {
    bool Combo = false;
    bool Spin = false;
    TCellButtonLook Look = TCellButtonLook::Classic;
    TCellButtonState State = TCellButtonState::Normal;
    TColorTones Tones;
    HWND Wnd = 0;
};

// Mark-up text's settings.
struct TFaceMarkup {
    bool BlinkOn = true;
    bool HoverMode = false;
    Integer HoverAnchor = -1;
    THTMLPictureCache* PictureCache = nullptr;
    TPictureContainer* PictureContainer = nullptr;
    Byte BiDiMode = 0;
};

// The cell graphic and what drawing it reads.
struct TFaceGraphic {
    // The cell's record (the grid notes where a painted button went in it).
    TCellGraphic* Graphic = nullptr;
    // Its room beside the text and where it goes.
    Integer Width = 0;
    Integer Height = 0;
    TCellHAlign HAlign = haLeft;
    TCellVAlign VAlign = vaTop;
    // The cell may be edited (controls draw disabled otherwise).
    bool Enabled = true;
    // Check boxes and radio buttons: the placement (its Area set when drawn), the state.
    TCheckBoxPlacement Check{};
    bool Checked = false;
    bool Grayed = false;
    TCheckGlyphLook CheckLook;
    TRadioGlyphLook RadioLook;
    TControlStyle ControlStyle{};
    // Buttons: hot under the pointer, never drawn disabled, their look.
    bool Hot = false;
    bool ButtonAlwaysEnabled = false;
    TCellButtonLook ButtonLook = TCellButtonLook::Classic;
    TColorTones Tones;
    HWND Wnd = 0;
    // The cell's value for progress bars, ratings and value images (0 for a text that is none).
    double Value = 0;
    Integer IntValue = 0;
    // Progress, range and comment looks.
    Integer MarginX = 0;
    Integer MarginY = 0;
    TColor ProgressBorderColor = clNone;
    TColor CommentColor = clNone;
    TColor GridColor = clNone;
    TProgressLook XPLook;
    // Image lists and the raw text (rotated text).
    TCustomImageList* Images = nullptr;
    String RawText;
    // The node glyph, and an interface painter's host.
    TNodeGlyph Node;
    TExtStringGrid* Host = nullptr;
};

using TFaceDraw = std::function<void(TCanvas& Canvas, const TRect& R)>;

// One cell as the painter shows it. The rectangles are measured as the cell is painted (from
// the edge the columns start at).
struct TCellFace {
    Integer Col = 0;
    Integer Row = 0;
    Integer RealCol = 0;
    TRect Rect{};
    TGridDrawState State = 0;
    Integer GridLineWidth = 1;

    // The brush and font, and the look (gradient, alignment, word wrap).
    TColor BrushColor = clWindow;
    TBrushStyle BrushStyle = bsSolid;
    std::shared_ptr<TFont> Font = std::make_shared<TFont>();
    TCellLook Look;

    // The fixed cells' looks: fixed, the fill and edges of their look, the list-view box.
    bool FixedCell = false;
    TFixedFill FixedFill;
    std::optional<TFixedEdges> FixedEdges;
    std::optional<TFixedRightLines> FixedRightLines;
    bool ListViewBox = false;
    // The row indicator in front (nullptr: none), the modified mark (clNone: none).
    TBitmap* RowIndicator = nullptr;
    TVAlignment IndicatorAlign = vtaTop;
    TColor ModifiedColor = clNone;
    std::optional<TFaceScrollBar> ScrollBar;
    std::optional<TAlwaysButtons> Buttons;
    TFaceDraw CustomBackground;

    // The body: unless only custom drawing is wanted, the selection's colours over the brush
    // and font (or the saved ones back), the filter glyph, the background, the selection frame,
    // then the text.
    bool DefaultBody = true;
    enum TBodyColours : uint8_t { bcKeep, bcSelection, bcSaved };
    TBodyColours BodyColours = bcKeep;
    TColor SelectionBrush = clNone;
    TColor SelectionFont = clNone;
    TColor URLColor = clNone;
    bool FilterGlyph = false;
    const TBitmap* FilterBitmap = nullptr;
    TColor FilterKey = clNone;
    TFaceBackground Background;
    std::optional<TSelectionFrame> SelectionFrame;
    bool TextInset = false;

    // The text: as shown (formatted, masked, a link's protocol stripped, its first line), its
    // kind, flags and place.
    bool DrawText = true;
    String Text;
    TCellTextKind TextKind = ctkPlain;
    Cardinal TextFlags = 0;
    bool Url = false;
    TPoint Offset{2, 2};
    bool OffsetTopLeftOnly = false;
    Integer TextIndent = 0;
    std::optional<TSortIndicator> Sort;
    bool SortBesideText = false;
    TFaceMarkup Markup;
    TFaceDraw RichText;
    bool UnfocusedSelection = false;
    TFaceMirror Mirror;

    // The borders, the tree lines, the graphic, the owner's drawing and the focus rectangle.
    TFaceBorders Borders;
    std::optional<TTreeLines> Tree;
    std::optional<TFaceGraphic> Graphic;
    TFaceDraw OwnerDraw;
    TFaceDraw CustomDraw;
    bool FocusRect = false;
};

// What painting a face found out: where a button graphic went, relative to the cell.
struct TPaintedFace {
    std::optional<TPoint> ButtonOffset;
};

// Paints the face's body over what the base grid painted for the cell.
TPaintedFace DrawCellFace(TCanvas& Canvas, const TCellFace& Face);

}  // namespace gw
