#include "mime/html/HtmlToText.h"

#include "core/strings/Ansi.h"
#include "core/strings/HexDigits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Deeper nesting than this is shown at this depth: a page of nested quotes
// must not grow its text by the square of its length.
constexpr unsigned MaxShownDepth = 16;
constexpr char32_t Replacement = 0xFFFD;

// Entity names of HTML 4 for the characters 160 to 255, in order.
constexpr const char* Latin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct TNamedCharacter
{
    const char* name;
    char32_t character;
};

constexpr TNamedCharacter OtherNames[] = {
    {"quot", 34},     {"amp", 38},      {"apos", 39},     {"lt", 60},       {"gt", 62},
    {"OElig", 338},   {"oelig", 339},   {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},
    {"fnof", 402},    {"circ", 710},    {"tilde", 732},   {"ensp", 8194},   {"emsp", 8195},
    {"thinsp", 8201}, {"zwnj", 8204},   {"zwj", 8205},    {"lrm", 8206},    {"rlm", 8207},
    {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},  {"sbquo", 8218},
    {"ldquo", 8220},  {"rdquo", 8221},  {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225},
    {"bull", 8226},   {"hellip", 8230}, {"permil", 8240}, {"prime", 8242},  {"Prime", 8243},
    {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254},  {"euro", 8364},   {"trade", 8482},
    {"larr", 8592},   {"uarr", 8593},   {"rarr", 8594},   {"darr", 8595},   {"harr", 8596},
    {"minus", 8722},  {"le", 8804},     {"ge", 8805},     {"ne", 8800},     {"infin", 8734},
    {"hearts", 9829}, {"Alpha", 913},   {"alpha", 945},   {"beta", 946},    {"gamma", 947},
    {"delta", 948},   {"pi", 960},      {"mu", 956},      {"Omega", 937},   {"omega", 969}};

// The few entities that old pages write without their semicolon.
constexpr const char* BareNames[] = {"amp", "lt", "gt", "quot", "nbsp"};

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
}

bool StartsWithNoCase(const char* p, const char* end, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (size_t(end - p) < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (Lower(p[i]) != prefix[i])
            return false;
    }
    return true;
}

void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A numeric character reference's character; the C1 range means the
// Windows-1252 characters, as every browser reads it.
char32_t ReferencedCharacter(uint64_t value)
{
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return Replacement;
    if (value >= 0x80 && value < 0xA0)
        return AnsiToUnicode(static_cast<unsigned char>(value));
    return char32_t(value);
}

bool LookUpName(const std::string& name, char32_t& c)
{
    for (unsigned i = 0; i < 96; ++i) {
        if (name == Latin1Names[i]) {
            c = 160 + i;
            return true;
        }
    }
    for (const TNamedCharacter& named : OtherNames) {
        if (name == named.name) {
            c = named.character;
            return true;
        }
    }
    return false;
}

// Decodes the character reference at p ("&..."); how many bytes it took, 0
// when it is no reference (the "&" is then text).
size_t DecodeReference(const char* p, const char* end, char32_t& c)
{
    const char* q = p + 1;
    if (q < end && *q == '#') {
        ++q;
        const bool hex = q < end && (*q == 'x' || *q == 'X');
        if (hex)
            ++q;
        uint64_t value = 0;
        const char* digits = q;
        for (; q < end; ++q) {
            const int digit = hex ? HexDigitValue(*q) : IsAsciiDigit(*q) ? *q - '0' : -1;
            if (digit < 0)
                break;
            value = std::min<uint64_t>(value * (hex ? 16 : 10) + uint64_t(digit), 0x110000);
        }
        if (q == digits)
            return 0;
        if (q < end && *q == ';')
            ++q;
        c = ReferencedCharacter(value);
        return size_t(q - p);
    }
    const char* name = q;
    while (q < end && q - name < 10 && (IsAsciiLetter(*q) || IsAsciiDigit(*q)))
        ++q;
    const std::string word(name, q);
    if (q < end && *q == ';' && LookUpName(word, c))
        return size_t(q + 1 - p);
    for (const char* bare : BareNames) {
        if (word == bare && LookUpName(word, c))
            return size_t(q - p);
    }
    return 0;
}

// Text with its character references decoded (attribute values).
std::string DecodeReferences(const std::string& text)
{
    std::string decoded;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        char32_t c = 0;
        const size_t used = *p == '&' ? DecodeReference(p, end, c) : 0;
        if (used == 0) {
            decoded += *p++;
            continue;
        }
        AppendUtf8(c, decoded);
        p += used;
    }
    return decoded;
}

// A start or end tag.
struct TTag
{
    std::string name; // in lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes; // names in lower case

