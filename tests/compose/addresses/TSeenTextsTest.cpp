#include "compose/addresses/TSeenTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts short enough to sit in their slots and longer ones, past several
// enlargements of the table: each is new once and known from then on.
TEST(SeenTextsTest, KnowsEveryTextTakenIn)
{
    auto text = [](int n) {
        return "Sender " + std::to_string(n) + std::string(size_t(n % 70), 'x') + " <s@x>";
    };
    TSeenTexts seen;
    for (int n = 0; n < 5000; ++n)
        ASSERT_TRUE(seen.Insert(text(n))) << n;
    for (int n = 0; n < 5000; ++n)
        ASSERT_FALSE(seen.Insert(text(n))) << n;
    EXPECT_TRUE(seen.Insert(text(0) + " "));
    EXPECT_TRUE(seen.Insert(""));
    EXPECT_FALSE(seen.Insert(""));
}

} // namespace
