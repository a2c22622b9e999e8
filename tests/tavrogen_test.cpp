// The barcode library: what it draws must read back, through independent
// decoders, to exactly what it was given; and every failure says 0.
#include "barcodelib/tavrogen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "barcodelib/record_defaults.h"
#include "tests/support/decoders.h"
#include "tests/support/temp_dir.h"

namespace {

// 27 characters, a length that the image widths and the mismatch case below depend on.
const std::string kSettingCode = "$@%^112014-12-08,1;09:05:03";

// The records as the tool fills them for a setting code.
struct Request {
    // Filled with zeros, so a text shorter than 512 bytes is already NUL-terminated.
    std::vector<char> buffer = std::vector<char>(512, 0);
    BCBaseParam base{};
    BCEachParam each{};
    int eachType = TAVROGEN_TYPE_CODE128B;

    explicit Request(const std::string& content)
    {
        std::memcpy(buffer.data(), content.data(), std::min(content.size(), buffer.size()));
        FillSettingCodeRecords(buffer.data(), static_cast<int>(content.size()), &base, &each);
    }

    int Generate() const
    {
        // The setters' results are dropped, so a refused record has to show as 0 from GenBarCode.
        SetBCBaseParam(&base);
        SetBCEachParam(&each, eachType);
        return GenBarCode();
    }
};

class TavrogenTest : public testing::Test {
protected:
    // The library's state outlives a test. Initialising it again drops an earlier symbol, which
    // SaveFailuresReturnZero relies on when it first saves with nothing generated.
    void SetUp() override { InitBCDll(); }

    GreyImage Saved() const { return LoadGrey(m_dir.File("S.bmp")); }

