#pragma once

// One entry of the compiled-in string table.
struct StringTableEntry
{
    int id;
    const char* text;
    unsigned length; // texts may hold NUL bytes (file-dialog filters)
};

extern const StringTableEntry kStringTable[];
extern const unsigned kStringTableSize;

// The entry with this number, or nullptr when the table has none.
const StringTableEntry* FindStringTableEntry(int id);
