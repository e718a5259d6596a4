/*
 * A news article kept as a draft in its own file. Unlike a received article it can be deleted and
 * its file removed. It is listed by the ToText text followed by its newsgroups. Unless only
 * viewing is asked, it opens through the message services for editing.
 */
#include "news/articles/TNewsDraftMsg.h"

#include "core/texts/Language.h"
#include "mime/message/TMessageServices.h"

#include <cstdio>

namespace {

constexpr int ToText = 4127;

} // namespace

TNewsDraftMsg::TNewsDraftMsg(const SubString& fileName) : TNewsMsg(fileName) {}

bool TNewsDraftMsg::CanDelete()
{
    return true;
}

void TNewsDraftMsg::MarkDeleted()
{
    // Skips TNewsMsg's empty MarkDeleted and uses TRFC822Msg's.
    TRFC822Msg::MarkDeleted();
}

void TNewsDraftMsg::DeleteFiles()
{
    std::remove(fileName.CStr());
}

void TNewsDraftMsg::Read(ihstream& in, String& currentLine, bool fromLineMode)
{
    TNewsMsg::Read(in, currentLine, fromLineMode);
    senderDisplay = LoadText(ToText) + newsgroups;
}

bool TNewsDraftMsg::ShowInWindow(bool viewOnly)
{
    if (viewOnly)
        return TNewsMsg::ShowInWindow(viewOnly);
    TMessageServices* services = MessageServices();
    // False when no message services are available.
    return services && services->OpenDraft(*this);
}
