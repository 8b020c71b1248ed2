// Pictures kept in a compressed format: PNG, JPEG (through libjpeg), GIF with frames, icons.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

#include <array>
#include <vector>

namespace gw {

// The common part: decoded pixels in a 32-bit bitmap (alpha premultiplied) drawn with alpha.
class TDecodedGraphic : public TGraphic {
public:
    TDecodedGraphic();
    ~TDecodedGraphic() override;
    Integer Width() const override { return m_image->Width(); }
    Integer Height() const override { return m_image->Height(); }
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;
    void Draw(TCanvas& Canvas, const TRect& R) override;
    std::unique_ptr<TBitmap> ToBitmap() const override;
    void Assign(TPersistent* Source) override;
    // The decoded pixels.
    const TBitmap& Image() const { return *m_image; }

protected:
    TBitmap& MutableImage() { return *m_image; }

private:
    std::unique_ptr<TBitmap> m_image;
};

class TPngImage : public TDecodedGraphic {
public:
    String ClassName() const override { return u"TPngImage"; }
    // EInvalidGraphic "PNG image is not valid" for bad data.
    void LoadFromBytes(std::string_view Bytes) override;
    std::string SaveToBytes() const override;
};

class TJPEGImage : public TDecodedGraphic {
public:
    String ClassName() const override { return u"TJPEGImage"; }
    // 1..100, used when saving.
    Integer CompressionQuality = 90;
    bool Grayscale = false;
    // EInvalidGraphic "JPEG error #..." style message for bad data (a progressive file of more
    // than 500 scans too); never a crash. EPictureTooLarge for a picture over its limit, or wider
    // or higher than a bitmap can be.
    void LoadFromBytes(std::string_view Bytes) override;
    std::string SaveToBytes() const override;
};

// One image of a GIF: where it lies on the logical screen and how it is shown.
struct TGIFFrame {
    Integer Left = 0;
    Integer Top = 0;
    Integer Width = 0;
    Integer Height = 0;
    Integer Delay = 0;  // hundredths of a second
    Integer Disposal = 0;  // 0..7 as stored
    bool HasTransparency = false;
    Integer TransparentIndex = -1;
    bool Interlaced = false;
    // Where its own colour table (ColourCount entries; 0: the global one serves) and its image
    // data (the LZW code size, then the data sub-blocks) lie in the GIF's bytes.
    size_t ColourTableAt = 0;
    Integer ColourCount = 0;
    size_t DataAt = 0;
};

// A GIF is read block by block without decoding: the frames' places and sizes come from their
// descriptors, so that the decoded size (the logical screen, once more when a frame restores
// what was below it, and every frame) is checked against DecodedByteLimit, and the frame count
// against MaxGIFFrames, before any pixel is allocated. A frame's pixels are decoded when it is
// shown, and a step to a later frame draws the frames from the one shown on the screen kept.
class TGIFImage : public TDecodedGraphic {
public:
    static constexpr Integer MaxGIFFrames = 10000;

    String ClassName() const override { return u"TGIFImage"; }
    // EInvalidGraphic "GIF image is not valid" for bad data, EPictureTooLarge for a picture over
    // its limits. Shows the first frame. A byte that starts no block after a frame ends the data,
    // as the trailer does.
    void LoadFromBytes(std::string_view Bytes) override;
    // The original data (GIF is not written by this program).
    std::string SaveToBytes() const override { return m_data; }
    // Another GIF comes with its frames and the one shown; any other picture replaces the frames
    // read (none are left, and there is no GIF data to save).
    void Assign(TPersistent* Source) override;

    Integer LogicalWidth() const { return m_screenWidth; }
    Integer LogicalHeight() const { return m_screenHeight; }
    Integer FrameCount() const { return static_cast<Integer>(m_frames.size()); }
    const TGIFFrame& Frames(Integer Index) const { return m_frames.at(Index); }
    // The frame's own pixels (Width x Height, transparent pixels with alpha 0), decoded now;
    // EInvalidGraphic when its data is not valid.
    std::unique_ptr<TBitmap> FrameImage(Integer Index) const;
    // 0-based; composes the logical screen up to that frame (disposal honoured).
    Integer Frame() const { return m_frame; }
    void SetFrame(Integer Index);

private:
    // Takes From's data and frames (From's as they stand, or none for a null From, the screen
    // then as large as the picture held), not its pixels.
    void TakeFrames(const TGIFImage* From);
    // The frame's colour indices, decoded as far as Rows rows reach (its every row when
    // interlaced, whose rows come out of order); rows past the stream's end are missing.
    std::vector<uint8_t> FrameIndices(const TGIFFrame& Frame, Integer Rows) const;
    // The frame's palette as pixels, its transparent index clear.
    std::array<uint32_t, 256> FrameColours(const TGIFFrame& Frame) const;
    // Draws frame Index over the screen, keeping what it covers first when it will restore that.
    // Only the part of the frame on the screen is decoded and drawn.
    void DrawFrame(Integer Index);
    // Disposes of frame Index as it asks, before the next is drawn.
    void DisposeFrame(Integer Index);
    // The empty screen that the first frame is drawn on.
    void ClearScreen();

    std::string m_data;
    Integer m_screenWidth = 0;
    Integer m_screenHeight = 0;
    size_t m_globalTableAt = 0;
    Integer m_globalCount = 0;
    std::vector<TGIFFrame> m_frames;
    Integer m_frame = -1;
    // The screen under the current frame, kept while that frame restores it when disposed.
    std::vector<uint32_t> m_saved;
};

// Which directory entry of an icon or cursor file (.ico, .cur) is shown: the largest image, the
// deepest of equals, the first of equal ones. EInvalidGraphic "Icon image is not valid" for data
// without such a directory.
Integer IconShownEntry(std::string_view Bytes);

// Icons (.ico): the largest image is shown; BMP-in-ICO with its AND mask, and PNG-in-ICO.
class TIcon : public TDecodedGraphic {
public:
    String ClassName() const override { return u"TIcon"; }
    // EInvalidGraphic "Icon image is not valid" for bad data.
    void LoadFromBytes(std::string_view Bytes) override;
    // The original data, or a 32-bit icon made from the pixels when there is none (or they were
    // set otherwise since: assigned, or sized).
    std::string SaveToBytes() const override;
    // Another icon's data comes along with its pixels.
    void Assign(TPersistent* Source) override;
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;

private:
    std::string m_data;
};

}  // namespace gw
