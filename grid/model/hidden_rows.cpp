// The hidden-row items in real-index order, the filter levels and the row index mapping.
#include "grid/model/hidden_rows.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/vector_room.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gw {

namespace {

[[noreturn]] void IndexError(Integer Index)
{
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

}  // namespace

TGridItem& THiddenRows::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return *m_items[static_cast<size_t>(Index)];
}

TGridItem* THiddenRows::Find(RealRow Row) const
{
    const auto it = std::lower_bound(m_idx.begin(), m_idx.end(), Row.Value());
    if (it == m_idx.end() || *it != Row.Value()) return nullptr;
    return m_items[static_cast<size_t>(it - m_idx.begin())].get();
}

Integer THiddenRows::FirstAtOrAfter(RealRow Row) const
{
    return Integer(std::lower_bound(m_idx.begin(), m_idx.end(), Row.Value()) - m_idx.begin());
}

std::vector<Integer> THiddenRows::ShownAboveNodeMarks(RealRow From, RealRow To) const
{
    std::vector<Integer> rows;
    if (!m_nodeMarks || To < From) return rows;
    const auto first = std::lower_bound(m_idx.begin(), m_idx.end(), From.Value() + 1);
    for (auto it = first; it != m_idx.end() && *it <= To.Value() + 1; ++it) {
        const bool runStarts = it == m_idx.begin() || *(it - 1) != *it - 1;
        if (runStarts && m_items[std::size_t(it - m_idx.begin())]->m_byNode) rows.push_back(*it - 1);
    }
    return rows;
}

void THiddenRows::AddToLastFilterLevel(std::span<const Integer> Rows)
{
    if (m_filterLevel == 0) return;
    auto from = m_idx.begin();
    for (const Integer row : Rows) {
        from = std::lower_bound(from, m_idx.end(), row);
        if (from == m_idx.end()) return;
        if (*from != row) continue;
        TGridItem& item = *m_items[std::size_t(from - m_idx.begin())];
        if (item.m_byFilter) continue;
        item.m_byFilter = true;
        item.m_level = m_filterLevel - 1;
    }
}

bool THiddenRows::IsHiddenRow(RealRow Row) const { return std::binary_search(m_idx.begin(), m_idx.end(), Row.Value()); }

