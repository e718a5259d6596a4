#pragma once

// Reads the user's international settings: builds the date and time display
// formats and lets the string table follow the user's language.
void InitLocaleFormats();
