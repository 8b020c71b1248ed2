// A picture of the track bar, memo, multi-column and grid pop-ups open side by side, for a person
// to look at, with a few of its pixels checked.
#include "dropdown/ext_grid_drop_down.h"
#include "dropdown/ext_memo_drop_down.h"
#include "dropdown/ext_multi_column_drop_down.h"
#include "dropdown/ext_track_bar_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <cairo.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Serves the multi-column and the grid drop-down alike, since both offer the same Columns, Items,
// EndUpdate and SetItemIndex. Their pop-ups then hold equal rows, and the checks below can expect
// the same row in both.
template <class TDrop>
void FillColumns(TDrop& Drop)
{
    const char16_t* names[][2] = {{u"Modbus", u"502"}, {u"BACnet", u"47808"}, {u"KNX", u"3671"},
                                  {u"MQTT", u"1883"},  {u"SNMP", u"161"},     {u"CANopen", u"-"}};
    for (const char16_t* header : {u"Protocol", u"Port"}) {
        auto* c = Drop.Columns()->Add();
        c->Header = header;
        c->Width = 90;
    }
    for (const auto& row : names) {
        auto* item = Drop.Items()->Add();
        item->Text()->Add(row[0]);
        item->Text()->Add(row[1]);
    }
    Drop.EndUpdate();
    // Items count from 0, so this picks KNX. The grids count the header as row 0, which makes it
    // row 3 in the checks.
    Drop.SetItemIndex(2);
}

TEST(DropDownGallery, TheFourPopUpsOpenSideBySide)
{
    THarness h;
    TForm* form = new TForm(Application);
    // Declared after the harness, so it runs first on the way out, also when an assertion leaves
    // early: the form is deleted while the harness still stands.
    const TScopeExit free([form] { delete form; });
    form->SetBounds(0, 0, 1000, 320);
    auto* track = new TExtTrackBarDropDown(form);
    auto* memo = new TExtMemoDropDown(form);
    auto* multi = new TExtMultiColumnDropDown(form);
    auto* grid = new TCustomExtGridDropDown(form);
    const std::vector<TExtCustomDropDown*> drops{track, memo, multi, grid};
    for (std::size_t i = 0; i < drops.size(); ++i) {
        drops[i]->SetParent(form);
        // Left edges at 10, 255, 500 and 745: the last edit ends at 945, inside the 1000-wide form
        // and picture.
        drops[i]->SetBounds(10 + Integer(i) * 245, 10, 200, 21);
    }
    track->SetPosition(6);
    memo->SetEditorEnabled(false);
    TStringList lines;
    for (const char16_t* s : {u"Gateway notes", u"second line", u"third line"}) lines.Add(s);
    memo->SetMemoText(&lines);
    FillColumns(*multi);
    // Without a second colour the header fill is plain, so a single pixel can stand for it.
    multi->HeaderColorTo = clNone;
    multi->HeaderColor = TColor(0x80FFFF);
    FillColumns(*grid);
    form->Show();
    h.ProcessMessages();
    for (TExtCustomDropDown* d : drops) {
        d->SetFocus();
        h.Press(VK_F4);
        // Each stays open while the next one opens.
        d->DropDownForm()->BlockActivate = true;
    }
    h.ProcessMessages();
    const auto path = picturePath("dropdown_gallery_grids.png");
    h.Display().SaveScreenToPng(Rect(0, 0, 1000, 320), String(path.u16string()));
    ASSERT_TRUE(std::filesystem::exists(path));
    TSurfaceRef screen = h.Display().ComposeScreen(Rect(0, 0, 1000, 320));
    // Cairo keeps a 32-bit pixel as blue, green, red on a little-endian machine, while TColor has
    // red lowest. Bytes 80 FF FF thus give 0x80FFFF, the header colour set above. The flush has to
    // come before the direct read of the surface's memory.
    auto pixel = [&](TPoint P) {
        cairo_surface_flush(screen.get());
        const uint8_t* p =
            cairo_image_surface_get_data(screen.get()) + P.Y * cairo_image_surface_get_stride(screen.get()) + P.X * 4;
        return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
    };
    for (TCustomGrid* g : {static_cast<TCustomGrid*>(multi->List()), static_cast<TCustomGrid*>(grid->GetGrid())})
        EXPECT_EQ(g->LeftCol(), 0) << "the first column shows";
    for (TExtCustomDropDown* d : drops) EXPECT_TRUE(d->DroppedDown()) << StringToUtf8(d->ClassName());
    EXPECT_EQ(memo->TCustomMaskEdit::Text(), u"Gateway notes...");
    const TRect header = multi->List()->GetCellRect(0, 0);
    EXPECT_EQ(pixel(multi->List()->ClientToScreen({header.Left + 4, header.Top + 3})), TColor(0x80FFFF))
        << "a plain header fill";
    // Column 1 of row 3 is the port of KNX. Only a colour other than white is asked for, so the
    // check does not depend on the exact selection colour.
    const TRect chosen = multi->List()->GetCellRect(1, 3);
    EXPECT_NE(pixel(multi->List()->ClientToScreen({chosen.Right - 4, chosen.Top + 3})), clWhite)
        << "the chosen row is drawn selected";
    EXPECT_EQ(grid->GetGrid()->Row(), 3);
    for (TExtCustomDropDown* d : drops) d->DropDownForm()->BlockActivate = false;
}

}  // namespace
}  // namespace gw::test
