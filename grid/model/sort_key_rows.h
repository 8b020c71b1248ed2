// The rows of a sort carried with their keys: one small record per row holding the key column's
// value or text beside the row's index, and the comparisons of the formats such a record decides.
//
// The merge sort moves the records themselves, so a comparison reads two records where they lie
// instead of two rows' keys scattered over memory (at a million rows that lookup was most of the
// sort). `CompareCells` compares values and texts with the same functions, so the two agree.
#pragma once

#include "grid/model/row_compare.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <vector>

namespace gw {

// An empty text against a non-empty one goes first (blFirst) or last (blLast) in either
// direction: a descending sort puts the greater row first.
inline Integer PlaceSortBlanks(Integer Result, bool AEmpty, bool BEmpty, const TCellSortRule& Rule)
{
    if (AEmpty == BEmpty) return Result;
    Integer emptyFirst = Rule.BlankPos == blFirst ? -1 : 1;
    if (Rule.Direction == sdDescending) emptyFirst = -emptyFirst;
    return AEmpty ? emptyFirst : -emptyFirst;
}

// Two values of a format that orders by a number, blanks placed.
inline Integer CompareSortValues(const TCellSortRule& Rule, double A, bool AEmpty, double B, bool BEmpty)
{
    const Integer result = (A > B) - (A < B);
    return Rule.IgnoreBlanks ? PlaceSortBlanks(result, AEmpty, BEmpty, Rule) : result;
}

// Code units in order, a proper prefix first; with FoldCase a-z count as A-Z.
inline Integer CompareOrdinalTexts(StringView A, StringView B, bool FoldCase)
{
    const auto fold = [FoldCase](Char C) {
        return FoldCase && C >= u'a' && C <= u'z' ? static_cast<Char>(C - (u'a' - u'A')) : C;
    };
    const size_t n = A.size() < B.size() ? A.size() : B.size();
    for (size_t i = 0; i < n; ++i) {
        const Char a = fold(A[i]), b = fold(B[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return (A.size() > B.size()) - (A.size() < B.size());
}

// Two texts of an alphabetic format, blanks placed.
inline Integer CompareSortTexts(const TCellSortRule& Rule, bool FoldCase, StringView A, StringView B)
{
    const Integer result = CompareOrdinalTexts(A, B, FoldCase);
    return Rule.IgnoreBlanks ? PlaceSortBlanks(result, A.empty(), B.empty(), Rule) : result;
}

// A row whose key column orders by a number: the value and whether the text the format read was
// blank; under the automatic format, whether the cell is empty (and so read as a text).
struct TValueKeyRow {
    double Value = 0;
    Integer Row = 0;
    bool Empty = false;
    bool EmptyText = false;
};

// Two rows' values, blanks placed. Under the automatic format an empty cell first of a pair is
// compared as a text (before any other text) while a number reads an empty cell as 0, as
// CompareCells does: between such cells the answer depends on which comes first.
inline Integer CompareValueKeyRows(const TCellSortRule& Rule, const TValueKeyRow& A, const TValueKeyRow& B)
{
    if (!A.EmptyText) return CompareSortValues(Rule, A.Value, A.Empty, B.Value, B.Empty);
    const Integer result = B.EmptyText ? 0 : -1;
    return Rule.IgnoreBlanks ? PlaceSortBlanks(result, true, B.EmptyText, Rule) : result;
}

// A row whose key column orders by its text, read where the sort keeps it.
struct TTextKeyRow {
    const Char* Text = nullptr;
    uint32_t Length = 0;
    Integer Row = 0;
    StringView View() const { return {Text, Length}; }
};

// The rows in the order of their records.
template <class KeyRow>
std::vector<Integer> RowsOfKeyRows(const std::vector<KeyRow>& Rows)
{
    std::vector<Integer> rows(Rows.size());
    for (size_t k = 0; k < Rows.size(); ++k) rows[k] = Rows[k].Row;
    return rows;
}

}  // namespace gw
