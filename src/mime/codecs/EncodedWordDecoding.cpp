#include "mime/codecs/EncodedWords.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/AddressName.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/QuotedPrintable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int UnknownEncodingText = 4262;
constexpr int HeaderErrorCaption = 4263;

// The next piece of a header value: plain text and the encoded word after it.
struct TWordPiece
{
    SubString before;
    bool isWord = false;
    SubString charset;
    char encoding = 0;
    SubString encoded;
};

const char* FindPair(const char* from, const char* end, const char* pair)
{
    if (from >= end)
        return nullptr;
    return static_cast<const char*>(memmem(from, static_cast<size_t>(end - from), pair, 2));
}

// Where the last "?=" of a text starts; its start when there is none. No
// encoded word can end beyond it, which spares a search per "=?" in a text
// full of unterminated words.
const char* LastClose(const SubString& text)
{
    const char* begin = text.Text();
    for (const char* p = begin + text.Length(); p - begin >= 2; --p) {
        if (p[-2] == '?' && p[-1] == '=')
            return p - 2;
    }
    return begin;
}

// Takes the next piece off the front of text. No "?=" starts after lastClose.
TWordPiece NextPiece(SubString& text, const char* lastClose)
{
    TWordPiece piece;
    const char* begin = text.Text();
    const char* end = begin + text.Length();
    const char* open = FindPair(begin, end, "=?");
    if (!open) {
        piece.before = text;
        text = SubString(end, 0);
        return piece;
    }
    const char* charsetEnd =
        static_cast<const char*>(std::memchr(open + 2, '?', static_cast<size_t>(end - open - 2)));
    const char* encodingEnd = charsetEnd && end - charsetEnd > 2 ? charsetEnd + 2 : nullptr;
    const char* close = encodingEnd && *encodingEnd == '?' && encodingEnd + 1 <= lastClose
                            ? FindPair(encodingEnd + 1, end, "?=")
                            : nullptr;
    if (!close) {
        piece.before = SubString(begin, static_cast<unsigned>(open + 2 - begin));
        text = SubString(open + 2, static_cast<unsigned>(end - open - 2));
        return piece;
    }
    piece.before = SubString(begin, static_cast<unsigned>(open - begin));
    piece.isWord = true;
    piece.charset = SubString(open + 2, static_cast<unsigned>(charsetEnd - open - 2));
    piece.encoding = charsetEnd[1];
    piece.encoded = SubString(encodingEnd + 1, static_cast<unsigned>(close - encodingEnd - 1));
    text = SubString(close + 2, static_cast<unsigned>(end - close - 2));
    return piece;
}

// Appends the decoded text of a word; reports an unknown encoding letter
// when report is set and clears it then.
void AppendDecoded(const TWordPiece& piece, std::vector<char>& out, bool& report)
{
    const size_t start = out.size();
    out.insert(out.end(), piece.encoded.Text(), piece.encoded.Text() + piece.encoded.Length());
    char* text = out.data() + start;
    const size_t length = piece.encoded.Length();
    if (piece.encoding == 'B' || piece.encoding == 'b') {
        TBase64Decoder decoder;
        size_t consumed = 0;
        out.resize(start + decoder.Decode(text, length, text, length, consumed));
    } else if (piece.encoding == 'Q' || piece.encoding == 'q') {
        std::replace(text, text + length, '_', ' ');
        out.resize(start + DecodeQuotedPrintable(text, length));
    } else if (report) {
        ErrorBox(UnknownEncodingText, HeaderErrorCaption, {SubString(&piece.encoding, 1)});
        report = false;
    }
}

bool IsLinearWhiteSpace(const SubString& text)
{
    for (unsigned i = 0; i < text.Length(); ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return false;
    }
    return true;
}

// Whether the text before a word only separates it from the word before,
// which readers ignore: a long text is sent as several words, split anywhere.
bool IsSeparator(const TWordPiece& piece, bool afterWord)
{
    return afterWord && piece.isWord && IsLinearWhiteSpace(piece.before);
}

// Appends plain header text; in UTF-8 when asked, where text that is not
// UTF-8 is read as the program's own.
void AppendPlain(const SubString& text, bool utf8, std::vector<char>& out)
{
    if (utf8 && !IsUtf8Text(text)) {
        const String converted = AnsiToUtf8(text);
        out.insert(out.end(), converted.Text(), converted.Text() + converted.Length());
    } else
        out.insert(out.end(), text.Text(), text.Text() + text.Length());
}

// Control characters in what was appended from on become blanks, read in
// the charset of that piece.
void BlankAppended(std::vector<char>& out, size_t from, const SubString& charset)
{
    out.resize(from + BlankControls(out.data() + from, out.size() - from, charset));
}

String MakeString(const std::vector<char>& bytes)
{
    return String(static_cast<unsigned>(std::min<size_t>(bytes.size(), ~0u)), bytes.data());
}

} // namespace

bool DecodeEncodedWord(SubString& text, String& before, String& decoded, String& charset)
{
    if (text.IsEmpty())
        return false;
    const TWordPiece piece = NextPiece(text, text.Text() + text.Length());
    before = BlankControls(piece.before);
    std::vector<char> bytes;
    bool report = true;
    if (piece.isWord)
        AppendDecoded(piece, bytes, report);
    charset = piece.charset;
    decoded = BlankControls(MakeString(bytes), charset);
    return true;
}

