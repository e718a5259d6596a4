/*
 * Tests the doubly linked list of element pointers, its sorted variant, its iterator and
 * TStringList. Elements are allocated with new and counted on destruction, so each test can tell
 * which operations delete an element (Remove, RemoveHead(true), Clear(true), the list's
 * destructor, move assignment) and which only unlink it (Detach, RemoveHead(false), Clear(false)).
 */
#include "core/lists/TDblList.h"
#include "core/lists/TSortedDblList.h"
#include "core/lists/TStringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An element that counts its destructions; ordered by key only.
struct TElement
{
    TElement(int k, int& counter) : key(k), destroyed(counter) {}
    virtual ~TElement() { ++destroyed; }
    // Compares keys only, so two elements with the same key are equal for the sorted list.
    bool operator<(const TElement& other) const { return key < other.key; }

    int key;
    // Refers to the fixture's counter, which outlives every element.
    int& destroyed;
};

class TDblListTest : public ::testing::Test
{
protected:
    // Every element shares the fixture's counter.
    TElement* Make(int key) { return new TElement(key, destroyed); }

    static std::vector<int> KeysOf(const TDblList<TElement>& list)
    {
        std::vector<int> keys;
        for (TElement* e : list)
            keys.push_back(e->key);
        return keys;
    }

    int destroyed = 0;
};

using Keys = std::vector<int>;

} // namespace

