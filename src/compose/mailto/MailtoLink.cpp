/*
 * Reads a mailto link into TMailtoFields. The address part and the to and cc fields are
 * percent-decoded and joined into one list, and the subject and body are each decoded once; every
 * text is converted from UTF-8 to the program's character set. Header texts have their control
 * characters blanked, so they stay single lines.
 */
#include "compose/mailto/MailtoLink.h"

#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "core/strings/HexDigits.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view Scheme = "mailto:";

String Ansi(const std::string& utf8)
{
    return Utf8ToAnsi(SubString(utf8.data(), unsigned(utf8.size())));
}

// A header field's text: line breaks and other control characters, which
// would start header lines of their own, become blanks.
String HeaderText(std::string_view encoded)
{
    const std::string text = PercentDecoded(encoded);
    const String blanked = BlankControls(SubString(text.data(), unsigned(text.size())), "UTF-8");
    return String(Utf8ToAnsi(blanked).Trim());
}

// The body with CR LF after every line, whatever line ends the link used;
// NUL characters are dropped.
String BodyText(std::string_view encoded)
{
    // Each CR LF, lone CR and lone LF becomes one CR LF: "a CR b LF c CR LF d" gives "a CR LF b CR
    // LF c CR LF d".
    const std::string text = PercentDecoded(encoded);
    std::string body;
    body.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            body += "\r\n";
        } else if (text[i] != '\0') {
            body.push_back(text[i]);
        }
    }
    return Ansi(body);
}

void AppendAddresses(String& list, std::string_view encoded)
{
    const String addresses = HeaderText(encoded);
    // A field that decodes to nothing adds no stray ", ".
    if (addresses.IsEmpty())
        return;
    if (!list.IsEmpty())
        list += ", ";
    list += addresses;
}

} // namespace

bool IsMailtoLink(const SubString& text)
{
    return text.Left(unsigned(Scheme.size())) == SubString(Scheme.data(), unsigned(Scheme.size()));
}

bool ParseMailtoLink(const SubString& link, TMailtoFields& fields)
{
    if (!IsMailtoLink(link) || link.Length() > String::MaxLength)
        return false;
    const std::string_view rest =
        std::string_view(link.Text(), link.Length()).substr(Scheme.size());
    // Without a "?", query is npos: the whole rest is the address part, and the loop below never
    // runs.
    const size_t query = rest.find('?');
    TMailtoFields parsed;
    AppendAddresses(parsed.to, rest.substr(0, query));
    bool haveSubject = false;
    bool haveBody = false;
    // Each field follows the "?" or an "&".
    for (size_t start = query; start != std::string_view::npos;) {
        // For "a@b?subject=Hi&body=x", start is first at "?", giving "subject=Hi", then at "&",
        // giving "body=x"; end is then npos, so the loop ends.
        const size_t end = rest.find('&', start + 1);
        const std::string_view field =
            rest.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        const size_t equals = field.find('=');
        // A field without "=" carries no value and is skipped.
        if (equals == std::string_view::npos)
            continue;
        const String name = Ansi(PercentDecoded(field.substr(0, equals)));
        const std::string_view value = field.substr(equals + 1);
        if (name == "to") {
            AppendAddresses(parsed.to, value);
        } else if (name == "cc") {
            AppendAddresses(parsed.cc, value);
        } else if (name == "subject" && !haveSubject) {
            parsed.subject = HeaderText(value);
            haveSubject = true;
        } else if (name == "body" && !haveBody) {
            parsed.body = BodyText(value);
            haveBody = true;
        }
    }
    fields = parsed;
    return true;
}
