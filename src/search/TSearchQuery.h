#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where a search term looks, as bits that combine: the sender (From), the
// recipients (To and CC), the subject, the message text (bodies, texts of
// attachments, their file names, embedded messages), or any of these.
namespace SearchField {
constexpr unsigned Sender = 1;
constexpr unsigned Recipients = 2;
constexpr unsigned Subject = 4;
constexpr unsigned Text = 8;
constexpr unsigned Headers = Sender | Recipients | Subject;
constexpr unsigned Any = Headers | Text;
} // namespace SearchField

// The texts of one message that the search compares, each in folded form
// (CaseFolding.h), filled as far as the terms need them.
struct TSearchTexts
{
    std::string sender;
    std::string recipients;
    std::string subject;
    std::string text;
};

// What the user looks for: terms that must all be found, each a text and
// the fields it may be found in; letter case and runs of white space do not count.
class TSearchQuery
{
public:
    struct TTerm
    {
        unsigned fields;
        std::string folded;
    };

    // Adds a term; false, adding nothing, when the text is only white space
    // or no field is given.
    bool Add(unsigned fields, std::string_view text);
    bool IsEmpty() const { return terms.empty(); }
    // The fields some term looks at.
    unsigned Fields() const;
    // Whether the header texts may still match: false when a term that looks
    // at header fields only is found in none of them.
    bool HeadersMayMatch(const TSearchTexts& texts) const;
    // Whether the message text must be read to decide: some term that looks
    // at the text is not found in the header texts.
    bool TextNeeded(const TSearchTexts& texts) const;
    // The words (folded) that the message text must all contain for the
    // terms TextNeeded reads it for to be found in it.
    std::vector<std::string> WordsTextNeeds(const TSearchTexts& texts) const;
    // Whether every term is found, the message text included.
    bool Matches(const TSearchTexts& texts) const;
    const std::vector<TTerm>& Terms() const { return terms; }

private:
    std::vector<TTerm> terms;
};
