// Independent barcode readers for the tests: zbar and ZXing-C++.
#ifndef KV25TIME_TESTS_DECODERS_H
#define KV25TIME_TESTS_DECODERS_H

#include <cstdint>
#include <string>
#include <vector>

class wxImage;

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // one byte per pixel, rows top to bottom

    bool IsOk() const { return width > 0 && height > 0; }
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

GreyImage ToGrey(const wxImage& image);
// Reads an image file (BMP, PNG) with wxWidgets' own readers.
GreyImage LoadGrey(const std::string& path);

// The image in the middle of a black surround.  Both decoders take an image
// edge for a quiet zone, so only in a surround does a missing one show.
GreyImage InBlackSurround(const GreyImage& image, int border);

// The texts of every Code 128 symbol each reader finds.
std::vector<std::string> DecodeWithZbar(const GreyImage& image);
std::vector<std::string> DecodeWithZxing(const GreyImage& image);

#endif
