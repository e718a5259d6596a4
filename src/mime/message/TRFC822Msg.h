#pragma once

#include "core/dates/DateTime.h"
#include "core/lists/TDblList.h"
#include "core/strings/String.h"
#include "mime/message/TRFCMessage.h"
#include "mime/streams/rfc822msgstreambuf.h"

#include <cstdint>
#include <iosfwd>

class TFolder;
class TPartialBody;
class ihstream;

// A message held in a folder file or in a file of its own (or embedded in
// another message's body). It keeps the header fields the lists, the rules
// and the viewer need, the values derived from them, and the small per-message
// state a folder applies when it is next written: read, deleted, moved.
class TRFC822Msg : public TRFCMessage
{
public:
    // A message of a folder file; incoming when the file is the user's UUPC
    // mailbox. The folder reader then calls Read.
    TRFC822Msg(const SubString& fileName, bool incoming);
    // A message that is a file of its own; Reload reads it.
    explicit TRFC822Msg(const SubString& fileName);
    // A message inside the body parent of another entity, read at once from
    // in (positions are those of the containing entity's stream).
    TRFC822Msg(TRFCBody& parent, ihstream& in, String& currentLine, bool fromLineMode);
    // The message joined from all its Message/Partial parts, in part order;
    // it reads its bytes from the parts (see partialstreambuf). The list is
    // the caller's and must outlive the message.
    explicit TRFC822Msg(TDblList<TPartialBody>& parts);

    bool SaveAs() override;
    bool SaveRawAs() override;
    // "Save message as": asks for a file name, proposing MessageFileName,
    // and writes the whole message there with WriteMessageFile.
    bool SaveMessageAs();
    // Writes the whole message, header and body, as an RFC 822 file the way
    // files hold text here: LF line ends, no folder's "From " line.
    bool WriteMessageFile(const SubString& path);
    // The name proposed for the message's file: its subject, without what a
    // file name cannot hold, and ".eml".
    String MessageFileName() const;
    bool IsViewable() override;
    bool SaveToPath(const SubString& path) override;
    std::unique_ptr<substreambuf> NewStreamBuf() override;
    // Sends a return receipt first when the sender asked for one and the
    // "Send Receipts" setting allows it.
    void MarkRead() override;
    void SetHeaderField(const SubString& name, const SubString& value) override;
    // A header block with Subject, From, To, CC (when there is one) and
    // Date, holding the body's items.
    bool ViewInto(TViewBuilder& view, TViewBox* box) override;
    // A joined message, and a message that is a file of its own, end only
    // where their stream ends: no line of theirs divides messages.
    bool IsEndLine(const SubString& line) override;

    virtual bool IsMailDraft();
    virtual bool IsCancelControl();
    virtual bool IsExpired();
    virtual bool CanDelete();
    virtual bool Cancels(TRFC822Msg* other);
    virtual void MarkDeleted();
    // The popup menu for the message list: the menu resource number, with the
    // popup's place in it in index.
    virtual int GetPopupMenu(int& index);
    // Deletes the files that belong to the message alone.
    virtual void DeleteFiles();
    // The escape of the folder form the message is stored in.
    TFolderEscape FolderEscape() const;
    // Reads the message's file anew from its start; a file that cannot be
    // opened is reported and leaves the message empty (false).
    virtual bool Reload();
    // Reads the header (see ReadHeader) and derives the sender column text,
    // the date and the code page from it.
    virtual void Read(ihstream& in, String& currentLine, bool fromLineMode);
    // Read for a message of a folder file, whose stream then takes the
    // folder form's escape away.
    void ReadFromFolder(ihstream& in, String& currentLine, bool fromForm);
    virtual String GetListSubject();
    // The viewer's lines naming where the message went: To, and CC when set.
    virtual void ViewRecipients(TViewBuilder& view, TViewBox* header);

    // Writes the message into a folder file at out's position in the form
    // given; start and end then refer to that file.
    bool WriteToFolder(std::ostream& out, bool fromLineMode);
    // Appends the message to the folder file (a path as the file system takes
    // it), which it then belongs to, and forces it to disk. The caller holds
    // the file's mailbox locks. On failure nothing of it stays in the file.
    bool AppendToFolderFile(const SubString& path, bool fromLineMode);
    // Appends a copy of the message to a mailbox-format file in the form of
    // its first line (separators when it is new or empty); the message stays
    // where it is. On failure nothing of it stays in the file.
    bool AppendCopyToFile(const SubString& path);
    // The folder file holding the message got another name.
    void SetFileName(const SubString& path) { fileName = path; }

