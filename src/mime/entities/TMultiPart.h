#pragma once

#include "mime/message/TRFCMessage.h"

// One body part of a multipart. It ends at the next line of its multipart's
// boundary, and builds its own body as soon as its header is read.
class TMultiPart : public TRFCMessage
{
public:
    // Reads the part from in, whose current line is the delimiter before it;
    // afterwards currentLine holds the line that ended the part.
    TMultiPart(TRFCBody& parent, ihstream& in, String& currentLine, bool fromLineMode,
               unsigned partNumber);

    unsigned PartNumber() const { return partNumber; }

private:
    unsigned partNumber; // 1-based
};
