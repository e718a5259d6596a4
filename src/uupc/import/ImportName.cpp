/*
 * Maps remote file names to names of at most 8 plus 3 characters drawn from the configured
 * character set. ImportPath chooses the way: a name containing "/" is kept when it is already
 * valid, else mapped component by component. Any other name is a spool file: it goes under a
 * directory named from the host, the part after a common prefix with the host or node name is read
 * as a base-88 number, written in the character set's characters as digits, and shortened by
 * ImportName. ImportName keeps a valid name, otherwise splits it into base and extension and
 * replaces characters outside the set.
 */
#include "uupc/import/ImportName.h"

#include "uupc/arbmath/TBigNumber.h"
#include "uupc/config/UupcConfiguration.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned MaxBase = 8;
constexpr unsigned MaxExtension = 3;
constexpr uint16_t InputRadix = 88; // characters "#" to "z"
constexpr uint16_t InputOffset = 35;

// A character as the mapping computes with it: a signed byte in 16-bit unsigned arithmetic.
uint16_t Code(char c)
{
    return static_cast<uint16_t>(static_cast<signed char>(c));
}

bool InCharset(char c, const SubString& charset)
{
    return std::memchr(charset.Text(), c, charset.Length()) != nullptr;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// A character for a generated name: lower case, or a stand-in from the character set.
char MapCharacter(char c, const SubString& charset)
{
    c = AsciiLower(c);
    // With an empty character set every character is kept, only lower-cased.
    if (InCharset(c, charset) || charset.IsEmpty())
        return c;
    uint16_t n = Code(c);
    if (n >= 123)
        n = static_cast<uint16_t>(n - 62);
    else if (n > 90)
        n = static_cast<uint16_t>(n - 36);
    else if (n > 57)
        n = static_cast<uint16_t>(n - 10);
    // Example: code 100 falls in the second range and becomes 64; 64 - 35 = 29 picks charset[29 %
    // length].
    return charset[static_cast<uint16_t>(n - InputOffset) % charset.Length()];
}

// How many leading characters (at most 8) of prefix and text agree exactly.
unsigned MatchLength(const SubString& prefix, const SubString& text)
{
    const unsigned limit = std::min({MaxBase, prefix.Length(), text.Length()});
    // Tries the longest length first: "abc" against "abd" gives 2.
    for (unsigned k = limit; k > 0; --k) {
        if (std::memcmp(prefix.Text(), text.Text(), k) == 0)
            return k;
    }
    return 0;
}

String SpoolFilePath(SubString name, const SubString& host, const TImportContext& context)
{
    String result = host.Left(MaxBase) + "/";
    // A leading capital letter and dot, as in "D.foo", becomes its own subdirectory "D/", and
    // mapping goes on with "foo".
    if (name.Length() >= 2 && name[0] >= 'A' && name[0] <= 'Z' && name[1] == '.') {
        result += name.Left(1) + "/";
        name = name.Mid(2);
    }
    const unsigned hostMatch = MatchLength(host, name);
    const unsigned nodeMatch = MatchLength(context.nodeName, name);
    // Only the longer of the two matched prefixes is cut off.
    name = name.Mid(std::max(hostMatch, nodeMatch));

    TBigNumber accumulator(
        static_cast<uint16_t>(hostMatch < nodeMatch ? nodeMatch : 8 * hostMatch));
    // Reading stops once the top byte is used, so characters past that point do not change the
    // name.
    for (unsigned i = 0; i < name.Length() && accumulator.MostSignificantByteIsZero(); ++i)
        accumulator.MultiplyAdd(InputRadix, static_cast<uint16_t>(Code(name[i]) - InputOffset));

    // At least 1, so Divide never gets a zero divisor.
    const uint16_t radix = static_cast<uint16_t>(std::max(1u, context.charset.Length()));
    char digits[TBigNumber::Size * 8 + 1];
    unsigned count = 0;
    do {
        digits[count++] =
            context.charset.IsEmpty() ? '0' : context.charset[accumulator.Divide(radix)];
    } while (!accumulator.IsZero() && count < sizeof digits);
    // Remainders come out least significant first and are reversed into reading order.
    std::reverse(digits, digits + count);
    return result + ImportName(SubString(digits, count), context);
}

String DirectoryPath(const SubString& path, const TImportContext& context)
{
    String result;
    unsigned i = 0;
    // A drive prefix such as "C:" is copied unchanged.
    if (path.Length() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        result = path.Left(2);
        i = 2;
    }
    // Any run of leading slashes becomes a single one.
    if (i < path.Length() && path[i] == '/') {
        result += "/";
        while (i < path.Length() && path[i] == '/')
            ++i;
    }
    // Runs of inner slashes collapse, so "a//b" gives "a/b"; a trailing slash leaves an empty last
    // component, which is still passed through ImportName.
    while (i <= path.Length()) {
        unsigned end = i;
        while (end < path.Length() && path[end] != '/')
            ++end;
        result += ImportName(path.Mid(i, end - i), context);
        if (end >= path.Length())
            break;
        result += "/";
        i = end;
        while (i < path.Length() && path[i] == '/')
            ++i;
    }
    return result;
}

} // namespace

