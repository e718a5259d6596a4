/*
 * Reads a multipart body into its parts and decides how they are shown. The constructor scans for
 * delimiter lines. Each delimiter starts a part (a whole message in a digest) that reads itself
 * and leaves the line that ended it in the shared line buffer. Viewing dispatches on the owner's
 * subtype: encrypted and signed sets need the matching protocol and PGP, alternatives prefer the
 * last viewable part, and the rest show every part. Signature checks go through two temporary
 * files that are removed afterwards.
 */
#include "mime/entities/TMultiPartSet.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "mime/entities/MimeParameters.h"
#include "mime/entities/SignatureBoxes.h"
#include "mime/entities/TMultiPart.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/message/SenderAddress.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"
#include "pgp/TPGP.h"
#include "pgp/signatures/TSignatureCheck.h"
#include "platform/files/TempFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

constexpr int ProductText = 4001;
constexpr int SaveMessageAsText = 4524;
constexpr int SeveralPartsText = 4525;
constexpr int UnknownEncryptionText = 4528;
constexpr int IllFormedText = 4529;
constexpr int SignatureMissingText = 4530;
constexpr const char* EncryptedProtocol = "Application/PGP-Encrypted";
constexpr const char* SignatureProtocol = "Application/PGP-Signature";

} // namespace

TMultiPartSet::TMultiPartSet(TRFCMessage& owner, ihstream& in, const SubString& parameters,
                             bool digest, bool fromLineMode)
    : TRFCBody(owner)
{
    // Parameters come first: they set the boundary and protocol that the scan below needs.
    ApplyParameters(parameters);
    start = in.GetPosition();
    // An unusable stream yields no parts; end is -1 when no position could be had, otherwise equal
    // to start.
    if (start < 0 || !in.good()) {
        end = start < 0 ? -1 : start;
        return;
    }
    String line;
    bool more = ReadLine(in, line);
    while (more) {
        // Each part stops on the line that ends it, usually the next delimiter, so the following
        // part is built without another read. A closing "--b--" line fails this trimmed equality
        // and is passed over. An empty boundary never matches, leaving no parts.
        while (in.good() && !boundary.IsEmpty() && line.TrimRight() == boundary) {
            if (digest)
                parts.push_back(std::make_unique<TRFC822Msg>(*this, in, line, fromLineMode));
            else
                parts.push_back(std::make_unique<TMultiPart>(*this, in, line, fromLineMode,
                                                             unsigned(parts.size()) + 1));
        }
        // Preamble, closing delimiter and epilogue lines are passed over.
        more = in.good() && ReadLine(in, line);
    }
    // The end-of-file state is cleared so the position after the last line can be taken as the
    // set's end.
    in.clear();
    end = in.GetPosition();
}

TMultiPartSet::~TMultiPartSet() = default;

bool TMultiPartSet::SaveAs()
{
    // Only a set of one part can be saved as that part; with several, the user gets an error box.
    if (parts.size() == 1)
        return parts.front()->SaveAs();
    ErrorBox(SeveralPartsText, SaveMessageAsText);
    return false;
}

bool TMultiPartSet::WriteTo(std::ostream& out)
{
    for (const auto& part : parts)
        part->WriteTo(out);
    return true;
}

bool TMultiPartSet::IsEndLine(const SubString& line)
{
    // Any line beginning with the boundary ends a part, covering both "--b" and the closing
    // "--b--"; other end lines come from the base class.
    if (!boundary.IsEmpty() && line.StartsWith(boundary))
        return true;
    return TRFCBody::IsEndLine(line);
}

String TMultiPartSet::GetDescription()
{
    return protocol;
}

void TMultiPartSet::CopyContentTo(TContentTarget& target, bool quote, const SubString&,
                                  const SubString&)
{
    for (const auto& part : parts)
        part->CopyContentTo(target, quote);
}

void TMultiPartSet::SetParameter(const SubString& name, const SubString& value)
{
    // The boundary is stored with its leading "--" so it compares directly with delimiter lines:
    // boundary="xyz" gives "--xyz".
    if (name == "Protocol")
        protocol = ParameterValue(value);
    else if (name == "Boundary")
        boundary = "--" + ParameterValue(value);
    else
        TRFCBody::SetParameter(name, value);
}

TMultiPartSet::Kind TMultiPartSet::ViewKind() const
{
    const String& subtype = owner->Subtype();
    if (subtype == "Encrypted")
        return Kind::Encrypted;
    if (subtype == "Signed")
        return Kind::Signed;
    if (subtype == "Alternative")
        return Kind::Alternative;
    if (subtype == "Parallel")
        return Kind::Parallel;
    // Any subtype not listed above, Mixed and Digest among them, is treated as Mixed.
    return Kind::Mixed;
}

bool TMultiPartSet::CanVerify(const char* wantedProtocol) const
{
    // The protocol parameter must equal the wanted type, and PGP must be available.
    return protocol == wantedProtocol && TPGP::IsAvailable();
}

bool TMultiPartSet::IsViewable()
{
    // Encrypted and signed sets are viewable only when they can be processed; alternative and
    // parallel sets need one viewable part, mixed sets need all.
    switch (ViewKind()) {
    case Kind::Encrypted:
        return CanVerify(EncryptedProtocol);
    case Kind::Signed:
        return CanVerify(SignatureProtocol);
    case Kind::Alternative:
    case Kind::Parallel:
        for (const auto& part : parts) {
            if (part->IsViewable())
                return true;
        }
        return false;
    case Kind::Mixed:
        break;
    }
    for (const auto& part : parts) {
        if (!part->IsViewable())
            return false;
    }
    return true;
}

