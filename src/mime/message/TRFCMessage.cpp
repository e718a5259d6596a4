#include "mime/message/TRFCMessage.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/entities/MimeParameters.h"
#include "mime/entities/TBase64Body.h"
#include "mime/entities/TEmbeddedRFC822Msg.h"
#include "mime/entities/TMultiPartSet.h"
#include "mime/message/TViewerWindow.h"
#include "mime/partial/TPartialBody.h"
#include "mime/regions/TRegionSet.h"
#include "mime/streams/FolderLines.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/msgstreambuf.h"
#include "mime/viewers/MimeViewers.h"
#include "uupc/settings/Settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int IncompleteMessageText = 4261;

// Reads a stream piece by piece with the line reader and keeps where each
// piece lay in the stream. Positions come from the stream, not from the
// pieces' lengths: the line reader writes CR LF also for a bare LF, and a
// From-line stream leaves out the ">" of an escaped line.
class TPieceReader
{
public:
    using Position = substreambuf::Position;

    // line is the piece the caller read last; lineEnd its line-end bytes.
    TPieceReader(ihstream& in, const String& line, unsigned lineEnd)
        : in(in), after(in.GetPosition()), lineEnd(lineEnd),
          nextStartsLine(line.IsEmpty() || line[line.Length() - 1] == '\n')
    {
    }

    // False when the stream had nothing more; line is then empty and the
    // positions stay those of the last piece.
    bool Next(String& line)
    {
        unsigned end = 0;
        if (!ReadLine(in, line, end))
            return false;
        previousContentEnd = ContentEnd();
        before = after;
        after = in.GetPosition();
        lineEnd = end;
        startsLine = nextStartsLine;
        nextStartsLine = end > 0;
        return true;
    }

    Position Before() const { return before; }
    Position After() const { return after; }
    // Just before the line end of the last piece.
    Position ContentEnd() const { return after - lineEnd; }
    // The same for the piece before the last.
    Position PreviousContentEnd() const { return previousContentEnd; }
    // The last piece began a line rather than continuing a longer one.
    bool StartsLine() const { return startsLine; }

private:
    ihstream& in;
    Position before = 0;
    Position after;
    unsigned lineEnd;
    Position previousContentEnd = 0;
    bool startsLine = true;
    bool nextStartsLine;
};

// The text of one header field, its continuation lines joined with a blank.
// It grows by doubling, so a field of many lines costs no more than its
// length; like a String it holds at most String::MaxLength characters.
class TFieldText
{
public:
    TFieldText() { text.reserve(256); }

    void Assign(const SubString& s)
    {
        text.clear();
        Add(s);
    }
    void Fold(const SubString& continuation)
    {
        Add(" ");
        Add(continuation);
    }
    SubString View() { return SubString(text.data(), static_cast<unsigned>(text.size())); }
    bool IsEmpty() const { return text.empty(); }
    // Control characters, raw 8-bit ones included, become blanks, so that no
    // value read from a header carries a line break or an escape sequence.
    void BlankControls()
    {
        if (HasControls(View()))
            Assign(::BlankControls(View()));
    }

private:
    void Add(const SubString& s)
    {
        const size_t room = String::MaxLength - text.size();
        const size_t n = std::min<size_t>(s.Length(), room);
        text.insert(text.end(), s.Text(), s.Text() + n);
    }

    std::vector<char> text;
};

// A file name parameter as the header gave it: unquoted, encoded words
// decoded into UTF-8, and only its last path component, whatever the separator.
String DecodedFileName(const SubString& value)
{
    String name;
    String charset;
    DecodeHeaderText(ParameterValue(value), name, charset);
    if (!charset.IsEmpty() && charset.BeforeFirst('*').Trim() != "UTF-8")
        name = BlankControls(TCharsetDecoder(charset).ToUtf8(name), "UTF-8");
    return name.AfterLast('/').AfterLast('\\').AfterLast(':');
}

bool ContinuesField(const SubString& line)
{
    return !line.IsEmpty() && (line[0] == ' ' || line[0] == '\t');
}

