#include "FolderListing.h"
#include "Verbs.h"

#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "rules/TRuleActionObserver.h"
#include "store/folders/TFolder.h"
#include "store/folders/TFolderSet.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vormel-tool rules [FOLDER]\n");
    return ToolFailure;
}

const char* ActionName(uint16_t action)
{
    switch (action) {
    case RuleAction::Notify:
        return "notify";
    case RuleAction::View:
        return "view";
    case RuleAction::Copy:
        return "copy";
    case RuleAction::Run:
        return "run";
    case RuleAction::Move:
        return "move";
    default:
        return "delete";
    }
}

// Prints each action carried out as the row number, the action and its detail.
class TActionPrinter : public TRuleActionObserver
{
public:
    void ActionCarriedOut(TListMsg&, uint16_t action, const SubString& detail) override
    {
        const String utf8 = ToolUtf8(detail, SubString());
        std::printf("%zu\t%s\t", row, ActionName(action));
        std::fwrite(utf8.Text(), 1, utf8.Length(), stdout);
        std::putchar('\n');
    }

    size_t row = 0;
};

void PrintRules(const TMailRuleSet& rules)
{
    for (const TMailRule* rule : rules) {
        const String number =
            rule->builtIn ? String("built-in") : String::Format("%d", rule->sectionNumber);
        const String sentence = ToolUtf8(rule->Describe(), SubString());
        std::printf("%s\t", number.CStr());
        std::fwrite(sentence.Text(), 1, sentence.Length(), stdout);
        std::putchar('\n');
    }
}

} // namespace

// Without a folder: the rules in evaluation order, one a line: the section
// number ("built-in" for the sent-mail rule), a tab and the rule's sentence.
// With one: lists the folder as the list verb does, runs the rules' action
// pass over its rows first to last, printing one line per action carried
// out (row, action, detail, tab-separated), waits for the programs the rules
// started, and commits the folder as leaving it does.
int RunRulesVerb(int argc, char** argv)
{
    if (argc > 2)
        return Usage();
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    if (argc == 1) {
        PrintRules(rules);
        return 0;
    }
    TFolder* folder = FindToolFolder(set, argv[1]);
    if (!folder)
        return ToolFailure;
    const std::vector<TListMsg*> rows = ListRows(set, *folder, rules);
    TActionPrinter printer;
    for (TListMsg* summary : rows) {
        ++printer.row;
        rules.RunActions(*summary, &printer);
        std::fflush(stdout);
    }
    WaitForDetachedPrograms();
    return folder->Commit() ? 0 : 1;
}
