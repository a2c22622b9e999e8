/*
 * Turns stored BMP pixel data into 8-bit red, green and blue for one rectangle of the image, with
 * opacities where 32-bit pixels carry them. DecodeBmpPixels sizes a KeptPixels to the region and
 * hands it to the run-length or the uncompressed decoder. The source must stand at the first pixel
 * byte, where ReadBmpHeaders leaves it. The uncompressed decoder walks the rows in file order, and
 * KeptPixels finds each one's place in the region or reports that it has none.
 */
#include "image/bmp_pixels.h"

#include <algorithm>
#include <cstddef>

#include "image/bmp_headers.h"
#include "image/bmp_rle.h"
#include "image/bmp_source.h"

namespace {

// Where a colour mask sits in a pixel of `bits` bits.
struct MaskShape {
    std::uint32_t mask = 0;
    int shift = 0;  // the mask's lowest bit
    int bits = 0;   // from its lowest bit to its highest
};

// Scans as many low bits as a pixel has: 0x7C00 in 16 bits gives shift 10 and width 5. A mask with
// none of them set keeps shift 0 and width 0, and Component then yields 0.
MaskShape ShapeOf(std::uint32_t mask, int bits)
{
    MaskShape shape;
    shape.mask = mask;
    int lowest = -1;
    for (int bit = 0; bit < bits; ++bit) {
        if ((mask & (std::uint32_t{1} << bit)) == 0)
            continue;
        if (lowest < 0)
            lowest = bit;
        shape.bits = bit - lowest + 1;
    }
    shape.shift = std::max(lowest, 0);
    return shape;
}

// A component in 8 bits: fewer bits move up, as wxWidgets reads 16-bit
// pixels (so 5 bits of 31 read 248); more bits give their top 8.
std::uint8_t Component(std::uint32_t pixel, const MaskShape& shape)
{
    // With a 10-bit mask, 1023 moves down by 2 and reads 255; with 8 bits the value passes
    // unchanged.
    const std::uint32_t value = (pixel & shape.mask) >> shape.shift;
    if (shape.bits <= 8)
        return static_cast<std::uint8_t>(value << (8 - shape.bits));
    return static_cast<std::uint8_t>(value >> (shape.bits - 8));
}

// One stored row of uncompressed pixels.
class RowConverter {
public:
    explicit RowConverter(const BmpHeaders& headers)
        : m_headers(headers),
          m_red(ShapeOf(headers.masks[0], headers.bitsPerPixel)),
          m_green(ShapeOf(headers.masks[1], headers.bitsPerPixel)),
          m_blue(ShapeOf(headers.masks[2], headers.bitsPerPixel))
    {
    }

    // The pixels from column left on, count of them, into rgb.
    void Convert(const std::uint8_t* row, int left, int count, std::uint8_t* rgb) const
    {
        // Columns index the row directly, so the region must lie within the image's width.
        for (int x = left; x < left + count; ++x, rgb += 3) {
            const BmpColour colour = At(row, x);
            rgb[0] = colour.red;
            rgb[1] = colour.green;
            rgb[2] = colour.blue;
        }
    }

