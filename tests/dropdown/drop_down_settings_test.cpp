// The drop-down's settings: the pop-up's size from them, the label in its fifteen places, copying
// from another drop-down, the version, the arrow's settings, and the free-text value with the
// keys, characters and clipboard operations around it.
#include "tests/dropdown/drop_down_fixture.h"

#include "platform/ui/clipboard.h"

namespace gw::test {
namespace {

// A size of 0 means that the pop-up works out that dimension itself; any other value is taken as
// set. The minimum of 80 by 50 applies to both.
TEST_F(DropDownTest, ThePopUpIsAsLargeAsItsPartsOrItsSettingsAndNeverBelow80By50)
{
    struct Case {
        const char* Name;
        Integer DropWidth, DropHeight, BorderWidth;
        bool Header, Footer, Control;
        TSize Expected;
    };
    // The first height is two bars of 22, the list's 80 and the 1-pixel frame above and below:
    // 126. The width is the list's 150 with nothing added for the frame. With neither bars nor a
    // list, a 1-pixel frame would give a height of 2, which is raised to 50. In the last case 40
    // is raised to 80, while the height stays at 80 + 2 = 82.
    const Case cases[] = {
        {"the control's width; bars, control and frame high", 0, 0, 1, true, true, true, {150, 22 + 22 + 80 + 2}},
        {"no control: the edit's width", 0, 0, 1, false, false, false, {200, 50}},
        {"the frame alone is raised to the minimum", 0, 0, 1, false, false, false, {200, 50}},
        {"a wider frame counts twice", 0, 0, 3, false, false, true, {150, 80 + 6}},
        {"one bar", 0, 0, 1, true, false, true, {150, 22 + 80 + 2}},
        {"set sizes win", 220, 300, 1, true, true, true, {220, 300}},
        {"a set width below the minimum is raised", 40, 0, 1, false, false, true, {80, 82}},
    };
    for (const Case& k : cases) {
        // A new drop-down for each case, so that neither settings nor an earlier pop-up's size
        // carry over.
        auto* d = new TListDropDown(form, h.Log);
        d->SetParent(form);
        d->SetBounds(20, 80, 200, 21);
        d->SetDropDownWidth(k.DropWidth);
        d->SetDropDownHeight(k.DropHeight);
        d->DropDownBorderWidth = k.BorderWidth;
        d->DropDownHeader()->SetVisible(k.Header);
        d->DropDownFooter()->SetVisible(k.Footer);
        // Without an alignment the list keeps the bounds given next, which the expected sizes are
        // built on.
        d->List->SetAlign(alNone);
        d->List->SetBounds(0, 0, 150, 80);
        d->List->SetVisible(k.Control);
        d->ShowDropDown();
        const TRect r = d->DropDownForm()->BoundsRect();
        EXPECT_EQ((TSize{r.Width(), r.Height()}), k.Expected) << k.Name;
        // The pop-up is closed before its drop-down is deleted.
        d->HideDropDown(true);
        delete d;
    }
}

TEST_F(DropDownTest, TheLabelTakesItsFifteenPlacesHalvingTowardZero)
{
    dd->SetBounds(100, 80, 200, 21);
    dd->SetLabelMargin(4);
    dd->SetLabelCaption(u"&Name");
    TLabel* label = dd->EditLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form);
    EXPECT_EQ(label->FocusControl(), dd);
    // Otherwise the label would fit itself to its caption and lose the sizes the cases give it.
    label->SetAutoSize(false);
    // The caption's width as drawn without the prefix mark: the left places measure it, the
    // others the label's own width.
    TCanvas measure;
    measure.SetFont(label->Font());
    TRect calc = Rect(0, 0, 1000, 255);
    // DT_CALCRECT measures into calc without drawing, and the ampersand is not counted, as it is a
    // prefix mark.
    measure.DrawText(u"&Name", calc, DT_CALCRECT | DT_HIDEPREFIX);
    const Integer w = calc.Width();
    ASSERT_GT(w, 0);
    struct Case {
        TLabelPosition Position;
        Integer LabelWidth, LabelHeight;
        Integer Top, Left;
        bool MinusCaption;  // Left - the caption's width
    };
    // The edit covers 100 to 300 across and 80 to 101 down, and the margin is 4. A label of 150 by
    // 13 therefore goes above at 80 - 4 - 13 = 63, below at 101 + 4 = 105, to the right at 304,
    // and centred at 80 + (21 - 13) / 2 = 84 or 100 + (200 - 150) / 2 = 125. With 251 by 32, (21 -
    // 32) / 2 is -5, giving 75 where rounding down would give 74, and (200 - 251) / 2 is -25,
    // giving 75 again.
    const Case cases[] = {
        {lpLeftTop, 150, 13, 80, 96, true},
        {lpLeftCenter, 150, 13, 84, 96, true},
        {lpLeftBottom, 150, 13, 88, 96, true},
        {lpTopLeft, 150, 13, 63, 100, false},
        {lpBottomLeft, 150, 13, 105, 100, false},
        {lpLeftTopLeft, 150, 13, 80, 96, false},
        {lpLeftCenterLeft, 150, 13, 84, 96, false},
        {lpLeftBottomLeft, 150, 13, 88, 96, false},
        {lpTopCenter, 150, 13, 63, 125, false},
        {lpBottomCenter, 150, 13, 105, 125, false},
        {lpRightTop, 150, 13, 80, 304, false},
        {lpRightCenter, 150, 13, 84, 304, false},
        {lpRighBottom, 150, 13, 88, 304, false},
        {lpTopRight, 150, 13, 63, 150, false},
        {lpBottomRight, 150, 13, 105, 150, false},
        // A label higher and wider than the edit: halves of negative numbers round toward zero.
        {lpLeftCenter, 251, 32, 75, 96, true},
        {lpLeftCenterLeft, 251, 32, 75, 96, false},
        {lpRightCenter, 251, 32, 75, 304, false},
        {lpLeftBottom, 251, 32, 69, 96, true},
        {lpTopCenter, 251, 32, 44, 75, false},
        {lpBottomCenter, 251, 32, 105, 75, false},
        {lpTopRight, 251, 32, 44, 49, false},
        {lpBottomRight, 251, 32, 105, 49, false},
    };
    for (const Case& k : cases) {
        // Moves the label to 0,0 first, so the position has to be worked out anew. Neighbouring
        // cases never share a position, so each call below is a real change.
        label->SetBounds(0, 0, k.LabelWidth, k.LabelHeight);
        dd->SetLabelPosition(k.Position);
        EXPECT_EQ(label->BoundsRect(), Bounds(k.Left - (k.MinusCaption ? w : 0), k.Top, k.LabelWidth, k.LabelHeight))
            << int(k.Position) << " with a label " << k.LabelWidth << " x " << k.LabelHeight;
    }
    dd->SetLabelPosition(lpTopLeft);
    dd->SetLeft(130);
    EXPECT_EQ(label->Left(), 130) << "it follows the edit";
    dd->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    dd->SetVisible(true);
    EXPECT_TRUE(label->Visible());
    Integer clicks = 0;
    // Counts a click only if the sender is the drop-down; the label itself as sender would leave
    // the count at 0.
    dd->OnLabelClick = [&](TObject* Sender) { clicks += Sender == dd; };
    h.Click(label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DropDownTest, AssignCopiesEveryDropDownSettingButNotTheText)
{
    auto* source = new TListDropDown(form, h.Log);
    source->SetText(u"not copied");
    source->DropDownColor = TColor(0x010203);
    source->DropDownBorderColor = TColor(0x040506);
    source->DropDownBorderWidth = 3;
    source->DropDownShadow = false;
    source->DropDownSizeable = false;
    source->DropPosition = dpUp;
    source->DropDownEnabled = true;
    source->SetDropDownWidth(333);
    source->SetDropDownHeight(222);
    source->SetDropDownButtonWidth(25);
    source->SetDropDownButtonHint(u"Open");
    source->SetDropDownButtonCaption(u"...");
    source->SetEditorEnabled(false);
    source->FFlat = true;
    source->SelectionColor = TColor(0x0A0B0C);
    source->SetSelectionColorStyle(scWindows7);
    source->DropDownHeader()->Caption = u"Head";
    source->DropDownFooter()->SizeGrip = false;
    source->ButtonAppearance()->SetColors(TExtButtonColor::ColorHot, TColor(0x123456));
    TCustomImageList images(form);
    source->SetImages(&images);

    dd->SetText(u"mine");
    dd->Assign(source);
    EXPECT_EQ(dd->Text(), u"mine");
    EXPECT_EQ(dd->DropDownColor, TColor(0x010203));
    EXPECT_EQ(dd->DropDownBorderColor, TColor(0x040506));
    EXPECT_EQ(dd->DropDownBorderWidth, 3);
    EXPECT_FALSE(dd->DropDownShadow);
    EXPECT_FALSE(dd->DropDownSizeable);
    EXPECT_EQ(dd->DropPosition, dpUp);
    EXPECT_TRUE(dd->DropDownEnabled);
    EXPECT_EQ(dd->DropDownWidth(), 333);
    EXPECT_EQ(dd->DropDownHeight(), 222);
    EXPECT_EQ(dd->DropDownButtonWidth(), 25);
    // The copied width and hint must also reach the live arrow button. ShowHint was never set on
    // the source, so it has to follow from the hint.
    EXPECT_EQ(dd->Button()->Width(), 25);
    EXPECT_EQ(dd->Button()->Hint, u"Open");
    EXPECT_TRUE(dd->Button()->ShowHint());
    EXPECT_EQ(dd->GetDropDownButtonCaption(), u"...");
    EXPECT_FALSE(dd->EditorEnabled());
    EXPECT_TRUE(dd->FFlat);
    EXPECT_EQ(dd->SelectionColorStyle(), scWindows7);
    // The test never sets this colour itself; on the source it set only SelectionColor and then
    // the style.
    EXPECT_EQ(dd->SelectionColorTo, TColor(0xFCDBC1));
    EXPECT_EQ(dd->DropDownHeader()->Caption, u"Head");
    EXPECT_FALSE(dd->DropDownFooter()->SizeGrip);
    EXPECT_EQ(dd->ButtonAppearance()->Colors(TExtButtonColor::ColorHot), TColor(0x123456));
    // The same list is shared by pointer, not copied.
    EXPECT_EQ(dd->Images(), &images);

    auto* untouched = new TListDropDown(form, h.Log);
    TFont font;
    untouched->Assign(&font);
    EXPECT_EQ(untouched->DropDownColor, TColor(0xF3E5DA)) << "anything but a drop-down changes nothing";
    EXPECT_EQ(untouched->DropDownButtonWidth(), 17);
    // The image list is a local variable and ends with this test, while both drop-downs live on,
    // so neither may keep pointing to it.
    source->SetImages(nullptr);
    dd->SetImages(nullptr);
}

TEST_F(DropDownTest, TheVersionReadsFromTheFourBytesAndIgnoresWrites)
{
    EXPECT_EQ(dd->Version(), u"1.2.1.4");
    dd->SetVersion(u"9.9.9.9");
    EXPECT_EQ(dd->Version(), u"1.2.1.4");
}

TEST_F(DropDownTest, TypedTextMarksTheValueModifiedAndReportsItsChanges)
{
    Integer changes = 0, enters = 0;
    dd->OnChange = [&](TObject*) { ++changes; };
    dd->OnKeyPress = [&](TObject*, Char& Key) { enters += Key == VK_RETURN; };
    dd->SetText(u"Beta");
    // Setting the text may itself report a change, so counting starts after it.
    changes = 0;
    dd->SelectAll();
    h.Type(u"G");
    EXPECT_EQ(dd->Text(), u"G");
    EXPECT_EQ(changes, 1) << "typing over the whole value is one change";
    EXPECT_TRUE(dd->Modified());
    EXPECT_TRUE(dd->GetIsModified());
    h.Type(u"o");
    EXPECT_EQ(changes, 2);
    h.Press(VK_RETURN);
    EXPECT_EQ(enters, 1) << "Enter fires one key press and types nothing";
    h.Press(VK_RETURN, ssCtrl);
    // Neither Enter nor Ctrl+Enter has added a character, and the count of 3 further down shows
    // that neither reported a change.
    EXPECT_EQ(dd->Text(), u"Go");
    dd->SelectAll();
    h.Press(VK_BACK);
    EXPECT_EQ(dd->Text(), u"");
    EXPECT_EQ(changes, 3) << "emptying by Backspace is reported";

    dd->SetText(u"kept");
    // Setting the text in code clears the mark that typing left, so the read-only check starts
    // from an unmodified value.
    EXPECT_FALSE(dd->Modified());
    dd->SetReadOnly(true);
    h.Type(u"z");
    EXPECT_EQ(dd->Text(), u"kept");
    EXPECT_FALSE(dd->GetIsModified()) << "a read-only edit is never modified";
}

TEST_F(DropDownTest, EscapeInTheClosedEditSelectsTheValueAndUndoesModified)
{
    dd->SetText(u"Beta");
    // Puts the caret behind the last letter, so that the typed x gives five characters, all of
    // which Escape must select.
    dd->SetSelStart(4);
    h.Type(u"x");
    EXPECT_TRUE(dd->Modified());
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(dd->Modified());
    EXPECT_FALSE(dd->GetIsModified());
    EXPECT_EQ(dd->SelStart(), 0);
    EXPECT_EQ(dd->SelLength(), 5);
    EXPECT_EQ(dd->Text(), u"Betax") << "the text stays; only a cancelled pop-up restores it";
}

TEST_F(DropDownTest, ClipboardEventsSeeTheValueAndMayRefuse)
{
    std::vector<std::string> seen;
    bool allow = true;
    auto record = [&](const char* What) {
        // What is captured by value because it is a parameter of record and gone once record
        // returns. The list and the flag are captured by reference, so changing allow later
        // affects all three handlers.
        return [&, What](TObject*, const String& Value, bool& Allow) {
            seen.push_back(std::string(What) + " " + Utf8(Value));
            Allow = allow;
        };
    };
    dd->OnClipboardCopy = record("copy");
    dd->OnClipboardCut = record("cut");
    dd->OnClipboardPaste = record("paste");
    dd->SetText(u"Alphabet");
    // Selects the three characters from position 5 of "Alphabet", which are "bet"; cutting them
    // leaves "Alpha".
    dd->SetSelStart(5);
    dd->SetSelLength(3);
    dd->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), u"bet");
    dd->CutToClipboard();
    EXPECT_EQ(dd->Text(), u"Alpha");
    EXPECT_EQ(seen, (std::vector<std::string>{"copy bet", "cut bet"})) << "a cut is no copy";

