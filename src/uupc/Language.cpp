#include "uupc/Language.h"

#include "core/StringTable.h"
#include "uupc/Settings.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned MaxTextLength = 1023;
constexpr int LanguageOffset = 1000;

// The Windows language codes in the order of their index.
constexpr const char* LanguageCodes[] = {"eng", "dan", "deu", "enu", "esn", "esp", "fin", "fra",
                                         "frc", "isl", "ita", "nld", "nor", "ptg", "sve"};

} // namespace

int LanguageIndex()
{
    const String language = ReadProfileString("intl", "sLanguage", "eng").Lower();
    for (int i = 0; i < static_cast<int>(std::size(LanguageCodes)); ++i) {
        if (language == LanguageCodes[i])
            return i;
    }
    return 0;
}

String LoadTextFrom(int id, int languageIndex, const StringTableEntry* (*find)(int id))
{
    const StringTableEntry* entry =
        languageIndex > 0 ? find(id + LanguageOffset * languageIndex) : nullptr;
    if (!entry || entry->length == 0)
        entry = find(id);
    if (!entry)
        return String();
    return String(std::min(entry->length, MaxTextLength), entry->text);
}

// Whether the table holds a translation of this text in any language; when it
// does not, the language setting need not be read at all.
bool HasTranslation(int id)
{
    for (int index = 1; index < static_cast<int>(std::size(LanguageCodes)); ++index) {
        if (FindStringTableEntry(id + LanguageOffset * index))
            return true;
    }
    return false;
}

String LoadText(int id)
{
    return LoadTextFrom(id, HasTranslation(id) ? LanguageIndex() : 0, FindStringTableEntry);
}
