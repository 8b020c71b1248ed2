// The string grid's cells: compact texts in rows that move as a whole.
#include "platform/grids/cell_store.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

namespace gw {

TCellText::THeapText* TCellText::NewHeapText(std::size_t Length)
{
    auto* block = static_cast<THeapText*>(::operator new(sizeof(THeapText) + Length * sizeof(char16_t)));
    block->Length = uint32_t(Length);
    return block;
}

namespace {

// The rows from First on are freed and taken off the list (its room stays). Their texts lie all
// over the heap: each row is asked for a few rows ahead, so that freeing them one after another
// does not wait on memory for every block.
void FreeRowsFrom(std::vector<TGridCellRow>& Rows, std::size_t First)
{
    constexpr std::size_t ArraysAhead = 16, TextsAhead = 8;
    for (std::size_t i = First; i < Rows.size(); ++i) {
        if (i + ArraysAhead < Rows.size()) Rows[i + ArraysAhead].PrefetchArrays();
        if (i + TextsAhead < Rows.size()) Rows[i + TextsAhead].PrefetchTexts();
        Rows[i].Clear();
    }
    Rows.resize(First);
}

// Room for cells up to Last plus Extra as a count. Past the largest Integer no row can hold them,
// as memory could not: the request fails as an allocation does, before anything changed.
Integer CellsThrough(Integer Last, Integer Extra = 1)
{
    if (Last > std::numeric_limits<Integer>::max() - Extra) throw std::bad_alloc();
    return Last + Extra;
}

void SwapLevels(TGridCellRow& A, TGridCellRow& B)
{
    const Integer level = A.OutlineLevel();
    A.SetOutlineLevel(B.OutlineLevel());
    B.SetOutlineLevel(level);
}

}  // namespace

// --- TCellText ------------------------------------------------------------------------------------

TCellText& TCellText::operator=(TCellText&& Other) noexcept
{
    if (this != &Other) {
        Free();
        m_bits = Other.m_bits;
        Other.m_bits = 0;
    }
    return *this;
}

void TCellText::Free()
{
    if (m_bits != 0 && !IsInline()) ::operator delete(reinterpret_cast<void*>(m_bits));
}

void TCellText::Assign(StringView Value)
{
    if (Value.empty()) {
        Clear();
        return;
    }
    if (Value.size() <= std::size_t(MaxInline)) {
        char16_t units[MaxInline];  // Value may view this very cell
        std::memcpy(units, Value.data(), Value.size() * sizeof(char16_t));
        Free();
        m_bits = 0;
        m_inline.Head = uint16_t(1 | (Value.size() << 1));
        std::memcpy(m_inline.Units, units, Value.size() * sizeof(char16_t));
        return;
    }
    if (m_bits != 0 && !IsInline() && reinterpret_cast<THeapText*>(m_bits)->Length == Value.size()) {
        std::memmove(reinterpret_cast<THeapText*>(m_bits)->Units(), Value.data(), Value.size() * sizeof(char16_t));
        return;
    }
    // The new block is made before the old one goes, so a value viewing the old one survives.
    THeapText* block = NewHeapText(Value.size());
    std::memcpy(block->Units(), Value.data(), Value.size() * sizeof(char16_t));
    Free();
    m_bits = reinterpret_cast<uintptr_t>(block);
}

// --- TGridCellRow ----------------------------------------------------------------------------------

void TGridCellRow::Release()
{
    delete[] m_texts;
    delete[] m_objects;
    m_texts = nullptr;
    m_objects = nullptr;
    m_size = 0;
    m_objectSlots = 0;
}

void TGridCellRow::PrefetchArrays() const
{
    if (!m_texts) return;
    // The array's length lies just before it.
    __builtin_prefetch(reinterpret_cast<const char*>(m_texts) - sizeof(std::size_t));
    if (m_objects) __builtin_prefetch(m_objects);
}

void TGridCellRow::PrefetchWholeArrays() const
{
    if (!m_texts) return;
    constexpr uintptr_t Line = 64;
    // From the length before the texts to their last slot, and the object slots likewise.
    const auto lines = [](const void* First, const void* End) {
        for (uintptr_t a = reinterpret_cast<uintptr_t>(First) & ~(Line - 1); a < reinterpret_cast<uintptr_t>(End);
             a += Line)
            __builtin_prefetch(reinterpret_cast<const void*>(a));
    };
    lines(reinterpret_cast<const char*>(m_texts) - sizeof(std::size_t), m_texts + m_size);
    if (m_objects) lines(m_objects, m_objects + m_objectSlots);
}

void TGridCellRow::PrefetchTexts() const
{
    for (uint32_t i = 0; i < m_size; ++i) m_texts[i].Prefetch();
}

void TGridCellRow::Reserve(Integer Count)
{
    if (Count > Size()) Reallocate(Count);
}

// A new text array of Count slots holding the first cells that fit; slots past the old size are
// empty. The object slots are cut to the new size, never grown.
void TGridCellRow::Reallocate(Integer Count)
{
    const Integer kept = std::min(Count, Size());
    auto* texts = new TCellText[std::size_t(Count)];
    std::move(m_texts, m_texts + kept, texts);
    delete[] m_texts;
    m_texts = texts;
    m_size = uint32_t(Count);
    m_objectSlots = std::min(m_objectSlots, m_size);
}

void TGridCellRow::GrowObjects(Integer Count)
{
    Count = std::min(Count, Size());
    if (Count <= Integer(m_objectSlots)) return;
    // Doubling keeps a row whose objects are set column by column from copying them each time.
    Count = std::min(std::max(Count, 2 * Integer(m_objectSlots)), Size());
    auto* objects = new TObject*[std::size_t(Count)]();
    std::copy(m_objects, m_objects + m_objectSlots, objects);
    delete[] m_objects;
    m_objects = objects;
    m_objectSlots = uint32_t(Count);
}

void TGridCellRow::Resize(Integer Count)
{
    Count = std::max(Count, 0);
    if (Count >= Size()) {
        Reserve(Count);
        return;
    }
    if (Count == 0) {
        Release();
        return;
    }
    Reallocate(Count);
}

void TGridCellRow::ExchangeCell(TGridCellRow& Other, Integer I)
{
    if (I < 0 || (!Holds(I) && !Other.Holds(I))) return;
    Reserve(CellsThrough(I));
    Other.Reserve(I + 1);
    std::swap(m_texts[I], Other.m_texts[I]);
    TObject* mine = Object(I);
    SetObject(I, Other.Object(I));
    Other.SetObject(I, mine);
}

void TGridCellRow::SetObject(Integer I, TObject* Value)
{
    if (I >= Integer(m_objectSlots)) {
        if (!Value) return;
        GrowObjects(I + 1);
    }
    m_objects[I] = Value;
}

void TGridCellRow::Move(Integer From, Integer To)
{
    Reserve(CellsThrough(std::max(From, To)));
    auto rotate = [&](auto* Items) {
        if (From < To)
            std::rotate(Items + From, Items + From + 1, Items + To + 1);
        else
            std::rotate(Items + To, Items + From, Items + From + 1);
    };
    rotate(m_texts);
    // Objects move only where one stands in the cells that turn.
    if (std::min(From, To) < Integer(m_objectSlots)) {
        GrowObjects(std::max(From, To) + 1);
        rotate(m_objects);
    }
}

void TGridCellRow::Insert(Integer At, Integer Count)
{
    // Only the cells up to the last one that holds something move: empty room at the row's end
    // takes them before the row grows (a column taken out and put back costs no new arrays).
    Integer used = Size();
    while (used > At && !Holds(used - 1)) --used;
    if (used <= At) return;  // nothing stands there to move
    Reserve(CellsThrough(used, Count));
    std::move_backward(m_texts + At, m_texts + used, m_texts + used + Count);
    const Integer objects = std::min(used, Integer(m_objectSlots));
    if (At < objects) {
        GrowObjects(objects + Count);
        std::copy_backward(m_objects + At, m_objects + objects, m_objects + objects + Count);
        std::fill(m_objects + At, m_objects + At + Count, nullptr);
    }
}

void TGridCellRow::Erase(Integer At, Integer Count)
{
    if (At >= Size()) return;
    const Integer end = At + std::min(Count, Size() - At);
    std::move(m_texts + end, m_texts + Size(), m_texts + At);
    for (Integer i = Size() - (end - At); i < Size(); ++i) m_texts[i].Clear();
    const Integer slots = Integer(m_objectSlots);
    if (At < slots) {
        const Integer gone = std::min(slots, end) - At;
        std::copy(m_objects + std::min(slots, end), m_objects + slots, m_objects + At);
        std::fill(m_objects + slots - gone, m_objects + slots, nullptr);
    }
}

// --- TGridCellStore -------------------------------------------------------------------------------

TGridCellStore::~TGridCellStore() = default;

const TGridCellRow* TGridCellStore::Row(Integer ARow) const
{
    return ARow >= 0 && ARow < RowExtent() ? &m_rows[std::size_t(ARow)] : nullptr;
}

TGridCellRow* TGridCellStore::Row(Integer ARow)
{
    if (ARow < 0) return nullptr;
    if (ARow >= RowExtent()) m_rows.resize(std::size_t(ARow) + 1);
    return &m_rows[std::size_t(ARow)];
}

void TGridCellStore::SetText(Integer ACol, Integer ARow, StringView Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (Value.empty()) {
        // Emptying makes no room: a cell outside the rows is empty already.
        if (ARow < RowExtent() && ACol < m_rows[std::size_t(ARow)].Size()) m_rows[std::size_t(ARow)].Text(ACol).Clear();
        return;
    }
    if (ARow >= RowExtent() || ACol >= m_rows[std::size_t(ARow)].Size()) {
        // Value may view a short text held in this row's cells, which growing moves.
        const String kept(Value);
        RowWithCell(ACol, ARow)->Text(ACol).Assign(kept);
        return;
    }
    m_rows[std::size_t(ARow)].Text(ACol).Assign(Value);
}

TCellText TGridCellStore::TakeText(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0 || ARow >= RowExtent() || ACol >= m_rows[std::size_t(ARow)].Size()) return {};
    return std::move(m_rows[std::size_t(ARow)].Text(ACol));
}

