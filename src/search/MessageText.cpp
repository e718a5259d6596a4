#include "search/MessageText.h"

#include "core/lists/TSortedDblList.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/entities/TBase64Body.h"
#include "mime/entities/TEmbeddedRFC822Msg.h"
#include "mime/entities/TMultiPartSet.h"
#include "mime/entities/TextViewContent.h"
#include "mime/html/HtmlTextView.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/partial/TPartialBody.h"
#include "mime/regions/FlowedText.h"
#include "mime/regions/TPGPRegion.h"
#include "mime/regions/TRegionSet.h"
#include "mime/regions/TTextRegion.h"
#include "mime/regions/TUuencodedRegion.h"
#include "mime/regions/Uuencode.h"
#include "mime/streams/ihstream.h"
#include "search/CaseFolding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

bool IsText(const TRFCMessage& entity)
{
    return entity.MediaType().IsEmpty() || entity.MediaType() == "Text";
}

bool IsHtml(const TRFCMessage& entity)
{
    return entity.HasContentType("Text", "HTML");
}

void AppendUtf8(const std::vector<char>& utf8, std::string& folded)
{
    AppendTextBreak(folded);
    AppendFolded(folded, utf8.data(), utf8.size());
}

void AppendRegionsText(TRegionSet& regions, std::string& folded)
{
    for (const auto& region : regions.Regions()) {
        if (auto* text = dynamic_cast<TTextRegion*>(region.get())) {
            AppendUtf8(text->ViewText().utf8, folded);
        } else if (auto* file = dynamic_cast<TUuencodedRegion*>(region.get())) {
            AppendTextBreak(folded);
            AppendHeaderText(file->FileName(), folded);
        }
    }
}

void AppendHtmlText(TRFCBody& body, std::string& folded)
{
    AppendTextBreak(folded);
    AppendFolded(folded, HtmlBodyText(body));
}

void AppendMessageHeader(const TRFC822Msg& message, std::string& folded)
{
    for (const String* value :
         {&message.From(), &message.To(), &message.CC(), &message.Subject()}) {
        AppendTextBreak(folded);
        AppendHeaderText(*value, folded);
    }
}

// A line of the body that begins a uuencoded file or a PGP block, which the
// regions of a text body set apart.
bool BeginsSpecialRegion(const char* bytes, size_t count)
{
    for (size_t at = 0; at < count;) {
        const char* end = static_cast<const char*>(std::memchr(bytes + at, '\n', count - at));
        const size_t length = end ? size_t(end - bytes) - at + 1 : count - at;
        const char first = bytes[at];
        if (first == 'b' || first == 'B' || first == '-') {
            const SubString line(bytes + at, unsigned(length));
            String name;
            if (IsUuencodeBegin(line, name) || TPGPRegion::IsBeginLine(line))
                return true;
        }
        at += length;
    }
    return false;
}

// Charsets whose text may spell letters with ASCII bytes of other meaning.
bool IsAsciiCompatible(const String& charset)
{
    for (const char* prefix : {"UTF-7", "UTF-16", "UTF-32", "UCS", "ISO-2022", "HZ"}) {
        if (charset.StartsWith(prefix))
            return false;
    }
    return true;
}

// Lower case ASCII; 0 for any byte that is neither printable ASCII nor white space.
constexpr std::array<unsigned char, 256> LowerPlainAscii = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0x20; c < 0x7F; ++c)
        table[size_t(c)] = (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 32) : (unsigned char)c;
    for (int c = '\t'; c <= '\r'; ++c)
        table[size_t(c)] = (unsigned char)c;
    return table;
}();

// The body in lower case when it is plain ASCII in a charset where that
// spells the same letters and no transfer encoding hides other text; such a
// text decodes to the same words (flowed lines joined without DelSp keep
// them). Empty otherwise.
std::string LoweredPlainText(const TRFCMessage& message, const char* bytes, size_t count)
{
    if (message.IsQuotedPrintable() || (message.IsFlowed() && message.DelSp()) ||
        !IsAsciiCompatible(message.Charset()))
        return std::string();
    std::string lowered(count, '\0');
    unsigned char plain = 1;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char c = LowerPlainAscii[static_cast<unsigned char>(bytes[i])];
        lowered[i] = char(c);
        plain &= c != 0;
    }
    return plain ? lowered : std::string();
}

