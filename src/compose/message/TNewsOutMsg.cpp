#include "compose/message/TNewsOutMsg.h"

#include "mime/codecs/EncodedWords.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/TNewsFolder.h"
#include "uupc/config/UupcConfiguration.h"

namespace {

// The folder of the newsgroup named (letter case ignored); null when none.
TNewsFolder* FindNewsgroup(const std::vector<TFolder*>& folders, const SubString& name)
{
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
    if (form == TArticleForm::Draft) {
        TakeOver(article);
        to = article.Newsgroups();
        summary = article.Summary();
        keywords = article.Keywords();
        expires = article.Expires();
    } else {
        InitReplyBase(article);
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
