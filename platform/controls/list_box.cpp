// TCustomListBox, TListBox and TCheckListBox: lists of items with single or multiple selection.
#include "platform/controls/list_box.h"

#include "platform/graphics/frame_controls.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace gw {

namespace {

[[noreturn]] void ListIndexError(Integer Index)
{
    throw EListError(u"List index out of bounds (" + S(std::to_string(Index)) + u")");
}

// The positions 0 .. Count - 1 in order: nothing moved yet.
std::vector<Integer> IdentityOrder(Integer Count)
{
    std::vector<Integer> order(std::size_t(std::max(0, Count)));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Values, one per item, rearranged as the items were (Order[i]: the former position of item i).
template <class T>
void Permute(std::vector<T>& Values, const std::vector<Integer>& Order)
{
    // The resize comes first because Values may not match the item count yet; missing entries get
    // their default value, so every position named in Order can be read. With Values a, b, c and
    // Order {2, 0, 1} the result is c, a, b.
    Values.resize(Order.size());
    std::vector<T> moved;
    moved.reserve(Order.size());
    for (Integer from : Order) moved.push_back(Values[std::size_t(from)]);
    Values = std::move(moved);
}

}  // namespace

// --- TListBoxStrings --------------------------------------------------------------------------------

template <class StepFn, class TellFn>
void TListBoxStrings::Change(StepFn&& Step, TellFn&& Tell)
{
    {
        // The depth is raised just for the step and is back to its former value at the check
        // below. A step that reaches another of these overrides runs a nested Change, which
        // returns at that check, so the owner is told once, by the outermost call, with the
        // position that call knows.
        TTemporaryChange depth(m_depth, m_depth + 1);
        Step();
    }
    if (m_depth != 0) return;
    Tell();
    // The flag is cleared before the handlers run, so an item change made by a handler starts from
    // a clean state. The base Changed is called directly, since the override would send the owner
    // through ItemsChanged on top of the precise notice Tell has just given.
    if (std::exchange(m_changed, false)) TStringList::Changed();
}

void TListBoxStrings::Clear()
{
    Change([this] { TStringList::Clear(); }, [this] { m_owner.ItemsCleared(); });
}

void TListBoxStrings::Delete(Integer Index)
{
    Change([&] { TStringList::Delete(Index); }, [&] { m_owner.ItemDeleted(Index); });
}

void TListBoxStrings::InsertObject(Integer Index, const String& S, TObject* AObject)
{
    const Integer before = Count();
    Change([&] { TStringList::InsertObject(Index, S, AObject); },
           [&] {
               // The owner adds a mark just when the list really grew; a mark without an item
               // would shift every mark after it onto the wrong item.
               if (Count() > before) m_owner.ItemInserted(Index);
           });
}

Integer TListBoxStrings::AddObject(const String& S, TObject* AObject)
{
    const Integer before = Count();
    Integer index = -1;
    // The position is known once the base list has placed the item, which in a sorted list can be
    // anywhere, so Tell reads index after the step has set it.
    Change([&] { index = TStringList::AddObject(S, AObject); },
           [&] {
               if (Count() > before) m_owner.ItemInserted(index);
           });
    return index;
}

void TListBoxStrings::Reorder(const std::vector<Integer>& Order, const std::function<void()>& Step)
{
    // Order is held by reference and read after Step has run, which lets the callers below hand
    // over an identity order and rearrange it inside the step.
    Change(Step, [&] { m_owner.ItemsReordered(Order); });
}

void TListBoxStrings::Exchange(Integer Index1, Integer Index2)
{
    std::vector<Integer> order = IdentityOrder(Count());
    Reorder(order, [&] {
        // The base list moves first, so if it throws, order has not been indexed with the same
        // values, which the swap does not check.
        TStringList::Exchange(Index1, Index2);
        std::swap(order[std::size_t(Index1)], order[std::size_t(Index2)]);
    });
}

void TListBoxStrings::Move(Integer CurIndex, Integer NewIndex)
{
    std::vector<Integer> order = IdentityOrder(Count());
    Reorder(order, [&] {
        TStringList::Move(CurIndex, NewIndex);
        // Taking the entry out before putting it back mirrors the move. For A B C D and Move(0,
        // 2), order goes from 0 1 2 3 to 1 2 3, then to 1 2 0 3, which reads B C A D.
        order.erase(order.begin() + CurIndex);
        order.insert(order.begin() + NewIndex, CurIndex);
    });
}

void TListBoxStrings::Sort()
{
    // Sorting goes through CustomSort so that the selection marks and the focused item travel with
    // their strings.
    CustomSort([this](TStringList*, Integer A, Integer B) { return CompareStrings(Strings(A), Strings(B)); });
}

void TListBoxStrings::CustomSort(const TStringListSortCompare& Compare)
{
    if (Sorted() || Count() < 2) return;
    // The order is worked out once, here, so that the items and their marks move alike.
    std::vector<Integer> order = IdentityOrder(Count());
    // Compare receives positions in the list as it still stands, because nothing moves until the
    // step runs. The stable sort leaves items that compare equal in their present order.
    std::stable_sort(order.begin(), order.end(), [&](Integer A, Integer B) { return Compare(this, A, B) < 0; });
    std::vector<Integer> rank(order.size());
    // rank is the inverse of order: it gives each former position its new one. Items C A B give
    // order {1, 2, 0} and rank {2, 0, 1}. All ranks differ, so the base sort meets no ties and has
    // no choice of its own to make between equal items.
    for (std::size_t i = 0; i < order.size(); ++i) rank[std::size_t(order[i])] = Integer(i);
    Reorder(order, [&] {
        TStringList::CustomSort(
            [&rank](TStringList*, Integer A, Integer B) { return rank[std::size_t(A)] - rank[std::size_t(B)]; });
    });
}

void TListBoxStrings::Changed()
{
    // Inside a change the owner has not followed yet: OnChange waits until it has.
    if (m_depth != 0) {
        m_changed = true;
        return;
    }
    // A change that did not come through Change carries no position, so the owner can do no more
    // than fit its marks and indexes to the new count. It does so before the handlers run.
    m_owner.ItemsChanged();
    TStringList::Changed();
}

// --- TCustomListBox ----------------------------------------------------------------------------------

Integer TCustomListBox::IndexAfterReorder(const std::vector<Integer>& Order, Integer Item)
{
    // An index of -1 is not found in Order and so stays -1. With Order {1, 2, 0}, the item
    // formerly at 0 is found at position 2.
    const auto at = std::find(Order.begin(), Order.end(), Item);
    return at == Order.end() ? -1 : Integer(at - Order.begin());
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), m_items(std::make_unique<TListBoxStrings>(*this))
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    ControlStyle = csSetCaption | csDoubleClicks | csOpaque | csCaptureMouse;
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::ItemInserted(Integer Index)
{
    // m_selected still has its size from before the insertion, so the upper limit stands for
    // appending. The new item starts unmarked. An index at or after the insertion point moves up
    // by one: with item 3 focused, inserting at 1 or at 3 makes it 4. The top index needs no
    // correction, as a longer list cannot push it out of range.
    Index = std::clamp(Index, 0, Integer(m_selected.size()));
    m_selected.insert(m_selected.begin() + Index, uint8_t{0});
    m_itemIndex = IndexAfterInsert(m_itemIndex, Index);
    m_anchor = IndexAfterInsert(m_anchor, Index);
    Invalidate();
}

void TCustomListBox::ItemDeleted(Integer Index)
{
    if (Index >= 0 && Index < Integer(m_selected.size())) m_selected.erase(m_selected.begin() + Index);
    // If the focused item itself is deleted, the index becomes -1 rather than passing to a
    // neighbour; an index beyond the deleted item drops by one.
    m_itemIndex = IndexAfterDelete(m_itemIndex, Index);
    // The anchor goes with its item: a Shift+click then marks from nowhere, as a plain click.
    m_anchor = IndexAfterDelete(m_anchor, Index);
    KeepTopIndexInRange();
    Invalidate();
}

void TCustomListBox::ItemsCleared()
{
    m_selected.clear();
    m_itemIndex = -1;
    m_topIndex = 0;
    m_anchor = -1;
    Invalidate();
}

void TCustomListBox::ItemsChanged()
{
    // Marks are cut off or added unmarked at the end, and those that remain keep their positions,
    // since it is not known here which items changed.
    m_selected.resize(std::size_t(Count()), 0);
    if (m_itemIndex >= Count()) m_itemIndex = -1;
    if (m_anchor >= Count()) m_anchor = -1;
    KeepTopIndexInRange();
    Invalidate();
}

void TCustomListBox::ItemsReordered(const std::vector<Integer>& Order)
{
    // The marks, the focus and the anchor must all go through the same Order, or the selection
    // would end up on other items. The count is unchanged, so the top index stays valid.
    Permute(m_selected, Order);
    m_itemIndex = IndexAfterReorder(Order, m_itemIndex);
    m_anchor = IndexAfterReorder(Order, m_anchor);
    Invalidate();
}

Integer TCustomListBox::ItemHeight() const
{
    // Without a height set by the program the font is measured at each call, so a changed font
    // takes effect with no stored height to refresh.
    if (m_itemHeight > 0) return m_itemHeight;
    TCanvas measure;
    measure.SetFont(Font());
    return measure.TextHeight(u"Wg") + 1;
}

void TCustomListBox::SetItemHeight(Integer Value)
{
    // Zero, and any negative value turned into it, brings back the height taken from the font.
    m_itemHeight = std::max(0, Value);
    KeepTopIndexInRange();
    Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    m_style = Value;
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    m_borderStyle = Value;
    KeepTopIndexInRange();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    m_multiSelect = Value;
    // Every mark is dropped on each call, even when the mode stays the same. Switching multiple
    // selection on therefore leaves the current item focused but unmarked, while switching it off
    // leaves one mark at most, on the current item.
    std::fill(m_selected.begin(), m_selected.end(), uint8_t{0});
    if (!Value && m_itemIndex >= 0) m_selected[std::size_t(m_itemIndex)] = 1;
    Invalidate();
}

TRect TCustomListBox::ItemsArea() const
{
    const Integer b = m_borderStyle == bsSingle ? 2 : 0;
    TRect r = Rect(b, b, Width() - b, Height() - b);
    if (HasScrollBar()) r.Right -= GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

Integer TCustomListBox::VisibleCount() const
{
    const Integer b = m_borderStyle == bsSingle ? 2 : 0;
    // This works from Height and not from ItemsArea, which depends on HasScrollBar and so on this
    // count: the calls would never end. Only whole rows count: height 97 with a border and rows of
    // 14 gives 93 / 14 = 6. The minimum of 1 lets a press on the track still move the list when
    // not even one row fits.
    return std::max(1, (Height() - 2 * b) / std::max(1, ItemHeight()));
}

TRect TCustomListBox::ItemRect(Integer Index) const
{
    const TRect a = ItemsArea();
    // The index is not checked and the result is not clipped: an item above the top index gets a
    // rectangle above the area, and one far below gets a rectangle past its bottom.
    const Integer top = a.Top + (Index - m_topIndex) * ItemHeight();
    return Rect(a.Left, top, a.Right, top + ItemHeight());
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    const TRect a = ItemsArea();
    if (Pos.Y >= a.Top && Pos.X >= a.Left && Pos.X < a.Right) {
        // There is no test against the bottom edge, so a point below the area yields the item that
        // would lie there if the rows went on. A drag below the list thus selects an item further
        // down, and UserSelect scrolls it into view.
        const Integer i = m_topIndex + (Pos.Y - a.Top) / std::max(1, ItemHeight());
        if (i < Count()) return i;
    }
    return Existing ? -1 : Count();
}

bool TCustomListBox::Selected(Integer Index) const
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    // In single selection the answer comes from the item index alone and the marks are not
    // consulted.
    if (!m_multiSelect) return Index == m_itemIndex;
    return Index < Integer(m_selected.size()) && m_selected[std::size_t(Index)] != 0;
}

void TCustomListBox::SetSelected(Integer Index, bool Value)
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    m_selected.resize(std::size_t(Count()), 0);
    if (!m_multiSelect) {
        if (Value)
            m_itemIndex = Index;
        else if (m_itemIndex == Index)
            m_itemIndex = -1;
    } else {
        m_selected[std::size_t(Index)] = Value ? 1 : 0;
    }
    Invalidate();
}

