// The room a window's frame and title bar take.
#ifndef KV25TIME_WINDOW_DECORATION_H
#define KV25TIME_WINDOW_DECORATION_H

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// How much of a 96-DPI window the frame and title bar of window would take,
// in pixels: a standard outer size less this is the standard client area,
// which the window then scales to its own DPI.
wxSize StandardDecorationSize(const wxTopLevelWindow& window);

#endif
