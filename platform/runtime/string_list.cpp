// TStrings and TStringList.
#include "platform/runtime/string_list.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <numeric>

namespace gw {

namespace {

// Put, InsertObject and Move raise this before Changing, so a refused call fires no event and
// leaves the items as they were.
[[noreturn]] void SortedListError() { throw EStringListError(u"Operation not allowed on sorted list"); }

// Whether the bytes of a text in a single-byte code page give the text back when a file of them
// is loaded: every character must fit, and, unless the reader names the code page (Given), the
// bytes must not be taken for UTF-8, which a file without a mark is read as when it is valid UTF-8.
bool ReadsBackSingleByte(StringView text, const std::string& bytes, TTextEncoding e, bool Given)
{
    // A character the code page lacks comes back as something else, so comparing the decoded bytes
    // with the text shows a loss.
    if (DecodeBytesAs(bytes, e) != text) return false;
    // The text "Ã©" in Windows-1252 is the bytes C3 A9, which are also "é" in UTF-8. Without a
    // given code page such a text fails here and SaveBytes turns to UTF-8 with a mark.
    return Given || ReadsBackAsAnsi(bytes);
}

// Picks the encodings whose result SaveBytes has to check; a single-byte code page missing here
// would be saved unchecked.
bool IsSingleByte(TTextEncoding e)
{
    return e == TTextEncoding::Ansi || e == TTextEncoding::Oem437 || e == TTextEncoding::Oem850;
}

}  // namespace

// ---- TStrings ----

void TStrings::IndexError(Integer Index)
{
    throw EStringListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

// Count() itself is refused here, so a method that may append, such as InsertObject, needs its own
// range check.
void TStrings::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

void TStrings::Put(Integer Index, const String& S)
{
    // The object is read first because Delete drops it together with the text.
    TObject* object = GetObject(Index);
    const TUpdateScope update(*this);
    Delete(Index);
    InsertObject(Index, S, object);
}

// The base class stores no objects. A descendant that does must override both GetObject and
// PutObject, or the objects handed to AddObject and InsertObject are dropped without an error.
TObject* TStrings::GetObject(Integer /*Index*/) const { return nullptr; }

void TStrings::PutObject(Integer /*Index*/, TObject* /*AObject*/) {}

// The text goes in first, since PutObject needs an item to exist at Index.
void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

Integer TStrings::Add(const String& S)
{
    const Integer index = Count();
    Insert(index, S);
    return index;
}

Integer TStrings::AddObject(const String& S, TObject* AObject)
{
    // The position comes from Add and not from Count(), because a descendant may place the text
    // elsewhere than at the end.
    const Integer index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::AddStrings(const TStrings* Strings)
{
    if (Strings == nullptr) return;
    // The count is taken once, so adding a list to itself ends: three appended items are read, not
    // the new ones as well.
    const Integer n = Strings->Count();
    const TUpdateScope update(*this);
    for (Integer i = 0; i < n; ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TStrings::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    // The first item's text and object are kept aside because the Put below overwrites them. Put
    // leaves the count and the other positions as they were, so Index2 still names the second
    // item.
    const String s1 = Get(Index1);
    TObject* o1 = GetObject(Index1);
    const TUpdateScope update(*this);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s1);
    PutObject(Index2, o1);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    const String s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    const TUpdateScope update(*this);
    // NewIndex is the position after the removal: in A B C D, Move(0, 2) first leaves B C D and
    // then gives B C A D.
    Delete(CurIndex);
    InsertObject(NewIndex, s, o);
}

Integer TStrings::CompareStrings(StringView S1, StringView S2) const { return AnsiCompareText(S1, S2); }

Integer TStrings::IndexOf(StringView S) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

Integer TStrings::IndexOfName(StringView Name) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i) {
        const String s = Get(i);
        const size_t sep = s.find(NameValueSeparator);
        // An entry without a separator does not match, not even an empty Name, while "=x" does
        // match an empty Name.
        if (sep != String::npos && CompareStrings(StringView(s).substr(0, sep), Name) == 0) return i;
    }
    return -1;
}

// Compares pointers, so nullptr finds the first item without an object.
Integer TStrings::IndexOfObject(const TObject* AObject) const
{
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

// Texts are compared exactly, whatever CompareStrings says about case, and objects are not
// compared. A null list is unequal even to an empty one.
bool TStrings::Equals(const TStrings* Strings) const
{
    if (Strings == nullptr || Strings->Count() != Count()) return false;
    for (Integer i = 0; i < Count(); ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

String TStrings::Names(Integer Index) const
{
    const String s = Get(Index);
    const size_t sep = s.find(NameValueSeparator);
    return sep == String::npos ? String() : s.substr(0, sep);
}

// An absent name and an entry "a=" both give an empty text; IndexOfName tells them apart.
String TStrings::Values(StringView Name) const
{
    const Integer index = IndexOfName(Name);
    return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValues(StringView Name, const String& Value)
{
    const Integer index = IndexOfName(Name);
    if (!Value.empty()) {
        // The entry takes the name as passed: where case is ignored, setting "KEY" to "2" turns
        // "Key=1" into "KEY=2". Put keeps the attached object.
        const String line = String(Name) + NameValueSeparator + Value;
        if (index < 0)
            Add(line);
        else
            Put(index, line);
    } else if (index >= 0) {
        // Removes the first match; later entries with the same name stay and become visible to
        // Values.
        Delete(index);
    }
}

String TStrings::ValueFromIndex(Integer Index) const
{
    const String s = Get(Index);
    const size_t sep = s.find(NameValueSeparator);
    // The split is at the first separator, so "a=b=c" has the value "b=c".
    return sep == String::npos ? String() : s.substr(sep + 1);
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value)
{
    if (!Value.empty()) {
        // A negative Index asks for a new entry. It starts empty and so has no name, and the line
        // becomes "=value".
        if (Index < 0) Index = Add(String());
        Put(Index, Names(Index) + NameValueSeparator + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

String TStrings::DelimitedText() const { return JoinDelimited(Delimiter, QuoteChar); }

void TStrings::SetDelimitedText(StringView Value) { SplitDelimited(Value, Delimiter, QuoteChar); }

String TStrings::CommaText() const { return JoinDelimited(u',', u'"'); }

void TStrings::SetCommaText(StringView Value) { SplitDelimited(Value, u',', u'"'); }

String TStrings::JoinDelimited(Char Delim, Char Quote) const
{
    const Integer n = Count();
    // A lone empty item is written as two quotes, since an empty result is what a list without
    // items gives.
    if (n == 1 && Get(0).empty()) return String(2, Quote);
    // A reader that passes over blanks around items would not see an empty item between two
    // delimiters that are blanks themselves (a tab, a space): such an item is written quoted.
    const bool quoteEmpty = !StrictDelimiter && Delim <= u' ';
    // With ',' and '"', the items "a b" and "x,y" are joined as "a b","x,y", both quoted. With
    // StrictDelimiter the blank no longer splits on reading, so the first is written bare.
    const auto needsQuotes = [&](const String& s) {
        if (s.empty()) return quoteEmpty;
        return std::any_of(s.begin(), s.end(), [&](Char c) {
            return c == Quote || c == Delim || c == 0 || (!StrictDelimiter && c <= u' ');
        });
    };
    String result;
    for (Integer i = 0; i < n; ++i) {
        const String s = Get(i);
        if (i > 0) result += Delim;
        result += needsQuotes(s) ? AnsiQuotedStr(s, Quote) : s;
    }
    return result;
}

// With ',' and '"' and no StrictDelimiter, the input a, "b ""c""" d, gives four items: a, then b
// "c", then d, which the blank alone separates, and an empty one for the final comma.
void TStrings::SplitDelimited(StringView Value, Char Delim, Char Quote)
{
    const size_t n = Value.size();
    size_t p = 0;
    auto skipBlanks = [&] {
        if (!StrictDelimiter)
            while (p < n && Value[p] <= u' ') ++p;
    };
    const TUpdateScope update(*this);
    Clear();
    skipBlanks();
    while (p < n) {
        String item;
        // A quote opens a quoted item just at the item's start; in a"b it is an ordinary
        // character.
        if (Value[p] == Quote) {
            // A quoted item without a closing quote runs to the end of the text and is still
            // added.
            for (++p; p < n; ++p) {
                if (Value[p] != Quote) {
                    item += Value[p];
                } else if (p + 1 < n && Value[p + 1] == Quote) {
                    item += Quote;
                    // Steps over the first quote of a doubled pair; the loop's own step passes the
                    // second.
                    ++p;
                } else {
                    ++p;
                    break;
                }
            }
        } else {
            const size_t start = p;
            while (p < n && Value[p] != Delim && (StrictDelimiter || Value[p] > u' ')) ++p;
            item.assign(Value.substr(start, p - start));
        }
        Add(item);
        skipBlanks();
        if (p < n && Value[p] == Delim) {
            ++p;
            // The loop ends at the end of the text, so the empty item after a final delimiter is
            // added here: "a," gives "a" and "". An empty item between two delimiters comes from
            // the next round.
            if (p == n) Add(String());
            skipBlanks();
        }
    }
}

// Items are written as they stand, so one that holds a line break comes back from SetText as
// several.
String TStrings::Text() const
{
    String result;
    const Integer n = Count();
    for (Integer i = 0; i < n; ++i) {
        result += Get(i);
        result += LineBreak;
    }
    return result;
}

void TStrings::SetText(StringView Value)
{
    // An empty LineBreak has to count as any break: searching for an empty text finds it at p
    // itself, and the loop below would not advance.
    const bool anyBreak = LineBreak.empty() || LineBreak == u"\r\n" || LineBreak == u"\n" || LineBreak == u"\r";
    const TUpdateScope update(*this);
    Clear();
    size_t p = 0;
    const size_t n = Value.size();
    while (p < n) {
        size_t end;
        size_t next;
        // CR LF is taken as one break, so "a\r\nb\n\nc" gives a, b, an empty item and c.
        if (anyBreak) {
            end = Value.find_first_of(u"\r\n", p);
            if (end == StringView::npos)
                end = next = n;
            else
                next = end + ((Value[end] == u'\r' && end + 1 < n && Value[end + 1] == u'\n') ? 2 : 1);
        } else {
            end = Value.find(LineBreak, p);
            if (end == StringView::npos)
                end = next = n;
            else
                next = end + LineBreak.size();
        }
        Add(String(Value.substr(p, end - p)));
        p = next;
    }
}

void TStrings::BeginUpdate()
{
    // The count is raised after this call, because TStringList fires OnChanging just while the
    // count is 0.
    if (m_updateCount == 0) SetUpdateState(true);
    ++m_updateCount;
}

void TStrings::EndUpdate()
{
    if (m_updateCount == 0) return;
    // The count drops before the call for the same reason, so OnChanged handling sees 0 and the
    // outermost EndUpdate notifies. Inner pairs just count.
    if (--m_updateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source)
{
    // Without this test Clear would empty the source before it is copied.
    if (Source == this) return;
    if (auto* source = dynamic_cast<TStrings*>(Source)) {
        const TUpdateScope update(*this);
        Clear();
        AddStrings(source);
        return;
    }
    // Reached for any source that is not a TStrings, null included, as the cast then gives null.
    TPersistent::Assign(Source);
}

void TStrings::LoadBytes(std::string_view Bytes, std::optional<TTextEncoding> Encoding)
{
    // A mark in the bytes outranks the encoding asked for.
    const bool marked = ByteOrderMark(Bytes).has_value();
    String text;
    TTextEncoding used = TTextEncoding::Ansi;
    if (Encoding && !marked) {
        used = *Encoding;
        text = DecodeBytesAs(Bytes, used);
    } else {
        text = DecodeTextBytes(Bytes, &used);
    }
    SetText(text);
    // Recorded after SetText, so a load that raises before this point leaves the previous encoding
    // in force for saving.
    m_encoding = used;
    m_hadBom = marked;
    // A request overruled by a mark does not count as given.
    m_encodingGiven = Encoding && !marked;
}

std::string TStrings::SaveBytes(std::optional<TTextEncoding> Encoding, bool WriteBOM) const
{
    const String text = Text();
    // An encoding named by the caller is used as it is, without the fallback to UTF-8 below.
    if (Encoding) return EncodeTextBytes(text, *Encoding, WriteBOM);
    // A list not yet loaded tries Ansi without a mark. The fallback below does not change
    // m_encoding, so each save decides afresh from the current text.
    const TTextEncoding e = m_encoding.value_or(TTextEncoding::Ansi);
    std::string bytes = EncodeTextBytes(text, e, m_encoding ? m_hadBom : false);
    // A single-byte code page would turn what it cannot hold into '?', and bytes that form UTF-8
    // would read back as other characters where the encoding is found, not given: keep every
    // character.
    if (IsSingleByte(e) && !ReadsBackSingleByte(text, bytes, e, m_encodingGiven))
        return EncodeTextBytes(text, TTextEncoding::Utf8, true);
    return bytes;
}

void TStrings::LoadFromFile(const String& FileName) { LoadBytes(FileToBytes(FileName), std::nullopt); }

void TStrings::LoadFromFile(const String& FileName, TTextEncoding Encoding)
{
    LoadBytes(FileToBytes(FileName), Encoding);
}

// The bytes are complete before the file is touched, so a failure while encoding leaves the old
// file alone.
void TStrings::SaveToFile(const String& FileName) const { WriteFileAtomic(FileName, SaveBytes(std::nullopt, false)); }

void TStrings::SaveToFile(const String& FileName, TTextEncoding Encoding, bool WriteBOM) const
{
    WriteFileAtomic(FileName, SaveBytes(Encoding, WriteBOM));
}

// Stream must not be null; it is read from its current position, not from its start.
void TStrings::LoadFromStream(TStream* Stream) { LoadBytes(Stream->ReadRest(), std::nullopt); }

void TStrings::LoadFromStream(TStream* Stream, TTextEncoding Encoding) { LoadBytes(Stream->ReadRest(), Encoding); }

void TStrings::SaveToStream(TStream* Stream) const { Stream->WriteBuffer(SaveBytes(std::nullopt, false)); }

void TStrings::SaveToStream(TStream* Stream, TTextEncoding Encoding, bool WriteBOM) const
{
    Stream->WriteBuffer(SaveBytes(Encoding, WriteBOM));
}

// ---- TStringList ----

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

// Both calls arrive while UpdateCount() is 0, so Changing and Changed let them through; the
// changes made in between stay silent.
void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

Integer TStringList::CompareStrings(StringView S1, StringView S2) const
{
    return m_caseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

String TStringList::Get(Integer Index) const
{
    CheckIndex(Index);
    return m_items[static_cast<size_t>(Index)].Text;
}

void TStringList::Put(Integer Index, const String& S)
{
    // Checked before the index: a new text could break the order that Find relies on.
    if (m_sorted) SortedListError();
    CheckIndex(Index);
    Changing();
    m_items[static_cast<size_t>(Index)].Text = S;
    Changed();
}

TObject* TStringList::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return m_items[static_cast<size_t>(Index)].Object;
}

// Allowed on a sorted list, since objects play no part in the order.
void TStringList::PutObject(Integer Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    m_items[static_cast<size_t>(Index)].Object = AObject;
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no events.
    if (m_items.empty()) return;
    Changing();
    m_items.clear();
    Changed();
}

void TStringList::Delete(Integer Index)
{
    CheckIndex(Index);
    Changing();
    m_items.erase(m_items.begin() + Index);
    Changed();
}

// The base InsertObject calls Insert, so this class must override both, or the two would call each
// other without end. Add and AddObject are paired in the same way.
void TStringList::Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject)
{
    if (m_sorted) SortedListError();
    // Index equal to Count() is valid and appends.
    if (Index < 0 || Index > Count()) IndexError(Index);
    InsertItem(Index, S, AObject);
}

// Checks nothing: the caller must pass a position from 0 to Count() and, in a sorted list, the one
// that Find gave.
void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject)
{
    Changing();
    m_items.insert(m_items.begin() + Index, Item{S, AObject});
    Changed();
}

Integer TStringList::Add(const String& S) { return AddObject(S, nullptr); }

Integer TStringList::AddObject(const String& S, TObject* AObject)
{
    Integer index = Count();
    // Unsorted lists skip Find and append at Count(). In a sorted list Find sets index either way,
    // to the first match or to the place for S.
    if (m_sorted && Find(S, index)) {
        // The existing item stays as it is, and AObject is not stored.
        if (Duplicates == dupIgnore) return index;
        if (Duplicates == dupError) throw EStringListError(u"String list does not allow duplicates");
    }
    // With dupAccept the new text goes before its equals: adding b to a, b, b gives position 1.
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    ExchangeItems(Index1, Index2);
    Changed();
}

void TStringList::ExchangeItems(Integer Index1, Integer Index2)
{
    std::swap(m_items[static_cast<size_t>(Index1)], m_items[static_cast<size_t>(Index2)]);
}

void TStringList::Move(Integer CurIndex, Integer NewIndex)
{
    // Moving an item onto itself passes even in a sorted list or with an index out of range.
    if (CurIndex == NewIndex) return;
    if (m_sorted) SortedListError();
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Changing();
    Item item = std::move(m_items[static_cast<size_t>(CurIndex)]);
    m_items.erase(m_items.begin() + CurIndex);
    m_items.insert(m_items.begin() + NewIndex, std::move(item));
    Changed();
}

Integer TStringList::IndexOf(StringView S) const
{
    // Binary search needs the order, so an unsorted list is scanned by the base method.
    if (!m_sorted) return TStrings::IndexOf(S);
    Integer index = 0;
    return Find(S, index) ? index : -1;
}

bool TStringList::Find(StringView S, Integer& Index) const
{
    // Lists are mostly filled in order: a text after the last one needs one comparison, not a
    // search (the last one equal still searches, for the first match).
    if (!m_items.empty() && CompareStrings(m_items.back().Text, S) < 0) {
        // Gives AddObject the end as the place to insert.
        Index = Count();
        return false;
    }
    Integer lo = 0;
    Integer hi = Count();
    while (lo < hi) {
        // Written this way because lo + hi could overflow.
        const Integer mid = lo + (hi - lo) / 2;
        // Items before lo sort before S, and items from hi on do not. An equal item moves hi down,
        // so the search ends on the first match: in a, b, b, d looking for b ends at 1, and
        // looking for c ends at 3, not found.
        if (CompareStrings(m_items[static_cast<size_t>(mid)].Text, S) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    Index = lo;
    return lo < Count() && CompareStrings(m_items[static_cast<size_t>(lo)].Text, S) == 0;
}

void TStringList::Sort()
{
    // Returns at once when m_sorted is set, which is why SetSorted and SetCaseSensitive call Sort
    // with the flag off.
    if (m_sorted || m_items.size() < 2) return;
    Changing();
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.Text, b.Text) < 0; });
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    if (m_sorted || m_items.size() < 2) return;
    // The comparer speaks in positions, so the positions are sorted and the items moved after.
    std::vector<Integer> order(m_items.size());
    // Compare looks items up in this list by position, so the items must stay in place until the
    // order is settled.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) { return Compare(this, a, b) < 0; });
    // Called after the sorting, so a comparer that raises leaves the items unmoved and no change
    // announced.
    Changing();
    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    // Entry k of order is the old position of the item that ends at k: for c, a, b the order is 1,
    // 2, 0.
    for (Integer i : order) sorted.push_back(std::move(m_items[static_cast<size_t>(i)]));
    m_items = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == m_sorted) return;
    // Must come before the flag is set, or Sort would do nothing. Switching Sorted off keeps the
    // present order.
    if (Value) Sort();
    m_sorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == m_caseSensitive) return;
    // Set before sorting, since Sort compares through CompareStrings, which reads it.
    m_caseSensitive = Value;
    if (m_sorted) {
        // The old order may not hold under the new comparison, and Find would then miss items, so
        // the list is sorted again with the flag lowered for the moment.
        m_sorted = false;
        Sort();
        m_sorted = true;
    }
}

}  // namespace gw