// Where the From line just read began, and the bytes of its line end. The
// line reader ends a bare LF with CR LF too, so the stream is asked which of
// the two the line really had.
substreambuf::Position FromLineStart(ihstream& in, const String& line, unsigned& lineEnd)
{
    const substreambuf::Position after = in.GetPosition();
    const unsigned length = line.Length();
    lineEnd = 0;
    if (length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n') {
        lineEnd = 1;
        substreambuf* buffer = in.Buffer();
        if (buffer && after >= 2) {
            buffer->pubseekpos(after - 2, std::ios_base::in);
            if (buffer->sgetc() == '\r')
                lineEnd = 2;
            buffer->pubseekpos(after, std::ios_base::in);
        }
    }
    const unsigned span = length - (lineEnd == 1 ? 1 : 0);
    return std::max<substreambuf::Position>(after - span, 0);
}

} // namespace

TRFCMessage::~TRFCMessage()
{
    if (viewWindow)
        viewWindow->EntityGone();
}

bool TRFCMessage::SaveAs()
{
    CreateBody();
    const bool saved = pBody ? pBody->SaveAs() : TMessageBase::SaveAs();
    if (saved)
        MarkRead();
    return saved;
}

bool TRFCMessage::SaveRawAs()
{
    return TMessageBase::SaveRawAs();
}

bool TRFCMessage::IsViewable()
{
    return CreateBody() && pBody->IsViewable();
}

String TRFCMessage::GetContentType()
{
    if (mediaType.IsEmpty())
        return "Text/Plain";
    return mediaType + "/" + subtype;
}

bool TRFCMessage::SaveToPath(const SubString& path)
{
    CreateBody();
    const bool saved = pBody ? pBody->SaveToPath(path) : TMessageBase::SaveToPath(path);
    if (saved)
        MarkRead();
    return saved;
}

bool TRFCMessage::WriteTo(std::ostream& out)
{
    CreateBody();
    return pBody ? pBody->WriteTo(out) : TMessageBase::WriteTo(out);
}

String TRFCMessage::GetFileName()
{
    const String& name = FileNameText();
    return IsUtf8Text(name) ? Utf8ToAnsi(name) : name;
}

const String& TRFCMessage::FileNameText() const
{
    return dispositionFileName.IsEmpty() ? typeFileName : dispositionFileName;
}

SubString TRFCMessage::AttachmentLabel(const SubString& description) const
{
    return description.IsEmpty() ? SubString(FileNameText()) : description;
}

std::unique_ptr<substreambuf> TRFCMessage::NewStreamBuf()
{
    if (!parent)
        return nullptr;
    return std::make_unique<msgstreambuf>(*this, parent->Owner());
}

bool TRFCMessage::IsIncomplete()
{
    return pBody && !pBody->IsComplete();
}

void TRFCMessage::MarkRead()
{
    read = true;
}

bool TRFCMessage::IsEncryptedData()
{
    return parent && GetContentType() == "Application/Octet-Stream" &&
           parent->GetDescription() == "Application/PGP-Encrypted";
}

bool TRFCMessage::IsAttachment()
{
    if (disposition == 2)
        return true;
    if (IsEncryptedData() || GetContentType() == "Application/PGP-Keys")
        return false;
    return LookupViewerKind(GetContentType()) != ShownInternally;
}

bool TRFCMessage::ShowsHtmlAsText() const
{
    return HasContentType("Text", "HTML") && disposition != 2 &&
           ReadBool("Settings", "Show HTML as text", true);
}

int TRFCMessage::GetDisplayMode()
{
    if (disposition == 1 || disposition == 2)
        return disposition;
    const String type = GetContentType();
    if (IsEncryptedData() || type == "Application/PGP-Keys" || type == "Application/X-PGP-Message")
        return 1;
    return LookupViewerKind(type) == ShownInternally ? 1 : 2;
}

void TRFCMessage::CopyContentTo(TContentTarget& target, bool quote)
{
    if (CreateBody())
        pBody->CopyContentTo(target, quote, GetContentType(), description);
}

int TRFCMessage::GetViewItemCount()
{
    if (!pBody) {
        ShowError("TRFCMessage::GetViewItemCount: pBody == NULL");
        return 0;
    }
    return pBody->GetViewItemCount();
}

