/*
 * Turns a time separator and a short-date pattern into the display formats that FormatTime reads,
 * and into the scan order for user dates. One process-wide copy is kept: it is built from
 * day-first defaults on first use and replaced by SetLocaleFormats.
 */
#include "core/dates/DateTime.h"

namespace {

bool IsMonthLetter(char c)
{
    return c == 'M' || c == 'm';
}

bool IsYearLetter(char c)
{
    return c == 'y' || c == 'Y';
}

// The strftime-style form of a Windows short-date pattern; every character
// that is not part of a day, month or year field is copied and taken as the
// date separator.
String ConvertShortDate(const SubString& pattern, char& separator)
{
    String format;
    unsigned i = 0;
    while (i < pattern.Length()) {
        const char c = pattern[i];
        if (IsMonthLetter(c)) {
            format += "%m";
            // Month and day letters are taken one or two at a time, so "M" and "MM" both give
            // "%m".
            i += (i + 1 < pattern.Length() && IsMonthLetter(pattern[i + 1])) ? 2 : 1;
        } else if (c == 'd') {
            format += "%d";
            i += (i + 1 < pattern.Length() && pattern[i + 1] == 'd') ? 2 : 1;
        } else if (IsYearLetter(c)) {
            unsigned run = 0;
            while (i + run < pattern.Length() && IsYearLetter(pattern[i + run]))
                ++run;
            // Three or more year letters mean four digits: "yyyy" gives "%Y", while "yy" gives
            // "%y".
            format += run >= 3 ? "%Y" : "%y";
            i += run;
        } else {
            format += c == '%' ? SubString("%%") : pattern.Mid(i, 1);
            // The last such character wins; when there is none, the default '-' stays.
            separator = c;
            ++i;
        }
    }
    return format;
}

// Only the first letter decides: month first gives month-day-year order, year first gives
// year-month-day, and anything else gives day first.
const char* UserDateCode(const SubString& sShortDate)
{
    if (sShortDate.IsEmpty())
        return "dMyhms";
    if (IsMonthLetter(sShortDate[0]))
        return "Mdyhms";
    if (IsYearLetter(sShortDate[0]))
        return "yMdhms";
    return "dMyhms";
}

TLocaleFormats& Formats()
{
    static TLocaleFormats formats = BuildLocaleFormats(".", "dd-mm-yyyy");
    return formats;
}

} // namespace

TLocaleFormats BuildLocaleFormats(const SubString& sTime, const SubString& sShortDate)
{
    TLocaleFormats formats;
    formats.dateFormat = ConvertShortDate(sShortDate, formats.dateSeparator);
    // An empty separator would leave nothing between hours and minutes.
    const SubString separator = sTime.IsEmpty() ? SubString(".") : sTime.Left(1);
    const SubString escaped = separator == "%" ? SubString("%%") : separator;
    formats.timeFormat = "%H" + escaped + "%M" + escaped + "%S";
    formats.dateTimeFormat = formats.dateFormat + " " + formats.timeFormat;
    // Cuts the separator and "%S" off the end: with ":" the full format ends in "%H:%M:%S" and the
    // short one in "%H:%M". A "%" separator is escaped to two characters, so four are cut.
    formats.shortDateTimeFormat =
        formats.dateTimeFormat.Left(formats.dateTimeFormat.Length() - escaped.Length() - 2);
    formats.userDateCode = UserDateCode(sShortDate);
    return formats;
}

void SetLocaleFormats(const TLocaleFormats& formats)
{
    Formats() = formats;
}

const TLocaleFormats& LocaleFormats()
{
    return Formats();
}
