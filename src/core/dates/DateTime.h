#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <ctime>

// Time values: seconds since 1970-01-01 00:00 UTC, 64 bits wide; 0 means no
// date.
using TTime = int64_t;

// Takes the time zone from TZ again: a zone of the system's database
// ("Europe/Berlin"), a rule ("EST5EDT", with its summer time), or, when TZ is
// not set, the system's zone. Every conversion between a time value and a
// local clock reading asks that zone about the instant in question, so a
// summer date keeps its summer offset in winter.
void InitTimeZone();

// The display formats built from the international settings.
struct TLocaleFormats
{
    String dateFormat;
    String timeFormat;
    String dateTimeFormat;
    String shortDateTimeFormat; // without the seconds
    char dateSeparator = '-';
    const char* userDateCode = "dMyhms"; // scan code in the short-date order
};

// The formats for a time separator (sTime) and a short-date pattern (sShortDate).
TLocaleFormats BuildLocaleFormats(const SubString& sTime, const SubString& sShortDate);
void SetLocaleFormats(const TLocaleFormats& formats);
const TLocaleFormats& LocaleFormats();

TTime Now();
TTime AddSeconds(TTime t, long n);

// The local clock reading of t (tm_gmtoff its offset east of UTC); false when
// its year is outside 1 to 9999.
bool LocalTime(TTime t, std::tm& tm);
// The time value of a local clock reading; the fields need not be normalised.
// A reading the clock skips or shows twice when it changes is taken as the
// zone database decides.
TTime MakeLocalTime(const std::tm& tm);
// The UTC clock reading of t; false when its year is outside 1 to 9999.
bool UtcTime(TTime t, std::tm& tm);
// The time value of a UTC clock reading; the fields need not be normalised.
TTime MakeUtcTime(const std::tm& tm);
// The local clock reading of t with the directives %Y, %y, %m, %d, %H, %M, %S
// and %%; empty when t cannot be shown.
String FormatTime(TTime t, const SubString& format);

// Reads the fields the scan code names from text into tm; returns the count
// of fields. A zone field turns the clock reading into the UTC one.
int ScanDate(const SubString& text, const char* code, std::tm& tm);
// The clock reading of text taken as local time; 0 for fewer than 3 fields.
TTime ParseDate(const SubString& text, const char* code);
// The instant of a date that names its zone (the Date header of mail and
// news): the clock reading of text after its zone field taken as UTC, a
// missing or unknown zone counting as UTC; 0 for fewer than 3 fields.
TTime ParseUtcDate(const SubString& text, const char* code);
// A date typed by the user, in the order of the short-date setting.
TTime ParseUserDate(const SubString& text);
// The locale's date and time of t; empty for 0.
String FormatDateTime(TTime t);
String FormatShortDateTime(TTime t);
