// The main window as the user first meets it, its tick and its switch.
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/bmp_bytes.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/log_collector.h"

namespace {

// Decodes the literals explicitly as UTF-8: wxString's own conversion from char* goes by the
// current locale and could garble the Chinese texts.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

TEST_F(FrameTest, FirstShowsInAutoSyncWithAnEmptyDisabledField)
{
    // Made before Open, so that messages logged while the window is being built are collected too.
    const LogCollector log;
    Open();

    EXPECT_EQ(Frame().GetTitle(), U("KV25时间设置工具"));
    EXPECT_TRUE(AutoSync()->GetValue());
    EXPECT_FALSE(TimeText()->IsEnabled());
    EXPECT_TRUE(TimeText()->GetValue().empty());
    EXPECT_TRUE(TimeString().empty());
    EXPECT_TRUE(GenerateButton()->IsEnabled());

    ASSERT_NE(SyncTimer(), nullptr);
    EXPECT_TRUE(SyncTimer()->IsRunning());
    EXPECT_EQ(SyncTimer()->GetInterval(), 1000);
    EXPECT_FALSE(SyncTimer()->IsOneShot());
    EXPECT_EQ(SyncTimer()->GetId(), ID_SYNC_TIMER);
    // A wxTimer sends its events to its owner under its id, so both must be right for a tick to
    // reach the frame.
    EXPECT_EQ(SyncTimer()->GetOwner(), &Frame());

    EXPECT_EQ(AutoSync()->GetId(), ID_AUTO_SYNC);
    EXPECT_EQ(GenerateButton()->GetId(), ID_GENERATE);
    EXPECT_EQ(CodeBitmap()->GetSize(), wxSize(352, 62));
    EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk()) << "no start image in this directory";
    EXPECT_TRUE(log.Messages().empty()) << log.First();
}

TEST_F(FrameTest, TextsShowExactlyAsWritten)
{
    Open();
    EXPECT_EQ(AutoSync()->GetLabel(), U("自动同步系统时间"));
    EXPECT_EQ(GenerateButton()->GetLabel(), U("生成设置码"));
    ASSERT_NE(FormatLabel(), nullptr);
    EXPECT_EQ(FormatLabel()->GetLabel(), U("（时间格式：YYYY-MM-DD,W;HH:MM:SS）"));
}

