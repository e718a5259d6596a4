#include "compose/services/TComposeServices.h"

#include "compose/addresses/TAddressBook.h"
#include "compose/message/TReceiptMsg.h"

void TComposeServices::AddressSeen(const SubString& text)
{
    TheAddressBook().AddAddress(text);
}

void TComposeServices::SendReceipt(const TRFC822Msg& received)
{
    TReceiptMsg receipt(received);
    receipt.Send();
}

void InstallComposeServices()
{
    static TComposeServices services;
    SetMessageServices(&services);
}