// The text of a message whose whole body is one plain text, read straight
// from its stream as its one text region would be: without the regions'
// look-ups, which cost more than the text. A plain ASCII text that lacks one
// of the words is not decoded, and one that has them needs no charset. False,
// having appended nothing, when the body holds a uuencoded file or a PGP block.
bool AppendPlainBodyText(TRFCMessage& message, std::string& folded,
                         const std::vector<std::string>& words)
{
    imsgstream in(message);
    in.seekg(message.HeaderLength());
    size_t count = 0;
    TMemoryBlock block = ReadAllToMemory(in, count);
    char* bytes = block.LockBlock();
    if (!bytes)
        return true;
    if (BeginsSpecialRegion(bytes, count)) {
        block.UnlockBlock();
        return false;
    }
    const std::string lowered = LoweredPlainText(message, bytes, count);
    const bool plain = !lowered.empty();
    if (plain && !std::all_of(words.begin(), words.end(), [&lowered](const std::string& word) {
            return lowered.find(word) != std::string::npos;
        })) {
        block.UnlockBlock();
        return true;
    }
    std::string flowed;
    if (message.IsFlowed()) {
        flowed = FlowedBodyText(bytes, count, message.IsQuotedPrintable(), message.DelSp());
        bytes = flowed.data();
        count = flowed.size();
    }
    AppendTextBreak(folded);
    if (plain) {
        AppendFolded(folded, bytes, count);
    } else {
        const TTextViewContent content =
            TextViewContentOf(bytes, count, message.Charset(), message.CodePage(),
                              message.IsQuotedPrintable() && !message.IsFlowed());
        AppendFolded(folded, content.utf8.data(), content.utf8.size());
    }
    block.UnlockBlock();
    return true;
}

} // namespace

void AppendHeaderText(const SubString& value, std::string& folded)
{
    if (value.IsEmpty())
        return;
    // Most header text is ASCII without encoded words, and decodes to itself.
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.Text());
    if (value.Find("=?") < 0 && std::all_of(bytes, bytes + value.Length(),
                                            [](unsigned char c) { return LowerPlainAscii[c]; })) {
        AppendFolded(folded, value.Text(), value.Length());
        return;
    }
    const String utf8 = HeaderTextToUtf8(value);
    AppendFolded(folded, utf8.Text(), utf8.Length());
}

void AppendEntityText(TRFCMessage& entity, std::string& folded)
{
    if (!entity.FileNameText().IsEmpty()) {
        AppendTextBreak(folded);
        AppendHeaderText(entity.FileNameText(), folded);
    }
    // A part of a message sent in pieces counts only in the joined message.
    if (entity.HasContentType("Message", "Partial") || !entity.CreateBody())
        return;
    TRFCBody* body = entity.Body();
    if (auto* multipart = dynamic_cast<TMultiPartSet*>(body)) {
        // What an encrypted multipart holds is unreadable without PGP.
        if (entity.Subtype() == "Encrypted")
            return;
        for (const auto& part : multipart->Parts())
            AppendEntityText(*part, folded);
    } else if (auto* embedded = dynamic_cast<TEmbeddedRFC822Msg*>(body)) {
        AppendMessageHeader(embedded->Message(), folded);
        AppendEntityText(embedded->Message(), folded);
    } else if (IsHtml(entity)) {
        AppendHtmlText(*body, folded);
    } else if (auto* regions = dynamic_cast<TRegionSet*>(body)) {
        if (IsText(entity))
            AppendRegionsText(*regions, folded);
    } else if (auto* base64 = dynamic_cast<TBase64Body*>(body)) {
        if (IsText(entity)) {
            imsgstream in(*base64);
            AppendUtf8(ReadTextViewContent(in, entity.Charset(), entity.CodePage(), false).utf8,
                       folded);
        }
    }
}

bool AppendStoredMessageText(std::span<const TStoredRange> parts, std::string& folded,
                             const std::vector<std::string>& words)
{
    if (parts.size() == 1) {
        TSearchedMessage message(parts.front());
        if (!message.ReadStored())
            return false;
        const bool plain = IsText(message) && !IsHtml(message) && !message.Body();
        if (!plain || !AppendPlainBodyText(message, folded, words))
            AppendEntityText(message, folded);
        return true;
    }
    // A message sent in parts: read each, then the message they join into.
    std::vector<std::unique_ptr<TSearchedMessage>> partMessages;
    TSortedDblList<TPartialBody> bodies;
    for (const TStoredRange& range : parts) {
        partMessages.push_back(std::make_unique<TSearchedMessage>(range));
        auto* body = partMessages.back()->ReadStored()
                         ? dynamic_cast<TPartialBody*>(partMessages.back()->Body())
                         : nullptr;
        if (!body) {
            bodies.Clear(false);
            return false;
        }
        bodies.Add(body);
    }
    {
        TRFC822Msg joined(bodies);
        AppendEntityText(joined, folded);
    }
    bodies.Clear(false);
    return true;
}
