/*
 * Renders sample mails through the MIME view and compares the listed view items with what each
 * case expects. Each parameterized MimeView case gives a header, a body and the expected item
 * lines. The one test body wraps them with Mail, renders them with Show and puts the shared
 * MailHeader rows in front of the expected lines. The fixture tests after the cases check the
 * boundary of a multipart set, a configured external viewer, the pending error left by an unknown
 * encryption protocol, and how many view items each multipart subtype yields from the same parts.
 */
#include "MimeTestSupport.h"

#include "core/diagnostics/PendingError.h"
#include "mime/entities/TMultiPartSet.h"
#include "mime/regions/TRegionSet.h"

namespace {

// Base64 body of the image/gif part in the mixed case below; that case expects it to show as a
// "picture" item rather than an attachment row.
constexpr const char* Gif1x1 = "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// Every case's expected text starts with the shared MailHeader rows, so a case lists only the
// items its own body adds.
TEST_P(MimeView, ShowsTheItems)
{
    const TViewCase& c = GetParam();
    EXPECT_EQ(Show(Mail(c.header, c.body)), MailHeader() + c.items);
}

// The boundary is quoted here, and the delimiter lines in the bodies use it as "--b1" and
// "--b1--".
const std::string MixedHeader = "Content-Type: multipart/mixed; boundary=\"b1\"\r\n";

// The last argument names each instance after its name field, so a failure reports the case by
// name. Taken together, the cases show several rules. A bare type "Text" counts as text plain, and
// a delimiter line matches without regard to case or trailing blanks. A multipart type without a
// boundary yields no items, and alternative shows only one of its parts. A "begin" line with a
// four-digit mode stays ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MimeView,
    ::testing::Values(
        TViewCase{"PlainText", "", "Hello\r\nworld\r\n", "  text  -1 0\n  | Hello\n  | world\n"},
        TViewCase{"JustTextIsTextPlain", "Content-Type: Text; charset=iso-8859-1\r\n",
                  "caf\xE9\r\n", "  text iso-8859-1 1252 0\n  | caf\xC3\xA9\n"},
        TViewCase{"QuotedPrintable",
                  "Content-Type: text/plain; charset=ISO-8859-1\r\n"
                  "Content-Transfer-Encoding: quoted-printable\r\n",
                  "=A1Hola!=20\r\nsoft=\r\nbreak =3D x\r\n",
                  "  text ISO-8859-1 1252 1\n  | \xC2\xA1Hola! \n  | softbreak = x\n"},
        TViewCase{"Latin2", "Content-Type: text/plain; charset=iso-8859-2\r\n", "\xB3\xF3\r\n",
                  "  text iso-8859-2 1250 0\n  | \xC5\x82\xC3\xB3\n"},
        TViewCase{"DosCodePage", "X-Charset: CP850\r\n", "caf\x82 +\xDA\r\n",
                  "  text  850 0\n  | caf\xC3\xA9 ++\n"},
        TViewCase{"BlankBodyHasNoItems", "", "\r\n\r\n", ""},
        TViewCase{"MixedWithPictureAndAttachment", MixedHeader,
                  "preamble\r\n--b1\r\n\r\nSee the picture.\r\n"
                  "--b1\r\nContent-Type: image/gif\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                      std::string(Gif1x1) +
                      "\r\n--b1\r\nContent-Type: text/plain\r\n"
                      "Content-Disposition: attachment; filename=\"c:\\dir/notes.txt\"\r\n"
                      "Content-Description: My notes\r\n\r\nnote\r\n--b1--\r\nepilogue\r\n",
                  "  text  1252 0\n  | See the picture.\n  picture 1x1 1\n"
                  "  attachment text/plain | My notes | (Type is text/plain)\n"},
        TViewCase{"DelimiterCaseAndTrailingBlanks", MixedHeader,
                  "--B1  \r\n\r\none\r\n--b1\r\n\r\ntwo\r\n--b1--\r\n",
                  "  text  1252 0\n  | one\n  text  1252 0\n  | two\n"},
        TViewCase{"NoBoundaryNoParts", "Content-Type: multipart/mixed\r\n", "--\r\n\r\nx\r\n", ""},
        TViewCase{"AlternativeShowsTheLastViewablePart",
                  "Content-Type: multipart/alternative; boundary=b1\r\n",
                  "--b1\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
                  "--b1\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--b1--\r\n",
                  "  text  1252 0\n  | plain\n"},
        TViewCase{"AlternativeWithAViewerShowsIt",
                  "Content-Type: multipart/alternative; boundary=b1\r\n",
                  "--b1\r\n\r\nplain\r\n--b1\r\nContent-Type: image/jpeg\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\n/9j/\r\n--b1--\r\n",
                  "  attachment image/jpeg |  | image/jpeg\n"},
        TViewCase{"EmbeddedMessage", "Content-Type: message/rfc822\r\n",
                  "Subject: inner\r\nFrom: x@y\r\n\r\ninner body\r\n",
                  "  box\n    header Subject: inner\n    header From: x@y\n    header To: \n"
                  "    header Date: \n    text  -1 0\n    | inner body\n"},
        TViewCase{"DescriptionMakesAHeaderBlock",
                  "Content-Type: multipart/mixed; boundary=b1\r\n"
                  "Content-Description: \"Two parts\"\r\n",
                  "--b1\r\n\r\none\r\n--b1\r\n\r\ntwo\r\n--b1--\r\n",
                  "  box\n    header : Two parts\n    text  1252 0\n    | one\n"
                  "    text  1252 0\n    | two\n"},
        TViewCase{"UuencodedFileBetweenTexts", "",
                  "before\r\nbegin 644 pic.gif\r\n#9TE&\r\n`\r\nend\r\nafter\r\n",
                  "  text  -1 0\n  | before\n  attachment Image/GIF | pic.gif (uuencoded) | "
                  "(Type is Image/GIF)\n  text  -1 0\n  | after\n"},
        TViewCase{"FourDigitModeIsNoUuencode", "", "begin 0644 x.txt\r\nend\r\n",
                  "  text  -1 0\n  | begin 0644 x.txt\n  | end\n"},
        TViewCase{"SignedBlockWithoutPgpShowsTheArmour", "",
                  "-----BEGIN PGP SIGNED MESSAGE-----\r\n\r\nsigned\r\n"
                  "-----BEGIN PGP SIGNATURE-----\r\nxyz\r\n-----END PGP SIGNATURE-----\r\n",
                  "  text  -1 0\n  | -----BEGIN PGP SIGNED MESSAGE-----\n  | \n  | signed\n"
                  "  | -----BEGIN PGP SIGNATURE-----\n  | xyz\n  | -----END PGP SIGNATURE-----\n"},
        TViewCase{"EncryptedBlockWithoutPgpIsAnAttachment", "",
                  "-----BEGIN PGP MESSAGE-----\r\nabc\r\n-----END PGP MESSAGE-----\r\n",
                  "  attachment Text/Plain | (Type is Text/Plain, PGP encrypted) | "
                  "(Type is Text/Plain)\n"},
        TViewCase{"HtmlAloneShowsItsTextAndItsRow", "Content-Type: text/html\r\n", "<p>x</p>\r\n",
                  "  text UTF-8 -1 0\n  | x\n  attachment text/html |  | (Type is text/html)\n"},
        TViewCase{"Base64TextIsShownAsText",
                  "Content-Type: text/plain; charset=UTF-8\r\n"
                  "Content-Transfer-Encoding: base64\r\n",
                  "0J/RgNC40LLQtdGCLCDQvNC40YAg4oCUIOKCrDUNCmxpbmUgdHdvDQo=\r\n",
                  "  text UTF-8 -1 0\n  | \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                  "\xD0\xBC\xD0\xB8\xD1\x80 \xE2\x80\x94 \xE2\x82\xAC"
                  "5\n  | line two\n"},
        TViewCase{"Base64FlowedTextJoinsItsParagraphs",
                  "Content-Type: text/plain; format=flowed\r\n"
                  "Content-Transfer-Encoding: base64\r\n",
                  "b25lIA0KdHdvDQo+IHEgDQo+IHINCg==\r\n", "  text  -1 0\n  | one two\n  | > q r\n"},
        TViewCase{"Base64TextAttachmentIsARow",
                  "Content-Type: text/plain; charset=UTF-8\r\n"
                  "Content-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename=notes.txt\r\n",
                  "0J/RgNC40LLQtdGCLCDQvNC40YAg4oCUIOKCrDUNCmxpbmUgdHdvDQo=\r\n",
                  "  attachment text/plain | notes.txt | (Type is text/plain)\n"},
        TViewCase{"TextControlCharactersBecomeBlanks", "", "a\x1b[2Jb\tc\rd\x7f\r\n",
                  "  text  -1 0\n  | a [2Jb\tc d \n"},
        TViewCase{"InlineDispositionShowsUnknownText",
                  "Content-Type: text/x-log\r\nContent-Disposition: inline\r\n", "log\r\n",
                  "  text  -1 0\n  | log\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Boundary() returns the delimiter with its leading "--". In these cases the quoted form keeps the
// "=" that starts the value, giving "--=_x", while the unquoted form gives "--_x".
TEST_F(TMimeTest, BoundaryParameterIsSplitAtItsFirstEquals)
{
    for (const auto& [parameter, boundary] :
         {std::pair<std::string, std::string>{"boundary==_x", "--_x"},
          {"boundary=\"=_x\"", "--=_x"}}) {
        // The body is empty: only the parsed header decides which kind of body is built.
        auto message = Message(Mail("Content-Type: multipart/mixed; " + parameter + "\r\n", ""));
        auto* set = dynamic_cast<TMultiPartSet*>(message->Body());
        // Stops this case before the dereference below if the body is not a multipart set.
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(S(set->Boundary()), boundary);
    }
}

TEST_F(TMimeTest, AConfiguredViewerForTextMakesTextAnAttachment)
{
    // With a viewer configured for Text/Plain, a plain body is listed as an attachment row whose
    // last column reads "TXT file" instead of as a text item.
    SetSetting("[MIME Viewers]\nText/Plain=myeditor --new *.txt\n");
    EXPECT_EQ(Show(Mail("", "Hello\r\n")),
              MailHeader() + "  attachment Text/Plain |  | TXT file\n");
}

TEST_F(TMimeTest, UnknownEncryptionIsReported)
{
    // Cleared first so an error left by an earlier test cannot match, and cleared again so this
    // one does not leak into later tests.
    ClearPendingError();
    Show(Mail("Content-Type: multipart/encrypted; boundary=b; protocol=\"x/y\"\r\n",
              "--b\r\n\r\nx\r\n--b--\r\n"));
    EXPECT_EQ(S(PendingErrorMessage()), "Unknown encryption method: x/y");
    ClearPendingError();
}

// The second part holds the text "two" and then a uuencoded block. Mixed counts every part: 1 item
// for "one" plus 2 for the second part gives 3. Alternative keeps one part, giving 2. Signed with
// this protocol gives 0.
TEST_F(TMimeTest, ViewItemCountsFollowTheSubtype)
{
    const std::string parts =
        "--b\r\n\r\none\r\n--b\r\n\r\ntwo\r\nbegin 644 a.zip\r\nend\r\n--b--\r\n";
    EXPECT_EQ(
        Message(Mail("Content-Type: multipart/mixed; boundary=b\r\n", parts))->GetViewItemCount(),
        3);
    EXPECT_EQ(Message(Mail("Content-Type: multipart/alternative; boundary=b\r\n", parts))
                  ->GetViewItemCount(),
              2);
    EXPECT_EQ(Message(Mail("Content-Type: multipart/signed; boundary=b; "
                           "protocol=application/pgp-signature\r\n",
                           parts))
                  ->GetViewItemCount(),
              0);
}

} // namespace
