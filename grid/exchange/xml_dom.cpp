// The XML import's document object over the platform's XML document.
#include "grid/exchange/xml_dom.h"

#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"

#include <optional>
#include <string>
#include <utility>

namespace gw {

namespace {

TXmlDomFactory& Factory()
{
    static TXmlDomFactory factory;
    return factory;
}

// Files saved by Windows programs often declare windows-1252, which the platform's reader does not
// know (it would take their letters beyond ASCII for broken UTF-8): such a file is read as the same
// text in UTF-8, its declaration saying so, its lines where they were.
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

}  // namespace

Integer TXmlDomNode::ChildCount() const
{
    Integer count = 0;
    for (TXmlDomNode child = FirstChild(); child; child = child.NextSibling()) ++count;
    return count;
}

std::vector<TXmlDomNode> TXmlDomNode::childNodes() const
{
    std::vector<TXmlDomNode> children;
    for (TXmlDomNode child = FirstChild(); child; child = child.NextSibling()) children.push_back(child);
    return children;
}

String TXmlDomNode::Text() const
{
    String text;
    ReadText(text);
    return text;
}

void TXmlDomNode::ReadText(String& Out) const
{
    // A text, and the usual leaf, which holds texts only (mostly one) or nothing, are read as
    // they stand; an element holding more joins the texts below it.
    if (m_node.TryGetText(Out)) return;
    Out.clear();
    if (!m_node.IsElement()) return;
    // Iterative, so that a deep document reads as well as a flat one.
    String value;
    for (TXMLNode node = m_node.FirstChild(); node;) {
        const TNodeType type = node.NodeType();
        if ((type == ntText || type == ntCData) && node.TryGetText(value)) Out += value;
        if (type == ntElement && node.FirstChild()) {
            node = node.FirstChild();
            continue;
        }
        while (!(node == m_node) && !node.NextSibling()) node = node.Parent();
        node = node == m_node ? TXMLNode() : node.NextSibling();
    }
}

bool TXmlDomDocument::load(const String& FileName) { return loadXML(FileToBytes(FileName)); }

bool TXmlDomDocument::loadXML(std::string_view Bytes)
{
    TXmlParseFault fault;
    const std::optional<std::string> utf8 = Windows1252AsUtf8(Bytes);
    const bool loaded = m_document.TryLoadFromBytes(utf8 ? std::string_view(*utf8) : Bytes, fault);
    m_parseError = {.errorCode = fault.Code, .line = fault.Line, .reason = fault.Reason};
    return loaded;
}

TXmlDomFactory SetXmlDomFactory(TXmlDomFactory Factory_)
{
    return std::exchange(Factory(), std::move(Factory_));
}

std::unique_ptr<TXmlDomDocument> CreateXmlDomDocument()
{
    if (Factory()) return Factory()();
    return std::make_unique<TXmlDomDocument>();
}

}  // namespace gw
