// Tests of the XML document: round trips, layout of saved files, reading rules and bad input.
#include "platform/xml/xml_document.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace gw::test {
namespace {

String P(const std::filesystem::path& path) { return Utf8ToString(path.string()); }

// The shape the parameter and table files have: root, version comment after it, values below.
void BuildParameterFile(TXMLDocument& doc)
{
    doc.Clear();
    TXMLNode root = doc.AddChild(u"Par_Gen");
    doc.AddComment(u"SW_VERSION = 1.001");
    root.AddChild(u"Ethernet_IP1").SetText(u"192");
    root.AddChild(u"Ethernet_EN_GAT").SetText(u" 1");
    root.AddChild(u"Blank_Only").SetText(u"   ");
    root.AddChild(u"Empty").SetText(u"");
    root.AddChild(u"Special").SetText(u"a<b & \"c\" 'd' > é 中 \U0001F600");
    TXMLNode table = root.AddChild(u"Table");
    TXMLNode row = table.AddChild(u"row");
    row.SetAttribute(u"Enable", u"Y");
    row.SetAttribute(u"IP_Address", u" 10.0.0.1 ");
    row.SetAttribute(u"Empty", u"");
    row.SetAttribute(u"Mnemonic", u"line1\nline2\ttab \"q\" <&> é");
}

String TextOf(const TXMLNode& parent, const char16_t* name)
{
    String text = u"<unread>";
    EXPECT_TRUE(parent.FindChild(name).TryGetText(text)) << StringToUtf8(name);
    return text;
}

String AttributeOf(const TXMLNode& node, const char16_t* name)
{
    String value = u"<unread>";
    EXPECT_TRUE(node.TryGetAttribute(name, value)) << StringToUtf8(name);
    return value;
}

// A document and what its root holds: its text and its attribute "b".
struct TReadCase {
    std::string Xml;
    String Text;
    String Attribute;
};

// The root of the document read from Xml holds Text and its attribute "b" holds Attribute, and
// so does the document its saved form reads back as.
void ExpectReadAndReadBack(std::string_view Xml, StringView Text, StringView Attribute)
{
    SCOPED_TRACE(std::string(Xml));
    TXMLDocument doc;
    doc.LoadFromBytes(Xml);
    EXPECT_EQ(doc.DocumentElement().Text(), Text);
    EXPECT_EQ(AttributeOf(doc.DocumentElement(), u"b"), Attribute);
    TXMLDocument back;
    back.LoadFromString(doc.SaveToString());
    EXPECT_EQ(back.DocumentElement().Text(), Text);
    EXPECT_EQ(AttributeOf(back.DocumentElement(), u"b"), Attribute);
}

TEST(XmlDocument, SavedFileReadsBackUnchanged)
{
    ScratchDir dir("xml-roundtrip");
    TXMLDocument doc;
    BuildParameterFile(doc);
    doc.SaveToFile(P(dir / "ParGen.xml"));

    TXMLDocument back;
    back.LoadFromFile(P(dir / "ParGen.xml"));
    TXMLNode root = back.FirstNode();
    ASSERT_EQ(root.NodeName(), u"Par_Gen");
    EXPECT_EQ(TextOf(root, u"Ethernet_IP1"), u"192");
    EXPECT_EQ(TextOf(root, u"Ethernet_EN_GAT"), u" 1");
    EXPECT_EQ(TextOf(root, u"Blank_Only"), u"   ");
    EXPECT_EQ(TextOf(root, u"Empty"), u"");
    EXPECT_EQ(TextOf(root, u"Special"), u"a<b & \"c\" 'd' > é 中 \U0001F600");

    TXMLNode row = root.FindChild(u"Table").Child(0);
    EXPECT_EQ(row.AttributeCount(), 4);
    EXPECT_EQ(AttributeOf(row, u"Enable"), u"Y");
    EXPECT_EQ(AttributeOf(row, u"IP_Address"), u" 10.0.0.1 ");
    EXPECT_EQ(AttributeOf(row, u"Empty"), u"");
    EXPECT_EQ(AttributeOf(row, u"Mnemonic"), u"line1\nline2\ttab \"q\" <&> é");

    // Saving what was read gives the same bytes: nothing drifts from one save to the next.
    EXPECT_EQ(back.SaveToUtf8(), doc.SaveToUtf8());
}

TEST(XmlDocument, SavedFileHasNoDeclarationAndRootFirst)
{
    TXMLDocument doc;
    BuildParameterFile(doc);
    std::string text = doc.SaveToUtf8();
    EXPECT_EQ(text.rfind("<Par_Gen>", 0), 0u) << text;  // no declaration, no byte-order mark
    EXPECT_NE(text.find("\n<!--SW_VERSION = 1.001-->"), std::string::npos) << text;
    EXPECT_EQ(doc.SaveToString(), Utf8ToString(text));
}

// An independent reader must see the root as the first node and the comment right after it.
TEST(XmlDocument, CommentFollowsRootForAnIndependentReader)
{
    ScratchDir dir("xml-minidom");
    TXMLDocument doc;
    BuildParameterFile(doc);
    auto file = dir / "ParGen.xml";
    doc.SaveToFile(P(file));

    const std::string out =
        test::pythonDom(file,
                        "k = [n for n in d.childNodes]; "
                        "print(len(k), k[0].nodeName, k[1].nodeType == k[1].COMMENT_NODE, repr(k[1].data), "
                        "k[0].getElementsByTagName('row')[0].getAttribute('Mnemonic') == "
                        "'line1\\nline2\\ttab \\\"q\\\" <&> \\u00e9')");
    EXPECT_EQ(out, "2 Par_Gen True 'SW_VERSION = 1.001' True\n");
}

TEST(XmlDocument, MissingFileFailsCleanly)
{
    ScratchDir dir("xml-missing");
    TXMLDocument doc;
    BuildParameterFile(doc);
    EXPECT_THROW(doc.LoadFromFile(P(dir / "absent.xml")), EFOpenError);
    EXPECT_TRUE(doc.IsEmpty());

    String error;
    EXPECT_FALSE(doc.TryLoadFromFile(P(dir / "absent.xml"), error));
    EXPECT_NE(error.find(u"absent.xml"), String::npos);
    EXPECT_THROW(doc.LoadFromFile(P(dir.path())), EFOpenError);  // a folder is not a file
}

TEST(XmlDocument, AFifoALinkToADeviceOrAFolderIsRefusedAtOnce)
{
    ScratchDir dir("xml-bad-inputs");
    for (const auto& file : makeBadInputFiles(dir.path())) {
        SCOPED_TRACE(file.filename().string());
        WithinSeconds(10, [&] {
            TXMLDocument doc;
            String error;
            EXPECT_FALSE(doc.TryLoadFromFile(P(file), error));
            EXPECT_EQ(error.rfind(u"Cannot open file \"" + P(file) + u"\". ", 0), 0u) << StringToUtf8(error);
        });
    }
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    const char* where;  // position the message must name
};

TEST(XmlDocument, MalformedInputIsRefusedWithPosition)
{
    const std::vector<MalformedCase> cases = {
        {"empty", "", "line 1"},
        {"unclosed root", "<Conf_Settings>\n  <lastproj>", "line 2"},
        {"mismatched end", "<a>\n<b></c>\n</a>", "line 2"},
        {"bad attribute", "<a x=1/>", "line 1"},
        {"unterminated comment", "<a/><!-- never ends", "line 1"},
        {"loose text", "just words", nullptr},
        {"two roots", "<a/>\n<b/>", nullptr},
        {"declaration only", "<?xml version=\"1.0\"?>", nullptr},
        {"binary", std::string("\x00\x01\xff\xfe<\x00", 6), nullptr},
    };
    for (const auto& c : cases) {
        TXMLDocument doc;
        doc.AddChild(u"Old");
        try {
            doc.LoadFromBytes(c.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EXmlError& e) {
            if (c.where) {
                EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.name << ": " << e.what();
            }
        }
        EXPECT_TRUE(doc.IsEmpty()) << c.name;
    }
}

TEST(XmlDocument, MalformedFileMessageNamesTheFile)
{
    ScratchDir dir("xml-malformed");
    writeBytes(dir / "bad.xml", "<Par_Gen><Ethernet_IP1>1</Par_Gen>");
    TXMLDocument doc;
    try {
        doc.LoadFromFile(P(dir / "bad.xml"));
        ADD_FAILURE() << "accepted";
    } catch (const EXmlError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.xml"), std::string::npos) << e.what();
    }
}

// Every prefix of a real file is either a document or a clean failure, never a crash.
TEST(XmlDocument, TruncatedFilesNeverCrash)
{
    TXMLDocument source;
    BuildParameterFile(source);
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE x><?pi data?>" + source.SaveToUtf8();
    int loaded = 0;
    for (size_t n = 0; n <= text.size(); ++n) {
        TXMLDocument doc;
        try {
            doc.LoadFromBytes(std::string_view(text).substr(0, n));
            ++loaded;
        } catch (const EXmlError&) {
            EXPECT_TRUE(doc.IsEmpty());
        }
    }
    EXPECT_GE(loaded, 1);  // at least the whole text
}

// Hostile nesting must not exhaust the stack, neither when read nor when written back.
TEST(XmlDocument, DeepNestingIsHandled)
{
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    std::string closed = text;
    for (int i = 0; i < depth; ++i) closed += "</a>";
    TXMLDocument doc;
    EXPECT_THROW(doc.LoadFromBytes(text), EXmlError);
    doc.LoadFromBytes(closed);
    int levels = 0;
    for (TXMLNode n = doc.FirstNode(); n; n = n.FirstChild()) ++levels;
    EXPECT_EQ(levels, depth);

    // Written back whole: the indentation stops growing, so the size grows with the depth alone.
    const std::string saved = doc.SaveToUtf8();
    const size_t perLevel = 2 * (2 * 32 + sizeof "</a>\n");
    EXPECT_LT(saved.size(), depth * perLevel);
    TXMLDocument back;
    back.LoadFromBytes(saved);
    levels = 0;
    for (TXMLNode n = back.FirstNode(); n; n = n.FirstChild()) ++levels;
    EXPECT_EQ(levels, depth);
}

TEST(XmlDocument, IndentationStopsGrowingAt32Levels)
{
    std::string text;
    for (int i = 0; i < 40; ++i) text += "<a" + std::to_string(i) + ">";
    text += "x";
    for (int i = 39; i >= 0; --i) text += "</a" + std::to_string(i) + ">";
    TXMLDocument doc;
    doc.LoadFromBytes(text);
    const std::string saved = doc.SaveToUtf8();
    for (const int level : {1, 31, 32, 33, 39}) {
        const std::string tag = "<a" + std::to_string(level) + ">";
        const size_t at = saved.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        const size_t lineStart = saved.rfind('\n', at) + 1;
        EXPECT_EQ(at - lineStart, 2u * std::min(level, 32)) << tag;
    }
}

TEST(XmlDocument, ACarriageReturnInTextOrAttributeComesBack)
{
    ScratchDir dir("xml-cr");
    TXMLDocument doc;
    TXMLNode root = doc.AddChild(u"Par_Gen");
    root.AddChild(u"Note").SetText(u"a\r\nb\rc\n");
    root.SetAttribute(u"Title", u"x\r\ny\r");
    doc.SaveToFile(P(dir / "cr.xml"));
    EXPECT_EQ(readBytes(dir / "cr.xml").find('\r'), std::string::npos) << "written as references";
    TXMLDocument back;
    back.LoadFromFile(P(dir / "cr.xml"));
    EXPECT_EQ(TextOf(back.FirstNode(), u"Note"), u"a\r\nb\rc\n");
    EXPECT_EQ(AttributeOf(back.FirstNode(), u"Title"), u"x\r\ny\r");
    // An independent reader sees the same characters.
    EXPECT_EQ(pythonDom(dir / "cr.xml",
                        "r = d.documentElement; print(repr(r.getAttribute('Title')), "
                        "repr(r.getElementsByTagName('Note')[0].firstChild.data))"),
              "'x\\r\\ny\\r' 'a\\r\\nb\\rc\\n'\n");
}

TEST(XmlDocument, FirstNodeIsWhateverTheFileStartsWith)
{
    struct Case {
        const char* xml;
        TNodeType first;
        const char* firstName;
    };
    const Case cases[] = {
        {"<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>", ntElement,
         "Conf_Settings"},
        {"<?xml version=\"1.0\"?>\n<Conf_Settings/>", ntProcessingInstr, "xml"},
        {"<!-- note -->\n<Conf_Settings/>", ntComment, "#comment"},
        {"<?style x?><Conf_Settings/>", ntProcessingInstr, "style"},
        {"<!DOCTYPE Conf_Settings><Conf_Settings/>", ntDocType, "#doctype"},
    };
    for (const auto& c : cases) {
        TXMLDocument doc;
        doc.LoadFromBytes(c.xml);
        EXPECT_EQ(doc.FirstNode().NodeType(), c.first) << c.xml;
        EXPECT_EQ(StringToUtf8(doc.FirstNode().NodeName()), c.firstName) << c.xml;
        EXPECT_EQ(doc.DocumentElement().NodeName(), u"Conf_Settings") << c.xml;
    }
    // A reader that takes the first node as the root finds nothing below a leading comment.
    TXMLDocument doc;
    doc.LoadFromBytes("<!--x--><Conf_Settings><lastlang/></Conf_Settings>");
    EXPECT_TRUE(doc.FirstNode().FindChild(u"lastlang").IsNull());
}

TEST(XmlDocument, ElementTextOnlyWhenPlainText)
{
    struct Case {
        const char* xml;
        bool ok;
        const char16_t* text;
    };
    const Case cases[] = {
        {"<a>1</a>", true, u"1"},
        {"<a/>", true, u""},
        {"<a></a>", true, u""},
        {"<a> 1 </a>", true, u" 1 "},
        {"<a>x&amp;y&lt;&#233;</a>", true, u"x&y<é"},
        {"<a><![CDATA[x<y]]></a>", true, u"x<y"},
        {"<a>p<![CDATA[q]]>r</a>", true, u"pqr"},
        {"<a><b>1</b></a>", false, nullptr},
        {"<a>1<b/></a>", false, nullptr},
        {"<a>1<!--c--></a>", false, nullptr},
        {"<a><?pi x?></a>", false, nullptr},
    };
    for (const auto& c : cases) {
        TXMLDocument doc;
        doc.LoadFromBytes(c.xml);
        String text = u"kept";
        EXPECT_EQ(doc.FirstNode().TryGetText(text), c.ok) << c.xml;
        if (c.ok) {
            EXPECT_EQ(text, c.text) << c.xml;
            EXPECT_EQ(doc.FirstNode().Text(), c.text) << c.xml;
        } else {
            EXPECT_EQ(text, u"kept") << c.xml;
            EXPECT_THROW(doc.FirstNode().Text(), EXmlError) << c.xml;
        }
    }
    TXMLDocument doc;
    doc.LoadFromBytes("<a><!--SW--></a>");
    EXPECT_EQ(doc.FirstNode().FirstChild().Text(), u"SW");  // a comment's own text
}

TEST(XmlDocument, SetTextReplacesEverythingBelow)
{
    TXMLDocument doc;
    doc.LoadFromBytes("<a>1<b/><!--c--></a>");
    doc.FirstNode().SetText(u"new");
    EXPECT_EQ(doc.FirstNode().ChildCount(), 1);
    EXPECT_EQ(doc.FirstNode().Text(), u"new");
    doc.FirstNode().SetText(u"");
    EXPECT_EQ(doc.FirstNode().ChildCount(), 0);
    EXPECT_THROW(doc.FirstNode().FirstChild().SetText(u"x"), EXmlError);
}

TEST(XmlDocument, MissingAttributesAnswerFalse)
{
    TXMLDocument doc;
    doc.LoadFromBytes("<r><row Enable=\"N\" IP_Address=\"\"/><!--c--><row/></r>");
    TXMLNode row = doc.FirstNode().Child(0);
    String value = u"default";
    EXPECT_FALSE(row.TryGetAttribute(u"Mnemonic", value));
    EXPECT_FALSE(row.TryGetAttribute(u"enable", value));  // names are case-sensitive
    EXPECT_EQ(value, u"default");
    EXPECT_TRUE(row.TryGetAttribute(u"IP_Address", value));
    EXPECT_EQ(value, u"");
    EXPECT_FALSE(doc.FirstNode().Child(1).TryGetAttribute(u"Enable", value));  // a comment
    EXPECT_FALSE(doc.FirstNode().Child(2).HasAttribute(u"Enable"));
    EXPECT_FALSE(doc.FirstNode().Child(3).HasAttribute(u"Enable"));  // past the end: null

    row.SetAttribute(u"Enable", u"Y");  // overwrite keeps the place
    row.SetAttribute(u"Mnemonic", u"m");
    EXPECT_EQ(doc.SaveToUtf8().substr(0, 60).find("<row Enable=\"Y\" IP_Address=\"\" Mnemonic=\"m\" />"), 6u)
        << doc.SaveToUtf8();
    EXPECT_THROW(doc.FirstNode().Child(1).SetAttribute(u"x", u"1"), EXmlError);
}

TEST(XmlDocument, ChildrenByPositionIncludeEveryKind)
{
    TXMLDocument doc;
    doc.LoadFromBytes("<r>\n  <row n=\"0\"/>\n  <!--c-->\n  <row n=\"2\"/>\n  text\n</r>");
    TXMLNode root = doc.FirstNode();
    ASSERT_EQ(root.ChildCount(), 4);
    EXPECT_EQ(root.Child(0).NodeType(), ntElement);
    EXPECT_EQ(root.Child(1).NodeType(), ntComment);
    EXPECT_EQ(root.Child(2).NodeType(), ntElement);
    EXPECT_EQ(root.Child(3).NodeType(), ntText);
    EXPECT_TRUE(root.Child(4).IsNull());
    EXPECT_TRUE(root.Child(-1).IsNull());
    EXPECT_EQ(root.Child(2).Parent(), root);
    EXPECT_EQ(root.Child(0).NextSibling(), root.Child(1));
}

// Positional access remembers where it was; changes to the tree must never leave it stale.
TEST(XmlDocument, PositionalWalkStaysRightWhileTheTreeChanges)
{
    TXMLDocument doc;
    TXMLNode a = doc.AddChild(u"a");
    TXMLNode b = a.AddChild(u"b");
    for (int i = 0; i < 50; ++i) {
        a.AddChild(u"row").SetAttribute(u"n", Utf8ToString(std::to_string(i)));
        b.AddChild(u"row").SetAttribute(u"n", Utf8ToString(std::to_string(100 + i)));
    }
    for (int i = 0; i < 50; ++i) {  // interleaved walks of two parents
        EXPECT_EQ(a.Child(i + 1).Text(), u"");
        String n;
        ASSERT_TRUE(a.Child(i + 1).TryGetAttribute(u"n", n));
        EXPECT_EQ(n, Utf8ToString(std::to_string(i)));
        ASSERT_TRUE(b.Child(i).TryGetAttribute(u"n", n));
        EXPECT_EQ(n, Utf8ToString(std::to_string(100 + i)));
    }
    EXPECT_FALSE(b.Child(10).IsNull());
    b.SetText(u"gone");  // drops the rows of b, the remembered one among them
    EXPECT_TRUE(b.Child(10).IsNull());
    EXPECT_EQ(b.Child(0).NodeType(), ntText);
    doc.LoadFromBytes("<x><y/></x>");
    EXPECT_EQ(doc.FirstNode().Child(0).NodeName(), u"y");
    EXPECT_TRUE(doc.FirstNode().Child(10).IsNull());
}

TEST(XmlDocument, BuildingRefusesWhatWouldSpoilTheFile)
{
    TXMLDocument doc;
    TXMLNode root = doc.AddChild(u"Root");
    EXPECT_THROW(doc.AddChild(u"Second"), EXmlError);
    EXPECT_THROW(root.AddChild(u""), EXmlError);
    EXPECT_THROW(root.AddChild(u"two words"), EXmlError);
    EXPECT_THROW(root.AddChild(u"1st"), EXmlError);
    EXPECT_THROW(root.AddChild(u"a<b"), EXmlError);
    EXPECT_THROW(root.SetAttribute(u"a=b", u"x"), EXmlError);
    EXPECT_THROW(doc.AddComment(u"a -- b"), EXmlError);
    EXPECT_THROW(doc.AddComment(u"ends-"), EXmlError);
    // A comment is written as it stands: a character no XML file holds would spoil the whole file.
    const String unstorable[] = {u"bell \x0007", String(u"nul \0 here", 10), u"escape \x001b[0m", u"\xFFFF"};
    for (const String& comment : unstorable) EXPECT_THROW(doc.AddComment(comment), EXmlError) << StringToUtf8(comment);
    EXPECT_NO_THROW(doc.AddComment(u"tab\tline\nend"));
    EXPECT_EQ(doc.SaveToUtf8().find("\x07"), std::string::npos);
    EXPECT_NO_THROW(root.AddChild(u"Ethernet_IP1.x-y"));
    EXPECT_THROW(root.FirstChild().AddComment(u"x").AddChild(u"y"), EXmlError);
    doc.Clear();
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_NO_THROW(doc.AddChild(u"Root"));
}

// XML 1.0 has no way to hold a NUL or the other control characters but tab, LF and CR (not even
// as references: conforming readers refuse the file): a value holding one is refused with the
// character named and what the node held stays. Read back, old files' references still load.
TEST(XmlDocument, AValueXmlCannotHoldIsRefusedAndTheNodeKeepsItsValue)
{
    struct TCase {
        String Value;
        const char* Message;  // nullptr: stored
    };
    const std::vector<TCase> cases = {
        {String(u"Y\0tail", 6), "holds a NUL character"},
        {String(u"\0", 1), "holds a NUL character"},
        {u"Y\u0001", "holds the control character U+0001"},
        {u"a\u0008b", "holds the control character U+0008"},
        {u"\u000B", "holds the control character U+000B"},
        {u"\u001F end", "holds the control character U+001F"},
        {u"x\uFFFE", "holds the control character U+FFFE"},
        {u"\uFFFF", "holds the control character U+FFFF"},
        {u"tab\tLF\nCR\r", nullptr},
        {u" \u0020\u007F\uD7FF\uE000\uFFFD\U0001F600", nullptr},
    };
    auto attribute = [](const TXMLNode& Node, StringView Name) {
        String value = u"(none)";
        Node.TryGetAttribute(Name, value);
        return value;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Value));
        TXMLDocument doc;
        TXMLNode root = doc.AddChild(u"Root");
        root.SetAttribute(u"Enable", u"N");
        TXMLNode cell = root.AddChild(u"Cell");
        cell.SetText(u"old");
        if (!c.Message) {
            root.SetAttribute(u"Enable", c.Value);
            cell.SetText(c.Value);
            TXMLDocument back;
            back.LoadFromBytes(doc.SaveToUtf8());
            EXPECT_EQ(attribute(back.DocumentElement(), u"Enable"), c.Value);
            EXPECT_EQ(back.DocumentElement().FindChild(u"Cell").Text(), c.Value);
            continue;
        }
        for (const bool inAttribute : {true, false}) {
            try {
                if (inAttribute)
                    root.SetAttribute(u"Enable", c.Value);
                else
                    cell.SetText(c.Value);
                ADD_FAILURE() << "stored";
            } catch (const EXmlError& e) {
                const std::string message = StringToUtf8(e.Message());
                EXPECT_NE(message.find(c.Message), std::string::npos) << message;
                EXPECT_NE(message.find(inAttribute ? "attribute \"Enable\"" : "text"), std::string::npos) << message;
            }
        }
        EXPECT_THROW(root.SetAttribute(u"Other", c.Value), EXmlError);
        EXPECT_EQ(attribute(root, u"Enable"), u"N");
        EXPECT_FALSE(root.HasAttribute(u"Other"));
        EXPECT_EQ(cell.Text(), u"old");
    }
    // A file written earlier with a reference still reads, without the character it cannot hold.
    TXMLDocument old;
    old.LoadFromBytes("<Root Enable=\"Y&#1;\"/>");
    EXPECT_EQ(attribute(old.DocumentElement(), u"Enable"), u"Y");
}

