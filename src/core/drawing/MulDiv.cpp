/*
 * Scales an int by a ratio in 64 bits, so the intermediate product cannot overflow.
 */
#include "core/drawing/MulDiv.h"

#include <climits>
#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = int64_t{number} * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    // A negative denominator is folded into the product first; e.g. 7 * 1 / -2 gives product -7,
    // divisor 2, so (-7 - 1) / 2 = -4.
    const int64_t quotient = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return static_cast<int>(quotient);
}
