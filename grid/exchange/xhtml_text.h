// HTML text made well-formed XHTML: what an XML parser (a browser's for an XHTML page) accepts,
// showing what an HTML parser shows of the same text.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// The text as XHTML: tag and attribute names in lower case, every value quoted (a bare
// attribute takes its own name as value, a repeated one is left out), empty elements ("br",
// "img", ...) closed by " />", an end tag of no open element left out, elements still open closed
// where an enclosing element ends and at the text's end; named entities beyond XML's five and
// every character beyond ASCII as numeric references (so the text is ASCII, right in any encoding
// an XML declaration names); a "<", ">" or "&" that starts no tag or reference as an entity, as
// is every "<" after a tag whose ">" or closing quote never comes.
// Comments are kept unless XML refuses them, declarations and processing instructions only
// before the first element (others are left out: an HTML parser shows none of them). Made of its
// own output, the text comes back unchanged.
String XhtmlText(StringView Html);

}  // namespace gw
