/*
 * Writes the body parts that follow the text of an outgoing message. WritePartHeader writes the
 * part headers from contentType, disposition, transferEncoding and description, which each kind
 * fills in before calling it. TAttachedFile classifies a file's bytes to choose between text with
 * a charset and Base64, and names the file in the disposition. TAttachedMessage copies a stored
 * message in as Message/RFC822.
 */
#include "compose/message/TAttachment.h"

#include "compose/message/BodyClass.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/Ansi.h"
#include "mime/charsets/Charsets.h"
#include "mime/charsets/OutgoingText.h"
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
    // A drive prefix such as "C:" is dropped, then everything up to the last backslash, or up to
    // the last slash when there is no backslash: "C:\mail\a.txt" gives "a.txt".
    if (name.Length() >= 2 && name[1] == ':')
        name = name.Mid(2);
    return name.Find('\\') >= 0 ? name.AfterLast('\\') : name.AfterLast('/');
}

// A parameter value as a token, or quoted when it holds a blank or a special.
String ParameterText(const SubString& value)
{
    bool plain = !value.IsEmpty();
    for (unsigned i = 0; i < value.Length() && plain; ++i)
        plain = value[i] > ' ' && SubString("()<>@,;:\\\"/[]?=").Find(value[i]) < 0;
    // An empty value is never plain, so it comes out as a quoted empty string; "my file.txt" comes
    // out with quotes around it.
    if (plain)
        return String(value);
    String quoted = "\"";
    for (unsigned i = 0; i < value.Length(); ++i) {
        if (value[i] == '"' || value[i] == '\\')
            quoted += "\\";
        quoted += value.Mid(i, 1);
    }
    return quoted + "\"";
}

// The length of the bytes without a UTF-8 sequence that the end cuts off.
size_t CompleteUtf8Length(const char* bytes, size_t count)
{
    for (size_t back = 1; back <= 3 && back <= count; ++back) {
        const auto c = static_cast<unsigned char>(bytes[count - back]);
        if (c < 0x80)
            break;
        if (c >= 0xC0) {
            // A lead byte whose sequence needs more bytes than remain is cut off with what follows
            // it: a text ending E2 82 loses those two bytes, while a text ending E2 82 AC is kept
            // whole.
            const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return length > back ? count - back : count;
        }
    }
    return count;
}

} // namespace

void TAttachment::WritePartHeader(std::ostream& out) const
{
    out << "Content-Type: " << contentType << "\r\n";
    out << "Content-Disposition: " << disposition << "\r\n";
    // TAttachedMessage sets no transfer encoding, so its part has no such line.
    if (!transferEncoding.IsEmpty())
        out << "Content-Transfer-Encoding: " << transferEncoding << "\r\n";
    const String encodedDescription = EncodeHeaderText(description);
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
    // The file is opened only to check that OpenRegularFile accepts the path; the descriptor is
    // closed again at once.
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
    std::string text;
    std::ifstream in(path.CStr(), std::ios::binary);
    if (in) {
        char head[ClassifiedBytes];
        in.read(head, sizeof head);
        // Only the first 1024 bytes decide whether the file is text. A character cut in two by the
        // buffer end is left out, since it would make UTF-8 look invalid. A file that cannot be
        // opened stays nonText.
        kind = ClassifyText(head, CompleteUtf8Length(head, size_t(in.gcount())), false);
    }
    // Text is classified whole, so that its charset holds every character.
    if (kind.bodyClass != TBodyClass::nonText && kind.bodyClass != TBodyClass::pgpKeys) {
        text = TextWithCrLf();
        // Because send8Bit is false, 8-bit text in attachments is always quoted-printable.
        kind = ClassifyText(text.data(), text.size(), false);
    }
    contentType = kind.contentType;
    transferEncoding = kind.transferEncoding;
    if (kind.bodyClass == TBodyClass::nonText) {
        // Non-text takes its type from the file extension.
        contentType = TypeOfExtension(FileExtension(path));
        transferEncoding = "Base64";
        kind.quotedPrintable = false;
    }
    // The file is named after contentType is set, because a non-ASCII name appends a Name
    // parameter to it.
    NameTheFile(DispositionName(path));
    WritePartHeader(out);
    if (kind.bodyClass == TBodyClass::nonText) {
        WriteBase64(out);
        return;
    }
    const std::string bytes = OutgoingBytes(text.data(), text.size(), kind);
    if (kind.quotedPrintable)
        EncodeQuotedPrintable(bytes.data(), bytes.size(), QuotedPrintableWidth, out);
    else
        out.write(bytes.data(), std::streamsize(bytes.size()));
}

void TAttachedFile::NameTheFile(const SubString& name)
{
    if (IsAsciiText(name.Text(), name.Length())) {
        disposition = "Attachment; FileName=" + ParameterText(name);
        return;
    }
    // RFC 2231 for today's readers, an encoded word for older ones.
    disposition = "Attachment;\r\n\tFileName*=" + EncodeParameterValue(name);
    contentType += ";\r\n\tName=\"" + EncodePhrase(name) + "\"";
}

std::string TAttachedFile::TextWithCrLf() const
{
    std::ifstream in(path.CStr(), std::ios::binary);
    std::string text;
    String line;
    while (ReadLine(in, line))
        text.append(line.CStr(), line.Length());
    return text;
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
    this->description = description;
}

void TAttachedMessage::Write(std::ostream& out)
{
    WritePartHeader(out);
    // A message of a From-line folder begins with its envelope line, which is
    // no header field: the forwarded message starts after it.
    imsgstream in(message);
    String line;
    // The stream is rewound when the first line cannot be read, the folder has no From lines, or
    // the line is no From line. clear comes first, because a failed read would make seekg fail.
    if (!ReadLine(in, line) || !message.FromLineMode() || !IsFromLine(line)) {
        in.clear();
        in.seekg(0);
    }
    char block[128];
    // The gcount test also writes the last, short block, whose read sets failbit.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        out.write(block, in.gcount());
}
