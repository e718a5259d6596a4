#include "compose/assembly/OutgoingFile.h"

#include "compose/message/TOutMsg.h"
#include "core/diagnostics/MessageBoxes.h"
#include "mime/charsets/Charsets.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/codecs/QuotedPrintable.h"
#include "platform/files/TempFiles.h"
#include "uupc/config/UupcConfiguration.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr int PgpNotAvailableText = 4198;
constexpr int SendErrorCaption = 4192;
constexpr unsigned QuotedPrintableWidth = 76;
// Text bytes of the DOS kind are taken for the US DOS code page.
constexpr int DosCodePage = 437;

} // namespace

void PrepareAddressFields(TOutMsg& message)
{
    ReloadIfChanged();
    const UupcConfiguration& configuration = TheUupcConfiguration();
    message.from = configuration.Name();
    if (!message.send8Bit) {
        message.subject = EncodeHeaderText(message.subject, message.subjectCharset);
        message.to = EncodeHeaderText(message.to, message.toCharset);
        message.cc = EncodeHeaderText(message.cc, message.ccCharset);
        message.from = EncodeHeaderText(message.from, SubString());
    }
    message.from += " <" + configuration.Mailbox() + "@" + configuration.Domain() + ">";
}

int AssembleOutgoingFile(TOutMsg& message, String& path)
{
    PrepareAddressFields(message);
    path = TempFileName("tobesent", ".txt");
    if (path.IsEmpty())
        return SendResult::NotHandedOver;
    std::ofstream out(path.CStr(), std::ios::binary | std::ios::trunc);
    bool written;
    if (message.encrypt)
        written = WriteEncryptedLayout(message, out);
    else if (message.sign)
        written = WriteSignedLayout(message, out);
    else
        written = WritePlainLayout(message, out);
    out.close();
    if (!written) {
        std::remove(path.CStr());
        path = String();
        return SendResult::NotHandedOver;
    }
    return SendResult::HandedOver;
}

bool WritePlainLayout(TOutMsg& message, std::ostream& out)
{
    message.WriteHeaders(out);
    if (!message.attachments.IsEmpty())
        WriteMixedHead(message, out);
    message.WriteContentHeaders(out);
    WriteBody(message, out);
    WriteAttachments(message, out, "\r\n");
    return true;
}

// PGP is not built in yet: a signed or encrypted message is refused rather
// than sent in the clear.
bool WriteSignedLayout(TOutMsg&, std::ostream&)
{
    ErrorBox(PgpNotAvailableText, SendErrorCaption);
    return false;
}

bool WriteEncryptedLayout(TOutMsg&, std::ostream&)
{
    ErrorBox(PgpNotAvailableText, SendErrorCaption);
    return false;
}

void WriteMixedHead(TOutMsg& message, std::ostream& out)
{
    message.boundary =
        String::Format("=_%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&message)));
    out << "Content-Type: Multipart/Mixed; Boundary=\"" << message.boundary << "\"\r\n\r\n--"
        << message.boundary << "\r\n";
}

void WriteAttachments(TOutMsg& message, std::ostream& out, const char* lineEnd)
{
    if (message.attachments.IsEmpty())
        return;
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
    message.WriteHeaders(out);
    if (!message.attachments.IsEmpty())
        WriteMixedHead(message, out);
    message.WriteContentHeaders(out);
    WriteBody(message, out);
    WriteAttachments(message, out, "\n");
    out.close();
    return bool(out);
}
