/*
 * Adapts the news spool to the mail folder set. Each Load builds a fresh news folder set and, when
 * news is enabled and the active list was read, reads the news state and hands back its groups as
 * folders. Queued and draft articles are made as news messages.
 */
#include "news/spool/TNewsgroupFolders.h"

#include "news/articles/TNewsDraftMsg.h"
#include "news/articles/TNewsSentMsg.h"
#include "store/files/OutboxJob.h"
#include "store/folders/TFolderSet.h"

TNewsgroupFolders::TNewsgroupFolders() : set(std::make_unique<TNewsFolderSet>()) {}

std::vector<TFolder*> TNewsgroupFolders::Load()
{
    set = std::make_unique<TNewsFolderSet>();
    std::vector<TFolder*> folders;
    if (!set->IsEnabled() || !set->ReadActive())
        return folders;
    set->ReadNewsState();
    for (TNewsFolder* group : set->Groups())
        folders.push_back(group);
    return folders;
}

TRFC822Msg* TNewsgroupFolders::NewQueuedArticle(const TOutboxJob& job) const
{
    return new TNewsSentMsg(job.commandFile, job.dataFile, job.executeFile);
}

TRFC822Msg* TNewsgroupFolders::NewArticleDraft(const SubString& path) const
{
    return new TNewsDraftMsg(path);
}

TNewsFolderSet& NewsOf(const TFolderSet& folders)
{
    // The cast is unchecked: the folder set's newsgroups must be a TNewsgroupFolders.
    return static_cast<TNewsgroupFolders*>(folders.Newsgroups())->Set();
}
