// What the main window does: the one-second tick and the auto-sync switch.
#include "frame/frame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_PAINT(MyFrame::OnPaint)
    EVT_ERASE_BACKGROUND(MyFrame::OnEraseBackground)
    EVT_IDLE(MyFrame::OnIdle)
    EVT_TIMER(ID_SYNC_TIMER, MyFrame::OnSyncTimer)
    EVT_CHECKBOX(ID_AUTO_SYNC, MyFrame::OnAutoSyncClicked)
wxEND_EVENT_TABLE()

void MyFrame::OnPaint(wxPaintEvent& event)
{
    event.Skip();
}

// The panel covers the whole client area; erasing under it would only flicker.
void MyFrame::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void MyFrame::OnIdle(wxIdleEvent& WXUNUSED(event))
{
}

void MyFrame::OnSyncTimer(wxTimerEvent& WXUNUSED(event))
{
    if (!m_autoSyncCheck->GetValue())
        return;
    m_timeString = MakeTimeString(wxDateTime::Now());
    m_timeText->SetValue(m_timeString);
    m_generateButton->SetFocus();
}

void MyFrame::OnAutoSyncClicked(wxCommandEvent& WXUNUSED(event))
{
    if (m_autoSyncCheck->GetValue()) {
        m_timeText->Enable(false);
        m_generateButton->SetFocus();
    } else {
        m_timeText->Enable(true);
        m_timeText->SetFocus();
        m_timeText->SetInsertionPointEnd();
    }
}
