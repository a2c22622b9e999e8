#include "app/app.h"

#include <wx/uilocale.h>

#include "frame/frame.h"

wxIMPLEMENT_APP(MyApp);

MyApp::~MyApp() = default;

bool MyApp::OnInit()
{
    // The toolkit's own texts (a box's button, the names a screen reader
    // reads) in the user's language.  The program's own texts are fixed and
    // stay as they are in every locale.
    wxUILocale::UseDefault();
    // The toolkit owns its top-level windows and destroys them when closed.
    // The base OnInit is not called on purpose: it would parse the command
    // line, and this tool takes no options, not even a request for help.
    auto* frame = new MyFrame(wxString::FromUTF8("KV25时间设置工具"));
    frame->Show(true);
    return true;
}
