#include "frame/bmp_file.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The file header, then the info header: 12 bytes in the old OS/2 form, 40
// or more in the Windows forms, whose first 36 tell all that is checked here
// (up to the count of palette colours) but the colour masks of bit fields,
// in the 12 bytes that follow the first 40.
constexpr int kFileHeaderBytes = 14;
constexpr int kOs2InfoBytes = 12;
constexpr int kWindowsInfoBytes = 36;
constexpr int kMasksOffset = 40;
constexpr int kMaskBytes = 12;

// Compressions of the Windows forms.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

struct BmpHeaders {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for rows stored top-down
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t paletteColours = 0;  // 0: as many as the depth can name
    std::uint32_t masks[3] = {};        // red, green, blue, with bit fields
};

std::int32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    if (count == 2)
        return static_cast<std::int16_t>(value);
    return static_cast<std::int32_t>(value);
}

// Reads the headers of a BMP; false when the stream starts with none.
bool ReadHeaders(wxInputStream& in, BmpHeaders& headers)
{
    unsigned char bytes[kFileHeaderBytes + kMasksOffset + kMaskBytes];
    if (!in.ReadAll(bytes, kFileHeaderBytes + 4) || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::int32_t infoSize = LittleEndian(bytes + kFileHeaderBytes, 4);
    const unsigned char* const info = bytes + kFileHeaderBytes;
    if (infoSize == kOs2InfoBytes) {
        // Always uncompressed, with a whole palette.
        if (!in.ReadAll(bytes + kFileHeaderBytes + 4, kOs2InfoBytes - 4))
            return false;
        headers.width = LittleEndian(info + 4, 2);
        headers.height = LittleEndian(info + 6, 2);
        headers.bitsPerPixel = LittleEndian(info + 10, 2);
        return true;
    }
    if (infoSize < 40 || !in.ReadAll(bytes + kFileHeaderBytes + 4, kWindowsInfoBytes - 4))
        return false;
    headers.width = LittleEndian(info + 4, 4);
    headers.height = LittleEndian(info + 8, 4);
    headers.bitsPerPixel = LittleEndian(info + 14, 2);
    headers.compression = static_cast<std::uint32_t>(LittleEndian(info + 16, 4));
    headers.paletteColours = static_cast<std::uint32_t>(LittleEndian(info + 32, 4));
    if (headers.compression == kBitFields) {
        if (!in.ReadAll(bytes + kFileHeaderBytes + kWindowsInfoBytes,
                        kMasksOffset + kMaskBytes - kWindowsInfoBytes))
            return false;
        for (int i = 0; i < 3; ++i)
            headers.masks[i] = static_cast<std::uint32_t>(LittleEndian(info + kMasksOffset + 4 * i, 4));
    }
    return true;
}

// How many bits a colour mask spans among the low `bits`, from its lowest
// set bit to its highest.
int MaskWidth(std::uint32_t mask, int bits)
{
    int lowest = -1;
    int highest = -1;
    for (int bit = 0; bit < bits; ++bit) {
        if ((mask & (1U << bit)) != 0) {
            if (lowest < 0)
                lowest = bit;
            highest = bit;
        }
    }
    return lowest < 0 ? 0 : highest - lowest + 1;
}

// Whether wxWidgets' BMP reader can be trusted with a file of these headers.
// Besides the size limit, it must not be asked for the forms that it reads
// without checks (wxWidgets 3.2.2, found by fuzzing it): run-length
// compressed pixels, whose runs and moves it writes wherever they point,
// past the image's memory included; a palette shorter than the pixel depth
// can name, which it indexes with each pixel's value unchecked; and 16-bit
// fields with a colour mask wider than a byte, which it shifts by a
// negative count.
bool IsSafeToDecode(const BmpHeaders& headers)
{
    std::int64_t height = headers.height;
    if (height < 0)
        height = -height;
    if (headers.width <= 0 || headers.width > kMaxBmpSide || height <= 0 ||
        height > kMaxBmpSide)
        return false;
    if (headers.compression == kRle8 || headers.compression == kRle4)
        return false;
    if (headers.bitsPerPixel >= 1 && headers.bitsPerPixel <= 8 && headers.paletteColours != 0 &&
        headers.paletteColours < (1U << headers.bitsPerPixel))
        return false;
    const auto widerThanAByte = [](std::uint32_t mask) { return MaskWidth(mask, 16) > 8; };
    return !(headers.compression == kBitFields && headers.bitsPerPixel == 16 &&
             std::any_of(std::begin(headers.masks), std::end(headers.masks), widerThanAByte));
}

}  // namespace

wxImage ReadBmpImage(wxInputStream& in)
{
    const wxLogNull noLog;  // an unreadable image is the caller's case
    const wxFileOffset start = in.TellI();
    BmpHeaders headers;
    if (!ReadHeaders(in, headers) || !IsSafeToDecode(headers) || in.SeekI(start) != start)
        return wxImage();
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_BMP))
        return wxImage();
    return image;
}

wxImage ReadBmpImage(const wxString& path)
{
    const wxLogNull noLog;
    if (!wxFileName::FileExists(path))
        return wxImage();
    wxFFileInputStream in(path);
    if (!in.IsOk())
        return wxImage();
    return ReadBmpImage(in);
}

wxBitmap ReadBmpBitmap(const wxString& path)
{
    const wxImage image = ReadBmpImage(path);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
