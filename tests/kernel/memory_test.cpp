/*
 * Checks the global memory calls: size and content of a block, what a lock forbids, and which
 * handles are refused. The caller keeps a handle and gets the address from GlobalLock; each lock
 * needs its own GlobalUnlock before the block may move again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/kernel.h"

namespace {

TEST(GlobalMemory, ZeroInitialisedBlockHasItsSize) {
    HGLOBAL block = GlobalAlloc(GHND, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 100u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, LockCountDecidesWhatUnlockReturns) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalUnlock(block), TRUE);   // still locked once
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    GlobalFree(block);
}

// A caller holding a locked block's address must be able to go on using it.
TEST(GlobalMemory, LockedMovableBlockDoesNotMove) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    auto* locked = static_cast<char*>(GlobalLock(block));
    std::strcpy(locked, "keep me");
    // Growing from 16 bytes to 1 MiB may need another address, so it fails while the lock is held
    // and leaves the block as it was.
    EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(GlobalReAlloc(block, 8, 0), block);  // shrinking stays in place
    // This second lock only asks for the address again, which is why two unlocks follow.
    EXPECT_EQ(GlobalLock(block), locked);
    EXPECT_STREQ(locked, "keep me");
    GlobalUnlock(block);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemory, UnlockedBlockGrowsKeepingItsContent) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    // Only the added bytes, from 4 on, are cleared. The loop below samples one byte in 4096 of
    // them.
    ASSERT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), DWORD{1 << 20});
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    for (int i = 4; i < (1 << 20); i += 4096) ASSERT_EQ(bytes[i], 0);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemory, FixedBlockMovesOnlyWhenAllowed) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(GlobalReAlloc(block, 1 << 20, 0), nullptr);
    // With the flag the memory may move, yet the caller's handle stays the same.
    EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE), block);
    GlobalFree(block);
}

TEST(GlobalMemory, FreedHandleIsRejectedEvenWhenItsSlotIsReused) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    // An allocation of the same size straight after the free is the likeliest to take the freed
    // slot. Its handle must differ all the same, or the old handle would reach the new block.
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_NE(next, freed);
    EXPECT_EQ(GlobalLock(freed), nullptr);
    EXPECT_EQ(GlobalSize(freed), 0u);
    EXPECT_EQ(GlobalReAlloc(freed, 8, 0), nullptr);
    EXPECT_EQ(GlobalFree(freed), freed);  // failure returns the handle
    EXPECT_EQ(GlobalSize(next), 4u);
    GlobalFree(next);
}

TEST(GlobalMemory, MadeUpHandlesAreRejected) {
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    // A number that was never a handle must be looked up and refused, not followed as a pointer.
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(uintptr_t{0x123456})), nullptr);
    EXPECT_EQ(GlobalUnlock(nullptr), FALSE);
}

}  // namespace
