/*
 * Builds the CC of a reply to all. SplitAddressList cuts address headers into entries.
 * NewReplyToAll first collects the addresses to leave out: the user's own and those in the reply's
 * To. It then keeps every other To and CC entry of the received message once, in order, with its
 * display name.
 */
#include "compose/message/ReplyToAll.h"

#include "compose/message/TReplyMsg.h"
#include "core/strings/AddressName.h"
#include "mime/message/TRFC822Msg.h"
#include "uupc/config/UupcConfiguration.h"

namespace {

String AddressOf(const SubString& entry)
{
    String name;
    String address;
    SplitAddress(entry, name, address);
    return address;
}

bool Contains(const std::vector<String>& addresses, const SubString& address)
{
    for (const String& known : addresses) {
        if (known == address)
            return true;
    }
    return false;
}

} // namespace

std::vector<String> SplitAddressList(const SubString& field)
{
    std::vector<String> entries;
    int depth = 0;
    bool quoted = false;
    unsigned start = 0;
    for (unsigned at = 0; at <= field.Length(); ++at) {
        // A comma is pretended one step past the end, so the last entry is cut off like the
        // others, even inside an unclosed bracket; '"Doe, J" <j@x>, k@y' gives two entries.
        const char c = at < field.Length() ? field[at] : ',';
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ',' && (depth == 0 || at == field.Length())) {
            const SubString entry = field.Mid(start, at - start).Trim();
            // Empty entries, such as the one between two adjacent commas, are dropped.
            if (!entry.IsEmpty())
                entries.emplace_back(entry);
            start = at + 1;
            depth = 0;
        }
    }
    return entries;
}

std::unique_ptr<TOutMsg> NewReplyToAll(TRFC822Msg& received)
{
    auto reply = std::make_unique<TReplyMsg>(received);
    const UupcConfiguration& configuration = TheUupcConfiguration();
    std::vector<String> skipped{configuration.Mailbox() + "@" + configuration.Domain()};
    for (const String& entry : SplitAddressList(reply->to))
        skipped.push_back(AddressOf(entry));
    String cc;
    for (const SubString field : {SubString(received.To()), SubString(received.CC())}) {
        for (const String& entry : SplitAddressList(field)) {
            const String address = AddressOf(entry);
            if (address.IsEmpty() || Contains(skipped, address))
                continue;
            // Added to skipped, so an address that is in both To and CC appears only once.
            skipped.push_back(address);
            if (!cc.IsEmpty())
                cc += ", ";
            cc += entry;
        }
    }
    reply->cc = cc;
    return reply;
}
