/*
 * Drives a real MyFrame from a test. Open has to come first, since the other helpers reach through
 * m_frame. Clicks and ticks are delivered directly to the handlers, so their work is done when the
 * helper returns.
 */
#include "tests/support/frame_fixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

FrameTest::FrameTest() = default;

FrameTest::~FrameTest() = default;

void FrameTest::TearDown()
{
    EXPECT_TRUE(m_log.Messages().empty()) << "logged: " << m_log.First();
}

void FrameTest::Open()
{
    m_frame.reset(new MyFrame(wxString::FromUTF8("KV25时间设置工具")));
    m_frame->Show(true);
    ASSERT_TRUE(WaitFor([this] { return gtk_widget_get_mapped(m_frame->GetHandle()) != 0; }))
        << "the window never came on the screen";
}

bool FrameTest::WaitFor(const std::function<bool()>& condition, long longestMs)
{
    const wxStopWatch watch;
    // The condition is tried before the clock, so one that already holds succeeds even with
    // longestMs 0.
    while (!condition()) {
        if (watch.Time() > longestMs)
            return false;
        wxYield();
        wxMilliSleep(1);  // not to spin while the X server answers
    }
    return true;
}

void FrameTest::ClickAutoSync(bool on)
{
    // SetValue sends no event of its own, so the one a real click would cause is built below.
    AutoSync()->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, ID_AUTO_SYNC);
    event.SetEventObject(AutoSync());
    event.SetInt(on ? 1 : 0);
    AutoSync()->GetEventHandler()->ProcessEvent(event);
}

void FrameTest::Press()
{
    wxCommandEvent event(wxEVT_BUTTON, ID_GENERATE);
    event.SetEventObject(GenerateButton());
    GenerateButton()->GetEventHandler()->ProcessEvent(event);
}

wxStaticText* FrameTest::FormatLabel()
{
    // Null when the panel has no child of that name or it is not a wxStaticText.
    return dynamic_cast<wxStaticText*>(Panel()->FindWindow(wxS("staticText")));
}

void FrameTest::Tick()
{
    SyncTimer()->Notify();
}
