// The registry through which dropdown/ lends the grid its drop-down editors, by editor type.
#include "grid/interaction/drop_down_editors.h"

#include "grid/model/ext_string_grid.h"
#include "platform/runtime/scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

// Ordinals of the grid's editor types (the cell store names them): the memo and the grid
// drop-downs, and the plain text editor, which no drop-down serves.
const TEditorType MemoDropDown = static_cast<TEditorType>(31);
const TEditorType GridDropDown = static_cast<TEditorType>(35);
const TEditorType Normal = static_cast<TEditorType>(0);

TEST(DropDownEditors, TheFactoryOfATypeIsFoundAndALaterOneReplacesIt)
{
    TExtStringGrid owner(nullptr);
    TExtStringGrid* grid = &owner;
    // The program's own factories come back afterwards: other tests open these editors.
    const auto kept = [](TEditorType T) { return FindDropDownEditor(T) ? *FindDropDownEditor(T) : nullptr; };
    const TScopeExit restore([memo = kept(MemoDropDown), list = kept(GridDropDown)] {
        RegisterDropDownEditor(MemoDropDown, memo);
        RegisterDropDownEditor(GridDropDown, list);
    });
    std::vector<std::string> made;
    RegisterDropDownEditor(MemoDropDown, [&](TExtStringGrid&) {
        made.push_back("memo");
        return nullptr;
    });
    RegisterDropDownEditor(GridDropDown, [&](TExtStringGrid&) {
        made.push_back("grid");
        return nullptr;
    });
    ASSERT_NE(FindDropDownEditor(MemoDropDown), nullptr);
    (*FindDropDownEditor(MemoDropDown))(*grid);
    (*FindDropDownEditor(GridDropDown))(*grid);
    EXPECT_EQ(made, (std::vector<std::string>{"memo", "grid"})) << "each type its own factory";

    RegisterDropDownEditor(MemoDropDown, [&](TExtStringGrid&) {
        made.push_back("memo, again");
        return nullptr;
    });
    (*FindDropDownEditor(MemoDropDown))(*grid);
    EXPECT_EQ(made.back(), "memo, again");
}

TEST(DropDownEditors, ATypeWithoutAFactoryHasNone)
{
    EXPECT_EQ(FindDropDownEditor(Normal), nullptr);
    EXPECT_EQ(FindDropDownEditor(static_cast<TEditorType>(39)), nullptr) << "the type after the drop-downs";
    RegisterDropDownEditor(Normal, nullptr);
    EXPECT_EQ(FindDropDownEditor(Normal), nullptr) << "an empty factory is none";
}

}  // namespace
}  // namespace gw
