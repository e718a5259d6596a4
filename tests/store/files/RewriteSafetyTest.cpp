/*
 * Tests a folder file rewrite against interruption and against appends by another process. The
 * first test forks a child that rewrites with an observer, dies at each step in turn and reports
 * the steps it passed through a pipe. The parent then checks the source, the move target and the
 * backup. The parametrised test has a second process append 300 messages, with or without the
 * mailbox locks, while the parent keeps refreshing, deleting and rewriting. It then counts every
 * message.
 */
#include "StoreTestSupport.h"
#include "platform/files/TMailboxLock.h"
#include "store/files/TUserMailbox.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each search restarts one character after the last hit, so overlapping matches count too: aa in
// aaa counts 2.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

using RewriteSafety = TStoreTest;

// A rewrite that deletes one message and moves another to a second file,
// stopped (the process killed) at each of its steps in turn: the folder file
// always holds the old or the new contents in full, a message that left it is
// in the other file, and a message that a mail system ignoring the locks
// appended while the rewrite ran is kept.
TEST_F(RewriteSafety, AnInterruptedRewriteLeavesTheOldOrTheNewFile)
{
    // With Options=backup the rewrite keeps source.BAK, which is checked after every stop.
    Configure("Options=backup\n");
    const std::string source = Folder("source.spb");
    const std::string target = Folder("target.spb");
    const std::string backup = Folder("source.BAK");
    const std::string oldSource =
        SeparatorFile({Mail("a@x"), Mail("b@x"), Mail("c@x"), Mail("d@x"), Mail("e@x")});
    const std::string newSource = SeparatorFile({Mail("a@x"), Mail("c@x"), Mail("e@x")});
    const std::string late = SeparatorFile({Mail("late@x")});
    const std::string oldTarget = SeparatorFile({Mail("t@x")});
    const std::string newTarget = SeparatorFile({Mail("t@x"), Mail("d@x")});
    // Child exit codes: Stopped when the observer ends the child at its step, Finished when
    // Rewrite returned true. Any other code fails the round.
    constexpr int Stopped = 3;
    constexpr int Finished = 4;

    std::vector<TRewriteStep> steps;
    // stopAt counts observer calls. The loop ends only when a child passes every step and exits
    // Finished, so the steps checked after the loop are that full run's.
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
        WriteFile(source, oldSource);
        WriteFile(target, oldTarget);
        // Each round starts from the original files with no backup, so any backup found afterwards
        // was made by this round.
        std::remove(backup.c_str());
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            TFileFolder folder(target);
            TFolderFile file(nullptr, source.c_str());
            file.LoadMessages();
            // Message b is deleted and d is moved to the target, giving a, c, e in the new source
            // and t, d in the new target.
            file.Messages().ItemAt(1)->MarkDeleted();
            file.Messages().ItemAt(3)->SetMoveTarget(&folder);
            int passed = 0;
            file.SetRewriteObserver([&](TRewriteStep step) {
                // Once the new file exists, late is appended with plain writes and no locks, as a
                // mail system ignoring the locks would.
                if (step == TRewriteStep::NewFileCreated) {
                    const int fd = ::open(source.c_str(), O_WRONLY | O_APPEND);
                    [[maybe_unused]] const ssize_t n = ::write(fd, late.data(), late.size());
                    ::close(fd);
                }
                // _exit skips destructors, so the files stay as the rewrite left them at this
                // step, and the step at which the child dies is not reported.
                if (passed++ == stopAt)
                    _exit(Stopped);
                // Each step passed is sent as one byte, so the parent can rebuild the sequence.
                const char c = static_cast<char>(step);
                [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &c, 1);
            });
            _exit(file.Rewrite() ? Finished : 1);
        }
        ::close(pipeEnds[1]);
        steps.clear();
        char c;
        while (::read(pipeEnds[0], &c, 1) == 1)
            steps.push_back(static_cast<TRewriteStep>(c));
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == Stopped || code == Finished) << code;

        const std::string now = ReadFile(source);
        // The source may only be the old file, the old file plus the late message, or the new
        // contents plus the late message, so the late append is not lost at any stop.
        EXPECT_TRUE(now == oldSource || now == oldSource + late || now == newSource + late) << now;
        const std::string moved = ReadFile(target);
        EXPECT_TRUE(moved == oldTarget || moved == newTarget) << moved;
        // Once the source holds the new contents, d must already be in the target, so a moved
        // message is not missing from both files.
        if (now == newSource + late) {
            EXPECT_EQ(moved, newTarget);
        }
        if (FileExists(backup.c_str())) {
            const std::string saved = ReadFile(backup);
            EXPECT_TRUE(saved == oldSource || saved == oldSource + late) << saved;
        }
        if (code == Finished) {
            EXPECT_EQ(now, newSource + late);
            // A finished rewrite leaves no temporary new file behind.
            EXPECT_FALSE(FileExists(Folder("source.new").c_str()));
            break;
        }
    }
    // The new file is on disk before it takes the old one's place.
    EXPECT_EQ(steps,
              (std::vector<TRewriteStep>{TRewriteStep::Locked, TRewriteStep::NewFileCreated,
                                         TRewriteStep::MessageWritten, TRewriteStep::MessageWritten,
                                         TRewriteStep::MessageWritten, TRewriteStep::MessagesMoved,
                                         TRewriteStep::NewFileSynced, TRewriteStep::BackupMade,
                                         TRewriteStep::Replaced, TRewriteStep::Finished}));
}