    // Made anew for each test and entered at once, so the bare name "S.bmp" given to BCSaveTo is
    // the file that Saved reads.
    TempDir m_dir;
};

TEST_F(TavrogenTest, SettingCodeIsSizedForTheImageAreaAndReadsBack)
{
    ASSERT_EQ(Request(kSettingCode).Generate(), 1);
    ASSERT_EQ(BCSaveTo("S.bmp", "bmp"), 1);

    const GreyImage image = Saved();
    // A Code 128 character is 11 modules wide and the stop pattern 13. Start, 27 characters and
    // check make 29 * 11 + 13 = 332 modules; two quiet zones of 10 bring that to 352, at one pixel
    // a module.
    ASSERT_EQ(image.width, 352);
    ASSERT_EQ(image.height, 62);
    const GreyImage surrounded = InBlackSurround(image, 20);
    // Comparing whole lists also fails when a reader finds a second symbol.
    EXPECT_EQ(DecodeWithZbar(surrounded), std::vector<std::string>{kSettingCode});
    EXPECT_EQ(DecodeWithZxing(surrounded), std::vector<std::string>{kSettingCode});
}

TEST_F(TavrogenTest, EveryCodeSetBCharacterReadsBack)
{
    // The three middle strings together cover printable ASCII from space (32) to tilde (126).
    const std::string contents[] = {
        "A",
        " !\"#$%&'()*+,-./0123456789:;<=>?@",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
        "abcdefghijklmnopqrstuvwxyz{|}~",
        std::string(56, '7') + "-end",  // 60, the most Code 128 holds
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        ASSERT_EQ(Request(content).Generate(), 1);
        // Upper case here, lower and mixed case elsewhere: the format name has to be accepted in
        // all three.
        ASSERT_EQ(BCSaveTo("S.bmp", "BMP"), 1);
        const GreyImage surrounded = InBlackSurround(Saved(), 20);
        EXPECT_EQ(DecodeWithZbar(surrounded), std::vector<std::string>{content});
        EXPECT_EQ(DecodeWithZxing(surrounded), std::vector<std::string>{content});
    }
}

// A column without rows would count as white, so the quiet zone test asserts IsOk() first.
bool ColumnIsWhite(const GreyImage& image, int x)
{
    for (int y = 0; y < image.height; ++y) {
        if (image.At(x, y) != 255)
            return false;
    }
    return true;
}

bool ColumnIsBlackOrWhite(const GreyImage& image, int x)
{
    for (int y = 0; y < image.height; ++y) {
        if (image.At(x, y) != 0 && image.At(x, y) != 255)
            return false;
    }
    return true;
}

TEST_F(TavrogenTest, QuietZonesAreTenWhiteModulesOnEachSide)
{
    ASSERT_EQ(Request(kSettingCode).Generate(), 1);
    ASSERT_EQ(BCSaveTo("S.bmp", "bmp"), 1);
    const GreyImage image = Saved();
    ASSERT_TRUE(image.IsOk());

    int left = 0;
    // The bound ends the loop on an entirely white image, where left would reach the width.
    while (left < image.width && ColumnIsWhite(image, left))
        ++left;
    int right = 0;
    while (right < image.width && ColumnIsWhite(image, image.width - 1 - right))
        ++right;
    // One module is one pixel here, so ten modules are ten columns.
    EXPECT_GE(left, 10);
    EXPECT_GE(right, 10);
    for (int x = 0; x < image.width; ++x)
        ASSERT_TRUE(ColumnIsBlackOrWhite(image, x)) << "column " << x;
}

TEST_F(TavrogenTest, WithoutQuietZonesTheSurroundDefeatsTheDecoders)
{
    // Shows that the surround in the tests above is what checks the zones.
    Request request(kSettingCode);
    // Dropping both zones takes 2 * 10 columns from 352, hence the 332 below. The first bar then
    // starts in column 0 and runs into the black surround, which spoils the start pattern for the
    // readers.
    request.base.quietZones = 0;
    ASSERT_EQ(request.Generate(), 1);
    ASSERT_EQ(BCSaveTo("S.bmp", "bmp"), 1);
    const GreyImage image = Saved();
    EXPECT_EQ(image.width, 332);
    EXPECT_FALSE(ColumnIsWhite(image, 0));
    const GreyImage surrounded = InBlackSurround(image, 20);
    EXPECT_TRUE(DecodeWithZbar(surrounded).empty());
    EXPECT_TRUE(DecodeWithZxing(surrounded).empty());
}

TEST_F(TavrogenTest, KeepsNoAddressOfTheCaller)
{
    {
        Request request(kSettingCode);
        SetBCBaseParam(&request.base);
        SetBCEachParam(&request.each, request.eachType);
        // Freed memory may keep its old bytes, so the text is overwritten first; otherwise a
        // library that had kept the pointer could still draw the right code by luck.
        std::memset(request.buffer.data(), 'X', request.buffer.size() - 1);
    }  // the caller's buffer and records are gone
    ASSERT_EQ(GenBarCode(), 1);
    ASSERT_EQ(BCSaveTo("S.bmp", "bmp"), 1);
    EXPECT_EQ(DecodeWithZxing(InBlackSurround(Saved(), 20)), std::vector<std::string>{kSettingCode});
}

// One way to break a valid Request: name labels the failure output, and spoil edits the records or
// the buffer after they have been filled.
struct FailureCase {
    const char* name;
    std::function<void(Request&)> spoil;
};

TEST_F(TavrogenTest, GenerationFailuresReturnZeroAndLeaveNothingToSave)
{
    const FailureCase cases[] = {
        {"unknown symbol type", [](Request& r) { r.base.symbolType = 5; }},
        {"per-symbol type differs", [](Request& r) { r.eachType = 7; }},
        {"no content", [](Request& r) { r.base.content = nullptr; }},
        {"empty content", [](Request& r) { r.buffer[0] = 0; r.base.contentLength = 0; }},
        {"length does not match the text", [](Request& r) { r.base.contentLength = 26; }},
        {"byte above ASCII", [](Request& r) { r.buffer[3] = static_cast<char>(0xE9); }},
        {"control character", [](Request& r) { r.buffer[3] = '\t'; }},
        {"no terminating NUL within 512 bytes",
         [](Request& r) { std::memset(r.buffer.data(), 'A', 512); r.base.contentLength = 512; }},
        {"61 characters, more than Code 128 holds", [](Request& r) {
             // The length is set along with the text, so a mismatch between them cannot be what
             // fails. The bytes after the 61st are still zero and end the string.
             std::memset(r.buffer.data(), 'A', 61);
             r.base.contentLength = 61;
         }},
        {"module width 0", [](Request& r) { r.base.moduleWidthPx = 0; }},
        {"bar height 0", [](Request& r) { r.each.barHeightModules = 0; }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With a good symbol in place, the save below returns 0 only if the failed generation also
        // discarded it.
        ASSERT_EQ(Request(kSettingCode).Generate(), 1);  // an earlier good symbol
        Request request(kSettingCode);
        c.spoil(request);
        EXPECT_EQ(request.Generate(), 0);
        EXPECT_EQ(BCSaveTo("S.bmp", "bmp"), 0);
        // An empty listing rules out partial files under other names too.
        EXPECT_EQ(m_dir.Listing(), "");
    }
}

TEST_F(TavrogenTest, BaseParametersTakeOnlyContentThatCanBeDrawn)
{
    const struct {
        std::size_t length;
        // Expected from both SetBCBaseParam and GenBarCode. The lengths lie on both sides of the
        // limit, and 511 is the longest text that still leaves room for its NUL in 512 bytes.
        int accepted;
    } cases[] = {{1, 1}, {TAVROGEN_MAX_CONTENT, 1}, {TAVROGEN_MAX_CONTENT + 1, 0}, {511, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Request request(std::string(c.length, 'A'));
        EXPECT_EQ(SetBCBaseParam(&request.base), c.accepted);
        SetBCEachParam(&request.each, request.eachType);
        EXPECT_EQ(GenBarCode(), c.accepted) << "what is accepted is drawn";
    }
}

TEST_F(TavrogenTest, GenerationNeedsBothRecords)
{
    InitBCDll();
    EXPECT_EQ(GenBarCode(), 0);
    EXPECT_EQ(SetBCBaseParam(nullptr), 0);
    EXPECT_EQ(SetBCEachParam(nullptr, TAVROGEN_TYPE_CODE128B), 0);
    // A null record must not count as one that was given.
    EXPECT_EQ(GenBarCode(), 0);
}

// A plain TEST, because the fixture's SetUp would call InitBCDll. The threadsafe style runs the
// binary again for the child process, which reports through its exit code: 0 when all three calls
// failed.
TEST(TavrogenUninitialisedTest, EveryCallFailsBeforeInitBCDll)
{
    // A fresh process: earlier tests have initialised this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Request request(kSettingCode);
            const bool allFail = SetBCBaseParam(&request.base) == 0 &&
                                 SetBCEachParam(&request.each, request.eachType) == 0 &&
                                 GenBarCode() == 0;
            std::exit(allFail ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TavrogenTest, SaveFailuresReturnZero)
{
    EXPECT_EQ(BCSaveTo("S.bmp", "bmp"), 0) << "nothing generated yet";
    ASSERT_EQ(Request(kSettingCode).Generate(), 1);
    // A symbol is ready and one argument is wrong in each row, so the 0 must come from that
    // argument. "bm" shows that a mere prefix of the format name is not enough.
    const struct {
        const char* path;
        const char* format;
    } cases[] = {
        {"S.bmp", "png"},
        {"S.bmp", "bm"},
        {"S.bmp", ""},
        {"S.bmp", nullptr},
        {nullptr, "bmp"},
        {"", "bmp"},
        {"no-such-dir/S.bmp", "bmp"},
    };
    for (const auto& c : cases) {
        // Null is replaced by a text because std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.path ? c.path : "(null)") + " " + (c.format ? c.format : "(null)"));
        EXPECT_EQ(BCSaveTo(c.path, c.format), 0);
    }
    EXPECT_EQ(m_dir.Listing(), "");
    EXPECT_EQ(BCSaveTo("S.bmp", "Bmp"), 1) << "the symbol is still there to save";
}

TEST(TavrogenRecordTest, FieldsKeepTheMakersOrder)
{
    const std::size_t offsets[] = {
        offsetof(BCBaseParam, symbolType),   offsetof(BCBaseParam, content),
        offsetof(BCBaseParam, contentLength), offsetof(BCBaseParam, printDpi),
        offsetof(BCBaseParam, fontHeight),   offsetof(BCBaseParam, fontPitchAndFamily),
        offsetof(BCBaseParam, fontFace),     offsetof(BCBaseParam, moduleWidthPx),
        offsetof(BCBaseParam, quietZones),   offsetof(BCBaseParam, option88),
    };
    // Starts at 1 since each offset is compared with the one before it.
    for (std::size_t i = 1; i < std::size(offsets); ++i)
        EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
    // The order check would miss a field added or lost between these two; their distance would
    // not.
    EXPECT_EQ(offsetof(BCBaseParam, fontPitchAndFamily) - offsetof(BCBaseParam, fontHeight), 48u);
    EXPECT_EQ(sizeof(BCEachParam), 16u);
}

}  // namespace
