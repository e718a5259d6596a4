#include "mime/entities/MimeParameters.h"

#include "core/strings/ControlCharacters.h"
#include "core/strings/HexDigits.h"
#include "mime/charsets/TCharsetDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// More sections than this are not a parameter anyone wrote.
constexpr unsigned MaxSection = 999;

bool IsBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 9 && u <= 32;
}

// The length of the piece at the front of text: up to its first ";" outside
// a quoted string, or up to its first ";" at all when a quote is left open.
unsigned PieceLength(const SubString& text)
{
    bool quoted = false;
    for (unsigned i = 0; i < text.Length(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\')
            ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return i;
    }
    if (!quoted)
        return text.Length();
    const auto* semicolon = static_cast<const char*>(std::memchr(text.Text(), ';', text.Length()));
    return semicolon ? static_cast<unsigned>(semicolon - text.Text()) : text.Length();
}

// One section of a parameter given in sections.
struct TSection
{
    unsigned number;
    bool encoded; // percent-encoded, the first one with charset and language
    String value;
};

struct TSectionedParameter
{
    String name;
    size_t position; // index of the result entry it becomes
    std::vector<TSection> sections;
};

// Splits "name*", "name*N" and "name*N*" into the name and the section;
// false for any other name.
bool ParseSectionName(const SubString& full, SubString& name, TSection& section)
{
    const int star = full.Find('*');
    if (star <= 0)
        return false;
    name = full.Left(unsigned(star));
    SubString rest = full.Mid(unsigned(star) + 1);
    section.number = 0;
    section.encoded = false;
    if (rest.IsEmpty()) {
        section.encoded = true;
        return true;
    }
    if (rest[rest.Length() - 1] == '*') {
        section.encoded = true;
        rest = rest.Left(rest.Length() - 1);
    }
    if (rest.IsEmpty() || rest.Length() > 3)
        return false;
    for (unsigned i = 0; i < rest.Length(); ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return false;
        section.number = section.number * 10 + unsigned(rest[i] - '0');
    }
    return section.number <= MaxSection;
}

// The sections in order, joined: the encoded ones percent-decoded, the whole
// converted to UTF-8 when the first section names a charset.
String JoinSections(std::vector<TSection>& sections)
{
    std::stable_sort(sections.begin(), sections.end(),
                     [](const TSection& a, const TSection& b) { return a.number < b.number; });
    std::string joined;
    SubString charset;
    for (size_t i = 0; i < sections.size(); ++i) {
        const TSection& section = sections[i];
        // A repeated section number counts once.
        if (i > 0 && sections[i - 1].number == section.number)
            continue;
        SubString text = section.value;
        if (section.encoded && i == 0 && section.number == 0) {
            // charset'language'text; without both quotes the text alone.
            const int first = text.Find('\'');
            const int second = first >= 0 ? text.Find("'", unsigned(first) + 1) : -1;
            if (second >= 0) {
                charset = text.Left(unsigned(first));
                text = text.Mid(unsigned(second) + 1);
            }
        }
        if (section.encoded)
            joined += PercentDecoded(std::string_view(text.Text(), text.Length()));
        else
            joined.append(text.Text(), text.Length());
        if (joined.size() >= String::MaxLength)
            break;
    }
    const SubString bytes(
        joined.data(), static_cast<unsigned>(std::min<size_t>(joined.size(), String::MaxLength)));
    // Percent-encoded control characters are decoded here, so blanked here.
    if (charset.IsEmpty() || charset == "UTF-8")
        return BlankControls(bytes, charset);
    return BlankControls(TCharsetDecoder(charset).ToUtf8(bytes), "UTF-8");
}

} // namespace

bool NextParameter(SubString& rest, SubString& name, SubString& value)
{
    unsigned from = 0;
    while (from < rest.Length() && (rest[from] == ';' || IsBlank(rest[from])))
        ++from;
    if (from == rest.Length()) {
        rest = SubString();
        return false;
    }
    const SubString remaining = rest.Mid(from);
    const unsigned pieceLength = PieceLength(remaining);
    const SubString piece = remaining.Left(pieceLength);
    rest = remaining.Mid(pieceLength);

    const auto* equals = static_cast<const char*>(std::memchr(piece.Text(), '=', piece.Length()));
    if (!equals) {
        name = piece.Trim();
        value = SubString();
        return true;
    }
    auto valueStart = static_cast<unsigned>(equals - piece.Text());
    name = piece.Left(valueStart).Trim();
    while (valueStart < piece.Length() && piece[valueStart] == '=')
        ++valueStart;
    value = piece.Mid(valueStart);
    return true;
}

SubString ParameterValue(const SubString& value)
{
    return value.Trim().Unquote();
}

std::vector<TMimeParameter> ReadParameters(const SubString& list)
{
    std::vector<TMimeParameter> parameters;
    std::vector<TSectionedParameter> sectioned;
    SubString rest = list;
    SubString fullName;
    SubString value;
    while (NextParameter(rest, fullName, value)) {
        SubString name;
        TSection section;
        if (!ParseSectionName(fullName, name, section)) {
            parameters.push_back({fullName, value});
            continue;
        }
        auto found = std::find_if(sectioned.begin(), sectioned.end(),
                                  [&](const TSectionedParameter& p) { return p.name == name; });
        if (found == sectioned.end()) {
            sectioned.push_back({name, parameters.size(), {}});
            parameters.push_back({name, String()});
            found = sectioned.end() - 1;
        }
        section.value = ParameterValue(value);
        found->sections.push_back(std::move(section));
    }
    for (TSectionedParameter& parameter : sectioned)
        parameters[parameter.position].value = JoinSections(parameter.sections);
    // The plain form is what older readers get; the sections say it better.
    std::vector<TMimeParameter> result;
    result.reserve(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        const bool replaced =
            std::any_of(sectioned.begin(), sectioned.end(), [&](const TSectionedParameter& p) {
                return p.position != i && p.name == parameters[i].name;
            });
        if (!replaced)
            result.push_back(std::move(parameters[i]));
    }
    return result;
}
