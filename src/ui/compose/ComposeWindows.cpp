/*
 * Opens the Send and Post compose windows over new or given outgoing messages, and sends article
 * cancellations. Each opener first calls RaiseOpenWindow, so an open compose window comes forward
 * and no second one starts. Otherwise a message is built and handed by unique_ptr to a new dialog
 * whose parent is the main window, and the dialog is shown. When the message cannot be built, the
 * opener returns false and shows no window.
 */
#include "ui/compose/ComposeWindows.h"

#include "compose/mailto/MailtoLink.h"
#include "compose/message/TForwardMsg.h"
#include "compose/message/TNewsOutMsg.h"
#include "compose/message/TReplyMsg.h"
#include "compose/posting/Cancelling.h"
#include "news/articles/TNewsMsg.h"
#include "platform/files/FileSystem.h"
#include "ui/compose/TPostDialog.h"
#include "ui/compose/TSendDialog.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/QtText.h"

#include <vector>

namespace {

QWidget* ComposeParent(QWidget* owner)
{
    // The main window takes precedence over the given owner, so closing the dialog that asked does
    // not take the compose window with it.
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        return main->window();
    return owner ? owner->window() : nullptr;
}

// At most one compose window: the open one comes to the front.
bool RaiseOpenWindow()
{
    TOutDialog* open = TOutDialog::Current();
    if (!open)
        return false;
    open->raise();
    open->activateWindow();
    return true;
}

bool Show(TOutDialog* dialog)
{
    // SetupWindow runs before show, so the window is filled in before it appears.
    dialog->SetupWindow();
    dialog->show();
    return true;
}

std::vector<TFolder*> FolderList()
{
    std::vector<TFolder*> folders;
    if (TFoldersWnd* main = TFoldersWnd::Instance()) {
        for (TFolder* folder : main->Folders().Folders())
            folders.push_back(folder);
    }
    return folders;
}

// A message that carries the file (its path UTF-8); its name, as the file
// system spells it, is the subject.
std::unique_ptr<TOutMsg> FileMessage(const SubString& filePath)
{
    // A file that cannot be attached gives null, and so no window.
    if (!TAttachedFile::CanAttach(filePath))
        return nullptr;
    auto* attachment = new TAttachedFile(filePath, false);
    // The base name serves as both the attachment's description and the message subject.
    attachment->description = BaseName(filePath);
    return std::make_unique<TOutMsg>(attachment, attachment->description);
}

std::unique_ptr<TOutMsg> NewMessage(TSendKind kind, TRFC822Msg* source, const SubString& filePath)
{
    // Kinds that need a source or a path give null when it is missing, so the caller opens no
    // window.
    switch (kind) {
    case TSendKind::New:
        return std::make_unique<TOutMsg>();
    case TSendKind::FileSend:
        return filePath.IsEmpty() ? nullptr : FileMessage(filePath);
    case TSendKind::Reply:
        return source ? std::make_unique<TReplyMsg>(*source) : nullptr;
    case TSendKind::Forward:
        return source ? std::make_unique<TForwardMsg>(*source) : nullptr;
    case TSendKind::Resend:
        return source ? std::make_unique<TOutMsg>(*source) : nullptr;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// The newsgroup the main window lists, which a new article goes to first;
// empty when it lists a mail folder.
String ShownNewsgroup()
{
    TFoldersWnd* main = TFoldersWnd::Instance();
    TFolder* folder = main ? main->CurrentFolder() : nullptr;
    // No main window or no current folder also gives an empty String.
    return folder && folder->IsNewsFolder() ? folder->Name() : String();
}

bool IsArticle(const TOutMsg& message)
{
    const int kind = message.GetKind();
    return kind == OutKind::Article || kind == OutKind::FollowUp;
}

} // namespace

bool OpenSendWindow(QWidget* owner, TSendKind kind, TRFC822Msg* source, const SubString& filePath)
{
    if (RaiseOpenWindow())
        return false;
    std::unique_ptr<TOutMsg> message = NewMessage(kind, source, filePath);
    return message && Show(new TSendDialog(ComposeParent(owner), std::move(message)));
}

bool OpenSendWindow(QWidget* owner, std::unique_ptr<TOutMsg> message)
{
    if (!message || RaiseOpenWindow())
        return false;
    return Show(new TSendDialog(ComposeParent(owner), std::move(message)));
}

bool OpenSendWindow(QWidget* owner, const TMailtoFields& fields)
{
    if (RaiseOpenWindow())
        return false;
    // Only the recipient, CC, subject and body come from the link.
    auto message = std::make_unique<TOutMsg>(fields.to);
    message->cc = fields.cc;
    message->subject = fields.subject;
    if (!fields.body.IsEmpty()) {
        std::string body(fields.body.Text(), fields.body.Length());
        // Example: the body "Hi" becomes "Hi\r\n" ahead of the existing body, so what follows
        // starts on its own line; a body already ending in CRLF gains nothing.
        if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0)
            body += "\r\n";
        message->body = body + message->body;
    }
    return Show(new TSendDialog(ComposeParent(owner), std::move(message)));
}

bool OpenPostWindow(QWidget* owner, TRFC822Msg* source)
{
    if (RaiseOpenWindow())
        return false;
    std::unique_ptr<TNewsOutMsg> article;
    // A non-null source that is not a TNewsMsg leaves article null, so no window opens.
    if (!source) {
        article = std::make_unique<TNewsOutMsg>();
        article->to = ShownNewsgroup();
    } else if (auto* news = dynamic_cast<TNewsMsg*>(source))
        article = std::make_unique<TNewsOutMsg>(*news, TArticleForm::FollowUp);
    return article && Show(new TPostDialog(ComposeParent(owner), std::move(article), FolderList()));
}

bool OpenPostWindow(QWidget* owner, std::unique_ptr<TOutMsg> message)
{
    // The kind check comes before the cast: only messages of the Article and FollowUp kinds are
    // treated as TNewsOutMsg objects.
    if (!message || !IsArticle(*message) || RaiseOpenWindow())
        return false;
    // Releasing and rewrapping moves ownership without a copy; the static_cast depends on the kind
    // check above.
    std::unique_ptr<TNewsOutMsg> article(static_cast<TNewsOutMsg*>(message.release()));
    return Show(new TPostDialog(ComposeParent(owner), std::move(article), FolderList()));
}

bool SendCancel(TRFC822Msg& article)
{
    auto* own = dynamic_cast<TNewsMsg*>(&article);
    TFoldersWnd* main = TFoldersWnd::Instance();
    // False when the message is not a TNewsMsg, there is no main window, the article is not the
    // user's own, or cancelling fails; evaluation stops at the first false test.
    return own && main && own->IsOwnArticle() && CancelArticle(*own, main->Folders());
}