    std::string Attribute(const char* wanted) const
    {
        for (const auto& attribute : attributes) {
            if (attribute.first == wanted)
                return attribute.second;
        }
        return std::string();
    }
};

// Reads the tag at p ("<"); false when p starts no tag (the "<" is then
// text). after is where the text goes on; an unclosed tag runs to the end.
bool ReadTag(const char* p, const char* end, TTag& tag, const char*& after)
{
    const char* q = p + 1;
    tag = TTag();
    if (q < end && *q == '/') {
        tag.closing = true;
        ++q;
    }
    if (q >= end || !IsAsciiLetter(*q))
        return false;
    const char* name = q;
    while (q < end && (IsAsciiLetter(*q) || IsAsciiDigit(*q) || *q == '-' || *q == ':'))
        ++q;
    tag.name = Lowered(std::string(name, q));
    for (;;) {
        while (q < end && (IsSpace(*q) || *q == '/'))
            ++q;
        if (q >= end || *q == '>')
            break;
        const char* attributeName = q;
        while (q < end && !IsSpace(*q) && *q != '=' && *q != '>' && *q != '/')
            ++q;
        std::string attribute = Lowered(std::string(attributeName, q));
        if (attribute.empty())
            ++q; // a stray character
        while (q < end && IsSpace(*q))
            ++q;
        std::string value;
        if (q < end && *q == '=') {
            ++q;
            while (q < end && IsSpace(*q))
                ++q;
            if (q < end && (*q == '"' || *q == '\'')) {
                const char quote = *q++;
                const char* valueStart = q;
                while (q < end && *q != quote)
                    ++q;
                value.assign(valueStart, q);
                if (q < end)
                    ++q;
            } else {
                const char* valueStart = q;
                while (q < end && !IsSpace(*q) && *q != '>')
                    ++q;
                value.assign(valueStart, q);
            }
        }
        if (!attribute.empty())
            tag.attributes.emplace_back(std::move(attribute), DecodeReferences(value));
    }
    after = q < end ? q + 1 : end;
    return true;
}

// Where markup that is no tag (a comment, a declaration) at p ends; p when
// there is none there.
const char* SkipMarkup(const char* p, const char* end)
{
    if (StartsWithNoCase(p, end, "<!--")) {
        const char* close = static_cast<const char*>(memmem(p + 4, size_t(end - p - 4), "-->", 3));
        return close ? close + 3 : end;
    }
    if (end - p >= 2 && (p[1] == '!' || p[1] == '?')) {
        const char* close = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
        return close ? close + 1 : end;
    }
    return p;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Elements whose content is not text to read.
bool IsHiddenContent(const std::string& name)
{
    return IsOneOf(name, {"script", "style", "title", "template", "object", "applet"});
}

bool IsParagraphBlock(const std::string& name)
{
    return IsOneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "table", "dl", "hr",
                          "address", "figure", "fieldset"});
}

bool IsLineBlock(const std::string& name)
{
    return IsOneOf(name,
                   {"div",    "li",    "tr",    "dt",   "dd",   "section", "article", "header",
                    "footer", "nav",   "aside", "main", "form", "center",  "caption", "figcaption",
                    "tbody",  "thead", "tfoot", "body", "html", "option",  "legend"});
}

// Schemes whose links the text view can follow.
bool IsShownAddress(const std::string& href)
{
    const char* end = href.data() + href.size();
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:", "news:"}) {
        if (StartsWithNoCase(href.data(), end, scheme))
            return true;
    }
    return false;
}

