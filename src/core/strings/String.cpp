/*
 * Implements the SubString view and the owning String on top of GuardedBuffer, plus the
 * Windows-1252 case tables, a small bracket-set pattern matcher and a buffered line reader.
 * SubString methods only re-point the view into existing characters, while String methods allocate
 * exactly sized guarded buffers and hand them over by moving. Every empty String shares the static
 * sharedEmpty buffer, so String::Allocate(0) and ReleaseBuffer must agree on never releasing it.
 * When WritableBuffer has been called, the alias bit makes later length changes re-poison the
 * bytes past the terminating NUL under AddressSanitizer. ReadLine and NextToken write straight
 * into String buffers and depend on Truncate and a self-overlapping Assign.
 */
#include "core/strings/String.h"

#include "core/diagnostics/Diagnostics.h"
#include "core/strings/GuardedBuffer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Null pointers given to a SubString are replaced by this array; a String whose text still points
// here never got a buffer, and IsValid treats that as an error.
char emptyText[1] = {0};

bool IsTrimmed(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Every byte from tab (9) through space (32) counts, so Trim also strips LF, CR and the other
    // C0 controls above 8.
    return u >= 9 && u <= 32;
}

unsigned char AsciiLower(unsigned char c)
{
    // Only A to Z are folded, so comparisons built on this ignore case for ASCII only; bytes of
    // 0x80 and up must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

bool EqualIgnoringAsciiCase(const char* a, const char* b, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) {
        if (AsciiLower(static_cast<unsigned char>(a[i])) !=
            AsciiLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Windows-1252 letter pairs beyond ASCII: Š Œ Ž Ÿ and the Latin-1 block.
unsigned char AnsiLower(unsigned char c)
{
    // For example 0xC9 becomes 0xE9; 0xD7 is left out because it is not a letter.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<unsigned char>(c + 16);
    if (c == 0x9F)
        return 0xFF;
    return c;
}

unsigned char AnsiUpper(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<unsigned char>(c - 16);
    if (c == 0xFF)
        return 0x9F;
    return c;
}

// The length that can be stored; a longer request is cut and the cut logged.
unsigned ClampLength(size_t n)
{
    // A request of 70000 gives 65534 and one log record.
    if (n <= String::MaxLength)
        return static_cast<unsigned>(n);
    LogRecord("String longer than 65534 characters cut to 65534");
    return String::MaxLength;
}

// Length up to the first NUL, as the searches define it.
unsigned SearchLength(const SubString& s)
{
    const void* nul = std::memchr(s.Text(), 0, s.Length());
    // For "ab\0cd" with length 5 the searched length is 2.
    return nul ? static_cast<unsigned>(static_cast<const char*>(nul) - s.Text()) : s.Length();
}

// One element of a Match pattern: a plain character or a bracket set.
struct PatternElement
{
    bool isSet = false;
    bool negated = false;
    char plain = 0;
    const char* setBegin = nullptr;
    const char* setEnd = nullptr;
    // Repetition bounds; a plain character is always matched exactly once.
    unsigned minimum = 1;
    unsigned maximum = 1;
    const char* next = nullptr; // the pattern after this element
};

// Reads the element at p; false when a set is not closed by "]".
bool ReadElement(const char* p, PatternElement& e)
{
    // Any character other than "[" is literal, "*" and "+" included: quantifiers are recognised
    // only right after a set.
    if (*p != '[') {
        e.plain = *p;
        e.next = p + 1;
        return true;
    }
    e.isSet = true;
    ++p;
    if (*p == '^') {
        e.negated = true;
        ++p;
    }
    e.setBegin = p;
    // The set has no escape, so it cannot contain "]".
    while (*p && *p != ']')
        ++p;
    // An unclosed set makes MatchAt fail at every start, so Match then reports no match.
    if (!*p)
        return false;
    e.setEnd = p++;
    switch (*p) {
    case '*':
        e.minimum = 0;
        // ~0u serves as "unbounded".
        e.maximum = ~0u;
        ++p;
        break;
    case '+':
        e.maximum = ~0u;
        ++p;
        break;
    case '?':
        e.minimum = 0;
        ++p;
        break;
    default:
        break;
    }
    e.next = p;
    return true;
}

bool SetContains(const PatternElement& e, char c)
{
    bool found = false;
    for (const char* p = e.setBegin; p < e.setEnd && !found; ++p) {
        // A dash between two characters is a range, e.g. "a-z"; a dash at either end of the set is
        // literal.
        if (p + 2 < e.setEnd && p[1] == '-') {
            found = static_cast<unsigned char>(c) >= static_cast<unsigned char>(p[0]) &&
                    static_cast<unsigned char>(c) <= static_cast<unsigned char>(p[2]);
            p += 2;
        } else {
            found = *p == c;
        }
    }
    // With negation the result flips: "[^0-9]" accepts 'x' because found is false.
    return found != e.negated;
}

// Tries the pattern at position s; returns the end of the match or -1.
int MatchAt(const char* text, unsigned length, unsigned s, const char* pattern)
{
    unsigned pos = s;
    for (const char* p = pattern; *p;) {
        PatternElement e;
        if (!ReadElement(p, e))
            return -1;
        if (!e.isSet) {
            if (pos >= length || text[pos] != e.plain)
                return -1;
            ++pos;
        } else {
            unsigned taken = 0;
            // Sets take as many characters as they can and never give any back: "[a-z]*a" finds no
            // match in "ba", since the set consumes the final 'a' at every start.
            while (taken < e.maximum && pos < length && SetContains(e, text[pos])) {
                ++taken;
                ++pos;
            }
            if (taken < e.minimum)
                return -1;
        }
        p = e.next;
    }
    return static_cast<int>(pos);
}

} // namespace

// ---- SubString ------------------------------------------------------------

SubString::SubString() : text(emptyText), length(0) {}

SubString::SubString(const char* t, unsigned n)
    : text(t ? const_cast<char*>(t) : emptyText), length(t ? n : 0)
{
}

SubString::SubString(const char* cstr)
    : text(cstr ? const_cast<char*>(cstr) : emptyText),
      length(cstr ? static_cast<uint32_t>(std::strlen(cstr)) : 0)
{
}

int SubString::Find(char c) const
{
    const void* hit = std::memchr(text, c, SearchLength(*this));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - text) : -1;
}

int SubString::Find(const char* pattern) const
{
    return pattern ? Find(SubString(pattern), 0) : -1;
}

int SubString::Find(const SubString& pattern) const
{
    return Find(pattern, 0);
}

int SubString::Find(const char* pattern, unsigned from) const
{
    return pattern ? Find(SubString(pattern), from) : -1;
}

int SubString::Find(const SubString& pattern, unsigned from) const
{
    // An empty pattern is found at from itself, because std::search returns the start of the range
    // and the n > 0 test keeps that hit.
    if (from > length)
        return -1;
    const unsigned searched = SearchLength(*this);
    const unsigned n = SearchLength(pattern);
    // The pattern must fit between from and the first NUL.
    if (from > searched || n > searched - from)
        return -1;
    const char* end = text + searched;
    const char* hit =
        std::search(static_cast<const char*>(text) + from, end, pattern.text, pattern.text + n);
    return hit == end && n > 0 ? -1 : static_cast<int>(hit - text);
}

SubString SubString::Left(unsigned n) const
{
    return SubString(text, std::min(n, Length()));
}

SubString SubString::Mid(unsigned p) const
{
    p = std::min(p, Length());
    return SubString(text + p, length - p);
}

SubString SubString::Mid(unsigned p, unsigned n) const
{
    return Mid(p).Left(n);
}

SubString SubString::Right(unsigned n) const
{
    n = std::min(n, Length());
    return SubString(text + length - n, n);
}

SubString SubString::Range(int from, int to) const
{
    if (length == 0)
        return SubString(text, 0);
    // to is inclusive; "abcdef".Range(2, 4) is "cde". A negative to converts to a huge unsigned
    // value and is clamped to the last character as well.
    if (static_cast<unsigned>(to) >= length)
        to = static_cast<int>(length) - 1;
    if (from < 0)
        from = 0;
    // A from past the end also lands here: with length 6, Range(10, 20) clamps to to 5 and returns
    // an empty view.
    if (to < from)
        return SubString(text, 0);
    return SubString(text + from, static_cast<unsigned>(to - from + 1));
}

SubString SubString::TrimLeft() const
{
    unsigned i = 0;
    while (i < length && IsTrimmed(text[i]))
        ++i;
    return SubString(text + i, length - i);
}

SubString SubString::TrimRight() const
{
    unsigned n = length;
    while (n > 0 && IsTrimmed(text[n - 1]))
        --n;
    return SubString(text, n);
}

SubString SubString::Trim() const
{
    return TrimLeft().TrimRight();
}

SubString SubString::AfterLast(char c) const
{
    const char* p = static_cast<const char*>(memrchr(text, c, length));
    // When c does not occur the whole view is returned; "a/b/c".AfterLast('/') is "c".
    return p ? SubString(p + 1, static_cast<unsigned>(text + length - p - 1)) : *this;
}

SubString SubString::BeforeFirst(char c) const
{
    const char* p = static_cast<const char*>(std::memchr(text, c, length));
    return p ? SubString(text, static_cast<unsigned>(p - text)) : *this;
}

SubString SubString::BeforeLast(char c) const
{
    const char* p = static_cast<const char*>(memrchr(text, c, length));
    return p ? SubString(text, static_cast<unsigned>(p - text)) : *this;
}

SubString SubString::Unquote() const
{
    // A lone quote character is left as it is, since both ends must be quotes.
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"')
        return SubString(text + 1, length - 2);
    return *this;
}

bool SubString::StartsWith(const SubString& prefix) const
{
    // The prefix is compared ignoring ASCII case, so "utf-8" starts with "UTF-8".
    return length >= prefix.length && EqualIgnoringAsciiCase(text, prefix.text, prefix.length);
}

SubString SubString::Match(const char* pattern, unsigned start, int& position) const
{
    // The leftmost start wins. Patterns that can match nothing, such as "[0-9]*", succeed with an
    // empty view, so callers must check position rather than emptiness.
    for (unsigned s = start; pattern && s < length; ++s) {
        const int end = MatchAt(text, length, s, pattern);
        if (end >= 0) {
            position = static_cast<int>(s);
            return SubString(text + s, static_cast<unsigned>(end) - s);
        }
    }
    position = -1;
    return SubString();
}

String SubString::Lower() const
{
    String result(*this);
    for (unsigned i = 0; i < length; ++i)
        *result.At(i) = static_cast<char>(AnsiLower(static_cast<unsigned char>(text[i])));
    return result;
}

String SubString::Upper() const
{
    String result(*this);
    for (unsigned i = 0; i < length; ++i)
        *result.At(i) = static_cast<char>(AnsiUpper(static_cast<unsigned char>(text[i])));
    return result;
}

bool operator==(const SubString& a, const SubString& b)
{
    // ASCII-only folding: "É" == "é" is false, though CompareIgnoringCase returns 0 for them.
    return a.length == b.length && EqualIgnoringAsciiCase(a.text, b.text, a.length);
}

bool operator==(const SubString& a, const char* b)
{
    if (!b)
        return a.length == 0;
    for (unsigned i = 0; i < a.length; ++i) {
        // Walks b without strlen; a NUL in b before a.length characters, or a character after
        // them, means the two differ.
        if (!b[i] || AsciiLower(static_cast<unsigned char>(a.text[i])) !=
                         AsciiLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return b[a.length] == 0;
}

int CompareIgnoringCase(const SubString& a, const SubString& b)
{
    const unsigned common = std::min(a.Length(), b.Length());
    for (unsigned i = 0; i < common; ++i) {
        const unsigned char x = AnsiLower(static_cast<unsigned char>(a[i]));
        const unsigned char y = AnsiLower(static_cast<unsigned char>(b[i]));
        // Unlike operator==, this folds the Windows-1252 letters too.
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.Length() == b.Length())
        return 0;
    return a.Length() < b.Length() ? -1 : 1;
}

bool operator<(const SubString& a, const SubString& b)
{
    // Plain unsigned byte order with case significant; when one text is a prefix of the other, the
    // shorter comes first.
    const int c = std::memcmp(a.text, b.text, std::min(a.length, b.length));
    return c < 0 || (c == 0 && a.length < b.length);
}

std::ostream& operator<<(std::ostream& out, const SubString& s)
{
    return out.write(s.Text(), s.Length());
}

// ---- String ---------------------------------------------------------------

// Most Strings that are made empty stay so (header fields a message does not
// have, moved-from Strings): they share one guarded buffer instead of each
// taking a block of the heap. Its only character is the terminating NUL.
char sharedEmpty[2] = {GuardedBuffer::LiveMark, 0};

void String::Allocate(unsigned n)
{
    if (n == 0) {
        // Shared by the Strings of every thread; its NUL is there already.
        text = sharedEmpty + 1;
        capacity = 1;
        length = 0;
        return;
    }
    // Only the terminating NUL is written; the characters are left for the caller to fill.
    text = GuardedBuffer::Allocate(n);
    capacity = n + 1;
    length = n;
    text[n] = 0;
}

String::String()
{
    Allocate(0);
}

String::String(const char* cstr) : String(cstr ? std::strlen(cstr) : 0, cstr) {}

String::String(unsigned n, const char* p)
{
    Allocate(ClampLength(n));
    // With a null p the buffer is sized but left unfilled; Resize relies on this and copies in its
    // own characters.
    if (p && length > 0)
        std::memcpy(text, p, length);
}

String::String(unsigned n, char fill)
{
    Allocate(ClampLength(n));
    std::memset(text, fill, length);
}

String::String(const SubString& s) : String(s.Length(), s.Text()) {}

String::String(const String& s) : String(s.Length(), s.Text()) {}

String::String(String&& s) noexcept : SubString(), capacity(s.capacity), alias(s.alias)
{
    length = s.length;
    text = s.text;
    s.Allocate(0);
    s.alias = false;
}

String::String(short value)
{
    // "-32768", the longest short, takes 6 characters, within the 7 allocated.
    text = GuardedBuffer::Allocate(7);
    capacity = 8;
    length = static_cast<uint32_t>(std::snprintf(text, capacity, "%d", value));
}

String::String(unsigned n1, const char* p1, unsigned n2, const char* p2)
{
    if (!p1)
        n1 = 0;
    if (!p2)
        n2 = 0;
    Allocate(ClampLength(static_cast<size_t>(n1) + n2));
    // When the sum was cut, the first part keeps what fits: 60000 + 10000 gives 60000 bytes of p1
    // and 5534 of p2.
    n1 = std::min(n1, Length());
    std::memcpy(text, p1 ? p1 : "", n1);
    std::memcpy(text + n1, p2 ? p2 : "", length - n1);
}

String::~String()
{
    if (!IsValid()) {
        FatalExit("Internal pointer error.\nSend vormel.log to the\ndeveloper for analysis.",
                  "Bad string pointer");
    }
    ReleaseBuffer();
}

void String::ReleaseBuffer()
{
    // Poisoned tail bytes are made accessible again before the block goes to the quarantine and
    // later back to the heap.
    if (alias) {
        GuardedBuffer::Unpoison(text, capacity);
        alias = false;
    }
    // sharedEmpty is static memory, not a heap block, so it must never reach Release.
    if (text != sharedEmpty + 1)
        GuardedBuffer::Release(text);
}

bool String::IsValid() const
{
    return text != nullptr && text != emptyText;
}

String& String::operator=(String&& s) noexcept
{
    // Without this check ReleaseBuffer would release the very buffer about to be taken over.
    if (this != &s) {
        ReleaseBuffer();
        length = s.length;
        text = s.text;
        capacity = s.capacity;
        alias = s.alias;
        s.Allocate(0);
        s.alias = false;
    }
    return *this;
}

String& String::Assign(const char* cstr)
{
    return Assign(SubString(cstr));
}

String& String::Assign(unsigned n, const char* p)
{
    n = ClampLength(n);
    if (!p)
        n = 0;
    // Buffers are exactly sized, so one is reused only when the new text fits exactly; memmove
    // because p may point into this String's own text, as NextToken does.
    if (capacity == n + 1) {
        if (alias)
            GuardedBuffer::Unpoison(text, capacity);
        std::memmove(text, p, n);
    } else {
        // The new buffer is filled before the old one is released, since p may lie in the old one.
        char* fresh = GuardedBuffer::Allocate(n);
        std::memcpy(fresh, p, n);
        ReleaseBuffer();
        text = fresh;
        capacity = n + 1;
    }
    length = n;
    text[n] = 0;
    UpdateAlias();
    return *this;
}

String& String::Append(const SubString& s)
{
    // Goes through a temporary so that appending a view of this String's own text still works.
    String joined(length, text, s.Length(), s.Text());
    return *this = std::move(joined);
}

String String::Format(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return String();
    // vsnprintf returns the full length it needed; a 1500-character result is cut to the 1023 that
    // fit.
    return String(std::min<unsigned>(static_cast<unsigned>(n), sizeof buffer - 1), buffer);
}

char* String::WritableBuffer()
{
    // From now on the alias bit makes every length change re-poison the unused tail.
    alias = true;
    UpdateAlias();
    return text;
}

void String::UpdateAlias()
{
    if (!alias)
        return;
    GuardedBuffer::Unpoison(text, length + 1);
    // Poisons the bytes after the NUL; with capacity 257 and length 10 that is 246 bytes.
    GuardedBuffer::Poison(text + length + 1, capacity - length - 1);
}

void String::Resize(unsigned n)
{
    String resized(ClampLength(n), static_cast<const char*>(nullptr));
    std::memcpy(resized.text, text, std::min(length, resized.length));
    *this = std::move(resized);
}

void String::Truncate(unsigned n)
{
    // n may also exceed Length(), up to Capacity() - 1: ReadLine writes into the buffer first and
    // sets the length this way.
    if (n >= capacity)
        n = capacity - 1;
    if (alias)
        GuardedBuffer::Unpoison(text, capacity);
    length = n;
    text[n] = 0;
    UpdateAlias();
}

String String::NextToken(String& source, const SubString& delimiters)
{
    const auto isDelimiter = [&](char c) {
        return std::memchr(delimiters.Text(), c, delimiters.Length()) != nullptr;
    };
    // For source "  ab, cd" and delimiters " ,", leading spaces are skipped, "ab" is taken, ", "
    // is skipped, and source becomes "cd".
    unsigned i = 0;
    while (i < source.length && isDelimiter(source.text[i]))
        ++i;
    const unsigned tokenStart = i;
    while (i < source.length && !isDelimiter(source.text[i]))
        ++i;
    String token(i - tokenStart, source.text + tokenStart);
    while (i < source.length && isDelimiter(source.text[i]))
        ++i;
    // The remainder lies inside source's own buffer; Assign copies with memmove before any
    // reallocation.
    source.Assign(source.length - i, source.text + i);
    return token;
}

String operator+(const SubString& a, const SubString& b)
{
    return String(a.Length(), a.Text(), b.Length(), b.Text());
}

String operator+(const SubString& a, const char* b)
{
    return a + SubString(b);
}

String operator+(const char* a, const SubString& b)
{
    return SubString(a) + b;
}

namespace {

// The standard keeps a stream buffer's get area protected; the line reader
// scans it directly so that a line costs one search instead of a virtual
// call per character.
struct GetArea : std::streambuf
{
    static char* Next(std::streambuf* b) { return (b->*&GetArea::gptr)(); }
    static char* End(std::streambuf* b) { return (b->*&GetArea::egptr)(); }
    static void Consume(std::streambuf* b, int n) { (b->*&GetArea::gbump)(n); }
};

} // namespace

bool ReadLine(std::istream& in, String& target)
{
    unsigned lineEndBytes;
    return ReadLine(in, target, lineEndBytes);
}

bool ReadLine(std::istream& in, String& target, unsigned& lineEndBytes)
{
    // 253 characters plus CR LF fill at most 255 of the 256-character buffer.
    constexpr unsigned PieceLength = 253;
    constexpr int Eof = std::char_traits<char>::eof();
    // Capacity 257 means the buffer already has 256 characters of room, so repeated calls on the
    // same target do not reallocate.
    if (target.Capacity() != 257)
        target.Resize(256);
    std::streambuf* buffer = in.rdbuf();
    unsigned n = 0;
    char* out = target.At(0);
    bool ended = false;
    lineEndBytes = 0;
    if (in.good() && buffer) {
        while (n < PieceLength) {
            char* next = GetArea::Next(buffer);
            const char* end = GetArea::End(buffer);
            if (next == end) {
                const int c = buffer->sgetc();
                if (c == Eof) {
                    ended = true;
                    break;
                }
                // sgetc may have refilled the get area; if so the fast path below takes over.
                if (GetArea::Next(buffer) != GetArea::End(buffer))
                    continue;
                // A buffer without a get area delivers one character at a time.
                if (c == '\n')
                    break;
                out[n++] = static_cast<char>(c);
                buffer->sbumpc();
                continue;
            }
            const size_t wanted = std::min<size_t>(end - next, PieceLength - n);
            const auto* lineEnd = static_cast<const char*>(std::memchr(next, '\n', wanted));
            const size_t taken = lineEnd ? lineEnd - next : wanted;
            std::memcpy(out + n, next, taken);
            // Only the copied bytes are consumed; a found LF stays in the buffer for the check
            // after the loop.
            GetArea::Consume(buffer, static_cast<int>(taken));
            n += static_cast<unsigned>(taken);
            if (lineEnd)
                break;
        }
        // The LF is taken even after a full piece of 253. "abc\n" gives "abc\r\n" with
        // lineEndBytes 1; "abc\r\n" copies "abc\r" and gives lineEndBytes 2. Without an LF, the
        // rest of a long line waits for the next call.
        if (!ended && buffer->sgetc() == '\n') {
            lineEndBytes = 2;
            if (n == 0 || out[n - 1] != '\r') {
                out[n++] = '\r';
                lineEndBytes = 1;
            }
            buffer->sbumpc();
            out[n++] = '\n';
        }
        // Only an empty read sets failbit, so a last line without LF still returns true.
        if (ended)
            in.setstate(n == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
    }
    target.Truncate(n);
    return n > 0;
}

void WipeString(String& text)
{
    // Empty texts are skipped because they use the shared buffer; explicit_bzero is not removed as
    // a dead store before the release.
    if (text.Length() > 0)
        ::explicit_bzero(text.WritableBuffer(), text.Length());
    // Assigning an empty String releases the zeroed buffer into the quarantine.
    text = String();
}
