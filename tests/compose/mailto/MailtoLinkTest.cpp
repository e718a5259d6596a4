/*
 * Table tests for ParseMailtoLink and IsMailtoLink: how a mailto link is split into to, cc,
 * subject and body, percent-decoded and converted, and which links are rejected. Each table row is
 * parsed and compared field by field through S. Further tests check that header fields lose CR, LF
 * and NUL, that a rejected link leaves the fields as they were, and that random links built from
 * awkward characters always parse and never leave line breaks in a header.
 */
#include "compose/mailto/MailtoLink.h"
#include "ComposeTestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// One table row: the link and the fields expected after parsing, with "" for any field the link
// does not set.
struct TLinkCase
{
    const char* link;
    const char* to;
    const char* cc;
    const char* subject;
    const char* body;
};

} // namespace

TEST(MailtoLink, FieldsAreDecodedIntoTheProgramsCharacterSet)
{
    const TLinkCase cases[] = {
        {"mailto:anna@example.org", "anna@example.org", "", "", ""},
        {"MAILTO:anna@example.org", "anna@example.org", "", "", ""},
        {"mailto:", "", "", "", ""},
        // Subject and body percent-decoded; "+" stays a plus sign.
        {"mailto:anna@example.org?subject=Hello%20there&body=1+1%3D2", "anna@example.org", "",
         "Hello there", "1+1=2"},
        // Field names ignore letter case; addresses of the path and of "to" join.
        {"mailto:a@example.org,b@example.org?To=c@example.org&CC=d@example.org&cc=e@example.org",
         "a@example.org,b@example.org, c@example.org", "d@example.org, e@example.org", "", ""},
        {"mailto:?to=%22Bert%20Brown%22%20%3Cbert@example.org%3E",
         "\"Bert Brown\" <bert@example.org>", "", "", ""},
        // UTF-8 becomes Windows-1252; what it lacks becomes "?".
        {"mailto:x@example.org?subject=Gr%C3%BC%C3%9Fe%20%E2%82%AC%20%E4%B8%AD", "x@example.org",
         "",
         "Gr\xFC\xDF"
         "e \x80 ?",
         ""},
        // Body lines end in CR LF whatever the link used.
        {"mailto:x@example.org?body=one%0Atwo%0D%0Athree%0Dfour", "x@example.org", "", "",
         "one\r\ntwo\r\nthree\r\nfour"},
        // The first subject and body count; unknown fields and fields without "=" are left out.
        {"mailto:x@example.org?subject=first&subject=second&body=a&body=b&foo=bar&flag",
         "x@example.org", "", "first", "a"},
        // Hidden recipients and further header lines are not taken from a link.
        {"mailto:x@example.org?bcc=spy@example.org&In-Reply-To=%3Cid@x%3E&X-Header=1",
         "x@example.org", "", "", ""},
        // Broken escapes stand for themselves.
        {"mailto:x@example.org?subject=100%25%20sure%2&body=%zz%4", "x@example.org", "",
         "100% sure%2", "%zz%4"},
    };
    // ASSERT stops at the first link that fails to parse, since its field checks would mean
    // nothing.
    for (const TLinkCase& c : cases) {
        TMailtoFields fields;
        ASSERT_TRUE(ParseMailtoLink(c.link, fields)) << c.link;
        EXPECT_EQ(S(fields.to), c.to) << c.link;
        EXPECT_EQ(S(fields.cc), c.cc) << c.link;
        EXPECT_EQ(S(fields.subject), c.subject) << c.link;
        EXPECT_EQ(S(fields.body), c.body) << c.link;
    }
}

TEST(MailtoLink, HeaderFieldsCannotCarryLineBreaks)
{
    TMailtoFields fields;
    ASSERT_TRUE(ParseMailtoLink("mailto:a@example.org%0D%0ABcc:%20spy@example.org"
                                "?subject=Hi%0D%0ABcc:%20spy@example.org%00&cc=b@x%0Ac@x",
                                fields));
    EXPECT_EQ(S(fields.to), "a@example.org  Bcc: spy@example.org");
    EXPECT_EQ(S(fields.subject), "Hi  Bcc: spy@example.org");
    EXPECT_EQ(S(fields.cc), "b@x c@x");
}

TEST(MailtoLink, OtherTextIsNoMailLink)
{
    // A body longer than String::MaxLength makes the whole link count as no mail link.
    const std::string tooLong = "mailto:x@example.org?body=" + std::string(String::MaxLength, 'a');
    for (const std::string& text :
         {std::string("http://example.org/"), std::string("mailto"),
          std::string("anna@example.org"), std::string(" mailto:a@b"), tooLong}) {
        TMailtoFields fields;
        // "kept" is set in advance to check that a rejected link leaves the fields untouched.
        fields.to = "kept";
        EXPECT_FALSE(ParseMailtoLink(SubString(text.data(), unsigned(text.size())), fields))
            << text.substr(0, 40);
        EXPECT_EQ(S(fields.to), "kept");
    }
    EXPECT_TRUE(IsMailtoLink("Mailto:a@b"));
    EXPECT_FALSE(IsMailtoLink("mail:a@b"));
}

TEST(MailtoLink, HostileLinksParseWithoutHarm)
{
    // The fixed seed makes all 2000 rounds the same on every run, so a failure can be reproduced.
    std::mt19937 random(22);
    static const char characters[] = "%0aAfF?&=:@,+#\r\n\0\xC3\xBC\xFF ";
    // sizeof minus one drops only the terminating NUL; the length-taking constructor keeps the NUL
    // inside the list as a character to draw.
    const std::string alphabet(characters, sizeof characters - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string link = "mailto:";
        const size_t length = random() % 64;
        for (size_t i = 0; i < length; ++i)
            link.push_back(alphabet[random() % alphabet.size()]);
        TMailtoFields fields;
        ASSERT_TRUE(ParseMailtoLink(SubString(link.data(), unsigned(link.size())), fields));
        // The body is left out of this check because it may legitimately hold CR LF.
        for (const String* header : {&fields.to, &fields.cc, &fields.subject})
            EXPECT_EQ(S(*header).find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    }
}
