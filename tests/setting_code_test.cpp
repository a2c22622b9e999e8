// Drawing a setting code through the barcode library, and every way that
// can fail.  The library is the scripted stand-in.
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/testing.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "tests/support/log_collector.h"
#include "tests/support/notice_expectation.h"
#include "tests/support/tavrogen_double.h"
#include "tests/support/temp_dir.h"

namespace {

using tavrogen_double::CallsAfterInit;
using tavrogen_double::TheCalls;
using tavrogen_double::TheScript;

// Whole vectors are compared with these, so a call that is missing, extra or out of order fails
// the test.
const std::vector<std::string> kFullSequence = {"SetBCBaseParam", "SetBCEachParam", "GenBarCode",
                                                "BCSaveTo"};
const std::vector<std::string> kUpToGenerate = {"SetBCBaseParam", "SetBCEachParam", "GenBarCode"};

// Six header characters and the 21 of the time string make 27, all ASCII, so here the character
// count and the byte count are the same.
const char* const kContent = "$@%^112014-12-08,1;09:05:03";

// The colour of a bitmap's top-left pixel, which tells which image it is.
std::array<std::uint8_t, 3> ColourOf(const wxBitmap& bitmap)
{
    // The bitmap must be valid, so callers check IsOk() before they ask for its colour.
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)};
}

class SettingCodeTest : public testing::Test {
protected:
    SettingCodeTest() { tavrogen_double::Reset(); }
    ~SettingCodeTest() override { tavrogen_double::Reset(); }

    // Every failure is told in the notice box, and nowhere else.
    void TearDown() override
    {
        // The check sits here and not in the destructor so that it runs while the whole fixture
        // still exists. First() is evaluated only when the expectation fails, that is, when there
        // is a message to quote.
        EXPECT_TRUE(m_log.Messages().empty()) << "logged: " << m_log.First();
    }

    TempDir m_dir;
    LogCollector m_log;
};

TEST(SettingCodeContentTest, IsTheHeaderThenTheTimeString)
{
    EXPECT_EQ(MyFrame::MakeSettingCodeContent(wxS("2014-12-08,1;09:05:03")), wxS("$@%^112014-12-08,1;09:05:03"));
    EXPECT_EQ(MyFrame::MakeSettingCodeContent(wxS("2014-12-08,1;09:05:03")).length(), 27u);
}

TEST_F(SettingCodeTest, HandsTheLibraryTheRecordsAndShowsTheImageItSaved)
{
    const wxBitmap bitmap = MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8(kContent));

    const auto& calls = TheCalls();
    EXPECT_EQ(CallsAfterInit(), kFullSequence);

    const BCBaseParam& base = calls.base;
    EXPECT_EQ(base.symbolType, 6);
    EXPECT_EQ(base.contentLength, 27);
    EXPECT_EQ(base.printDpi, 600);
    EXPECT_EQ(base.fontHeight, 12);
    EXPECT_EQ(base.fontWeight, 400);
    EXPECT_EQ(base.fontPitchAndFamily, 32);
    for (const int32_t field : {base.fontWidth, base.fontEscapement, base.fontOrientation,
                                base.fontItalic, base.fontUnderline, base.fontStrikeOut,
                                base.fontCharSet, base.fontOutPrecision, base.fontClipPrecision,
                                base.fontQuality})
        EXPECT_EQ(field, 0);
    EXPECT_EQ(calls.fontFace, u"Arial");
    EXPECT_EQ(base.moduleWidthPx, 1);
    EXPECT_EQ(base.quietZones, 1);
    EXPECT_EQ(base.option88, 1);

    // Built with an explicit size, because a string made from the pointer alone would end at the
    // first NUL and hide the 485 bytes after the content (27 + 485 = 512).
    const std::string bytes(calls.contentBuffer.data(), calls.contentBuffer.size());
    EXPECT_EQ(bytes.substr(0, 27), kContent);
    EXPECT_EQ(bytes.substr(27), std::string(485, '\0')) << "a NUL and 484 zero bytes";

    EXPECT_EQ(calls.each.barHeightModules, 50);
    EXPECT_EQ(calls.each.option4, 1);
    EXPECT_EQ(calls.each.option8, 0);
    EXPECT_EQ(calls.each.option12, 1);
    EXPECT_EQ(calls.eachType, 6);

    EXPECT_EQ(calls.savePath, "S.bmp");
    EXPECT_EQ(calls.saveFormat, "bmp");
    // An assertion, not an expectation: the size and pixel reads below need a valid bitmap.
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(352, 62));
    EXPECT_EQ(ColourOf(bitmap), tavrogen_double::ColourOfImage(1)) << "the image just written";
}

TEST_F(SettingCodeTest, FailedGenerationNeverShowsTheImageOfAnEarlierCode)
{
    // Only 1 means success. 2 and -1 catch a test for "not zero", and 2 also one for "greater than
    // zero".
    for (const int result : {0, 2, -1}) {
        SCOPED_TRACE(result);
        tavrogen_double::Reset();
        // A perfectly readable image, so falling through to the read-back would yield a valid
        // bitmap and be noticed.
        tavrogen_double::WriteImage("S.bmp", 7);  // from an earlier run
        TheScript().generateResult = result;
        wxBitmap bitmap;
        // The assignment stands inside the macro because the notice opens, and has to be answered,
        // while the call is still running.
        wxTEST_DIALOG(bitmap = MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8(kContent)),
                      ExpectNotice("GenBarCode失败！"));
        EXPECT_FALSE(bitmap.IsOk());
        EXPECT_EQ(CallsAfterInit(), kUpToGenerate) << "nothing saved";
    }
}

