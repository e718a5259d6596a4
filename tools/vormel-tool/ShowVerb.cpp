#include "MessageView.h"
#include "Verbs.h"

#include "mime/message/TRFC822Msg.h"

#include <cstdio>
#include <cstring>

namespace {

struct TShowRequest
{
    bool raw = false;
    bool failed = false;
};

void Show(TRFC822Msg& message, void* context)
{
    auto& request = *static_cast<TShowRequest*>(context);
    TTextViewBuilder view;
    BuildView(message, request.raw, view);
    std::fwrite(view.Text().data(), 1, view.Text().size(), stdout);
    request.failed = PrintPendingError();
}

} // namespace

// Prints the items that viewing a row of a folder builds (see
// TTextViewBuilder); a pending error goes to stderr with exit status 1.
int RunShowVerb(int argc, char** argv)
{
    TShowRequest request;
    request.raw = argc == 4 && std::strcmp(argv[3], "--raw") == 0;
    if (argc != 3 && !request.raw) {
        std::fprintf(stderr, "usage: vormel-tool show FOLDER ROW [--raw]\n");
        return ToolFailure;
    }
    if (!WithFolderMessage(argv[1], argv[2], Show, &request))
        return ToolFailure;
    return request.failed ? 1 : 0;
}
