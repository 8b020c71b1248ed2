// The document file: positions over the body, typing, paragraphs, bookmarks, tables and saving.
#include "platform/office/docx_document.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_limits.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

namespace gw {

namespace {

// Holds a word-processing document as a parsed XML tree and edits it in place, at integer
// positions that count the characters of the body's blocks. New and Load both run Open first,
// since it finds the body that the other methods walk. Typing turns a position into a block and an
// offset, splits the run that stands there, puts new nodes in and moves the caller's position on.
// Lengths are counted from the tree at each call; only an anchor within one TypeText and a row
// cursor for table cells shorten the walks. Edits set m_changed, which tells Save to write the
// tree back into the package.
const char* const TemplateTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";
const char* const TemplateRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";
// The body starts with one empty paragraph, so a new document has a place to type in: its length
// is 1 and End answers 0.
const char* const TemplateDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708" w:gutter="0"/>)"
    R"(</w:sectPr></w:body></w:document>)";

// A vertical tab is the word processor's line break within a paragraph, a form feed its page break.
constexpr Char LineBreak = 0x0B, PageBreak = 0x0C;

// A document's text: characters XML cannot hold become U+FFFD, but for the breaks written as breaks.
String Clean(StringView Text)
{
    // Replaces unit for unit, so the size stays the same; TypeText relies on this to advance its
    // position. Line ends must be split off by Lines first: a CR or LF left in the text would
    // become U+FFFD.
    String out(Text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Char c = out[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
            // A whole surrogate pair is kept; skipping its low half keeps the next round from
            // taking it for a lone one.
            ++i;
        } else if (high || low || (c < 0x20 && c != 9 && c != LineBreak && c != PageBreak) || c == 0xFFFE ||
                   c == 0xFFFF) {
            out[i] = 0xFFFD;
        }
    }
    return out;
}

// Splits at CR LF, CR or LF.
std::vector<String> Lines(StringView Text)
{
    // Starts with one line, so an empty text gives one empty line and "a" followed by CR LF gives
    // two, "a" and an empty one.
    std::vector<String> lines(1);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'\r' || Text[i] == u'\n') {
            if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += Text[i];
        }
    }
    return lines;
}

// Wrappers whose runs count as the paragraph's text. What stands in another wrapper, such as
// "del", counts as no characters at all.
bool IsRunContainer(std::string_view Local)
{
    return Local == "hyperlink" || Local == "ins" || Local == "smartTag" || Local == "fldSimple" || Local == "customXml";
}

// Text is counted in UTF-16 units, so a character outside the basic plane counts 2. Tabs and
// breaks count 1 each, matching the single character InsertRun turns into such an element.
Integer RunChildLength(const pugi::xml_node& Node)
{
    const std::string_view local = LocalName(Node);
    if (local == "t") return Integer(Utf8ToString(Node.text().get()).size());
    if (local == "tab" || local == "br" || local == "cr" || local == "sym" || local == "noBreakHyphen") return 1;
    return 0;
}

// The characters a paragraph child stands for.
Integer ChildLength(const pugi::xml_node& Node)
{
    const std::string_view local = LocalName(Node);
    Integer n = 0;
    if (local == "r") {
        for (pugi::xml_node c : Node.children()) n += RunChildLength(c);
    } else if (IsRunContainer(local)) {
        // Recurses because wrappers nest, such as a hyperlink within an insertion.
        for (pugi::xml_node c : Node.children()) n += ChildLength(c);
    }
    return n;
}

// Leaves out the paragraph's own mark, so the result is also the offset of the paragraph's end, as
// CellInsertAfter uses it.
Integer TextLength(const pugi::xml_node& Paragraph)
{
    Integer n = 0;
    for (pugi::xml_node c : Paragraph.children()) n += ChildLength(c);
    return n;
}