TEST_F(SettingCodeTest, FirstFailureWithNoImageFileReturnsNothing)
{
    TheScript().generateResult = 0;
    wxBitmap bitmap;
    wxTEST_DIALOG(bitmap = MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8(kContent)),
                  ExpectNotice("GenBarCode失败！"));
    EXPECT_FALSE(bitmap.IsOk());
    EXPECT_FALSE(std::filesystem::exists("S.bmp"));
}

TEST_F(SettingCodeTest, ImageThatCannotBeSavedOrReadBackIsReported)
{
    const struct {
        const char* name;
        int saveResult;
        tavrogen_double::SavedFile savedFile;
    } cases[] = {
        {"save fails", 0, tavrogen_double::SavedFile::Image},
        {"save claims success, writes junk", 1, tavrogen_double::SavedFile::Junk},
        // Only BMP is read back, whatever a general image loader would take.
        {"save claims success, writes a PNG", 1, tavrogen_double::SavedFile::Png},
        {"save claims success, writes nothing", 1, tavrogen_double::SavedFile::Nothing},
    };
    // Registers the PNG handler among others. Without it the PNG case would pass even if the file
    // were read by a general loader, simply because no handler knew the format.
    wxInitAllImageHandlers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tavrogen_double::Reset();
        tavrogen_double::WriteImage("S.bmp", 7);  // an older code, still in the file
        // With nothing written, the older code would still be there to be read back as if it were
        // new, so this case starts without a file.
        if (c.savedFile == tavrogen_double::SavedFile::Nothing)
            std::filesystem::remove("S.bmp");
        TheScript().saveResult = c.saveResult;
        TheScript().savedFile = c.savedFile;
        wxBitmap bitmap;
        wxTEST_DIALOG(bitmap = MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8(kContent)),
                      ExpectNotice("设置码图像保存失败！"));
        EXPECT_FALSE(bitmap.IsOk());
        // Unlike a failed generation, these failures show only at or after the save, so all four
        // calls have been made.
        EXPECT_EQ(CallsAfterInit(), kFullSequence);
    }
}

TEST_F(SettingCodeTest, ContentThatWouldOverrunTheBufferNeverReachesTheLibrary)
{
    wxBitmap bitmap;
    // 512 characters need 513 bytes with the NUL, one more than the buffer holds.
    wxTEST_DIALOG(bitmap = MyFrame::MakeSettingCodeBitmap(wxString(wxS('7'), 512)),
                  ExpectNotice("GenBarCode失败！"));
    EXPECT_FALSE(bitmap.IsOk());
    EXPECT_TRUE(CallsAfterInit().empty());

    // 511 bytes and the NUL fill the buffer exactly.
    EXPECT_TRUE(MyFrame::MakeSettingCodeBitmap(wxString(wxS('7'), 511)).IsOk());
    // No reset is needed in between: the refused content made no calls, so the recorded sequence
    // belongs to the second content alone.
    EXPECT_EQ(CallsAfterInit(), kFullSequence);
    EXPECT_EQ(TheCalls().base.contentLength, 511);
    EXPECT_EQ(TheCalls().contentBuffer[510], '7');
    EXPECT_EQ(TheCalls().contentBuffer[511], '\0');
}

TEST_F(SettingCodeTest, EmptyContentNeverReachesTheLibrary)
{
    // A length of zero is refused with the same notice as one that is too long, before the first
    // record is handed over.
    wxTEST_DIALOG(MyFrame::MakeSettingCodeBitmap(wxEmptyString), ExpectNotice("GenBarCode失败！"));
    EXPECT_TRUE(CallsAfterInit().empty());
}

// Sets the 8-bit character set that the content is converted to.
class CharacterSet {
public:
    // A null locale only asks for the current name. It is copied because a later setlocale call
    // may overwrite the string it points to.
    explicit CharacterSet(const char* locale) : m_old(std::setlocale(LC_CTYPE, nullptr))
    {
        m_ok = std::setlocale(LC_CTYPE, locale) != nullptr;
    }
    // Puts the old locale back however the test ends, a failed assertion or a skip included, since
    // the setting holds for the whole process.
    ~CharacterSet() { std::setlocale(LC_CTYPE, m_old.c_str()); }
    // A copy would restore the locale a second time, possibly after another one had been set.
    CharacterSet(const CharacterSet&) = delete;
    CharacterSet& operator=(const CharacterSet&) = delete;
    bool IsOk() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

TEST_F(SettingCodeTest, ContentOutsideTheCharacterSetNeverReachesTheLibrary)
{
    const CharacterSet ascii("C");
    ASSERT_TRUE(ascii.IsOk());
    // FromUTF8 decodes the same way in any locale, so the text arrives whole, and it is the later
    // conversion to the "C" character set that fails.
    wxTEST_DIALOG(MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8("$@%^11时间")),
                  ExpectNotice("GenBarCode失败！"));
    EXPECT_TRUE(CallsAfterInit().empty());
}

TEST_F(SettingCodeTest, MultiByteContentPassesItsCharacterCount)
{
    const CharacterSet utf8("C.UTF-8");
    if (!utf8.IsOk())
        GTEST_SKIP() << "no C.UTF-8 locale here";
    MyFrame::MakeSettingCodeBitmap(wxString::FromUTF8("$@%^11é"));
    EXPECT_EQ(CallsAfterInit(), kFullSequence);
    // Six header characters and "é" make 7, while the buffer holds 8 bytes because "é" takes two
    // in UTF-8.
    EXPECT_EQ(TheCalls().base.contentLength, 7) << "characters, not bytes";
    EXPECT_EQ(std::string(TheCalls().contentBuffer.data()), "$@%^11\xc3\xa9");
}

}  // namespace
