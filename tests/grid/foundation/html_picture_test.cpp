// Tests of the mark-up picture, the picture cache and the picture container.
//
// GIF frames are checked against ImageMagick's identify, JPEG pixels against djpeg, both run on
// the fixtures of data/ (made by make_fixtures.py).
#include "grid/foundation/html_picture.h"
#include "grid/foundation/picture_cache.h"
#include "grid/foundation/picture_container.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gw {
namespace {

// The library's loaders take a String, while the test support hands out a filesystem path.
String Fixture(const std::string& name) { return Utf8ToString(test::fixture(name).string()); }

// One line per frame as identify reports it.
struct TIdentified {
    // Left and Top place the frame on the GIF's screen, whose size is ScreenWidth by ScreenHeight.
    // Delay is in hundredths of a second.
    Integer Width, Height, Left, Top, Delay, ScreenWidth, ScreenHeight;
    std::string Dispose;
};

std::vector<TIdentified> Identify(const std::filesystem::path& file)
{
    // Starts as a failure, so a run that never sets it cannot pass for a success.
    int status = -1;
    // The doubled backslash leaves the newline escape for identify to interpret, which gives one
    // line per frame. The single quotes keep the shell away from the percent signs and from spaces
    // in the path.
    const std::string out =
        test::runCommand("identify -format '%w %h %X %Y %T %W %H %D\\n' '" + file.string() + "'", &status);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a vector.
    EXPECT_EQ(status, 0) << out;
    std::vector<TIdentified> frames;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream f(line);
        TIdentified i{};
        // The order must follow the format string above. The offsets are printed with a sign, such
        // as +3, which integer extraction accepts.
        f >> i.Width >> i.Height >> i.Left >> i.Top >> i.Delay >> i.ScreenWidth >> i.ScreenHeight >> i.Dispose;
        frames.push_back(i);
    }
    return frames;
}

// Turns identify's word into the disposal number stored in a GIF's graphic control extension,
// which is what FrameDisposal returns.
Integer DisposalNumber(const std::string& name)
{
    if (name == "None") return 1;
    if (name == "Background") return 2;
    if (name == "Previous") return 3;
    return 0;  // "Undefined"
}

TEST(HTMLPicture, GifFramesAgreeWithIdentify)
{
    for (const char* file : {"frames.gif", "frames_app_first.gif", "single.gif", "plain87.gif"}) {
        SCOPED_TRACE(file);
        const std::vector<TIdentified> expected = Identify(test::fixture(file));
        // Guards expected[0] below, which must not be read from an empty vector.
        ASSERT_FALSE(expected.empty());
        THTMLPicture picture;
        picture.LoadFromFile(Fixture(file));
        ASSERT_FALSE(picture.Empty());
        EXPECT_TRUE(picture.IsGIF());
        ASSERT_EQ(picture.FrameCount(), static_cast<Integer>(expected.size()));
        // The maximum size is that of the whole GIF screen; a single frame may be smaller.
        EXPECT_EQ(picture.MaxWidth(), expected[0].ScreenWidth);
        EXPECT_EQ(picture.MaxHeight(), expected[0].ScreenHeight);
        for (Integer n = 1; n <= picture.FrameCount(); ++n) {
            // The picture numbers its frames from 1, the vector from 0.
            const TIdentified& e = expected[static_cast<size_t>(n) - 1];
            // Size, position and disposal are those of the current frame, so the frame must be
            // selected first. GetFrameTime takes the frame number itself.
            picture.SetFrame(n);
            EXPECT_EQ(picture.Width(), e.Width) << n;
            EXPECT_EQ(picture.Height(), e.Height) << n;
            EXPECT_EQ(picture.FrameXPos(), e.Left) << n;
            EXPECT_EQ(picture.FrameYPos(), e.Top) << n;
            EXPECT_EQ(picture.GetFrameTime(n), e.Delay) << n;
            EXPECT_EQ(picture.FrameDisposal(), DisposalNumber(e.Dispose)) << n;
        }
        // Numbers just outside 1 to FrameCount give -1 instead of an exception.
        EXPECT_EQ(picture.GetFrameTime(0), -1);
        EXPECT_EQ(picture.GetFrameTime(picture.FrameCount() + 1), -1);
    }
}

