// The reader of the start image and the setting code's file over small
// BMPs, malformed ones included: no crash, no read out of bounds, never an
// image larger than the part asked for, and a smaller part asked for is the
// middle of a larger one, pixel for pixel.  The same input read as a size
// and pixels, written by the barcode library's own BMP encoder, reads back
// as those pixels.
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <vector>

#include "barcodelib/bmp_encoder.h"
#include "image/bmp_reader.h"

namespace {

const wxSize kLargerPart(64, 48);
const wxSize kSmallerPart(5, 2);

// Where the smaller part starts inside the larger one: both are centred in
// the image with an even difference, so it is centred in the larger part.
int Offset(int larger, int smaller) { return (larger - smaller) / 2; }

bool SamePixels(const wxImage& larger, const wxImage& smaller)
{
    const int left = Offset(larger.GetWidth(), smaller.GetWidth());
    const int top = Offset(larger.GetHeight(), smaller.GetHeight());
    if (larger.HasAlpha() != smaller.HasAlpha())
        return false;
    for (int y = 0; y < smaller.GetHeight(); ++y) {
        for (int x = 0; x < smaller.GetWidth(); ++x) {
            const unsigned char* a = larger.GetData() + 3 * ((y + top) * larger.GetWidth() + x + left);
            const unsigned char* b = smaller.GetData() + 3 * (y * smaller.GetWidth() + x);
            if (std::memcmp(a, b, 3) != 0)
                return false;
            if (smaller.HasAlpha() && larger.GetAlpha(x + left, y + top) != smaller.GetAlpha(x, y))
                return false;
        }
    }
    return true;
}

// The first two bytes give a size up to 64 x 64, the rest its pixels.
void CheckEncodedImage(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const int width = data[0] % 64 + 1;
    const int height = data[1] % 64 + 1;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = size > 2 ? data[2 + i % (size - 2)] : 0;
    const std::vector<std::uint8_t> bmp = tavrogen::EncodeBmp(rgb, width, height);
    const wxImage image = ReadBmpImage(bmp.data(), bmp.size(), wxSize(0, 0));
    if (!image.IsOk() || image.GetWidth() != width || image.GetHeight() != height ||
        image.HasAlpha() || std::memcmp(image.GetData(), rgb.data(), rgb.size()) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckEncodedImage(data, size);
    const wxImage larger = ReadBmpImage(data, size, kLargerPart);
    const wxImage smaller = ReadBmpImage(data, size, kSmallerPart);
    if (larger.IsOk() != smaller.IsOk())
        std::abort();
    if (!larger.IsOk())
        return 0;
    // One more than asked in a direction, to keep the part where it was.
    if (larger.GetWidth() > kLargerPart.x + 1 || larger.GetHeight() > kLargerPart.y + 1 ||
        smaller.GetWidth() > kSmallerPart.x + 1 || smaller.GetHeight() > kSmallerPart.y + 1)
        std::abort();
    if (!SamePixels(larger, smaller))
        std::abort();
    return 0;
}
