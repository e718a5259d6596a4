/*
 * Sets the tool up as the program does at start-up, finds a folder by its command-line name, and
 * lists and prints that folder's rows. BuildToolFolderSet must run first: it reads the UUPC
 * configuration and sets the settings path before the folder set is built. FindToolFolder converts
 * a UTF-8 name into the program's charset before looking it up. ListRows fills and sorts the
 * folder's summaries, and PrintListRow writes one row through the private helpers, with every
 * printed text turned into UTF-8.
 */
#include "FolderListing.h"

#include "compose/addresses/TAddressBook.h"
#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/SummaryOrder.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"
#include "uupc/startup/Startup.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes exactly Length bytes with fwrite, so the text need not end in a null byte.
void PrintField(const SubString& text, char after)
{
    std::fwrite(text.Text(), 1, text.Length(), stdout);
    std::putchar(after);
}

void PrintHeaderText(const SubString& value, char after)
{
    PrintField(HeaderTextToUtf8(value), after);
}

// The first matching case wins: a deleted message that is also unread and incoming shows 'D', and
// one that is only waiting to be moved shows 'M'.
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

// Counts thread parents up to the root: a top message gives 0, and a reply to a reply of it gives
// 2.
unsigned Depth(const TListMsg& summary)
{
    unsigned depth = 0;
    for (const TListMsg* up = summary.threadParent; up; up = up->threadParent)
        ++depth;
    return depth;
}

} // namespace

bool BuildToolFolderSet(TFolderSet& set)
{
    InitTimeZone();
    InitLocaleFormats();
    UupcConfiguration& configuration = TheUupcConfiguration();
    TUupcError error;
    // Read runs only when Locate succeeded; either failure leaves its text in error.
    if (!configuration.Locate(error) || !configuration.Read(error)) {
        std::fprintf(stderr, "%s\n", AnsiToUtf8(error.FormattedText()).CStr());
        return false;
    }
    // The settings path comes from the configured folders, so it can only be set after the
    // configuration is read.
    SettingsFilePath() = BuildSettingsFilePath(configuration.Folders());
    TheAddressBook().LoadAliases();
    set.BuildFolderSet();
    return true;
}

TFolder* FindToolFolder(const TFolderSet& set, const char* displayName)
{
    // Folder names are kept in the program's own charset, so the UTF-8 argument is converted
    // before any comparison.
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
    // The folder is listed before sorting and the rows are taken after it, so they follow the
    // sorted order.
    set.ListFolder(folder, rules);
    SortSummaries(folder.Summaries());
    return TFolderSet::ShownRows(folder);
}

void PrintListRow(const TListMsg& summary)
{
    // Relies on every listed row having a displayed message.
    TRFC822Msg& message = *summary.DisplayedMessage();
    std::printf("%c\t%u\t", Mark(message), Depth(summary));
    // An empty charset makes the date text read as the program's own charset.
    PrintField(ToolUtf8(message.DateText(), SubString()), '\t');
    PrintHeaderText(message.SenderDisplay(), '\t');
    PrintHeaderText(message.GetListSubject(), '\n');
}

String ToolUtf8(const SubString& text, const SubString& charset)
{
    // Control characters are blanked after conversion, so they are handled in the UTF-8 text.
    return BlankControls(
        charset.IsEmpty() ? AnsiToUtf8(text) : TCharsetDecoder(charset).ToUtf8(text), "UTF-8");
}
