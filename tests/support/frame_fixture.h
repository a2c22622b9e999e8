// A real main window for each test, with its members in reach.
#ifndef KV25TIME_TESTS_FRAME_FIXTURE_H
#define KV25TIME_TESTS_FRAME_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frame/frame.h"
#include "tests/support/log_collector.h"
#include "tests/support/temp_dir.h"

class wxStaticText;
class wxTimer;

class FrameTest : public testing::Test {
protected:
    FrameTest();
    ~FrameTest() override;

    // Nothing the window logged may have reached the user.
    void TearDown() override;

    // Builds the window in the test's directory, as the program does at
    // start, and waits until it is on the screen.
    void Open();

    MyFrame& Frame() { return *m_frame; }
    wxString& TimeString() { return m_frame->m_timeString; }
    wxGenericStaticBitmap* Banner() { return m_frame->m_banner; }
    wxCheckBox* AutoSync() { return m_frame->m_autoSyncCheck; }
    wxTextCtrl* TimeText() { return m_frame->m_timeText; }
    wxStaticBitmap* CodeBitmap() { return m_frame->m_codeBitmap; }
    wxButton* GenerateButton() { return m_frame->m_generateButton; }
    wxTimer* SyncTimer() { return m_frame->m_syncTimer.get(); }
    wxPanel* Panel() { return m_frame->m_panel; }
    // The format label beside the time field.
    wxStaticText* FormatLabel();

    // Lets the toolkit run until condition holds, for a few seconds (or
    // longestMs) at most; false when it never did.
    static bool WaitFor(const std::function<bool()>& condition, long longestMs = 5000);
    // What a click on the check box sends, after the box has changed.
    void ClickAutoSync(bool on);
    // What a click on the generate button sends.
    void Press();
    // One tick of the one-second timer, without waiting for it.
    void Tick();

    TempDir m_dir;
    LogCollector m_log;

private:
    std::unique_ptr<MyFrame> m_frame;
};

#endif