bool TGridCellStore::PutText(Integer ACol, Integer ARow, TCellText Text)
{
    if (ACol < 0 || ARow < 0) return false;
    if (Text.Empty()) {
        SetText(ACol, ARow, {});
        return false;
    }
    RowWithCell(ACol, ARow)->Text(ACol) = std::move(Text);
    return true;
}

void TGridCellStore::SetObject(Integer ACol, Integer ARow, TObject* Value)
{
    ++m_shape;
    if (ACol < 0 || ARow < 0) return;
    if (!Value && (ARow >= RowExtent() || ACol >= m_rows[std::size_t(ARow)].Size())) return;
    RowWithCell(ACol, ARow)->SetObject(ACol, Value);
}

TGridCellRow* TGridCellStore::RowWithCell(Integer ACol, Integer ARow)
{
    const Integer room = std::max(CellsThrough(ACol), ColumnHint);
    TGridCellRow* row = Row(ARow);
    if (ACol >= row->Size()) row->Reserve(room);
    return row;
}

void TGridCellStore::InsertRows(Integer At, Integer Count)
{
    ++m_shape;
    if (At < 0 || Count <= 0 || At >= RowExtent()) return;  // below the rows there is nothing to move
    std::vector<TGridCellRow> fresh(static_cast<std::size_t>(Count));
    m_rows.insert(m_rows.begin() + At, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

void TGridCellStore::DeleteRows(Integer At, Integer Count)
{
    ++m_shape;
    if (At < 0 || Count <= 0 || At >= RowExtent()) return;
    const Integer end = At + std::min(Count, RowExtent() - At);
    m_rows.erase(m_rows.begin() + At, m_rows.begin() + end);
}

void TGridCellStore::DeleteRowSet(const std::vector<Integer>& Rows)
{
    ++m_shape;
    // The grid hands its rows ascending and inside the store: they are taken as they come.
    const auto inside = [this](Integer R) { return R >= 0 && R < RowExtent(); };
    const bool ready = std::adjacent_find(Rows.begin(), Rows.end(), std::greater_equal<Integer>()) == Rows.end() &&
        (Rows.empty() || (inside(Rows.front()) && inside(Rows.back())));
    std::vector<Integer> ordered;
    if (!ready) {
        std::copy_if(Rows.begin(), Rows.end(), std::back_inserter(ordered), inside);
        std::sort(ordered.begin(), ordered.end());
        ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    }
    const std::vector<Integer>& going = ready ? Rows : ordered;
    if (going.empty()) return;
    // This call's own work array goes too before the first cell is freed.
    const auto hold = HoldDeletedRows();
    m_deleted.reserve(m_deleted.size() + going.size());
    std::size_t to = 0, next = 0;
    for (std::size_t from = 0; from < m_rows.size(); ++from) {
        if (next < going.size() && going[next] == Integer(from)) {
            ++next;
            m_deleted.push_back(std::move(m_rows[from]));
            continue;
        }
        if (to != from) m_rows[to] = std::move(m_rows[from]);
        ++to;
    }
    m_rows.resize(to);
}

void TGridCellStore::ReleaseDeletedRows() noexcept
{
    if (m_deleted.empty()) return;
    if (m_rows.capacity() - m_rows.size() < m_deleted.size()) {
        // The row list grew meanwhile and keeps no room for them: they are freed where they are.
        FreeRowsFrom(m_deleted, 0);
        std::vector<TGridCellRow>().swap(m_deleted);
        return;
    }
    // The rows go back behind the store's last row, into the room the row list keeps from before
    // the removal, and the list of deleted rows is given back while none of their cells is freed
    // yet: after the cells nothing large is given back.
    const std::size_t kept = m_rows.size();
    std::move(m_deleted.begin(), m_deleted.end(), std::back_inserter(m_rows));
    std::vector<TGridCellRow>().swap(m_deleted);
    FreeRowsFrom(m_rows, kept);
}

void TGridCellStore::InsertRowsBefore(const std::vector<Integer>& Ascending)
{
    ++m_shape;
    const std::size_t old = m_rows.size();
    const auto inside = std::lower_bound(Ascending.begin(), Ascending.end(), Integer(old)) - Ascending.begin();
    if (inside <= 0 || Ascending.front() < 0) return;
    if (old + std::size_t(inside) > m_rows.capacity()) {
        // Growing would move every row into the new room and then again to its place: each row
        // goes straight to its place in the new room instead.
        std::vector<TGridCellRow> rows;
        rows.reserve(old + std::max(old, std::size_t(inside)));
        std::size_t next = 0;
        for (std::size_t from = 0; from < old; ++from) {
            for (; next < std::size_t(inside) && Ascending[next] == Integer(from); ++next) rows.emplace_back();
            rows.push_back(std::move(m_rows[from]));
        }
        m_rows = std::move(rows);
        return;
    }
    m_rows.resize(old + std::size_t(inside));
    // From the bottom up: each row moves down by the rows coming in before it, then those rows
    // take the places left above it.
    std::size_t to = m_rows.size(), next = std::size_t(inside);
    for (std::size_t from = old; next > 0 && from-- > 0;) {
        m_rows[--to] = std::move(m_rows[from]);
        for (; next > 0 && Ascending[next - 1] == Integer(from); --next) m_rows[--to] = TGridCellRow();
    }
}

std::vector<TGridCellRow> TGridCellStore::PlaceRows(Integer Count, std::vector<TPlacedRow> Rows)
{
    return PlaceRowsFromBack(
        Count, Rows.size(), [&](std::size_t I) { return Rows[I].At; },
        [&](std::size_t I) { return std::move(Rows[I].Row); });
}

void TGridCellStore::MoveRow(Integer From, Integer To, Integer FirstCol)
{
    ++m_shape;
    if (From == To || From < 0 || To < 0) return;
    Row(std::max(From, To));  // both rows exist from here on
    auto rows = m_rows.begin();
    if (From < To)
        std::rotate(rows + From, rows + From + 1, rows + To + 1);
    else
        std::rotate(rows + To, rows + From, rows + From + 1);
    // The kept cells went along: walk them back, one exchange per row passed.
    if (FirstCol > 0) {
        if (From < To)
            for (Integer r = To; r > From; --r) SwapLevels(m_rows[std::size_t(r)], m_rows[std::size_t(r) - 1]);
        else
            for (Integer r = To; r < From; ++r) SwapLevels(m_rows[std::size_t(r)], m_rows[std::size_t(r) + 1]);
    }
    for (Integer c = 0; c < FirstCol; ++c) {
        if (From < To)
            for (Integer r = To; r > From; --r) m_rows[std::size_t(r)].ExchangeCell(m_rows[std::size_t(r) - 1], c);
        else
            for (Integer r = To; r < From; ++r) m_rows[std::size_t(r)].ExchangeCell(m_rows[std::size_t(r) + 1], c);
    }
}

void TGridCellStore::ExchangeRows(Integer A, Integer B)
{
    ++m_shape;
    if (A == B || A < 0 || B < 0) return;
    Row(std::max(A, B));
    std::swap(m_rows[std::size_t(A)], m_rows[std::size_t(B)]);
}

void TGridCellStore::MoveColumn(Integer From, Integer To)
{
    ++m_shape;
    if (From == To || From < 0 || To < 0) return;
    const Integer low = std::min(From, To);
    // Only rows that reach into the moved range change.
    for (TGridCellRow& row : m_rows)
        if (row.Size() > low) row.Move(From, To);
}

void TGridCellStore::InsertColumns(Integer At, Integer Count)
{
    ++m_shape;
    if (At < 0 || Count <= 0) return;
    // Each row's arrays asked for a few rows ahead: the rows lie all over the heap.
    constexpr std::size_t Ahead = 16;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r + Ahead < m_rows.size()) m_rows[r + Ahead].PrefetchArrays();
        m_rows[r].Insert(At, Count);
    }
}

