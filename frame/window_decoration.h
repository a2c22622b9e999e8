// The room a window's frame and title bar take.
#ifndef KV25TIME_WINDOW_DECORATION_H
#define KV25TIME_WINDOW_DECORATION_H

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// What window's frame and title bar would take at 96 DPI, in pixels: what a
// standard outer size leaves for the client area, at that scale, which the
// window then scales.
wxSize StandardDecorationSize(const wxTopLevelWindow& window);

#endif
