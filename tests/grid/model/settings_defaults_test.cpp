// What a new grid's settings records, settings objects, control look and sort settings hold: one
// table, row by row as the settings are documented.
#include "grid/model/background.h"
#include "grid/model/balloon_settings.h"
#include "grid/model/cell_node.h"
#include "grid/model/column_size.h"
#include "grid/model/control_look.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/drag_scroll_options.h"
#include "grid/model/filter.h"
#include "grid/model/filter_drop_down.h"
#include "grid/model/grid_item.h"
#include "grid/model/grouping.h"
#include "grid/model/html_settings.h"
#include "grid/model/print_settings.h"
#include "grid/model/progress_appearance.h"
#include "grid/model/show_modified.h"
#include "grid/model/size_while_typing.h"
#include "grid/model/sort_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/defaults_table.h"
#include "tests/grid/model/fake_settings_grid.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace gw {
namespace {

using test::DefaultRow;
using test::Value;
using test::I;
using test::S;
using test::Show;

// Every setting of a new grid, built as the grid builds them.
class SettingsDefaults : public ::testing::Test {
protected:
    // Declared first because members are built in declaration order and destroyed in reverse. The
    // settings below that receive &grid may call into it while they are being built, as the
    // control look does, so it must already be a live object then. Moving it below any of them
    // would let a constructor write to a Log that does not exist yet.
    test::TFakeSettingsGrid grid;
    // Given the grid, yet the log test expects no line from it, so its defaults have to be set
    // without a call that the fake records. The table asks ExpandGlyph() and ContractGlyph()
    // whether they are empty, so both must return an object even when there is no picture.
    TCellNode node{&grid};
    // Written without braces, so this is default initialisation: the type itself has to set Width
    // and Height, or the table would read indeterminate values. Both are compared as flags, not as
    // sizes in pixels.
    TSizeWhileTyping sizeWhileTyping;
    // StretchColumn is expected to start at -1 rather than at a real column. That is the same
    // value StretchColumnIndex resolves to the last column: -1 with 5 columns gives 4. Zero would
    // name the first column instead, so the two must not be confused when this default changes.
    TColumnSize columnSize{&grid};
    // Built without the grid. Its defaults are not uniformly off or zero: SaveColor, SaveFonts and
    // ExportImages start true, BorderSize at 1 and Width at 100. The column widths are reached
    // through a pointer, so the list has to exist from the start, with no entries.
    THTMLSettings html;
    // Carries four fonts of its own (Font, HeaderFont, FooterFont and FixedFont), each expected to
    // match a default-constructed font in name and height. TitleLines is likewise an object that
    // must exist at once and hold no lines, beside the separate single string TitleText.
    TPrintSettings print{&grid};
    // The one member the table changes: Rows() adds a condition to it in order to have one to
    // read. GoogleTest builds a new fixture for each TEST_F, so that addition never reaches the
    // other test.
    TFilter filter{&grid};
    // Unlike the other members, this one is built from explicit values, here row 0 and zeros. The
    // zero expected for Idx therefore agrees with the RealRow(0) passed in and is not a default of
    // the type; changing these arguments means looking at the TGridItem rows of the table again.
    TGridItem hidden{RealRow(0), THiddenRowKind::ByIndex, 0, 0};
    // Color and ColorTo are expected to differ from each other, and both expectations go through
    // TColorOf because their literals do not fit a signed 32-bit integer.
    TBackGround background{&grid};
    // Built without the grid. Header and summary are expected to start alike: the same value for
    // their background and text colours, and the same line colour and width. A default changed for
    // one of them needs its own row changed, since the table checks each separately.
    TGrouping grouping;
    // Takes the grid but must leave its log untouched during construction, although OleDropTarget
    // and OleDropRTF are read through methods rather than as plain fields. ShowCells and the three
    // OleAccept flags start true; the remaining flags start false.
    TDragDropSettings dragDrop{&grid};
    // The three delays start at -1, not 0, so zero-filling this object would fail their rows.
    // Transparency does start at 0.
    TBalloonSettings balloon;
    TShowModified showModified;
    // Delays() and Margins() return pointers that the table dereferences unchecked, so both parts
    // have to exist as soon as this object is built.
    TDragScrollOptions dragScroll;
    // The two limits are expected in rising order, Level1Perc at 70 and Level2Perc at 90. Style is
    // read as a field, while the other values come through methods.
    TGridProgressAppearance progress;
    // ColumnWidth is a flag here, expected false, and not a width; the sizes are Width and Height,
    // both 150. Its font is held to the same default as the print fonts, and its two glyphs must
    // exist while empty.
    TFilterDropDown filterDropDown;
    // The one member whose construction shows in grid.Log: it accounts for the four lines the
    // second test expects. It is also the reason the position of grid at the top matters. For
    // DropDownHeader and DropDownFooter the table checks only that they were made, not what they
    // hold.
    TControlLook look{&grid};
    // Built after the control look, so a logged call from this constructor would appear as a fifth
    // line and fail the log test. Column starts at -1 while Row starts at 0. Direction and
    // InitSortDirection are separate settings that both start ascending, so each has its own row.
    TSortSettings sort{&grid};
    // Not a setting but the yardstick for the five font rows, four of the print settings and one
    // of the filter drop-down. It is read only when Rows() runs, after the whole fixture is built,
    // so its place at the end does no harm.
    TFont platformFont;

