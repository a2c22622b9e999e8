#include "tests/support/frame_fixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/timer.h>
#include <wx/utils.h>

FrameTest::FrameTest() = default;

FrameTest::~FrameTest() = default;

void FrameTest::Open()
{
    m_frame.reset(new MyFrame(wxString::FromUTF8("KV25时间设置工具")));
    m_frame->Show(true);
}

void FrameTest::Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
}

void FrameTest::ClickAutoSync(bool on)
{
    AutoSync()->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, ID_AUTO_SYNC);
    event.SetEventObject(AutoSync());
    event.SetInt(on ? 1 : 0);
    AutoSync()->GetEventHandler()->ProcessEvent(event);
}

void FrameTest::Tick()
{
    SyncTimer()->Notify();
}
