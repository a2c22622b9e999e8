// The one way the window tells the user that something went wrong.
#ifndef KV25TIME_NOTICE_H
#define KV25TIME_NOTICE_H

class wxString;

// A modal box with the caption "提示！" and an OK button, over no parent.
// The message passes through the translation lookup first.
void ShowNotice(const wxString& message);

#endif
