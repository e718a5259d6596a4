/*
 * Runs TPGP's sign, encrypt, decrypt, verify and key import against a real gpg and a throw-away
 * GnuPG home, checking both the files it leaves and the message boxes it shows. Each test writes
 * its inputs into a temporary directory, scripts the prompter's pass phrases and answers before
 * the call, and reads the recorded boxes afterwards. TPGP keeps what Locate found between calls,
 * so tests that change PATH, PGPPATH or the key ring behind its back call Locate again. A second
 * TGnupgHome, for a stranger, makes keys and signatures the main home does not know at first.
 */
#include "PgpTestSupport.h"
#include "core/prompter/TPrompter.h"
#include "pgp/TPGP.h"
#include "pgp/signatures/TSignatureCheck.h"
#include "support/TGnupgHome.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// CR LF line ends and a space before the second CR; the encryption test, which round-trips through
// text mode, looks only for the words rather than comparing the whole file.
constexpr const char* Body = "Meet me at noon.\r\nBring the key. \r\n";

// The PGP program over a throw-away GnuPG home, with a prompter that records
// every box and answers pass phrase questions from its script.
class TPgpTest : public ::testing::Test
{
protected:
    // Every test needs gpg and a home with a usable key, so a home that failed to build stops the
    // test before any TPGP call.
    void SetUp() override { ASSERT_TRUE(home.IsReady()); }

    // Returns the full path as a string so callers can pass its c_str() to TPGP.
    std::string Write(const std::string& name, const std::string& contents)
    {
        WriteFile(work / name, contents);
        return work / name;
    }

    // Asks for the pass phrase as a send does; the prompter answers with phrase.
    void TypePassPhrase(const char* phrase)
    {
        prompter.passPhrases.push_back(phrase);
        // The sign and encrypt calls that follow in these tests script no phrase of their own, so
        // the phrase has to be asked for here first.
        ASSERT_EQ(TPGP::AskPassPhrase(), Id::Ok);
    }

    // Fails the expectation unless exactly one box was shown; with no box it returns an empty
    // string, so the caller's comparison fails instead of reading past the list.
    std::string OnlyBox()
    {
        EXPECT_EQ(prompter.boxes.size(), 1u);
        return prompter.boxes.empty() ? std::string()
                                      : prompter.boxes[0].caption + ": " + prompter.boxes[0].text;
    }

    // A signature of file by a key the home does not know.
    std::string ForeignSignature(const std::string& file)
    {
        // The stranger's home lives only in this scope; the signature file it writes next to file
        // outlives it.
        TGnupgHome stranger("Sam Stranger <sam@example.org>");
        const std::string signature = file + ".foreign.asc";
        stranger.GpgWithPassPhrase({"--detach-sign", "--armor", "-o", signature, file});
        return signature;
    }

    TTempDir work;
    TGnupgHome home;
    // Tests push pass phrases and Id answers before a call and read the boxes, with caption, text
    // and style, after it.
    TRecordingPrompter prompter;
};