Integer TCustomListBox::SelCount() const
{
    if (!m_multiSelect) return -1;  // as the class library answers for a single-selection list
    // The count looks for exactly 1, so code that sets a mark must store 1 and not some other
    // nonzero value.
    return Integer(std::count(m_selected.begin(), m_selected.end(), uint8_t{1}));
}

void TCustomListBox::ClearSelection()
{
    std::fill(m_selected.begin(), m_selected.end(), uint8_t{0});
    // In multiple selection the item index survives, because there it is the focus and not the
    // selection.
    if (!m_multiSelect) m_itemIndex = -1;
    Invalidate();
}

void TCustomListBox::SelectAll()
{
    if (!m_multiSelect) return;
    m_selected.assign(std::size_t(Count()), 1);
    Invalidate();
}

void TCustomListBox::SetItemIndex(Integer Value)
{
    // An index out of range means no item here, whereas SetSelected raises an error for it.
    if (Value < -1 || Value >= Count()) Value = -1;
    m_itemIndex = Value;
    // The item is marked in addition to those already marked, and setting -1 leaves all marks as
    // they are.
    if (m_multiSelect && Value >= 0) {
        m_selected.resize(std::size_t(Count()), 0);
        m_selected[std::size_t(Value)] = 1;
    }
    if (Value >= 0) ScrollIntoView(Value);
    Invalidate();
}

