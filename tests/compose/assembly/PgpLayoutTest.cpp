/*
 * Tests that mail sent with the sign and encrypt flags comes out in a PGP/MIME layout that a plain
 * gpg run can verify or decrypt, and that the program can view its own output again. Each test
 * calls Send, which builds a captured outgoing message, queues a pass phrase on the watcher,
 * stores the send result in the fixture and returns the text handed to the transport. Between then
 * cuts the signed part, signature or armour out of that text. WriteTemp gives gpg files to read,
 * and View parses the text back as received mail. Boxes sums up the status boxes the watcher has
 * collected so far. The watcher also records child command lines whenever the program waits, so
 * one test can check that the pass phrase never appears on a command line.
 */
#include "ComposeTestSupport.h"

#include "compose/submission/MailSubmission.h"
#include "mime/entities/TTextViewBuilder.h"
#include "support/TGnupgHome.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The second line ends in a space, which makes ClassifyText choose Quoted-Printable, so the
// signed-part check below expects that encoding header.
constexpr const char* Body = "Signed by Vormel.\r\nA line that ends in a space \r\n";

// A recording prompter that, while the program waits for a program it
// started, notes the command line of every child process, as /proc shows it.
class TWatchingPrompter : public TRecordingPrompter
{
public:
    // Grows across every YieldToOthers call and is never cleared, so it holds every child seen
    // during the whole test.
    std::vector<std::string> commandLines;

    // Runs while the program waits on a child, so gpg is still alive and visible in /proc; if
    // /proc cannot be opened, proc is null and the loop body never runs.
    void YieldToOthers() override
    {
        DIR* proc = ::opendir("/proc");
        while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
            const std::string pid = entry->d_name;
            // Skips non-numeric entries such as "self" and any process whose parent is not this
            // test process, so only direct children are recorded.
            if (pid.find_first_not_of("0123456789") != std::string::npos ||
                ParentOf(pid) != ::getpid())
                continue;
            std::string line = ReadFile("/proc/" + pid + "/cmdline");
            // /proc cmdline separates arguments with NUL bytes; turning them into spaces gives one
            // line to search, and an empty read is dropped.
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (!line.empty())
                commandLines.push_back(line);
        }
        if (proc)
            ::closedir(proc);
    }

private:
    static pid_t ParentOf(const std::string& pid)
    {
        // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses.
        const std::string stat = ReadFile("/proc/" + pid + "/stat");
        // The last ')' is used because the name may itself hold ')': for "123 (a) b) S 77 ..." the
        // rest is " S 77 ...", giving state "S" and parent 77.
        const size_t close = stat.rfind(')');
        // -1 can never equal getpid(), so an unreadable stat file counts as not a child.
        if (close == std::string::npos)
            return -1;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t parent = -1;
        rest >> state >> parent;
        return parent;
    }
};

// Signed and encrypted mail as Send writes it, with a GnuPG home of the
// test's own whose key is the sender's and the recipient's.
class TPgpLayoutTest : public TComposeTest
{
protected:
    void SetUp() override
    {
        TComposeTest::SetUp();
        // ASSERT here ends the test before any sending if the GnuPG home could not be set up.
        ASSERT_TRUE(home.IsReady());
    }

    // Sends a message to Pat; the text handed to the transport, or "" when none.
    std::string Send(bool sign, bool encrypt, const char* passPhrase = TGnupgHome::PassPhrase,
                     const std::string& body = Body)
    {
        TCapturingMsg<TOutMsg> message("Pat Tester <pat@example.com>");
        message.subject = "PGP";
        message.sign = sign;
        message.encrypt = encrypt;
        message.SetBody(body);
        // A null pass phrase queues nothing; NothingIsSentWithoutTheRightPassPhrase uses this as
        // the cancelled case and expects no box.
        if (passPhrase)
            watcher.passPhrases.push_back(passPhrase);
        // The result is kept in the fixture because the tests assert on it after Send returns.
        result = SendMessage(message);
        // At most one submission is expected; an empty vector means nothing was handed over and
        // Send returns "".
        EXPECT_LE(message.submitted.size(), 1u);
        return message.submitted.empty() ? std::string() : message.submitted[0];
    }

    // The text between the first after and the next before.
    static std::string Between(const std::string& text, const std::string& after,
                               const std::string& before)
    {
        // Example: in "aXbcY" with after "X" and before "Y", start is 1 and end is 4, so the
        // result is "bc".
        const size_t start = text.find(after);
        // A missing marker returns a readable placeholder, so the following comparison fails and
        // shows the reason instead of throwing.
        if (start == std::string::npos)
            return "<no " + after + ">";
        const size_t end = text.find(before, start + after.size());
        // If before is absent, end is npos and substr clamps the count, which returns the rest of
        // the text.
        return text.substr(start + after.size(), end - start - after.size());
    }

    // The same name is overwritten on each call, so repeated rounds reuse one file per name.
    std::string WriteTemp(const std::string& name, const std::string& text)
    {
        WriteFile(dir / name, text);
        return dir / name;
    }

