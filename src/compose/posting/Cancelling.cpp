/*
 * Cancels an article by giving every folder of the set to a cancel message and sending it; only a
 * hand-over counts as success.
 */
#include "compose/posting/Cancelling.h"

#include "compose/message/TNewsOutMsg.h"
#include "store/folders/TFolderSet.h"

bool CancelArticle(TNewsMsg& article, const TFolderSet& folders)
{
    std::vector<TFolder*> list;
    for (TFolder* folder : folders.Folders())
        list.push_back(folder);
    TCancelMsg cancel(article, list);
    return cancel.Send() == SendResult::HandedOver;
}
