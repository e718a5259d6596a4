/*
 * Reads one mail message, describes it for the lists and the viewer, and writes it into folder
 * files. A message is read in one of four ways: by the folder reader through Read or
 * ReadFromFolder, from its own file through Reload, at once when it is embedded, or joined from
 * Message/Partial parts. Header fields are stored through the FieldNamed table, and DeriveValues
 * then works out the code page, date and sender column. NewStreamBuf picks where the bytes come
 * from. WriteToFolder writes the message in From-line or separator form, and AppendWritten wraps
 * that with a rollback. The flags deleted, discarded and moveTarget decide LeavesFolder and the
 * popup menus.
 */
#include "mime/message/TRFC822Msg.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/AddressName.h"
#include "core/strings/Ansi.h"
#include "core/texts/Language.h"
#include "mime/charsets/Charsets.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/message/TMessageServices.h"
#include "mime/partial/TPartialBody.h"
#include "mime/partial/partialstreambuf.h"
#include "mime/streams/FolderLines.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/rfc822msgstreambuf.h"
#include "mime/streams/separatorescapebuf.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"
#include "platform/files/fdstreambuf.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int ProductText = 4001;
constexpr int ToText = 4127;
constexpr int NoSenderText = 4143;
constexpr int IncompleteMessageText = 4261;
// The menu resource number GetPopupMenu returns.
constexpr int MessageMenu = 43;
// Enough of a file's first line to tell its form.
constexpr size_t MaxFormLine = 1024;
// Written first when a From-form copy does not begin with a From line.
constexpr const char* UnknownFromLine = "From unknown!unknown unknown\r\n";
constexpr const char* DateScanCode = "wdMyhmsz";
constexpr const char* MessageFileType = "Message/RFC822";
constexpr const char* DefaultMessageFileName = "message";
// The most characters taken from the subject, before ".eml" is added.
constexpr unsigned MaxMessageFileName = 100;

// The DOS code page named by the digits after "CP"; -1 when it does not fit.
int DosCodePageNumber(const SubString& digits)
{
    // Only leading digits count, and reading stops at the first other character. For example,
    // "850" gives 850 and "437x" gives 437. An empty string gives 0, and "99999" gives -1 as soon
    // as the value passes 32767.
    int number = 0;
    for (unsigned i = 0; i < digits.Length() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        number = number * 10 + (digits[i] - '0');
        if (number > INT16_MAX)
            return -1;
    }
    return number;
}

} // namespace

// The order must match the fields array in FieldNamed entry by entry, since both are indexed
// alike.
const char* const TRFC822Msg::HeaderNames[HeaderCount] = {
    "From",     "Subject",    "To",        "Message-ID",        "Date",        "CC",
    "Reply-To", "References", "X-Charset", "Return-Receipt-To", "In-Reply-To", "Resent-From"};

TRFC822Msg::TRFC822Msg(const SubString& fileName, bool incoming)
    : fileName(fileName), incoming(incoming)
{
}

// oneMessageFile makes IsEndLine ignore separator lines, so the whole file is one message.
TRFC822Msg::TRFC822Msg(const SubString& fileName) : fileName(fileName), oneMessageFile(true) {}

TRFC822Msg::TRFC822Msg(TRFCBody& parentBody, ihstream& in, String& currentLine, bool fromLineMode)
{
    // parent is set before reading, so NewStreamBuf leaves the buffer to TRFCMessage.
    parent = &parentBody;
    Read(in, currentLine, fromLineMode);
    // The body is built only after the header has been read.
    CreateBody();
}

TRFC822Msg::TRFC822Msg(TDblList<TPartialBody>& parts) : partialParts(&parts)
{
    TPartialBody* first = TDblListIterator<TPartialBody>(parts).Current();
    auto* firstMessage = first ? dynamic_cast<TRFC822Msg*>(&first->Owner()) : nullptr;
    // If the first part is not owned by a message, the joined message keeps empty fields and gets
    // no body.
    if (!firstMessage)
        return;
    incoming = firstMessage->incoming;
    oneMessageFile = firstMessage->oneMessageFile;
    subject = firstMessage->subject;
    from = firstMessage->from;
    replyTo = firstMessage->replyTo;
    cc = firstMessage->cc;
    dateHeader = firstMessage->dateHeader;
    messageId = firstMessage->messageId;
    to = firstMessage->to;
    xCharset = firstMessage->xCharset;
    fileName = firstMessage->fileName;
    dateText = firstMessage->dateText;
    senderDisplay = firstMessage->senderDisplay;
    // Its receipt, if any, was handled when the first part was read.
    read = firstMessage->read;

    // partialParts is already set, so NewStreamBuf gives a partialstreambuf and the header read
    // here is the joined text's.
    imsgstream in(*this);
    String line;
    Read(in, line, firstMessage->fromLineMode);
    // Nothing follows a joined message, not even a line end of the folder's.
    end = std::max(end, in.GetLength());
    CreateBody();
}