void TGridCellStore::DeleteColumns(Integer At, Integer Count)
{
    ++m_shape;
    if (At < 0 || Count <= 0) return;
    for (TGridCellRow& row : m_rows) row.Erase(At, Count);
}

Integer TGridCellStore::ColumnExtent(Integer ARow) const
{
    const TGridCellRow* row = Row(ARow);
    return row ? row->Size() : 0;
}

void TGridCellStore::SetRowOutlineLevel(Integer ARow, Integer Value)
{
    if (ARow < 0 || (Value == 0 && ARow >= RowExtent())) return;
    Row(ARow)->SetOutlineLevel(Value);
}

uint32_t TGridCellStore::TagRow(Integer ARow)
{
    TGridCellRow* row = Row(ARow);
    if (!row) return 0;
    if (row->Tag() == 0) row->SetTag(NewTag());
    return row->Tag();
}

uint32_t TGridCellStore::NewTag()
{
    if (++m_lastTag == 0) ++m_lastTag;  // 0 names no row
    return m_lastTag;
}

Integer TGridCellStore::FindTag(uint32_t Tag, Integer End) const
{
    if (Tag == 0) return -1;
    const std::size_t end = std::size_t(std::clamp(End, 0, RowExtent()));
    for (std::size_t r = 0; r < end; ++r)
        if (m_rows[r].Tag() == Tag) return Integer(r);
    return -1;
}

