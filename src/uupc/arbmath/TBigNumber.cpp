/*
 * Fixed 20-byte unsigned arithmetic done byte by byte, as on paper: MultiplyAdd walks from the
 * least significant end carrying upward, and Divide walks from the most significant end carrying
 * the remainder down.
 */
#include "uupc/arbmath/TBigNumber.h"

TBigNumber::TBigNumber(uint16_t value)
{
    bytes[Size - 1] = static_cast<uint8_t>(value & 0xFF);
    bytes[Size - 2] = static_cast<uint8_t>(value >> 8);
}

bool TBigNumber::IsZero() const
{
    for (uint8_t b : bytes) {
        if (b != 0)
            return false;
    }
    return true;
}

void TBigNumber::MultiplyAdd(uint16_t factor, uint16_t addend)
{
    uint32_t carry = addend;
    for (unsigned i = Size; i-- > 0;) {
        // At most 255 * 65535 plus a 16-bit carry, which fits in 32 bits; the carry left after the
        // top byte is dropped.
        const uint32_t value = uint32_t{bytes[i]} * factor + carry;
        bytes[i] = static_cast<uint8_t>(value & 0xFF);
        carry = value >> 8;
    }
}

uint16_t TBigNumber::Divide(uint16_t divisor)
{
    uint32_t remainder = 0;
    for (uint8_t& b : bytes) {
        const uint32_t value = (remainder << 8) | b;
        b = static_cast<uint8_t>(value / divisor);
        remainder = value % divisor;
    }
    return static_cast<uint16_t>(remainder);
}
