// Operations on mark-up text that draw nothing: plain text, entities, CONTROLs, highlighting.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>

namespace gw {

// Hands Text over in pieces, in order: Piece(part, true) for each complete tag (from a "<" to the
// next ">"), Piece(part, false) for the text between them; a "<" without ">" and all after it are
// text.
template <class OnPiece>
void ForEachMarkupPiece(StringView Text, OnPiece&& Piece)
{
    std::size_t from = 0;
    while (from < Text.size()) {
        const std::size_t open = Text.find(u'<', from);
        const std::size_t close = open == StringView::npos ? StringView::npos : Text.find(u'>', open);
        if (close == StringView::npos) {
            Piece(Text.substr(from), false);
            return;
        }
        if (open > from) Piece(Text.substr(from, open - from), false);
        Piece(Text.substr(open, close + 1 - open), true);
        from = close + 1;
    }
}

// "<BR>" and "<HR>" (any case) become CR LF, then every complete tag goes; a "<" without ">"
// and all after it stay.
String MarkupToPlainText(StringView Text);
// The visible text used for searching: complete tags removed, BR and HR included.
String StripMarkupTags(StringView Text);

// "&lt;", "&gt;", "&amp;", "&quot;" and, with UseTable, the accented letters, each entity read
// once from left to right (so "&amp;quot;" gives "&quot;": the inverse of EscapeMarkup).
String UnescapeMarkup(StringView Text, bool UseTable);
// "&", the double quote, "<" and ">" as entities, "&" in a single pass so that text holding
// "*amp;" stays as written; with UseTable also the accented letters.
String EscapeMarkup(StringView Text, bool UseTable);
String SpacesToNbsp(StringView Text);

// The attributes of one CONTROL element, empty when absent; Type upper-cased, Value and Prop
// unescaped.
struct TControlTag {
    String Type;
    String ID;
    String Value;
    String Width;
    String Height;
    String Prop;
    String MaxLen;
};

TControlTag ParseControlTag(StringView AttributeText);
bool HasControlTags(StringView Text);
// IDs compare exactly. Value is left as it was when no element has the ID.
bool GetControlValue(StringView Text, StringView ID, String& Value);
String GetControlProp(StringView Text, StringView ID);
Integer GetControlMaxLen(StringView Text, StringView ID);
// The ID of the first edit-like element (not BUTTON, CHECK or RADIO) after the one with ID, or
// the first one when ID is empty; empty when there is none.
String NextEditControlID(StringView Text, StringView ID);
// Rewrites the element with ID with the new value (attribute names normalised, order fixed);
// false and Text unchanged when no element has the ID.
bool SetControlTagValue(String& Text, StringView ID, StringView Value);
String ClearRadioControls(StringView Text);

// Wraps every occurrence of SearchText in the visible text in "<Tag>" and "</Tag>" without
// breaking existing tags.
String HighlightInMarkup(StringView Text, StringView SearchText, StringView Tag, bool CaseSensitive);
// Removes every "<Tag>" and "</Tag>" (any case), then turns every "&lt;" and "&gt;" into "<"
// and ">".
String RemoveMarkupHighlight(StringView Text, StringView Tag);

}  // namespace gw
