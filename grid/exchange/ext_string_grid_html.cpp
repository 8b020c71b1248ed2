// TExtStringGrid: the HTML export - the table text with its style sheet and pictures, written
// into a file between header and footer files or after an existing file's lines.
#include "grid/exchange/csv_text.h"
#include "grid/exchange/grid_text_files.h"
#include "grid/exchange/html_text.h"
#include "grid/exchange/merged_export_cell.h"
#include "grid/exchange/xhtml_text.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/markup_text.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/html_settings.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/net/shell_open.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace gw {

// What one export gathers: the style classes in order of first use, the pictures staged (with the
// page, they take their places together), and the pictures' folder when the export made it.
struct THtmlExportRun {
    String Dir;
    TStagedFiles Files;
    String MadeFolder;
    String Body;
    std::vector<String> Styles;
    std::unordered_map<String, Integer> ClassOfText;
    Integer ImageCounter = 1;
    bool HeaderRow = false;
    // The page's first displayed column and first row (the header row when it has one).
    Integer FirstCol = 0;
    Integer FirstRow = 0;
    TFont Font;
    TBrush Brush;
    String Key;
    // The encoding the XHTML page's declaration names: the one its file is written in.
    String Encoding = u"utf-8";

    Integer StyleClass(const THtmlCellStyle& Style, bool SaveColor)
    {
        // The look's values as a short key; two looks that write the same text share a class.
        Key.clear();
        for (const uint32_t v : {uint32_t(Style.Background), uint32_t(Style.TextColour), uint32_t(Style.Size),
                                 uint32_t(Style.Style) | uint32_t(Style.HA) << 8 | uint32_t(Style.VA) << 16})
            Key.append({Char(v & 0xFFFF), Char(v >> 16)});
        Key += Style.FontName;
        if (const auto at = m_byLook.find(Key); at != m_byLook.end()) return at->second;
        const auto [at, added] = ClassOfText.try_emplace(HtmlStyleText(Style, SaveColor), Integer(Styles.size()));
        if (added) Styles.push_back(at->first);
        m_byLook.emplace(Key, at->second);
        return at->second;
    }

private:
    std::unordered_map<String, Integer> m_byLook;
};

namespace {

void AppendInteger(String& Text, Integer Value)
{
    // Decimal digits without a temporary text.
    Char digits[12];
    Char* end = digits + std::size(digits);
    Char* at = end;
    const bool negative = Value < 0;
    uint32_t v = negative ? 0u - uint32_t(Value) : uint32_t(Value);
    do {
        *--at = Char(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) *--at = u'-';
    Text.append(at, end);
}

void AppendQuotedInteger(String& Text, StringView Name, Integer Value)
{
    Text += Name;
    Text += u'"';
    AppendInteger(Text, Value);
    Text += u'"';
}

// Room for the table of a grid: its texts and each cell's and row's tags, so that the page is
// written once instead of being copied as it grows. A guess; the text is right whatever it is.
size_t HtmlSizeHint(const TStringGrid& Grid, Integer FirstCol, Integer FirstRow)
{
    constexpr size_t kCellTags = 32, kRowTags = 16, kSheet = 4096;
    size_t size = kSheet;
    for (Integer r = FirstRow; r < Grid.RowCount(); ++r) {
        size += kRowTags;
        for (Integer c = FirstCol; c < Grid.ColCount(); ++c) size += kCellTags + Grid.CellText(c, r).size();
    }
    return size + size / 8;
}

bool IsBlank(StringView Text) { return Text.find_first_not_of(u" \t\r\n") == StringView::npos; }

// The lines of a text, cut at CR, LF or CR LF.
std::vector<String> TextLines(const String& Text)
{
    const std::vector<StringView> views = FirstTextLines(Text, Text.size());
    return {views.begin(), views.end()};
}

// The lines of a text file in whatever encoding it has.
std::vector<String> FileLines(const String& FileName) { return TextLines(DecodeTextBytes(FileToBytes(FileName))); }

// Whether an existing file's text goes on in its own encoding on an append without Unicode: 7-bit
// ASCII would turn what the file holds beyond ASCII into "?"; a file of plain ASCII takes it.
bool KeepsItsEncoding(const TExistingText& Existing)
{
    return Existing.Encoding != TTextEncoding::Ansi ||
        std::any_of(Existing.Text.begin(), Existing.Text.end(), [](Char C) { return C >= 0x80; });
}

// 7-bit ASCII: every character beyond it (a surrogate pair is one) becomes "?".
std::string AsciiBytes(StringView Text)
{
    std::string bytes;
    bytes.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        bytes += c < 0x80 ? char(c) : '?';
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) ++i;
    }
    return bytes;
}

}  // namespace