TEST_F(FrameTest, WindowKeepsItsFixedSizeAndHasNoMaximiseBox)
{
    Open();
    const wxSize fixed(457, 285);
    EXPECT_EQ(Frame().GetSize(), fixed);
    EXPECT_EQ(Frame().GetMinSize(), fixed);
    EXPECT_EQ(Frame().GetMaxSize(), fixed);
    EXPECT_FALSE(Frame().HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(Frame().HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(Frame().HasFlag(wxCLOSE_BOX));

    // With equal minimum and maximum sizes a resize is clamped both ways, hence one attempt above
    // the fixed size and one below it.
    Frame().SetSize(wxSize(800, 600));
    EXPECT_EQ(Frame().GetSize(), fixed);
    Frame().SetSize(wxSize(200, 100));
    EXPECT_EQ(Frame().GetSize(), fixed);
}

TEST_F(FrameTest, EverythingTheUserReadsFitsInsideTheWindow)
{
    Open();
    const wxRect client(wxPoint(0, 0), Panel()->GetClientSize());
    const wxString widest = wxS("8888-88-88,8;88:88:88");
    // GTK's entries keep 8 pixels of padding on each side of their text.
    EXPECT_GE(TimeText()->GetSize().x, TimeText()->GetTextExtent(widest).x + 16)
        << "the seconds would be cut off";

    wxStaticText* label = FormatLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x) << "label cut off";

    // The banner is reached by position: GetChildren lists children in the order they were made,
    // so it has to stay the first control created in the panel.
    wxWindow* banner = Panel()->GetChildren()[0];
    EXPECT_EQ(banner->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(banner->GetSize().y, 56);

    // The casts give the braced list a single element type, without which the loop could not
    // deduce one from different control classes.
    for (wxWindow* control : {static_cast<wxWindow*>(AutoSync()), static_cast<wxWindow*>(TimeText()),
                              static_cast<wxWindow*>(label), static_cast<wxWindow*>(CodeBitmap()),
                              static_cast<wxWindow*>(GenerateButton())}) {
        EXPECT_TRUE(client.Contains(control->GetRect())) << control->GetName() << " at "
                                                        << control->GetRect().x << ","
                                                        << control->GetRect().y << " size "
                                                        << control->GetSize().x << "x"
                                                        << control->GetSize().y;
    }
}

TEST_F(FrameTest, StartImageIsShownWhenReadable)
{
    // The image has to be on disk before Open, since nothing after Open prompts the window to look
    // for it.
    wxImage image(352, 62);
    image.SetRGB(wxRect(0, 0, 352, 62), 0, 128, 0);
    ASSERT_TRUE(image.SaveFile(wxS(".bmp"), wxBITMAP_TYPE_BMP));
    Open();
    ASSERT_TRUE(CodeBitmap()->GetBitmap().IsOk());
    EXPECT_EQ(CodeBitmap()->GetBitmap().GetSize(), wxSize(352, 62));
}

// A BMP's headers claiming what they are given, with paletteEntries black
// colours after them.
std::string BmpHeaders(std::int32_t width, std::int32_t height, int bits, int compression,
                       int paletteEntries = 0)
{
    BmpLayout layout{width, height, bits, compression, {}, {}};
    // New entries start as 0, which is black. The count must not be negative, as the cast would
    // turn it into a huge size.
    layout.palette.resize(static_cast<std::size_t>(paletteEntries));
    return BmpHeaderBytes(layout);
}

void WriteStartImage(const std::string& bytes)
{
    // The file closes when this function returns, so the bytes are complete before a test calls
    // Open. Passing data and size keeps the zero bytes that BMP headers contain.
    wxFile file(wxS(".bmp"), wxFile::write);
    file.Write(bytes.data(), bytes.size());
}

// Writes the given format under the same name, .bmp, so only the content tells the formats apart.
// A failed ASSERT_TRUE leaves just this function, and the caller goes on.
void SaveStartImageAs(wxBitmapType type)
{
    wxImage image(352, 62);
    image.SetRGB(wxRect(0, 0, 352, 62), 0, 128, 0);
    ASSERT_TRUE(image.SaveFile(wxS(".bmp"), type));
}

TEST_F(FrameTest, UnusableStartImageLeavesTheAreaEmptyAndSaysNothing)
{
    // Needed to save the PNG and TIFF cases. It also lets a general wxImage load recognise those
    // files, so an empty area shows that the window did not use one.
    wxInitAllImageHandlers();
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"not a bitmap", [] { WriteStartImage("not a bitmap"); }},
        // Opening a FIFO would wait for a writer: the window would never open.
        {"a FIFO", [] { ASSERT_EQ(mkfifo(".bmp", 0600), 0); }},
        {"a directory", [] { ASSERT_TRUE(wxMkdir(wxS(".bmp"))); }},
        // A few bytes that would have the reader allocate gigabytes.
        {"1080-byte RLE8 claiming 26000 x 26000",
         [] { WriteStartImage(BmpHeaders(26000, 26000, 8, 1, 256) + std::string("\0\1", 2)); }},
        {"26000 x 26000 without pixels", [] { WriteStartImage(BmpHeaders(26000, 26000, 24, 0)); }},
        {"32-bit 20000 x 20000 without pixels",
         [] { WriteStartImage(BmpHeaders(20000, 20000, 32, 0)); }},
        {"top-down 100 x 4097", [] { WriteStartImage(BmpHeaders(100, -4097, 24, 0)); }},
        {"4097 x 1", [] {
             // The row is complete: 4097 * 3 = 12291 bytes, and 1 more pads it to a multiple of 4.
             // That leaves the width, one past the 4096 accepted below, as the reason for refusal.
             WriteStartImage(BmpHeaders(4097, 1, 24, 0) + std::string(4097 * 3 + 1, '\0'));
         }},
        {"1 x 4097 with all its pixels", [] {
             // One pixel takes 3 bytes, padded to 4 for each of the 4097 rows, so here too no data
             // is missing and the height alone is too large.
             WriteStartImage(BmpHeaders(1, 4097, 24, 0) + std::string(4097 * 4, '\0'));
         }},
        {"pixels cut short", [] {
             // A row is 352 * 3 = 1056 bytes and needs no padding. 61 of the 62 rows are present,
             // so the size is acceptable but the last row is missing.
             WriteStartImage(BmpHeaders(352, 62, 24, 0) + std::string(352 * 3 * 61, '\0'));
         }},
        // Only BMP is read, whatever a general image loader would make of it.
        {"a PNG", [] { SaveStartImageAs(wxBITMAP_TYPE_PNG); }},
        {"a TIFF", [] { SaveStartImageAs(wxBITMAP_TYPE_TIFF); }},
        {"an SVG", [] {
             WriteStartImage("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"352\" "
                             "height=\"62\"><rect width=\"352\" height=\"62\"/></svg>");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;  // each case in a directory of its own
        // The order matters: the directory comes first so that the file lands in it, and the
        // collector comes after the file so that only messages from opening the window count.
        c.make();
        const LogCollector log;
        Open();
        EXPECT_FALSE(CodeBitmap()->GetBitmap().IsOk());
        EXPECT_EQ(CodeBitmap()->GetSize(), wxSize(352, 62));
        EXPECT_TRUE(log.Messages().empty()) << log.First();
    }
}

// Of a large image only the part the area can show is kept: its middle, on
// every display scale.
TEST_F(FrameTest, StartImageUpToTheLargestSideShowsItsMiddle)
{
    // Each pixel carries its own column number, stored as blue, green, red: the high part in
    // green, the low part in red. Column 1696 gives green 6 and red 160. The row is 12288 bytes, a
    // multiple of 4, so it needs no padding.
    std::string pixels;
    for (int x = 0; x < 4096; ++x)
        pixels += std::string{0, static_cast<char>(x / 256), static_cast<char>(x % 256)};
    WriteStartImage(BmpHeaders(4096, 1, 24, 0) + pixels);
    Open();
    const wxBitmap shown = CodeBitmap()->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    // Twice the area's width of 352. The height of 1 is smaller than the area and stays as it is.
    EXPECT_EQ(shown.GetSize(), wxSize(704, 1));
    const wxImage image = shown.ConvertToImage();
    for (const int x : {0, 351, 703}) {
        // Maps a kept column back to the original: 3392 columns are dropped, 1696 on each side. So
        // x = 0 is column 1696, and x = 703 is column 2399, with green 9 and red 95.
        const int column = (4096 - 704) / 2 + x;
        EXPECT_EQ(image.GetGreen(x, 0), column / 256);
        EXPECT_EQ(image.GetRed(x, 0), column % 256);
    }
}

TEST_F(FrameTest, TickWritesTheLocalTimeIntoStringAndField)
{
    Open();
    // The clock may move on to the next second around the tick, so the time is taken on both sides
    // and the string may match either.
    const wxString before = MyFrame::MakeTimeString(wxDateTime::Now());
    Tick();
    const wxString after = MyFrame::MakeTimeString(wxDateTime::Now());

    EXPECT_TRUE(TimeString() == before || TimeString() == after) << TimeString();
    EXPECT_EQ(TimeText()->GetValue(), TimeString());
    // False is the answer expected for a string the tick has just written, so it stands for a
    // well-formed time, not for a failed check.
    EXPECT_FALSE(MyFrame::CheckTimeString(TimeString()));
    EXPECT_FALSE(TimeText()->IsEnabled());
}

TEST_F(FrameTest, TickLeavesTheFocusOnTheCheckBox)
{
    Open();
    AutoSync()->SetFocus();
    // Without this wait the check in the loop could see a focus that had not arrived yet and blame
    // the tick for it.
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == AutoSync(); }))
        << "the window has no keyboard focus";
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        // A focus moved by a tick arrives through the X server.
        EXPECT_FALSE(WaitFor([this] { return wxWindow::FindFocus() != AutoSync(); }, 200))
            << "tick " << tick << " took the focus away";
    }
    EXPECT_FALSE(MyFrame::CheckTimeString(TimeString()));
}

