#include "image/bmp_headers.h"

#include <cstdlib>

#include "image/bmp_source.h"

namespace {

constexpr int kFileHeaderBytes = 14;
// The old OS/2 header, and the Windows one that the later versions extend.
constexpr std::uint32_t kCoreInfoBytes = 12;
constexpr std::uint32_t kInfoBytes = 40;
// From this size on, the colour masks are part of the header; in the
// 40-byte form they follow it.
constexpr std::uint32_t kInfoWithMasksBytes = 52;
constexpr std::uint32_t kMaskBytes = 12;
constexpr std::uint32_t kMaxPaletteEntries = 256;

bool ReadLittleEndian(BmpSource& source, int count, std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (!source.Read(bytes, static_cast<std::size_t>(count)))
        return false;
    value = LittleEndian(bytes, count);
    return true;
}

bool IsKnownDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The compression field of the Windows headers, where it fits the depth.
bool ToCompression(std::uint32_t field, int bits, BmpCompression& compression)
{
    switch (field) {
    case 0:
        compression = BmpCompression::None;
        return true;
    case 1:
        compression = BmpCompression::Rle8;
        return bits == 8;
    case 2:
        compression = BmpCompression::Rle4;
        return bits == 4;
    case 3:
        compression = BmpCompression::BitFields;
        return bits == 16 || bits == 32;
    default:  // JPEG, PNG and the OS/2 forms
        return false;
    }
}

// The masks that uncompressed 16- and 32-bit pixels use.
void SetStandardMasks(BmpHeaders& headers)
{
    if (headers.bitsPerPixel == 16) {
        headers.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (headers.bitsPerPixel == 32) {
        headers.masks = {0xFF0000, 0x00FF00, 0x0000FF};
        headers.alphaInTopByte = true;
    }
}

bool ReadPalette(BmpSource& source, std::uint32_t entries, int entryBytes, BmpHeaders& headers)
{
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint8_t entry[4];
        if (!source.Read(entry, static_cast<std::size_t>(entryBytes)))
            return false;
        headers.palette[i] = BmpColour{entry[2], entry[1], entry[0]};  // stored blue first
    }
    return true;
}

}  // namespace

std::uint32_t LittleEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool ReadBmpHeaders(BmpSource& source, BmpHeaders& headers)
{
    headers = BmpHeaders();
    std::uint8_t fileHeader[kFileHeaderBytes];
    if (!source.Read(fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = LittleEndian(fileHeader + 10, 4);

    std::uint32_t infoBytes = 0;
    if (!ReadLittleEndian(source, 4, infoBytes))
        return false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t paletteEntries = 0;
    int paletteEntryBytes = 4;
    if (infoBytes == kCoreInfoBytes) {
        std::uint8_t info[8];
        if (!source.Read(info, sizeof info))
            return false;
        width = static_cast<std::int16_t>(LittleEndian(info, 2));
        height = static_cast<std::int16_t>(LittleEndian(info + 2, 2));
        headers.bitsPerPixel = static_cast<int>(LittleEndian(info + 6, 2));
        paletteEntryBytes = 3;
        if (!IsKnownDepth(headers.bitsPerPixel))
            return false;
        SetStandardMasks(headers);
    } else if (infoBytes == kInfoBytes || infoBytes >= kInfoWithMasksBytes) {
        std::uint8_t info[kInfoBytes - 4];
        if (!source.Read(info, sizeof info))
            return false;
        width = static_cast<std::int32_t>(LittleEndian(info, 4));
        height = static_cast<std::int32_t>(LittleEndian(info + 4, 4));
        headers.bitsPerPixel = static_cast<int>(LittleEndian(info + 10, 2));
        const std::uint32_t field = LittleEndian(info + 12, 4);
        paletteEntries = LittleEndian(info + 28, 4);
        if (!IsKnownDepth(headers.bitsPerPixel) ||
            !ToCompression(field, headers.bitsPerPixel, headers.compression) ||
            paletteEntries > kMaxPaletteEntries)
            return false;
        std::uint32_t headerLeft = infoBytes - kInfoBytes;
        if (headers.compression == BmpCompression::BitFields) {
            for (std::uint32_t& mask : headers.masks) {
                if (!ReadLittleEndian(source, 4, mask))
                    return false;
            }
            headerLeft = infoBytes == kInfoBytes ? 0 : headerLeft - kMaskBytes;
        } else {
            SetStandardMasks(headers);
        }
        if (!source.Skip(headerLeft))
            return false;
    } else {
        return false;
    }

    if (width <= 0 || width > kMaxBmpSide || height == 0 || std::llabs(height) > kMaxBmpSide)
        return false;
    headers.width = static_cast<int>(width);
    headers.height = static_cast<int>(std::llabs(height));
    headers.topDown = height < 0;

    // Without a count, a palette has as many colours as the depth can name;
    // at more than 8 bits a palette only suggests colours, and is passed over.
    if (paletteEntries == 0 && headers.bitsPerPixel <= 8)
        paletteEntries = 1U << headers.bitsPerPixel;
    if (!ReadPalette(source, paletteEntries, paletteEntryBytes, headers))
        return false;

    // Pixels that the offset places inside the headers or the palette are
    // taken to start right after them, as wxWidgets has always read them.
    if (pixelOffset > source.Position())
        return source.Skip(pixelOffset - source.Position());
    return true;
}
