// The compiled-in artwork, as bundles the toolkit picks a size from.
#include "frame/artwork.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "resources/app_icon.xpm"
#include "resources/app_icon_16.xpm"
#include "resources/app_icon_24.xpm"
#include "resources/app_icon_48.xpm"
#include "resources/app_icon_64.xpm"
#include "resources/banner.xpm"
#include "resources/banner_125.xpm"
#include "resources/banner_150.xpm"
#include "resources/banner_175.xpm"
#include "resources/banner_200.xpm"

namespace {

// Smallest first, as the toolkit walks them.
const std::array<const char* const*, 5> kBannerDrawings = {
    banner_xpm, banner_125_xpm, banner_150_xpm, banner_175_xpm, banner_200_xpm};

// An XPM's first string begins with its width and height, which can be had
// without parsing the pixels.
wxSize XpmSize(const char* const* xpm)
{
    int width = 0;
    int height = 0;
    std::istringstream(xpm[0]) >> width >> height;
    return wxSize(width, height);
}

// Parsing the larger drawings takes longer than showing the window, and a
// display uses one of them: each is read when the toolkit first wants it.
class BannerBundleImpl : public wxBitmapBundleImpl {
public:
    explicit BannerBundleImpl(double textScale)
        : m_defaultSize(wxRound(XpmSize(kBannerDrawings[0]).x * textScale),
                        wxRound(XpmSize(kBannerDrawings[0]).y * textScale))
    {
    }

    wxSize GetDefaultSize() const override { return m_defaultSize; }

    wxSize GetPreferredBitmapSizeAtScale(double scale) const override
    {
        return DoGetPreferredSize(scale);
    }

    wxBitmap GetBitmap(const wxSize& size) override
    {
        if (m_last.IsOk() && m_last.GetHeight() == size.y)
            return m_last;
        // The drawing of that height, or the next larger one reduced to it:
        // a smaller one enlarged would blur its text.
        const auto found = std::find_if(
            kBannerDrawings.begin(), kBannerDrawings.end(),
            [&size](const char* const* xpm) { return XpmSize(xpm).y >= size.y; });
        wxBitmap bitmap(found != kBannerDrawings.end() ? *found : kBannerDrawings.back());
        if (bitmap.GetHeight() != size.y) {
            bitmap = wxBitmap(
                bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
        }
        m_last = bitmap;
        return bitmap;
    }

protected:
    double GetNextAvailableScale(size_t& i) const override
    {
        if (i >= kBannerDrawings.size())
            return 0.0;
        return static_cast<double>(XpmSize(kBannerDrawings[i++]).y) / m_defaultSize.y;
    }

private:
    const wxSize m_defaultSize;
    wxBitmap m_last;
};

}  // namespace

wxIconBundle MakeAppIcons()
{
    wxIconBundle icons;
    for (const char* const* xpm :
         {app_icon_16_xpm, app_icon_24_xpm, app_icon_xpm, app_icon_48_xpm, app_icon_64_xpm})
        icons.AddIcon(wxIcon(xpm));
    return icons;
}

// As resources/make_artwork.py draws them.
wxString BannerTitle()
{
    return wxString::FromUTF8("KV25时间设置工具");
}

wxString BannerSubtitle()
{
    return wxString::FromUTF8("屏幕显示设置码，设备扫码即校准时钟");
}

wxBitmapBundle MakeBannerBundle(double textScale)
{
    // The bundle owns the reference-counted implementation from here on.
    return wxBitmapBundle::FromImpl(new BannerBundleImpl(textScale));  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
}
