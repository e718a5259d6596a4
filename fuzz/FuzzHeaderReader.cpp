// Reading a folder file of any bytes in both forms: every message must lie
// inside the file, in order, with its header inside the message.
#include "FuzzInputFile.h"
#include "TQuietPrompter.h"

#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzInputFile input;
    static TQuietPrompter prompter;
    UseNoAssociations();
    const std::string& path = input.Write(data, size);
    for (const bool fromForm : {false, true}) {
        ifhstream in(path.c_str());
        String line;
        ReadLine(in, line);
        substreambuf::Position previousEnd = 0;
        while (!line.IsEmpty()) {
            TRFC822Msg message(path.c_str(), false);
            message.Read(in, line, fromForm);
            if (message.Start() < previousEnd || message.End() < message.Start() ||
                message.End() > substreambuf::Position(size) || message.HeaderLength() < 0)
                std::abort();
            previousEnd = message.End();
        }
    }
    return 0;
}
