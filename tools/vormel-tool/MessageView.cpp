#include "MessageView.h"

#include "FolderListing.h"

#include "core/Ansi.h"
#include "core/PendingError.h"
#include "mime/TRFC822Msg.h"
#include "mime/ihstream.h"
#include "rules/TMailRuleSet.h"
#include "store/TFolderSet.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int IncompleteMessageText = 4261;
}

bool WithFolderMessage(const char* folderName, const char* rowText, void (*fn)(TRFC822Msg&, void*),
                       void* context)
{
    char* rest = nullptr;
    const long row = std::strtol(rowText, &rest, 10);
    if (!rest || *rest || row < 1) {
        std::fprintf(stderr, "vormel-tool: bad row number %s\n", rowText);
        return false;
    }
    TFolderSet set;
    if (!BuildToolFolderSet(set))
        return false;
    TFolder* folder = FindToolFolder(set, folderName);
    if (!folder)
        return false;
    TMailRuleSet rules;
    const std::vector<TListMsg*> rows = ListRows(set, *folder, rules);
    if (size_t(row) > rows.size()) {
        std::fprintf(stderr, "vormel-tool: the folder has %zu rows\n", rows.size());
        return false;
    }
    fn(*rows[size_t(row) - 1]->DisplayedMessage(), context);
    return true;
}

void BuildMessageView(TRFC822Msg& message, bool raw, TTextViewBuilder& view)
{
    if (message.IsIncomplete()) {
        SetPendingError(IncompleteMessageText);
        return;
    }
    if (raw) {
        TViewBox* box = view.AddPartBox(nullptr, message);
        imsgstream in(message);
        view.AddTextView(box, in, SubString(), -1, false, false);
        return;
    }
    message.CreateBody();
    message.ViewInto(view, nullptr);
}

bool PrintPendingError()
{
    if (PendingErrorId() == 0)
        return false;
    const String text = AnsiToUtf8(PendingErrorMessage());
    std::fprintf(stderr, "%s\n", text.CStr());
    ClearPendingError();
    return true;
}
