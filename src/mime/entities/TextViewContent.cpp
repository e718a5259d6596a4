/*
 * Produces the UTF-8 text and the font charset for a text view. ReadTextViewContent reads the
 * whole stream into a memory block and hands its bytes to TextViewContentOf, which decodes
 * quoted-printable in place, lets PrepareTextCharset choose the charset, and decodes to UTF-8.
 */
#include "mime/entities/TextViewContent.h"

#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/streams/ihstream.h"

TTextViewContent ReadTextViewContent(ihstream& in, const SubString& charset, int codePage,
                                     bool quotedPrintable)
{
    size_t count = 0;
    TMemoryBlock block = ReadAllToMemory(in, count);
    char* bytes = block.LockBlock();
    // When the block yields no bytes, the result is empty text that carries the given charset
    // unchanged.
    if (!bytes) {
        TTextViewContent content;
        content.charset = charset;
        return content;
    }
    TTextViewContent content = TextViewContentOf(bytes, count, charset, codePage, quotedPrintable);
    block.UnlockBlock();
    return content;
}

TTextViewContent TextViewContentOf(char* bytes, size_t count, const SubString& charset,
                                   int codePage, bool quotedPrintable)
{
    TTextViewContent content;
    if (quotedPrintable)
        count = DecodeQuotedPrintable(bytes, count);
    const TTextCharset prepared = PrepareTextCharset(bytes, count, charset, codePage);
    content.charset = prepared.name;
    content.utf8.reserve(count);
    TCharsetDecoder(prepared.bytesName).AppendUtf8(bytes, count, content.utf8);
    return content;
}