// With 10 items and 6 rows the largest top index is 4, showing items 4 to 9.
Integer TCustomListBox::MaxTopIndex() const { return std::max(0, Count() - VisibleCount()); }

void TCustomListBox::SetTopIndex(Integer Value)
{
    // Callers rely on this clamp: the wheel and the scroll bar pass positions before the start or
    // beyond the end without checking them.
    const Integer top = std::clamp(Value, 0, MaxTopIndex());
    if (top == m_topIndex) return;
    m_topIndex = top;
    Invalidate();
}

void TCustomListBox::KeepTopIndexInRange()
{
    // Fewer items leave no rows empty below the last while items lie scrolled out above.
    m_topIndex = std::clamp(m_topIndex, 0, MaxTopIndex());
}

void TCustomListBox::Resize()
{
    KeepTopIndexInRange();
    TWinControl::Resize();
}

void TCustomListBox::ScrollIntoView(Integer Index)
{
    // The list scrolls by the least that shows the item. With top index 0 and 6 rows, item 8 gives
    // 8 - 6 + 1 = 3, which puts it on the last whole row.
    if (Index < m_topIndex)
        SetTopIndex(Index);
    else if (Index >= m_topIndex + VisibleCount())
        SetTopIndex(Index - VisibleCount() + 1);
}

