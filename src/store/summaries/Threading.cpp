#include "store/summaries/Threading.h"

#include "mime/message/TRFC822Msg.h"
#include "store/summaries/TKeyTable.h"
#include "store/summaries/TPostingLists.h"
#include "store/summaries/TSiblingIndex.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t None = UINT32_MAX;

// The text from the first "<" to the first ">" after it; empty without either.
SubString AngleBracketPart(const SubString& text)
{
    const auto* open = static_cast<const char*>(std::memchr(text.Text(), '<', text.Length()));
    if (!open)
        return SubString();
    const auto from = unsigned(open - text.Text());
    const auto* close = static_cast<const char*>(std::memchr(open, '>', text.Length() - from));
    if (!close)
        return SubString();
    return SubString(open, unsigned(close - open) + 1);
}

unsigned char FoldedByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// The subject of reply is "Re:" and the subject of original.
bool AnswersBySubject(const TRFC822Msg& reply, const TRFC822Msg& original)
{
    const SubString subject = reply.Subject();
    return subject.StartsWith("Re:") && subject.Mid(3).Trim() == original.Subject();
}

bool Occurs(const SubString& needle, const SubString& haystack)
{
    return !needle.IsEmpty() &&
           ::memmem(haystack.Text(), haystack.Length(), needle.Text(), needle.Length());
}

bool EndsWith(const SubString& text, const SubString& end)
{
    return text.Length() >= end.Length() &&
           std::memcmp(text.Text() + text.Length() - end.Length(), end.Text(), end.Length()) == 0;
}

// What the rules look at in one summary.
struct TThreadFields
{
    SubString messageId;
    SubString inReplyTo; // its angle-bracket part
    SubString references;
    SubString firstReference; // the angle-bracket part of References
    SubString subject;
    SubString reSubject; // after "Re:", trimmed; only when the subject starts so
    bool isReply = false;
};

TThreadFields FieldsOf(const TListMsg& summary)
{
    TThreadFields fields;
    const TRFC822Msg* message = summary.DisplayedMessage();
    if (!message)
        return fields;
    fields.messageId = message->MessageId();
    fields.inReplyTo = AngleBracketPart(message->InReplyTo());
    fields.references = message->References();
    fields.firstReference = AngleBracketPart(fields.references);
    fields.subject = message->Subject();
    fields.isReply = fields.subject.StartsWith("Re:");
    if (fields.isReply)
        fields.reSubject = fields.subject.Mid(3).Trim();
    return fields;
}

std::vector<TTime> DatesOf(const std::vector<TListMsg*>& summaries)
{
    std::vector<TTime> dates;
    dates.reserve(summaries.size());
    for (const TListMsg* summary : summaries)
        dates.push_back(summary->ChronoKey().date);
    return dates;
}

// Per summary, a short list of numbers, all lists in one array.
struct TNumberLists
{
    std::vector<uint32_t> start{0};
    std::vector<uint32_t> numbers;

    void Close() { start.push_back(uint32_t(numbers.size())); }
    const uint32_t* Begin(uint32_t x) const { return numbers.data() + start[x]; }
    const uint32_t* End(uint32_t x) const { return numbers.data() + start[x + 1]; }
};

// The linking pass over summaries numbered in list order. Links live in
// arrays of numbers while it runs and are written to the summaries at the end.
class TThreader
{
public:
    explicit TThreader(const std::vector<TListMsg*>& summaries);
    void Run();
    // Opens rings of replies at their first member in the list.
    void OpenRings();
    void Store() const;

private:
    enum class Link
    {
        None,
        BAnswersA,
        AAnswersB,
        SameThread
    };

    void IndexIdentifiers();
    void IndexSubjects();
    void FindIdentifierEnds(const TKeyTable& ids);
    void FindReferenceEntries(TKeyTable& ids);

    // The numbers after a that one of rules 1 to 6 may link with a, ascending.
    void Candidates(uint32_t a, std::vector<uint32_t>& out) const;
    // The first number after after that rule 7 can link with a now; None when there is none.
    uint32_t NextSameThread(uint32_t a, uint32_t after) const;
    Link RuleFor(uint32_t a, uint32_t b) const;
    bool IsAlone(uint32_t x) const
    {
        return parent[x] == None && prev[x] == None && next[x] == None;
    }