RealRow THiddenRows::RealRowIndex(DispRow Row) const
{
    // The hidden row at position i has m_idx[i] - i shown rows before it (a non-decreasing
    // count), and lies before the wanted row exactly when that count is at most d.
    const Integer d = Row.Value();
    if (d < 0) return RealRow(d);
    const Integer* idx = m_idx.data();
    size_t first = 0, count = m_idx.size();
    while (count > 0) {
        const size_t half = count / 2;
        if (idx[first + half] - static_cast<Integer>(first + half) <= d) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return RealRow(d + static_cast<Integer>(first));
}

DispRow THiddenRows::DisplRowIndex(RealRow Row) const
{
    const Integer r = Row.Value();
    if (r < 0) return DispRow(r);
    return DispRow(r - static_cast<Integer>(std::lower_bound(m_idx.begin(), m_idx.end(), r) - m_idx.begin()));
}

bool THiddenRows::TAscendingCursor::IsHiddenRow(RealRow Row)
{
    while (m_tested < m_idx.size() && m_idx[m_tested] < Row.Value()) ++m_tested;
    return m_tested < m_idx.size() && m_idx[m_tested] == Row.Value();
}

template <class NextSpec>
THiddenRun THiddenRows::Hide(std::size_t Count, std::vector<Integer> Shown, NextSpec&& Next)
{
    // Every list has its room before the items are made: nothing throws once they are.
    Shown.reserve(Count);
    GrowFor(m_idx, Count);
    GrowFor(m_items, Count);
    const std::span<TGridItem> items = MakeGridItems(Count, [&] { return Next(Shown); });
    Merge(items);
    return {std::move(Shown), items};
}

THiddenRun THiddenRows::HideRows(RealRow From, RealRow To, THiddenBy By)
{
    const TRealRowRange range{From, To};
    return HideRanges({&range, 1}, By);
}

void THiddenRows::MarkHidden(TGridItem& Item, THiddenBy By)
{
    if (By == THiddenBy::User)
        Item.m_byUser = true;
    else
        Item.m_byNode = true;
}

THiddenRun THiddenRows::HideRanges(std::span<const TRealRowRange> Ranges, THiddenBy By)
{
    // The new rows are counted first, so that their items are made in place, side by side, and
    // every list grows once.
    // A row two ranges share counts once: each range starts after the one before it at the least.
    std::size_t count = 0;
    const bool marks = By == THiddenBy::User || m_filterLevel > 0 || m_userMarks;
    auto hidden = m_idx.begin();
    Integer after = 0;  // the first row the next range may add
    for (const TRealRowRange& range : Ranges) {
        const Integer from = std::max(range.From.Value(), after);
        if (range.To.Value() < from) continue;
        const auto first = std::lower_bound(hidden, m_idx.end(), from);
        hidden = std::upper_bound(first, m_idx.end(), range.To.Value());
        count += std::size_t(int64_t(range.To.Value()) - from + 1 - (hidden - first));
        // The rows hidden already are the hider's as well. Without a filter level and without the
        // user's marks every item is a node's: a node finds them marked, and they are not read.
        if (marks)
            for (auto it = first; it != hidden; ++it) MarkHidden(*m_items[std::size_t(it - m_idx.begin())], By);
        after = range.To.Value() + 1;
    }
    // The walk of the rows in the ranges, passing over those hidden already.
    // Each range's first row is searched for, the rows after it are stepped to.
    auto range = Ranges.begin();
    Integer r = range != Ranges.end() ? std::max(range->From.Value(), 0) : 0;
    auto hiddenBelow = [&](std::size_t From) {  // the hidden rows below r
        return std::size_t(std::lower_bound(m_idx.begin() + std::ptrdiff_t(From), m_idx.end(), r) - m_idx.begin());
    };
    std::size_t next = hiddenBelow(0);
    if (By == THiddenBy::User) m_userMarks = true;
    if (By == THiddenBy::Node && after > 0) m_nodeMarks = true;
    return Hide(count, {}, [&](std::vector<Integer>& Shown) -> TGridItemSpec {
        for (;;) {
            if (r > range->To.Value()) {
                ++range;
                r = std::max(range->From.Value(), r);
                next = hiddenBelow(next);
                continue;
            }
            while (next < m_idx.size() && m_idx[next] < r) ++next;
            if (next < m_idx.size() && m_idx[next] == r) {
                ++r;
                continue;
            }
            Shown.push_back(r - static_cast<Integer>(next));
            return {RealRow(r++), THiddenRowKind::ByIndex, 0, By};
        }
    });
}

THiddenRun THiddenRows::HideRowList(std::span<const DispRow> Rows)
{
    std::vector<Integer> rows;
    rows.reserve(Rows.size());
    for (const DispRow d : Rows) rows.push_back(d.Value());
    THiddenRun hidden = HideDisplayed(std::move(rows), THiddenRowKind::ByFilter, m_filterLevel);
    ++m_filterLevel;
    return hidden;
}

THiddenRun THiddenRows::HideShownRows(std::vector<Integer> Rows)
{
    THiddenRun hidden = HideDisplayed(std::move(Rows), THiddenRowKind::ByIndex, 0);
    if (!hidden.empty()) m_userMarks = true;
    return hidden;
}

THiddenRun THiddenRows::HideDisplayed(std::vector<Integer> Rows, THiddenRowKind Kind, Integer Level)
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i] < 0 || (i > 0 && Rows[i] <= Rows[i - 1]))
            throw EListError(u"Row list not in ascending order at " + IntToStr(static_cast<Integer>(i)));
    }
    const std::size_t count = Rows.size();
    size_t at = 0;
    size_t before = 0;  // hidden rows before the current displayed row, found by one walk
    return Hide(count, std::move(Rows), [&](const std::vector<Integer>& Shown) -> TGridItemSpec {
        const Integer d = Shown[at++];
        while (before < m_idx.size() && m_idx[before] - static_cast<Integer>(before) <= d) ++before;
        return {RealRow(d + static_cast<Integer>(before)), Kind, Level};
    });
}