// References bring in characters an XML 1.0 file cannot hold; read as they stand, every save of
// what was read failed. They are dropped as the file is read - from every text, CDATA and
// attribute value, at any depth - and what was read saves and reads back, also for another reader.
TEST(XmlDocument, CharactersAFileCannotHoldAreDroppedAsItIsRead)
{
    const TReadCase cases[] = {
        {"<a b=\"x&#27;y\">1.2.3.4&#27;</a>", u"1.2.3.4", u"xy"},
        {"<a b=\"&#7;\">bell&#7;here</a>", u"bellhere", u""},
        {"<a b=\"&#x1F;&#x1;\">&#0;&#x8;&#xB;&#xC;</a>", u"", u""},
        {"<a b=\"&#xFFFE;z\">&#xFFFF;z&#xFFFE;</a>", u"z", u"z"},
        {"<a b=\"\x1B\">raw\x07"
         "bytes\x1F</a>",
         u"rawbytes", u""},
        {"<a b=\"&#9;&#10;&#13;\">&#9;&#10;&#13;&#xFFFD;\xC3\xA9</a>", u"\t\n\r\uFFFD\u00E9", u"\t\n\r"},
        {"<a b=\"\"><![CDATA[c\x01"
         "d]]></a>",
         u"cd", u""},
        {"<a b=\"q\xEF\xBF\xBE\">\xEF\xBF\xBFz</a>", u"z", u"q"},
        // Kept references first, then refused ones spelt with leading zeros and small hex digits.
        {"<a b=\"&#13;&#x00041;\">&#65;&#x0001b;&#00007;</a>", u"A", u"\rA"},
        // No character at all: beyond U+10FFFF, and the code points of surrogates, paired or not.
        {"<a b=\"&#x110000;x&#1114112;\">&#x1D3D3A;t&#xFFFFFF;</a>", u"t", u"x"},
        {"<a b=\"&#xD800;x&#57343;\">&#xD83D;&#xDE00;t&#xDBFF;</a>", u"t", u"x"},
    };
    ScratchDir dir("xml-controls");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xml);
        TXMLDocument doc;
        doc.LoadFromBytes(c.Xml);
        EXPECT_EQ(doc.DocumentElement().Text(), c.Text);
        EXPECT_EQ(AttributeOf(doc.DocumentElement(), u"b"), c.Attribute);
        doc.DocumentElement().SetAttribute(u"more", u"saved");
        doc.SaveToFile(P(dir / (std::to_string(&c - cases) + ".xml")));
        TXMLDocument back;
        back.LoadFromFile(P(dir / (std::to_string(&c - cases) + ".xml")));
        EXPECT_EQ(back.DocumentElement().Text(), c.Text);
    }
    // Another reader takes what was saved.
    EXPECT_EQ(pythonDom(dir / "0.xml", "r = d.documentElement; print(r.getAttribute('b'), r.firstChild.data, "
                                        "r.getAttribute('more'))"),
              "xy 1.2.3.4 saved\n");
    // Deep in the tree and in a comment after the root, too.
    TXMLDocument deep;
    deep.LoadFromBytes("<r><t><row Mnemonic=\"bell&#7;here\"/></t></r><!-- note\x02 -->");
    EXPECT_EQ(AttributeOf(deep.DocumentElement().FindChild(u"t").FindChild(u"row"), u"Mnemonic"), u"bellhere");
    String comment;
    ASSERT_TRUE(deep.DocumentElement().NextSibling().TryGetText(comment));
    EXPECT_EQ(comment, u" note ");
}

