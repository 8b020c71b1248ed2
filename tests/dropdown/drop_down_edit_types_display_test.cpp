// A money drop-down edit on the GTK back end of a private Xvfb, typed into with xdotool: the
// amount is grouped as it is typed and takes its decimals when Tab moves the focus on.
#include "tests/dropdown/drop_down_edit_type_fixture.h"
#include "tests/platform/backends/gtk_session.h"

namespace gw::test {
namespace {

TEST(DropDownEditTypesOnTheGtkBackEnd, MoneyIsGroupedAsTypedAndCompletedOnTab)
{
    if (!TGtkSession::ToolsAvailable())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    KeepFormatSettings keep;
    UseLocale(English);
    TGtkSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    auto* form = new TForm(Application);
    form->SetCaption(u"Money owner");
    form->SetBounds(100, 100, 400, 200);
    auto* dd = new TTypedDropDown(form);
    dd->SetParent(form);
    dd->SetBounds(20, 30, 200, 21);
    dd->SetEditType(etMoney);
    dd->SetPrecision(2);
    dd->SetTextDirect(u"");
    auto* other = new TListBox(form);
    other->SetParent(form);
    other->SetBounds(20, 80, 120, 60);
    form->Show();
    dd->SetFocus();
    session.Settle();
    ASSERT_TRUE(session.Until([&] { return GetFocus() == dd->Handle(); }));

    session.Xdotool({"type", "--delay", "50", "1234"});
    EXPECT_TRUE(session.Until([&] { return dd->Text() == u"1,234"; })) << Utf8(dd->Text());
    EXPECT_EQ(dd->SelStart(), 5) << "the caret stays at the end";
    session.Xdotool({"key", "Tab"});
    EXPECT_TRUE(session.Until([&] { return GetFocus() == other->Handle(); })) << "Tab moved the focus on";
    EXPECT_EQ(Utf8(dd->Text()), "1,234.00");
    delete form;
}

}  // namespace
}  // namespace gw::test
