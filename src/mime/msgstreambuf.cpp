/*
 * Builds a buffer bounded by an entity's start and end, reading from a new stream over the entity
 * that contains it.
 */
#include "mime/msgstreambuf.h"

#include "mime/TMessageBase.h"
#include "mime/ihstream.h"

msgstreambuf::msgstreambuf(TMessageBase& entity, TMessageBase& container)
    : substreambuf(nullptr, entity.Start(), entity.End()),
      sourceStream(std::make_unique<imsgstream>(container))
{
    source = sourceStream->Buffer();
    if (source)
        source->pubseekpos(pos_type(off_type(start)), std::ios_base::in);
    // Filled only after the source stands at the entity's start.
    FillFromSource();
}

msgstreambuf::~msgstreambuf() = default;
