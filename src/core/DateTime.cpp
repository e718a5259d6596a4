/*
 * Calls tzset so TZ is read; the locale-format set-up is empty in this unit.
 */
#include "core/DateTime.h"

#include <ctime>

void InitTimeZone()
{
    tzset();
}

void InitLocaleFormats() {}
