// HTML text made well-formed XHTML: each kind of fault an XML parser refuses, mended as an HTML
// parser reads the same text; what comes out comes back unchanged when made again.
#include "grid/exchange/xhtml_text.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Runs a table of HTML snippets through XhtmlText and compares the result, turned into UTF-8, with
// the XHTML expected for it. Each result then goes through XhtmlText a second time and must come
// back unchanged, so a row checks both the mending and that mended text is left alone. The rows
// share no state and their order does not matter. A new kind of fault needs only a new row: its
// name, the HTML and the XHTML.
TEST(XhtmlText, EachFaultAnXmlParserRefusesIsWrittenInItsXmlForm)
{
    const struct {
        const char* Name;
        const char16_t* Html;
        const char* Xhtml;
    } cases[] = {
        {"tag and attribute names in lower case, values quoted", u"<TD class=c1 COLSPAN=\"2\" WIDTH=50>x</td>",
         "<td class=\"c1\" colspan=\"2\" width=\"50\">x</td>"},
        {"a bare attribute takes its name", u"<TD nowrap>x</TD>", "<td nowrap=\"nowrap\">x</td>"},
        {"a repeated attribute keeps its first value", u"<table width=\"5\" WIDTH=\"9\"></table>",
         "<table width=\"5\"></table>"},
        {"blanks around '=' and a single-quoted value holding a quote",
         u"<img src= \"a.jpg\"><img alt='say \"hi\"'>",
         "<img src=\"a.jpg\" /><img alt=\"say &quot;hi&quot;\" />"},
        {"empty elements closed, their end tags left out", u"a<br>b<BR/>c<hr></br>",
         "a<br />b<br />c<hr />"},
        {"an unclosed element closed where its parent ends", u"<td><b>x</td>y", "<td><b>x</b></td>y"},
        {"an element open at the end is closed", u"<b><i>x", "<b><i>x</i></b>"},
        {"an end tag of nothing open is left out", u"x</b>y</td>", "xy"},
        {"a stray '<', '>' and '&' as entities", u"a < b && c > d <", "a &lt; b &amp;&amp; c &gt; d &lt;"},
        {"a '<' whose tag never ends is text", u"x<b y", "x&lt;b y"},
        {"a value whose quote never closes leaves its '<' as text", u"<a href=\"x>y", "&lt;a href=\"x&gt;y"},
        {"after a tag left open to the end every '<' is text", u"<a href=\"x <b>y</b>",
         "&lt;a href=\"x &lt;b&gt;y&lt;/b&gt;"},
        {"entities XML knows stay, the others as their numbers",
         u"&amp;&lt;&gt;&quot;&apos;&nbsp;&eacute;&euro;&copy;&bogus;",
         "&amp;&lt;&gt;&quot;&apos;&#160;&#233;&#8364;&#169;&amp;bogus;"},
        {"numeric references written in decimal, those of no XML character as text",
         u"&#xE9;&#233;&#0;&#xD800;&#12", "&#233;&#233;&amp;#0;&amp;#xD800;&amp;#12"},
        {"characters beyond ASCII as references, a surrogate pair as one",
         u"caf\u00e9 \U0001F600 \u20ac", "caf&#233; &#128512; &#8364;"},
        {"a lone surrogate half as the replacement character", u"a\xD800z", "a&#65533;z"},
        {"control characters XML has no place for are left out", u"a\x01\x08" u"b\tc\r\nd", "ab\tc\r\nd"},
        {"characters beyond ASCII in a value", u"<a title=\"\u00e9\">x</a>", "<a title=\"&#233;\">x</a>"},
        {"a '<' or '&' inside a value", u"<a href=\"?a=1&b=<2>\">x</a>", "<a href=\"?a=1&amp;b=&lt;2&gt;\">x</a>"},
        {"an attribute whose name XML refuses is left out", u"<b 1x=\"2\" & c>x</b>", "<b c=\"c\">x</b>"},
        {"declarations, instructions and comments kept",
         u"<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD\"><!-- <b> & --><HTML lang=en></HTML>",
         "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD\"><!-- <b> & --><html lang=\"en\"></html>"},
        {"a declaration or instruction after the first element and a comment XML refuses left out",
         u"<td>a<!DOCTYPE x>b<?xml version=\"1.0\"?>c<!-- x -- y -->d<!-- ok --><!--x--->e</td><!x>",
         "<td>abcd<!-- ok -->e</td>"},
        {"a comment, declaration or instruction without its end is text", u"a<!-- b<!x<?y",
         "a&lt;!-- b&lt;!x&lt;?y"},
        {"a name with a namespace prefix XML would refuse keeps what comes before it",
         u"<o:p x:y=\"1\" xml:lang=\"en\">x</o:p>", "<o xml:lang=\"en\">x</o>"},
        {"a link with an address unquoted", u"<a href=http://example.com/x>example.com/x</a>",
         "<a href=\"http://example.com/x\">example.com/x</a>"},
    };
    for (const auto& c : cases) {
        // The checks below do not stop the loop, so the row's name is what tells which input a
        // failure belongs to.
        SCOPED_TRACE(c.Name);
        const String once = XhtmlText(c.Html);
        EXPECT_EQ(StringToUtf8(once), c.Xhtml);
        // Catches escaping done twice: "a & b" gives "a &amp; b", and a second pass that took its
        // '&' for a stray one would write "&amp;amp;".
        EXPECT_EQ(XhtmlText(once), once);
    }
}

}  // namespace
}  // namespace gw::test
