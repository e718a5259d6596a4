#pragma once

// Time zone and locale formats, fixed once at start-up.

// Takes the time zone from TZ (five hours west of UTC with daylight saving without one).
void InitTimeZone();
// Builds the date and time display formats from the international settings.
void InitLocaleFormats();
