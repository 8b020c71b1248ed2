// The print preview drawn by a paint box of a test form (a fixture, not a window of the program):
// the page scaled into the box on the form's own window, its second page when asked, and a
// picture of the form for a person to look at.
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// A box that paints the grid's print preview over its whole area.
class TPreviewBox : public TGraphicControl {
public:
    TPreviewBox(TComponent* AOwner, TExtStringGrid& Grid) : TGraphicControl(AOwner), m_grid(Grid) {}
    Integer Painted = 0;

protected:
    void Paint() override
    {
        ++Painted;
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect{0, 0, Width(), Height()});
        m_grid.PrintPreview(*Canvas(), TRect{0, 0, Width(), Height()});
    }

private:
    TExtStringGrid& m_grid;
};

class PrintPreviewForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 460, 620);
        grid = new TExtStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 40, 40);
        grid->SetVisible(false);
        grid->SetColCount(4);
        grid->SetRowCount(80);
        for (Integer c = 0; c < 4; ++c) grid->SetCells(c, 0, u"Column " + Utf8ToString(std::to_string(c)));
        for (Integer r = 1; r < 80; ++r)
            for (Integer c = 0; c < 4; ++c)
                grid->SetCells(c, r, Utf8ToString("Cell " + std::to_string(c) + "," + std::to_string(r)));
        TPrintSettings& ps = *grid->PrintSettings();
        ps.TitleText = u"Preview";
        ps.Title = ppTopCenter;
        ps.PageNr = ppBottomCenter;
        ps.RepeatFixedRows = true;
        grid->OnPrintPage = [this](TObject*, TCanvas*, Integer Page, Integer X, Integer Y) {
            pages.push_back(std::to_string(Page) + " " + std::to_string(X) + "x" + std::to_string(Y));
        };
        box = new TPreviewBox(form, *grid);
        box->SetParent(form);
        box->SetBounds(20, 20, 420, 580);
        form->Show();
    }
    void TearDown() override { delete form; }

    THarness h;
    TForm* form = nullptr;
    TExtStringGrid* grid = nullptr;
    TPreviewBox* box = nullptr;
    std::vector<std::string> pages;
};

TEST_F(PrintPreviewForm, ThePaintBoxShowsTheChosenPageScaledIntoItself)
{
    h.ProcessMessages();
    ASSERT_GT(box->Painted, 0);
    // 420 x 580 screen pixels are 1111 x 1535 tenths of a millimetre at 96 dpi.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), "1 1111x-1535");
    EXPECT_GT(grid->PrintNrOfPages(), 1);
    h.SavePng(form, Utf8ToString(picturePath("grid_print_preview_page1.png").string()));

    pages.clear();
    grid->SetPreviewPage(2);
    box->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(pages, std::vector<std::string>{"2 1111x-1535"});
    EXPECT_FALSE(grid->IsPrintPreview());
    h.SavePng(form, Utf8ToString(picturePath("grid_print_preview_page2.png").string()));
}

}  // namespace
}  // namespace gw::test
