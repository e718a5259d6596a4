/*
 * Writes a message piece to a temporary file and hands it to a TContentTarget, which deletes it
 * when done.
 */
#include "mime/entities/TContentTarget.h"

#include "mime/message/TMessageBase.h"
#include "mime/viewers/MimeViewers.h"

#include <cstdio>

bool AttachCopyOf(TMessageBase& piece, TContentTarget& target, const SubString& contentType,
                  const SubString& description)
{
    // A target that wants no attachments gets true without any file being written, so callers
    // treat the skip as success.
    if (!target.TakesAttachments())
        return true;
    const String path = TempFileNameForType(contentType);
    if (path.IsEmpty())
        return false;
    if (!piece.WriteToNewFile(path)) {
        std::remove(path.CStr());
        return false;
    }
    target.TakeAttachedFile(path, contentType, description);
    return true;
}
