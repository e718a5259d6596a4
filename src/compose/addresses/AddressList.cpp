/*
 * Splits an address list into its entries with a hand-written reader. TListReader walks the text
 * with one position; each Read method moves past what it accepts and returns false at the first
 * character the grammar does not allow. The TAddressList constructor reads entry after entry,
 * steps over the commas between them, and stores each entry's trimmed text. A lone word without a
 * domain is replaced by what the alias lookup returns, when that is not empty. At the first
 * failing entry only that entry's text is kept, in badEntry, and the entries are cleared.
 */
#include "compose/addresses/AddressList.h"

#include <cstring>

namespace {

// Atoms and quoted strings both count as Word, which is enough to tell a local part from other
// runs of words.
enum class TToken
{
    Word,
    Dot
};

// Characters of an atom; bytes above 127 are text typed in any language.
bool IsAtomText(unsigned char c)
{
    if (c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The zero test is needed because strchr also finds the string's terminating NUL, which would
    // make byte 0 atom text.
    return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A dot-separated run of words: the local part of an address.
bool IsLocalPart(const std::vector<TToken>& tokens)
{
    // Words and dots must alternate, starting and ending with a word, so the count is odd: "a.b"
    // is 3 tokens and passes; "a." and ".a" fail.
    if (tokens.empty() || tokens.size() % 2 == 0)
        return false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != (i % 2 == 0 ? TToken::Word : TToken::Dot))
            return false;
    }
    return true;
}

// Reads one address list by the grammar of RFC 5322 (with its obsolete
// forms that mail still carries: empty entries, routes, dots in names).
class TListReader
{
public:
    explicit TListReader(const SubString& text) : text(text) {}

    bool AtEnd() const { return pos >= text.Length(); }
    // At the end this gives '\0', which matches no special character and is not atom text, so
    // callers need no separate end check.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    unsigned Position() const { return pos; }
    void Skip() { ++pos; }

    // Blanks, line breaks and comments; false on a comment left open.
    bool SkipSpace()
    {
        while (!AtEnd()) {
            if (IsBlank(Peek()))
                ++pos;
            else if (Peek() == '(') {
                if (!SkipComment())
                    return false;
            } else
                break;
        }
        return true;
    }

    // One mailbox, or (outside a group) a group of them. local tells whether
    // it was a lone word without a domain.
    bool ReadAddress(bool inGroup, bool& local)
    {
        local = false;
        std::vector<TToken> tokens;
        if (!ReadWords(tokens))
            return false;
        if (Peek() == '<')
            return ReadAngleAddress();
        if (Peek() == ':' && !inGroup && !tokens.empty())
            return ReadGroup();
        if (!IsLocalPart(tokens))
            return false;
        if (Peek() == '@') {
            ++pos;
            return ReadDomain();
        }
        // Only a single word counts as local: "joe" does, "joe.smith" does not.
        local = tokens.size() == 1;
        return true;
    }

private:
    bool SkipComment()
    {
        // Called with pos on the opening '(', which raises depth to 1; "(a (b) c)" ends after the
        // last ')'.
        int depth = 0;
        while (!AtEnd()) {
            const char c = text[pos++];
            // A backslash skips the next character, even ')', and may step pos past the end, which
            // AtEnd's ">=" still reports.
            if (c == '\\')
                ++pos;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return true;
        }
        return false;
    }

    bool ReadQuoted()
    {
        for (++pos; !AtEnd(); ++pos) {
            if (Peek() == '\\')
                ++pos;
            else if (Peek() == '"') {
                ++pos;
                return true;
            }
        }
        return false;
    }

    bool ReadAtom()
    {
        const unsigned start = pos;
        while (!AtEnd() && IsAtomText(static_cast<unsigned char>(Peek())))
            ++pos;
        return pos > start;
    }

    // Words and dots up to the next special character, space between them.
    bool ReadWords(std::vector<TToken>& tokens)
    {
        // Spaces and comments may lie between words, so "john . smith" gives Word Dot Word; pos is
        // left on the first character that is not a dot, a quote or atom text.
        for (;;) {
            if (!SkipSpace())
                return false;
            if (Peek() == '.') {
                ++pos;
                tokens.push_back(TToken::Dot);
            } else if (Peek() == '"') {
                if (!ReadQuoted())
                    return false;
                tokens.push_back(TToken::Word);
            } else if (ReadAtom()) {
                tokens.push_back(TToken::Word);
            } else {
                return true;
            }
        }
    }

