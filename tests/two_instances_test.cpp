// Two instances of the program in one directory, each with a time of its
// own: one presses generate in manual mode while the other saves its own
// code to the same S.bmp again and again, as its presses do, at the
// highest rate a press could.  The pressing instance only ever shows the
// code it was asked for, and nothing but the image is left behind.
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "barcodelib/record_defaults.h"
#include "barcodelib/tavrogen.h"
#include "frame/image_file_lock.h"
#include "tests/support/decoders.h"
#include "tests/support/frame_fixture.h"

extern char** environ;

namespace {

constexpr int kPresses = 200;
const char* const kImageFile = "S.bmp";
const char* const kTimeVariable = "KV25_INSTANCE_TIME";
const char* const kDirectoryVariable = "KV25_INSTANCE_DIR";
// The pressing instance says here when it is ready and when it is done.
const char* const kSignalVariable = "KV25_INSTANCE_SIGNALS";

class InstanceTest : public FrameTest {
protected:
    void SetUp() override
    {
        m_time = std::getenv(kTimeVariable);
        const char* directory = std::getenv(kDirectoryVariable);
        const char* signals = std::getenv(kSignalVariable);
        ASSERT_TRUE(m_time != nullptr && directory != nullptr && signals != nullptr);
        m_signals = signals;
        ASSERT_EQ(::chdir(directory), 0);
        Open();
    }

    void Signal(const char* name) { std::ofstream(m_signals / name).put('\n'); }
    bool Signalled(const char* name) const { return std::filesystem::exists(m_signals / name); }

    const char* m_time = nullptr;
    std::filesystem::path m_signals;
};

TEST_F(InstanceTest, DISABLED_PressesAndShowsItsOwnCode)
{
    ClickAutoSync(false);
    TimeText()->ChangeValue(wxString::FromUTF8(m_time));
    Signal("ready");
    // Read afterwards, so that the presses follow each other closely.
    std::vector<wxImage> shown;
    for (int i = 0; i < kPresses; ++i) {
        Press();
        ASSERT_TRUE(CodeBitmap()->GetBitmap().IsOk());
        shown.push_back(CodeBitmap()->GetBitmap().ConvertToImage());
    }
    Signal("done");
    const std::vector<std::string> own = {std::string("$@%^11") + m_time};
    const auto foreign = std::count_if(shown.begin(), shown.end(), [&](const wxImage& image) {
        return DecodeWithZxing(ToGrey(image)) != own;
    });
    EXPECT_EQ(foreign, 0) << "presses that showed another code than their own";
}

// A press's save step, as the program takes it, over and over.
TEST_F(InstanceTest, DISABLED_SavesItsOwnCodeUntilTheOtherIsDone)
{
    std::array<char, TAVROGEN_CONTENT_BUFFER> content{};
    const std::string text = std::string("$@%^11") + m_time;
    std::strncpy(content.data(), text.c_str(), content.size() - 1);
    BCBaseParam base;
    BCEachParam each;
    FillSettingCodeRecords(content.data(), static_cast<int>(text.size()), &base, &each);
    SetBCBaseParam(&base);
    SetBCEachParam(&each, base.symbolType);
    ASSERT_EQ(GenBarCode(), 1);
    while (!Signalled("ready"))
        std::this_thread::yield();
    while (!Signalled("done")) {
        {
            const ImageFileLock lock(kImageFile);
            ASSERT_TRUE(lock.Held());
            ASSERT_EQ(BCSaveTo(kImageFile, "bmp"), 1);
        }
        // Room for the other instance to take its turn, as between presses.
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

pid_t StartInstance(const char* test, const std::string& time, const std::string& directory,
                    const std::string& signals)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    variables.push_back(std::string(kTimeVariable) + "=" + time);
    variables.push_back(std::string(kDirectoryVariable) + "=" + directory);
    variables.push_back(std::string(kSignalVariable) + "=" + signals);
    std::vector<char*> envp(variables.size() + 1, nullptr);
    // posix_spawn takes writable strings.
    std::transform(variables.begin(), variables.end(), envp.begin(),
                   // cppcheck-suppress constParameterReference
                   [](std::string& variable) { return variable.data(); });

    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=InstanceTest.") + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

TEST(TwoInstancesTest, EachShowsOnlyTheCodeItWasAskedFor)
{
    const TempDir shared(false);
    const TempDir signals(false);
    const pid_t pressing = StartInstance("DISABLED_PressesAndShowsItsOwnCode",
                                         "2014-12-08,1;09:05:03", shared.Path().string(),
                                         signals.Path().string());
    const pid_t saving = StartInstance("DISABLED_SavesItsOwnCodeUntilTheOtherIsDone",
                                       "2031-07-19,6;23:59:58", shared.Path().string(),
                                       signals.Path().string());
    ASSERT_GT(pressing, 0);
    ASSERT_GT(saving, 0);
    for (const pid_t pid : {pressing, saving}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "an instance failed; its output is above";
    }
    EXPECT_EQ(shared.Listing(), "S.bmp");
}

}  // namespace
