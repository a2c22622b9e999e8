// What a screen reader says about the controls that show no text of their
// own, where the toolkit has no call for it.
#ifndef KV25TIME_ACCESSIBILITY_H
#define KV25TIME_ACCESSIBILITY_H

class wxString;
class wxWindow;

// The name a screen reader reads for control.
void SetAccessibleName(const wxWindow& control, const wxString& name);

// The description a screen reader reads for control (an image, say, whose
// content it cannot see); each change is announced at once, the first one
// too when the control was given an empty description to begin with.
void SetAccessibleDescription(const wxWindow& control, const wxString& description);

#endif
