// Style texts, links, the table's start tag and the prologue of the grid's HTML export.
#include "grid/exchange/html_text.h"

#include "grid/foundation/markup_text.h"
#include "grid/foundation/number_utils.h"
#include "grid/model/html_settings.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <string_view>

namespace gw {

namespace {

String Quoted(StringView Text)
{
    String quoted(1, u'"');
    return quoted.append(Text).append(1, u'"');
}

bool HasColour(TColor C) { return C != clHtmlNoColour && C != clNone; }

void AddItem(String& Style, StringView Item)
{
    if (!Style.empty()) Style += u';';
    Style += Item;
}

// The anchor for a scheme marker found in Text, or Text unchanged.
String Anchor(StringView Source, StringView Text, StringView Marker, bool Full)
{
    const size_t at = Text.find(Marker);
    if (at == StringView::npos || Text.find(u"</") != StringView::npos) return String(Source);
    const String label = Full ? String(Text) : String(Text.substr(at + Marker.size(), 255));
    return u"<a href=" + String(Text) + u">" + label + u"</a>";
}

}  // namespace

String HtmlStyleText(const THtmlCellStyle& Style, bool SaveColor)
{
    String s;
    if (SaveColor && HasColour(Style.Background)) AddItem(s, u"background-color: #" + ColorToHex(ColorToRGB(Style.Background)));
    if (SaveColor && HasColour(Style.TextColour)) AddItem(s, u"color: #" + ColorToHex(ColorToRGB(Style.TextColour)));
    AddItem(s, u"font-size:" + IntToStr(Style.Size) + u"pt");
    if (Style.Style & fsItalic) AddItem(s, u"font-style: italic");
    if (Style.Style & fsBold) AddItem(s, u"font-weight: bold");
    AddItem(s, u"font-family: " + Style.FontName);
    if (Style.HA == taRightJustify) AddItem(s, u"text-align: right");
    if (Style.HA == taCenter) AddItem(s, u"text-align: center");
    static constexpr const char16_t* kVertical[] = {u"vertical-align: top", u"vertical-align: middle",
                                                    u"vertical-align: bottom"};
    AddItem(s, kVertical[Style.VA <= vtaBottom ? Style.VA : vtaTop]);
    return s;
}

String LinkUrlsToAnchors(StringView Text, bool Full)
{
    // The mail form is looked for in the text as it came, and replaces a web anchor made of it.
    const String web = Anchor(Text, Text, u"://", Full);
    return Anchor(web, Text, u"mailto:", Full);
}

String HtmlTableStartLine(const THTMLSettings& Settings)
{
    String s = u"<TABLE BORDER=" + Quoted(IntToStr(Settings.BorderSize)) + u" CELLSPACING=" +
        Quoted(IntToStr(Settings.CellSpacing)) + u" CELLPADDING=" + Quoted(IntToStr(Settings.CellPadding)) + u" ";
    if (!Settings.Summary.empty()) s += u"SUMMARY=" + Quoted(EscapeMarkup(Settings.Summary, false)) + u" ";
    if (!Settings.TableStyle.empty()) s += u" " + Settings.TableStyle + u" ";
    return s + u" WIDTH=" + Quoted(IntToStr(Settings.Width) + u"%") + u">\r\n";
}

String XhtmlPrologue(StringView Encoding)
{
    return u"<?xml version=\"1.0\" encoding=\"" + String(Encoding) + u"\"?>\r\n"
           u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
           u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
           u"<HTML xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
}

namespace {

// A picture file's name as the path of a file URL: each byte of the name that a URL's path does
// not hold as it stands - a blank, "#" and "?" (which would end the path), "%" (which starts an
// escape), a quote, "&", "<" and ">" (which the page would read as the end of the attribute or as
// mark-up), any byte beyond ASCII - is written as "%" and two hex digits, so that a folder named
// "Q&A #2", holding a quote or a name in UTF-8 still leads to its pictures, from a page in any
// encoding.
String FileUrlPath(StringView FileName)
{
    static constexpr std::string_view Kept = "-._~/!$'()*+,;=:@";
    static constexpr char Hex[] = "0123456789ABCDEF";
    String path;
    for (const char c : StringToFileName(FileName)) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || Kept.find(c) != Kept.npos)
            path += Char(b);
        else
            path.append({u'%', Char(Hex[b >> 4]), Char(Hex[b & 15])});
    }
    return path;
}

}  // namespace

String HtmlImageTag(StringView FileName) { return u"<img src= \"file://" + FileUrlPath(FileName) + u"\">"; }

}  // namespace gw
