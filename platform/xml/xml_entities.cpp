// Declared entities of a document's internal subset, and the replacement of every reference.
#include "platform/xml/xml_entities.h"

#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gw::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int DigitValue(char c, bool Hex)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (Hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (Hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the UTF-8 bytes of a code point an XML file can hold; nothing for any other (a control
// character, a surrogate, U+FFFE, U+FFFF, a number past U+10FFFF), as reading drops those anyway.
void AppendCharacter(uint32_t Code, std::string& Out)
{
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return;
    if (Code <= 0xFFFF && !XmlCanStore(Char(Code))) return;
    const Char pair[2] = {Char(0xD800 + ((Code - 0x10000) >> 10)), Char(0xDC00 + (Code & 0x3FF))};
    const Char single = Char(Code);
    AppendUtf8(Code < 0x10000 ? StringView(&single, 1) : StringView(pair, 2), Out);
}

// Appends Text with each reference "&body;" that Replace appends to Out (answering true)
// replaced; any other "&" stays as written.
template <class TReplace>
void ReplaceReferences(std::string_view Text, std::string& Out, TReplace Replace)
{
    size_t from = 0;
    for (size_t amp = Text.find('&'); amp != std::string_view::npos; amp = Text.find('&', from)) {
        Out.append(Text.substr(from, amp - from));
        const size_t semi = Text.find(';', amp);
        from = amp + 1;
        if (semi != std::string_view::npos && Replace(Text.substr(amp + 1, semi - amp - 1), Out))
            from = semi + 1;
        else
            Out += '&';
    }
    Out.append(Text.substr(from));
}

// Appends the character of a character reference's body ("#65", "#x41"); false when the body is
// not one, so that it stays as written.
bool AppendCharacterReference(std::string_view Body, std::string& Out)
{
    if (Body.size() < 2 || Body[0] != '#') return false;
    const bool hex = Body[1] == 'x';
    const std::string_view digits = Body.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t code = 0;
    for (const char c : digits) {
        const int value = DigitValue(c, hex);
        if (value < 0) return false;
        code = std::min<uint32_t>(code * (hex ? 16 : 10) + uint32_t(value), 0x110000);
    }
    AppendCharacter(code, Out);
    return true;
}

// An entity's value with its character references replaced, as the declaration is read; other
// references stay for the place of use to replace.
std::string ValueOfDeclaration(std::string_view Literal)
{
    std::string value;
    ReplaceReferences(Literal, value, AppendCharacterReference);
    return value;
}

// Reads the declaration whose name starts at At (just after "<!ENTITY"); answers where reading
// the subset goes on. A parameter or external entity is passed over: its literals are skipped as
// any other.
size_t ReadDeclaration(std::string_view Subset, size_t At, TXmlEntities& Entities)
{
    while (At < Subset.size() && IsBlank(Subset[At])) ++At;
    const size_t nameStart = At;
    while (At < Subset.size() && !IsBlank(Subset[At]) && Subset[At] != '"' && Subset[At] != '\'' && Subset[At] != '>' &&
           Subset[At] != '%')
        ++At;
    const std::string_view name = Subset.substr(nameStart, At - nameStart);
    while (At < Subset.size() && IsBlank(Subset[At])) ++At;
    if (name.empty() || At >= Subset.size() || (Subset[At] != '"' && Subset[At] != '\'')) return At;
    const size_t close = Subset.find(Subset[At], At + 1);
    if (close == std::string_view::npos) return Subset.size();
    Entities.try_emplace(std::string(name), ValueOfDeclaration(Subset.substr(At + 1, close - At - 1)));
    return close + 1;
}

// The position after the end of what starts at At with Open and ends with Close.
size_t After(std::string_view Text, size_t At, std::string_view Open, std::string_view Close)
{
    const size_t end = Text.find(Close, At + Open.size());
    return end == std::string_view::npos ? Text.size() : end + Close.size();
}

// Replaces references in texts, counting what the declared entities add.
class TReferenceExpansion {
public:
    explicit TReferenceExpansion(const TXmlEntities& Entities) : m_entities(Entities) {}

    // Appends Text with its references replaced; false once a fault is found.
    bool Append(std::string_view Text, std::string& Out)
    {
        ReplaceReferences(Text, Out, [this](std::string_view Body, std::string& To) { return Reference(Body, To); });
        return m_fault.empty();
    }

