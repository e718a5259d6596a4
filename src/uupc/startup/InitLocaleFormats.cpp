#include "uupc/startup/InitLocaleFormats.h"

#include "core/dates/DateTime.h"
#include "core/texts/Language.h"
#include "uupc/settings/LanguageIndex.h"
#include "uupc/settings/Settings.h"

namespace {
constexpr unsigned MaxShortDateLength = 10;
}

// Kept apart so that only the start-up pulls in the settings engine.
void InitLocaleFormats()
{
    const String sTime = ReadIntlString("sTime", ".", 2);
    const String sShortDate = ReadIntlString("sShortDate", "dd-mm-yyyy", 11);
    SetLocaleFormats(BuildLocaleFormats(sTime.Left(1), sShortDate.Left(MaxShortDateLength)));
    SetLanguageSource(LanguageIndex);
}