bool TRFC822Msg::SaveAs()
{
    // A message with missing parts is refused with a box.
    if (IsIncomplete()) {
        ErrorBox(IncompleteMessageText, ProductText);
        return false;
    }
    return TRFCMessage::SaveAs();
}

bool TRFC822Msg::SaveRawAs()
{
    if (IsIncomplete()) {
        ErrorBox(IncompleteMessageText, ProductText);
        return false;
    }
    return TRFCMessage::SaveRawAs();
}

bool TRFC822Msg::SaveMessageAs()
{
    if (IsIncomplete()) {
        ErrorBox(IncompleteMessageText, ProductText);
        return false;
    }
    String name = MessageFileName();
    if (!AskSaveFileName(MessageFileType, name))
        return false;
    ThePrompter().SetWaitCursor(true);
    const bool written = WriteMessageFile(AnsiToUtf8(name));
    ThePrompter().SetWaitCursor(false);
    if (!written)
        FileErrorBox(name);
    return written;
}

bool TRFC822Msg::WriteMessageFile(const SubString& path)
{
    std::ostringstream raw;
    CopyRawTo(raw);
    const std::string text = raw.str();
    size_t from = 0;
    // For "From a b\r\nSubject: x\r\nhi", the file holds "Subject: x\nhi\n". If the text starts
    // with "From " and has no newline, nothing is left and the file ends up empty.
    if (text.compare(0, 5, "From ") == 0) {
        const size_t lineEnd = text.find('\n');
        from = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    }
    std::string lines;
    lines.reserve(text.size() - from);
    for (size_t at = from; at < text.size(); ++at) {
        // Only a CR directly followed by LF is dropped; a lone CR is kept.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        lines += text[at];
    }
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    std::ofstream out(String(path).CStr(), std::ios::binary | std::ios::trunc);
    out.write(lines.data(), std::streamsize(lines.size()));
    out.close();
    // The result is the stream's state after closing, so a file that failed to open also gives
    // false.
    return bool(out);
}

String TRFC822Msg::MessageFileName() const
{
    // The subject's encoded words are decoded first, then converted to ANSI.
    const String text = Utf8ToAnsi(HeaderTextToUtf8(subject));
    std::string name;
    for (unsigned at = 0; at < text.Length(); ++at) {
        const char c = text[at];
        // Control characters, DEL and characters that file systems reserve become '_'.
        const bool fits = static_cast<unsigned char>(c) >= ' ' && c != '/' && c != '\\' &&
                          c != ':' && c != '?' && c != '*' && c != '"' && c != '<' && c != '>' &&
                          c != '|' && c != 0x7F;
        // Replaced characters count toward the cap; the rest of the subject is dropped.
        if (name.size() < MaxMessageFileName)
            name += fits ? c : '_';
    }
    // No hidden file, no blanks at either end.
    const size_t first = name.find_first_not_of(". ");
    const size_t last = name.find_last_not_of(' ');
    name =
        first == std::string::npos ? DefaultMessageFileName : name.substr(first, last - first + 1);
    return String(name.c_str()) + ".eml";
}

bool TRFC822Msg::IsViewable()
{
    if (IsIncomplete()) {
        SetPendingError(IncompleteMessageText);
        return false;
    }
    return TRFCMessage::IsViewable();
}

bool TRFC822Msg::SaveToPath(const SubString& path)
{
    return !IsIncomplete() && TRFCMessage::SaveToPath(path);
}

std::unique_ptr<substreambuf> TRFC822Msg::NewStreamBuf()
{
    // Joined parts come first, then an embedded message's containing body, then the message's file
    // read with its folder escape removed.
    if (partialParts)
        return std::make_unique<partialstreambuf>(*partialParts);
    if (parent)
        return TRFCMessage::NewStreamBuf();
    return std::make_unique<rfc822msgstreambuf>(fileName, start, end, FolderEscape());
}

