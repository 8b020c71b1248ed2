// Text routines of the runtime: positions, pieces, case, trimming, replacing, comparing, quoting.
// Pos/Copy/Delete/Insert/PosEx take the runtime's 1-based positions (0 = not found) so that
// algorithms written that way transcribe without off-by-one slips.
#pragma once

#include "platform/runtime/types.h"

#include <cstdint>

namespace gw {

// 1-based position of Sub in S, 0 when absent (an empty Sub is absent).
Integer Pos(StringView Sub, StringView S);
// As Pos, starting the search at Offset (1-based); 0 when Offset is out of range.
Integer PosEx(StringView Sub, StringView S, Integer Offset = 1);
// Count units from 1-based Index; out-of-range parts are clipped, never an error.
String Copy(StringView S, Integer Index, Integer Count);
// Removes Count units from 1-based Index; nothing when Index is out of range.
void Delete(String& S, Integer Index, Integer Count);
// Inserts Source so that it starts at 1-based Index (clipped to 1..Length+1).
void Insert(StringView Source, String& S, Integer Index);

// Plain case mapping covers ASCII only; the Ansi forms map every Unicode letter (one-to-one, so the
// length never changes).
String UpperCase(StringView S);
String LowerCase(StringView S);
String AnsiUpperCase(StringView S);
String AnsiLowerCase(StringView S);
Char UpCase(Char C);
// The same for one unit or byte of text that names things (file formats, schemes, font families):
// the ASCII letters alone, whatever the C library's locale says. The display's toolkit sets the
// user's locale, and a Turkish one leaves "i" and "I" alone in std::toupper and std::tolower.
constexpr char32_t AsciiLower(char32_t C) { return C >= U'A' && C <= U'Z' ? C + 32 : C; }
constexpr char32_t AsciiUpper(char32_t C) { return C >= U'a' && C <= U'z' ? C - 32 : C; }
constexpr bool IsAsciiAlpha(char32_t C) { return AsciiLower(C) >= U'a' && AsciiLower(C) <= U'z'; }
constexpr bool IsAsciiAlnum(char32_t C) { return IsAsciiAlpha(C) || (C >= U'0' && C <= U'9'); }
// True for a letter of any script, whatever the process locale (a half of a pair is none).
bool IsUnicodeLetter(Char C);

// Trim removes every unit <= ' ' (blanks and control characters) from the ends.
String Trim(StringView S);
String TrimLeft(StringView S);
String TrimRight(StringView S);
// The same, as a view into S: for tests of a trimmed text that keep nothing.
StringView TrimView(StringView S);
StringView TrimRightView(StringView S);

enum class TReplaceFlag : uint8_t { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = uint8_t;
constexpr TReplaceFlags rfReplaceAll = 1;
constexpr TReplaceFlags rfIgnoreCase = 2;
// rfIgnoreCase matches without case for every Unicode letter; an empty OldPattern changes nothing.
String StringReplace(StringView S, StringView OldPattern, StringView NewPattern, TReplaceFlags Flags);

// Ordinal comparisons: < 0, 0, > 0. CompareText folds ASCII letters to upper case only, so
// "_" sorts after "a" as after "A".
Integer CompareStr(StringView S1, StringView S2);
Integer CompareText(StringView S1, StringView S2);
bool SameText(StringView S1, StringView S2);
// Collating comparisons as a user expects them in lists: letters compare first without case and
// without the accents of Western European letters ("e" < "é" < "f"), then by accent, then (Str
// form only) lower case before upper case ("a" < "A" < "b"). The Text form ignores case.
Integer AnsiCompareStr(StringView S1, StringView S2);
Integer AnsiCompareText(StringView S1, StringView S2);
// AnsiCompareText(S1, S2) == 0.
bool AnsiSameText(StringView S1, StringView S2);
bool AnsiSameStr(StringView S1, StringView S2);
// The text with each unit in lower case: two texts have the same key exactly when
// AnsiCompareText finds them equal, so a hash of keys finds what a search with it would.
String AnsiCompareTextKey(StringView S);
// Case-insensitive (every Unicode letter) prefix and suffix tests.
bool StartsText(StringView SubText, StringView Text);
bool EndsText(StringView SubText, StringView Text);

String QuotedStr(StringView S);
String AnsiQuotedStr(StringView S, Char Quote);
// Removes the quotes and undoubles inner quotes; text after the closing quote is dropped. S comes
// back unchanged when it does not start with Quote or has no closing quote.
String AnsiDequotedStr(StringView S, Char Quote);

String StringOfChar(Char C, Integer Count);
// 1-based Index; true when S[Index] is one of Delimiters.
bool IsDelimiter(StringView Delimiters, StringView S, Integer Index);
// 1-based position of the last unit of S that is one of Delimiters, 0 when none.
Integer LastDelimiter(StringView Delimiters, StringView S);

}  // namespace gw
