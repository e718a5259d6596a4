#pragma once

#include "mime/streams/substreambuf.h"

#include <string>

// The stream of a text made in memory (HTML turned into text, flowed text
// joined into paragraphs), for the views that read entities through streams.
class memorystreambuf : public substreambuf
{
public:
    explicit memorystreambuf(std::string text);

    // Everything is buffered.
    Position GetRemaining() override;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    std::string text;
};
