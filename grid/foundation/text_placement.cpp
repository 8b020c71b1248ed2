// Text placement of the drop-down controls.
#include "grid/foundation/text_placement.h"

#include "platform/runtime/text_fit.h"

namespace gw {

namespace {

constexpr StringView Dots = u"...";

// Length of the start of Text that ends one whole character before Length (a surrogate pair
// is dropped at once).
size_t DropLastCharacter(StringView Text, size_t Length)
{
    if (Length >= 2 && Text[Length - 1] >= 0xDC00 && Text[Length - 1] <= 0xDFFF && Text[Length - 2] >= 0xD800 &&
        Text[Length - 2] <= 0xDBFF)
        return Length - 2;
    return Length - 1;
}

}  // namespace

TSize MeasureTextExtent(TCanvas& Canvas, StringView Text)
{
    if (Text.empty()) return {};
    TRect r{0, 0, 1000, 500};
    Canvas.DrawText(Text, r, DT_CALCRECT | DT_SINGLELINE);
    return {r.Width(), r.Height()};
}

String FitTextWithEllipsis(TCanvas& Canvas, StringView Text, Integer Width, bool Ellipsis)
{
    if (Text.empty() || MeasureTextExtent(Canvas, Text).cx <= Width) return String(Text);
    // The longest start, a character shorter than the text at most, narrower than the width
    // with the dots; when not even one character is, the text stays whole.
    const auto start = [&](size_t Length) {
        String candidate(Text.substr(0, Length));
        if (Ellipsis) candidate += Dots;
        return candidate;
    };
    const size_t length = LongestFitting(Text, 0, DropLastCharacter(Text, Text.size()), [&](size_t Length) {
        return Length == 0 || MeasureTextExtent(Canvas, start(Length)).cx < Width;
    });
    return length > 0 ? start(length) : String(Text);
}

void DrawImageAndText(TCanvas& Canvas, const TRect& R, StringView Text, Integer ImageIndex, const TImageList* Images)
{
    TRect text = R;
    const bool image = ImageIndex >= 0 && Images;
    if (image) {
        Images->Draw(&Canvas, R.Left + 4, R.Top + (R.Height() - Images->Height()) / 2, ImageIndex);
        text.Left = R.Left + Images->Width() + 8;
    }
    if (Text.empty()) return;
    Canvas.DrawText(Text, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (image ? 0 : DT_CENTER));
}

TMarkupInRectCall MarkupInRectCall(const TRect& R, bool Draw, HWND ThemeWindow)
{
    TMarkupInRectCall call;
    call.Rect = R;
    call.MeasureOnly = !Draw;
    call.ThemeWindow = ThemeWindow;
    return call;
}

TSize MarkupInRectSize(StringView Text, Integer UsedWidth, Integer UsedHeight)
{
    if (Text.empty()) return {};
    return {UsedWidth, UsedHeight};
}

}  // namespace gw
