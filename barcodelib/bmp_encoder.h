// Turns a raster of RGB pixels into the bytes of a BMP file.
#ifndef KV25TIME_BMP_ENCODER_H
#define KV25TIME_BMP_ENCODER_H

#include <cstdint>
#include <vector>

namespace tavrogen {

// rgb holds width * height pixels, three bytes each, rows top to bottom.
// The result is an uncompressed 24-bit BMP, the one form every BMP reader
// takes; it is empty when the sizes do not match rgb.
std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& rgb,
                                    int width, int height);

}  // namespace tavrogen

#endif
