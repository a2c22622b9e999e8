// The image control's bitmap at each display scale: enlarged only by whole
// factors, each pixel copied exactly.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "image/whole_pixels.h"

namespace {

TEST(WholePixelTest, FactorIsTheWholePartOfTheScale)
{
    const struct {
        double scale;
        int factor;
    } cases[] = {
        {1.0, 1},  {1.25, 1}, {1.5, 1}, {1.75, 1},       // never a fractional stretch
        {2.0, 2},  {2.5, 2},  {3.0, 3}, {192.0 / 96, 2},  // Windows at 200 %, 250 %, 300 %
        {1.9999999, 2},                                   // a ratio a hair short of 2
        {0.5, 1},  {0.0, 1},                              // never smaller than the image
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholePixelFactor(c.scale), c.factor) << c.scale;
}

// A 3 x 2 image with every pixel of its own colour.
wxImage Distinct()
{
    wxImage image(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(40 * x), static_cast<unsigned char>(100 * y), 7);
    }
    return image;
}

TEST(WholePixelTest, EnlargesByCopyingEachPixelIntoASquare)
{
    const wxImage original = Distinct();
    const wxBitmapBundle bundle = MakeWholePixelBundle(wxBitmap(original));
    ASSERT_TRUE(bundle.IsOk());
    EXPECT_EQ(bundle.GetDefaultSize(), wxSize(3, 2));
    EXPECT_EQ(bundle.GetPreferredBitmapSizeAtScale(1.5), wxSize(3, 2));
    EXPECT_EQ(bundle.GetPreferredBitmapSizeAtScale(2.5), wxSize(6, 4));

    for (const int factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        const wxImage shown = bundle.GetBitmap(wxSize(3, 2) * factor).ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(3, 2) * factor);
        for (int y = 0; y < shown.GetHeight(); ++y) {
            for (int x = 0; x < shown.GetWidth(); ++x) {
                EXPECT_EQ(shown.GetRed(x, y), original.GetRed(x / factor, y / factor));
                EXPECT_EQ(shown.GetGreen(x, y), original.GetGreen(x / factor, y / factor));
                EXPECT_EQ(shown.GetBlue(x, y), original.GetBlue(x / factor, y / factor));
            }
        }
    }
}

TEST(WholePixelTest, NoImageShowsNothing)
{
    EXPECT_FALSE(MakeWholePixelBundle(wxBitmap()).IsOk());
}

}  // namespace
