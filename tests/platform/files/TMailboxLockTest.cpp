/*
 * Checks that TMailboxLock takes two locks: a dot-lock file, named as the mailbox path plus
 * ".lock", and a file lock on the mailbox itself. It also checks that the dot-lock file is removed
 * when the lock object goes. Other holders of the mailbox are played by forked children.
 * TLockingChild keeps a TMailboxLock in a child process until its destructor writes to a pipe; one
 * test's child takes an OFD write lock first and then polls for the dot-lock. The second
 * constructor argument limits how long the lock waits, and later tests check that a dot-lock
 * naming a dead process is broken and that the file lock alone suffices where no dot-lock can be
 * made.
 */
#include "platform/files/TMailboxLock.h"
#include "platform/files/FileSystem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs holder in a child process that keeps its locks until told to end.
class TLockingChild
{
public:
    // The child reports over ready whether its lock is held, then blocks reading release until the
    // destructor writes. The parent blocks on its read of ready, so held is settled before the
    // constructor returns. If a pipe cannot be made, pid stays -1 and held stays false.
    explicit TLockingChild(const std::string& mailbox)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            // The lock lives only in the child, so it is held for as long as the child sits in the
            // read of release below.
            TMailboxLock lock(mailbox.c_str());
            char c = lock.IsHeld() ? 'y' : 'n';
            [[maybe_unused]] auto w = ::write(ready[1], &c, 1);
            [[maybe_unused]] auto r = ::read(release[0], &c, 1);
            // Leaving through _exit keeps the child from returning into the test framework it
            // inherited from the parent.
            _exit(0);
        }
        char c = 0;
        [[maybe_unused]] auto r = ::read(ready[0], &c, 1);
        // Only a 'y' from the child counts as held; an 'n' or a read that got nothing leaves held
        // false, and the calling test's ASSERT stops.
        held = c == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // Writing to release wakes the child, which then exits; waitpid reaps it, so its locks are
    // gone before the test's directory is cleaned up.
    ~TLockingChild()
    {
        char c = 'x';
        [[maybe_unused]] auto w = ::write(release[1], &c, 1);
        ::waitpid(pid, nullptr, 0);
        ::close(release[0]);
        ::close(release[1]);
    }
    // Whether the child's TMailboxLock reported IsHeld.
    bool held = false;

private:
    pid_t pid = -1;
    int release[2] = {-1, -1};
};

} // namespace

// Both locks are taken, and the dot-lock file exists only while the lock object lives.
TEST(TMailboxLock, TakesBothLocksAndReleasesThem)
{
    TTempDir dir;
    const std::string mailbox = dir / "demo.spb";
    WriteFile(mailbox, "");
    {
        TMailboxLock lock(mailbox.c_str());
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_TRUE(lock.HasDotLock());
        EXPECT_TRUE(lock.HasFileLock());
        EXPECT_TRUE(FileExists((mailbox + ".lock").c_str()));
    }
    // Leaving the block runs the destructor, which must have removed the dot-lock file.
    EXPECT_FALSE(FileExists((mailbox + ".lock").c_str()));
}

TEST(TMailboxLock, ALiveHolderKeepsOthersOutForTheWholeWait)
{
    TTempDir dir;
    const std::string mailbox = dir / "demo.spb";
    WriteFile(mailbox, "");
    TLockingChild child(mailbox);
    ASSERT_TRUE(child.held);
    // With the child holding both locks, a wait of 200 runs out. Neither IsHeld nor the dot-lock
    // is granted, so a failed wait keeps nothing.
    TMailboxLock lock(mailbox.c_str(), 200);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.HasDotLock());
}

// Another program that takes the file lock first and then waits for the
// dot-lock gets it: we give our dot-lock back while the file lock is busy.
TEST(TMailboxLock, AProgramLockingInTheOtherOrderIsNotKeptWaiting)
{
    TTempDir dir;
    const std::string mailbox = dir / "demo.spb";
    const std::string dotLock = mailbox + ".lock";
    WriteFile(mailbox, "");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    // Child: takes an OFD write lock on the whole file first (l_start and l_len are zero from the
    // value-initialised struct) and signals. It then tries to create the dot-lock with O_EXCL up
    // to 5000 times, a millisecond apart.
    if (other == 0) {
        const int fd = ::open(mailbox.c_str(), O_RDWR);
        struct flock lock
        {
        };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0)
            _exit(1);
        char c = 'y';
        [[maybe_unused]] auto w = ::write(ready[1], &c, 1);
        ::usleep(100 * 1000); // the other side takes its dot-lock meanwhile
        for (int tries = 0; tries < 5000; ++tries) {
            const int dot = ::open(dotLock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (dot >= 0) {
                ::close(dot);
                ::unlink(dotLock.c_str());
                // Exit status 0 means the child got the dot-lock and removed it again; the parent
                // checks this after its own lock is held.
                _exit(0);
            }
            ::usleep(1000);
        }
        // Status 2: the dot-lock never came free within the child's tries.
        _exit(2);
    }
    char c = 0;
    [[maybe_unused]] auto r = ::read(ready[0], &c, 1);
    // The parent starts only after the child holds the file lock. To succeed it must give up its
    // dot-lock so the child can finish, then take both locks.
    TMailboxLock lock(mailbox.c_str(), 5000);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_TRUE(lock.HasDotLock());
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(TMailboxLock, AStaleDotLockIsBroken)
{
    TTempDir dir;
    const std::string mailbox = dir / "demo.spb";
    WriteFile(mailbox, "");
    // Forks a child that exits at once and reaps it, so gone is the pid of a process that no
    // longer exists.
    pid_t gone = ::fork();
    if (gone == 0)
        _exit(0);
    ::waitpid(gone, nullptr, 0);
    // A dot-lock whose content is that pid and a newline. The lock must treat it as stale and take
    // over within the wait of 2000.
    WriteFile(mailbox + ".lock", std::to_string(gone) + "\n");
    TMailboxLock lock(mailbox.c_str(), 2000);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_TRUE(lock.HasDotLock());
}

TEST(TMailboxLock, GoesOnWithoutADotLockInAReadOnlyDirectory)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TTempDir dir;
    const std::string mailbox = dir / "demo.spb";
    WriteFile(mailbox, "");
    ::chmod(dir.Path().c_str(), 0555);
    {
        // The directory is mode 0555, so no dot-lock can be created, yet the lock counts as held
        // through the file lock alone. The mode is restored afterwards so the temporary directory
        // can be removed.
        TMailboxLock lock(mailbox.c_str(), 200);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(lock.HasDotLock());
        EXPECT_TRUE(lock.HasFileLock());
    }
    ::chmod(dir.Path().c_str(), 0755);
}

TEST(TMailboxLock, GoesOnWithoutADotLockWhereNoneCanBeMade)
{
    TTempDir dir;
    // 252 bytes plus ".lock" makes 257, past the usual 255-byte limit on a name, so the mailbox
    // can be created but its dot-lock cannot.
    const std::string mailbox = dir / std::string(252, 'm'); // no room for ".lock"
    WriteFile(mailbox, "");
    TMailboxLock lock(mailbox.c_str(), 200);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_FALSE(lock.HasDotLock());
    EXPECT_TRUE(lock.HasFileLock());
}
