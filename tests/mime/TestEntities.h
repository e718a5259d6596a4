#pragma once

#include "mime/message/TMessageBase.h"
#include "mime/streams/msgstreambuf.h"
#include "mime/streams/rfc822msgstreambuf.h"

#include <memory>
#include <string>
#include <vector>

// Entities for reading byte ranges: one over a range of a file, one over a
// range of another entity's stream.
class TTestEntity : public TMessageBase
{
public:
    TTestEntity(Position start, Position end) : TMessageBase(start, end) {}
    bool IsViewable() override { return true; }
    String GetContentType() override { return "Text/Plain"; }
    bool View() override { return false; }
    String GetFileName() override { return fileName.c_str(); }
    void SetTemporaryFile(const std::string& path) { temporaryFileName = path.c_str(); }

    std::string fileName;
};

class TFileEntity : public TTestEntity
{
public:
    TFileEntity(std::string path, Position start, Position end,
                TFolderEscape escape = TFolderEscape::None,
                size_t bufferSize = rfc822msgstreambuf::DefaultBufferSize)
        : TTestEntity(start, end), path(std::move(path)), escape(escape), bufferSize(bufferSize)
    {
    }
    std::unique_ptr<substreambuf> NewStreamBuf() override
    {
        return std::make_unique<rfc822msgstreambuf>(path.c_str(), start, end, escape, bufferSize);
    }

private:
    std::string path;
    TFolderEscape escape;
    size_t bufferSize;
};

class TPartEntity : public TTestEntity
{
public:
    TPartEntity(TMessageBase& container, Position start, Position end)
        : TTestEntity(start, end), container(container)
    {
    }
    std::unique_ptr<substreambuf> NewStreamBuf() override
    {
        return std::make_unique<msgstreambuf>(*this, container);
    }

private:
    TMessageBase& container;
};

// The bytes [from, to) of a message as its From-line stream delivers them:
// a ">" that begins a line of the message and precedes "From " is left out.
// physical receives the message offset of every byte delivered.
inline std::string Unescaped(const std::string& message, size_t from, size_t to,
                             std::vector<size_t>* physical = nullptr)
{
    std::string out;
    for (size_t i = from; i < to; ++i) {
        const bool startsLine = i == 0 || message[i - 1] == '\n';
        if (startsLine && message.compare(i, 6, ">From ") == 0)
            continue;
        out += message[i];
        if (physical)
            physical->push_back(i);
    }
    return out;
}
