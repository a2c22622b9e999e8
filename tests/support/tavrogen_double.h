// A stand-in for the barcode library: scripted results, and a record of
// every call with what it was given.
#ifndef KV25TIME_TESTS_TAVROGEN_DOUBLE_H
#define KV25TIME_TESTS_TAVROGEN_DOUBLE_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "barcodelib/tavrogen.h"

namespace tavrogen_double {

// What BCSaveTo leaves at the path when it reports success.
enum class SavedFile { Image, Junk, Png, Nothing };

struct Script {
    int generateResult = 1;
    int saveResult = 1;
    SavedFile savedFile = SavedFile::Image;
    std::function<void()> duringGenerate;  // runs inside GenBarCode
    std::function<void()> afterSave;       // runs as BCSaveTo returns
};

struct Calls {
    std::vector<std::string> names;
    BCBaseParam base{};
    std::array<char, 512> contentBuffer{};  // the 512 bytes at base.content
    std::u16string fontFace;
    BCEachParam each{};
    int eachType = 0;
    std::string savePath;
    std::string saveFormat;
    int savedImages = 0;
};

Script& TheScript();
Calls& TheCalls();
// Forgets the calls and restores the default script.
void Reset();

// The library calls after InitBCDll, in order.
std::vector<std::string> CallsAfterInit();

// The colour of the n-th image the stand-in saved (from 1), so a test can
// tell which image a bitmap came from.
std::array<std::uint8_t, 3> ColourOfImage(int n);
// Writes such an image, 352 x 62, to path.
void WriteImage(const std::string& path, int n);

}  // namespace tavrogen_double

#endif
