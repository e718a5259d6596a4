#pragma once

#include "store/StoreTestSupport.h"

#include "mime/message/TRFC822Msg.h"
#include "rules/TMailRuleSet.h"
#include "rules/TRuleActionObserver.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "store/folders/TUserFolder.h"
#include "store/summaries/TListMsg.h"
#include "uupc/settings/Settings.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A message with the given header fields (in order) and a short body.
inline std::string Message(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string text;
    for (const auto& [name, value] : fields)
        text += name + ": " + value + "\r\n";
    return text + "\r\nbody";
}

// A Date field value for a moment some seconds before now.
inline std::string DateAgo(long seconds)
{
    const std::time_t when = std::time(nullptr) - seconds;
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &parts);
    return text;
}

// Keeps every action the action pass reports as "action:detail".
class TActionLog : public TRuleActionObserver
{
public:
    void ActionCarriedOut(TListMsg&, uint16_t action, const SubString& detail) override
    {
        static const std::map<uint16_t, std::string> names{
            {RuleAction::Move, "move"},     {RuleAction::View, "view"},
            {RuleAction::Notify, "notify"}, {RuleAction::Delete, "delete"},
            {RuleAction::Copy, "copy"},     {RuleAction::Run, "run"}};
        actions.push_back(names.at(action) + ":" + S(detail));
    }

    std::vector<std::string> actions;
};

// A UUPC set-up with user folders, mail in the UUPC mailbox, stored rules
// and the folder set built over them, as the main window has it.
class TRulesTest : public TStoreTest
{
protected:
    std::unique_ptr<TFolderSet> set;
    TMailRuleSet rules;

    // Makes empty folder files for the display names given (lower-case file names).
    void MakeFolders(const std::vector<std::string>& names)
    {
        for (std::string name : names) {
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            WriteFile(Folder(name + ".spb"), "");
        }
    }

    // A message to the user with that subject, from Anna unless told otherwise.
    static std::string Mail(const std::string& subject,
                            const std::string& from = "Anna <anna@example.org>")
    {
        return Message({{"From", from}, {"To", "user@kendra.example"}, {"Subject", subject}});
    }

    void Deliver(const std::vector<std::string>& messages)
    {
        WriteFile(mailbox, ReadFile(mailbox) + SeparatorFile(messages));
    }

    // Stores a rule section with the keys given.
    static void StoreRule(int number, const std::map<std::string, std::string>& keys)
    {
        for (const auto& [key, value] : keys)
            WriteString(MailRuleSection(number).CStr(), key.c_str(), value.c_str(), nullptr);
    }

    // Stores a rule that moves mail with that subject from one folder to another.
    static void StoreFolderMove(int number, const char* from, const char* to, const char* subject)
    {
        StoreRule(number, {{"In Folder", from},
                           {"Actions", "1"},
                           {"Move To Folder", to},
                           {"Subject", subject},
                           {"SubjectOper", "equals"}});
    }

    // Builds the folder set and loads the stored rules (and the sent-mail rule).
    void Build()
    {
        set = std::make_unique<TFolderSet>();
        set->BuildFolderSet();
        rules.LoadAllRules(*set);
    }

    TFolder& FolderNamed(const char* name)
    {
        TFolder* folder = set->FindFolder(name);
        EXPECT_NE(folder, nullptr) << name;
        return *folder;
    }

    // Lists the folder as the main window does; the subjects of the rows shown.
    std::vector<std::string> Listed(TFolder& folder)
    {
        set->ListFolder(folder, rules);
        std::vector<std::string> subjects;
        for (TListMsg* summary : folder.Summaries()) {
            if (!summary->DisplayedMessage()->IsDiscarded())
                subjects.push_back(S(summary->DisplayedMessage()->Subject()));
        }
        return subjects;
    }

    // Lists the folder and runs the action pass over its rows.
    std::vector<std::string> ListAndAct(TFolder& folder)
    {
        Listed(folder);
        TActionLog log;
        for (TListMsg* summary : folder.Summaries()) {
            if (!summary->DisplayedMessage()->IsDiscarded())
                rules.RunActions(*summary, &log);
        }
        return log.actions;
    }

    std::vector<std::string> NotificationsShown() const
    {
        std::vector<std::string> texts;
        for (const auto& box : prompter.boxes)
            texts.push_back(box.caption + ": " + box.text);
        return texts;
    }

    TListMsg* SummaryWithSubject(TFolder& folder, const std::string& subject)
    {
        for (TListMsg* summary : folder.Summaries()) {
            if (S(summary->DisplayedMessage()->Subject()) == subject)
                return summary;
        }
        ADD_FAILURE() << "no row " << subject;
        return nullptr;
    }
};
