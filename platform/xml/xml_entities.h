// The entities a document declares in its internal subset, and their replacement where it refers
// to them: a hand-written file may name a text once (<!ENTITY port "502">) and use it as "&port;".
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace pugi {
class xml_node;
}

namespace gw::detail {

// Name -> replacement text of each general entity declared with a value in the document type's
// internal subset (the first declaration of a name binds; character references in the value are
// already replaced). Parameter and external entities are not among them.
using TXmlEntities = std::unordered_map<std::string, std::string>;
TXmlEntities DeclaredEntities(const pugi::xml_node& Document);

// Expansions of declared entities may add at most this many bytes to a document, and nest at
// most this deep: a few hundred bytes of nested declarations would otherwise ask for gigabytes.
constexpr std::size_t kMaxEntityBytes = 16u << 20;
constexpr std::size_t kMaxEntityDepth = 64;

// Replaces the references in every text and attribute value of a document read with its
// references left as written: character references, the five entities of XML itself and the
// declared ones (whose replacement text is read for references in turn). A reference to no known
// entity stays as written. Answers empty, or why the references cannot be replaced (an entity that
// refers to itself, an expansion past the limits) with the offset of the node where that shows.
std::string ExpandReferences(const pugi::xml_node& Document, const TXmlEntities& Entities, std::ptrdiff_t& Offset);

}  // namespace gw::detail