TEST_F(TDblListTest, AddsAtBothEndsAndCountsFromZero)
{
    TDblList<TElement> list;
    // An empty list, or any index at or past Count, gives nullptr.
    EXPECT_EQ(list.ItemAt(0), nullptr);
    for (int key : {3, 4, 5})
        list.AddTail(Make(key));
    list.AddHead(Make(2));
    list.AddHead(Make(1));
    EXPECT_EQ(KeysOf(list), (Keys{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.Count(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.ItemAt(i)->key, static_cast<int>(i) + 1);
    EXPECT_EQ(list.ItemAt(5), nullptr);
}

TEST_F(TDblListTest, RemoveDestroysAndDetachLeavesTheElementAlive)
{
    TElement* kept = Make(2);
    {
        TDblList<TElement> list;
        TElement* removed = Make(1);
        list.AddTail(removed);
        list.AddTail(kept);
        list.AddTail(Make(3));
        // Remove deletes the element at once.
        EXPECT_TRUE(list.Remove(removed));
        EXPECT_EQ(destroyed, 1);
        // Detach unlinks without deleting; a second Detach finds nothing and returns false.
        EXPECT_TRUE(list.Detach(kept));
        EXPECT_FALSE(list.Detach(kept));
        EXPECT_EQ(KeysOf(list), (Keys{3}));
    }
    // The list's destructor deleted the remaining element 3 but not the detached one, which is
    // still readable.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(kept->key, 2);
    delete kept;
}

TEST_F(TDblListTest, FindsOnlyTheFirstOccurrence)
{
    TDblList<TElement> list;
    TElement* twice = Make(1);
    list.AddTail(twice);
    list.AddTail(Make(2));
    // The same pointer twice: Detach takes out only the first link.
    list.AddTail(twice);
    EXPECT_TRUE(list.Detach(twice));
    EXPECT_EQ(KeysOf(list), (Keys{2, 1}));
    EXPECT_EQ(destroyed, 0);
}

TEST_F(TDblListTest, RemoveHeadAndClearDestroyOnlyWhenAsked)
{
    TDblList<TElement> list;
    TElement* first = Make(1);
    TElement* second = Make(2);
    list.AddTail(first);
    list.AddTail(second);
    list.AddTail(Make(3));
    EXPECT_EQ(list.RemoveHead(false), first);
    // Deleting the head returns nullptr rather than the freed pointer.
    EXPECT_EQ(list.RemoveHead(true), nullptr);
    EXPECT_EQ(destroyed, 1);
    list.Clear(true);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.RemoveHead(), nullptr);

    list.AddTail(first);
    // Clear(false) only unlinks, so the count stays 2 and first is deleted by hand.
    list.Clear(false);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(list.ItemAt(0), nullptr);
    delete first;
}

TEST_F(TDblListTest, FirstThatFindsTheFirstMatch)
{
    TDblList<TElement> list;
    for (int key : {1, 4, 6, 8})
        list.AddTail(Make(key));
    int limit = 5;
    // The two-argument form passes the data pointer through to the test; the one-argument form
    // takes any callable.
    auto above = [](const TElement& e, void* data) { return e.key > *static_cast<int*>(data); };
    EXPECT_EQ(list.FirstThat(above, &limit)->key, 6);
    EXPECT_EQ(list.FirstThat([](const TElement& e) { return e.key % 2 == 0; })->key, 4);
    // No match gives nullptr.
    EXPECT_EQ(list.FirstThat([](const TElement& e) { return e.key > 8; }), nullptr);
}

TEST_F(TDblListTest, SortedAddKeepsEqualElementsInInsertionOrder)
{
    TSortedDblList<TElement> list;
    TElement* firstTwo = Make(2);
    TElement* secondTwo = Make(2);
    list.Add(Make(3));
    list.Add(Make(1));
    list.Add(firstTwo);
    list.Add(secondTwo);
    EXPECT_EQ(KeysOf(list), (Keys{1, 2, 2, 3}));
    // An equal key goes after those already there, so the first 2 added stays first.
    EXPECT_EQ(list.ItemAt(1), firstTwo);
    EXPECT_EQ(list.ItemAt(2), secondTwo);
}

TEST_F(TDblListTest, SortedAddWalksFromTheHeadWhenTheOrderWasBroken)
{
    TSortedDblList<TElement> list;
    for (int key : {1, 5, 2})
        list.AddTail(Make(key));
    // Add walks from the head to the first larger key: 3 goes before 5, although the 2 behind it
    // is smaller.
    list.Add(Make(3));
    EXPECT_EQ(KeysOf(list), (Keys{1, 3, 5, 2}));

    list.Clear();
    for (int key : {1, 2, 4})
        list.AddTail(Make(key));
    // In an ordered list 5 goes to the tail and 3 between 2 and 4.
    list.Add(Make(5));
    list.Add(Make(3));
    EXPECT_EQ(KeysOf(list), (Keys{1, 2, 3, 4, 5}));
}

TEST_F(TDblListTest, DeliveringLoopSurvivesRemovalOfTheDeliveredElement)
{
    TDblList<TElement> list;
    for (int key : {1, 2, 3, 4, 5})
        list.AddTail(Make(key));
    TDblListIterator<TElement> it(list);
    // Postfix ++ hands out the element and moves on, so removing the handed-out element leaves the
    // iterator on a live one.
    while (TElement* e = it++) {
        if (e->key % 2 == 1)
            list.Remove(e);
    }
    EXPECT_EQ(KeysOf(list), (Keys{2, 4}));
    // The range for loop likewise lets the current element be removed.
    for (TElement* e : list)
        list.Remove(e);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(destroyed, 5);
}

TEST_F(TDblListTest, IteratorStepsBothWaysAndRestarts)
{
    TDblList<TElement> list;
    TElement* middle = Make(2);
    list.AddTail(Make(1));
    list.AddTail(middle);
    list.AddTail(Make(3));

    TDblListIterator<TElement> it(list);
    // A new iterator starts at the head.
    EXPECT_EQ(it.Current()->key, 1);
    EXPECT_EQ((++it)->key, 2);
    // Postfix returns the current element and then moves on.
    EXPECT_EQ((it++)->key, 2);
    EXPECT_EQ(it.Current()->key, 3);
    EXPECT_EQ((it--)->key, 3);
    EXPECT_EQ((--it)->key, 1);
    // Stepping before the head gives nullptr and the iterator tests false; further steps stay
    // nullptr.
    EXPECT_EQ(--it, nullptr);
    EXPECT_FALSE(it);
    EXPECT_EQ(it++, nullptr);

    it.Restart(middle);
    EXPECT_EQ(it.Current(), middle);
    it.RestartAtTail();
    EXPECT_EQ(it.Current()->key, 3);
    TElement absent(9, destroyed);
    // Restarting at an element not in the list leaves the iterator off the list.
    it.Restart(&absent);
    EXPECT_FALSE(it);
    it.Restart();
    EXPECT_EQ(it.Current()->key, 1);

    // true starts the iterator at the tail.
    TDblListIterator<TElement> backwards(list, true);
    std::vector<int> keys;
    while (TElement* e = backwards--)
        keys.push_back(e->key);
    EXPECT_EQ(keys, (Keys{3, 2, 1}));
}

TEST_F(TDblListTest, MovingHandsOverTheElements)
{
    TDblList<TElement> source;
    source.AddTail(Make(1));
    TDblList<TElement> target(std::move(source));
    // Moving leaves the source empty and still usable.
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(KeysOf(target), (Keys{1}));
    source.AddTail(Make(2));
    target = std::move(source);
    // Move assignment deleted the target's old element 1.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(KeysOf(target), (Keys{2}));
}

TEST(TStringList, OwnsItsStrings)
{
    TStringList list;
    // The list owns the Strings: Remove deletes the one it unlinks.
    list.AddTail(new String("one"));
    list.AddTail(new String("two"));
    EXPECT_EQ(*list.ItemAt(1), "two");
    EXPECT_TRUE(list.Remove(list.ItemAt(0)));
    EXPECT_EQ(*list.ItemAt(0), "two");
}
