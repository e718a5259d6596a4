#pragma once

#include "mime/regions/TMessageRegion.h"

class TSignatureCheck;

// A PGP-armoured block inside a text body: an encrypted message, a signed
// message or a block of public keys, known by the line that closed it.
class TPGPRegion : public TMessageRegion
{
public:
    // closingLine is the line that ended the block (empty when the body ended first).
    TPGPRegion(TRegionSet& set, Position start, Position end, const SubString& closingLine);

    // A line that opens a PGP block.
    static bool IsBeginLine(const SubString& line);
    // A line that closes a PGP block.
    static bool IsEndLine(const SubString& line);

    bool View() override;
    bool IsViewable() override;
    // What decrypting gives: the plain text, or the block itself without PGP.
    bool WriteTo(std::ostream& out) override;
    bool ViewInline(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    bool ViewAsAttachment(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    void AppendTextTo(String& text, bool quote) override;

    // Writes the block into a new temporary file and, when PGP is there,
    // decrypts or checks it into another (asking for the pass phrase when it
    // is encrypted); fileName is the file holding the result, the block itself
    // when PGP is missing or failed, which gives false. What gpg found out
    // about a signature goes to check when given.
    bool Decrypt(String& fileName, TSignatureCheck* check = nullptr);

    bool IsEncrypted() const { return encrypted; }
    bool IsSigned() const { return signedBlock; }
    bool IsKeyBlock() const { return keyBlock; }
    const String& Description() const { return description; }

private:
    // The block's lines, quoted-printable decoded as its entity needs, into the file.
    bool CopyLinesTo(const String& fileName);
    // The charset of the text PGP gave: the entity's, and for text that
    // names none or ASCII, UTF-8 when it is UTF-8, as PGP programs write.
    String DecryptedCharset(const String& fileName) const;

    bool encrypted = false;
    bool signedBlock = false;
    bool keyBlock = false;
    String description;
};
