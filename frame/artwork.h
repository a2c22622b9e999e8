// The window's pictures at every size a display may ask for.
#ifndef KV25TIME_ARTWORK_H
#define KV25TIME_ARTWORK_H

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

// The window icon at each size drawn; the toolkit picks the title bar's and
// the task switcher's for the display's scale.
wxIconBundle MakeAppIcons();

// The banner, whose standard size is its 610 x 56 at textScale (the
// desktop's text size against the standard one).  Each display scale gets
// the banner drawn for it, read from its data only when first asked for;
// a scale between two drawings gets the larger one reduced.
wxBitmapBundle MakeBannerBundle(double textScale);

// The banner's words, for a screen reader: its title and the line under it.
wxString BannerTitle();
wxString BannerSubtitle();

#endif
