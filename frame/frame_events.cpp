// What the main window does: the one-second tick, the auto-sync switch and
// the generate button.
#include "frame/frame.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include "frame/accessibility.h"
#include "frame/notice.h"
#include "image/whole_pixels.h"

namespace {

void ShowFormatError()
{
    ShowNotice(wxS("时间格式不正确！"));
}

}  // namespace

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_PAINT(MyFrame::OnPaint)
    EVT_ERASE_BACKGROUND(MyFrame::OnEraseBackground)
    EVT_IDLE(MyFrame::OnIdle)
    EVT_SIZE(MyFrame::OnSize)
    EVT_TIMER(ID_SYNC_TIMER, MyFrame::OnSyncTimer)
    EVT_CHECKBOX(ID_AUTO_SYNC, MyFrame::OnAutoSyncClicked)
    EVT_BUTTON(ID_GENERATE, MyFrame::OnGenerateClicked)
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

// Under X11, GTK learns the window's frame and title bar only as the window
// first shows, and keeps the outer size by taking them from the client area,
// which may then be too small for the controls.
void MyFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();  // the frame still lays its panel out
    // Size events also come while the window is being built, and a
    // minimised window has no client area to measure.
    if (m_panel != nullptr && m_panel->GetSizer() != nullptr && !IsIconized())
        FixWindowSize();
}

void MyFrame::OnSyncTimer(wxTimerEvent& WXUNUSED(event))
{
    if (!m_autoSyncCheck->GetValue())
        return;
    m_timeString = MakeTimeString(wxDateTime::Now());
    m_timeText->SetValue(m_timeString);
    // Space generates from wherever the focus was, but not from the check
    // box: a keyboard user who went there is about to switch the mode, and
    // a screen reader would announce the button anew every second.
    if (wxWindow::FindFocus() != m_autoSyncCheck)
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

void MyFrame::OnGenerateClicked(wxCommandEvent& WXUNUSED(event))
{
    if (m_autoSyncCheck->GetValue()) {
        // No tick may change the string while it is tested and encoded, nor
        // while a box about it is open.
        m_syncTimer->Stop();
        if (CheckTimeString(m_timeString))
            ShowFormatError();
        else
            ShowSettingCode();
        m_syncTimer->Start(kSyncPeriodMs, wxTIMER_CONTINUOUS);
    } else {
        // Stored before the test, so a rejected text is kept for correction.
        m_timeString = m_timeText->GetValue();
        if (CheckTimeString(m_timeString))
            ShowFormatError();
        else
            ShowSettingCode();
    }
}

void MyFrame::BlankCodeImage()
{
    m_codeBitmap->SetBitmap(wxBitmapBundle());
    SetAccessibleDescription(*m_codeBitmap, wxString());
    m_codeBitmap->Refresh();
    // Painted at once, not at the next idle time: the library may take a
    // while, and a box it leads to must not open beside the earlier code.
    m_panel->Update();
}

void MyFrame::ShowSettingCode()
{
    // A device held to the screen from now on would set its clock to the
    // earlier code's time.
    BlankCodeImage();
    const wxString content = MakeSettingCodeContent(m_timeString);
    const wxBitmap code = MakeSettingCodeBitmap(content);
    m_codeBitmap->SetBitmap(MakeWholePixelBundle(code));
    // A screen reader cannot read the bars: it reads what they carry.
    if (code.IsOk())
        SetAccessibleDescription(*m_codeBitmap, content);
}
