/*
 * Turns a composed TOutMsg into the file handed to the transport, or into a draft file.
 * AssembleOutgoingFile fills in the address fields, opens a new work file and picks one layout:
 * encryption before signing, signing before plain. Every layout begins with WriteHead and ends
 * with WriteAttachments. WriteMixedHead stores the boundary in the message and WriteAttachments
 * reads it, so the head must be written before the attachments. The PGP layouts put the part to be
 * processed into a work file of its own, let TPGP work on it, then copy the result in and remove
 * those files.
 */
#include "compose/assembly/OutgoingFile.h"

#include "compose/message/TOutMsg.h"
#include "core/diagnostics/MessageBoxes.h"
#include "mime/charsets/Charsets.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/codecs/QuotedPrintable.h"
#include "pgp/TPGP.h"
#include "platform/files/TempFiles.h"
#include "uupc/config/UupcConfiguration.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr int PgpNotAvailableText = 4198;
constexpr int SendErrorCaption = 4192;

// A signed or encrypted message is refused rather than sent in the clear
// when PGP is not there.
bool PgpThere()
{
    // On false the calling layout returns before writing anything, and AssembleOutgoingFile
    // removes the empty work file without a second error box.
    if (TPGP::IsAvailable())
        return true;
    ErrorBox(PgpNotAvailableText, SendErrorCaption);
    return false;
}

TPgpData PgpDataOf(TBodyClass bodyClass)
{
    // Tells PGP how to read the body: ascii, pgpKeys and any class not named here (unicodeText
    // among them) go as AsciiText.
    switch (bodyClass) {
    case TBodyClass::nonText:
        return TPgpData::Binary;
    case TBodyClass::dosText:
        return TPgpData::DosText;
    case TBodyClass::ansiText:
        return TPgpData::AnsiText;
    case TBodyClass::ascii:
    case TBodyClass::pgpKeys:
        break;
    }
    return TPgpData::AsciiText;
}

// The header block and, with attachments, the Multipart/Mixed head.
void WriteHead(TOutMsg& message, std::ostream& out)
{
    message.WriteHeaders(out);
    if (!message.attachments.IsEmpty())
        WriteMixedHead(message, out);
}

// Copies a file in line by line, so that every line ends in CR LF.
void CopyLines(const String& path, std::ostream& out)
{
    std::ifstream in(path.CStr(), std::ios::binary);
    String line;
    while (ReadLine(in, line))
        out.write(line.CStr(), line.Length());
}

} // namespace

void PrepareAddressFields(TOutMsg& message)
{
    // Called before the configuration is read below, so that Name, Mailbox and Domain come from
    // the reloaded settings.
    ReloadIfChanged();
    const UupcConfiguration& configuration = TheUupcConfiguration();
    message.from = configuration.Name();
    // Without 8-bit sending each text is put into header form with its own charset.
    if (!message.send8Bit) {
        message.subject = EncodeHeaderText(message.subject, message.subjectCharset);
        message.to = EncodeHeaderText(message.to, message.toCharset);
        message.cc = EncodeHeaderText(message.cc, message.ccCharset);
        message.from = EncodeHeaderText(message.from, SubString());
    }
    // Appended after the encoding step, so the address itself never goes into an encoded word.
    message.from += " <" + configuration.Mailbox() + "@" + configuration.Domain() + ">";
}

bool AskPassPhraseToSign(const TOutMsg& message)
{
    // True when nothing is to be signed, or when PGP is missing (WriteSignedLayout then refuses
    // the message with its own box); otherwise only when the pass phrase dialog ends with Ok.
    return !message.sign || !TPGP::IsAvailable() || TPGP::AskPassPhrase() == Id::Ok;
}

int AssembleOutgoingFile(TOutMsg& message, String& path)
{
    PrepareAddressFields(message);
    path = TempFileName("tobesent", ".txt");
    if (path.IsEmpty())
        return SendResult::NotHandedOver;
    std::ofstream out(path.CStr(), std::ios::binary | std::ios::trunc);
    bool written;
    // A message both signed and encrypted goes through WriteEncryptedLayout, which passes
    // message.sign on to TPGP::EncryptFile.
    if (message.encrypt)
        written = WriteEncryptedLayout(message, out);
    else if (message.sign)
        written = WriteSignedLayout(message, out);
    else
        written = WritePlainLayout(message, out);
    // Closing flushes the buffer, so a write that fails only at this point still leaves out failed
    // for the check below.
    out.close();
    // A full disk must not hand a cut-off message to the transport.
    const bool finished = written && out && message.FinishOutgoingFile(path);
    // A layout that returned false reports nothing here, so only a file that was written but did
    // not finish gets the file error.
    if (written && !finished)
        FileErrorBox(path);
    if (!finished) {
        std::remove(path.CStr());
        path = String();
        return SendResult::NotHandedOver;
    }
    return SendResult::HandedOver;
}

