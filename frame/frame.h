// The main window: the auto-sync switch, the time field, the setting-code
// image and the generate button.
#ifndef KV25TIME_FRAME_H
#define KV25TIME_FRAME_H

#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

class wxBitmap;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxDateTime;
class wxEraseEvent;
class wxGenericStaticBitmap;
class wxIdleEvent;
class wxPaintEvent;
class wxPanel;
class wxSize;
class wxSizeEvent;
class wxStaticBitmap;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxWindow;

enum {
    ID_SYNC_TIMER = 1,
    ID_GENERATE = 300,
    ID_AUTO_SYNC = 402
};

class MyFrame : public wxFrame {
public:
    explicit MyFrame(const wxString& title);
    ~MyFrame() override;

    MyFrame(const MyFrame&) = delete;
    MyFrame& operator=(const MyFrame&) = delete;

    // The 21-character time-setting string "YYYY-MM-DD,W;HH:MM:SS" of moment
    // in the local time zone.
    static wxString MakeTimeString(const wxDateTime& moment);

    // True when text is NOT an acceptable time-setting string.  Works on its
    // own copy: the caller's string keeps its separators.
    static bool CheckTimeString(wxString text);

    // What a setting code carries: the command header "$@%^11" followed by
    // the time-setting string.
    static wxString MakeSettingCodeContent(const wxString& timeString);

    // Has the barcode library draw content into the image file and reads it
    // back.  Reports any failure in a box of its own and then returns an
    // invalid bitmap, never the image of an earlier code.
    static wxBitmap MakeSettingCodeBitmap(wxString content);

    // The image area at 96 DPI.
    static constexpr int kCodeAreaWidth = 352;
    static constexpr int kCodeAreaHeight = 62;
    // How much of an image, centred, is worth reading for the area: at a
    // display scale s the area is s times as large and each image pixel
    // floor(s) device pixels wide, so it never shows twice its size.
    static wxSize CodeImagePartToRead();

private:
    friend class FrameTest;

    static constexpr int kSyncPeriodMs = 1000;

    // The length of a time-setting string, and so the most the field takes.
    static constexpr size_t kTimeStringLength = 21;

    void CreateControls();
    // Fixes the window's size, which the user cannot change: the standard
    // size (at a higher DPI, the standard client area scaled), or, where
    // larger text or a font wider or taller than the standard one needs more
    // room, the size that shows every control whole.
    void FixWindowSize();
    wxBoxSizer* CreateTimeEntry(wxWindow* parent, const wxString& label, int fieldMargin,
                                wxTextCtrl** textOut);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSyncTimer(wxTimerEvent& event);
    void OnAutoSyncClicked(wxCommandEvent& event);
    void OnGenerateClicked(wxCommandEvent& event);
    // Draws the setting code for m_timeString and shows whatever comes back,
    // on whole device pixels.
    void ShowSettingCode();
    // Empties the image area and has it painted so, before anything that
    // may take time or open a box: no earlier code stays there to be scanned.
    void BlankCodeImage();

    wxString m_timeString;
    wxGenericStaticBitmap* m_banner = nullptr;
    wxCheckBox* m_autoSyncCheck = nullptr;
    wxTextCtrl* m_timeText = nullptr;
    wxStaticBitmap* m_codeBitmap = nullptr;
    wxButton* m_generateButton = nullptr;
    std::unique_ptr<wxTimer> m_syncTimer;
    wxPanel* m_panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif
