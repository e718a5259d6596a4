/*
 * Keeps the number, total and id of one piece of a message sent in parts, taken from the owner's
 * Content-Type parameters at construction. The body shows, writes and counts nothing.
 */
#include "mime/partial/TPartialBody.h"

#include "mime/entities/MimeParameters.h"
#include "mime/message/TRFCMessage.h"

#include <cstdint>

namespace {

// The leading decimal digits of a parameter value; 0 without any, and the
// largest part number for more than a part number can hold.
uint16_t PartNumber(const SubString& value)
{
    const SubString digits = ParameterValue(value);
    // Summed in 32 bits so that the check can see a value pass the 16-bit range. "70000" reaches
    // 70000 at its fifth digit and gives 65535, while "12a" stops at 'a' and gives 12.
    uint32_t number = 0;
    for (unsigned i = 0; i < digits.Length() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        number = number * 10 + uint32_t(digits[i] - '0');
        if (number > UINT16_MAX)
            return UINT16_MAX;
    }
    return uint16_t(number);
}

} // namespace

TPartialBody::TPartialBody(TRFCMessage& owner) : TRFCBody(owner)
{
    ApplyParameters(owner.Parameters());
}

void TPartialBody::SetParameter(const SubString& name, const SubString& value)
{
    if (name == "Number")
        number = PartNumber(value);
    else if (name == "Total")
        total = PartNumber(value);
    else if (name == "Id")
        id = value.Trim();
}

bool TPartialBody::View()
{
    return false;
}

bool TPartialBody::IsViewable()
{
    return false;
}

bool TPartialBody::WriteTo(std::ostream&)
{
    return false;
}

int TPartialBody::GetViewItemCount()
{
    return 0;
}

bool TPartialBody::IsComplete()
{
    // Never complete, so the owner's IsIncomplete is true for every partial entity.
    return false;
}

bool TPartialBody::ViewInto(TViewBuilder&, TViewBox*, const SubString&)
{
    return false;
}

void TPartialBody::CopyContentTo(TContentTarget&, bool, const SubString&, const SubString&) {}
