/*
 * Passes the compose code's host requests on to the main folders window when one exists, and does
 * nothing when none does. It also opens a message's compose window by its kind: the Post window
 * for articles and follow-ups, and the Send window for every other kind.
 */
#include "ui/compose/TMainComposeHost.h"

#include "compose/message/TOutMsg.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/main/TFoldersWnd.h"

void TMainComposeHost::RecheckInBox()
{
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->RecheckInBox();
}

void TMainComposeHost::RefreshView()
{
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->RefreshView();
}

void TMainComposeHost::RefreshDrafts()
{
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->RefreshDrafts();
}

bool TMainComposeHost::OpenComposeWindow(std::unique_ptr<TOutMsg> message)
{
    const int kind = message->GetKind();
    if (kind == OutKind::Article || kind == OutKind::FollowUp)
        return OpenPostWindow(TFoldersWnd::Instance(), std::move(message));
    return OpenSendWindow(TFoldersWnd::Instance(), std::move(message));
}

void InstallMainComposeHost()
{
    // Function-local static: the installed host lives until the program ends, and repeated calls
    // install the same instance.
    static TMainComposeHost host;
    SetComposeHost(&host);
}