TEST(HTMLPicture, EachFrameIsDecodedOnItsOwn)
{
    THTMLPicture picture;
    picture.LoadFromFile(Fixture("frames.gif"));
    // Each frame of the fixture is one flat colour, so a pixel left over from another frame would
    // be seen at once.
    const TColor colours[] = {clRed, clBlue, clLime};
    for (Integer n = 1; n <= 3; ++n) {
        picture.SetFrame(n);
        const std::unique_ptr<TBitmap> pixels = picture.ToBitmap();
        // The ASSERT in the loop stops at the first wrong pixel, which keeps a bad frame from
        // printing a failure for every pixel.
        for (Integer y = 0; y < pixels->Height(); ++y)
            for (Integer x = 0; x < pixels->Width(); ++x)
                ASSERT_EQ(pixels->PixelColor(x, y), colours[n - 1]) << n << " " << x << "," << y;
    }
    // A frame number below 1 shows the first frame; one past the last has no image to show.
    picture.SetFrame(0);
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_EQ(picture.ToBitmap()->PixelColor(0, 0), clRed);
    // The file has three frames, so 4 is the first number past the end.
    EXPECT_THROW(picture.SetFrame(4), EInvalidGraphic);
}

TEST(HTMLPicture, JpegPixelsAgreeWithDjpeg)
{
    test::ScratchDir dir("html_picture_jpeg");
    const auto ppm = dir / "photo.ppm";
    int status = -1;
    const std::string out = test::runCommand(
        "djpeg -outfile '" + ppm.string() + "' '" + test::fixture("photo.jpg").string() + "'", &status);
    ASSERT_EQ(status, 0) << out;
    const std::string bytes = test::readBytes(ppm);
    std::istringstream header(bytes);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    ASSERT_EQ(magic, "P6");
    // After the last number the stream stands on the single whitespace character that ends a PPM
    // header; adding 1 skips it and reaches the first pixel byte.
    const size_t start = static_cast<size_t>(header.tellg()) + 1;
    // Three bytes per pixel and nothing after them. This check also keeps the pointer arithmetic
    // in the loop below inside the data.
    ASSERT_EQ(bytes.size(), start + size_t(width) * height * 3);

    THTMLPicture picture;
    picture.LoadFromURL(u"file://" + Fixture("photo.jpg"));
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    EXPECT_FALSE(picture.IsGIF());
    // -1 marks a picture that is no GIF, which differs from the 0 of a GIF without a usable frame.
    EXPECT_EQ(picture.FrameCount(), -1);
    EXPECT_EQ(picture.MaxWidth(), width);
    const std::unique_ptr<TBitmap> pixels = picture.ToBitmap();
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor c = pixels->PixelColor(x, y);
            // Rows follow each other without padding: in a picture 10 pixels wide, pixel (2, 1)
            // starts at (1 * 10 + 2) * 3 = 36. Reading through uint8_t keeps bytes above 127
            // positive where char is signed.
            const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + start + (size_t(y) * width + x) * 3);
            // Keeps the largest difference of any channel in the whole picture, so one failure
            // sums up the comparison.
            worst = std::max(
                {worst, std::abs(GetRValue(c) - p[0]), std::abs(GetGValue(c) - p[1]), std::abs(GetBValue(c) - p[2])});
        }
    // Two JPEG decoders may round differently, so one level of difference per channel is allowed.
    EXPECT_LE(worst, 1);
}

// Bytes that look like a frame's header but lie inside another block (here a comment) are no
// frame: the frames are found by walking the blocks, not by searching the bytes.
TEST(HTMLPicture, FrameHeadersInsideOtherBlocksAreNoFrames)
{
    const std::string single = test::readBytes(test::fixture("single.gif"));
    // The place before the frame's control extension lies between two blocks, so another block can
    // be inserted there without damaging the file.
    const size_t control = single.find("\x21\xF9\x04");
    ASSERT_NE(control, std::string::npos);
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    const std::string lookalike("\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00\x00\x05\x00\x05\x00\x00", 18);
    // A comment block is its two-byte introducer, one length byte, the data and a closing zero.
    // Here the length byte is 18; a single byte allows at most 255.
    const std::string comment = std::string("\x21\xFE", 2) + char(lookalike.size()) + lookalike + '\0';
    test::ScratchDir dir("html_picture_comment");
    const auto file = dir / "comment.gif";
    test::writeBytes(file, single.substr(0, control) + comment + single.substr(control));
    const std::vector<TIdentified> expected = Identify(file);
    // Confirms with an independent reader that the built file is a valid GIF with one frame. A
    // search for the header bytes would count two.
    ASSERT_EQ(expected.size(), 1u);
    THTMLPicture picture;
    picture.LoadFromFile(Utf8ToString(file.string()));
    EXPECT_EQ(picture.FrameCount(), 1);
    EXPECT_EQ(picture.Width(), expected[0].Width);
    EXPECT_EQ(picture.Height(), expected[0].Height);
    EXPECT_EQ(picture.GetFrameTime(1), expected[0].Delay);
    // The fixture's one black pixel shows that the real frame was decoded and not the bytes in the
    // comment.
    EXPECT_EQ(picture.ToBitmap()->PixelColor(1, 1), clBlack);
}