// A paragraph counts its text and 1 for its mark; a table counts the blocks in its cells and 1 for
// each row. An empty table of 2 by 2 is thus (1 + 1 + 1) * 2 = 6. Section properties and other
// blocks count 0, so no position falls on them.
Integer BlockLength(const pugi::xml_node& Block)
{
    const std::string_view local = LocalName(Block);
    if (local == "p") return TextLength(Block) + 1;
    if (local != "tbl") return 0;
    Integer n = 0;
    for (pugi::xml_node row : Block.children()) {
        if (LocalName(row) != "tr") continue;
        for (pugi::xml_node cell : row.children())
            if (LocalName(cell) == "tc")
                for (pugi::xml_node b : cell.children()) n += BlockLength(b);
        ++n;
    }
    return n;
}

// Index starts at 0 and goes down only at children of the right name. A negative Index finds
// nothing, which Cell relies on for column 0.
pugi::xml_node NthChild(const pugi::xml_node& Parent, std::string_view Local, Integer Index)
{
    for (pugi::xml_node c : Parent.children())
        if (LocalName(c) == Local && Index-- == 0) return c;
    return pugi::xml_node();
}

pugi::xml_node NextNamed(const pugi::xml_node& Node, std::string_view Local)
{
    pugi::xml_node next = Node.next_sibling();
    while (next && LocalName(next) != Local) next = next.next_sibling();
    return next;
}

// Numbers outside 1 to 3 fall back to "left"; CellAlignment maps the values back.
const char* AlignmentValue(Integer Alignment)
{
    switch (Alignment) {
    case 1: return "center";
    case 2: return "right";
    case 3: return "both";
    default: return "left";
    }
}

}  // namespace

std::unique_ptr<TDocxDocument> TDocxDocument::New()
{
    TZipPackage package;
    package.Put("[Content_Types].xml", TemplateTypes);
    package.Put("_rels/.rels", TemplateRootRels);
    package.Put("word/document.xml", TemplateDocument);
    std::unique_ptr<TDocxDocument> doc(new TDocxDocument(std::move(package)));
    doc->Open();
    return doc;
}

// Raises EPackageError, through Open, when the package has no main document part or that part has
// no body.
std::unique_ptr<TDocxDocument> TDocxDocument::Load(std::string_view Bytes)
{
    std::unique_ptr<TDocxDocument> doc(new TDocxDocument(TZipPackage::Read(std::string(Bytes))));
    doc->Open();
    return doc;
}

TDocxDocument::TDocxDocument(TZipPackage Package) : m_package(std::move(Package)) {}

// Finds the main part through the package's root relationships rather than by a fixed name, since
// a package may keep it under another path.
void TDocxDocument::Open()
{
    const TPackagePart* rels = m_package.Find("_rels/.rels");
    if (!rels) throw EPackageError(u"The package holds no document");
    pugi::xml_document rootRels;
    ParsePart(rootRels, rels->Bytes, "_rels/.rels");
    for (pugi::xml_node rel : rootRels.document_element().children()) {
        const std::string_view type = rel.attribute("Type").value();
        // Compares only the end of the type (15 characters), because the transitional and strict
        // forms of the format use different addresses before it.
        if (type.size() >= 15 && type.substr(type.size() - 15) == "/officeDocument") {
            const char* target = rel.attribute("Target").value();
            // A target may be written from the package's root: "/word/document.xml" is looked up
            // as "word/document.xml".
            m_documentPath = target[0] == '/' ? target + 1 : target;
        }
    }
    const TPackagePart* part = m_package.Find(m_documentPath);
    if (m_documentPath.empty() || !part) throw EPackageError(u"The package holds no document");
    ParsePart(m_document, part->Bytes, m_documentPath);
    const pugi::xml_node root = m_document.document_element();
    // A handle into m_document, so it holds only as long as that tree is neither parsed again nor
    // destroyed.
    m_body = ChildNamed(root, "body");
    if (LocalName(root) != "document" || !m_body) throw EPackageError(u"The package holds no document");
}

