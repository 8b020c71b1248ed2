// The hidden columns and the two index tables between real and displayed columns.
#include "grid/model/column_visibility.h"

#include "grid/model/row_block_move.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace gw {

namespace {

// Position of Col among the hidden columns, or the end when it is not one of them.
std::vector<Integer>::const_iterator FindHidden(const std::vector<Integer>& Hidden, Integer Col)
{
    // The list is ascending, so the search gives the first entry not below Col, which need not be
    // Col itself: with 2 and 5 hidden, asking for 3 lands on 5, and the equality test turns that
    // into the end.
    const auto it = std::lower_bound(Hidden.begin(), Hidden.end(), Col);
    return it != Hidden.end() && *it == Col ? it : Hidden.end();
}

}  // namespace

bool TColumnVisibility::IsHiddenColumn(RealCol Col) const
{
    return FindHidden(m_hidden, Col.Value()) != m_hidden.end();
}

bool TColumnVisibility::Hide(RealCol Col, Integer Width)
{
    const Integer c = Col.Value();
    if (c < 0 || c >= HideableColumns) return false;
    const auto it = std::lower_bound(m_hidden.begin(), m_hidden.end(), c);
    if (it != m_hidden.end() && *it == c) return false;
    // The position is taken as an offset before the insertion, which invalidates the iterator; the
    // width then goes in at the same offset, because the two vectors are matched by position.
    const auto at = it - m_hidden.begin();
    m_hidden.insert(it, c);
    m_widths.insert(m_widths.begin() + at, Width);
    Rebuild();
    return true;
}

bool TColumnVisibility::Show(RealCol Col, Integer& Width)
{
    const auto it = FindHidden(m_hidden, Col.Value());
    if (it == m_hidden.end()) return false;
    const auto at = it - m_hidden.begin();
    Width = m_widths[static_cast<size_t>(at)];
    m_hidden.erase(it);
    m_widths.erase(m_widths.begin() + at);
    Rebuild();
    return true;
}

Integer TColumnVisibility::StoredWidth(RealCol Col) const
{
    const auto it = FindHidden(m_hidden, Col.Value());
    return it == m_hidden.end() ? 0 : m_widths[static_cast<size_t>(it - m_hidden.begin())];
}

void TColumnVisibility::InsertColumns(RealCol At, Integer Count)
{
    if (Count <= 0) return;
    // Entries at or after the place all grow by the same amount, so the order holds and the widths
    // can stay where they are. With 2 and 5 hidden, inserting two columns at 5 gives 2 and 7.
    for (auto it = std::lower_bound(m_hidden.begin(), m_hidden.end(), At.Value()); it != m_hidden.end(); ++it)
        *it += Count;
    Rebuild();
}

Integer TColumnVisibility::RemoveColumns(RealCol At, Integer Count)
{
    if (Count <= 0) return 0;
    const auto first = std::lower_bound(m_hidden.begin(), m_hidden.end(), At.Value());
    // The hidden columns from At up to, but not including, At + Count go. With 2, 5 and 9 hidden,
    // removing three columns at 4 drops 5, turns 9 into 6 and answers 1.
    const auto last = std::lower_bound(first, m_hidden.end(), At.Value() + Count);
    const auto from = first - m_hidden.begin();
    const auto removed = static_cast<Integer>(last - first);
    // The later entries are shifted before the erase, which would invalidate the iterator they are
    // reached by.
    for (auto it = last; it != m_hidden.end(); ++it) *it -= Count;
    m_hidden.erase(first, last);
    m_widths.erase(m_widths.begin() + from, m_widths.begin() + from + removed);
    Rebuild();
    return removed;
}

void TColumnVisibility::MoveColumn(RealCol From, RealCol To)
{
    if (From.Value() == To.Value() || m_hidden.empty()) return;
    // Index and width travel as a pair so that sorting by index cannot separate a width from its
    // column.
    std::vector<std::pair<Integer, Integer>> moved;
    for (size_t i = 0; i < m_hidden.size(); ++i)
        moved.emplace_back(MovedIndex(m_hidden[i], From.Value(), To.Value()), m_widths[i]);
    // Only a hidden column moved itself can change the order.
    std::sort(moved.begin(), moved.end());
    for (size_t i = 0; i < moved.size(); ++i) std::tie(m_hidden[i], m_widths[i]) = moved[i];
    Rebuild();
}

void TColumnVisibility::Rebuild()
{
    m_displToReal.clear();
    m_realToDispl.clear();
    // Empty tables and a hidden count of 0 make both conversions answer the index itself; back()
    // below needs at least one entry.
    if (m_hidden.empty()) return;
    const Integer end = m_hidden.back() + 1;
    m_realToDispl.resize(static_cast<size_t>(end));
    auto hidden = m_hidden.begin();
    for (Integer c = 0; c < end; ++c) {
        // The entry is written before the column is added to the shown ones, so a hidden column
        // gets the index of the next shown one. With 1 and 3 hidden, m_realToDispl becomes 0, 1,
        // 1, 2 and m_displToReal becomes 0, 2.
        m_realToDispl[static_cast<size_t>(c)] = static_cast<Integer>(m_displToReal.size());
        if (hidden != m_hidden.end() && *hidden == c)
            ++hidden;
        else
            m_displToReal.push_back(c);
    }
}

}  // namespace gw
