#pragma once

#include "core/strings/String.h"

// The lines that divide a folder file into messages.

// The line before every message of a separator-form folder: twenty bytes 0x01.
inline constexpr char MailboxSeparator[] = "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
                                           "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01";
inline constexpr unsigned MailboxSeparatorLength = sizeof MailboxSeparator - 1;

// The line begins with the mailbox separator.
bool IsSeparatorLine(const SubString& line);
// A From line: "From " in any letter case, and a further blank at or after
// the sixth character.
bool IsFromLine(const SubString& line);
