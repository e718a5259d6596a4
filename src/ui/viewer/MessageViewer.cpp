/*
 * Opens a message's viewer window, or brings its existing one forward; ViewerOf finds the existing
 * window through the entity's view window. ViewMessage marks the summary read only after a window
 * is shown. OpenViewerWhenIdle opens without showing and defers ShowAgain to the next event-loop
 * turn.
 */
#include "ui/viewer/MessageViewer.h"

#include "core/diagnostics/PendingError.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/StatusChanges.h"
#include "store/summaries/TListMsg.h"
#include "ui/viewer/TViewMessageFrm.h"

#include <QPointer>
#include <QTimer>

namespace {

TViewMessageFrm* ViewerOf(const TRFCMessage& entity)
{
    return dynamic_cast<TViewMessageFrm*>(entity.ViewWindow());
}

} // namespace

bool ViewMessage(TListMsg& summary, bool viewRaw)
{
    TRFC822Msg* message = summary.DisplayedMessage();
    if (!message)
        return false;
    // An open viewer is reused instead of opening a second one.
    if (TViewMessageFrm* viewer = ViewerOf(*message))
        viewer->ShowAgain();
    else if (!TViewMessageFrm::Open(*message, viewRaw, true))
        return false;
    MarkSummaryRead(summary);
    return true;
}

void RaiseViewerOf(TListMsg& summary)
{
    const TRFC822Msg* message = summary.DisplayedMessage();
    if (TViewMessageFrm* viewer = message ? ViewerOf(*message) : nullptr)
        viewer->ShowAgain();
}

void OpenViewerWhenIdle(TViewable& viewable)
{
    auto* entity = dynamic_cast<TRFCMessage*>(&viewable);
    if (!entity)
        return;
    TViewMessageFrm* viewer = ViewerOf(*entity);
    if (!viewer)
        viewer = TViewMessageFrm::Open(*entity, false, false);
    // The failure is reported through ReportPendingError.
    if (!viewer) {
        ReportPendingError();
        return;
    }
    // The QPointer skips the deferred ShowAgain if the window is deleted before the timer fires.
    QPointer<TViewMessageFrm> shown(viewer);
    QTimer::singleShot(0, viewer, [shown] {
        if (shown)
            shown->ShowAgain();
    });
}
