/*
 * Decodes base64 text lazily. underflow asks Refill for the next portion, which pulls encoded
 * bytes into the input buffer and feeds them to the decoder until the output is full, the text
 * ends or padding closes a group. The decoded position is decodedBefore plus the get pointer's
 * offset. A backward seek rewinds the encoded stream and the decoder and decodes forward again,
 * and every real seek lowers the length estimate.
 */
#include "mime/streams/base64streambuf.h"

#include <algorithm>

base64streambuf::base64streambuf(std::unique_ptr<substreambuf> encodedText)
    : substreambuf(nullptr, 0, encodedText ? encodedText->GetLength() * 3 / 4 : 0),
      encoded(std::move(encodedText))
{
    // An empty get area makes the first read call underflow.
    setg(output, output, output);
}

base64streambuf::~base64streambuf() = default;

substreambuf::Position base64streambuf::GetRemaining()
{
    return std::max<Position>(end - CurrentPosition(), 0);
}

unsigned base64streambuf::Refill()
{
    unsigned produced = 0;
    while (encoded && produced < OutputSize) {
        // Input left over from the last sgetn is used first; up to 512 more encoded bytes are read
        // only once it is all consumed.
        if (inputUsed == inputCount) {
            inputUsed = 0;
            inputCount = static_cast<unsigned>(
                std::max<std::streamsize>(encoded->sgetn(input, InputSize), 0));
            if (inputCount == 0)
                break;
        }
        size_t consumed = 0;
        produced += static_cast<unsigned>(decoder.Decode(input + inputUsed, inputCount - inputUsed,
                                                         output + produced, OutputSize - produced,
                                                         consumed));
        inputUsed += static_cast<unsigned>(consumed);
        // Padding ends the portion; what follows it is the next one's.
        if (consumed > 0 && input[inputUsed - 1] == '=')
            break;
    }
    return produced;
}

base64streambuf::int_type base64streambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // The area about to be dropped is added to decodedBefore, so positions keep counting across
    // portions.
    decodedBefore += egptr() - eback();
    setg(output, output, output);
    // ended stays set until Rewind, so a finished stream is not read again.
    if (ended)
        return traits_type::eof();
    const unsigned produced = Refill();
    if (produced == 0) {
        ended = true;
        return traits_type::eof();
    }
    setg(output, output, output + produced);
    return traits_type::to_int_type(*gptr());
}

void base64streambuf::Rewind()
{
    if (encoded)
        encoded->pubseekpos(0, std::ios_base::in);
    decoder.Reset();
    inputUsed = inputCount = 0;
    decodedBefore = 0;
    ended = false;
    setg(output, output, output);
}

void base64streambuf::LowerLengthEstimate()
{
    if (!encoded)
        return;
    // Encoded bytes already in the input buffer but not yet decoded are added back to what the
    // encoded stream has left.
    const Position encodedLeft = encoded->GetLength() -
                                 encoded->pubseekoff(0, std::ios_base::cur, std::ios_base::in) +
                                 (inputCount - inputUsed);
    // The bits of a group begun count, so that the estimate never falls short.
    const Position estimate =
        decodedBefore + (egptr() - eback()) + (decoder.PendingBits() + encodedLeft * 6) / 8;
    // The length can only go down, and never below the current position.
    end = std::max(std::min(end, estimate), CurrentPosition());
}

base64streambuf::pos_type
base64streambuf::seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode)
{
    const Position current = CurrentPosition();
    // Asking for the position decodes nothing and leaves the estimate as it is.
    if (direction == std::ios_base::cur && offset == 0)
        return pos_type(off_type(current));
    const Position target = SeekTarget(offset, direction, current);
    if (target < 0)
        return pos_type(off_type(-1));
    if (target < current)
        Rewind();
    // Decode forward to the target; past the data the seek stops at its end.
    while (CurrentPosition() < target) {
        if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof()))
            break;
        const Position step = std::min<Position>(target - CurrentPosition(), egptr() - gptr());
        gbump(static_cast<int>(step));
    }
    LowerLengthEstimate();
    return pos_type(off_type(CurrentPosition()));
}
