#include "compose/message/TOutMsg.h"

#include "compose/assembly/HeaderBlock.h"
#include "compose/assembly/OutgoingFile.h"
#include "compose/submission/MailSubmission.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/AddressName.h"
#include "core/strings/Ansi.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "platform/files/FileSystem.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

// A signature beyond this is no signature but a mistake in the set-up.
constexpr size_t MaxSignatureSize = 64 * 1024;

// The signature file's lines, each ending in CR LF, as UTF-8 (a file that is
// no UTF-8 is read as Windows-1252); empty when it cannot be read.
std::string SignatureText()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    std::vector<char> contents;
    if (!ReadSmallFile(JoinPath(configuration.Home(), configuration.Signature()).CStr(),
                       MaxSignatureSize, contents))
        return std::string();
    std::istringstream in(std::string(contents.begin(), contents.end()));
    std::string text;
    String line;
    while (in && ReadLine(in, line))
        text.append(line.CStr(), line.Length());
    const bool utf8 = IsUtf8Text(SubString(text.data(), unsigned(text.size())));
    return TextAsUtf8(text.data(), text.size(),
                      utf8 ? TBodyClass::unicodeText : TBodyClass::ansiText);
}

constexpr int AttributionText = 4165;
constexpr int UndatedAttributionText = 4166;
constexpr const char* AttributionKey = "Reply attribution";

// "On DATE, NAME wrote:" and CR LF above the quote of a reply; empty when
// the message names no sender.
std::string AttributionLine(const TRFC822Msg& received)
{
    // The name as the user reads it; the body is UTF-8.
    const String name = HeaderTextToUtf8(DisplayName(received.From()));
    if (name.Trim().IsEmpty())
        return std::string();
    const SubString date = received.DateHeader().Trim();
    const String line = date.IsEmpty() ? FormatText(UndatedAttributionText, {name.Trim()})
                                       : FormatText(AttributionText, {date, name.Trim()});
    return std::string(line.Text(), line.Length()) + "\r\n";
}

} // namespace

TOutMsg::TOutMsg(NoSignature) {}

TOutMsg::TOutMsg() : TOutMsg(NoSignature{})
{
    AppendSignature();
}

TOutMsg::TOutMsg(const SubString& to) : TOutMsg(NoSignature{})
{
    this->to = to;
    AppendSignature();
}

TOutMsg::TOutMsg(TAttachment* attachment, const SubString& subject) : TOutMsg(NoSignature{})
{
    attachments.AddTail(attachment);
    this->subject = subject;
    offer8Bit = false;
    AppendSignature();
}

TOutMsg::TOutMsg(TRFC822Msg& received) : TOutMsg(NoSignature{})
{
    TakeOver(received);
}

void TOutMsg::TakeOver(TRFC822Msg& received)
{
    contentType = received.ContentType();
    transferEncoding = received.TransferEncoding();
    subject = received.Subject();
    to = received.To();
    cc = received.CC();
    references = received.References();
    send8Bit = received.TransferEncoding() == "8bit";
    wantReceipt = !received.ReturnReceiptTo().IsEmpty();
    received.CopyContentTo(*this, false);
}

TOutMsg::~TOutMsg() = default;

int TOutMsg::GetKind() const
{
    return OutKind::Mail;
}

int TOutMsg::Send()
{
    return SendMessage(*this);
}

String TOutMsg::GetCaption() const
{
    return "Send Message";
}

String TOutMsg::GetDraftPrefix() const
{
    return "draft000";
}

bool TOutMsg::WriteHeaders(std::ostream& out)
{
    return WriteMailHeaders(*this, out);
}

void TOutMsg::WriteContentHeaders(std::ostream& out)
{
    out << "Content-Type: " << contentType << "\r\nContent-Transfer-Encoding: " << transferEncoding;
    if (encrypt)
        out << "\r\nEncrypted: PGP";
    out << "\r\n\r\n";
}

bool TOutMsg::FinishOutgoingFile(const SubString&)
{
    return true;
}

bool TOutMsg::Submit(const SubString& path)
{
    return SubmitMail(path);
}

void TOutMsg::SetBody(std::string text)
{
    body = std::move(text);
    Classify();
}

void TOutMsg::Classify()
{
    TClassification kind = ClassifyText(body.data(), body.size(), send8Bit);
    bodyClass = kind.bodyClass;
    bodyCharset = kind.charset;
    contentType = kind.contentType;
    transferEncoding = kind.transferEncoding;
    quotedPrintable = kind.quotedPrintable;
}

void TOutMsg::TakeBodyText(const SubString& text)
{
    body.assign(text.Text(), text.Length());
}

void TOutMsg::TakeAttachedFile(const SubString& path, const SubString& contentType,
                               const SubString& description)
{
    auto* file = new TAttachedFile(path, true);
    file->contentType = contentType;
    file->description = description;
    attachments.AddTail(file);
}

void TOutMsg::InitReplyBase(TRFC822Msg& received)
{
    subject = ReplySubject(received.Subject());
    references = received.References();
    if (!received.MessageId().IsEmpty()) {
        if (!references.IsEmpty())
            references += " ";
        references += received.MessageId();
    }
    if (TheUupcConfiguration().autoinclude()) {
        // Only the quoted text goes into a reply.
        quoting = true;
        received.CopyContentTo(*this, true);
        quoting = false;
        if (!body.empty() && ReadBool("Settings", AttributionKey, true))
            body.insert(0, AttributionLine(received));
    }
    AppendSignature();
}

void TOutMsg::AppendSignature()
{
    caretLine = unsigned(std::count(body.begin(), body.end(), '\n'));
    const std::string signature = SignatureText();
    if (body.empty() && signature.empty())
        return;
    body += "\r\n";
    if (signature.empty())
        return;
    body += "\r\n";
    if (signature.compare(0, 2, "--") != 0)
        body += "-- \r\n";
    body += signature;
}

String TOutMsg::InReplyToText(const TRFC822Msg& received)
{
    if (received.MessageId().IsEmpty())
        return String();
    String text = received.MessageId();
    if (!received.From().IsEmpty())
        text += " from \"" + received.From() + "\"";
    if (!received.DateHeader().IsEmpty())
        text += " at " + received.DateHeader();
    return text;
}

String ReplySubject(const SubString& subject)
{
    if (subject.Left(3) == "Re:")
        return String(subject);
    if (subject.Left(3) == "Re(") {
        const int p = subject.Length() >= 4 ? subject.Find("):", 4) : -1;
        if (p < 0)
            return String(subject);
        unsigned n = 0;
        for (unsigned i = 3; i < subject.Length() && subject[i] >= '0' && subject[i] <= '9'; ++i)
            n = (n * 10 + unsigned(subject[i] - '0')) & 0xFFFF;
        return String::Format("Re(%u", n + 1) + subject.Mid(unsigned(p));
    }
    return "Re: " + subject;
}
