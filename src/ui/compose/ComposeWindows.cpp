#include "ui/compose/ComposeWindows.h"

#include "compose/message/TOutMsg.h"
#include "compose/posting/Cancelling.h"
#include "news/articles/TNewsMsg.h"
#include "ui/main/TFoldersWnd.h"

bool OpenSendWindow(QWidget*, TSendKind, TRFC822Msg*, const SubString&)
{
    return false;
}

bool OpenSendWindow(QWidget*, const TMailtoFields&)
{
    return false;
}

bool OpenSendWindow(QWidget*, std::unique_ptr<TOutMsg>)
{
    return false;
}

bool OpenPostWindow(QWidget*, TRFC822Msg*)
{
    return false;
}

bool OpenPostWindow(QWidget*, std::unique_ptr<TOutMsg>)
{
    return false;
}

bool SendCancel(TRFC822Msg& article)
{
    auto* own = dynamic_cast<TNewsMsg*>(&article);
    TFoldersWnd* main = TFoldersWnd::Instance();
    return own && main && own->IsOwnArticle() && CancelArticle(*own, main->Folders());
}
