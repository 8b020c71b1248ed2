// The string grid's looks of a cell before it is painted: brush, font, gradient colours,
// alignment and word wrap in their order of precedence, the displayed (formatted) text and the
// alignment of a cell's text.
#include "grid/foundation/bands.h"
#include "grid/foundation/colour_arithmetic.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/background.h"
#include "grid/model/cell_format.h"
#include "grid/model/cell_height_run.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/colour_mix.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text_height.h"
#include "platform/runtime/format.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <typeinfo>

namespace gw {

namespace {

// A cell whose own brush colour survives in a fixed cell.
bool KeepsOwnBrush(TCellType T) { return T == ctNone || T == ctRotated || T == ctEmpty; }

// The text of the cell being edited ends in a line break when the user has just started a new
// line: the caret stands on that empty last line, which a measure of the text does not count (a
// final break ends a line and starts none). Measured with one character more, it counts.
bool EditedEmptyLastLine(TExtStringGrid& G, Integer RealCol, Integer ARow, StringView Text)
{
    return !Text.empty() && Text.back() == u'\n' && G.EditMode() && ARow == G.Row() &&
        RealCol == G.RealColIndex(G.Col());
}

}  // namespace

void TExtStringGrid::GetVisualProperties(Integer ACol, Integer ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush& ABrush, TFont& AFont, TCellLook& Look)
{
    const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows();
    const bool printFont = Print && !m_printSettings->UseDisplayFont;
    if (normalCell)
        AFont.Assign(printFont ? m_printSettings->Font() : Font());
    else
        AFont.Assign(printFont ? m_printSettings->FixedFont() : m_fixedFont.get());
    const Integer rcol = Remap ? MapDisplToRealCol(ACol) : ACol;
    const bool disjunctRow = m_mouseActions->DisjunctRowSelect();
    const Integer selRow =
        ((disjunctRow && m_mouseActions->RowSelectPersistent) || FUseEnabledRows) ? MapDisplToRealRow(ARow) : ARow;

    ABrush.SetColor(clNone);
    Look.ColorTo = Look.MirrorColor = Look.MirrorColorTo = clNone;
    bool ownBrush = false;
    // A cell that has properties holds them in its slot: read there, without GetCellProperties'
    // range check (CellHasProperties made it) on a path every new cell's properties take.
    if (CellHasProperties(rcol, ARow)) {
        const TCellProperties& props = *GetGridObject(rcol, ARow);
        ABrush.SetColor(props.BrushColor());
        if (props.BrushColor() != clNone && KeepsOwnBrush(GetCellType(rcol, ARow))) ownBrush = true;
        if (props.FontColor != clNone) AFont.SetColor(props.FontColor);
        if (props.FontStyle != 0) AFont.SetStyle(props.FontStyle);
        if (props.FontSize != 0) AFont.SetSize(props.FontSize);
        if (!props.FontName.empty()) AFont.SetName(props.FontName);
        Look.WW = props.WordWrap();
        Look.ColorTo = props.BrushColorTo();
        Look.GD = props.GradientDirection;
    }
    if (AState & gdSelected) Look.GD = GradientVertical;

    if (ABrush.Color() == clNone) {
        // Without Remap the column is a stored one (printing); the fixed right ones are shown ones.
        const bool fixedRight = (Remap ? ACol : DisplColIndex(ACol)) >= ColCount() - VisibleFixedRightCols();
        ABrush.SetColor(Color());
        if (m_bands->Active() && (Print == m_bands->Print || !Print) && m_bands->TotalLength() > 0 && normalCell &&
            !fixedRight && ARow < RowCount() - FFixedFooters)
            ABrush.SetColor((ARow - FixedRows()) % m_bands->TotalLength() < m_bands->PrimaryLength()
                                ? m_bands->PrimaryColor()
                                : m_bands->SecondaryColor());
        if (!normalCell || fixedRight || ARow >= RowCount() - FFixedFooters) ABrush.SetColor(FixedColor());
    }

    const bool fixedCell = IsFixed(ACol, ARow) || !normalCell;
    if (fixedCell && !ownBrush && !Print) {
        ABrush.SetColor(FixedColor());
        AFont.Assign(m_fixedFont.get());
        AState |= gdFixed;
        if (FLook > glClassic) {
            ABrush.SetColor(m_zeqGradientFrom);
            Look.ColorTo = m_zeqGradientTo;
            Look.MirrorColor = m_zeqGradientMirrorFrom;
            Look.MirrorColorTo = m_zeqGradientMirrorTo;
        }
    }
    if (Print)
        GetCellPrintColor(rcol, ARow, AState, &ABrush, &AFont);
    else
        GetCellColor(rcol, ARow, AState, &ABrush, &AFont);
    if (OnGetCellGradient) {
        TColor c = ABrush.Color();
        OnGetCellGradient(this, ARow, rcol, c, Look.ColorTo, Look.MirrorColor, Look.MirrorColorTo, Look.GD);
        ABrush.SetColor(c);
    }
    const TColor ownBrushColor = ABrush.Color(), ownFontColor = AFont.Color();

    const auto selectionColours = [&] {
        Look.ColorTo = m_selectionColorTo;
        Look.MirrorColor = SelectionMirrorColor();
        Look.MirrorColorTo = SelectionMirrorColorTo();
        if (m_selectionTextColor != clNone) AFont.SetColor(m_selectionTextColor);
    };
    const bool selecting = !Print && Select && ShowSelection() && !fixedCell;
    const bool disjunctCol = m_mouseActions->DisjunctColSelect();
    if (selecting && normalCell && disjunctRow) {
        const bool rowSelected = GetRowSelect(selRow);
        if (((m_pointer.FMouseDown && ARow == Row()) || !rowSelected) &&
            (!m_pointer.FMouseDown || rowSelected || !(AState & gdSelected))) {
            AState &= ~gdSelected;
        } else {
            AState = gdSelected;
            ABrush.SetColor(m_selectionColor);
            selectionColours();
        }
    }
    if (selecting && normalCell && disjunctCol) {
        const bool colSelected = GetColSelect(ACol);
        if (((!m_pointer.FMouseDown || ACol != Col()) && colSelected) ||
            (m_pointer.FMouseDown && !colSelected && (AState & gdSelected))) {
            AState = gdSelected;
            ABrush.SetColor(m_selectionColor);
            selectionColours();
        }
    }
    if ((selecting && !disjunctRow && !disjunctCol && PaintsSelected(ACol, ARow)) ||
        ((AState & gdSelected) && m_pointer.FMouseDown && ShowSelection())) {
        ABrush.SetColor(ABrush.Color() == Color() ? m_selectionColor
                                                  : MixColorIf(m_selectionColor, ABrush.Color(), SelectionColorMixer(),
                                                               m_selectionColorMixerFactor));
        selectionColours();
        AState |= gdSelected;
    }
    if (m_mouseActions->DisjunctCellSelect() && ShowSelection()) {
        if (IsSelected(ACol, ARow)) {
            ABrush.SetColor(m_selectionColor);
            selectionColours();
            AState |= gdSelected;
        } else if (ACol == Col() && ARow == Row()) {
            AState &= ~gdSelected;
            ABrush.SetColor(ownBrushColor);
            AFont.SetColor(ownFontColor);
        }
    }
    if (UseDisabledFont && ((FUseEnabledRows && !GetRowEnabled(selRow)) || !Enabled()))
        AFont.SetColor(DisabledFontColor);
    if (disjunctRow && m_selectionColorTo == clNone && ARow != Row() && IsSelected(ACol, ARow))
        ABrush.SetColor(ChangeColorByPercent(ABrush.Color(), 7));
    DoGetWordWrap(rcol, ARow, Look.WW);
    CellAlignment(rcol, ARow, Look.HA, Look.VA);
}

// Keep in step with GetVisualProperties and GetCellDefaults: every value they read for a new
// cell's properties (Print, Select and Remap off, the cell's slot holding fresh properties) is
// either in the key or refuses it.
std::optional<TNewCellLookKey> TExtStringGrid::NewCellLookKey(Integer ACol, Integer ARow) const
{
    if (!KeepsNewCellLook()) return std::nullopt;
    if (OnGetCellColor || OnGetCellGradient || OnGetAlignment || OnGetWordWrap || OnIsFixedCell) return std::nullopt;
    const TMouseActions& m = *m_mouseActions;
    if (AutoNumAlign || m_activeCellShow || m_bands->Active() || m.DisjunctCellSelect() ||
        (m.DisjunctRowSelect() && m_selectionColorTo == clNone) || (UseDisabledFont && FUseEnabledRows))
        return std::nullopt;
    const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows();
    const TBackGroundDisplay display = m_backGround->Display();
    return TNewCellLookKey{
        .Col = ACol,
        .NormalCell = normalCell,
        .FixedColour = !normalCell || DisplColIndex(ACol) >= ColCount() - VisibleFixedRightCols() ||
            ARow >= RowCount() - FFixedFooters,
        .Fixed = IsFixed(ACol, ARow),
        .Font = Font(),
        .FontChange = Font()->ChangeCount(),
        .FixedFont = m_fixedFont.get(),
        .FixedFontChange = m_fixedFont->ChangeCount(),
        .Color = Color(),
        .FixedColor = FixedColor(),
        .GridLook = FLook,
        .GradientFrom = m_zeqGradientFrom,
        .GradientTo = m_zeqGradientTo,
        .MirrorFrom = m_zeqGradientMirrorFrom,
        .MirrorTo = m_zeqGradientMirrorTo,
        .DisabledFont = UseDisabledFont && !Enabled(),
        .DisabledFontColor = DisabledFontColor,
        .WordWrap = TBaseGrid::WordWrap,
        .VAlignment = VAlignment(),
        .RowCheckBoxes = m.HotmailRowSelect(),
        .BackgroundGradient = display == bdGradientHorz || display == bdGradientVert,
    };
}

bool TExtStringGrid::KeepsNewCellLook() const { return typeid(*this) == typeid(TExtStringGrid); }

void TExtStringGrid::FillNewCellDefaults(TCellProperties& Props, Integer ACol, Integer ARow)
{
    const std::optional<TNewCellLookKey> key = NewCellLookKey(ACol, ARow);
    if (!key) {
        CellDefaultLook(ACol, ARow).ApplyTo(Props);
        return;
    }
    if (!m_newCellLook || !(m_newCellLook->Key == *key)) m_newCellLook = TNewCellLook{*key, CellDefaultLook(ACol, ARow)};
    m_newCellLook->Look.ApplyTo(Props);
}

bool TExtStringGrid::PaintsSelected(Integer ACol, Integer ARow)
{
    // Without a disjunct selection a cell is selected exactly when it lies in Selection; only the
    // disjunct kinds need the selection lists.
    const TMouseActions& m = *m_mouseActions;
    if (m.DisjunctCellSelect() || m.DisjunctRowSelect() || m.DisjunctColSelect()) return IsSelected(ACol, ARow);
    return ACol >= FixedCols() && ARow >= FixedRows() && CellInGridRect(Selection(), ACol, ARow);
}

void TExtStringGrid::GetFontProperties(Integer ACol, Integer RCol, Integer ARow, TGridDrawState& AState, TFont& AFont,
                                       TBrush& ABrush, bool Remap)
{
    const Integer rcol = Remap ? RCol : ACol;
    const bool fixedCell = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AFont.Assign(fixedCell ? m_fixedFont.get() : Font());
    if (CellHasProperties(rcol, ARow)) {
        const TCellProperties& props = *GetCellProperties(rcol, ARow);
        if (props.FontColor != clNone) AFont.SetColor(props.FontColor);
        if (props.FontStyle != 0) AFont.SetStyle(props.FontStyle);
        if (props.FontSize != 0) AFont.SetSize(props.FontSize);
        if (!props.FontName.empty()) AFont.SetName(props.FontName);
    }
    GetCellColor(rcol, ARow, AState, &ABrush, &AFont);
}

String TExtStringGrid::GetFormattedCell(Integer ACol, Integer ARow)
{
    String text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || ClassifyNumberText(Trim(text)) == ntNotANumber) return text;
    bool isFloat = true;
    String format = FloatFormat;
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        if (FormatTakesInteger(format)) return Format(format, {GetInts(ACol, ARow)});
        return Format(format, {GetFloats(ACol, ARow)});
    } catch (const Exception&) {
        return text;
    }
}

