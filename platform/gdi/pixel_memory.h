// Inside the platform: memory for pixel surfaces. A full-screen surface
// spans hundreds of 4 KiB pages, one per row, and every animation step
// walks them; by default surfaces of a full screen's size ask the kernel for
// 2 MiB pages, which keeps those walks off the page tables (smaller ones
// would mostly be rounding). A window system that reads a window's pixels
// in place gives its surface memory of its own instead; memory that comes
// cleared (shared memory does, and the program's own is asked for cleared,
// which fresh pages from the kernel are already) is not cleared again.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace platform::gdi {

class PixelSource {
public:
    virtual ~PixelSource() = default;
    virtual void* Allocate(size_t bytes) = 0;
    virtual void Release(void* memory, size_t bytes) = 0;
    // Whether what Allocate gives is all zero bytes already.
    virtual bool GivesZeroedMemory() const { return false; }
};

template <class T>
struct PixelMemory {
    using value_type = T;
    // A copy of a surface is the program's own memory again.
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    static constexpr size_t kHugePage = size_t(2) << 20;
    // A 1920x1080 surface and up.
    static constexpr size_t kOnHugePages = size_t(1920) * 1080 * 4;

    PixelMemory() = default;
    explicit PixelMemory(std::shared_ptr<PixelSource> from) : source(std::move(from)) {}
    template <class U>
    PixelMemory(const PixelMemory<U>& other) : source(other.source) {}
    PixelMemory select_on_container_copy_construction() const { return PixelMemory(); }

    // Every allocation comes cleared, so a new surface is black.
    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (source) {
            void* memory = source->Allocate(bytes);
            if (!memory) throw std::bad_alloc();
            if (!source->GivesZeroedMemory()) std::memset(memory, 0, bytes);
            return static_cast<T*>(memory);
        }
        if (bytes < kOnHugePages) {
            void* memory = std::calloc(1, bytes);
            if (!memory) throw std::bad_alloc();
            return static_cast<T*>(memory);
        }
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (!memory) throw std::bad_alloc();
        madvise(memory, rounded, MADV_HUGEPAGE);
        std::memset(memory, 0, bytes);
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count) {
        if (source) source->Release(memory, count * sizeof(T));
        else std::free(memory);
    }
    // A pixel made without a value is left as the memory has it, zero: a
    // surface of millions of pixels is made without a pass over them (which
    // also keeps the pages of shared memory untouched until drawn on).
    // Surfaces never grow in place, where that would show old pixels.
    template <class U>
    void construct(U* pixel) {
        ::new (static_cast<void*>(pixel)) U;
    }
    template <class U, class... Args>
    void construct(U* pixel, Args&&... args) {
        ::new (static_cast<void*>(pixel)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const PixelMemory<U>& other) const { return source == other.source; }

    std::shared_ptr<PixelSource> source;
};

}  // namespace platform::gdi
