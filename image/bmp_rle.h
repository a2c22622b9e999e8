// Run-length compressed BMP pixels (RLE8 and RLE4), decoded with every run
// and move checked against the image: a run that would go past its row
// stops at the row's end, and a move past the last row ends the image.
#ifndef KV25TIME_BMP_RLE_H
#define KV25TIME_BMP_RLE_H

class BmpSource;
class KeptPixels;
struct BmpHeaders;

// False when the data ends before the image does.
bool DecodeRunLengthPixels(BmpSource& source, const BmpHeaders& headers, KeptPixels& kept);

#endif
