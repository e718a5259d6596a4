/*
 * Finds the sender address of any entity by walking outward through enclosing bodies until it
 * reaches an RFC 822 message.
 */
#include "mime/message/SenderAddress.h"

#include "core/strings/AddressName.h"
#include "mime/entities/TRFCBody.h"
#include "mime/message/TRFC822Msg.h"

String SenderAddressOf(TRFCMessage& entity)
{
    // A parent body's Owner is the entity that encloses it; the walk ends at the top, where Parent
    // is null.
    for (TRFCMessage* at = &entity; at; at = at->Parent() ? &at->Parent()->Owner() : nullptr) {
        if (const auto* message = dynamic_cast<const TRFC822Msg*>(at)) {
            String name;
            String address;
            // Only the address part is kept; the display name is discarded.
            SplitAddress(message->From(), name, address);
            return address.Trim();
        }
    }
    return String();
}
