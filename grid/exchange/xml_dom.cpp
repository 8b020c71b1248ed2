// The XML import's document object over the platform's XML document.
#include "grid/exchange/xml_dom.h"

#include "platform/runtime/files.h"

#include <utility>

namespace gw {

namespace {

bool IsDomNode(const TXMLNode& Node)
{
    const TNodeType type = Node.NodeType();
    return type == ntElement || type == ntText || type == ntCData;
}

TXmlDomFactory& Factory()
{
    static TXmlDomFactory factory;
    return factory;
}

}  // namespace

namespace {

// The first node from Node on (itself included) that is a DOM node.
TXMLNode FirstDomNodeFrom(TXMLNode Node)
{
    while (Node && !IsDomNode(Node)) Node = Node.NextSibling();
    return Node;
}

}  // namespace

Integer TXmlDomNode::ChildCount() const
{
    Integer count = 0;
    for (TXmlDomNode child = FirstChild(); child; child = child.NextSibling()) ++count;
    return count;
}

TXmlDomNode TXmlDomNode::FirstChild() const { return TXmlDomNode(FirstDomNodeFrom(m_node.FirstChild())); }

TXmlDomNode TXmlDomNode::NextSibling() const { return TXmlDomNode(FirstDomNodeFrom(m_node.NextSibling())); }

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
    if (!m_node.IsElement()) {
        if (!m_node.TryGetText(Out)) Out.clear();
        return;
    }
    // The usual leaf, which holds texts only (mostly one) or nothing, is read as it stands.
    if (m_node.TryGetText(Out)) return;
    Out.clear();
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
    const bool loaded = m_document.TryLoadFromBytes(Bytes, fault);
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