    // Not const, because it adds a condition to the filter. Call it once per test: a second call
    // adds a second condition, and the table would then no longer describe a filter with only one.
    std::vector<DefaultRow> Rows();
};

std::vector<DefaultRow> SettingsDefaults::Rows()
{
    // Condition defaults can be read only from a condition that exists, so one is added first. The
    // reference points at the object Add() returned, not at a copy, and stays in use until the
    // list below is built; nothing in between touches the filter. The log test does not call
    // Rows(), so its expectation says nothing about what this call tells the grid.
    const TFilterData& condition = *filter.Add();
    // Reduces a font to its name, a space and its height, so a font called Sample with height -11
    // becomes "Sample -11". Only these two properties are compared: a font differing in colour or
    // style alone would still match. std::to_string gives narrow text, hence the conversion before
    // joining it to the name. The pointer is dereferenced unchecked, so each font getter must
    // return an object.
    const auto font = [&](const TFont* f) { return S(f->Name() + u" " + Utf8ToString(std::to_string(f->Height()))); };
    // Taken from a default-constructed font instead of a literal, so the table demands that the
    // settings agree with the platform font without fixing which name and height that is. If the
    // default of TFont changes, both sides of the five font rows move together and the test still
    // passes.
    const Value defaultFont = font(&platformFont);
    // The values are read while this list is built, so the result is a snapshot and later changes
    // to the settings do not reach it. Colours above the signed 32-bit range go through TColorOf:
    // the bare literal 0xFF000005 is an unsigned int worth 4278190085, whereas one like 0x1FFFFFFF
    // fits an int and is written as it is. Rows named "empty" check a glyph that exists without a
    // picture, which differs from the "made" rows, where a non-null pointer is enough.
    return {
        {"TCellNode.Color", I(node.Color), I(0xC0C0C0)},
        {"TCellNode.NodeType", I(node.NodeType()), I(cnXP)},
        {"TCellNode.NodeColor", I(node.NodeColor), I(0x000000)},
        {"TCellNode.ExpandGlyph empty", I(node.ExpandGlyph()->Empty()), I(true)},
        {"TCellNode.ExpandOne", I(node.ExpandOne), I(false)},
        {"TCellNode.ContractGlyph empty", I(node.ContractGlyph()->Empty()), I(true)},
        {"TCellNode.ShowTree", I(node.ShowTree()), I(true)},
        {"TCellNode.ShowTreeFull", I(node.ShowTreeFull()), I(true)},
        {"TCellNode.NodeIndent", I(node.NodeIndent()), I(12)},
        {"TCellNode.TreeColor", I(node.TreeColor()), I(0x808080)},

        {"TSizeWhileTyping.Width", I(sizeWhileTyping.Width), I(false)},
        {"TSizeWhileTyping.Height", I(sizeWhileTyping.Height), I(false)},

        {"TColumnSize.Save", I(columnSize.Save), I(false)},
        {"TColumnSize.Key", S(columnSize.Key), S(u"")},
        {"TColumnSize.Section", S(columnSize.Section), S(u"")},
        {"TColumnSize.Stretch", I(columnSize.Stretch()), I(false)},
        {"TColumnSize.StretchColumn", I(columnSize.StretchColumn), I(-1)},
        {"TColumnSize.SynchWithGrid", I(columnSize.SynchWithGrid), I(false)},
        {"TColumnSize.SynchNormalCellsOnly", I(columnSize.SynchNormalCellsOnly), I(false)},
        {"TColumnSize.Location", I(columnSize.Location), I(clRegistry)},
        {"TColumnSize.Rows", I(columnSize.Rows), I(arAll)},

        {"THTMLSettings.AutoPreview", I(html.AutoPreview), I(false)},
        {"THTMLSettings.ConvertSpecialChars", I(html.ConvertSpecialChars), I(false)},
        {"THTMLSettings.NonBreakingText", I(html.NonBreakingText), I(false)},
        {"THTMLSettings.SaveColor", I(html.SaveColor), I(true)},
        {"THTMLSettings.SaveFonts", I(html.SaveFonts), I(true)},
        {"THTMLSettings.FooterFile", S(html.FooterFile), S(u"")},
        {"THTMLSettings.HeaderFile", S(html.HeaderFile), S(u"")},
        {"THTMLSettings.BorderSize", I(html.BorderSize), I(1)},
        {"THTMLSettings.CellSpacing", I(html.CellSpacing), I(0)},
        {"THTMLSettings.CellPadding", I(html.CellPadding), I(0)},
        {"THTMLSettings.TableStyle", S(html.TableStyle), S(u"")},
        {"THTMLSettings.PrefixTag", S(html.PrefixTag), S(u"")},
        {"THTMLSettings.SuffixTag", S(html.SuffixTag), S(u"")},
        {"THTMLSettings.Summary", S(html.Summary), S(u"")},
        {"THTMLSettings.Width", I(html.Width), I(100)},
        {"THTMLSettings.ColWidths", I(html.ColWidths()->Count()), I(0)},
        {"THTMLSettings.XHTML", I(html.XHTML), I(false)},
        {"THTMLSettings.ExportImages", I(html.ExportImages), I(true)},

        {"TPrintSettings.Time", I(print.Time), I(ppNone)},
        {"TPrintSettings.Date", I(print.Date), I(ppNone)},
        {"TPrintSettings.PageNr", I(print.PageNr), I(ppNone)},
        {"TPrintSettings.PageNumSep", S(print.PageNumSep), S(u"/")},
        {"TPrintSettings.DateFormat", S(print.DateFormat), S(u"dd/mm/yyyy")},
        {"TPrintSettings.Title", I(print.Title), I(ppNone)},
        {"TPrintSettings.Font", font(print.Font()), defaultFont},
        {"TPrintSettings.HeaderFont", font(print.HeaderFont()), defaultFont},
        {"TPrintSettings.FooterFont", font(print.FooterFont()), defaultFont},
        {"TPrintSettings.Borders", I(print.Borders), I(pbSingle)},
        {"TPrintSettings.BorderStyle", I(print.BorderStyle), I(psSolid)},
        {"TPrintSettings.TitleText", S(print.TitleText), S(u"")},
        {"TPrintSettings.TitleLines", I(print.TitleLines()->Count()), I(0)},
        {"TPrintSettings.Centered", I(print.Centered), I(true)},
        {"TPrintSettings.RepeatFixedRows", I(print.RepeatFixedRows), I(false)},
        {"TPrintSettings.RepeatFixedCols", I(print.RepeatFixedCols), I(false)},
        {"TPrintSettings.FooterSize", I(print.FooterSize), I(0)},
        {"TPrintSettings.HeaderSize", I(print.HeaderSize), I(0)},
        {"TPrintSettings.LeftSize", I(print.LeftSize), I(0)},
        {"TPrintSettings.RightSize", I(print.RightSize), I(0)},
        {"TPrintSettings.ColumnSpacing", I(print.ColumnSpacing), I(0)},
        {"TPrintSettings.RowSpacing", I(print.RowSpacing), I(0)},
        {"TPrintSettings.TitleSpacing", I(print.TitleSpacing), I(0)},
        {"TPrintSettings.Orientation", I(print.Orientation), I(poPortrait)},
        {"TPrintSettings.PagePrefix", S(print.PagePrefix), S(u"")},
        {"TPrintSettings.PageSuffix", S(print.PageSuffix), S(u"")},
        {"TPrintSettings.FixedHeight", I(print.FixedHeight), I(0)},
        {"TPrintSettings.UseFixedHeight", I(print.UseFixedHeight), I(false)},
        {"TPrintSettings.FixedWidth", I(print.FixedWidth), I(0)},
        {"TPrintSettings.UseFixedWidth", I(print.UseFixedWidth), I(false)},
        {"TPrintSettings.FitToPage", I(print.FitToPage), I(fpNever)},
        {"TPrintSettings.NoAutoSize", I(print.NoAutoSize), I(false)},
        {"TPrintSettings.PrintGraphics", I(print.PrintGraphics), I(false)},
        {"TPrintSettings.JobName", S(print.JobName), S(u"")},
        {"TPrintSettings.NoAutoSizeRow", I(print.NoAutoSizeRow), I(false)},
        {"TPrintSettings.PageNumberOffset", I(print.PageNumberOffset), I(0)},
        {"TPrintSettings.MaxPagesOffset", I(print.MaxPagesOffset), I(0)},
        {"TPrintSettings.FixedFont", font(print.FixedFont()), defaultFont},
        {"TPrintSettings.UseDisplayFont", I(print.UseDisplayFont), I(true)},
        {"TPrintSettings.UseDefaultOrientation", I(print.UseDefaultOrientation), I(false)},
        {"TPrintSettings.FixedCellsAlways", I(print.FixedCellsAlways), I(false)},
        {"TPrintSettings.BorderColor", I(print.BorderColor), I(0x000000)},

        {"TGridItem.Idx", I(hidden.Idx().Value()), I(0)},
        {"TGridItem.Height", I(hidden.Height), I(0)},
        {"TGridItem.Level", I(hidden.Level()), I(0)},
        {"TGridItem.Items", I(hidden.Items.Count()), I(0)},

        {"TFilterData.Column", I(condition.Column), I(0)},
        {"TFilterData.Condition", S(condition.Condition), S(u"")},
        {"TFilterData.CaseSensitive", I(condition.CaseSensitive), I(true)},
        {"TFilterData.Data", I(condition.Data), I(fcVirtual)},
        {"TFilterData.Prefix", S(condition.Prefix), S(u"")},
        {"TFilterData.Suffix", S(condition.Suffix), S(u"")},
        {"TFilterData.Operation (the only one)", I(condition.Operation), I(foNONE)},
        {"TFilterData.Method", I(condition.Method), I(fmExpression)},

        {"TBackGround.Top", I(background.Top()), I(0)},
        {"TBackGround.Left", I(background.Left()), I(0)},
        {"TBackGround.Display", I(background.Display()), I(bdTile)},
        {"TBackGround.Bitmap empty", I(background.Bitmap()->Empty()), I(true)},
        {"TBackGround.Cells", I(background.Cells()), I(bcNormal)},
        {"TBackGround.Color", I(background.Color()), I(TColorOf(0xFF000005))},
        {"TBackGround.ColorTo", I(background.ColorTo()), I(TColorOf(0xFF00000F))},

        {"TGrouping.AutoSelectGroup", I(grouping.AutoSelectGroup), I(false)},
        {"TGrouping.AutoCheckGroup", I(grouping.AutoCheckGroup), I(false)},
        {"TGrouping.GroupCountFormat", S(grouping.GroupCountFormat), S(u"")},
        {"TGrouping.HeaderColor", I(grouping.HeaderColor), I(0x1FFFFFFF)},
        {"TGrouping.HeaderColorTo", I(grouping.HeaderColorTo), I(0x1FFFFFFF)},
        {"TGrouping.HeaderTextColor", I(grouping.HeaderTextColor), I(0x1FFFFFFF)},
        {"TGrouping.HeaderUnderline", I(grouping.HeaderUnderline), I(false)},
        {"TGrouping.HeaderLineColor", I(grouping.HeaderLineColor), I(0xFF0000)},
        {"TGrouping.HeaderLineWidth", I(grouping.HeaderLineWidth), I(2)},
        {"TGrouping.MergeHeader", I(grouping.MergeHeader), I(false)},
        {"TGrouping.MergeSummary", I(grouping.MergeSummary), I(false)},
        {"TGrouping.ShowGroupCount", I(grouping.ShowGroupCount), I(false)},
        {"TGrouping.Summary", I(grouping.Summary), I(false)},
        {"TGrouping.SummaryColor", I(grouping.SummaryColor), I(0x1FFFFFFF)},
        {"TGrouping.SummaryColorTo", I(grouping.SummaryColorTo), I(0x1FFFFFFF)},
        {"TGrouping.SummaryTextColor", I(grouping.SummaryTextColor), I(0x1FFFFFFF)},
        {"TGrouping.SummaryLine", I(grouping.SummaryLine), I(false)},
        {"TGrouping.SummaryLineColor", I(grouping.SummaryLineColor), I(0xFF0000)},
        {"TGrouping.SummaryLineWidth", I(grouping.SummaryLineWidth), I(2)},

        {"TDragDropSettings.ShowCells", I(dragDrop.ShowCells), I(true)},
        {"TDragDropSettings.OleAcceptFiles", I(dragDrop.OleAcceptFiles), I(true)},
        {"TDragDropSettings.OleAcceptText", I(dragDrop.OleAcceptText), I(true)},
        {"TDragDropSettings.OleAcceptURLs", I(dragDrop.OleAcceptURLs), I(true)},
        {"TDragDropSettings.OleAppendRows", I(dragDrop.OleAppendRows), I(false)},
        {"TDragDropSettings.OleColumnDragDrop", I(dragDrop.OleColumnDragDrop), I(false)},
        {"TDragDropSettings.OleColumnReorder", I(dragDrop.OleColumnReorder), I(false)},
        {"TDragDropSettings.OleColumnsOnly", I(dragDrop.OleColumnsOnly), I(false)},
        {"TDragDropSettings.OleCopyAlways", I(dragDrop.OleCopyAlways), I(false)},
        {"TDragDropSettings.OleDropTarget", I(dragDrop.OleDropTarget()), I(false)},
        {"TDragDropSettings.OleDropSource", I(dragDrop.OleDropSource), I(false)},
        {"TDragDropSettings.OleEntireRows", I(dragDrop.OleEntireRows), I(false)},
        {"TDragDropSettings.OleInsertRows", I(dragDrop.OleInsertRows), I(false)},
        {"TDragDropSettings.OleRemoveRows", I(dragDrop.OleRemoveRows), I(false)},
        {"TDragDropSettings.OleDropRTF", I(dragDrop.OleDropRTF()), I(false)},

        {"TBalloonSettings.AutoHideDelay", I(balloon.AutoHideDelay), I(-1)},
        {"TBalloonSettings.BackgroundColor", I(balloon.BackgroundColor), I(0x1FFFFFFF)},
        {"TBalloonSettings.Enable", I(balloon.Enable()), I(false)},
        {"TBalloonSettings.InitialDelay", I(balloon.InitialDelay), I(-1)},
        {"TBalloonSettings.ReshowDelay", I(balloon.ReshowDelay), I(-1)},
        {"TBalloonSettings.TextColor", I(balloon.TextColor), I(0x1FFFFFFF)},
        {"TBalloonSettings.Transparency", I(balloon.Transparency), I(0)},

        {"TShowModified.Enabled", I(showModified.Enabled), I(false)},
        {"TShowModified.Color", I(showModified.Color()), I(0xFFFF)},

        {"TDragScrollOptions.Active", I(dragScroll.Active), I(false)},
        {"TDragScrollDelays.InitialDelay", I(dragScroll.Delays()->InitialDelay), I(1000)},
        {"TDragScrollDelays.RepeatDelay", I(dragScroll.Delays()->RepeatDelay), I(250)},
        {"TDragScrollMargins.TopMargin", I(dragScroll.Margins()->TopMargin), I(50)},
        {"TDragScrollMargins.BottomMargin", I(dragScroll.Margins()->BottomMargin), I(50)},
        {"TDragScrollMargins.LeftMargin", I(dragScroll.Margins()->LeftMargin), I(50)},
        {"TDragScrollMargins.RightMargin", I(dragScroll.Margins()->RightMargin), I(50)},

        {"TGridProgressAppearance.CompleteColor", I(progress.CompleteColor()), I(0x0000FF)},
        {"TGridProgressAppearance.CompleteFontColor", I(progress.CompleteFontColor()), I(0xFF0000)},
        {"TGridProgressAppearance.UnCompleteColor", I(progress.UnCompleteColor()), I(0x1FFFFFFF)},
        {"TGridProgressAppearance.UnCompleteFontColor", I(progress.UnCompleteFontColor()), I(TColorOf(0xFF000008))},
        {"TGridProgressAppearance.Level0Color", I(progress.Level0Color()), I(0x00FF00)},
        {"TGridProgressAppearance.Level0ColorTo", I(progress.Level0ColorTo()), I(0xE1FFE1)},
        {"TGridProgressAppearance.Level1Color", I(progress.Level1Color()), I(0x00FFFF)},
        {"TGridProgressAppearance.Level1ColorTo", I(progress.Level1ColorTo()), I(0xCAFFFF)},
        {"TGridProgressAppearance.Level2Color", I(progress.Level2Color()), I(0x53A9FF)},
        {"TGridProgressAppearance.Level2ColorTo", I(progress.Level2ColorTo()), I(0xA8D3FF)},
        {"TGridProgressAppearance.Level3Color", I(progress.Level3Color()), I(0x0000FF)},
        {"TGridProgressAppearance.Level3ColorTo", I(progress.Level3ColorTo()), I(0xCACAFF)},
        {"TGridProgressAppearance.Level1Perc", I(progress.Level1Perc()), I(70)},
        {"TGridProgressAppearance.Level2Perc", I(progress.Level2Perc()), I(90)},
        {"TGridProgressAppearance.BorderColor", I(progress.BorderColor()), I(0)},
        {"TGridProgressAppearance.ShowBorder", I(progress.ShowBorder()), I(false)},
        {"TGridProgressAppearance.Stacked", I(progress.Stacked()), I(false)},
        {"TGridProgressAppearance.ShowPercentage", I(progress.ShowPercentage()), I(true)},
        {"TGridProgressAppearance.CompletionSmooth", I(progress.CompletionSmooth()), I(true)},
        {"TGridProgressAppearance.ShowGradient", I(progress.ShowGradient()), I(true)},
        {"TGridProgressAppearance.Steps", I(progress.Steps()), I(11)},
        {"TGridProgressAppearance.Style", I(progress.Style), I(psXP)},

        {"TFilterDropDown.AutoSize", I(filterDropDown.AutoSize), I(false)},
        {"TFilterDropDown.Color", I(filterDropDown.Color), I(TColorOf(0xFF000005))},
        {"TFilterDropDown.ColumnWidth", I(filterDropDown.ColumnWidth), I(false)},
        {"TFilterDropDown.Font", font(filterDropDown.Font()), defaultFont},
        {"TFilterDropDown.Height", I(filterDropDown.Height), I(150)},
        {"TFilterDropDown.Width", I(filterDropDown.Width), I(150)},
        {"TFilterDropDown.Glyph empty", I(filterDropDown.Glyph()->Empty()), I(true)},
        {"TFilterDropDown.GlyphActive empty", I(filterDropDown.GlyphActive()->Empty()), I(true)},

        {"TControlLook.Color", I(look.Color()), I(0)},
        {"TControlLook.CommentColor", I(look.CommentColor()), I(255)},
        {"TControlLook.CheckedGlyph empty", I(look.CheckedGlyph()->Empty()), I(true)},
        {"TControlLook.FixedGradientFrom", I(look.FixedGradientFrom()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientTo", I(look.FixedGradientTo()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientMirrorFrom", I(look.FixedGradientMirrorFrom()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientMirrorTo", I(look.FixedGradientMirrorTo()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientHoverFrom", I(look.FixedGradientHoverFrom()), I(0x808080)},
        {"TControlLook.FixedGradientHoverTo", I(look.FixedGradientHoverTo()), I(0xFFFFFF)},
        {"TControlLook.FixedGradientHoverMirrorFrom", I(look.FixedGradientHoverMirrorFrom()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientHoverMirrorTo", I(look.FixedGradientHoverMirrorTo()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientHoverBorder", I(look.FixedGradientHoverBorder()), I(0xC0C0C0)},
        {"TControlLook.FixedGradientDownFrom", I(look.FixedGradientDownFrom()), I(0x808080)},
        {"TControlLook.FixedGradientDownTo", I(look.FixedGradientDownTo()), I(0xC0C0C0)},
        {"TControlLook.FixedGradientDownMirrorFrom", I(look.FixedGradientDownMirrorFrom()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientDownMirrorTo", I(look.FixedGradientDownMirrorTo()), I(0x1FFFFFFF)},
        {"TControlLook.FixedGradientDownBorder", I(look.FixedGradientDownBorder()), I(0x808080)},
        {"TControlLook.FixedDropDownButton", I(look.FixedDropDownButton), I(false)},
        {"TControlLook.HintMaxWidth", I(look.HintMaxWidth), I(0)},
        {"TControlLook.UnCheckedGlyph empty", I(look.UnCheckedGlyph()->Empty()), I(true)},
        {"TControlLook.RadioOnGlyph empty", I(look.RadioOnGlyph()->Empty()), I(true)},
        {"TControlLook.RadioOffGlyph empty", I(look.RadioOffGlyph()->Empty()), I(true)},
        {"TControlLook.CheckSize", I(look.CheckSize()), I(15)},
        {"TControlLook.CheckAlwaysActive", I(look.CheckAlwaysActive), I(false)},
        {"TControlLook.RadioSize", I(look.RadioSize()), I(10)},
        {"TControlLook.RadioAlwaysActive", I(look.RadioAlwaysActive), I(false)},
        {"TControlLook.ControlStyle", I(look.ControlStyle()), I(csTheme)},
        {"TControlLook.DropDownAlwaysVisible", I(look.DropDownAlwaysVisible()), I(false)},
        {"TControlLook.DropDownCount", I(look.DropDownCount), I(8)},
        {"TControlLook.DropDownHeader made", I(look.DropDownHeader() != nullptr), I(true)},
        {"TControlLook.DropDownFooter made", I(look.DropDownFooter() != nullptr), I(true)},
        {"TControlLook.SpinButtonsAlwaysVisible", I(look.SpinButtonsAlwaysVisible()), I(false)},
        {"TControlLook.FlatButton", I(look.FlatButton()), I(false)},
        {"TControlLook.NoDisabledCheckRadioLook", I(look.NoDisabledCheckRadioLook()), I(false)},
        {"TControlLook.NoDisabledButtonLook", I(look.NoDisabledButtonLook()), I(false)},
        {"TControlLook.ProgressBorderColor", I(look.ProgressBorderColor()), I(0x808080)},
        {"TControlLook.ProgressMarginX", I(look.ProgressMarginX()), I(2)},
        {"TControlLook.ProgressMarginY", I(look.ProgressMarginY()), I(2)},
        {"TControlLook.ProgressXP", I(look.ProgressXP()), I(false)},

        {"TSortSettings.Show", I(sort.Show()), I(false)},
        {"TSortSettings.IndexShow", I(sort.IndexShow), I(false)},
        {"TSortSettings.Full", I(sort.Full), I(true)},
        {"TSortSettings.SingleColumn", I(sort.SingleColumn), I(false)},
        {"TSortSettings.IgnoreBlanks", I(sort.IgnoreBlanks), I(false)},
        {"TSortSettings.BlankPos", I(sort.BlankPos), I(blFirst)},
        {"TSortSettings.AutoFormat", I(sort.AutoFormat), I(true)},
        {"TSortSettings.Direction", I(sort.Direction), I(sdAscending)},
        {"TSortSettings.UpGlyph empty", I(sort.UpGlyph()->Empty()), I(true)},
        {"TSortSettings.DownGlyph empty", I(sort.DownGlyph()->Empty()), I(true)},
        {"TSortSettings.IndexUpGlyph empty", I(sort.IndexUpGlyph()->Empty()), I(true)},
        {"TSortSettings.IndexDownGlyph empty", I(sort.IndexDownGlyph()->Empty()), I(true)},
        {"TSortSettings.NormalCellsOnly", I(sort.NormalCellsOnly), I(false)},
        {"TSortSettings.FixedCols", I(sort.FixedCols), I(false)},
        {"TSortSettings.Column", I(sort.Column), I(-1)},
        {"TSortSettings.Row", I(sort.Row()), I(0)},
        {"TSortSettings.AutoColumnMerge", I(sort.AutoColumnMerge), I(false)},
        {"TSortSettings.IndexColor", I(sort.IndexColor), I(0x0000FFFF)},
        {"TSortSettings.InitSortDirection", I(sort.InitSortDirection), I(sdAscending)},
        {"TSortSettings.UndoSort", I(sort.UndoSort), I(false)},
        {"TSortSettings.AutoSortForGrouping", I(sort.AutoSortForGrouping), I(true)},
        {"TSortSettings.SortOnVirtualCells", I(sort.SortOnVirtualCells), I(true)},
        {"TSortSettings.IgnoreCase", I(sort.IgnoreCase), I(false)},
        {"TSortSettings.HeaderColor", I(sort.HeaderColor()), I(0x1FFFFFFF)},
        {"TSortSettings.HeaderColorTo", I(sort.HeaderColorTo()), I(0x1FFFFFFF)},
        {"TSortSettings.HeaderMirrorColor", I(sort.HeaderMirrorColor()), I(0x1FFFFFFF)},
        {"TSortSettings.HeaderMirrorColorTo", I(sort.HeaderMirrorColorTo()), I(0x1FFFFFFF)},
        {"TSortSettings.IndexSortKey", I(sort.IndexSortKey), I(ikShift)},
    };
}

// Checks the state straight after construction, since the fixture sets nothing on its members
// beyond their constructor arguments; the condition added inside Rows() is the one exception.
TEST_F(SettingsDefaults, EveryValueOfANewGrid)
{
    // Rows() runs once, and the range-for keeps the returned vector alive for the whole loop.
    // EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, so one run reports
    // each setting that differs, by name and with both values.
    for (const DefaultRow& row : Rows())
        EXPECT_EQ(row.Actual, row.Expected) << row.Name << ": " << Show(row.Actual) << ", not " << Show(row.Expected);
}

// Creating the settings reaches the grid in one way only: the control look hands the grid its
// hover and pressed mirror colours as none, so that a form description's colours start clean.
TEST_F(SettingsDefaults, CreationTellsTheGridOnlyTheMirrorColours)
{
    using test::TFakeSettingsGrid;
    // The fixture is fully built before the test body starts, so the log already holds whatever
    // construction recorded. Comparing the whole vector makes number and order count: a missing
    // line, a repeated one, a swap of From and To, or a line from another setting fails the test.
    // The expected lines come from the fake's own ColourLine, so their text format is not spelled
    // out here. Do not call Rows() before this check, as it changes the filter, which also knows
    // the grid.
    EXPECT_EQ(grid.Log,
              (std::vector<std::string>{
                  TFakeSettingsGrid::ColourLine("ZEQGradientHoverMirrorFrom", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientHoverMirrorTo", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientDownMirrorFrom", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientDownMirrorTo", clNone),
              }));
}

}  // namespace
}  // namespace gw
