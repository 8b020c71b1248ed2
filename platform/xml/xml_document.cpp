// The XML document over pugixml: loading with clean failures, the DOM operations, atomic saving.
#include "platform/xml/xml_document.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_entities.h"
#include "platform/xml/xml_writer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gw {

namespace {

// Comments, processing instructions, the declaration and the doctype are kept so that the first
// node of a document is what the file really starts with. A blank-only value that is the only
// child of its element is kept too: it is data, not indentation.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
    pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

// Positional access remembers the last child it found so that walking 0, 1, 2 ... is linear.
// Every structural change moves the generation on, which makes a remembered child stale.
std::atomic<uint64_t> g_generation{1};

struct ChildCursor {
    pugi::xml_node_struct* parent = nullptr;
    int32_t index = -1;
    pugi::xml_node_struct* child = nullptr;
    uint64_t generation = 0;
};
thread_local ChildCursor t_cursor;

void Touch() { g_generation.fetch_add(1, std::memory_order_relaxed); }

// A pugixml node or attribute is its pointer and nothing more. Turning one into the other in
// place, and telling a null one by its pointer, spares a call into the library at every step of
// a walk (a million fields make tens of millions of them).
static_assert(sizeof(pugi::xml_node) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_node>);
static_assert(sizeof(pugi::xml_attribute) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_attribute>);

pugi::xml_node Wrap(pugi::xml_node_struct* node) { return std::bit_cast<pugi::xml_node>(node); }

TXMLNode Unwrap(pugi::xml_node node) { return TXMLNode(std::bit_cast<pugi::xml_node_struct*>(node)); }

template <class T>
bool Present(T Handle)
{
    return std::bit_cast<void*>(Handle) != nullptr;
}

std::string Utf8(StringView text) { return StringToUtf8(text); }

bool IsNameStart(char c)
{
    auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Element and attribute names go out verbatim, so a bad one would make the file unreadable.
std::string CheckedName(StringView name, const char* what)
{
    std::string utf8 = Utf8(name);
    bool ok = !utf8.empty() && IsNameStart(utf8.front());
    for (char c : utf8) ok = ok && IsNameChar(c);
    if (!ok) throw EXmlError(S(std::string("Invalid ") + what + " name \"" + utf8 + "\""));
    return utf8;
}

bool CanHoldChildren(pugi::xml_node node)
{
    return node.type() == pugi::node_element || node.type() == pugi::node_document;
}

int DocumentElementCount(pugi::xml_node document)
{
    int elements = 0;
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++elements;
    return elements;
}

// 1-based line and column of a byte offset, for error messages.
std::string Position(std::string_view bytes, ptrdiff_t offset)
{
    size_t end = offset < 0 ? 0 : std::min(bytes.size(), static_cast<size_t>(offset));
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// pugixml tolerates a second root, which XML forbids; such a file is not one this system wrote,
// so it is refused like any other malformed file. (Loose text beside the root it drops.)
const char* DocumentLevelFault(pugi::xml_node document)
{
    if (DocumentElementCount(document) > 1) return "Only one top level element is allowed";
    return nullptr;
}

// The node after Node in document order (its first child, else the next sibling of it or of its
// nearest ancestor that has one); null after the last. Walks need no stack, whatever the depth.
pugi::xml_node NextInDocument(pugi::xml_node Node, pugi::xml_node Document)
{
    if (Node.first_child()) return Node.first_child();
    while (Node && !Node.next_sibling()) Node = Node.parent() == Document ? pugi::xml_node() : Node.parent();
    return Node ? Node.next_sibling() : Node;
}

// pugixml does not check that an element's attribute names differ, as XML requires: of a row
// hand-edited to `COBID="100" COBID="200"` a reader would take the first value and drop the other
// without a word. The first element that repeats a name is answered (with that name); the walk
// keeps no stack, whatever the depth.
pugi::xml_node DuplicateAttributeElement(pugi::xml_node document, std::string& Name)
{
    std::vector<std::string_view> names;
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node, document)) {
        if (node.type() == pugi::node_element && node.first_attribute() && node.first_attribute().next_attribute()) {
            names.clear();
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) names.emplace_back(a.name());
            std::sort(names.begin(), names.end());
            if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
                Name = *twice;
                return node;
            }
        }
    }
    return {};
}

