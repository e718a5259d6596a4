/*
 * Maps the WIN.INI language code to its position in a fixed table of fifteen codes.
 */
#include "uupc/settings/LanguageIndex.h"

#include "uupc/settings/Settings.h"

#include <iterator>

namespace {

// The Windows language codes in the order of their index.
constexpr const char* LanguageCodes[] = {"eng", "dan", "deu", "enu", "esn", "esp", "fin", "fra",
                                         "frc", "isl", "ita", "nld", "nor", "ptg", "sve"};

} // namespace

int LanguageIndex()
{
    // Lowered so that "DEU" matches "deu"; a missing setting gives "eng", index 0.
    const String language = ReadProfileString("intl", "sLanguage", "eng").Lower();
    for (int i = 0; i < static_cast<int>(std::size(LanguageCodes)); ++i) {
        if (language == LanguageCodes[i])
            return i;
    }
    return 0;
}
