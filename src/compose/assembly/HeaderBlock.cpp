#include "compose/assembly/HeaderBlock.h"

#include "compose/message/TOutMsg.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/texts/Language.h"
#include "uupc/config/UupcConfiguration.h"

#include <ostream>
#include <unistd.h>

namespace {

constexpr unsigned LineLimit = 76;
constexpr int ProductName = 4001;

bool IsBreak(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// A field whose value would start a header line of its own is not written;
// the stream fails, so that the message is not sent.
void RefuseField(std::ostream& out, const char* name)
{
    ShowError(String("Header field ") + name + " refused: its value holds a line break");
    out.setstate(std::ios::failbit);
}

} // namespace

String Fold(const SubString& text, unsigned indent)
{
    SubString value = text.Trim();
    unsigned limit = indent < LineLimit ? LineLimit - indent : 0;
    String result;
    while (limit < value.Length()) {
        unsigned i = limit;
        while (i > 0 && !IsBreak(value[i]))
            --i;
        if (i == 0) {
            i = limit + 1;
            while (i < value.Length() && !IsBreak(value[i]))
                ++i;
        }
        if (i + 1 >= value.Length())
            break;
        result += value.Left(i);
        if (value[i] == ',')
            result += ",";
        result += "\r\n\t";
        value = value.Mid(i + 1);
        limit = LineLimit;
    }
    result += value;
    return result;
}

String NewMessageId()
{
    static unsigned counter = 0;
    counter = (counter + 1) & 0xFFFF;
    // The process id and the counter have fixed widths, so that no two
    // different triples give the same digits.
    return String::Format("<%llx%08x%04x@%s>", static_cast<unsigned long long>(Now()),
                          static_cast<unsigned>(::getpid()), counter,
                          TheUupcConfiguration().Domain().CStr());
}

String EnglishDateText(const std::tm& tm)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return String::Format("%s, %02d %s %04d %02d:%02d:%02d", days[tm.tm_wday], tm.tm_mday,
                          months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

String OutgoingDateText(TTime t)
{
    std::tm tm{};
    if (!LocalTime(t, tm))
        return String();
    const long east = tm.tm_gmtoff;
    const long minutes = (east < 0 ? -east : east) / 60;
    return EnglishDateText(tm) +
           String::Format(" %c%02ld%02ld", east < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

bool HasOnlyFoldingBreaks(const SubString& text)
{
    for (unsigned i = 0; i < text.Length(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        if (text[i] != '\r' || i + 2 >= text.Length() || text[i + 1] != '\n' ||
            (text[i + 2] != ' ' && text[i + 2] != '\t'))
            return false;
        // A continuation line of white space alone would end the header block.
        unsigned next = i + 2;
        while (next < text.Length() && (text[next] == ' ' || text[next] == '\t'))
            ++next;
        if (next == text.Length() || text[next] == '\r' || text[next] == '\n')
            return false;
        i = next - 1;
    }
    return true;
}

void WriteField(std::ostream& out, const char* name, const SubString& value, bool folded,
                const char* lineEnd)
{
    const String text =
        folded ? Fold(value, unsigned(SubString(name).Length()) + 2) : String(value);
    if (!HasOnlyFoldingBreaks(text)) {
        RefuseField(out, name);
        return;
    }
    out << name << ": " << text << lineEnd;
}

bool WriteMailHeaders(TOutMsg& message, std::ostream& out)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    const String address = configuration.Mailbox() + "@" + configuration.Domain();
    WriteField(out, "From", message.from, true);
    WriteField(out, "To", message.to, true);
    if (!out)
        return false;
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
    if (!message.messageId.IsEmpty())
        WriteField(out, "Message-ID", message.messageId, false);
    if (!message.references.IsEmpty())
        WriteField(out, "References", message.references, true);
    WriteField(out, "X-Mailer", LoadText(ProductName), false);
    WriteField(out, "MIME-Version", "1.0", false);
    return bool(out);
}

bool WriteInReplyTo(const SubString& inReplyTo, std::ostream& out)
{
    if (!inReplyTo.IsEmpty())
        WriteField(out, "In-Reply-To", inReplyTo, true);
    return bool(out);
}