// pugixml takes any attributes in the XML declaration, yet finds a file's encoding by looking
// for the first "encoding" in the declaration's bytes, in names and values alike. The writer
// states UTF-8 in the encoding attribute; another attribute whose name or value says "encoding"
// could still name another encoding to the next reading of the saved file (an attribute
// "xencoding" of "ISO-8859-1", a version of "1.0 encoding='latin1'"). Such a declaration is
// malformed anyway, as other readers find it.
const char* DeclarationFault(pugi::xml_node document, pugi::xml_node& Declaration)
{
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_declaration) continue;
        int named = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view name = a.name(), value = a.value();
            const bool own = name == "encoding" && ++named == 1;
            if (!own &&
                (name.find("encoding") != std::string_view::npos || value.find("encoding") != std::string_view::npos)) {
                Declaration = n;
                return "The XML declaration names its encoding elsewhere than in its one encoding attribute";
            }
        }
    }
    return nullptr;
}

}  // namespace

// ---- TXMLNode --------------------------------------------------------------------------------

TNodeType TXMLNode::NodeType() const
{
    switch (Wrap(m_node).type()) {
    case pugi::node_element: return ntElement;
    case pugi::node_pcdata: return ntText;
    case pugi::node_cdata: return ntCData;
    case pugi::node_comment: return ntComment;
    case pugi::node_pi:
    case pugi::node_declaration: return ntProcessingInstr;
    case pugi::node_document: return ntDocument;
    case pugi::node_doctype: return ntDocType;
    default: return ntReserved;
    }
}

String TXMLNode::NodeName() const
{
    switch (NodeType()) {
    case ntElement:
    case ntProcessingInstr: return Utf8ToString(Wrap(m_node).name());
    case ntText: return u"#text";
    case ntCData: return u"#cdata-section";
    case ntComment: return u"#comment";
    case ntDocument: return u"#document";
    case ntDocType: return u"#doctype";
    default: return String();
    }
}

TXMLNode TXMLNode::Parent() const { return Unwrap(Wrap(m_node).parent()); }

TXMLNode TXMLNode::FirstChild() const { return Unwrap(Wrap(m_node).first_child()); }

TXMLNode TXMLNode::NextSibling() const { return Unwrap(Wrap(m_node).next_sibling()); }

namespace {

// Node or its first following sibling that holds data; null when there is none.
TXMLNode DataNodeFrom(pugi::xml_node Node)
{
    // A null node's type is node_null, which ends the walk.
    for (pugi::xml_node_type type = Node.type(); type != pugi::node_null; type = Node.type()) {
        if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata)
            return Unwrap(Node);
        Node = Node.next_sibling();
    }
    return TXMLNode();
}

}  // namespace

TXMLNode TXMLNode::FirstDataChild() const { return DataNodeFrom(Wrap(m_node).first_child()); }

TXMLNode TXMLNode::NextDataSibling() const { return DataNodeFrom(Wrap(m_node).next_sibling()); }

int32_t TXMLNode::ChildCount() const
{
    int32_t count = 0;
    for (pugi::xml_node n = Wrap(m_node).first_child(); n; n = n.next_sibling()) ++count;
    return count;
}

TXMLNode TXMLNode::Child(int32_t index) const
{
    if (m_node == nullptr || index < 0) return TXMLNode();
    uint64_t generation = g_generation.load(std::memory_order_relaxed);
    pugi::xml_node node = Wrap(m_node).first_child();
    int32_t at = 0;
    ChildCursor& cursor = t_cursor;
    if (cursor.parent == m_node && cursor.generation == generation && cursor.index <= index &&
        cursor.child != nullptr) {
        node = Wrap(cursor.child);
        at = cursor.index;
    }
    for (; node && at < index; ++at) node = node.next_sibling();
    if (!node) return TXMLNode();
    cursor = ChildCursor{m_node, index, node.internal_object(), generation};
    return Unwrap(node);
}

