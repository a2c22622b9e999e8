// Our renderer behind the barcode library interface, drawn with Zint.
#include "barcodelib/tavrogen.h"

#include <zint.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "barcodelib/bmp_encoder.h"
#include "barcodelib/file_replace.h"

#if UINTPTR_MAX == 0xFFFFFFFFu
// The maker's 32-bit layout, which callers written against it rely on.
static_assert(offsetof(BCBaseParam, content) == 4, "content at +4");
static_assert(offsetof(BCBaseParam, contentLength) == 8, "length at +8");
static_assert(offsetof(BCBaseParam, printDpi) == 12, "+12");
static_assert(offsetof(BCBaseParam, fontHeight) == 16, "font at +16");
static_assert(offsetof(BCBaseParam, fontPitchAndFamily) == 64, "+64");
static_assert(offsetof(BCBaseParam, fontFace) == 68, "face at +68");
static_assert(offsetof(BCBaseParam, moduleWidthPx) == 72, "+72");
// The nine reserved bytes after +76 put this flag at 76 + 9 = 85, and the two after it bring
// option88 to the four-byte boundary at 88.
static_assert(offsetof(BCBaseParam, quietZones) == 85, "+85");
static_assert(offsetof(BCBaseParam, option88) == 88, "+88");
static_assert(sizeof(BCEachParam) == 16, "four 32-bit fields");
#endif

namespace {

constexpr int kMaxModuleWidthPx = 8;
// Bounds both the text band, in pixels, and the bar height, in modules; at 8 pixels per module the
// bars alone may thus ask for 8000 pixels.
constexpr int kMaxHeightPx = 1000;

// Frees the symbol through Zint, which also frees the bitmap inside it, so the pixels must be
// copied out while the ZintSymbol lives.
struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// The checked copy of a BCBaseParam, reduced to what changes the drawing. It owns its text, so the
// caller's buffer may go once SetBCBaseParam returns.
struct BaseParams {
    std::string content;
    int moduleWidthPx = 1;
    int textBandPx = 0;
    bool quietZones = true;
};

struct EachParams {
    int barHeightModules = 0;
};

// Pixels in the form EncodeBmp takes, with no padding between rows.
struct Raster {
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
};

// One session per process, as the interface has no handle to carry one.
struct Session {
    bool initialised = false;
    // A null pointer here or in the next two members means that the step has no valid result,
    // which is what the later calls test.
    std::unique_ptr<BaseParams> base;
    std::unique_ptr<EachParams> each;
    std::unique_ptr<Raster> symbol;
};

// Built on first use and kept until the program ends. Nothing locks the session, so callers must
// not run the library's functions in parallel.
Session& TheSession()
{
    static Session session;
    return session;
}

// Code 128 set B carries the printable ASCII characters and DEL.
bool IsCodeSetB(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte <= 127;
    });
}

std::unique_ptr<BaseParams> ReadBase(const BCBaseParam& param)
{
    if (param.symbolType != TAVROGEN_TYPE_CODE128B || param.content == nullptr)
        return nullptr;
    // Bounded, so that a buffer without its NUL is never read past its end.
    const std::size_t length = strnlen(param.content, TAVROGEN_CONTENT_BUFFER);
    // Without a NUL in the 512 bytes strnlen returns 512, which the limit of 60 rejects.
    if (length == 0 || length > TAVROGEN_MAX_CONTENT ||
        param.contentLength != static_cast<int32_t>(length))
        return nullptr;
    if (param.moduleWidthPx < 1 || param.moduleWidthPx > kMaxModuleWidthPx)
        return nullptr;
    if (param.fontHeight < 0 || param.fontHeight > kMaxHeightPx)
        return nullptr;

    auto base = std::make_unique<BaseParams>();
    base->content.assign(param.content, length);
    base->moduleWidthPx = param.moduleWidthPx;
    base->textBandPx = param.fontHeight;
    base->quietZones = param.quietZones != 0;
    return base;
}

