// The grid's integer lists and the sort-column text.
#include "grid/foundation/int_list.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"

#include <algorithm>

namespace gw {

namespace {

// Keeps integers in one vector whose live entries begin at m_first, so a position is that offset
// plus the index. Deleting from the front usually just advances the offset, and a later insert at
// the front takes a freed slot back. The sort list packs a column and its direction into one such
// integer and makes its changes through the base list's Add and SetInteger, which raise OnChange.
constexpr uint32_t DescendingBit = 0x80000000u;
constexpr uint32_t ColumnBits = 0x7FFFFFFFu;

uint32_t Bits(Integer Value) { return static_cast<uint32_t>(Value); }
Integer FromBits(uint32_t Value) { return static_cast<Integer>(Value); }

// The leading decimal digits of Text as a column: 0 without digits, saturated at the largest column.
Integer LeadingColumn(StringView Text)
{
    uint64_t value = 0;
    for (Char c : Text) {
        if (c < u'0' || c > u'9') break;
        // Clamping at each digit keeps value within 31 bits before the next multiplication, so
        // even a very long run of digits cannot overflow the 64-bit sum.
        value = std::min<uint64_t>(ColumnBits, value * 10 + (c - u'0'));
    }
    return static_cast<Integer>(value);
}

}  // namespace

// --- TIntList --------------------------------------------------------------------------------

void TIntList::IndexError(Integer Index)
{
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

void TIntList::Insert(Integer Index, Integer Value)
{
    // Index equal to Count means append, which CheckIndex would reject.
    if (Index != Count()) CheckIndex(Index);
    if (Index == 0 && m_first > 0) {
        m_items[--m_first] = Value;
        return;
    }
    m_items.insert(Begin() + Index, Value);
}

void TIntList::Delete(Integer Index)
{
    CheckIndex(Index);
    // With four entries, two front deletions only move m_first to 2; the third makes it 3, more
    // than half of 4, so those three slots are erased and m_first returns to 0.
    if (Index > 0) {
        m_items.erase(Begin() + Index);
    } else if (++m_first > m_items.size() / 2) {
        // The room of the deleted front is given back once it outgrows what is left, so that an
        // entry is moved no more often than entries before it were deleted.
        m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_first));
        m_first = 0;
    }
    Changed();
}

void TIntList::DeleteValue(Integer Value)
{
    const Integer at = IndexOf(Value);
    if (at >= 0) Delete(at);
}

Integer TIntList::IndexOf(Integer Value) const
{
    const auto it = std::find(Begin(), m_items.end(), Value);
    return it == m_items.end() ? -1 : static_cast<Integer>(it - Begin());
}

void TIntList::SetInteger(Integer Index, Integer Value)
{
    CheckIndex(Index);
    m_items[m_first + static_cast<size_t>(Index)] = Value;
    Changed();
}

String TIntList::StrValue() const
{
    String result;
    for (size_t i = m_first; i < m_items.size(); ++i) {
        if (i > m_first) result += u',';
        result += IntToStr(m_items[i]);
    }
    return result;
}

void TIntList::SetStrValue(StringView Value)
{
    TStringList items;
    items.SetCommaText(Value);
    // Clear is silent, so a text without items empties the list with no OnChange.
    Clear();
    for (Integer i = 0; i < items.Count(); ++i) Add(StrToInt(items.Strings(i)));
}

// --- TSortIndexList --------------------------------------------------------------------------

void TSortIndexList::AddIndex(Integer ColumnIndex, bool Ascending)
{
    // Column 5 descending is stored as 0x80000005, a negative Integer; the mask keeps the column's
    // own top bit from being read as the direction.
    Add(FromBits((Bits(ColumnIndex) & ColumnBits) | (Ascending ? 0 : DescendingBit)));
}

Integer TSortIndexList::FindIndex(Integer ColumnIndex) const
{
    for (Integer i = 0; i < Count(); ++i)
        if (GetSortColumns(i) == ColumnIndex) return i;
    return -1;
}

void TSortIndexList::ToggleIndex(Integer ColumnIndex)
{
    const Integer at = FindIndex(ColumnIndex);
    if (at >= 0) SetInteger(at, FromBits(Bits(GetInteger(at)) ^ DescendingBit));
}

Integer TSortIndexList::GetSortColumns(Integer Index) const { return FromBits(Bits(GetInteger(Index)) & ColumnBits); }

void TSortIndexList::SetSortColumns(Integer Index, Integer ColumnIndex)
{
    const uint32_t direction = Bits(GetInteger(Index)) & DescendingBit;
    SetInteger(Index, FromBits(direction | (Bits(ColumnIndex) & ColumnBits)));
}

bool TSortIndexList::GetSortDirections(Integer Index) const { return (Bits(GetInteger(Index)) & DescendingBit) == 0; }

void TSortIndexList::SetSortDirections(Integer Index, bool Ascending)
{
    const uint32_t column = Bits(GetInteger(Index)) & ColumnBits;
    SetInteger(Index, FromBits(column | (Ascending ? 0 : DescendingBit)));
}

String TSortIndexList::SaveToString() const
{
    String result;
    for (Integer i = 0; i < Count(); ++i) {
        if (i > 0) result += u';';
        result += GetSortDirections(i) ? u'u' : u'd';
        // The mask also drops the direction bit, so 0x80000005 gives "d5" and no minus sign.
        result += IntToStr(GetInteger(i) & 0xFFFF);
    }
    return result;
}

void TSortIndexList::LoadFromString(StringView Value)
{
    Clear();
    size_t start = 0;
    // For "u2;d5" start goes 0, 3, 6: the last item has no ";" after it, so end is capped at the
    // size 5 and the next start passes it, ending the loop.
    while (start <= Value.size()) {
        const size_t end = std::min(Value.find(u';', start), Value.size());
        const StringView item = Value.substr(start, end - start);
        if (item.size() >= 2) AddIndex(LeadingColumn(item.substr(1)), item[0] == u'u');
        start = end + 1;
    }
}

}  // namespace gw