// Every truncation of a GIF, and bytes that look like frame headers at the very end, load or
// raise the decoding error; nothing is read past the data (the sanitizer build checks that).
TEST(HTMLPicture, TruncatedAndCraftedGifsStayInsideTheirData)
{
    const std::string whole = test::readBytes(test::fixture("frames.gif"));
    // Runs from no data at all up to the complete file. A fresh picture for each length keeps one
    // load from influencing the next.
    for (size_t length = 0; length <= whole.size(); ++length) {
        THTMLPicture picture;
        // Only EInvalidGraphic is caught, so an exception of another type escapes and fails the
        // test.
        try {
            picture.LoadFromBytes(whole.substr(0, length));
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), u"Could not load image. Invalid format");
        }
        // The object must still answer after a failed load, and cutting data off can never add a
        // frame to the three there are.
        EXPECT_LE(picture.FrameCount(), 3) << length;
        // The results do not matter here. The calls, including the numbers 0 and 4 outside the
        // range, are made for the reads they cause.
        for (Integer n = 0; n <= 4; ++n) picture.GetFrameTime(n);
    }
    // The descriptor of the third frame cut short: that frame does not count.
    const size_t third = whole.rfind('\x2C');
    THTMLPicture cut;
    // Keeps 5 bytes of the third image descriptor, which is 10 bytes long. Loading still succeeds,
    // as the first frame is the one decoded and it is complete.
    EXPECT_NO_THROW(cut.LoadFromBytes(whole.substr(0, third + 5)));
    EXPECT_EQ(cut.FrameCount(), 2);
    // A graphic control extension and a "," as the data's last bytes.
    const std::string header = whole.substr(0, 13 + 6);
    // Each tail ends before an image descriptor is complete. The lengths 9, 2 and 3 are explicit
    // because some tails contain zero bytes.
    for (const std::string& tail : {std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C", 9), std::string("\x21\xF9", 2),
                                    std::string("\x2C\x00\x00", 3)}) {
        THTMLPicture crafted;
        EXPECT_THROW(crafted.LoadFromBytes(header + tail), EInvalidGraphic);
        // The failed load leaves a picture with no frames, which can still be queried.
        EXPECT_EQ(crafted.FrameCount(), 0);
        EXPECT_EQ(crafted.GetFrameTime(1), -1);
    }
}

// The fuzzer's GIF whose frame is wider than any surface can be: a decoding error that says so,
// not an escaping platform error.
TEST(HTMLPicture, AFrameTooLargeToHoldIsADecodingError)
{
    THTMLPicture picture;
    // Written with try and catch because the message is checked too; ADD_FAILURE reports the case
    // in which nothing is thrown.
    try {
        picture.LoadFromBytes(test::readBytes(test::fixture("fuzz-regress-gif-huge-frame.gif")));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Could not allocate memory for image");
    }
    EXPECT_EQ(picture.Width(), 0);
    // An exception out of any of these calls would fail the test.
    for (int tick = 0; tick < 4; ++tick) picture.Step();  // frames that cannot be held show nothing
}

// The fuzzer's GIF with a frame of no width: the frame shows nothing.
TEST(HTMLPicture, AFrameWithoutPixelsShowsNothing)
{
    THTMLPicture picture;
    picture.LoadFromBytes(test::readBytes(test::fixture("fuzz-regress-gif-empty-frame.gif")));
    // Empty is about the data, not the pixels: the GIF was loaded, even though its frame has no
    // area.
    EXPECT_FALSE(picture.Empty());
    // The product is 0 whichever of the two sides is missing.
    EXPECT_EQ(picture.Width() * picture.Height(), 0);
    // ToBitmap still returns a bitmap object here, one without pixels, so the result can be
    // dereferenced.
    EXPECT_EQ(picture.ToBitmap()->Width() * picture.ToBitmap()->Height(), 0);
    TBitmap target(8, 8);
    // Passes if drawing a picture without pixels raises nothing.
    target.Canvas()->Draw(0, 0, &picture);
}

