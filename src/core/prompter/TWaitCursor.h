#pragma once

#include "core/prompter/TPrompter.h"

// Shows the wait cursor for the life of the object.
class TWaitCursor
{
public:
    TWaitCursor() { ThePrompter().SetWaitCursor(true); }
    ~TWaitCursor() { ThePrompter().SetWaitCursor(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
