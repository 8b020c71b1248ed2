// The mark-up renderer's elements: pictures (IMG, BODY BACKGROUND) and embedded controls.
#include "grid/foundation/markup_renderer_impl.h"
#include "grid/foundation/picture_cache.h"
#include "grid/foundation/picture_container.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cmath>

namespace gw::detail {

// Sorts sources by their punctuation: one with "://" goes to the cache, one without a colon to the
// container, and one such as "IDX:3", with a colon but no "://", gives nullptr. The result may
// also be an empty picture, so callers check for both before using its size.
THTMLPicture* FindMarkupPicture(const TMarkupDrawArgs& Args, StringView Source)
{
    if (Source.find(u"://") != StringView::npos) {
        // Loaded once: a source that gives no picture stays in the cache as an empty one.
        return Args.PictureCache ? Args.PictureCache->LoadPicture(Source) : nullptr;
    }
    if (Source.find(u':') == StringView::npos && Args.PictureContainer)
        return Args.PictureContainer->FindPicture(Source);
    return nullptr;
}

namespace {

// Matches the mark in upper case, which works because callers take the source from the upper-cased
// tag. They then read the number from the fifth character on, so "IDX:12" gives 12.
bool IsImageListSource(StringView Source) { return Source.find(u"IDX:") != StringView::npos; }

// The shell's icon lists are not part of this platform: such sources show nothing.
bool IsShellIconSource(StringView Source)
{
    return Source.find(u"SSYS:") != StringView::npos || Source.find(u"LSYS:") != StringView::npos;
}

Integer Scaled(Integer Value, double Scale) { return static_cast<Integer>(std::lround(Value * Scale)); }

// A picture's display size: WIDTH and HEIGHT as given, one of them with the other following the
// picture's aspect, or the picture's own size.
TSize DisplaySize(const THTMLPicture& Picture, Integer Width, Integer Height)
{
    const Integer w = Picture.Width(), h = Picture.Height();
    if (Width > 0 && Height > 0) return {Width, Height};
    // The product is taken in 64 bits because two large sizes multiplied would overflow an
    // Integer, and a picture without width gives 0 instead of a division by zero. A 200 by 100
    // picture with WIDTH 50 gets the height 100 * 50 / 200 = 25.
    if (Width > 0) return {Width, w > 0 ? MarkupLength(int64_t(h) * Width / w) : 0};
    if (Height > 0) return {h > 0 ? MarkupLength(int64_t(w) * Height / h) : 0, Height};
    return {w, h};
}

}  // namespace

// An element narrower than the line that would pass its right edge starts the next line; only a
// layout pass decides that.
bool TMarkupRenderer::ElementFits(TPass& P, Integer Width)
{
    if (P.Kind == TPassKind::Layout && Width < P.Rect.Width() && P.Used + Width > P.Rect.Width()) {
        P.Overflow = true;
        return false;
    }
    return true;
}

void TMarkupRenderer::AdvanceElement(TPass& P, Integer Width, Integer Height)
{
    // Has to come after placing and the mouse test, which both read Used as the element's near
    // edge. The height only grows, so a small picture after a tall one does not shrink the line.
    P.Used += Width;
    P.Line->Height = std::max(P.Line->Height, Height);
}

bool TMarkupRenderer::MouseOverElement(const TPass& P, Integer Width, Integer Height) const
{
    // Compares offsets in the line's own direction, so one test serves both reading orders. The
    // edges do not count: with 40 used and a width of 16, offsets 41 to 55 hit, and an element
    // without width or height cannot be hit.
    const Integer offset = MouseOffset(P);
    return offset > P.Used && offset < P.Used + Width && m_args.MouseY > P.Rect.Top &&
        m_args.MouseY < P.Rect.Top + Height;
}

void TMarkupRenderer::OnImage(TPass& P, StringView Upper)
{
    TPassState& st = *P.State;
    String source, value;
    // The upper-case tag is both the text searched and the text the value is cut from, so the
    // source comes back in upper case, as the prefix tests expect.
    GetMarkupAttribute(Upper, Upper, u"SRC", source);
    const Integer width = GetMarkupAttribute(Upper, Upper, u"WIDTH", value) ? MarkupLength(MarkupNumber(value)) : 0;
    const Integer height = GetMarkupAttribute(Upper, Upper, u"HEIGHT", value) ? MarkupLength(MarkupNumber(value)) : 0;
    Integer elementWidth = 0, elementHeight = 0;
    TImageList* images = nullptr;
    Integer index = -1;
    THTMLPicture* picture = nullptr;
    TSize display;
    if (IsImageListSource(source)) {
        index = MarkupNumber(StringView(source).substr(std::min<size_t>(4, source.size())));
        if (m_args.Images && index >= 0 && index < m_args.Images->Count()) {
            images = m_args.Images;
            elementWidth = PixelsX(images->Width());
            elementHeight = PixelsY(images->Height());
        }
    } else if (!IsShellIconSource(source)) {
        picture = FindMarkupPicture(m_args, source);
        // An empty picture, such as the cache keeps for a source that gave none, counts as missing
        // and takes no room.
        if (picture && picture->Empty()) picture = nullptr;
        if (picture) {
            display = DisplaySize(*picture, width, height);
            const bool sized = width > 0 || height > 0;
            elementWidth = PixelsX(sized ? display.cx : picture->MaxWidth());
            elementHeight = PixelsY(sized ? display.cy : picture->MaxHeight());
        }
    }
    ++st.PictureCount;
    if (!ElementFits(P, elementWidth)) {
        --st.PictureCount;  // counted again on the next line
        return;
    }
    if (st.InAnchor && MouseOverElement(P, elementWidth, elementHeight)) {
        P.ElementHit = true;
        m_result.AnchorValue = st.AnchorValue;
        m_result.AnchorTitle = st.AnchorTitle;
    }
    if (P.Drawing()) {
        const Integer x = PlaceLeft(P, P.Used, elementWidth), y = P.Rect.Top;
        if (images && !m_args.Printing) {
            images->Draw(&m_canvas, x, y, index, true);
        } else if (images) {
            // The list's own Draw is given no size, so printing takes a copy of the image as a
            // bitmap and stretches that: 16 pixels at a PrintScale of 4 cover 64.
            TBitmap bitmap;
            images->GetBitmap(index, &bitmap);
            m_canvas.StretchDraw(
                Bounds(x, y, Scaled(images->Width(), m_args.PrintScale), Scaled(images->Height(), m_args.PrintScale)),
                &bitmap);
        } else if (picture && (width > 0 || height > 0)) {
            // The picture belongs to the cache or the container, not to this call, so its Stretch
            // flag is turned on for this draw alone.
            TTemporaryChange<bool> stretch(picture->Stretch, true);
            m_canvas.StretchDraw(Bounds(x, y, display.cx, display.cy), picture);
        } else if (picture) {
            if (picture->FrameCount() > 1) {
                // The frames of an animation are drawn on the background, each at its place.
                ApplyBrush(m_background);
                m_canvas.FillRect(Bounds(x, y, picture->MaxWidth(), picture->MaxHeight()));
            }
            m_canvas.Draw(x + picture->FrameXPos(), y + picture->FrameYPos(), picture);
        }
    }
    AdvanceElement(P, elementWidth, elementHeight);
    // Has to follow AdvanceElement, so that the line height already includes this picture. With a
    // height of 40 and a "gh" height of 16, TOP raises the text by 24 and MIDDLE by 12. The
    // opening quote is part of the search, so an unquoted value changes nothing.
    if (P.Kind == TPassKind::Layout && Upper.find(u"ALIGN") != StringView::npos) {
        TLineMetrics& line = *P.Line;
        if (Upper.find(u"\"TOP") != StringView::npos)
            line.Raise = line.Height - line.GhHeight;
        else if (Upper.find(u"\"MIDDLE") != StringView::npos)
            line.Raise = (line.Height - line.GhHeight) / 2;
    }
}

void TMarkupRenderer::OnControl(TPass& P, StringView Tag)
{
    const TControlTag control = ParseControlTag(Tag);
    const bool box = control.Type == u"CHECK" || control.Type == u"RADIO";
    Integer elementWidth = 0, elementHeight = 0;
    if (!control.Width.empty()) {
        ApplyFont(P.State->Font, P.Drawing());
        if (MarkupStrictNumber(control.Width, elementWidth)) elementHeight = TextHeight(u"gh") + 10;
        elementWidth = MarkupLength(elementWidth);
        Integer height = 25;
        MarkupStrictNumber(control.Height, height);
        height = MarkupLength(height);
        // Set before DrawControl, which hangs the boxes from the line's bottom by this height. A
        // HEIGHT of 40 asks for 38; one of 25 or less asks for 23, or 16 for a check box or radio
        // button.
        P.Line->Height = std::max(P.Line->Height, height > 25 ? height - 2 : (box ? 16 : 23));
        // Right to left the element stands where the width it advances by ends.
        const Integer x = PlaceLeft(P, P.Used, box ? 16 : elementWidth);
        if (P.Drawing()) DrawControl(P, control, x, elementWidth, elementHeight);
    }
    // Replaces the height worked out from the font or by DrawControl, so that a button or combo
    // box takes the same 25 in layout and in replay.
    if (control.Type == u"BUTTON" || control.Type == u"COMBO") elementHeight = 25;
    if (box) elementWidth = elementHeight = 16;
    if (!ElementFits(P, elementWidth)) return;
    const bool named = m_args.HitTest && !m_args.ControlID.empty() && control.ID == m_args.ControlID;
    if (named || MouseOverElement(P, elementWidth, elementHeight)) {
        P.ElementHit = true;
        m_result.AnchorValue = u"ctrl";
        m_result.ControlRect = Bounds(PlaceLeft(P, P.Used, elementWidth), P.Rect.Top, elementWidth, elementHeight);
        m_result.ControlValue = control.Value;
        m_result.ControlID = control.ID;
        m_result.ControlType = control.Type;
    }
    AdvanceElement(P, elementWidth, elementHeight);
}

// The classic look of the platform: white boxes with a grey border, frame-control buttons. Right
// to left an element takes the mirror image of its place; what is inside it keeps its direction.
void TMarkupRenderer::DrawControl(TPass& P, const TControlTag& Control, Integer Left, Integer Width,
                                  Integer& ElementHeight)
{
    const Integer x = Left, b = P.Rect.Bottom, h = P.Line->Height;
    const TColor border = IsThemeActive() ? TColorOf(0xB99D7F) : TColorOf(0x808080);
    const bool checked = UpperCase(Control.Value) == u"TRUE";
    const Cardinal valueFormat = DT_SINGLELINE | DT_VCENTER;
    // Leaves the brush clear, so that the text drawn next keeps the white beneath it, and gives
    // the pen back its colour from entry. With a bottom of 100 and a line height of 23 the box
    // runs from 81 to 102.
    auto whiteBox = [&] {
        m_canvas.Brush()->SetColor(clWhite);
        m_canvas.Pen()->SetColor(border);
        m_canvas.Rectangle(x, b - h + 4, x + Width, b + 2);
        m_canvas.Pen()->SetColor(m_savedPenColor);
        m_canvas.Brush()->SetStyle(bsClear);
    };
    const String& type = Control.Type;
    if (type == u"EDIT" || type == u"PASSWORD" || type == u"MASK") {
        whiteBox();
        const String shown = type == u"PASSWORD" ? String(Control.Value.size(), u'*') : Control.Value;
        TRect r = Rect(x + 2, b - h + 4, x + Width, b);
        m_canvas.DrawText(shown, r, valueFormat);
    } else if (type == u"COMBO") {
        whiteBox();
        // The last 18 pixels are kept for the arrow: a combo box 100 wide at 0 has its text from 4
        // to 82 and its arrow from 82 to 99.
        TRect r = Rect(x + 4, b - h + 4, x + Width - 18, b);
        m_canvas.DrawText(Control.Value, r, valueFormat);
        TRect arrow = Rect(x + Width - 18, b - h + 5, x + Width - 1, b + 1);
        DrawFrameControl(m_canvas, arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    } else if (type == u"CHECK") {
        // 13 pixels wide in 16: two pixels in from the side the line starts at.
        const Integer left = RightToLeft() ? x + 1 : x + 2;
        TRect r = Rect(left, b - 15, left + 13, b);
        DrawFrameControl(m_canvas, r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
    } else if (type == u"RADIO") {
        // Twelve pixels in 16 leave two on either side, so unlike the check box this one needs no
        // shift for right to left.
        TRect r = Rect(x + 2, b - 14, x + 14, b);
        DrawFrameControl(m_canvas, r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
    } else if (type == u"BUTTON") {
        ElementHeight = 24;
        Integer height = 25;
        MarkupStrictNumber(Control.Height, height);
        height = MarkupLength(height);
        const Integer along = MouseOffset(P);
        const bool hot = along > P.Used - 2 && along < P.Used - 2 + Width && m_args.MouseY > b - ElementHeight - 2 &&
            m_args.MouseY < b - 2;
        TRect face = Rect(x + 2, b - height, x + Width - 2, b);
        DrawFrameControl(m_canvas, face, DFC_BUTTON, DFCS_BUTTONPUSH | (hot && m_args.MouseDown ? DFCS_PUSHED : 0));
        TRect caption = Rect(x + 4, b - height + 2, x + Width - 4, b - 2);
        m_canvas.Brush()->SetStyle(bsClear);
        m_canvas.DrawText(Control.Value, caption, valueFormat | DT_CENTER);
    }
    // The branches above may leave the brush clear, and the text that follows needs its own
    // background again.
    ApplyBrush(P.State->Brush);
}

// The picture tiled over the whole text rectangle from its top-left corner, clipped to it.
void TMarkupRenderer::TileBackground(StringView Source)
{
    TImageList* images = nullptr;
    Integer index = -1;
    THTMLPicture* picture = nullptr;
    Integer width = 0, height = 0;
    if (IsImageListSource(Source)) {
        index = MarkupNumber(Source.substr(std::min<size_t>(4, Source.size())));
        if (m_args.Images && index >= 0 && index < m_args.Images->Count()) {
            images = m_args.Images;
            width = images->Width();
            height = images->Height();
        }
    } else if (!IsShellIconSource(Source)) {
        picture = FindMarkupPicture(m_args, Source);
        if (picture && !picture->Empty()) {
            width = picture->Width();
            height = picture->Height();
        }
    }
    // Only the part that can show is tiled: a small picture over a tall rectangle would
    // otherwise be drawn without end.
    TRect area;
    // A missing or empty picture has left both sizes at 0, which would divide by zero below and
    // keep the loops from moving on.
    if (width <= 0 || height <= 0 || !IntersectRect(area, m_args.Rect, m_canvas.ClipRect())) return;
    // Steps back to the tile edge at or before the visible part, so the pattern stays fixed to the
    // rectangle's corner whichever part is repainted. With the rectangle at 100, tiles of 40 and a
    // visible part from 250, 150 / 40 * 40 is 120 and the first tile stands at 220.
    area.Left = m_args.Rect.Left + (area.Left - m_args.Rect.Left) / width * width;
    area.Top = m_args.Rect.Top + (area.Top - m_args.Rect.Top) / height * height;
    const Integer saved = m_canvas.SaveDC();
    TScopeExit restore([&] { m_canvas.RestoreDC(saved); });
    m_canvas.IntersectClipRect(m_args.Rect);
    for (Integer y = area.Top; y < area.Bottom; y += height)
        for (Integer x = area.Left; x < area.Right; x += width) {
            if (images)
                images->Draw(&m_canvas, x, y, index, true);
            else
                m_canvas.Draw(x, y, picture);
        }
}

}  // namespace gw::detail