// A reference to U+0000 was read as a NUL byte that ended its value: "x&#0;y" read as "x", the
// rest of the text or attribute gone without a word. The NUL goes as the other characters a file
// cannot hold, and what follows it stays - in a UTF-16 file and beside a declared entity too;
// inside CDATA the reference is only text.
TEST(XmlDocument, AReferenceToNulKeepsTheRestOfItsValue)
{
    const auto utf16 = [](std::string_view Ascii) {
        std::string bytes = "\xff\xfe";
        for (const char c : Ascii) bytes += {c, '\0'};
        return bytes;
    };
    const TReadCase cases[] = {
        {"<a b=\"x&#0;y\">p&#0;q</a>", u"pq", u"xy"},
        {"<a b=\"&#x0;y&#00;\">&#x00;q&#0000;r</a>", u"qr", u"y"},
        {"<a b=\"x&#0;&#27;y\">p&#0;&#xE9;q&amp;</a>", u"p\u00E9q&", u"xy"},
        {utf16("<a b=\"x&#0;y\">p&#x0;q</a>"), u"pq", u"xy"},
        {"<!DOCTYPE a [<!ENTITY e \"m&#0;n\">]><a b=\"x&#0;&e;\">p&#0;&e;q</a>", u"pmnq", u"xmn"},
        {"<a b=\"&amp;#0;y\"><![CDATA[p&#0;q]]></a>", u"p&#0;q", u"&#0;y"},
    };
    for (const auto& c : cases) ExpectReadAndReadBack(c.Xml, c.Text, c.Attribute);
}

