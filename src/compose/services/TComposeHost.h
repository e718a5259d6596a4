#pragma once

#include <memory>

class TOutMsg;

// What sending and holding mail ask of the main window, which sits above
// them: listings to refresh after mail was handed over or a draft held, and
// the compose window for a draft opened again. The main window installs its
// implementation; without one (the command-line tool) nothing is refreshed
// and no window opens.
class TComposeHost
{
public:
    virtual ~TComposeHost() = default;
    // A copy of the mail may have reached the user's own mailbox.
    virtual void RecheckInBox() = 0;
    // The outbox and the current listing show what was queued.
    virtual void RefreshView() = 0;
    virtual void RefreshDrafts() = 0;
    // Opens the compose window over the message, which it then owns; false
    // when no window could be opened (the message is destroyed).
    virtual bool OpenComposeWindow(std::unique_ptr<TOutMsg> message) = 0;
};

// The installed host (not owned), or nullptr for none.
void SetComposeHost(TComposeHost* host);
TComposeHost* ComposeHost();