TShownRow THiddenRows::UnHideRow(RealRow Row)
{
    const auto it = std::lower_bound(m_idx.begin(), m_idx.end(), Row.Value());
    if (it == m_idx.end() || *it != Row.Value()) return {};
    const auto at = it - m_idx.begin();
    if (!ShowByUser(*m_items[static_cast<size_t>(at)])) return {};
    TShownRow shown{DispRow(Row.Value() - static_cast<Integer>(at)), std::move(m_items[static_cast<size_t>(at)])};
    m_idx.erase(it);
    m_items.erase(m_items.begin() + at);
    if (m_idx.empty()) m_userMarks = m_nodeMarks = false;
    return shown;
}

std::vector<TShownRow> THiddenRows::UnHideRows(RealRow From, RealRow To)
{
    if (!IsHiddenRow(From)) return {};
    const TRealRowRange range{From, To};
    return ExtractInRanges({&range, 1}, ShowByUser);
}

template <class Predicate>
std::vector<TShownRow> THiddenRows::ExtractInRanges(std::span<const TRealRowRange> Ranges, Predicate Take)
{
    // The items come in ascending order: the range that may hold one only moves on.
    // The index list answers: no item is read before it lies in a range.
    auto range = Ranges.begin();
    return Extract([&](RealRow Idx, TGridItem& item) {
        while (range != Ranges.end() && range->To < Idx) ++range;
        return range != Ranges.end() && range->From <= Idx && Take(item);
    });
}

std::vector<TShownRow> THiddenRows::UnHideRanges(std::span<const TRealRowRange> Ranges)
{
    return ExtractInRanges(Ranges, [](const TGridItem&) { return true; });
}

bool THiddenRows::ShowByIndex(TGridItem& Item)
{
    if (!Item.m_byFilter) return true;
    Item.m_byUser = false;
    Item.m_byNode = false;
    return false;
}

bool THiddenRows::ShowByUser(TGridItem& Item)
{
    if (!Item.m_byNode) return true;
    // The node's alone from now on: a filter's row shown by hand is no filter's any more.
    Item.m_byUser = false;
    Item.m_byFilter = false;
    Item.m_level = 0;
    return false;
}

std::vector<TShownRow> THiddenRows::UnHideNodeRanges(std::span<const TRealRowRange> Ranges)
{
    // Without a filter level and without the user's marks every hidden row is a node's alone: no
    // item is read.
    if (NodeMarksOnly()) return UnHideRanges(Ranges);
    return ExtractInRanges(Ranges, [](TGridItem& Item) {
        Item.m_byNode = false;
        return !Item.m_byUser && !Item.m_byFilter;
    });
}

std::vector<TShownRow> THiddenRows::UnHideRowList()
{
    const Integer level = m_filterLevel - 1;
    return Extract([&](RealRow, TGridItem& item) {
        if (!item.m_byFilter || item.m_level != level) return false;
        if (!item.m_byUser && !item.m_byNode) return true;
        // Hidden by index as well: it stays, as a row hidden by index.
        item.m_byFilter = false;
        item.m_level = 0;
        return false;
    });
}

std::vector<TShownRow> THiddenRows::UnHideRowsAll()
{
    return Extract([](RealRow, TGridItem& item) { return ShowByIndex(item); });
}

void THiddenRows::LowerFilterLevel()
{
    if (m_filterLevel == 0) return;
    const Integer level = m_filterLevel - 1;
    for (const auto& item : m_items) {
        if (item->Kind() == THiddenRowKind::ByFilter && item->Level() == level)
            throw EListError(u"Filter level " + IntToStr(level) + u" still hides rows");
    }
    --m_filterLevel;
}