// The code returns to this control as CN_COMMAND, where CNCommand turns it into Click or DblClick.
void TCustomListBox::NotifyParent(Word Code) { NotifyParentCommand(*this, Code); }

void TCustomListBox::UserSelect(Integer Index, TShiftState Shift)
{
    if (Count() == 0) return;
    // The key handling counts on this clamp, as it passes positions such as -1 or one past the
    // last item.
    Index = std::clamp(Index, 0, Count() - 1);
    m_selected.resize(std::size_t(Count()), 0);
    const Integer old = m_itemIndex;
    // The old marks are kept because a Ctrl+click on the focused item changes its mark without
    // changing the item index, and that too must be notified.
    const std::vector<uint8_t> oldMarks = m_selected;
    if (m_multiSelect) {
        // The anchor stays put while Shift extends the range: with the anchor at 2, Shift+click on
        // 5 marks 2 to 5, and then on 0 marks 0 to 2. With Ctrl held as well, the earlier marks
        // are kept and the range is added to them.
        if (ExtendedSelect && (Shift & ssShift) && m_anchor >= 0) {
            if (!(Shift & ssCtrl)) std::fill(m_selected.begin(), m_selected.end(), uint8_t{0});
            for (Integer i = std::min(m_anchor, Index); i <= std::max(m_anchor, Index); ++i)
                m_selected[std::size_t(i)] = 1;
        } else if ((Shift & ssCtrl) || !ExtendedSelect) {
            // Ctrl, or a list without extended selection, flips this one mark, leaves the others
            // alone and makes the item the new anchor.
            m_selected[std::size_t(Index)] = m_selected[std::size_t(Index)] ? 0 : 1;
            m_anchor = Index;
        } else {
            std::fill(m_selected.begin(), m_selected.end(), uint8_t{0});
            m_selected[std::size_t(Index)] = 1;
            m_anchor = Index;
        }
    } else {
        m_anchor = Index;
    }
    m_itemIndex = Index;
    ScrollIntoView(Index);
    Invalidate();
    // The notification comes last, when index, marks and scrolling agree, because it runs the
    // program's OnClick, which may change the items or free the list. Nothing here may use the
    // list's members after it.
    if (old != m_itemIndex || oldMarks != m_selected) NotifyParent(LBN_SELCHANGE);
}

Integer TTypeToSelect::Next(Char C, const TStrings& Items, Integer Current)
{
    const Cardinal now = GetTickCountUI();
    // The subtraction is unsigned, so the pause comes out right even when the tick counter has
    // wrapped around to zero.
    if (now - m_time > 1000) m_search.clear();
    m_time = now;
    // A letter beyond the first plane comes as its two halves. The first alone begins every
    // letter of its block: it waits in the search for the second, unsearched.
    if (IsFirstHalfOfPair(C)) {
        // The time was already updated above, so the wait for the second half counts from this
        // one.
        m_search += C;
        return -1;
    }
    String letter(1, C);
    if (IsSecondHalfOfPair(C) && !m_search.empty() && IsFirstHalfOfPair(m_search.back())) {
        // The waiting half leaves the search and joins the letter, so that the pair is compared
        // and added as one letter.
        letter.insert(letter.begin(), m_search.back());
        m_search.pop_back();
    }
    // The same letter again steps on, in the other case too, as the items are matched without case.
    const bool repeat = AnsiSameText(m_search, letter);
    if (!repeat) m_search += letter;
    const Integer n = Items.Count();
    // A first or repeated letter starts after the current item, so that it moves on; a longer
    // prefix starts at the current item, which stays selected while it still matches. With item 3
    // current, "b" looks from 4; if that leads to 6, a following "e" looks for "be" from 6.
    const Integer start = repeat || m_search.size() == letter.size() ? Current + 1 : std::max(0, Current);
    for (Integer k = 0; k < n; ++k) {
        // The search wraps past the end and visits each item once, so a single letter comes back
        // to the current item last. In an empty list the loop does not run and the remainder by
        // zero is not reached.
        const Integer i = (start + k) % n;
        if (StartsText(m_search, Items.Strings(i))) return i;
    }
    return -1;
}