// Sets up a Zint symbol and copies its bitmap into a Raster, or returns null. With 50 modules, a
// 12-pixel band and a module width of 1, the scale is 0.5 and the height 50 + 12 = 62 modules, or
// 62 pixels. At a width of 2 the band counts as 6 modules, which is 12 pixels again.
std::unique_ptr<Raster> Render(const BaseParams& base, const EachParams& each)
{
    if (!IsCodeSetB(base.content))
        return nullptr;

    ZintSymbol symbol(ZBarcode_Create());
    if (!symbol)
        return nullptr;
    symbol->symbology = BARCODE_CODE128B;
    // Zint's raster draws two pixels per module at scale 1.
    symbol->scale = 0.5f * static_cast<float>(base.moduleWidthPx);
    // The maker puts a text line of fontHeight pixels under the bars; with no
    // text line drawn here, the bars take that height as well.
    symbol->height = static_cast<float>(each.barHeightModules) +
                     static_cast<float>(base.textBandPx) / static_cast<float>(base.moduleWidthPx);
    symbol->show_hrt = 0;
    symbol->output_options = base.quietZones ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
    std::strcpy(symbol->fgcolour, "000000");
    std::strcpy(symbol->bgcolour, "ffffff");

    const auto* data = reinterpret_cast<const unsigned char*>(base.content.data());
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), data,
                                                  static_cast<int>(base.content.size()), 0);
    // Results below ZINT_ERROR are at most warnings, after which the symbol can still be used.
    if (result >= ZINT_ERROR || symbol->bitmap == nullptr)
        return nullptr;

    auto raster = std::make_unique<Raster>();
    raster->width = symbol->bitmap_width;
    raster->height = symbol->bitmap_height;
    const std::size_t bytes = static_cast<std::size_t>(raster->width) * raster->height * 3;
    raster->rgb.assign(symbol->bitmap, symbol->bitmap + bytes);
    return raster;
}

bool IsBmpFormat(const char* format)
{
    // The length test guarantees that the loop below finds three characters to read.
    if (format == nullptr || std::strlen(format) != 3)
        return false;
    const char* expected = "bmp";
    for (int i = 0; i < 3; ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast.
        if (std::tolower(static_cast<unsigned char>(format[i])) != expected[i])
            return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Assigning a fresh Session drops the parameters and the symbol of an earlier one, so a repeated
// call starts over.
int InitBCDll(void)
{
    Session& session = TheSession();
    session = Session();
    session.initialised = true;
    return 1;
}

int SetBCBaseParam(const BCBaseParam* param)
{
    Session& session = TheSession();
    // The old parameters go before any check, so a rejected record cannot leave them in force. A
    // symbol already drawn stays until the next GenBarCode.
    session.base.reset();
    if (!session.initialised || param == nullptr)
        return 0;
    session.base = ReadBase(*param);
    return session.base ? 1 : 0;
}

int SetBCEachParam(const BCEachParam* param, int symbolType)
{
    Session& session = TheSession();
    session.each.reset();
    // The type is only compared, not stored, as Render draws a single symbology.
    if (!session.initialised || param == nullptr || symbolType != TAVROGEN_TYPE_CODE128B)
        return 0;
    if (param->barHeightModules < 1 || param->barHeightModules > kMaxHeightPx)
        return 0;
    session.each = std::make_unique<EachParams>();
    session.each->barHeightModules = param->barHeightModules;
    return 1;
}

int GenBarCode(void)
{
    Session& session = TheSession();
    // A failed generation must not leave an older symbol to be saved.
    session.symbol.reset();
    if (!session.initialised || !session.base || !session.each)
        return 0;
    // Both parameter sets stay in place, so another call draws the same symbol again.
    session.symbol = Render(*session.base, *session.each);
    return session.symbol ? 1 : 0;
}

// Encodes the whole image in memory before the path is touched, so a failure there leaves an
// existing file alone. The session is only read, so one symbol can be saved several times.
int BCSaveTo(const char* path, const char* format)
{
    const Session& session = TheSession();
    if (!session.symbol || path == nullptr || !IsBmpFormat(format))
        return 0;
    const Raster& raster = *session.symbol;
    const std::vector<std::uint8_t> bmp = tavrogen::EncodeBmp(raster.rgb, raster.width, raster.height);
    if (bmp.empty())
        return 0;
    return tavrogen::ReplaceFile(path, bmp) ? 1 : 0;
}

}  // extern "C"
