#pragma once
// An allocator for objects made and dropped again and again (tweens, event handlers): the memory of
// a dropped one is kept on a free list of its block size and handed to the next one of that size, so
// that, once one has been dropped, making another allocates nothing. Main thread only; the lists are
// never freed, so a block may outlive every engine.

#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace platform {

namespace detail {
// Dropped blocks kept per size; more are freed. None under AddressSanitizer, so that a block used
// after it was dropped is still reported there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kKeptBlocks = 0;
#else
inline constexpr std::size_t kKeptBlocks = 64;
#endif

template <std::size_t Size>
std::vector<void*>& FreeBlocks() {
    static auto* blocks = [] {
        auto* list = new std::vector<void*>();
        list->reserve(kKeptBlocks);
        return list;
    }();
    return *blocks;
}

// Blocks whose size is known only when they are made (coroutine frames) go by size class.
inline constexpr std::size_t kSizeClassBytes = 64;
inline constexpr std::size_t kSizeClasses = 64;

// Fixed room, so that no list is ever made on the heap.
struct SizeClassBlocks {
    std::array<void*, kKeptBlocks> blocks{};
    std::size_t count = 0;
};

inline SizeClassBlocks& FreeBlocksOfClass(std::size_t sizeClass) {
    static std::array<SizeClassBlocks, kSizeClasses> lists;
    return lists[sizeClass];
}
}  // namespace detail

// A block of `size` bytes from the free list of its size class (above the largest class, from the
// heap); give it back with FreePooled and the same size.
inline void* AllocatePooled(std::size_t size) {
    const std::size_t sizeClass = (size + detail::kSizeClassBytes - 1) / detail::kSizeClassBytes;
    if (sizeClass >= detail::kSizeClasses)
        return ::operator new(size);
    auto& list = detail::FreeBlocksOfClass(sizeClass);
    if (list.count > 0)
        return list.blocks[--list.count];
    return ::operator new(sizeClass* detail::kSizeClassBytes);
}

inline void FreePooled(void* p, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + detail::kSizeClassBytes - 1) / detail::kSizeClassBytes;
    if (sizeClass < detail::kSizeClasses) {
        auto& list = detail::FreeBlocksOfClass(sizeClass);
        if (list.count < detail::kKeptBlocks) {
            list.blocks[list.count++] = p;
            return;
        }
    }
    ::operator delete(p);
}

template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        auto& blocks = detail::FreeBlocks<sizeof(T)>();
        if (n == 1 && !blocks.empty()) {
            void* block = blocks.back();
            blocks.pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        auto& blocks = detail::FreeBlocks<sizeof(T)>();
        if (n == 1 && blocks.size() < detail::kKeptBlocks)
            blocks.push_back(p);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

}  // namespace platform
