#include "search/TSearchedMessage.h"

#include "mime/partial/TPartialBody.h"
#include "mime/streams/ihstream.h"

#include <algorithm>

namespace {

SubString PathOf(const TStoredRange& range)
{
    return range.path ? SubString(range.path->data(), unsigned(range.path->size())) : SubString();
}

} // namespace

TSearchedMessage::TSearchedMessage(TStoredRange range)
    : TRFC822Msg(PathOf(range), false), range(std::move(range))
{
}

std::unique_ptr<substreambuf> TSearchedMessage::NewStreamBuf()
{
    // A buffer no larger than the message: most are a few kilobytes.
    const auto length = size_t(std::max<Position>(range.end - range.start, 0));
    const size_t bufferSize = std::clamp(length + 1, rfc822msgstreambuf::MinimumBufferSize,
                                         rfc822msgstreambuf::DefaultBufferSize);
    return std::make_unique<rfc822msgstreambuf>(PathOf(range), range.start, range.end, range.escape,
                                                bufferSize);
}

bool TSearchedMessage::IsEndLine(const SubString&)
{
    return false;
}

bool TSearchedMessage::ReadStored()
{
    ihstream in(NewStreamBuf());
    if (!static_cast<rfc822msgstreambuf*>(in.Buffer())->IsOpen())
        return false;
    String line;
    // A From-line folder's message begins with its From line, which the
    // header reader takes as the line before the header.
    if (range.fromLineMode && !ReadLine(in, line))
        return false;
    Read(in, line, range.fromLineMode);
    // The header reader ends a message before the last line end of its
    // stream, which in a folder file is the folder's own; this stream ends
    // with the message, so the line end is the message's.
    end = std::max(end, in.GetLength());
    if (dynamic_cast<TPartialBody*>(pBody.get()))
        pBody = std::make_unique<TPartialBody>(*this);
    return true;
}
