#pragma once

#include "core/lists/TDblList.h"
#include "mime/streams/substreambuf.h"

#include <memory>
#include <vector>

class TPartialBody;
class imsgstream;

// The stream of a message joined from its Message/Partial parts: the kept
// fields of the first part's own header, then the bodies of all parts in
// list order, each read through a stream of its own, without copying them
// into a file. Positions run from 0 to the header text's length plus the
// sum of the parts' body lengths; a part's bytes lie at the position where
// its body begins plus their position in the part.
class partialstreambuf : public substreambuf
{
public:
    // The list is the caller's and must outlive the buffer.
    explicit partialstreambuf(const TDblList<TPartialBody>& parts);
    ~partialstreambuf() override;

    Position GetRemaining() override;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    void ReadHeaderText();
    Position Tell();
    Position HeaderLength() const { return Position(headerText.size()); }
    // Shows the header text from offset on; no part is open then.
    void ShowHeader(Position offset);
    // Opens the stream of the part the iterator stands on.
    void OpenPart();
    // Moves on to the next part; false after the last one.
    bool NextPart();

    TDblListIterator<TPartialBody> current;
    std::vector<char> headerText;
    std::unique_ptr<imsgstream> partStream; // null while the header text is read
    Position partBegin = 0;                 // where the current part's body begins
};