TEST(HTMLPicture, StepFollowsTheFrameDelays)
{
    THTMLPicture picture;
    picture.LoadFromFile(Fixture("frames.gif"));  // delays 10, 25 and 5 hundredths
    // One call is a tenth of a second; the first call only reads the first frame's delay.
    struct Tick {
        bool changed;
        Integer frame;
    };
    // With the first call at time 0, the frames end at 10, 35, 40, 50 and 75 hundredths, and a
    // call moves on by one frame at most. Frame 2 first lasts from 10 to 40, three calls, but the
    // second time only from 60 to 80, because time overrun is carried over to the next frame.
    const Tick ticks[] = {{false, 1}, {true, 2}, {false, 2}, {false, 2}, {true, 3},
                          {true, 1},  {true, 2}, {false, 2}, {true, 3}};
    for (size_t i = 0; i < std::size(ticks); ++i) {
        EXPECT_EQ(picture.Step(), ticks[i].changed) << i;
        EXPECT_EQ(picture.Frame(), ticks[i].frame) << i;
    }
    EXPECT_EQ(picture.Width(), 4);  // the third frame was decoded on the way

    THTMLPicture single;
    single.LoadFromFile(Fixture("single.gif"));
    EXPECT_EQ(single.FrameCount(), 1);
    // With a single frame there is nothing to change to, so Step returns false however often it is
    // called.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(single.Step());
    THTMLPicture empty;
    EXPECT_FALSE(empty.Step());
}

