// Prints the text of every Code 128 symbol ZXing-C++ finds in an image file.
#include <wx/init.h>

#include <cstdio>

#include "tests/support/decoders.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_with_zxing IMAGE\n");
        return 2;
    }
    const wxInitializer wx;
    const GreyImage image = LoadGrey(argv[1]);
    if (!image.IsOk()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const auto texts = DecodeWithZxing(image);
    for (const auto& text : texts)
        std::printf("%s\n", text.c_str());
    return texts.empty() ? 1 : 0;
}