// --- cells --------------------------------------------------------------------------------------

String TExtStringGrid::HtmlCellText(Integer RCol, Integer ARow, bool Header)
{
    String t = GetExportCellText(RCol, ARow);
    if (!Header) {
        if (HTMLSettings()->ConvertSpecialChars) t = EscapeMarkup(t, true);
        if (HTMLSettings()->NonBreakingText) t = SpacesToNbsp(t);
    }
    if (t.find(u'\r') != String::npos) t = LineBreaksToBR(t);
    if (URLShow()) t = LinkUrlsToAnchors(t, URLFull());
    if (Header ? t.empty() : IsBlank(t)) t = u"&nbsp;";
    return t;
}

String TExtStringGrid::ExportHtmlImage(THtmlExportRun& Run, TGraphic* Graphic)
{
    const String folder = Run.Dir + u"images";
    if (!DirectoryExists(folder)) {
        if (!ForceDirectories(folder)) throw Exception(u"Cannot create " + folder);
        Run.MadeFolder = folder;
    }
    const String name = folder + u"/img" + IntToStr(Run.ImageCounter++) + u".jpg";
    if (dynamic_cast<TJPEGImage*>(Graphic)) {
        Run.Files.Stage(name, Graphic->SaveToBytes());  // a JPEG picture keeps its own encoding
        return name;
    }
    TBitmap bitmap(Graphic->Width(), Graphic->Height());
    Graphic->Draw(*bitmap.Canvas(), TRect{0, 0, Graphic->Width(), Graphic->Height()});
    TJPEGImage jpeg;
    jpeg.CompressionQuality = 90;
    jpeg.Assign(&bitmap);
    Run.Files.Stage(name, jpeg.SaveToBytes());
    return name;
}

// A cell's pictures (written only where the export has a folder for them) and its text.
String TExtStringGrid::HtmlCellContent(THtmlExportRun& Run, Integer RCol, Integer ARow, String Text)
{
    TCellGraphic* graphic = HTMLSettings()->ExportImages && !Run.Dir.empty() ? GetCellGraphic(RCol, ARow) : nullptr;
    if (graphic == nullptr) return Text;
    TCustomImageList* list = GetCellImageList(RCol, ARow);
    const Integer count = GridImages ? GridImages->Count() : 0;
    // A graphic without pixels, or an index the cell's list lacks, shows nothing on the screen:
    // the page leaves it out too (no JPEG can be made of it) and goes on with the cell.
    const auto image = [&](TGraphic* g) {
        return g->Width() > 0 && g->Height() > 0 ? HtmlImageTag(ExportHtmlImage(Run, g)) : String();
    };
    const auto listImage = [&](Integer Index) {
        if (Index < 0 || Index >= list->Count()) return String();
        TBitmap bitmap;
        list->GetBitmap(Index, &bitmap);
        return image(&bitmap);
    };
    switch (TCellType(graphic->CellType)) {
    case ctBitmap:
        return graphic->Bitmap() ? Text + image(graphic->Bitmap()) : Text;
    case ctImageList:
        return list && graphic->CellIndex >= 0 && graphic->CellIndex < count ? listImage(graphic->CellIndex) + Text
                                                                             : Text;
    case ctDataImage: {
        Integer index = -1;
        const bool valid = TryStrToInt(GetExportCellText(RCol, ARow), index);
        return list && valid && index >= 0 && index < count ? listImage(index) : String();
    }
    case ctImages: {
        if (!list || !graphic->IntList()) return Text;
        String content;
        for (Integer i = 0; i < graphic->IntList()->Count(); ++i) content += listImage(graphic->IntList()->GetInteger(i));
        return content + Text;
    }
    case ctPicture:
        return graphic->Picture() && graphic->Picture()->Graphic() ? Text + image(graphic->Picture()->Graphic()) : Text;
    case ctNode:
        return u"+" + Text;
    default:
        return Text;
    }
}

