// The application: opens the main window and runs until it is closed.
#ifndef KV25TIME_APP_H
#define KV25TIME_APP_H

#include <wx/app.h>

class MyApp : public wxApp {
public:
    MyApp() = default;
    ~MyApp() override;

    // Opens the main window.  The command line is accepted and ignored.
    bool OnInit() override;
};

wxDECLARE_APP(MyApp);

#endif
