// The generate button in both modes: what is tested, what is encoded, what
// the image area, the string, the field and the timer hold afterwards.
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "frame/image_file_lock.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/notice_expectation.h"
#include "tests/support/tavrogen_double.h"

namespace {

using tavrogen_double::CallsAfterInit;
using tavrogen_double::TheCalls;
using tavrogen_double::TheScript;

const wxString kValid = wxS("2014-12-08,1;09:05:03");

std::string ContentGiven()
{
    return std::string(TheCalls().contentBuffer.data());
}

class GenerateTest : public FrameTest {
protected:
    GenerateTest()
    {
        tavrogen_double::Reset();
        Open();
    }
    ~GenerateTest() override { tavrogen_double::Reset(); }

    // The colour that tells which of the stand-in's images is on display.
    std::array<std::uint8_t, 3> Shown()
    {
        const wxImage image = CodeBitmap()->GetBitmap().ConvertToImage();
        return {image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)};
    }

    // Shows a good code first, so a test can see whether it stays.
    void ShowAnEarlierCode()
    {
        Tick();
        Press();
        ASSERT_TRUE(CodeBitmap()->GetBitmap().IsOk());
        TheCalls().names.clear();
    }

    void ExpectTimerRunsAgain()
    {
        EXPECT_TRUE(SyncTimer()->IsRunning());
        EXPECT_EQ(SyncTimer()->GetInterval(), 1000);
        EXPECT_FALSE(SyncTimer()->IsOneShot());
    }

    // No image in the control, and none in the GTK widget that draws it.
    bool AreaIsBlank()
    {
        GtkWidget* image = CodeBitmap()->GetHandle();
        return !CodeBitmap()->GetBitmap().IsOk() && GTK_IS_IMAGE(image) &&
               gtk_image_get_storage_type(GTK_IMAGE(image)) == GTK_IMAGE_EMPTY;
    }

    bool m_timerRanDuringGenerate = true;
    void WatchTimerDuringGenerate()
    {
        TheScript().duringGenerate = [this] { m_timerRanDuringGenerate = SyncTimer()->IsRunning(); };
    }
};

TEST_F(GenerateTest, InitialisesTheLibraryOnceWhileTheWindowIsBuilt)
{
    EXPECT_EQ(TheCalls().names, std::vector<std::string>{"InitBCDll"});
}

TEST_F(GenerateTest, AutoSyncEncodesTheLastTickWithTheTimerStopped)
{
    Tick();
    // What the tick wrote is what gets encoded, with no new clock reading.
    TimeString() = kValid;
    TimeText()->ChangeValue(kValid);
    WatchTimerDuringGenerate();

    Press();

    EXPECT_EQ(ContentGiven(), "$@%^11" + kValid.utf8_string());
    EXPECT_FALSE(m_timerRanDuringGenerate);
    EXPECT_EQ(Shown(), tavrogen_double::ColourOfImage(1));
    EXPECT_EQ(CodeBitmap()->GetSize(), wxSize(352, 62));
    EXPECT_EQ(TimeString(), kValid);
    EXPECT_EQ(TimeText()->GetValue(), kValid);
    ExpectTimerRunsAgain();
}

TEST_F(GenerateTest, AutoSyncBeforeTheFirstTickShowsTheFormatError)
{
    bool timerRanWhileOpen = true;
    wxTEST_DIALOG(Press(), ExpectNotice("时间格式不正确！", [&] {
                      timerRanWhileOpen = SyncTimer()->IsRunning();
                  }));
    EXPECT_FALSE(timerRanWhileOpen) << "the field must not change under the box";
    EXPECT_TRUE(CallsAfterInit().empty());
    EXPECT_TRUE(TimeString().empty());
    ExpectTimerRunsAgain();

    Tick();
    EXPECT_FALSE(MyFrame::CheckTimeString(TimeText()->GetValue())) << "ticking goes on";
}

TEST_F(GenerateTest, AutoSyncRejectedStringKeepsTheEarlierCode)
{
    ShowAnEarlierCode();
    TimeString() = wxS("2014-13-08,1;09:05:03");
    wxTEST_DIALOG(Press(), ExpectNotice("时间格式不正确！"));
    EXPECT_EQ(Shown(), tavrogen_double::ColourOfImage(1));
    EXPECT_TRUE(CallsAfterInit().empty());
    ExpectTimerRunsAgain();
}

TEST_F(GenerateTest, AutoSyncGenerationFailureBlanksTheArea)
{
    ShowAnEarlierCode();  // and its S.bmp stays on disk
    TheScript().generateResult = 0;
    wxTEST_DIALOG(Press(), ExpectNotice("GenBarCode失败！"));
    EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk()) << "the earlier code must not stay";
    EXPECT_EQ(CodeBitmap()->GetSize(), wxSize(352, 62));
    ExpectTimerRunsAgain();
}

