/*
 * Decides whether one message matches a query whose terms must all be found, each as a folded
 * substring of a field the term names. Add folds each term once, so every later test is a plain
 * substring search. HeadersMayMatch, TextNeeded and WordsTextNeeds work from the header texts
 * alone, letting a caller rule a message out or learn what its text must hold before reading it.
 * Matches gives the final answer once the text is filled in. Every test goes through InHeaders,
 * which tries sender, recipients and subject in that order.
 */
#include "search/TSearchQuery.h"

#include "search/CaseFolding.h"

#include <algorithm>

namespace {

bool FoundIn(unsigned fields, unsigned field, const std::string& text, const std::string& folded)
{
    // The field bit is tested first, so a term is searched for only in fields it names. The text
    // must already be folded like the term for the search to find it.
    return (fields & field) && text.find(folded) != std::string::npos;
}

bool InHeaders(const TSearchTexts& texts, const TSearchQuery::TTerm& term)
{
    // A term found in any one header field it names counts as found. A term that names only Text
    // always gives false here.
    return FoundIn(term.fields, SearchField::Sender, texts.sender, term.folded) ||
           FoundIn(term.fields, SearchField::Recipients, texts.recipients, term.folded) ||
           FoundIn(term.fields, SearchField::Subject, texts.subject, term.folded);
}

} // namespace

bool TSearchQuery::Add(unsigned fields, std::string_view text)
{
    std::string folded = FoldedText(text);
    // Bits outside Any are dropped, so a fields value of 16 alone adds nothing and returns false.
    fields &= SearchField::Any;
    // An empty folded text would be found in every field, since finding an empty string always
    // succeeds.
    if (folded.empty() || fields == 0)
        return false;
    terms.push_back({fields, std::move(folded)});
    return true;
}

unsigned TSearchQuery::Fields() const
{
    unsigned fields = 0;
    for (const TTerm& term : terms)
        fields |= term.fields;
    return fields;
}

bool TSearchQuery::HeadersMayMatch(const TSearchTexts& texts) const
{
    return std::all_of(terms.begin(), terms.end(), [&texts](const TTerm& term) {
        // A term that may be found in the text cannot be ruled out by the headers, so it passes
        // here. A term limited to headers must be found in one of them. An empty query passes.
        return (term.fields & SearchField::Text) || InHeaders(texts, term);
    });
}

bool TSearchQuery::TextNeeded(const TSearchTexts& texts) const
{
    return std::any_of(terms.begin(), terms.end(), [&texts](const TTerm& term) {
        // A term already found in a header field it names needs no text, even when it also names
        // Text.
        return (term.fields & SearchField::Text) && !InHeaders(texts, term);
    });
}

std::vector<std::string> TSearchQuery::WordsTextNeeds(const TSearchTexts& texts) const
{
    std::vector<std::string> words;
    for (const TTerm& term : terms) {
        // These are the same terms that TextNeeded counts.
        if (!(term.fields & SearchField::Text) || InHeaders(texts, term))
            continue;
        // Splits at single spaces. For "red fox": find gives 3, "red" is pushed and from becomes
        // 4; find gives npos, min turns that into 7, "fox" is pushed and from becomes 8, which
        // ends the loop.
        for (size_t from = 0; from < term.folded.size();) {
            const size_t space = std::min(term.folded.find(' ', from), term.folded.size());
            words.push_back(term.folded.substr(from, space - from));
            from = space + 1;
        }
    }
    return words;
}

bool TSearchQuery::Matches(const TSearchTexts& texts) const
{
    // An empty query matches every message.
    return std::all_of(terms.begin(), terms.end(), [&texts](const TTerm& term) {
        return InHeaders(texts, term) ||
               FoundIn(term.fields, SearchField::Text, texts.text, term.folded);
    });
}
