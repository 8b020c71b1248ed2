// XML helpers the office packages share: parsing a part, saving one, names without their prefix.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace gw {

// How a part is parsed: as pugixml's default, the declaration kept, and the whitespace that is the
// whole text of an element kept too (a cell or a run of one space is a space, not an empty text);
// whitespace between elements is left out.
constexpr unsigned PartParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// Parses a part; raises EPackageError naming the part when it is not XML.
void ParsePart(pugi::xml_document& Doc, std::string_view Xml, std::string_view PartName);
// The document as bytes, its declaration kept or a standard one written.
std::string SaveXml(const pugi::xml_document& Doc);
// A node's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& Node);
// The first child of that local name, whatever its prefix.
pugi::xml_node ChildNamed(const pugi::xml_node& Node, std::string_view Local);
// An attribute of that local name ("r:id" for "id"), whatever its prefix; the plain one first.
pugi::xml_attribute AttributeNamed(const pugi::xml_node& Node, std::string_view Local);

}  // namespace gw
