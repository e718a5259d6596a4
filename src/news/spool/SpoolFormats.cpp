/*
 * Parses and writes the text lines of the spool files: active list, group index, history and read
 * record. The parsers split on blanks with SplitWords and read numbers with ParseNumber, rejecting
 * a line rather than guessing at it, while the writers pad article numbers and offsets to eight
 * digits with ZeroFilled. SplitLines and CompleteLines turn a whole file's text into the lines the
 * callers hand to these functions.
 */
#include "news/spool/SpoolFormats.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Longest run of numbers, blanks included, put on one physical read-record line before it is
// continued.
constexpr size_t ReadRecordPiece = 40;
// Longer names are no group names but damage.
constexpr size_t MaxNameLength = 255;

bool IsBlank(char c)
{
    // Carriage return and line feed count as blanks, so a CR left at a line end never sticks to
    // the last word.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string ZeroFilled(int64_t value)
{
    char text[32];
    // At least eight digits with leading zeros: 42 gives 00000042, while a longer number is
    // written in full.
    std::snprintf(text, sizeof text, "%08" PRId64, value);
    return text;
}

} // namespace

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(std::string_view text, int64_t& value)
{
    // Eighteen digits at most keep the value below 10^18, so value * 10 + digit cannot overflow
    // int64_t; signs and blanks are refused.
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseActiveLine(std::string_view line, TActiveLine& active)
{
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.size() < 4 || !ParseNumber(words[2], active.low) ||
        !ParseNumber(words[3], active.high))
        return false;
    const std::string_view base = words[1];
    // The name may not hold a backslash, and the base name may not be . or .. or hold a slash or
    // backslash, since it is joined to the group directory as a file name.
    if (words[0].size() > MaxNameLength || words[0].find('\\') != std::string_view::npos ||
        base.size() > MaxNameLength || base == "." || base == ".." ||
        base.find_first_of("/\\") != std::string_view::npos)
        return false;
    active.name = words[0];
    active.baseName = base;
    const std::string_view trimmed = TrimBlanks(line);
    // The flag is the line's last non-blank character, not a fifth word: a line of only four words
    // ends in a digit and never allows posting. The trimmed line cannot be empty, as it has four
    // words.
    active.posting = trimmed.back() == 'y' || trimmed.back() == 'Y';
    return true;
}

std::string RewriteActiveLine(std::string_view line, int64_t low, int64_t high)
{
    // The third and fourth words are the numbers; everything around them stays.
    size_t i = 0;
    // Used on lines ParseActiveLine accepted, so all four words exist. For "g  b 1 9 y" with low 1
    // and high 10 the result is "g  b 00000001 00000010 y".
    size_t wordStart[4] = {};
    size_t wordEnd[4] = {};
    for (int word = 0; word < 4; ++word) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        wordStart[word] = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        wordEnd[word] = i;
    }
    std::string result(line.substr(0, wordStart[2]));
    result += ZeroFilled(low);
    result += line.substr(wordEnd[2], wordStart[3] - wordEnd[2]);
    result += ZeroFilled(high);
    result += line.substr(wordEnd[3]);
    return result;
}

bool ParseIndexLine(std::string_view line, TIndexLine& index)
{
    const std::vector<std::string_view> words = SplitWords(line);
    return words.size() >= 2 && ParseNumber(words[0], index.offset) &&
           ParseNumber(words[1], index.number);
}

std::string FormatIndexLine(int64_t offset, int64_t number, int64_t date, std::string_view subject)
{
    // A negative date is written as zero; two blanks separate the date from the subject.
    std::string line = ZeroFilled(offset) + " " + ZeroFilled(number) + " " +
                       ZeroFilled(date < 0 ? 0 : date) + "  ";
    // A line end inside the subject would start a line of its own.
    for (char c : subject)
        line += c == '\r' || c == '\n' ? ' ' : c;
    line += '\n';
    return line;
}

std::string FormatHistoryLine(std::string_view messageId, int64_t time,
                              const std::vector<THistoryCopy>& copies)
{
    std::string line = std::string(messageId) + " " + std::to_string(time) + " ";
    for (const THistoryCopy& copy : copies)
        line += std::string(copy.group) + " " + ZeroFilled(copy.number) + "  ";
    line += '\n';
    return line;
}

std::unordered_set<int64_t> ReadNumbers(std::string_view readList)
{
    std::unordered_set<int64_t> numbers;
    for (std::string_view word : SplitWords(readList)) {
        int64_t number = 0;
        if (ParseNumber(word, number))
            numbers.insert(number);
    }
    return numbers;
}

std::vector<std::string> JoinReadRecordLines(std::string_view text)
{
    std::vector<std::string> logical;
    std::string pending;
    bool continued = false;
    for (std::string_view line : SplitLines(text)) {
        // Trailing blanks are dropped first, so a line ending in a backslash and a blank still
        // continues.
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        const bool goesOn = !line.empty() && line.back() == '\\';
        if (goesOn)
            line.remove_suffix(1);
        pending += line;
        continued = goesOn;
        if (!continued) {
            logical.push_back(std::move(pending));
            pending.clear();
        }
    }
    // A last line that still asked to go on is kept rather than lost.
    if (continued)
        logical.push_back(std::move(pending));
    return logical;
}

std::string FormatReadRecordLine(std::string_view name, std::string_view numbers)
{
    std::string result = LowerAscii(name) + " ";
    // Only numbers are written: any other word could end a line in a backslash
    // and join it with the next group's.
    std::string rest;
    for (std::string_view word : SplitWords(numbers)) {
        int64_t number = 0;
        if (ParseNumber(word, number)) {
            rest += word;
            rest += ' ';
        }
    }
    // A group with no numbers is written as its name and a blank alone.
    if (rest.empty())
        return result + "\r\n";
    while (rest.size() > ReadRecordPiece) {
        // Numbers are at most 18 digits: a piece always has a blank to end at.
        const size_t cut = rest.rfind(' ', ReadRecordPiece);
        result += rest.substr(0, cut + 1) + "\\ \r\n";
        rest.erase(0, cut + 1);
    }
    result += std::string(TrimBlanks(rest)) + "\r\n";
    return result;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed is taken whole; text ending in a line feed gives no
        // empty line after it, but an empty line between two line feeds is kept.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string_view> CompleteLines(std::string_view text)
{
    const size_t end = text.rfind('\n');
    return SplitLines(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}
