#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A generated mailbox of about 100 MB in a temporary directory, removed with
// the object. makeMessage(n) gives the n-th message, From line included.
class TTempMailbox
{
public:
    template <typename MakeMessage> explicit TTempMailbox(MakeMessage makeMessage)
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path = directory + "/mailbox";
        std::ofstream out(path, std::ios::binary);
        for (int n = 0; out && size < 100 * 1000 * 1000; ++n) {
            const std::string message = makeMessage(n);
            out << message;
            size += int64_t(message.size());
            ++count;
        }
    }
    ~TTempMailbox()
    {
        std::remove(path.c_str());
        ::rmdir(directory.c_str());
    }
    TTempMailbox(const TTempMailbox&) = delete;
    TTempMailbox& operator=(const TTempMailbox&) = delete;

    std::string directory;
    std::string path;
    int64_t size = 0;
    int64_t count = 0;
};
