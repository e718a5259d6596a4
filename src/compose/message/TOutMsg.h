#pragma once

#include "compose/message/BodyClass.h"
#include "compose/message/TAttachment.h"
#include "core/lists/TDblList.h"
#include "core/strings/String.h"
#include "mime/entities/TContentTarget.h"

#include <iosfwd>
#include <string>

class TRFC822Msg;

// The kinds an outgoing message reports (GetKind).
namespace OutKind {
constexpr int Mail = 7;
constexpr int Forward = 8;
constexpr int Reply = 9;
constexpr int Article = 10;
constexpr int FollowUp = 11;
constexpr int Receipt = 12;
} // namespace OutKind

// The results of Send and of holding a draft.
namespace SendResult {
constexpr int HandedOver = 1;
constexpr int NotHandedOver = 4;
} // namespace SendResult

// An outgoing mail message: what the compose window edits and what Send
// writes out and hands to the mail transport. Its fields are the window's
// controls; the window sets them all before every Send or Hold. Subclasses
// are the reply, the forward, the receipt and the articles.
class TOutMsg : public TContentTarget
{
public:
    // A new message, with the user's signature.
    TOutMsg();
    // A new message to the given addresses (an e-mail link).
    explicit TOutMsg(const SubString& to);
    // A message carrying one file ("Open to send"); takes the attachment.
    TOutMsg(TAttachment* attachment, const SubString& subject);
    // A resend of a received message, or a draft opened again: its text,
    // fields and parts, no signature.
    explicit TOutMsg(TRFC822Msg& received);
    ~TOutMsg() override;
    TOutMsg(const TOutMsg&) = delete;
    TOutMsg& operator=(const TOutMsg&) = delete;

    virtual int GetKind() const;
    // Assembles the message, splits it when it is large and hands it over:
    // SendResult::HandedOver or SendResult::NotHandedOver.
    virtual int Send();
    // The caption of the compose window.
    virtual String GetCaption() const;
    // The stem of draft file names.
    virtual String GetDraftPrefix() const;
    // The header block up to MIME-Version; false when the stream failed.
    virtual bool WriteHeaders(std::ostream& out);
    // Content-Type and Content-Transfer-Encoding of the body, and the blank line.
    virtual void WriteContentHeaders(std::ostream& out);
    // Gives a finished outgoing file, whole or one of its parts, the form its
    // transport wants; false when the file could not be rewritten.
    virtual bool FinishOutgoingFile(const SubString& path);
    // Hands one finished file to the mail transport, which removes it.
    virtual bool Submit(const SubString& path);

    // Takes the edited text (CR LF line ends) as the body and classifies it.
    void SetBody(std::string text);
    // The body; empty when there is none.
    const std::string& GetBodyText() const { return body; }
    // Sets the content type and transfer encoding the body needs.
    void Classify();
    // Appends the user's signature file to the body.
    void AppendSignature();

    bool HasBodyText() const override { return !body.empty(); }
    void TakeBodyText(const SubString& text) override;
    void TakeAttachedFile(const SubString& path, const SubString& contentType,
                          const SubString& description) override;

    String transferEncoding = "7bit";
    String contentType = "Text/Plain";
    String boundary; // set while the message is written
    std::string body;
    TBodyClass bodyClass = TBodyClass::ascii;
    bool quotedPrintable = false;
    bool pgpAllowed = true; // the compose window offers signing and encryption
    bool offer8Bit = true;  // the compose window offers "Send as 8bit"
    String from;            // made when the message is written
    String subject;
    String subjectCharset; // empty: the configured default
    String to;             // for articles: the newsgroups
    String toCharset;
    String cc;
    String ccCharset;
    String references;
    bool send8Bit = false;
    bool wantReceipt = false;
    bool sign = false;
    bool encrypt = false;
    TDblList<TAttachment> attachments;

protected:
    struct NoSignature
    {
    };
    // The construction values alone; the subclass finishes the message.
    explicit TOutMsg(NoSignature);
    // The text, fields and parts of a resent message or a draft.
    void TakeOver(TRFC822Msg& received);
    // The fields of a reply or follow-up to received: subject, references,
    // the quoted text when autoinclude is set, and the signature.
    void InitReplyBase(TRFC822Msg& received);
    // The In-Reply-To text for a reply to received; empty without a Message-ID.
    static String InReplyToText(const TRFC822Msg& received);
};

// The subject of a reply to a message with this subject.
String ReplySubject(const SubString& subject);
