/*
 * Writes the header blocks of news articles and of cancel control articles, field by field with
 * bare line feed ends. Path, Domain and Organization come from the UUPC configuration. Each write
 * gives the message a new Message-ID and stores it on the message for submission to use. The
 * Message-ID and Date texts are made here too.
 */
#include "compose/posting/ArticleHeaderBlock.h"

#include "compose/assembly/HeaderBlock.h"
#include "compose/message/TNewsOutMsg.h"
#include "core/texts/Language.h"
#include "mime/codecs/EncodedWords.h"
#include "uupc/config/UupcConfiguration.h"

#include <ctime>
#include <ostream>
#include <unistd.h>

namespace {

constexpr int ProductName = 4001;
// Every field line, and the blank line and body line of a cancel, ends in this bare line feed.
constexpr const char* LineEnd = "\n";

void WriteArticleField(std::ostream& out, const char* name, const SubString& value, bool folded)
{
    WriteField(out, name, value, folded, LineEnd);
}

String PathValue()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    // Path is the node name and the mailbox joined as "node!mailbox".
    return configuration.nodename() + "!" + configuration.Mailbox();
}

} // namespace

String NewArticleMessageId()
{
    static unsigned counter = 0;
    // The counter runs through 16 bits and wraps to 0 after 0xFFFF.
    counter = (counter + 1) & 0xFFFF;
    // The process id and the counter have fixed widths, so that no two
    // different triples give the same digits.
    return String::Format("<%llx%08x%04x@%s>", static_cast<unsigned long long>(Now()),
                          static_cast<unsigned>(::getpid()), counter,
                          TheUupcConfiguration().Domain().CStr());
}

String ArticleDateText(TTime t)
{
    std::tm tm{};
    if (!UtcTime(t, tm))
        return String();
    return EnglishDateText(tm) + " GMT";
}

bool WriteArticleHeaders(TNewsOutMsg& article, std::ostream& out)
{
    // Checking for "=?" keeps a second write from encoding a summary the first write already
    // encoded.
    if (article.summary.Find("=?") < 0)
        article.summary = EncodeHeaderText(article.summary, article.summaryCharset);
    // Each call makes a new id, so writing the article again gives it a different one.
    article.messageId = NewArticleMessageId();
    WriteArticleField(out, "Path", PathValue(), false);
    WriteArticleField(out, "From", article.from, true);
    WriteArticleField(out, "Newsgroups", article.to, true);
    // A failed stream is caught here after the first three fields; after that, only the final
    // result tells.
    if (!out)
        return false;
    WriteArticleField(out, "Subject", article.subject, true);
    // Summary, Organization, Keywords, References and Expires appear only when they have a value.
    if (!article.summary.IsEmpty())
        WriteArticleField(out, "Summary", article.summary, true);
    WriteArticleField(out, "Date", ArticleDateText(Now()), false);
    const String& organization = TheUupcConfiguration().Organization();
    if (!organization.IsEmpty())
        WriteArticleField(out, "Organization", organization, true);
    if (!article.keywords.IsEmpty())
        WriteArticleField(out, "Keywords", article.keywords, true);
    WriteArticleField(out, "Message-ID", article.messageId, false);
    if (!article.references.IsEmpty())
        WriteArticleField(out, "References", article.references, true);
    if (article.expires != 0)
        WriteArticleField(out, "Expires", ArticleDateText(article.expires), false);
    WriteArticleField(out, "X-Mailer", LoadText(ProductName), false);
    WriteArticleField(out, "MIME-Version", "1.0", false);
    return bool(out);
}

void WriteCancelArticle(TCancelMsg& cancel, std::ostream& out)
{
    cancel.messageId = NewArticleMessageId();
    // The Control value names the article id that the cancel's constructor put in references.
    const String control = "cancel " + cancel.references;
    WriteArticleField(out, "Path", PathValue(), false);
    WriteArticleField(out, "From", cancel.from, true);
    WriteArticleField(out, "Newsgroups", cancel.to, true);
    WriteArticleField(out, "Subject", cancel.subject, false);
    WriteArticleField(out, "Date", ArticleDateText(Now()), false);
    WriteArticleField(out, "Control", control, false);
    WriteArticleField(out, "Message-ID", cancel.messageId, false);
    WriteArticleField(out, "X-Mailer", LoadText(ProductName), false);
    WriteArticleField(out, "Approved", cancel.from, true);
    // Lines is 1 because the body is the single control line written below, after the blank line.
    WriteArticleField(out, "Lines", "1", false);
    out << LineEnd << control << LineEnd;
}
