#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The line formats of the news spool files. Lines come from other programs
// and may be anything: a line that does not have the expected form is
// reported as such and the callers skip it.

// The line that follows each article in a group file.
constexpr const char* ArticleEndLine = "@@@@END";

// One line of the active list: the group name, the base name of its group
// file, the lowest and highest article numbers and the posting flag.
struct TActiveLine
{
    std::string_view name;
    std::string_view baseName;
    int64_t low = 0;
    int64_t high = 0;
    bool posting = false;
};

std::string LowerAscii(std::string_view text);
// The words of a line, split at blanks and tabs.
std::vector<std::string_view> SplitWords(std::string_view line);
// A decimal number of at most 18 digits; false for anything else.
bool ParseNumber(std::string_view text, int64_t& value);

// Reads an active-list line; false when it is not one. The base name must be
// a plain file name, so that no line can point the program outside the
// spool's group directory.
bool ParseActiveLine(std::string_view line, TActiveLine& active);
// The line with its article numbers replaced, written zero-filled to 8
// digits; all other text, blanks included, stays as it was.
std::string RewriteActiveLine(std::string_view line, int64_t low, int64_t high);

// One line of a group index: the article's offset in the group file and its
// article number.
struct TIndexLine
{
    int64_t offset = 0;
    int64_t number = 0;
};

bool ParseIndexLine(std::string_view line, TIndexLine& index);
// The index line of a stored article, line feed included.
std::string FormatIndexLine(int64_t offset, int64_t number, int64_t date, std::string_view subject);

// One copy of an article stored into several groups: the group name and the
// article's number there.
struct THistoryCopy
{
    std::string_view group;
    int64_t number = 0;
};

// The history line of an article stored into several groups, line feed
// included: the Message-ID, the time in seconds, then each group name and
// number (zero-filled to 8 digits), every pair followed by two blanks.
std::string FormatHistoryLine(std::string_view messageId, int64_t time,
                              const std::vector<THistoryCopy>& copies);

// The numbers of a read list (" 1 2 5 "); words that are no numbers are skipped.
std::unordered_set<int64_t> ReadNumbers(std::string_view readList);

// The logical lines of a read record: lines whose last non-blank character
// is a backslash go on in the next line (without the backslash).
std::vector<std::string> JoinReadRecordLines(std::string_view text);
// Writes one group's logical line (lower-case name, the read numbers each
// followed by a space) as physical lines of about 40 characters of numbers.
// Words of numbers that are no numbers are left out.
std::string FormatReadRecordLine(std::string_view name, std::string_view numbers);

// The lines of a file's text without their line ends (LF or CR LF).
std::vector<std::string_view> SplitLines(std::string_view text);
// The same without a last line that has no line end yet: another program may
// still be writing it.
std::vector<std::string_view> CompleteLines(std::string_view text);
