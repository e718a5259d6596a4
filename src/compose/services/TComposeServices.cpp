#include "compose/services/TComposeServices.h"

#include "compose/addresses/TAddressBook.h"
#include "compose/message/TReceiptMsg.h"
#include "compose/submission/MailSubmission.h"

void TComposeServices::AddressSeen(const SubString& text)
{
    TheAddressBook().AddAddress(text);
}

void TComposeServices::SendReceipt(const TRFC822Msg& received)
{
    TReceiptMsg receipt(received);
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