// A dropped character must not join its neighbours into markup that ends or opens something
// where the file read nothing: each document saves, reads back, and saves the same again.
TEST(XmlDocument, WhatADroppedCharacterLeavesStillSavesAndReadsBack)
{
    struct TCase {
        const char* Xml;
        const char* Kept;  // the saved form holds this
    };
    const TCase cases[] = {
        {"<?xml v=\"?\x19>\"?><r/>", "v=\"?&gt;\"?>"},
        {"<!DOCTYPE<!\x01->><r/>", "<!DOCTYPE <! ->>"},
        {"<!DOCTYPE r [<!ENTITY e \"a\x02" "b\">]><r/>", "\"a b\""},
        {"<r><?pi a?\x01>b?></r>", "<?pi a? >b?>"},
        {"<r><!-- a-\x01-b --></r>", "a- -b"},
        {"<r><![CDATA[x]]\x01>y]]></r>", "<![CDATA[x]]]]><![CDATA[>y]]>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xml);
        TXMLDocument doc;
        doc.LoadFromBytes(c.Xml);
        const String saved = doc.SaveToString();
        EXPECT_NE(StringToUtf8(saved).find(c.Kept), std::string::npos) << StringToUtf8(saved);
        TXMLDocument back;
        EXPECT_NO_THROW(back.LoadFromString(saved)) << StringToUtf8(saved);
        if (!back.IsEmpty()) EXPECT_EQ(back.SaveToString(), saved);
    }
}

// A file that declares no encoding is UTF-8; one in another single-byte encoding that does not
// say so is malformed, with the position of its first foreign byte, rather than read with
// U+FFFD in place of its letters (and saved so).
TEST(XmlDocument, BytesThatAreNotUtf8AreMalformedUnlessAnEncodingIsDeclared)
{
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* Where;  // nullptr: read
    };
    const TCase cases[] = {
        {"undeclared", "<a>caf\xE9</a>", "line 1, column 7"},
        {"second line", "<a>\n<b Mnemonic=\"\xE7\"/></a>", "line 2, column 14"},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE9</a>", "line 1, column 42"},
        {"after a UTF-8 mark", "\xEF\xBB\xBF<a>\xC3\xA9\xE9</a>", "line 1, column 6"},
        {"cut UTF-8", "<a>\xC3</a>", "line 1, column 4"},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", nullptr},
        {"UTF-8", "<a>caf\xC3\xA9</a>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLDocument doc;
        try {
            doc.LoadFromBytes(c.Bytes);
            EXPECT_EQ(c.Where, nullptr) << "read";
            EXPECT_EQ(doc.DocumentElement().Text().back(), u'\u00E9');
        } catch (const EXmlError& e) {
            ASSERT_NE(c.Where, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find("not UTF-8"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Where), std::string::npos) << e.what();
            EXPECT_TRUE(doc.IsEmpty());
        }
    }
    ScratchDir dir("xml-latin1");
    writeBytes(dir / "slaves.xml", "<Slaves><row Mnemonic=\"caf\xE9\"/></Slaves>");
    TXMLDocument doc;
    try {
        doc.LoadFromFile(P(dir / "slaves.xml"));
        ADD_FAILURE() << "read";
    } catch (const EXmlError& e) {
        EXPECT_NE(std::string(e.what()).find("slaves.xml\": "), std::string::npos) << e.what();
    }
}

TEST(XmlDocument, NullNodeAnswersNothing)
{
    TXMLNode none;
    String text = u"kept";
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.NodeType(), ntReserved);
    EXPECT_EQ(none.NodeName(), u"");
    EXPECT_EQ(none.ChildCount(), 0);
    EXPECT_TRUE(none.Child(0).IsNull());
    EXPECT_TRUE(none.FindChild(u"a").IsNull());
    EXPECT_TRUE(none.FindChild(u"a").FindChild(u"b").IsNull());
    EXPECT_FALSE(none.TryGetText(text));
    EXPECT_FALSE(none.TryGetAttribute(u"a", text));
    EXPECT_EQ(text, u"kept");
    EXPECT_THROW(none.Text(), EXmlError);
    EXPECT_THROW(none.AddChild(u"a"), EXmlError);
    TXMLDocument empty;
    EXPECT_TRUE(empty.FirstNode().IsNull());
    EXPECT_TRUE(empty.DocumentElement().IsNull());
    EXPECT_EQ(empty.SaveToUtf8(), "");
}

