// Writes a generated From-line mailbox: bench_make_mailbox COUNT FILE.

#include "MailboxGenerator.h"

#include <cstdio>
#include <cstdlib>

// COUNT goes through atoll, so text that is not a number writes an empty mailbox; exits with 2 on
// wrong usage and 1 on a write failure.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_make_mailbox COUNT FILE\n");
        return 2;
    }
    TMailboxStats stats;
    TMailboxGenerator generator;
    if (!generator.Write(argv[2], std::atoll(argv[1]), stats)) {
        std::perror(argv[2]);
        return 1;
    }
    std::printf("%lld messages, %lld bytes\n", (long long)stats.messages, (long long)stats.bytes);
    return 0;
}