// Appends messages to the mailbox from a second process, one write each, as
// a mail system does; with or without taking the mailbox locks first.
pid_t StartAppender(const std::string& path, int count, bool withLocks)
{
    // Returns the child's pid in the parent; the child does the appends and leaves with _exit,
    // never returning.
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    for (int i = 0; i < count; ++i) {
        // Each message is built in full first and then written with one write call to an O_APPEND
        // descriptor.
        const std::string message =
            Sep + Mail("new" + std::to_string(i) + "@x", "new mail", "line one\r\nline two") +
            "\r\n";
        {
            // The lock, when taken, is held only for the block around the write, because the
            // unique_ptr releases it at the end of the block.
            std::unique_ptr<TMailboxLock> lock;
            if (withLocks)
                lock = std::make_unique<TMailboxLock>(path.c_str());
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
            if (fd < 0 || ::write(fd, message.data(), message.size()) != ssize_t(message.size()))
                _exit(1);
            ::close(fd);
        }
        ::usleep(200);
    }
    _exit(0);
}

class AppendingWhileRewriting : public TStoreTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AppendingWhileRewriting, EveryAppendedMessageEndsUpInTheFileOnce)
{
    const bool withLocks = GetParam();
    constexpr int Appended = 300;
    constexpr int Old = 40;
    std::vector<std::string> old;
    for (int i = 0; i < Old; ++i)
        old.push_back(Mail("old" + std::to_string(i) + "@x"));
    WriteFile(mailbox, SeparatorFile(old));

    const pid_t appender = StartAppender(mailbox, Appended, withLocks);
    ASSERT_GT(appender, 0);
    TUserMailbox file(nullptr, mailbox.c_str());
    file.LoadMessages();
    int status = 0;
    int deleted = 0;
    // Runs while the appender is alive. Each round refreshes to pick up appended messages, marks
    // one old message deleted and rewrites, so rewrites overlap the appends.
    while (::waitpid(appender, &status, WNOHANG) == 0) {
        file.RefreshIfChanged();
        TRFC822Msg* victim = file.Messages().FirstThat(
            [](const TRFC822Msg& m) { return m.MessageId().StartsWith("<old") && !m.IsDeleted(); });
        if (victim) {
            victim->MarkDeleted();
            ++deleted;
        }
        ASSERT_TRUE(file.Rewrite());
        // Leaves a locking appender gaps between rewrites, as commits do.
        if (withLocks)
            ::usleep(3000);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A last refresh and rewrite after the appender exits take in the final appends.
    file.RefreshIfChanged();
    ASSERT_TRUE(file.Rewrite());

    const std::string contents = ReadFile(mailbox);
    // Each appended message must appear exactly once, and the old ones must number Old minus the
    // deletions, e.g. 40 - 12 = 28 if twelve rounds found one to delete.
    for (int i = 0; i < Appended; ++i)
        EXPECT_EQ(Occurrences(contents, "<new" + std::to_string(i) + "@x>"), 1u) << i;
    EXPECT_EQ(Occurrences(contents, "<old"), size_t(Old - deleted));
    // A fresh load must find the same count as the object that did the rewrites, so its in-memory
    // list matches the disk.
    TFolderFile check(nullptr, mailbox.c_str());
    ASSERT_TRUE(check.LoadMessages());
    EXPECT_EQ(check.Messages().Count(), unsigned(Appended + Old - deleted));
    EXPECT_EQ(file.Messages().Count(), check.Messages().Count());
}

// Names the two runs Locked and Unlocked.
INSTANTIATE_TEST_SUITE_P(Locks, AppendingWhileRewriting, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Locked" : "Unlocked"; });

} // namespace
