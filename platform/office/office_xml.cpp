// XML helpers of the office packages.
#include "platform/office/office_xml.h"

#include "platform/office/zip_package.h"
#include "platform/runtime/unicode.h"

namespace gw {

namespace {

class TStringWriter : public pugi::xml_writer {
public:
    explicit TStringWriter(std::string& AOut) : m_out(AOut) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

// pugixml writes a carriage return in character data as it is, and every XML reader reads that
// as a line feed: written as a character reference it comes back. A parsed part holds one only
// where the file had a reference (line ends are normalised, comments and instructions dropped),
// so every raw one in the output is character data.
void EscapeCarriageReturns(std::string& Xml)
{
    std::size_t at = Xml.find('\r');
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(Xml.size() + 64);
    std::size_t from = 0;
    for (; at != std::string::npos; at = Xml.find('\r', from)) {
        out.append(Xml, from, at - from).append("&#13;");
        from = at + 1;
    }
    out.append(Xml, from);
    Xml = std::move(out);
}

}  // namespace

void ParsePart(pugi::xml_document& Doc, std::string_view Xml, std::string_view PartName)
{
    const pugi::xml_parse_result parsed = Doc.load_buffer(Xml.data(), Xml.size(), PartParseFlags, pugi::encoding_utf8);
    if (!parsed)
        throw EPackageError(u"The part " + Utf8ToString(PartName) + u" is damaged: " +
                            Utf8ToString(parsed.description()));
}

std::string SaveXml(const pugi::xml_document& Doc)
{
    std::string out;
    TStringWriter writer(out);
    Doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    EscapeCarriageReturns(out);
    return out;
}

std::string_view LocalName(const pugi::xml_node& Node)
{
    const std::string_view name = Node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node ChildNamed(const pugi::xml_node& Node, std::string_view Local)
{
    for (pugi::xml_node child : Node.children())
        if (child.type() == pugi::node_element && LocalName(child) == Local) return child;
    return pugi::xml_node();
}

pugi::xml_attribute AttributeNamed(const pugi::xml_node& Node, std::string_view Local)
{
    pugi::xml_attribute prefixed;
    for (pugi::xml_attribute a : Node.attributes()) {
        const std::string_view name = a.name();
        if (name == Local) return a;
        const std::size_t colon = name.find(':');
        if (!prefixed && colon != std::string_view::npos && name.substr(colon + 1) == Local &&
            name.substr(0, colon) != "xmlns")
            prefixed = a;
    }
    return prefixed;
}

}  // namespace gw
