#pragma once

#include "store/folders/TFolderOfFiles.h"

class TNewsgroups;

// The drafts: messages held for later, each in a file of its own in the
// Folders directory ("DRAFT*.TMP" for mail, "NDRFT*.TMP" for articles).
class TDrafts : public TFolderOfFiles
{
public:
    // Reads the draft files at once; article drafts become articles of the
    // newsgroups, when there are any, and plain drafts otherwise.
    explicit TDrafts(const TNewsgroups* newsgroups);

    bool IsEmpty() const override;
    // Reads the draft files again.
    void RefreshFromDisk() override;

private:
    const TNewsgroups* newsgroups;
};