TXMLNode TXMLNode::FindChild(StringView name) const
{
    if (m_node == nullptr) return TXMLNode();
    std::string utf8 = Utf8(name);
    for (pugi::xml_node n = Wrap(m_node).first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && utf8 == n.name()) return Unwrap(n);
    return TXMLNode();
}

bool TXMLNode::TryGetText(String& text) const
{
    pugi::xml_node node = Wrap(m_node);
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_doctype: Utf8ToString(node.value(), text); return true;
    case pugi::node_element: break;
    default: return false;
    }
    // The usual element: one text, decoded where it stands.
    const pugi::xml_node first = node.first_child();
    if (!Present(first)) {
        text.clear();
        return true;
    }
    const pugi::xml_node_type firstType = first.type();
    if ((firstType == pugi::node_pcdata || firstType == pugi::node_cdata) && !Present(first.next_sibling())) {
        Utf8ToString(first.value(), text);
        return true;
    }
    std::string joined;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata) return false;
        joined += n.value();
    }
    text = Utf8ToString(joined);
    return true;
}

String TXMLNode::Text() const
{
    String text;
    if (!TryGetText(text)) {
        if (m_node == nullptr) throw EXmlError(u"No node to read text from");
        throw EXmlError(u"Element \"" + NodeName() + u"\" does not hold plain text");
    }
    return text;
}

bool XmlCanStore(Char C)
{
    if (C < 0x20) return C == u'\t' || C == u'\n' || C == u'\r';
    return C != 0xFFFE && C != 0xFFFF;
}

bool XmlCanStore(StringView Text)
{
    return std::all_of(Text.begin(), Text.end(), [](Char C) { return XmlCanStore(C); });
}

namespace {

// A typed cell never holds the characters XML cannot carry (the editors take no control
// characters); they come only with pasted or loaded text. Written as references they would make
// a file that conforming readers (xmllint, a peer's parser) refuse whole, so the value is refused
// with the character named, the document unchanged, and the caller shows why nothing was saved.
void CheckStorable(StringView value, const String& what)
{
    const auto bad = std::find_if_not(value.begin(), value.end(), [](Char C) { return XmlCanStore(C); });
    if (bad == value.end()) return;
    if (*bad == 0) throw EXmlError(u"The " + what + u" holds a NUL character, which an XML file cannot store");
    throw EXmlError(u"The " + what + u" holds the control character U+" + IntToHex(Integer(*bad), 4) +
                    u", which an XML file cannot store");
}

}  // namespace

void TXMLNode::SetText(StringView text)
{
    pugi::xml_node node = Wrap(m_node);
    if (node.type() != pugi::node_element) throw EXmlError(u"Only an element can hold text");
    CheckStorable(text, u"text of \"" + Utf8ToString(node.name()) + u"\"");
    Touch();
    node.remove_children();
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(Utf8(text).c_str());
}

bool TXMLNode::TryGetAttribute(StringView name, String& value) const
{
    pugi::xml_node node = Wrap(m_node);
    if (node.type() != pugi::node_element) return false;
    pugi::xml_attribute attribute = node.attribute(Utf8(name).c_str());
    if (!attribute) return false;
    value = Utf8ToString(attribute.value());
    return true;
}

bool TXMLNode::HasAttribute(StringView name) const
{
    String ignored;
    return TryGetAttribute(name, ignored);
}

void TXMLNode::SetAttribute(StringView name, StringView value)
{
    pugi::xml_node node = Wrap(m_node);
    if (node.type() != pugi::node_element) throw EXmlError(u"Only an element has attributes");
    std::string key = CheckedName(name, "attribute");
    CheckStorable(value, u"attribute \"" + String(name) + u"\"");
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute) attribute = node.append_attribute(key.c_str());
    attribute.set_value(Utf8(value).c_str());
}

int32_t TXMLNode::AttributeCount() const
{
    int32_t count = 0;
    for (pugi::xml_attribute a = Wrap(m_node).first_attribute(); Present(a); a = a.next_attribute()) ++count;
    return count;
}