// New elements take the root's own prefix, so they land in the namespace the file uses:
// "w:document" gives "w:", a root without a colon gives an empty prefix.
std::string TDocxDocument::Prefix() const
{
    const std::string root = m_document.document_element().name();
    const std::size_t colon = root.find(':');
    return colon == std::string::npos ? std::string() : root.substr(0, colon + 1);
}

// Block must be a direct child of the body; for any other node the loop runs to the end and
// answers the length of the whole body.
Integer TDocxDocument::StartOf(pugi::xml_node Block) const
{
    Integer pos = 0;
    for (pugi::xml_node c = m_body.first_child(); c && c != Block; c = c.next_sibling()) pos += BlockLength(c);
    return pos;
}

// The position before the last block's closing mark: a single paragraph "abc" counts 4, so the end
// is 3. A body without blocks answers 0 rather than -1.
Integer TDocxDocument::End() const
{
    Integer total = 0;
    for (pugi::xml_node c : m_body.children()) total += BlockLength(c);
    return total > 0 ? total - 1 : 0;
}

Integer TDocxDocument::LastParagraphStart() const
{
    pugi::xml_node last;
    for (pugi::xml_node c : m_body.children())
        if (LocalName(c) == "p") last = c;
    return last ? StartOf(last) : End();
}

TDocxDocument::TPlace TDocxDocument::Place(Integer Pos) const
{
    // A fresh anchor makes the walk start at the body's first block.
    TAnchor start;
    return PlaceFrom(Pos, start);
}

// The anchor names a block already passed and the characters up to its end, so a later walk can
// resume there. With blocks of 4 and 6 characters, position 5 answers the second block at offset 1
// and leaves the anchor at the first with After 4. It stays one block short of the answer, so that
// the answered block can be split, or get a new block before it, without upsetting the count.
TDocxDocument::TPlace TDocxDocument::PlaceFrom(Integer Pos, TAnchor& Anchor) const
{
    // The walk only goes forward, so a position before the anchor has to start over.
    if (Pos < Anchor.After) Anchor = TAnchor();
    Integer rest = Pos - Anchor.After;
    TAnchor passed = Anchor;
    const pugi::xml_node first = Anchor.Block ? Anchor.Block.next_sibling() : m_body.first_child();
    for (pugi::xml_node c = first; c; c = c.next_sibling()) {
        const Integer length = BlockLength(c);
        if (length > 0 && rest < length) {
            Anchor = passed;
            // A position within a table answers the table with offset 0, so what is typed there
            // goes into a paragraph before it. A negative position is taken as the start of the
            // first paragraph.
            return TPlace{.Block = c, .Offset = LocalName(c) == "p" ? std::max(rest, 0) : 0};
        }
        rest -= length;
        passed = TAnchor{.Block = c, .After = passed.After + length};
    }
    // Past the end a paragraph goes before the section's properties, which in a body that goes
    // on after them stand before the anchor: the next walk starts from the start.
    Anchor = TAnchor();
    // A null block tells the callers that the position lies past the end.
    return TPlace{};
}

// A null Before means the end of the body, which is still ahead of the section's properties: the
// format wants those last.
pugi::xml_node TDocxDocument::NewParagraphBefore(pugi::xml_node Before)
{
    const std::string name = Prefix() + "p";
    if (Before) return m_body.insert_child_before(name.c_str(), Before);
    const pugi::xml_node sectPr = ChildNamed(m_body, "sectPr");
    return sectPr ? m_body.insert_child_before(name.c_str(), sectPr) : m_body.append_child(name.c_str());
}

