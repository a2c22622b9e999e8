// Writing and testing the time-setting string.
#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/init.h>
#include <wx/uilocale.h>

#include <stdlib.h>
#include <time.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "frame/frame.h"

namespace {

bool Acceptable(const std::string& utf8)
{
    return !MyFrame::CheckTimeString(wxString::FromUTF8(utf8));
}

TEST(CheckTimeStringTest, AcceptsExactlyTheFormatAndItsRanges)
{
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {
        {"2014-12-08,1;09:05:03", true},
        {"2014-02-30,0;12:00:00", true},   // days of the month are not tested
        {"2014-00-00,0;00:00:00", true},   // nor is a month or day of 0
        {"0000-01-01,7;23:59:59", true},   // the year is not read; every upper bound
        {"2014-13-01,1;00:00:00", false},  // month 13
        {"2014-12-32,6;23:59:59", false},  // day 32
        {"2014-12-08,8;12:00:00", false},  // weekday 8
        {"2014-12-08,1;24:00:00", false},  // hour 24
        {"2014-12-08,1;12:60:00", false},  // minute 60
        {"2014-12-08,1;12:00:60", false},  // second 60
        {"2014-12-08,1;12:00:0", false},   // 20 characters
        {"2014-12-08,1;12:00:000", false}, // 22 characters
        {"", false},
        {"2014/12/08,1;12:00:00", false},  // separator at 4
        {"2014-12/08,1;12:00:00", false},  // separator at 7
        {"2014-12-08;1;12:00:00", false},  // separator at 10
        {"2014-12-08,1,12:00:00", false},  // separator at 12
        {"2014-12-08,1;12;00:00", false},  // separator at 15
        {"2014-12-08,1;12:00;00", false},  // separator at 18
        {"2014-1a-08,1;12:00:00", false},  // not a digit
        {"+014-12-08,1;12:00:00", true},   // one leading sign passes, the year is unread
        {"-014-12-08,1;12:00:00", false},  // the "-" goes, the month then reads 20
        {"2014-12-08,1;12:00:-5", true},   // the "-" goes, the second then reads 5
        {"----------,-;--:--:--", true},   // no digits left: every field reads 0
        {" 014-12-08,1;12:00:00", false},  // spaces: leading,
        {"2014-12-08,1;12:00:0 ", false},  //   trailing
        {"2014-12-08, ;12:00:00", false},  //   or inside
        {" 2014-12-08,1;12:00:0", false},  //   shifting the separators
        {"2014－12－08，1；12：00：00", false},  // full-width separators
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Acceptable(c.text), c.acceptable) << '"' << c.text << '"';
    }
}

TEST(CheckTimeStringTest, LeavesTheCallersStringUntouched)
{
    const wxString text = wxS("2014-12-08,1;09:05:03");
    wxString copy = text;
    EXPECT_FALSE(MyFrame::CheckTimeString(copy));
    EXPECT_EQ(copy, text);
}

#ifndef _WIN32
// The Windows C runtime reads only its own form of TZ, so the zones below
// are tested on Linux alone.

