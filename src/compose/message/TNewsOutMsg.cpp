/*
 * Sets up outgoing news articles and cancels, and routes their writing and submission to the
 * posting code. A new article, a follow-up or a reopened draft fills the inherited fields.
 * WriteHeaders writes the news header block, and FinishOutgoingFile strips the CR before each line
 * feed. Submit stores the file in the chosen groups and passes it to uux when any of them is not
 * local. A cancel collects the folders of the article's groups, and its Send then writes, submits
 * and removes its file in one step.
 */
#include "compose/message/TNewsOutMsg.h"

#include "compose/posting/ArticleHeaderBlock.h"
#include "compose/posting/ArticleSubmission.h"
#include "compose/services/TComposeHost.h"
#include "core/prompter/TWaitCursor.h"
#include "mime/codecs/EncodedWords.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/TNewsFolder.h"
#include "platform/files/TempFiles.h"
#include "uupc/config/UupcConfiguration.h"

#include <cstdio>
#include <fstream>

namespace {

// The folder of the newsgroup named (letter case ignored); null when none.
TNewsFolder* FindNewsgroup(const std::vector<TFolder*>& folders, const SubString& name)
{
    // Null entries and folders that are not news folders are passed over; the first matching
    // folder is returned.
    for (TFolder* folder : folders) {
        if (folder && folder->IsNewsFolder() && folder->Name() == name)
            return static_cast<TNewsFolder*>(folder);
    }
    return nullptr;
}

} // namespace

TNewsOutMsg::TNewsOutMsg()
{
    pgpAllowed = false;
    offer8Bit = false;
}

TNewsOutMsg::TNewsOutMsg(TNewsMsg& article, TArticleForm form) : TOutMsg(NoSignature{})
{
    pgpAllowed = false;
    offer8Bit = false;
    // A draft keeps its own text and fields and gets no signature added; a follow-up quotes and
    // signs through InitReplyBase.
    if (form == TArticleForm::Draft) {
        TakeOver(article);
        to = article.Newsgroups();
        summary = article.Summary();
        keywords = article.Keywords();
        expires = article.Expires();
    } else {
        InitReplyBase(article);
        // A non-empty Followup-To overrides the article's Newsgroups as the target.
        to = article.FollowupTo().IsEmpty() ? article.Newsgroups() : article.FollowupTo();
    }
}

TCancelMsg::TCancelMsg(TNewsMsg& article, const std::vector<TFolder*>& folders)
{
    to = article.Newsgroups();
    references = article.MessageId();
    subject = "cmsg cancel " + article.MessageId();
    const UupcConfiguration& configuration = TheUupcConfiguration();
    from = EncodeHeaderText(configuration.Name(), SubString()) + " <" + configuration.Mailbox() +
           "@" + configuration.Domain() + ">";
    String names = article.Newsgroups();
    // Each token of the Newsgroups list, split at spaces and commas, is trimmed; empty tokens and
    // names with no news folder add no group.
    while (!names.IsEmpty()) {
        const String name = String::NextToken(names, " ,");
        if (name.Trim().IsEmpty())
            continue;
        if (TNewsFolder* group = FindNewsgroup(folders, name.Trim()))
            groups.push_back(group);
    }
}

int TNewsOutMsg::GetKind() const
{
    return references.IsEmpty() ? OutKind::Article : OutKind::FollowUp;
}

String TNewsOutMsg::GetCaption() const
{
    return references.IsEmpty() ? "Post Article" : "Post Followup Article";
}

String TNewsOutMsg::GetDraftPrefix() const
{
    return "ndrft000";
}

bool TNewsOutMsg::WriteHeaders(std::ostream& out)
{
    return WriteArticleHeaders(*this, out);
}

bool TNewsOutMsg::FinishOutgoingFile(const SubString& path)
{
    return UseBareLineFeeds(path);
}

bool TNewsOutMsg::Submit(const SubString& path)
{
    return SubmitArticle(groups, messageId, path, articleNumbers);
}

int TCancelMsg::Send()
{
    TWaitCursor wait;
    // An empty name means no temporary file could be had, so nothing is written or sent.
    const String path = TempFileName("tobesent", ".txt");
    if (path.IsEmpty())
        return SendResult::NotHandedOver;
    {
        std::ofstream out(path.CStr(), std::ios::binary | std::ios::trunc);
        WriteCancelArticle(*this, out);
    }
    // A cancel that uux did not take is reported as not sent; no window
    // keeps it for another attempt, so its file goes either way.
    const bool handedOver = Submit(path);
    std::remove(path.CStr());
    if (!handedOver)
        return SendResult::NotHandedOver;
    // The cancelled article leaves the listing at once.
    if (TComposeHost* host = ComposeHost())
        host->RefreshView();
    return SendResult::HandedOver;
}