TEST(XmlDocument, OtherEncodingsAreRead)
{
    ScratchDir dir("xml-encodings");
    // UTF-16LE with a byte-order mark, as some editors save.
    std::string utf16 = "\xff\xfe";
    for (char c : std::string("<a>\xe9</a>")) {
        utf16 += c;
        utf16 += '\0';
    }
    writeBytes(dir / "utf16.xml", utf16);
    writeBytes(dir / "latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
    writeBytes(dir / "bom8.xml", "\xef\xbb\xbf<a>\xc3\xa9</a>");
    for (const char* name : {"utf16.xml", "latin1.xml", "bom8.xml"}) {
        TXMLDocument doc;
        doc.LoadFromFile(P(dir / name));
        EXPECT_EQ(doc.DocumentElement().Text(), u"é") << name;
    }
    TXMLDocument doc;
    doc.LoadFromString(u"<a b=\"中\">\U0001F600</a>");
    EXPECT_EQ(doc.FirstNode().Text(), u"\U0001F600");
    EXPECT_EQ(doc.SaveToUtf8(), "<a b=\"\xe4\xb8\xad\">\xf0\x9f\x98\x80</a>\n");
}

// A file read in another encoding is saved as UTF-8, so the declaration it keeps must say UTF-8:
// one still naming the old encoding made the saved file read back as that encoding ("é" as
// "Ã©"), or be refused by other readers.
TEST(XmlDocument, AFileReadInAnotherEncodingSavesAsUtf8ThatReadsBack)
{
    std::string utf16 = "\xff\xfe";
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"\xe9\">\xe9</a>")) {
        utf16 += c;
        utf16 += '\0';
    }
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    const TCase cases[] = {
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><a b=\"\xe9\">\xe9</a>"},
        {"Latin-1, single quotes", "<?xml version='1.0' encoding='latin1'?><a b=\"\xe9\">\xe9</a>"},
        {"UTF-16", utf16},
    };
    ScratchDir dir("xml-reencoded");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto file = dir / "table.xml";
        writeBytes(file, c.Bytes);
        TXMLDocument doc;
        doc.LoadFromFile(P(file));
        doc.SaveToFile(P(file));
        TXMLDocument back;
        back.LoadFromFile(P(file));
        EXPECT_EQ(back.DocumentElement().Text(), u"\u00e9");
        EXPECT_EQ(AttributeOf(back.DocumentElement(), u"b"), u"\u00e9");
        // The declaration stays, with what it says besides the encoding.
        const TXMLNode declaration = back.FirstNode();
        EXPECT_EQ(declaration.NodeName(), u"xml");
        const auto said = declaration.Attributes();
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(said[0], std::make_pair(String(u"version"), String(u"1.0")));
        EXPECT_EQ(said[1], std::make_pair(String(u"encoding"), String(u"UTF-8")));
        EXPECT_EQ(back.SaveToUtf8(), doc.SaveToUtf8());
        EXPECT_EQ(test::pythonDom(file, "print(ord(d.documentElement.getAttribute('b')))"), "233\n");
    }
    TXMLDocument doc;
    doc.LoadFromBytes(cases[0].Bytes);
    EXPECT_NE(doc.SaveToUtf8().find("standalone=\"yes\""), std::string::npos) << doc.SaveToUtf8();
}