    // The mode of mail files the program creates: private to the user.
    static constexpr unsigned MailFileMode = 0600;

    // The next folder update takes the message out of its folder.
    bool LeavesFolder() const;
    // The order of a folder's message list.
    static bool SortsBefore(const TRFC822Msg& a, const TRFC822Msg& b);
    // Takes start and end from other when it is the same message (equal Message-IDs).
    bool TakePositionFrom(const TRFC822Msg& other);

    // The pending actions of the next folder update.
    void SetMoveTarget(TFolder* folder);
    void SetRuleMoveTarget(TFolder* folder) { ruleMoveTarget = folder; }
    void SetDiscarded(bool on) { discarded = on; }
    // Undoes a deletion or a move.
    void ClearPendingAction();
    void SetRulesDone(uint16_t bits) { rulesDone = bits; }
    // The message was in the mailbox when the program last ended: the
    // notifications of its rules were shown then.
    void SetAnnounced() { announced = true; }

    // The names of the header fields kept, in table order.
    static constexpr unsigned HeaderCount = 12;
    static const char* const HeaderNames[HeaderCount];
    // The stored value of one of those fields; empty for any other name.
    const String& HeaderValue(const SubString& name) const;

    const String& Subject() const { return subject; }
    const String& From() const { return from; }
    const String& To() const { return to; }
    const String& ReplyTo() const { return replyTo; }
    const String& ReturnReceiptTo() const { return returnReceiptTo; }
    const String& CC() const { return cc; }
    const String& ResentFrom() const { return resentFrom; }
    const String& DateHeader() const { return dateHeader; }
    const String& MessageId() const { return messageId; }
    const String& InReplyTo() const { return inReplyTo; }
    const String& References() const { return references; }
    const String& XCharset() const { return xCharset; }
    // The instant of the Date header; 0 when absent or unreadable.
    TTime Date() const { return date; }
    const String& DateText() const { return dateText; }
    const String& SenderDisplay() const { return senderDisplay; }
    const String& FileName() const { return fileName; }
    TFolder* MoveTarget() const { return moveTarget; }
    TFolder* RuleMoveTarget() const { return ruleMoveTarget; }
    bool IsDiscarded() const { return discarded; }
    bool IsIncoming() const { return incoming; }
    bool IsDeleted() const { return deleted; }
    bool IsOneMessageFile() const { return oneMessageFile; }
    // The parts a joined message was made of; null for any other message.
    const TDblList<TPartialBody>* PartialParts() const { return partialParts; }
    uint16_t RulesDone() const { return rulesDone; }
    bool IsAnnounced() const { return announced; }

protected:
    // The popup index for the message's state in the menu of system folders.
    int SystemFolderPopup() const;

    String subject;
    String from;
    String to;
    String replyTo;
    String returnReceiptTo;
    String cc;
    String resentFrom;
    String dateHeader;
    String messageId;
    String inReplyTo;
    String references;
    TTime date = 0;
    TFolder* moveTarget = nullptr;     // not owned
    TFolder* ruleMoveTarget = nullptr; // not owned
    bool discarded = false;
    String fileName;
    String dateText;
    String xCharset;
    TDblList<TPartialBody>* partialParts = nullptr; // the parts a joined message was made of
    bool incoming = false;
    bool deleted = false;
    bool oneMessageFile = false;
    bool separatorEscaped = false; // lives in a separator-form folder file
    uint16_t rulesDone = 0;
    bool announced = false;
    String senderDisplay;

private:
    // Appends the message in the given form; copyOnly leaves it pointing where it did.
    bool AppendWritten(const SubString& path, bool fromForm, bool copyOnly);
    // Copies the message's text to out with the escape of separator-form folders.
    bool CopySeparatorEscaped(std::ostream& out);
    // Where the field of that name is stored; null for a field not kept.
    String* FieldNamed(const SubString& name);
    void DeriveValues();
    void DeriveSenderDisplay();
    // Offers an address of the header to the address book.
    static void RememberAddress(const SubString& text);
    void ClearFields();
    void SendReceipt();
};