// A press that goes on to draw a new code takes the earlier one away before
// the library is asked: no box about the new code opens beside the old one,
// where a device could still read it.
TEST_F(GenerateTest, EarlierCodeIsGoneBeforeTheLibraryIsAsked)
{
    const struct {
        const char* name;
        bool autoSync;
        std::function<void()> fail;
        const char* notice;  // null when the press succeeds
    } cases[] = {
        {"auto-sync, generation fails", true, [] { TheScript().generateResult = 0; },
         "GenBarCode失败！"},
        {"auto-sync, save fails", true, [] { TheScript().saveResult = 0; }, "设置码图像保存失败！"},
        {"auto-sync, saved image unreadable", true,
         [] { TheScript().savedFile = tavrogen_double::SavedFile::Junk; }, "设置码图像保存失败！"},
        {"manual, generation fails", false, [] { TheScript().generateResult = 0; },
         "GenBarCode失败！"},
        {"manual, save fails", false, [] { TheScript().saveResult = 0; }, "设置码图像保存失败！"},
        {"manual, success", false, [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tavrogen_double::Reset();
        Open();
        ShowAnEarlierCode();
        if (!c.autoSync) {
            ClickAutoSync(false);
            TimeText()->ChangeValue(kValid);
        }
        c.fail();
        bool blankDuringGenerate = false;
        TheScript().duringGenerate = [&] { blankDuringGenerate = AreaIsBlank(); };
        if (c.notice != nullptr) {
            wxTEST_DIALOG(Press(), ExpectNotice(c.notice, [&] { EXPECT_TRUE(AreaIsBlank()); }));
        } else {
            Press();
        }
        EXPECT_TRUE(blankDuringGenerate);
    }
}

// Another instance in the same directory saves its own code at the worst
// moment, between this press's save and its read-back; it has to wait for
// the press, whose step is one against the other instances.
TEST_F(GenerateTest, AnotherInstanceCannotSlipItsCodeIntoAPress)
{
    Tick();
    bool otherSaved = false;
    TheScript().afterSave = [&] {
        const ImageFileLock other("S.bmp", std::chrono::milliseconds(0));
        if (other.Held()) {
            tavrogen_double::WriteImage("S.bmp", 9);
            otherSaved = true;
        }
    };
    Press();
    EXPECT_FALSE(otherSaved);
    EXPECT_EQ(Shown(), tavrogen_double::ColourOfImage(1));

    // Once the press is done, the other instance's turn comes.
    TheScript().afterSave();
    EXPECT_TRUE(otherSaved);
}

TEST_F(GenerateTest, StaleImageFromAnEarlierRunIsNeverShown)
{
    tavrogen_double::WriteImage("S.bmp", 7);
    Tick();
    TheScript().generateResult = 0;
    wxTEST_DIALOG(Press(), ExpectNotice("GenBarCode失败！"));
    EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk());
}

TEST_F(GenerateTest, StartImageGivesWayToAFailure)
{
    // The start image is shown until the first press, whatever its outcome.
    tavrogen_double::WriteImage(".bmp", 5);
    Open();
    ASSERT_EQ(Shown(), tavrogen_double::ColourOfImage(5));
    Tick();
    TheScript().saveResult = 0;
    wxTEST_DIALOG(Press(), ExpectNotice("设置码图像保存失败！"));
    EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk());
}

TEST_F(GenerateTest, ManualEncodesTheFieldAsTypedWithoutTouchingTheTimer)
{
    ClickAutoSync(false);
    TimeText()->ChangeValue(kValid);
    WatchTimerDuringGenerate();

    Press();

    EXPECT_EQ(TimeString(), kValid);
    EXPECT_EQ(ContentGiven(), "$@%^11" + kValid.utf8_string());
    EXPECT_TRUE(m_timerRanDuringGenerate) << "manual mode makes no timer calls";
    EXPECT_EQ(Shown(), tavrogen_double::ColourOfImage(1));
}

TEST_F(GenerateTest, ManualRejectedTextIsStoredAndKeptForCorrection)
{
    ShowAnEarlierCode();
    ClickAutoSync(false);
    const wxString typed = wxS(" 2014-12-08,1;09:05:0");
    TimeText()->ChangeValue(typed);

    wxTEST_DIALOG(Press(), ExpectNotice("时间格式不正确！"));

    EXPECT_EQ(TimeString(), typed);
    EXPECT_EQ(TimeText()->GetValue(), typed);
    EXPECT_EQ(Shown(), tavrogen_double::ColourOfImage(1));
    EXPECT_TRUE(CallsAfterInit().empty());
}

TEST_F(GenerateTest, ManualSaveFailureBlanksTheArea)
{
    ShowAnEarlierCode();
    ClickAutoSync(false);
    TimeText()->ChangeValue(kValid);
    TheScript().saveResult = 0;
    wxTEST_DIALOG(Press(), ExpectNotice("设置码图像保存失败！"));
    EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk());
}

TEST_F(GenerateTest, SwitchingBackOnEncodesWhatTheStringHeldUntilTheNextTick)
{
    ClickAutoSync(false);
    TimeText()->ChangeValue(kValid);
    Press();  // stores the typed text
    ClickAutoSync(true);
    TimeText()->ChangeValue(wxS("typed but not used"));

    Press();

    EXPECT_EQ(ContentGiven(), "$@%^11" + kValid.utf8_string());
}

}  // namespace