TEST_F(FrameTest, TickGivesTheFocusBackToTheButtonFromTheField)
{
    Open();
    ClickAutoSync(false);
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == TimeText(); }));
    // SetValue sends no checkbox event, so the switch's handler does not run and cannot move the
    // focus. What moves it next has to be the tick.
    AutoSync()->SetValue(true);  // on again, but the focus left in the field
    Tick();
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == GenerateButton(); }));
}

TEST_F(FrameTest, SwitchingOffOffersTheLastTickForEditing)
{
    Open();
    Tick();
    const wxString ticked = TimeString();
    // Focusing a GTK entry selects its text and puts the caret at its end;
    // a caret at the start and a selection tell whether the switch moved it.
    TimeText()->SetInsertionPoint(0);
    TimeText()->SetSelection(0, 4);

    ClickAutoSync(false);
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == TimeText(); }));
    EXPECT_TRUE(TimeText()->IsEnabled());
    EXPECT_EQ(TimeText()->GetValue(), ticked);
    // With nothing selected, GetSelection sets both ends to the insertion point, so equal values
    // mean an empty selection.
    long from = 0;
    long to = 0;
    TimeText()->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << "the text is selected: typing would replace it";
    EXPECT_EQ(TimeText()->GetInsertionPoint(), TimeText()->GetLastPosition());
    // Switching off does not stop the timer. Ticks keep coming, and the tick itself has to leave
    // the user's text alone.
    EXPECT_TRUE(SyncTimer()->IsRunning());

    // Ticks leave the string and the field alone now.
    TimeText()->ChangeValue(wxS("2014-12-08,1;09:05:03"));
    // The string and the field get different marks, so a tick that copied one to the other would
    // show as well as one that wrote the time.
    TimeString() = wxS("kept");
    Tick();
    EXPECT_EQ(TimeText()->GetValue(), wxS("2014-12-08,1;09:05:03"));
    EXPECT_EQ(TimeString(), wxS("kept"));
}

