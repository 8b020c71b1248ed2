// The word-processing document: text typed line after line and table cells filled one by one land
// where a walk over the whole body from its start puts them.
#include "platform/automation/automation_object.h"
#include "platform/office/docx_document.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace gw {
namespace {

std::string DocumentXml(TDocxDocument& Doc)
{
    const TZipPackage package = TZipPackage::Read(Doc.Save());
    const TPackagePart* part = package.Find("word/document.xml");
    return part ? part->Bytes : std::string();
}

// The texts of the body's paragraphs, a table's cells written as "[a|b]" per row.
std::vector<std::string> BodyTexts(TDocxDocument& Doc)
{
    pugi::xml_document xml;
    const std::string bytes = DocumentXml(Doc);
    EXPECT_TRUE(xml.load_buffer(bytes.data(), bytes.size()));
    std::vector<std::string> texts;
    const auto textOf = [](pugi::xml_node Node) {
        struct TTexts : pugi::xml_tree_walker {
            std::string Text;
            bool for_each(pugi::xml_node& N) override
            {
                if (N.name() == std::string("w:t")) Text += N.text().get();
                if (N.name() == std::string("w:tab")) Text += "\t";
                return true;
            }
        } texts;
        Node.traverse(texts);
        return texts.Text;
    };
    for (pugi::xml_node block : xml.child("w:document").child("w:body").children()) {
        if (block.name() == std::string("w:p")) texts.push_back(textOf(block));
        if (block.name() != std::string("w:tbl")) continue;
        std::string table;
        for (pugi::xml_node row : block.children("w:tr")) {
            table += "[";
            for (pugi::xml_node cell : row.children("w:tc"))
                table += textOf(cell) + (cell.next_sibling("w:tc") ? "|" : "");
            table += "]";
        }
        texts.push_back(table);
    }
    return texts;
}

// A document of one paragraph another program wrote: its runs' texts do not say to keep spaces,
// as none of them starts or ends with one.
std::unique_ptr<TDocxDocument> OneParagraphDocument(const std::string& Paragraph)
{
    TZipPackage package;
    package.Put(
        "[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
    package.Put(
        "_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)");
    package.Put(
        "word/document.xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        "<w:body>" +
            Paragraph + "<w:sectPr/></w:body></w:document>");
    return TDocxDocument::Load(package.Write());
}

// The texts of the document that start or end with whitespace yet do not say to keep it, which
// readers then drop.
std::vector<std::string> SpacesDropped(TDocxDocument& Doc)
{
    pugi::xml_document xml;
    const std::string bytes = DocumentXml(Doc);
    EXPECT_TRUE(xml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata));
    std::vector<std::string> dropped;
    for (const pugi::xpath_node& t : xml.select_nodes("//w:t")) {
        const std::string text = t.node().text().get();
        const bool edged = !text.empty() &&
            (std::isspace(static_cast<unsigned char>(text.front())) ||
             std::isspace(static_cast<unsigned char>(text.back())));
        if (edged && std::string_view(t.node().attribute("xml:space").value()) != "preserve") dropped.push_back(text);
    }
    return dropped;
}

// A run cut where a paragraph splits (a table put inside its text, text typed or a paragraph ended
// there) leaves a space that stood inside its text at an edge of one of the two parts: each part
// says to keep its spaces, so that "Hello world" split after "Hello " does not read "Helloworld".
TEST(DocxDocumentTyping, ARunCutInTwoKeepsItsSpaces)
{
    const std::string paragraph = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hello big world</w:t></w:r></w:p>";
    const struct {
        const char* What;
        std::function<void(TDocxDocument&)> Change;
        std::vector<std::string> Texts;
    } cases[] = {
        {"a table after the space", [](TDocxDocument& D) { D.AddTable(6, 1, 1); }, {"Hello ", "[]", "big world"}},
        {"a table before the space", [](TDocxDocument& D) { D.AddTable(5, 1, 1); }, {"Hello", "[]", " big world"}},
        {"text typed between spaces",
         [](TDocxDocument& D) {
             Integer at = 10;
             D.TypeText(at, u"X");
         },
         {"Hello big Xworld"}},
        {"a paragraph ended",
         [](TDocxDocument& D) {
             Integer at = 9;
             D.TypeParagraph(at);
         },
         {"Hello big", " world"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto doc = OneParagraphDocument(paragraph);
        c.Change(*doc);
        EXPECT_EQ(BodyTexts(*doc), c.Texts);
        EXPECT_EQ(SpacesDropped(*doc), std::vector<std::string>());
    }
}

TEST(DocxDocumentTyping, LinesGoWhereTheirPositionsSay)
{
    auto doc = TDocxDocument::New();
    Integer pos = 0;
    doc->TypeText(pos, u"one\r\ntwo\rthree");
    EXPECT_EQ(pos, 13);
    EXPECT_EQ(doc->End(), 13);
    EXPECT_EQ(doc->LastParagraphStart(), 8);
    pos = 5;
    doc->TypeText(pos, u"X\nY");
    EXPECT_EQ(pos, 8);
    doc->AddTable(doc->End(), 1, 2);
    pos = doc->End() + 3;  // past the end: a paragraph of its own at the end
    doc->TypeText(pos, u"end\tmark");
    EXPECT_EQ(BodyTexts(*doc), (std::vector<std::string>{"one", "tX", "Ywo", "three", "[|]", "", "end\tmark"}));
}

// The rule text typing keeps: a paragraph mark before every line but the first, each line typed
// at the place a walk from the body's start finds for its position.
void TypeLineByLine(TDocxDocument& Doc, Integer& Pos, StringView Text)
{
    std::vector<String> lines(1);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\r' && Text[i] != u'\n') {
            lines.back() += Text[i];
            continue;
        }
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        lines.emplace_back();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) Doc.TypeParagraph(Pos);
        if (!lines[i].empty()) Doc.TypeText(Pos, lines[i]);
    }
}

