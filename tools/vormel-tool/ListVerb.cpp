#include "FolderListing.h"
#include "Verbs.h"

#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>

namespace {

void PrintField(const SubString& text, char after)
{
    std::fwrite(text.Text(), 1, text.Length(), stdout);
    std::putchar(after);
}

void PrintHeaderText(const SubString& value, char after)
{
    PrintField(HeaderTextToUtf8(value), after);
}

char Mark(const TRFC822Msg& message)
{
    if (message.IsDeleted() || message.IsDiscarded())
        return 'D';
    if (message.MoveTarget())
        return 'M';
    if (message.IsIncoming() && !message.IsRead())
        return 'N';
    return '-';
}

unsigned Depth(const TListMsg& summary)
{
    unsigned depth = 0;
    for (const TListMsg* up = summary.threadParent; up; up = up->threadParent)
        ++depth;
    return depth;
}

} // namespace

// Lists the folder of the given display name as the main window does and
// prints one row per line in list order: the mark, the thread depth, the
// date, sender and subject columns, separated by tabs, in UTF-8.
int RunListVerb(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vormel-tool list FOLDER\n");
        return ToolFailure;
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    TFolder* folder = FindToolFolder(set, argv[1]);
    if (!folder)
        return ToolFailure;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    for (TListMsg* summary : ListRows(set, *folder, rules)) {
        TRFC822Msg& message = *summary->DisplayedMessage();
        std::printf("%c\t%u\t", Mark(message), Depth(*summary));
        PrintField(ToolUtf8(message.DateText(), SubString()), '\t');
        PrintHeaderText(message.SenderDisplay(), '\t');
        PrintHeaderText(message.GetListSubject(), '\n');
    }
    return 0;
}
