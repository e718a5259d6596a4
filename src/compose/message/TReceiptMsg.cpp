#include "compose/message/TReceiptMsg.h"

#include "compose/assembly/HeaderBlock.h"
#include "core/diagnostics/MessageBoxes.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "uupc/config/UupcConfiguration.h"

namespace {

constexpr int ReceiptText = 4141;

} // namespace

TReceiptMsg::TReceiptMsg(const TRFC822Msg& received) : TOutMsg(NoSignature{})
{
    pgpAllowed = false;
    subject = "Received: " + received.Subject();
    to = received.ReturnReceiptTo();
    if (!received.MessageId().IsEmpty()) {
        inReplyTo = InReplyToText(received);
        references = received.MessageId();
    }
    const String text =
        FormatText(ReceiptText, {received.DateHeader(), received.Subject(),
                                 EncodeHeaderText(TheUupcConfiguration().Name(), SubString())});
    body.assign(text.CStr(), text.Length());
    Classify();
}

int TReceiptMsg::GetKind() const
{
    return OutKind::Receipt;
}

bool TReceiptMsg::WriteHeaders(std::ostream& out)
{
    return TOutMsg::WriteHeaders(out) && WriteInReplyTo(inReplyTo, out);
}