bool TRFCMessage::ShowInWindow(bool)
{
    ThePrompter().OpenViewer(*this);
    return true;
}

bool TRFCMessage::ViewInto(TViewBuilder& view, TViewBox* box)
{
    if (!pBody) {
        ShowError("TRFCMessage::ViewInto: pBody == NULL");
        SetPendingError(IncompleteMessageText);
        return false;
    }
    return pBody->ViewInto(view, box, description);
}

bool TRFCMessage::IsEndLine(const SubString& line)
{
    if (parent)
        return parent->IsEndLine(line);
    return fromLineMode ? IsFromLine(line) : IsSeparatorLine(line);
}

void TRFCMessage::SetHeaderField(const SubString&, const SubString&) {}

unsigned TRFCMessage::NestingDepth() const
{
    unsigned depth = 0;
    for (const TRFCBody* up = parent; up; up = up->Owner().parent)
        ++depth;
    return depth;
}

bool TRFCMessage::CreateBody()
{
    if (pBody)
        return true;
    ThePrompter().SetWaitCursor(true);
    imsgstream in(*this);
    in.seekg(headerLength);
    if (in.fail()) {
        in.clear();
        in.seekg(0, std::ios_base::end);
    }
    const bool nestable = NestingDepth() < MaxNesting;
    if (nestable && GetContentType() == "Message/Rfc822")
        pBody = std::make_unique<TEmbeddedRFC822Msg>(*this, in, fromLineMode);
    else if (nestable && mediaType == "Multipart")
        pBody = std::make_unique<TMultiPartSet>(*this, in, parameters, subtype == "Digest",
                                                fromLineMode);
    else
        pBody = std::make_unique<TRegionSet>(*this, in, parameters);
    ThePrompter().SetWaitCursor(false);
    return true;
}

void TRFCMessage::ReadHeader(ihstream& in, String& line, bool fromLineMode)
{
    ReadHeaderAndExtent(in, line, fromLineMode);
    // A part of a message sent in pieces is known by its header alone, and
    // base64 content by its encoding.
    if (GetContentType() == "Message/Partial")
        pBody = std::make_unique<TPartialBody>(*this);
    else if (transferEncoding == "Base64")
        pBody = std::make_unique<TBase64Body>(*this);
}

void TRFCMessage::ReadHeaderAndExtent(ihstream& in, String& line, bool fromLineMode)
{
    this->fromLineMode = fromLineMode;
    unsigned currentLineEnd = 0;
    const bool startsWithFromLine = IsFromLine(line);
    if (startsWithFromLine)
        start = FromLineStart(in, line, currentLineEnd);
    TPieceReader reader(in, line, currentLineEnd);

    // A line that ends this entity ends its header too, so that a message
    // without a blank line never swallows the one after it.
    enum class Got
    {
        Line,
        EndLine,
        Nothing
    };
    const auto next = [&]() {
        if (!reader.Next(line))
            return Got::Nothing;
        return reader.StartsLine() && IsEndLine(line) ? Got::EndLine : Got::Line;
    };

    Got got = Got::Line;
    if (!startsWithFromLine) {
        start = reader.After();
        got = next();
    }
    // One blank line after a folder's separator belongs to no message. In a
    // body part a blank line right after the delimiter ends an empty header.
    if (!parent && got == Got::Line && line.TrimRight().IsEmpty()) {
        start = reader.After();
        got = next();
    }

    TFieldText field;
    if (got == Got::Line)
        field.Assign(line.TrimRight());
    while (!field.IsEmpty()) {
        got = next();
        const SubString piece = got == Got::Line ? line.TrimRight() : SubString();
        if (ContinuesField(piece)) {
            field.Fold(piece.TrimLeft());
            continue;
        }
        // The rest of a line cut into pieces is not the blank line that ends the header.
        if (piece.IsEmpty() && got == Got::Line && !reader.StartsLine())
            continue;
        field.BlankControls();
        HandOnField(field.View());
        if (piece.IsEmpty())
            break;
        field.Assign(piece);
    }

    if (got == Got::EndLine) {
        headerLength = reader.Before() - start;
        end = std::max(reader.PreviousContentEnd(), start);
        return;
    }
    headerLength = reader.After() - start;

    Position last = reader.After();
    for (;;) {
        got = next();
        if (got == Got::EndLine) {
            end = last;
            break;
        }
        if (got == Got::Nothing) {
            // The line end that closes the file is the one written after the
            // last message, never a part of it.
            end = reader.ContentEnd();
            break;
        }
        last = reader.ContentEnd();
    }
    end = std::max(end, start);
}

