#pragma once
// An allocator for objects made and dropped again and again (tweens, event handlers): the memory of
// a dropped one is kept on a free list of its block size and handed to the next one of that size, so
// that, once one has been dropped, making another allocates nothing. Main thread only; the lists are
// never freed, so a block may outlive every engine.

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
}  // namespace detail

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