    // Of the sequence from position on, the first item that x is older
    // than; None when there is none. x has no siblings, so of two equal
    // keys it is never the older.
    uint32_t FirstYounger(uint32_t position, uint32_t x) const;
    void InsertFrom(uint32_t position, uint32_t x);
    void Leave(uint32_t x);
    void MakeReply(uint32_t child, uint32_t to);
    void PutNextTo(uint32_t b, uint32_t a);
    // Rule 7 looks only for summaries without parent and siblings; its index
    // follows every change.
    void Refresh(uint32_t x);

    const std::vector<TListMsg*>& summaries;
    const uint32_t count;
    // The fields are views into the messages, found anew when needed, which
    // costs less than keeping them for every summary.
    TThreadFields Fields(uint32_t x) const { return FieldsOf(*summaries[x]); }
    SubString ReferencesOf(uint32_t x) const
    {
        const TRFC822Msg* message = summaries[x]->DisplayedMessage();
        return message ? SubString(message->References()) : SubString();
    }
    std::vector<uint32_t> parent, firstChild, prev, next;
    TSiblingIndex siblings;

    // One numbering, letter case ignored, for the Message-IDs, the
    // angle-bracket parts of In-Reply-To and the <entries> of References.
    // Where a rule compares exactly, candidates that are equal but for letter
    // case are weeded out by RuleFor.
    // Rules 1 and 2: Message-IDs and In-Reply-To.
    std::vector<uint32_t> idNumber, answerNumber;
    std::unique_ptr<TPostingLists> answering; // by Message-ID: whose In-Reply-To names it
    std::unique_ptr<TPostingLists> owning;    // by Message-ID: who has it
    // Rules 3 and 4: subjects, letter case ignored.
    std::vector<uint32_t> subjectNumber, reSubjectNumber;
    std::unique_ptr<TPostingLists> replying; // by subject: who is "Re:" it, without References
    std::unique_ptr<TPostingLists> titled;   // by subject: who has it
    // Rules 5 and 6: Message-IDs that end References.
    TNumberLists endingIds;
    std::unique_ptr<TPostingLists> endingWith; // by Message-ID: whose References end with it
    // Rule 7: the <entries> of References.
    TNumberLists entries; // distinct entries of each summary
    std::vector<uint32_t> firstEntry;
    std::unique_ptr<TPostingLists> containing;   // by entry: whose References contain it
    std::unique_ptr<TPostingLists> startingWith; // by entry: whose References start with it
    std::vector<bool> listed;                    // switched on in the two lists above
};

TThreader::TThreader(const std::vector<TListMsg*>& list)
    : summaries(list), count(uint32_t(list.size())), parent(count, None), firstChild(count, None),
      prev(count, None), next(count, None), siblings(DatesOf(list))
{
    IndexIdentifiers();
    IndexSubjects();
}

// Files every summary x under number[x], when it has one.
auto ByNumber(const std::vector<uint32_t>& number)
{
    return [&number](auto file) {
        for (uint32_t x = 0; x < number.size(); ++x) {
            if (number[x] != None)
                file(number[x], x);
        }
    };
}

// Files every summary under each of its numbers.
auto ByNumbers(const TNumberLists& lists)
{
    return [&lists](auto file) {
        for (uint32_t x = 0; x + 1 < lists.start.size(); ++x) {
            for (const uint32_t* number = lists.Begin(x); number != lists.End(x); ++number)
                file(*number, x);
        }
    };
}

void TThreader::IndexIdentifiers()
{
    // Room for every Message-ID, In-Reply-To and first References entry.
    TKeyTable ids(true, uint32_t(std::min<size_t>(3 * size_t(count), UINT32_MAX / 4)));
    idNumber.assign(count, None);
    answerNumber.assign(count, None);
    for (uint32_t x = 0; x < count; ++x) {
        const TThreadFields fields = Fields(x);
        if (!fields.messageId.IsEmpty())
            idNumber[x] = ids.Intern(fields.messageId);
        if (!fields.inReplyTo.IsEmpty())
            answerNumber[x] = ids.Intern(fields.inReplyTo);
    }
    FindIdentifierEnds(ids);
    FindReferenceEntries(ids);
    answering = std::make_unique<TPostingLists>(ids.Count(), ByNumber(answerNumber));
    owning = std::make_unique<TPostingLists>(ids.Count(), ByNumber(idNumber));
    endingWith = std::make_unique<TPostingLists>(ids.Count(), ByNumbers(endingIds));
    containing = std::make_unique<TPostingLists>(ids.Count(), ByNumbers(entries), true);
    startingWith = std::make_unique<TPostingLists>(ids.Count(), ByNumber(firstEntry), true);
    listed.assign(count, true);
}

