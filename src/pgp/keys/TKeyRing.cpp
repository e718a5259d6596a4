/*
 * Parses gpg's colon key listing line by line. A "pub" record opens a key, the first "fpr" after
 * it gives that key's fingerprint, and each "uid" record goes both to the flat user id list and to
 * the newest key. FindUserId searches the flat list, and the static helpers also serve signature
 * checks.
 */
#include "pgp/keys/TKeyRing.h"

#include "core/strings/Ansi.h"
#include "core/strings/HexDigits.h"

namespace {

// Zero-based index of the user id in "uid" records and of the fingerprint in "fpr" records.
constexpr size_t UserIdField = 9;
constexpr size_t FingerprintGroup = 4;

// A field of a colon listing: gpg writes its own colons, backslashes and
// control characters as "\xHH".
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape needs four characters: "a\x3ab" gives "a:b", while a backslash without two hex
        // digits after "x" is kept as it is.
        const bool escape = field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x';
        const int high = escape ? HexDigitValue(field[i + 2]) : -1;
        const int low = high >= 0 ? HexDigitValue(field[i + 3]) : -1;
        if (low >= 0) {
            text += char(high * 16 + low);
            i += 3;
        } else
            text += field[i];
    }
    return text;
}

// Always returns at least one field, so fields[0] is safe: "a::b" gives "a", "" and "b".
std::vector<std::string> FieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = line.find(':', start);
        fields.push_back(line.substr(start, colon - start));
        if (colon == std::string::npos)
            return fields;
        start = colon + 1;
    }
}

} // namespace

TKeyRing::TKeyRing(const std::string& listing)
{
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::vector<std::string> fields = FieldsOf(listing.substr(start, end - start));
        if (fields[0] == "pub") {
            keys.emplace_back();
        } else if (fields.size() > UserIdField && fields[0] == "fpr" && !keys.empty() &&
                   keys.back().fingerprint.IsEmpty()) {
            // The first "fpr" after "pub" is the primary key's; subkeys follow.
            keys.back().fingerprint = GroupedFingerprint(fields[UserIdField]);
        } else if (fields.size() > UserIdField && fields[0] == "uid") {
            // A uid before any "pub" still counts for FindUserId, though it belongs to no key.
            userIds.push_back(ShownUserId(Unescaped(fields[UserIdField])));
            if (!keys.empty())
                keys.back().userIds.push_back(userIds.back());
        }
        start = end + 1;
    }
}

bool TKeyRing::FindUserId(const SubString& text) const
{
    for (const String& userId : userIds) {
        if (MatchesUserId(userId, text))
            return true;
    }
    return false;
}

bool TKeyRing::MatchesUserId(const SubString& userId, const SubString& text)
{
    if (text.IsEmpty())
        return false;
    // Each occurrence is tried, starting one past the last: in "Ann <ann@x>", text "Ann" matches,
    // while "ann@x" fails because '<' comes before it.
    for (int at = userId.Find(text); at >= 0; at = userId.Find(text, unsigned(at) + 1)) {
        const unsigned end = unsigned(at) + text.Length();
        if ((at == 0 || userId[unsigned(at) - 1] == ' ') &&
            (end == userId.Length() || userId[end] == ' '))
            return true;
    }
    return false;
}

String TKeyRing::GroupedFingerprint(const std::string& hex)
{
    String text;
    // Example: "ABCDEF0123" becomes "ABCD EF01 23"; the last group may be shorter.
    for (size_t i = 0; i < hex.size(); i += FingerprintGroup) {
        if (i > 0)
            text += " ";
        text += hex.substr(i, FingerprintGroup).c_str();
    }
    return text;
}

String TKeyRing::ShownUserId(const std::string& utf8)
{
    std::string text = utf8;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // A UTF-8 C1 control (0xC2 then 0x80 to 0x9F) becomes one space; since the text shrinks by
        // one byte, i then moves on to the byte after it.
        if (c1)
            text.replace(i, 2, " ");
        else if (c < 0x20 || c == 0x7F)
            text[i] = ' ';
    }
    return Utf8ToAnsi(SubString(text.data(), unsigned(text.size())));
}
