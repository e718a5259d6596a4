/*
 * Finds a string-table entry by binary search, so kStringTable must stay sorted by ascending id;
 * among equal ids the first one is found.
 */
#include "core/texts/StringTable.h"

#include <algorithm>

const StringTableEntry* FindStringTableEntry(int id)
{
    const StringTableEntry* end = kStringTable + kStringTableSize;
    const StringTableEntry* hit = std::lower_bound(
        kStringTable, end, id, [](const StringTableEntry& e, int key) { return e.id < key; });
    return hit != end && hit->id == id ? hit : nullptr;
}
