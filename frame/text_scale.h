// How large the desktop draws text against its standard size.
#ifndef KV25TIME_TEXT_SCALE_H
#define KV25TIME_TEXT_SCALE_H

// 1 at the standard text size, 1.5 with GNOME's 150 % "Large Text".  Where
// text grows only with the display's DPI (Windows), the window's DPI scale
// covers it, and this stays 1.
double DesktopTextScale();

#endif
