#include "FolderListing.h"
#include "Verbs.h"

#include "core/strings/Ansi.h"
#include "news/spool/TNewsFolderSet.h"
#include "news/spool/TNewsgroupFolders.h"
#include "store/folders/TFolderSet.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

// Stores the article in FILE into the newsgroup as posting does and prints
// the new article number, or -1 when the spool did not take it.
int RunStoreArticleVerb(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vormel-tool store-article GROUP FILE\n");
        return ToolFailure;
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    TNewsFolderSet& news = NewsOf(set);
    TNewsFolder* group =
        news.FindGroup(Utf8ToAnsi(SubString(argv[1], unsigned(std::strlen(argv[1])))));
    if (!group) {
        std::fprintf(stderr, "no newsgroup named %s\n", argv[1]);
        return ToolFailure;
    }
    const int64_t number =
        news.StoreArticle(*group, SubString(argv[2], unsigned(std::strlen(argv[2]))));
    std::printf("%" PRId64 "\n", number);
    return number < 0 ? 1 : 0;
}
