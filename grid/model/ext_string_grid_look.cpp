// The string grid's look as a whole: the fixed-cell look and its colours, the sixteen colour
// styles and the office theme they follow, the flat switch and the coloured window border.
#include "grid/foundation/search_footer.h"
#include "grid/foundation/theme_detection.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_date_pickers.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/interaction/grid_spin.h"
#include "grid/model/cell_node.h"
#include "grid/model/colour_presets.h"
#include "grid/model/control_look.h"
#include "grid/model/editor_tones.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/sort_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/resources.h"
#include "platform/ui/window_canvas.h"

#include <memory>

namespace gw {

namespace {

// Turns a look, style, theme or set of tones into concrete colours for the grid, its control look,
// sort header, search footer and editors. Styles and themes go round through one record:
// StyleColours gathers the current values, ApplyStyle or ApplyTheme returns a changed copy, and
// SetStyleColours writes it back. SetLook and SetColorTones also write colours directly. FLook,
// FFlat, the border style and the border colour are shared state, which PaintColoredBorder reads
// after a non-client paint to decide whether to draw the coloured edge.
bool IsPlainLook(TGridLook L) { return L == glStandard || L == glSoft || L == glClassic; }

}  // namespace

// The themed looks (Vista, Windows 7, Office 2007) get their colours through SetStyle, the other
// non-custom ones from the values written here. glCustom leaves the colours as they are, but still
// goes through the scroll type, border and editor steps at the end.
void TExtStringGrid::SetLook(TGridLook Value)
{
    if (FLook == Value) return;
    FLook = Value;
    // Cleared before SetStyle runs, because SetStyle starts from a snapshot of the current values:
    // gradients left over from the previous look would otherwise be handed to ApplyStyle.
    if (Value != glCustom) {
        m_controlLook->SetFixedGradientFrom(clNone);
        m_controlLook->SetFixedGradientTo(clNone);
        m_controlLook->SetFixedGradientMirrorFrom(clNone);
        m_controlLook->SetFixedGradientMirrorTo(clNone);
        m_zeqGradientFrom = m_zeqGradientTo = m_zeqGradientMirrorFrom = m_zeqGradientMirrorTo = clNone;
        m_sortSettings->SetHeaderColor(clNone);
    }
    const bool loading = ComponentState() & csLoading;
    if (Value == glVista || Value == glWin7 || Value == glOffice2007) {
        const TZEQStyle style = Value == glVista ? tsWindowsVista : Value == glWin7 ? tsWindows7 : tsOffice2007Luna;
        SetStyle(style);
        FStyle = style;
        // SetStyle ends in SetStyleColours, which overwrites FLook and the selection style with
        // those of the record. Both are therefore set after it, and FStyle is set here because
        // SetStyle does not store it.
        FLook = Value;
        SetSelectionStyle(Value == glVista ? ssVista : Value == glWin7 ? ssWin7 : ssOffice2007);
    } else if (Value != glCustom) {
        SetSelectionStyle(ssDefault);
        // While the component is loading, no colours are written here, so those already read in
        // are not overwritten. The themed branch above has no such condition.
        if (!loading) {
            if (IsPlainLook(Value)) {
                SetFixedColor(clBtnFace);
                SetZEQGradientFrom(clBtnFace);
                SetZEQGradientTo(clNone);
            } else {
                // Final for glListView only: glZEQ and glXP set both ends again further down.
                SetZEQGradientFrom(TColor(0xFFFFFF));
                SetZEQGradientTo(clBtnFace);
            }
            SetGridFixedLineColor(clGray);
            SetZEQGradientMirrorFrom(clNone);
            SetZEQGradientMirrorTo(clNone);
            SetGridLineColor(clSilver);
            if (IsPlainLook(Value) || Value == glListView) {
                SetActiveCellColor(clGray);
                SetActiveCellColorTo(clNone);
                SetSelectionColor(clHighlight);
                SetSelectionTextColor(clHighlightText);
                m_searchFooter->SetColor(clBtnFace);
                m_searchFooter->SetColorTo(clBtnFace);
            } else if (Value == glZEQ || Value == glXP) {
                SetActiveCellColor(TColor(0xEACAB6));
                SetActiveCellColorTo(clNone);
                SetSelectionColor(TColor(0xEACAB6));
                SetSelectionColorTo(clNone);
                SetSelectionTextColor(clBlack);
                m_searchFooter->SetColor(clNone);
                m_searchFooter->SetColorTo(clNone);
                SetZEQGradientFrom(TColor(0xFFFFFF));
                // glXP fades from white to clBtnFace, glZEQ from white to clSilver.
                SetZEQGradientTo(Value == glXP ? clBtnFace : clSilver);
                TControlLook& l = *m_controlLook;
                // In each set the To colour equals the MirrorFrom colour, 0xBEC6C8 for hover and
                // 0x737C7E for pressed, so the mirror gradient starts on the colour where the
                // first one ends. Change the two together.
                l.SetFixedGradientHoverFrom(TColor(0xCFD0D1));
                l.SetFixedGradientHoverTo(TColor(0xBEC6C8));
                l.SetFixedGradientHoverMirrorFrom(TColor(0xBEC6C8));
                l.SetFixedGradientHoverMirrorTo(TColor(0xABBCBF));
                l.SetFixedGradientDownFrom(TColor(0x868788));
                l.SetFixedGradientDownTo(TColor(0x737C7E));
                l.SetFixedGradientDownMirrorFrom(TColor(0x737C7E));
                l.SetFixedGradientDownMirrorTo(TColor(0x627376));
            }
        }
    }
    SetScrollType(ssNormal);
    BorderStyle = bsSingle;
    SetBorderColor(TColor(0xB99D7F));
    Invalidate();
    if (!loading) UpdateFooter();
    // The drop-down editors made so far follow the grid's style.
    SetEditorsComponentStyle(FStyle);
}

// glCustom, like a value outside the list, gives an empty string.
String TExtStringGrid::GetLookName(TGridLook Value) const
{
    switch (Value) {
    case glStandard: return u"Standard";
    case glSoft: return u"Soft";
    case glClassic: return u"Classic";
    case glZEQ: return u"ZEQ";
    case glXP: return u"Windows XP";
    case glListView: return u"ListView";
    case glVista: return u"Windows Vista";
    case glWin7: return u"Windows 7";
    case glOffice2007: return u"Office2007";
    default: return {};
    }
}

// A copy by value, so a caller can change it freely; nothing reaches the grid until
// SetStyleColours is called with it.
TStyleColours TExtStringGrid::StyleColours() const
{
    TStyleColours g;
    g.Look = FLook;
    // The normal state has no border field to read, hence clNone in that place; SetStyleColours
    // does not read it back either.
    g.Normal = {m_zeqGradientFrom, m_zeqGradientTo, m_zeqGradientMirrorFrom, m_zeqGradientMirrorTo, clNone};
    g.Hover = {m_zeqGradientHoverFrom, m_zeqGradientHoverTo, m_zeqGradientHoverMirrorFrom, m_zeqGradientHoverMirrorTo,
               m_zeqGradientHoverBorder};
    g.Down = {m_zeqGradientDownFrom, m_zeqGradientDownTo, m_zeqGradientDownMirrorFrom, m_zeqGradientDownMirrorTo,
              m_zeqGradientDownBorder};
    g.ActiveCellColor = m_activeCellColor;
    g.ActiveCellColorTo = m_activeCellColorTo;
    g.SelectionColor = m_selectionColor;
    g.SelectionColorTo = m_selectionColorTo;
    g.SelectionTextColor = m_selectionTextColor;
    g.SelectionStyle = SelectionStyle();
    g.GridLineColor = GridLineColor();
    g.GridFixedLineColor = GridFixedLineColor();
    g.SortHeaderColor = m_sortSettings->HeaderColor();
    g.SortHeaderColorTo = m_sortSettings->HeaderColorTo();
    g.SortHeaderMirrorColor = m_sortSettings->HeaderMirrorColor();
    g.SortHeaderMirrorColorTo = m_sortSettings->HeaderMirrorColorTo();
    g.SearchFooterColor = m_searchFooter->Color();
    g.SearchFooterColorTo = m_searchFooter->ColorTo();
    g.LookGradientFrom = m_controlLook->FixedGradientFrom();
    g.LookGradientTo = m_controlLook->FixedGradientTo();
    return g;
}

// The counterpart of StyleColours: a colour added to the record has to be added to both, or it is
// lost on the way round.
void TExtStringGrid::SetStyleColours(const TStyleColours& S)
{
    m_controlLook->SetFixedGradientFrom(S.LookGradientFrom);
    m_controlLook->SetFixedGradientTo(S.LookGradientTo);
    // Written directly, not through SetLook: for a themed look that would call SetStyle, which
    // comes back here, and it would reset the scroll type and border as well.
    FLook = S.Look;
    SetZEQGradientFrom(S.Normal.From);
    SetZEQGradientTo(S.Normal.To);
    SetZEQGradientMirrorFrom(S.Normal.MirrorFrom);
    SetZEQGradientMirrorTo(S.Normal.MirrorTo);
    m_zeqGradientHoverFrom = S.Hover.From;
    m_zeqGradientHoverTo = S.Hover.To;
    m_zeqGradientHoverMirrorFrom = S.Hover.MirrorFrom;
    m_zeqGradientHoverMirrorTo = S.Hover.MirrorTo;
    m_zeqGradientHoverBorder = S.Hover.Border;
    m_zeqGradientDownFrom = S.Down.From;
    m_zeqGradientDownTo = S.Down.To;
    m_zeqGradientDownMirrorFrom = S.Down.MirrorFrom;
    m_zeqGradientDownMirrorTo = S.Down.MirrorTo;
    m_zeqGradientDownBorder = S.Down.Border;
    m_activeCellColor = S.ActiveCellColor;
    m_activeCellColorTo = S.ActiveCellColorTo;
    m_selectionColor = S.SelectionColor;
    m_selectionColorTo = S.SelectionColorTo;
    m_selectionTextColor = S.SelectionTextColor;
    SetSelectionStyle(S.SelectionStyle);
    SetGridLineColor(S.GridLineColor);
    SetGridFixedLineColor(S.GridFixedLineColor);
    m_sortSettings->SetHeaderColor(S.SortHeaderColor);
    m_sortSettings->SetHeaderColorTo(S.SortHeaderColorTo);
    m_sortSettings->SetHeaderMirrorColor(S.SortHeaderMirrorColor);
    m_sortSettings->SetHeaderMirrorColorTo(S.SortHeaderMirrorColorTo);
    m_searchFooter->SetColor(S.SearchFooterColor);
    m_searchFooter->SetColorTo(S.SearchFooterColorTo);
}

void TExtStringGrid::SetStyle(TZEQStyle AStyle)
{
    // Taken before Init, so that the record holds the look's gradient as it was and not as Init
    // leaves it.
    const TStyleColours before = StyleColours();
    m_controlLook->Init();
    TStyleColours reset = before;
    // Re-initialising the control look sets the hover and pressed mirrors to none.
    reset.Hover.MirrorFrom = reset.Hover.MirrorTo = reset.Down.MirrorFrom = reset.Down.MirrorTo = clNone;
    // The cast carries the number over, not the name, so the two enumerations must give the same
    // style the same value.
    SetStyleColours(ApplyStyle(reset, static_cast<TExtGridStyle>(AStyle)));
    Invalidate();
}

// Unlike SetStyle, does not re-initialise the control look: the scheme is applied to the colours
// as they stand.
void TExtStringGrid::SetTheme(TXPColorScheme Scheme) { SetStyleColours(ApplyTheme(StyleColours(), Scheme)); }

void TExtStringGrid::SetColorTones(const TColorTones& ATones)
{
    FTones = ATones;
    const TColorTonesLook t = ColorTonesLook(ATones);
    // Set directly because SetLook would bring in its own colours, ssNormal scrolling and a single
    // border, where the tones want ssMetro and no border.
    FLook = glClassic;
    FFlat = true;
    SetScrollType(ssMetro);
    SetFixedColor(t.FixedColor);
    m_fixedFont->SetColor(t.FixedFontColor);
    m_fixedFont->SetName(DefaultUIFontName());
    SetColor(t.Color);
    Font()->SetColor(t.FontColor);
    Font()->SetName(DefaultUIFontName());
    m_selectionColor = t.SelectionColor;
    m_selectionTextColor = t.SelectionTextColor;
    m_selectionColorTo = t.SelectionColorTo;
    SetGridLineColor(t.GridLineColor);
    SetGridFixedLineColor(t.GridFixedLineColor);
    BorderStyle = bsNone;
    TControlLook& look = *m_controlLook;
    look.SetControlStyle(csGlyph);
    const auto glyph = [](const char16_t* Name) {
        // A missing resource leaves the bitmap empty instead of failing. Each bitmap below is
        // destroyed at the end of its own statement, so the setter must not hold on to the pointer
        // it is given.
        auto b = std::make_unique<TBitmap>();
        if (FindResource(Name, u"BITMAP")) b->LoadFromResourceName(Name);
        return b;
    };
    look.SetCheckedGlyph(glyph(u"metrocheckon").get());
    look.SetUnCheckedGlyph(glyph(u"metrocheckoff").get());
    look.SetRadioOffGlyph(glyph(u"metroradiooff").get());
    look.SetRadioOnGlyph(glyph(u"metroradioon").get());
    // The drop-down editors made so far take the tones; none is made for it.
    for (TEditorType type : {edMemoDropDown, edTrackbarDropDown, edTimePickerDropDown, edCalculatorDropDown,
                             edGridDropDown, edExtGridDropDown, edDetailDropDown, edColorPickerDropDown,
                             edImagePickerDropDown})
        if (IGridDropDownEditor* editor = ExistingDropDownEditor(type)) editor->SetEditorTones(ATones);
    // The in-place editors made so far; the others take the tones when they are made.
    if (!IsDesigning()) {
        if (EditBtn) ToneEditorButtons(*EditBtn, t);
        if (EditCombo) ToneEditorButtons(*EditCombo, t);
        if (EditSpin) ToneEditorButtons(*EditSpin, t);
        if (EditDate) ToneEditorButtons(*EditDate, t);
    }
    look.SetFlatButton(true);
    m_floatingFooter->SetColor(t.FooterColor);
    m_searchFooter->SetColor(t.SearchFooterColor);
    m_searchFooter->SetColorTo(t.SearchFooterColorTo);
    m_cellNode->SetNodeType(cnFlat);
    Invalidate();
}

void TExtStringGrid::SetComponentStyle(TZEQStyle AStyle)
{
    FStyle = AStyle;
    SetStyle(AStyle);
    if (!IsDesigning()) SetEditorsComponentStyle(AStyle);
    // Leaves the scroll type that SetColorTones chose: after tones, tsOffice2007Luna brings
    // ssNormal back, while tsCustom keeps ssMetro.
    if (AStyle != tsCustom && m_scrollType == ssMetro) SetScrollType(ssNormal);
}

void TExtStringGrid::AdaptToOfficeTheme()
{
    if (IsDesigning()) return;
    const TOfficeTheme theme = GetCurrentOfficeTheme();
    // Acts on a change only, so a style set by hand survives repeated calls while the theme stays
    // the same.
    if (theme == FOfficeTheme) return;
    if (const std::optional<TZEQStyle> style = OfficeThemeStyle(theme)) SetComponentStyle(*style);
    // Remembered even when the theme has no matching style: the colours then stay, and the lookup
    // is not repeated until the theme changes again.
    FOfficeTheme = theme;
}

void TExtStringGrid::SetFlat(bool Value)
{
    FFlat = Value;
    if (!(ComponentState() & csLoading)) Invalidate();
}

void TExtStringGrid::WMNCPaint(TMessage& Message)
{
    // The inherited handling comes first, since the coloured border has to lie on top of the frame
    // it draws. Between updates being begun and ended the border is left out.
    TBaseGrid::WndProc(Message);
    if (FUpdateCount == 0) PaintColoredBorder();
    Message.Result = 0;
}

void TExtStringGrid::DrawOnWindow(bool WholeWindow, const std::function<void(TCanvas&)>& Draw)
{
    // Draw is not called at all without a window handle or a canvas. Otherwise it runs before this
    // returns, so it may capture locals by reference, but it must not keep the canvas.
    if (!HandleAllocated()) return;
    TWindowCanvas window(Handle(), WholeWindow);
    if (window.Canvas()) Draw(*window.Canvas());
}

// Drawn over the window's edge on its own pixels: a paint of the cells would cover it, so the
// frame handler draws it again after each.
void TExtStringGrid::PaintColoredBorder()
{
    // The range test relies on the order of the enumeration: a look inserted between glZEQ and
    // glOffice2007 gets the coloured border too.
    const bool colouredLook = FLook == glSoft || (FLook >= glZEQ && FLook <= glOffice2007);
    if (!colouredLook || BorderStyle != bsSingle || m_borderColor == clNone || FFlat) return;
    DrawOnWindow(true, [this](TCanvas& c) {
        c.Pen()->SetColor(m_borderColor);
        const Integer w = Width(), h = Height();
        const auto outline = [&c](Integer L, Integer T, Integer R, Integer B) {
            // Goes round from the bottom left corner and back to it. A line leaves out its last
            // pixel, so each corner is filled by the line that starts there; R and B are
            // themselves drawn, hence the w - 1 and h - 1 below.
            c.MoveTo(L, B);
            c.LineTo(L, T);
            c.LineTo(R, T);
            c.LineTo(R, B);
            c.LineTo(L, B);
        };
        // For a 200 by 100 window the border runs from 1,1 to 198,98, and the outermost ring, 0,0
        // to 199,99, takes the parent's colour, so the grid looks one pixel smaller on each side.
        // The pen changes colour between the two, so their order matters. Without FitCellsInGrid
        // the border lies on the outermost ring, and only when FIsComCtl6 is set.
        if (FitCellsInGrid) {
            outline(1, 1, w - 2, h - 2);
            if (Parent()) {
                c.Pen()->SetColor(Parent()->Color());
                outline(0, 0, w - 1, h - 1);
            }
        } else if (FIsComCtl6) {
            outline(0, 0, w - 1, h - 1);
        }
    });
}

}  // namespace gw