TAlignment TExtStringGrid::GetCellAlignment(Integer ACol, Integer ARow)
{
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    CellAlignment(ACol, ARow, ha, va);
    return ha;
}

void TExtStringGrid::CellAlignment(Integer ACol, Integer ARow, TAlignment& HA, TVAlignment& VA)
{
    HA = m_defaultAlignment;
    VA = VAlignment();
    bool formula = false;
    if (AutoNumAlign) {
        String text = GetCellEx(ACol, ARow);
        formula = !text.empty() && text[0] == u'=';
        if (formula || (text.size() > 3 && text[0] == u'|' && text[1] == u'\\' && text[3] == u'='))
            GetEvaluatedCell(ACol, ARow, text);
        if (ClassifyNumberText(Trim(text)) != ntNotANumber) HA = taRightJustify;
    }
    if (CellHasProperties(ACol, ARow) && !formula) HA = GetGridObject(ACol, ARow)->Alignment;
    GetCellAlign(ACol, ARow, HA, VA);
}

TSize TExtStringGrid::GetCellTextSize(Integer ACol, Integer ARow, bool VS, bool SB)
{
    return MeasureCellText(ACol, ARow, VS, SB, false);
}

Integer TExtStringGrid::CellTextHeight(Integer ACol, Integer ARow, TCellHeightRun& Run)
{
    // A cell with properties (its own font, a merge, a graphic), a text that is formatted,
    // evaluated or marked up, a zoom and a rotated text take the whole measure, decided before
    // any hook is asked; so does a text unwrapped (it counts its lines alone).
    // (MeasureCellText takes the width of a merged cell at the displayed place.)
    const Integer displ = MapRealToDisplCol(ACol);
    if (!m_wordWrap || !Run.StoredTexts || FZoomFactor != 0 || CellHasProperties(ACol, ARow) ||
        (displ != ACol && CellHasProperties(displ, ARow)))
        return MeasureCellText(ACol, ARow, false, m_wordWrap, true).cy;
    const TCellGraphic* graphic = PaintedGraphic(ACol, ARow);
    if (ClassifyCellText(CellText(ACol, ARow), EnableHTML) != ctkPlain || (graphic && graphic->CellType == ctRotated))
        return MeasureCellText(ACol, ARow, false, true, true).cy;
    // The cell's font as GetFontProperties makes it: assigned only when the canvas font is not
    // still the one assigned for an earlier cell (the colour hook may have changed either).
    const bool fixed = IsFixed(displ, ARow) || displ < FixedCols() || ARow < FixedRows();
    TCanvas& c = *Canvas();
    TFont& font = *c.Font();
    TFont* source = fixed ? m_fixedFont.get() : Font();
    Run.Take(font, *source);
    GetCellColor(ACol, ARow, TGridDrawState(), c.Brush(), &font);
    if (fixed && m_activeCellShow && (m_activeCellFont->Style() & fsBold)) font.SetStyle(font.Style() | fsBold);
    // The room MeasureCellText gives the text.
    const Integer width = WrapRoom(ColWidths(displ), XYOffset.X, XYOffsetTopLeftOnly);
    // The text is read where it lies once the hooks have run, which could have written cells.
    const Cardinal flags = DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
    const StringView text = CellText(ACol, ARow);
    if (EditedEmptyLastLine(*this, ACol, ARow, text)) return CalcTextHeight(c, String(text) + u' ', width, flags);
    return CalcTextHeight(c, text, width, flags);
}

