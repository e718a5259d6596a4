/*
 * Checks how TSignatureCheck reads gpg status lines into the facts shown for a signature. The
 * Facts helper builds a check from the lines, asks for the facts against a sender address and
 * turns each into a std::string for comparison.
 */
#include "PgpTestSupport.h"
#include "pgp/signatures/TSignatureCheck.h"

#include <gtest/gtest.h>

namespace {

// VALIDSIG ends with the primary key's fingerprint, which the facts must show instead of the
// signing subkey's.
constexpr const char* SubkeyFingerprint = "1111222233334444555566667777888899990000";
constexpr const char* PrimaryFingerprint = "AAAABBBBCCCCDDDDEEEEFFFF0000111122223333";

std::vector<std::string> Facts(const std::vector<std::string>& statusLines, const char* sender)
{
    std::vector<std::string> facts;
    for (const String& fact : TSignatureCheck(statusLines).Facts(sender))
        facts.push_back(S(fact));
    return facts;
}

} // namespace

TEST(SignatureCheck, NamesThePrimaryKeyAndEveryDoubtOfAGoodSignature)
{
    const std::string validSig = std::string("VALIDSIG ") + SubkeyFingerprint +
                                 " 2026-12-13 1797140366 0 4 0 22 10 01 " + PrimaryFingerprint;
    const std::string signedBy = "Signed by Sam Stranger <sam@example.org>";
    const std::string fingerprint =
        "Key fingerprint: AAAA BBBB CCCC DDDD EEEE FFFF 0000 1111 2222 3333";
    const std::string notValid = "Warning: the signing key is not valid (GnuPG's validity: "
                                 "%s); nothing shows that it belongs to the person it names.";
    // Fills the %s placeholder of the validity warning with gpg's word for the validity.
    const auto invalid = [&](const char* validity) {
        std::string text = notValid;
        return text.replace(text.find("%s"), 2, validity);
    };
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
        const char* sender;
        std::vector<std::string> facts;
    };
    // TRUST_FULLY and TRUST_ULTIMATE raise no validity warning, while MARGINAL, UNDEFINED and a
    // missing TRUST line (read as unknown) do; an empty sender skips the address check. The
    // escaped line feed and carriage return in a user id each become a space. A BADSIG, an
    // EXPKEYSIG, or an ERRSIG beside a good signature leaves no facts, as does a listing with no
    // signature.
    const Case cases[] = {
        {"valid, the sender's",
         {"NEWSIG", "GOODSIG 0123 Sam Stranger <sam@example.org>", validSig, "TRUST_FULLY 0 pgp"},
         "SAM@example.org",
         {signedBy, fingerprint}},
        {"ultimately valid, another sender's",
         {"NEWSIG", "GOODSIG 0123 Sam Stranger <sam@example.org>", validSig, "TRUST_ULTIMATE"},
         "boss@example.org",
         {signedBy, fingerprint,
          "Warning: this user id does not hold the sender's address boss@example.org."}},
        {"marginal, no sender to compare",
         {"GOODSIG 0123 Sam Stranger <sam@example.org>", validSig, "TRUST_MARGINAL 0 pgp"},
         "",
         {signedBy, fingerprint, invalid("marginal")}},
        {"no validity line",
         {"GOODSIG 0123 Sam Stranger <sam@example.org>", validSig},
         "sam@example.org",
         {signedBy, fingerprint, invalid("unknown")}},
        // A user id cannot write lines of its own into the status.
        {"a line break in the user id",
         {"GOODSIG 0123 Sam%0AKey fingerprint: 0000%0D <sam@example.org>", validSig,
          "TRUST_UNDEFINED 0 pgp"},
         "sam@example.org",
         {"Signed by Sam Key fingerprint: 0000  <sam@example.org>", fingerprint,
          invalid("undefined")}},
        {"bad", {"NEWSIG", "BADSIG 0123 Sam Stranger <sam@example.org>"}, "", {}},
        {"expired key",
         {"NEWSIG", "EXPKEYSIG 0123 Sam Stranger <sam@example.org>", validSig, "TRUST_FULLY"},
         "",
         {}},
        {"one good, one unknown key",
         {"NEWSIG", "GOODSIG 0123 Sam Stranger <sam@example.org>", validSig, "TRUST_FULLY",
          "NEWSIG", "ERRSIG 4567 22 10 01 1797140366 9", "NO_PUBKEY 4567"},
         "",
         {}},
        {"no signature", {"PLAINTEXT 62 0"}, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Facts(c.lines, c.sender), c.facts) << c.what;
    // A bad signature still counts as found; plain text alone does not.
    EXPECT_FALSE(TSignatureCheck({"PLAINTEXT 62 0"}).IsFound());
    EXPECT_TRUE(TSignatureCheck({"NEWSIG", "BADSIG 0123 x"}).IsFound());
}
