// Building the main window: its controls, their layout and first state.
#include "frame/frame.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include <algorithm>

#include "barcodelib/tavrogen.h"
#include "frame/accessibility.h"
#include "frame/artwork.h"
#include "frame/text_scale.h"
#include "frame/window_decoration.h"
#include "image/bmp_reader.h"
#include "image/whole_pixels.h"

namespace {

// Sizes at 96 DPI with the standard text size; each passes through the
// window's DPI conversion, and the ones that hold text grow when their text
// needs more.
constexpr int kFrameWidth = 457;
constexpr int kFrameHeight = 285;

const wxSize kTimeFieldSize(142, 20);
constexpr int kTimeLabelWidth = 270;
constexpr int kGenerateButtonWidth = 140;

// The widest text the field must show in full; digits are the widest
// characters a time-setting string holds in common fonts.
const char* const kWidestTimeString = "8888-88-88,8;88:88:88";

// The start image: shown in the image area until the first setting code.
const char* const kStartImageFile = ".bmp";

constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX |
                             wxRESIZE_BORDER | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE;

// The client area the controls need at the font in use.  The banner is wider
// than the window on purpose and loses its right part, so only the group box
// (the one sizer in the panel's) decides the width.
wxSize NeededClientSize(const wxPanel& panel)
{
    wxSizer* top = panel.GetSizer();
    wxSize needed(0, top->GetMinSize().y);
    for (const wxSizerItem* item : top->GetChildren()) {
        if (item->IsSizer())
            needed.x = std::max(needed.x, item->GetMinSizeWithBorder().x);
    }
    return needed;
}

}  // namespace

wxSize MyFrame::CodeImagePartToRead()
{
    return wxSize(2 * kCodeAreaWidth, 2 * kCodeAreaHeight);
}

MyFrame::MyFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kFrameStyle,
              wxS("frame"))
{
    SetIcons(MakeAppIcons());
    // Set before any child exists, so the panel and every control inherit it.
    SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                   wxEmptyString, wxFONTENCODING_DEFAULT));

    CreateControls();
    m_autoSyncCheck->SetValue(true);

    m_syncTimer = std::make_unique<wxTimer>(this, ID_SYNC_TIMER);
    m_syncTimer->Start(kSyncPeriodMs, wxTIMER_CONTINUOUS);

    FixWindowSize();
    Centre(wxBOTH);

    InitBCDll();
}

void MyFrame::FixWindowSize()
{
    // The standard window's client area, scaled: its frame and title bar
    // need not grow in proportion, and what they do not take the controls
    // would leave empty below them.
    const wxSize standardClient =
        wxSize(kFrameWidth, kFrameHeight) - StandardDecorationSize(*this);
    wxSize size = ClientToWindowSize(FromDIP(standardClient));
    size.IncTo(ClientToWindowSize(NeededClientSize(*m_panel)));
    if (size == GetMinSize() && size == GetMaxSize())
        return;
    // The limits go first, or they would hold the window at its old size.
    SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);
    SetSize(size);
    SetMinSize(size);
    SetMaxSize(size);
}

MyFrame::~MyFrame()
{
    // No tick may reach a window that is going away.
    m_syncTimer->Stop();
    m_syncTimer.reset();
}