// The text without the white space around it.
std::string Trimmed(std::string text)
{
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

// Collects the text line by line: blocks become line ends and blank lines,
// lists and quotes put their marks in front of the lines.
class TTextWriter
{
public:
    // Text of the document; white space collapses unless kept.
    void Text(const char* p, size_t n, bool keepSpace)
    {
        for (size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (keepSpace && c == '\n') {
                LineBreak();
                continue;
            }
            if (keepSpace && c == '\r')
                continue;
            if (!keepSpace && IsSpace(c)) {
                pendingSpace = true;
                continue;
            }
            Put(std::string_view(&c, 1));
        }
    }
    // Text that stays as it is (decoded entities, marks of links).
    void Word(std::string_view word) { Put(word); }
    void Space() { pendingSpace = true; }

    // A line end before what follows; blank says a blank line.
    void Break(bool blank)
    {
        breaks = std::max(breaks, blank ? 2 : 1);
        pendingSpace = false;
    }
    // A line end even where the line is empty (a <br>).
    void LineBreak()
    {
        FlushBreaks();
        EndLine(true);
    }

    void EnterQuote() { ++quoteDepth; }
    void LeaveQuote() { quoteDepth -= quoteDepth > 0 ? 1 : 0; }
    // The mark of a list item, put in front of its first text.
    void ItemMark(std::string mark) { itemMark = std::move(mark); }

    // The text of the line so far, for comparing a link's text with its address.
    size_t Mark() const { return line.size(); }
    std::string Since(size_t mark) const
    {
        return mark <= line.size() ? line.substr(mark) : std::string();
    }

    std::string Finish()
    {
        EndLine(false);
        return std::move(out);
    }

private:
    void Put(std::string_view text)
    {
        FlushBreaks();
        if (line.empty()) {
            lineDepth = std::min(quoteDepth, MaxShownDepth);
            line += itemMark;
            itemMark.clear();
        } else if (pendingSpace && line.back() != ' ')
            line += ' ';
        pendingSpace = false;
        line.append(text.data(), text.size());
    }

    void FlushBreaks()
    {
        if (breaks == 0)
            return;
        const bool blank = breaks == 2;
        breaks = 0;
        if (!line.empty())
            EndLine(false);
        // No blank lines at the start or twice in a row.
        if (blank && !out.empty() && !lastLineBlank)
            EndLine(true);
    }

    // Ends the line; an empty one only when forced, and never before the first text.
    void EndLine(bool force)
    {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.empty() && (!force || out.empty()))
            return;
        // An empty line between two depths of quoting belongs to the outer one.
        const unsigned depth =
            line.empty() ? std::min({quoteDepth, lastDepth, MaxShownDepth}) : lineDepth;
        lastDepth = depth;
        out.append(depth, '>');
        if (depth > 0 && !line.empty())
            out += ' ';
        out += line;
        out += "\r\n";
        lastLineBlank = line.empty();
        line.clear();
        pendingSpace = false;
    }

    std::string out;
    std::string line;
    std::string itemMark;
    unsigned quoteDepth = 0;
    unsigned lineDepth = 0;
    unsigned lastDepth = 0; // of the last line ended
    int breaks = 0;
    bool pendingSpace = false;
    bool lastLineBlank = false;
};

// Walks the document and tells the writer what it finds.
class THtmlReader
{
public:
    THtmlReader(const char* html, size_t length) : p(html), end(html + length) {}

    std::string Read()
    {
        while (p < end) {
            if (*p == '<')
                Markup();
            else if (*p == '&')
                Reference();
            else {
                const char* text = p;
                while (p < end && *p != '<' && *p != '&')
                    ++p;
                writer.Text(text, size_t(p - text), preDepth > 0);
            }
        }
        std::string text = writer.Finish();
        // Nothing but blank lines is no text.
        return text.find_first_not_of("\r\n> ") == std::string::npos ? std::string() : text;
    }

private:
    struct TList
    {
        bool ordered;
        long next;
    };
    struct TLink
    {
        std::string address;
        size_t mark;
        bool open;
    };

    void Reference()
    {
        char32_t c = 0;
        const size_t used = DecodeReference(p, end, c);
        if (used == 0) {
            writer.Text(p, 1, preDepth > 0);
            ++p;
            return;
        }
        p += used;
        if (c == 0xA0) {
            writer.Word(" ");
            return;
        }
        if (c == 0xAD)
            return;
        std::string utf8;
        AppendUtf8(c, utf8);
        writer.Word(utf8);
    }

    void Markup()
    {
        const char* skipped = SkipMarkup(p, end);
        if (skipped != p) {
            p = skipped;
            return;
        }
        TTag tag;
        const char* after = p;
        if (!ReadTag(p, end, tag, after)) {
            writer.Text(p, 1, preDepth > 0);
            ++p;
            return;
        }
        p = after;
        if (!tag.closing && IsHiddenContent(tag.name)) {
            SkipContent(tag.name);
            return;
        }
        if (tag.closing)
            EndTag(tag);
        else
            StartTag(tag);
    }

    // Passes over everything up to the element's end tag.
    void SkipContent(const std::string& name)
    {
        const std::string close = "</" + name;
        for (; p < end; ++p) {
            if (*p == '<' && StartsWithNoCase(p, end, close.c_str())) {
                const char* closeEnd =
                    static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
                p = closeEnd ? closeEnd + 1 : end;
                return;
            }
        }
    }

