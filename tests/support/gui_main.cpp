// Runs GUI tests inside a real wxWidgets application.  Any assertion, and
// any dialog a test did not expect, throws instead of waiting for a click
// that never comes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <stdexcept>

namespace {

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
// took the dialog.
class RefuseDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        throw std::runtime_error("unexpected dialog: " + dialog->GetTitle().utf8_string());
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wxWidgets (is there a display?)\n");
        return 1;
    }
    wxSetAssertHandler(ThrowOnAssert);
    RefuseDialogs refuse;
    refuse.Register();
    const int result = RUN_ALL_TESTS();
    refuse.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
