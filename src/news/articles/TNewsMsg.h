#pragma once

#include "core/dates/DateTime.h"
#include "core/strings/String.h"
#include "mime/message/TRFC822Msg.h"

#include <cstdint>

// A news article: one article of a group file in the news spool, or an
// article in a file of its own (waiting in the outbox or held as a draft).
// It keeps the news header fields and recognises cancels and expiry.
class TNewsMsg : public TRFC822Msg
{
public:
    enum ControlKind : int
    {
        NoControl = 0,
        CancelControl = 1,
        OtherControl = 2
    };

    // An article of a group file starting at offset; new when it is not yet
    // read. ReadFromSpool reads its header.
    TNewsMsg(const SubString& groupFile, Position offset, int64_t articleNumber, bool isNew);
    // An article that is a file of its own; Reload reads it.
    explicit TNewsMsg(const SubString& fileName);

    void SetHeaderField(const SubString& name, const SubString& value) override;
    // A part's end is its container's business; an article of the spool ends
    // at the article end line of the group file.
    bool IsEndLine(const SubString& line) override;
    bool IsMailDraft() override;
    bool IsCancelControl() override;
    // Expires lies more than a day in the past.
    bool IsExpired() override;
    bool CanDelete() override;
    // This is a cancel of other (Message-IDs compared without letter case)
    // from its author: the sender addresses are equal, as news servers demand.
    bool Cancels(TRFC822Msg* other) override;
    // Received articles are never deleted.
    void MarkDeleted() override;
    int GetPopupMenu(int& index) override;
    void DeleteFiles() override;
    // The Summary for a reply that has one, else the Subject.
    String GetListSubject() override;
    // An article goes to its newsgroups; a To or CC it also has follows.
    void ViewRecipients(TViewBuilder& view, TViewBox* header) override;

    // Reads the header from the open group file at the article's offset.
    void ReadFromSpool(ihstream& groupFile);
    // Follow-ups go to the author by mail.
    bool FollowupToPoster() const;
    // The From address is the user's own, so the article may be cancelled.
    bool IsOwnArticle() const;
    // For an article read since the read record was written: clears incoming
    // and gives the article number followed by a space; else empty text.
    void TakeReadNumber(String& text);
    // The read record names the article: it was read before or elsewhere.
    void SetReadElsewhere() { incoming = false; }
    // Marks the article read as a copy of one read elsewhere: no receipt.
    void MarkReadWithoutReceipt() { read = true; }
    // A cancel of someone else's article is no cancel: the article is listed
    // as an ordinary control article.
    void IgnoreCancel();

    int ControlKind() const { return controlKind; }
    const String& CancelledMessageId() const { return cancelledMessageId; }
    const String& Newsgroups() const { return newsgroups; }
    const String& FollowupTo() const { return followupTo; }
    const String& Summary() const { return summary; }
    const String& Keywords() const { return keywords; }
    TTime Expires() const { return expires; }
    int64_t ArticleNumber() const { return articleNumber; }
    bool HeaderLoaded() const { return headerLoaded; }

protected:
    int controlKind = NoControl;
    String cancelledMessageId;
    String newsgroups;
    String followupTo;
    String summary;
    String keywords;
    TTime expires = 0;
    int64_t articleNumber = 0;
    bool headerLoaded = false;
};
