#include "rules/TMailRuleSet.h"

#include "store/summaries/TListMsg.h"

bool TMailRuleSet::ResolveFolder(TListMsg& summary, const TFolder* listingFolder)
{
    return summary.Folder() == listingFolder;
}

void TMailRuleSet::LoadRules(const TFolderSet&) {}

void TMailRuleSet::AddSentMailRule(TFolder*, TFolder*) {}

void TMailRuleSet::RunActions(TListMsg&) {}

void TMailRuleSet::FolderRenamed(const TFolder&) {}

void TMailRuleSet::FolderDeleted(const SubString&) {}
