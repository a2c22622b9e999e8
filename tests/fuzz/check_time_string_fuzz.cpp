// CheckTimeString against a model of its rules written afresh here, over any
// wide-character input.
//
// The first byte picks how the rest becomes text: as UTF-8; as raw code
// points, four bytes each (surrogates and NUL included); or a byte each from
// the characters a time-setting string is made of, with their full-width
// look-alikes, so that the fuzzer reaches the later steps often.
#include <wx/init.h>
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "frame/frame.h"

namespace {

const char32_t kAlphabet[] = {
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'-', U',', U';', U':',
    U'+', U' ', U'\0', U'０', U'９', U'－', U'，', U'；', U'：', U'٣', U'\xD800', U'a',
};

std::u32string Decode(const std::uint8_t* data, std::size_t size)
{
    std::u32string text;
    if (size == 0)
        return text;
    const std::uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        const wxString utf8 = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
        std::transform(utf8.begin(), utf8.end(), std::back_inserter(text),
                       [](const wxUniChar c) { return static_cast<char32_t>(c.GetValue()); });
    } else if (mode == 1) {
        for (std::size_t i = 0; i + 4 <= size; i += 4) {
            const std::uint32_t value = data[i] | data[i + 1] << 8 | data[i + 2] << 16 |
                                        static_cast<std::uint32_t>(data[i + 3]) << 24;
            text.push_back(static_cast<char32_t>(value % 0x110000));
        }
    } else {
        for (std::size_t i = 0; i < size; ++i)
            text.push_back(kAlphabet[data[i] % (sizeof kAlphabet / sizeof kAlphabet[0])]);
    }
    return text;
}

bool IsSeparator(char32_t c)
{
    return c == U'-' || c == U',' || c == U';' || c == U':';
}

bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The rules, step by step: true when the text is not acceptable.
bool ModelRejects(const std::u32string& text)
{
    // 1. Exactly 21 characters.
    if (text.size() != 21)
        return true;
    // 2. The six separators where they belong.
    if (text[4] != U'-' || text[7] != U'-' || text[10] != U',' || text[12] != U';' ||
        text[15] != U':' || text[18] != U':')
        return true;
    // 3. Every separator removed, wherever it stands.
    std::u32string digits;
    std::remove_copy_if(text.begin(), text.end(), std::back_inserter(digits), IsSeparator);
    // 4. An optional leading sign (only "+" can be left), then digits only.
    std::size_t first = digits.empty() || digits[0] != U'+' ? 0 : 1;
    for (std::size_t i = first; i < digits.size(); ++i) {
        if (!IsAsciiDigit(digits[i]))
            return true;
    }
    // 5. and 6. The fields, cut short by the end of the run, empty ones 0,
    // against their largest values.
    struct Field {
        std::size_t start;
        std::size_t length;
        long maximum;
    };
    const Field fields[] = {{4, 2, 12}, {6, 2, 31}, {8, 1, 7}, {9, 2, 23}, {11, 2, 59}, {13, 2, 59}};
    return std::any_of(std::begin(fields), std::end(fields), [&](const Field& field) {
        long value = 0;
        for (std::size_t i = field.start; i < field.start + field.length && i < digits.size(); ++i)
            value = value * 10 + static_cast<long>(digits[i] - U'0');
        return value > field.maximum;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u32string text = Decode(data, size);
    wxString wide;
    for (const char32_t c : text)
        wide.append(1, wxUniChar(static_cast<wxUint32>(c)));
    if (wide.length() != text.size())
        std::abort();  // the input did not reach the test whole
    if (MyFrame::CheckTimeString(wide) != ModelRejects(text))
        std::abort();
    return 0;
}
