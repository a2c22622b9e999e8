#include "image/whole_pixels.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

// Each pixel of image as a factor x factor square.  wxImage::Scale cannot
// serve: its nearest-neighbour steps are rounded fractions, so at 3 times a
// pixel now and then comes out 2 or 4 wide.
wxImage Enlarge(const wxImage& image, int factor)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    wxImage enlarged(width * factor, height * factor, false);
    if (image.HasAlpha())
        enlarged.InitAlpha();
    const unsigned char* from = image.GetData();
    unsigned char* to = enlarged.GetData();
    for (int y = 0; y < height * factor; ++y) {
        for (int x = 0; x < width * factor; ++x) {
            const long source = static_cast<long>(y / factor) * width + x / factor;
            const long target = static_cast<long>(y) * width * factor + x;
            std::copy_n(from + 3 * source, 3, to + 3 * target);
            if (image.HasAlpha())
                enlarged.GetAlpha()[target] = image.GetAlpha()[source];
        }
    }
    return enlarged;
}

class WholePixelBundleImpl : public wxBitmapBundleImpl {
public:
    explicit WholePixelBundleImpl(const wxBitmap& image) : m_image(image) {}

    wxSize GetDefaultSize() const override { return m_image.GetSize(); }

    wxSize GetPreferredBitmapSizeAtScale(double scale) const override
    {
        return m_image.GetSize() * WholePixelFactor(scale);
    }

    // Asked for the sizes it prefers, or on GTK for the image times the
    // display's whole scale factor, so the height tells the factor.
    wxBitmap GetBitmap(const wxSize& size) override
    {
        const int factor = std::max(1, size.y / m_image.GetHeight());
        if (factor == 1)
            return m_image;
        if (factor != m_enlargedFactor) {
            m_enlarged = wxBitmap(Enlarge(m_image.ConvertToImage(), factor));
            m_enlargedFactor = factor;
        }
        return m_enlarged;
    }

private:
    const wxBitmap m_image;
    wxBitmap m_enlarged;  // the last enlargement asked for
    int m_enlargedFactor = 1;
};

}  // namespace

int WholePixelFactor(double scale)
{
    // DPI ratios such as 192/96 are exact, but a scale computed elsewhere may
    // come out a hair below a whole number.
    return std::max(1, static_cast<int>(std::floor(scale + 1e-6)));
}

wxBitmapBundle MakeWholePixelBundle(const wxBitmap& image)
{
    if (!image.IsOk())
        return wxBitmapBundle();
    // The bundle owns the reference-counted implementation from here on.
    return wxBitmapBundle::FromImpl(new WholePixelBundleImpl(image));  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
}
