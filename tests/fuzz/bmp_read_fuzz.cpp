// The reader of the start image and the setting code's file over small
// BMPs, malformed ones included: no crash, no read out of bounds, and never
// an image larger than the limit.
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/bmp_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const wxInitializer wx;
    // Without a running application only the handlers added here exist.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxMemoryInputStream in(data, size);
    const wxImage image = ReadBmpImage(in);
    if (image.IsOk() && (image.GetWidth() > kMaxBmpSide || image.GetHeight() > kMaxBmpSide))
        std::abort();
    return 0;
}
