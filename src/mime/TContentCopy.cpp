/*
 * Saves a message piece to a temporary file named for its content type and records that file as an
 * attachment of the copy. A failed write removes the file and records nothing.
 */
#include "mime/TContentCopy.h"

#include "mime/MimeViewers.h"
#include "mime/TMessageBase.h"

#include <cstdio>

bool AttachCopyOf(TMessageBase& piece, TContentCopy& copy, const SubString& contentType,
                  const SubString& description)
{
    const String path = TempFileNameForType(contentType);
    if (path.IsEmpty())
        return false;
    if (!piece.WriteToNewFile(path)) {
        std::remove(path.CStr());
        return false;
    }
    copy.attachments.push_back({path, String(contentType), String(description)});
    return true;
}