// The reader finds a file's encoding by looking for "encoding" in the declaration's bytes, names
// and values alike, whatever attribute holds it: a declaration saying it elsewhere than in its
// encoding attribute, saved, had its file read back in another encoding than the one written
// ("\xE9" as "\xC3\xA9"). It is malformed, as other readers find it; other odd attributes are
// kept, as before.
// Windows programs save XML declared windows-1252, which the parser underneath does not know: its
// letters read as that code page's (the euro sign is 0x80 there, a control character in Latin-1),
// under any spelling of the name, and a fault still names its own line.
TEST(XmlDocument, AFileDeclaredWindows1252ReadsAsItsLetters)
{
    for (const char* declared : {"encoding=\"windows-1252\"", "encoding = 'CP1252'", "encoding=\"Windows-1252\""}) {
        SCOPED_TRACE(declared);
        TXMLDocument doc;
        doc.LoadFromBytes(std::string("<?xml version=\"1.0\" ") + declared + "?>\n<a b=\"\x80 5\">caf\xE9</a>");
        EXPECT_EQ(doc.DocumentElement().Text(), u"caf\u00E9");
        EXPECT_EQ(AttributeOf(doc.DocumentElement(), u"b"), u"\u20AC 5");
        TXmlParseFault fault;
        EXPECT_FALSE(
            doc.TryLoadFromBytes(std::string("<?xml version=\"1.0\" ") + declared + "?>\n<a>\xE9\n<b></a>", fault));
        EXPECT_EQ(fault.Line, 3);
    }
}

