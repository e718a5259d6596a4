/*
 * Checks a message before it is sent. Mail recipient fields are parsed as address lists, with
 * aliases resolved through the address book and the normalized text written back. Each attached
 * file is test-read. Articles and follow-ups skip the recipient check. The first problem shows its
 * box and stops the remaining checks.
 */
#include "compose/submission/SendChecks.h"

#include "compose/addresses/AddressList.h"
#include "compose/addresses/TAddressBook.h"
#include "compose/message/TOutMsg.h"
#include "core/diagnostics/MessageBoxes.h"

#include <fstream>

namespace {

constexpr int BadAddressText = 4160;
constexpr int NoRecipientText = 4161;
constexpr int UnreadableFileText = 4162;
constexpr int SendErrorCaption = 4192;
constexpr int InputErrorCaption = 4608;

bool IsMail(const TOutMsg& message)
{
    const int kind = message.GetKind();
    // Every kind other than article and follow-up counts as mail.
    return kind != OutKind::Article && kind != OutKind::FollowUp;
}

// Reads one field's list; a bad entry is named with the field's name.
bool CheckList(String& field, const char* fieldName, bool required)
{
    const TAddressList list(
        field, [](const SubString& name) { return TheAddressBook().AliasEntry(name); });
    if (!list.IsValid()) {
        ErrorBox(BadAddressText, InputErrorCaption, {fieldName, list.BadEntry()});
        return false;
    }
    if (required && list.Entries().empty()) {
        ErrorBox(NoRecipientText, InputErrorCaption);
        return false;
    }
    // The field is rewritten only when the whole list is valid.
    field = list.Text();
    return true;
}

} // namespace

bool CheckRecipients(TOutMsg& message, bool recipientRequired)
{
    if (!IsMail(message))
        return true;
    // To is checked first, and a bad To skips CC. CC is never required.
    return CheckList(message.to, "To", recipientRequired) && CheckList(message.cc, "CC", false);
}

bool CheckAttachedFiles(const TOutMsg& message)
{
    for (const TAttachment* attachment : message.attachments) {
        const auto* file = dynamic_cast<const TAttachedFile*>(attachment);
        if (!file)
            continue;
        std::ifstream in(file->path.CStr(), std::ios::binary);
        char first = 0;
        // A directory opens but cannot be read.
        if (!in || (!in.get(first) && !in.eof())) {
            ErrorBox(UnreadableFileText, SendErrorCaption, {file->path});
            return false;
        }
    }
    return true;
}

bool CheckBeforeSending(TOutMsg& message, bool recipientRequired)
{
    return CheckRecipients(message, recipientRequired) && CheckAttachedFiles(message);
}
