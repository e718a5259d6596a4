/*
 * Implements the folders whose messages each sit in their own files: the size is the sum of those
 * files' sizes, a commit deletes the files of deleted or discarded messages, and summaries are
 * built directly from the item list.
 */
#include "store/folders/TFolderOfFiles.h"

#include "mime/message/TRFC822Msg.h"
#include "platform/files/FileSystem.h"
#include "store/summaries/Summaries.h"

bool TFolderOfFiles::AcceptsMoveFrom(const TFolder*) const
{
    return false;
}

bool TFolderOfFiles::IsMailFolder() const
{
    return false;
}

int64_t TFolderOfFiles::GetSize() const
{
    int64_t size = 0;
    for (const TRFC822Msg* item : items)
        size += FileSize(item->FileName().CStr());
    return size;
}

bool TFolderOfFiles::Commit()
{
    DropSummaries();
    // Messages that survive move to a new list in their old order, and that list then replaces
    // items.
    TDblList<TRFC822Msg> kept;
    while (TRFC822Msg* item = items.RemoveHead(false)) {
        if (item->IsDeleted() || item->IsDiscarded()) {
            item->DeleteFiles();
            delete item;
        } else {
            kept.AddTail(item);
        }
    }
    items = std::move(kept);
    return true;
}

void TFolderOfFiles::BuildSummaries(TListMsgList& list)
{
    AddSummaries(this, items, list);
}
