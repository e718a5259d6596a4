/*
 * Folds UTF-8 text into the search's comparison form in one pass. AppendFolded decodes each
 * sequence with DecodeUtf8, turns each white-space run into one space and lowers ASCII directly.
 * It hands other characters to AppendFoldedChar, which looks them up in the two sorted tables of
 * the included table file and re-encodes the result with AppendUtf8. FoldedText folds into an
 * empty string and trims what is left at either end.
 */
#include "search/CaseFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Characters first, first + stride, and so on for count steps fold by adding offset; characters
// between the steps are not covered.
struct TFoldRun
{
    char32_t first;
    uint16_t count;
    uint8_t stride;
    int32_t offset;
};

// A character that folds to several; unused slots of to are zero and are skipped.
struct TFoldMulti
{
    char32_t from;
    char32_t to[3];
};

#include "search/CaseFoldingTable.inc"

// Space, tab through carriage return, no-break space and the Unicode line and paragraph
// separators.
bool IsSpace(char32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x2028 || c == 0x2029;
}

void AppendUtf8(char*& to, char32_t c)
{
    if (c < 0x80) {
        *to++ = char(c);
    } else if (c < 0x800) {
        *to++ = char(0xC0 | (c >> 6));
        *to++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = char(0xE0 | (c >> 12));
        *to++ = char(0x80 | ((c >> 6) & 0x3F));
        *to++ = char(0x80 | (c & 0x3F));
    } else {
        *to++ = char(0xF0 | (c >> 18));
        *to++ = char(0x80 | ((c >> 12) & 0x3F));
        *to++ = char(0x80 | ((c >> 6) & 0x3F));
        *to++ = char(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 sequence at text[i], advancing i; false (i unchanged)
// when the bytes there are no well-formed sequence.
bool DecodeUtf8(const unsigned char* text, size_t length, size_t& i, char32_t& c)
{
    const unsigned char lead = text[i];
    size_t extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    // The extra continuation bytes must all lie inside length; for example, a three-byte lead with
    // only two bytes left fails here.
    if (length - i <= extra)
        return false;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char next = text[i + k];
        if ((next & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, values past the Unicode range and surrogates are refused, so i stays put and
    // the caller copies the lead byte as it is.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    i += extra + 1;
    c = value;
    return true;
}

void AppendFoldedChar(char*& to, char32_t c)
{
    const auto* multi =
        std::lower_bound(std::begin(kFoldMultis), std::end(kFoldMultis), c,
                         [](const TFoldMulti& entry, char32_t key) { return entry.from < key; });
    if (multi != std::end(kFoldMultis) && multi->from == c) {
        for (char32_t folded : multi->to) {
            if (folded)
                AppendUtf8(to, folded);
        }
        return;
    }
    // The last run that starts at or before c.
    const auto* run =
        std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), c,
                         [](char32_t key, const TFoldRun& entry) { return key < entry.first; });
    // Example, with a run at 100 of stride 2 and count 3: for c = 104 the distance is 4, 4 % 2 ==
    // 0 and 4 / 2 = 2 < 3, so the offset applies; c = 105 and c = 106 stay as they are.
    if (run != std::begin(kFoldRuns)) {
        --run;
        const char32_t distance = c - run->first;
        if (distance % run->stride == 0 && distance / run->stride < run->count)
            c = char32_t(int32_t(c) + run->offset);
    }
    AppendUtf8(to, c);
}

} // namespace

void AppendFolded(std::string& out, const char* text, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // A space already ending out counts, so white space at the start of text adds no second space
    // after it.
    bool afterSpace = !out.empty() && out.back() == ' ';
    // No character folds to more than three times its bytes.
    const size_t before = out.size();
    out.resize(before + 3 * length);
    char* to = out.data() + before;
    for (size_t i = 0; i < length;) {
        const unsigned char byte = bytes[i];
        char32_t c = byte;
        if (byte < 0x80) {
            ++i;
        } else if (!DecodeUtf8(bytes, length, i, c)) {
            *to++ = char(byte);
            ++i;
            // An undecodable byte ends any white-space run.
            afterSpace = false;
            continue;
        }
        if (IsSpace(c)) {
            if (!afterSpace)
                *to++ = ' ';
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        if (c < 0x80)
            *to++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        else
            AppendFoldedChar(to, c);
    }
    out.resize(size_t(to - out.data()));
}

std::string FoldedText(std::string_view text)
{
    std::string folded;
    AppendFolded(folded, text);
    // White space is already collapsed, so at most one space goes from each end; an empty or
    // all-space text gives an empty string.
    const size_t first = folded.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = folded.find_last_not_of(' ');
    return folded.substr(first, last - first + 1);
}