TEST(HTMLPicture, FrameNumbersWrapWithoutDecoding)
{
    THTMLPicture picture;
    picture.LoadFromFile(Fixture("frames.gif"));
    Integer changes = 0;
    picture.OnFrameChange = [&](TObject*) { ++changes; };
    // SetFrame decodes the frame and fires OnFrameChange; the calls below do neither.
    picture.SetFrame(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 4);
    // Goes from the last frame, 3, round to 1.
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    // Frame() now says 1 while the image is still that of frame 3, which is 4 wide; frame 1 would
    // be 8 wide. Code that needs the matching image has to call SetFrame.
    EXPECT_EQ(picture.Width(), 4);  // not decoded
    // Goes back over the start, from 1 to 3.
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(HTMLPicture, LoadingFailuresAndSources)
{
    THTMLPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_TRUE(picture.Asynch);
    EXPECT_FALSE(picture.Busy());
    EXPECT_EQ(picture.Frame(), 1);

    Integer changes = 0;
    // Counts successful loads: it is still 0 after the failure below and 1 after the stream has
    // been loaded, so the failed loads in between add nothing.
    picture.OnChange = [&](TObject*) { ++changes; };
    try {
        picture.LoadFromBytes("not a picture");
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Could not load image. Invalid format");
    }
    EXPECT_FALSE(picture.Empty());  // the data is kept, undecoded
    EXPECT_EQ(changes, 0);
    // Loading from a file raises nothing when the file is missing or is no picture. It empties the
    // picture, including the data kept from the failed LoadFromBytes.
    picture.LoadFromFile(Fixture("missing.gif"));
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromFile(Fixture("make_fixtures.py"));
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromStream(nullptr);
    EXPECT_TRUE(picture.Empty());
    // A device never ends: only ordinary files are read.
    picture.LoadFromFile(u"/dev/zero");
    EXPECT_TRUE(picture.Empty());
    // File URLs are matched without regard to case, so this spelling could reach the device as
    // well. If it were read, the call would not return.
    picture.LoadFromURL(u"FILE:///DEV/ZERO");
    EXPECT_TRUE(picture.Empty());

    TMemoryStream stream;
    stream.WriteBuffer(test::readBytes(test::fixture("single.gif")));
    // Writing has left the stream's position at its end, so a load from the current position would
    // find nothing.
    picture.LoadFromStream(&stream);  // the whole stream, whatever its position
    EXPECT_EQ(picture.Width(), 10);
    EXPECT_EQ(changes, 1);
    TMemoryStream saved;
    picture.WriteData(&saved);
    // WriteData gives back the encoded bytes as they were loaded, not a new encoding of the image.
    EXPECT_EQ(saved.Bytes(), stream.Bytes());

    // Sources: resources by name, files by a path in any case, other URLs not fetched.
    static const std::string logo = test::readBytes(test::fixture("single.gif"));
    // The function is given a bare pointer and a size. The string is static, so its bytes stay
    // valid after this test has ended.
    RegisterResource("PICTURE_TEST_LOGO", "RCDATA", reinterpret_cast<const unsigned char*>(logo.data()), logo.size());
    struct Source {
        String url;
        bool asynch;
        // A width of 0 means that no image was loaded.
        Integer width;
        // The ID the picture must carry afterwards, and the address that URL() must report as
        // still to be fetched.
        String id, fetchUrl;
        bool busy;
    };
    // The fixture's name is in lower case on the disk, so this loads only if the path is matched
    // without case.
    const String upperPath = u"FILE://" + Fixture("FRAMES.GIF");
    const String backslashes = u"FILE://" + Utf8ToString(test::fixture("").parent_path().string()) + u"\\SINGLE.GIF";
    // The resource is registered in capitals and found in lower case. For the web address no image
    // arrives in either mode: without Asynch the ID is set at once and the picture is not busy,
    // with Asynch the ID stays empty and Busy is true.
    const Source sources[] = {
        {u"res://picture_test_logo", false, 10, u"res://picture_test_logo", u"", false},
        {u"RES://NO_SUCH_PICTURE", false, 0, u"RES://NO_SUCH_PICTURE", u"", false},
        {u"file://" + Fixture("single.gif"), false, 10, u"file://" + Fixture("single.gif"), u"", false},
        {upperPath, false, 8, upperPath, u"", false},
        {backslashes, false, 10, backslashes, u"", false},
        {u"http://example.org/a.gif", false, 0, u"http://example.org/a.gif", u"http://example.org/a.gif", false},
        {u"http://example.org/a.gif", true, 0, u"", u"http://example.org/a.gif", true},
    };
    for (const Source& s : sources) {
        THTMLPicture p;
        // Must be set before LoadFromURL, whose result for the web address depends on it. The
        // default is true.
        p.Asynch = s.asynch;
        p.LoadFromURL(s.url);
        EXPECT_EQ(p.Width(), s.width) << StringToUtf8(s.url);
        EXPECT_EQ(p.ID, s.id) << StringToUtf8(s.url);
        EXPECT_EQ(p.URL(), s.fetchUrl) << StringToUtf8(s.url);
        EXPECT_EQ(p.Busy(), s.busy) << StringToUtf8(s.url);
    }
    THTMLPicture byNumber;
    EXPECT_THROW(byNumber.LoadFromResourceID(31999), EResNotFound);
}

TEST(HTMLPicture, AssignCopiesDataAndStartsAtTheFirstFrame)
{
    THTMLPicture source;
    source.LoadFromFile(Fixture("frames.gif"));
    // Moves the source off its first frame, so the copy's frame 1 and width 8 show that the
    // position is not taken over.
    source.SetFrame(2);
    THTMLPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Frame(), 1);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.FrameCount(), 3);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
    TBitmap other(4, 4);
    // Fills the copy again, so that the emptying by the next line can be seen.
    copy.Assign(&source);
    copy.Assign(&other);  // another graphic class: empty
    EXPECT_TRUE(copy.Empty());
}

TEST(HTMLPicture, DrawsAtItsSizeOrStretched)
{
    THTMLPicture picture;
    picture.LoadFromFile(Fixture("single.gif"));
    TBitmap target(40, 30);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 40, 30));
    // The picture is 10 by 7, so it covers columns 5 to 14 and rows 4 to 10. Pixel (14, 10) is its
    // last corner, and column 15 is still background.
    target.Canvas()->Draw(5, 4, &picture);
    EXPECT_EQ(target.PixelColor(5, 4), clYellow);
    EXPECT_EQ(target.PixelColor(6, 5), clBlack);  // the picture's one black pixel at (1, 1)
    EXPECT_EQ(target.PixelColor(14, 10), clYellow);
    EXPECT_EQ(target.PixelColor(15, 4), clWhite);
    picture.Stretch = true;
    // The target is 20 by 14, twice the picture's size, so pixel (1, 1) covers columns 22 and 23
    // and rows 2 and 3.
    target.Canvas()->StretchDraw(Rect(20, 0, 40, 14), &picture);
    EXPECT_EQ(target.PixelColor(39, 13), clYellow);
    EXPECT_EQ(target.PixelColor(22, 2), clBlack);  // (1, 1) doubled
    THTMLPicture empty;
    target.Canvas()->Draw(0, 0, &empty);  // nothing, no failure
}

