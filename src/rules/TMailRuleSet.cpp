#include "rules/TMailRuleSet.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/partial/TPartialBody.h"
#include "platform/files/TMailboxLock.h"
#include "platform/files/TempFiles.h"
#include "rules/TMailRuleSetWatcher.h"
#include "rules/TRuleActionObserver.h"
#include "store/folders/TFolder.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "store/folders/TUserFolder.h"
#include "store/summaries/TListMsg.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr int NotificationText = 4230;
constexpr int NotificationCaption = 4231;
constexpr int ProductText = 4001;
constexpr int PartsMissingText = 4261;

// Moves beyond this count end the walk of the listing pass at their target,
// so rules that move mail in a circle stop after 18 moves.
constexpr int MoveLimit = 16;

// A rule the listing pass follows: one that moves (and has somewhere to move
// to), whatever else it does, or one that only discards.
bool Moves(const TMailRule& rule)
{
    return (rule.actions & RuleAction::Move) && rule.moveToFolder;
}

bool DiscardsOnly(const TMailRule& rule)
{
    return rule.actions == RuleAction::Delete;
}

// Appends the message to the file the rule names, in the form of a folder
// file, so that the file collects every message the rule copies.
bool CopyMessage(TRFC822Msg& message, const String& path)
{
    const TMailboxLock lock(path);
    return lock.IsHeld() && message.AppendCopyToFile(path);
}

// Writes the message as it is stored in its file to path (as the file
// system spells it); false when the file could not be written.
bool StoreMessage(TRFC822Msg& message, const String& path)
{
    std::ofstream out(path.CStr(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    message.CopyRawTo(out);
    out.close();
    return !out.fail();
}

// Opens the message's viewer as the View command does; false, with the
// reason reported, when it cannot be shown.
bool ViewNow(TRFC822Msg& message)
{
    if (!message.IsViewable()) {
        ReportPendingError();
        return false;
    }
    ThePrompter().OpenViewer(message);
    return true;
}

// Starts the program with a file of its own that holds the message, as an
// argument of its own; the file goes when the program has ended. What the
// start gives is not looked at. False when the file could not be made.
bool RunProgramOn(const SubString& program, TRFC822Msg& message)
{
    std::vector<String> arguments = SplitCommandLine(AnsiToUtf8(program));
    const String file = TempFileName("MAIL");
    if (file.IsEmpty())
        return false;
    if (arguments.empty() || !StoreMessage(message, file)) {
        std::remove(file.CStr());
        return false;
    }
    arguments.push_back(file);
    StartDetached(arguments, file);
    return true;
}

void Tell(TRuleActionObserver* observer, TListMsg& summary, uint16_t action,
          const SubString& detail = SubString())
{
    if (observer)
        observer->ActionCarriedOut(summary, action, detail);
}

} // namespace

TFolder* TMailRuleSet::ListingTarget(TListMsg& summary, bool& discarded) const
{
    TFolder* folder = summary.Folder();
    discarded = false;
    int moves = 0;
    bool again = true;
    while (again) {
        again = false;
        for (TMailRule* rule : *this) {
            const bool discards = DiscardsOnly(*rule);
            if ((!discards && !Moves(*rule)) || !rule->Matches(folder, summary))
                continue;
            if (discards) {
                discarded = true;
                return folder;
            }
            // The walk starts from the first rule each time, so a move into
            // the folder the message is in already would repeat itself.
            if (rule->moveToFolder == folder || moves > MoveLimit)
                return rule->moveToFolder;
            folder = rule->moveToFolder;
            ++moves;
            again = true;
            break;
        }
    }
    return folder;
}

bool TMailRuleSet::ResolveFolder(TListMsg& summary, const TFolder* listingFolder)
{
    bool discarded = false;
    TFolder* folder = ListingTarget(summary, discarded);
    if (discarded) {
        summary.Discard();
        return true;
    }
    if (folder != summary.Folder())
        summary.AssignTo(folder);
    return folder == listingFolder;
}

void TMailRuleSet::LoadRules(const TFolderSet& folders)
{
    Clear();
    for (int number = 1;; ++number) {
        auto rule = std::make_unique<TMailRule>();
        if (!rule->ReadSection(number, folders))
            break;
        AddTail(rule.release());
    }
}

void TMailRuleSet::AddSentMailRule(TFolder* inBox, TFolder* sentFolder)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    auto* rule = new TMailRule;
    rule->inFolder = inBox;
    rule->fromPattern = " <" + configuration.Mailbox() + "@" + configuration.Domain() + ">";
    rule->fromOper = RuleOperator::Ends;
    rule->actions = RuleAction::Move;
    rule->moveToFolder = sentFolder;
    rule->builtIn = true;
    AddHead(rule);
}