bool WritePlainLayout(TOutMsg& message, std::ostream& out)
{
    WriteHead(message, out);
    message.WriteContentHeaders(out);
    WriteBody(message, out);
    WriteAttachments(message, out, "\r\n");
    return true;
}

bool WriteSignedLayout(TOutMsg& message, std::ostream& out)
{
    if (!PgpThere())
        return false;
    const String signedPart = TempFileName();
    if (signedPart.IsEmpty())
        return false;
    {
        // The inner scope closes the part's stream, so every byte is on disk before TPGP::SignFile
        // reads the file.
        std::ofstream part(signedPart.CStr(), std::ios::binary | std::ios::trunc);
        message.WriteContentHeaders(part);
        WriteBody(message, part);
    }
    String micalg;
    if (!TPGP::SignFile(signedPart, micalg)) {
        std::remove(signedPart.CStr());
        return false;
    }
    // SignFile fills micalg, which goes into the Multipart/Signed head below; the signature is in
    // a file whose path is derived from the signed part's.
    const String signature = TPGP::SignatureFileOf(signedPart);
    WriteHead(message, out);
    out << "Content-Type: Multipart/Signed; Boundary=\"=_signed\"; micalg=" << micalg
        << ";\r\n   Protocol=\"Application/PGP-Signature\"\r\n\r\n--=_signed\r\n";
    CopyLines(signedPart, out);
    out << "\r\n--=_signed\r\nContent-Type: Application/PGP-Signature\r\n\r\n";
    CopyLines(signature, out);
    out << "\r\n--=_signed--\r\n";
    std::remove(signedPart.CStr());
    std::remove(signature.CStr());
    WriteAttachments(message, out, "\r\n");
    return true;
}

bool WriteEncryptedLayout(TOutMsg& message, std::ostream& out)
{
    if (!PgpThere())
        return false;
    const String encrypted = TempFileName();
    if (encrypted.IsEmpty())
        return false;
    {
        std::ofstream raw(encrypted.CStr(), std::ios::binary | std::ios::trunc);
        // Only the raw body goes to PGP, without content headers; PgpDataOf tells PGP how to read
        // it.
        raw.write(message.body.data(), std::streamsize(message.body.size()));
    }
    if (!TPGP::EncryptFile(PgpDataOf(message.bodyClass), encrypted, message.to + "," + message.cc,
                           message.sign, message.encrypt)) {
        std::remove(encrypted.CStr());
        return false;
    }
    WriteHead(message, out);
    out << "Content-Type: Multipart/Encrypted; Boundary=\"=_encrypted\";\n"
           "   Protocol=\"Application/PGP-Encrypted\"\n\n"
           "--=_encrypted\nContent-Type: Application/PGP-Encrypted\n\nVersion: 1\n\n"
           "--=_encrypted\nContent-Type: Application/Octet-stream\n\n";
    CopyLines(encrypted, out);
    std::remove(encrypted.CStr());
    out << "\r\n--=_encrypted--\r\n";
    WriteAttachments(message, out, "\r\n");
    return true;
}

void WriteMixedHead(TOutMsg& message, std::ostream& out)
{
    // The boundary is the message object's address in hexadecimal: an object at 0x1a2b30 gives
    // "=_1a2b30".
    message.boundary =
        String::Format("=_%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&message)));
    out << "Content-Type: Multipart/Mixed; Boundary=\"" << message.boundary << "\"\r\n\r\n--"
        << message.boundary << "\r\n";
}

void WriteAttachments(TOutMsg& message, std::ostream& out, const char* lineEnd)
{
    if (message.attachments.IsEmpty())
        return;
    // lineEnd separates the end of the text part from the first delimiter: CR LF for the
    // transport, LF in drafts.
    out << lineEnd;
    for (TAttachment* attachment : message.attachments) {
        out << "--" << message.boundary << "\r\n";
        attachment->Write(out);
        out << "\r\n";
    }
    out << "--" << message.boundary << "--\r\n";
}

void WriteBody(const TOutMsg& message, std::ostream& out)
{
    const std::string& body = message.body;
    if (message.bodyClass == TBodyClass::nonText) {
        EncodeBase64(body.data(), body.size(), out);
        return;
    }
    std::string converted;
    const std::string* bytes = &body;
    if (message.bodyClass == TBodyClass::dosText) {
        // DOS text is converted in a copy, because the message is const.
        converted = body;
        ConvertDosText(converted.data(), converted.size(), DosCodePage);
        bytes = &converted;
    }
    if (message.quotedPrintable)
        EncodeQuotedPrintable(bytes->data(), bytes->size(), QuotedPrintableWidth, out);
    else
        out.write(bytes->data(), std::streamsize(bytes->size()));
}

bool WriteDraftFile(TOutMsg& message, const SubString& path)
{
    PrepareAddressFields(message);
    std::ofstream out(String(path).CStr(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    WriteHead(message, out);
    message.WriteContentHeaders(out);
    WriteBody(message, out);
    WriteAttachments(message, out, "\n");
    // Closing before the test catches errors that only the final flush meets.
    out.close();
    return bool(out);
}
