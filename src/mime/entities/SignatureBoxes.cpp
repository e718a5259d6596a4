/*
 * Adds the part boxes that frame signed and unsigned text. Each new box sits inside the given box
 * and opens with unlabelled header lines about the signature. The caller puts the covered text
 * into the returned box.
 */
#include "mime/entities/SignatureBoxes.h"

#include "core/texts/Language.h"
#include "mime/entities/TViewBuilder.h"
#include "pgp/signatures/TSignatureCheck.h"

namespace {
constexpr int NotSignedText = 4617;
constexpr int NotVerifiedText = 4618;
} // namespace

TViewBox* AddSignedBox(TViewBuilder& view, TViewBox* box, TMessageBase& entity,
                       const TSignatureCheck& check, const SubString& sender)
{
    TViewBox* signedBox = view.AddPartBox(box, entity);
    // A failed check shows one line and none of the facts, so nothing about a signer appears
    // beside a signature that does not hold.
    if (!check.IsGood()) {
        view.AddHeaderLine(signedBox, SubString(), LoadText(NotVerifiedText));
        return signedBox;
    }
    for (const String& fact : check.Facts(sender))
        view.AddHeaderLine(signedBox, SubString(), fact);
    return signedBox;
}

TViewBox* AddUnsignedBox(TViewBuilder& view, TViewBox* box, TMessageBase& entity)
{
    TViewBox* unsignedBox = view.AddPartBox(box, entity);
    view.AddHeaderLine(unsignedBox, SubString(), LoadText(NotSignedText));
    return unsignedBox;
}