namespace {

// Whether a quoted string is open after the text, given whether one was
// open before it.
bool QuoteOpenAfter(const SubString& text, bool open)
{
    for (unsigned i = 0; i < text.Length(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            open = !open;
    }
    return open;
}

// Makes the decoded word appended from on one part of a phrase: inside a
// quoted string its quotes and backslashes are escaped; outside one, a word
// with specials becomes a quoted string of its own. Charsets whose bytes
// are no ASCII characters (ISO 2022, UTF-16) are left alone: they are never
// written unencoded.
void QuoteDecodedWord(std::vector<char>& out, size_t from, bool inQuotes, const SubString& charset)
{
    const SubString name = charset.BeforeFirst('*').Trim();
    if (name.StartsWith("ISO-2022") || name.StartsWith("UTF-16") || name.StartsWith("UTF-32"))
        return;
    const SubString word(out.data() + from, static_cast<unsigned>(out.size() - from));
    if (!inQuotes && !NeedsQuotingAsName(word))
        return;
    const String quoted = QuotedName(word);
    // Inside a quoted string only the escapes are wanted.
    const SubString kept = inQuotes ? quoted.Mid(1, quoted.Length() - 2) : SubString(quoted);
    out.resize(from);
    out.insert(out.end(), kept.Text(), kept.Text() + kept.Length());
}

// DecodeHeaderText, and with phrases DecodeAddressText.
bool DecodeValue(const SubString& value, String& text, String& charset, bool phrases)
{
    text = String();
    charset = String();
    if (value.IsEmpty())
        return false;
    const char* lastClose = LastClose(value);
    // Plain text in UTF-8 makes the whole value UTF-8: the words are
    // converted to it, so that one charset still describes the result.
    bool rawUtf8 = false;
    for (SubString rest = value; !rest.IsEmpty() && !rawUtf8;)
        rawUtf8 = IsUtf8Text(NextPiece(rest, lastClose).before);
    // Without conversion decoded words never grow, so the value's length holds the result.
    std::vector<char> out;
    out.reserve(value.Length());
    std::vector<char> word;
    // One box per value: a message full of bad words must not flood the user.
    bool report = true;
    bool afterWord = false;
    bool inQuotes = false;
    for (SubString rest = value; !rest.IsEmpty();) {
        const TWordPiece piece = NextPiece(rest, lastClose);
        inQuotes = QuoteOpenAfter(piece.before, inQuotes);
        if (!IsSeparator(piece, afterWord)) {
            const size_t from = out.size();
            AppendPlain(piece.before, rawUtf8, out);
            BlankAppended(out, from, rawUtf8 ? "UTF-8" : SubString());
        }
        afterWord = piece.isWord;
        if (!piece.isWord)
            continue;
        if (charset.IsEmpty())
            charset = piece.charset;
        const size_t from = out.size();
        if (!rawUtf8 || piece.charset.BeforeFirst('*').Trim() == "UTF-8") {
            AppendDecoded(piece, out, report);
            BlankAppended(out, from, piece.charset);
        } else {
            word.clear();
            AppendDecoded(piece, word, report);
            TCharsetDecoder(piece.charset).AppendUtf8(word.data(), word.size(), out);
            BlankAppended(out, from, "UTF-8");
        }
        if (phrases)
            QuoteDecodedWord(out, from, inQuotes, rawUtf8 ? "UTF-8" : piece.charset);
    }
    if (rawUtf8)
        charset = "UTF-8";
    text = MakeString(out);
    return true;
}

} // namespace

bool DecodeHeaderText(const SubString& value, String& text, String& charset)
{
    return DecodeValue(value, text, charset, false);
}

bool DecodeAddressText(const SubString& value, String& text, String& charset)
{
    return DecodeValue(value, text, charset, true);
}

void DecodeHeaderForDisplay(THeaderDisplayItem& item, const SubString& value)
{
    const char* lastClose = LastClose(value);
    bool report = true;
    bool afterWord = false;
    std::vector<char> decoded;
    for (SubString rest = value; !rest.IsEmpty();) {
        const TWordPiece piece = NextPiece(rest, lastClose);
        if (!piece.before.IsEmpty() && !IsSeparator(piece, afterWord))
            item.AddPiece(BlankControls(piece.before),
                          IsUtf8Text(piece.before) ? "UTF-8" : SubString());
        afterWord = piece.isWord;
        if (!piece.isWord)
            continue;
        decoded.clear();
        AppendDecoded(piece, decoded, report);
        if (!decoded.empty())
            item.AddPiece(BlankControls(MakeString(decoded), piece.charset), piece.charset);
    }
}

namespace {

// Collects the pieces of a header value in UTF-8.
class TUtf8HeaderText : public THeaderDisplayItem
{
public:
    void AddPiece(const SubString& piece, const SubString& charset) override
    {
        if (charset.IsEmpty()) {
            const String utf8 = AnsiToUtf8(piece);
            text.insert(text.end(), utf8.Text(), utf8.Text() + utf8.Length());
        } else
            TCharsetDecoder(charset).AppendUtf8(piece.Text(), piece.Length(), text);
    }

    std::vector<char> text;
};

} // namespace

String HeaderTextToUtf8(const SubString& value)
{
    TUtf8HeaderText decoded;
    DecodeHeaderForDisplay(decoded, value);
    // A piece in a charset without C1 controls of its own may convert to one.
    return BlankControls(MakeString(decoded.text), "UTF-8");
}

String AddressTextToUtf8(const SubString& value)
{
    String text;
    String charset;
    if (!DecodeAddressText(value, text, charset))
        return HeaderTextToUtf8(value);
    return charset.IsEmpty() ? HeaderTextToUtf8(text) : TCharsetDecoder(charset).ToUtf8(text);
}
