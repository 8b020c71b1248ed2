// One axis of the grid: the default size, the exceptions and their running sums.
#include "platform/grids/grid_axis.h"

#include <algorithm>

namespace gw {

// Keeps the sizes of one axis as a default plus a short sorted list of exceptions, and answers
// where an item starts and which item covers a position. Queries go through LowerBound to find the
// exceptions before an index and through Delta for their summed difference from the default. Delta
// extends its cached sums lazily, so a method that alters the list must call Changed with the
// first position affected, or later starts come out stale.
void TGridAxis::SetCount(Integer Value)
{
    m_count = std::max(Value, 0);
    const std::size_t keep = LowerBound(m_count);
    if (keep < m_exceptions.size()) {
        m_exceptions.resize(keep);
        Changed(keep);
    }
}

void TGridAxis::SetDefaultSize(Integer Value)
{
    m_defaultSize = ClampSize(Value);
    m_exceptions.clear();
    Changed();
}

std::size_t TGridAxis::LowerBound(Integer Index) const
{
    // Sizes set from the top down ask past the last exception: they need no search.
    if (m_exceptions.empty() || m_exceptions.back().Index < Index) return m_exceptions.size();
    auto it = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), Index,
                               [](const TException& E, Integer I) { return E.Index < I; });
    return std::size_t(it - m_exceptions.begin());
}

Integer TGridAxis::Size(Integer Index) const
{
    const std::size_t k = LowerBound(Index);
    return k < m_exceptions.size() && m_exceptions[k].Index == Index ? m_exceptions[k].Size : m_defaultSize;
}

void TGridAxis::SetSize(Integer Index, Integer Value)
{
    if (Index < 0 || Index >= m_count) return;
    Value = ClampSize(Value);
    const std::size_t k = LowerBound(Index);
    const bool present = k < m_exceptions.size() && m_exceptions[k].Index == Index;
    // An item set back to the default loses its entry, so the list holds only sizes that differ
    // from it.
    if (Value == m_defaultSize) {
        if (!present) return;
        m_exceptions.erase(m_exceptions.begin() + std::ptrdiff_t(k));
    } else if (present) {
        if (m_exceptions[k].Size == Value) return;
        m_exceptions[k].Size = Value;
    } else {
        m_exceptions.insert(m_exceptions.begin() + std::ptrdiff_t(k), {Index, Value});
    }
    Changed(k);
}

int64_t TGridAxis::Delta(std::size_t N) const
{
    if (N > m_deltaValid) {
        // N never passes the number of exceptions, so growing to the full length once serves the
        // later calls too. Entry 0 stays 0: with a default of 20 and sizes 50 and 5 the sums are
        // 0, 30, 15.
        if (m_delta.size() < N + 1) m_delta.resize(m_exceptions.size() + 1);
        for (std::size_t k = m_deltaValid; k < N; ++k)
            m_delta[k + 1] = m_delta[k] + m_exceptions[k].Size - m_defaultSize;
        m_deltaValid = N;
    }
    return m_delta[N];
}

int64_t TGridAxis::Start(Integer Index) const
{
    Index = std::clamp(Index, 0, m_count);
    // With default 20, line width 1 and item 3 sized 50, item 5 starts at 5 * 21 + 30 = 135. The
    // line width enters only through the stride, so changing it leaves the cached sums valid.
    return int64_t(Index) * Stride() + Delta(LowerBound(Index));
}

Integer TGridAxis::IndexAt(int64_t Position) const
{
    if (Position < 0) return -1;
    // This also answers 0 for an empty axis, and it brings the sums up to date for the search
    // below.
    if (Position >= Start(m_count)) return m_count;
    // The last exception starting at or before Position.
    std::size_t lo = 0, hi = m_exceptions.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (int64_t(m_exceptions[mid].Index) * Stride() + Delta(mid) <= Position)
            lo = mid + 1;
        else
            hi = mid;
    }
    Integer first = 0;
    int64_t firstStart = 0;
    if (lo > 0) {
        const TException& e = m_exceptions[lo - 1];
        const int64_t start = int64_t(e.Index) * Stride() + Delta(lo - 1);
        if (Position < start + e.Size + m_lineWidth) return e.Index;
        first = e.Index + 1;
        firstStart = start + e.Size + m_lineWidth;
    }
    // Default items from `first` up to the next exception, which starts beyond Position; with
    // a stride of 0 no position lies among them, so this is not reached then.
    if (Stride() == 0) return m_count;
    // In the same example item 3 starts at 63 and ends at 114, so position 140 gives 4 + 26 / 21 =
    // 5.
    return first + Integer((Position - firstStart) / Stride());
}

void TGridAxis::DeleteItems(const std::vector<Integer>& Ascending)
{
    if (Ascending.empty()) return;
    Changed(LowerBound(Ascending.front()));
    std::size_t below = 0, kept = 0;
    for (const TException& e : m_exceptions) {
        while (below < Ascending.size() && Ascending[below] < e.Index) ++below;
        if (below < Ascending.size() && Ascending[below] == e.Index) continue;
        // Deleting 2 and 5 moves an exception at 7 to 5, since two deleted items lie below it.
        m_exceptions[kept++] = {e.Index - Integer(below), e.Size};
    }
    m_exceptions.resize(kept);
}

void TGridAxis::InsertItems(const std::vector<TPlacedSize>& Ascending)
{
    if (Ascending.empty()) return;
    Changed(LowerBound(Ascending.front().Index));
    std::vector<TException> merged;
    merged.reserve(m_exceptions.size() + Ascending.size());
    std::size_t in = 0;
    const auto placeUpTo = [&](Integer Index) {
        for (; in < Ascending.size() && Ascending[in].Index <= Index; ++in)
            if (const Integer size = ClampSize(Ascending[in].Size); size != m_defaultSize)
                merged.push_back({Ascending[in].Index, size});
    };
    // Each new item placed pushes the old one further and may bring another new one before it,
    // hence the repeated test. With new items at 2 and 5, old item 3 becomes 4 and old item 4
    // becomes 6.
    for (const TException& e : m_exceptions) {
        // The old item moves down by the new items placed before its new index.
        while (in < Ascending.size() && Ascending[in].Index <= e.Index + Integer(in)) placeUpTo(e.Index + Integer(in));
        const Integer index = e.Index + Integer(in);
        if (index < m_count) merged.push_back({index, e.Size});
    }
    placeUpTo(m_count - 1);
    m_exceptions = std::move(merged);
}

void TGridAxis::Move(Integer From, Integer To)
{
    if (From == To || m_exceptions.empty()) return;
    Changed(LowerBound(std::min(From, To)));
    for (TException& e : m_exceptions) {
        if (e.Index == From)
            e.Index = To;
        else if (From < To && e.Index > From && e.Index <= To)
            --e.Index;
        else if (To < From && e.Index >= To && e.Index < From)
            ++e.Index;
    }
    // The moved entry may now be out of order, and LowerBound needs ascending indexes.
    std::sort(m_exceptions.begin(), m_exceptions.end(),
              [](const TException& A, const TException& B) { return A.Index < B.Index; });
}

}  // namespace gw
