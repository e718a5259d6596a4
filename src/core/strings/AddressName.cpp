/*
 * SplitAddress tries the "Name <address>" form first, then "address (Name)", and otherwise takes
 * all the text as the address; DisplayName builds on it. NeedsQuotingAsName decides from quote
 * state and special characters whether a name must be quoted, and QuotedName produces the escaped
 * quoted form.
 */
#include "core/strings/AddressName.h"

#include <cstring>
#include <string>

namespace {

int IndexOf(const SubString& text, char c, unsigned from)
{
    if (from >= text.Length())
        return -1;
    const void* hit = std::memchr(text.Text() + from, c, text.Length() - from);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - text.Text()) : -1;
}

// The closing parenthesis that balances the one at open; -1 when none does.
int MatchingParenthesis(const SubString& text, unsigned open)
{
    // Counting starts at the opening parenthesis itself and nested pairs raise the depth, so "(a
    // (b) c)" closes at its last parenthesis.
    int depth = 0;
    for (unsigned i = open; i < text.Length(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The text without the characters [from, to], trimmed.
String Outside(const SubString& text, unsigned from, unsigned to)
{
    return String((text.Left(from) + text.Mid(to + 1)).Trim());
}

} // namespace

void SplitAddress(const SubString& text, String& name, String& address)
{
    // Only a "<" preceded by a space starts this form; "a<b>" has none and ends up, having no
    // parenthesis either, as all address.
    const void* angle = memmem(text.Text(), text.Length(), " <", 2);
    if (angle) {
        const auto open = static_cast<unsigned>(static_cast<const char*>(angle) - text.Text()) + 1;
        const int close = IndexOf(text, '>', open + 1);
        if (close >= 0) {
            address = text.Mid(open + 1, static_cast<unsigned>(close) - open - 1).Trim();
            name = Outside(text, open, static_cast<unsigned>(close));
            if (name.Length() >= 3)
                name = String(name.Unquote());
            return;
        }
    }
    const int open = IndexOf(text, '(', 0);
    if (open >= 0) {
        const int close = MatchingParenthesis(text, static_cast<unsigned>(open));
        // At least one character must lie between the parentheses; "a ()" has close 3 and open 2,
        // fails 3 >= 4, and stays whole as the address.
        if (close >= open + 2) {
            name =
                text.Mid(static_cast<unsigned>(open) + 1, static_cast<unsigned>(close - open - 1))
                    .Trim();
            address = Outside(text, static_cast<unsigned>(open), static_cast<unsigned>(close));
            return;
        }
    }
    name = String();
    address = text.Trim();
}

String DisplayName(const SubString& text)
{
    String name;
    String address;
    SplitAddress(text, name, address);
    return name.IsEmpty() ? address : name;
}

bool NeedsQuotingAsName(const SubString& name)
{
    bool quoted = false;
    for (unsigned i = 0; i < name.Length(); ++i) {
        // Inside a quoted string a backslash skips the next character, so an escaped quote does
        // not end the string.
        if (name[i] == '"')
            quoted = !quoted;
        else if (quoted && name[i] == '\\')
            ++i;
        else if (!quoted && name[i] != '\0' && std::strchr("()<>[]:;@\\,", name[i]))
            return true;
    }
    // A quoted string still open at the end also needs quoting; e.g. the name a "b ends with
    // quoted true.
    return quoted;
}

String QuotedName(const SubString& name)
{
    std::string quoted = "\"";
    for (unsigned i = 0; i < name.Length(); ++i) {
        if (name[i] == '"' || name[i] == '\\')
            quoted += '\\';
        quoted += name[i];
    }
    quoted += '"';
    return String(static_cast<unsigned>(quoted.size()), quoted.data());
}
