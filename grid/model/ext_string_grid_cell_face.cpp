// TExtStringGrid: the cell face - every read of the grid a cell's painting needs (its visual
// properties, selection colours, graphic, URL colour, sort indicator, filter glyph, node indent,
// merged extent, borders, the looks of its fixed cells) gathered into one value, which the free
// painter draws; and the painting hook that does both.
#include "grid/foundation/colour_arithmetic.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/background.h"
#include "grid/model/cell_node.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/cell_painter.h"
#include "grid/model/check_box_place.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/filter_drop_down.h"
#include "grid/model/progress_appearance.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_settings.h"
#include "platform/controls/scroll_bar.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"

#include <algorithm>

namespace gw {

namespace {

// The fixed-cell looks whose header the grid paints itself, as a gradient.
bool PaintsGradientHeader(TGridLook L)
{
    // For the other looks FixedFillFace returns at once and the face keeps its default fill.
    return L == glZEQ || L == glXP || L == glVista || L == glWin7 || L == glOffice2007;
}

// Anything but right or centre counts as left. DT_LEFT is zero in Win32, so left alignment adds no
// bit to the flags.
Cardinal HorizontalFlag(TAlignment HA)
{
    if (HA == taRightJustify) return DT_RIGHT;
    if (HA == taCenter) return DT_CENTER;
    return DT_LEFT;
}

// DT_TOP is zero as well. Win32 honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
Cardinal VerticalFlag(TVAlignment VA)
{
    if (VA == vtaCenter) return DT_VCENTER;
    if (VA == vtaBottom) return DT_BOTTOM;
    return DT_TOP;
}

// The types CheckFace prepares. ctRadio is not among them: GraphicDrawingFace gives it its radio
// look directly.
bool IsCheckType(TCellType T)
{
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
        T == ctTriStateCheckBox || T == ctRadioButton;
}

}  // namespace

// Builds the face, makes sure its graphic is still the one the cell holds, then draws. The hooks
// that run ahead of the graphic are wrapped so that the same check follows each of them.
void TExtStringGrid::PaintCellBody(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect,
                                   TGridDrawState AState)
{
    TCellFace face = BuildCellFace(ACol, ARow, AState, ARect);
    // A handler asked while the face is built or called by the painting ahead of the graphic may
    // replace or remove the cell's graphic (a drawing event that sets the cell's picture each time
    // it draws): the face then takes the graphic the cell holds by then, which the painter reads
    // as it draws it, and the freed record is never reached.
    const Integer realCol = face.RealCol;
    // The same narrowed area BuildCellFace laid the first graphic out in, so a replacement picture
    // is fitted alike: a body 100 wide with a bar of 16 leaves 84.
    TRect body = ARect;
    if (face.ScrollBar) body.Right -= face.ScrollBar->Width;
    // Holds the local face by reference and is stored inside that face's own hooks, so the face
    // must neither be moved nor outlive this call.
    const auto follow = [this, &face, realCol, ARow, body] {
        // Taking the new graphic asks the handlers again: one that replaces the graphic whenever
        // it is asked leaves none to draw.
        for (int tries = 0; tries < 2; ++tries) {
            // Compares addresses only, so a record that has been freed is not read. Two nulls
            // match as well: a cell without a graphic is done here.
            TCellGraphic* held = PaintedGraphic(realCol, ARow);
            if (held == (face.Graphic ? face.Graphic->Graphic : nullptr)) return;
            // The old pointer goes first; if the cell holds nothing now, the face simply stays
            // without a graphic.
            face.Graphic.reset();
            if (!held) return;
            GraphicFace(face, *held, body);
        }
        // Reached only when both tries took a new graphic, so face.Graphic is filled and may be
        // dereferenced.
        if (PaintedGraphic(realCol, ARow) != face.Graphic->Graphic) face.Graphic.reset();
    };
    follow();
    // Leaves an empty hook empty, so the painter's test for an unset hook still works. The generic
    // argument list lets one wrapper serve hooks with two and with four arguments.
    const auto followAfter = [&follow](auto& Hook) {
        if (Hook)
            Hook = [inner = std::move(Hook), follow](auto&... Args) {
                // The handler runs first and the check after it, because it is the handler that
                // may exchange the graphic.
                inner(Args...);
                follow();
            };
    };
    // OwnerDraw and CustomDraw are not wrapped: they run after the graphic, and the comparison
    // before the button offset is stored covers them.
    followAfter(face.CustomBackground);
    followAfter(face.Borders.Sides);
    followAfter(face.Borders.SidePens);
    const TPaintedFace painted = DrawCellFace(ACanvas, face);
    // Where the button went is where a press finds it, in the record the cell still holds after
    // the drawing events that come after the graphic.
    if (painted.ButtonOffset && face.Graphic && PaintedGraphic(realCol, ARow) == face.Graphic->Graphic)
        face.Graphic->Graphic->CellValue = *painted.ButtonOffset;
}

// For callers without a rectangle: derives the body from the cell's own, mirrored, place. Whether
// it counts as fixed is taken from the state flag, not from the position.
TCellFace TExtStringGrid::BuildCellFace(Integer ACol, Integer ARow, TGridDrawState AState)
{
    const bool fixed = (AState & gdFixed) != 0;
    return BuildCellFace(ACol, ARow, AState, CellBodyRect(MirrorClientRect(CellRect(ACol, ARow)), fixed));
}

// The order matters. The scroll bar narrows the body before the graphic is fitted to it, the look
// is read before the fixed fill uses it, and the graphic and the sort indicator are settled before
// the text. f.Rect keeps the full body; only the local copy shrinks.
TCellFace TExtStringGrid::BuildCellFace(Integer ACol, Integer ARow, TGridDrawState AState, const TRect& Body)
{
    TCellFace f;
    f.Col = ACol;
    f.Row = ARow;
    // Col is the displayed column, RealCol the one in the grid's full numbering. With real column
    // 1 hidden, displayed column 1 is real column 2. Row stays a displayed row.
    f.RealCol = MapDisplToRealCol(ACol);
    f.Rect = Body;
    f.State = AState;
    f.GridLineWidth = GridLineWidth();
    f.URLColor = URLColor;
    f.Offset = XYOffset;
    f.OffsetTopLeftOnly = XYOffsetTopLeftOnly;
    f.Mirror = FaceMirror();
    // The body as the steps before the graphic's layout leave it: the scroll bar takes its right.
    TRect body = Body;
    if (HasScrollBar(f.RealCol, ARow)) ScrollBarFace(f, body);
    f.FilterGlyph = ShowsFilterGlyph(f.RealCol, ARow);
    if (f.FilterGlyph) FilterGlyphFace(f);

    TBrush brush;
    // Seeded with the grid's own wrap setting, which holds unless the property call below changes
    // it.
    f.Look.WW = m_wordWrap;
    GetVisualProperties(ACol, ARow, f.State, false, false, true, brush, *f.Font, f.Look);
    // Looked up after the visual properties, so that a graphic exchanged during that call is taken
    // in its new form.
    TCellGraphic* graphic = PaintedGraphic(f.RealCol, ARow);
    if (graphic) GraphicFace(f, *graphic, body);
    // Overrides the brush just filled in: with no selection colour set, a selected cell without
    // the focus gets the system highlight.
    if ((f.State & gdSelected) && !(f.State & gdFocused) && m_selectionColor == clNone) brush.SetColor(clHighlight);
    // The zoom is added on top of whatever size the cell's properties gave: 10 with a zoom of 2
    // becomes 12, with -2 it becomes 8.
    if (FZoomFactor != 0) f.Font->SetSize(f.Font->Size() + FZoomFactor);
    f.BrushColor = brush.Color();
    f.BrushStyle = brush.Style();

    f.FixedCell = PaintsAsFixedCell(ACol, ARow);
    // Must follow GetVisualProperties, as the plain header fill takes its gradient colours from
    // f.Look.
    if (f.FixedCell) FixedFillFace(f);
    RowIndicatorFace(f);
    f.ListViewBox = FLook == glListView && f.FixedCell && !FFlat;
    // The mark belongs to displayed column 0, but the modified flag is kept by real row, hence the
    // conversion.
    if (ACol == 0 && m_showModified->Enabled && GetRowModified(RealRowIndex(ARow)))
        f.ModifiedColor = m_showModified->Color();
    // Copies for the hooks below. They capture these by value and not f, which is a local that
    // ends with this method.
    const Integer realCol = f.RealCol;
    const TGridDrawState state = f.State;
    if (OnCustomCellBkgDraw)
        f.CustomBackground = [this, realCol, ARow, state](TCanvas& C, const TRect& R) {
            OnCustomCellBkgDraw(this, &C, realCol, ARow, state, R, false);
        };
    if (!IsFixed(ACol, ARow)) AlwaysButtonsFace(f);
    // NoDefaultDraw alone does not suppress the body: one of the two drawing events must be
    // assigned too, or the cell would be left with nothing to draw it.
    f.DefaultBody = !(NoDefaultDraw && (OnDrawCell || OnCustomCellDraw));
    // Set before BodyFace, because TextFace tests F.Sort to place the indicator beside the text.
    if (ShowsSortIndicator(f.RealCol, ARow)) f.Sort = SortIndicatorFace(f.RealCol);
    // Without the default body the face gets no text, background, selection colours or selection
    // frame.
    if (f.DefaultBody) BodyFace(f, graphic);

    BordersFace(f);
    if (f.FixedCell && !FFlat) {
        const TGridOptions o = Options();
        f.FixedEdges =
            TFixedEdges{FLook, HalveColor(FixedColor()), (o & goFixedHorzLine) != 0, (o & goFixedVertLine) != 0};
    }
    // A flat grid has no raised edges to set its fixed right columns apart: a grey frame does.
    if (FFixedRightCols > 0 && FFixedRightCols >= TotalColCount() - f.RealCol && FLook != glClassic && FFlat) {
        // Holds for the last FFixedRightCols real columns. Of 10 columns with 2 fixed at the
        // right, column 8 gives 10 - 8 = 2 and passes, column 7 gives 3 and does not.
        const TGridOptions o = Options();
        f.FixedRightLines = TFixedRightLines{(o & goFixedHorzLine) != 0, (o & goFixedVertLine) != 0};
    }
    if (HasNodes() && f.RealCol == 0 && ARow >= FixedRows() && m_cellNode->ShowTree()) TreeLinesFace(f);
    // This event has no canvas parameter, so the canvas the painter passes is dropped;
    // OnCustomCellDraw below does receive it.
    if (OnDrawCell)
        f.OwnerDraw = [this, realCol, ARow, state](TCanvas&, const TRect& R) {
            OnDrawCell(this, realCol, ARow, R, state);
        };
    if (OnCustomCellDraw)
        f.CustomDraw = [this, realCol, ARow, state](TCanvas& C, const TRect& R) {
            OnCustomCellDraw(this, &C, realCol, ARow, state, R, false);
        };
    f.FocusRect = ShowsFocusRect(ACol, ARow);
    return f;
}

// Also used by CheckGlyphLook, so that a check box is mirrored by the same rule as its cell. The
// values are positional and must follow the member order of TFaceMirror.
TFaceMirror TExtStringGrid::FaceMirror() const { return {UseRightToLeftAlignment(), FNoRTLOrientation, XYOffset.X}; }

// The bar's layout for the cell's body, which it narrows.
void TExtStringGrid::ScrollBarFace(TCellFace& F, TRect& Body)
{
    // One bar is made on first need and shared by all cells, so each call must set it completely
    // and copy the result out before another cell reuses it.
    if (!FCellPaintScrollBar) {
        // Never shown: it only lays out the bars of the cells.
        FCellPaintScrollBar = new TScrollBar(this);
        FCellPaintScrollBar->SetVisible(false);
        FCellPaintScrollBar->SetKind(sbVertical);
    }
    TScrollBar& bar = *FCellPaintScrollBar;
    // The point is no position: X carries the page size and Y the whole range.
    const TPoint prop = GetScrollProp(F.RealCol, F.Row);
    const Integer page = prop.X, range = prop.Y;
    // Everything fits, so the face gets no bar and the body keeps its full width, for example with
    // a page of 5 and a range of 5.
    if (range <= page) return;
    // The range is set ahead of the page and the position, which are then applied against this
    // cell's limits and not those of the cell before.
    bar.SetParams(0, 0, range);
    bar.SetPageSize(page);
    bar.SetPosition(GetScrollPosition(F.RealCol, F.Row));
    bar.SetHeight(Body.Bottom - Body.Top);
    // Read only after all the settings above, since the layout depends on them.
    F.ScrollBar = TFaceScrollBar{bar.Layout(), bar.Width(), bar.Height(), bar.Position()};
    Body.Right -= bar.Width();
}

// The column's own glyph (the active one while a filter holds the column), drawn transparently;
// without one, the program's glyph over the fixed colour.
void TExtStringGrid::FilterGlyphFace(TCellFace& F)
{
    // A filtered column whose active glyph is missing or empty falls straight to the program's
    // glyph, not to the column's ordinary one.
    const TBitmap* own = m_filter->HasFilter(F.RealCol) ? m_filterDropDown->GlyphActive() : m_filterDropDown->Glyph();
    if (own && !own->Empty()) {
        F.FilterBitmap = own;
        F.FilterKey = clNone;
    } else {
        F.FilterBitmap = GridGlyph(u"ESGFILT");
        F.FilterKey = FixedColor();
    }
}

// The first case that applies wins: hover, active header, sorted column, then the plain header. If
// none does, the fill keeps its default.
void TExtStringGrid::FixedFillFace(TCellFace& F)
{
    TFixedFill& fill = F.FixedFill;
    if (!PaintsGradientHeader(FLook)) return;
    const Integer col = F.Col, row = F.Row;
    const bool moving = GridState() == gsColMoving;
    const TPointerSession& p = m_pointer;
    // During a column move the row is ignored: with the pointer at column 3 and two fixed rows,
    // both header cells of column 3 light up if they allow hovering. Otherwise only the exact cell
    // does.
    const bool hover = HoverFixedCells != hfNone && IsHoverFixedCell(col, row) &&
        ((p.FHoverFixedX == col && p.FHoverFixedY == row && !moving) || (moving && p.FHoverFixedX == col));
    if (hover) {
        // A moving column shows the pressed colours whatever the button flag says.
        const bool down = p.FMouseDown || moving;
        fill.Kind = TFixedFill::Mirror;
        fill.Taller = true;
        fill.Color = down ? m_zeqGradientDownFrom : m_zeqGradientHoverFrom;
        fill.ColorTo = down ? m_zeqGradientDownTo : m_zeqGradientHoverTo;
        fill.MirrorColor = down ? m_zeqGradientDownMirrorFrom : m_zeqGradientHoverMirrorFrom;
        fill.MirrorColorTo = down ? m_zeqGradientDownMirrorTo : m_zeqGradientHoverMirrorTo;
        fill.Border = down ? m_zeqGradientDownBorder : m_zeqGradientHoverBorder;
        return;
    }
    if (m_activeCellShow && IsActiveHeaderCell(F.RealCol, row)) {
        fill.Kind = TFixedFill::Gradient;
        fill.Color = m_activeCellColor;
        fill.ColorTo = m_activeCellColorTo;
        return;
    }
    const TSortSettings& s = *m_sortSettings;
    // Only the lowest fixed row carries the sort colours: row 1 when there are two. Without fixed
    // rows the comparison is with -1 and no cell matches. A sorted column among the fixed ones
    // needs s.FixedCols.
    if (s.Column != -1 && s.HeaderColor() != clNone && s.Column == F.RealCol && row == FixedRows() - 1 &&
        (col >= FixedCols() || s.FixedCols)) {
        // Positional values in the member order of TFixedFill, as is the fill at the end of this
        // method; reordering that type would silently change both.
        fill = {TFixedFill::Mirror,
                false,
                s.HeaderColor(),
                s.HeaderColorTo(),
                s.HeaderMirrorColor(),
                s.HeaderMirrorColorTo(),
                clNone,
                true};
        return;
    }
    // Placed after the special cases on purpose: a flat grid still shows hover, active and sorted
    // headers, and only the plain gradient is left out.
    if (FFlat) return;
    fill = {TFixedFill::BrushMirror,
            false,
            clNone,
            F.Look.ColorTo,
            F.Look.MirrorColor,
            F.Look.MirrorColorTo,
            FLook == glVista ? clWhite : clNone,
            true};
}

// Marks the current row in real column 0, and only where at least one fixed column exists to hold
// the picture.
void TExtStringGrid::RowIndicatorFace(TCellFace& F)
{
    TBitmap* b = m_rowIndicator.get();
    if (F.RealCol != 0 || F.Row != Row() || FixedCols() <= 0 || !b || b->Empty()) return;
    // With nothing but fixed rows left, the current row is no normal row to point at.
    if (RowCount() == FixedRows() && FixedRowAlways) return;
    F.RowIndicator = b;
    F.IndicatorAlign = VAlignment();
}

// Buttons is filled as soon as one of the two settings is on, even if this cell then gets neither
// a combo nor a spin button, so its presence alone does not mean a button is drawn.
void TExtStringGrid::AlwaysButtonsFace(TCellFace& F)
{
    const TControlLook& look = *m_controlLook;
    if (!look.DropDownAlwaysVisible() && !look.SpinButtonsAlwaysVisible()) return;
    TAlwaysButtons& b = F.Buttons.emplace();
    const Integer ARow = F.Row;
    b.Look = ButtonLook();
    // Starts as true, so a cell nobody objects to counts as editable; otherwise the buttons are
    // shown disabled.
    bool canEdit = true;
    CanEditCell(RealColIndex(F.Col), ARow, canEdit);
    b.State = canEdit ? TCellButtonState::Normal : TCellButtonState::Disabled;
    b.Tones = FTones;
    b.Wnd = HandleIfAllocated();
    b.Combo = look.DropDownAlwaysVisible() && HasComboBox(F.RealCol, ARow);
    b.Spin = look.SpinButtonsAlwaysVisible() && HasSpinEdit(F.RealCol, ARow);
}

// Takes a real column and is shared with the public DrawSortIndicator, so both show the same
// state.
TSortIndicator TExtStringGrid::SortIndicatorFace(Integer RealCol)
{
    const TSortSettings& s = *m_sortSettings;
    TSortIndicator sort;
    sort.IndexShow = s.IndexShow;
    sort.Index = SortIndexes().FindIndex(RealCol);
    // With indexes shown each column has its own direction, where true means ascending. The index
    // test keeps a column missing from the list from being looked up, and it then counts as not
    // descending. Without indexes the grid's single direction applies.
    sort.Descending =
        s.IndexShow ? sort.Index >= 0 && !SortIndexes().GetSortDirections(sort.Index) : s.Direction == sdDescending;
    sort.IndexColor = s.IndexColor;
    sort.IndexUpGlyph = s.IndexUpGlyph();
    sort.IndexDownGlyph = s.IndexDownGlyph();
    sort.UpGlyph = s.UpGlyph();
    sort.DownGlyph = s.DownGlyph();
    sort.FixedColor = FixedColor();
    sort.RightToLeft = UseRightToLeftAlignment();
    return sort;
}

// Graphic is only tested for null here and not read, since handlers asked in the meantime may have
// replaced it. The background asks for the current one again.
void TExtStringGrid::BodyFace(TCellFace& F, TCellGraphic* Graphic)
{
    const Integer col = F.Col, row = F.Row, realCol = F.RealCol;
    const TMouseActions& m = *m_mouseActions;
    // A persistent disjunct selection is kept by real row, so the displayed row is converted
    // first: with real row 2 hidden, displayed row 2 asks for real row 3. Otherwise the displayed
    // row is used as it is.
    const Integer selectRow = m.DisjunctRowSelect() && m.RowSelectPersistent ? MapDisplToRealRow(row) : row;
    // Fixed columns on either side stay out of a row selection. With 10 columns and 2 fixed at the
    // right, real columns from FixedCols up to 7 take part.
    const bool rowSelected = (Options() & goRowSelect) && realCol >= FixedCols() &&
        realCol < TotalColCount() - FFixedRightCols && GetRowSelect(selectRow);
    if (((F.State & gdSelected) || rowSelected) && !IsFixed(DisplColIndex(realCol), selectRow)) {
        if (ShowSelection()) {
            F.BodyColours = TCellFace::bcSelection;
            F.SelectionBrush = m_selectionColor;
            // A disabled grid, or one without a selection text colour, passes clNone.
            F.SelectionFont = m_selectionTextColor != clNone && Enabled() ? m_selectionTextColor : clNone;
            F.URLColor = m_selectionTextColor;
        } else if (!Focused() || (Graphic && HasCheckBox(realCol, row))) {
            // Applies only when the selection is not to be shown, and then for a grid without the
            // focus or a cell with a check box.
            F.BodyColours = TCellFace::bcSaved;
            F.URLColor = URLColor;
        }
    }
    String text;
    try {
        text = GetFormattedCell(realCol, row);
    } catch (const Exception&) {
        // A column format that does not fit the cell (or is no format) shows the cell as it is.
        text = GetCellEx(realCol, row);
    }
    // Masked before TextFace sees it, so markup and link detection work on the mask and not on the
    // content.
    if (IsPasswordCell(realCol, row)) FillWithChar(text, PasswordChar);
    // The graphic as the cell holds it after the handlers the text asked.
    BackgroundFace(F, PaintedGraphic(realCol, row));
    if (SelectionRectangle() && !IsFixed(col, row) && CellInGridRect(Selection(), col, row)) {
        const TGridRect sel = Selection();
        TSelectionFrame frame;
        // Each cell draws only the sides lying on the selection's edge. For columns 2 to 4, cell 2
        // has the left side, cell 4 the right and cell 3 neither.
        frame.Left = col == sel.Left;
        frame.Right = col == sel.Right;
        frame.Top = row == sel.Top;
        frame.Bottom = row == sel.Bottom;
        frame.Color = SelectionRectangleColor;
        frame.Resizer = SelectionResizer() && col == sel.Right && row == sel.Bottom;
        // In the measure the cell is painted in: right to left the canvas mirrors it.
        if (frame.Resizer) frame.Cell = MirrorClientRect(CellRect(col, row));
        F.SelectionFrame = frame;
    }
    F.TextInset = IsFixed(col, row);
    // GraphicFace clears DrawText for graphics that stand in for the text, which is why it must
    // have run before this.
    if (F.DrawText) TextFace(F, std::move(text));
}

// Rich text and markup leave early with their own data; only plain text gets the Win32 drawing
// flags at the end.
void TExtStringGrid::TextFace(TCellFace& F, String Text)
{
    const Integer row = F.Row;
    // Node rows are left out because GraphicFace already makes room for their level through the
    // graphic's width.
    if (F.RealCol == 0 && HasNodes() && !IsNode(row)) F.TextIndent = RowNodeIndent(row);
    F.TextKind = ClassifyCellText(Text, EnableHTML);
    if (F.Sort) {
        const Integer pos = SortIndexes().FindIndex(F.RealCol);
        // True for the first column of the sort order and for one not in it (0 or -1). Later
        // columns have it only while the index numbers are shown.
        F.SortBesideText = pos < 1 || m_sortSettings->IndexShow;
    }
    if (F.TextKind == ctkRichText) {
        const Integer realCol = F.RealCol;
        F.UnfocusedSelection = (F.State & gdSelected) && !(F.State & gdFocused) && m_selectionColor == clNone;
        // Drawing is deferred: the hook keeps the cell's place and draws from the grid when the
        // painter calls it.
        F.RichText = [this, realCol, row](TCanvas& C, const TRect& R) { DrawRichCell(realCol, row, R, C); };
        F.Text = std::move(Text);
        return;
    }
    if (F.TextKind == ctkMarkup) {
        // The flag is inverted: blinking text shows while FGridBlink is false.
        F.Markup.BlinkOn = !FGridBlink;
        F.Markup.HoverMode = URLUnderlineOnHover;
        // Only the cell under the pointer names a hovered anchor; every other one gets -1.
        // FHoverCell is compared in displayed columns and rows.
        F.Markup.HoverAnchor = FHoverCell.X == F.Col && FHoverCell.Y == row ? FHoverlink : -1;
        F.Markup.PictureCache = m_imageCache.get();
        F.Markup.PictureContainer = m_pictureContainer;
        F.Markup.BiDiMode = Byte(BiDiMode());
        F.Text = std::move(Text);
        return;
    }
    // Tested on the full text, before the protocol that helps to recognise a link is stripped
    // below.
    F.Url = URLShow() && IsURL(Text);
    if (F.Url && !URLFull()) StripURLProtocol(Text);
    Cardinal flags = DT_EDITCONTROL;
    if (CountLines(Text, Multilinecells) == 1 && !F.Look.WW) {
        // An unwrapped text counted as one line is reduced to what ExtractFirstLine returns, so
        // nothing after a line break reaches the painter.
        String rest = Text, first;
        ExtractFirstLine(rest, false, first);
        Text = first;
        flags |= DT_SINGLELINE;
        if (EnhTextSize) flags |= DT_END_ELLIPSIS;
    }
    if (F.Look.WW && !Multilinecells && EnhTextSize) flags |= DT_END_ELLIPSIS;
    // DT_NOPREFIX prints an ampersand as it stands instead of underlining the next letter.
    flags |= DT_EXPANDTABS | DT_NOPREFIX | HorizontalFlag(F.Look.HA) | VerticalFlag(F.Look.VA);
    // Either wrapping or Multilinecells is enough for word breaks. With both off the text is
    // forced onto one line, however many it has.
    flags |= (F.Look.WW || Multilinecells) ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    // Comes last because right-to-left reading may exchange the alignment bits, which must already
    // be in the flags.
    F.TextFlags = DrawTextBiDiModeFlags(flags);
    F.Text = std::move(Text);
}

// Leaves the face without a background when there is neither a usable bitmap nor a gradient, or
// when the background is meant for the other kind of cell.
void TExtStringGrid::BackgroundFace(TCellFace& F, const TCellGraphic* Graphic)
{
    TFaceBackground& face = F.Background;
    const TBackGround& bg = *m_backGround;
    TBitmap* bitmap = bg.Bitmap();
    const bool hasBitmap = bitmap && !bitmap->Empty();
    const bool gradient = bg.Display() == bdGradientHorz || bg.Display() == bdGradientVert;
    if (!hasBitmap && !gradient) return;
    // Each kind rejects only the setting that names the other, so a value that is neither bcNormal
    // nor bcFixed covers both.
    const bool kindMatches = F.FixedCell ? bg.Cells() != bcNormal : bg.Cells() != bcFixed;
    if (!kindMatches) return;
    const bool selected = (F.State & gdSelected) != 0, focused = (F.State & gdFocused) != 0;
    // A shown selection or a colour of the cell's own takes precedence over the bitmap.
    if (hasBitmap && !(ShowSelection() && selected) && OwnCellColor(F.RealCol, F.Row) == clNone) {
        face.Bitmap = bitmap;
        face.Tile = bg.Display() == bdTile;
        if (face.Tile) {
            // The cell's place in the tiled plane, from the sizes before it: no walk over the rows.
            // The plane runs under the columns as they show, a hidden one taking no room in it.
            const Integer firstCol = bg.Cells() == bcNormal ? FixedCols() : 0;
            // A background for normal cells starts its plane at the first normal cell, one that
            // includes fixed cells at the grid's corner.
            const Integer firstRow = bg.Cells() == bcNormal ? FixedRows() : 0;
            // What is left after whole tiles: a column starting at 230, with the plane at 100 and
            // a bitmap 50 wide, gives 130 % 50 = 30. The std::min keeps a cell before the plane's
            // start from giving a negative offset. The bitmap is not empty here, so the divisor is
            // not zero.
            face.Offset.X = Integer((ColStart(F.Col) - ColStart(std::min(firstCol, F.Col))) % bitmap->Width());
            face.Offset.Y = Integer((RowStart(F.Row) - RowStart(std::min(firstRow, F.Row))) % bitmap->Height());
        } else {
            face.At = Point(bg.Left(), bg.Top());
        }
    }
    if (!gradient) return;
    const TCellType type = Graphic ? Graphic->CellType : ctEmpty;
    // These controls keep the gradient behind them even in a cell with its own colour.
    const bool control =
        type == ctCheckBox || type == ctDataCheckBox || type == ctRadio || type == ctButton || type == ctRadioButton;
    // With the selection shown, a cell is plain when it is neither selected nor focused, or when
    // it is focused and goDrawFocusSelected is off. With the selection hidden every cell is plain.
    const bool plain = ((!selected || focused) && (!focused || !(Options() & goDrawFocusSelected))) || !ShowSelection();
    if (!plain || !(control || OwnCellColor(F.RealCol, F.Row) == clNone)) return;
    face.Gradient = true;
    face.Horizontal = bg.Display() == bdGradientHorz;
    face.Color = bg.Color();
    face.ColorTo = bg.ColorTo();
    // The gradient's length is that of the whole grid, not of the cell, so neighbouring cells can
    // continue one run of colour.
    face.Extent = face.Horizontal ? Width() : Height();
}

void TExtStringGrid::BordersFace(TCellFace& F)
{
    TFaceBorders& b = F.Borders;
    const Integer realCol = F.RealCol, row = F.Row;
    b.VertLines = (Options() & goVertLine) != 0;
    b.HorzLines = (Options() & goHorzLine) != 0;
    // The grid is asked for the sides at painting time, through a pen the painter supplies. This
    // hook is set for every cell, SidePens only when its event is assigned.
    b.Sides = [this, realCol, row](TPen& Pen, TCellBorders& Sides) { GetCellBorder(realCol, row, &Pen, Sides); };
    if (OnGetCellBorderProp)
        b.SidePens = [this, realCol, row](TPen& Left, TPen& Top, TPen& Right, TPen& Bottom) {
            // The event takes the row before the column, the reverse of the drawing events.
            OnGetCellBorderProp(this, row, realCol, &Left, &Top, &Right, &Bottom);
        };
}

// The caller has made sure that the grid has nodes and that this is real column 0 below the fixed
// rows.
void TExtStringGrid::TreeLinesFace(TCellFace& F)
{
    const TCellNode& node = *m_cellNode;
    const Integer ARow = F.Row;
    TTreeLines& t = F.Tree.emplace();
    t.Color = node.TreeColor();
    t.Indent = node.NodeIndent();
    t.RowIndent = RowNodeIndent(ARow);
    t.Level = RowNodeLevel(ARow);
    t.SpanType = GetNodeSpanType(ARow);
    t.LastRow = ARow >= RowCount() - 1;
    // The last row has no successor to ask, so its next level is 0 and ARow + 1 never passes the
    // end.
    t.NextLevel = t.LastRow ? 0 : RowNodeLevel(ARow + 1);
    t.Full = node.ShowTreeFull();
}

// A grid selecting whole rows shows no focus rectangle, nor does one whose current cell lies in
// the fixed area.
bool TExtStringGrid::ShowsFocusRect(Integer ACol, Integer ARow)
{
    if (HideFocusRect || !Focused() || (Options() & goRowSelect)) return false;
    if (Row() < FixedRows() || Col() < FixedCols()) return false;
    // A merged cell is judged by its base cell, so the rectangle surrounds the merged area when
    // the base is the current cell.
    const TPoint base = ShownBaseCell(ACol, ARow);
    return base.X == Col() && base.Y == Row();
}

// --- the graphic --------------------------------------------------------------------------------

void TExtStringGrid::GraphicFace(TCellFace& F, TCellGraphic& G, const TRect& Body)
{
    // Discards any earlier graphic data, so PaintCellBody can call this again after an exchange.
    // The face only borrows G; the record stays with the cell.
    TFaceGraphic& g = F.Graphic.emplace();
    g.Graphic = &G;
    g.HAlign = G.CellHAlign;
    g.VAlign = G.CellVAlign;
    const Integer realCol = F.RealCol, row = F.Row;
    const TControlLook& look = *m_controlLook;
    const auto size = [&g](Integer W, Integer H) {
        g.Width = W;
        g.Height = H;
    };
    switch (G.CellType) {
    case ctBitmap:
        // A missing picture leaves the size at its default; icons, painters and image lists are
        // treated likewise.
        if (const TBitmap* b = G.Bitmap()) size(b->Width(), b->Height());
        break;
    case ctIcon:
        if (const TIcon* i = G.CellIcon()) size(i->Width(), i->Height());
        break;
    case ctCheckBox:
    case ctTriStateCheckBox: size(look.CheckSize(), look.CheckSize()); break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        size(look.CheckSize(), look.CheckSize());
        // The text of a data check box is the value CheckFace compares, not something to print
        // beside the box.
        F.DrawText = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress: F.DrawText = false; break;
    case ctButton:
    // Width and height are packed into one integer, the width in the low 16 bits: 0x00140050 gives
    // 80 by 20. The second mask removes sign bits carried in by the shift.
    case ctBitButton: size(G.CellIndex & 0xFFFF, (G.CellIndex >> 16) & 0xFFFF); break;
    case ctProgressPie: size(20, 20); break;
    case ctInterface:
        if (const ICellPainter* painter = G.Painter()) size(painter->GetWidth(), painter->GetHeight());
        break;
    case ctRadioButton: size(look.RadioSize() + 4, look.RadioSize() + 4); break;
    case ctShape: {
        // A square as high as the row less the offset above and below: a row of 30 with an offset
        // of 2 gives 26.
        const Integer side = RowHeights(row) - 2 * XYOffset.Y;
        size(side, side);
        break;
    }
    case ctRating:
        size(RatingWidth(G.CellAngle), 16);
        F.DrawText = false;
        break;
    case ctImageList:
    case ctDataImage:
        if (const TCustomImageList* list = GetCellImageList(realCol, row)) {
            size(list->Width(), list->Height());
            // An image list picture stands beside the cell's text, while for ctDataImage the text
            // is the number that selects the image and is not drawn. Without a list the text
            // stays.
            F.DrawText = G.CellType == ctImageList;
        }
        break;
    case ctImages:
        if (const TCustomImageList* list = GetCellImageList(realCol, row)) {
            // No list of indexes counts as no images. Three images of 16 by 16 take 48 by 16 side
            // by side and 16 by 48 when CellBoolean is false.
            const Integer count = G.IntList() ? G.IntList()->Count() : 0;
            if (G.CellBoolean)
                size(count * list->Width(), list->Height());
            else
                size(list->Width(), count * list->Height());
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        // The one size that depends on the body, which is why the scroll bar must have been taken
        // off before.
        const TPoint fitted = G.GetPictureSize(Body.Right - Body.Left, Body.Bottom - Body.Top, true);
        size(fitted.X, fitted.Y);
        break;
    }
    default: break;
    }
    // Overrides the width found above for a node row, so that deeper levels reserve more room:
    // level 2 gives 2 * 12 + 4 = 28.
    if (realCol == 0 && HasNodes() && IsNode(row)) g.Width = GetNodeLevel(row) * 12 + 4;
    GraphicDrawingFace(F, g);
}

// What drawing the graphic reads, by its type.
void TExtStringGrid::GraphicDrawingFace(const TCellFace& F, TFaceGraphic& G)
{
    const TCellGraphic& gr = *G.Graphic;
    const Integer realCol = F.RealCol, row = F.Row;
    const TControlLook& look = *m_controlLook;
    G.ControlStyle = look.ControlStyle();
    G.Host = this;
    const TCellType type = gr.CellType;
    switch (type) {
    case ctRadio:
        G.RadioLook = RadioGlyphLook();
        G.RadioLook.CellText = GetCellEx(realCol, row);
        break;
    case ctRotated: G.RawText = GetCellEx(realCol, row); break;
    case ctNode: G.Node = NodeGlyphFace(F); break;
    case ctImageList:
    case ctImages:
    case ctPicture:
    case ctFilePicture: G.Images = GetCellImageList(realCol, row); break;
    case ctDataImage:
        G.Images = GetCellImageList(realCol, row);
        // Read only when there is a list to pick from; a text that is no number gives 0.
        if (G.Images) G.IntValue = PaintedInt(realCol, row);
        break;
    case ctProgress:
        G.Value = PaintedFloat(realCol, row);
        G.MarginX = look.ProgressMarginX();
        G.MarginY = look.ProgressMarginY();
        G.ProgressBorderColor = look.ProgressBorderColor();
        break;
    case ctComment:
        G.CommentColor = look.CommentColor();
        G.GridColor = Color();
        break;
    case ctButton:
    case ctBitButton:
    case ctExpand:
        // Both sides are displayed coordinates, so F.Col is compared and not the real column.
        G.Hot = m_pointer.FHoverButton.X == F.Col && m_pointer.FHoverButton.Y == row;
        G.ButtonLook = ButtonLook();
        G.Tones = FTones;
        G.Wnd = HandleIfAllocated();
        G.ButtonAlwaysEnabled = look.NoDisabledButtonLook();
        break;
    case ctRangeIndicator:
        G.MarginX = look.ProgressMarginX();
        G.MarginY = look.ProgressMarginY();
        G.IntValue = PaintedInt(realCol, row);
        break;
    case ctXPProgress:
        G.MarginX = look.ProgressMarginX();
        G.MarginY = look.ProgressMarginY();
        G.XPLook = XPProgressLook();
        G.IntValue = PaintedInt(realCol, row);
        break;
    case ctRating: G.Value = PaintedFloat(realCol, row); break;
    default: break;
    }
    // Must stay ahead of the editing question below, since it still reads the cell's graphic.
    if (IsCheckType(type)) CheckFace(F, G);
    // Asked last: its handler may take the graphic away.
    G.Enabled = true;
    // The value passes in as true and remains so unless the call lowers it. The graphic record
    // must not be read after this point.
    CanEditCell(realCol, row, G.Enabled);
}

void TExtStringGrid::CheckFace(const TCellFace& F, TFaceGraphic& G)
{
    const TCellGraphic& gr = *G.Graphic;
    const TCellType type = gr.CellType;
    // Placed without an area, which is left to whoever knows the rectangle; CheckBoxBounds
    // supplies its own.
    G.Check = CheckPlacement(F.RealCol, F.Row, gr);
    if (type == ctRadioButton) {
        G.RadioLook = RadioGlyphLook();
        return;
    }
    G.CheckLook = CheckGlyphLook();
    G.Checked = gr.CellBoolean;
    // A positive CellAngle greys the box for every type handled here; a tri-state box can be
    // greyed by its state as well.
    G.Grayed = gr.CellAngle > 0;
    if (type == ctDataCheckBox || type == ctVirtCheckBox) {
        String checkTrue;
        GetCheckTrue(F.RealCol, F.Row, checkTrue);
        // These two types take their state from the cell's text: checked when it equals the
        // column's true value exactly, unchecked for any other text, an empty one included unless
        // that is the true value.
        G.Checked = GetCellEx(F.RealCol, F.Row) == checkTrue;
    }
    if (type == ctTriStateCheckBox) {
        // Replaces the state read from CellBoolean, which a tri-state box does not use.
        G.Checked = gr.CellCheckBoxState == cbChecked;
        G.Grayed = G.Grayed || gr.CellCheckBoxState == cbGrayed;
    }
}

TNodeGlyph TExtStringGrid::NodeGlyphFace(const TCellFace& F)
{
    const TCellNode& node = *m_cellNode;
    const Integer row = F.Row;
    TNodeGlyph n;
    n.Type = node.NodeType();
    n.Collapsed = GetNodeState(row);
    n.Indent = node.NodeIndent();
    n.OwnIndent = RowNodeIndent(row);
    n.Stubs = node.ShowTree() && row >= FixedRows();
    if (n.Stubs) {
        n.TreeColor = node.TreeColor();
        // The last row has no row below and uses 0, as if an outermost row followed.
        n.NextIndent = row + 1 < RowCount() ? RowNodeIndent(row + 1) : 0;
        // True when the row above is indented at least as far. With an own indent of 12, rows
        // above at 12 or 24 count and one at 0 does not. Row 0 has nothing above it.
        n.BranchAbove = row > 0 && RowNodeIndent(row - 1) >= n.OwnIndent;
    }
    n.Background = FixedCols() >= 1 ? FixedColor() : Color();
    if (ShowSelection()) {
        const TMouseActions& m = *m_mouseActions;
        // The same choice of numbering as in BodyFace; the two must agree, or the node and its
        // cell would show different selections.
        const Integer selectRow = m.DisjunctRowSelect() && m.RowSelectPersistent ? MapDisplToRealRow(row) : row;
        const bool selectedRow = (Options() & goRowSelect) && F.RealCol >= FixedCols() && GetRowSelect(selectRow);
        // With disjunct row selection the row's own flag decides; otherwise the state the cell is
        // painted with does. While the selection is hidden, Selected keeps its default.
        n.Selected = m.DisjunctRowSelect() ? selectedRow : (F.State & gdSelected) != 0;
        n.SelectionColor = m_selectionColor;
    }
    n.BoxColor = node.Color;
    n.NodeColor = node.NodeColor;
    n.ExpandGlyph = node.ExpandGlyph();
    n.ContractGlyph = node.ContractGlyph();
    return n;
}

TProgressLook TExtStringGrid::XPProgressLook() const
{
    TProgressLook l;
    const TGridProgressAppearance& a = *m_progressAppearance;
    l.Level0Color = a.Level0Color();
    l.Level0ColorTo = a.Level0ColorTo();
    l.Level1Color = a.Level1Color();
    l.Level1ColorTo = a.Level1ColorTo();
    l.Level2Color = a.Level2Color();
    l.Level2ColorTo = a.Level2ColorTo();
    l.Level3Color = a.Level3Color();
    l.Level3ColorTo = a.Level3ColorTo();
    l.Level1Perc = a.Level1Perc();
    l.Level2Perc = a.Level2Perc();
    l.ShowBorder = a.ShowBorder();
    l.BorderColor = a.BorderColor();
    l.Stacked = a.Stacked();
    l.ShowPercentage = a.ShowPercentage();
    l.CompletionSmooth = a.CompletionSmooth();
    l.ShowGradient = a.ShowGradient();
    // The grid's font, not the one worked out for this cell.
    l.Font = Font();
    l.CompleteFontColor = a.CompleteFontColor();
    l.Steps = a.Steps();
    // clNone: the painter takes the cell's brush.
    l.UnCompleteColor = a.UnCompleteColor();
    return l;
}

TCheckGlyphLook TExtStringGrid::CheckGlyphLook() const
{
    const TControlLook& look = *m_controlLook;
    TCheckGlyphLook l;
    l.Style = look.ControlStyle();
    l.Size = look.CheckSize();
    l.Color = look.Color();
    l.CheckedGlyph = look.CheckedGlyph();
    l.UnCheckedGlyph = look.UnCheckedGlyph();
    // Either setting is enough: the one shared with radio buttons or the one for check boxes
    // alone. RadioGlyphLook follows the same pattern.
    l.AlwaysEnabled = look.NoDisabledCheckRadioLook() || look.CheckAlwaysActive;
    l.Mirror = FaceMirror();
    return l;
}

// Leaves CellText empty; a caller that needs the text to find the chosen button adds it
// afterwards, as GraphicDrawingFace and DrawRadioGlyph do.
TRadioGlyphLook TExtStringGrid::RadioGlyphLook() const
{
    const TControlLook& look = *m_controlLook;
    TRadioGlyphLook l;
    l.Size = look.RadioSize();
    l.Color = look.Color();
    l.OnGlyph = look.RadioOnGlyph();
    l.OffGlyph = look.RadioOffGlyph();
    l.AlwaysEnabled = look.NoDisabledCheckRadioLook() || look.RadioAlwaysActive;
    l.ControlStyle = look.ControlStyle();
    l.ShowSelection = ShowSelection();
    l.SelectionTextColor = m_selectionTextColor;
    return l;
}

// Gathers everything about the box's place except the area. Painting and CheckBoxBounds both start
// here, so the box is found where it is drawn.
TCheckBoxPlacement TExtStringGrid::CheckPlacement(Integer RealCol, Integer ARow, const TCellGraphic& G)
{
    TCheckBoxPlacement p;
    p.Offset = XYOffset;
    p.Kind = G.CellType;
    p.Size = G.CellType == ctRadioButton ? m_controlLook->RadioSize() : m_controlLook->CheckSize();
    // Starts from the grid's alignment, so that a difference after the call means the cell has one
    // of its own.
    TVAlignment va = VAlignment();
    CellAlignment(RealCol, ARow, p.HAlign, va);
    p.VAlign = G.CellVAlign;
    // A cell aligned apart from the grid takes its box along.
    if (va != VAlignment()) p.VAlign = va == vtaCenter ? vaCenter : va == vtaBottom ? vaBottom : vaTop;
    // Only a box beside right-aligned or centred text moves with the text's width.
    const bool besideText = G.CellType == ctCheckBox || G.CellType == ctTriStateCheckBox || G.CellType == ctRadioButton;
    if (besideText && p.HAlign != taLeftJustify) {
        // Measuring sets the grid canvas's font and brush, which a paint in progress may be using.
        TFont font;
        TBrush brush;
        // Copies, not pointers: measuring changes the canvas's own objects, and a kept pointer
        // would show the changed values.
        font.Assign(Canvas()->Font());
        brush.Assign(Canvas()->Brush());
        const Integer width = GetCellTextSize(RealCol, ARow, false, false).cx;
        Canvas()->SetFont(&font);
        Canvas()->SetBrush(&brush);
        // Adds a gap of 2 only when there is text: 40 becomes 42, while an empty cell stays at 0
        // and its box is placed as if alone.
        p.TextWidth = width > 0 ? width + 2 : 0;
    }
    return p;
}

TRect TExtStringGrid::CheckBoxBounds(Integer RealCol, Integer ARow, const TCellGraphic& G, const TRect& Area)
{
    TCheckBoxPlacement p = CheckPlacement(RealCol, ARow, G);
    p.Area = Area;
    return CheckBoxPlace(p);
}

// The qualified name is required, because inside the class this member hides the free function of
// the same name.
TRect TExtStringGrid::LoneRadioSquare(const TRect& R) { return ::gw::LoneRadioSquare(RadioGlyphLook(), R); }

double TExtStringGrid::PaintedFloat(Integer RealCol, Integer ARow)
{
    // A text that is no number shows as 0: painting reports nothing.
    try {
        return GetFloats(RealCol, ARow);
    } catch (const Exception&) {
        return 0;
    }
}

// The integer counterpart of PaintedFloat: a data image cell with unreadable text is painted as if
// it held 0.
Integer TExtStringGrid::PaintedInt(Integer RealCol, Integer ARow)
{
    try {
        return GetInts(RealCol, ARow);
    } catch (const Exception&) {
        return 0;
    }
}

// --- the public drawing members, on any canvas ------------------------------------------------

void TExtStringGrid::DrawSortIndicator(TCanvas& ACanvas, Integer ACol, Integer Y, Integer X)
{
    ::gw::DrawSortIndicator(ACanvas, SortIndicatorFace(ACol), Y, X);
}

void TExtStringGrid::DrawRadioGlyph(TCanvas& ACanvas, const TRect& R, Integer Count, Integer Checked, bool Horizontal,
                                    bool Disabled, TStrings* Items, bool Selected, Integer ACol, Integer ARow,
                                    TControlStyle Style, double Scale, bool Upward)
{
    TRadioGlyphLook look = RadioGlyphLook();
    // A Checked of -1 leaves the choice to the cell's text. ACol and ARow are read in this case
    // alone.
    if (Checked == -1) look.CellText = GetCellEx(ACol, ARow);
    ::gw::DrawRadioGlyph(ACanvas, look, R, Count, Checked, Horizontal, Disabled, Items, Selected, Style, Scale, Upward);
}

}  // namespace gw