int TMultiPartSet::GetViewItemCount()
{
    switch (ViewKind()) {
    case Kind::Encrypted:
        return CanVerify(EncryptedProtocol) ? 1 : 0;
    case Kind::Signed:
        return CanVerify(SignatureProtocol) ? 1 : 0;
    case Kind::Alternative:
        // Searched from the end, as ViewAlternative prefers the later alternatives; the first part
        // with any items gives the count.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            const int count = (*part)->GetViewItemCount();
            if (count > 0)
                return count;
        }
        return 0;
    case Kind::Parallel:
    case Kind::Mixed:
        break;
    }
    int sum = 0;
    for (const auto& part : parts)
        sum += part->GetViewItemCount();
    return sum;
}

bool TMultiPartSet::ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    // A description puts the set in a box of its own, headed by it.
    if (!description.IsEmpty()) {
        box = view.AddPartBox(box, *owner);
        view.AddHeaderLine(box, SubString(), description);
    }
    return ViewParts(view, box);
}

bool TMultiPartSet::ViewParts(TViewBuilder& view, TViewBox* box)
{
    switch (ViewKind()) {
    case Kind::Encrypted:
        return ViewEncrypted(view, box);
    case Kind::Signed:
        if (CanVerify(SignatureProtocol))
            return ViewSigned(view, box);
        // Without PGP or the expected protocol, a signed set is shown like a mixed one, signature
        // part included.
        return ViewAll(view, box, false);
    case Kind::Alternative:
        return ViewAlternative(view, box);
    case Kind::Parallel:
        return ViewAll(view, box, true);
    case Kind::Mixed:
        break;
    }
    return ViewAll(view, box, false);
}

bool TMultiPartSet::ViewEncrypted(TViewBuilder& view, TViewBox* box)
{
    // Only PGP encryption is handled; the pending error names the protocol found.
    if (protocol != EncryptedProtocol) {
        SetPendingError(UnknownEncryptionText, protocol);
        return false;
    }
    // The encrypted data is the first Application/Octet-Stream part, and its view is the set's
    // view; without one the set is ill-formed.
    for (const auto& part : parts) {
        if (part->GetContentType() == "Application/Octet-Stream")
            return part->ViewInto(view, box);
    }
    SetPendingError(IllFormedText);
    return false;
}

bool TMultiPartSet::ViewSigned(TViewBuilder& view, TViewBox* box)
{
    if (parts.empty()) {
        SetPendingError(IllFormedText);
        return false;
    }
    // The first part is still shown, then the user is warned: the signature is missing when there
    // is one part, and the set is ill-formed when the second part is not a PGP signature.
    if (parts.size() < 2 || parts[1]->GetContentType() != SignatureProtocol) {
        const bool shown = parts[0]->ViewInto(view, box);
        ErrorBox(parts.size() < 2 ? SignatureMissingText : IllFormedText, ProductText);
        return shown;
    }
    // The signed part stands in a frame of its own, under who signed it.
    TSignatureCheck check;
    // The check is filled before the box is built, since the box's header lines come from it.
    CheckSignature(*parts[0], *parts[1], check);
    return parts[0]->ViewInto(view,
                              AddSignedBox(view, box, *parts[0], check, SenderAddressOf(*owner)));
}

void TMultiPartSet::CheckSignature(TRFCMessage& signedPart, TRFCMessage& signature,
                                   TSignatureCheck& check)
{
    // Both names are taken first so the cleanup below removes whichever exists, whether or not
    // verification ran.
    const String text = TempFileName();
    const String signatureFile = TempFileName();
    // Verification runs only when both files are named, the signed lines are written and the
    // signature body is created; otherwise check is left as constructed.
    if (!text.IsEmpty() && !signatureFile.IsEmpty() && signedPart.AppendLinesToFile(text) &&
        signature.CreateBody()) {
        std::ofstream out(signatureFile.CStr(), std::ios::binary | std::ios::app);
        signature.Body()->WriteTo(out);
        out.close();
        TPGP::VerifySignature(text, signatureFile, SenderAddressOf(*owner), &check);
    }
    if (!text.IsEmpty())
        std::remove(text.CStr());
    if (!signatureFile.IsEmpty())
        std::remove(signatureFile.CStr());
}

bool TMultiPartSet::ViewAlternative(TViewBuilder& view, TViewBox* box)
{
    // The last part that is viewable and views successfully is shown. When none does, the first
    // part is tried regardless of IsViewable, and an empty set shows nothing.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if ((*part)->IsViewable() && (*part)->ViewInto(view, box))
            return true;
    }
    return !parts.empty() && parts.front()->ViewInto(view, box);
}

bool TMultiPartSet::ViewAll(TViewBuilder& view, TViewBox* box, bool openAttachments)
{
    const auto isSigned = [](const std::unique_ptr<TRFCMessage>& part) {
        return part->GetContentType() == "Multipart/Signed";
    };
    // When any part is a signed multipart, every other part gets a "Not signed" frame, so the
    // reader can tell which text a signature covers.
    const bool hasSigned = std::any_of(parts.begin(), parts.end(), isSigned);
    bool any = false;
    for (const auto& part : parts) {
        TViewBox* partBox = hasSigned && !isSigned(part) ? AddUnsignedBox(view, box, *part) : box;
        if (part->ViewInto(view, partBox))
            any = true;
        // In a parallel set each attachment part is also opened at once, after it has been added
        // to the view.
        if (openAttachments && part->IsAttachment())
            part->View();
    }
    // True when at least one part was shown.
    return any;
}
