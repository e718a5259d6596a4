#pragma once

#include "mime/entities/TRFCBody.h"

#include <memory>
#include <vector>

class ihstream;
class TSignatureCheck;

// The body of a multipart entity: its parts, split at the lines of its
// boundary. How the parts are shown depends on the owner's subtype:
// Alternative shows the last part that can be shown, Parallel shows all and
// opens the attachments, Encrypted and Signed go through PGP, any other shows
// every part in order.
class TMultiPartSet : public TRFCBody
{
public:
    // Splits the body that in stands at the start of; parameters are the
    // owner's Content-Type parameters. In a digest every part is a message.
    TMultiPartSet(TRFCMessage& owner, ihstream& in, const SubString& parameters, bool digest,
                  bool fromLineMode);
    ~TMultiPartSet() override;

    // With one part that part's; with more the user is told to save parts one by one.
    bool SaveAs() override;
    bool IsViewable() override;
    // Every part's content in turn.
    bool WriteTo(std::ostream& out) override;
    int GetViewItemCount() override;
    // A line that begins with the boundary ends a part.
    bool IsEndLine(const SubString& line) override;
    // With a description a header block showing it holds the parts.
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    // The protocol, which tells encrypted and signed parts apart.
    String GetDescription() override;
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                       const SubString& description) override;
    // Boundary and Protocol; CharSet as every body.
    void SetParameter(const SubString& name, const SubString& value) override;

    virtual bool ViewParts(TViewBuilder& view, TViewBox* box);

    const String& Boundary() const { return boundary; }
    const String& Protocol() const { return protocol; }
    const std::vector<std::unique_ptr<TRFCMessage>>& Parts() const { return parts; }

private:
    enum class Kind
    {
        Encrypted,
        Signed,
        Alternative,
        Parallel,
        Mixed
    };
    Kind ViewKind() const;
    // Encrypted or Signed with their protocol, and PGP to handle them.
    bool CanVerify(const char* wantedProtocol) const;
    bool ViewEncrypted(TViewBuilder& view, TViewBox* box);
    bool ViewSigned(TViewBuilder& view, TViewBox* box);
    // Has gpg check the signature over the signed part; check tells what it found.
    void CheckSignature(TRFCMessage& signedPart, TRFCMessage& signature, TSignatureCheck& check);
    bool ViewAlternative(TViewBuilder& view, TViewBox* box);
    // Each part in turn; beside a signed part, the others are framed as not signed.
    bool ViewAll(TViewBuilder& view, TViewBox* box, bool openAttachments);

    String boundary; // "--" and the Boundary parameter
    String protocol;
    std::vector<std::unique_ptr<TRFCMessage>> parts;
};
