#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Messages are read from files: each input is written to one scratch file,
// made once per run and removed at exit.
class TFuzzInputFile
{
public:
    TFuzzInputFile()
    {
        char pattern[] = "/tmp/vormel-fuzz-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0)
            std::abort();
        ::close(fd);
        path = pattern;
    }
    ~TFuzzInputFile() { std::remove(path.c_str()); }

    const std::string& Write(const uint8_t* data, size_t size)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
        return path;
    }

private:
    std::string path;
};

// The desktop's associations come from empty lists and PGP's home is
// missing (so PGP is not there), so that nothing starts a program or depends
// on the machine.
inline void UseNoAssociations()
{
    ::setenv("VORMEL_MAILCAP", "", 1);
    ::setenv("VORMEL_MIME_TYPES", "", 1);
    ::setenv("PGPPATH", "/nonexistent/vormel-fuzz", 1);
}
