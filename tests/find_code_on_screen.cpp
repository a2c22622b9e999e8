// Finds the image file of a setting code in a screenshot, enlarged by a
// whole factor, pixel for pixel: so the code on the screen is pure black and
// white and every bar is a whole number of pixels wide.
//
//   find_code_on_screen SCREENSHOT IMAGE   prints "FACTOR X Y" of the first
//                                          match, or exits 1 when none
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLargestFactor = 4;

bool MatchesAt(const wxImage& screen, const wxImage& code, int factor, int left, int top)
{
    const unsigned char* screenData = screen.GetData();
    const unsigned char* codeData = code.GetData();
    const int screenWidth = screen.GetWidth();
    for (int y = 0; y < code.GetHeight() * factor; ++y) {
        for (int x = 0; x < code.GetWidth() * factor; ++x) {
            const unsigned char* s =
                screenData + 3 * (static_cast<long>(top + y) * screenWidth + left + x);
            const unsigned char* c =
                codeData + 3 * (static_cast<long>(y / factor) * code.GetWidth() + x / factor);
            if (std::memcmp(s, c, 3) != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_code_on_screen SCREENSHOT IMAGE\n");
        return 2;
    }
    const wxInitializer wx;
    wxInitAllImageHandlers();
    const wxLogNull noLog;
    wxImage screen;
    wxImage code;
    if (!screen.LoadFile(wxString::FromUTF8(argv[1])) || !code.LoadFile(wxString::FromUTF8(argv[2]))) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    for (int factor = 1; factor <= kLargestFactor; ++factor) {
        for (int top = 0; top + code.GetHeight() * factor <= screen.GetHeight(); ++top) {
            for (int left = 0; left + code.GetWidth() * factor <= screen.GetWidth(); ++left) {
                if (MatchesAt(screen, code, factor, left, top)) {
                    std::printf("%d %d %d\n", factor, left, top);
                    return 0;
                }
            }
        }
    }
    return 1;
}
