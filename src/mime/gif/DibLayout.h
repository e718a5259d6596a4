#pragma once

#include "core/memory/TMemoryBlock.h"

#include <cstddef>
#include <cstdint>

// Decoded pictures travel as a device-independent bitmap in one memory block:
// a 40-byte header, one blue-green-red-0 palette entry per colour, then the
// pixel rows bottom-up, each padded to a multiple of 4 bytes. Multi-byte
// fields are little-endian.
constexpr size_t DibHeaderSize = 40;

// The size a picture claims comes from strangers: 65535 x 65535 pixels would
// ask for 4 GB that the few bytes behind the claim could never fill. Larger
// bitmaps are refused as if there were no memory for them.
constexpr uint64_t MaxDibBytes = uint64_t(256) << 20;

// What a bitmap's header says about its pixels.
struct TDibFormat
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerPixel = 0; // 1, 4 or 8
    uint32_t colours = 0;      // palette entries: 2, 16 or 256
    uint32_t bytesPerRow = 0;

    size_t PixelOffset() const { return DibHeaderSize + 4 * size_t(colours); }
    uint64_t ImageSize() const { return uint64_t(bytesPerRow) * height; }
    uint64_t BlockSize() const { return PixelOffset() + ImageSize(); }
};

// The format for a picture whose colour table has tableColours entries (2 to
// 256): two colours take 1 bit per pixel, up to sixteen 4 bits, more 8 bits.
TDibFormat DibFormatFor(uint16_t width, uint16_t height, unsigned tableColours);

// A zero-filled, unlocked block with the header and the palette written; rgb
// holds 256 red-green-blue triplets. No block when the bitmap would be larger
// than MaxDibBytes or there is no memory.
TMemoryBlock NewDib(const TDibFormat& format, const uint8_t* rgb);

// Reads the format back from a locked block; false when the block holds no
// bitmap of this kind or is too short for its pixels.
bool ReadDibFormat(const TMemoryBlock& dib, TDibFormat& format);

// Stores pixel rows into the pixel area of a locked bitmap.
class TDibRowWriter
{
public:
    TDibRowWriter(char* dib, const TDibFormat& format);

    // Stores one row of width pixels at image row y (0 = top; rows at or past
    // the height are ignored), each pixel reduced modulo the colour count.
    void StoreRow(uint32_t y, const uint8_t* pixels);

private:
    uint8_t* pixelArea;
    TDibFormat format;
};