namespace {

// A text cut in two may end or start with a space that stood inside it: readers drop such spaces
// unless the text says to keep them.
void KeepSpaces(pugi::xml_node Text)
{
    if (!Text.attribute("xml:space")) Text.append_attribute("xml:space").set_value("preserve");
}

// Splits the run that Offset falls inside so that a node can be put at Offset; answers the child
// of the paragraph before which it goes (null: at the end).
pugi::xml_node SplitAt(pugi::xml_node Paragraph, Integer Offset)
{
    // In runs "abc" and "def", offset 3 answers the second run uncut, while offset 4 cuts it into
    // "d" and "ef" and answers "ef". Paragraph properties are passed over, so nothing is ever put
    // before them.
    Integer consumed = 0;
    for (pugi::xml_node c = Paragraph.first_child(); c; c = c.next_sibling()) {
        if (LocalName(c) == "pPr") continue;
        const Integer length = ChildLength(c);
        if (consumed >= Offset) return c;
        // Only plain runs are cut. An offset inside a hyperlink or another wrapper moves to just
        // after it.
        if (consumed + length <= Offset || LocalName(c) != "r") {
            consumed += length;
            continue;
        }
        // The run straddles Offset: a copy keeps what stands before it, the run the rest.
        pugi::xml_node before = Paragraph.insert_copy_before(c, c);
        // The copy keeps its children until the characters before Offset are used up. The run's
        // properties stay in both halves, so the two look alike.
        Integer left = Offset - consumed;
        for (pugi::xml_node k = before.first_child(); k;) {
            // Taken before the child may be removed, since a removed node no longer leads to its
            // sibling.
            const pugi::xml_node next = k.next_sibling();
            const Integer n = RunChildLength(k);
            if (left <= 0 && LocalName(k) != "rPr") {
                before.remove_child(k);
            } else if (n > left && LocalName(k) == "t") {
                const String text = Utf8ToString(k.text().get());
                k.text().set(StringToUtf8(StringView(text).substr(0, std::size_t(left))).c_str());
                KeepSpaces(k);
                left = 0;
            } else {
                left -= n;
            }
            k = next;
        }
        // The mirror of the pass above: what the copy kept is dropped here. Children without
        // length go by the same test, so apart from the properties each ends up in just one half.
        left = Offset - consumed;
        for (pugi::xml_node k = c.first_child(); k;) {
            const pugi::xml_node next = k.next_sibling();
            const Integer n = RunChildLength(k);
            if (left > 0 && LocalName(k) != "rPr") {
                if (n > left && LocalName(k) == "t") {
                    const String text = Utf8ToString(k.text().get());
                    k.text().set(StringToUtf8(StringView(text).substr(std::size_t(left))).c_str());
                    KeepSpaces(k);
                    left = 0;
                } else {
                    c.remove_child(k);
                    left -= n;
                }
            }
            k = next;
        }
        return c;
    }
    return pugi::xml_node();
}

}  // namespace

// The new paragraph takes the part before Offset and a copy of the properties; the old node keeps
// the rest and is answered, so a caller can put a block between the two. Offset 0 gives an empty
// paragraph before, an offset at the end leaves the old one empty.
pugi::xml_node TDocxDocument::SplitParagraph(pugi::xml_node Paragraph, Integer Offset)
{
    const pugi::xml_node at = SplitAt(Paragraph, Offset);
    pugi::xml_node first = NewParagraphBefore(Paragraph);
    if (const pugi::xml_node pPr = ChildNamed(Paragraph, "pPr")) first.append_copy(pPr);
    for (pugi::xml_node c = Paragraph.first_child(); c && c != at;) {
        const pugi::xml_node next = c.next_sibling();
        if (LocalName(c) != "pPr") first.append_move(c);
        c = next;
    }
    m_changed = true;
    return Paragraph;
}