    Clipboard()->SetAsText(u"XY");
    dd->SetSelStart(1);
    dd->SetSelLength(2);
    dd->PasteFromClipboard();
    // The paste event gets the whole resulting value, not just the clipboard's text as copy and
    // cut do: "lp" in "Alpha" is replaced by "XY".
    EXPECT_EQ(seen.back(), "paste AXYha") << "the value as it would read";
    EXPECT_EQ(dd->Text(), u"AXYha");
    EXPECT_EQ(dd->SelStart(), 1) << "the pasted text stays selected where it replaced a selection";
    EXPECT_EQ(dd->SelLength(), 2);
    EXPECT_TRUE(dd->GetIsModified());
    dd->SetSelStart(5);
    dd->SetSelLength(0);
    dd->PasteFromClipboard();
    EXPECT_EQ(dd->Text(), u"AXYhaXY");
    EXPECT_EQ(dd->SelStart(), 7) << "the caret behind the pasted text";

    allow = false;
    dd->PasteFromClipboard();
    dd->SetSelStart(0);
    dd->SetSelLength(2);
    dd->CutToClipboard();
    EXPECT_EQ(dd->Text(), u"AXYhaXY") << "refused paste and cut change nothing";
    // A refused cut must not reach the clipboard either, which would then hold "AX".
    EXPECT_EQ(Clipboard()->AsText(), u"XY");
    allow = true;
    dd->SetMaxLength(8);
    // The selection left from the refused cut has to go: replacing its two characters would keep
    // the length at 7, which fits. Without it the result would be 7 + 2 = 9, over the limit of 8,
    // and the paste is dropped whole and not shortened to one character.
    dd->SetSelLength(0);
    dd->PasteFromClipboard();
    EXPECT_EQ(dd->Text(), u"AXYhaXY") << "a paste beyond the maximum length is refused";
}

}  // namespace
}  // namespace gw::test
