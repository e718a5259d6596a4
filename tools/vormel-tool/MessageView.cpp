/*
 * Gives the verbs that work on one message a shared way to reach it. WithFolderRow parses the row
 * number, builds the folder set, finds and lists the folder, and calls a callback with the row's
 * message while the set still exists. WithFolderMessage adapts a callback that has no use for the
 * set: it packs the callback in a TMessageCall and passes CallWithMessage in its place. The
 * remaining helpers check command-line numbers, pick a view item and report the pending error.
 */
#include "MessageView.h"

#include "FolderListing.h"
#include "news/spool/TNewsgroupFolders.h"

#include "core/diagnostics/PendingError.h"
#include "core/strings/Ansi.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Holds the two-argument callback and its context only for the length of the WithFolderRow call,
// so a stack object is enough.
struct TMessageCall
{
    void (*fn)(TRFC822Msg&, void*);
    void* context;
};

// Drops the folder set and forwards to the packed callback.
void CallWithMessage(TRFC822Msg& message, TFolderSet&, void* call)
{
    auto& messageCall = *static_cast<TMessageCall*>(call);
    messageCall.fn(message, messageCall.context);
}

} // namespace

bool WithFolderMessage(const char* folderName, const char* rowText, void (*fn)(TRFC822Msg&, void*),
                       void* context)
{
    TMessageCall call{fn, context};
    return WithFolderRow(folderName, rowText, CallWithMessage, &call);
}

bool WithFolderRow(const char* folderName, const char* rowText,
                   void (*fn)(TRFC822Msg&, TFolderSet&, void*), void* context)
{
    long row = 0;
    // The number is checked before any set-up, so a bad row fails without reading the
    // configuration.
    if (!ParsePositiveNumber(rowText, "row", row))
        return false;
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return false;
    TFolder* folder = FindToolFolder(set, folderName);
    if (!folder)
        return false;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    const std::vector<TListMsg*> rows = ListRows(set, *folder, rules);
    // Row is at least 1 here, so with 3 rows a row of 4 is refused and a row of 3 reaches index 2.
    if (size_t(row) > rows.size()) {
        std::fprintf(stderr, "vormel-tool: the folder has %zu rows\n", rows.size());
        return false;
    }
    fn(*rows[size_t(row) - 1]->DisplayedMessage(), set, context);
    return true;
}

bool ParsePositiveNumber(const char* text, const char* what, long& number)
{
    char* rest = nullptr;
    number = std::strtol(text, &rest, 10);
    // Empty text leaves number 0 and is refused; text such as "3x" stops at 'x' and is refused
    // too.
    if (!rest || *rest || number < 1) {
        std::fprintf(stderr, "vormel-tool: bad %s number %s\n", what, text);
        return false;
    }
    return true;
}

TMessageBase* RegisteredItem(const TTextViewBuilder& view, long item, const char* action)
{
    const auto& registry = view.Registry();
    // A null registry slot counts as no item, the same as a number past the end.
    if (size_t(item) > registry.size() || !registry[size_t(item) - 1]) {
        std::fprintf(stderr, "vormel-tool: the view has no item %ld to %s\n", item, action);
        return nullptr;
    }
    return registry[size_t(item) - 1];
}

bool PrintPendingError()
{
    // An id of 0 means no error is pending.
    if (PendingErrorId() == 0)
        return false;
    const String text = AnsiToUtf8(PendingErrorMessage());
    std::fprintf(stderr, "%s\n", text.CStr());
    ClearPendingError();
    return true;
}
