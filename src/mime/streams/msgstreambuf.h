#pragma once

#include "mime/streams/substreambuf.h"

#include <memory>

class TMessageBase;
class imsgstream;

// The stream of a body part or body: a window on the stream of the entity
// that contains it, over the entity's own start and end. Each window holds
// its own stream on the containing entity, so reading a deeply nested part
// holds one stream per level and one open file at the bottom.
class msgstreambuf : public substreambuf
{
public:
    msgstreambuf(TMessageBase& entity, TMessageBase& container);
    ~msgstreambuf() override;

private:
    std::unique_ptr<imsgstream> sourceStream;
};