// Runs a test body in a time zone given as a POSIX TZ rule, which needs no
// time zone database.
class TimeZone {
public:
    explicit TimeZone(const char* rule)
    {
        const char* old = getenv("TZ");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string m_old;
    bool m_hadOld = false;
};

struct MomentCase {
    time_t seconds;  // since the epoch, UTC
    const char* expected;
};

void ExpectTimeStrings(const char* rule, const MomentCase* begin, const MomentCase* end)
{
    const TimeZone zone(rule);
    for (const MomentCase* c = begin; c != end; ++c) {
        const wxString made = MyFrame::MakeTimeString(wxDateTime(c->seconds));
        EXPECT_EQ(made.utf8_string(), c->expected) << rule << " at " << c->seconds;
        EXPECT_FALSE(MyFrame::CheckTimeString(made)) << made;
    }
}

TEST(MakeTimeStringTest, WritesTheLocalMomentInUtc)
{
    const MomentCase cases[] = {
        {1418029503, "2014-12-08,1;09:05:03"},  // a Monday
        {0, "1970-01-01,4;00:00:00"},           // a Thursday
        {951782400, "2000-02-29,2;00:00:00"},   // leap day
        {1419033599, "2014-12-19,5;23:59:59"},
        {1419638400, "2014-12-27,6;00:00:00"},  // Saturday is 6
        {1419724800, "2014-12-28,0;00:00:00"},  // Sunday is 0
    };
    ExpectTimeStrings("UTC0", std::begin(cases), std::end(cases));
}

TEST(MakeTimeStringTest, FollowsDaylightSavingChanges)
{
    // Central European rules: clocks go forward at 02:00 on the last Sunday
    // of March and back at 03:00 on the last Sunday of October.
    const MomentCase cases[] = {
        {1418029503, "2014-12-08,1;10:05:03"},
        {1396141199, "2014-03-30,0;01:59:59"},  // the last second of winter time
        {1396141200, "2014-03-30,0;03:00:00"},  // the first of summer time
        {1414285199, "2014-10-26,0;02:59:59"},  // the last of summer time
        {1414285200, "2014-10-26,0;02:00:00"},  // the hour again, in winter time
    };
    ExpectTimeStrings("CET-1CEST,M3.5.0,M10.5.0/3", std::begin(cases), std::end(cases));
}

TEST(MakeTimeStringTest, ADateWestOfUtcCanBeTheDayBefore)
{
    const MomentCase cases[] = {
        {1418029503, "2014-12-08,1;04:05:03"},
        {1417996800, "2014-12-07,0;19:00:00"},
    };
    ExpectTimeStrings("EST5", std::begin(cases), std::end(cases));
}

// The time-setting string that the C library's own breakdown of the moment
// gives, in the zone in force.
std::string FromCLibrary(time_t moment)
{
    std::tm tm{};
    localtime_r(&moment, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d,%01d;%02d:%02d:%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

long OffsetAt(time_t moment)
{
    std::tm tm{};
    localtime_r(&moment, &tm);
    return tm.tm_gmtoff;
}

// Every moment in [from, to) at which the zone's offset from UTC changes: the
// first second of the new offset.  No zone changes twice within six hours.
std::vector<time_t> OffsetChanges(time_t from, time_t to)
{
    constexpr time_t kStep = 6 * 3600;
    std::vector<time_t> changes;
    for (time_t t = from; t + kStep <= to; t += kStep) {
        if (OffsetAt(t) == OffsetAt(t + kStep))
            continue;
        time_t before = t;
        time_t after = t + kStep;
        while (after - before > 1) {
            const time_t middle = before + (after - before) / 2;
            (OffsetAt(middle) == OffsetAt(before) ? before : after) = middle;
        }
        changes.push_back(after);
    }
    return changes;
}

TEST(MakeTimeStringTest, FollowsEveryOffsetChangeUpTo2100)
{
    // Past 2038 wxDateTime's own local breakdown ignores daylight saving.
    const char* const zones[] = {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe",
                                 "Europe/Dublin"};
    const time_t from = 946684800;   // 2000-01-01 00:00:00 UTC
    const time_t to = 4102444800;    // 2100-01-01 00:00:00 UTC
    for (const char* name : zones) {
        SCOPED_TRACE(name);
        const TimeZone zone(name);
        const std::vector<time_t> changes = OffsetChanges(from, to);
        // Two a year: far fewer means the zone's rules were not found.
        ASSERT_GE(changes.size(), 190u) << "is tzdata installed?";
        for (const time_t change : changes) {
            for (const time_t moment : {change - 1, change, change + 1799, change + 3600}) {
                ASSERT_EQ(MyFrame::MakeTimeString(wxDateTime(moment)).utf8_string(),
                          FromCLibrary(moment))
                    << "at " << moment;
            }
        }
    }
}

TEST(MakeTimeStringTest, KnowsSummerTimePast2038)
{
    const struct {
        const char* zone;
        time_t moment;
        const char* expected;
    } cases[] = {
        {"Europe/Berlin", 2161591200, "2038-07-01,4;12:00:00"},        // CEST, UTC+2
        {"America/New_York", 2161612800, "2038-07-01,4;12:00:00"},     // EDT, UTC-4
        {"Australia/Lord_Howe", 2145916800, "2038-01-01,5;11:00:00"},  // +11 in summer
        {"Europe/Dublin", 2161594800, "2038-07-01,4;12:00:00"},        // IST, UTC+1
        {"Europe/Berlin", 2114377200, "2037-01-01,4;00:00:00"},        // CET, UTC+1
    };
    for (const auto& c : cases) {
        const TimeZone zone(c.zone);
        EXPECT_EQ(MyFrame::MakeTimeString(wxDateTime(c.moment)).utf8_string(), c.expected)
            << c.zone << " at " << c.moment;
    }
}

TEST(MakeTimeStringTest, YearsOutsideFourDigitsAreRejectedLater)
{
    const TimeZone zone("UTC0");
    const wxDateTime year999(31, wxDateTime::Dec, 999, 12, 0, 0);
    const wxString short_year = MyFrame::MakeTimeString(year999);
    EXPECT_EQ(short_year.utf8_string().substr(0, 5), " 999-") << short_year;
    EXPECT_TRUE(MyFrame::CheckTimeString(short_year));

    const wxDateTime year10000(1, wxDateTime::Jan, 10000, 0, 0, 0);
    const wxString long_year = MyFrame::MakeTimeString(year10000);
    EXPECT_EQ(long_year.length(), 22u) << long_year;
    EXPECT_TRUE(MyFrame::CheckTimeString(long_year));

    for (const int year : {1000, 1583, 2014, 9999}) {
        const wxString made = MyFrame::MakeTimeString(wxDateTime(1, wxDateTime::Jan, year, 0, 0, 0));
        EXPECT_FALSE(MyFrame::CheckTimeString(made)) << made;
    }
}

#endif  // _WIN32

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const wxInitializer wx;
    // The locale the program takes at start, from the environment.
    wxUILocale::UseDefault();
    // A run meant for a locale fails when the system could not set it,
    // instead of passing in the C locale.
    if (const char* expected = std::getenv("KV25_EXPECT_LOCALE")) {
        const char* actual = std::setlocale(LC_CTYPE, nullptr);
        if (actual == nullptr || std::string(actual) != expected) {
            std::fprintf(stderr, "the locale is %s, not %s\n", actual ? actual : "unset", expected);
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
