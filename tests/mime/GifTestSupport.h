#pragma once

#include "mime/gif/DibLayout.h"
#include "mime/gif/GifDecoder.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A small GIF writer for building test files piece by piece, and a reader
// that takes decoded bitmaps apart again. Both are written independently of
// the decoder so that they check it rather than repeat it.
namespace testgif {

inline std::string Uint16(unsigned value)
{
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

// The low three bits of a flags byte for a colour table of that many entries.
inline uint8_t TableBits(unsigned colours)
{
    uint8_t bits = 0;
    while ((2u << bits) < colours)
        ++bits;
    return bits;
}

// Distinct colours for every entry; salt tells tables apart.
inline std::string ColourTable(unsigned colours, unsigned salt = 0)
{
    std::string table;
    for (unsigned i = 0; i < colours; ++i) {
        table += char(i + salt);
        table += char(255 - i);
        table += char(i * 7 + salt);
    }
    return table;
}

// Signature and logical screen descriptor.
inline std::string Screen(unsigned width, unsigned height, uint8_t flags,
                          const std::string& signature = "GIF89a")
{
    return signature + Uint16(width) + Uint16(height) + char(flags) + '\0' + '\0';
}

// Signature, screen and a global colour table of that many entries.
inline std::string Header(unsigned colours, uint8_t extraFlags = 0)
{
    return Screen(10, 10, uint8_t(0x80 | extraFlags | TableBits(colours))) + ColourTable(colours);
}

inline std::string SubBlocks(const std::string& data, size_t blockSize = 255)
{
    std::string out;
    for (size_t at = 0; at < data.size(); at += blockSize) {
        const std::string piece = data.substr(at, blockSize);
        out += char(piece.size()) + piece;
    }
    return out + '\0';
}

inline std::string Extension(uint8_t label, const std::string& data)
{
    return std::string("!") + char(label) + SubBlocks(data);
}

struct LzwOptions
{
    bool leadingClear = true;
    bool endCode = true;
    unsigned clearEvery = 0; // codes between clear codes; 0 for none
};

// LZW codes as a GIF encoder packs them, least significant bit first; the
// decoder widens its codes one code later than the encoder adds the entry.
inline std::string LzwCodes(unsigned minimumCodeSize, const std::vector<uint8_t>& pixels,
                            LzwOptions options = {})
{
    const unsigned clear = 1u << minimumCodeSize;
    std::string out;
    uint32_t pending = 0;
    unsigned pendingBits = 0;
    unsigned width = 0;
    unsigned next = 0;
    std::map<std::pair<unsigned, uint8_t>, unsigned> table;
    auto put = [&](unsigned code) {
        pending |= code << pendingBits;
        pendingBits += width;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            out += char(pending & 0xFF);
    };
    auto reset = [&] {
        table.clear();
        width = minimumCodeSize + 1;
        next = clear + 2;
    };
    auto grow = [&] {
        if (next < 4096)
            ++next;
        if (next > (1u << width) && width < 12)
            ++width;
    };
    reset();
    if (options.leadingClear)
        put(clear);
    unsigned codesSinceClear = 0;
    bool havePrefix = false;
    unsigned prefix = 0;
    for (uint8_t pixel : pixels) {
        if (!havePrefix) {
            prefix = pixel;
            havePrefix = true;
            continue;
        }
        const auto found = table.find({prefix, pixel});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        if (next < 4096)
            table[{prefix, pixel}] = next;
        grow();
        prefix = pixel;
        if (options.clearEvery && ++codesSinceClear == options.clearEvery) {
            put(clear);
            reset();
            codesSinceClear = 0;
        }
    }
    if (havePrefix) {
        put(prefix);
        grow();
    }
    if (options.endCode)
        put(clear + 1);
    if (pendingBits)
        out += char(pending & 0xFF);
    return out;
}

inline std::string ImageData(unsigned minimumCodeSize, const std::vector<uint8_t>& pixels,
                             LzwOptions options = {}, size_t blockSize = 255)
{
    return char(minimumCodeSize) + SubBlocks(LzwCodes(minimumCodeSize, pixels, options), blockSize);
}

// Codes of the given widths packed as in image data, without sub-blocks.
inline std::string PackCodes(const std::vector<std::pair<unsigned, unsigned>>& codes)
{
    std::string out;
    uint32_t pending = 0;
    unsigned pendingBits = 0;
    for (const auto& [code, width] : codes) {
        pending |= code << pendingBits;
        for (pendingBits += width; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            out += char(pending & 0xFF);
    }
    if (pendingBits)
        out += char(pending & 0xFF);
    return out;
}

// The rows of an image in the order an interlaced file carries them.
inline std::vector<uint8_t> InterlaceRows(const std::vector<uint8_t>& pixels, unsigned width,
                                          unsigned height)
{
    std::vector<uint8_t> out;
    const unsigned starts[] = {0, 4, 2, 1};
    const unsigned steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (unsigned y = starts[pass]; y < height; y += steps[pass])
            out.insert(out.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    return out;
}

struct Image
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> pixels; // top row first
    bool interlaced = false;
    unsigned localColours = 0; // 0: no local colour table
    unsigned minimumCodeSize = 8;
    LzwOptions options = {};
    size_t blockSize = 255;
};

// Image descriptor, local colour table and image data.
inline std::string ImageBlock(const Image& image)
{
    uint8_t flags = image.interlaced ? 0x40 : 0;
    if (image.localColours)
        flags |= uint8_t(0x80 | TableBits(image.localColours));
    std::string block =
        "," + Uint16(3) + Uint16(5) + Uint16(image.width) + Uint16(image.height) + char(flags);
    if (image.localColours)
        block += ColourTable(image.localColours, 100);
    const std::vector<uint8_t> pixels =
        image.interlaced ? InterlaceRows(image.pixels, image.width, image.height) : image.pixels;
    return block + ImageData(image.minimumCodeSize, pixels, image.options, image.blockSize);
}

// Pixel values that differ from row to row and along each row.
inline std::vector<uint8_t> Pattern(unsigned width, unsigned height, unsigned colours)
{
    std::vector<uint8_t> pixels;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            pixels.push_back(uint8_t((x * 3 + y * 5 + x * y) % colours));
    return pixels;
}

// Every pixel of row y is y + 1: rows that are all different and never 0.
inline std::vector<uint8_t> NumberedRows(unsigned width, unsigned height)
{
    std::vector<uint8_t> pixels;
    for (unsigned y = 0; y < height; ++y)
        pixels.insert(pixels.end(), width, uint8_t(y + 1));
    return pixels;
}

// A decoded bitmap taken apart.
struct Picture
{
    bool decoded = false;
    TDibFormat format;
    std::string bytes;

    uint32_t Field32(size_t offset) const
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | uint8_t(bytes[offset + i]);
        return value;
    }
    uint16_t Field16(size_t offset) const
    {
        return uint16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
    }
    // The stored row of image row y (0 = top), padding included.
    std::string StoredRow(unsigned y) const
    {
        const size_t offset =
            format.PixelOffset() + size_t(format.height - 1 - y) * format.bytesPerRow;
        return bytes.substr(offset, format.bytesPerRow);
    }
    uint8_t Pixel(unsigned x, unsigned y) const
    {
        const std::string row = StoredRow(y);
        switch (format.bitsPerPixel) {
        case 8:
            return uint8_t(row[x]);
        case 4:
            return uint8_t(row[x / 2]) >> (x % 2 ? 0 : 4) & 0x0F;
        default:
            return uint8_t(row[x / 8]) >> (7 - x % 8) & 1;
        }
    }
    std::vector<uint8_t> Pixels() const
    {
        std::vector<uint8_t> pixels;
        for (unsigned y = 0; y < format.height; ++y)
            for (unsigned x = 0; x < format.width; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
};

inline Picture Decode(const std::string& file)
{
    std::istringstream in(file);
    TMemoryBlock dib = DecodeGif(in);
    Picture picture;
    if (!dib.HasBlock())
        return picture;
    dib.LockBlock();
    picture.decoded = ReadDibFormat(dib, picture.format);
    picture.bytes.assign(dib.Base(), dib.Size());
    return picture;
}

} // namespace testgif
