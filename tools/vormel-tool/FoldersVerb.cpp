#include "Verbs.h"

#include "FolderListing.h"
#include "news/spool/TNewsgroupFolders.h"

#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "store/folders/TFolderSet.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/Startup.h"

#include <cinttypes>
#include <cstdio>

namespace {

const char* KindOf(const TFolder& folder)
{
    if (folder.IsNewsFolder())
        return "news";
    switch (folder.ListOrder()) {
    case TFolder::InBoxOrder:
        return "inbox";
    case TFolder::DraftsOrder:
        return "drafts";
    case TFolder::OutBoxOrder:
        return "outbox";
    default:
        return "user";
    }
}

} // namespace

// Builds the folder set as the program does at start-up and prints one line
// per folder in folder-list order: display name, kind, "new" or "-",
// "empty" or "-" and the size in bytes, separated by tabs.
int RunFoldersVerb(int argc, char**)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: vormel-tool folders\n");
        return ToolFailure;
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    for (const TFolder* folder : set.Folders()) {
        std::printf("%s\t%s\t%s\t%s\t%" PRId64 "\n", ToolUtf8(folder->Name(), SubString()).CStr(),
                    KindOf(*folder), folder->HasNewMessages() ? "new" : "-",
                    folder->IsEmpty() ? "empty" : "-", folder->GetSize());
    }
    return 0;
}
