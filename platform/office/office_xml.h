// XML helpers the office packages share: parsing a part, saving one, names without their prefix.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace gw {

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
