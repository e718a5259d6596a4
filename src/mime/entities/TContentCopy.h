#pragma once

#include "core/strings/String.h"

#include <vector>

// A file written from a piece of a message, to be attached to an outgoing one.
struct TCopiedAttachment
{
    String path; // a temporary file; the outgoing message deletes it
    String contentType;
    String description;
};

// What an outgoing message takes over from an existing one (a resend, a
// draft, a quoting reply): the first plain text becomes its body, every other
// piece an attachment.
struct TContentCopy
{
    static constexpr unsigned MaxBodyText = 32704;

    bool hasBodyText = false;
    String bodyText; // CR LF line ends
    std::vector<TCopiedAttachment> attachments;
};

class TMessageBase;

// Writes the piece's content to a new temporary file named for the type and
// adds it to the copy's attachments; false when the file could not be written.
bool AttachCopyOf(TMessageBase& piece, TContentCopy& copy, const SubString& contentType,
                  const SubString& description);
