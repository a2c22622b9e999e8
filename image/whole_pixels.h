// Showing an image so that each of its pixels covers whole device pixels.
#ifndef KV25TIME_WHOLE_PIXELS_H
#define KV25TIME_WHOLE_PIXELS_H

#include <wx/bmpbndl.h>

class wxBitmap;

// How many device pixels wide each image pixel is drawn on a display scaled
// by scale: its whole part, and never less than 1.
int WholePixelFactor(double scale);

// The image for a control to show: at a display scale s it is drawn
// WholePixelFactor(s) times as large, each pixel copied as a solid square.
// A toolkit left to itself stretches a lone bitmap by fractional factors or
// smooths it, and a barcode whose bars come out of uneven widths or grey
// does not scan.  An invalid image gives an empty bundle.
wxBitmapBundle MakeWholePixelBundle(const wxBitmap& image);

#endif