TEST(DocxDocumentTyping, ManyLinesAtOnceAsLineByLine)
{
    const std::vector<String> pieces{u"ab", u"\u0416\u0436", u"\t",         u"\r\n", u"\n",
                                     u"\r", u" x ",          u"\U0001F600", u"\x01"};
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        auto fast = TDocxDocument::New();
        auto slow = TDocxDocument::New();
        for (TDocxDocument* doc : {fast.get(), slow.get()}) {
            Integer pos = 0;
            doc->TypeText(pos, u"first\nsecond\nthird");
            doc->AddTable(7, 2, 2);
            doc->CellInsertAfter(0, 1, 1, u"cell");
            doc->CellInsertAfter(0, 2, 2, u"x\ny");
        }
        for (int step = 0; step < 20; ++step) {
            String text;
            const int n = std::uniform_int_distribution<int>(0, 14)(random);
            for (int k = 0; k < n; ++k) text += pieces[random() % pieces.size()];
            // Before the start, in paragraphs and tables, at and past the end.
            Integer pos = std::uniform_int_distribution<Integer>(-2, fast->End() + 3)(random);
            Integer oracle = pos;
            fast->TypeText(pos, text);
            TypeLineByLine(*slow, oracle, text);
            ASSERT_EQ(pos, oracle) << "round " << round << ", step " << step;
        }
        ASSERT_EQ(DocumentXml(*fast), DocumentXml(*slow)) << "round " << round;
    }
}

// Cells are filled in turn, row after row, jumping back and between tables, while tables are
// added before and after the others; each text must stand in the cell named.
// A vertical tab and a form feed are the word processor's own line and page breaks: they became
// U+FFFD. Typed into the text or a table cell they are breaks now, one character each as the
// positions count them; other control characters still become U+FFFD.
TEST(DocxDocumentTyping, AVerticalTabAndAFormFeedBecomeBreaks)
{
    const std::string breaks = R"(<w:t xml:space="preserve">a</w:t><w:br/><w:t xml:space="preserve">b</w:t>)"
                               R"(<w:br w:type="page"/><w:t xml:space="preserve">c)";
    auto doc = TDocxDocument::New();
    Integer pos = 0;
    doc->TypeText(pos, u"a\vb\fc");
    EXPECT_EQ(pos, 5);
    doc->TypeText(pos, u"d\x01");
    EXPECT_NE(DocumentXml(*doc).find(breaks +
                                     R"(</w:t></w:r><w:r><w:t xml:space="preserve">d)"
                                     "\xEF\xBF\xBD</w:t>"),
              std::string::npos)
        << DocumentXml(*doc);

    doc->AddTable(doc->End(), 1, 1);
    doc->CellInsertAfter(0, 1, 1, u"a\vb\fc");
    const std::string xml = DocumentXml(*doc);
    EXPECT_NE(xml.find("<w:tc>"), std::string::npos);
    EXPECT_NE(xml.find(breaks, xml.find("<w:tc>")), std::string::npos) << xml;
}

