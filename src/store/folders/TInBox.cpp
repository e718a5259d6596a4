/*
 * Joins the UUPC mailbox and the in-box's read file into one folder. A mailbox message belongs to
 * the in-box unless a rule gave it to another folder; Commit claims unassigned messages and then
 * rewrites both files. The settings' Inbox section records the mailbox's time and size between
 * runs, so that mail already announced is not announced again.
 */
#include "store/folders/TInBox.h"

#include "store/summaries/Summaries.h"
#include "uupc/settings/Settings.h"

namespace {

constexpr int InBoxText = 4540;
constexpr int64_t EmptyFileSize = 23;
constexpr char TimeSection[] = "Inbox";
constexpr char TimeKey[] = "Time";
constexpr char SizeKey[] = "Size";

} // namespace

TInBox::TInBox(const SubString& readFilePath, const SubString& mailboxPath)
    : TSysFolder(InBoxText, InBoxOrder), readFile(this, readFilePath), mailbox(this, mailboxPath)
{
    // A time of 0 means nothing was recorded, so the mailbox is loaded now.
    const long lastTime = ReadLong(TimeSection, TimeKey, 0);
    if (lastTime != 0)
        announcedSize = ReadLong(TimeSection, SizeKey, 0);
    // A changed mailbox is left for the first RefreshMailbox, which marks messages using the
    // announcedSize read above.
    if (lastTime == 0 || FileStamp(mailbox.Path().CStr()).seconds == lastTime) {
        mailbox.LoadMessages();
        MarkAnnounced();
    }
}

TInBox::~TInBox()
{
    // The time is always written; the size only when announcing, otherwise the stored size stays
    // as it was.
    WriteLong(TimeSection, TimeKey, static_cast<long>(mailbox.Modified().seconds), 0);
    if (announcing)
        WriteLong(TimeSection, SizeKey, static_cast<long>(mailbox.Modified().size), 0);
}

bool TInBox::RefreshMailbox()
{
    if (!mailbox.RefreshIfChanged())
        return false;
    MarkAnnounced();
    return true;
}

void TInBox::MarkAnnounced()
{
    for (TRFC822Msg* message : mailbox.Messages()) {
        // With announcedSize 5000, a message ending at 4800 counts as announced and one ending at
        // 5200 does not.
        if (message->End() <= announcedSize)
            message->SetAnnounced();
    }
    // Reset so that later refreshes do not mark messages by the old size.
    announcedSize = 0;
}

bool TInBox::IsShownHere(const TRFC822Msg& message) const
{
    const TFolder* assigned = message.RuleMoveTarget();
    return !assigned || assigned == this;
}

bool TInBox::IsEmpty() const
{
    return summaries.IsEmpty() && readFile.Size() < EmptyFileSize &&
           mailbox.Messages().FirstThat([this](const TRFC822Msg& m) { return IsShownHere(m); }) ==
               nullptr;
}

bool TInBox::HasNewMessages() const
{
    return mailbox.Messages().FirstThat([this](const TRFC822Msg& m) {
        return IsShownHere(m) && !m.IsRead() && !m.IsDeleted() && !m.IsDiscarded();
    }) != nullptr;
}

int64_t TInBox::GetSize() const
{
    int64_t size = readFile.Size();
    for (const TRFC822Msg* message : mailbox.Messages()) {
        if (IsShownHere(*message))
            size += message->End() - message->Start();
    }
    return size;
}

bool TInBox::Commit()
{
    for (TRFC822Msg* message : mailbox.Messages()) {
        // Messages no rule assigned are claimed by the in-box before the files are rewritten.
        if (!message->RuleMoveTarget())
            message->SetRuleMoveTarget(this);
    }
    const bool readFileWritten = readFile.RewriteIfNeeded();
    const bool mailboxWritten = mailbox.RewriteIfNeeded();
    DropSummaries();
    // Both rewrites ran before this test, so a failure of one does not skip the other.
    return readFileWritten && mailboxWritten;
}

bool TInBox::AddMessage(TRFC822Msg* message)
{
    DropSummaries();
    return readFile.Append(message);
}

void TInBox::RefreshFromDisk()
{
    RefreshMailbox();
    readFile.RefreshIfChanged();
}

void TInBox::BuildSummaries(TListMsgList& list)
{
    AddSummaries(this, mailbox.Messages(), list);
    AddSummaries(this, readFile.Messages(), list);
}
