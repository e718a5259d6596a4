/*
 * Writes the header block of outgoing mail, field by field, through WriteField, which folds long
 * values with Fold at blanks, tabs and commas. The date field comes from the local clock and zone
 * offset in RFC 5322 form. WriteMailHeaders reads the UUPC configuration for the sender's own
 * address and the optional fields.
 */
#include "compose/assembly/HeaderBlock.h"

#include "compose/message/TOutMsg.h"
#include "core/texts/Language.h"
#include "uupc/config/UupcConfiguration.h"

#include <ostream>

namespace {

constexpr unsigned LineLimit = 76;
constexpr int ProductName = 4001;

bool IsBreak(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

} // namespace

String Fold(const SubString& text, unsigned indent)
{
    SubString value = text.Trim();
    // The first line shares its 76 characters with the field name and ": ": for "To", indent 4
    // leaves 72.
    unsigned limit = indent < LineLimit ? LineLimit - indent : 0;
    String result;
    while (limit < value.Length()) {
        unsigned i = limit;
        // The last break at or before limit ends the line.
        while (i > 0 && !IsBreak(value[i]))
            --i;
        // With no break up to limit, the line runs on to the first break after it, so an
        // unbreakable word is never cut.
        if (i == 0) {
            i = limit + 1;
            while (i < value.Length() && !IsBreak(value[i]))
                ++i;
        }
        // A break at or just before the end would leave an empty continuation line, so the rest
        // stays on this one.
        if (i + 1 >= value.Length())
            break;
        result += value.Left(i);
        // The blank or tab at the break is replaced by the line end, while a comma is kept at the
        // end of its line.
        if (value[i] == ',')
            result += ",";
        result += "\r\n\t";
        value = value.Mid(i + 1);
        limit = LineLimit;
    }
    result += value;
    return result;
}

String EnglishDateText(const std::tm& tm)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // tm_wday counts from Sunday as 0, tm_mon from January as 0, and tm_year from 1900.
    return String::Format("%s, %02d %s %04d %02d:%02d:%02d", days[tm.tm_wday], tm.tm_mday,
                          months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

String OutgoingDateText(TTime t)
{
    std::tm tm{};
    if (!LocalTime(t, tm))
        return String();
    // tm_gmtoff gives the seconds east of UTC: 19800 gives 330 minutes, which is "+0530", and
    // -18000 gives "-0500".
    const long east = tm.tm_gmtoff;
    const long minutes = (east < 0 ? -east : east) / 60;
    return EnglishDateText(tm) +
           String::Format(" %c%02ld%02ld", east < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

void WriteField(std::ostream& out, const char* name, const SubString& value, bool folded,
                const char* lineEnd)
{
    out << name << ": ";
    if (folded)
        out << Fold(value, unsigned(SubString(name).Length()) + 2);
    else
        out << value;
    out << lineEnd;
}

bool WriteMailHeaders(TOutMsg& message, std::ostream& out)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    const String address = configuration.Mailbox() + "@" + configuration.Domain();
    WriteField(out, "From", message.from, true);
    WriteField(out, "To", message.to, true);
    if (!out)
        return false;
    // When the FileSent setting is not empty and the user's own address is in neither To nor CC,
    // the From text is added as BCC.
    if (!configuration.FileSent().IsEmpty() && message.to.Find(address) < 0 &&
        message.cc.Find(address) < 0)
        WriteField(out, "BCC", message.from, true);
    if (!message.cc.IsEmpty())
        WriteField(out, "CC", message.cc, true);
    WriteField(out, "Subject", message.subject, true);
    if (!configuration.Organization().IsEmpty())
        WriteField(out, "Organization", configuration.Organization(), true);
    if (!configuration.ReplyTo().IsEmpty())
        WriteField(out, "Reply-To", configuration.ReplyTo(), true);
    if (message.wantReceipt)
        WriteField(out, "Return-Receipt-To", message.from, true);
    WriteField(out, "Date", OutgoingDateText(Now()), false);
    if (!message.references.IsEmpty())
        WriteField(out, "References", message.references, true);
    WriteField(out, "X-Mailer", LoadText(ProductName), false);
    WriteField(out, "MIME-Version", "1.0", false);
    // Each later write is skipped by the failed stream, so the state at the end tells about every
    // field.
    return bool(out);
}

bool WriteInReplyTo(const SubString& inReplyTo, std::ostream& out)
{
    if (!inReplyTo.IsEmpty())
        WriteField(out, "In-Reply-To", inReplyTo, true);
    // A stream that failed earlier still reports false, even when nothing was written here.
    return bool(out);
}
