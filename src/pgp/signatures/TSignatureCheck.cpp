/*
 * Reads gpg's status lines into a verdict on the signature. The constructor passes each line's
 * keyword and rest to Take, which keeps the first user id, primary fingerprint and trust keyword
 * it meets and marks any bad or unusable signature as doubtful. good is decided only after all
 * lines. Facts and HasWarning both start from good and apply the same two warnings.
 */
#include "pgp/signatures/TSignatureCheck.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/AddressName.h"
#include "core/strings/HexDigits.h"
#include "pgp/keys/TKeyRing.h"

#include <cstring>

namespace {

// Text numbers for FormatText, one for each line Facts can give.
constexpr int SignedByText = 4613;
constexpr int FingerprintText = 4614;
constexpr int OtherSenderText = 4615;
constexpr int KeyNotValidText = 4616;
constexpr unsigned PrimaryFingerprintField = 9; // of VALIDSIG, after the keyword
constexpr const char* TrustPrefix = "TRUST_";

// gpg writes the user id of a status line in UTF-8 with "%XX" for bytes
// that would break the line.
String StatusUserId(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decoding needs two characters after '%': "Ann%25" gives "Ann%", and a '%' without two
        // hex digits is kept.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            plain += char(high * 16 + low);
            i += 2;
        } else
            plain += text[i];
    }
    return TKeyRing::ShownUserId(plain);
}

// Splits at single spaces and drops empty words: "  A  B" gives "A" and "B".
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The validity as gpg names it, for the user: "undefined", "never", "marginal".
String ValidityWord(const std::string& validity)
{
    // "unknown" when no TRUST_ line was seen; only ASCII capitals are lowered.
    std::string word = Words(validity).empty() ? "unknown" : Words(validity).front();
    for (char& c : word)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word.c_str();
}

} // namespace

TSignatureCheck::TSignatureCheck(const std::vector<std::string>& statusLines)
{
    for (const std::string& line : statusLines) {
        const size_t blank = line.find(' ');
        Take(line.substr(0, blank),
             blank == std::string::npos ? std::string() : line.substr(blank + 1));
    }
    // A GOODSIG without a user id part, a missing VALIDSIG, or one doubtful keyword on any line
    // leaves good false.
    good = found && !doubtful && !userId.IsEmpty() && !fingerprint.IsEmpty();
}

void TSignatureCheck::Take(const std::string& keyword, const std::string& rest)
{
    static const char* const doubtfulKeywords[] = {"BADSIG",    "ERRSIG",    "EXPSIG",
                                                   "EXPKEYSIG", "REVKEYSIG", "NO_PUBKEY"};
    for (const char* doubtfulKeyword : doubtfulKeywords) {
        // Doubtful wins whatever its place among the lines, since good is decided after the last
        // one.
        if (keyword == doubtfulKeyword) {
            found = true;
            doubtful = true;
            return;
        }
    }
    // NEWSIG alone marks a signature found, not good.
    if (keyword == "NEWSIG") {
        found = true;
    } else if (keyword == "GOODSIG" && userId.IsEmpty()) {
        // "GOODSIG KEYID USER-ID"; the first signature's signer is named.
        found = true;
        const size_t blank = rest.find(' ');
        if (blank != std::string::npos)
            userId = StatusUserId(rest.substr(blank + 1));
    } else if (keyword == "VALIDSIG" && fingerprint.IsEmpty()) {
        // "VALIDSIG FPR DATE ... [PRIMARY-FPR]": the primary key is the one that has the user ids.
        const std::vector<std::string> words = Words(rest);
        if (!words.empty())
            fingerprint = TKeyRing::GroupedFingerprint(words.size() > PrimaryFingerprintField
                                                           ? words[PrimaryFingerprintField]
                                                           : words.front());
    } else if (keyword.rfind(TrustPrefix, 0) == 0 && validity.empty()) {
        // Only the first TRUST_ line counts: "TRUST_FULLY" with nothing after gives "FULLY ",
        // whose first word IsKeyValid checks.
        validity = keyword.substr(std::strlen(TrustPrefix)) + " " + rest;
    }
}

bool TSignatureCheck::IsKeyValid() const
{
    const std::vector<std::string> words = Words(validity);
    return !words.empty() && (words.front() == "FULLY" || words.front() == "ULTIMATE");
}

bool TSignatureCheck::HoldsAddress(const SubString& address) const
{
    String name;
    String own;
    SplitAddress(userId, name, own);
    // An empty address never matches, and both sides are trimmed before ==.
    return !address.IsEmpty() && own.Trim() == address.Trim();
}

std::vector<String> TSignatureCheck::Facts(const SubString& senderAddress) const
{
    std::vector<String> facts;
    if (!good)
        return facts;
    facts.push_back(FormatText(SignedByText, {userId}));
    facts.push_back(FormatText(FingerprintText, {fingerprint}));
    // An empty sender address skips the comparison, so only the validity can warn.
    if (!senderAddress.IsEmpty() && !HoldsAddress(senderAddress))
        facts.push_back(FormatText(OtherSenderText, {senderAddress}));
    if (!IsKeyValid())
        facts.push_back(FormatText(KeyNotValidText, {ValidityWord(validity)}));
    return facts;
}

bool TSignatureCheck::HasWarning(const SubString& senderAddress) const
{
    // True exactly when Facts would add OtherSenderText or KeyNotValidText.
    return good && ((!senderAddress.IsEmpty() && !HoldsAddress(senderAddress)) || !IsKeyValid());
}
