#include "MessageView.h"
#include "Verbs.h"

#include "core/prompter/TStderrPrompter.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/message/TRFC822Msg.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cstdio>

namespace {

// Writes the text of every box to stderr, as the reported text.
class TTextPrompter : public TStderrPrompter
{
public:
    int MessageBox(const String& text, const String&, unsigned style) override
    {
        std::fprintf(stderr, "%s\n", AnsiToUtf8(BlankControlsInLines(text)).CStr());
        return DefaultButtonOf(style);
    }
};

struct TViewRequest
{
    long item = 0;
    int status = 0;
};

void OpenItem(TRFC822Msg& message, void* context)
{
    auto& request = *static_cast<TViewRequest*>(context);
    TTextViewBuilder view;
    BuildView(message, false, view);
    PrintPendingError();
    TMessageBase* item = RegisteredItem(view, request.item, "open");
    if (!item) {
        request.status = ToolFailure;
        return;
    }
    const bool started = item->View();
    const bool reported = PrintPendingError();
    // The viewer reads the file, which goes with the message: keep both
    // until the viewer has ended.
    if (started)
        WaitForDetachedPrograms();
    request.status = started && !reported ? 0 : 1;
}

} // namespace

// Does what the open button of the ITEM-th registered entity of a row's view
// does (items numbered as for save): writes the file, runs the virus check
// and starts the viewer. Exit status 0 when the viewer was started; the
// tool ends once the viewer has, since the file goes with the message.
int RunViewVerb(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vormel-tool view FOLDER ROW ITEM\n");
        return ToolFailure;
    }
    TViewRequest request;
    if (!ParsePositiveNumber(argv[3], "item", request.item))
        return ToolFailure;
    TTextPrompter prompter;
    SetPrompter(&prompter);
    const bool found = WithFolderMessage(argv[1], argv[2], OpenItem, &request);
    SetPrompter(nullptr);
    return found ? request.status : ToolFailure;
}