TFolderEscape TRFC822Msg::FolderEscape() const
{
    // fromLineMode is tested first, so it wins when both flags are set.
    return fromLineMode       ? TFolderEscape::FromLines
           : separatorEscaped ? TFolderEscape::Separators
                              : TFolderEscape::None;
}

bool TRFC822Msg::ViewInto(TViewBuilder& view, TViewBox* box)
{
    // The header lines go into a new box, and TRFCMessage then adds the body's items into that
    // same box.
    TViewBox* header = view.AddPartBox(box, *this);
    view.AddHeaderLine(header, "Subject", subject);
    view.AddHeaderLine(header, "From", from);
    ViewRecipients(view, header);
    view.AddHeaderLine(header, "Date", dateHeader);
    TRFCMessage::ViewInto(view, header);
    return true;
}

void TRFC822Msg::ViewRecipients(TViewBuilder& view, TViewBox* header)
{
    view.AddHeaderLine(header, "To", to);
    if (!cc.IsEmpty())
        view.AddHeaderLine(header, "CC:", cc);
}

void TRFC822Msg::MarkRead()
{
    // Only an incoming, unread message whose sender gave Return-Receipt-To is considered. The
    // default of 1 never sends, and under 2 any answer but No sends.
    if (incoming && !read && !returnReceiptTo.IsEmpty()) {
        // 0 sends, 1 never sends, 2 asks.
        const int sendReceipts = ReadInt("Settings", "Send Receipts", 1);
        if (sendReceipts == 0 || (sendReceipts == 2 && AskReceipt() != Id::No))
            SendReceipt();
    }
    TRFCMessage::MarkRead();
}

void TRFC822Msg::SendReceipt()
{
    // On a thread other than the installing one, or before services are installed, no receipt is
    // sent.
    if (TMessageServices* services = MessageServices())
        services->SendReceipt(*this);
}

String* TRFC822Msg::FieldNamed(const SubString& name)
{
    String* const fields[HeaderCount] = {
        &from,    &subject,    &to,       &messageId,       &dateHeader, &cc,
        &replyTo, &references, &xCharset, &returnReceiptTo, &inReplyTo,  &resentFrom};
    // Most fields of a header are none of these: the lengths sort them out cheaply.
    static const auto lengths = [] {
        std::array<unsigned, HeaderCount> result{};
        for (unsigned i = 0; i < HeaderCount; ++i)
            result[i] = static_cast<unsigned>(std::strlen(HeaderNames[i]));
        return result;
    }();
    for (unsigned i = 0; i < HeaderCount; ++i) {
        if (name.Length() == lengths[i] && name == HeaderNames[i])
            return fields[i];
    }
    return nullptr;
}

void TRFC822Msg::SetHeaderField(const SubString& name, const SubString& value)
{
    String* field = FieldNamed(name);
    if (!field)
        return;
    // The first Resent-From names who resent the message last.
    if (field == &resentFrom && !resentFrom.IsEmpty())
        return;
    *field = value.Trim();
}

const String& TRFC822Msg::HeaderValue(const SubString& name) const
{
    static const String none;
    // FieldNamed is not const, but only the pointer it returns is used here, for reading.
    const String* field = const_cast<TRFC822Msg*>(this)->FieldNamed(name);
    return field ? *field : none;
}

bool TRFC822Msg::IsEndLine(const SubString& line)
{
    return !partialParts && !oneMessageFile && TRFCMessage::IsEndLine(line);
}

bool TRFC822Msg::IsMailDraft()
{
    return false;
}

bool TRFC822Msg::IsCancelControl()
{
    return false;
}

bool TRFC822Msg::IsExpired()
{
    return false;
}

bool TRFC822Msg::CanDelete()
{
    return true;
}

bool TRFC822Msg::Cancels(TRFC822Msg*)
{
    return false;
}

void TRFC822Msg::MarkDeleted()
{
    // A deletion and a move exclude each other: setting one clears the other.
    deleted = true;
    moveTarget = nullptr;
}

void TRFC822Msg::SetMoveTarget(TFolder* folder)
{
    moveTarget = folder;
    deleted = false;
}

void TRFC822Msg::ClearPendingAction()
{
    deleted = false;
    moveTarget = nullptr;
}

int TRFC822Msg::GetPopupMenu(int& index)
{
    // Deletion or discarding takes precedence over a pending move.
    if (deleted || discarded)
        index = 3; // MessageUndoDelete
    else if (moveTarget)
        index = 2; // MessageUndoMove
    else
        index = 1; // Message
    return MessageMenu;
}