TEST(HTMLPictureCache, FindsByExactIDAndAnimates)
{
    THTMLPictureCache cache;
    THTMLPicture* upper = cache.AddPicture();
    upper->Asynch = false;
    upper->LoadFromURL(u"FILE://" + Fixture("frames.gif"));
    THTMLPicture* lower = cache.AddPicture();
    lower->LoadFromURL(u"file://" + Fixture("frames.gif"));
    EXPECT_EQ(cache.Count(), 2);
    // FindPicture compares the ID character by character. The same file can thus be held twice
    // under two spellings, and a third spelling finds neither.
    EXPECT_EQ(cache.FindPicture(u"FILE://" + Fixture("frames.gif")), upper);
    EXPECT_EQ(cache.FindPicture(u"file://" + Fixture("frames.gif")), lower);
    EXPECT_EQ(cache.FindPicture(u"File://" + Fixture("frames.gif")), nullptr);
    EXPECT_EQ(cache.GetPicture(1), lower);
    EXPECT_THROW(cache.GetPicture(2), EListError);
    // As with Step, the first call only reads the delays; the second reaches the 10 hundredths of
    // frame 1 in both pictures.
    EXPECT_FALSE(cache.Animate());
    EXPECT_TRUE(cache.Animate());
    EXPECT_EQ(upper->Frame(), 2);
    EXPECT_EQ(lower->Frame(), 2);
    // The cache takes ownership of the new picture, and upper is not used after this. The new
    // picture has no ID, so the old address finds nothing.
    cache.SetPicture(0, std::make_unique<THTMLPicture>());
    EXPECT_EQ(cache.FindPicture(u"FILE://" + Fixture("frames.gif")), nullptr);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
}