void MyFrame::CreateControls()
{
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel"));
    // Windows would read the toolkit's internal name to a screen reader as
    // the name of the pane the controls are in.
    m_panel->SetLabel(wxString());

    // Larger text, like a higher DPI, makes the whole window larger: the
    // banner and the room between the controls grow with it, so that it
    // looks as it does at the standard size.
    const double textScale = DesktopTextScale();
    const auto margin = [this, textScale](int standard) {
        return FromDIP(wxRound(standard * textScale));
    };

    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    // The banner is wider than the window.  The sizer gives it the window's
    // width, and a native GTK image would then centre itself and lose its
    // left end; the generic control draws from the top-left corner and loses
    // the right end instead.
    m_banner = new wxGenericStaticBitmap(m_panel, wxID_ANY, MakeBannerBundle(textScale),
                                         wxDefaultPosition, wxDefaultSize, 0,
                                         wxS("staticBitmap"));
    topSizer->Add(m_banner, 0, wxALL, 0);
    SetAccessibleName(*m_banner, BannerTitle());
    SetAccessibleDescription(*m_banner, BannerSubtitle());
    // Where nothing else names a window, Windows reads its text, which for
    // one that draws itself would otherwise be the toolkit's internal name.
    m_banner->SetLabel(BannerTitle());

    auto* groupBox = new wxStaticBox(m_panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, 0, wxS("groupBox"));
    auto* groupSizer = new wxStaticBoxSizer(groupBox, wxVERTICAL);

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    m_autoSyncCheck = new wxCheckBox(m_panel, ID_AUTO_SYNC, wxGetTranslation(wxS("自动同步系统时间")),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                     wxS("check"));
    checkRow->Add(m_autoSyncCheck, 0, wxEXPAND | wxLEFT, margin(5));
    groupSizer->Add(checkRow, 0, wxALL, margin(5));

    groupSizer->Add(CreateTimeEntry(m_panel,
                                    wxGetTranslation(wxS("（时间格式：YYYY-MM-DD,W;HH:MM:SS）")),
                                    margin(5), &m_timeText),
                    0, wxLEFT, margin(5));
    m_timeText->SetMaxLength(static_cast<unsigned long>(kTimeStringLength));
    m_timeText->Enable(false);

    // A missing or unusable start image leaves the area blank, silently.
    const wxBitmap startImage =
        ReadBmpBitmap(wxString::FromUTF8(kStartImageFile), CodeImagePartToRead());
    const wxSize codeImageSize = FromDIP(wxSize(kCodeAreaWidth, kCodeAreaHeight));
    m_codeBitmap = new wxStaticBitmap(m_panel, wxID_ANY, MakeWholePixelBundle(startImage),
                                      wxDefaultPosition, codeImageSize, 0, wxS("staticBitmap"));
    groupSizer->Add(m_codeBitmap, 0, wxALIGN_CENTER | wxALL, margin(5));
    // Whatever the start image shows, it carries no setting code.
    SetAccessibleDescription(*m_codeBitmap, wxString());
    m_codeBitmap->SetSize(codeImageSize);
    m_codeBitmap->SetMinSize(codeImageSize);
    m_codeBitmap->SetMaxSize(codeImageSize);

    m_generateButton = new wxButton(m_panel, ID_GENERATE, wxGetTranslation(wxS("生成设置码")),
                                    wxDefaultPosition, wxSize(FromDIP(kGenerateButtonWidth), -1),
                                    0, wxDefaultValidator, wxS("button"));
    // Its best size is never below the width it was given, and wider when
    // its text needs more.
    m_generateButton->SetInitialSize(wxSize(m_generateButton->GetBestSize().x, -1));
    groupSizer->Add(m_generateButton, 0, wxALIGN_CENTER | wxALL, margin(10));
    m_generateButton->SetFocus();

    // GTK takes a label, or a group box's caption, for the name of the next
    // control in the tab order; this caption is empty, and must not name
    // the check box.
    groupBox->MoveAfterInTabOrder(m_generateButton);

    topSizer->Add(groupSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin(5));
    m_panel->SetSizer(topSizer, true);
}

wxBoxSizer* MyFrame::CreateTimeEntry(wxWindow* parent, const wxString& label, int fieldMargin,
                                     wxTextCtrl** textOut)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    // Made before the field it follows on the screen: a screen reader takes
    // a label for the name of the control made after it (the next in GTK's
    // tab order, the next in Windows' window order).
    const int standardLabelWidth = parent->FromDIP(kTimeLabelWidth);
    auto* caption = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition,
                                     wxSize(standardLabelWidth, -1), 0, wxS("staticText"));

    const wxSize standardFieldSize = parent->FromDIP(kTimeFieldSize);
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                standardFieldSize, 0, wxDefaultValidator, wxS("text"));
    // Some toolkits (GTK) pad their entries so much that 142 pixels cut off
    // the seconds; the user must see the whole string that will be encoded.
    // GTK also keeps a pixel for the caret after the last character.
    const wxSize needed = text->GetSizeFromTextSize(
        text->GetTextExtent(wxString::FromUTF8(kWidestTimeString)).x + 1);
    wxSize fieldSize = standardFieldSize;
    fieldSize.IncTo(needed);
    text->SetInitialSize(fieldSize);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, fieldMargin);
    SetAccessibleName(*text, label);

    // The label gives up the width the field had to take beyond its own, but
    // never so much that its text no longer fits on its one line.
    const int labelWidth =
        std::max(standardLabelWidth - (fieldSize.x - standardFieldSize.x),
                 caption->GetTextExtent(label).x);
    caption->SetInitialSize(wxSize(labelWidth, -1));
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL, 0);

    if (textOut != nullptr)
        *textOut = text;
    return row;
}
