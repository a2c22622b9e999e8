// The time-setting string "YYYY-MM-DD,W;HH:MM:SS": writing it for a moment
// and testing a string before it is encoded.
#include "frame/frame.h"

#include <wx/datetime.h>

#include <algorithm>
#include <ctime>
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

// The moment in the local time zone, by the system's own zone rules for any
// year.  Windows' C library knows no moment before 1970; there wxDateTime's
// breakdown stands in, which is right for those years.
std::tm LocalBreakdown(const wxDateTime& moment)
{
    const wxLongLong_t milliseconds = moment.GetValue().GetValue();
    // Whole seconds, rounded down also before 1970.
    const auto seconds = static_cast<std::time_t>(
        milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0));
    std::tm tm{};
#ifdef _WIN32
    const bool brokenDown = localtime_s(&tm, &seconds) == 0;
#else
    const bool brokenDown = localtime_r(&seconds, &tm) != nullptr;
#endif
    if (brokenDown)
        return tm;

    wxDateTime::Tm wx = moment.GetTm(wxDateTime::Local);
    tm.tm_year = wx.year - 1900;
    tm.tm_mon = static_cast<int>(wx.mon);
    tm.tm_mday = static_cast<int>(wx.mday);
    tm.tm_wday = static_cast<int>(wx.GetWeekDay());
    tm.tm_hour = static_cast<int>(wx.hour);
    tm.tm_min = static_cast<int>(wx.min);
    tm.tm_sec = static_cast<int>(wx.sec);
    return tm;
}

}  // namespace

wxString MyFrame::MakeTimeString(const wxDateTime& moment)
{
    // One breakdown, so every field describes the same second.  The C
    // library does it: wxDateTime's own local breakdown applies a fixed
    // standard-time offset past 2038 and so ignores daylight saving there.
    const std::tm tm = LocalBreakdown(moment);
    return wxString::Format(wxS("%4d-%02d-%02d,%01d;%02d:%02d:%02d"), tm.tm_year + 1900,
                            tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min,
                            tm.tm_sec);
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
