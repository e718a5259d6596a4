#pragma once

#include "core/strings/String.h"
#include "store/summaries/TFolderResolver.h"

class TFolder;
class TFolderSet;
class TListMsg;

// The user's mail rules. For now a set without rules: every summary stays
// in the folder it comes from, and the operations the main window calls on
// the rules do nothing yet.
class TMailRuleSet : public TFolderResolver
{
public:
    // The listing pass: decides where the summary belongs and assigns it
    // there when that is not its own folder. True keeps it in the listing
    // of listingFolder.
    bool ResolveFolder(TListMsg& summary, const TFolder* listingFolder) override;

    // Reads the stored rules against the mail folders.
    virtual void LoadRules(const TFolderSet& folders);
    // The built-in rule that files blind copies of sent mail.
    virtual void AddSentMailRule(TFolder* inBox, TFolder* sentFolder);
    // The action pass over one listed row (notify, show, copy, run).
    virtual void RunActions(TListMsg& summary);
    // A folder got a new name; rules that refer to it keep referring to it.
    virtual void FolderRenamed(const TFolder& folder);
    // A folder of that name was deleted; rules that refer to it go.
    virtual void FolderDeleted(const SubString& folderName);
};
