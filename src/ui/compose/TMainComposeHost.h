#pragma once

#include "compose/services/TComposeHost.h"

// The main window's answers to sending and holding mail: its entry points
// refresh the listings, and drafts open in the Send window.
class TMainComposeHost : public TComposeHost
{
public:
    void RecheckInBox() override;
    void RefreshView() override;
    void RefreshDrafts() override;
    bool OpenComposeWindow(std::unique_ptr<TOutMsg> message) override;
};

// Installs the process-wide instance.
void InstallMainComposeHost();
