#pragma once

// The window that shows an entity (the message viewer). The entity keeps it
// while it is open and tells it when the entity is destroyed, so that the
// window closes and no longer refers to it.
class TViewerWindow
{
public:
    virtual void EntityGone() = 0;

protected:
    ~TViewerWindow() = default;
};
