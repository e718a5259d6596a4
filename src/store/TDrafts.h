#pragma once

#include "store/TFolderOfFiles.h"

// The drafts: messages held for later, each in a file of its own in the
// Folders directory ("DRAFT*.TMP" for mail, "NDRFT*.TMP" for articles).
class TDrafts : public TFolderOfFiles
{
public:
    // Reads the draft files at once.
    TDrafts();

    bool IsEmpty() const override;
    // Reads the draft files again.
    void RefreshFromDisk() override;
};
