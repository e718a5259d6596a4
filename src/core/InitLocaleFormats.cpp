#include "core/DateTime.h"

#include "uupc/Settings.h"

// Kept apart so that only the start-up pulls in the settings engine.
void InitLocaleFormats()
{
    SetLocaleFormats(BuildLocaleFormats(ReadIntlString("sTime", ".", 2),
                                        ReadIntlString("sShortDate", "dd-mm-yyyy", 11)));
}
