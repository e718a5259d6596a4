/*
 * Builds one body part: its header is read from the stream, then its body is created at once.
 */
#include "mime/entities/TMultiPart.h"

TMultiPart::TMultiPart(TRFCBody& parentBody, ihstream& in, String& currentLine, bool fromLineMode,
                       unsigned partNumber)
    : partNumber(partNumber)
{
    parent = &parentBody;
    ReadHeader(in, currentLine, fromLineMode);
    CreateBody();
}