    bool ReadDomain()
    {
        if (!SkipSpace())
            return false;
        if (Peek() == '[') {
            for (++pos; !AtEnd() && Peek() != ']'; ++pos) {
                if (Peek() == '[')
                    return false;
                if (Peek() == '\\')
                    ++pos;
            }
            if (AtEnd())
                return false;
            ++pos;
            return SkipSpace();
        }
        // A dot is stepped over only from the second pass on; after each dot an atom must follow,
        // so "example." fails.
        do {
            if (Peek() == '.')
                ++pos;
            if (!SkipSpace() || !ReadAtom() || !SkipSpace())
                return false;
        } while (Peek() == '.');
        return true;
    }

    // "<" [route ":"] local-part ["@" domain] ">"; a route is "@domain" items.
    bool ReadAngleAddress()
    {
        ++pos;
        if (!SkipSpace())
            return false;
        // A route such as "<@a,@b:joe@c>": each '@' reads a domain, commas between items are
        // stepped over, and the list must end at ':'.
        if (Peek() == '@') {
            while (Peek() == '@' || Peek() == ',') {
                ++pos;
                // Looks back at the character just stepped over to tell '@' from ','.
                if (text[pos - 1] == '@' && !ReadDomain())
                    return false;
                if (!SkipSpace())
                    return false;
            }
            if (Peek() != ':')
                return false;
            ++pos;
        }
        std::vector<TToken> tokens;
        if (!ReadWords(tokens) || !IsLocalPart(tokens))
            return false;
        if (Peek() == '@') {
            ++pos;
            if (!ReadDomain())
                return false;
        }
        if (Peek() != '>')
            return false;
        ++pos;
        return SkipSpace();
    }

    // name ":" [mailbox *("," mailbox)] ";", empty members allowed.
    bool ReadGroup()
    {
        // Steps over the ':'; "team: ;" and "team: a@b,,c@d;" are both accepted.
        ++pos;
        for (;;) {
            if (!SkipSpace())
                return false;
            if (Peek() == ';') {
                ++pos;
                return SkipSpace();
            }
            if (Peek() == ',') {
                ++pos;
                continue;
            }
            bool local = false;
            // inGroup is true here, so a group cannot open inside a group.
            if (!ReadAddress(true, local) || !SkipSpace())
                return false;
            if (Peek() == ',')
                ++pos;
            else if (Peek() != ';')
                return false;
        }
    }

    SubString text;
    unsigned pos = 0;
};

// The entry that failed: from its start to the next comma after the point
// where reading stopped.
String FailedEntry(const SubString& text, unsigned start, unsigned stop)
{
    // For "a@b, c d@e, f" the second entry stops at 'd', so it reports "c d@e", from the start of
    // the entry up to the next comma.
    const int comma = text.Find(",", stop);
    const unsigned end = comma < 0 ? text.Length() : unsigned(comma);
    String entry = String(text.Mid(start, end - start).Trim());
    // A span that trims to nothing is reported as the comma itself.
    return entry.IsEmpty() ? String(",") : entry;
}

} // namespace

TAddressList::TAddressList(const SubString& text, const TAliasLookup& aliases)
{
    TListReader reader(text);
    for (;;) {
        // The entry's start is taken before its leading blanks; the stored text is trimmed
        // afterwards.
        const unsigned start = reader.Position();
        bool local = false;
        bool read = reader.SkipSpace();
        if (read && reader.AtEnd())
            return;
        // Empty entries such as ", ," are stepped over without error.
        if (read && reader.Peek() == ',') {
            reader.Skip();
            continue;
        }
        // An entry must be followed by the end or a comma, so "a@b c@d" fails at 'c'.
        read = read && reader.ReadAddress(false, local) && reader.SkipSpace() &&
               (reader.AtEnd() || reader.Peek() == ',');
        if (!read) {
            badEntry = FailedEntry(text, start, reader.Position());
            entries.clear();
            return;
        }
        String entry = String(text.Mid(start, reader.Position() - start).Trim());
        if (local && aliases) {
            const String alias = aliases(entry);
            if (!alias.IsEmpty())
                entry = alias;
        }
        entries.push_back(entry);
        // Steps over the comma; the next pass's SkipSpace handles what follows it.
        if (!reader.AtEnd())
            reader.Skip();
    }
}

String TAddressList::Text() const
{
    String text;
    for (const String& entry : entries)
        text += (text.IsEmpty() ? "" : ", ") + entry;
    return text;
}
