/*
 * Implements the barcode library's C functions for tests without drawing a barcode. Calls are
 * recorded in TheCalls(), while TheScript() decides what GenBarCode and BCSaveTo return and which
 * file is left behind. Both objects last as long as the process, so a test has to call Reset to be
 * free of what an earlier one left.
 */
#include "tests/support/tavrogen_double.h"

#include <cstring>
#include <fstream>

#include <wx/image.h>

#include "barcodelib/bmp_encoder.h"

namespace tavrogen_double {

Script& TheScript()
{
    static Script script;
    return script;
}

Calls& TheCalls()
{
    static Calls calls;
    return calls;
}

void Reset()
{
    TheScript() = Script();
    // This also sets savedImages back to 0, so the next saved image has the colour of number 1
    // again.
    TheCalls() = Calls();
}

std::vector<std::string> CallsAfterInit()
{
    std::vector<std::string> after;
    for (const std::string& name : TheCalls().names) {
        // Starting over at each InitBCDll leaves the calls after the last one; without an
        // InitBCDll the whole record is returned.
        if (name == "InitBCDll")
            after.clear();
        else
            after.push_back(name);
    }
    return after;
}

std::array<std::uint8_t, 3> ColourOfImage(int n)
{
    // Image 1 is (40, 128, 215) and image 2 is (80, 128, 175). From 7 on the casts wrap: 280
    // becomes 24.
    return {static_cast<std::uint8_t>(40 * n), 0x80, static_cast<std::uint8_t>(255 - 40 * n)};
}

void WriteImage(const std::string& path, int n)
{
    const int width = 352;
    const int height = 62;
    std::vector<std::uint8_t> rgb;
    const auto colour = ColourOfImage(n);
    for (int i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), colour.begin(), colour.end());
    const std::vector<std::uint8_t> bmp = tavrogen::EncodeBmp(rgb, width, height);
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

}  // namespace tavrogen_double

using tavrogen_double::TheCalls;
using tavrogen_double::TheScript;

extern "C" {

int InitBCDll(void)
{
    TheCalls().names.emplace_back("InitBCDll");
    return 1;
}

int SetBCBaseParam(const BCBaseParam* param)
{
    auto& calls = TheCalls();
    calls.names.emplace_back("SetBCBaseParam");
    if (param == nullptr)
        return 0;
    // A shallow copy: base.content still points at the caller's memory, so later checks should
    // read contentBuffer. The copy below takes 512 bytes whatever contentLength says, so the
    // caller's buffer must be that large.
    calls.base = *param;
    // Copied now: the caller's buffer is gone once the call sequence ends.
    if (param->content != nullptr)
        std::memcpy(calls.contentBuffer.data(), param->content, calls.contentBuffer.size());
    calls.fontFace = param->fontFace != nullptr ? std::u16string(param->fontFace) : u"";
    return 1;
}

int SetBCEachParam(const BCEachParam* param, int symbolType)
{
    auto& calls = TheCalls();
    calls.names.emplace_back("SetBCEachParam");
    if (param == nullptr)
        return 0;
    calls.each = *param;
    calls.eachType = symbolType;
    return 1;
}

int GenBarCode(void)
{
    TheCalls().names.emplace_back("GenBarCode");
    // The hook runs before the result is read, so it can still change generateResult for this very
    // call.
    if (TheScript().duringGenerate)
        TheScript().duringGenerate();
    return TheScript().generateResult;
}

int BCSaveTo(const char* path, const char* format)
{
    auto& calls = TheCalls();
    calls.names.emplace_back("BCSaveTo");
    calls.savePath = path;
    calls.saveFormat = format;
    const auto& script = TheScript();
    if (script.saveResult == 1) {
        switch (script.savedFile) {
        case tavrogen_double::SavedFile::Image:
            tavrogen_double::WriteImage(path, ++calls.savedImages);
            break;
        case tavrogen_double::SavedFile::Junk:
            std::ofstream(path, std::ios::binary) << "BM not really";
            break;
        case tavrogen_double::SavedFile::Png: {
            wxImage image(352, 62);
            image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
            break;
        }
        case tavrogen_double::SavedFile::Nothing:
            break;
        }
    }
    // Runs after the file is in place, and also when saveResult reports a failure.
    if (script.afterSave)
        script.afterSave();
    return script.saveResult;
}

}  // extern "C"
