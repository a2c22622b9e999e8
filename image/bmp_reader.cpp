#include "image/bmp_reader.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "image/bmp_headers.h"
#include "image/bmp_pixels.h"
#include "image/bmp_source.h"

namespace {

// Where the kept part of a length starts, and how long it is.  Both the
// whole and the part are centred by halving what is left over; with an even
// difference between them that halving puts the part's pixels exactly where
// the whole image's were.
void KeepCentre(int length, int keep, int& start, int& kept)
{
    if (keep <= 0 || length <= keep) {
        start = 0;
        kept = length;
        return;
    }
    kept = keep + (length - keep) % 2;
    start = (length - kept) / 2;
}

wxImage ToImage(BmpPixels& pixels)
{
    // wxImage takes over memory from malloc only.
    const std::size_t rgbBytes = pixels.rgb.size();
    auto* rgb = static_cast<unsigned char*>(std::malloc(rgbBytes));
    if (rgb == nullptr)
        return wxImage();
    std::memcpy(rgb, pixels.rgb.data(), rgbBytes);
    wxImage image(pixels.width, pixels.height, rgb);
    if (pixels.hasAlpha) {
        auto* alpha = static_cast<unsigned char*>(std::malloc(pixels.alpha.size()));
        if (alpha == nullptr)
            return wxImage();
        std::memcpy(alpha, pixels.alpha.data(), pixels.alpha.size());
        image.SetAlpha(alpha);
    }
    return image;
}

wxImage Read(BmpSource& source, const wxSize& keep)
{
    BmpHeaders headers;
    if (!ReadBmpHeaders(source, headers))
        return wxImage();
    BmpRegion region;
    KeepCentre(headers.width, keep.x, region.left, region.width);
    KeepCentre(headers.height, keep.y, region.top, region.height);
    BmpPixels pixels;
    if (!DecodeBmpPixels(source, headers, region, pixels))
        return wxImage();
    return ToImage(pixels);
}

}  // namespace

wxImage ReadBmpImage(const wxString& path, const wxSize& keep)
{
    const std::unique_ptr<BmpSource> source = OpenBmpFile(path, kMaxBmpFileBytes);
    if (source == nullptr)
        return wxImage();
    return Read(*source, keep);
}

wxImage ReadBmpImage(const void* data, std::size_t size, const wxSize& keep)
{
    const std::unique_ptr<BmpSource> source = BmpSourceFromMemory(data, size);
    return Read(*source, keep);
}

wxBitmap ReadBmpBitmap(const wxString& path, const wxSize& keep)
{
    const wxImage image = ReadBmpImage(path, keep);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
