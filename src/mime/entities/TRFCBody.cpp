#include "mime/entities/TRFCBody.h"

#include "mime/entities/MimeParameters.h"
#include "mime/message/TRFCMessage.h"
#include "mime/streams/msgstreambuf.h"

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
    // A message of a folder ends where its stream ends: a line of its body
    // that looks like a From line was escaped in the file and is text.
    if (!owner->Parent())
        return false;
    return owner->IsEndLine(line);
}

String TRFCBody::GetDescription()
{
    return String();
}

void TRFCBody::SetParameter(const SubString& name, const SubString& value)
{
    if (name == "CharSet")
        charset = ParameterValue(value);
}

void TRFCBody::ApplyParameters(const SubString& list)
{
    for (const TMimeParameter& parameter : ReadParameters(list))
        SetParameter(parameter.name, parameter.value);
}
