/*
 * Saves one entity of a folder row's view to a given path. RunSaveVerb installs a prompter that
 * answers the save question with that path, then reaches the message through WithFolderMessage.
 * Save builds the view, picks the numbered item, saves it and leaves the exit status in the
 * request.
 */
#include "MessageView.h"
#include "Verbs.h"

#include "core/prompter/TStderrPrompter.h"
#include "core/strings/Ansi.h"
#include "mime/message/TRFC822Msg.h"

#include <cstdio>

namespace {

// Answers the save question with the path of the command line.
class TSavePathPrompter : public TStderrPrompter
{
public:
    explicit TSavePathPrompter(const char* path) : path(Utf8ToAnsi(path)) {}
    bool AskSaveFileName(TFileQuestion& question) override
    {
        // Returning true with the file name filled in means the question never reaches the user.
        question.fileName = path;
        return true;
    }

private:
    String path;
};

struct TSaveRequest
{
    long item = 0;
    int status = 0;
};

void Save(TRFC822Msg& message, void* context)
{
    auto& request = *static_cast<TSaveRequest*>(context);
    TTextViewBuilder view;
    BuildView(message, false, view);
    // Errors from building the view are shown but do not decide the status.
    PrintPendingError();
    TMessageBase* item = RegisteredItem(view, request.item, "save");
    if (!item) {
        request.status = ToolFailure;
        return;
    }
    const bool saved = item->SaveAs();
    const bool failed = PrintPendingError();
    // 0 only when SaveAs succeeded and left no pending error, 1 otherwise; ToolFailure stays
    // reserved for a missing item.
    request.status = saved && !failed ? 0 : 1;
}

} // namespace

// Saves the ITEM-th registered entity of a row's view, decoded, into PATH
// as the item's save button would.
int RunSaveVerb(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: vormel-tool save FOLDER ROW ITEM PATH\n");
        return ToolFailure;
    }
    TSaveRequest request;
    if (!ParsePositiveNumber(argv[3], "item", request.item))
        return ToolFailure;
    TSavePathPrompter prompter(argv[4]);
    // The prompter lives on this stack frame, so it is removed before the function returns.
    SetPrompter(&prompter);
    const bool found = WithFolderMessage(argv[1], argv[2], Save, &request);
    SetPrompter(nullptr);
    return found ? request.status : ToolFailure;
}