// Mark-up comes with data files, and a cell may name any picture on the disk, by any spelling:
// the pictures the cache loads hold their pixels within one bound together, a file counts once
// however it is spelt, and a picture past the bound stays empty (drawn as a missing one) without
// being decoded.
TEST(HTMLPictureCache, LoadedPicturesStayWithinOneBoundAndAFileCountsOnce)
{
    test::ScratchDir dir("picture-cache-bound");
    namespace fs = std::filesystem;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        TBitmap bitmap(300, 300, pf32bit);  // 360,000 bytes decoded
        bitmap.SaveToFile(Utf8ToString((dir / name).string()));
    }
    // The directory has to exist for the spelling with sub/../ to lead to the file.
    fs::create_directory(dir / "sub");
    fs::create_symlink(dir / "a.bmp", dir / "link.bmp");
    // Forty frames of 64 million pixels each, in well under a kilobyte.
    std::string bomb("GIF89a\x40\x1F\x40\x1F\x80\x00\x00\xff\x00\x00\x00\x00\xff", 19);
    // Each frame adds 14 bytes, so the file is 19 + 40 * 14 + 1 = 580 bytes long, while its
    // decoded size would be enormous.
    for (int f = 0; f < 40; ++f)
        bomb += std::string("\x2C\x00\x00\x00\x00\x40\x1F\x40\x1F\x00\x02\x01\x2C\x00", 14);
    test::writeBytes(dir / "bomb.gif", bomb + "\x3B");
    const String base = Utf8ToString(dir.path().string());
    String backslashed = base;
    std::replace(backslashed.begin(), backslashed.end(), u'/', u'\\');

    THTMLPictureCache cache;
    EXPECT_EQ(cache.MaxDecodedBytes, MaxPictureBytes);
    // Room for two of the bitmaps, 720,000 bytes, but not for three, 1,080,000.
    cache.MaxDecodedBytes = 1000000;
    THTMLPicture* a = cache.LoadPicture(u"FILE://" + base + u"/a.bmp");
    ASSERT_FALSE(a->Empty());
    EXPECT_EQ(a->DecodedBytes(), 360000);
    // The spellings differ in case, in a detour through a subdirectory, in a symbolic link and in
    // the path separators. All lead to a.bmp and must return the same object.
    for (const String& spelling : {u"file://" + base + u"/A.BMP", u"FILE://" + base + u"/sub/../a.bmp",
                                   u"FILE://" + base + u"/link.bmp", u"FILE://" + backslashed + u"\\a.bmp"}) {
        SCOPED_TRACE(StringToUtf8(spelling));
        EXPECT_EQ(cache.LoadPicture(spelling), a);
        // The second request for a spelling must give the same picture as the first, without a new
        // entry.
        EXPECT_EQ(cache.LoadPicture(spelling), a) << "asked again";
    }
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.DecodedBytes(), 360000);
    THTMLPicture* b = cache.LoadPicture(u"FILE://" + base + u"/b.bmp");
    EXPECT_FALSE(b->Empty());
    EXPECT_EQ(cache.DecodedBytes(), 720000);
    // A refused picture is still returned as an object, never as null, so the caller can treat it
    // as an empty picture.
    THTMLPicture* c = cache.LoadPicture(u"FILE://" + base + u"/c.bmp");
    EXPECT_TRUE(c->Empty()) << "past the bound";
    EXPECT_EQ(c->Width(), 0);
    // A single frame of this file is already far beyond the bound. The refusal leaves the byte
    // count as it was.
    THTMLPicture* bombed = cache.LoadPicture(u"FILE://" + base + u"/bomb.gif");
    EXPECT_TRUE(bombed->Empty());
    EXPECT_EQ(cache.DecodedBytes(), 720000);
    // The refused pictures keep their entries: a, b, c and the GIF make 4.
    EXPECT_EQ(cache.Count(), 4);
    // Asked again, a refused picture is not tried again.
    EXPECT_EQ(cache.LoadPicture(u"FILE://" + base + u"/c.bmp"), c);
    EXPECT_EQ(cache.Count(), 4);
    // Freed pictures give their share back.
    cache.ClearPictures();
    EXPECT_EQ(cache.DecodedBytes(), 0);
    // Clearing also forgets the refusal: c.bmp is tried again and now fits. It becomes entry 0.
    EXPECT_FALSE(cache.LoadPicture(u"FILE://" + base + u"/c.bmp")->Empty());
    // The link leads to a.bmp, another file than entry 0, so it must get a picture of its own.
    EXPECT_NE(cache.LoadPicture(u"FILE://" + base + u"/link.bmp"), cache.GetPicture(0));
}

TEST(PictureContainer, FindsByNameWithoutCase)
{
    TPictureContainer container(nullptr);
    TPictureItem* item = container.Items()->Add();
    item->Name = u"Logo";
    item->Tag = 7;
    item->Picture()->LoadFromFile(Fixture("single.gif"));
    TPictureItem* second = container.Items()->Add();
    // Differs from the first name only in case. Both searches below return the first item, even
    // the one that matches this name exactly.
    second->Name = u"LOGO";
    EXPECT_EQ(container.FindPicture(u"logo"), item->Picture());
    EXPECT_EQ(container.FindPicture(u"LOGO"), item->Picture());
    EXPECT_EQ(container.FindPicture(u"other"), nullptr);
    EXPECT_EQ(container.Items()->GetOwner(), &container);

    // Items copy name, tag and picture; another class cannot be assigned.
    TPictureContainer other(nullptr);
    other.SetItems(container.Items());
    ASSERT_EQ(other.Items()->Count(), 2);
    EXPECT_EQ(other.Items()->Items(0)->Name, u"Logo");
    EXPECT_EQ(other.Items()->Items(0)->Tag, 7);
    EXPECT_EQ(other.Items()->Items(0)->Picture()->Width(), 10);
    // The copied item has a picture object of its own, so changing one container does not affect
    // the other.
    EXPECT_NE(other.Items()->Items(0)->Picture(), item->Picture());
    EXPECT_THROW(item->Assign(&other), EInvalidCast);
    second->SetPicture(item->Picture());
    EXPECT_EQ(second->Picture()->Width(), 10);

    TPictureItem* animated = container.Items()->Insert(0);
    // The other two items hold a single-frame GIF that never changes, so the result of Animate
    // comes from this one: the first call reads its delay, the second moves it to frame 2.
    animated->Picture()->LoadFromFile(Fixture("frames.gif"));
    EXPECT_FALSE(container.Items()->Animate());
    EXPECT_TRUE(container.Items()->Animate());
}

}  // namespace
}  // namespace gw
