/*
 * Serves a message rebuilt from its Message/Partial slices as one read-only stream. The
 * constructor copies the kept lines of the first slice's outer header into headerText and sums the
 * lengths once. After that the get area points either into headerText or at bytes taken from the
 * open slice's stream through FillFromSource. Tell, underflow and seekoff share current,
 * partStream, source and partBegin: a null partStream means the header is showing, and partBegin
 * is where the current slice's body starts. The iterator only ever steps forward, so a seek
 * backwards restarts from the header.
 */
#include "mime/partial/partialstreambuf.h"

#include "core/strings/String.h"
#include "mime/message/TRFCMessage.h"
#include "mime/partial/TPartialBody.h"
#include "mime/streams/FolderLines.h"
#include "mime/streams/ihstream.h"

#include <algorithm>
#include <cstring>

namespace {

// The outer header fields that describe the part rather than the whole
// message, and so must not precede the enclosed header.
bool IsPartField(const SubString& line)
{
    // Every Content- field counts, whatever follows the prefix.
    if (line.Length() >= 8 && line.StartsWith("Content-"))
        return true;
    // Only lines that start a field get here; the name is what lies before the first colon, and a
    // line with no colon is kept.
    const auto* colon = static_cast<const char*>(std::memchr(line.Text(), ':', line.Length()));
    if (!colon)
        return false;
    const SubString name = line.Left(unsigned(colon - line.Text()));
    // For "Message-ID: <x>" the name is "Message-ID", so the line is left out.
    return name == "Message-ID" || name == "MIME-Version" || name == "Encrypted";
}

substreambuf::Position BodyLength(const TPartialBody* part)
{
    // End minus Start, clamped at 0, so a slice with a reversed range adds nothing; a null slice
    // also counts 0.
    return part ? std::max<substreambuf::Position>(part->End() - part->Start(), 0) : 0;
}

} // namespace

partialstreambuf::partialstreambuf(const TDblList<TPartialBody>& parts)
    : substreambuf(nullptr, 0, 0), current(parts)
{
    // This must come before the sum, because HeaderLength is headerText's size. For example, a
    // kept header of 300 bytes and slices of 1000 and 400 give an end of 1700.
    ReadHeaderText();
    Position length = HeaderLength();
    for (const TPartialBody* part : parts)
        length += BodyLength(part);
    end = length;
    partBegin = HeaderLength();
    ShowHeader(0);
}

partialstreambuf::~partialstreambuf()
{
    setg(nullptr, nullptr, nullptr);
}

void partialstreambuf::ReadHeaderText()
{
    TPartialBody* first = current.Current();
    // The header comes from the slice the iterator stands on at construction; an empty list leaves
    // it empty.
    if (!first)
        return;
    imsgstream in(first->Owner());
    String line;
    unsigned lineEnd = 0;
    bool startsLine = true;
    bool keep = true;
    bool firstLine = true;
    // startsLine becomes true only when lineEnd shows that a line end was read, so only a piece
    // that begins a line decides keep; continuation lines starting with a space or tab inherit the
    // keep of the field they fold.
    while (ReadLine(in, line, lineEnd)) {
        if (startsLine) {
            // The blank line is not copied: the first slice's body, which holds the enclosed
            // header, follows the kept fields directly.
            if (line.TrimRight().IsEmpty())
                break;
            // The From line of a From-line folder belongs to the folder, not to the header.
            if (firstLine && IsFromLine(line))
                keep = false;
            else if (line[0] != ' ' && line[0] != '\t')
                keep = !IsPartField(line);
        }
        if (keep)
            headerText.insert(headerText.end(), line.Text(), line.Text() + line.Length());
        startsLine = lineEnd > 0;
        firstLine = false;
    }
}

