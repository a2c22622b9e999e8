/*
 * Builds a BMP file's headers, masks and palette as raw little-endian bytes, taking the layout's
 * values unchecked so that tests can describe malformed files too; the caller appends the pixels.
 */
#include "tests/support/bmp_bytes.h"

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string BmpHeaderBytes(const BmpLayout& layout)
{
    // Three masks and no palette give 12 extra bytes, so the pixel offset written below is 54 + 12
    // = 66.
    const std::size_t extra = 4 * (layout.masks.size() + layout.palette.size());
    std::string out = "BM";
    PutLittleEndian(out, 0, 4);  // file size, which readers ignore
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(54 + extra), 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(layout.width), 4);
    // A negative height keeps its two's complement bits: -2 is written as FE FF FF FF.
    PutLittleEndian(out, static_cast<std::uint32_t>(layout.height), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(layout.bits), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(layout.compression), 4);
    for (int i = 0; i < 3; ++i)
        PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(layout.palette.size()), 4);
    PutLittleEndian(out, 0, 4);
    for (const std::uint32_t mask : layout.masks)
        PutLittleEndian(out, mask, 4);
    for (const std::uint32_t colour : layout.palette)
        PutLittleEndian(out, colour, 4);  // blue, green, red, 0
    return out;
}
