// BMP files written byte by byte, for the forms and faults that no image
// library writes on purpose.
#ifndef KV25TIME_TESTS_BMP_BYTES_H
#define KV25TIME_TESTS_BMP_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes);

struct BmpLayout {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative for rows stored top-down
    int bits = 24;
    int compression = 0;       // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    // Palette entries as 0xRRGGBB; their count is the header's "colours used".
    std::vector<std::uint32_t> palette;
    // With bit fields: red, green and blue, written right after the 40-byte
    // header as Windows and GIMP write them.
    std::vector<std::uint32_t> masks;
};

// The file header, the 40-byte info header, the masks and the palette, with
// the pixel offset pointing right after them; the pixels follow.
std::string BmpHeaderBytes(const BmpLayout& layout);

#endif
