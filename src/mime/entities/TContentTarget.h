#pragma once

#include "core/strings/String.h"

class TMessageBase;

// What takes over the content of an existing message (an outgoing message
// built for a resend, a draft or a quoting reply): the first plain text
// becomes its body, every other piece an attached file. The outgoing message
// implements it; the message side only hands the pieces over.
class TContentTarget
{
public:
    // Quoted or copied text is cut at this many characters.
    static constexpr unsigned MaxBodyText = 32704;

    virtual ~TContentTarget() = default;
    virtual bool HasBodyText() const = 0;
    // The text (UTF-8, CR LF line ends) becomes the body.
    virtual void TakeBodyText(const SubString& text) = 0;
    // A temporary file written from a piece; the target deletes it when done.
    virtual void TakeAttachedFile(const SubString& path, const SubString& contentType,
                                  const SubString& description) = 0;
    // Whether pieces other than the body text are wanted at all: a quoting
    // reply takes the text alone, and writing thousands of parts to files
    // only to drop them would take long.
    virtual bool TakesAttachments() const { return true; }
};

// Writes the piece's content to a new temporary file named for the type and
// hands it to the target; false when the file could not be written.
bool AttachCopyOf(TMessageBase& piece, TContentTarget& target, const SubString& contentType,
                  const SubString& description);
