#pragma once

#include "core/strings/String.h"

// The system locale's answers to the international settings of WIN.INI. Each
// is false when the locale has none: the C and POSIX locales, which nobody
// chooses, leave the program's own defaults in force.

// The Windows three-letter language code ("deu", "enu", ...) of the messages locale.
bool LocaleLanguageCode(String& code);
// The Windows short-date pattern ("dd.MM.yyyy") of the time locale.
bool LocaleShortDatePattern(String& pattern);
// The character between hours and minutes in the time locale's time format.
bool LocaleTimeSeparator(String& separator);

// The conversions behind them, for any locale; empty when there is no answer.
// A locale name such as "de_DE.UTF-8" to its Windows language code.
String WindowsLanguageCode(const SubString& localeName);
// A POSIX date format such as "%d.%m.%Y" to a Windows short-date pattern.
String ShortDatePatternOf(const SubString& dateFormat);
// The hour-minute separator of a POSIX time format such as "%H:%M:%S".
String TimeSeparatorOf(const SubString& timeFormat);