TImportContext UupcImportContext()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    return {configuration.Charset(), configuration.nodename()};
}

bool ValidDOSName(const SubString& name, const TImportContext& context)
{
    // Valid means at most 12 characters, at most one dot, not first, with a base of at most 8 and
    // an extension of at most 3: "readme.txt" passes, ".profile" and "a.b.c" do not.
    if (name.Length() >= 13)
        return false;
    const int firstDot = name.Find('.');
    const SubString afterLast = name.AfterLast('.');
    if (firstDot >= 0) {
        const unsigned lastDot = name.Length() - afterLast.Length() - 1;
        if (lastDot == 0 || lastDot > MaxBase || afterLast.Length() > MaxExtension ||
            static_cast<unsigned>(firstDot) != lastDot)
            return false;
    } else if (name.Length() > MaxBase) {
        return false;
    }
    for (unsigned i = 0; i < name.Length(); ++i) {
        // The dot is tested as 'x', so it passes whenever 'x' is in the character set.
        const char c = name[i] == '.' ? 'x' : AsciiLower(name[i]);
        if (!InCharset(c, context.charset))
            return false;
    }
    return true;
}

String ImportName(const SubString& component, const TImportContext& context)
{
    if (ValidDOSName(component, context))
        return component;
    const unsigned length = component.Length();
    SubString base;
    String extension; // with its leading "."
    // Looks for a dot at positions 1 to 8 only, so a leading dot is never the split and the base
    // stays within 8; dot += 1 turns the position back into an index of component.
    int dot = component.Left(MaxBase + 1).Mid(1).Find('.');
    if (dot >= 0) {
        dot += 1;
        base = component.Left(static_cast<unsigned>(dot));
        const SubString after = component.Mid(static_cast<unsigned>(dot) + 1);
        extension =
            String(".") + (after.Length() <= MaxExtension ? after : component.Right(MaxExtension));
    } else {
        base = component.Left(MaxBase);
        const SubString afterLast = component.AfterLast('.');
        const unsigned lastDot = length - afterLast.Length() - 1;
        // Without an early dot, a later dot followed by text gives the extension; else a name
        // longer than 8 takes its characters past 8 when at most 10 long, otherwise its last
        // three: "verylongfilename" becomes "verylong.ame".
        if (afterLast.Length() < length && lastDot >= 1 && !afterLast.IsEmpty())
            extension = String(".") + afterLast.Left(MaxExtension);
        else if (length > MaxBase)
            extension = String(".") +
                        (length <= 10 ? component.Mid(MaxBase) : component.Right(MaxExtension));
    }
    String result = base + extension;
    // An extension of just "." is dropped.
    if (result.Right(1) == ".")
        result = result.Left(result.Length() - 1);
    // The dot joining base and extension is not mapped; with no extension, no index is skipped.
    const unsigned separator = extension.IsEmpty() ? ~0u : base.Length();
    for (unsigned i = 0; i < result.Length(); ++i) {
        if (i != separator)
            *result.At(i) = MapCharacter(result[i], context.charset);
    }
    return result;
}

String ImportPath(const SubString& canonicalName, const SubString& remoteHost,
                  const TImportContext& context)
{
    // A path is kept whole only when it passes ValidDOSName as a single name.
    if (canonicalName.Find('/') >= 0)
        return ValidDOSName(canonicalName, context) ? String(canonicalName)
                                                    : DirectoryPath(canonicalName, context);
    return SpoolFilePath(canonicalName, remoteHost, context);
}
