/*
 * Builds a return receipt from a received message. It takes the decoded subject and receipt
 * address, adds threading fields only when the message has an id, and uses as its body a formatted
 * text naming the date, the subject and the user, classified like any body.
 */
#include "compose/message/TReceiptMsg.h"

#include "compose/assembly/HeaderBlock.h"
#include "compose/assembly/OutgoingFile.h"
#include "core/diagnostics/MessageBoxes.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"

namespace {

constexpr int ReceiptText = 4141;

} // namespace

TReceiptMsg::TReceiptMsg(const TRFC822Msg& received) : TOutMsg(NoSignature{})
{
    pgpAllowed = false;
    const String receivedSubject = HeaderTextToUtf8(received.Subject());
    subject = "Received: " + receivedSubject;
    to = AddressTextToUtf8(received.ReturnReceiptTo());
    if (!received.MessageId().IsEmpty()) {
        inReplyTo = InReplyToText(received);
        references = received.MessageId();
    }
    const String text =
        FormatText(ReceiptText, {received.DateHeader(), receivedSubject, UserFullName()});
    body.assign(text.CStr(), text.Length());
    Classify();
}

int TReceiptMsg::GetKind() const
{
    return OutKind::Receipt;
}

bool TReceiptMsg::WriteHeaders(std::ostream& out)
{
    // In-Reply-To follows the base header block and is written only when that block succeeded.
    return TOutMsg::WriteHeaders(out) && WriteInReplyTo(inReplyTo, out);
}
