// Reading the BMP files the window shows: the start image and the image the
// barcode library writes.
#ifndef KV25TIME_BMP_READER_H
#define KV25TIME_BMP_READER_H

#include <cstddef>

class wxBitmap;
class wxImage;
class wxSize;
class wxString;

// The image in the BMP file at path, or of it only the centred part of at
// most keep pixels (one more in a direction where the two sizes differ by an
// odd count, so that the part sits where it sat in the whole image when both
// are centred in the same place); a direction in which keep is 0 is kept
// whole.  The file is opened once and each byte
// read once, so that what passed the checks is what is decoded, whatever
// another process does to the file meanwhile.
//
// Invalid when path names no regular file (a FIFO, device or directory
// holds no image), when the file is no BMP, claims more than kMaxBmpSide
// pixels a side, is of a depth or compression no BMP reader knows or one
// that does not fit its depth, or ends before its pixels do.  Logs nothing.
wxImage ReadBmpImage(const wxString& path, const wxSize& keep);

// The same for a BMP held in memory.
wxImage ReadBmpImage(const void* data, std::size_t size, const wxSize& keep);

// The same as ReadBmpImage(path, keep), as a bitmap to show.
wxBitmap ReadBmpBitmap(const wxString& path, const wxSize& keep);

#endif
