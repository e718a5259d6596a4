#pragma once

#include "core/lists/TDblList.h"
#include "rules/TMailRule.h"
#include "store/summaries/TFolderResolver.h"

class TFolder;
class TFolderSet;
class TListMsg;
class TMailRuleSetWatcher;
class TRuleActionObserver;

// The user's mail rules in evaluation order: the built-in sent-mail rule
// (when there is one), then the stored rules by section number. It owns its
// rules. Rules act twice: while a folder is listed, rules that move or only
// discard decide where each summary is shown; after the listing every action
// of every matching rule is carried out once per message.
class TMailRuleSet : public TFolderResolver, public TDblList<TMailRule>
{
public:
    // The listing pass: follows the moving and discard-only rules from
    // the summary's own folder and assigns it to the folder they lead to.
    // True keeps it in the listing of listingFolder.
    bool ResolveFolder(TListMsg& summary, const TFolder* listingFolder) override;

    // Reads the stored rules "Mail Rule 1", 2, ... up to the first missing
    // number, looking their folders up among the mail folders.
    void LoadRules(const TFolderSet& folders);
    // Puts the built-in rule first that moves the user's own mail from the
    // in-box to the sent-mail folder.
    void AddSentMailRule(TFolder* inBox, TFolder* sentFolder);
    // The rules as the program runs them: the stored rules, after the
    // built-in sent-mail rule when the folders have a sent-mail folder.
    void LoadAllRules(const TFolderSet& folders);
    // The action pass over one listed row: notify, view, copy, run, move and
    // delete for every matching rule, each kind at most once per message.
    void RunActions(TListMsg& summary, TRuleActionObserver* observer = nullptr);
    // The folder has a new display name: the rules naming it are stored again.
    void FolderRenamed(const TFolder& folder);
    // The folder was deleted (it may be destroyed already: only its address
    // is compared): the rules that refer to it go, and the others are stored
    // again as sections 1, 2, ... without gaps.
    void FolderDeleted(const TFolder* folder);

    // A window that shows the rules; null for none. Not owned.
    void SetWatcher(TMailRuleSetWatcher* newWatcher) { watcher = newWatcher; }

private:
    // The folder the listing rules lead the summary to from its own folder;
    // discarded tells whether a discard rule ended the walk.
    TFolder* ListingTarget(TListMsg& summary, bool& discarded) const;

    TMailRuleSetWatcher* watcher = nullptr;
};
