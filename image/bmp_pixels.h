// Decoding a BMP's pixels, keeping only a part of the image: whatever the
// file claims, no more memory is taken than that part needs.
#ifndef KV25TIME_BMP_PIXELS_H
#define KV25TIME_BMP_PIXELS_H

#include <cstdint>
#include <vector>

class BmpSource;
struct BmpColour;
struct BmpHeaders;

// A rectangle of the image, in pixels from its top-left corner.
struct BmpRegion {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The pixels of a region, rows top to bottom.
struct BmpPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;    // red, green, blue
    std::vector<std::uint8_t> alpha;  // a byte a pixel, 0 transparent; only with hasAlpha
    bool hasAlpha = false;
};

// Collects the pixels of the region as a decoder meets them, in the order
// the file stores its rows.
class KeptPixels {
public:
    // Every pixel starts as the first palette colour: the background that
    // run-length data leaves where it moves past pixels.
    KeptPixels(const BmpHeaders& headers, const BmpRegion& region);

    // The kept pixels of a stored row (0 is the first row in the file),
    // three bytes each, starting at the region's left edge; null when the
    // row lies outside the region.
    std::uint8_t* RowInRegion(int storedRow);
    // The same row's opacities, a byte a pixel; null also when the image
    // carries none.
    std::uint8_t* AlphaRowInRegion(int storedRow);
    // Sets one pixel; pixels outside the region are dropped.
    void Set(int x, int storedRow, const BmpColour& colour);
    const BmpRegion& Region() const { return m_region; }
    BmpPixels& Pixels() { return m_pixels; }

private:
    int RegionRow(int storedRow) const;

    const BmpRegion m_region;
    const int m_imageHeight;
    const bool m_topDown;
    BmpPixels m_pixels;
};

// Decodes the pixel data that follows the headers.  False when it ends
// before the image does.
bool DecodeBmpPixels(BmpSource& source, const BmpHeaders& headers, const BmpRegion& region,
                     BmpPixels& pixels);

#endif
