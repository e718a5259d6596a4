#include "mime/codecs/EncodedWords.h"

#include "core/strings/AddressName.h"
#include "core/strings/Ansi.h"
#include "mime/charsets/OutgoingText.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/QuotedPrintable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
// Encoded words stay below the 75 characters of RFC 2047, so that a folded
// line with its field name stays near the recommended 78.
constexpr size_t MaxWordLength = 66;

// Where an encoded word stands: in unstructured text, or in a phrase or a
// comment, where "Q" words may hold fewer characters unencoded.
enum class TWordPlace
{
    Text,
    Phrase
};

bool IsAsciiLetterOrDigit(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a byte is written as "=XX" inside a "Q" encoded word.
bool NeedsWordQuoting(unsigned char c, TWordPlace place)
{
    if (place == TWordPlace::Phrase)
        return !IsAsciiLetterOrDigit(c) && c != '!' && c != '*' && c != '+' && c != '-' &&
               c != '/' && c != ' ';
    return NeedsQuoting(c) || c == '_' || c == '?' || c == '\t' || c == '\r' || c == '\n';
}

// The "Q" form of an encoded word's text (RFC 2047): space as "_".
std::string EncodeQWord(const std::string& bytes, TWordPlace place)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == ' ') {
            out += '_';
        } else if (NeedsWordQuoting(c, place)) {
            out += '=';
            out += HexDigits[c >> 4];
            out += HexDigits[c & 0x0F];
        } else {
            out += byte;
        }
    }
    return out;
}

std::string EncodedWord(const std::string& bytes, const String& charset, bool base64,
                        TWordPlace place)
{
    std::string word = "=?";
    word.append(charset.CStr(), charset.Length());
    word += base64 ? "?B?" : "?Q?";
    if (base64) {
        const String encoded = EncodeBase64(SubString(bytes.data(), unsigned(bytes.size())));
        word.append(encoded.CStr(), encoded.Length());
    } else {
        word += EncodeQWord(bytes, place);
    }
    return word + "?=";
}

// The length of the UTF-8 character that starts at i (1 for a stray byte).
unsigned CharacterLength(const SubString& utf8, unsigned i)
{
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    while (n > 1 && i + n > utf8.Length())
        --n;
    return n;
}

std::string InCharset(const SubString& utf8, const String& charset)
{
    std::string bytes;
    if (charset == "UTF-8" ||
        !TCharsetDecoder::EncodeExactly(utf8.Text(), utf8.Length(), charset, bytes))
        bytes.assign(utf8.Text(), utf8.Length());
    return bytes;
}

// The text as encoded words in the charset, each holding whole characters
// and separated by a space (which a reader drops between encoded words).
String EncodeWords(const SubString& utf8, const String& charset, bool base64, TWordPlace place)
{
    String result;
    unsigned start = 0;
    while (start < utf8.Length()) {
        unsigned end = start + CharacterLength(utf8, start);
        std::string word =
            EncodedWord(InCharset(utf8.Mid(start, end - start), charset), charset, base64, place);
        while (end < utf8.Length()) {
            const unsigned next = end + CharacterLength(utf8, end);
            std::string longer = EncodedWord(InCharset(utf8.Mid(start, next - start), charset),
                                             charset, base64, place);
            if (longer.size() > MaxWordLength)
                break;
            word = std::move(longer);
            end = next;
        }
        if (!result.IsEmpty())
            result += " ";
        result += SubString(word.data(), unsigned(word.size()));
        start = end;
    }
    return result;
}

// Base64 pays off when more than one byte in six is special: one that
// quoted-printable quotes, or in a phrase any that a "Q" word quotes there.
bool PrefersBase64(const std::string& bytes, TWordPlace place)
{
    size_t special = 0;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        special += (place == TWordPlace::Phrase ? NeedsWordQuoting(c, place) : NeedsQuoting(c));
    }
    return bytes.size() < 6 * special;
}

// ASCII goes out as it is, which also keeps encoded words taken over from a
// received header as they came.
bool IsPlainAscii(const SubString& value)
{
    return IsAsciiText(value.Text(), value.Length());
}

// A phrase in plain ASCII that holds a special character is quoted.
bool NeedsPhraseQuotes(const SubString& phrase)
{
    for (unsigned i = 0; i < phrase.Length(); ++i) {
        if (SubString("()<>[]:;@\\,.\"").Find(phrase[i]) >= 0)
            return true;
    }
    return false;
}

String QuotedPhrase(const SubString& phrase)
{
    String result = "\"";
    for (unsigned i = 0; i < phrase.Length(); ++i) {
        if (phrase[i] == '"' || phrase[i] == '\\')
            result += "\\";
        result += phrase.Mid(i, 1);
    }
    return result + "\"";
}

