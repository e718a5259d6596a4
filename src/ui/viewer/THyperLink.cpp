/*
 * Finds web, ftp, news and mail addresses in a line of bytes and keeps the links in a list sorted
 * by line and start column. FindLinks runs each row of the pattern table over the line, skipping a
 * row whose needle the line lacks. AddLink then merges each result so that overlapping finds of
 * different rows leave only the widest one.
 */
#include "ui/viewer/THyperLink.h"

#include <algorithm>
#include <cstring>

namespace {

struct TLinkPattern
{
    THyperLink::Kind kind;
    const char* pattern;
    // Text every match contains; a line without it is not searched.
    const char* needle;
};

constexpr TLinkPattern Patterns[] = {
    {THyperLink::Web, "http://[-a-zA-Z0-9_&=+%.!/~]+", "http://"},
    // Nearly every address in today's mail, HTML mail above all, is https.
    {THyperLink::Web, "https://[-a-zA-Z0-9_&=+%.!/~]+", "https://"},
    {THyperLink::Ftp, "ftp://[-a-zA-Z0-9_&=+%.!/~]+", "ftp://"},
    {THyperLink::News, "news:[-a-zA-Z0-9_+.!]+", "news:"},
    {THyperLink::Mail, "mailto:[<]?[a-zA-Z0-9][-a-zA-Z0-9._]*@[-a-zA-Z0-9_]+.[-a-zA-Z0-9_.]+[>]?",
     "mailto:"},
    {THyperLink::Mail, "[<]?[a-zA-Z0-9][-a-zA-Z0-9._]*@[-a-zA-Z0-9_]+.[-a-zA-Z0-9_.]+[>]?", "@"},
    {THyperLink::Web, "www.[-a-zA-Z0-9_=+%!]+.[-a-zA-Z0-9_&=+%.!/~]+", "www."},
};

bool Contains(const SubString& line, const char* needle)
{
    const size_t n = std::strlen(needle);
    const char* text = line.Text();
    const size_t length = line.Length();
    for (const char* p = text; size_t(text + length - p) >= n;) {
        const void* hit = std::memchr(p, needle[0], size_t(text + length - p) - n + 1);
        if (!hit)
            return false;
        p = static_cast<const char*>(hit);
        if (std::memcmp(p, needle, n) == 0)
            return true;
        ++p;
    }
    return false;
}

} // namespace

std::vector<TLinkMatch> FindLinks(const SubString& line)
{
    std::vector<TLinkMatch> found;
    for (const TLinkPattern& p : Patterns) {
        if (!Contains(line, p.needle))
            continue;
        unsigned from = 0;
        while (from < line.Length()) {
            int position = -1;
            const SubString match = line.Match(p.pattern, from, position);
            // An empty match would leave from unchanged and loop forever, so it ends the search
            // just as no match does.
            if (position < 0 || match.IsEmpty())
                break;
            found.push_back({p.kind, position, position + int(match.Length()), String(match)});
            // The next search starts at the end of this match, so matches of one pattern never
            // overlap.
            from = unsigned(position) + match.Length();
        }
    }
    return found;
}

void AddLink(std::vector<THyperLink>& links, THyperLink link)
{
    const auto byLine = [](const THyperLink& a, const THyperLink& b) { return a.line < b.line; };
    // Relies on links already being sorted by line; range then spans exactly the links on the new
    // link's line.
    const auto range = std::equal_range(links.begin(), links.end(), link, byLine);
    size_t first = size_t(range.first - links.begin());
    size_t last = size_t(range.second - links.begin());
    for (size_t i = first; i < last; ++i) {
        if (links[i].startColumn <= link.startColumn && link.endColumn <= links[i].endColumn)
            return;
    }
    // Walks backwards so that erasing index i leaves the lower indexes in place, and last shrinks
    // so the range end stays right.
    for (size_t i = last; i-- > first;) {
        if (link.startColumn <= links[i].startColumn && links[i].endColumn <= link.endColumn) {
            links.erase(links.begin() + std::ptrdiff_t(i));
            --last;
        }
    }
    // Inserted after every link on its line that starts at or before it, so links with equal start
    // columns keep the order they were added in.
    size_t place = first;
    while (place < last && links[place].startColumn <= link.startColumn)
        ++place;
    links.insert(links.begin() + std::ptrdiff_t(place), std::move(link));
}
