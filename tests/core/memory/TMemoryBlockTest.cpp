/*
 * Tests TMemoryBlock, which either owns an allocated block that is reachable only between
 * LockBlock and UnlockBlock, or views caller memory through MakeView and SubView. In both forms a
 * byte cursor is moved by Advance, Next and TakeNext. A cursor move or read at or past the end, or
 * before the start, shows one task-modal "Pointer error" box through the prompter, and the
 * operation still takes effect. Positions beyond 64 KB come out exact.
 */
#include "core/memory/TMemoryBlock.h"
#include "support/TRecordingPrompter.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// True only when exactly one box was shown, with the text, caption and style used for a bad
// position.
bool ReportedOnce(const TRecordingPrompter& prompter)
{
    return prompter.boxes.size() == 1 && prompter.boxes[0].text == "Pointer error" &&
           prompter.boxes[0].caption == "HPSTR" && prompter.boxes[0].style == Mb::TaskModal;
}

} // namespace

TEST(TMemoryBlock, AllocatedBlocksAreReachedOnlyWhileLocked)
{
    TMemoryBlock block;
    ASSERT_TRUE(block.AllocBlock(10));
    EXPECT_TRUE(block.HasBlock());
    // Before LockBlock the block exists, but Size reads 0 and Base reads null; Size gives 10 only
    // while the block is locked.
    EXPECT_EQ(block.Size(), 0u);
    EXPECT_EQ(block.Base(), nullptr);
    char* base = block.LockBlock();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(block.Size(), 10u);
    EXPECT_EQ(base[9], 0);
    block.Advance(4);
    // The move carries both the block and the cursor: the source loses its block, and the new
    // object's cursor still points 4 bytes past the old base.
    TMemoryBlock moved = std::move(block);
    EXPECT_FALSE(block.HasBlock());
    EXPECT_EQ(moved.Current(), base + 4);
    moved.UnlockBlock();
    EXPECT_EQ(moved.Size(), 0u);
    EXPECT_TRUE(moved.HasBlock());
    moved.FreeBlock();
    EXPECT_FALSE(moved.HasBlock());
    // After FreeBlock there is nothing to lock, so LockBlock gives null.
    EXPECT_EQ(moved.LockBlock(), nullptr);
}

TEST(TMemoryBlock, CursorMovesInsideTheBlockAreSilent)
{
    TRecordingPrompter prompter;
    char text[] = "abcdef";
    TMemoryBlock view = TMemoryBlock::MakeView(text, 6);
    EXPECT_EQ(view.ByteAt(5), 'f');
    // TakeNext returns the current address and then steps; Next steps first and returns the new
    // address. From 0 the cursor ends at 2, and Advance(2) reaches 4, the 'e'.
    EXPECT_EQ(view.TakeNext(), text);
    EXPECT_EQ(view.Next(), text + 2);
    view.Advance(2);
    EXPECT_EQ(*view.Current(), 'e');
    // SubView(1) starts one past the cursor (4+1=5) and spans the rest, 6-5=1 byte; a view owns no
    // block.
    TMemoryBlock rest = view.SubView(1);
    EXPECT_EQ(rest.Base(), text + 5);
    EXPECT_EQ(rest.Size(), 1u);
    EXPECT_FALSE(rest.HasBlock());
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST(TMemoryBlock, PositionsAtOrPastTheEndAreReportedAndTheOperationGoesOn)
{
    char text[] = "abcd!";
    struct Case
    {
        const char* name;
        std::function<void(TMemoryBlock&)> operation;
        // The cursor expected after the operation, showing that a reported move still happens.
        int64_t cursorAfter;
    };
    const Case cases[] = {
        {"TakeNext on the last byte gives its address",
         [&](TMemoryBlock& b) { EXPECT_EQ(b.TakeNext(), text + 3); }, 4},
        {"Next onto the end", [&](TMemoryBlock& b) { b.Next(); }, 4},
        {"Advance onto the end", [&](TMemoryBlock& b) { b.Advance(1); }, 4},
        {"Advance before the start", [&](TMemoryBlock& b) { b.Advance(-4); }, -1},
        {"ByteAt the end reads nothing", [&](TMemoryBlock& b) { EXPECT_EQ(b.ByteAt(1), 0); }, 3},
        {"SubView from the end is empty",
         [&](TMemoryBlock& b) { EXPECT_EQ(b.SubView(1).Size(), 0u); }, 3},
    };
    for (const Case& c : cases) {
        TRecordingPrompter prompter;
        // The view covers only "abcd", so the '!' just past it shows that ByteAt at the end does
        // not read it. The cursor starts on the last byte, 3.
        TMemoryBlock view = TMemoryBlock::MakeView(text, 4);
        view.Advance(3);
        c.operation(view);
        EXPECT_TRUE(ReportedOnce(prompter)) << c.name;
        // For example, Advance(-4) from 3 gives -1, while ByteAt and SubView leave the cursor at
        // 3.
        EXPECT_EQ(view.Cursor(), c.cursorAfter) << c.name;
    }
}

TEST(TMemoryBlock, AddressesPastTheFirst64KBAreExact)
{
    TRecordingPrompter prompter;
    TMemoryBlock block;
    ASSERT_TRUE(block.AllocBlock(200000));
    char* base = block.LockBlock();
    base[150001] = 'x';
    // 150000 is beyond a 16-bit offset; Current, ByteAt and the SubView size 200000-150002=49998
    // must all be exact and silent.
    block.Advance(150000);
    EXPECT_EQ(block.Current(), base + 150000);
    EXPECT_EQ(block.ByteAt(1), 'x');
    EXPECT_EQ(block.SubView(2).Size(), 200000u - 150002u);
    EXPECT_TRUE(prompter.boxes.empty());
}