TEST_F(FrameTest, SwitchingOnDisablesTheFieldButKeepsItsTextUntilTheNextTick)
{
    Open();
    ClickAutoSync(false);
    TimeText()->ChangeValue(wxS("typed"));

    ClickAutoSync(true);
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == GenerateButton(); }));
    EXPECT_FALSE(TimeText()->IsEnabled());
    EXPECT_EQ(TimeText()->GetValue(), wxS("typed"));
    // Neither the typing nor the switch has written to the string. The tick below fills string and
    // field together, replacing what was typed.
    EXPECT_TRUE(TimeString().empty());

    Tick();
    EXPECT_FALSE(MyFrame::CheckTimeString(TimeText()->GetValue()));
    EXPECT_EQ(TimeText()->GetValue(), TimeString());
}

TEST_F(FrameTest, FieldTakesNoTwentySecondCharacter)
{
    Open();
    ClickAutoSync(false);
    TimeText()->ChangeValue(wxEmptyString);
    // These are 10 + 1 + 1 + 1 + 8 = 21 characters, exactly a full field, so the 9 appended next
    // has to be dropped without disturbing the rest.
    TimeText()->AppendText(wxS("2014-12-08,1;09:05:03"));
    TimeText()->AppendText(wxS("9"));
    EXPECT_EQ(TimeText()->GetValue(), wxS("2014-12-08,1;09:05:03"));
}

}  // namespace
