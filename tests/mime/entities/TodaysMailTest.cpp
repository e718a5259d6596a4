// Mail as current mail programs and phones write it: UTF-8 in header fields,
// RFC 2231 parameters, file names without a description, HTML without a text
// part, and flowed text.
#include "MimeTestSupport.h"

#include <fstream>
#include <sstream>

namespace {

// The boundary value starts with "=" and is quoted; WithPart writes its delimiters as "--=_b" to
// match.
const std::string Mixed = "Content-Type: multipart/mixed; boundary=\"=_b\"\r\n";

// A multipart/mixed body with a short text and one more part.
std::string WithPart(const std::string& partHeader, const std::string& partBody)
{
    // Only one "\r\n" is added after partHeader, so partHeader must end with its own CRLF. For
    // example, "Content-Type: x\r\n" plus "\r\n" gives the blank line that ends the part header.
    return "--=_b\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nSee attached.\r\n--=_b\r\n" +
           partHeader + "\r\n" + partBody + "\r\n--=_b--\r\n";
}

// The item produced by WithPart's first part, which every case using WithPart expects before the
// row of its second part.
const std::string TextItem = "  text us-ascii -1 0\n  | See attached.\n";

// A second instance of the MimeView suite, under its own prefix. The cases show several rules. RFC
// 2231 and encoded-word file names are decoded to UTF-8. A Content-Description takes the middle
// column in place of the file name. An empty named part is still a row. A boundary can come from
// sections. HTML is shown as text followed by its own text/html row, except when it is an
// attachment.
INSTANTIATE_TEST_SUITE_P(
    TodaysMail, MimeView,
    ::testing::Values(
        TViewCase{"Rfc2231FileName", Mixed,
                  WithPart("Content-Type: application/pdf\r\nContent-Disposition: attachment;\r\n"
                           " filename*=UTF-8''%C3%BCber%20plan.pdf\r\n",
                           "%PDF"),
                  TextItem + "  attachment application/pdf | \xC3\xBC"
                             "ber plan.pdf | "
                             "(Type is application/pdf)\n"},
        TViewCase{"Rfc2231ContinuedNameWithLanguage", Mixed,
                  WithPart("Content-Type: application/pdf;\r\n"
                           " name*0*=iso-8859-1'de'Stra%DFen;\r\n name*1=\"karte 2026.pdf\"\r\n",
                           "%PDF"),
                  TextItem + "  attachment application/pdf | Stra\xC3\x9F"
                             "enkarte 2026.pdf | "
                             "(Type is application/pdf)\n"},
        TViewCase{"PhonePictureNamedByContentType", Mixed,
                  WithPart("Content-Type: image/jpeg; name=\"IMG_0042.JPG\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n",
                           "/9j/4AAQ"),
                  TextItem + "  attachment image/jpeg | IMG_0042.JPG | image/jpeg\n"},
        TViewCase{"FileNameAsEncodedWord", Mixed,
                  WithPart("Content-Type: application/pdf\r\nContent-Disposition: attachment; "
                           "filename=\"=?UTF-8?B?UHLDvGZ1bmcucGRm?=\"\r\n",
                           "%PDF"),
                  TextItem + "  attachment application/pdf | Pr\xC3\xBC"
                             "fung.pdf | "
                             "(Type is application/pdf)\n"},
        TViewCase{
            "FileNameAsLatin1EncodedWord", Mixed,
            WithPart("Content-Type: application/pdf; name=\"=?iso-8859-1?Q?K=F6ln.pdf?=\"\r\n",
                     "%PDF"),
            TextItem + "  attachment application/pdf | K\xC3\xB6ln.pdf | "
                       "(Type is application/pdf)\n"},
        TViewCase{"DescriptionBeforeFileName", Mixed,
                  WithPart("Content-Type: application/pdf; name=a.pdf\r\n"
                           "Content-Description: =?UTF-8?Q?Men=C3=BC?=\r\n",
                           "%PDF"),
                  TextItem + "  attachment application/pdf | Men\xC3\xBC | "
                             "(Type is application/pdf)\n"},
        TViewCase{"QuotedSemicolonInFileName", Mixed,
                  WithPart("Content-Type: application/pdf\r\n"
                           "Content-Disposition: attachment; filename=\"a;b.pdf\"; size=4\r\n",
                           "%PDF"),
                  TextItem + "  attachment application/pdf | a;b.pdf | "
                             "(Type is application/pdf)\n"},
        TViewCase{"EmptyNamedInlinePart", Mixed,
                  WithPart("Content-Type: image/gif; name=\"empty.gif\"\r\n"
                           "Content-Disposition: inline; filename=\"empty.gif\"\r\n",
                           ""),
                  TextItem + "  attachment image/gif | empty.gif | (Type is image/gif)\n"},
        TViewCase{"BoundaryInSections",
                  "Content-Type: multipart/mixed; boundary*0=\"=_b\"; boundary*1=x\r\n",
                  "--=_bx\r\n\r\nin a part\r\n--=_bx--\r\n", "  text  1252 0\n  | in a part\n"},
        TViewCase{"HtmlOnly",
                  "Content-Type: text/html; charset=iso-8859-1\r\n"
                  "Content-Transfer-Encoding: quoted-printable\r\n",
                  "<html><head><style>p {color: red}</style></head><body>\r\n"
                  "<p>Gr=FC=DFe,</p><ul><li>erstens</li><li>zweitens</li></ul>\r\n"
                  "<blockquote>Zitat</blockquote><p>Mehr unter <a href=3D\"https://example.de/=\r\n"
                  "info\">der Seite</a>.</p></body></html>\r\n",
                  "  text UTF-8 -1 0\n  | Gr\xC3\xBC\xC3\x9F"
                  "e,\n  | \n  | * erstens\n"
                  "  | * zweitens\n  | \n  | > Zitat\n  | \n"
                  "  | Mehr unter der Seite <https://example.de/info>.\n"
                  "  attachment text/html |  | (Type is text/html)\n"},
        TViewCase{"AlternativeWithOnlyHtmlInBase64",
                  "Content-Type: multipart/alternative; boundary=\"=_b\"\r\n",
                  "--=_b\r\nContent-Type: text/html; charset=\"utf-8\"\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\n"
                  "PHA+SGFsbG8gV8O2cmxkPC9wPg==\r\n--=_b--\r\n",
                  "  text UTF-8 -1 0\n  | Hallo W\xC3\xB6rld\n"
                  "  attachment text/html |  | (Type is text/html)\n"},
        TViewCase{"HtmlCharsetFromMeta", "Content-Type: text/html\r\n",
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"
                  "\xF0\xD2\xC9\xD7\xC5\xD4\r\n",
                  "  text UTF-8 -1 0\n  | \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n"
                  "  attachment text/html |  | (Type is text/html)\n"},
        TViewCase{"HtmlAttachmentStaysARow", Mixed,
                  WithPart("Content-Type: text/html; name=page.html\r\n"
                           "Content-Disposition: attachment\r\n",
                           "<p>x</p>"),
                  TextItem + "  attachment text/html | page.html | (Type is text/html)\n"},
        TViewCase{
            "FlowedWithQuotes",
            "Content-Type: text/plain; charset=utf-8; format=flowed; delsp=no\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n",
            // Quoted-printable keeps the spaces of soft breaks as "=20".
            "Anna wrote:\r\n> This is one=20\r\n> paragraph.\r\n>\r\n>> Deeper=20\r\n"
            ">> st=\r\nill.\r\n\r\nMy answer, which goes=20\r\non and on.\r\n--=20\r\nBen\r\n",
            "  text utf-8 -1 0\n  | Anna wrote:\n  | > This is one paragraph.\n  | >\n"
            "  | >> Deeper still.\n  | \n  | My answer, which goes on and on.\n  | -- \n"
            "  | Ben\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TMimeTest, HtmlAsTextCanBeTurnedOff)
{
    // With this setting off, the HTML-alone case yields only the attachment row and no text item.
    SetSetting("[Settings]\r\nShow HTML as text=No\r\n");
    EXPECT_EQ(Show(Mail("Content-Type: text/html\r\n", "<p>x</p>\r\n")),
              MailHeader() + "  attachment text/html |  | (Type is text/html)\n");
}

TEST_F(TMimeTest, RawUtf8HeaderFieldsAreShownAsUtf8)
{
    // A whole message with its own header, passed to Show without Mail, so the header fields are
    // raw UTF-8 rather than encoded words.
    const std::string message = "From: J\xC3\xBCrgen Wei\xC3\x9F <jw@example.de>\r\n"
                                "To: c@d\r\nSubject: Gr\xC3\xBC\xC3\x9F"
                                "e aus K\xC3\xB6ln\r\n"
                                "Date: d\r\n\r\nHallo\r\n";
    const std::string view = Show(message);
    EXPECT_NE(view.find("header Subject: Gr\xC3\xBC\xC3\x9F"
                        "e aus K\xC3\xB6ln\n"),
              std::string::npos)
        << view;
    EXPECT_NE(view.find("header From: J\xC3\xBCrgen Wei\xC3\x9F <jw@example.de>\n"),
              std::string::npos)
        << view;
    // The sender display is the name alone, without the address in angle brackets.
    EXPECT_EQ(S(kept->SenderDisplay()), "J\xC3\xBCrgen Wei\xC3\x9F");
}

TEST_F(TMimeTest, FileNamesAreOfferedInTheProgramsCharset)
{
    // The name parameter is UTF-8 in RFC 2231 form.
    Show(Mail(Mixed,
              WithPart("Content-Type: application/pdf; name*=UTF-8''%C3%BCber.pdf\r\n", "%PDF")));
    // Two entities: the text part and the PDF part.
    ASSERT_EQ(view->Registry().size(), 2u);
    // The UTF-8 pair C3 BC comes back as the single byte FC, so the offered file name is in the
    // program's charset rather than UTF-8.
    EXPECT_EQ(S(view->Registry()[1]->GetFileName()), "\xFC"
                                                     "ber.pdf");
}

TEST_F(TMimeTest, QuotingFlowedTextQuotesItsParagraphs)
{
    // Both lines end in a space before CRLF, which makes them flowed lines that join with the
    // next.
    auto message = Message(Mail("Content-Type: text/plain; format=flowed\r\n",
                                "One long \r\nline.\r\n> Quoted \r\n> too.\r\n"));
    TCollectedContent quoted;
    // With true, flowed paragraphs are joined and each gets one more "> " level. For example, ">
    // Quoted " plus "> too." becomes "> > Quoted too.".
    message->CopyContentTo(quoted, true);
    EXPECT_EQ(S(quoted.bodyText), "> One long line.\r\n> > Quoted too.\r\n");
    // A resend keeps the sender's lines as they were.
    TCollectedContent copied;
    message->CopyContentTo(copied, false);
    EXPECT_EQ(S(copied.bodyText), "One long \r\nline.\r\n> Quoted \r\n> too.\r\n");
}

TEST_F(TMimeTest, AnEmptyPartSavesAsAnEmptyFile)
{
    Show(Mail(Mixed, WithPart("Content-Type: application/octet-stream; name=empty.bin\r\n", "")));
    ASSERT_EQ(view->Registry().size(), 2u);
    // The prompter is given a different name from the part's own "empty.bin", so the file at this
    // path can only come from the prompted answer.
    const std::string path = dir / "saved.bin";
    prompter.fileNames.push_back(path);
    // Saving succeeds for a zero-length part and still creates the file, which the good() check
    // then confirms.
    EXPECT_TRUE(view->Registry()[1]->SaveAs());
    std::ifstream saved(path, std::ios::binary);
    ASSERT_TRUE(saved.good());
    std::ostringstream content;
    content << saved.rdbuf();
    EXPECT_EQ(content.str(), "");
}

} // namespace
