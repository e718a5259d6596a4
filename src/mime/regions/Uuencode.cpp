#include "mime/regions/Uuencode.h"

#include <ostream>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned SixBits(char c)
{
    return unsigned(static_cast<unsigned char>(c) - 32) & 63;
}

// Decodes one line of data into bytes; returns their number, 0 for the line
// that ends the data.
unsigned DecodeLine(const SubString& line, unsigned char* bytes)
{
    if (line.IsEmpty())
        return 0;
    const unsigned count = SixBits(line[0]);
    // Characters missing at the end of a short line count as zero bits.
    const auto at = [&](unsigned i) { return i < line.Length() ? SixBits(line[i]) : 0u; };
    for (unsigned n = 0, i = 1; n < count; n += 3, i += 4) {
        const unsigned group = at(i) << 18 | at(i + 1) << 12 | at(i + 2) << 6 | at(i + 3);
        bytes[n] = static_cast<unsigned char>(group >> 16);
        if (n + 1 < count)
            bytes[n + 1] = static_cast<unsigned char>(group >> 8);
        if (n + 2 < count)
            bytes[n + 2] = static_cast<unsigned char>(group);
    }
    return count;
}

} // namespace

bool IsUuencodeBegin(const SubString& line, String& name)
{
    if (line.Length() <= 11 || !line.Left(6).StartsWith("begin ") || !IsDigit(line[6]) ||
        !IsDigit(line[7]) || !IsDigit(line[8]) || line[9] != ' ')
        return false;
    name = line.Mid(10).TrimRight();
    return !name.IsEmpty();
}

bool IsUuencodeEnd(const SubString& line)
{
    return line.StartsWith("end");
}

void DecodeUuencoded(std::istream& in, std::ostream& out)
{
    String line;
    while (ReadLine(in, line) && line.TrimRight().IsEmpty()) {
    }
    // That was the begin line.
    unsigned char bytes[64];
    while (ReadLine(in, line)) {
        if (IsUuencodeEnd(line))
            break;
        const unsigned count = DecodeLine(line, bytes);
        if (count == 0)
            break;
        out.write(reinterpret_cast<const char*>(bytes), count);
    }
}
