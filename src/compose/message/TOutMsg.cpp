/*
 * Holds an outgoing mail message and the steps its subclasses share. Every constructor first
 * delegates to the NoSignature one, which sets nothing, then fills fields and adds the signature
 * as its case needs; resends and drafts take the received text whole instead. SetBody and Classify
 * keep the content type and transfer encoding in step with the body. Send, WriteHeaders and Submit
 * hand the work to the mail assembly and submission code, and subclasses replace them for their
 * own transports.
 */
#include "compose/message/TOutMsg.h"

#include "compose/assembly/HeaderBlock.h"
#include "compose/assembly/OutgoingFile.h"
#include "compose/submission/MailSubmission.h"
#include "mime/message/TRFC822Msg.h"
#include "platform/files/FileSystem.h"
#include "uupc/config/UupcConfiguration.h"

#include <fstream>
#include <ostream>

namespace {

// The signature file's lines, each ending in CR LF; empty when it cannot be read.
std::string SignatureText()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    std::ifstream in(JoinPath(configuration.Home(), configuration.Signature()).CStr(),
                     std::ios::binary);
    std::string text;
    String line;
    // A missing or unreadable signature file leaves the stream failed, so the text stays empty and
    // nothing is appended.
    while (in && ReadLine(in, line))
        text.append(line.CStr(), line.Length());
    return text;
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
    // Only an exact "8bit" encoding turns on 8-bit sending, and any Return-Receipt-To value turns
    // on the receipt request.
    send8Bit = received.TransferEncoding() == "8bit";
    wantReceipt = !received.ReturnReceiptTo().IsEmpty();
    // The argument is false here, where InitReplyBase passes true.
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
    // The body must be classified again after each change, or the stated content type and encoding
    // would not match the text.
    Classify();
}

void TOutMsg::Classify()
{
    // This overwrites the content type and transfer encoding, including any taken over from a
    // received message.
    TClassification kind = ClassifyText(body.data(), body.size(), send8Bit);
    bodyClass = kind.bodyClass;
    contentType = kind.contentType;
    transferEncoding = kind.transferEncoding;
    quotedPrintable = kind.quotedPrintable;
}

void TOutMsg::AppendSignature()
{
    body += SignatureText();
}

void TOutMsg::TakeBodyText(const SubString& text)
{
    body.assign(text.Text(), text.Length());
}

void TOutMsg::TakeAttachedFile(const SubString& path, const SubString& contentType,
                               const SubString& description)
{
    // true: the attachment deletes the file when it is done with it.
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
        // The replied message's id joins its references after a space; references "<a@x>" and id
        // "<b@y>" give "<a@x> <b@y>".
        if (!references.IsEmpty())
            references += " ";
        references += received.MessageId();
    }
    if (TheUupcConfiguration().autoinclude()) {
        received.CopyContentTo(*this, true);
        // Only the quoted text goes into a reply.
        attachments.Clear();
    }
    AppendSignature();
}

String TOutMsg::InReplyToText(const TRFC822Msg& received)
{
    if (received.MessageId().IsEmpty())
        return String();
    // The result reads like <b@y> from "sender" at date; the From and date parts are left out when
    // they are empty.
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
    // A counted subject gets its count raised. For "Re(2): Hi", p is 4, where "):" starts, and the
    // digits after "(" give 2, so the result is "Re(3): Hi". Without "):" from index 4 on, the
    // subject is kept as it is.
    if (subject.Left(3) == "Re(") {
        const int p = subject.Length() >= 4 ? subject.Find("):", 4) : -1;
        if (p < 0)
            return String(subject);
        unsigned n = 0;
        for (unsigned i = 3; i < subject.Length() && subject[i] >= '0' && subject[i] <= '9'; ++i)
            n = (n * 10 + unsigned(subject[i] - '0')) & 0xFFFF;
        return String::Format("Re(%u", n + 1) + subject.Mid(unsigned(p));
    }
    // Any other subject, such as "Hi", becomes "Re: Hi".
    return "Re: " + subject;
}
