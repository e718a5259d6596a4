/*
 * Checks how one message is written to a standalone file and what file name is proposed for it. A
 * multipart message is written out and then parsed again by Python's email package through popen,
 * so an independent parser confirms the header fields and the decoded parts. A message taken from
 * a From-line folder must be written without the folder's envelope line or its escape. Subjects
 * are turned into file names. ReadByPython writes its script beside the file it checks.
 */
#include "MessageTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// What Python's email package reads from the file: the fields and each
// leaf part's type and decoded content, one per line.
std::string ReadByPython(const std::string& path)
{
    // The script prints the defect count first, so any parse problem shows up as a nonzero count
    // in the compared text. It then prints four header fields and, for each non-multipart part,
    // the repr of its decoded content.
    const std::string script =
        "import email, email.policy, sys\n"
        "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
        "print('defects', len(m.defects))\n"
        "for name in ('From', 'To', 'Subject', 'Date'):\n"
        "    print(name, m[name])\n"
        "for part in m.walk():\n"
        "    if not part.is_multipart():\n"
        "        print(part.get_content_type(), repr(part.get_content()))\n";
    WriteFile(path + ".py", script);
    // PYTHONIOENCODING=utf-8 makes the decoded subject and text print as UTF-8 whatever the locale
    // is, so the expected string can hold them literally.
    const std::string command =
        "PYTHONIOENCODING=utf-8 python3 " + ShellQuoted(path + ".py") + " " + ShellQuoted(path);
    // pclose is the deleter, so the child is waited for when the pointer leaves scope. If popen
    // fails, the pointer is null, the loop never runs, and the empty output makes the comparison
    // fail.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    std::array<char, 512> buffer;
    // fgets stops at each newline or after 511 bytes, and every chunk is appended, so a longer
    // line still arrives whole.
    while (pipe && std::fgets(buffer.data(), int(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

TEST(MessageFile, TheWholeMessageReadsBackThroughPythonsEmailPackage)
{
    TTempDir dir;
    const std::string message =
        "From: Anna <anna@example.org>\r\nTo: Bob <bob@example.org>\r\n"
        "Subject: =?ISO-8859-1?Q?Caf=E9?= plans\r\nDate: Mon, 07 Dec 2026 10:00:00 +0100\r\n"
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\nSee you at the caf=E9.\r\n"
        "From the station.\r\n"
        "--b\r\nContent-Type: application/octet-stream; name=a.bin\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n--b--\r\n";
    const auto written = ReadSingle(dir, message);
    ASSERT_TRUE(written->WriteMessageFile((dir / "saved.eml").c_str()));
    const std::string file = ReadFile(dir / "saved.eml");
    // The input used CRLF, but the written file must hold bare LF line ends with no carriage
    // return left anywhere.
    EXPECT_EQ(file.find('\r'), std::string::npos);
    // rfind starting at 0 checks that the file begins with the From header, so no separator or
    // envelope line comes before it.
    EXPECT_EQ(file.rfind("From: Anna", 0), 0u);
    EXPECT_EQ(ReadByPython(dir / "saved.eml"),
              "defects 0\n"
              "From Anna <anna@example.org>\n"
              "To Bob <bob@example.org>\n"
              "Subject Café plans\n"
              "Date Mon, 07 Dec 2026 10:00:00 +0100\n"
              "text/plain 'See you at the café.\\nFrom the station.'\n"
              "application/octet-stream b'\\x00\\x01\\x02'\n");
}

TEST(MessageFile, AFolderFromLineIsNoPartOfTheFile)
{
    TTempDir dir;
    // The envelope line opens the folder and the body line carries the '>From' escape. When the
    // folder is read in From-line form, both must be gone from the written file.
    WriteFile(dir / "folder", "From anna Mon Dec  7 10:00:00 2026\r\nSubject: one\r\n\r\n"
                              ">From here\r\nbody");
    const TMessages messages = ReadFolder(dir / "folder", true);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_TRUE(messages[0]->WriteMessageFile((dir / "one.eml").c_str()));
    // The folder's body had no final newline, yet the written file ends with one.
    EXPECT_EQ(ReadFile(dir / "one.eml"), "Subject: one\n\nFrom here\nbody\n");
}

TEST(MessageFile, TheNameProposedComesFromTheSubject)
{
    TTempDir dir;
    // Each case pairs a subject with the expected name. Characters such as '/', '?', '*' and ':'
    // become '_'. Leading dots and spaces and trailing spaces are stripped. An encoded-word
    // subject is decoded first. An empty or all-dot subject falls back to message.eml.
    const struct
    {
        const char* subject;
        const char* name;
    } cases[] = {
        {"Minutes of Monday's meeting", "Minutes of Monday's meeting.eml"},
        {"Re: a/b? c*d", "Re_ a_b_ c_d.eml"},
        {"=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Gr\xFC\xDF"
                                        "e.eml"},
        {"  ..hidden  ", "hidden.eml"},
        {"", "message.eml"},
        {"...", "message.eml"},
    };
    for (const auto& c : cases) {
        const auto message =
            ReadSingle(dir, std::string("Subject: ") + c.subject + "\r\n\r\nbody\r\n");
        // The subject is streamed after a failure so the failing case can be identified.
        EXPECT_EQ(S(message->MessageFileName()), c.name) << c.subject;
    }
}

} // namespace
