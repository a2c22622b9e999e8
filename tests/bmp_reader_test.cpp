// Reading BMP files: the forms common tools write, the edge cases of the
// format, and only the part of a large image that can be shown.
#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/bmp_reader.h"
#include "tests/support/bmp_bytes.h"

namespace {

const wxSize kWhole(0, 0);

class BmpReaderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static const wxInitializer wx;
        if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
            wxImage::AddHandler(new wxBMPHandler);
    }
};

std::string DataFile(const char* name)
{
    std::ifstream in(std::string(KV25_TEST_DATA_DIR "/bmp/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxImage Read(const std::string& bytes, const wxSize& keep = kWhole)
{
    return ReadBmpImage(bytes.data(), bytes.size(), keep);
}

// wxWidgets' own reader, as the reference for the forms it reads right.
wxImage ReadWithWx(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_BMP);
    return image;
}

// The image's pixels, top to bottom, as 0xRRGGBB.
std::vector<std::uint32_t> Pixels(const wxImage& image)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            pixels.push_back(std::uint32_t{image.GetRed(x, y)} << 16 |
                             std::uint32_t{image.GetGreen(x, y)} << 8 | image.GetBlue(x, y));
        }
    }
    return pixels;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string out(values.size(), '\0');
    std::transform(values.begin(), values.end(), out.begin(),
                   [](int value) { return static_cast<char>(value); });
    return out;
}

// The same pixels with a palette only as long as its largest index needs,
// as GIMP writes palettes.
std::string WithShortPalette(const std::string& bmp)
{
    constexpr std::size_t kPalette = 54;
    const std::size_t pixels = kPalette + 4 * 256;
    int largest = 0;
    for (std::size_t i = pixels; i < bmp.size(); ++i)
        largest = std::max(largest, static_cast<int>(static_cast<unsigned char>(bmp[i])));
    const auto entries = static_cast<std::uint32_t>(largest + 1);
    std::string out = bmp.substr(0, kPalette) + bmp.substr(kPalette, 4 * entries) + bmp.substr(pixels);
    std::string offset;
    PutLittleEndian(offset, static_cast<std::uint32_t>(kPalette + 4 * entries), 4);
    out.replace(10, 4, offset);
    std::string used;
    PutLittleEndian(used, entries, 4);
    out.replace(46, 4, used);
    return out;
}

// The same 16-bit pixels with the 40-byte header and the masks after it,
// as Windows' own tools and GIMP write them, in place of a 124-byte header.
std::string WithMasksAfterTheHeader(const std::string& v5)
{
    const std::string masks = v5.substr(54, 12);
    std::string out = v5.substr(0, 54) + masks + v5.substr(138);
    out[14] = 40;
    std::string offset;
    PutLittleEndian(offset, 66, 4);
    out.replace(10, 4, offset);
    return out;
}

TEST_F(BmpReaderTest, FormsCommonToolsWriteReadAsTheirReference)
{
    // Made by ImageMagick (tests/data/bmp/README.md); wxWidgets reads the
    // uncompressed and the 124-byte forms right, and so is their reference.
    const std::string uncompressed = DataFile("im_uncompressed8.bmp");
    const std::string rgb565 = DataFile("im_rgb565_v5.bmp");
    ASSERT_FALSE(uncompressed.empty());
    ASSERT_FALSE(rgb565.empty());
    const struct {
        const char* name;
        std::string bmp;
        std::string reference;
    } cases[] = {
        {"8-bit uncompressed", uncompressed, uncompressed},
        {"8-bit RLE8 (ImageMagick's default)", DataFile("im_rle8.bmp"), uncompressed},
        {"8-bit with a short palette", WithShortPalette(uncompressed), uncompressed},
        {"16-bit RGB565, 124-byte header", rgb565, rgb565},
        {"16-bit RGB565, masks after a 40-byte header", WithMasksAfterTheHeader(rgb565), rgb565},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage reference = ReadWithWx(c.reference);
        ASSERT_TRUE(reference.IsOk());
        const wxImage image = Read(c.bmp);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), reference.GetSize());
        EXPECT_EQ(Pixels(image), Pixels(reference));
        EXPECT_FALSE(image.HasAlpha());
    }
}

