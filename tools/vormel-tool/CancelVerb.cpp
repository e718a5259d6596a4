#include "MessageView.h"
#include "Verbs.h"

#include "compose/posting/Cancelling.h"
#include "core/diagnostics/MessageBoxes.h"
#include "news/articles/TNewsMsg.h"

#include <cstdio>

namespace {

constexpr int CancelledText = 4197;
constexpr int ProductName = 4001;

// Sends the cancel for the row's article when it is the user's own; the
// result goes into the status.
void Cancel(TRFC822Msg& message, TFolderSet& set, void* status)
{
    auto* article = dynamic_cast<TNewsMsg*>(&message);
    if (!article || !article->IsOwnArticle()) {
        std::fprintf(stderr, "vormel-tool: only your own articles can be cancelled\n");
        *static_cast<int*>(status) = 1;
        return;
    }
    if (!CancelArticle(*article, set)) {
        *static_cast<int*>(status) = 1;
        return;
    }
    InfoBox(CancelledText, ProductName);
    *static_cast<int*>(status) = 0;
}

} // namespace

// Cancels the user's own article in a newsgroup's row as the Cancel command
// does: exit 0 when the cancel was handed over, 1 when not.
int RunCancelVerb(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vormel-tool cancel GROUP ROW\n");
        return ToolFailure;
    }
    int status = 1;
    return WithFolderRow(argv[1], argv[2], Cancel, &status) ? status : ToolFailure;
}