void THiddenRows::ShiftForInsertedRows(RealRow At, Integer Count)
{
    if (Count <= 0) return;
    for (auto i = static_cast<size_t>(std::lower_bound(m_idx.begin(), m_idx.end(), At.Value()) - m_idx.begin());
         i < m_idx.size(); ++i) {
        m_idx[i] += Count;
        m_items[i]->m_idx += Count;
    }
}

void THiddenRows::ShiftRangeDown(RealRow From, RealRow Before, Integer Count)
{
    if (Count <= 0) return;
    for (auto i = static_cast<size_t>(std::lower_bound(m_idx.begin(), m_idx.end(), From.Value()) - m_idx.begin());
         i < m_idx.size() && m_idx[i] < Before.Value(); ++i) {
        m_idx[i] += Count;
        m_items[i]->m_idx += Count;
    }
}

void THiddenRows::ShiftForRemovedRows(DispRow From, Integer Count)
{
    Integer from = From.Value();
    if (from < 0) {
        Count += from;
        from = 0;
    }
    if (Count <= 0) return;
    for (size_t i = 0; i < m_idx.size(); ++i) {
        const Integer shownBefore = m_idx[i] - static_cast<Integer>(i);
        const Integer removedBefore = std::clamp(shownBefore - from, 0, Count);
        m_idx[i] -= removedBefore;
        m_items[i]->m_idx -= removedBefore;
    }
}

void THiddenRows::ShiftForRemovedRowSet(const std::vector<Integer>& Ascending)
{
    for (size_t i = 0; i < m_idx.size(); ++i) {
        const Integer shownBefore = m_idx[i] - static_cast<Integer>(i);
        const auto removedBefore =
            Integer(std::lower_bound(Ascending.begin(), Ascending.end(), shownBefore) - Ascending.begin());
        m_idx[i] -= removedBefore;
        m_items[i]->m_idx -= removedBefore;
    }
}

void THiddenRows::Merge(std::span<TGridItem> Items) noexcept
{
    if (Items.empty()) return;
    // Items all past the hidden ones (the first rows hidden, or rows below them) are appended:
    // written once, with no room cleared first.
    if (m_idx.empty() || m_idx.back() < Items.front().Idx().Value()) {
        for (TGridItem& item : Items) {
            m_idx.push_back(item.Idx().Value());
            m_items.emplace_back(&item);
        }
        return;
    }
    // Merged in place from the back: each new item and each old one that moves is placed once.
    size_t old = m_idx.size();
    size_t in = Items.size();
    m_idx.resize(old + in);
    m_items.resize(old + in);
    for (size_t out = m_idx.size(); in > 0;) {
        --out;
        if (old > 0 && m_idx[old - 1] > Items[in - 1].Idx().Value()) {
            --old;
            m_idx[out] = m_idx[old];
            m_items[out] = std::move(m_items[old]);
        } else {
            --in;
            m_idx[out] = Items[in].Idx().Value();
            m_items[out].reset(&Items[in]);
        }
    }
}

template <class Predicate>
std::vector<TShownRow> THiddenRows::Extract(Predicate Take)
{
    // Room for every item at once: growing by doubling would move the items taken so far again
    // and again, and the untouched pages of a large reservation are never mapped in.
    std::vector<TShownRow> shown;
    shown.reserve(m_idx.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_idx.size(); ++i) {
        if (Take(RealRow(m_idx[i]), *m_items[i])) {
            shown.push_back({DispRow(m_idx[i] - static_cast<Integer>(kept)), std::move(m_items[i])});
        } else {
            if (kept != i) {
                m_idx[kept] = m_idx[i];
                m_items[kept] = std::move(m_items[i]);
            }
            ++kept;
        }
    }
    m_idx.resize(kept);
    m_items.resize(kept);
    if (kept == 0) m_userMarks = m_nodeMarks = false;
    return shown;
}

}  // namespace gw