// The addresses of a list, split at the commas outside quotes, angle
// brackets and comments that follow an address.
std::vector<SubString> SplitAddressList(const SubString& list)
{
    std::vector<SubString> pieces;
    bool quoted = false;
    int depth = 0;
    unsigned start = 0;
    for (unsigned i = 0; i <= list.Length(); ++i) {
        const char c = i < list.Length() ? list[i] : ',';
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '<') {
            ++depth;
        } else if ((c == ')' || c == '>') && depth > 0) {
            --depth;
        } else if (c == ',' && (depth == 0 || i == list.Length())) {
            // Text without "@" is no address: a comma typed into a name.
            if (list.Mid(start, i - start).Find('@') >= 0 || i == list.Length()) {
                pieces.push_back(list.Mid(start, i - start).Trim());
                start = i + 1;
            }
        }
    }
    return pieces;
}

// The text of a quoted string without its quotes and escapes.
String Unquoted(const SubString& quoted)
{
    String text;
    for (unsigned i = 1; i + 1 < quoted.Length(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.Length())
            ++i;
        text += quoted.Mid(i, 1);
    }
    return text;
}

// One address of a list with its name encoded; the address itself stays.
String EncodeAddress(const SubString& text)
{
    if (IsPlainAscii(text))
        return String(text);
    unsigned open = text.Length();
    while (open > 0 && text[open - 1] != '<')
        --open;
    if (open > 0 && text[text.Length() - 1] == '>') {
        const SubString name = text.Left(open - 1).Trim();
        const SubString address = text.Mid(open - 1);
        if (name.IsEmpty())
            return String(address);
        const bool quoted = name.Length() >= 2 && name[0] == '"' && name[name.Length() - 1] == '"';
        return EncodePhrase(quoted ? Unquoted(name) : String(name)) + " " + address;
    }
    String name;
    String address;
    SplitAddress(text, name, address);
    if (!name.IsEmpty() && text.Find('(') >= 0) {
        const TOutgoingText outgoing = ToOutgoingText(name);
        return address + " (" +
               EncodeWords(name, outgoing.charset,
                           PrefersBase64(outgoing.bytes, TWordPlace::Phrase), TWordPlace::Phrase) +
               ")";
    }
    return String(text);
}

} // namespace

String EncodeHeaderText(const SubString& text)
{
    if (IsPlainAscii(text))
        return String(text);
    const String value = TextToUtf8(text);
    unsigned first = value.Length();
    unsigned last = 0;
    for (unsigned i = 0; i < value.Length(); ++i) {
        if (!NeedsQuoting(static_cast<unsigned char>(value[i])))
            continue;
        first = std::min(first, i);
        last = i;
    }
    // Whole words; a short rest before or after goes into the words as well.
    unsigned start = first;
    while (start > 0 && value[start - 1] != ' ')
        --start;
    unsigned end = last;
    while (end + 1 < value.Length() && value[end + 1] != ' ')
        ++end;
    if (start <= 3)
        start = 0;
    if (end + 4 >= value.Length())
        end = value.Length() - 1;

    const SubString span = value.Mid(start, end - start + 1);
    const TOutgoingText outgoing = ToOutgoingText(span);
    const bool base64 = PrefersBase64(outgoing.bytes, TWordPlace::Text);
    return value.Left(start) + EncodeWords(span, outgoing.charset, base64, TWordPlace::Text) +
           value.Mid(end + 1);
}

String EncodePhrase(const SubString& text)
{
    if (IsPlainAscii(text))
        return NeedsPhraseQuotes(text) ? QuotedPhrase(text) : String(text);
    const String phrase = TextToUtf8(text);
    const TOutgoingText outgoing = ToOutgoingText(phrase);
    return EncodeWords(phrase, outgoing.charset, PrefersBase64(outgoing.bytes, TWordPlace::Phrase),
                       TWordPlace::Phrase);
}

String EncodeAddressList(const SubString& text)
{
    if (IsPlainAscii(text))
        return String(text);
    const String list = TextToUtf8(text);
    String result;
    for (const SubString& piece : SplitAddressList(list)) {
        if (piece.IsEmpty())
            continue;
        if (!result.IsEmpty())
            result += ", ";
        result += EncodeAddress(piece);
    }
    return result;
}

String EncodeParameterValue(const SubString& utf8)
{
    String result = "UTF-8''";
    for (unsigned i = 0; i < utf8.Length(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (IsAsciiLetterOrDigit(c) || SubString("!#$&+-.^_`|~").Find(char(c)) >= 0) {
            result += utf8.Mid(i, 1);
        } else {
            const char hex[] = {'%', HexDigits[c >> 4], HexDigits[c & 0x0F], '\0'};
            result += hex;
        }
    }
    return result;
}