void TCustomListBox::TypeToSelect(Char C)
{
    const Integer i = m_search.Next(C, *m_items, m_itemIndex);
    if (i >= 0) UserSelect(i, 0);
}

void TCustomListBox::MouseDownOnItem(Integer Index, TShiftState Shift, TPoint /*P*/) { UserSelect(Index, Shift); }

TRect TCustomListBox::ScrollBarRect() const
{
    const TRect a = ItemsArea();
    return Rect(a.Right, a.Top, a.Right + GetSystemMetrics(SM_CXVSCROLL), a.Bottom);
}

TScrollBarLayout TCustomListBox::BarLayout() const
{
    const TRect bar = ScrollBarRect();
    TScrollBarLayout l;
    l.Length = bar.Height();
    l.Thickness = bar.Width();
    l.Min = 0;
    // The range ends at the last item, not at the largest top index, because the page size is part
    // of the range: with 10 items and 6 rows, 9 - 6 + 1 = 4, the same as MaxTopIndex.
    l.Max = std::max(0, Count() - 1);
    l.PageSize = VisibleCount();
    l.Position = m_topIndex;
    return l;
}

TRect TCustomListBox::ThumbRect() const
{
    const TRect bar = ScrollBarRect();
    const TScrollBarLayout l = BarLayout();
    return Rect(bar.Left, bar.Top + l.ThumbStart(), bar.Right, bar.Top + l.ThumbStart() + l.ThumbLength());
}

namespace {
// An arrow or the track held down steps again after a pause, then at a steady pace.
constexpr uintptr_t BarRepeatTimer = 1;
constexpr UINT BarRepeatDelay = 400;
constexpr UINT BarRepeatInterval = 50;
}  // namespace

bool TCustomListBox::ScrollBarPress(TPoint P)
{
    if (!HasScrollBar()) return false;
    const TRect bar = ScrollBarRect();
    if (P.X < bar.Left) return false;
    const TScrollBarLayout l = BarLayout();
    // A press whose release did not arrive is ended first. This has to precede the assignments
    // below, since it resets the held state and the part.
    EndScrollBarPress();
    m_barHeld = true;
    m_barPress = l.PartAt(P.Y - bar.Top);
    m_barPoint = P;
    if (m_barPress == TScrollBarPart::Thumb) {
        // The distance from the thumb's start to the pointer is remembered, so that the thumb does
        // not jump to the pointer when dragged.
        m_thumbGrab = P.Y - bar.Top - l.ThumbStart();
        return true;
    }
    // The press still counts as taken, so it does not fall through to the items.
    if (m_barPress == TScrollBarPart::None) return true;
    // The first step is immediate; the timer then brings the others through ScrollBarRepeat.
    ScrollBarStep(P);
    if (HandleAllocated()) SetTimer(Handle(), BarRepeatTimer, BarRepeatDelay);
    return true;
}

void TCustomListBox::ScrollBarStep(TPoint P)
{
    // The arrows step a line; the track pages towards the pointer from the thumb, and stops once
    // the thumb has come under it.
    const TRect bar = ScrollBarRect();
    // Leaving the part skips the step but does not end the press: the timer goes on, and stepping
    // resumes when the pointer returns to the same part.
    if (P.X < bar.Left || P.X >= Width() || BarLayout().PartAt(P.Y - bar.Top) != m_barPress) return;
    switch (m_barPress) {
    case TScrollBarPart::StartArrow: SetTopIndex(m_topIndex - 1); return;
    case TScrollBarPart::EndArrow: SetTopIndex(m_topIndex + 1); return;
    case TScrollBarPart::StartPage: SetTopIndex(m_topIndex - VisibleCount()); return;
    case TScrollBarPart::EndPage: SetTopIndex(m_topIndex + VisibleCount()); return;
    default: return;
    }
}

void TCustomListBox::ScrollBarRepeat()
{
    if (m_barPress == TScrollBarPart::None || m_barPress == TScrollBarPart::Thumb) {
        EndScrollBarPress();
        return;
    }
    // Setting the timer again under the same identifier replaces the long first delay with the
    // short interval. The step uses the last point NativeMouseMove stored, since a timer message
    // brings no position along.
    SetTimer(Handle(), BarRepeatTimer, BarRepeatInterval);
    ScrollBarStep(m_barPoint);
}

void TCustomListBox::EndScrollBarPress()
{
    m_barHeld = false;
    m_barPress = TScrollBarPart::None;
    if (HandleAllocated()) KillTimer(Handle(), BarRepeatTimer);
}

