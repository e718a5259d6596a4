/*
 * Turns an HTML mail body into UTF-8 plain text and shows it in a text view. HtmlBodyText loads
 * the whole body into memory, undoes quoted-printable when the message uses it, chooses a charset,
 * converts to UTF-8 and then runs HtmlToText. AddHtmlTextView wraps that text in a memory stream
 * for the view builder.
 */
#include "mime/html/HtmlTextView.h"

#include "core/strings/Ansi.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/entities/TRFCBody.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/html/HtmlToText.h"
#include "mime/message/TRFCMessage.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/memorystreambuf.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

String HtmlCharset(const TRFCMessage& owner, const char* html, size_t length)
{
    // The message's own charset wins; after it comes a meta element in the HTML, then UTF-8 when
    // the bytes are valid UTF-8.
    if (!owner.Charset().IsEmpty())
        return owner.Charset();
    const std::string named = HtmlMetaCharset(html, length);
    if (!named.empty())
        return String(unsigned(std::min<size_t>(named.size(), 64)), named.data());
    // SubString takes an unsigned length, so a body longer than that is not tested and gets the
    // empty charset.
    const bool utf8 = length <= std::numeric_limits<unsigned>::max() &&
                      IsUtf8Text(SubString(html, static_cast<unsigned>(length)));
    return utf8 ? String("UTF-8") : String();
}

} // namespace

std::string HtmlBodyText(TRFCBody& body)
{
    // The body's stream decodes base64; quoted-printable is left to the reader.
    imsgstream in(body);
    size_t count = 0;
    TMemoryBlock block = ReadAllToMemory(in, count);
    char* bytes = block.LockBlock();
    if (!bytes)
        return std::string();
    TRFCMessage& owner = body.Owner();
    // Decoding works in place and shrinks count to the decoded length; it comes before the charset
    // is chosen because the meta search and the UTF-8 test must see decoded bytes.
    if (owner.IsQuotedPrintable())
        count = DecodeQuotedPrintable(bytes, count);
    std::vector<char> utf8;
    TCharsetDecoder(HtmlCharset(owner, bytes, count)).AppendUtf8(bytes, count, utf8);
    // bytes points into block, so the block is unlocked only after the conversion has copied
    // everything out.
    block.UnlockBlock();
    return HtmlToText(utf8.data(), utf8.size());
}

bool AddHtmlTextView(TViewBuilder& view, TViewBox* box, TRFCBody& body)
{
    std::string text = HtmlBodyText(body);
    // Returning false tells the caller that no view was added.
    if (text.empty())
        return false;
    ihstream textStream(std::make_unique<memorystreambuf>(std::move(text)));
    view.AddTextView(box, textStream, "UTF-8", -1, false, true);
    return true;
}