    // What viewing the sent text shows, and the boxes it brings.
    std::string View(const std::string& text)
    {
        // Viewing verifies or decrypts the text, and that is where the "PGP Status" boxes checked
        // after View come from.
        auto received = Received(text, "sent");
        received->CreateBody();
        TTextViewBuilder view;
        received->ViewInto(view, nullptr);
        return view.Text();
    }

    std::string Boxes() const
    {
        // Takes only the first line of each box, so expectations do not depend on gpg's own
        // wording after "PGP reported:"; boxes pile up until a test clears them.
        std::string text;
        for (const auto& box : watcher.boxes)
            text += box.caption + ": " + box.text.substr(0, box.text.find('\n')) + "\n";
        return text;
    }

    TGnupgHome home;
    TWatchingPrompter watcher; // installed over the fixture's prompter
    int result = 0;
};

} // namespace

// Proves the multipart/signed output is verifiable from its bytes alone: the signed part and the
// detached signature are cut out and given to gpg --verify.
TEST_F(TPgpLayoutTest, SignedMailVerifiesWithGpgAlone)
{
    const std::string sent = Send(true, false);
    ASSERT_EQ(result, SendResult::HandedOver) << Boxes();
    EXPECT_NE(sent.find("MIME-Version: 1.0\r\nContent-Type: Multipart/Signed; "
                        "Boundary=\"=_signed\"; micalg=pgp-sha"),
              std::string::npos)
        << sent;
    // The signed part as a receiver takes it: up to the line end before the delimiter.
    const std::string part = Between(sent, "--=_signed\r\n", "\r\n--=_signed\r\n");
    // rfind with position 0 is a prefix test: it returns 0 only if part starts with these headers.
    EXPECT_EQ(part.rfind("Content-Type: Text/Plain; Charset=US-ASCII\r\n"
                         "Content-Transfer-Encoding: Quoted-Printable\r\n\r\n",
                         0),
              0u)
        << part;
    const std::string signature =
        Between(sent, "Content-Type: Application/PGP-Signature\r\n\r\n", "\r\n--=_signed--");
    // gpg exits 0 only when the detached signature matches the part byte for byte.
    EXPECT_EQ(home.Gpg({"--verify", WriteTemp("sig.asc", signature), WriteTemp("part", part)}), 0);
    // A good signing run must produce no box at all.
    EXPECT_EQ(Boxes(), "");

    // Vormel checks what Vormel signed.
    EXPECT_NE(View(sent).find("| Signed by Vormel."), std::string::npos);
    // Viewing adds exactly one box, the signature-OK status.
    EXPECT_EQ(Boxes(), "PGP Status: PGP Message Signature is OK\n");
}

// Text beyond ASCII is signed as it is sent, its charset label inside the
// signed part, and encrypted as UTF-8.
TEST_F(TPgpLayoutTest, Utf8MailIsSignedAndEncryptedAsSent)
{
    // The second line ends in a space, so this text needs Quoted-Printable like Body does.
    const std::string text = "\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c\u8a9e \u20ac5\r\n"
                             "Gr\u00fc\u00dfe \r\n";
    const std::string sent = Send(true, false, TGnupgHome::PassPhrase, text);
    ASSERT_EQ(result, SendResult::HandedOver) << Boxes();
    const std::string part = Between(sent, "--=_signed\r\n", "\r\n--=_signed\r\n");
    // The expected prefix ends with the first escaped UTF-8 bytes, showing the text was signed
    // without being converted to another charset.
    EXPECT_EQ(part.rfind("Content-Type: Text/Plain; Charset=UTF-8\r\n"
                         "Content-Transfer-Encoding: Quoted-Printable\r\n\r\n"
                         "=D0=9F=D1=80",
                         0),
              0u)
        << part;
    const std::string signature =
        Between(sent, "Content-Type: Application/PGP-Signature\r\n\r\n", "\r\n--=_signed--");
    EXPECT_EQ(home.Gpg({"--verify", WriteTemp("sig.asc", signature), WriteTemp("part", part)}), 0);
    EXPECT_NE(View(sent).find("\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c\u8a9e \u20ac5"),
              std::string::npos);
    EXPECT_EQ(Boxes(), "PGP Status: PGP Message Signature is OK\n");

    // The second Send reuses the fixture; the boxes from the signed round are not cleared and are
    // not checked again.
    const std::string encrypted = Send(false, true, TGnupgHome::PassPhrase, text);
    ASSERT_EQ(result, SendResult::HandedOver) << Boxes();
    const std::string armour =
        Between(encrypted, "Application/Octet-stream\n\n", "\r\n--=_encrypted--\r\n");
    EXPECT_EQ(
        home.GpgWithPassPhrase({"-o", dir / "plain", "--decrypt", WriteTemp("armour", armour)}), 0);
    std::string plain = ReadFile(dir / "plain");
    // Carriage returns are removed so that the comparison does not depend on the line ends gpg
    // writes out.
    std::erase(plain, '\r');
    EXPECT_EQ(
        plain,
        "\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c\u8a9e \u20ac5\nGr\u00fc\u00dfe \n");
    // Viewing decrypts again, so it needs a pass phrase of its own in the queue.
    watcher.passPhrases.push_back(TGnupgHome::PassPhrase);
    EXPECT_NE(
        View(encrypted).find("\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c\u8a9e \u20ac5"),
        std::string::npos)
        << View(encrypted);
}

