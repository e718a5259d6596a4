/*
 * Converts charset bytes to UTF-8 and back through iconv, after checking names against a character
 * whitelist. Windows-1252-like names, and names iconv rejects, use the program's ANSI conversion
 * instead. A decoder object owns one iconv handle for its lifetime, while the static FromUtf8 and
 * EncodeExactly open and close their own. Bad input becomes U+FFFD when decoding and "?" when
 * encoding, except that EncodeExactly reports failure.
 */
#include "mime/charsets/TCharsetDecoder.h"

#include "core/strings/Ansi.h"
#include "mime/charsets/Charsets.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// The failure value of iconv_open, also used here to mean the Windows-1252 path.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);
constexpr unsigned MaxNameLength = 40;
constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':' || c == '+';
}

// Whether a charset name holds only the characters of names, so that a name
// from a message cannot select iconv options or files.
bool IsPlainName(const SubString& name)
{
    // Empty names and names over 40 characters are refused, so they never reach iconv_open.
    if (name.IsEmpty() || name.Length() > MaxNameLength)
        return false;
    for (unsigned i = 0; i < name.Length(); ++i) {
        if (!IsNameCharacter(name[i]))
            return false;
    }
    return true;
}

bool IsAnsiAlike(const SubString& name)
{
    return name.IsEmpty() || name == "US-ASCII" || name == "ISO-8859-1" || name == "Windows-1252" ||
           name == "CP1252";
}

void AppendAnsi(const char* bytes, size_t count, std::vector<char>& utf8)
{
    // A third of the longest String: every byte takes at most 3 UTF-8 bytes.
    constexpr size_t Piece = String::MaxLength / 3;
    for (size_t done = 0; done < count; done += Piece) {
        const auto n = static_cast<unsigned>(std::min(Piece, count - done));
        const String piece = AnsiToUtf8(SubString(bytes + done, n));
        utf8.insert(utf8.end(), piece.Text(), piece.Text() + piece.Length());
    }
}

} // namespace

// known stays true for the Windows-1252-like names, which return early, and becomes false when the
// name is not plain or iconv_open fails.
TCharsetDecoder::TCharsetDecoder(const SubString& charset) : converter(NoConverter)
{
    // Without a language suffix ("UTF-8*en").
    const SubString name = charset.BeforeFirst('*').Trim();
    if (IsAnsiAlike(name))
        return;
    if (IsPlainName(name))
        converter = iconv_open("UTF-8", String(name).CStr());
    known = converter != NoConverter;
}

TCharsetDecoder::~TCharsetDecoder()
{
    if (converter != NoConverter)
        iconv_close(converter);
}

void TCharsetDecoder::AppendUtf8(const char* bytes, size_t count, std::vector<char>& utf8)
{
    if (converter == NoConverter) {
        AppendAnsi(bytes, count, utf8);
        return;
    }
    // Calling with null input resets the conversion state, so earlier text cannot leave a shift
    // state behind.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    auto* in = const_cast<char*>(bytes);
    size_t inLeft = count;
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        // errno is read at once, before the vector insert below can change it.
        const int error = errno;
        utf8.insert(utf8.end(), buffer, out);
        // E2BIG only means the buffer filled up; its contents were just appended, so the loop goes
        // round again with an empty buffer.
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // An invalid or (at the end) incomplete sequence: mark it and go on
        // after its first byte.
        utf8.insert(utf8.end(), ReplacementCharacter, ReplacementCharacter + 3);
        // in points at the failing byte, so one byte is skipped. For example, "A\xFFB" read as
        // UTF-8 decodes to "A", U+FFFD, "B".
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
}

String TCharsetDecoder::ToUtf8(const SubString& bytes)
{
    std::vector<char> utf8;
    AppendUtf8(bytes.Text(), bytes.Length(), utf8);
    return String(static_cast<unsigned>(std::min<size_t>(utf8.size(), String::MaxLength)),
                  utf8.data());
}

String TCharsetDecoder::FromUtf8(const SubString& utf8, const SubString& charset)
{
    const SubString name = charset.BeforeFirst('*').Trim();
    // Windows-1252-like names, names that are not plain, and names iconv does not know all take
    // Utf8ToAnsi.
    const iconv_t encoder = !IsAnsiAlike(name) && IsPlainName(name)
                                ? iconv_open(String(name).CStr(), "UTF-8")
                                : NoConverter;
    if (encoder == NoConverter)
        return Utf8ToAnsi(utf8);
    std::string bytes;
    char buffer[1024];
    auto* in = const_cast<char*>(utf8.Text());
    size_t inLeft = utf8.Length();
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(encoder, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        bytes.append(buffer, out);
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // A character the charset lacks: one "?" for its whole UTF-8 sequence.
        bytes += '?';
        // Skips the lead byte and every continuation byte (10xxxxxx) after it, so "é" (C3 A9)
        // becomes a single "?".
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(encoder);
    return String(static_cast<unsigned>(std::min<size_t>(bytes.size(), String::MaxLength)),
                  bytes.data());
}

bool TCharsetDecoder::EncodeExactly(const char* utf8, size_t count, const SubString& charset,
                                    std::string& bytes)
{
    bytes.clear();
    const SubString name = charset.Trim();
    // The "*" suffix is not removed here, so a name holding one is refused. Windows-1252-like
    // names go through iconv as well.
    if (!IsPlainName(name))
        return false;
    const iconv_t encoder = iconv_open(String(name).CStr(), "UTF-8");
    if (encoder == NoConverter)
        return false;
    char buffer[1024];
    auto* in = const_cast<char*>(utf8);
    size_t inLeft = count;
    bool exact = true;
    // The last call with no input ends a stateful charset's shifted state.
    for (bool finishing = false; exact;) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        // The finishing call passes null input with an output buffer, which makes iconv write any
        // bytes that end a shift state.
        const size_t result = finishing ? iconv(encoder, nullptr, nullptr, &out, &outLeft)
                                        : iconv(encoder, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        bytes.append(buffer, out);
        // Any error other than E2BIG means a character the charset lacks or invalid UTF-8. E2BIG
        // simply loops again with a fresh buffer, in either phase.
        if (result == static_cast<size_t>(-1) && error != E2BIG)
            exact = false;
        else if (result != static_cast<size_t>(-1) && finishing)
            break;
        else if (result != static_cast<size_t>(-1) && inLeft == 0)
            finishing = true;
    }
    iconv_close(encoder);
    return exact;
}

std::string TCharsetDecoder::EntityTextToUtf8(const SubString& text, const SubString& charset,
                                              int codePage)
{
    // The text is copied because PrepareTextCharset converts DOS text in place.
    std::string bytes(text.Text(), text.Length());
    const TTextCharset prepared = PrepareTextCharset(bytes.data(), bytes.size(), charset, codePage);
    const SubString name = prepared.bytesName.BeforeFirst('*').Trim();
    // Text named as empty, US-ASCII or UTF-8 is returned unchanged only when it is valid UTF-8;
    // otherwise it is decoded like any other text.
    if ((name.IsEmpty() || name == "US-ASCII" || name == "UTF-8") && IsUtf8Text(text))
        return bytes;
    std::vector<char> utf8;
    TCharsetDecoder(prepared.bytesName).AppendUtf8(bytes.data(), bytes.size(), utf8);
    return std::string(utf8.begin(), utf8.end());
}
