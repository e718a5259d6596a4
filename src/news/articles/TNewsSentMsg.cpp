/*
 * Represents a posted article still in the outbox, read as soon as it is built; it may always be
 * deleted, and deleting its files removes the command, execute and data files together.
 */
#include "news/articles/TNewsSentMsg.h"

#include "core/texts/Language.h"

#include <cstdio>

namespace {

constexpr int ToText = 4127;

} // namespace

TNewsSentMsg::TNewsSentMsg(const SubString& commandFile, const SubString& fileName,
                           const SubString& executeFile)
    : TNewsMsg(fileName), commandFile(commandFile), executeFile(executeFile)
{
    Reload();
}

bool TNewsSentMsg::CanDelete()
{
    return true;
}

void TNewsSentMsg::MarkDeleted()
{
    TRFC822Msg::MarkDeleted();
}

void TNewsSentMsg::DeleteFiles()
{
    std::remove(commandFile.CStr());
    std::remove(executeFile.CStr());
    std::remove(fileName.CStr());
}

void TNewsSentMsg::Read(ihstream& in, String& currentLine, bool fromLineMode)
{
    TNewsMsg::Read(in, currentLine, fromLineMode);
    // Lists the article by a loaded text followed by its newsgroups.
    senderDisplay = LoadText(ToText) + newsgroups;
}
