#pragma once

#include "core/String.h"
#include "mime/TMessageBase.h"
#include "mime/ViewTarget.h"

class TRFCMessage;

// Base of the body of an entity: the bytes after the entity's header, read
// through a window on the entity's own stream. start and end are positions in
// that stream. The kinds of body derive from it.
class TRFCBody : public TMessageBase
{
public:
    explicit TRFCBody(TRFCMessage& owner);

    // The owner's.
    String GetContentType() override;
    String GetFileName() override;
    std::unique_ptr<substreambuf> NewStreamBuf() override;

    virtual int GetViewItemCount() = 0;
    // False while parts of a message sent in several parts are missing.
    virtual bool IsComplete();
    // By default the owner's rule.
    virtual bool IsEndLine(const SubString& line);
    virtual bool ViewInto(TViewMessageDlg& container, TViewMessageContainer* parent,
                          const SubString& description) = 0;

    TRFCMessage& Owner() const { return *owner; }

protected:
    TRFCMessage* owner; // not owned
};