// The text must hold no line ends, for they make paragraphs and are the callers' work. With no
// paragraph at the place (a table, or past the end), a new one is made there first.
pugi::xml_node TDocxDocument::InsertRun(TPlace At, StringView Text)
{
    const std::string w = Prefix();
    pugi::xml_node paragraph = At.Block;
    if (!paragraph || LocalName(paragraph) != "p") {
        paragraph = NewParagraphBefore(At.Block);
        At.Offset = 0;
    }
    const pugi::xml_node before = SplitAt(paragraph, At.Offset);
    pugi::xml_node run = before ? paragraph.insert_child_before((w + "r").c_str(), before) : paragraph.append_child((w + "r").c_str());
    String piece;
    // Tabs and breaks are elements of their own, so the text gathered so far is written out before
    // each: "a", tab, "b" becomes a text, a tab and a text within one run.
    const auto flush = [&] {
        if (piece.empty()) return;
        pugi::xml_node t = run.append_child((w + "t").c_str());
        t.append_attribute("xml:space").set_value("preserve");
        t.text().set(StringToUtf8(piece).c_str());
        piece.clear();
    };
    for (const Char c : Clean(Text)) {
        if (c == u'\t') {
            flush();
            run.append_child((w + "tab").c_str());
        } else if (c == LineBreak || c == PageBreak) {
            flush();
            pugi::xml_node br = run.append_child((w + "br").c_str());
            // A break without a type is a line break, so only the page break names one.
            if (c == PageBreak) br.append_attribute((w + "type").c_str()).set_value("page");
        } else {
            piece += c;
        }
    }
    flush();
    m_changed = true;
    return run;
}

// Pos moves past each line's characters and 1 for each paragraph break. Typing "ab", a line end
// and "cd" at 0 takes it through 2 and 3 to 5.
void TDocxDocument::TypeText(Integer& Pos, StringView Text)
{
    const std::vector<String> lines = Lines(Text);
    // Spares a walk from the body's start for every line. It stays true during the loop because
    // each edit happens after the block it names.
    TAnchor anchor;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) BreakParagraph(Pos, PlaceFrom(Pos, anchor));
        if (lines[i].empty()) continue;
        InsertRun(PlaceFrom(Pos, anchor), lines[i]);
        Pos += Integer(Clean(lines[i]).size());
    }
}

void TDocxDocument::TypeParagraph(Integer& Pos) { BreakParagraph(Pos, Place(Pos)); }

// A new paragraph adds one mark to the count, hence the single step of Pos. At a table or past the
// end there is nothing to split, so an empty paragraph goes in instead.
void TDocxDocument::BreakParagraph(Integer& Pos, TPlace At)
{
    if (At.Block && LocalName(At.Block) == "p")
        SplitParagraph(At.Block, At.Offset);
    else
        NewParagraphBefore(At.Block);
    m_changed = true;
    ++Pos;
}

void TDocxDocument::AddParagraph()
{
    NewParagraphBefore(pugi::xml_node());
    m_changed = true;
}

namespace {

// Searches the whole body, tables included, and answers the first match. Case is ignored for ASCII
// letters only; other bytes must be equal. The sizes are compared first because std::equal reads
// as many bytes of the wanted name as the found one has.
pugi::xml_node FindBookmark(const pugi::xml_node& Body, StringView Name)
{
    const std::string wanted = StringToUtf8(Name);
    return Body.find_node([&](const pugi::xml_node& n) {
        if (LocalName(n) != "bookmarkStart") return false;
        const std::string name = AttributeNamed(n, "name").value();
        return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                   return AsciiLower(static_cast<unsigned char>(a)) == AsciiLower(static_cast<unsigned char>(b));
               });
    });
}

}  // namespace

bool TDocxDocument::HasBookmark(StringView Name) const { return bool(FindBookmark(m_body, Name)); }

// Answers the position after the whole block that holds the bookmark, not the bookmark's own. In
// the second of two paragraphs of 4 and 6 characters that is 10; in a table it is the position
// after the table.
Integer TDocxDocument::BookmarkPosition(StringView Name) const
{
    pugi::xml_node block = FindBookmark(m_body, Name);
    if (!block) throw EOleError(u"The bookmark " + String(Name) + u" does not exist");
    while (block.parent() != m_body) block = block.parent();
    return StartOf(block) + BlockLength(block);
}