bool TGridCellStore::RowHasObjects(Integer ARow) const
{
    const TGridCellRow* row = Row(ARow);
    return row && row->HasObjects();
}

void TGridCellStore::PrefetchObject(Integer ACol, Integer ARow) const
{
    const TGridCellRow* row = Row(ARow);
    if (row && ACol >= 0 && ACol < row->Size()) row->PrefetchObject(ACol);
}

void TGridCellStore::ClearRow(Integer ARow)
{
    ++m_shape;
    if (ARow >= 0 && ARow < RowExtent()) m_rows[std::size_t(ARow)] = TGridCellRow();
}

void TGridCellStore::DeleteRowCells(Integer ARow, Integer At, Integer Count)
{
    ++m_shape;
    if (ARow >= 0 && ARow < RowExtent() && At >= 0 && Count > 0) m_rows[std::size_t(ARow)].Erase(At, Count);
}

TGridCellRow TGridCellStore::TakeRow(Integer ARow)
{
    ++m_shape;
    if (ARow < 0 || ARow >= RowExtent()) return {};
    return std::exchange(m_rows[std::size_t(ARow)], TGridCellRow());
}

TGridCellRow TGridCellStore::PutRow(Integer ARow, TGridCellRow Row)
{
    ++m_shape;
    if (ARow < 0) return Row;
    if (Row.Blank() && ARow >= RowExtent()) return {};  // an empty row there is what the store answers already
    return std::exchange(*this->Row(ARow), std::move(Row));
}

}  // namespace gw
