// The time-setting string "YYYY-MM-DD,W;HH:MM:SS": writing it for a moment
// and testing a string before it is encoded.
#include "frame/frame.h"

#include <wx/datetime.h>

#include <algorithm>
#include <iterator>

namespace {

struct SeparatorAt {
    size_t position;  // cppcheck-suppress unusedStructMember
    wxUniChar separator;
};

const SeparatorAt kSeparators[] = {
    {4, '-'}, {7, '-'}, {10, ','}, {12, ';'}, {15, ':'}, {18, ':'},
};

// A field of the separator-free digit run YYYYMMDDWHHMMSS.
struct Field {
    size_t start;
    size_t length;
    long maximum;
};

// Tested in this order; the year is never read.
const Field kFields[] = {
    {4, 2, 12},   // month
    {6, 2, 31},   // day of the month
    {8, 1, 7},    // weekday
    {9, 2, 23},   // hour
    {11, 2, 59},  // minute
    {13, 2, 59},  // second
};

// One optional leading sign, then decimal digits only; the empty run passes.
bool IsSignedDigitRun(const wxString& run)
{
    wxString::const_iterator it = run.begin();
    if (it != run.end() && (*it == '+' || *it == '-'))
        ++it;
    for (; it != run.end(); ++it) {
        if (*it < '0' || *it > '9')
            return false;
    }
    return true;
}

// A field cut short by the end of the run, or empty, still converts; an
// empty field reads 0.
long FieldValue(const wxString& run, const Field& field)
{
    long value = 0;
    if (field.start < run.length())
        run.Mid(field.start, field.length).ToLong(&value, 10);
    return value;
}

}  // namespace

wxString MyFrame::MakeTimeString(const wxDateTime& moment)
{
    // One breakdown, so every field describes the same second.
    wxDateTime::Tm tm = moment.GetTm(wxDateTime::Local);
    return wxString::Format(wxS("%4d-%02d-%02d,%01d;%02d:%02d:%02d"), tm.year,
                            static_cast<int>(tm.mon) + 1, static_cast<int>(tm.mday),
                            static_cast<int>(tm.GetWeekDay()), static_cast<int>(tm.hour),
                            static_cast<int>(tm.min), static_cast<int>(tm.sec));
}

bool MyFrame::CheckTimeString(wxString text)
{
    if (text.length() != kTimeStringLength)
        return true;
    if (std::any_of(std::begin(kSeparators), std::end(kSeparators),
                    [&text](const SeparatorAt& expected) {
                        return text[expected.position] != expected.separator;
                    }))
        return true;

    // Every separator goes, wherever it stands, not only the six above.
    for (const wxString separator : {wxS("-"), wxS(","), wxS(";"), wxS(":")})
        text.Replace(separator, wxEmptyString, true);
    if (!IsSignedDigitRun(text))
        return true;

    return std::any_of(std::begin(kFields), std::end(kFields), [&text](const Field& field) {
        return FieldValue(text, field) > field.maximum;
    });
}