void TThreader::IndexSubjects()
{
    TKeyTable subjects(true, 2 * count);
    subjectNumber.assign(count, None);
    reSubjectNumber.assign(count, None);
    for (uint32_t x = 0; x < count; ++x) {
        const TThreadFields fields = Fields(x);
        subjectNumber[x] = subjects.Intern(fields.subject);
        // Only a "Re:" subject without References can answer by subject.
        if (fields.isReply && fields.references.IsEmpty())
            reSubjectNumber[x] = subjects.Intern(fields.reSubject);
    }
    replying = std::make_unique<TPostingLists>(subjects.Count(), ByNumber(reSubjectNumber));
    titled = std::make_unique<TPostingLists>(subjects.Count(), ByNumber(subjectNumber));
}

void TThreader::FindIdentifierEnds(const TKeyTable& ids)
{
    // What the Message-IDs look like: a suffix of References is looked up
    // only when some Message-ID has its length, its first byte and as many
    // ">" as it (none, one or more), which leaves about one per References.
    std::vector<bool> isMessageId(ids.Count(), false);
    std::vector<bool> lengths;
    std::vector<bool> firstBytes(256, false);
    bool closings[3] = {false, false, false};
    const auto closingClass = [](size_t n) { return std::min<size_t>(n, 2); };
    for (uint32_t number : idNumber) {
        if (number == None || isMessageId[number])
            continue;
        isMessageId[number] = true;
        const SubString id = ids.Key(number);
        if (id.Length() >= lengths.size())
            lengths.resize(id.Length() + 1, false);
        lengths[id.Length()] = true;
        firstBytes[FoldedByte(id[0])] = true;
        closings[closingClass(size_t(std::count(id.Text(), id.Text() + id.Length(), '>')))] = true;
    }
    for (uint32_t x = 0; x < count; ++x) {
        TKeyTable::SuffixHasher suffix(ids, ReferencesOf(x));
        size_t closing = 0;
        while (suffix.Grow()) {
            const SubString candidate = suffix.Suffix();
            closing += candidate[0] == '>';
            if (candidate.Length() >= lengths.size())
                break;
            if (!lengths[candidate.Length()] || !firstBytes[FoldedByte(candidate[0])] ||
                !closings[closingClass(closing)])
                continue;
            const uint32_t id = ids.Find(candidate, suffix.Hash());
            if (id != TKeyTable::None && isMessageId[id])
                endingIds.numbers.push_back(id);
        }
        endingIds.Close();
    }
}

