#pragma once

#include "core/strings/String.h"

// The customary locks of a shared mailbox file, held while the program
// rewrites it or appends to it: the dot-lock file "<file>.lock" and a write
// lock on the file itself (open-file-description fcntl lock, so that closing
// other descriptors of the file does not drop it). Each is taken where it can
// be had: a directory without write permission gets no dot-lock, and a
// dot-lock whose holder is gone (or that is older than five minutes) is
// broken. Waiting is bounded.
class TMailboxLock
{
public:
    explicit TMailboxLock(const SubString& path, int waitMilliseconds = DefaultWait);
    ~TMailboxLock();
    TMailboxLock(const TMailboxLock&) = delete;
    TMailboxLock& operator=(const TMailboxLock&) = delete;

    // False when another live program kept the file locked for the whole wait:
    // the caller must not write the file now.
    bool IsHeld() const { return !contended; }
    bool HasDotLock() const { return dotLocked; }
    bool HasFileLock() const { return fileFd >= 0; }

    static constexpr int DefaultWait = 10000;

private:
    enum class Outcome
    {
        Taken,
        Unavailable,
        Busy
    };
    Outcome TryDotLock();
    Outcome TryFileLock();
    void ReleaseDotLock();

    String path;
    String lockPath;
    bool dotLocked = false;
    bool contended = false;
    int fileFd = -1;
};