TEST_F(BmpReaderTest, EdgeCasesOfTheFormat)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const struct {
        const char* name;
        BmpLayout layout;
        std::string pixels;
        std::vector<std::uint32_t> expected;  // top to bottom
    } cases[] = {
        // Rows are stored bottom-up; 3 pixels of 24 bits pad to 12 bytes.
        {"24-bit, bottom-up", {3, 2, 24, 0, {}, {}},
         Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 1, 2, 3}),
         {0xFFFFFF, 0x000000, 0x030201, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"24-bit, top-down, last row without its padding", {1, -2, 24, 0, {}, {}},
         Bytes({0, 0, 255, 0, 0, 255, 0}), {0xFF0000, 0x00FF00}},
        {"1-bit", {9, 1, 1, 0, {0x000000, 0xFFFFFF}, {}}, Bytes({0xA5, 0x80, 0, 0}),
         {0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF}},
        // A value past a short palette is black, as in the palette padded.
        {"8-bit with a 2-colour palette", {3, 1, 8, 0, {0x112233, 0xFFFFFF}, {}},
         Bytes({1, 0, 255, 0}), {0xFFFFFF, 0x112233, 0x000000}},
        {"16-bit, 5-5-5 without masks", {2, 1, 16, 0, {}, {}}, Bytes({0x00, 0x7C, 0xFF, 0x03}),
         {0xF80000, 0x00F8F8}},
        // Wider than a byte, a mask gives its top 8 bits.
        {"16-bit fields with a 16-bit red mask", {1, 1, 16, 3, {}, {0xFFFF, 0x0FF0, 0x000F}},
         Bytes({0x34, 0x12, 0, 0}), {0x122340}},
        {"32-bit fields", {1, 1, 32, 3, {}, {0xFF, 0xFF00, 0xFF0000}}, Bytes({1, 2, 3, 4}),
         {0x010203}},
        // Runs stop at the row's end, never wrapping into the next row.
        {"RLE8 run past its row", {2, 2, 8, 1, palette, {}},
         Bytes({5, 1, 0, 0, 1, 2, 0, 1}), {0x00FF00, 0x000000, 0xFF0000, 0xFF0000}},
        // What a move passes over stays the first palette colour.
        {"RLE8 move, then an absolute run padded to a word", {4, 2, 8, 1, palette, {}},
         Bytes({0, 2, 1, 1, 0, 3, 3, 2, 1, 0, 0, 1}),
         {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0x000000, 0x000000, 0x000000}},
        {"RLE4 run of two nibbles, absolute run of three", {5, 1, 4, 2, palette, {}},
         Bytes({2, 0x12, 0, 3, 0x32, 0x10, 0, 1}),
         {0xFF0000, 0x00FF00, 0x0000FF, 0x00FF00, 0xFF0000}},
        {"RLE4 move past its last row ends the image", {2, 2, 4, 2, palette, {}},
         Bytes({2, 0x33, 0, 2, 0, 200, 5, 0x11}), {0x000000, 0x000000, 0x0000FF, 0x0000FF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage image = Read(BmpHeaderBytes(c.layout) + c.pixels);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(Pixels(image), c.expected);
    }
}

TEST_F(BmpReaderTest, OpacityIsKeptWhereAnyPixelHasIt)
{
    const BmpLayout layout{2, 1, 32, 0, {}, {}};
    const wxImage allZero = Read(BmpHeaderBytes(layout) + Bytes({1, 2, 3, 0, 4, 5, 6, 0}));
    ASSERT_TRUE(allZero.IsOk());
    EXPECT_FALSE(allZero.HasAlpha()) << "writers that leave the byte 0 mean opaque";

    const wxImage some = Read(BmpHeaderBytes(layout) + Bytes({1, 2, 3, 0, 4, 5, 6, 128}));
    ASSERT_TRUE(some.IsOk());
    ASSERT_TRUE(some.HasAlpha());
    EXPECT_EQ(some.GetAlpha(0, 0), 0);
    EXPECT_EQ(some.GetAlpha(1, 0), 128);

    // Found in a row outside the kept part, it still counts.
    const BmpLayout tall{1, 3, 32, 0, {}, {}};
    const wxImage middle =
        Read(BmpHeaderBytes(tall) + Bytes({0, 0, 0, 9, 1, 2, 3, 0, 0, 0, 0, 0}), wxSize(1, 1));
    ASSERT_TRUE(middle.IsOk());
    EXPECT_TRUE(middle.HasAlpha());
    EXPECT_EQ(middle.GetAlpha(0, 0), 0);
}

TEST_F(BmpReaderTest, DataEndingBeforeTheImageGivesNoImage)
{
    const struct {
        const char* name;
        BmpLayout layout;
        std::string pixels;
    } cases[] = {
        {"24-bit, a row short", {2, 2, 24, 0, {}, {}}, std::string(8, '\0')},
        {"RLE8 without its end", {2, 2, 8, 1, {0, 0}, {}}, Bytes({2, 1, 0, 0})},
        {"RLE8 absolute run cut off", {4, 1, 8, 1, {0, 0}, {}}, Bytes({0, 4, 1, 1})},
        {"palette cut off", {1, 1, 8, 0, {}, {}}, std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bmp = BmpHeaderBytes(c.layout) + c.pixels;
        if (c.layout.palette.empty() && c.layout.bits == 8)
            bmp.resize(54 + 100);  // the whole palette of 256 is expected
        EXPECT_FALSE(Read(bmp).IsOk());
    }
}

TEST_F(BmpReaderTest, KeepsOnlyTheCentredPart)
{
    // 9 x 5, each pixel telling where it is, stored bottom-up and top-down.
    for (const int direction : {1, -1}) {
        SCOPED_TRACE(direction == 1 ? "bottom-up" : "top-down");
        std::string bmp = BmpHeaderBytes(BmpLayout{9, 5 * direction, 24, 0, {}, {}});
        for (int stored = 0; stored < 5; ++stored) {
            const int y = direction == 1 ? 4 - stored : stored;
            for (int x = 0; x < 9; ++x)
                bmp += Bytes({0, y, x});
            bmp += std::string(1, '\0');
        }
        const struct {
            wxSize keep;
            wxRect expected;
        } cases[] = {
            {wxSize(3, 3), wxRect(3, 1, 3, 3)},
            // An odd difference keeps one more, so both halves are equal.
            {wxSize(4, 2), wxRect(2, 1, 5, 3)},
            {wxSize(9, 5), wxRect(0, 0, 9, 5)},
            {wxSize(100, 100), wxRect(0, 0, 9, 5)},
            {wxSize(1, 0), wxRect(4, 0, 1, 5)},
        };
        for (const auto& c : cases) {
            const wxImage image = Read(bmp, c.keep);
            ASSERT_TRUE(image.IsOk());
            ASSERT_EQ(image.GetSize(), c.expected.GetSize());
            for (int y = 0; y < image.GetHeight(); ++y) {
                for (int x = 0; x < image.GetWidth(); ++x) {
                    EXPECT_EQ(image.GetRed(x, y), c.expected.x + x);
                    EXPECT_EQ(image.GetGreen(x, y), c.expected.y + y);
                }
            }
        }
    }
}

}  // namespace
