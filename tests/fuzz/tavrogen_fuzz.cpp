// The barcode library's five calls over arbitrary record values and content
// bytes.  Whatever it is given, it must not crash or read out of bounds, and
// every file it writes must be a whole 24-bit BMP of pure black and white.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "barcodelib/record_defaults.h"
#include "barcodelib/tavrogen.h"

namespace {

std::string ImagePath()
{
    return "/tmp/kv25time-fuzz-" + std::to_string(getpid()) + ".bmp";
}

std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// A whole uncompressed 24-bit BMP whose width is a whole number of modules,
// every pixel black or white.
void CheckWrittenImage(const std::string& path, int moduleWidthPx)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        std::abort();
    const std::uint32_t width = LittleEndian(bmp, 18, 4);
    const std::uint32_t height = LittleEndian(bmp, 22, 4);
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    if (width == 0 || height == 0 || LittleEndian(bmp, 28, 2) != 24 ||
        LittleEndian(bmp, 2, 4) != bmp.size() || bmp.size() != 54 + stride * height ||
        width % static_cast<std::uint32_t>(moduleWidthPx) != 0)
        std::abort();
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = bmp.data() + 54 + y * stride;
        for (std::uint32_t x = 0; x < width * 3; x += 3) {
            if ((row[x] != 0 && row[x] != 255) || row[x + 1] != row[x] || row[x + 2] != row[x])
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        InitBCDll();

    // The content sits in a 512-byte buffer, with or without its NUL.
    std::vector<char> buffer(TAVROGEN_CONTENT_BUFFER, 0);
    const std::string content = in.ConsumeRandomLengthString(TAVROGEN_CONTENT_BUFFER);
    std::memcpy(buffer.data(), content.data(), content.size());

    BCBaseParam base;
    BCEachParam each;
    FillSettingCodeRecords(buffer.data(), static_cast<int>(content.size()), &base, &each);
    // Mostly the values the tool passes, now and then anything at all.
    auto maybe = [&in](std::int32_t usual) {
        return in.ConsumeBool() ? usual : in.ConsumeIntegral<std::int32_t>();
    };
    base.symbolType = maybe(base.symbolType);
    base.contentLength = maybe(base.contentLength);
    base.moduleWidthPx = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 8) : maybe(1);
    base.fontHeight = maybe(base.fontHeight);
    base.quietZones = in.ConsumeIntegral<std::uint8_t>();
    each.barHeightModules = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 100)
                                             : maybe(each.barHeightModules);
    const int eachType = maybe(TAVROGEN_TYPE_CODE128B);

    SetBCBaseParam(in.ConsumeBool() ? &base : nullptr);
    SetBCEachParam(in.ConsumeBool() ? &each : nullptr, eachType);
    const int generated = GenBarCode();

    const std::string path = ImagePath();
    unlink(path.c_str());
    const char* const formats[] = {"bmp", "BMP", "png", "", nullptr};
    const char* format = formats[in.ConsumeIntegralInRange<std::size_t>(0, 4)];
    const int saved = BCSaveTo(path.c_str(), format);
    const bool bmpFormat = format != nullptr && strcasecmp(format, "bmp") == 0;
    if (saved != (generated == 1 && bmpFormat ? 1 : 0))
        std::abort();
    if (saved == 1)
        CheckWrittenImage(path, base.moduleWidthPx);
    else if (access(path.c_str(), F_OK) == 0)
        std::abort();  // a failed save leaves nothing behind
    unlink(path.c_str());
    return 0;
}