void TMailRuleSet::LoadAllRules(const TFolderSet& folders)
{
    LoadRules(folders);
    if (folders.SentFolder())
        AddSentMailRule(folders.InBox(), folders.SentFolder());
}

void TMailRuleSet::RunActions(TListMsg& summary, TRuleActionObserver* observer)
{
    TFolder* folder = summary.Folder();
    summary.AssignTo(nullptr);
    for (TMailRule* rule : *this) {
        if (!rule->Matches(folder, summary))
            continue;
        TRFC822Msg& message = *summary.DisplayedMessage();
        const uint16_t pending = rule->actions & ~message.RulesDone();
        if ((pending & RuleAction::Notify) && !message.IsAnnounced()) {
            if (!observer || !observer->TakesNotification(rule->notification))
                InfoBox(NotificationText, NotificationCaption, {rule->notification});
            Tell(observer, summary, RuleAction::Notify, rule->notification);
        }
        if ((pending & RuleAction::View) && ViewNow(message)) {
            summary.MarkRead();
            Tell(observer, summary, RuleAction::View);
        }
        if (pending & RuleAction::Copy) {
            if (summary.IsCollector()) {
                ErrorBox(PartsMissingText, ProductText);
            } else if (CopyMessage(message, AnsiToUtf8(rule->saveToFile))) {
                summary.MarkRead();
                Tell(observer, summary, RuleAction::Copy, rule->saveToFile);
            }
        }
        if ((pending & RuleAction::Run) && RunProgramOn(rule->runProgram, message))
            Tell(observer, summary, RuleAction::Run, rule->runProgram);
        message.SetRulesDone(message.RulesDone() | rule->actions);
        if (Moves(*rule)) {
            // The message goes where the listing pass led it, through the
            // moves that follow from this rule's target.
            bool discarded = false;
            TFolder* target = ListingTarget(summary, discarded);
            summary.AssignTo(target == folder ? nullptr : target);
            Tell(observer, summary, RuleAction::Move, target->Name());
        }
        if (rule->actions & RuleAction::Delete) {
            message.DeleteFiles();
            for (const TPartialBody* part : summary.Parts()) {
                auto* partMessage = dynamic_cast<TRFC822Msg*>(&part->Owner());
                if (partMessage && partMessage != &message)
                    partMessage->DeleteFiles();
            }
            Tell(observer, summary, RuleAction::Delete);
            return;
        }
    }
}

void TMailRuleSet::FolderRenamed(const TFolder& folder)
{
    for (TMailRule* rule : *this) {
        if (!rule->builtIn && rule->RefersTo(&folder))
            rule->WriteSection(-1);
    }
    if (watcher)
        watcher->FolderRenamed(folder);
}

void TMailRuleSet::FolderDeleted(const TFolder* folder)
{
    if (watcher)
        watcher->FolderDeleted(folder);
    bool removed = false;
    for (TMailRule* rule : *this) {
        if (!rule->RefersTo(folder))
            continue;
        rule->RemoveSection();
        Remove(rule);
        removed = true;
    }
    if (!removed)
        return;
    for (TMailRule* rule : *this)
        rule->RemoveSection();
    int number = 1;
    for (TMailRule* rule : *this) {
        if (!rule->builtIn)
            rule->WriteSection(number++);
    }
}
