/*
 * Handles a PGP-armoured block found in a text body. The constructor classifies the block from its
 * closing line and builds its attachment description. Decrypt copies the block's lines, decoded
 * from quoted-printable when the entity is encoded that way, into a temporary file and gives it to
 * TPGP, which writes a second file whose name replaces the first in fileName. WriteTo and
 * ViewInline work on whichever file Decrypt leaves and remove it afterwards. Key blocks skip
 * decryption and go to TPGP::ProcessFile.
 */
#include "mime/regions/TPGPRegion.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/strings/Ansi.h"
#include "core/texts/Language.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/entities/SignatureBoxes.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/message/SenderAddress.h"
#include "mime/message/TRFCMessage.h"
#include "mime/regions/TRegionSet.h"
#include "mime/streams/ihstream.h"
#include "pgp/TPGP.h"
#include "pgp/signatures/TSignatureCheck.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr int TypeIsText = 4125;
constexpr int SignedText = 4603;
constexpr int EncryptedText = 4604;
constexpr int PublicKeysText = 4611;
constexpr int NeedsPgpText = 4612;
constexpr const char* MessageEnd = "-----END PGP MESSAGE-----";
constexpr const char* SignatureEnd = "-----END PGP SIGNATURE-----";
constexpr const char* KeyBlockEnd = "-----END PGP PUBLIC KEY BLOCK-----";

} // namespace

TPGPRegion::TPGPRegion(TRegionSet& set, Position start, Position end, const SubString& closingLine)
    : TMessageRegion(set, start, end)
{
    // The flags come from prefixes of the closing line, so an empty closingLine leaves all three
    // false, and at most one can be true.
    encrypted = closingLine.StartsWith(MessageEnd);
    signedBlock = closingLine.StartsWith(SignatureEnd);
    keyBlock = closingLine.StartsWith(KeyBlockEnd);
    // A key block, or a block with no closing line, gets nothing between the comma and the closing
    // parenthesis.
    description = "(" + FormatText(TypeIsText, {GetContentType()}) + ", ";
    if (signedBlock)
        description += LoadText(SignedText);
    else if (encrypted)
        description += LoadText(EncryptedText);
    description += ")";
}

bool TPGPRegion::IsBeginLine(const SubString& line)
{
    // Only the prefix is tested, so anything after the dashes, line ends included, does not
    // matter.
    return line.StartsWith("-----BEGIN PGP MESSAGE-----") ||
           line.StartsWith("-----BEGIN PGP SIGNED MESSAGE-----") ||
           line.StartsWith("-----BEGIN PGP PUBLIC KEY BLOCK-----");
}

bool TPGPRegion::IsEndLine(const SubString& line)
{
    return line.StartsWith(MessageEnd) || line.StartsWith(SignatureEnd) ||
           line.StartsWith(KeyBlockEnd);
}

bool TPGPRegion::View()
{
    if (!keyBlock)
        return TMessageBase::View();
    if (!TPGP::IsAvailable()) {
        SetPendingError(NeedsPgpText);
        return false;
    }
    // An empty name, meaning no temporary file was available, ends the attempt with false.
    const String keys = TempFileName();
    if (keys.IsEmpty())
        return false;
    if (CopyLinesTo(keys))
        return TPGP::ProcessFile(keys);
    // Only a failed copy removes the file here.
    std::remove(keys.CStr());
    return false;
}

bool TPGPRegion::IsViewable()
{
    // Signed blocks and key blocks are viewable without PGP. Only an encrypted block needs it, and
    // then the missing PGP is left as a pending error.
    if (!encrypted || TPGP::IsAvailable())
        return true;
    SetPendingError(NeedsPgpText);
    return false;
}

bool TPGPRegion::CopyLinesTo(const String& fileName)
{
    // The file is opened in binary mode and truncated, so it holds only the block's bytes with
    // their line ends as read.
    std::ofstream out(fileName.CStr(), std::ios::binary | std::ios::trunc);
    imsgstream in(*this);
    const bool quotedPrintable = OwnerEntity().IsQuotedPrintable();
    String line;
    while (ReadLine(in, line)) {
        if (quotedPrintable)
            line = DecodeQuotedPrintable(line);
        out.write(line.CStr(), line.Length());
    }
    out.close();
    // Success is judged after closing, so a failed final write also counts as failure.
    return !out.fail();
}

