/*
 * Stores the news header fields in members and hands every other field to TRFC822Msg. From those
 * fields it works out cancels, expiry, the listed subject, the popup menu and whether the article
 * is the user's own. A spool article's header is read by seeking the open group file to the
 * article's offset. TakeReadNumber reports each read incoming article once for the read record.
 */
#include "news/articles/TNewsMsg.h"

#include "mime/streams/ihstream.h"
#include "news/spool/SpoolFormats.h"
#include "uupc/config/UupcConfiguration.h"

#include <cinttypes>

namespace {

constexpr int ArticleMenu = 44;
constexpr int ArticlePopup = 1;
constexpr int ArticleCancelPopup = 2;
constexpr const char* DateScanCode = "wdMyhmsz";
constexpr long ExpiryGraceSeconds = 86400;

// The text from the first "<" through the next ">"; empty when there is none.
SubString AngleAddress(const SubString& text)
{
    const int open = text.Find('<');
    if (open < 0)
        return SubString();
    const int close = text.Find(">", unsigned(open));
    if (close < 0)
        return SubString();
    // "Ann <a@b>" gives "<a@b>".
    return text.Range(open, close);
}

} // namespace

TNewsMsg::TNewsMsg(const SubString& groupFile, Position offset, int64_t number, bool isNew)
    : TRFC822Msg(groupFile, isNew), articleNumber(number)
{
    // start and end both sit at the offset until the article is read.
    start = offset;
    end = offset;
}

TNewsMsg::TNewsMsg(const SubString& fileName) : TRFC822Msg(fileName) {}

void TNewsMsg::SetHeaderField(const SubString& name, const SubString& value)
{
    if (name == "Newsgroups") {
        newsgroups = value.Trim();
    } else if (name == "Followup-To") {
        followupTo = value.Trim();
    } else if (name == "Expires") {
        expires = ParseUtcDate(value.Trim(), DateScanCode);
    } else if (name == "Control") {
        const SubString control = value.Trim();
        if (control.StartsWith("cancel")) {
            controlKind = CancelControl;
            // Mid(6) skips "cancel": "cancel <x@y>" gives "<x@y>". Cancels are marked read at
            // once.
            cancelledMessageId = control.Mid(6).Trim();
            read = true;
        } else {
            controlKind = OtherControl;
            // Reads expires as parsed so far, so this counts only when Expires came before
            // Control.
            if (IsExpired())
                read = true;
        }
    } else if (name == "Keywords") {
        keywords = value.Trim();
    } else if (name == "Summary") {
        summary = value.Trim();
    } else {
        TRFC822Msg::SetHeaderField(name, value);
    }
}

bool TNewsMsg::IsEndLine(const SubString& line)
{
    if (parent)
        return TRFC822Msg::IsEndLine(line);
    return line.StartsWith(ArticleEndLine);
}

bool TNewsMsg::IsMailDraft()
{
    return false;
}

bool TNewsMsg::IsCancelControl()
{
    return controlKind == CancelControl;
}

bool TNewsMsg::IsExpired()
{
    // expires 0 means no Expires field. Otherwise the article expires once Expires plus 86400
    // seconds lies before now.
    return expires != 0 && AddSeconds(expires, ExpiryGraceSeconds) < Now();
}

bool TNewsMsg::CanDelete()
{
    return false;
}

bool TNewsMsg::Cancels(TRFC822Msg* other)
{
    // Never true for the article itself, for null, or when this article cancels nothing.
    return other && other != this && !cancelledMessageId.IsEmpty() &&
           cancelledMessageId == other->MessageId();
}

void TNewsMsg::MarkDeleted() {}

int TNewsMsg::GetPopupMenu(int& index)
{
    index = IsOwnArticle() ? ArticleCancelPopup : ArticlePopup;
    return ArticleMenu;
}

void TNewsMsg::DeleteFiles() {}

String TNewsMsg::GetListSubject()
{
    // Summary replaces only subjects that begin with "Re:".
    if (!summary.IsEmpty() && subject.StartsWith("Re:"))
        return summary;
    return subject;
}

void TNewsMsg::ReadFromSpool(ihstream& groupFile)
{
    // Clears eof or fail left by an earlier read, so that seekg takes effect.
    groupFile.clear();
    groupFile.seekg(start);
    String line;
    Read(groupFile, line, false);
    headerLoaded = true;
}

bool TNewsMsg::FollowupToPoster() const
{
    return followupTo == "poster";
}

bool TNewsMsg::IsOwnArticle() const
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    // A From without angle brackets gives an empty address and never counts as the user's own.
    const String own = "<" + configuration.Mailbox() + "@" + configuration.Domain() + ">";
    const SubString address = AngleAddress(from);
    return !address.IsEmpty() && address == own;
}

void TNewsMsg::TakeReadNumber(String& text)
{
    // Only a read, incoming article gives its number. Clearing incoming makes it give the number
    // once: article 1234 gives "1234 ".
    if (!incoming || !read) {
        text = String();
        return;
    }
    incoming = false;
    text = String::Format("%" PRId64 " ", articleNumber);
}