// Answers the table's index among the body's tables, counted from 0, as the cell methods take it.
// A position inside a paragraph splits it and the table goes between the halves; at offset 0 the
// table goes before the paragraph.
Integer TDocxDocument::AddTable(Integer Pos, Integer Rows, Integer Cols)
{
    if (Rows < 1 || Cols < 1 || Rows > MaxTableRows || Cols > MaxTableCols ||
        std::size_t(Rows) * std::size_t(Cols) > MaxRangeCells)
        throw EOleError(u"A table cannot have that number of rows and columns");
    const std::string w = Prefix();
    // A table put before others shifts their indexes, so the remembered table node could belong to
    // another number.
    m_rowCursor = TRowCursor();
    TPlace at = Place(Pos);
    if (at.Block && LocalName(at.Block) == "p" && at.Offset > 0) at.Block = SplitParagraph(at.Block, at.Offset);
    const bool atEnd = !at.Block;
    pugi::xml_node table = at.Block ? m_body.insert_child_before((w + "tbl").c_str(), at.Block) : pugi::xml_node();
    if (atEnd) {
        const pugi::xml_node sectPr = ChildNamed(m_body, "sectPr");
        table = sectPr ? m_body.insert_child_before((w + "tbl").c_str(), sectPr) : m_body.append_child((w + "tbl").c_str());
    }
    const auto add = [&](pugi::xml_node parent, const char* name) { return parent.append_child((w + name).c_str()); };
    const auto set = [&](pugi::xml_node node, const char* attr, const std::string& value) {
        node.append_attribute((w + attr).c_str()).set_value(value.c_str());
    };
    pugi::xml_node pr = add(table, "tblPr");
    pugi::xml_node width = add(pr, "tblW");
    set(width, "w", "0");
    set(width, "type", "auto");
    pugi::xml_node borders = add(pr, "tblBorders");
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        pugi::xml_node b = add(borders, side);
        set(b, "val", "single");
        set(b, "sz", "4");
        set(b, "space", "0");
        set(b, "color", "auto");
    }
    // The columns share a width of 9000, so 4 columns get 2250 each; none gets less than 200.
    const std::string colWidth = std::to_string(std::max(9000 / Cols, 200));
    pugi::xml_node grid = add(table, "tblGrid");
    for (Integer c = 0; c < Cols; ++c) set(add(grid, "gridCol"), "w", colWidth);
    for (Integer r = 0; r < Rows; ++r) {
        pugi::xml_node row = add(table, "tr");
        for (Integer c = 0; c < Cols; ++c) {
            pugi::xml_node cell = add(row, "tc");
            pugi::xml_node cellWidth = add(add(cell, "tcPr"), "tcW");
            set(cellWidth, "w", colWidth);
            set(cellWidth, "type", "dxa");
            // The format wants a paragraph in every cell, and CellInsertAfter needs one to write
            // into.
            add(cell, "p");
        }
    }
    // A table is always followed by a paragraph, and never stands right beside another table:
    // readers join two tables with nothing between them into one.
    if (atEnd) NewParagraphBefore(pugi::xml_node());
    if (LocalName(table.next_sibling()) == "tbl") m_body.insert_child_after((w + "p").c_str(), table);
    if (LocalName(table.previous_sibling()) == "tbl") m_body.insert_child_before((w + "p").c_str(), table);
    m_changed = true;
    Integer index = 0;
    for (pugi::xml_node c = m_body.first_child(); c != table; c = c.next_sibling()) index += LocalName(c) == "tbl";
    return index;
}

// Tables nested in cells are left out, in step with the indexes AddTable answers and TableRow
// looks up.
Integer TDocxDocument::TableCount() const
{
    Integer n = 0;
    for (pugi::xml_node c : m_body.children()) n += LocalName(c) == "tbl";
    return n;
}

