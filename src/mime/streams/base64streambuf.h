#pragma once

#include "mime/codecs/Base64.h"
#include "mime/streams/substreambuf.h"

#include <memory>

// The decoded bytes of a base64 body, read through the stream of its
// encoded text (which this buffer owns). Decodes in portions of 384 bytes,
// so that a large attachment is never held whole. The length is an estimate,
// at first the encoded length x 3 / 4, lowered by each seek to what the text
// left can still give. Reading ends where the text ends, or where padding
// ends a portion and the next one yields nothing.
class base64streambuf : public substreambuf
{
public:
    explicit base64streambuf(std::unique_ptr<substreambuf> encoded);
    ~base64streambuf() override;

    Position GetRemaining() override;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    static constexpr unsigned OutputSize = 384;
    static constexpr unsigned InputSize = 512;

    Position CurrentPosition() const { return decodedBefore + (gptr() - eback()); }
    // Decodes the next portion into the output buffer; returns its size.
    unsigned Refill();
    void Rewind();
    void LowerLengthEstimate();

    std::unique_ptr<substreambuf> encoded;
    TBase64Decoder decoder;
    char output[OutputSize];
    char input[InputSize];
    unsigned inputUsed = 0;
    unsigned inputCount = 0;
    Position decodedBefore = 0; // decoded bytes before the get area
    bool ended = false;
};
