#pragma once

class TFolder;

// Told when a folder change alters the rules behind the back of a window
// that shows them (the rule list dialog).
class TMailRuleSetWatcher
{
public:
    virtual ~TMailRuleSetWatcher() = default;
    // The rules that refer to the folder are about to be destroyed; the
    // folder itself is gone (only its address counts).
    virtual void FolderDeleted(const TFolder* folder) = 0;
    // The folder has a new display name: descriptions naming it changed.
    virtual void FolderRenamed(const TFolder& folder) = 0;
};