// Table counts from 0, Row from 1. The cursor remembers the row found last, so filling a table row
// by row costs one step a row instead of a walk from the top. A missing table or row answers a
// null node.
pugi::xml_node TDocxDocument::TableRow(Integer Table, Integer Row) const
{
    TRowCursor& cursor = m_rowCursor;
    if (cursor.Table != Table || !cursor.TableNode)
        cursor = TRowCursor{.Table = Table, .TableNode = NthChild(m_body, "tbl", Table), .Row = 0, .RowNode = {}};
    if (!cursor.TableNode || Row < 1) return pugi::xml_node();
    // The cursor only moves forward: an earlier row, or a walk that ran off the table's end,
    // starts again at the first row.
    if (!cursor.RowNode || Row < cursor.Row) {
        cursor.RowNode = NthChild(cursor.TableNode, "tr", 0);
        cursor.Row = 1;
    }
    while (cursor.RowNode && cursor.Row < Row) {
        cursor.RowNode = NextNamed(cursor.RowNode, "tr");
        ++cursor.Row;
    }
    return cursor.RowNode;
}

// Col counts from 1. A table, row or column out of range ends as a null node here and raises the
// one error.
pugi::xml_node TDocxDocument::Cell(Integer Table, Integer Row, Integer Col) const
{
    const pugi::xml_node cell = NthChild(TableRow(Table, Row), "tc", Col - 1);
    if (!cell) throw EOleError(u"The requested member of the collection does not exist");
    return cell;
}

// The first line continues the cell's last paragraph and each further line starts a new one with
// the same properties: "ab", a line end and "cd" put after "x" give "xab" and "cd".
void TDocxDocument::CellInsertAfter(Integer Table, Integer Row, Integer Col, StringView Text)
{
    pugi::xml_node cell = Cell(Table, Row, Col);
    pugi::xml_node paragraph;
    for (pugi::xml_node c : cell.children())
        if (LocalName(c) == "p") paragraph = c;
    const std::vector<String> lines = Lines(Text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            pugi::xml_node next = cell.insert_child_after(paragraph.name(), paragraph);
            if (const pugi::xml_node pPr = ChildNamed(paragraph, "pPr")) next.append_copy(pPr);
            paragraph = next;
        }
        if (!lines[i].empty()) InsertRun(TPlace{.Block = paragraph, .Offset = TextLength(paragraph)}, lines[i]);
    }
    m_changed = true;
}

void TDocxDocument::SetCellAlignment(Integer Table, Integer Row, Integer Col, Integer Alignment)
{
    const pugi::xml_node cell = Cell(Table, Row, Col);
    const std::string w = Prefix();
    for (pugi::xml_node p : cell.children()) {
        if (LocalName(p) != "p") continue;
        pugi::xml_node pPr = ChildNamed(p, "pPr");
        // Paragraph properties must be the paragraph's first child, hence the prepending.
        if (!pPr) pPr = p.prepend_child((w + "pPr").c_str());
        if (pugi::xml_node old = ChildNamed(pPr, "jc")) pPr.remove_child(old);
        // The format orders the properties, and the alignment has to stand before the paragraph
        // mark's run properties.
        const pugi::xml_node rPr = ChildNamed(pPr, "rPr");
        pugi::xml_node jc = rPr ? pPr.insert_child_before((w + "jc").c_str(), rPr) : pPr.append_child((w + "jc").c_str());
        jc.append_attribute((w + "val").c_str()).set_value(AlignmentValue(Alignment));
    }
    m_changed = true;
}

// Reads the first paragraph only. A missing step on the way gives a null node and an empty value,
// which counts as left, 0. Files may write "end" where this code writes "right".
Integer TDocxDocument::CellAlignment(Integer Table, Integer Row, Integer Col) const
{
    const std::string_view value = AttributeNamed(ChildNamed(ChildNamed(ChildNamed(Cell(Table, Row, Col), "p"), "pPr"), "jc"), "val").value();
    if (value == "center") return 1;
    if (value == "right" || value == "end") return 2;
    if (value == "both") return 3;
    return 0;
}

// Without an edit the document part keeps the bytes it was loaded with, rather than being written
// anew from the tree.
std::string TDocxDocument::Save()
{
    if (m_changed) m_package.Put(m_documentPath, SaveXml(m_document));
    return m_package.Write();
}

}  // namespace gw
