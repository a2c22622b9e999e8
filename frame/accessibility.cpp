// GTK's accessibility objects (which AT-SPI passes to Orca), and on Windows
// the system's annotation of a control's standard accessible object.
#include "frame/accessibility.h"

#include <wx/string.h>
#include <wx/window.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>

#include <cstring>
#elif defined(__WXMSW__)
#include <windows.h>
// The class and property identifiers are defined here, not in a library.
#include <initguid.h>
#include <oleacc.h>
#endif

namespace {

#if defined(__WXMSW__)
// Annotates the control's standard accessible object with one property;
// where the service cannot be had, the control keeps what the system says.
void AnnotateControl(const wxWindow& control, const MSAAPROPID& property, const wxString& text,
                     DWORD changeEvent)
{
    IAccPropServices* services = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    const HWND handle = control.GetHWND();
    services->SetHwndPropStr(handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             text.wc_str());
    services->Release();
    ::NotifyWinEvent(changeEvent, handle, OBJID_CLIENT, CHILDID_SELF);
}
#endif

}  // namespace

void SetAccessibleName(const wxWindow& control, const wxString& name)
{
#if defined(__WXGTK__)
    atk_object_set_name(gtk_widget_get_accessible(control.GetHandle()), name.utf8_str());
#elif defined(__WXMSW__)
    AnnotateControl(control, PROPID_ACC_NAME, name, EVENT_OBJECT_NAMECHANGE);
#else
    wxUnusedVar(control);
    wxUnusedVar(name);
#endif
}

void SetAccessibleDescription(const wxWindow& control, const wxString& description)
{
#if defined(__WXGTK__)
    // ATK tells AT-SPI of each change, which the screen reader announces,
    // but not of the first description an object gets; and the same words
    // again are no change to announce.
    AtkObject* accessible = gtk_widget_get_accessible(control.GetHandle());
    const char* const current = atk_object_get_description(accessible);
    const wxScopedCharBuffer text = description.utf8_str();
    if (current != nullptr && std::strcmp(current, text.data()) == 0)
        return;
    atk_object_set_description(accessible, text.data());
#elif defined(__WXMSW__)
    AnnotateControl(control, PROPID_ACC_DESCRIPTION, description,
                    EVENT_OBJECT_DESCRIPTIONCHANGE);
#else
    wxUnusedVar(control);
    wxUnusedVar(description);
#endif
}
