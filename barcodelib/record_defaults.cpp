/*
 * Fills the barcode library's two parameter records from fixed values and the caller's text. Both
 * records are cleared first, so the fields that no function sets stay zero. The base record keeps
 * the caller's pointer, not a copy of the text.
 */
#include "barcodelib/record_defaults.h"

void FillBCBaseDefaults(BCBaseParam* record)
{
    // At one pixel per module, the renderer adds these 12 pixels to the 50 modules of the bars,
    // giving 62.
    record->fontHeight = 12;
    record->fontWidth = 0;
    record->fontEscapement = 0;
    record->fontOrientation = 0;
    record->fontWeight = 400;
    record->fontItalic = 0;
    record->fontUnderline = 0;
    record->fontStrikeOut = 0;
    record->fontCharSet = 0;
    record->fontOutPrecision = 0;
    record->fontClipPrecision = 0;
    record->fontQuality = 0;
    record->fontPitchAndFamily = 32;
    record->fontFace = u"Arial";
    record->option88 = 1;
}

void FillBCEachDefaults(BCEachParam* record)
{
    record->barHeightModules = 50;
    record->option4 = 1;
    record->option8 = 0;
    record->option12 = 1;
}

void FillSettingCodeRecords(const char* content, int length, BCBaseParam* base,
                            BCEachParam* each)
{
    *base = BCBaseParam{};
    base->symbolType = TAVROGEN_TYPE_CODE128B;
    base->content = content;
    base->contentLength = length;
    base->moduleWidthPx = 1;
    base->printDpi = 600;
    FillBCBaseDefaults(base);
    base->quietZones = 1;

    *each = BCEachParam{};
    FillBCEachDefaults(each);
}
