/*
 * Tests ParseCharsetFonts, which splits a value at ';' into a proportional and a fixed TFontSpec.
 * In the cases, a digit gives the weight in hundreds. A second digit sets italic with 1 and
 * may-be-doubled with 2, and the face follows. A blank side is absent.
 */
#include "mime/CharsetFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "weight italic doubled face", or "-" when absent.
std::string Describe(const TFontSpec& spec)
{
    // Describe prints an absent spec as "-".
    if (!spec.present)
        return "-";
    return std::to_string(spec.weight) + (spec.italic ? " i" : " -") +
           (spec.mayBeDoubled ? " d " : " - ") + std::string(spec.face.Text(), spec.face.Length());
}

} // namespace

TEST(ParseCharsetFonts, SplitsTheTwoSpecifications)
{
    const struct
    {
        const char* value;
        const char* proportional;
        const char* fixed;
    } cases[] = {
        {"40Arial;70Courier New", "400 - - Arial", "700 - - Courier New"},
        {"41Times;43Lucida Console", "400 i - Times", "400 i d Lucida Console"},
        {"42DejaVu Sans", "400 - d DejaVu Sans", "-"},
        {";40Courier", "-", "400 - - Courier"},
        {"40Arial;", "400 - - Arial", "-"},
        {"", "-", "-"},
        {" ; ", "-", "-"},
        {"4", "400 - - ", "-"},
        {"xyFace", "0 - - Face", "-"},
    };
    // "xyFace" shows that non-digits give weight 0 and are skipped before the face.
    for (const auto& c : cases) {
        const TCharsetFonts fonts = ParseCharsetFonts(c.value);
        EXPECT_EQ(Describe(fonts.proportional), c.proportional) << c.value;
        EXPECT_EQ(Describe(fonts.fixed), c.fixed) << c.value;
    }
}
