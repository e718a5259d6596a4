#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <ctime>

// Time values: seconds of calendar time, 64 bits wide; 0 means no date.
using TTime = int64_t;

// The time zone model: every conversion between a time value and a local
// clock reading goes through it, so that parsed dates, the current time and
// file times agree.
struct TTimeZone
{
    long offsetWest = 18000; // seconds west of UTC
    bool hasDaylight = true; // a daylight-saving name was given: one hour ahead
};

// The zone of a TZ text of the form "EST5EDT" (name, optional sign, hours
// west, optional daylight-saving name); five hours west with daylight saving
// when the text is missing or has another form.
TTimeZone ParseTimeZone(const char* tz);
void SetTimeZone(const TTimeZone& zone);
// The system's zone at this moment, for when TZ is not set.
TTimeZone SystemTimeZone();
const TTimeZone& TimeZone();

// Takes the time zone from TZ (five hours west of UTC with daylight saving
// when TZ has another form); the system's zone when TZ is not set.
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

// The local clock reading of t; false when its year is outside 1 to 9999.
bool LocalTime(TTime t, std::tm& tm);
// The time value of a local clock reading; the fields need not be normalised.
TTime MakeLocalTime(const std::tm& tm);
// The local clock reading of t with the directives %Y, %y, %m, %d, %H, %M, %S
// and %%; empty when t cannot be shown.
String FormatTime(TTime t, const SubString& format);

// Reads the fields the scan code names from text into tm; returns the count of fields.
int ScanDate(const SubString& text, const char* code, std::tm& tm);
TTime ParseDate(const SubString& text, const char* code);
// A date typed by the user, in the order of the short-date setting.
TTime ParseUserDate(const SubString& text);
TTime UtcToLocal(TTime t);
TTime LocalToUtc(TTime t);
// The locale's date and time of t; empty for 0.
String FormatDateTime(TTime t);
String FormatShortDateTime(TTime t);
