// What a BMP file says about its pixels, read from the file's first bytes:
// the gate every image passes before any of its pixels is read.
#ifndef KV25TIME_BMP_HEADERS_H
#define KV25TIME_BMP_HEADERS_H

#include <array>
#include <cstdint>

class BmpSource;

// The most pixels a BMP may claim in either direction.  The image area is
// 352 x 62; a header claiming 26000 x 26000 would have the reader allocate
// gigabytes for a file of a few hundred bytes.
constexpr int kMaxBmpSide = 4096;

// The largest file the gate lets through: the pixels of the largest image
// at 32 bits, and room for any headers, palette and gap before them.
constexpr std::uint64_t kMaxBmpFileBytes =
    std::uint64_t{kMaxBmpSide} * kMaxBmpSide * 4 + 64 * 1024;

enum class BmpCompression { None, Rle8, Rle4, BitFields };

struct BmpColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct BmpHeaders {
    int width = 0;
    int height = 0;        // always positive
    bool topDown = false;  // rows stored from the top, not from the bottom
    int bitsPerPixel = 0;  // 1, 4, 8, 16, 24 or 32
    BmpCompression compression = BmpCompression::None;
    // Up to 8 bits a pixel: its colours, padded with black up to the 256
    // that 8 bits can name, so that no pixel value points past it.
    std::array<BmpColour, 256> palette{};
    // 16 and 32 bits a pixel: where red, green and blue are in a pixel.
    std::array<std::uint32_t, 3> masks{};
    // 32 bits uncompressed: the top byte is the pixel's opacity.
    bool alphaInTopByte = false;
};

// The unsigned value of count (1 to 4) bytes stored least significant first.
std::uint32_t LittleEndian(const std::uint8_t* bytes, int count);

// Reads the headers, the colour masks and the palette, and passes over any
// gap up to the pixels, so the source is left at the first pixel byte.
// False when the source holds no BMP that can be decoded safely: not a
// BMP, more than kMaxBmpSide pixels a side, a depth or compression no BMP
// reader knows, a compression that does not fit the depth, or more than 256
// palette entries.
bool ReadBmpHeaders(BmpSource& source, BmpHeaders& headers);

#endif
