// The indexed threading against a plain pairwise implementation of the same
// rules, on random folders full of the cases that make threading hard.

#include "mime/MessageTestSupport.h"
#include "mime/streams/FolderLines.h"
#include "store/summaries/SummaryOrder.h"
#include "store/summaries/Threading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- The pairwise reference ----------------------------------------------

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // Folds only ASCII capitals, so strings match when they have the same length and differ at
    // most in the case of A to Z.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string Trimmed(const std::string& s)
{
    // Every byte from tab (9) through space (32) counts as blank, so control characters at either
    // end go too.
    const auto blank = [](char c) { return (unsigned char)c >= 9 && (unsigned char)c <= 32; };
    size_t from = 0, to = s.size();
    while (from < to && blank(s[from]))
        ++from;
    while (to > from && blank(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

std::string AnglePart(const std::string& s)
{
    const size_t open = s.find('<');
    if (open == std::string::npos)
        return "";
    const size_t close = s.find('>', open);
    return close == std::string::npos ? "" : s.substr(open, close - open + 1);
}

struct TRefMessage
{
    std::string id, inReplyTo, references, first, subject, reSubject, sender;
    bool isReply = false;
    bool isNew = false;
    int64_t date = 0;
};

// A reply subject starts with "Re:" in any case; only that one prefix is removed and the rest
// trimmed, so "Re: Re: test" keeps "Re: test". A message is new when incoming and unread.
TRefMessage RefMessageOf(const TRFC822Msg& m)
{
    TRefMessage r;
    r.id = S(m.MessageId());
    r.inReplyTo = AnglePart(S(m.InReplyTo()));
    r.references = S(m.References());
    r.first = AnglePart(r.references);
    r.subject = S(m.Subject());
    r.isReply = r.subject.size() >= 3 && EqualIgnoringCase(r.subject.substr(0, 3), "Re:");
    if (r.isReply)
        r.reSubject = Trimmed(r.subject.substr(3));
    r.sender = S(m.SenderDisplay());
    r.date = m.Date();
    r.isNew = m.IsIncoming() && !m.IsRead();
    return r;
}

// Holds the rules as four arrays indexed by folder position, -1 meaning no link: parent, first
// child, next and previous sibling.
class TReferenceThreads
{
public:
    explicit TReferenceThreads(std::vector<TRefMessage> messages)
        : m(std::move(messages)), n(int(m.size())), parent(n, -1), first(n, -1), next(n, -1),
          prev(n, -1)
    {
    }

    // Every pair is tried once, lower index first; a later pair can move a message an earlier one
    // placed, since MakeReply unlinks before attaching, so the result depends on this visiting
    // order.
    void Link()
    {
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b)
                LinkPair(a, b);
        }
    }

    // Rings of replies are opened at their first member in the list.
    void OpenRings()
    {
        std::vector<int> opened;
        // x lies on a ring when walking up its parents returns to it within n steps; only the
        // ring's lowest-numbered member is opened, so each ring is cut exactly once, and all are
        // found before any is cut.
        for (int x = 0; x < n; ++x) {
            int up = parent[x];
            for (int steps = 0; up != -1 && up != x && steps < n; ++steps)
                up = parent[up];
            if (up != x)
                continue;
            int lowest = x;
            for (int member = parent[x]; member != x; member = parent[member])
                lowest = std::min(lowest, member);
            if (lowest == x)
                opened.push_back(x);
        }
        for (int x : opened) {
            Unlink(x);
            parent[x] = -1;
        }
    }

    // The list order: below 0 when x is listed before y.
    int Compare(int x, int y) const
    {
        if (x == y)
            return 0;
        // PathFromRoot stops only at a message without parent, so comparisons need ring-free
        // chains, as after OpenRings.
        std::vector<int> px = PathFromRoot(x), py = PathFromRoot(y);
        // A descendant is listed before each of its ancestors.
        if (std::find(px.begin(), px.end(), y) != px.end())
            return -1;
        if (std::find(py.begin(), py.end(), x) != py.end())
            return 1;
        // k becomes the first depth where the paths part, staying 0 for different roots; the loop
        // cannot run past either path, since neither message is the other's ancestor.
        size_t k = 0;
        if (px[0] == py[0]) {
            while (px[k] == py[k])
                ++k;
        }
        const int ax = px[k], ay = py[k];
        if (parent[ax] != -1)
            return LaterFirst(ax, ay);
        // Roots put side by side form one run, newest first within it; between runs, one holding
        // any new message anywhere below comes first, else the one whose Latest is later.
        const int fx = FirstRoot(ax), fy = FirstRoot(ay);
        if (fx == fy)
            return LaterFirst(ax, ay);
        const bool nx = HasNew(fx), ny = HasNew(fy);
        if (nx != ny)
            return nx ? -1 : 1;
        return LaterFirst(Latest(fx), Latest(fy));
    }

    const std::vector<TRefMessage> m;
    const int n;
    std::vector<int> parent, first, next, prev;

private:
    // Equal ignoring case counts as equal; otherwise bytes decide with a prefix first, so "Bob"
    // sorts before "ann" but "bob" after it.
    static int Texts(const std::string& a, const std::string& b)
    {
        if (EqualIgnoringCase(a, b))
            return 0;
        return std::memcmp(a.data(), b.data(), std::min(a.size(), b.size())) < 0 ||
                       (std::memcmp(a.data(), b.data(), std::min(a.size(), b.size())) == 0 &&
                        a.size() < b.size())
                   ? -1
                   : 1;
    }

    // Date, then sender, then subject; on a full tie, a message that already has a previous
    // sibling counts as older. That step reads the current links, so one pair can compare
    // differently as linking goes on.
    int Chrono(int x, int y) const
    {
        if (m[x].date != m[y].date)
            return m[x].date < m[y].date ? -1 : 1;
        if (int c = Texts(m[x].sender, m[y].sender))
            return c;
        if (int c = Texts(m[x].subject, m[y].subject))
            return c;
        const bool hx = prev[x] != -1, hy = prev[y] != -1;
        return hx == hy ? 0 : hx ? -1 : 1;
    }

    int LaterFirst(int x, int y) const
    {
        const int c = Chrono(x, y);
        return c > 0 ? -1 : c < 0 ? 1 : 0;
    }

    static bool EndsWith(const std::string& s, const std::string& end)
    {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    static bool Occurs(const std::string& needle, const std::string& haystack)
    {
        return !needle.empty() && haystack.find(needle) != std::string::npos;
    }

    // First match wins: In-Reply-To naming the other's id; a Re: subject equal to the other's
    // subject, with no References and a strictly later date; References ending, case included,
    // with the other's id. Failing all, two parentless messages, b without siblings, become
    // side-by-side roots when the first References entry of one occurs in the other's References.
    void LinkPair(int a, int b)
    {
        const TRefMessage& A = m[a];
        const TRefMessage& B = m[b];
        if (!A.id.empty() && EqualIgnoringCase(B.inReplyTo, A.id))
            MakeReply(b, a);
        else if (!B.id.empty() && EqualIgnoringCase(A.inReplyTo, B.id))
            MakeReply(a, b);
        else if (B.references.empty() && B.isReply && EqualIgnoringCase(B.reSubject, A.subject) &&
                 B.date > A.date)
            MakeReply(b, a);
        else if (A.references.empty() && A.isReply && EqualIgnoringCase(A.reSubject, B.subject) &&
                 A.date > B.date)
            MakeReply(a, b);
        else if (!A.id.empty() && EndsWith(B.references, A.id))
            MakeReply(b, a);
        else if (!B.id.empty() && EndsWith(A.references, B.id))
            MakeReply(a, b);
        else if (parent[a] == -1 && parent[b] == -1 && prev[b] == -1 && next[b] == -1 &&
                 !A.references.empty() && !B.references.empty() &&
                 (Occurs(A.first, B.references) || Occurs(B.first, A.references)))
            PutNextTo(b, a);
    }

    void Unlink(int x)
    {
        if (prev[x] != -1)
            next[prev[x]] = next[x];
        if (next[x] != -1)
            prev[next[x]] = prev[x];
        if (parent[x] != -1 && first[parent[x]] == x)
            first[parent[x]] = next[x];
        prev[x] = next[x] = -1;
    }

    // x must be unlinked; it takes r's place as first child, while parent[x] is left to the
    // caller.
    void InsertBefore(int x, int r)
    {
        prev[x] = prev[r];
        next[x] = r;
        if (prev[r] != -1)
            next[prev[r]] = x;
        prev[r] = x;
        if (parent[r] != -1 && first[parent[r]] == r)
            first[parent[r]] = x;
    }

    // From start on: before the first that x is older than, else after the last.
    void InsertWalking(int x, int start)
    {
        // Ties go after: unlinked x has no previous sibling, so Chrono against an equal r gives 0
        // or 1. Among siblings dated 10, 20 and 30, x dated 25 goes before 30.
        int last = -1;
        for (int r = start; r != -1; r = next[r]) {
            if (Chrono(x, r) < 0) {
                InsertBefore(x, r);
                return;
            }
            last = r;
        }
        next[last] = x;
        prev[x] = last;
    }

    // The child keeps its own subtree, so a whole branch moves when a later pair re-parents it.
    void MakeReply(int child, int to)
    {
        Unlink(child);
        parent[child] = to;
        if (first[to] == -1)
            first[to] = child;
        else
            InsertWalking(child, first[to]);
    }

    // b is placed by date among a and the siblings after it, so it can land just before a but
    // never before a's earlier siblings.
    void PutNextTo(int b, int a) { InsertWalking(b, a); }

    std::vector<int> PathFromRoot(int x) const
    {
        std::vector<int> path;
        for (; x != -1; x = parent[x])
            path.push_back(x);
        std::reverse(path.begin(), path.end());
        return path;
    }

    int FirstRoot(int x) const
    {
        while (prev[x] != -1)
            x = prev[x];
        return x;
    }

    bool HasNew(int x) const
    {
        for (; x != -1; x = next[x]) {
            if (m[x].isNew || (first[x] != -1 && HasNew(first[x])))
                return true;
        }
        return false;
    }

    // Returns the later, by Chrono, of the result for the first child and that for the next
    // sibling; with only a next sibling that sibling's result passes on, and with neither the
    // message itself.
    int Latest(int s) const
    {
        if (first[s] == -1)
            return next[s] != -1 ? Latest(next[s]) : s;
        const int r = Latest(first[s]);
        if (next[s] != -1) {
            const int l = Latest(next[s]);
            if (Chrono(l, r) > 0)
                return l;
        }
        return r;
    }
};

// ---- Random folders ------------------------------------------------------

// Tame folders use names and subjects whose order is consistent (texts equal
// but for letter case sort next to each other), so that a list order exists;
// wild ones mix case freely and are only checked for their links.
class TFolderMaker
{
public:
    TFolderMaker(unsigned seed, bool wild) : random(seed), wild(wild) {}

    std::string Make(int count)
    {
        std::string file;
        // A quarter more ids than messages, so some ids name no message in the folder.
        idPool = count + count / 4;
        for (int i = 0; i < count; ++i)
            file += std::string(MailboxSeparator) + "\r\n" + Message(i) + "\r\n";
        return file;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Id(int k)
    {
        const std::string id = "<m" + std::to_string(k) + "@example.org>";
        // One id in twenty is all capitals, domain included, to exercise matching ids ignoring
        // case.
        if (!Chance(5))
            return id;
        std::string upper = id;
        for (char& c : upper)
            c = char(std::toupper((unsigned char)c));
        return upper;
    }
    // Shared first entries make several roots of one thread.
    std::string RootId() { return "<root" + std::to_string(Pick(4)) + "@example.org>"; }
    // Seventy percent name an earlier message (message 0 names itself), the rest any pool id,
    // later or absent messages included.
    std::string SomeId(int i) { return Id(Chance(70) ? Pick(std::max(i, 1)) : Pick(idPool)); }

    std::string References(int i)
    {
        // One in ten References has no brackets and one in ten broken brackets; the rest start
        // with a root or some id and add up to three more, some on folded lines.
        switch (Pick(10)) {
        case 0:
            return "no brackets here";
        case 1:
            return "<<nested " + SomeId(i) + " <open";
        default:
            break;
        }
        std::string text = Chance(50) ? RootId() : SomeId(i);
        for (int more = Pick(4); more > 0; --more)
            text += (Chance(80) ? " " : "\r\n\t") + SomeId(i);
        return text;
    }

    std::string Subject(bool uniqueDate)
    {
        static const char* const tame[] = {"status", "test", "weekly", ""};
        static const char* const prefixes[] = {"Re: ", "Re:", "Re:   ", "Re: Re: "};
        static const char* const wildPrefixes[] = {"RE: ", "re: ", "rE:"};
        std::string rest = tame[Pick(4)];
        // Case is mixed only in wild folders or messages with a date of their own; Chrono reaches
        // the subject only on equal dates, so in tame folders such subjects never meet the byte
        // comparison.
        if ((wild || uniqueDate) && Chance(30)) {
            for (char& c : rest)
                c = Chance(50) ? char(std::toupper((unsigned char)c)) : c;
        }
        if (!Chance(50))
            return rest;
        return ((wild || uniqueDate) && Chance(40) ? wildPrefixes[Pick(3)] : prefixes[Pick(4)]) +
               rest;
    }

    std::string Message(int i)
    {
        std::string text;
        if (Chance(90))
            text += "Message-ID: " + (Chance(8) ? Id(Pick(idPool)) : Id(i)) + "\r\n";
        if (Chance(45)) {
            const std::string target = Chance(20) ? RootId() : SomeId(i);
            text +=
                "In-Reply-To: " + (Chance(30) ? "your mail of today " + target : target) + "\r\n";
        }
        if (Chance(55))
            text += "References: " + References(i) + "\r\n";
        // Few dates, so that many are equal; some messages have none.
        const bool uniqueDate = Chance(40);
        // Unique seconds start at 100, clear of the shared 0, 7 and 14; message 30 gets 130,
        // written 10:02:10.
        const int second = uniqueDate ? 100 + i : Pick(3) * 7;
        const bool hasDate = uniqueDate || Chance(85);
        text += "Subject: " + Subject(uniqueDate && hasDate) + "\r\n";
        // Tame names differ wholly or only in case; wild ones such as "Bob", "bob" and "ann" make
        // Texts intransitive, so wild folders have no consistent list order.
        static const char* const tameNames[] = {"ANN", "Ann", "ann", "bob", "carol"};
        static const char* const wildNames[] = {"Bob", "bob", "Carol", "ann", "BOB"};
        text += std::string("From: ") + (wild ? wildNames[Pick(5)] : tameNames[Pick(5)]) +
                " <someone@example.org>\r\n";
        if (hasDate) {
            char date[64];
            std::snprintf(date, sizeof date, "Date: Mon, 12 Jan 1998 10:%02d:%02d +0000\r\n",
                          second / 60, second % 60);
            text += date;
        }
        return text + "\r\nbody\r\n";
    }

    std::mt19937 random;
    bool wild;
    int idPool = 0;
};

// ---- The comparison ------------------------------------------------------

struct TLinks
{
    int parent, first, next, prev;
    bool operator==(const TLinks&) const = default;
};

std::vector<TLinks> LinksOf(const std::vector<TListMsg*>& summaries)
{
    // Maps a pointer to its position by linear search, null to -1, matching the reference's
    // indices.
    const auto number = [&](const TListMsg* s) {
        return s ? int(std::find(summaries.begin(), summaries.end(), s) - summaries.begin()) : -1;
    };
    std::vector<TLinks> links;
    for (const TListMsg* s : summaries)
        links.push_back({number(s->threadParent), number(s->firstChild), number(s->nextSibling),
                         number(s->prevSibling)});
    return links;
}

std::vector<TLinks> LinksOf(const TReferenceThreads& reference)
{
    std::vector<TLinks> links;
    for (int x = 0; x < reference.n; ++x)
        links.push_back(
            {reference.parent[x], reference.first[x], reference.next[x], reference.prev[x]});
    return links;
}

void CheckFolder(unsigned seed, bool wild)
{
    SCOPED_TRACE("seed " + std::to_string(seed) + (wild ? " wild" : " tame"));
    TFolderMaker maker(seed, wild);
    // A second generator, seeded differently, picks the count (20 to 119) and which messages,
    // about a third, are marked read.
    std::mt19937 random(seed * 7 + 1);
    const int count = 20 + int(random() % 100);
    TTempDir dir;
    WriteFile(dir / "folder", maker.Make(count));
    const TMessages messages = ReadFolder(dir / "folder", false, true);
    ASSERT_EQ(int(messages.size()), count);
    for (const auto& message : messages) {
        if (random() % 3 == 0)
            message->MarkRead();
    }

    TListMsgList list;
    std::vector<TListMsg*> summaries;
    std::vector<TRefMessage> refMessages;
    for (const auto& message : messages) {
        summaries.push_back(new TListMsg(nullptr, message.get()));
        list.AddTail(summaries.back());
        refMessages.push_back(RefMessageOf(*message));
    }
    // Links are compared twice: raw after linking, rings included, and again once rings are
    // opened.
    TReferenceThreads reference(refMessages);
    reference.Link();
    LinkThreads(summaries);
    ASSERT_EQ(LinksOf(summaries), LinksOf(reference));

    reference.OpenRings();
    ThreadSummaries(list);
    ASSERT_EQ(LinksOf(summaries), LinksOf(reference));

    // The single comparisons, on a third of the folders for time's sake.
    for (int x = 0; x < count && seed % 3 == 0; ++x) {
        for (int y = 0; y < count; ++y)
            ASSERT_EQ(summaries[x]->Compare(*summaries[y]), reference.Compare(x, y))
                << x << " against " << y;
    }
    if (wild)
        return;
    SortSummaries(list);
    std::vector<TListMsg*> order;
    for (TListMsg* summary : list)
        order.push_back(summary);
    ASSERT_EQ(order.size(), summaries.size());
    // After sorting, no summary may compare above one listed later.
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t j = i + 1; j < order.size(); ++j)
            ASSERT_LE(order[i]->Compare(*order[j]), 0) << i << " listed before " << j;
    }
}

TEST(ThreadingDifferential, LinksAndOrderAreThoseOfThePairwiseDefinition)
{
    for (unsigned seed = 1; seed <= 300; ++seed)
        CheckFolder(seed, false);
}

TEST(ThreadingDifferential, LinksAreThoseOfThePairwiseDefinitionWhateverTheLetterCase)
{
    for (unsigned seed = 1001; seed <= 1150; ++seed)
        CheckFolder(seed, true);
}

} // namespace
