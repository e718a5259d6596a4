#pragma once

#include "news/articles/TNewsMsg.h"

// An article held as a draft: a file of its own in the Folders directory.
// The drafts folder calls Reload to read it. It lists by its newsgroups.
class TNewsDraftMsg : public TNewsMsg
{
public:
    explicit TNewsDraftMsg(const SubString& fileName);

    bool CanDelete() override;
    void MarkDeleted() override;
    void DeleteFiles() override;
    void Read(ihstream& in, String& currentLine, bool fromLineMode) override;
    // Opens the draft in the Post window as an article to edit, unless only
    // viewing it is asked.
    bool ShowInWindow(bool viewOnly) override;
};
