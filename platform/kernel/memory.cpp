// Global memory: blocks behind handles, so that a movable block can move
// while nobody holds its address. Loaded resources live in the same table.
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

struct Block {
    bool inUse = false;
    // Bumped whenever the slot is freed, so that a stale handle never names
    // the next block to take the slot.
    uint32_t generation = 0;
    BYTE* owned = nullptr;        // allocated memory, or
    const BYTE* view = nullptr;   // the data of a loaded resource
    size_t size = 0;
    size_t capacity = 0;
    unsigned locks = 0;
    bool movable = false;
};

std::vector<Block> g_blocks;
std::vector<size_t> g_freeSlots;

// A handle is the slot index + 1 in its low 32 bits and the slot's
// generation in its high ones.
static_assert(sizeof(uintptr_t) >= 8);

HGLOBAL HandleOf(size_t slot) {
    auto value = (static_cast<uintptr_t>(g_blocks[slot].generation) << 32) | (slot + 1);
    return reinterpret_cast<HGLOBAL>(value);
}

Block* Find(HGLOBAL handle) {
    auto value = reinterpret_cast<uintptr_t>(handle);
    size_t slot = (value & 0xFFFFFFFFu) - 1;
    if (slot >= g_blocks.size()) return nullptr;
    Block& block = g_blocks[slot];
    bool current = block.inUse && block.generation == (value >> 32);
    return current ? &block : nullptr;
}

Block* OwnedBlock(HGLOBAL handle) {
    Block* block = Find(handle);
    return block && block->owned ? block : nullptr;
}

// Takes a slot for `block`; NULL when the table cannot grow. Room for every
// slot in the free list is made here, so that freeing never allocates.
HGLOBAL AddBlock(Block block) {
    try {
        g_freeSlots.reserve(g_blocks.size() + 1);
        if (g_freeSlots.empty()) {
            g_blocks.emplace_back();
            g_freeSlots.push_back(g_blocks.size() - 1);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    size_t slot = g_freeSlots.back();
    g_freeSlots.pop_back();
    block.inUse = true;
    block.generation = g_blocks[slot].generation;
    g_blocks[slot] = block;
    return HandleOf(slot);
}

void RemoveBlock(Block& block) {
    std::free(block.owned);
    block = Block{.generation = block.generation + 1};
    g_freeSlots.push_back(static_cast<size_t>(&block - g_blocks.data()));
}

}  // namespace

HGLOBAL AddResourceView(std::span<const BYTE> data) {
    return AddBlock(Block{.view = data.data(), .size = data.size(), .capacity = data.size()});
}

std::optional<std::span<const BYTE>> RemoveResourceView(HGLOBAL view) {
    Block* block = Find(view);
    if (!block || !block->view) return std::nullopt;
    const std::span<const BYTE> data(block->view, block->size);
    RemoveBlock(*block);
    return data;
}

}  // namespace platform::kernel

using namespace platform::kernel;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    // One byte at least, so that even an empty block has an address.
    size_t capacity = bytes ? bytes : 1;
    auto* memory = static_cast<BYTE*>(flags & GMEM_ZEROINIT ? std::calloc(capacity, 1)
                                                            : std::malloc(capacity));
    if (!memory) return nullptr;
    HGLOBAL handle = AddBlock(Block{.owned = memory,
                                    .size = bytes,
                                    .capacity = capacity,
                                    .movable = (flags & GMEM_MOVEABLE) != 0});
    if (!handle) std::free(memory);
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    Block* block = OwnedBlock(handle);
    if (!block) return nullptr;
    if (bytes > block->capacity) {
        // A fixed block moves only when the caller allows it.
        bool mayMove = block->movable ? block->locks == 0 : (flags & GMEM_MOVEABLE) != 0;
        if (!mayMove) return nullptr;
        auto* moved = static_cast<BYTE*>(std::realloc(block->owned, bytes));
        if (!moved) return nullptr;
        block->owned = moved;
        block->capacity = bytes;
    }
    if ((flags & GMEM_ZEROINIT) && bytes > block->size)
        std::memset(block->owned + block->size, 0, bytes - block->size);
    block->size = bytes;
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    Block* block = Find(handle);
    if (!block) return nullptr;
    ++block->locks;
    return block->owned ? block->owned : const_cast<BYTE*>(block->view);
}

// As documented: TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = Find(handle);
    if (!block || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = OwnedBlock(handle);
    if (!block) return handle;
    RemoveBlock(*block);
    return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
    Block* block = Find(handle);
    return block ? static_cast<DWORD>(block->size) : 0;
}
