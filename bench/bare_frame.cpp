// The floor for the tool's start: a frame with the same controls, texts,
// font and sizes as the tool's window, and no behaviour at all (no timer, no
// barcode library, no start image).
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "resources/app_icon.xpm"
#include "resources/banner.xpm"

namespace {

// Does all its work in the constructor: a vertical sizer holds the banner and a boxed group, which
// stacks the check box, the time row, the code image and the button. Windows belong to their
// wxWidgets parent and sizers to the panel, so nothing here is deleted by hand.
class BareFrame : public wxFrame {
public:
    BareFrame()
        : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("KV25时间设置工具"), wxDefaultPosition,
                  wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER |
                      wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE)
    {
        SetIcon(wxIcon(app_icon_xpm));
        SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(new wxGenericStaticBitmap(panel, wxID_ANY, wxBitmap(banner_xpm)), 0, wxALL, 0);
        auto* group = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, wxEmptyString),
                                           wxVERTICAL);
        auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
        auto* check = new wxCheckBox(panel, wxID_ANY, wxString::FromUTF8("自动同步系统时间"));
        check->SetValue(true);
        checkRow->Add(check, 0, wxEXPAND | wxLEFT, 5);
        group->Add(checkRow, 0, wxALL, 5);
        auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
        auto* text = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(142, 20));
        // 21 is the length of a text such as 2014-12-08,1;09:05:03: 10 for the date, 3 for the
        // weekday and its separators, 8 for the time.
        text->SetMaxLength(21);
        text->Enable(false);
        timeRow->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        timeRow->Add(new wxStaticText(panel, wxID_ANY,
                                      wxString::FromUTF8("（时间格式：YYYY-MM-DD,W;HH:MM:SS）"),
                                      wxDefaultPosition, wxSize(270, -1)),
                     0, wxALIGN_CENTER_VERTICAL, 0);
        group->Add(timeRow, 0, wxLEFT, 5);
        // An empty bitmap gives the control no size, so the size is set outright. It fits a
        // 27-character code at one pixel per module: 29 * 11 modules for start, text and check, 13
        // for stop and 20 for the quiet zones make 352.
        auto* code = new wxStaticBitmap(panel, wxID_ANY, wxBitmap(), wxDefaultPosition,
                                        wxSize(352, 62));
        code->SetMinSize(wxSize(352, 62));
        code->SetMaxSize(wxSize(352, 62));
        group->Add(code, 0, wxALIGN_CENTER | wxALL, 5);
        auto* button = new wxButton(panel, wxID_ANY, wxString::FromUTF8("生成设置码"),
                                    wxDefaultPosition, wxSize(140, -1));
        group->Add(button, 0, wxALIGN_CENTER | wxALL, 10);
        button->SetFocus();
        top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        panel->SetSizer(top, true);
        SetSize(wxSize(457, 285));
        // Equal minimum and maximum sizes hold the frame at 457 by 285 although its style includes
        // wxRESIZE_BORDER.
        SetMinSize(wxSize(457, 285));
        SetMaxSize(wxSize(457, 285));
        Centre(wxBOTH);
    }
};

// Keeps no pointer to the frame: wxWidgets destroys a closed top-level window and by default ends
// the event loop after the last one.
class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        (new BareFrame)->Show(true);
        // Returning false would end the program before its event loop starts.
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
