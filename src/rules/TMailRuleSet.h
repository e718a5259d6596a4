#pragma once

class TFolder;
class TListMsg;

// The user's mail rules. For now a set without rules: every summary stays
// in the folder it comes from.
class TMailRuleSet
{
public:
    virtual ~TMailRuleSet() = default;

    // The listing pass: decides where the summary belongs and assigns it
    // there when that is not its own folder. True keeps it in the listing
    // of listingFolder.
    virtual bool ResolveFolder(TListMsg& summary, const TFolder* listingFolder);
};
