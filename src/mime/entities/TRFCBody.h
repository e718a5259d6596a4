#pragma once

#include "core/strings/String.h"
#include "mime/message/TMessageBase.h"

class TRFCMessage;
class TViewBuilder;
class TViewBox;
class TContentTarget;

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
    // By default the owner's rule; nothing ends a part of a top-level message
    // but its own stream's end.
    virtual bool IsEndLine(const SubString& line);
    // Adds the body's items to the view below box; description is the owner's.
    virtual bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) = 0;
    // What the owner's containing multipart tells its parts (its protocol); empty by default.
    virtual String GetDescription();
    // Hands the content over to an outgoing message; contentType and
    // description are the owner's.
    virtual void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                               const SubString& description) = 0;
    // Takes a Content-Type parameter: CharSet here, others are ignored.
    virtual void SetParameter(const SubString& name, const SubString& value);

    TRFCMessage& Owner() const { return *owner; }
    const String& Charset() const { return charset; }

protected:
    // Hands every parameter of the list to SetParameter.
    void ApplyParameters(const SubString& list);

    String charset;
    TRFCMessage* owner; // not owned
};
