#include "compose/services/TComposeServices.h"

#include "compose/addresses/TAddressBook.h"
#include "compose/message/TReceiptMsg.h"
#include "compose/submission/MailSubmission.h"
#include "mime/codecs/EncodedWords.h"

void TComposeServices::AddressSeen(const SubString& text)
{
    TheAddressBook().AddAddress(text);
}

void TComposeServices::SendReceipt(const TRFC822Msg& received)
{
    TReceiptMsg receipt(received);
    // Sent without its window, which would show the subject decoded: the
    // received subject's encoded words are decoded here, to be encoded once.
    String subject;
    if (DecodeHeaderText(receipt.subject, subject, receipt.subjectCharset))
        receipt.subject = subject;
    receipt.Send();
}

bool TComposeServices::OpenDraft(TRFC822Msg& draft)
{
    return ::OpenDraft(draft);
}

void InstallComposeServices()
{
    static TComposeServices services;
    SetMessageServices(&services);
}
