#include "mime/regions/TTextRegion.h"

#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/entities/TContentTarget.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/entities/TextViewContent.h"
#include "mime/message/TRFCMessage.h"
#include "mime/regions/FlowedText.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/memorystreambuf.h"
#include "mime/viewers/MimeViewers.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

TTextRegion::TTextRegion(TRegionSet& set, Position start, Position end)
    : TMessageRegion(set, start, end)
{
    shownAsAttachment = LookupViewerKind(GetContentType()) >= AssociatedViewer;
}

bool TTextRegion::IsViewable()
{
    // Text of a type that nothing can show (HTML without a browser, say)
    // would only become an attachment item nobody can open: an alternative
    // part in another type is better.
    if (OwnerEntity().GetDisplayMode() == 1)
        return true;
    return LookupViewerKind(GetContentType()) != NoViewer;
}

String TTextRegion::DecodeLine(String& line)
{
    TRFCMessage& owner = OwnerEntity();
    if (owner.IsQuotedPrintable())
        line = DecodeQuotedPrintable(line);
    // The code page the header named, which is the sender's OEM character set.
    if (owner.DosCodePageHeaders())
        return CodePageCharset(ConvertDosText(line, owner.CodePage()));
    return owner.Charset();
}

namespace {

// Writes the bytes converted to UTF-8 and a line end.
void WriteUtf8Line(TCharsetDecoder& decoder, const std::vector<char>& bytes,
                   std::vector<char>& utf8, std::ostream& out)
{
    utf8.clear();
    decoder.AppendUtf8(bytes.data(), bytes.size(), utf8);
    utf8.push_back('\n');
    out.write(utf8.data(), std::streamsize(utf8.size()));
}

} // namespace

bool TTextRegion::WriteTo(std::ostream& out)
{
    imsgstream in(*this);
    String line;
    // The bytes of a line are converted together: a soft line break of
    // quoted-printable text may fall inside a character.
    std::vector<char> pending;
    std::vector<char> utf8;
    std::unique_ptr<TCharsetDecoder> decoder;
    while (ReadLine(in, line)) {
        const String charset = DecodeLine(line);
        if (!decoder)
            decoder = std::make_unique<TCharsetDecoder>(charset);
        unsigned length = line.Length();
        const bool endsLine = length > 0 && line[length - 1] == '\n';
        if (endsLine)
            length -= length > 1 && line[length - 2] == '\r' ? 2 : 1;
        pending.insert(pending.end(), line.CStr(), line.CStr() + length);
        if (endsLine) {
            WriteUtf8Line(*decoder, pending, utf8, out);
            pending.clear();
        }
    }
    if (!pending.empty())
        WriteUtf8Line(*decoder, pending, utf8, out);
    return true;
}

namespace {

// Appends text to an outgoing body: CR LF line ends, and "> " in front of
// every line when quoting. startsLine carries over from one piece to the next.
void AppendBodyText(const char* text, size_t length, bool quote, bool& startsLine,
                    std::string& body)
{
    for (size_t i = 0; i < length; ++i) {
        if (startsLine && quote)
            body += "> ";
        startsLine = false;
        const char c = text[i];
        if (c == '\n') {
            if (body.empty() || body.back() != '\r')
                body += '\r';
            startsLine = true;
        }
        body += c;
    }
}

} // namespace

void TTextRegion::AppendTextTo(String& text, bool quote)
{
    std::string body;
    bool startsLine = true;
    if (quote && OwnerEntity().IsFlowed()) {
        // Flowed text is quoted by paragraph, not by the sender's line breaks.
        const std::string paragraphs = FlowedText();
        AppendBodyText(paragraphs.data(), paragraphs.size(), quote, startsLine, body);
    } else {
        imsgstream in(*this);
        String line;
        while (ReadLine(in, line) && body.size() < TContentTarget::MaxBodyText) {
            DecodeLine(line);
            AppendBodyText(line.CStr(), line.Length(), quote, startsLine, body);
        }
    }
    if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0)
        body += "\r\n";
    body.resize(std::min<size_t>(body.size(), TContentTarget::MaxBodyText));
    text += SubString(body.data(), unsigned(body.size()));
}

void TTextRegion::CopyContentTo(TContentTarget& target, bool quote, const SubString& description)
{
    if (!target.HasBodyText() && GetContentType() == "Text/Plain") {
        String text;
        AppendTextTo(text, quote);
        const TRFCMessage& owner = OwnerEntity();
        String charset = owner.Charset();
        int codePage = owner.CodePage();
        if (owner.DosCodePageHeaders() && codePage != -1) {
            // DecodeLine has put the text into the code page's Windows one.
            charset = String::Format("CP%d", ConvertDosText(nullptr, 0, codePage));
            codePage = -1;
        }
        const std::string utf8 = TCharsetDecoder::EntityTextToUtf8(text, charset, codePage);
        target.TakeBodyText(SubString(utf8.data(), unsigned(utf8.size())));
        return;
    }
    TMessageRegion::CopyContentTo(target, quote, description);
}

bool TTextRegion::ViewInline(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    if (shownAsAttachment)
        return ViewAsAttachment(view, box, description);
    if (!description.IsEmpty()) {
        box = view.AddPartBox(box, *this);
        view.AddHeaderLine(box, SubString(), description);
    }
    TRFCMessage& owner = OwnerEntity();
    bool quotedPrintable = false;
    const std::unique_ptr<ihstream> in = ViewStream(quotedPrintable);
    view.AddTextView(box, *in, owner.Charset(), owner.CodePage(), quotedPrintable, true);
    return true;
}

std::unique_ptr<ihstream> TTextRegion::ViewStream(bool& quotedPrintable)
{
    TRFCMessage& owner = OwnerEntity();
    quotedPrintable = !owner.IsFlowed() && owner.IsQuotedPrintable();
    if (owner.IsFlowed())
        return std::make_unique<ihstream>(std::make_unique<memorystreambuf>(FlowedText()));
    return std::make_unique<imsgstream>(*this);
}

TTextViewContent TTextRegion::ViewText()
{
    TRFCMessage& owner = OwnerEntity();
    bool quotedPrintable = false;
    const std::unique_ptr<ihstream> in = ViewStream(quotedPrintable);
    return ReadTextViewContent(*in, owner.Charset(), owner.CodePage(), quotedPrintable);
}

std::string TTextRegion::FlowedText()
{
    imsgstream in(*this);
    size_t count = 0;
    TMemoryBlock block = ReadAllToMemory(in, count);
    char* bytes = block.LockBlock();
    if (!bytes)
        return std::string();
    std::string text =
        FlowedBodyText(bytes, count, OwnerEntity().IsQuotedPrintable(), OwnerEntity().DelSp());
    block.UnlockBlock();
    return text;
}