// compare clamps the length to the text, so a text shorter than prefix simply gives false.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// IsAvailable reflects the last Locate, not the live environment, so each scope sets a variable
// and locates again: a PGPPATH naming a missing directory or a PATH without gpg makes PGP
// unavailable, while an unset PGPPATH does not. While unavailable, AllKeysKnown answers false even
// for the home's own user.
TEST_F(TPgpTest, AvailableOnlyWithGpgOnThePathAndAUsablePgpPath)
{
    EXPECT_TRUE(TPGP::IsAvailable());
    {
        TScopedEnv nowhere("PGPPATH", (work / "nowhere").c_str());
        TPGP::Locate();
        EXPECT_FALSE(TPGP::IsAvailable());
        EXPECT_FALSE(TPGP::AllKeysKnown(TGnupgHome::DefaultUserId));
    }
    {
        TScopedEnv noGpg("PATH", work.Path().c_str());
        TPGP::Locate();
        EXPECT_FALSE(TPGP::IsAvailable());
    }
    {
        TScopedEnv unset("PGPPATH", nullptr);
        TPGP::Locate();
        EXPECT_TRUE(TPGP::IsAvailable()) << "GnuPG's own home serves without PGPPATH";
    }
    // The scoped variables are restored by now; locating once more leaves TPGP as the later tests
    // expect, and none of these lookups shows a box.
    TPGP::Locate();
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(TPgpTest, AGpgThatCannotStartIsReported)
{
    // An executable gpg that cannot run: Locate only needs to find it, so PGP counts as available
    // until a call tries to start it.
    std::filesystem::create_directory(work / "bin");
    Write("bin/gpg", "\x7f\x45\x4c\x46garbage");
    ::chmod((work / "bin/gpg").c_str(), 0755);
    TScopedEnv path("PATH", (work / "bin").c_str());
    TPGP::Locate();
    ASSERT_TRUE(TPGP::IsAvailable());
    EXPECT_FALSE(
        TPGP::VerifySignature(Write("data", Body).c_str(), Write("data.asc", "x").c_str()));
    // The launch failure becomes one box naming decryption, even though the call was a
    // verification.
    EXPECT_EQ(OnlyBox(), "PGP Error: Unable to launch PGP for decryption.\n"
                         "Out of memory or executable file is corrupt.");
    // Locates again after PATH is restored so that the broken gpg is not used by later tests.
    TPGP::Locate();
}

TEST_F(TPgpTest, KeysAreKnownByAddressOrElseByName)
{
    struct
    {
        const char* recipients;
        bool known;
    } cases[] = {
        {"pat@example.com", true},
        {"Somebody Else <pat@example.com>", true},
        {"Pat Tester <pat@other.example>", true},
        {"pat@example.com (Pat)", true},
        {"pat@example.com, Pat <new@example.com>", true},
        {"at@example.com", false},
        {"Pa <at@example.com>", false},
        {"pat@example.com, nobody@example.com", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPGP::AllKeysKnown(c.recipients), c.known) << c.recipients;
    EXPECT_TRUE(prompter.boxes.empty());
}

// Signing is offered by default only to a user who can sign: a public key
// of someone else's does not count.
TEST_F(TPgpTest, ASecretKeyIsFoundForItsOwnAddressOnly)
{
    // Sam's public key is exported from a separate home and imported straight through gpg, so
    // Locate runs again before TPGP is asked.
    const std::string key = work / "sam.asc";
    {
        TGnupgHome stranger("Sam Stranger <sam@example.org>");
        ASSERT_EQ(stranger.Gpg({"--export", "--armor", "-o", key, "sam@example.org"}), 0);
    }
    ASSERT_EQ(home.Gpg({"--import", key}), 0);
    TPGP::Locate();
    EXPECT_TRUE(TPGP::AllKeysKnown("sam@example.org"));
    // Only Pat's address has a secret key here; Sam's imported public key, a fragment of Pat's
    // address and an empty address all give false.
    EXPECT_TRUE(TPGP::HasSecretKey("pat@example.com"));
    EXPECT_FALSE(TPGP::HasSecretKey("sam@example.org"));
    EXPECT_FALSE(TPGP::HasSecretKey("at@example.com"));
    EXPECT_FALSE(TPGP::HasSecretKey(""));
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(TPgpTest, ADetachedSignatureVerifiesWithGpgAloneWhateverTheLineEnds)
{
    // The part mixes a CR LF header with LF lines, as a part may be before it travels.
    const std::string data = Write("part.txt", "Content-Type: text/plain\r\n\r\nqp line=\nend\n");
    TypePassPhrase(TGnupgHome::PassPhrase);
    String micalg;
    // SignFile writes an armoured detached signature next to the data, part.txt giving part.asc,
    // and fills micalg with a value beginning "pgp-sha".
    ASSERT_TRUE(TPGP::SignFile(data.c_str(), micalg));
    EXPECT_TRUE(StartsWith(S(micalg), "pgp-sha")) << S(micalg);
    const std::string signature = work / "part.asc";
    EXPECT_TRUE(StartsWith(ReadFile(signature), "-----BEGIN PGP SIGNATURE-----"));
    EXPECT_EQ(home.Gpg({"--verify", signature, data}), 0);
    // As it travels: every line with CR LF.
    const std::string sent =
        Write("sent.txt", "Content-Type: text/plain\r\n\r\nqp line=\r\nend\r\n");
    // The same signature verifies both the mixed file and its CR LF copy, so it does not depend on
    // the line ends.
    EXPECT_EQ(home.Gpg({"--verify", signature, sent}), 0);
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(TPgpTest, AWrongPassPhraseIsReportedInGpgsWordsAndSignsNothing)
{
    const std::string data = Write("part.txt", Body);
    // The wrong phrase is accepted at ask time; only gpg's signing run rejects it.
    TypePassPhrase("wrong horse");
    String micalg;
    EXPECT_FALSE(TPGP::SignFile(data.c_str(), micalg));
    // A failed signing leaves no signature file behind, and its one box quotes gpg's own output
    // under an error icon.
    EXPECT_FALSE(std::filesystem::exists(work / "part.asc"));
    const std::string box = OnlyBox();
    EXPECT_TRUE(StartsWith(box, "PGP Status: PGP reported:\n")) << box;
    EXPECT_NE(box.find("gpg: "), std::string::npos) << box;
    EXPECT_EQ(prompter.boxes[0].style & Mb::IconMask, Mb::IconError);
}

TEST_F(TPgpTest, SignatureFilesSitNextToTheirData)
{
    // The extension of the last path part is replaced by .asc, or .asc is added when there is
    // none; a dot in a directory name is not taken as an extension.
    EXPECT_EQ(S(TPGP::SignatureFileOf("/t/MAIL1234.tmp")), "/t/MAIL1234.asc");
    EXPECT_EQ(S(TPGP::SignatureFileOf("/t/MAIL1234")), "/t/MAIL1234.asc");
    EXPECT_EQ(S(TPGP::SignatureFileOf("/t.d/MAIL")), "/t.d/MAIL.asc");
}

TEST_F(TPgpTest, EncryptionReplacesTheFileByArmourThatGpgDecryptsAlone)
{
    // Each pass rewrites the body because EncryptFile replaces it with armour, and asks the pass
    // phrase again because the armour is signed too, as the GOODSIG status shows.
    for (const TPgpData data : {TPgpData::AsciiText, TPgpData::AnsiText, TPgpData::Binary}) {
        const std::string file = Write("body", Body);
        TypePassPhrase(TGnupgHome::PassPhrase);
        // The recipient list ends in an empty entry, which ends the list without failing it.
        ASSERT_TRUE(TPGP::EncryptFile(data, file.c_str(), "Pat <pat@example.com>, ", true, true));
        EXPECT_TRUE(StartsWith(ReadFile(file), "-----BEGIN PGP MESSAGE-----"));
        std::string status;
        EXPECT_EQ(home.GpgWithPassPhrase(
                      {"--status-fd", "1", "-o", work / "plain", "--decrypt", file}, &status),
                  0);
        EXPECT_NE(status.find("GOODSIG"), std::string::npos);
        const std::string plain = ReadFile(work / "plain");
        // Text mode gives the receiver's line ends; the words stay.
        EXPECT_NE(plain.find("Bring the key."), std::string::npos) << plain;
    }
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(TPgpTest, EncryptingForAnUnknownRecipientFailsAndKeepsTheFile)
{
    const std::string file = Write("body", Body);
    // The failure leaves the plain body in place and shows gpg's report in one box.
    EXPECT_FALSE(
        TPGP::EncryptFile(TPgpData::AsciiText, file.c_str(), "nobody@example.com", false, true));
    EXPECT_EQ(ReadFile(file), Body);
    EXPECT_TRUE(StartsWith(OnlyBox(), "PGP Status: PGP reported:\n"));
}

TEST_F(TPgpTest, DecryptionWantsTheRightPassPhrase)
{
    const std::string armour = work / "armour";
    Write("plain", Body);
    ASSERT_EQ(
        home.Gpg({"--armor", "-r", "pat@example.com", "-o", armour, "--encrypt", work / "plain"}),
        0);
    const std::string encrypted = ReadFile(armour);
    const std::string input = work / "in";
    const std::string output = work / "out";

    Write("in", encrypted);
    // No pass phrase is scripted, so the question ends in Cancelled and the input is left as it
    // was.
    EXPECT_EQ(TPGP::DecryptFile(input.c_str(), output.c_str(), true), PgpResult::Cancelled);
    EXPECT_EQ(ReadFile(input), encrypted);

    prompter.passPhrases.push_back("wrong horse");
    // With a wrong phrase the result is Failed and gpg's report is shown.
    EXPECT_EQ(TPGP::DecryptFile(input.c_str(), output.c_str(), true), PgpResult::Failed);
    EXPECT_EQ(ReadFile(output), encrypted) << "the block itself takes the output's place";
    EXPECT_TRUE(StartsWith(OnlyBox(), "PGP Status: PGP reported:\n"));

    Write("in", encrypted);
    prompter.passPhrases.push_back(TGnupgHome::PassPhrase);
    // The right phrase gives Done and the plain body, and removes the input; no box is added, so
    // the count still holds only the earlier failure's box.
    EXPECT_EQ(TPGP::DecryptFile(input.c_str(), output.c_str(), true), PgpResult::Done);
    EXPECT_EQ(ReadFile(output), Body);
    EXPECT_FALSE(std::filesystem::exists(input));
    EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST_F(TPgpTest, OnlyAGoodSignatureIsReportedOk)
{
    const std::string data = Write("data", Body);
    const std::string signature = work / "data.asc";
    // Pat's own signature of data, made by gpg directly.
    ASSERT_EQ(home.GpgWithPassPhrase({"--detach-sign", "--armor", "-o", signature, data}), 0);
    const std::string foreign = ForeignSignature(data);

    EXPECT_TRUE(TPGP::VerifySignature(data.c_str(), signature.c_str()));
    // A good signature shows the signer's user id and the key fingerprint under an information
    // icon.
    EXPECT_EQ(OnlyBox(), "PGP Status: PGP Message Signature is OK\nSigned by " +
                             std::string(TGnupgHome::DefaultUserId) +
                             "\nKey fingerprint: " + home.Fingerprint("pat@example.com"));
    EXPECT_EQ(prompter.boxes[0].style & Mb::IconMask, Mb::IconInformation);

    // The tampered run rewrites data first, so the unknown-key run checks the foreign signature
    // over changed data; both runs end in false with gpg's report as the only box.
    for (const std::string& bad : {std::string("tampered"), std::string("unknown key")}) {
        prompter.boxes.clear();
        if (bad == "tampered")
            Write("data", "Meet me at one.\r\n");
        EXPECT_FALSE(
            TPGP::VerifySignature(data.c_str(), (bad == "tampered" ? signature : foreign).c_str()))
            << bad;
        const std::string box = OnlyBox();
        EXPECT_TRUE(StartsWith(box, "PGP Status: PGP reported:\n")) << bad << ": " << box;
    }
}

// With a sender given, VerifySignature adds one warning when the signing user id lacks the
// sender's address and one when gpg gives the key no validity; any warning turns the icon to a
// warning, yet the call and check.IsGood stay true.
TEST_F(TPgpTest, AGoodSignatureNamesItsSignerAndDoubtsAboutIt)
{
    const std::string data = Write("data", Body);
    const std::string own = work / "own.asc";
    ASSERT_EQ(home.GpgWithPassPhrase({"--detach-sign", "--armor", "-o", own, data}), 0);
    // A stranger's key, added to the ring but certified by no one.
    std::string strangerKey;
    const std::string foreign = work / "foreign.asc";
    std::string strangerFingerprint;
    {
        TGnupgHome stranger("Sam Stranger <sam@example.org>");
        stranger.GpgWithPassPhrase({"--detach-sign", "--armor", "-o", foreign, data});
        stranger.Gpg({"--armor", "--export", "sam@example.org"}, &strangerKey);
        strangerFingerprint = stranger.Fingerprint("sam@example.org");
    }
    // Imported but certified by no one, Sam's key has the validity undefined in this home.
    ASSERT_EQ(home.Gpg({"--import", Write("sam.asc", strangerKey)}), 0);
    const std::string pat = "Signed by Pat Tester <pat@example.com>\nKey fingerprint: " +
                            home.Fingerprint("pat@example.com");
    const std::string sam =
        "Signed by Sam Stranger <sam@example.org>\nKey fingerprint: " + strangerFingerprint;
    const std::string otherSender =
        "\nWarning: this user id does not hold the sender's address boss@example.org.";
    const std::string notValid = "\nWarning: the signing key is not valid (GnuPG's validity: "
                                 "undefined); nothing shows that it belongs to the person it "
                                 "names.";
    struct Case
    {
        const char* what;
        std::string signature;
        const char* sender;
        std::string facts;
        unsigned icon;
    };
    const Case cases[] = {
        {"the sender's own valid key", own, "PAT@example.com", pat, Mb::IconInformation},
        {"another signer than the sender", own, "boss@example.org", pat + otherSender,
         Mb::IconWarning},
        {"a key without validity", foreign, "sam@example.org", sam + notValid, Mb::IconWarning},
        {"both", foreign, "boss@example.org", sam + otherSender + notValid, Mb::IconWarning},
    };
    for (const Case& c : cases) {
        prompter.boxes.clear();
        TSignatureCheck check;
        EXPECT_TRUE(TPGP::VerifySignature(data.c_str(), c.signature.c_str(), c.sender, &check))
            << c.what;
        EXPECT_EQ(OnlyBox(), "PGP Status: PGP Message Signature is OK\n" + c.facts) << c.what;
        EXPECT_EQ(prompter.boxes[0].style & Mb::IconMask, c.icon) << c.what;
        EXPECT_TRUE(check.IsGood()) << c.what;
    }
}

TEST_F(TPgpTest, ClearSignedTextIsCheckedAndSignedMessagesReportTheirSignature)
{
    const std::string plain = Write("plain", Body);
    const std::string clear = work / "clear";
    ASSERT_EQ(home.GpgWithPassPhrase({"--clearsign", "-o", clear, plain}), 0);
    const std::string output = work / "out";
    // Clear-signed input needs no pass phrase; it gives Done, the signed text, and a box reporting
    // the signature.
    EXPECT_EQ(TPGP::DecryptFile(clear.c_str(), output.c_str(), false), PgpResult::Done);
    EXPECT_NE(ReadFile(output).find("Meet me at noon."), std::string::npos);
    EXPECT_TRUE(StartsWith(OnlyBox(), "PGP Status: PGP Message Signature is OK\nSigned by "));

    prompter.boxes.clear();
    const std::string both = work / "both";
    ASSERT_EQ(home.GpgWithPassPhrase(
                  {"--armor", "--sign", "--encrypt", "-r", "pat@example.com", "-o", both, plain}),
              0);
    prompter.passPhrases.push_back(TGnupgHome::PassPhrase);
    // Signed and encrypted input gives the exact body back and reports the signature in its only
    // box.
    EXPECT_EQ(TPGP::DecryptFile(both.c_str(), output.c_str(), true), PgpResult::Done);
    EXPECT_EQ(ReadFile(output), Body);
    EXPECT_TRUE(StartsWith(OnlyBox(), "PGP Status: PGP Message Signature is OK\nSigned by "));
}

TEST_F(TPgpTest, AKeyBlockIsAddedToTheKeyRing)
{
    std::string keys;
    std::string fingerprint;
    {
        TGnupgHome stranger("Sam Stranger <sam@example.org>");
        stranger.Gpg({"--armor", "--export", "sam@example.org"}, &keys);
        fingerprint = stranger.Fingerprint("sam@example.org");
    }
    ASSERT_TRUE(StartsWith(keys, "-----BEGIN PGP PUBLIC KEY BLOCK-----"));
    EXPECT_FALSE(TPGP::AllKeysKnown("sam@example.org"));
    // Asked first, with the keys named; refused, nothing is added.
    prompter.answers.push_back(Id::No);
    const std::string file = Write("keys", keys);
    EXPECT_FALSE(TPGP::ProcessFile(file.c_str()));
    // The key file is removed even when the keys are refused.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(TPGP::AllKeysKnown("sam@example.org"));
    // The question lists each user id with its fingerprint below it, indented four spaces, and
    // offers Yes and No buttons.
    EXPECT_EQ(OnlyBox(), "PGP Status: Add these keys to your PGP key ring?\n\n"
                         "Sam Stranger <sam@example.org>\n    " +
                             fingerprint);
    EXPECT_EQ(prompter.boxes[0].style & Mb::ButtonMask, Mb::YesNo);

    prompter.boxes.clear();
    prompter.answers.push_back(Id::Yes);
    EXPECT_TRUE(TPGP::ProcessFile(Write("keys", keys).c_str()));
    EXPECT_TRUE(TPGP::AllKeysKnown("Sam <sam@example.org>"));
    // Accepting shows no second box after the question.
    EXPECT_EQ(prompter.boxes.size(), 1u);
    prompter.boxes.clear();

    // A block gpg cannot read fails with its report, and since only one box appears, no question
    // is asked.
    EXPECT_FALSE(TPGP::ProcessFile(Write("junk", "-----BEGIN PGP PUBLIC KEY BLOCK-----\r\n\r\n"
                                                 "junk\r\n-----END PGP PUBLIC KEY BLOCK-----\r\n")
                                       .c_str()));
    EXPECT_TRUE(StartsWith(OnlyBox(), "PGP Status: PGP reported:\n"));
}
