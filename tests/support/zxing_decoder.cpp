/*
 * Reads Code 128 symbols from a grey raster with ZXing-C++, hiding the different option names of
 * its versions behind ReaderOptions.
 */
#include "tests/support/decoders.h"

// Has to stand before the ZXing headers, which check it to make text() return a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <ZXing/ZXVersion.h>

namespace {

// ZXing 2 (Debian 13) renamed the reader's options; 1.4 (Debian 12) has
// only the old name.
#if ZXING_VERSION_MAJOR >= 2
using ReaderOptions = ZXing::ReaderOptions;
#else
using ReaderOptions = ZXing::DecodeHints;
#endif

}  // namespace

std::vector<std::string> DecodeWithZxing(const GreyImage& image)
{
    std::vector<std::string> texts;
    if (!image.IsOk())
        return texts;
    // The view refers to the pixels without copying them.
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                                ZXing::ImageFormat::Lum);
    ReaderOptions options;
    options.setFormats(ZXing::BarcodeFormat::Code128);
    for (const auto& result : ZXing::ReadBarcodes(view, options)) {
        if (result.isValid())
            texts.push_back(result.text());
    }
    return texts;
}
