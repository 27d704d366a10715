// Inside the platform: memory for large pixel surfaces. A full-screen
// surface spans hundreds of 4 KiB pages, one per row, and every animation
// step walks them; asking the kernel for 2 MiB pages keeps those walks off
// the page tables.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform::gdi {

template <class T>
struct PixelMemory {
    using value_type = T;
    static constexpr size_t kHugePage = size_t(2) << 20;

    PixelMemory() = default;
    template <class U>
    PixelMemory(const PixelMemory<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < kHugePage / 2) return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (!memory) throw std::bad_alloc();
        madvise(memory, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count) {
        if (count * sizeof(T) < kHugePage / 2) ::operator delete(memory);
        else std::free(memory);
    }
    template <class U>
    bool operator==(const PixelMemory<U>&) const { return true; }
};

}  // namespace platform::gdi
