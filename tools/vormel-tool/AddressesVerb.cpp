#include "FolderListing.h"
#include "Verbs.h"

#include "compose/addresses/TAddressBook.h"
#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>

// Loads the aliases (as every folder verb does), lists each named folder as the main window does
// (which adds its senders) and prints the address book in its order, one entry a line: the text in
// UTF-8, a tab and the entry's character set.
int RunAddressesVerb(int argc, char** argv)
{
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    std::vector<TFolder*> folders;
    for (int i = 1; i < argc; ++i) {
        TFolder* folder = FindToolFolder(set, argv[i]);
        if (!folder)
            return ToolFailure;
        folders.push_back(folder);
    }
    TMailRuleSet rules;
    for (TFolder* folder : folders)
        ListRows(set, *folder, rules);
    const TAddressBook& book = TheAddressBook();
    for (size_t i = 0; i < book.Count(); ++i) {
        const TAddressItem& entry = book.Entry(i);
        const String text = ToolUtf8(entry.DisplayText(), entry.EntryCharset());
        std::printf("%s\t%s\n", text.CStr(), entry.EntryCharset().CStr());
    }
    return 0;
}
