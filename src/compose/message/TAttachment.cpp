#include "compose/message/TAttachment.h"

#include "compose/message/BodyClass.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/Ansi.h"
#include "mime/charsets/Charsets.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/FolderLines.h"
#include "mime/streams/ihstream.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace {

constexpr size_t ClassifiedBytes = 1024;

// The file name of a path for the disposition: no drive letter, no directory.
SubString DispositionName(const SubString& path)
{
    SubString name = path;
    if (name.Length() >= 2 && name[1] == ':')
        name = name.Mid(2);
    return name.Find('\\') >= 0 ? name.AfterLast('\\') : name.AfterLast('/');
}

} // namespace

void TAttachment::WritePartHeader(std::ostream& out) const
{
    out << "Content-Type: " << contentType << "\r\n";
    out << "Content-Disposition: " << disposition << "\r\n";
    if (!transferEncoding.IsEmpty())
        out << "Content-Transfer-Encoding: " << transferEncoding << "\r\n";
    const String encodedDescription = EncodeHeaderText(description, descriptionCharset);
    if (!encodedDescription.IsEmpty())
        out << "Content-Description: " << encodedDescription << "\r\n";
    out << "\r\n";
}

TAttachedFile::TAttachedFile(const SubString& path, bool deleteWhenDone)
    : deleteWhenDone(deleteWhenDone), path(path)
{
}

bool TAttachedFile::CanAttach(const SubString& path)
{
    const int fd = OpenRegularFile(String(path).CStr());
    if (fd < 0) {
        FileErrorBox(Utf8ToAnsi(path));
        return false;
    }
    ::close(fd);
    return true;
}

TAttachedFile::~TAttachedFile()
{
    if (deleteWhenDone)
        std::remove(path.CStr());
}

void TAttachedFile::Write(std::ostream& out)
{
    TClassification kind;
    kind.bodyClass = TBodyClass::nonText;
    std::ifstream in(path.CStr(), std::ios::binary);
    if (in) {
        char head[ClassifiedBytes];
        in.read(head, sizeof head);
        kind = ClassifyText(head, size_t(in.gcount()), false);
    }
    contentType = kind.contentType;
    transferEncoding = kind.transferEncoding;
    if (kind.bodyClass == TBodyClass::nonText) {
        contentType = TypeOfExtension(FileExtension(path));
        transferEncoding = "Base64";
        kind.quotedPrintable = false;
    }
    disposition = "Attachment; FileName=" + DispositionName(path);
    WritePartHeader(out);
    if (kind.bodyClass == TBodyClass::nonText)
        WriteBase64(out);
    else
        WriteText(out, kind.bodyClass == TBodyClass::dosText, kind.quotedPrintable);
}

void TAttachedFile::WriteText(std::ostream& out, bool dosText, bool quotedPrintable)
{
    std::ifstream in(path.CStr(), std::ios::binary);
    TQuotedPrintableEncoder encoder(QuotedPrintableWidth, [&](const char* bytes, size_t count) {
        out.write(bytes, std::streamsize(count));
    });
    String line;
    while (ReadLine(in, line)) {
        if (dosText)
            ConvertDosText(line, DosCodePage);
        if (quotedPrintable)
            encoder.Encode(line.CStr(), line.Length());
        else
            out.write(line.CStr(), line.Length());
    }
    if (quotedPrintable)
        encoder.Finish();
}

void TAttachedFile::WriteBase64(std::ostream& out)
{
    std::ifstream in(path.CStr(), std::ios::binary);
    EncodeBase64(in, out);
}

TAttachedMessage::TAttachedMessage(TRFC822Msg& message, const SubString& description)
    : message(message)
{
    contentType = "Message/RFC822";
    disposition = "Inline";
    // A subject as it came, encoded words and all: written, it is encoded once.
    DecodeHeaderText(description, this->description, descriptionCharset);
}

void TAttachedMessage::Write(std::ostream& out)
{
    WritePartHeader(out);
    // A message of a From-line folder begins with its envelope line, which is
    // no header field: the forwarded message starts after it.
    imsgstream in(message);
    String line;
    if (!ReadLine(in, line) || !message.FromLineMode() || !IsFromLine(line)) {
        in.clear();
        in.seekg(0);
    }
    char block[128];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        out.write(block, in.gcount());
}