    void StartTag(const TTag& tag)
    {
        const std::string& name = tag.name;
        if (name == "br")
            writer.LineBreak();
        else if (name == "hr") {
            writer.Break(true);
            writer.Word("----------");
            writer.Break(true);
        } else if (name == "blockquote") {
            writer.Break(true);
            writer.EnterQuote();
        } else if (name == "ul" || name == "ol" || name == "menu") {
            writer.Break(lists.empty());
            // Item numbers stay far from overflowing, whatever a page asks for.
            const long start = std::strtol(tag.Attribute("start").c_str(), nullptr, 10);
            lists.push_back({name == "ol", start > 0 && start < 1000000000 ? start : 1});
        } else if (name == "li")
            ListItem();
        else if (name == "pre") {
            writer.Break(true);
            ++preDepth;
            // A line end right after the start tag belongs to the markup.
            if (p < end && *p == '\r')
                ++p;
            if (p < end && *p == '\n')
                ++p;
        } else if (name == "td" || name == "th")
            writer.Space();
        else if (name == "img")
            Picture(tag);
        else if (name == "a")
            StartLink(tag);
        else if (IsParagraphBlock(name))
            writer.Break(true);
        else if (IsLineBlock(name))
            writer.Break(false);
    }

    void EndTag(const TTag& tag)
    {
        const std::string& name = tag.name;
        if (name == "blockquote") {
            writer.Break(true);
            writer.LeaveQuote();
        } else if (name == "ul" || name == "ol" || name == "menu") {
            if (!lists.empty())
                lists.pop_back();
            writer.Break(lists.empty());
        } else if (name == "pre") {
            preDepth -= preDepth > 0 ? 1 : 0;
            writer.Break(true);
        } else if (name == "a")
            EndLink();
        else if (IsParagraphBlock(name))
            writer.Break(true);
        else if (IsLineBlock(name))
            writer.Break(false);
    }

    void ListItem()
    {
        writer.Break(false);
        const size_t depth = std::min<size_t>(lists.size(), MaxShownDepth);
        std::string mark(depth > 1 ? 2 * (depth - 1) : 0, ' ');
        if (!lists.empty() && lists.back().ordered)
            mark += std::to_string(lists.back().next++) + ". ";
        else
            mark += "* ";
        writer.ItemMark(std::move(mark));
    }

    void Picture(const TTag& tag)
    {
        const std::string alternative = Trimmed(tag.Attribute("alt"));
        if (alternative.empty())
            return;
        writer.Word("[");
        writer.Text(alternative.data(), alternative.size(), false);
        writer.Word("]");
    }

    void StartLink(const TTag& tag)
    {
        EndLink();
        // The line (and a list item's mark) starts here, so that the mark
        // measures the link's own text.
        writer.Word("");
        link = {Trimmed(tag.Attribute("href")), writer.Mark(), true};
    }

    // Puts the address after the link's text unless that shows it already.
    void EndLink()
    {
        if (!link.open)
            return;
        link.open = false;
        if (!IsShownAddress(link.address))
            return;
        std::string shown = link.address;
        if (StartsWithNoCase(shown.data(), shown.data() + shown.size(), "mailto:")) {
            shown.erase(0, 7);
            shown = shown.substr(0, shown.find('?'));
        }
        const std::string text = writer.Since(link.mark);
        std::string bare = shown;
        const size_t scheme = bare.find("://");
        if (scheme != std::string::npos)
            bare.erase(0, scheme + 3);
        while (!bare.empty() && bare.back() == '/')
            bare.pop_back();
        if (!bare.empty() && text.find(bare) != std::string::npos)
            return;
        writer.Space();
        writer.Word("<" + shown + ">");
    }

    const char* p;
    const char* end;
    TTextWriter writer;
    std::vector<TList> lists;
    TLink link{std::string(), 0, false};
    unsigned preDepth = 0;
};

} // namespace

std::string HtmlToText(const char* html, size_t length)
{
    return THtmlReader(html, length).Read();
}

std::string HtmlMetaCharset(const char* html, size_t length)
{
    // A meta element that names the charset comes early, by the rules of HTML.
    const char* end = html + std::min<size_t>(length, 4096);
    for (const char* p = html; p < end; ++p) {
        if (*p != '<' || !StartsWithNoCase(p, end, "<meta"))
            continue;
        TTag tag;
        const char* after = p;
        if (!ReadTag(p, end, tag, after))
            continue;
        std::string charset = tag.Attribute("charset");
        if (charset.empty() && Lowered(tag.Attribute("http-equiv")) == "content-type") {
            const std::string content = tag.Attribute("content");
            const size_t at = Lowered(content).find("charset=");
            if (at != std::string::npos)
                charset = content.substr(at + 8);
        }
        charset = charset.substr(0, charset.find_first_of("; \t\"'"));
        if (!charset.empty())
            return charset;
        p = after - 1;
    }
    return std::string();
}
