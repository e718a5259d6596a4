#pragma once

#include "news/articles/TNewsMsg.h"

// An article held as a draft: a file of its own in the Folders directory.
// The drafts folder calls Reload to read it. It lists by its newsgroups.
class TNewsDraftMsg : public TNewsMsg
{
public:
    explicit TNewsDraftMsg(const SubString& fileName);

    // Without viewOnly the draft opens in the Post window.
    bool ShowInWindow(bool viewOnly) override;
    bool CanDelete() override;
    void MarkDeleted() override;
    void DeleteFiles() override;
    void Read(ihstream& in, String& currentLine, bool fromLineMode) override;
};
