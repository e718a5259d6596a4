#include "rules/TMailRuleSet.h"

#include "store/TListMsg.h"

bool TMailRuleSet::ResolveFolder(TListMsg& summary, const TFolder* listingFolder)
{
    return summary.Folder() == listingFolder;
}
