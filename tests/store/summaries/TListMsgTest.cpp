/*
 * Checks how message summaries gather message/partial pieces into collectors and join them, pass
 * status changes on to every piece, leave their thread links when removed from the list, and
 * compare their subject with typed text. Each test builds messages from raw text with
 * TSummaryFolder and reads the resulting summaries back.
 */
#include "SummaryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds one piece of a split message with the given number, id and optional total. Only part 1
// carries the inner "Subject: joined" header, so the joined message takes its subject from it, and
// each part adds one "slice N" line to the joined body.
std::string Part(int number, const std::string& total, const std::string& id)
{
    const std::string n = std::to_string(number);
    std::string type = "Content-Type: message/partial; number=" + n + "; id=" + id;
    if (!total.empty())
        type += "; total=" + total;
    return "Subject: part " + n + "\r\nFrom: Sender <s@example.org>\r\n" + type + "\r\n\r\n" +
           (number == 1 ? "Subject: joined\r\n\r\n" : "") + "slice " + n + "\r\n";
}

// Each summary as its part numbers, with "=" after the numbers once joined;
// an ordinary message shows as "-".
std::vector<std::string> Collected(const TListMsgList& summaries)
{
    std::vector<std::string> result;
    for (const TListMsg* summary : summaries) {
        std::string text;
        for (const TPartialBody* part : summary->Parts())
            text += std::to_string(part->Number());
        if (text.empty())
            text = "-";
        else if (!summary->IsCollector())
            text += "=";
        result.push_back(text);
    }
    return result;
}

// One scenario: raw messages fed to a folder in this order, and the Collected strings expected
// from its summaries.
struct TCollectCase
{
    const char* what;
    std::vector<std::string> messages;
    std::vector<std::string> expected;
};

TEST(Summaries, CollectPartsInAnyOrderAndJoinThemWhenTheCountIsReached)
{
    // Parts are listed by number whatever their arrival order, as "12=" from arrivals 2, 1 shows.
    // Completion compares how many parts arrived with the total of the highest-numbered part: in
    // the last case parts 1 and 2 make two, but part 2 says 3, so the set waits for part 3.
    const TCollectCase cases[] = {
        {"out of order, ids differing in letter case, among other messages",
         {Part(3, "3", "\"<A@x>\""), "Subject: plain\r\n\r\n", Part(1, "3", "\"<a@X>\""),
          Part(2, "3", "\"<a@x>\"")},
         {"123=", "-"}},
        {"another id starts a collector of its own",
         {Part(1, "2", "<a@x>"), Part(1, "2", "<b@x>"), Part(2, "2", "<b@x>")},
         {"1", "12="}},
        {"the count decides, so a repeated part completes the set too",
         {Part(1, "3", "<a@x>"), Part(1, "3", "<a@x>"), Part(2, "3", "<a@x>")},
         {"112="}},
        {"without a Total the set never completes",
         {Part(1, "", "<a@x>"), Part(2, "", "<a@x>")},
         {"12"}},
        {"a copy that arrives after completion starts a new set",
         {Part(2, "2", "<a@x>"), Part(1, "2", "<a@x>"), Part(2, "2", "<a@x>")},
         {"12=", "2"}},
        {"only the Total of the highest part counts",
         {Part(1, "2", "<a@x>"), Part(2, "3", "<a@x>"), Part(3, "3", "<a@x>")},
         {"123="}},
    };
    for (const TCollectCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSummaryFolder folder(c.messages);
        EXPECT_EQ(Collected(folder.summaries), c.expected);
    }
}

TEST(Summaries, ShowTheFirstPartUntilJoinedAndThenTheWholeMessage)
{
    // Part 2 arrives first, yet the collector shows part 1, the second message, until the set is
    // whole.
    TSummaryFolder folder({Part(2, "3", "<a@x>"), Part(1, "3", "<a@x>")});
    TListMsg* collector = folder.SummaryAt(0);
    ASSERT_TRUE(collector->IsCollector());
    EXPECT_EQ(collector->DisplayedMessage(), folder.MessageAt(1));

    folder.MessageAt(1)->MarkRead();
    // Part 3 comes from a separate folder and is added by hand; the joined message is built from
    // part 1's inner header and the slices in number order, and is incoming and read after part 1
    // was marked read.
    TSummaryFolder third({Part(3, "3", "<a@x>")});
    ASSERT_TRUE(collector->AddPart(third.MessageAt(0)));
    ASSERT_FALSE(collector->IsCollector());
    TRFC822Msg* joined = collector->DisplayedMessage();
    EXPECT_EQ(S(joined->Subject()), "joined");
    EXPECT_TRUE(joined->IsIncoming());
    EXPECT_TRUE(joined->IsRead());
    EXPECT_EQ(StreamText(*joined).substr(joined->HeaderLength()),
              "slice 1\r\nslice 2\r\nslice 3\r\n");
    // A joined summary takes no further parts, and neither does a summary without a message or one
    // showing an ordinary message.
    EXPECT_FALSE(collector->AddPart(third.MessageAt(0)));

    TSummaryFolder plain({"Subject: plain\r\n\r\n"});
    EXPECT_FALSE(TListMsg(nullptr).AddPart(plain.MessageAt(0)));
    EXPECT_FALSE(TListMsg(nullptr, plain.MessageAt(0)).AddPart(third.MessageAt(0)));
}

