#pragma once

#include "core/String.h"

#include <cstdint>
#include <ctime>

// Time values: seconds of calendar time, 64 bits wide; 0 means no date.
using TTime = int64_t;

// Takes the time zone from TZ (five hours west of UTC with daylight saving without one).
void InitTimeZone();
// Builds the date and time display formats from the international settings.
void InitLocaleFormats();

TTime Now();
TTime AddSeconds(TTime t, long n);
// Modification time of a file; 0 when it cannot be examined.
TTime FileTime(const char* path);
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
