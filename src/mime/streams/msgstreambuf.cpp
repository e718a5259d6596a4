/*
 * Reads an entity as a range of its container's stream, through a stream on the container that it
 * owns.
 */
#include "mime/streams/msgstreambuf.h"

#include "mime/message/TMessageBase.h"
#include "mime/streams/ihstream.h"

msgstreambuf::msgstreambuf(TMessageBase& entity, TMessageBase& container)
    : substreambuf(nullptr, entity.Start(), entity.End()),
      sourceStream(std::make_unique<imsgstream>(container))
{
    source = sourceStream->Buffer();
    // The container's stream is placed at the entity's start before the first fill.
    if (source)
        source->pubseekpos(pos_type(off_type(start)), std::ios_base::in);
    FillFromSource();
}

msgstreambuf::~msgstreambuf() = default;
