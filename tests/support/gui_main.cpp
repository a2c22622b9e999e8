// Runs GUI tests inside a real wxWidgets application, on a virtual display
// of the process's own.  Any assertion, and any dialog a test did not
// expect, throws instead of waiting for a click that never comes; what is
// logged goes to the standard error, never into a box.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

// Set once this process has its display, for the processes it starts.
const char* const kOwnDisplayVariable = "KV25_TEST_DISPLAY_STARTED";
constexpr int kDisplayWaitMs = 20000;

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void ThrowOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    throw std::runtime_error(wxString::Format("wx assertion %s failed at %s:%d in %s: %s", cond,
                                              file, line, func, msg)
                                 .utf8_string());
}

// The last in the chain of modal hooks: reached only when no wxTEST_DIALOG
// took the dialog.  Past the tests, a box can only be refused.
class RefuseDialogs : public wxModalDialogHook {
public:
    bool refusedAfterTests = false;
    bool testsDone = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (testsDone) {
            std::fprintf(stderr, "a dialog opened after the tests: %s\n",
                         dialog->GetTitle().utf8_string().c_str());
            refusedAfterTests = true;
            return wxID_CANCEL;
        }
        throw std::runtime_error("unexpected dialog: " + dialog->GetTitle().utf8_string());
    }
    void Exit(wxDialog*) override {}
};

// Xvfb on a display number it picks itself (no race with other runs for
// one), ended with the process.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay()
    {
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Start()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return false;
        std::string program = "Xvfb";
        std::string displayFd = std::to_string(pipeFds[1]);
        std::string option = "-displayfd";
        std::string screenOption = "-screen";
        std::string screen = "0";
        std::string geometry = "1024x768x24";
        std::string noTcp = "-nolisten";
        std::string tcp = "tcp";
        char* argv[] = {program.data(), option.data(), displayFd.data(), screenOption.data(),
                        screen.data(), geometry.data(), noTcp.data(), tcp.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const int spawned = posix_spawnp(&m_server, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            std::fprintf(stderr, "cannot start Xvfb (is the xvfb package installed?)\n");
            return false;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd ready{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, kDisplayWaitMs) == 1 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (number.empty()) {
            std::fprintf(stderr, "Xvfb gave no display number\n");
            return false;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv(kOwnDisplayVariable, "1", 1);
        return true;
    }

private:
    pid_t m_server = -1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does to register each) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    PrivateDisplay display;
    if (std::getenv(kOwnDisplayVariable) == nullptr && !display.Start())
        return 1;
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets on display %s\n", std::getenv("DISPLAY"));
        return 1;
    }
    wxSetAssertHandler(ThrowOnAssert);
    wxLogStderr toStderr;
    wxLog* const toolkitLog = wxLog::SetActiveTarget(&toStderr);
    RefuseDialogs refuse;
    refuse.Register();
    int result = RUN_ALL_TESTS();
    refuse.testsDone = true;
    // Back to the toolkit's own, which it deletes at cleanup; a box it would
    // open for a message logged from here on is refused.
    wxLog::SetActiveTarget(toolkitLog);
    wxTheApp->OnExit();
    wxEntryCleanup();
    refuse.Unregister();
    if (refuse.refusedAfterTests)
        result = 1;
    return result;
}
