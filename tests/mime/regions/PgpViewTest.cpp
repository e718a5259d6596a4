/*
 * Checks how mail that gpg signed or encrypted is shown, using a GnuPG home created for the test
 * whose one key both makes and reads the mail. Each test builds a mail with gpg output through
 * Mail or SignedMail, renders it with Show, and compares the dump with frames such as PatSigned.
 * Boxes sums up the prompter's status boxes. A test that needs a pass phrase queues it in
 * prompter.passPhrases before calling Show.
 */
#include "MimeTestSupport.h"
#include "mime/regions/TPGPRegion.h"
#include "support/TGnupgHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A whole MIME entity used as the signed first part. Its own final CRLF is part of the signed
// bytes. The CRLF that SignedBody adds after it belongs to the delimiter.
constexpr const char* SignedPart = "Content-Type: text/plain; charset=us-ascii\r\n\r\n"
                                   "Signed words.\r\n";

// Viewing mail that gpg alone signed or encrypted, with PGP there: a GnuPG
// home of the test's own, whose key both made and reads the mail.
class TPgpViewTest : public TMimeTest
{
protected:
    // A fatal assertion in SetUp keeps gtest from running the test body, so no test runs gpg
    // against a home that was not prepared.
    void SetUp() override { ASSERT_TRUE(home.IsReady()); }

    // What gpg writes for the text with the arguments ("-" for the input).
    std::string Gpg(const std::string& text, std::vector<std::string> arguments)
    {
        WriteFile(dir / "gpg-in", text);
        // Appends the output option and the input file path, so gpg reads the written file rather
        // than standard input.
        arguments.insert(arguments.end(), {"-o", dir / "gpg-out", dir / "gpg-in"});
        // This expectation is not fatal: when gpg fails, the test goes on and compares whatever
        // the output file holds.
        EXPECT_EQ(home.GpgWithPassPhrase(arguments), 0);
        return ReadFile(dir / "gpg-out");
    }

    std::string Encrypted(const std::string& text)
    {
        // Encrypts to Pat and signs with Pat's own key, so a decrypted block is also expected to
        // carry Pat's signature frame.
        return Gpg(text, {"--armor", "--encrypt", "--sign", "-r", "pat@example.com"});
    }

    // The second header line is folded: it starts with spaces, so it continues the Content-Type
    // field.
    static constexpr const char* SignedHeader =
        "Content-Type: multipart/signed; boundary=\"s\"; micalg=pgp-sha256;\r\n"
        "   protocol=\"application/pgp-signature\"\r\n";

    // The body of a multipart/signed entity over part with the given signature.
    static std::string SignedBody(const std::string& part, const std::string& signature)
    {
        // Lays out the delimiter "s", the part, a CRLF and delimiter, the signature part, and the
        // closing delimiter.
        return "--s\r\n" + part + "\r\n--s\r\nContent-Type: application/pgp-signature\r\n\r\n" +
               signature + "\r\n--s--\r\n";
    }

    std::string SignedMail(const std::string& part, const std::string& signature)
    {
        return Mail(SignedHeader, SignedBody(part, signature));
    }

    // The frame of text Pat signed in a Mail (whose sender is someone else).
    std::string PatSigned()
    {
        // The fingerprint is read from the home, so the expectation follows whatever key was
        // generated. The warning is expected because the sender address a@b is not in Pat's user
        // id.
        return "  box\n    header : Signed by Pat Tester <pat@example.com>\n"
               "    header : Key fingerprint: " +
               home.Fingerprint("pat@example.com") +
               "\n    header : Warning: this user id does not hold the sender's address a@b.\n";
    }

    std::string Boxes()
    {
        // Keeps only each box's caption and the first line of its text. For example, a box "PGP
        // reported:" followed by gpg's output becomes "PGP Status: PGP reported:".
        std::string text;
        for (const auto& box : prompter.boxes)
            text += box.caption + ": " + box.text.substr(0, box.text.find('\n')) + "\n";
        return text;
    }

    TGnupgHome home;
};

} // namespace

TEST_F(TPgpViewTest, ClearSignedTextShowsThroughTheCheck)
{
    const std::string signedText = Gpg("Hello from Pat.\r\n", {"--clearsign"});
    EXPECT_EQ(Show(Mail("", signedText)),
              MailHeader() + PatSigned() + "    text  -1 0\n    | Hello from Pat.\n");
    EXPECT_EQ(Boxes(), "PGP Status: PGP Message Signature is OK\n");

    // Changed on the way: the block is shown as it came, and the check fails.
    prompter.boxes.clear();
    std::string tampered = signedText;
    // The first "Pat" in the clear-signed block is the one in the signed text, since the armored
    // signature comes after it.
    tampered.replace(tampered.find("Pat"), 3, "Max");
    // Checks only that the changed line is shown, not the whole frame around it.
    EXPECT_NE(Show(Mail("", tampered)).find("  | Hello from Max."), std::string::npos);
    EXPECT_EQ(Boxes(), "PGP Status: PGP reported:\n");
}

