/*
 * Looks up caption and message alike, then blocks until the box closes.
 */
#include "frame/notice.h"

#include <wx/msgdlg.h>
#include <wx/translation.h>

void ShowNotice(const wxString& message)
{
    wxMessageBox(wxGetTranslation(message), wxGetTranslation(wxS("提示！")), wxOK, nullptr);
}