// --- input -------------------------------------------------------------------------------------

void TCustomListBox::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CN_COMMAND: CNCommand(M); return;
    case WM_LBUTTONUP: MouseRelease(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

void TCustomListBox::CNCommand(TMessage& M)
{
    switch (TWMCommand(M).NotifyCode) {
    case LBN_SELCHANGE: Click(); return;
    case LBN_DBLCLK: DblClick(); return;
    default: return;
    }
}

void TCustomListBox::DefaultHandler(TMessage& M)
{
    // The LB_* messages are tried first, and one that is handled there goes no further.
    if (ListMessage(M)) return;
    switch (M.Msg) {
    case WM_MOUSEWHEEL: NativeWheel(M); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: NativeMouseDown(M); return;
    case WM_MOUSEMOVE: NativeMouseMove(M); return;
    case WM_TIMER: NativeTimer(M); return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: CaptureChanged(M); return;
    case WM_KEYDOWN: NativeKeyDown(M); return;
    case WM_CHAR: NativeChar(M); return;
    default: TWinControl::DefaultHandler(M); return;
    }
}

void TCustomListBox::NativeWheel(TMessage& M)
{
    // The list's own wheel behaviour: reached only when no OnMouseWheel up to the form took it.
    SetTopIndex(m_topIndex - TWMMouseWheel(M).WheelDelta / WHEEL_DELTA * WheelScrollLines());
    M.Result = 1;
}

void TCustomListBox::NativeMouseDown(TMessage& M)
{
    const TWMMouse mouse(M);
    // The scroll bar is asked first for a double click too, so the second of two quick presses on
    // an arrow steps again instead of being reported as a double click on an item.
    if (ScrollBarPress(mouse.Pos)) return;
    const Integer i = ItemAtPos(mouse.Pos, true);
    if (i < 0) return;
    if (M.Msg == WM_LBUTTONDBLCLK)
        NotifyParent(LBN_DBLCLK);
    else
        MouseDownOnItem(i, mouse.Shift(), mouse.Pos);
}

void TCustomListBox::NativeMouseMove(TMessage& M)
{
    // Dragging with the button down moves the selection of a single-selection list.
    const TWMMouse mouse(M);
    if (m_barHeld) {
        // The point is stored for the timer steps as well, and while the bar is held the movement
        // does not reach the items.
        m_barPoint = mouse.Pos;
        if (m_barPress == TScrollBarPart::Thumb)
            SetTopIndex(BarLayout().PositionAt(mouse.Pos.Y - ScrollBarRect().Top - m_thumbGrab));
        return;
    }
    // The capture test lets a drag select just when the press belongs to this list, not when the
    // pointer arrives with the button already down.
    if (!mouse.LeftDown() || GetCapture() != HandleIfAllocated() || m_multiSelect) return;
    const Integer i = ItemAtPos(mouse.Pos, true);
    if (i >= 0 && i != m_itemIndex) UserSelect(i, 0);
}

// The release of a press on the scroll bar ends it and goes no further: the bar is no part of the
// items, so no OnMouseUp hears of it (a drop-down list would take it for a choice).
void TCustomListBox::MouseRelease(TMessage& M)
{
    if (!m_barHeld) {
        TWinControl::Dispatch(M);
        return;
    }
    EndScrollBarPress();
    // The base class does not see this release, so the capture is given back here. The press is
    // ended beforehand, so the capture change that follows finds nothing held.
    SetMouseCapture(false);
}

void TCustomListBox::NativeTimer(TMessage& M)
{
    if (TWMTimer(M).TimerId == BarRepeatTimer)
        ScrollBarRepeat();
    else
        TWinControl::DefaultHandler(M);
}

// A cancel, or another window taking the mouse, ends a press on the scroll bar.
void TCustomListBox::CaptureChanged(TMessage& M)
{
    // WM_CANCELMODE is tested first because that message carries no capture window to compare. The
    // list receiving the capture itself does not end the press.
    if (M.Msg == WM_CANCELMODE || TWMCaptureChanged(M).NewCapture != HandleIfAllocated()) EndScrollBarPress();
    TWinControl::DefaultHandler(M);
}

void TCustomListBox::NativeKeyDown(TMessage& M)
{
    if (!KeyMoves(TWMKey(M).Key, KeyboardStateToShiftState())) TWinControl::DefaultHandler(M);
}

bool TCustomListBox::KeyMoves(Word Key, TShiftState Shift)
{
    // With no current item, Up and Down both select item 0. Paging keeps one row in common: from
    // item 0 with 6 rows, Page Down goes to 5 and then to 10. Results out of range are left to
    // UserSelect to clamp.
    const Integer cur = std::max(m_itemIndex, 0);
    switch (Key) {
    case VK_UP: UserSelect(m_itemIndex < 0 ? 0 : cur - 1, Shift); return true;
    case VK_DOWN: UserSelect(m_itemIndex < 0 ? 0 : cur + 1, Shift); return true;
    case VK_PRIOR: UserSelect(cur - VisibleCount() + 1, Shift); return true;
    case VK_NEXT: UserSelect(cur + VisibleCount() - 1, Shift); return true;
    case VK_HOME: UserSelect(0, Shift); return true;
    case VK_END: UserSelect(Count() - 1, Shift); return true;
    case VK_SPACE:
        // Space marks or unmarks the current item of a multiple-selection list.
        if (m_multiSelect && m_itemIndex >= 0) UserSelect(m_itemIndex, ssCtrl);
        return true;
    default: return false;
    }
}

void TCustomListBox::NativeChar(TMessage& M)
{
    const Char c = TWMChar(M).CharCode;
    // Control characters and the space are left out of the search.
    if (c > 32) TypeToSelect(c);
}

// --- painting -----------------------------------------------------------------------------------

void TCustomListBox::DrawItemText(TCanvas& Canvas, Integer Index, TRect Rect, TOwnerDrawState /*State*/)
{
    // The clear brush keeps the text from painting over the background DrawItem has already
    // filled.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(Rect.Left + 2, Rect.Top, m_items->Strings(Index));
}

void TCustomListBox::DrawItem(TCanvas& Canvas, Integer Index, TRect Rect, TOwnerDrawState State)
{
    Canvas.Brush()->SetStyle(bsSolid);
    // A disabled list keeps its selection visible, without the highlight colour.
    Canvas.Brush()->SetColor((State & odSelected) ? ((State & odDisabled) ? clBtnFace : clHighlight) : Color());
    // The colour is set after Assign, which would otherwise overwrite it with the font's own.
    Canvas.Font()->Assign(Font());
    Canvas.Font()->SetColor((State & odDisabled)       ? clGrayText
                                : (State & odSelected) ? clHighlightText
                                                       : Font()->Color());
    // The handler receives the canvas with brush and font ready but must fill the background
    // itself, as the fill below is skipped. An owner-draw style without a handler is painted as a
    // standard list.
    if (m_style != lbStandard && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Canvas.FillRect(Rect);
    DrawItemText(Canvas, Index, Rect, State);
}

void TCustomListBox::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(ClientRect());
    const TRect area = ItemsArea();
    const Integer saved = Canvas.SaveDC();
    // The last row may fit in part, and the clip keeps it off the border. It is lifted before the
    // scroll bar is drawn, because the bar lies outside the items' area.
    Canvas.IntersectClipRect(area);
    const bool focused = Focused();
    for (Integer i = m_topIndex; i < Count(); ++i) {
        const TRect r = ItemRect(i);
        if (r.Top >= area.Bottom) break;
        TOwnerDrawState state = 0;
        if (Selected(i)) state |= odSelected;
        if (!Enabled()) state |= odDisabled;
        if (focused && i == m_itemIndex) state |= odFocused;
        DrawItem(Canvas, i, r, state);
        if ((state & odFocused) && ShowFocusRect) Canvas.DrawFocusRect(r);
    }
    Canvas.RestoreDC(saved);
    if (HasScrollBar()) {
        const TRect bar = ScrollBarRect();
        Canvas.Brush()->SetColor(clScrollBar);
        Canvas.FillRect(bar);
        const Integer arrow = BarLayout().ArrowLength();
        TRect up = Rect(bar.Left, bar.Top, bar.Right, bar.Top + arrow);
        TRect down = Rect(bar.Left, bar.Bottom - arrow, bar.Right, bar.Bottom);
        DrawFrameControl(Canvas, up, DFC_SCROLL, DFCS_SCROLLUP | (Enabled() ? 0 : DFCS_INACTIVE));
        DrawFrameControl(Canvas, down, DFC_SCROLL, DFCS_SCROLLDOWN | (Enabled() ? 0 : DFCS_INACTIVE));
        TRect t = ThumbRect();
        if (!IsRectEmpty(t)) DrawEdge(Canvas, t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (m_borderStyle == bsSingle) {
        TRect r = ClientRect();
        DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT);
    }
}

// --- TCheckListBox -------------------------------------------------------------------------------------

namespace {
constexpr Integer CheckWidth = 13;
}

void TCheckListBox::ItemInserted(Integer Index)
{
    // The new item starts unchecked and enabled. The states are kept apart from the marks, so each
    // override here must apply the same change to both, or boxes would end up beside the wrong
    // items.
    m_checks.insert(m_checks.begin() + std::clamp(Index, 0, Integer(m_checks.size())), TCheckItem{});
    TCustomListBox::ItemInserted(Index);
}

void TCheckListBox::ItemDeleted(Integer Index)
{
    if (Index >= 0 && Index < Integer(m_checks.size())) m_checks.erase(m_checks.begin() + Index);
    TCustomListBox::ItemDeleted(Index);
}

void TCheckListBox::ItemsCleared()
{
    m_checks.clear();
    TCustomListBox::ItemsCleared();
}

void TCheckListBox::ItemsChanged()
{
    m_checks.resize(std::size_t(Count()));
    TCustomListBox::ItemsChanged();
}

void TCheckListBox::ItemsReordered(const std::vector<Integer>& Order)
{
    Permute(m_checks, Order);
    TCustomListBox::ItemsReordered(Order);
}

TCheckBoxState TCheckListBox::State(Integer Index) const
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    return Index < Integer(m_checks.size()) ? m_checks[std::size_t(Index)].State : cbUnchecked;
}

void TCheckListBox::SetState(Integer Index, TCheckBoxState Value)
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    m_checks.resize(std::size_t(Count()));
    m_checks[std::size_t(Index)].State = Value;
    Invalidate();
}

