/*
 * Turns images into the grey rasters that the barcode readers scan. LoadGrey reads a file through
 * wxWidgets and passes the result to ToGrey; a load that fails comes out as a GreyImage whose
 * IsOk() is false, not as an exception. InBlackSurround copies such a raster into a larger one.
 */
#include "tests/support/decoders.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>


GreyImage ToGrey(const wxImage& image)
{
    GreyImage grey;
    if (!image.IsOk())
        return grey;
    grey.width = image.GetWidth();
    grey.height = image.GetHeight();
    grey.pixels.resize(static_cast<std::size_t>(grey.width) * grey.height);
    const unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < grey.pixels.size(); ++i) {
        const unsigned r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        // The weights add up to 1000, so pure white stays exactly 255 (1000 * 255 / 1000), which
        // the column checks in the tests compare against.
        grey.pixels[i] = static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b) / 1000);
    }
    return grey;
}

GreyImage LoadGrey(const std::string& path)
{
    // Without a running application only the handlers added here exist.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxLogNull noLog;
    wxImage image;
    image.LoadFile(wxString::FromUTF8(path));
    return ToGrey(image);
}

GreyImage InBlackSurround(const GreyImage& image, int border)
{
    GreyImage out;
    out.width = image.width + 2 * border;
    out.height = image.height + 2 * border;
    // Zero is black. With border 20 a 352 x 62 image becomes 392 x 102, and its pixel (0, 0) lands
    // at 20 * 392 + 20 = 7860.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            out.pixels[static_cast<std::size_t>(y + border) * out.width + x + border] = image.At(x, y);
    }
    return out;
}
