/*
 * Writes a message piece to a temporary file named for its content type and records the file in a
 * TContentCopy's attachments.
 */
#include "mime/entities/TContentCopy.h"

#include "mime/message/TMessageBase.h"
#include "mime/viewers/MimeViewers.h"

#include <cstdio>

bool AttachCopyOf(TMessageBase& piece, TContentCopy& copy, const SubString& contentType,
                  const SubString& description)
{
    const String path = TempFileNameForType(contentType);
    if (path.IsEmpty())
        return false;
    // A partly written file is removed, and the copy is left unchanged on failure.
    if (!piece.WriteToNewFile(path)) {
        std::remove(path.CStr());
        return false;
    }
    copy.attachments.push_back({path, String(contentType), String(description)});
    return true;
}