void TRFCMessage::HandOnField(const SubString& field)
{
    const auto* colon = static_cast<const char*>(std::memchr(field.Text(), ':', field.Length()));
    const unsigned nameLength =
        colon ? static_cast<unsigned>(colon - field.Text()) : field.Length();
    SubString name = field.Left(nameLength);
    // Messages saved by Windows programs may begin with a UTF-8 byte-order
    // mark, which is no part of the first field's name.
    if (name.StartsWith("\xEF\xBB\xBF"))
        name = name.Mid(3);
    unsigned valueStart = nameLength;
    while (valueStart < field.Length() && field[valueStart] == ':')
        ++valueStart;
    const SubString value = field.Mid(valueStart);
    if (!name.StartsWith("Content-"))
        SetHeaderField(name, value);
    else if (name == "Content-Description")
        ParseContentDescription(value);
    else if (name == "Content-Type")
        ParseContentType(value);
    else if (name == "Content-Transfer-Encoding")
        ParseContentTransferEncoding(value);
    else if (name == "Content-Disposition")
        ParseContentDisposition(value);
    else
        SetHeaderField(name, value);
}

void TRFCMessage::ParseContentType(const SubString& value)
{
    SubString rest = value.TrimLeft();
    unsigned skipped = 0;
    while (skipped < rest.Length() && rest[skipped] == ';')
        ++skipped;
    rest = rest.Mid(skipped);
    const SubString type = rest.BeforeFirst(';');
    parameters = rest.Mid(type.Length() + 1);
    contentType = type.Trim() == "Text" ? SubString("Text/Plain") : type.Trim();
    mediaType = contentType.BeforeFirst('/');
    const SubString afterSlash = contentType.Mid(mediaType.Length() + 1);
    subtype = afterSlash.BeforeFirst(' ');

    for (const TMimeParameter& parameter : ReadParameters(parameters)) {
        if (parameter.name == "CharSet") {
            charset = ParameterValue(parameter.value);
            codePage = CharsetCodePage(charset);
        } else if (parameter.name == "Name")
            typeFileName = DecodedFileName(parameter.value);
        else if (parameter.name == "Format")
            flowed = ParameterValue(parameter.value) == "Flowed";
        else if (parameter.name == "DelSp")
            delSp = ParameterValue(parameter.value) == "Yes";
    }
}

void TRFCMessage::ParseContentTransferEncoding(const SubString& value)
{
    transferEncoding = value.Trim();
    quotedPrintable = transferEncoding == "Quoted-Printable";
}

void TRFCMessage::ParseContentDisposition(const SubString& value)
{
    const SubString type = value.BeforeFirst(';');
    dispositionType = type.Trim();
    if (dispositionType == "Inline")
        disposition = 1;
    else if (dispositionType == "Attachment")
        disposition = 2;
    else
        disposition = 0;

    for (const TMimeParameter& parameter : ReadParameters(value.Mid(type.Length() + 1))) {
        if (parameter.name == "FileName")
            dispositionFileName = DecodedFileName(parameter.value);
    }
}

void TRFCMessage::ParseContentDescription(const SubString& value)
{
    description = value.Trim().Unquote();
}

void TRFCMessage::ClearHeader()
{
    pBody.reset();
    mediaType = String();
    subtype = String();
    parameters = String();
    transferEncoding = String();
    description = String();
    dispositionType = String();
    disposition = 0;
    dispositionFileName = String();
    typeFileName = String();
    flowed = false;
    delSp = false;
    quotedPrintable = false;
    contentType = String();
    headerLength = 0;
    dosCodePageHeaders = false;
    codePage = 1252;
    charset = String();
}
