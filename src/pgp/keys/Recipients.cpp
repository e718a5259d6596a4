/*
 * Splits a comma list into name and address pairs with SplitAddress and stops at the first empty
 * entry: "a@x, , b@y" yields only a@x, and empty input yields nothing.
 */
#include "pgp/keys/Recipients.h"

#include "core/strings/AddressName.h"

std::vector<TRecipient> SplitRecipients(const SubString& recipients)
{
    std::vector<TRecipient> list;
    SubString rest = recipients;
    for (;;) {
        const int comma = rest.Find(',');
        const SubString recipient = (comma < 0 ? rest : rest.Left(unsigned(comma))).Trim();
        if (recipient.IsEmpty())
            return list;
        TRecipient entry;
        SplitAddress(recipient, entry.name, entry.address);
        list.push_back(entry);
        if (comma < 0)
            return list;
        rest = rest.Mid(unsigned(comma) + 1);
    }
}
