/*
 * Converts between TTime seconds and calendar clock readings, and formats local readings as text.
 * Local readings use the C library's zone through localtime_r and mktime, and InitTimeZone reloads
 * that zone with tzset. UTC readings come from day counts through DaysFromCivil and CivilFromDays,
 * with no zone involved. LocalTime and UtcTime reject instants beyond LargestShown or outside
 * years 1 to 9999, and FormatTime then returns empty text.
 */
#include "core/dates/DateTime.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t SecondsPerDay = 86400;
// Far enough out for years 1 to 9999 and any zone, near enough that shifting
// by a zone offset cannot overflow.
constexpr TTime LargestShown = int64_t{1} << 40;
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

// Rounds towards minus infinity, unlike "/".
int64_t FloorDiv(int64_t a, int64_t b)
{
    // Example: -7 / 2 is -3; the remainder is non-zero and the signs differ, so one is taken off,
    // giving -4.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

int64_t FloorMod(int64_t a, int64_t b)
{
    // Takes the sign of b: FloorMod(-7, 2) is 1 where % gives -1.
    return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 1 to 12).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years start in March so that the leap day ends them. Check for 1970-01-01: year 1969, era 4,
    // yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct TCivilDate
{
    int64_t year;
    int month; // 1 to 12
    int day;
};

TCivilDate CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the era's leap days before dividing by 365, so day 146096 still falls in year 399.
    // For days 0: dayOfEra 135080, yearOfEra 369, dayOfYear 306, month 1, day 1, year 1970.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// The formatted text, gathered in place: the formats are short, so one
// allocation per result is enough.
class TFormatBuffer
{
public:
    void Put(const SubString& text)
    {
        // Text past the 256 bytes of data is dropped without notice.
        const unsigned n = std::min<unsigned>(text.Length(), sizeof data - length);
        std::memcpy(data + length, text.Text(), n);
        length += n;
    }
    // value in decimal, zero-filled to width; dates are formatted for every
    // message of a folder, so this does without printf.
    void PutNumber(int64_t value, int width)
    {
        char digits[24];
        char* end = digits + sizeof digits;
        char* first = end;
        uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        do {
            *--first = char('0' + rest % 10);
            rest /= 10;
        } while (rest);
        const int sign = value < 0 ? 1 : 0;
        // The width counts the sign, and one byte is kept free for it: (7, 2) gives "07", (-5, 3)
        // gives "-05", (12345, 2) gives "12345".
        while (end - first + sign < width && first > digits + 1)
            *--first = '0';
        if (sign)
            *--first = '-';
        Put(SubString(first, static_cast<unsigned>(end - first)));
    }
    String Text() const { return String(length, data); }

private:
    char data[256];
    unsigned length = 0;
};

} // namespace

void InitTimeZone()
{
    ::tzset();
}

TTime Now()
{
    return std::time(nullptr);
}

TTime AddSeconds(TTime t, long n)
{
    TTime sum;
    // Saturates rather than wraps; the result lies beyond LargestShown, so the conversions reject
    // it.
    if (__builtin_add_overflow(t, n, &sum))
        return n < 0 ? INT64_MIN : INT64_MAX;
    return sum;
}

bool LocalTime(TTime t, std::tm& tm)
{
    if (t < -LargestShown || t > LargestShown)
        return false;
    const auto seconds = static_cast<std::time_t>(t);
    std::tm local{};
    if (!::localtime_r(&seconds, &local))
        return false;
    const int64_t year = int64_t{local.tm_year} + 1900;
    if (year < FirstYear || year > LastYear)
        return false;
    // tm is only written on success, so every failure leaves the caller's reading as it was.
    tm = local;
    return true;
}

TTime MakeLocalTime(const std::tm& tm)
{
    std::tm local = tm;
    // Whether summer time applies is the zone's business, not the caller's.
    local.tm_isdst = -1;
    return ::mktime(&local);
}

bool UtcTime(TTime t, std::tm& tm)
{
    if (t < -LargestShown || t > LargestShown)
        return false;
    // Floor division keeps secondOfDay in 0 to 86399 before 1970: t = -1 gives days -1 and
    // 23:59:59 on that day.
    const int64_t days = FloorDiv(t, SecondsPerDay);
    const int64_t secondOfDay = t - days * SecondsPerDay;
    const TCivilDate date = CivilFromDays(days);
    if (date.year < FirstYear || date.year > LastYear)
        return false;
    tm = std::tm{};
    tm.tm_year = static_cast<int>(date.year - 1900);
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    tm.tm_wday = static_cast<int>(FloorMod(days + 4, 7)); // 1970-01-01 was a Thursday
    tm.tm_yday = static_cast<int>(days - DaysFromCivil(date.year, 1, 1));
    return true;
}

TTime MakeUtcTime(const std::tm& tm)
{
    // Folds tm_mon into the year, so months outside 0 to 11 roll over: tm_year 100 with tm_mon 13
    // gives year 2001, month 2.
    const int64_t monthCount = int64_t{tm.tm_year} * 12 + tm.tm_mon;
    const int64_t year = 1900 + FloorDiv(monthCount, 12);
    const int64_t month = FloorMod(monthCount, 12) + 1;
    // Day, hour, minute and second are added as plain multiples, so they roll over as well;
    // tm_mday 0 is the last day of the month before.
    const int64_t days = DaysFromCivil(year, month, 1) + tm.tm_mday - 1;
    return days * SecondsPerDay + int64_t{tm.tm_hour} * 3600 + int64_t{tm.tm_min} * 60 + tm.tm_sec;
}

String FormatTime(TTime t, const SubString& format)
{
    std::tm tm;
    if (!LocalTime(t, tm))
        return String();
    TFormatBuffer out;
    unsigned copied = 0;
    // Stops one short of the end, so a final lone "%" is copied as text; copied marks the start of
    // literal text not yet written.
    for (unsigned i = 0; i + 1 < format.Length(); ++i) {
        if (format[i] != '%')
            continue;
        int64_t value;
        int width = 2;
        switch (format[i + 1]) {
        case 'Y':
            value = tm.tm_year + 1900;
            width = 4;
            break;
        case 'y':
            value = (tm.tm_year + 1900) % 100;
            break;
        case 'm':
            value = tm.tm_mon + 1;
            break;
        case 'd':
            value = tm.tm_mday;
            break;
        case 'H':
            value = tm.tm_hour;
            break;
        case 'M':
            value = tm.tm_min;
            break;
        case 'S':
            value = tm.tm_sec;
            break;
        case '%':
            value = -1;
            break;
        default:
            // An unknown directive such as "%a" is copied unchanged.
            continue;
        }
        out.Put(format.Mid(copied, i - copied));
        if (value < 0)
            out.Put("%");
        else
            out.PutNumber(value, width);
        copied = i + 2;
        ++i;
    }
    out.Put(format.Mid(copied));
    return out.Text();
}

String FormatDateTime(TTime t)
{
    // 0 means no date, so it shows as empty rather than as the epoch.
    return t == 0 ? String() : FormatTime(t, LocaleFormats().dateTimeFormat);
}

String FormatShortDateTime(TTime t)
{
    return t == 0 ? String() : FormatTime(t, LocaleFormats().shortDateTimeFormat);
}
