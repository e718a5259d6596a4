#include "core/drawing/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TMulDivCase
{
    int number, numerator, denominator, expected;
};

// Rounds to the nearest with halves away from zero and answers -1 where the
// Windows function does; the anchoring and dialog units depend on both.
TEST(MulDivTest, RoundsAndReportsFailure)
{
    const TMulDivCase cases[] = {
        {284, 8, 4, 568},
        {93, 7, 4, 163},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {5, 1, -2, -3},
        {-5, -1, -2, -3},
        {4, 1, 3, 1},
        {-4, 1, 3, -1},
        {0, 1000, 313, 0},
        {313, 500, 1000, 157},
        {INT_MAX, 2, 2, INT_MAX},
        {INT_MAX, INT_MAX, 1, -1},
        {7, 3, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

} // namespace
