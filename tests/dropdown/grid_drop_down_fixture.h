// A grid drop-down on a shown form, with helpers that fill its columns and items, driven through
// the headless harness.
#pragma once

#include "dropdown/ext_grid_drop_down.h"
#include "tests/dropdown/pop_up_fixture.h"

namespace gw::test {

class TTestGridDropDown : public TCustomExtGridDropDown {
public:
    using TCustomExtGridDropDown::AdjustDropDownHeight;
    using TCustomExtGridDropDown::FOldText;
    using TCustomExtGridDropDown::TCustomExtGridDropDown;
    // The hooks no grid event reaches (a descendant or the program calls them).
    using TCustomExtGridDropDown::DoGridCanSort;
    using TCustomExtGridDropDown::DoGridClickSort;
    using TCustomExtGridDropDown::DoGridColumnMoving;
    using TCustomExtGridDropDown::DoGridCustomCompare;
    using TCustomExtGridDropDown::DoGridRawCompare;
    using TCustomExtGridDropDown::DoGridRowMoving;
    using TCustomExtGridDropDown::DoGridSpinClick;
};

using TRowTexts = std::vector<std::vector<String>>;

// Columns as wide as given, then one item per row of texts; the lookup list rebuilt.
inline void Fill(TCustomExtGridDropDown& Drop, std::vector<Integer> Widths, const TRowTexts& Rows)
{
    Drop.Columns()->Clear();
    for (std::size_t i = 0; i < Widths.size(); ++i) {
        auto* c = Drop.Columns()->Add();
        c->Width = Widths[i];
        c->Header = u"H" + String(1, char16_t(u'0' + i));
    }
    Drop.BeginUpdate();
    Drop.Items()->Clear();
    for (const auto& texts : Rows) {
        auto* item = Drop.Items()->Add();
        for (const String& t : texts) item->Text()->Add(t);
    }
    Drop.EndUpdate();
}

inline TRowTexts Column0(std::initializer_list<const char16_t*> Texts)
{
    TRowTexts rows;
    for (const char16_t* t : Texts) rows.push_back({t});
    return rows;
}

class GridDropDownTest : public PopUpTest<TTestGridDropDown> {
protected:
    TCustomExtGridDropDown::TExtColGrid& Grid() const { return *dd->GetGrid(); }
    // Column 0 of the rows below the header, top to bottom.
    std::vector<String> ShownRows() const
    {
        std::vector<String> shown;
        for (Integer r = Grid().FixedRows(); r < Grid().RowCount(); ++r) shown.push_back(Grid().Cells(0, r));
        return shown;
    }
    // Banana, Apple, Cherry and Mango with Banana chosen, open and sorted by a click on the header.
    void OpenSortedByHeader()
    {
        Fill(*dd, {80}, Column0({u"Banana", u"Apple", u"Cherry", u"Mango"}));
        dd->Sorting = gsSingleColumn;
        dd->SetItemIndex(0);
        h.Press(VK_F4);
        ASSERT_TRUE(dd->DropDownForm()->Visible());
        h.Click(&Grid(), CellPoint(0, 0));
        ASSERT_EQ(Grid().Cells(0, 1), u"Apple") << "sorted by the header click";
    }
    // The first row whose column 0 shows Text (-1: none).
    Integer RowShowing(const String& Text) const
    {
        for (Integer r = Grid().FixedRows(); r < Grid().RowCount(); ++r)
            if (Grid().Cells(0, r) == Text) return r;
        return -1;
    }
    // The centre of a grid cell, in the grid's client coordinates.
    TPoint CellPoint(Integer ACol, Integer ARow) const
    {
        const TRect r = Grid().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

}  // namespace gw::test