// XML forbids one attribute name twice in an element; a reader that took the first value would
// drop the other without a word (a row hand-edited to COBID="100" COBID="200").
TEST(XmlDocument, AnAttributeNamedTwiceInAnElementIsRefused)
{
    struct TCase {
        const char* Name;
        const char* Xml;
        Integer Line;
        const char* Attribute;
    };
    const TCase refused[] = {
        {"a row", "<Receive_Frames>\n<row COBID=\"100\" Dim=\"8\" COBID=\"200\"/>\n</Receive_Frames>", 2, "COBID"},
        {"the root", "<a x=\"1\" y=\"2\" x=\"1\"><b/></a>", 1, "x"},
        {"deep, after clean siblings",
         "<a>\n<t>\n<row k=\"1\" v=\"2\"/>\n<row k=\"3\"/>\n</t>\n<t>\n<row v=\"1\" k=\"2\" v=\"3\"/>\n</t>\n</a>", 7,
         "v"},
        {"empty values", "<a><b n=\"\" n=\"\"/></a>", 1, "n"},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Name);
        TXMLDocument doc;
        TXmlParseFault fault;
        EXPECT_FALSE(doc.TryLoadFromBytes(c.Xml, fault));
        EXPECT_EQ(fault.Code, kXmlFaultDuplicateAttribute);
        EXPECT_EQ(fault.Line, c.Line);
        const std::string reason = StringToUtf8(fault.Reason);
        EXPECT_NE(reason.find(std::string("\"") + c.Attribute + "\" appears twice"), std::string::npos) << reason;
        EXPECT_TRUE(doc.IsEmpty());
        TXMLDocument old;
        old.AddChild(u"Old");
        EXPECT_THROW(old.LoadFromBytes(c.Xml), EXmlError);
        EXPECT_TRUE(old.IsEmpty());
    }
    // Names are told apart by case, and a name may come back in other elements.
    const char* const read[] = {
        "<a X=\"1\" x=\"2\"/>",
        "<a k=\"1\"><row k=\"1\" v=\"2\"/><row k=\"3\" v=\"4\"/></a>",
        "<a><b xmlns:p=\"u1\" p:k=\"1\" k=\"2\"/></a>",
    };
    for (const char* xml : read) {
        SCOPED_TRACE(xml);
        TXMLDocument doc;
        TXmlParseFault fault;
        EXPECT_TRUE(doc.TryLoadFromBytes(xml, fault)) << StringToUtf8(fault.Reason);
    }
}

TEST(XmlDocument, ADeclarationNamesItsEncodingOnlyInItsEncodingAttribute)
{
    const char* const refused[] = {
        "<?xml versi\x91\x91\xC2\x65ncoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xE9</a>",
        "<?xml version=\"1.0\" xencoding=\"ISO-8859-1\"?><a/>",
        "<?xml version=\"1.0 encoding='latin1'\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-1\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" note=\"encoding\"?><a/>",
        // Read, the control characters go, and what is left says "encoding".
        "<?xml version=\"1.0\" note=\"e\x19ncoding\x1e\"?><a/>",
        "<?xml version=\"1.0\" note=\"en&#25;coding\"?><a/>",
    };
    for (const char* xml : refused) {
        SCOPED_TRACE(xml);
        TXMLDocument doc;
        TXmlParseFault fault;
        EXPECT_FALSE(doc.TryLoadFromBytes(xml, fault));
        EXPECT_EQ(fault.Code, kXmlFaultDeclaration);
        EXPECT_EQ(fault.Line, 1);
        EXPECT_NE(StringToUtf8(fault.Reason).find("declaration"), std::string::npos) << StringToUtf8(fault.Reason);
        EXPECT_TRUE(doc.IsEmpty());
    }
    const char* const read[] = {
        "<?xml version=\"1.0\"?><a>\xC3\xA9</a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><a>\xE9</a>",
        "<?xml version='1.1' encoding='utf-8' standalone='no'?><a>\xC3\xA9</a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" lang=\"en\"?><a>\xE9</a>",
        "<?xml-stylesheet href=\"encoding.xsl\"?><a>\xC3\xA9</a>",
    };
    for (const char* xml : read) {
        SCOPED_TRACE(xml);
        TXMLDocument doc;
        TXmlParseFault fault;
        ASSERT_TRUE(doc.TryLoadFromBytes(xml, fault)) << StringToUtf8(fault.Reason);
        TXMLDocument back;
        back.LoadFromBytes(doc.SaveToUtf8());
        EXPECT_EQ(back.DocumentElement().Text(), u"\u00e9") << back.SaveToUtf8();
    }
}

