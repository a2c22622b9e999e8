/*
 * Builds the file in one byte vector by appending a 54-byte header and then the pixel rows, so the
 * order of the appends is itself the file layout. Numbers go through a little-endian writer, which
 * keeps the result independent of the host's byte order and struct padding. The rows are taken
 * from last to first, because a positive height in the header means bottom-up.
 */
#include "barcodelib/bmp_encoder.h"

#include <cstddef>

namespace tavrogen {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// Screen resolution, 96 dpi, in pixels per metre.
constexpr std::uint32_t kPixelsPerMetre = 3780;

// Appends the lowest bytes of value, least significant first: 3780 is 0x0EC4, so with four bytes
// it becomes C4 0E 00 00.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& rgb,
                                    int width, int height)
{
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * height * 3)
        return {};

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // BMP rows end on a four-byte boundary: at a width of 5, 15 bytes become 18 / 4 * 4 = 16,
    // while 12 bytes stay 12.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    const std::size_t pixelBytes = stride * height;
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + pixelBytes);

    out.push_back('B');
    out.push_back('M');
    PutLE(out, static_cast<std::uint32_t>(offset + pixelBytes), 4);
    PutLE(out, 0, 4);  // reserved
    PutLE(out, static_cast<std::uint32_t>(offset), 4);

    PutLE(out, kInfoHeaderSize, 4);
    PutLE(out, static_cast<std::uint32_t>(width), 4);
    PutLE(out, static_cast<std::uint32_t>(height), 4);  // positive: bottom-up
    PutLE(out, 1, 2);   // planes
    PutLE(out, 24, 2);  // bits per pixel
    PutLE(out, 0, 4);   // BI_RGB, no compression
    PutLE(out, static_cast<std::uint32_t>(pixelBytes), 4);
    PutLE(out, kPixelsPerMetre, 4);
    PutLE(out, kPixelsPerMetre, 4);
    PutLE(out, 0, 4);  // colours used
    PutLE(out, 0, 4);  // important colours

    // y is signed so that the loop can end by falling below zero.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = row + static_cast<std::size_t>(x) * 3;
            out.push_back(px[2]);  // BMP stores blue, green, red
            out.push_back(px[1]);
            out.push_back(px[0]);
        }
        out.insert(out.end(), stride - rowBytes, 0);
    }
    return out;
}

}  // namespace tavrogen
