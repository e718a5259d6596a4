#pragma once

#include "core/strings/String.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"
#include "support/TestFiles.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

using TMessages = std::vector<std::unique_ptr<TRFC822Msg>>;

// Reads a folder file the way the folder reader does: the first line, then
// one message after another, each taking over the line that ended the last.
inline TMessages ReadFolder(const std::string& path, bool fromForm, bool incoming = false)
{
    TMessages messages;
    ifhstream in(path.c_str());
    String line;
    ReadLine(in, line);
    while (!line.IsEmpty()) {
        auto message = std::make_unique<TRFC822Msg>(path.c_str(), incoming);
        message->Read(in, line, fromForm);
        messages.push_back(std::move(message));
    }
    return messages;
}

// A file of its own holding text, read with Reload.
inline std::unique_ptr<TRFC822Msg> ReadSingle(const TTempDir& dir, const std::string& text,
                                              const std::string& name = "message")
{
    WriteFile(dir / name, text);
    auto message = std::make_unique<TRFC822Msg>((dir / name).c_str());
    message->Reload();
    return message;
}

// The bytes of the file between the message's start and end.
inline std::string Extent(const std::string& file, const TMessageBase& message)
{
    if (message.Start() < 0 || message.End() < message.Start() ||
        size_t(message.End()) > file.size())
        return "<bad extent>";
    return file.substr(size_t(message.Start()), size_t(message.End() - message.Start()));
}

// The message as its own stream delivers it.
inline std::string StreamText(TMessageBase& message)
{
    std::ostringstream out;
    message.CopyRawTo(out);
    return out.str();
}