TEST_F(TPgpLayoutTest, EncryptedMailDecryptsWithGpgAlone)
{
    // Runs once unsigned and once signed; clearing the boxes each round keeps the expected count
    // per round.
    for (const bool sign : {false, true}) {
        watcher.boxes.clear();
        const std::string sent = Send(sign, true);
        ASSERT_EQ(result, SendResult::HandedOver) << Boxes();
        // Pins the exact bytes of the header: the MIME lines between the parts use bare LF while
        // the armour begins with CR LF.
        EXPECT_NE(sent.find("MIME-Version: 1.0\r\nContent-Type: Multipart/Encrypted; "
                            "Boundary=\"=_encrypted\";\n   Protocol=\"Application/PGP-Encrypted\""
                            "\n\n--=_encrypted\nContent-Type: Application/PGP-Encrypted\n\n"
                            "Version: 1\n\n--=_encrypted\nContent-Type: Application/Octet-stream"
                            "\n\n-----BEGIN PGP MESSAGE-----\r\n"),
                  std::string::npos)
            << sent;
        // The plain body must not appear anywhere in the encrypted output.
        EXPECT_EQ(sent.find(Body), std::string::npos);
        const std::string armour =
            Between(sent, "Application/Octet-stream\n\n", "\r\n--=_encrypted--\r\n");
        std::string status;
        // --status-fd 1 makes gpg write its machine-readable status lines to stdout, which are
        // captured in status.
        EXPECT_EQ(home.GpgWithPassPhrase({"--status-fd", "1", "-o", dir / "plain", "--decrypt",
                                          WriteTemp("armour", armour)},
                                         &status),
                  0);
        EXPECT_NE(ReadFile(dir / "plain").find("A line that ends in a space"), std::string::npos);
        // GOODSIG must appear exactly when the round signed the message.
        EXPECT_EQ(status.find("GOODSIG") != std::string::npos, sign);

        // Vormel decrypts what Vormel encrypted.
        watcher.passPhrases.push_back(TGnupgHome::PassPhrase);
        EXPECT_NE(View(sent).find("| Signed by Vormel."), std::string::npos);
        EXPECT_EQ(Boxes(), sign ? "PGP Status: PGP Message Signature is OK\n" : "");
    }
}

// For plain signing and for signing with encryption, a wrong pass phrase must stop the send with
// one box, and a cancelled prompt must stop it with none.
TEST_F(TPgpLayoutTest, NothingIsSentWithoutTheRightPassPhrase)
{
    for (const bool encrypt : {false, true}) {
        watcher.boxes.clear();
        EXPECT_EQ(Send(true, encrypt, "wrong horse"), "");
        EXPECT_EQ(result, SendResult::NotHandedOver);
        EXPECT_EQ(Boxes(), "PGP Status: PGP reported:\n");

        watcher.boxes.clear();
        EXPECT_EQ(Send(true, encrypt, nullptr), "") << "cancelled";
        EXPECT_EQ(result, SendResult::NotHandedOver);
        EXPECT_EQ(Boxes(), "");
    }
}

TEST_F(TPgpLayoutTest, MailForARecipientWithoutAKeyIsNotSent)
{
    // The cc recipient has no key in the test's GnuPG home, so encryption fails and nothing may be
    // submitted.
    TCapturingMsg<TOutMsg> message("Pat <pat@example.com>");
    message.cc = "Nobody <nobody@example.com>";
    message.encrypt = true;
    message.SetBody(Body);
    EXPECT_EQ(SendMessage(message), SendResult::NotHandedOver);
    EXPECT_TRUE(message.submitted.empty());
    EXPECT_EQ(Boxes(), "PGP Status: PGP reported:\n");
}

TEST_F(TPgpLayoutTest, ThePassPhraseIsOnNoCommandLine)
{
    // The send runs the full sign-and-encrypt path, so gpg is started and watched while the
    // program waits on it.
    Send(true, true);
    ASSERT_EQ(result, SendResult::HandedOver) << Boxes();
    bool gpgSeen = false;
    for (const std::string& line : watcher.commandLines) {
        EXPECT_EQ(line.find(TGnupgHome::PassPhrase), std::string::npos) << line;
        // Requiring one line with --passphrase-fd shows that the watcher actually saw gpg, so an
        // empty list cannot pass the check above.
        gpgSeen = gpgSeen || line.find("--passphrase-fd") != std::string::npos;
    }
    EXPECT_TRUE(gpgSeen) << "gpg was seen running";
}
