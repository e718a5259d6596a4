// The date scanner: reads date texts field by field under a scan code.
#include "core/dates/DateTime.h"

#include "core/diagnostics/MessageBoxes.h"

#include <iterator>

namespace {

constexpr unsigned MaxNameLetters = 9;
constexpr unsigned MaxZoneLetters = 3;
constexpr unsigned MaxYearDigits = 4;
constexpr unsigned MaxZoneDigits = 4;
constexpr int FirstYear = 70; // years since 1900

const char* const MonthNames[] = {
    "Jan", "Feb",  "Mar",  "Apr",    "May",       "Jun",      "Jul",      "Aug",
    "Sep", "Oct",  "Nov",  "Dec",    "January",   "February", "March",    "April",
    "May", "June", "July", "August", "September", "October",  "November", "December"};

struct TZoneName
{
    const char* name;
    int offset; // hhmm
};

const TZoneName ZoneNames[] = {
    {"GMT", 0},    {"UT", 0},     {"EST", -500}, {"EDT", -400}, {"CST", -600},
    {"CDT", -500}, {"MST", -700}, {"MDT", -600}, {"PST", -800}, {"PDT", -700},
};

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int64_t year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && IsLeapYear(year) ? 29 : days[month];
}

bool IsValid(const std::tm& tm)
{
    if (tm.tm_mon < 0 || tm.tm_mon > 11)
        return false;
    if (tm.tm_mday < 1 || tm.tm_mday > DaysInMonth(tm.tm_mon, int64_t{tm.tm_year} + 1900))
        return false;
    return tm.tm_hour >= 0 && tm.tm_hour <= 23 && tm.tm_min >= 0 && tm.tm_min <= 59 &&
           tm.tm_sec >= 0 && tm.tm_sec <= 59;
}

// A read position in the date text; every read stays inside it.
class TDateCursor
{
public:
    explicit TDateCursor(const SubString& scanned) : text(scanned) {}

    bool AtEnd() const { return pos >= text.Length(); }

    // The run of at most max characters that satisfy accept, consumed.
    SubString Take(bool (*accept)(char), unsigned max)
    {
        const unsigned start = pos;
        while (pos < text.Length() && pos - start < max && accept(text[pos]))
            ++pos;
        return text.Mid(start, pos - start);
    }

    // The value of at most max digits after white space; -1 when there are none.
    int Number(unsigned max)
    {
        SkipSpace();
        const SubString digits = Take(IsDigit, max);
        if (digits.IsEmpty())
            return -1;
        int value = 0;
        for (unsigned i = 0; i < digits.Length(); ++i)
            value = value * 10 + (digits[i] - '0');
        return value;
    }

    // Consumes a word of letters and the comma right after it, or nothing.
    void SkipWeekday()
    {
        const unsigned start = pos;
        Take(IsLetter, MaxNameLetters);
        if (pos > start && pos < text.Length() && text[pos] == ',')
            ++pos;
        else
            pos = start;
    }

    void SkipSpace() { Take(IsSpace, text.Length()); }

    void SkipToField()
    {
        while (pos < text.Length() && !IsLetter(text[pos]) && !IsDigit(text[pos]))
            ++pos;
    }

    bool Follows(bool (*accept)(char)) const { return !AtEnd() && accept(text[pos]); }
    bool AfterMinus() const { return pos > 0 && text[pos - 1] == '-'; }

private:
    SubString text;
    unsigned pos = 0;
};

// Month 1 to 12 of a name, or 0 when the text names no month.
int MonthOfName(const SubString& name)
{
    for (unsigned i = 0; i < std::size(MonthNames); ++i) {
        if (name == MonthNames[i])
            return static_cast<int>(i % 12) + 1;
    }
    return 0;
}

int ZoneOffsetOfName(const SubString& name)
{
    for (const TZoneName& zone : ZoneNames) {
        if (name == zone.name)
            return zone.offset;
    }
    return 0;
}

// Two-digit years below 70 are in this century; longer ones are full years.
int YearsSince1900(int year)
{
    if (year > 100)
        return year - 1900;
    if (year < 70)
        return year + 100;
    return year;
}

enum class TFieldResult
{
    Counted,
    Skipped,
    Stop,
    StopUnchecked
};

// Reads the fields of a scan code into a broken-down time.
class TDateScanner
{
public:
    TDateScanner(const SubString& text, std::tm& target) : cursor(text), tm(target) {}

