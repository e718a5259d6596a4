/*
 * Checks the message search over a folder of test messages, each named by its Message-ID. The
 * headers are encoded words or raw UTF-8; the bodies are base64, quoted-printable, HTML, a DOS
 * code page, flowed text, uuencoded data or a PGP block; there is also an attachment and one
 * message split into two partial parts. The fixture writes them as a From-line folder file, lists
 * the folder and keeps its shown rows. Find runs a query over those rows and maps each hit back to
 * its Message-ID. CaseFoldingTest checks FoldedText on its own.
 */
#include "../store/StoreTestSupport.h"
#include "rules/TMailRuleSet.h"
#include "search/CaseFolding.h"
#include "search/TMessageSearch.h"
#include "store/folders/TFolderSet.h"

#include <set>

namespace {

// A message of the search folder; its Message-ID names it in the results.
std::string Message(const std::string& id, const std::string& header, const std::string& body,
                    const std::string& from = "Anna <anna@example.org>")
{
    // Each header argument ends in CR LF, so the CR LF added after it makes the blank line that
    // separates header from body.
    return "From: " + from + "\r\nTo: user@kendra.example\r\nMessage-ID: <" + id + ">\r\n" +
           header + "\r\n" + body;
}

std::string Plain(const std::string& id, const std::string& body,
                  const std::string& contentType = "text/plain; charset=us-ascii",
                  const std::string& encoding = "7bit")
{
    return Message(id,
                   "Subject: plain\r\nMIME-Version: 1.0\r\nContent-Type: " + contentType +
                       "\r\nContent-Transfer-Encoding: " + encoding + "\r\n",
                   body);
}

// Builds part number of a two-part message/partial message; its Message-ID gets the number
// appended, e.g. travel.1. The two inner texts split one word across the parts, so only the joined
// text holds that word whole.
std::string Partial(const std::string& id, int number, const std::string& inner)
{
    return Message(id + "." + std::to_string(number),
                   "Subject: Travel report (part " + std::to_string(number) +
                       " of 2)\r\nMIME-Version: 1.0\r\nContent-Type: message/partial; "
                       "id=\"" +
                       id + "\"; number=" + std::to_string(number) + "; total=2\r\n",
                   inner);
}

// The subjects, senders and bodies are stored in their encodings, so each expected match below
// depends on the search decoding them first.
const std::vector<std::string> kMessages = {
    Message("encoded-subject", "Subject: =?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4=?=\r\n", "Hi\r\n"),
    Message("raw-utf8-subject",
            "Subject: \xC3\x9C"
            "berweisung erhalten\r\n",
            "Hi\r\n"),
    Message("encoded-sender",
            "Subject: x\r\nCc: Carla =?ISO-8859-1?Q?G=F3mez?= <carla@example.org>\r\n", "Hi\r\n",
            "=?ISO-8859-1?Q?J=F6rg?= <joerg@example.org>"),
    Plain("cyrillic-base64", "0J/QoNCY0JLQldCiINCc0JjQoA==\r\n", "text/plain; charset=utf-8",
          "base64"),
    Plain("qp-soft-break", "Die Zusammen=\r\nfassung folgt.\r\n", "text/plain; charset=iso-8859-1",
          "quoted-printable"),
    Plain("html-entities", "<html><body><p>Caf&eacute; &amp; Bar</p></body></html>\r\n",
          "text/html; charset=us-ascii"),
    Message("binary-attachment",
            "Subject: report\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; "
            "boundary=\"b1\"\r\n",
            "--b1\r\nContent-Type: text/plain\r\n\r\nSee the file.\r\n--b1\r\n"
            "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename*=UTF-8''%C3%9Cbersicht.pdf\r\n\r\n"
            "c2VjcmV0d29yZCBpbnNpZGU=\r\n--b1--\r\n"),
    Plain("sharp-s", "Wir wohnen in der STRASSE am Markt.\r\n"),
    Plain("sharp-s-lower",
          "Die Stra\xC3\x9F"
          "e ist lang.\r\n",
          "text/plain; charset=utf-8", "8bit"),
    Plain("turkish", "\xC4\xB0STANBUL ve \xC4\xB1spanak\r\n", "text/plain; charset=utf-8", "8bit"),
    Plain("dos-code-page",
          "Gr\x81\xE1"
          "e aus M\x81nchen\r\n",
          "text/plain; charset=ibm850", "8bit"),
    Plain("flowed", "Hello \r\nwonderful world.\r\n> quoted \r\n> text\r\n",
          "text/plain; charset=us-ascii; format=flowed"),
    Plain("uuencoded", "Here it comes:\r\nbegin 644 notes.txt\r\n"
                       "-<V5C<F5T=V]R9\"!I;G-I9&4`\r\n`\r\nend\r\nThat was it.\r\n"),
    Plain("pgp-block", "Signed:\r\n-----BEGIN PGP MESSAGE-----\r\n\r\nhQEMAzzyx\r\n"
                       "-----END PGP MESSAGE-----\r\n"),
    Partial("travel", 1,
            "Subject: Travel report\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n"
            "We saw the Fort"),
    Partial("travel", 2, "setzung of the wall.\r\n"),
};

// One search: a SearchField mask, the text, and the exact set of Message-IDs it must find. An
// empty set means nothing may match.
struct TCase
{
    unsigned field;
    const char* text;
    std::set<std::string> found; // the Message-IDs (of a joined message its first part's)
};

class MessageSearchTest : public TStoreTest
{
protected:
    // The folder file is written before BuildFolderSet so the set finds a Search folder.
    // ListFolder lists it with the fixture's rule set, and ShownRows gives the rows a search
    // walks.
    void SetUp() override
    {
        TStoreTest::SetUp();
        WriteFile(Folder("Search.spb"), FromLineFile(kMessages));
        set.BuildFolderSet();
        folder = set.FindFolder("Search");
        ASSERT_NE(folder, nullptr);
        set.ListFolder(*folder, rules);
        rows = TFolderSet::ShownRows(*folder);
    }

