#pragma once

#include "core/strings/String.h"

#include <cstdint>

class TListMsg;

// Told of every action the rules' action pass carries out, so that the window
// listing the rows repaints what changed (a message viewed or stored is read)
// and the command line can print what was done.
class TRuleActionObserver
{
public:
    virtual ~TRuleActionObserver() = default;
    // action is one RuleAction bit; detail is the notification text, the
    // file, the program or the target folder's display name (empty for view
    // and delete).
    virtual void ActionCarriedOut(TListMsg& summary, uint16_t action, const SubString& detail) = 0;
    // True when the observer shows the notification text itself (a window
    // waits until it is seen and nothing else is in progress); false lets
    // the rules show it at once.
    virtual bool TakesNotification(const SubString& text)
    {
        (void)text;
        return false;
    }
};