void TThreader::FindReferenceEntries(TKeyTable& ids)
{
    // Rule 7 asks only whether someone's first entry occurs in References,
    // so only entries that are a first entry are kept.
    firstEntry.assign(count, None);
    for (uint32_t x = 0; x < count; ++x) {
        const SubString first = AngleBracketPart(ReferencesOf(x));
        if (!first.IsEmpty())
            firstEntry[x] = ids.Intern(first);
    }
    std::vector<bool> isFirstEntry(ids.Count(), false);
    for (uint32_t number : firstEntry) {
        if (number != None)
            isFirstEntry[number] = true;
    }
    // A text of the form <...> occurs in References exactly where it equals
    // the text from some "<" to the first ">" after it. Entries that end at
    // the same ">" are suffixes of one another and are hashed together.
    std::vector<uint32_t> found;
    for (uint32_t x = 0; x < count; ++x) {
        const SubString references = ReferencesOf(x);
        found.clear();
        unsigned groupStart = 0;
        for (unsigned close = 0; close < references.Length(); ++close) {
            if (references[close] != '>')
                continue;
            TKeyTable::SuffixHasher suffix(ids, references.Mid(groupStart, close + 1 - groupStart));
            while (suffix.Grow()) {
                const SubString entry = suffix.Suffix();
                if (entry[0] != '<')
                    continue;
                const uint32_t number = ids.Find(entry, suffix.Hash());
                if (number != TKeyTable::None && isFirstEntry[number])
                    found.push_back(number);
            }
            groupStart = close + 1;
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        entries.numbers.insert(entries.numbers.end(), found.begin(), found.end());
        entries.Close();
    }
}

void TThreader::Candidates(uint32_t a, std::vector<uint32_t>& out) const
{
    out.clear();
    const auto add = [&](const TPostingLists& lists, uint32_t key) {
        if (key == None)
            return;
        const auto [from, to] = lists.After(key, a);
        for (uint32_t place = from; place < to; ++place)
            out.push_back(lists.Item(place));
    };
    add(*answering, idNumber[a]);
    add(*owning, answerNumber[a]);
    add(*replying, subjectNumber[a]);
    add(*titled, reSubjectNumber[a]);
    add(*endingWith, idNumber[a]);
    for (const uint32_t* id = endingIds.Begin(a); id != endingIds.End(a); ++id)
        add(*owning, *id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

uint32_t TThreader::NextSameThread(uint32_t a, uint32_t after) const
{
    if (parent[a] != None)
        return None;
    uint32_t best = None;
    const auto look = [&](const TPostingLists& lists, uint32_t key) {
        const auto [from, to] = lists.After(key, after);
        const uint32_t place = lists.NextOn(from, to);
        if (place != TPostingLists::None)
            best = std::min(best, lists.Item(place));
    };
    if (firstEntry[a] != None)
        look(*containing, firstEntry[a]);
    for (const uint32_t* entry = entries.Begin(a); entry != entries.End(a); ++entry)
        look(*startingWith, *entry);
    return best;
}

TThreader::Link TThreader::RuleFor(uint32_t a, uint32_t b) const
{
    // Each field is looked at only when an earlier rule has not decided.
    const TRFC822Msg* ma = summaries[a]->DisplayedMessage();
    const TRFC822Msg* mb = summaries[b]->DisplayedMessage();
    if (!ma || !mb)
        return Link::None;
    const SubString idA = ma->MessageId();
    const SubString idB = mb->MessageId();
    if (!idA.IsEmpty() && AngleBracketPart(mb->InReplyTo()) == idA)
        return Link::BAnswersA;
    if (!idB.IsEmpty() && AngleBracketPart(ma->InReplyTo()) == idB)
        return Link::AAnswersB;
    const SubString referencesA = ma->References();
    const SubString referencesB = mb->References();
    if (referencesB.IsEmpty() && AnswersBySubject(*mb, *ma) && siblings.Date(b) > siblings.Date(a))
        return Link::BAnswersA;
    if (referencesA.IsEmpty() && AnswersBySubject(*ma, *mb) && siblings.Date(a) > siblings.Date(b))
        return Link::AAnswersB;
    if (!idA.IsEmpty() && EndsWith(referencesB, idA))
        return Link::BAnswersA;
    if (!idB.IsEmpty() && EndsWith(referencesA, idB))
        return Link::AAnswersB;
    if (parent[a] == None && IsAlone(b) && !referencesA.IsEmpty() && !referencesB.IsEmpty() &&
        (Occurs(AngleBracketPart(referencesA), referencesB) ||
         Occurs(AngleBracketPart(referencesB), referencesA)))
        return Link::SameThread;
    return Link::None;
}

void TThreader::Run()
{
    std::vector<uint32_t> candidates;
    for (uint32_t a = 0; a < count; ++a) {
        Candidates(a, candidates);
        size_t k = 0;
        for (uint32_t after = a;;) {
            const uint32_t fixed = k < candidates.size() ? candidates[k] : None;
            const uint32_t b = std::min(fixed, NextSameThread(a, after));
            if (b == None)
                break;
            if (b == fixed)
                ++k;
            switch (RuleFor(a, b)) {
            case Link::BAnswersA:
                MakeReply(b, a);
                break;
            case Link::AAnswersB:
                MakeReply(a, b);
                break;
            case Link::SameThread:
                PutNextTo(b, a);
                break;
            case Link::None:
                break;
            }
            after = b;
        }
    }
}

uint32_t TThreader::FirstYounger(uint32_t position, uint32_t x) const
{
    const TChronoKey key = summaries[x]->ChronoKey();
    for (uint32_t y = siblings.FirstDatedFrom(position, key.date); y != None;) {
        const TChronoKey other = summaries[y]->ChronoKey();
        if (other.date > key.date || CompareChronoKeys(key, other) < 0)
            return y;
        y = next[y] == None ? None : siblings.FirstDatedFrom(next[y], key.date);
    }
    return None;
}

void TThreader::InsertFrom(uint32_t position, uint32_t x)
{
    const uint32_t younger = FirstYounger(position, x);
    if (younger == None) {
        const uint32_t last = siblings.Last(position);
        siblings.InsertAfter(last, x);
        next[last] = x;
        prev[x] = last;
        return;
    }
    siblings.InsertBefore(younger, x);
    prev[x] = prev[younger];
    next[x] = younger;
    if (prev[younger] != None)
        next[prev[younger]] = x;
    prev[younger] = x;
    if (parent[x] != None && firstChild[parent[x]] == younger)
        firstChild[parent[x]] = x;
}

void TThreader::Leave(uint32_t x)
{
    const uint32_t before = prev[x];
    const uint32_t after = next[x];
    if (parent[x] != None && firstChild[parent[x]] == x)
        firstChild[parent[x]] = after;
    if (before == None && after == None)
        return;
    siblings.Remove(x);
    if (before != None)
        next[before] = after;
    if (after != None)
        prev[after] = before;
    prev[x] = next[x] = None;
    if (before != None)
        Refresh(before);
    if (after != None)
        Refresh(after);
}

void TThreader::MakeReply(uint32_t child, uint32_t to)
{
    Leave(child);
    parent[child] = to;
    if (firstChild[to] == None)
        firstChild[to] = child;
    else
        InsertFrom(firstChild[to], child);
    Refresh(child);
}

void TThreader::PutNextTo(uint32_t b, uint32_t a)
{
    InsertFrom(a, b);
    Refresh(b);
    Refresh(a);
}

void TThreader::Refresh(uint32_t x)
{
    const bool alone = IsAlone(x);
    if (listed[x] == alone)
        return;
    listed[x] = alone;
    for (const uint32_t* entry = entries.Begin(x); entry != entries.End(x); ++entry)
        containing->Switch(containing->PlaceOf(*entry, x), alone);
    if (firstEntry[x] != None)
        startingWith->Switch(startingWith->PlaceOf(firstEntry[x], x), alone);
}

void TThreader::Store() const
{
    const auto summary = [this](uint32_t x) { return x == None ? nullptr : summaries[x]; };
    for (uint32_t x = 0; x < count; ++x) {
        TListMsg& s = *summaries[x];
        s.threadParent = summary(parent[x]);
        s.firstChild = summary(firstChild[x]);
        s.prevSibling = summary(prev[x]);
        s.nextSibling = summary(next[x]);
    }
}

void TThreader::OpenRings()
{
    enum : uint8_t
    {
        Unseen,
        OnPath,
        Done
    };
    std::vector<uint8_t> state(count, Unseen);
    std::vector<uint32_t> path;
    for (uint32_t start = 0; start < count; ++start) {
        path.clear();
        uint32_t up = start;
        for (; up != None && state[up] == Unseen; up = parent[up]) {
            state[up] = OnPath;
            path.push_back(up);
        }
        if (up != None && state[up] == OnPath) {
            uint32_t first = up;
            for (uint32_t member = parent[up]; member != up; member = parent[member])
                first = std::min(first, member);
            Leave(first);
            parent[first] = None;
        }
        for (uint32_t x : path)
            state[x] = Done;
    }
}

} // namespace

void LinkThreads(const std::vector<TListMsg*>& summaries)
{
    TThreader threader(summaries);
    threader.Run();
    threader.Store();
}

void ThreadSummaries(TListMsgList& list)
{
    std::vector<TListMsg*> summaries;
    summaries.reserve(list.Count());
    for (TListMsg* summary : list)
        summaries.push_back(summary);
    TThreader threader(summaries);
    threader.Run();
    threader.OpenRings();
    threader.Store();
}
