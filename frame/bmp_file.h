// Reading the BMP files the window shows: the start image and the image the
// barcode library writes.
#ifndef KV25TIME_BMP_FILE_H
#define KV25TIME_BMP_FILE_H

class wxBitmap;
class wxImage;
class wxInputStream;
class wxString;

// The most pixels a BMP may claim in either direction.  The image area is
// 352 x 62; a header claiming 26000 x 26000 would have the reader allocate
// gigabytes for a file of a few hundred bytes.
constexpr int kMaxBmpSide = 4096;

// The image in the BMP file at path, read by wxWidgets' own BMP reader and
// no other (GTK's general loader would take a PNG or SVG of that name as
// well).  Invalid when path is no regular file (opening a FIFO would wait
// for a writer, a device or directory holds no image), when the file is no
// BMP or claims more than kMaxBmpSide pixels a side, when it is in a form
// that the reader mishandles (run-length compressed, a palette shorter than
// its pixels can name, 16-bit fields with a colour mask wider than a byte),
// or when it cannot be read.  Logs nothing.
wxImage ReadBmpImage(const wxString& path);

// The BMP image in a stream positioned at its start, which must be seekable;
// invalid unless it holds a BMP that ReadBmpImage(path) would take from a
// file.
wxImage ReadBmpImage(wxInputStream& in);

// The same as ReadBmpImage(path), as a bitmap to show.
wxBitmap ReadBmpBitmap(const wxString& path);

#endif
