// zbar and ZXing-C++ define clashing names, so each has a file of its own.
#include "tests/support/decoders.h"

#include <zbar.h>

#include <memory>

// Returns an empty list alike for an empty image, a failed scan and a scan that finds nothing.
std::vector<std::string> DecodeWithZbar(const GreyImage& image)
{
    // In C++ zbar puts its C interface in a namespace of its own.
    using namespace zbar;
    std::vector<std::string> texts;
    if (!image.IsOk())
        return texts;
    const std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
        zbar_image_scanner_create(), zbar_image_scanner_destroy);
    // ZBAR_NONE addresses all symbologies at once, so this must come before Code 128 is enabled;
    // the other way round it would switch that off again.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_CODE128, ZBAR_CFG_ENABLE, 1);
    const std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> zimage(zbar_image_create(),
                                                                             zbar_image_destroy);
    // Y800 is plain 8-bit grey, the layout of GreyImage::pixels.
    zbar_image_set_format(zimage.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage.get(), static_cast<unsigned>(image.width),
                        static_cast<unsigned>(image.height));
    // With no cleanup handler zbar leaves the pixels to their owner, the caller's image, which
    // outlives the scan.
    zbar_image_set_data(zimage.get(), image.pixels.data(), image.pixels.size(), nullptr);
    if (zbar_scan_image(scanner.get(), zimage.get()) <= 0)
        return texts;
    // The symbols belong to zimage, so their texts are copied out before it is destroyed.
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage.get()); symbol != nullptr;
         symbol = zbar_symbol_next(symbol))
        texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    return texts;
}
