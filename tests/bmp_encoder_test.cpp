/*
 * Checks the BMP encoder from both ends: its header fields are read byte by byte, and the whole
 * file is decoded by wxImage and compared with the pixels that went in. A second test gives it
 * sizes that do not fit the pixel data and expects an empty result.
 */
#include "barcodelib/bmp_encoder.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t ReadLE(const std::vector<std::uint8_t>& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    // Starts at the highest byte, which is stored last: 36 00 00 00 in hex gives 0x36, or 54.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

// Pixels whose colour tells their position, so a swapped channel, row or
// column shows.
std::vector<std::uint8_t> Pattern(int width, int height)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Values wrap at 256, so in the 352-pixel-wide image colours repeat 256 columns apart.
            rgb.push_back(static_cast<std::uint8_t>(10 + x));
            rgb.push_back(static_cast<std::uint8_t>(100 + y));
            rgb.push_back(static_cast<std::uint8_t>(200 + x + y));
        }
    }
    return rgb;
}

TEST(BmpEncoderTest, WritesA24BitFileThatReadsBackPixelForPixel)
{
    // Widths 1 to 4 cover every amount of row padding.
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {352, 62}};
    // wxImage takes ownership of the handler and needs it to decode the stream below.
    wxImage::AddHandler(new wxBMPHandler);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        const std::vector<std::uint8_t> rgb = Pattern(size.width, size.height);
        const std::vector<std::uint8_t> bmp = tavrogen::EncodeBmp(rgb, size.width, size.height);

        // Rows are padded to a multiple of 4 bytes: width 3 has 9 bytes and takes 12, width 4 has
        // 12 and needs no padding.
        const std::size_t stride = (size.width * 3 + 3) / 4 * 4;
        ASSERT_EQ(bmp.size(), 54 + stride * size.height);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(ReadLE(bmp, 2, 4), bmp.size());
        EXPECT_EQ(ReadLE(bmp, 10, 4), 54u);
        EXPECT_EQ(ReadLE(bmp, 28, 2), 24u);

        wxMemoryInputStream stream(bmp.data(), bmp.size());
        const wxLogNull noLog;
        wxImage image;
        image.LoadFile(stream, wxBITMAP_TYPE_BMP);
        ASSERT_TRUE(image.IsOk());
        ASSERT_EQ(image.GetWidth(), size.width);
        ASSERT_EQ(image.GetHeight(), size.height);
        // wxImage holds RGB with the top row first, just as Pattern does, so the bytes compare
        // directly.
        EXPECT_EQ(std::vector<std::uint8_t>(image.GetData(), image.GetData() + rgb.size()), rgb);
    }
}

TEST(BmpEncoderTest, RejectsSizesThatDoNotMatchThePixels)
{
    // These are 12 bytes; 3 by 2 pixels would need 18.
    const std::vector<std::uint8_t> rgb = Pattern(2, 2);
    EXPECT_TRUE(tavrogen::EncodeBmp(rgb, 0, 2).empty());
    EXPECT_TRUE(tavrogen::EncodeBmp(rgb, 2, -2).empty());
    EXPECT_TRUE(tavrogen::EncodeBmp(rgb, 3, 2).empty());
    EXPECT_TRUE(tavrogen::EncodeBmp({}, 1, 1).empty());
}

}  // namespace