int TRFC822Msg::SystemFolderPopup() const
{
    return deleted || discarded ? 5 /* MessageSysFldrUndoDelete */ : 4 /* MessageSysFldr */;
}

void TRFC822Msg::DeleteFiles() {}

bool TRFC822Msg::Reload()
{
    ClearFields();
    errno = 0;
    ifhstream in(fileName);
    const auto* file = static_cast<rfc822msgstreambuf*>(in.Buffer());
    // The buffer is taken to be an rfc822msgstreambuf and is checked for an open file.
    if (!file->IsOpen()) {
        // Opening succeeds for a directory or a device, which are refused afterwards.
        if (errno == 0)
            errno = EINVAL;
        FileErrorBox(Utf8ToAnsi(fileName));
        return false;
    }
    String line;
    // A file of its own has no From-line escape to remove.
    Read(in, line, false);
    return true;
}

void TRFC822Msg::Read(ihstream& in, String& currentLine, bool fromLineMode)
{
    ReadHeader(in, currentLine, fromLineMode);
    DeriveValues();
}

void TRFC822Msg::ReadFromFolder(ihstream& in, String& currentLine, bool fromForm)
{
    // The flag must be set before reading so the stream removes the separator escape.
    separatorEscaped = !fromForm;
    Read(in, currentLine, fromForm);
}

String TRFC822Msg::GetListSubject()
{
    return subject;
}

void TRFC822Msg::DeriveValues()
{
    // DOS code page headers apply only when neither Content-Type nor charset was given and
    // X-Charset starts with "CP". With "CP850", the From, Subject, To, CC and Reply-To fields are
    // converted from code page 850.
    dosCodePageHeaders = contentType.IsEmpty() && charset.IsEmpty() && xCharset.StartsWith("CP");
    if (dosCodePageHeaders) {
        codePage = DosCodePageNumber(xCharset.Mid(2));
        for (String* field : {&from, &subject, &to, &cc, &replyTo})
            ConvertDosText(*field, codePage);
    } else {
        codePage = CharsetCodePage(charset);
    }
    // date stays 0 when the header is missing or cannot be read.
    date = ParseUtcDate(dateHeader, DateScanCode);
    dateText = FormatDateTime(date);
    DeriveSenderDisplay();
}

void TRFC822Msg::RememberAddress(const SubString& text)
{
    if (TMessageServices* services = MessageServices())
        services->AddressSeen(text);
}

void TRFC822Msg::DeriveSenderDisplay()
{
    senderDisplay = DisplayName(from);
    if (senderDisplay.IsEmpty()) {
        senderDisplay = LoadText(NoSenderText);
        return;
    }
    // The user's own mail lists by its recipient.
    if (!to.IsEmpty() && senderDisplay == TheUupcConfiguration().Name()) {
        senderDisplay = LoadText(ToText) + DisplayName(to);
        RememberAddress(to);
    } else {
        RememberAddress(from);
    }
}

void TRFC822Msg::ClearFields()
{
    ClearHeader();
    for (unsigned i = 0; i < HeaderCount; ++i)
        *FieldNamed(HeaderNames[i]) = String();
    date = 0;
    dateText = String();
    senderDisplay = String();
}

bool TRFC822Msg::WriteToFolder(std::ostream& out, bool fromForm)
{
    if (!fromForm)
        out << MailboxSeparator << "\r\n";
    const Position newStart = out.tellp();
    if (fromForm) {
        // Read through the message's own stream: a message from a From-line
        // folder comes back with its escaping removed, and is escaped anew.
        imsgstream in(*this);
        const Position length = in.GetLength();
        String line;
        unsigned lineEnd = 0;
        bool startsLine = true;
        bool first = true;
        // Reading stops at the stream's length. When lineEnd is 0, the line had no ending, and the
        // next piece continues it without a '>' being added.
        while (in.GetPosition() < length && ReadLine(in, line, lineEnd)) {
            // A first line that reading would not take for a From line
            // ("From " without a further blank) gets one in front as well.
            if (first && !IsFromLine(line)) {
                out << UnknownFromLine;
                first = false;
            }
            // A body line "From here" is written as ">From here". A first line "From x" that is
            // not a From line gets UnknownFromLine before it and is escaped too.
            if (!first && startsLine && line.StartsWith("From "))
                out << '>';
            out.write(line.Text(), line.Length());
            startsLine = lineEnd > 0;
            first = false;
        }
        if (first)
            out << UnknownFromLine;
    } else if (!CopySeparatorEscaped(out)) {
        return false;
    }
    // The closing CR LF belongs to the folder, not to the message.
    const Position newEnd = out.tellp();
    out << "\r\n";
    // tellp gives -1 on failure; in that case the message keeps its old position and form.
    if (newStart < 0 || newEnd < 0 || !out)
        return false;
    start = newStart;
    end = newEnd;
    fromLineMode = fromForm;
    separatorEscaped = !fromForm;
    // Once the message has been written to its new place, the moves it had pending are settled.
    moveTarget = nullptr;
    ruleMoveTarget = nullptr;
    return true;
}

