/*
 * Encodes base64 as groups of four characters, written in 72-character lines ended by LF. Decoding
 * runs through a bit accumulator that skips characters outside the alphabet and stops at "=".
 * DecodeBase64 decodes in place with one decoder shared across calls, so reset must be passed at
 * the start of each new body.
 */
#include "mime/codecs/Base64.h"

#include <istream>
#include <ostream>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A multiple of 4, so every line holds whole groups: 18 of them.
constexpr unsigned LineLength = 72;
// Lies outside 0..63, so the decode table can mark "=" and ignorable characters apart from data
// values.
constexpr unsigned char Padding = 64;
constexpr unsigned char Ignored = 255;

struct TDecodeTable
{
    unsigned char value[128];

    constexpr TDecodeTable() : value()
    {
        for (unsigned char& v : value)
            v = Ignored;
        for (unsigned i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(Alphabet[i])] = static_cast<unsigned char>(i);
        value[static_cast<unsigned char>('=')] = Padding;
    }
};

constexpr TDecodeTable DecodeTable;

unsigned char ValueOf(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 128 and above read as Ignored, as does every ASCII character outside the alphabet,
    // such as CR, LF and space.
    return u < 128 ? DecodeTable.value[u] : Ignored;
}

// Collects encoded groups into lines and writes each full line with LF.
class TLineWriter
{
public:
    explicit TLineWriter(std::ostream& out) : out(out) {}

    void Add(const unsigned char* bytes, unsigned count)
    {
        EncodeBase64Group(bytes, count, line + used);
        used += 4;
        if (used >= LineLength)
            Flush();
    }
    void Finish()
    {
        Flush();
        // One more LF follows the last line, so the output ends in an empty line; empty input
        // gives a single LF.
        out.put('\n');
    }

private:
    void Flush()
    {
        if (used == 0)
            return;
        line[used++] = '\n';
        out.write(line, used);
        used = 0;
    }

    std::ostream& out;
    char line[LineLength + 1];
    unsigned used = 0;
};

TBase64Decoder sharedDecoder;

} // namespace

void EncodeBase64Group(const unsigned char* bytes, unsigned count, char out[4])
{
    const unsigned b0 = bytes[0];
    const unsigned b1 = count > 1 ? bytes[1] : 0;
    const unsigned b2 = count > 2 ? bytes[2] : 0;
    // Three bytes make four 6-bit values: "Man" (4D 61 6E) becomes "TWFu".
    out[0] = Alphabet[b0 >> 2];
    out[1] = Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
    // With one byte the last two characters are "=", with two bytes only the last one.
    out[2] = count > 1 ? Alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
    out[3] = count > 2 ? Alphabet[b2 & 0x3F] : '=';
}

void EncodeBase64(const char* bytes, size_t count, std::ostream& out)
{
    TLineWriter writer(out);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; i += 3)
        writer.Add(data + i, static_cast<unsigned>(count - i < 3 ? count - i : 3));
    writer.Finish();
}

void EncodeBase64(std::istream& in, std::ostream& out)
{
    TLineWriter writer(out);
    unsigned char group[3];
    unsigned filled = 0;
    std::streambuf* source = in.rdbuf();
    // Bytes come straight from the stream buffer, so no formatting or whitespace skipping applies;
    // a stream without a buffer encodes nothing.
    for (int c = source ? source->sbumpc() : EOF; c != EOF; c = source->sbumpc()) {
        group[filled++] = static_cast<unsigned char>(c);
        if (filled == 3) {
            writer.Add(group, 3);
            filled = 0;
        }
    }
    if (filled > 0)
        writer.Add(group, filled);
    writer.Finish();
}

String EncodeBase64(const SubString& text)
{
    // Whole groups only; a text too long for one String loses its end
    // (logged by String), never half a group.
    constexpr unsigned MaxGroups = String::MaxLength / 4;
    // Rounds up to whole groups: a 5-byte text gives 2 groups and 8 characters, ending in "="
    // because the second group has only 2 bytes.
    const unsigned groups = (text.Length() + 2) / 3;
    String result(groups * 4, '=');
    const auto* data = reinterpret_cast<const unsigned char*>(text.Text());
    for (unsigned g = 0; g < groups && g < MaxGroups; ++g) {
        const unsigned i = g * 3;
        EncodeBase64Group(data + i, text.Length() - i < 3 ? text.Length() - i : 3,
                          result.At(g * 4));
    }
    if (groups > MaxGroups)
        result.Truncate(MaxGroups * 4);
    return result;
}

void TBase64Decoder::Reset()
{
    accumulator = 0;
    pendingBits = 0;
}

size_t TBase64Decoder::Decode(const char* input, size_t count, char* output, size_t room,
                              size_t& consumed)
{
    size_t written = 0;
    consumed = 0;
    // Stops once the output room is full, and consumed shows how far input was read. accumulator
    // and pendingBits carry a partial byte over into the next call.
    while (consumed < count && written < room) {
        const unsigned char value = ValueOf(input[consumed++]);
        if (value == Ignored)
            continue;
        // "=" ends the data and drops any leftover bits; consumed is left just past it.
        if (value == Padding) {
            Reset();
            break;
        }
        accumulator = static_cast<uint16_t>((accumulator << 6) | value);
        pendingBits = static_cast<uint16_t>(pendingBits + 6);
        // Example "TW": T gives 19 with 6 bits, and W makes 1238 with 12 bits. So 1238 >> 4 = 77
        // ("M") is written, and 6 stays behind with 4 bits.
        if (pendingBits >= 8) {
            pendingBits = static_cast<uint16_t>(pendingBits - 8);
            output[written++] = static_cast<char>(accumulator >> pendingBits);
            accumulator = static_cast<uint16_t>(accumulator & ((1u << pendingBits) - 1));
        }
    }
    return written;
}

size_t DecodeBase64(char* buffer, size_t count, bool reset)
{
    if (reset)
        sharedDecoder.Reset();
    size_t consumed = 0;
    // Decodes in place: each output byte is written only after at least two input characters were
    // read, so written stays behind consumed.
    return sharedDecoder.Decode(buffer, count, buffer, count, consumed);
}