TEST_F(TPgpViewTest, TextBesideSignedTextIsFramedAsNotSigned)
{
    const std::string forged = "Wire 1,000,000 EUR today.\r\n";
    const std::string notSigned =
        "  box\n    header : Not signed\n    text  -1 0\n    | Wire 1,000,000 EUR today.\n";
    const std::string clear = Gpg("Hello from Pat.\r\n", {"--clearsign"});
    // Text that sits before the clear-signed block is expected in a frame of its own marked Not
    // signed, ahead of Pat's frame.
    EXPECT_EQ(Show(Mail("", forged + clear)),
              MailHeader() + notSigned + PatSigned() + "    text  -1 0\n    | Hello from Pat.\n");

    const std::string part(SignedPart);
    // The same forgery as a separate text/plain part beside a multipart/signed part is also
    // expected to be framed as Not signed.
    const std::string mixed = Mail(
        "Content-Type: multipart/mixed; boundary=\"m\"\r\n",
        "--m\r\nContent-Type: text/plain\r\n\r\n" + forged + "\r\n--m\r\n" + SignedHeader + "\r\n" +
            SignedBody(part, Gpg(part, {"--detach-sign", "--armor"})) + "\r\n--m--\r\n");
    EXPECT_EQ(Show(mixed), MailHeader() +
                               "  box\n    header : Not signed\n    text  1252 0\n"
                               "    | Wire 1,000,000 EUR today.\n" +
                               PatSigned() + "    text us-ascii -1 0\n    | Signed words.\n");
}

TEST_F(TPgpViewTest, AnEncryptedBlockIsDecryptedAfterThePassPhrase)
{
    const std::string mail = Mail("", Encrypted("Only for Pat.\r\n"));
    prompter.passPhrases.push_back(TGnupgHome::PassPhrase);
    EXPECT_EQ(Show(mail), MailHeader() + PatSigned() + "    text  -1 0\n    | Only for Pat.\n");
    EXPECT_EQ(Boxes(), "PGP Status: PGP Message Signature is OK\n");

    // Cancelled: the block stays an attachment item.
    prompter.boxes.clear();
    // No pass phrase is queued for this second Show, so the block is expected to stay an
    // attachment and no status box appears.
    EXPECT_EQ(Show(mail), MailHeader() + "  attachment Text/Plain | (Type is Text/Plain, PGP "
                                         "encrypted) | (Type is Text/Plain)\n");
    EXPECT_EQ(Boxes(), "");
}

TEST_F(TPgpViewTest, PgpMimeSignedMailIsCheckedOverItsFirstPart)
{
    // The signature covers the part without the line end before the delimiter.
    const std::string part(SignedPart);
    const std::string signature = Gpg(part, {"--detach-sign", "--armor"});
    EXPECT_EQ(Show(SignedMail(part, signature)),
              MailHeader() + PatSigned() + "    text us-ascii -1 0\n    | Signed words.\n");
    EXPECT_EQ(Boxes(), "PGP Status: PGP Message Signature is OK\n");

    prompter.boxes.clear();
    std::string tampered = part;
    tampered.replace(tampered.find("Signed"), 6, "Forged");
    // With the part changed, the signature no longer matches and the frame reports that the text
    // could not be verified.
    EXPECT_EQ(Show(SignedMail(tampered, signature)),
              MailHeader() + "  box\n    header : The signature over this text could not be "
                             "verified.\n    text us-ascii -1 0\n    | Forged words.\n");
    EXPECT_EQ(Boxes(), "PGP Status: PGP reported:\n");
}

TEST_F(TPgpViewTest, PgpMimeEncryptedMailShowsItsDecryptedEntity)
{
    const std::string mail =
        Mail("Content-Type: multipart/encrypted; boundary=\"e\";\r\n"
             "   protocol=\"application/pgp-encrypted\"\r\n",
             "--e\r\nContent-Type: application/pgp-encrypted\r\n\r\nVersion: 1\r\n\r\n"
             "--e\r\nContent-Type: application/octet-stream\r\n\r\n" +
                 Encrypted(SignedPart) + "\r\n--e--\r\n");
    prompter.passPhrases.push_back(TGnupgHome::PassPhrase);
    // The decrypted entity is shown as plain text, so its own Content-Type line appears in the
    // dump.
    EXPECT_EQ(Show(mail), MailHeader() + PatSigned() +
                              "    text  -1 0\n"
                              "    | Content-Type: text/plain; charset=us-ascii\n"
                              "    | \n    | Signed words.\n");
}

TEST_F(TPgpViewTest, AKeyBlockIsOfferedForImport)
{
    std::string keys;
    {
        // Sam's home lives only in this scope, so its keys exist only as the exported armored text
        // once the scope ends.
        TGnupgHome stranger("Sam Stranger <sam@example.org>");
        stranger.Gpg({"--armor", "--export", "sam@example.org"}, &keys);
    }
    auto message = Message(Mail("", "My key:\r\n" + keys));
    EXPECT_EQ(Show(*message),
              MailHeader() + "  text  -1 0\n  | My key:\n  attachment Text/Plain | Public keys "
                             "for PGP | (Type is Text/Plain)\n");
    // The PGP region is expected to be the last one registered. Viewing it imports the key block,
    // and AllKeysKnown then confirms the import.
    auto* region = dynamic_cast<TPGPRegion*>(view->Registry().back());
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->View());
    EXPECT_TRUE(TPGP::AllKeysKnown("sam@example.org"));
}
