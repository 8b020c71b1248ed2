// The XML document object the grid's XML import reads through: a loaded document answering the
// few members the import asks (load, parseError, documentElement, childNodes, attributes,
// nodeName, Text), over the platform's XML document.
#pragma once

#include "platform/runtime/types.h"
#include "platform/xml/xml_document.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

// A node of a loaded TXmlDomDocument; valid while the document is. Child nodes are elements,
// texts and CDATA sections: comments and processing instructions are no nodes here, and neither
// is the white space between elements (indentation would otherwise turn every leaf into a node
// with several children).
class TXmlDomNode {
public:
    TXmlDomNode() = default;
    explicit TXmlDomNode(TXMLNode Node) : m_node(Node) {}

    bool IsNull() const { return m_node.IsNull(); }
    explicit operator bool() const { return !m_node.IsNull(); }
    String nodeName() const { return m_node.NodeName(); }
    // Elements have an attribute map (perhaps empty); texts have none.
    bool HasAttributeMap() const { return m_node.IsElement(); }
    bool HasAttributes() const { return m_node.AttributeCount() > 0; }
    // Name and value of every attribute, in document order.
    std::vector<std::pair<String, String>> attributes() const { return m_node.Attributes(); }
    // The child nodes: their count, and a walk in document order.
    Integer ChildCount() const;
    TXmlDomNode FirstChild() const { return TXmlDomNode(m_node.FirstDataChild()); }
    TXmlDomNode NextSibling() const { return TXmlDomNode(m_node.NextDataSibling()); }
    std::vector<TXmlDomNode> childNodes() const;
    // The text of every text and CDATA node below, joined in document order.
    String Text() const;
    // The same into Out, whose memory is used again (an import reads a million of them).
    void ReadText(String& Out) const;

private:
    TXMLNode m_node;
};

// What the parser found wrong: errorCode 0 when the document loaded.
struct TXmlDomParseError {
    Integer errorCode = 0;
    Integer line = 0;
    String reason;
};

class TXmlDomDocument {
public:
    // Reads the file whole; false with parseError filled when it is not a well-formed document.
    // A file that cannot be read raises the file system's error.
    bool load(const String& FileName);
    bool loadXML(std::string_view Bytes);
    const TXmlDomParseError& parseError() const { return m_parseError; }
    TXmlDomNode documentElement() const { return TXmlDomNode(m_document.DocumentElement()); }

private:
    TXMLDocument m_document;
    TXmlDomParseError m_parseError;
};

// How the import gets its document object: the factory answers one, or nullptr when no document
// object can be had. SetXmlDomFactory installs another (tests) and returns the one before; an
// empty function restores the default, which always answers one.
using TXmlDomFactory = std::function<std::unique_ptr<TXmlDomDocument>()>;
TXmlDomFactory SetXmlDomFactory(TXmlDomFactory Factory);
std::unique_ptr<TXmlDomDocument> CreateXmlDomDocument();

}  // namespace gw