    const std::string& Fault() const { return m_fault; }

private:
    // Appends what the reference with this body stands for; false when it stands for nothing known.
    bool Reference(std::string_view Body, std::string& Out)
    {
        if (!m_fault.empty()) return true;  // the rest of a text no longer counts
        static constexpr std::pair<std::string_view, char> kOwn[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        for (const auto& [name, c] : kOwn)
            if (Body == name) return Out += c, true;
        if (AppendCharacterReference(Body, Out)) return true;
        const auto entity = m_entities.find(std::string(Body));
        if (entity == m_entities.end()) return false;
        if (std::find(m_open.begin(), m_open.end(), Body) != m_open.end())
            m_fault = "The entity \"" + entity->first + "\" refers to itself";
        else if (m_open.size() >= kMaxEntityDepth)
            m_fault = "Entity references nest more than " + std::to_string(kMaxEntityDepth) + " deep";
        else if (entity->second.size() > m_room)
            m_fault = "Entity references expand to more than " + std::to_string(kMaxEntityBytes >> 20) + " MiB";
        if (!m_fault.empty()) return true;
        m_room -= entity->second.size();
        m_open.push_back(entity->first);
        Append(entity->second, Out);
        m_open.pop_back();
        return true;
    }

    const TXmlEntities& m_entities;
    std::vector<std::string_view> m_open;  // the entities being replaced, outermost first
    std::size_t m_room = kMaxEntityBytes;
    std::string m_fault;
};

// Replaces the references of each text and attribute value, stopping at the first fault.
class TReferenceWalker : public pugi::xml_tree_walker {
public:
    explicit TReferenceWalker(const TXmlEntities& Entities) : m_expansion(Entities) {}

    bool for_each(pugi::xml_node& Node) override
    {
        bool whole = true;
        if (Node.type() == pugi::node_pcdata) whole = Replace(Node.value(), [&] { Node.set_value(m_out.c_str()); });
        // The XML declaration's attributes are read with references too.
        if (Node.type() == pugi::node_element || Node.type() == pugi::node_declaration)
            for (pugi::xml_attribute a = Node.first_attribute(); a && whole; a = a.next_attribute())
                whole = Replace(a.value(), [&] { a.set_value(m_out.c_str()); });
        if (!whole) m_faultNode = Node;
        return whole;
    }

    const std::string& Fault() const { return m_expansion.Fault(); }
    pugi::xml_node FaultNode() const { return m_faultNode; }

private:
    template <class TStore>
    bool Replace(std::string_view Value, TStore Store)
    {
        if (Value.find('&') == std::string_view::npos) return true;
        m_out.clear();
        if (!m_expansion.Append(Value, m_out)) return false;
        Store();
        return true;
    }

    TReferenceExpansion m_expansion;
    std::string m_out;
    pugi::xml_node m_faultNode;
};

}  // namespace

TXmlEntities DeclaredEntities(const pugi::xml_node& Document)
{
    TXmlEntities entities;
    for (pugi::xml_node n = Document.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_doctype) continue;
        // Comments, processing instructions and literals may hold "<!ENTITY" as mere text.
        const std::string_view subset = n.value();
        for (size_t at = 0; at < subset.size();) {
            const std::string_view rest = subset.substr(at);
            if (rest.starts_with("<!--"))
                at = After(subset, at, "<!--", "-->");
            else if (rest.starts_with("<?"))
                at = After(subset, at, "<?", "?>");
            else if (rest[0] == '"' || rest[0] == '\'')
                at = After(subset, at, rest.substr(0, 1), rest.substr(0, 1));
            else if (rest.starts_with("<!ENTITY"))
                at = ReadDeclaration(subset, at + 8, entities);
            else
                ++at;
        }
    }
    return entities;
}

std::string ExpandReferences(const pugi::xml_node& Document, const TXmlEntities& Entities, std::ptrdiff_t& Offset)
{
    TReferenceWalker walker(Entities);
    pugi::xml_node document = Document;
    if (document.traverse(walker)) return {};
    Offset = walker.FaultNode().offset_debug();
    return walker.Fault();
}

}  // namespace gw::detail
