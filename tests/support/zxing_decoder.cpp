#include "tests/support/decoders.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

std::vector<std::string> DecodeWithZxing(const GreyImage& image)
{
    std::vector<std::string> texts;
    if (!image.IsOk())
        return texts;
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                                ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            texts.push_back(result.text());
    }
    return texts;
}