void TExtStringGrid::AppendHtmlCell(THtmlExportRun& Run, Integer ACol, Integer ARow, bool Header)
{
    const Integer rcol = RealColIndex(ACol);
    TPoint shown;
    // A merge whose base the page leaves out starts at its first cell on the page, or its row would
    // lose that text and be short of cells, the cells after it under the wrong columns.
    if (!ExportShowsCell(*this, {Run.FirstCol, Run.FirstRow}, ACol, rcol, ARow, false, shown)) return;
    const THTMLSettings& settings = *HTMLSettings();
    // The merge's columns and rows from this cell on: all of them from its base.
    const TPoint span = CellExt(rcol, ARow);

    TGridDrawState state = 0;
    TCellLook look;
    look.WW = WordWrap();  // as the cell's face starts it; the cell's own setting overrides
    Run.Brush.SetColor(clHtmlNoColour);
    Run.Font.SetColor(clHtmlNoColour);
    Run.Font.SetStyle(0);
    GetVisualProperties(ACol, ARow, state, false, false, true, Run.Brush, Run.Font, look);
    if (Header || IsFixed(ACol, ARow)) Run.Brush.SetColor(FixedColor());
    const THtmlCellStyle style{.Background = Run.Brush.Color(),
                               .TextColour = Run.Font.Color(),
                               .Size = Run.Font.Size(),
                               .Style = Run.Font.Style(),
                               .FontName = Run.Font.Name(),
                               .HA = look.HA,
                               .VA = look.VA};
    const Integer styleClass = Run.StyleClass(style, settings.SaveColor);

    // Written straight into the page: a table of a million cells makes no text per cell here.
    String& body = Run.Body;
    body += u"<TD class=\"c";
    AppendInteger(body, styleClass);
    body += u'"';
    // A merge spans stored columns: a hidden one among them is no column of the table, so the
    // cell spans the displayed columns up to the one after its last stored column.
    const Integer shownCols = span.X > 0 ? DisplColIndex(rcol + span.X + 1) - ACol : 1;
    if (shownCols > 1) AppendQuotedInteger(body, u" COLSPAN=", shownCols);
    if (span.Y > 0) AppendQuotedInteger(body, u" ROWSPAN=", span.Y + 1);
    if (!look.WW) body += u" nowrap";
    const TIntList& widths = *settings.ColWidths();
    if (Header && ACol < widths.Count()) {
        body += u" WIDTH=";
        AppendInteger(body, widths.GetInteger(ACol));
    } else if (!Header && !Run.HeaderRow && ACol - Run.FirstCol < widths.Count() && ACol >= Run.FirstCol) {
        body += u" width=";
        AppendInteger(body, widths.GetInteger(ACol - Run.FirstCol));
    }
    body += u'>';
    // Cell texts are text or mark-up as the user wrote them: for XHTML each is made well-formed
    // on its own, so that a "<" of one cell cannot take in the tags after it.
    const String content = HtmlCellContent(Run, shown.X, shown.Y, HtmlCellText(shown.X, shown.Y, Header));
    if (settings.XHTML)
        body += XhtmlText(content);
    else
        body += content;
    body += u"</td>\r\n";
}

// --- the text -----------------------------------------------------------------------------------

namespace {

// Writes what the run staged; when anything of the export failed, a pictures' folder it made
// goes again (only empty: its staged pictures are gone by then).
template <class Step>
void ExportingHtml(THtmlExportRun& Run, const Step& Steps)
{
    try {
        Steps();
        Run.Files.Commit();
    } catch (...) {
        Run.Files.Discard();
        if (!Run.MadeFolder.empty()) RemoveDir(Run.MadeFolder);
        throw;
    }
}

}  // namespace

String TExtStringGrid::SaveToHTMLString(const String& Dir)
{
    THtmlExportRun run;
    run.Dir = Dir;
    String text;
    ExportingHtml(run, [&] { text = HtmlText(run); });
    return text;
}

