#pragma once

#include "compose/message/TOutMsg.h"
#include "core/dates/DateTime.h"

#include <cstdint>
#include <vector>

class TFolder;
class TNewsFolder;
class TNewsMsg;

// How an article is taken up again.
enum class TArticleForm
{
    FollowUp, // a follow-up to it
    Draft     // an article draft opened again
};

// An outgoing news article: a new one, a follow-up or a draft opened again.
// It is stored into the news spool of each chosen group and handed on.
class TNewsOutMsg : public TOutMsg
{
public:
    // A new article, with the user's signature.
    TNewsOutMsg();
    // A follow-up to the article, or the article draft opened again; the
    // article must outlive the new one.
    TNewsOutMsg(TNewsMsg& article, TArticleForm form);

    int GetKind() const override;
    String GetCaption() const override;
    String GetDraftPrefix() const override;
    // The article's header block from Path to MIME-Version.
    bool WriteHeaders(std::ostream& out) override;
    // News wants one line end throughout: a bare line feed.
    bool FinishOutgoingFile(const SubString& path) override;
    // Passes the file on to the news server by uux unless all the chosen
    // groups are local, then stores it into every one of them.
    bool Submit(const SubString& path) override;

    std::vector<int64_t> articleNumbers; // per group, after the article was stored
    String summary;
    String summaryCharset;
    String keywords;
    TTime expires = 0;                // 0: none
    String messageId;                 // made when the article is written
    std::vector<TNewsFolder*> groups; // the groups it is stored in; not owned
};

// The control article that cancels an article the user posted.
class TCancelMsg : public TNewsOutMsg
{
public:
    // folders: the folder list, in which the article's newsgroups are looked up.
    TCancelMsg(TNewsMsg& article, const std::vector<TFolder*>& folders);

    // Writes the cancel article and hands it over like an article:
    // SendResult::HandedOver when it was.
    int Send() override;
};
