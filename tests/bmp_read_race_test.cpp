// Another process changing an image file while it is read: whatever it
// does, a read gives one of the images the file held or none, and never
// waits on what the name points to.
#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/init.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "image/bmp_reader.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kReads = 400;
// Far longer than the reads take; a read that waits on a FIFO never ends.
constexpr auto kDeadline = std::chrono::seconds(60);
const wxSize kWhole(0, 0);

class BmpReadRaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { static const wxInitializer wx; }
    TempDir m_dir;
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<unsigned char> Pixels(const wxImage& image)
{
    return std::vector<unsigned char>(image.GetData(),
                                      image.GetData() + 3 * image.GetWidth() * image.GetHeight());
}

// Runs reads on this thread while change runs on another until they end;
// fails, and ends the test program, when the reads do not end in time.
void ReadWhile(const std::function<void()>& change, const std::function<void()>& reads)
{
    std::atomic<bool> done{false};
    std::thread changer([&] {
        while (!done)
            change();
    });
    auto reading = std::async(std::launch::async, reads);
    if (reading.wait_for(kDeadline) != std::future_status::ready) {
        std::fprintf(stderr, "a read of the image file never returned\n");
        std::_Exit(1);
    }
    done = true;
    changer.join();
    reading.get();
}

// The compression field is rewritten in place between uncompressed and
// RLE8, on pixel bytes that as runs would write far past the image.
TEST_F(BmpReadRaceTest, CompressionChangedDuringTheReadGivesOneOfTheTwoImages)
{
    std::vector<std::uint32_t> palette(256, 0x0000FF);
    palette[0] = 0x000000;
    palette[1] = 0xFF0000;
    const BmpLayout layout{8, 8, 8, 0, palette, {}};
    // Each row: a run of 255 pixels, then the end of the row.
    std::string pixels;
    for (int i = 0; i < 16; ++i)
        pixels += std::string("\xff\x01\x00\x00", 4);
    const std::string bmp = BmpHeaderBytes(layout) + pixels;
    std::string rle = bmp;
    rle[30] = 1;
    const std::string path = m_dir.File("S.bmp");
    WriteFile(path, rle);
    const wxImage asRuns = ReadBmpImage(wxString(path), kWhole);
    WriteFile(path, bmp);
    const wxImage asPixels = ReadBmpImage(wxString(path), kWhole);
    ASSERT_TRUE(asRuns.IsOk());
    ASSERT_TRUE(asPixels.IsOk());
    ASSERT_NE(Pixels(asRuns), Pixels(asPixels));

    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    char compression = 0;
    ReadWhile(
        [&] {
            compression = static_cast<char>(1 - compression);
            ASSERT_EQ(::pwrite(fd, &compression, 1, 30), 1);
        },
        [&] {
            for (int i = 0; i < kReads; ++i) {
                const wxImage image = ReadBmpImage(wxString(path), kWhole);
                ASSERT_TRUE(image.IsOk());
                const std::vector<unsigned char> got = Pixels(image);
                ASSERT_TRUE(got == Pixels(asRuns) || got == Pixels(asPixels));
            }
        });
    ::close(fd);
}

// The name is switched between the image and a FIFO as a writer that
// renames its files into place switches it.
TEST_F(BmpReadRaceTest, NameSwappedWithAFifoNeverHangsTheRead)
{
    const std::string bmp = BmpHeaderBytes(BmpLayout{2, 2, 24, 0, {}, {}}) + std::string(16, '\x7f');
    const std::string path = m_dir.File("S.bmp");
    const std::string image = m_dir.File("image");
    const std::string fifo = m_dir.File("fifo");
    WriteFile(image, bmp);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string staged = m_dir.File("staged");
    bool toFifo = false;
    ReadWhile(
        [&] {
            toFifo = !toFifo;
            ::unlink(staged.c_str());
            ASSERT_EQ(::link((toFifo ? fifo : image).c_str(), staged.c_str()), 0);
            ASSERT_EQ(::rename(staged.c_str(), path.c_str()), 0);
        },
        [&] {
            for (int i = 0; i < kReads; ++i) {
                const wxImage read = ReadBmpImage(wxString(path), kWhole);
                if (!read.IsOk())
                    continue;  // the FIFO, which holds no image
                ASSERT_EQ(read.GetSize(), wxSize(2, 2));
                ASSERT_EQ(read.GetRed(0, 0), 0x7f);
            }
        });
}

}  // namespace
