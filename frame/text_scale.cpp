// The desktop's text size, where the toolkit keeps it apart from the DPI.
#include "frame/text_scale.h"

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

double DesktopTextScale()
{
#if defined(__WXGTK__)
    // GTK turns points into pixels at this resolution: 96 dots per inch,
    // times the text scale (GDK_DPI_SCALE, or the desktop's setting), and
    // not times GDK_SCALE, whose device pixels the window's scale counts.
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    if (resolution > 0)
        return resolution / 96.0;
#endif
    return 1.0;
}
