#include "image/bmp_rle.h"

#include <algorithm>
#include <cstdint>

#include "image/bmp_headers.h"
#include "image/bmp_pixels.h"
#include "image/bmp_source.h"

namespace {

// The escapes that a run of length 0 introduces.
constexpr std::uint8_t kEndOfRow = 0;
constexpr std::uint8_t kEndOfImage = 1;
constexpr std::uint8_t kMove = 2;

// The n-th palette index that a byte of RLE4 data repeats: its high and
// low nibbles in turn.  RLE8 data repeats the byte itself.
std::uint8_t IndexInByte(std::uint8_t byte, int n, bool nibbles)
{
    if (!nibbles)
        return byte;
    return n % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 0xF);
}

}  // namespace

bool DecodeRunLengthPixels(BmpSource& source, const BmpHeaders& headers, KeptPixels& kept)
{
    const bool nibbles = headers.compression == BmpCompression::Rle4;
    const int width = headers.width;
    int x = 0;
    int row = 0;  // stored row, the first one in the file being 0
    while (row < headers.height) {
        std::uint8_t count = 0;
        std::uint8_t value = 0;
        if (!source.ReadByte(count) || !source.ReadByte(value))
            return false;
        if (count > 0) {
            // A run never wraps into the next row.
            const int end = std::min(width, x + count);
            for (int n = 0; x < end; ++x, ++n)
                kept.Set(x, row, headers.palette[IndexInByte(value, n, nibbles)]);
            continue;
        }
        if (value == kEndOfRow) {
            x = 0;
            ++row;
        } else if (value == kEndOfImage) {
            return true;
        } else if (value == kMove) {
            std::uint8_t right = 0;
            std::uint8_t up = 0;
            if (!source.ReadByte(right) || !source.ReadByte(up))
                return false;
            x = std::min(width, x + right);
            row += up;  // past the last row, the image is done
        } else {
            // value pixels given one by one, padded to a whole 16-bit word.
            const int bytes = nibbles ? (value + 1) / 2 : value;
            std::uint8_t byte = 0;
            for (int n = 0; n < value; ++n, ++x) {
                if ((!nibbles || n % 2 == 0) && !source.ReadByte(byte))
                    return false;
                if (x < width)
                    kept.Set(x, row, headers.palette[IndexInByte(byte, n, nibbles)]);
            }
            x = std::min(x, width);
            if (bytes % 2 != 0 && !source.Skip(1))
                return false;
        }
    }
    return true;
}
