/*
 * Checks conversions between TTime and local clock readings across time zones, with the system
 * date command as an outside reference for the zone database. Each case sets a zone with
 * TScopedZone, converts with LocalTime and MakeLocalTime, formats with FormatDateTime and reads
 * the results back with ParseUserDate and ParseUtcDate, so each pair of functions must agree in
 * both directions. Further tests cover the strftime formats built from the short date pattern,
 * edge values such as -1, 0 and the TTime limits, file times and saturating second arithmetic.
 */
#include "DateTestFixture.h"
#include "platform/files/FileSystem.h"
#include "support/TestFiles.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The instants every zone is tried with: a winter and a summer noon (UTC),
// and the half hours before and after each zone's spring or autumn change.
constexpr TTime Winter = 1768478400;             // 2026-01-15 12:00 UTC
constexpr TTime Summer = 1784116800;             // 2026-07-15 12:00 UTC
constexpr TTime BeforeEuropeSpring = 1774744200; // 2026-03-29 00:30 UTC
// 02:30 as a UTC clock reading: one that Central European clocks skip.
constexpr TTime AfterEuropeSpring = 1774751400;    // 2026-03-29 02:30 UTC
constexpr TTime BeforeUsSpring = 1772951400;       // 2026-03-08 06:30 UTC
constexpr TTime AfterUsSpring = 1772955000;        // 2026-03-08 07:30 UTC
// Lord Howe moves its clocks back by only half an hour, from +1100 to +1030.
constexpr TTime BeforeLordHoweAutumn = 1775312100; // 2026-04-04 14:15 UTC
constexpr TTime AfterLordHoweAutumn = 1775317500;  // 2026-04-04 15:45 UTC

// t in the form of date -R: the local clock reading and its offset.
std::string Rfc2822(const std::tm& tm)
{
    char text[64];
    // %z prints the offset of the tm's zone, so a tm from LocalTime shows the offset in force at
    // that instant.
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &tm);
    return text;
}

