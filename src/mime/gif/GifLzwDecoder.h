#pragma once

#include <cstdint>
#include <istream>
#include <vector>

// Receives the lines of a decoded image in the order they arrive.
class TGifLineSink
{
public:
    virtual ~TGifLineSink() = default;
    virtual void PutLine(const uint8_t* pixels) = 0;
};

// Expands the LZW-compressed image data of a GIF file: the minimum code size
// byte followed by data sub-blocks. Pixels are collected into lines of the
// image width and each full line goes to the sink; a partial last line is
// dropped. Damaged data ends the image quietly: decoding stops at the first
// code that cannot be read, and codes not yet defined are read as the next
// one to be defined, so the table never refers forward.
class TGifLzwDecoder
{
public:
    TGifLzwDecoder(std::istream& in, uint32_t lineWidth, TGifLineSink& sink);

    void Decode();

private:
    static constexpr unsigned MaxCodes = 4096;
    static constexpr unsigned MaxCodeWidth = 12;

    // The next code of the current width, least significant bit first;
    // false once the data has ended or cannot be read.
    bool ReadCode(unsigned& code);
    bool RefillBlock();
    void ResetTable();
    // Outputs the string of a code; gives its first character.
    uint8_t OutputString(unsigned code);
    void AddEntry(uint8_t root, unsigned previous);
    void PutPixel(uint8_t pixel);

    std::istream& in;
    TGifLineSink& sink;

    unsigned minimumCodeSize = 0;
    unsigned clearCode = 0;
    unsigned endCode = 0;
    unsigned freeCode = 0;
    unsigned codeWidth = 0;
    unsigned codeLimit = 0;

    uint8_t suffix[MaxCodes] = {};
    uint16_t prefix[MaxCodes] = {};
    uint8_t stack[MaxCodes] = {};

    uint8_t block[255] = {};
    unsigned blockLength = 0;
    unsigned blockAt = 0;
    uint32_t bits = 0;
    unsigned bitCount = 0;
    bool dataEnded = false;

    std::vector<uint8_t> line;
    size_t lineFill = 0;
};
