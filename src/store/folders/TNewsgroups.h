#pragma once

#include "core/strings/String.h"

#include <vector>

class TFolder;
class TRFC822Msg;
struct TOutboxJob;

// What the mail folders need of the newsgroups, which live in a higher layer:
// the group folders listed after the mail folders, and the articles among
// the outbox jobs and the drafts. The news layer implements it; the folder
// set's owner hands it over.
class TNewsgroups
{
public:
    virtual ~TNewsgroups() = default;
    // Reads the group list afresh; the folders to list after the mail
    // folders, owned by this object and valid until the next Load.
    virtual std::vector<TFolder*> Load() = 0;
    // The article of an outbox job without a To field.
    virtual TRFC822Msg* NewQueuedArticle(const TOutboxJob& job) const = 0;
    // The article draft in that file.
    virtual TRFC822Msg* NewArticleDraft(const SubString& path) const = 0;
};
