// The XML import's document object: child nodes without comments, processing instructions or
// indentation, attributes in order, joined text, and parse errors with their code and line.
#include "grid/exchange/xml_dom.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::test {
namespace {

// Every node below Node as "name[attr=value ...](children)" or "'text'".
std::string Shape(const TXmlDomNode& Node)
{
    // Texts are told from elements by having no attribute map. An element without attributes still
    // has one, an empty one, and so goes on to its name and children.
    if (!Node.HasAttributeMap()) return "'" + StringToUtf8(Node.Text()) + "'";
    std::string s = StringToUtf8(Node.nodeName());
    if (!Node.attributes().empty()) {
        s += "[";
        for (const auto& [name, value] : Node.attributes()) s += StringToUtf8(name) + "=" + StringToUtf8(value) + " ";
        // Each pair leaves a blank behind it, so "[a=1 b=2 " has its last blank turned into the
        // closing bracket.
        s.back() = ']';
    }
    s += "(";
    for (const TXmlDomNode& child : Node.childNodes()) s += Shape(child);
    return s + ")";
}

TEST(XmlDom, ChildNodesAreElementsAndTextsOnly)
{
    // Children counts direct children only. In the second row the comment and the instruction go,
    // while the element, the CDATA section and the text after it stay three separate nodes. In the
    // third the blanks around <a> go, but the blank that is all of its content stays.
    const struct {
        const char* Xml;
        const char* Shape;
        Integer Children;
    } cases[] = {
        {"<l>\n  <r a=\"1\" b=\"2\">\n    <f>x</f>\n  </r>\n</l>", "l(r[a=1 b=2](f('x')))", 1},
        {"<l><!-- c --><?pi d?><r/><![CDATA[<c>]]>t</l>", "l(r()'<c>''t')", 3},
        {"<?xml version=\"1.0\"?><!-- before --><l> <a> </a> </l>", "l(a(' '))", 1},
    };
    for (const auto& c : cases) {
        TXmlDomDocument document;
        // Stops the test when loading fails, as there is then no root element to describe.
        ASSERT_TRUE(document.loadXML(c.Xml)) << c.Xml;
        EXPECT_EQ(Shape(document.documentElement()), c.Shape);
        EXPECT_EQ(document.documentElement().ChildCount(), c.Children);
    }
}

TEST(XmlDom, TextJoinsEveryTextBelowInOrder)
{
    TXmlDomDocument document;
    ASSERT_TRUE(document.loadXML("<a>1<b>2<c>3</c><!-- x --></b><d/>4<![CDATA[5]]></a>"));
    EXPECT_EQ(document.documentElement().Text(), u"12345");
    // The first child is the text "1", so its sibling is <b>, whose text takes in <c> but not the
    // 4 after it.
    EXPECT_EQ(document.documentElement().FirstChild().NextSibling().Text(), u"23");
}

TEST(XmlDom, AParseErrorHasACodeAndTheLineOfTheFault)
{
    const struct {
        const char* Xml;
        Integer Line;
    } cases[] = {
        {"<a>\n<b>\n</a>", 3},
        {"<a/>\n\n<b/>", 3},  // a second root
        {"<a>\n\xff</a>", 2},  // not UTF-8 and no other encoding declared
        {"", 1},
    };
    for (const auto& c : cases) {
        TXmlDomDocument document;
        EXPECT_FALSE(document.loadXML(c.Xml)) << c.Xml;
        EXPECT_NE(document.parseError().errorCode, 0) << c.Xml;
        EXPECT_EQ(document.parseError().line, c.Line) << c.Xml;
        EXPECT_TRUE(document.documentElement().IsNull());
    }
    // The byte E9 before '<' is not valid UTF-8, so this loads only because the declared encoding
    // is used.
    TXmlDomDocument latin1;
    EXPECT_TRUE(latin1.loadXML("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>"));
    EXPECT_EQ(latin1.parseError().errorCode, 0);
    EXPECT_EQ(latin1.documentElement().Text(), u"\u00e9");
}

}  // namespace
}  // namespace gw::test
