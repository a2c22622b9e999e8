// The window at the desktop's text sizes: the standard one keeps the fixed
// size, larger ones grow the window so that no word is cut off.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "resources/banner.xpm"
#include "resources/banner_125.xpm"
#include "resources/banner_150.xpm"
#include "tests/support/frame_fixture.h"

namespace {

// The desktop's text size, set the way GNOME's "Large Text" sets it: the
// resolution GTK turns points into pixels with.
class TextScale {
public:
    explicit TextScale(double factor)
    {
        g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &m_previous, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-xft-dpi",
                     static_cast<int>(96 * 1024 * factor), nullptr);
    }
    ~TextScale() { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", m_previous, nullptr); }
    TextScale(const TextScale&) = delete;
    TextScale& operator=(const TextScale&) = delete;

private:
    int m_previous = -1;
};

std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

// GTK's own layout of the label: how many lines it breaks the text into,
// and how wide they are.
void ExpectLabelOnOneLine(wxStaticText* label)
{
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label->GetHandle()));
    EXPECT_EQ(pango_layout_get_line_count(layout), 1) << "the label wraps";
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    GtkAllocation allocation;
    gtk_widget_get_allocation(label->GetHandle(), &allocation);
    EXPECT_LE(logical.width, allocation.width) << "the label's end is cut off";
    EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x);
}

// GTK's own layout of the field's text against the area it draws text in.
void ExpectFieldShowsWhole(wxTextCtrl* field, const wxString& text)
{
    field->ChangeValue(text);
    GtkEntry* entry = GTK_ENTRY(field->GetHandle());
    GdkRectangle area;
    gtk_entry_get_text_area(entry, &area);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &logical);
    EXPECT_LE(logical.width, area.width) << text << " does not fit the field";
}

class FrameLayoutTest : public FrameTest {};

TEST_F(FrameLayoutTest, EveryWordShowsWholeAtEveryTextSize)
{
    const wxSize fixed(457, 285);
    for (const double factor : {1.0, 1.25, 1.5}) {
        SCOPED_TRACE(factor);
        const TextScale scale(factor);
        Open();

        const wxSize size = Frame().GetSize();
        if (factor == 1.0) {
            EXPECT_EQ(size, fixed);
        }
        EXPECT_GE(size.x, fixed.x);
        EXPECT_GE(size.y, fixed.y);
        EXPECT_EQ(Frame().GetMinSize(), size);
        EXPECT_EQ(Frame().GetMaxSize(), size);
        EXPECT_EQ(Panel()->GetSize(), Frame().GetClientSize()) << "the panel fills the window";

        wxStaticText* label = FormatLabel();
        ASSERT_NE(label, nullptr);
        const wxRect client(Panel()->GetClientSize());
        for (wxWindow* control : {static_cast<wxWindow*>(AutoSync()),
                                  static_cast<wxWindow*>(TimeText()), static_cast<wxWindow*>(label),
                                  static_cast<wxWindow*>(CodeBitmap()),
                                  static_cast<wxWindow*>(GenerateButton())}) {
            EXPECT_TRUE(client.Contains(control->GetRect()))
                << control->GetName() << " at " << Describe(control->GetRect()) << " in "
                << Describe(client);
        }
        ExpectLabelOnOneLine(label);
        for (const wxWindow* control :
             {static_cast<wxWindow*>(AutoSync()), static_cast<wxWindow*>(GenerateButton())}) {
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetName();
            EXPECT_GE(control->GetSize().y, control->GetBestSize().y) << control->GetName();
        }
        // Whichever digit is widest in the font in use.
        for (char digit = '0'; digit <= '9'; ++digit) {
            wxString widest = wxS("0000-00-00,0;00:00:00");
            widest.Replace(wxS("0"), wxString(digit, 1));
            ExpectFieldShowsWhole(TimeText(), widest);
        }
        EXPECT_EQ(CodeBitmap()->GetSize(), wxSize(352, 62)) << "the slot does not grow with text";
    }
}

// The banner grows with the text like the rest of the window, drawn anew at
// each size, and still runs past the window's right edge.
TEST_F(FrameLayoutTest, BannerIsDrawnForTheTextSizeAndReachesTheRightEdge)
{
    const struct {
        double factor;
        const char* const* drawing;
    } cases[] = {{1.0, banner_xpm}, {1.25, banner_125_xpm}, {1.5, banner_150_xpm}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        const TextScale scale(c.factor);
        Open();

        // The drawing made for that size, pixel for pixel: the standard
        // banner enlarged would blur its text.
        const wxImage shown = Banner()->GetBitmap().ConvertToImage();
        const wxImage drawn = wxBitmap(c.drawing).ConvertToImage();
        ASSERT_EQ(shown.GetSize(), drawn.GetSize());
        EXPECT_EQ(0, memcmp(shown.GetData(), drawn.GetData(),
                            3 * static_cast<size_t>(drawn.GetWidth()) * drawn.GetHeight()));
        EXPECT_EQ(Banner()->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(Banner()->GetSize().x, Panel()->GetClientSize().x)
            << "the banner's control stops short of the window's right edge";
        EXPECT_GE(shown.GetWidth(), Panel()->GetClientSize().x)
            << "the banner's picture stops short of the window's right edge";
        EXPECT_EQ(Banner()->GetSize().y, drawn.GetHeight());
    }
}

}  // namespace