std::vector<std::pair<String, String>> TXMLNode::Attributes() const
{
    std::vector<std::pair<String, String>> attributes;
    for (pugi::xml_attribute a = Wrap(m_node).first_attribute(); a; a = a.next_attribute())
        attributes.emplace_back(Utf8ToString(a.name()), Utf8ToString(a.value()));
    return attributes;
}

TXMLNode TXMLNode::AddChild(StringView name)
{
    pugi::xml_node node = Wrap(m_node);
    if (!CanHoldChildren(node)) throw EXmlError(u"This node cannot hold child elements");
    std::string key = CheckedName(name, "element");
    if (node.type() == pugi::node_document && DocumentElementCount(node) > 0)
        throw EXmlError(u"Only one top level element is allowed");
    Touch();
    return Unwrap(node.append_child(key.c_str()));
}

TXMLNode TXMLNode::AddComment(StringView text)
{
    pugi::xml_node node = Wrap(m_node);
    if (!CanHoldChildren(node)) throw EXmlError(u"This node cannot hold a comment");
    CheckStorable(text, u"comment");
    std::string utf8 = Utf8(text);
    // "--" inside a comment, or a final "-", would end it early and spoil the whole file.
    if (utf8.find("--") != std::string::npos || (!utf8.empty() && utf8.back() == '-'))
        throw EXmlError(u"A comment cannot contain \"--\" or end with \"-\"");
    Touch();
    pugi::xml_node comment = node.append_child(pugi::node_comment);
    comment.set_value(utf8.c_str());
    return Unwrap(comment);
}

// ---- TXMLDocument ----------------------------------------------------------------------------

TXMLDocument::TXMLDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}

TXMLDocument::~TXMLDocument() { Touch(); }

void TXMLDocument::Clear()
{
    Touch();
    m_doc->reset();
}

namespace {

// The length of the UTF-8 sequence that starts at At (a value, ended by its NUL), 0 when the
// bytes there are none: the reader writes a reference to a surrogate's code point, or to one
// beyond U+10FFFF, as bytes of no character.
size_t Utf8SequenceAt(const char* At)
{
    const auto lead = static_cast<unsigned char>(*At);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(At[i]) & 0xC0) != 0x80) return 0;  // the NUL stops here too
    return ValidUtf8Length(std::string_view(At, length)) == length ? length : 0;
}

// The bytes of the character at At (in a value, ended by its NUL), and whether an XML 1.0 file
// can hold it, even as a reference: not a control character other than tab, LF and CR, not
// U+FFFE or U+FFFF, and not a byte of no character (one at a time).
size_t CharacterAt(const char* At, bool& Storable)
{
    const auto c = static_cast<unsigned char>(*At);
    Storable = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
    if (c < 0x80) return 1;
    const size_t length = Utf8SequenceAt(At);
    Storable = length != 0 &&
        !(length == 3 && c == 0xEF && static_cast<unsigned char>(At[1]) == 0xBF &&
          (static_cast<unsigned char>(At[2]) == 0xBE || static_cast<unsigned char>(At[2]) == 0xBF));
    return length == 0 ? 1 : length;
}

// The value without the characters a file cannot hold (each replaced by Stand, unless it is 0);
// false when it holds none.
bool WithoutUnstorable(const char* Value, std::string& Kept, char Stand = 0)
{
    const char* at = Value;
    bool storable = true;
    size_t length = 0;
    while (*at != 0 && (length = CharacterAt(at, storable), storable)) at += length;
    if (*at == 0) return false;
    Kept.assign(Value, at);
    while (*at != 0) {
        length = CharacterAt(at, storable);
        if (storable)
            Kept.append(at, length);
        else if (Stand != 0)
            Kept += Stand;
        at += length;
    }
    return true;
}