bool TRFC822Msg::CopySeparatorEscaped(std::ostream& out)
{
    std::streambuf* target = out.rdbuf();
    if (!target)
        return false;
    separatorescapebuf escaping(*target);
    std::ostream escaped(&escaping);
    CopyRawTo(escaped);
    // Finish's result counts as well as the stream's state.
    return escaping.Finish() && escaped.good();
}

bool TRFC822Msg::AppendToFolderFile(const SubString& path, bool fromForm)
{
    if (!AppendWritten(path, fromForm, false))
        return false;
    fileName = path;
    // The message now belongs to path, no longer to the incoming mailbox.
    incoming = false;
    return true;
}

bool TRFC822Msg::AppendCopyToFile(const SubString& path)
{
    // The form of the file's first line; a new or empty file takes separators.
    bool fromForm = false;
    // A missing or non-regular file opens no descriptor, and then separators are used.
    const int fd = OpenRegularFile(String(path).CStr());
    if (fd >= 0) {
        char head[MaxFormLine];
        const ssize_t n = ::pread(fd, head, sizeof head, 0);
        ::close(fd);
        if (n > 0) {
            const auto* newline = static_cast<const char*>(std::memchr(head, '\n', size_t(n)));
            // Without a newline in the first 1024 bytes, all the bytes read count as the line.
            fromForm = IsFromLine(SubString(head, unsigned(newline ? newline - head : n)));
        }
    }
    return AppendWritten(path, fromForm, true);
}

bool TRFC822Msg::AppendWritten(const SubString& path, bool fromForm, bool copyOnly)
{
    ofdstream out;
    if (!out.OpenForAppend(path, MailFileMode))
        return false;
    // A failed write must leave neither a piece of the message in the file
    // nor the message pointing into it; a copy leaves the message as it was.
    const Position before = out.Tell();
    const Position oldStart = start;
    const Position oldEnd = end;
    const bool oldMode = fromLineMode;
    const bool oldEscaped = separatorEscaped;
    TFolder* const oldMoveTarget = moveTarget;
    TFolder* const oldRuleMoveTarget = ruleMoveTarget;
    // The data must also reach the disk for the append to count.
    const bool written = WriteToFolder(out, fromForm) && out.SyncToDisk();
    if (!written || copyOnly) {
        start = oldStart;
        end = oldEnd;
        fromLineMode = oldMode;
        separatorEscaped = oldEscaped;
        moveTarget = oldMoveTarget;
        ruleMoveTarget = oldRuleMoveTarget;
    }
    if (!written) {
        // errno is kept across Truncate, so the caller sees the write's error.
        const int error = errno;
        out.Truncate(before);
        errno = error;
        return false;
    }
    // The result of closing decides success.
    return out.Close();
}

bool TRFC822Msg::LeavesFolder() const
{
    if (deleted || discarded)
        return true;
    // An incoming message leaves once it is read; any other message leaves only with a move
    // target.
    if (incoming)
        return read;
    return moveTarget || ruleMoveTarget;
}

bool TRFC822Msg::SortsBefore(const TRFC822Msg& a, const TRFC822Msg& b)
{
    // Messages that are not incoming come first, then earlier dates, then sender and subject.
    // Messages equal in all of these give false both ways.
    if (a.incoming != b.incoming)
        return !a.incoming;
    if (a.date != b.date)
        return a.date < b.date;
    if (a.senderDisplay != b.senderDisplay)
        return a.senderDisplay < b.senderDisplay;
    if (a.subject != b.subject)
        return a.subject < b.subject;
    return false;
}

bool TRFC822Msg::TakePositionFrom(const TRFC822Msg& other)
{
    // Two messages that both have no Message-ID also count as the same message.
    if (messageId != other.messageId)
        return false;
    start = other.start;
    end = other.end;
    return true;
}
