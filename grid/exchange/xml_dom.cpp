// The XML import's document object over the platform's XML document.
#include "grid/exchange/xml_dom.h"

#include "platform/runtime/files.h"

#include <utility>

namespace gw {

namespace {

TXmlDomFactory& Factory()
{
    static TXmlDomFactory factory;
    return factory;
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