// A hand-written file may declare a text once and refer to it: each reference to an entity the
// document type declares reads as its replacement, in texts and attribute values, nested ones
// too, while a written "&amp;e;" stays the text "&e;" and a reference to nothing declared (a
// parameter or external entity, a declaration inside a comment or a literal) stays as written.
// What is read saves and reads back the same.
TEST(XmlDocument, EntitiesTheDocumentTypeDeclaresAreReplaced)
{
    const TReadCase cases[] = {
        {"<!DOCTYPE r [<!ENTITY e \"x\">]><r b=\"&e;-&e;\">&e;</r>", u"x", u"x-x"},
        {"<!DOCTYPE r [\n<!ENTITY e \"x\">\n]>\n<r b=\"&amp;e;\">&amp;e;&lt;&#65;&#x42;&quot;</r>", u"&e;<AB\"",
         u"&e;"},
        {"<!DOCTYPE r [<!ENTITY a 'A&b;'><!ENTITY b \"B\"><!ENTITY b \"no\">]><r b=\"&a;\">[&a;]</r>", u"[AB]", u"AB"},
        {"<!DOCTYPE r [<!ENTITY e \"&#38;#65;&amp;lt;\">]><r b=\"&e;\">&e;</r>", u"A&lt;", u"A&lt;"},
        {"<!DOCTYPE r [<!ENTITY e \"\xC3\xA9&#x4E2D;&#27;.\">]><r b=\"&e;\">&e;</r>", u"\u00E9\u4E2D.",
         u"\u00E9\u4E2D."},
        {"<!DOCTYPE r [<!-- <!ENTITY c \"no\"> --><!ENTITY % p \"no\"><!ENTITY x SYSTEM \"x.txt\">"
         "<!ATTLIST r b CDATA \"<!ENTITY q 'no'>\">]><r b=\"&p;&q;\">&c;&x;&nbsp;&amp</r>",
         u"&c;&x;&nbsp;&amp", u"&p;&q;"},
        {"<!DOCTYPE r [<!ENTITY loop \"&loop;\">]><r b=\"1\">2</r>", u"2", u"1"},
    };
    for (const auto& c : cases) ExpectReadAndReadBack(c.Xml, c.Text, c.Attribute);
    // The declaration's attributes too: what is saved reads back as the same document.
    TXMLDocument declared;
    declared.LoadFromBytes("<?xml version=\"1.0\" note=\"UTF-&gt;\"?>\n<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>");
    const std::string saved = declared.SaveToUtf8();
    EXPECT_NE(saved.find("note=\"UTF-&gt;\""), std::string::npos) << saved;
    TXMLDocument again;
    again.LoadFromBytes(saved);
    EXPECT_EQ(again.SaveToUtf8(), saved);
    // A table row as the windows read it.
    TXMLDocument table;
    table.LoadFromBytes("<!DOCTYPE Modbus [<!ENTITY net \"10.0.0.\">]>\n<Modbus>\n<Table>\n"
                        "<row IP_Address=\"&net;7\"/>\n<row IP_Address=\"&net;8\"/>\n</Table>\n</Modbus>");
    const TXMLNode rows = table.DocumentElement().FindChild(u"Table");
    EXPECT_EQ(AttributeOf(rows.Child(0), u"IP_Address"), u"10.0.0.7");
    EXPECT_EQ(AttributeOf(rows.Child(1), u"IP_Address"), u"10.0.0.8");
}

// References that cannot be replaced make the file malformed, before any memory or time goes
// into them: an entity that refers to itself, or a few lines of nested declarations that would
// expand to gigabytes or nest deeper than the reader goes.
TEST(XmlDocument, EntityReferencesThatCannotBeReplacedAreRefused)
{
    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollollollollollollol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n<r>\n<a b=\"&l9;\"/>\n</r>";
    std::string deep = "<!DOCTYPE r [";
    for (int i = 0; i < 100; ++i) deep += "<!ENTITY d" + std::to_string(i) + " \"&d" + std::to_string(i + 1) + ";\">";
    deep += "<!ENTITY d100 \"end\">]>\n\n<r>&d0;</r>";
    struct TCase {
        std::string Xml;
        Integer Line;
        const char* Reason;
    };
    const TCase refused[] = {
        {"<!DOCTYPE r [<!ENTITY a \"x&b;\"><!ENTITY b \"&a;\">]>\n<r>&a;</r>", 2,
         "The entity \"a\" refers to itself at line 2"},
        {"<!DOCTYPE r [<!ENTITY a \"&a;\">]><r><s t=\"&a;\"/></r>", 1, "The entity \"a\" refers to itself"},
        {laughs, 3, "Entity references expand to more than 16 MiB at line 3"},
        {deep, 3, "Entity references nest more than 64 deep"},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Reason);
        TXMLDocument doc;
        TXmlParseFault fault;
        EXPECT_FALSE(doc.TryLoadFromBytes(c.Xml, fault));
        EXPECT_EQ(fault.Code, kXmlFaultEntity);
        EXPECT_EQ(fault.Line, c.Line);
        EXPECT_NE(StringToUtf8(fault.Reason).find(c.Reason), std::string::npos) << StringToUtf8(fault.Reason);
        EXPECT_TRUE(doc.IsEmpty());
    }
}

TEST(XmlDocument, FailedSaveLeavesTheOldFile)
{
    ScratchDir dir("xml-save");
    TXMLDocument doc;
    BuildParameterFile(doc);
    EXPECT_THROW(doc.SaveToFile(P(dir / "no-such-folder" / "x.xml")), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));

    auto file = dir / "ParGen.xml";
    writeBytes(file, "old");
    doc.SaveToFile(P(file));  // replaces
    EXPECT_EQ(readBytes(file), doc.SaveToUtf8());
}

}  // namespace
}  // namespace gw::test