String TExtStringGrid::HtmlText(THtmlExportRun& Run)
{
    const THTMLSettings& settings = *HTMLSettings();
    Run.FirstCol = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
    Integer firstRow = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
    Run.FirstRow = firstRow;
    Run.Body.reserve(HtmlSizeHint(*this, Run.FirstCol, firstRow));
    Run.Body += HtmlTableStartLine(settings);
    Run.HeaderRow = FixedRows() > 0 && (SaveFixedCells || SaveFixedRows);
    if (Run.HeaderRow) {
        Run.Body += u"<TR>\r\n";
        for (Integer c = Run.FirstCol; c < ColCount(); ++c) AppendHtmlCell(Run, c, 0, true);
        Run.Body += u"</TR>\r\n";
        firstRow = 1;
    }
    ExportNotification(esExportStart, firstRow);
    for (Integer r = firstRow; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        Run.Body += u"<TR>\r\n";
        for (Integer c = Run.FirstCol; c < ColCount(); ++c) AppendHtmlCell(Run, c, r, false);
        Run.Body += u"</TR>\r\n";
    }
    ExportNotification(esExportDone, -1);
    Run.Body += u"</TABLE>\r\n";
    if (!settings.SuffixTag.empty()) Run.Body += settings.SuffixTag + u"\r\n";
    if (settings.XHTML) Run.Body += u"</HTML>\r\n";

    // The style sheet goes in front of the table in the same text: the room reserved for the
    // table holds it, and the table moves within its own memory.
    String sheet = settings.XHTML ? XhtmlPrologue(Run.Encoding) : String();
    sheet += settings.PrefixTag;
    sheet += u"<style>\r\n";
    for (size_t i = 0; i < Run.Styles.size(); ++i) {
        sheet += u".c";
        AppendInteger(sheet, Integer(i));
        sheet += u" {" + Run.Styles[i] + u"}\r\n";
    }
    sheet += u"</style>\r\n";
    Run.Body.insert(0, sheet);
    // The page's own tags in XHTML's form (lower case, quoted values, closed empty elements),
    // with the prefix and suffix texts, and every character beyond ASCII as a reference.
    if (settings.XHTML) return XhtmlText(Run.Body);
    return std::move(Run.Body);
}

// --- the files ----------------------------------------------------------------------------------

void TExtStringGrid::SaveHTMLFile(const String& FileName, bool Show, bool Unicode, bool Appending)
{
    const THTMLSettings& settings = *HTMLSettings();
    std::vector<String> lines;
    std::optional<TExistingText> existing;
    // An existing file that cannot be read is not written anew: the append would throw away
    // what the file holds and report success. Its error reaches the caller and the file stays.
    if (Appending && FileExists(FileName)) {
        existing = ReadExistingText(FileName, false);
        lines = TextLines(existing->Text);
    }
    if (!settings.HeaderFile.empty())
        for (String& line : FileLines(settings.HeaderFile)) lines.push_back(std::move(line));
    // A name without a folder has its pictures beside it in the current folder, named in full so
    // that the page finds them wherever it is opened from.
    String dir = ExtractFilePath(FileName);
    if (dir.empty()) dir = IncludeTrailingPathDelimiter(GetCurrentDir());
    THtmlExportRun run;
    run.Dir = StringReplace(dir, u"\\", u"/", rfReplaceAll);
    if (Unicode) run.Encoding = u"utf-16";
    ExportingHtml(run, [&] {
        lines.push_back(HtmlText(run));
        if (!settings.FooterFile.empty())
            for (String& line : FileLines(settings.FooterFile)) lines.push_back(std::move(line));
        String text;
        for (const String& line : lines) text += line + u"\r\n";
        if (Unicode)
            run.Files.Stage(FileName, EncodeTextBytes(text, TTextEncoding::Utf16LE, true));
        else if (existing && KeepsItsEncoding(*existing))
            run.Files.Stage(FileName, EncodeTextBytes(text, existing->Encoding, existing->Mark));
        else
            run.Files.Stage(FileName, AsciiBytes(text));
    });
    if (Show || settings.AutoPreview) ShellOpen(FileName);
}

void TExtStringGrid::SaveToHTML(const String& FileName, bool Show, bool Unicode)
{
    SaveHTMLFile(FileName, Show, Unicode, false);
}

void TExtStringGrid::AppendToHTML(const String& FileName, bool Show, bool Unicode)
{
    SaveHTMLFile(FileName, Show, Unicode, true);
}

}  // namespace gw