// pugixml reads references to control characters ("&#27;") that XML 1.0 forbids; a value
// holding one could never be saved again, so the characters are dropped as the file is read,
// for every reader alike. The walk keeps no stack, whatever the depth. A document type is
// written as it was read, and closing the gap of a dropped character could join its neighbours
// into markup ("<!" and "->"): there each becomes a blank, which parts tokens as it did.
void DropUnstorableCharacters(pugi::xml_node document)
{
    std::string kept;
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node, document)) {
        const char stand = node.type() == pugi::node_doctype ? ' ' : 0;
        if (WithoutUnstorable(node.value(), kept, stand)) node.set_value(kept.c_str());
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (WithoutUnstorable(a.value(), kept)) a.set_value(kept.c_str());
    }
}

// Whether the characters an XML file cannot hold may be in what the bytes parse to: a control
// byte (which also marks UTF-16 and UTF-32 files, read whole), the UTF-8 bytes of U+FFFE and
// U+FFFF, or a reference to any of them. A reference that is not a plain number answers yes.
// Most files hold none, and this look at the bytes spares them the walk over every node.
bool MayHoldUnstorable(std::string_view Bytes)
{
    const auto reference = [&Bytes](size_t At) {
        // At is just after "&#".
        const bool hex = At < Bytes.size() && Bytes[At] == 'x';
        uint32_t code = 0;
        size_t digits = 0;
        for (At += hex ? 1 : 0; At < Bytes.size() && Bytes[At] != ';'; ++At, ++digits) {
            const char c = Bytes[At];
            int value = -1;
            if (c >= '0' && c <= '9') value = c - '0';
            if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
            if (value < 0 || code > 0x10FFFF) return true;
            code = code * (hex ? 16 : 10) + uint32_t(value);
        }
        if (digits == 0 || At == Bytes.size() || code > 0x10FFFF) return true;
        return code <= 0xFFFF && (!XmlCanStore(Char(code)) || (code >= 0xD800 && code <= 0xDFFF));
    };
    // The bytes worth a second look: control bytes, "&" and the lead byte of U+FFFE and U+FFFF.
    static constexpr auto kNoted = [] {
        std::array<bool, 256> noted{};
        for (int c = 0; c < 0x20; ++c) noted[size_t(c)] = c != '\t' && c != '\n' && c != '\r';
        noted['&'] = noted[0xEF] = true;
        return noted;
    }();
    // Eight bytes at a time where none is below blank, "&" or 0xEF (most of a file).
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const auto hasZeroByte = [](uint64_t V) { return ((V - kOnes) & ~V & kHighs) != 0; };
    for (size_t i = 0; i < Bytes.size();) {
        uint64_t eight = 0;
        if (i + sizeof eight <= Bytes.size()) {
            std::memcpy(&eight, Bytes.data() + i, sizeof eight);
            const bool below = ((eight - 0x20 * kOnes) & ~eight & kHighs) != 0;
            if (!below && !hasZeroByte(eight ^ ('&' * kOnes)) && !hasZeroByte(eight ^ (0xEF * kOnes))) {
                i += sizeof eight;
                continue;
            }
        }
        for (const size_t end = std::min(i + sizeof eight, Bytes.size()); i < end; ++i) {
            const auto c = static_cast<unsigned char>(Bytes[i]);
            if (!kNoted[c]) continue;
            if (c < 0x20) return true;
            if (c == '&' && Bytes.substr(i + 1, 1) == "#" && reference(i + 2)) return true;
            if (c == 0xEF && Bytes.substr(i + 1, 1) == "\xBF") {
                const std::string_view last = Bytes.substr(i + 2, 1);
                if (last == "\xBE" || last == "\xBF") return true;
            }
        }
    }
    return false;
}

// A file that declares no encoding (and has no byte-order mark) is UTF-8; bytes that are not
// are a fault of the file, as with any other malformed input, rather than letters to replace.
// Answers the offset of the first foreign byte, or -1.
ptrdiff_t EncodingFaultOffset(std::string_view bytes, pugi::xml_encoding detected)
{
    if (detected != pugi::encoding_utf8) return -1;
    const size_t bom = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const size_t valid = bom + ValidUtf8Length(bytes.substr(bom));
    return valid == bytes.size() ? -1 : static_cast<ptrdiff_t>(valid);
}

