#include "DateTestFixture.h"
#include "platform/files/FileSystem.h"
#include "support/TestFiles.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

TEST(TimeZone, ReadsTheTZForm)
{
    struct TCase
    {
        const char* tz;
        long offsetWest;
        bool hasDaylight;
    };
    const TCase cases[] = {
        {"EST5EDT", 18000, true},
        {"PST+8PDT", 28800, true},
        {"CET-1CEST", -3600, true},
        {"CET-1CEST,M3.5.0,M10.5.0/3", -3600, true},
        {"GMT0", 0, false},
        {"IST-5:30", -19800, false},
        {"NZT-12", -43200, false},
        // Not of that form: five hours west with daylight saving.
        {nullptr, 18000, true},
        {"", 18000, true},
        {"Europe/Berlin", 18000, true},
        {"EST", 18000, true},
        {"E5EDT", 18000, true},
        {"EST99", 18000, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.tz ? c.tz : "(none)");
        const TTimeZone zone = ParseTimeZone(c.tz);
        EXPECT_EQ(zone.offsetWest, c.offsetWest);
        EXPECT_EQ(zone.hasDaylight, c.hasDaylight);
    }
}

TEST_F(DateTest, InitTimeZoneTakesTZFromTheEnvironment)
{
    {
        TScopedEnv tz("TZ", "CET-1CEST");
        InitTimeZone();
        EXPECT_EQ(TimeZone().offsetWest, -3600);
        EXPECT_EQ(UtcToLocal(Jan12At0920Utc), Jan12At0920Utc + 2 * 3600);
    }
    {
        TScopedEnv tz("TZ", "not a zone");
        InitTimeZone();
        EXPECT_EQ(TimeZone().offsetWest, 18000);
        EXPECT_EQ(UtcToLocal(Jan12At0920Utc), Jan12At0920Utc - 4 * 3600);
        EXPECT_EQ(LocalToUtc(Jan12At0920Utc), Jan12At0920Utc + 4 * 3600);
    }
    TScopedEnv tz("TZ", nullptr);
    InitTimeZone();
    EXPECT_EQ(TimeZone().offsetWest, SystemTimeZone().offsetWest);
    EXPECT_FALSE(TimeZone().hasDaylight);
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
    const TCase cases[] = {
        {"GMT0", "M/d/yy", Jan12At1020Utc, "01/12/98 10:20:30", "01/12/98 10:20"},
        {"EST5EDT", "dd-mm-yyyy", Jan12At1020Utc, "12-01-1998 06:20:30", "12-01-1998 06:20"},
        {"CET-1CEST", "yyyy-MM-dd", 2209939200, "2040-01-12 02:00:00", "2040-01-12 02:00"},
        {"GMT0", "dd-mm-yyyy", -1, "31-12-1969 23:59:59", "31-12-1969 23:59"},
        {"GMT0", "dd-mm-yyyy", 0, "", ""},
        {"GMT0", "dd-mm-yyyy", INT64_MAX, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.full);
        SetTimeZone(ParseTimeZone(c.tz));
        SetLocaleFormats(BuildLocaleFormats(":", c.sShortDate));
        EXPECT_EQ(FormatDateTime(c.t), c.full);
        EXPECT_EQ(FormatShortDateTime(c.t), c.brief);
    }
}

TEST_F(DateTest, UserDatesReadBackWhatWasShown)
{
    SetTimeZone(ParseTimeZone("CET-1CEST"));
    for (const char* shortDate : {"dd-mm-yyyy", "M/d/yyyy", "yyyy-MM-dd", "d.M.yy"}) {
        SetLocaleFormats(BuildLocaleFormats(".", shortDate));
        for (TTime t : {Jan12At0920Utc, TTime{951782400}, TTime{2209939200}}) {
            SCOPED_TRACE(std::string(shortDate) + " " + FormatDateTime(t).CStr());
            EXPECT_EQ(ParseUserDate(FormatDateTime(t)), t);
        }
    }
}

TEST_F(DateTest, LocalClockReadingsConvertBothWays)
{
    SetTimeZone(ParseTimeZone("GMT0"));
    std::tm tm{};
    ASSERT_TRUE(LocalTime(-1, tm));
    EXPECT_EQ(Show(tm), "1969-12-31 23:59:59");
    EXPECT_EQ(tm.tm_wday, 3);
    EXPECT_EQ(tm.tm_yday, 364);
    ASSERT_TRUE(LocalTime(951782400, tm));
    EXPECT_EQ(Show(tm), "2000-02-29 00:00:00");
    EXPECT_EQ(tm.tm_wday, 2);
    EXPECT_EQ(MakeLocalTime(tm), 951782400);

    std::tm unnormalised{};
    unnormalised.tm_year = 97;
    unnormalised.tm_mon = 12;
    unnormalised.tm_mday = 12;
    unnormalised.tm_hour = 10;
    unnormalised.tm_min = 20;
    unnormalised.tm_sec = 30;
    EXPECT_EQ(MakeLocalTime(unnormalised), Jan12At1020Utc);
    EXPECT_FALSE(LocalTime(INT64_MIN, tm));
}

TEST(Time, FileTimeAndArithmetic)
{
    TTempDir dir;
    const std::string path = dir / "file";
    WriteFile(path, "x");
    const timespec times[2] = {{Jan12At1020Utc, 0}, {Jan12At1020Utc, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(FileTime(path.c_str()), Jan12At1020Utc);
    EXPECT_EQ(FileTime((dir / "missing").c_str()), 0);

    EXPECT_EQ(AddSeconds(Jan12At1020Utc, -3600), Jan12At0920Utc);
    EXPECT_EQ(AddSeconds(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(AddSeconds(INT64_MIN, -1), INT64_MIN);
    EXPECT_GT(Now(), Jan12At1020Utc);
}
