#pragma once

#include <cstdint>

// The 20-byte unsigned accumulator of the spool-name mapping, most significant byte first.
class TBigNumber
{
public:
    static constexpr unsigned Size = 20;

    explicit TBigNumber(uint16_t value = 0);

    bool MostSignificantByteIsZero() const { return bytes[0] == 0; }
    bool IsZero() const;
    // this = this * factor + addend; what overflows the 20 bytes is lost.
    void MultiplyAdd(uint16_t factor, uint16_t addend);
    // this = this / divisor; returns the remainder.
    uint16_t Divide(uint16_t divisor);

private:
    uint8_t bytes[Size] = {};
};
