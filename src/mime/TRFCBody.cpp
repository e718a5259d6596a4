/*
 * Passes content type, file name and end-line questions to the owning entity. Reading goes through
 * a msgstreambuf built over this body and its owner.
 */
#include "mime/TRFCBody.h"

#include "mime/TRFCMessage.h"
#include "mime/msgstreambuf.h"

TRFCBody::TRFCBody(TRFCMessage& owner)
    : TMessageBase(owner.HeaderLength(), owner.End() - owner.Start()), owner(&owner)
{
}

String TRFCBody::GetContentType()
{
    return owner->GetContentType();
}

String TRFCBody::GetFileName()
{
    return owner->GetFileName();
}

std::unique_ptr<substreambuf> TRFCBody::NewStreamBuf()
{
    return std::make_unique<msgstreambuf>(*this, *owner);
}

bool TRFCBody::IsComplete()
{
    return true;
}

bool TRFCBody::IsEndLine(const SubString& line)
{
    return owner->IsEndLine(line);
}