// 1-based line of a byte offset.
Integer LineOf(std::string_view bytes, ptrdiff_t offset)
{
    const size_t end = offset < 0 ? 0 : std::min(bytes.size(), static_cast<size_t>(offset));
    return 1 + static_cast<Integer>(std::count(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

// pugixml reads a reference to U+0000 ("&#0;", "&#x00;") as a NUL byte, which ends the value it
// stands in: "x&#0;y" would read as "x", the rest of the text or attribute lost without a word.
// Whether the bytes may hold one: such a reference, or any NUL byte (a UTF-16 or UTF-32 file,
// whose references are no plain bytes).
bool MayReferToNul(std::string_view Bytes)
{
    if (Bytes.find('\0') != std::string_view::npos) return true;
    for (size_t at = Bytes.find("&#"); at != std::string_view::npos; at = Bytes.find("&#", at + 2)) {
        size_t i = at + 2;
        if (i < Bytes.size() && Bytes[i] == 'x') ++i;
        const size_t digits = i;
        while (i < Bytes.size() && Bytes[i] == '0') ++i;
        if (i > digits && i < Bytes.size() && Bytes[i] == ';') return true;
    }
    return false;
}

// pugixml replaces only the references of XML itself and keeps "&name;" of a declared entity as
// text, where it could no longer be told from a written "&amp;name;". A document that declares
// entities, or may refer to U+0000, is therefore read again with every reference left as written,
// and they are replaced here, the declared ones included (a NUL dropped as any character a file
// cannot hold, the rest of its value kept). Answers whether it was, and the fault (with its
// offset) of references that cannot be replaced.
bool ExpandReferencesAsWritten(pugi::xml_document& doc, std::string_view bytes, pugi::xml_encoding encoding,
                               bool ReferToNul, std::string& fault, ptrdiff_t& offset)
{
    const detail::TXmlEntities entities = detail::DeclaredEntities(doc);
    if (entities.empty() && !ReferToNul) return false;
    if (!doc.load_buffer(bytes.data(), bytes.size(), kParseOptions & ~pugi::parse_escapes, encoding))
        fault = "The document could not be read again to replace its entities";
    else
        fault = detail::ExpandReferences(doc, entities, offset);
    if (!fault.empty()) fault += " at " + Position(bytes, offset);
    return true;
}

// Files saved by Windows programs often declare windows-1252, which pugixml does not know (it
// would take their letters beyond ASCII for broken UTF-8): such a file is the same text in UTF-8,
// its declaration saying so, its lines where they were. The declaration's first "encoding" names
// the encoding, as pugixml finds it.
std::optional<std::string> Windows1252AsUtf8(std::string_view Bytes)
{
    constexpr std::string_view start = "<?xml";
    if (Bytes.substr(0, start.size()) != start) return std::nullopt;
    const size_t end = Bytes.find("?>");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view declaration = Bytes.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return std::nullopt;
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=') return std::nullopt;
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const String name = Utf8ToString(declaration.substr(at + 1, close - at - 1));
    if (!SameText(name, u"windows-1252") && !SameText(name, u"cp1252")) return std::nullopt;
    std::string utf8(Bytes.substr(0, at + 1));
    utf8 += "UTF-8";
    utf8 += StringToUtf8(AnsiToString(Bytes.substr(close)));
    return utf8;
}

// Parses into doc; on a fault the document is empty and the fault says why, where and with
// which code.
bool ParseInto(pugi::xml_document& doc, std::string_view bytes, pugi::xml_encoding encoding, TXmlParseFault& Fault)
{
    if (encoding == pugi::encoding_auto)
        if (const std::optional<std::string> utf8 = Windows1252AsUtf8(bytes))
            return ParseInto(doc, *utf8, encoding, Fault);
    Touch();
    doc.reset();
    Fault = TXmlParseFault();
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, encoding);
    std::string fault;
    ptrdiff_t offset = -1;
    const bool mayHoldUnstorable = result && MayHoldUnstorable(bytes);
    const bool expanded = result &&
        ExpandReferencesAsWritten(doc, bytes, encoding, mayHoldUnstorable && MayReferToNul(bytes), fault, offset);
    // The checks below look at what the document holds once the characters a file cannot hold
    // are gone, as its saved form will: a dropped control character can join "e" and "ncoding"
    // into a word the next reading of the saved file takes as its encoding.
    if (expanded || mayHoldUnstorable) DropUnstorableCharacters(doc);
    if (!fault.empty()) {
        Fault.Code = kXmlFaultEntity;
    } else if (!result) {
        Fault.Code = static_cast<Integer>(result.status);
        offset = result.offset;
        fault = std::string(result.description()) + " at " + Position(bytes, offset);
    } else if (const char* level = DocumentLevelFault(doc)) {
        Fault.Code = kXmlFaultSecondRoot;
        offset = doc.last_child().offset_debug();
        fault = level;
    } else if (pugi::xml_node declaration; const char* said = DeclarationFault(doc, declaration)) {
        Fault.Code = kXmlFaultDeclaration;
        offset = declaration.offset_debug();
        fault = said;
    } else if ((offset = EncodingFaultOffset(bytes, result.encoding)) >= 0) {
        Fault.Code = kXmlFaultEncoding;
        fault = "Byte sequence that is not UTF-8, and no other encoding this reader knows is declared, at " +
            Position(bytes, offset);
    } else if (std::string name; const pugi::xml_node element = DuplicateAttributeElement(doc, name)) {
        Fault.Code = kXmlFaultDuplicateAttribute;
        offset = element.offset_debug();
        fault = "The attribute \"" + name + "\" appears twice in the element " + element.name() + " at " +
            Position(bytes, offset);
    }
    if (fault.empty()) return true;

    doc.reset();
    Fault.Line = LineOf(bytes, offset);
    Fault.Reason = Utf8ToString(fault);
    return false;
}

void Parse(pugi::xml_document& doc, std::string_view bytes, pugi::xml_encoding encoding, const std::string& source)
{
    TXmlParseFault fault;
    if (ParseInto(doc, bytes, encoding, fault)) return;
    const String prefix = source.empty() ? String() : u"\"" + Utf8ToString(source) + u"\": ";
    throw EXmlError(prefix + fault.Reason);
}

}  // namespace

void TXMLDocument::LoadFromFile(const String& FileName)
{
    Touch();
    m_doc->reset();
    const std::string bytes = FileToBytes(FileName);
    Parse(*m_doc, bytes, pugi::encoding_auto, StringToUtf8(FileName));
}

void TXMLDocument::LoadFromString(StringView xml) { Parse(*m_doc, Utf8(xml), pugi::encoding_utf8, std::string()); }

void TXMLDocument::LoadFromBytes(std::string_view bytes) { Parse(*m_doc, bytes, pugi::encoding_auto, std::string()); }

bool TXMLDocument::TryLoadFromBytes(std::string_view bytes, TXmlParseFault& Fault)
{
    return ParseInto(*m_doc, bytes, pugi::encoding_auto, Fault);
}

bool TXMLDocument::TryLoadFromFile(const String& FileName, String& Error)
{
    try {
        LoadFromFile(FileName);
        Error.clear();
        return true;
    } catch (const Exception& e) {
        Error = e.Message();
        return false;
    }
}

TXMLNode TXMLDocument::FirstNode() const { return Unwrap(m_doc->first_child()); }

TXMLNode TXMLDocument::DocumentElement() const { return Unwrap(m_doc->document_element()); }

TXMLNode TXMLDocument::Node() const { return TXMLNode(m_doc->internal_object()); }

TXMLNode TXMLDocument::AddChild(StringView name) { return Node().AddChild(name); }

TXMLNode TXMLDocument::AddComment(StringView text) { return Node().AddComment(text); }

std::string TXMLDocument::SaveToUtf8() const
{
    std::string out;
    detail::WriteXml(*m_doc, out);
    return out;
}

String TXMLDocument::SaveToString() const { return Utf8ToString(SaveToUtf8()); }

void TXMLDocument::SaveToFile(const String& FileName) const { WriteFileAtomic(FileName, SaveToUtf8()); }

}  // namespace gw
