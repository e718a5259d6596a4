/*
 * Tests a single line for either of the marks that split folder files into messages.
 */
#include "mime/streams/FolderLines.h"

#include <cstring>

bool IsSeparatorLine(const SubString& line)
{
    return line.Length() >= MailboxSeparatorLength &&
           std::memcmp(line.Text(), MailboxSeparator, MailboxSeparatorLength) == 0;
}

bool IsFromLine(const SubString& line)
{
    constexpr unsigned PrefixLength = 5;
    // StartsWith ensures at least five characters, so the length searched after the prefix cannot
    // wrap below zero.
    return line.StartsWith("From ") &&
           std::memchr(line.Text() + PrefixLength, ' ', line.Length() - PrefixLength) != nullptr;
}
