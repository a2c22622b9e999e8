/*
 * The barcode library interface the tool renders its setting codes through.
 *
 * The records keep the field order and widths of the maker's 32-bit library,
 * so on a 32-bit build every offset matches it exactly; on 64-bit builds the
 * pointers widen and the fields keep their order.  Each comment says what the
 * value the tool passes does in this renderer, or that it is not used here.
 *
 * Call order: InitBCDll once, then per code SetBCBaseParam, SetBCEachParam,
 * GenBarCode and, after a result of 1, BCSaveTo.  The library copies what it
 * needs during each call and keeps no address of the caller's afterwards.
 */
#ifndef KV25TIME_TAVROGEN_H
#define KV25TIME_TAVROGEN_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(TAVROGEN_BUILDING)
#    define TAVROGEN_API __declspec(dllexport)
#  else
#    define TAVROGEN_API __declspec(dllimport)
#  endif
#else
#  define TAVROGEN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The only symbology this renderer draws: Code 128 restricted to code set B. */
#define TAVROGEN_TYPE_CODE128B 6

/* The caller's content buffer: 512 bytes with the terminating NUL.  The
   library never reads past it, even when no NUL comes. */
#define TAVROGEN_CONTENT_BUFFER 512

/* The longest content the library draws: 60 characters, all that one Code
   128 symbol holds in code set B.  SetBCBaseParam rejects longer content. */
#define TAVROGEN_MAX_CONTENT 60

typedef struct BCBaseParam {
    int32_t symbolType;         /* +0  6: Code 128 set B; any other type fails */
    const char* content;        /* +4  8-bit NUL-terminated text to encode:
                                       1 to TAVROGEN_MAX_CONTENT printable
                                       ASCII characters (32 to 127) */
    int32_t contentLength;      /* +8  length of that text; a mismatch fails */
    int32_t printDpi;           /* +12 600: the maker's print resolution; not
                                       used, the image is drawn in pixels */
    /* +16..+64: font of the human-readable line, in LOGFONT order.  This
       renderer draws no text line; only the height is used (see fontHeight). */
    int32_t fontHeight;         /* +16 12: height of the text band under the
                                       bars; with no text drawn, the bars grow
                                       into it */
    int32_t fontWidth;          /* +20 0: not used */
    int32_t fontEscapement;     /* +24 0: not used */
    int32_t fontOrientation;    /* +28 0: not used */
    int32_t fontWeight;         /* +32 400: not used */
    int32_t fontItalic;         /* +36 0: not used */
    int32_t fontUnderline;      /* +40 0: not used */
    int32_t fontStrikeOut;      /* +44 0: not used */
    int32_t fontCharSet;        /* +48 0: not used */
    int32_t fontOutPrecision;   /* +52 0: not used */
    int32_t fontClipPrecision;  /* +56 0: not used */
    int32_t fontQuality;        /* +60 0: not used */
    int32_t fontPitchAndFamily; /* +64 32: not used */
    const char16_t* fontFace;   /* +68 "Arial": not used */
    int32_t moduleWidthPx;      /* +72 1: pixels per module, 1 to 8 */
    uint8_t reserved76[9];      /* +76..+84: not read */
    uint8_t quietZones;         /* +85 1: add the 10-module quiet zone on each
                                       side; 0 leaves the bars at the edges */
    uint8_t reserved86[2];      /* +86, +87: not read */
    int32_t option88;           /* +88 1: not used */
} BCBaseParam;

typedef struct BCEachParam {
    int32_t barHeightModules;   /* +0  50: height of the bars in modules */
    int32_t option4;            /* +4  1: not used */
    int32_t option8;            /* +8  0: not used */
    int32_t option12;           /* +12 1: not used */
} BCEachParam;

/* Starts a session; the other calls fail until it has run.  Returns 1. */
TAVROGEN_API int InitBCDll(void);

/* Copies the base parameters.  Returns 1 when they can be drawn, else 0: for
   another symbol type, no content, or content longer than
   TAVROGEN_MAX_CONTENT; a rejected record leaves no base parameters set, so
   GenBarCode then fails.  A character outside code set B is found only by
   GenBarCode. */
TAVROGEN_API int SetBCBaseParam(const BCBaseParam* param);

/* Copies the per-symbol parameters for the given symbol type.  Returns 1 when
   they can be drawn, else 0. */
TAVROGEN_API int SetBCEachParam(const BCEachParam* param, int symbolType);

/* Draws the symbol from the parameters set.  Returns 1 on success and 0 on
   any failure; a failure also discards the symbol drawn before it. */
TAVROGEN_API int GenBarCode(void);

/* Writes the symbol of the last successful GenBarCode to path.  format must
   be "bmp" (any case).  The file is replaced in one step, never left half
   written.  Returns 1 on success, else 0. */
TAVROGEN_API int BCSaveTo(const char* path, const char* format);

#ifdef __cplusplus
}
#endif

#endif /* KV25TIME_TAVROGEN_H */