    // The opacity in pixel x of a row of 32-bit pixels that carry it.
    static std::uint8_t AlphaAt(const std::uint8_t* row, int x) { return row[4 * x + 3]; }

private:
    BmpColour At(const std::uint8_t* row, int x) const
    {
        switch (m_headers.bitsPerPixel) {
        case 1:
            // The leftmost pixel is the highest bit: column 9 is bit 6 of byte 1.
            return m_headers.palette[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            // Even columns take the high four bits, odd ones the low four.
            return m_headers.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
        case 8:
            return m_headers.palette[row[x]];
        case 24:
            return BmpColour{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
        default: {
            const int bytes = m_headers.bitsPerPixel / 8;
            const std::uint32_t pixel = LittleEndian(row + static_cast<std::ptrdiff_t>(bytes) * x, bytes);
            return BmpColour{Component(pixel, m_red), Component(pixel, m_green),
                             Component(pixel, m_blue)};
        }
        }
    }

    // Held by reference, so the headers must outlive the converter.
    const BmpHeaders& m_headers;
    const MaskShape m_red;
    const MaskShape m_green;
    const MaskShape m_blue;
};

bool DecodeUncompressedPixels(BmpSource& source, const BmpHeaders& headers, KeptPixels& kept)
{
    const auto bits = static_cast<std::size_t>(headers.width) * headers.bitsPerPixel;
    const std::size_t rowBytes = (bits + 7) / 8;
    // Stored rows fill whole 4-byte units: 10 pixels at 24 bits are 240 bits, so 30 bytes of
    // pixels and 2 of padding.
    const std::size_t paddedBytes = (bits + 31) / 32 * 4;
    const BmpRegion& region = kept.Region();
    const RowConverter converter(headers);
    BmpPixels& pixels = kept.Pixels();
    std::vector<std::uint8_t> row(rowBytes);
    // 32-bit pixels whose opacity is 0 throughout are taken as opaque: many
    // writers leave that byte 0.  Only one visible pixel anywhere in the
    // image tells, so rows are read until one is found.
    bool opacitySeen = false;
    // Rows past the region are still walked, so data that stops early fails even when the kept
    // part was complete.
    for (int stored = 0; stored < headers.height; ++stored) {
        std::uint8_t* rgb = kept.RowInRegion(stored);
        const bool lookForOpacity = headers.alphaInTopByte && !opacitySeen;
        if (rgb == nullptr && !lookForOpacity) {
            if (!source.Skip(rowBytes))
                return false;
        } else {
            if (!source.Read(row.data(), rowBytes))
                return false;
            for (int x = 0; lookForOpacity && x < headers.width && !opacitySeen; ++x)
                opacitySeen = RowConverter::AlphaAt(row.data(), x) != 0;
            if (rgb != nullptr) {
                converter.Convert(row.data(), region.left, region.width, rgb);
                // Rows copied before any opacity is found hold only zeros, which stay right if a
                // later row has a visible pixel.
                std::uint8_t* alpha = kept.AlphaRowInRegion(stored);
                for (int x = 0; alpha != nullptr && x < region.width; ++x)
                    alpha[x] = RowConverter::AlphaAt(row.data(), region.left + x);
            }
        }
        // The last row may end without its padding.
        if (!source.Skip(paddedBytes - rowBytes) && stored + 1 < headers.height)
            return false;
    }
    pixels.hasAlpha = opacitySeen;
    // Kept, these zeros would make the whole region transparent.
    if (!pixels.hasAlpha)
        pixels.alpha.clear();
    return true;
}

}  // namespace

KeptPixels::KeptPixels(const BmpHeaders& headers, const BmpRegion& region)
    : m_region(region), m_imageHeight(headers.height), m_topDown(headers.topDown)
{
    m_pixels.width = region.width;
    m_pixels.height = region.height;
    const auto count = static_cast<std::size_t>(region.width) * region.height;
    const BmpColour background = headers.palette[0];
    m_pixels.rgb.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        m_pixels.rgb[3 * i] = background.red;
        m_pixels.rgb[3 * i + 1] = background.green;
        m_pixels.rgb[3 * i + 2] = background.blue;
    }
    // Left empty otherwise, which is how AlphaRowInRegion knows to return null.
    if (headers.alphaInTopByte)
        m_pixels.alpha.resize(count);
}

int KeptPixels::RegionRow(int storedRow) const
{
    const int line = m_topDown ? storedRow : m_imageHeight - 1 - storedRow;
    return line - m_region.top;
}

std::uint8_t* KeptPixels::RowInRegion(int storedRow)
{
    const int row = RegionRow(storedRow);
    if (row < 0 || row >= m_region.height)
        return nullptr;
    return m_pixels.rgb.data() + static_cast<std::size_t>(row) * m_region.width * 3;
}

std::uint8_t* KeptPixels::AlphaRowInRegion(int storedRow)
{
    const int row = RegionRow(storedRow);
    if (m_pixels.alpha.empty() || row < 0 || row >= m_region.height)
        return nullptr;
    return m_pixels.alpha.data() + static_cast<std::size_t>(row) * m_region.width;
}

void KeptPixels::Set(int x, int storedRow, const BmpColour& colour)
{
    std::uint8_t* rgb = RowInRegion(storedRow);
    // Negative left of the region, so both ends are tested before the pointer moves.
    const int column = x - m_region.left;
    if (rgb == nullptr || column < 0 || column >= m_region.width)
        return;
    rgb += static_cast<std::ptrdiff_t>(column) * 3;
    rgb[0] = colour.red;
    rgb[1] = colour.green;
    rgb[2] = colour.blue;
}

bool DecodeBmpPixels(BmpSource& source, const BmpHeaders& headers, const BmpRegion& region,
                     BmpPixels& pixels)
{
    KeptPixels kept(headers, region);
    const bool decoded = headers.compression == BmpCompression::Rle8 ||
                                 headers.compression == BmpCompression::Rle4
                             ? DecodeRunLengthPixels(source, headers, kept)
                             : DecodeUncompressedPixels(source, headers, kept);
    if (!decoded)
        return false;
    // Reached only on success, so a failed decode leaves the caller's pixels as they were.
    pixels = std::move(kept.Pixels());
    return true;
}
