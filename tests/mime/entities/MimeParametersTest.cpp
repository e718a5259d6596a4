#include "mime/entities/MimeParameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The parameters as "name=value" pieces separated by "|".
std::string Read(const std::string& list)
{
    std::string text;
    for (const TMimeParameter& parameter :
         ReadParameters(SubString(list.data(), unsigned(list.size())))) {
        if (!text.empty())
            text += "|";
        text += std::string(parameter.name.CStr(), parameter.name.Length()) + "=" +
                std::string(parameter.value.CStr(), parameter.value.Length());
    }
    return text;
}

} // namespace

TEST(ReadParameters, JoinsAndDecodesSectionedAndEncodedParameters)
{
    const struct
    {
        std::string list;
        std::string parameters;
    } cases[] = {
        // Plain parameters stay as written.
        {" charset=\"utf-8\"; format=flowed", "charset=\"utf-8\"|format=flowed"},
        {"id=\"a b\";;number=2", "id=\"a b\"|number=2"},
        // A quoted ";" does not end the value; an unclosed quote protects nothing.
        {"filename=\"a;b.pdf\"; size=3", "filename=\"a;b.pdf\"|size=3"},
        {"filename=\"a;b.pdf", "filename=\"a|b.pdf="},
        // A charset and language; the text percent-encoded and converted to UTF-8.
        {"filename*=UTF-8''%C3%BCber%20plan.pdf", "filename=\xC3\xBC"
                                                  "ber plan.pdf"},
        {"filename*=iso-8859-1'de'%FCber.txt", "filename=\xC3\xBC"
                                               "ber.txt"},
        {"title*=us-ascii'en-us'This%20is%20%2A%2A%2Afun%2A%2A%2A", "title=This is ***fun***"},
        // Sections in any order, plain and encoded ones mixed, quotes removed.
        {"name*1*=%20plan.pdf; name*0*=UTF-8''%C3%BCber; x=1", "name=\xC3\xBC"
                                                               "ber plan.pdf|x=1"},
        {"URL*0=\"ftp://\"; URL*1=\"cs.utk.edu/pub/moore/bulk-mailer/bulk-mailer.tar\"",
         "URL=ftp://cs.utk.edu/pub/moore/bulk-mailer/bulk-mailer.tar"},
        // The sectioned form replaces the plain one, wherever it stands.
        {"filename=\"old.pdf\"; filename*=UTF-8''new.pdf", "filename=new.pdf"},
        {"filename*=UTF-8''new.pdf; filename=\"old.pdf\"", "filename=new.pdf"},
        // Broken encodings are kept as they stand.
        {"name*=UTF-8''100%; b*=%41", "name=100%|b=A"},
        {"boundary*0=\"=_a\"; boundary*1=\"b\"", "boundary==_ab"},
        // Decoded control characters become blanks.
        {"filename*=UTF-8''a%0D%0AX-Evil:%20b%1B%C2%9B.txt", "filename=a  X-Evil: b  .txt"},
        {"filename*=utf-16be''%00a%00%85%00b", "filename=a b"},
        // Names that only look sectioned are plain.
        {"a*b=1; *=2; c*1234=3", "a*b=1|*=2|c*1234=3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.list), c.parameters) << c.list;
}
