#pragma once

#include "core/strings/String.h"

class TMessageBase;
class TSignatureCheck;
class TViewBox;
class TViewBuilder;

// The frames that tell signed text from unsigned text in a view.

// A box for entity, the part a signature covers, headed by what the check
// found: who signed and any doubt about the signer, or that the signature
// does not hold. The covered text goes into the box returned.
TViewBox* AddSignedBox(TViewBuilder& view, TViewBox* box, TMessageBase& entity,
                       const TSignatureCheck& check, const SubString& sender);
// A box for entity headed "Not signed": text beside signed text that no
// signature covers.
TViewBox* AddUnsignedBox(TViewBuilder& view, TViewBox* box, TMessageBase& entity);
