// The values the tool always passes in the barcode library's records.
#ifndef KV25TIME_RECORD_DEFAULTS_H
#define KV25TIME_RECORD_DEFAULTS_H

#include "barcodelib/tavrogen.h"

// Writes the font fields (+16 to +68) and +88 of a base record.
void FillBCBaseDefaults(BCBaseParam* record);

// Writes all four fields of a per-symbol record.
void FillBCEachDefaults(BCEachParam* record);

#endif