TEST(Summaries, ApplyEveryStatusChangeToEveryPart)
{
    // The three parts join into one summary, so each status call must reach the joined message and
    // all three parts.
    TSummaryFolder folder({Part(1, "3", "<a@x>"), Part(2, "3", "<a@x>"), Part(3, "3", "<a@x>")});
    TListMsg* summary = folder.SummaryAt(0);
    ASSERT_EQ(folder.summaries.Count(), 1u);
    std::vector<TRFC822Msg*> all{summary->Message()};
    for (TRFC822Msg* message : folder.messages)
        all.push_back(message);
    // The target is only recorded, never used here.
    auto* target = reinterpret_cast<TFolder*>(&folder);

    summary->MoveTo(target);
    for (TRFC822Msg* message : all)
        EXPECT_EQ(message->MoveTarget(), target);
    // Deleting clears the move target set just before; Undo then takes the deletion back, while
    // Discard and AssignTo add their own marks.
    summary->MarkDeleted();
    for (TRFC822Msg* message : all)
        EXPECT_TRUE(message->IsDeleted() && !message->MoveTarget());
    summary->Undo();
    summary->Discard();
    summary->AssignTo(target);
    for (TRFC822Msg* message : all) {
        EXPECT_FALSE(message->IsDeleted());
        EXPECT_TRUE(message->IsDiscarded());
        EXPECT_EQ(message->RuleMoveTarget(), target);
    }
    EXPECT_TRUE(summary->MarkRead());
    for (TRFC822Msg* message : all)
        EXPECT_TRUE(message->IsRead());
    // A second MarkRead reports false, as nothing is left to change.
    EXPECT_FALSE(summary->MarkRead());
}

TEST(Summaries, LeaveTheirThreadWhenDestroyed)
{
    TSummaryFolder folder({"Subject: a\r\n\r\n", "Subject: b\r\n\r\n", "Subject: c\r\n\r\n",
                           "Subject: d\r\n\r\n", "Subject: e\r\n\r\n"});
    TListMsg* root = folder.SummaryAt(0);
    TListMsg* first = folder.SummaryAt(1);
    TListMsg* middle = folder.SummaryAt(2);
    TListMsg* last = folder.SummaryAt(3);
    TListMsg* grandchild = folder.SummaryAt(4);
    root->firstChild = first;
    first->nextSibling = middle;
    middle->prevSibling = first;
    middle->nextSibling = last;
    last->prevSibling = middle;
    for (TListMsg* child : {first, middle, last})
        child->threadParent = root;
    middle->firstChild = grandchild;
    grandchild->threadParent = middle;

    // Removal unlinks the summary: its next sibling becomes first child and loses its back link,
    // and its children are left without a parent, as grandchild shows once middle goes.
    folder.summaries.Remove(first);
    EXPECT_EQ(root->firstChild, middle);
    EXPECT_EQ(middle->prevSibling, nullptr);
    folder.summaries.Remove(middle);
    EXPECT_EQ(root->firstChild, last);
    EXPECT_EQ(last->prevSibling, nullptr);
    EXPECT_EQ(grandchild->threadParent, nullptr);
    folder.summaries.Remove(root);
    EXPECT_EQ(last->threadParent, nullptr);
}

TEST(Summaries, CompareTheirSubjectWithTypedTextIgnoringLetterCase)
{
    TSummaryFolder folder({"Subject: Meeting notes\r\n\r\n"});
    const TListMsg& summary = *folder.SummaryAt(0);
    // The sign is that of the typed text against the subject: "Agenda" sorts before "Meeting
    // notes" and gives a negative value, "minutes" a positive one, and the prefix "meeting" counts
    // as smaller.
    EXPECT_EQ(summary.CompareText("MEETING NOTES"), 0);
    EXPECT_LT(summary.CompareText("meeting"), 0);
    EXPECT_LT(summary.CompareText("Agenda"), 0);
    EXPECT_GT(summary.CompareText("minutes"), 0);
}

} // namespace