void partialstreambuf::ShowHeader(Position offset)
{
    setg(nullptr, nullptr, nullptr);
    // The slice stream is dropped and source cleared before the iterator restarts, and partBegin
    // goes back to where the first body begins.
    partStream.reset();
    source = nullptr;
    current.Restart();
    partBegin = HeaderLength();
    char* text = headerText.data();
    // The offset must lie between 0 and HeaderLength; seekoff clamps it.
    setg(text, text + offset, text + headerText.size());
}

void partialstreambuf::OpenPart()
{
    // Clearing the get area first leaves no bytes of the previous slice to read. With the iterator
    // past the end, partStream and source stay null.
    setg(nullptr, nullptr, nullptr);
    partStream.reset();
    source = nullptr;
    if (TPartialBody* part = current.Current()) {
        partStream = std::make_unique<imsgstream>(*part);
        source = partStream->Buffer();
    }
}

bool partialstreambuf::NextPart()
{
    // A copy is stepped so that current stays on the last slice when no slice follows it.
    TDblListIterator<TPartialBody> next = current;
    if (!++next)
        return false;
    // partBegin must grow by the slice being left before current moves, or BodyLength would
    // measure the next slice.
    partBegin += BodyLength(current.Current());
    ++current;
    OpenPart();
    return true;
}

partialstreambuf::Position partialstreambuf::Tell()
{
    if (!partStream)
        return gptr() - headerText.data();
    // This is partBegin plus how far the slice stream has read, less what Buffered reports as
    // fetched but not yet taken.
    return partBegin + partStream->GetPosition() - Buffered();
}

partialstreambuf::Position partialstreambuf::GetRemaining()
{
    // Clamped, so a position beyond GetLength gives 0.
    return std::max<Position>(GetLength() - Tell(), 0);
}

partialstreambuf::int_type partialstreambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Once the header is read through, the first slice opens; with no slices the stream ends after
    // the header.
    if (!partStream) {
        if (!current)
            return traits_type::eof();
        OpenPart();
    }
    // Empty slices are skipped: the loop goes on until a slice yields bytes or NextPart reports
    // that the last slice is done.
    for (;;) {
        if (source && !traits_type::eq_int_type(source->sgetc(), traits_type::eof())) {
            FillFromSource();
            if (gptr() < egptr())
                return traits_type::to_int_type(*gptr());
        }
        if (!NextPart())
            return traits_type::eof();
    }
}

partialstreambuf::pos_type partialstreambuf::seekoff(off_type offset,
                                                     std::ios_base::seekdir direction,
                                                     std::ios_base::openmode)
{
    const Position position = Tell();
    if (direction == std::ios_base::cur && offset == 0)
        return pos_type(off_type(position));
    const Position target = SeekTarget(offset, direction, position);
    if (target < 0)
        return pos_type(off_type(-1));
    // For example, with a header of 300 bytes, a target of 120 shows the header from 120 and
    // returns at once. A target of 1200 from a later slice first resets to the header and then
    // walks forward.
    if (target < HeaderLength() || (partStream && target < partBegin) || !current) {
        ShowHeader(std::min(target, HeaderLength()));
        // A target equal to HeaderLength stays on the header with an empty get area, and underflow
        // then opens the first slice.
        if (target <= HeaderLength() || !current)
            return pos_type(off_type(target));
    }
    bool passed = !partStream;
    // For example, with bodies of 1000 and 400 from partBegin 300, a target of 1500 is at least
    // 1300, so current moves to the second slice and partBegin becomes 1300, which puts the target
    // 200 bytes into that slice. A target past the last slice leaves current on the last one.
    for (TDblListIterator<TPartialBody> next = current;
         target >= partBegin + BodyLength(current.Current()) && ++next;) {
        partBegin += BodyLength(current.Current());
        ++current;
        passed = true;
    }
    if (passed)
        OpenPart();
    // The emptied get area makes the next read refill from source at the new spot.
    setg(nullptr, nullptr, nullptr);
    if (source)
        source->pubseekpos(pos_type(off_type(target - partBegin)), std::ios_base::in);
    return pos_type(off_type(target));
}