    // All terms go into one query, so a message must satisfy each term; a term's field may be a
    // mask of several fields.
    std::set<std::string> Find(const std::vector<std::pair<unsigned, const char*>>& terms)
    {
        TSearchQuery query;
        for (const auto& [field, text] : terms)
            EXPECT_TRUE(query.Add(field, text));
        TMessageSearch search(std::move(query));
        search.AddFolder(rows);
        std::set<std::string> found;
        // Each item names an index into rows.
        search.Run(2, [&](const TSearchItem& item) {
            const std::string id = S(rows[item.row]->DisplayedMessage()->MessageId());
            // Strips the angle brackets of the Message-ID, e.g. <flowed> becomes flowed.
            found.insert(id.substr(1, id.size() - 2));
        });
        return found;
    }

    TFolderSet set;
    TMailRuleSet rules;
    TFolder* folder = nullptr;
    std::vector<TListMsg*> rows;
};

TEST_F(MessageSearchTest, FindsDecodedTextAndNothingHidden)
{
    // The empty sets check what must stay hidden: entity names, encoded attachment data, uuencoded
    // and PGP lines, a sender searched as a recipient, and a Text search for a word found only in
    // Subject headers. ß and SS fold alike, so both spellings find both sharp-s messages. The
    // sender address matches every message except the one with its own sender and the second
    // partial part, which is joined into travel.1.
    const TCase cases[] = {
        {SearchField::Subject, "GRÜSSE AUS köln", {"encoded-subject"}},
        {SearchField::Subject, "überweisung", {"raw-utf8-subject"}},
        {SearchField::Sender, "jörg", {"encoded-sender"}},
        {SearchField::Recipients, "carla gómez", {"encoded-sender"}},
        {SearchField::Recipients, "anna", {}},
        {SearchField::Text, "привет мир", {"cyrillic-base64"}},
        {SearchField::Text, "zusammenfassung", {"qp-soft-break"}},
        {SearchField::Text, "café & bar", {"html-entities"}},
        {SearchField::Text, "eacute", {}},
        {SearchField::Text, "secretword", {}},
        {SearchField::Text, "übersicht.PDF", {"binary-attachment"}},
        {SearchField::Text, "straße", {"sharp-s", "sharp-s-lower"}},
        {SearchField::Text, "STRASSE", {"sharp-s", "sharp-s-lower"}},
        {SearchField::Text, "istanbul", {"turkish"}},
        {SearchField::Text, "ISPANAK", {"turkish"}},
        {SearchField::Text, "grüße aus münchen", {"dos-code-page"}},
        {SearchField::Text, "hello wonderful", {"flowed"}},
        {SearchField::Text, "quoted text", {"flowed"}},
        {SearchField::Text, "notes.txt", {"uuencoded"}},
        {SearchField::Text, "that was it", {"uuencoded"}},
        {SearchField::Text, "V5C", {}},
        {SearchField::Text, "hqemaz", {}},
        {SearchField::Text, "fortsetzung", {"travel.1"}},
        {SearchField::Text, "report", {}},
        {SearchField::Any, "report", {"binary-attachment", "travel.1"}},
        {SearchField::Sender,
         "anna@example.org",
         {"encoded-subject", "raw-utf8-subject", "cyrillic-base64", "qp-soft-break",
          "html-entities", "binary-attachment", "sharp-s", "sharp-s-lower", "turkish",
          "dos-code-page", "flowed", "uuencoded", "pgp-block", "travel.1"}},
    };
    // Each failure is tagged with its search text.
    for (const TCase& c : cases)
        EXPECT_EQ(Find({{c.field, c.text}}), c.found) << c.text;
}

TEST_F(MessageSearchTest, EveryTermMustBeFound)
{
    EXPECT_EQ(Find({{SearchField::Sender, "joerg"}, {SearchField::Recipients, "carla"}}),
              std::set<std::string>{"encoded-sender"});
    // The sender term matches but that message holds no such text, so nothing is found.
    EXPECT_EQ(Find({{SearchField::Sender, "joerg"}, {SearchField::Text, "strasse"}}),
              std::set<std::string>{});
    EXPECT_EQ(Find({{SearchField::Any, "strasse"}, {SearchField::Text, "markt"}}),
              std::set<std::string>{"sharp-s"});
    // A term with several fields is found in any of them.
    EXPECT_EQ(Find({{SearchField::Sender | SearchField::Subject, "JÖRG"}}),
              std::set<std::string>{"encoded-sender"});
    // report appears only in Subject headers, in neither recipients nor body, so this mask finds
    // nothing.
    EXPECT_EQ(Find({{SearchField::Recipients | SearchField::Text, "report"}}),
              std::set<std::string>{});
}

TEST_F(MessageSearchTest, StopsWhenAsked)
{
    TSearchQuery query;
    // Many messages contain the, so more than one hit would be reported if Stop, called from
    // inside the callback, did not end the run.
    query.Add(SearchField::Text, "the");
    TMessageSearch search(std::move(query));
    search.AddFolder(rows);
    size_t found = 0;
    search.Run(1, [&](const TSearchItem&) {
        ++found;
        search.Stop();
    });
    EXPECT_EQ(found, 1u);
}

TEST(CaseFoldingTest, FoldsCaseAndWhiteSpace)
{
    // Folding lowercases letters, turns ß and capital ẞ into ss and final sigma into σ, and makes
    // dotted and dotless i plain i. It keeps full-width letters full-width and collapses runs of
    // blanks, tabs, CR and LF into one space with the ends trimmed. An invalid UTF-8 byte is left
    // as it is while the rest is still folded.
    const std::pair<const char*, const char*> cases[] = {
        {"  Hello\r\n\tWorld  ", "hello world"},
        {"STRAẞE Straße", "strasse strasse"},
        {"ΣΊΣΥΦΟΣ", "σίσυφοσ"},
        {"İstanbul ıspanak", "istanbul ispanak"},
        {"ＡＢＣ", "ａｂｃ"},
        {"\xFF"
         "A",
         "\xFF"
         "a"},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(FoldedText(text), folded) << text;
}

} // namespace