bool TPGPRegion::Decrypt(String& fileName, TSignatureCheck* check)
{
    // fileName names the block file first; when PGP is missing it stays that way, so the caller
    // can still use the raw block.
    fileName = TempFileName();
    if (fileName.IsEmpty())
        return false;
    CopyLinesTo(fileName);
    if (!TPGP::IsAvailable())
        return false;
    const String block = fileName;
    // If no second name is available, fileName goes back to the block file, keeping the rule that
    // false leaves the block under fileName.
    fileName = TempFileName();
    if (fileName.IsEmpty()) {
        fileName = block;
        return false;
    }
    const int result =
        TPGP::DecryptFile(block, fileName, encrypted, SenderAddressOf(OwnerEntity()), check);
    // On cancel the output file is removed and the block file takes its place.
    if (result == PgpResult::Cancelled) {
        std::remove(fileName.CStr());
        fileName = block;
    }
    // A failure has left the block itself under the result's name.
    return result == PgpResult::Done;
}

String TPGPRegion::DecryptedCharset(const String& fileName) const
{
    // A named charset other than US-ASCII is used as it is. Otherwise the whole result file is
    // read and tested: UTF-8 bytes give "UTF-8", and any other bytes keep the entity's charset,
    // which may be empty.
    const String& charset = set->Charset();
    if (!charset.IsEmpty() && !(charset == "US-ASCII"))
        return charset;
    std::ifstream in(fileName.CStr(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return IsUtf8Text(SubString(text.data(), unsigned(text.size()))) ? String("UTF-8") : charset;
}

bool TPGPRegion::WriteTo(std::ostream& out)
{
    String fileName;
    // Whichever file Decrypt left, the plain text or the raw block, is copied out; only an empty
    // name stops this.
    Decrypt(fileName);
    if (fileName.IsEmpty())
        return false;
    {
        // The inner scope closes the file before it is removed.
        std::ifstream in(fileName.CStr(), std::ios::binary);
        out << in.rdbuf();
    }
    std::remove(fileName.CStr());
    return true;
}

bool TPGPRegion::ViewInline(TViewBuilder& view, TViewBox* box, const SubString& itemDescription)
{
    // Key blocks never show inline; they get their attachment row.
    if (keyBlock)
        return ViewAsAttachment(view, box, itemDescription);
    String fileName;
    TSignatureCheck check;
    const bool decrypted = Decrypt(fileName, &check);
    // An unencrypted block is shown even when checking fails, because the file then holds the
    // block's readable lines. An empty file falls back to the attachment row.
    if ((decrypted || !encrypted) && !fileName.IsEmpty() && FileSize(fileName.CStr()) > 0) {
        // The signed text stands in a frame of its own, under who signed it.
        TViewBox* textBox =
            check.IsFound() ? AddSignedBox(view, box, *this, check, SenderAddressOf(OwnerEntity()))
                            : box;
        ifhstream in(fileName);
        // Code page -1 and no quoted-printable decoding, because CopyLinesTo has already decoded
        // the lines.
        view.AddTextView(textBox, in, DecryptedCharset(fileName), -1, false, true);
    } else
        view.AddAttachmentRow(box, *this, description);
    // The file left behind, whether result or block, is removed once it has been read into the
    // view.
    if (!fileName.IsEmpty())
        std::remove(fileName.CStr());
    return true;
}

bool TPGPRegion::ViewAsAttachment(TViewBuilder& view, TViewBox* box,
                                  const SubString& itemDescription)
{
    // The public-keys label is used only when PGP is there to import the keys.
    if (keyBlock && TPGP::IsAvailable()) {
        view.AddAttachmentRow(box, *this, LoadText(PublicKeysText));
        return true;
    }
    return TMessageRegion::ViewAsAttachment(view, box, itemDescription);
}

// A PGP block adds nothing to an outgoing body.
void TPGPRegion::AppendTextTo(String&, bool) {}