bool TCellHeightRun::Take(TFont& Canvas, TFont& From)
{
    if (Source == &From && SourceChange == From.ChangeCount() && FontChange == Canvas.ChangeCount()) return false;
    Canvas.Assign(&From);
    Source = &From;
    SourceChange = From.ChangeCount();
    FontChange = Canvas.ChangeCount();
    return true;
}

TSize TExtStringGrid::MeasureCellText(Integer ACol, Integer ARow, bool VS, bool SB, bool HeightOnly)
{
    String text;
    try {
        text = GetFormattedCell(ACol, ARow);
    } catch (const Exception&) {
        text = GetCellEx(ACol, ARow);  // measured as the painter shows it
    }
    TCellTextKind kind = ClassifyCellText(text, EnableHTML);
    TCanvas& c = *Canvas();
    TGridDrawState state = 0;
    // Fixed or not is told at the displayed column, as the painter tells it: with a column hidden
    // the last real columns lie past the displayed count and would be taken for fixed ones.
    const Integer displ = MapRealToDisplCol(ACol);
    GetFontProperties(displ, ACol, ARow, state, *c.Font(), *c.Brush(), true);
    const bool fixed = IsFixed(displ, ARow) || displ < FixedCols() || ARow < FixedRows();
    if (fixed && m_activeCellShow && (m_activeCellFont->Style() & fsBold))
        c.Font()->SetStyle(c.Font()->Style() | fsBold);
    if (FZoomFactor != 0) c.Font()->SetSize(c.Font()->Size() + FZoomFactor);
    if (kind == ctkFormula) {
        GetEvaluatedCell(ACol, ARow, text);
        kind = ClassifyCellText(text, EnableHTML);
    }
    // The cell's rectangle bounds mark-up and wrapped text only: text taken line by line does
    // without it. Only its width counts (the measures leave the bottom open), so it lies at the
    // origin: a cell scrolled out of view, whose client rectangle is empty, measures as in view.
    // Only a merged cell's width needs the places of the cells it spans.
    const auto cellRect = [&] {
        TRect r{0, 0, CellHasProperties(ACol, ARow) ? CellSize(displ, ARow).X : ColWidths(displ), 0};
        r.Left += XYOffset.X;
        r.Top += XYOffset.Y;
        if (!XYOffsetTopLeftOnly) {
            r.Right -= XYOffset.X;
            r.Bottom -= XYOffset.Y;
        }
        if (VS) r.Right -= 17;
        return r;
    };
    if (kind == ctkMarkup) {
        TRect r = cellRect();
        if (!SB) r.Right = 65535;
        r.Bottom = 65535;
        TMarkupDrawArgs args;
        args.Canvas = &c;
        args.Text = text;
        args.Rect = r;
        args.MeasureOnly = true;
        args.AnchorColor = URLColor;
        args.PictureCache = m_imageCache.get();
        args.PictureContainer = m_pictureContainer;
        args.WordWrap = SB;
        const TMarkupDrawResult m = DrawMarkupText(args);
        return TSize{m.UsedWidth + 2, m.UsedHeight + 2};
    }
    const TCellGraphic* graphic = PaintedGraphic(ACol, ARow);
    const bool rotated = graphic && graphic->CellType == ctRotated;
    TSize size;
    if (SB) {
        TRect r = cellRect();
        InflateRect(r, -2, -2);
        if (EditedEmptyLastLine(*this, ACol, ARow, text)) text += u' ';
        const Cardinal flags =
            DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | (rotated ? DT_SINGLELINE : DT_WORDBREAK);
        // A height alone needs the lines counted, not made.
        if (HeightOnly && !rotated) {
            size = TSize{r.Right - r.Left, CalcTextHeight(c, text, r.Right - r.Left, flags)};
        } else {
            TRect m = r;
            c.DrawText(text, m, flags);
            size = TSize{r.Right - r.Left, m.Bottom - m.Top};
        }
    } else {
        Integer lines = 0;
        Integer widest = 0;
        // A rotated text's height depends on its width: otherwise a height alone needs the lines
        // counted, not measured.
        if (HeightOnly && !rotated) {
            lines = ExtractedLineCount(text);
        } else {
            size_t from = 0;
            do {
                String line(NextExtractedLine(text, from));
                if (URLShow() && !URLFull() && kind == ctkPlain) StripURLProtocol(line);
                widest = std::max(widest, c.TextWidth(line));
                ++lines;
            } while (from < text.size());
        }
        size = TSize{widest, c.TextHeight(u"gh") * lines};
    }
    if (rotated) size = RotatedTextSize(size, graphic->CellAngle);
    return size;
}

}  // namespace gw