// What date -R says for t in the process's zone.
std::string DateCommand(TTime t)
{
    // LC_ALL=C gives English day and month names whatever the user's locale; the command inherits
    // TZ, so date uses the zone TScopedZone set.
    const std::string command = "LC_ALL=C date -R -d @" + std::to_string(t);
    FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen yields a text no expected value equals, so the case fails instead of passing.
    if (!pipe)
        return "(date did not run)";
    char line[128] = "";
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    // Nothing read gives empty text, which also fails the comparison.
    std::string text = read ? line : "";
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

// Every conversion asks the zone database about the instant itself: summer
// dates keep their summer offset in winter, half-hour zones keep their
// minutes, and the hour a clock changes comes out as date -R shows it.
TEST_F(DateTest, LocalTimesFollowTheZoneDatabaseForEachInstant)
{
    struct TCase
    {
        const char* tz; // nullptr: TZ unset, the system's zone
        TTime t;
        const char* shown; // nullptr: as date -R shows it
    };
    // For the rows without expected text the expectation is what date prints, so those rows only
    // check that the conversions agree with the system's own zone.
    const TCase cases[] = {
        {"UTC", Winter, "Thu, 15 Jan 2026 12:00:00 +0000"},
        {"UTC", Summer, "Wed, 15 Jul 2026 12:00:00 +0000"},
        {"UTC", AfterEuropeSpring, "Sun, 29 Mar 2026 02:30:00 +0000"},
        {"Europe/Berlin", Winter, "Thu, 15 Jan 2026 13:00:00 +0100"},
        {"Europe/Berlin", Summer, "Wed, 15 Jul 2026 14:00:00 +0200"},
        {"Europe/Berlin", BeforeEuropeSpring, "Sun, 29 Mar 2026 01:30:00 +0100"},
        {"Europe/Berlin", AfterEuropeSpring, "Sun, 29 Mar 2026 04:30:00 +0200"},
        {"America/New_York", Winter, "Thu, 15 Jan 2026 07:00:00 -0500"},
        {"America/New_York", Summer, "Wed, 15 Jul 2026 08:00:00 -0400"},
        {"America/New_York", BeforeUsSpring, "Sun, 08 Mar 2026 01:30:00 -0500"},
        {"America/New_York", AfterUsSpring, "Sun, 08 Mar 2026 03:30:00 -0400"},
        {"Asia/Kolkata", Winter, "Thu, 15 Jan 2026 17:30:00 +0530"},
        {"Asia/Kolkata", Summer, "Wed, 15 Jul 2026 17:30:00 +0530"},
        {"Asia/Kolkata", AfterEuropeSpring, "Sun, 29 Mar 2026 08:00:00 +0530"},
        {"Australia/Lord_Howe", Winter, "Thu, 15 Jan 2026 23:00:00 +1100"},
        {"Australia/Lord_Howe", Summer, "Wed, 15 Jul 2026 22:30:00 +1030"},
        {"Australia/Lord_Howe", BeforeLordHoweAutumn, "Sun, 05 Apr 2026 01:15:00 +1100"},
        {"Australia/Lord_Howe", AfterLordHoweAutumn, "Sun, 05 Apr 2026 02:15:00 +1030"},
        {"EST5EDT", Winter, "Thu, 15 Jan 2026 07:00:00 -0500"},
        {"EST5EDT", Summer, "Wed, 15 Jul 2026 08:00:00 -0400"},
        {"EST5EDT", BeforeUsSpring, "Sun, 08 Mar 2026 01:30:00 -0500"},
        {"EST5EDT", AfterUsSpring, "Sun, 08 Mar 2026 03:30:00 -0400"},
        {nullptr, Winter, nullptr},
        {nullptr, Summer, nullptr},
        {nullptr, AfterEuropeSpring, nullptr},
        {nullptr, AfterUsSpring, nullptr},
    };
    // ":" with yyyy-MM-dd gives "%Y-%m-%d %H:%M:%S", the layout Show prints, so FormatDateTime can
    // be compared with Show below.
    SetLocaleFormats(BuildLocaleFormats(":", "yyyy-MM-dd"));
    for (const TCase& c : cases) {
        // A null zone name leaves TZ unset for this case.
        const TScopedZone zone(c.tz);
        const std::string shown = c.shown ? c.shown : DateCommand(c.t);
        SCOPED_TRACE(std::string(c.tz ? c.tz : "(unset)") + " " + shown);
        // For the unset rows this only runs date again; for the rest it checks the zone database
        // against the table.
        EXPECT_EQ(DateCommand(c.t), shown);

        std::tm tm{};
        ASSERT_TRUE(LocalTime(c.t, tm));
        EXPECT_EQ(Rfc2822(tm), shown);
        // MakeLocalTime must invert LocalTime, including the half hours next to a clock change.
        EXPECT_EQ(MakeLocalTime(tm), c.t);
        EXPECT_EQ(FormatDateTime(c.t), Show(tm).c_str());
        // The formatted text keeps the seconds, so reading it back must give the instant exactly.
        EXPECT_EQ(ParseUserDate(FormatDateTime(c.t)), c.t);

        // The Date header, in this zone's form and in UTC.
        EXPECT_EQ(ParseUtcDate(shown.c_str(), "wdMyhmsz"), c.t);
        std::tm utc{};
        ASSERT_TRUE(UtcTime(c.t, utc));
        EXPECT_EQ(ParseUtcDate(Rfc2822(utc).c_str(), "wdMyhmsz"), c.t);
    }
}

TEST(LocaleFormats, FollowTheInternationalSettings)
{
    struct TCase
    {
        const char* sTime;
        const char* sShortDate;
        const char* dateFormat;
        const char* dateTimeFormat;
        const char* shortDateTimeFormat;
        char dateSeparator;
        const char* userDateCode;
    };
    // One y pair gives %y and four give %Y, d and dd both give %d, the date separator is the one
    // the pattern uses, and the user date code lists the fields in the pattern's order. A pattern
    // without a separator, like ddMMyy, gets '-'.
    const TCase cases[] = {
        {".", "dd-mm-yyyy", "%d-%m-%Y", "%d-%m-%Y %H.%M.%S", "%d-%m-%Y %H.%M", '-', "dMyhms"},
        {":", "M/d/yy", "%m/%d/%y", "%m/%d/%y %H:%M:%S", "%m/%d/%y %H:%M", '/', "Mdyhms"},
        {":", "yyyy-MM-dd", "%Y-%m-%d", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", '-', "yMdhms"},
        {":", "d.M.yyyy", "%d.%m.%Y", "%d.%m.%Y %H:%M:%S", "%d.%m.%Y %H:%M", '.', "dMyhms"},
        // An empty time separator falls back to the default one.
        {"", "ddMMyy", "%d%m%y", "%d%m%y %H.%M.%S", "%d%m%y %H.%M", '-', "dMyhms"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.sShortDate);
        const TLocaleFormats formats = BuildLocaleFormats(c.sTime, c.sShortDate);
        EXPECT_EQ(formats.dateFormat, c.dateFormat);
        EXPECT_EQ(formats.dateTimeFormat, c.dateTimeFormat);
        EXPECT_EQ(formats.shortDateTimeFormat, c.shortDateTimeFormat);
        EXPECT_EQ(formats.dateSeparator, c.dateSeparator);
        EXPECT_STREQ(formats.userDateCode, c.userDateCode);
    }
    // With no short date pattern the time format still uses the given separator.
    EXPECT_EQ(BuildLocaleFormats(":", "").timeFormat, "%H:%M:%S");
}

TEST_F(DateTest, FormatsTheLocalClock)
{
    struct TCase
    {
        const char* tz;
        const char* sShortDate;
        TTime t;
        const char* full;
        const char* brief;
    };
    // In EST5EDT 10:20:30 UTC in January is 05:20:30, and in Berlin midnight UTC is 01:00. -1, one
    // second before 1970, still formats, while 0 and INT64_MAX both give empty text.
    const TCase cases[] = {
        {"GMT0", "M/d/yy", Jan12At1020Utc, "01/12/98 10:20:30", "01/12/98 10:20"},
        {"EST5EDT", "dd-mm-yyyy", Jan12At1020Utc, "12-01-1998 05:20:30", "12-01-1998 05:20"},
        {"Europe/Berlin", "yyyy-MM-dd", 2209939200, "2040-01-12 01:00:00", "2040-01-12 01:00"},
        {"GMT0", "dd-mm-yyyy", -1, "31-12-1969 23:59:59", "31-12-1969 23:59"},
        {"GMT0", "dd-mm-yyyy", 0, "", ""},
        {"GMT0", "dd-mm-yyyy", INT64_MAX, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.full);
        const TScopedZone zone(c.tz);
        SetLocaleFormats(BuildLocaleFormats(":", c.sShortDate));
        EXPECT_EQ(FormatDateTime(c.t), c.full);
        // The short form differs only by dropping the seconds.
        EXPECT_EQ(FormatShortDateTime(c.t), c.brief);
    }
}

TEST_F(DateTest, UserDatesReadBackWhatWasShown)
{
    const TScopedZone zone("Europe/Berlin");
    // Covers both field orders, dot, slash and dash separators, and a two-digit year.
    for (const char* shortDate : {"dd-mm-yyyy", "M/d/yyyy", "yyyy-MM-dd", "d.M.yy"}) {
        SetLocaleFormats(BuildLocaleFormats(".", shortDate));
        // With d.M.yy the years 1998, 2000 and 2040 must each come back in the right century from
        // two digits.
        for (TTime t : {Jan12At0920Utc, TTime{951782400}, TTime{2209939200}}) {
            SCOPED_TRACE(std::string(shortDate) + " " + FormatDateTime(t).CStr());
            EXPECT_EQ(ParseUserDate(FormatDateTime(t)), t);
        }
    }
}

TEST_F(DateTest, LocalClockReadingsConvertBothWays)
{
    const TScopedZone zone("GMT0");
    std::tm tm{};
    // Times before 1970 convert: -1 is the last second of 1969.
    ASSERT_TRUE(LocalTime(-1, tm));
    EXPECT_EQ(Show(tm), "1969-12-31 23:59:59");
    // 31 Dec 1969 was a Wednesday (3) and day 364 of its year, counted from 0.
    EXPECT_EQ(tm.tm_wday, 3);
    EXPECT_EQ(tm.tm_yday, 364);
    ASSERT_TRUE(LocalTime(951782400, tm));
    EXPECT_EQ(Show(tm), "2000-02-29 00:00:00");
    EXPECT_EQ(tm.tm_wday, 2);
    EXPECT_EQ(MakeLocalTime(tm), 951782400);

    // Month 12 of 1997 is out of range; MakeLocalTime carries it into January 1998, as mktime
    // does.
    std::tm unnormalised{};
    unnormalised.tm_year = 97;
    unnormalised.tm_mon = 12;
    unnormalised.tm_mday = 12;
    unnormalised.tm_hour = 10;
    unnormalised.tm_min = 20;
    unnormalised.tm_sec = 30;
    EXPECT_EQ(MakeLocalTime(unnormalised), Jan12At1020Utc);
    // The lowest TTime has no clock reading, so LocalTime reports failure.
    EXPECT_FALSE(LocalTime(INT64_MIN, tm));
}

TEST(Time, FileTimeAndArithmetic)
{
    TTempDir dir;
    const std::string path = dir / "file";
    WriteFile(path, "x");
    // Sets access and modification time to the same instant, in whole seconds.
    const timespec times[2] = {{Jan12At1020Utc, 0}, {Jan12At1020Utc, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(FileTime(path.c_str()), Jan12At1020Utc);
    // A missing file gives 0 rather than an error.
    EXPECT_EQ(FileTime((dir / "missing").c_str()), 0);

    EXPECT_EQ(AddSeconds(Jan12At1020Utc, -3600), Jan12At0920Utc);
    // Additions past either limit stop at that limit instead of wrapping.
    EXPECT_EQ(AddSeconds(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(AddSeconds(INT64_MIN, -1), INT64_MIN);
    // Only checks that the clock reads later than 1998.
    EXPECT_GT(Now(), Jan12At1020Utc);
}
