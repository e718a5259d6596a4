/*
 * Checks how message summaries are threaded and ordered in the list. Each case builds a folder
 * from raw header texts and marks the chosen messages read. It then threads and sorts the
 * summaries and compares the rows with the expected "subject/depth" strings. A second test checks
 * how the chronological comparison breaks ties between messages whose dates are equal, and what
 * that does to the sorted list.
 */
#include "SummaryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a header-only message. The sender and day are fixed, so cases differ only in subject,
// time of day and extra fields. Each extra field must end in its own CRLF, and the final CRLF
// closes the header.
std::string Message(const std::string& subject, const std::string& time,
                    const std::string& fields = "")
{
    return "Subject: " + subject + "\r\nFrom: Someone <s@example.org>\r\nDate: Mon, 12 Jan 1998 " +
           time + " +0000\r\n" + fields + "\r\n";
}

// One table row. The numbers in read are positions in messages, passed to MessageAt to mark those
// messages read before threading.
struct TThreadCase
{
    const char* what;
    std::vector<std::string> messages;
    std::vector<int> read;
    std::vector<std::string> rows; // subject/depth in list order
};

TEST(Threads, FollowTheRulesAndListNewestFirst)
{
    // In the first case the reply's In-Reply-To carries extra words and an upper-case id, "<A@X>",
    // and is still expected to hang under "<a@x>" at depth 1. In the ring case every message
    // answers another, and x is expected as the root at depth 0.
    const TThreadCase cases[] = {
        {"a reply by In-Reply-To, whatever its subject",
         {Message("Plans", "10:00:00", "Message-ID: <a@x>\r\n"),
          Message("Other", "10:05:00", "In-Reply-To: Your mail of today <A@X>\r\n")},
         {},
         {"Other/1", "Plans/0"}},
        {"a reply by References when In-Reply-To is missing",
         {Message("Re: Plans", "10:05:00", "References: <z@x> <a@x>\r\n"),
          Message("Plans", "10:00:00", "Message-ID: <a@x>\r\n")},
         {},
         {"Re: Plans/1", "Plans/0"}},
        {"\"Re:\" without References answers only what is older",
         {Message("Lunch", "10:00:00"), Message("Re:  lunch", "10:05:00"),
          Message("Re: Lunch", "09:00:00")},
         {},
         {"Re:  lunch/1", "Lunch/0", "Re: Lunch/0"}},
        {"answers to a missing article are roots of one thread",
         {Message("first", "10:00:00", "References: <gone@x>\r\n"), Message("other", "10:05:00"),
          Message("second", "10:10:00", "References: <gone@x> <first@x>\r\n")},
         {},
         {"second/0", "first/0", "other/0"}},
        {"a thread with new mail comes before newer threads",
         {Message("old", "09:00:00"), Message("new", "11:00:00")},
         {1},
         {"old/0", "new/0"}},
        {"within a thread the newest reply first and the start last",
         {Message("start", "09:00:00", "Message-ID: <a@x>\r\n"),
          Message("r1", "09:10:00", "Message-ID: <b@x>\r\nIn-Reply-To: <a@x>\r\n"),
          Message("r2", "09:20:00", "In-Reply-To: <a@x>\r\n"),
          Message("r1a", "09:30:00", "In-Reply-To: <b@x>\r\n")},
         {0, 1, 2, 3},
         {"r2/1", "r1a/2", "r1/1", "start/0"}},
        {"replies that answer each other in a ring are opened at the first",
         {Message("x", "09:00:00", "Message-ID: <x@x>\r\nIn-Reply-To: <z@x>\r\n"),
          Message("y", "09:10:00", "Message-ID: <y@x>\r\nIn-Reply-To: <x@x>\r\n"),
          Message("z", "09:20:00", "Message-ID: <z@x>\r\nIn-Reply-To: <y@x>\r\n")},
         {},
         {"z/2", "y/1", "x/0"}},
    };
    for (const TThreadCase& c : cases) {
        // Labels any failed expectation with the case's description, so the failing row can be
        // told apart.
        SCOPED_TRACE(c.what);
        TSummaryFolder folder(c.messages);
        for (int i : c.read)
            folder.MessageAt(unsigned(i))->MarkRead();
        // Threading runs before sorting, which is the order the expected rows were written for.
        ThreadSummaries(folder.summaries);
        SortSummaries(folder.summaries);
        EXPECT_EQ(Rows(folder.summaries), c.rows);
    }
}

// None of these messages has a Date field, so their dates compare equal and only the tie-breaks
// decide.
TEST(Threads, OrderEqualDatesBySenderThenSubject)
{
    TSummaryFolder folder({"Subject: b\r\nFrom: Zed <z@x>\r\n\r\n",
                           "Subject: a\r\nFrom: zed <z@x>\r\n\r\n",
                           "Subject: c\r\nFrom: Amy <a@x>\r\n\r\n"});
    const TListMsg& zedB = *folder.SummaryAt(0);
    const TListMsg& zedA = *folder.SummaryAt(1);
    const TListMsg& amy = *folder.SummaryAt(2);
    // Amy sorts before zed by sender. "Zed" and "zed" count as the same sender, so subject a sorts
    // before b.
    EXPECT_LT(TListMsg::Chronological(amy, zedA), 0);
    EXPECT_LT(TListMsg::Chronological(zedA, zedB), 0); // same sender but for case: by subject
    EXPECT_EQ(TListMsg::Chronological(zedA, zedA), 0);
    SortSummaries(folder.summaries);
    // The list shows newest first, the reverse of Chronological. Amy's c compares lowest and comes
    // last, and zed's b compares highest and comes first.
    EXPECT_EQ(Rows(folder.summaries), (std::vector<std::string>{"b/0", "a/0", "c/0"}));
}

} // namespace