bool TCheckListBox::ItemEnabled(Integer Index) const
{
    // An index without a stored state counts as enabled and raises no error, unlike in State.
    return Index >= 0 && Index < Integer(m_checks.size()) ? m_checks[std::size_t(Index)].Enabled : true;
}

void TCheckListBox::SetItemEnabled(Integer Index, bool Value)
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    m_checks.resize(std::size_t(Count()));
    m_checks[std::size_t(Index)].Enabled = Value;
    Invalidate();
}

void TCheckListBox::Toggle(Integer Index)
{
    // An index of -1, as Space gives when no item is current, ends here, and so does a disabled
    // item.
    if (Index < 0 || Index >= Count() || !ItemEnabled(Index)) return;
    TCheckBoxState next = cbUnchecked;
    switch (State(Index)) {
    case cbUnchecked: next = cbChecked; break;
    // With AllowGrayed the cycle is unchecked, checked, grayed, unchecked. A box the program has
    // set to grayed goes to unchecked even without AllowGrayed.
    case cbChecked: next = AllowGrayed ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
    }
    SetState(Index, next);
    // Only a toggle raises the event; SetState called by the program does not. It comes last, so
    // the handler reads the new state.
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::MouseDownOnItem(Integer Index, TShiftState Shift, TPoint P)
{
    const TFreeWatch watch(*this);  // OnClick, told of the new selection, may free it
    TCustomListBox::MouseDownOnItem(Index, Shift, P);
    // The box takes the first 15 pixels of the row: a margin of 1, its width of 13 and 1 more. If
    // the handler has removed the item meanwhile, the range check in Toggle catches an index past
    // the end.
    if (!watch.Freed() && P.X < ItemRect(Index).Left + CheckWidth + 2) Toggle(Index);
}

void TCheckListBox::DefaultHandler(TMessage& M)
{
    // Space toggles the current item's box.
    if (M.Msg == WM_CHAR && TWMChar(M).CharCode == u' ') {
        Toggle(ItemIndex());
        return;
    }
    TCustomListBox::DefaultHandler(M);
}

void TCheckListBox::DrawItemText(TCanvas& Canvas, Integer Index, TRect Rect, TOwnerDrawState State)
{
    const Integer top = Rect.Top + (Rect.Height() - CheckWidth) / 2;
    // The qualified name is needed because the parameter Rect hides the function of that name.
    TRect box = gw::Rect(Rect.Left + 1, top, Rect.Left + 1 + CheckWidth, top + CheckWidth);
    Cardinal flags = DFCS_BUTTONCHECK;
    const TCheckBoxState s = this->State(Index);
    if (s == cbChecked)
        flags |= DFCS_CHECKED;
    else if (s == cbGrayed)
        flags |= DFCS_CHECKED | DFCS_INACTIVE;
    if (!ItemEnabled(Index) || !Enabled()) flags |= DFCS_INACTIVE;
    // The box keeps the window colour behind it, as the platform draws it.
    Canvas.Brush()->SetColor(Color());
    // The strip is 16 pixels wide, and the text rectangle below starts where it ends. It is filled
    // before the box is drawn, as it would otherwise cover it.
    Canvas.FillRect(gw::Rect(Rect.Left, Rect.Top, Rect.Left + CheckWidth + 3, Rect.Bottom));
    DrawFrameControl(Canvas, box, DFC_BUTTON, flags);
    // A disabled list already has gray text from DrawItem; this adds the case of a single disabled
    // item in an enabled list.
    if (!ItemEnabled(Index)) Canvas.Font()->SetColor(clGrayText);
    TRect text = Rect;
    text.Left += CheckWidth + 3;
    TCustomListBox::DrawItemText(Canvas, Index, text, State);
}

}  // namespace gw
