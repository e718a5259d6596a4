#pragma once

#include <cstdint>
#include <iosfwd>

class String;

// A non-owning view of characters in a String or any other character array.
// The characters need not be NUL-terminated; the view is valid only while
// they stay unchanged. Equality ignores ASCII letter case, ordering does not.
class SubString
{
public:
    SubString();
    SubString(const char* text, unsigned length);
    SubString(const char* cstr); // NOLINT: views of literals are the common case

    unsigned Length() const { return length; }
    const char* Text() const { return text; }
    bool IsEmpty() const { return length == 0; }
    char operator[](unsigned i) const { return text[i]; }

    // Searches stop at the first NUL of this text; -1 when not found.
    int Find(char c) const;
    int Find(const char* pattern) const;
    int Find(const SubString& pattern) const;
    int Find(const char* pattern, unsigned from) const;
    int Find(const SubString& pattern, unsigned from) const;

    // Views into the same characters, clamped to this view.
    SubString Left(unsigned n) const;
    SubString Mid(unsigned p) const;
    SubString Mid(unsigned p, unsigned n) const;
    SubString Right(unsigned n) const;
    SubString Range(int from, int to) const;
    SubString Trim() const;
    SubString TrimLeft() const;
    SubString TrimRight() const;
    SubString AfterLast(char c) const;
    SubString BeforeFirst(char c) const;
    SubString BeforeLast(char c) const;
    SubString Unquote() const;

    bool StartsWith(const SubString& prefix) const;

    // Greedy pattern search with plain characters and bracket sets that may
    // carry "*", "+" or "?"; position is -1 and the result empty on no match.
    SubString Match(const char* pattern, unsigned start, int& position) const;

    // Case conversion of the ANSI (Windows-1252) letters.
    String Lower() const;
    String Upper() const;

    friend bool operator==(const SubString& a, const SubString& b);
    friend bool operator==(const SubString& a, const char* b);
    friend bool operator<(const SubString& a, const SubString& b);
    friend bool operator>(const SubString& a, const SubString& b) { return b < a; }

protected:
    // In this order a String's own fields fit into the padding after them.
    char* text;
    uint32_t length;
};

bool operator==(const SubString& a, const SubString& b);
bool operator==(const SubString& a, const char* b);
inline bool operator!=(const SubString& a, const SubString& b)
{
    return !(a == b);
}
inline bool operator!=(const SubString& a, const char* b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const SubString& s);

// Orders texts as Windows' case-insensitive comparison does for the ANSI
// letters: below 0 when a sorts first, 0 when the two differ only in case.
int CompareIgnoringCase(const SubString& a, const SubString& b);

// The program's counted, NUL-terminated byte string. Each String owns an
// exactly sized guarded buffer (see GuardedBuffer.h), except that a String
// made empty shares one with all the others; copies are deep.
// Texts longer than MaxLength are cut to MaxLength and the cut is logged.
class String : public SubString
{
public:
    static constexpr unsigned MaxLength = 65534;

    String();
    String(const char* cstr); // NOLINT: implicit like the C strings it replaces
    String(unsigned n, const char* p);
    String(unsigned n, char fill);
    String(const SubString& s); // NOLINT
    String(const String& s);
    String(String&& s) noexcept;
    explicit String(short value);
    String(unsigned n1, const char* p1, unsigned n2, const char* p2);
    ~String();

    String& operator=(const String& s) { return Assign(s); }
    String& operator=(const SubString& s) { return Assign(s); }
    String& operator=(const char* s) { return Assign(s); }
    String& operator=(String&& s) noexcept;

    String& Assign(const SubString& s) { return Assign(s.Length(), s.Text()); }
    String& Assign(const char* cstr);
    String& Assign(unsigned n, const char* p);

    String& Append(const SubString& s);
    String& Append(const char* cstr) { return Append(SubString(cstr)); }
    String& operator+=(const SubString& s) { return Append(s); }
    String& operator+=(const char* s) { return Append(s); }

    // printf-style formatting; the result holds at most 1023 characters.
    static String Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The characters; bounded like WritableBuffer while that is in use.
    const char* CStr() const { return text; }
    // Exactly Length() + 1 bytes may be read and written through the result.
    char* WritableBuffer();
    char* At(unsigned i) { return text + i; }
    unsigned Capacity() const { return capacity; }
    bool IsValid() const;

    // Makes room for exactly n characters; the first min(n, Length()) are kept.
    void Resize(unsigned n);
    // Shortens to n characters within the present buffer (n < Capacity()).
    void Truncate(unsigned n);

    // Takes the next token off the front of source (see the definition).
    static String NextToken(String& source, const SubString& delimiters);

private:
    void Allocate(unsigned n);
    void ReleaseBuffer();
    void UpdateAlias();

    // A String is as small as a view and a count: messages keep dozens each.
    uint32_t capacity : 31;
    uint32_t alias : 1 = false;
};

String operator+(const SubString& a, const SubString& b);
String operator+(const SubString& a, const char* b);
String operator+(const char* a, const SubString& b);

// Reads one line of at most 253 characters; a complete line ends in CR LF
// whatever the input used. Returns false when nothing could be read.
bool ReadLine(std::istream& in, String& target);
// The same; lineEndBytes tells how many bytes the line end took in the input:
// 2 for CR LF, 1 for a bare LF (the CR was added), 0 when the piece has none.
bool ReadLine(std::istream& in, String& target, unsigned& lineEndBytes);

// Overwrites every character with NUL, then empties the text: for secrets,
// whose bytes must not stay behind in freed memory.
void WipeString(String& text);
