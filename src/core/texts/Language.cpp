#include "core/texts/Language.h"

#include "core/texts/StringTable.h"

#include <algorithm>

namespace {

constexpr unsigned MaxTextLength = 1023;
constexpr int LanguageOffset = 1000;

constexpr int LanguageCount = 15; // the Windows languages a text may be translated into

int (*languageSource)() = nullptr;

} // namespace

void SetLanguageSource(int (*languageIndex)())
{
    languageSource = languageIndex;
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
    for (int index = 1; index < LanguageCount; ++index) {
        if (FindStringTableEntry(id + LanguageOffset * index))
            return true;
    }
    return false;
}

String LoadText(int id)
{
    return LoadTextFrom(id, languageSource && HasTranslation(id) ? languageSource() : 0,
                        FindStringTableEntry);
}