    // Reads field after field while text remains; false when an unknown
    // month name ended the scan, which then goes unchecked.
    bool ReadFields(const char* code, int& count)
    {
        for (const char* letter = code; *letter && !cursor.AtEnd(); ++letter) {
            const TFieldResult result = Field(*letter);
            if (result == TFieldResult::StopUnchecked)
                return false;
            if (result == TFieldResult::Stop)
                break;
            if (result == TFieldResult::Counted)
                ++count;
            cursor.SkipToField();
        }
        return true;
    }

    // Turns the clock reading into the UTC clock reading the zone field gave.
    void ApplyZone()
    {
        if (zoneOffset == 0)
            return;
        const int hours = zoneOffset / 100;
        const int minutes = zoneOffset % 100;
        // UTC arithmetic: a reading the local clock skips or repeats must not
        // move the result.
        UtcTime(MakeUtcTime(tm) - (int64_t{hours} * 60 + minutes) * 60, tm);
    }

private:
    TFieldResult Field(char code)
    {
        switch (code) {
        case 'w':
            cursor.SkipWeekday();
            return TFieldResult::Skipped;
        case 'd':
            return Store(cursor.Number(2), 1, 32, tm.tm_mday);
        case 'M':
            return Month();
        case 'y':
            return Year();
        case 'h':
            return Store(cursor.Number(2), 0, 24, tm.tm_hour);
        case 'm':
            return Store(cursor.Number(2), 0, 60, tm.tm_min);
        case 's':
            return Store(cursor.Number(2), 0, 60, tm.tm_sec);
        case 'z':
            return Zone();
        default:
            ShowError("Bad Date scan code");
            return TFieldResult::Skipped;
        }
    }

    // value -1: no digits. Values below low (a zero day or month) or at or
    // above limit stop the scan.
    static TFieldResult Store(int value, int low, int limit, int& field)
    {
        if (value < low || value >= limit)
            return TFieldResult::Stop;
        field = value;
        return TFieldResult::Counted;
    }

    TFieldResult Month()
    {
        cursor.SkipSpace();
        if (cursor.Follows(IsLetter)) {
            const int month = MonthOfName(cursor.Take(IsLetter, MaxNameLetters));
            if (month == 0)
                return TFieldResult::StopUnchecked;
            tm.tm_mon = month - 1;
            return TFieldResult::Counted;
        }
        const int month = cursor.Number(2);
        return Store(month < 1 ? -1 : month - 1, 0, 12, tm.tm_mon);
    }

    // Time values are 64 bits wide, so years after 2037 need no limit of
    // their own: four digits are the only bound above.
    TFieldResult Year()
    {
        const int year = cursor.Number(MaxYearDigits);
        if (year < 0)
            return TFieldResult::Stop;
        const int years = YearsSince1900(year);
        if (years < FirstYear)
            return TFieldResult::Stop;
        tm.tm_year = years;
        return TFieldResult::Counted;
    }

    TFieldResult Zone()
    {
        cursor.SkipSpace();
        if (cursor.Follows(IsCapital)) {
            zoneOffset = ZoneOffsetOfName(cursor.Take(IsCapital, MaxZoneLetters));
            return TFieldResult::Counted;
        }
        const bool west = cursor.AfterMinus();
        const int offset = cursor.Number(MaxZoneDigits);
        if (offset < 0)
            return TFieldResult::Stop;
        zoneOffset = west ? -offset : offset;
        return TFieldResult::Counted;
    }

    TDateCursor cursor;
    std::tm& tm;
    int zoneOffset = 0; // hhmm
};

} // namespace

int ScanDate(const SubString& text, const char* code, std::tm& tm)
{
    if (!text.Text() || text.IsEmpty())
        return 0;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    TDateScanner scanner(text, tm);
    int count = 0;
    if (!scanner.ReadFields(code ? code : "", count))
        return count;
    if (!IsValid(tm))
        return 0;
    scanner.ApplyZone();
    return count;
}

TTime ParseDate(const SubString& text, const char* code)
{
    std::tm tm{};
    if (ScanDate(text, code, tm) < 3)
        return 0;
    return MakeLocalTime(tm);
}

TTime ParseUtcDate(const SubString& text, const char* code)
{
    std::tm tm{};
    if (ScanDate(text, code, tm) < 3)
        return 0;
    return MakeUtcTime(tm);
}

TTime ParseUserDate(const SubString& text)
{
    return ParseDate(text, LocaleFormats().userDateCode);
}