// A table added right before or right after another (at the document's start, at a bookmark in the
// paragraph before a table or at the start of the one after it) stood beside it with nothing between,
// and readers show the two as one table. An empty paragraph now keeps them apart; tables apart
// already get none.
TEST(DocxDocumentTables, ATableAddedBesideAnotherStaysATableOfItsOwn)
{
    const auto blocks = [](TDocxDocument& Doc) {
        std::string out;
        for (const std::string& block : BodyTexts(Doc)) out += block.starts_with("[") ? "T" : block.empty() ? "p" : "P";
        return out;
    };
    const auto fill = [](TDocxDocument& Doc, Integer Table, const char16_t* Text) {
        Doc.CellInsertAfter(Table, 1, 1, Text);
    };

    auto doc = TDocxDocument::New();  // one empty paragraph
    fill(*doc, doc->AddTable(0, 1, 1), u"a");
    EXPECT_EQ(blocks(*doc), "Tp");
    fill(*doc, doc->AddTable(0, 1, 1), u"b");  // before the table
    EXPECT_EQ(blocks(*doc), "TpTp");
    const Integer afterFirst = doc->End() - 2;  // the start of the paragraph between them
    fill(*doc, doc->AddTable(afterFirst, 1, 1), u"c");
    EXPECT_EQ(blocks(*doc), "TpTpTp");
    EXPECT_EQ(BodyTexts(*doc), (std::vector<std::string>{"[b]", "", "[c]", "", "[a]", ""}));

    auto text = TDocxDocument::New();
    Integer pos = 0;
    text->TypeText(pos, u"x");
    text->AddTable(pos, 1, 1);  // at the end of a paragraph's text: the paragraph is split
    EXPECT_EQ(blocks(*text), "PTp");
}

TEST(DocxDocumentTables, CellsFilledInAnyOrderHoldTheirTexts)
{
    struct TModel {
        Integer Rows = 0, Cols = 0;
        std::map<std::pair<Integer, Integer>, std::string> Texts;
        std::map<std::pair<Integer, Integer>, Integer> Alignments;
    };
    std::mt19937 random(11);
    auto doc = TDocxDocument::New();
    std::vector<TModel> tables;
    const auto addTable = [&](bool AtStart) {
        const Integer rows = std::uniform_int_distribution<Integer>(1, 12)(random);
        const Integer cols = std::uniform_int_distribution<Integer>(1, 3)(random);
        const Integer index = doc->AddTable(AtStart ? 0 : doc->End(), rows, cols);
        ASSERT_EQ(index, AtStart ? 0 : Integer(tables.size()));
        tables.insert(tables.begin() + index, TModel{.Rows = rows, .Cols = cols, .Texts = {}, .Alignments = {}});
    };
    addTable(false);
    Integer table = 0, row = 1;
    for (int step = 0; step < 600; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 99)(random);
        if (what < 4) {
            addTable(what < 2);
            continue;
        }
        if (what < 12) table = Integer(random() % tables.size());
        if (what < 24)
            // One past the last row too.
            row = std::uniform_int_distribution<Integer>(1, tables[std::size_t(table)].Rows + 1)(random);
        else if (what < 60)
            row = row % tables[std::size_t(table)].Rows + 1;  // the next row, then the first again
        TModel& model = tables[std::size_t(table)];
        const Integer col = std::uniform_int_distribution<Integer>(1, model.Cols)(random);
        const std::string text = "s" + std::to_string(step);
        if (row > model.Rows) {
            EXPECT_THROW(doc->CellInsertAfter(table, row, col, Utf8ToString(text)), EOleError);
        } else if (what % 5 == 0) {
            const Integer alignment = what % 4;
            doc->SetCellAlignment(table, row, col, alignment);
            model.Alignments[{row, col}] = alignment;
        } else {
            doc->CellInsertAfter(table, row, col, Utf8ToString(text));
            model.Texts[{row, col}] += text;
        }
    }
    EXPECT_THROW(doc->CellInsertAfter(Integer(tables.size()), 1, 1, u"x"), EOleError);
    ASSERT_EQ(doc->TableCount(), Integer(tables.size()));
    std::vector<std::string> expected;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::string text;
        for (Integer r = 1; r <= tables[t].Rows; ++r) {
            text += "[";
            for (Integer c = 1; c <= tables[t].Cols; ++c) {
                text += tables[t].Texts[{r, c}] + (c < tables[t].Cols ? "|" : "");
                const auto alignment = tables[t].Alignments.find({r, c});
                const Integer expectedAlignment = alignment == tables[t].Alignments.end() ? 0 : alignment->second;
                EXPECT_EQ(doc->CellAlignment(Integer(t), r, c), expectedAlignment);
            }
            text += "]";
        }
        expected.push_back(text);
    }
    std::vector<std::string> found;
    for (const std::string& block : BodyTexts(*doc))
        if (block.starts_with("[")) found.push_back(block);
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace gw
