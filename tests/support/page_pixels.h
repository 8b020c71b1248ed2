// Pages as pixels for comparisons: PDF pages rendered by poppler's pdftoppm without smoothing, cairo
// images, and the measure of two pictures agreeing within a pixel along their edges.
#pragma once

#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gw::test {

// RGB pixels, row by row.
struct TPixels {
    Integer Width = 0;
    Integer Height = 0;
    std::vector<uint32_t> Rgb;
    uint32_t At(Integer x, Integer y) const { return Rgb[size_t(y) * Width + x]; }
};

// A binary PPM (P6, 8 bits) as pdftoppm writes it, every Step-th pixel from the Offset-th of
// each row and column.
inline TPixels ReadPpm(const std::filesystem::path& file, Integer Step = 1, Integer Offset = 0)
{
    const std::string bytes = FileToBytes(Utf8ToString(file.string()));
    int w = 0, h = 0, max = 0, header = 0;
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &w, &h, &max, &header) != 3 || max != 255) return {};
    const size_t start = size_t(header) + 1;
    if (bytes.size() < start + size_t(w) * h * 3) return {};
    TPixels p{w / Step, h / Step, {}};
    p.Rgb.reserve(size_t(p.Width) * p.Height);
    for (Integer y = 0; y < p.Height; ++y)
        for (Integer x = 0; x < p.Width; ++x) {
            const auto* c = reinterpret_cast<const unsigned char*>(
                bytes.data() + start + 3 * (size_t(y * Step + Offset) * w + x * Step + Offset));
            p.Rgb.push_back(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
        }
    return p;
}

inline TPixels ReadImage(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    TPixels p{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), {}};
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (Integer y = 0; y < p.Height; ++y)
        for (Integer x = 0; x < p.Width; ++x)
            p.Rgb.push_back(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] & 0xFFFFFF);
    return p;
}

// Where the two differ, each pixel's colour is found within Reach pixels of it in the other
// picture; empty when so, else where it is not. Both must show something.
inline std::string WithinAPixel(const TPixels& ours, const TPixels& theirs, Integer Reach = 1)
{
    if (theirs.Width < ours.Width - 1 || theirs.Height < ours.Height - 1)
        return "the rendered page is " + std::to_string(theirs.Width) + " x " + std::to_string(theirs.Height);
    const Integer w = std::min(ours.Width, theirs.Width), h = std::min(ours.Height, theirs.Height);
    auto near = [&](const TPixels& in, Integer x, Integer y, uint32_t colour) {
        for (Integer dy = -Reach; dy <= Reach; ++dy)
            for (Integer dx = -Reach; dx <= Reach; ++dx) {
                const Integer nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && in.At(nx, ny) == colour) return true;
            }
        return false;
    };
    size_t inkOurs = 0, inkTheirs = 0;
    for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x) {
            inkOurs += ours.At(x, y) != 0xFFFFFF;
            inkTheirs += theirs.At(x, y) != 0xFFFFFF;
            if (ours.At(x, y) == theirs.At(x, y)) continue;
            if (!near(theirs, x, y, ours.At(x, y)) || !near(ours, x, y, theirs.At(x, y))) {
                std::ostringstream out;
                out << "at (" << x << ", " << y << ") ours " << std::hex << ours.At(x, y) << ", the page's "
                    << theirs.At(x, y) << ", neither within " << std::dec << Reach << " pixel(s) of the other";
                return out.str();
            }
        }
    if (inkOurs == 0 || inkTheirs == 0) return "nothing drawn";
    return {};
}

// Renders the pages of the PDF as an image of Dpi draws them: without smoothing, each pixel in the
// colour at its centre. Poppler rasterises without smoothing by covering every pixel a shape
// touches, which widens a slanting line of one pixel to three; so it renders Finer times as fine
// and each pixel takes the sample at its centre (1: poppler's own pixels, every glyph's outline
// taken whole where the sampling would catch or miss its thinnest strokes).
inline std::vector<TPixels> Render(const std::filesystem::path& pdf, Integer pages, Integer dpi, Integer Finer = 4)
{
    const std::filesystem::path out = pdf.parent_path() / "page";
    int code = -1;
    const std::string said = runCommand("pdftoppm -r " + std::to_string(dpi * Finer) + " -aa no -aaVector no '" +
                                            pdf.string() + "' '" + out.string() + "'",
                                        &code);
    EXPECT_EQ(code, 0) << said;
    std::vector<TPixels> rendered;
    const size_t digits = std::to_string(pages).size();
    for (Integer page = 1; page <= pages; ++page) {
        std::string number = std::to_string(page);
        number.insert(0, digits - number.size(), '0');
        rendered.push_back(ReadPpm(out.string() + "-" + number + ".ppm", Finer, Finer / 2));
    }
    return rendered;
}

}  // namespace gw::test
