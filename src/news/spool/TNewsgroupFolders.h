#pragma once

#include "news/spool/TNewsFolderSet.h"
#include "store/folders/TNewsgroups.h"

#include <memory>

class TFolderSet;

// The newsgroups as the mail folder set lists them: the news folder set of
// the spool, made afresh on each load because whether news is on depends on
// the configuration read by then.
class TNewsgroupFolders : public TNewsgroups
{
public:
    TNewsgroupFolders();

    std::vector<TFolder*> Load() override;
    TRFC822Msg* NewQueuedArticle(const TOutboxJob& job) const override;
    TRFC822Msg* NewArticleDraft(const SubString& path) const override;

    TNewsFolderSet& Set() const { return *set; }

private:
    std::unique_ptr<TNewsFolderSet> set;
};

// The news folder set of a folder set made with a TNewsgroupFolders.
TNewsFolderSet& NewsOf(const TFolderSet& folders);
