#include "uupc/Language.h"

#include "core/StringTable.h"

#include <algorithm>

namespace {
constexpr unsigned MaxTextLength = 1023;
}

String LoadText(int id)
{
    const StringTableEntry* entry = FindStringTableEntry(id);
    if (!entry)
        return String();
    return String(std::min(entry->length, MaxTextLength), entry->text);
}
