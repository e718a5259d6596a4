#include "mime/gif/GifLzwDecoder.h"

TGifLzwDecoder::TGifLzwDecoder(std::istream& in, uint32_t lineWidth, TGifLineSink& sink)
    : in(in), sink(sink), line(lineWidth)
{
}

void TGifLzwDecoder::Decode()
{
    const int size = in.get();
    if (size < 2 || size > 9 || line.empty())
        return;
    minimumCodeSize = unsigned(size);
    clearCode = 1u << minimumCodeSize;
    endCode = clearCode + 1;
    ResetTable();

    // Before the first code and after every clear code there is no previous
    // string, so the first code adds no entry.
    bool fresh = true;
    unsigned previous = 0;
    unsigned code;
    while (ReadCode(code) && code != endCode) {
        if (code == clearCode) {
            ResetTable();
            fresh = true;
            continue;
        }
        if (fresh) {
            if (code >= freeCode)
                code = 0;
            PutPixel(uint8_t(code));
            previous = code;
            fresh = false;
            continue;
        }
        if (code > freeCode)
            code = freeCode;
        if (code == freeCode) {
            // The code being defined: the previous string plus its own first
            // character.
            const uint8_t root = OutputString(previous);
            PutPixel(root);
            AddEntry(root, previous);
        } else {
            AddEntry(OutputString(code), previous);
        }
        previous = code;
    }
}

bool TGifLzwDecoder::RefillBlock()
{
    if (dataEnded)
        return false;
    const int length = in.get();
    if (length <= 0) {
        dataEnded = true;
        return false;
    }
    in.read(reinterpret_cast<char*>(block), length);
    blockLength = unsigned(in.gcount());
    blockAt = 0;
    dataEnded = blockLength == 0;
    return !dataEnded;
}

bool TGifLzwDecoder::ReadCode(unsigned& code)
{
    while (bitCount < codeWidth) {
        if (blockAt == blockLength && !RefillBlock())
            return false;
        bits |= uint32_t(block[blockAt++]) << bitCount;
        bitCount += 8;
    }
    code = bits & ((1u << codeWidth) - 1);
    bits >>= codeWidth;
    bitCount -= codeWidth;
    return true;
}

void TGifLzwDecoder::ResetTable()
{
    freeCode = clearCode + 2;
    codeWidth = minimumCodeSize + 1;
    codeLimit = 1u << codeWidth;
}

uint8_t TGifLzwDecoder::OutputString(unsigned code)
{
    // Every entry's prefix is an older code, so the chain ends at a root
    // within the table's size; the bound only guards the stack.
    unsigned depth = 0;
    while (code > endCode && depth < MaxCodes) {
        stack[depth++] = suffix[code];
        code = prefix[code];
    }
    const uint8_t root = uint8_t(code);
    PutPixel(root);
    while (depth > 0)
        PutPixel(stack[--depth]);
    return root;
}

void TGifLzwDecoder::AddEntry(uint8_t root, unsigned previous)
{
    if (freeCode < codeLimit) {
        suffix[freeCode] = root;
        prefix[freeCode] = uint16_t(previous);
        ++freeCode;
    }
    // At the widest code the table simply stops growing.
    if (freeCode >= codeLimit && codeWidth < MaxCodeWidth) {
        codeLimit *= 2;
        ++codeWidth;
    }
}

void TGifLzwDecoder::PutPixel(uint8_t pixel)
{
    line[lineFill++] = pixel;
    if (lineFill == line.size()) {
        sink.PutLine(line.data());
        lineFill = 0;
    }
}
