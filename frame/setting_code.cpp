// The setting code: its content, and its image drawn by the barcode library.
#include "frame/frame.h"

#include <wx/bitmap.h>
#include <wx/strconv.h>

#include <array>

#include "barcodelib/record_defaults.h"
#include "barcodelib/tavrogen.h"
#include "image/bmp_reader.h"
#include "frame/image_file_lock.h"
#include "frame/notice.h"

namespace {

// What tells the device that the rest of the code sets its clock.
const wxString kCommandHeader = wxS("$@%^11");

// The library writes the image here and the window reads it back from here.
#ifdef __WXMSW__
const char kSettingCodeFile[] = "d:S.bmp";
#else
// Without drive letters, the current directory stands in for drive D:'s.
const char kSettingCodeFile[] = "S.bmp";
#endif

constexpr std::size_t kContentBufferSize = TAVROGEN_CONTENT_BUFFER;

}  // namespace

wxString MyFrame::MakeSettingCodeContent(const wxString& timeString)
{
    return kCommandHeader + timeString;
}

wxBitmap MyFrame::MakeSettingCodeBitmap(wxString content)
{
    wxBitmap bitmap;
    const int length = static_cast<int>(content.length());

    std::array<char, kContentBufferSize> buffer{};
    // Converted straight into the buffer, which bounds it: text that the 8-bit
    // conversion cannot represent, or that would not fit with its NUL, fails
    // here and never reaches the library.
    const size_t written =
        wxConvLibc.FromWChar(buffer.data(), buffer.size(), content.wc_str());
    if (written == wxCONV_FAILED || written <= 1) {
        ShowNotice(wxS("GenBarCode失败！"));
        return bitmap;
    }

    BCBaseParam base;
    BCEachParam each;
    FillSettingCodeRecords(buffer.data(), length, &base, &each);
    SetBCBaseParam(&base);
    SetBCEachParam(&each, base.symbolType);

    // After a failure the file still holds an older code, perhaps from an
    // earlier run; showing it would set the device to a wrong time.
    if (GenBarCode() != 1) {
        ShowNotice(wxS("GenBarCode失败！"));
        return bitmap;
    }
    {
        // Released before any box opens, so a box never keeps another
        // instance waiting.
        const ImageFileLock lock(kSettingCodeFile);
        if (lock.Held() && BCSaveTo(kSettingCodeFile, "bmp") == 1)
            bitmap = ReadBmpBitmap(wxString::FromUTF8(kSettingCodeFile), CodeImagePartToRead());
    }
    if (!bitmap.IsOk()) {
        ShowNotice(wxS("设置码图像保存失败！"));
        return wxBitmap();
    }
    return bitmap;
}
