#include "frame/bmp_file.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdint>

namespace {

// The file header (14 bytes), then the size of the info header and, in it,
// the width and height.
constexpr int kHeaderBytes = 26;

std::int32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    if (count == 2)
        return static_cast<std::int16_t>(value);
    return static_cast<std::int32_t>(value);
}

// Whether the headers describe a BMP no larger than the limit.  Both the old
// OS/2 form (12-byte info header, 16-bit sizes) and the Windows forms (40
// bytes and more, 32-bit sizes, a negative height for top-down rows) count.
bool ClaimsAcceptableSize(const unsigned char (&header)[kHeaderBytes])
{
    if (header[0] != 'B' || header[1] != 'M')
        return false;
    const std::int32_t infoSize = LittleEndian(header + 14, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (infoSize == 12) {
        width = LittleEndian(header + 18, 2);
        height = LittleEndian(header + 20, 2);
    } else if (infoSize >= 40) {
        width = LittleEndian(header + 18, 4);
        height = LittleEndian(header + 22, 4);
    } else {
        return false;
    }
    if (height < 0)
        height = -height;
    return width > 0 && width <= kMaxBmpSide && height > 0 && height <= kMaxBmpSide;
}

}  // namespace

wxImage ReadBmpImage(wxInputStream& in)
{
    const wxLogNull noLog;  // an unreadable image is the caller's case
    const wxFileOffset start = in.TellI();
    unsigned char header[kHeaderBytes];
    if (!in.ReadAll(header, sizeof header) || !ClaimsAcceptableSize(header) ||
        in.SeekI(start) != start)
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
