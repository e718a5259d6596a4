#include "FolderListing.h"

#include "compose/addresses/TAddressBook.h"
#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/message/TRFC822Msg.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/SummaryOrder.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"
#include "uupc/startup/Startup.h"

#include <cstdio>
#include <cstring>

bool BuildToolFolderSet(TFolderSet& set)
{
    InitTimeZone();
    InitLocaleFormats();
    UupcConfiguration& configuration = TheUupcConfiguration();
    TUupcError error;
    if (!configuration.Locate(error) || !configuration.Read(error)) {
        std::fprintf(stderr, "%s\n", AnsiToUtf8(error.FormattedText()).CStr());
        return false;
    }
    SettingsFilePath() = BuildSettingsFilePath(configuration.Folders());
    TheAddressBook().LoadAliases();
    set.BuildFolderSet();
    return true;
}

TFolder* FindToolFolder(const TFolderSet& set, const char* displayName)
{
    const String name = Utf8ToAnsi(SubString(displayName, unsigned(std::strlen(displayName))));
    TFolder* folder = set.FindFolder(name);
    // A name typed on the command line may differ in letter case, as the
    // program's own look-ups allow; an exact match still wins.
    if (!folder)
        folder = set.Folders().FirstThat(
            [&name](const TFolder& candidate) { return candidate.Name() == name; });
    if (!folder)
        std::fprintf(stderr, "no folder named %s\n", displayName);
    return folder;
}

std::vector<TListMsg*> ListRows(TFolderSet& set, TFolder& folder, TMailRuleSet& rules)
{
    set.ListFolder(folder, rules);
    SortSummaries(folder.Summaries());
    std::vector<TListMsg*> rows;
    for (TListMsg* summary : folder.Summaries()) {
        TRFC822Msg* message = summary->DisplayedMessage();
        if (message && !message->IsDiscarded() && !message->IsCancelControl() &&
            !message->IsExpired())
            rows.push_back(summary);
    }
    return rows;
}

String ToolUtf8(const SubString& text, const SubString& charset)
{
    return BlankControls(
        charset.IsEmpty() ? AnsiToUtf8(text) : TCharsetDecoder(charset).ToUtf8(text), "UTF-8");
}
