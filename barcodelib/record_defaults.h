// The values the tool always passes in the barcode library's records.
#ifndef KV25TIME_RECORD_DEFAULTS_H
#define KV25TIME_RECORD_DEFAULTS_H

#include "barcodelib/tavrogen.h"

// Writes the font fields (+16 to +68) and +88 of a base record.
void FillBCBaseDefaults(BCBaseParam* record);

// Writes all four fields of a per-symbol record.
void FillBCEachDefaults(BCEachParam* record);

// Fills both records as the tool passes them for a setting code.  content
// is the NUL-terminated 8-bit text and must outlive the library calls;
// length is its length in characters.
void FillSettingCodeRecords(const char* content, int length, BCBaseParam* base,
                            BCEachParam* each);

#endif
