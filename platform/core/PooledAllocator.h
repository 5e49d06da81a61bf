#pragma once
// An allocator for objects made and dropped again and again (tweens, event handlers, routine frames):
// the memory of a dropped one is kept on the free list of its size class (64-byte steps) and handed
// to the next one of that class, so that, once one has been dropped (or the list was filled at
// set-up), making another allocates nothing.
//
// The free lists are per thread, shared by every engine on that thread: a block is plain memory that
// belongs to no engine (it may outlive every engine), so engines need no lists of their own, and no
// list is ever touched by two threads. A block dropped on another thread than the one that made it
// goes onto the dropping thread's lists. When a thread ends, its kept blocks go back to the heap and
// anything it drops after that goes straight there.

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace platform {

namespace detail {
// Dropped blocks kept per size; more are freed. None under AddressSanitizer, so that a block used
// after it was dropped is still reported there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kKeptBlocks = 0;
#else
inline constexpr std::size_t kKeptBlocks = 64;
#endif

// Blocks whose size is known only when they are made (coroutine frames) go by size class.
inline constexpr std::size_t kSizeClassBytes = 64;
inline constexpr std::size_t kSizeClasses = 64;

// Fixed room, so that no list is ever made on the heap.
struct SizeClassBlocks {
    std::array<void*, kKeptBlocks> blocks{};
    std::size_t count = 0;
};
}  // namespace detail

// Which free lists a block comes from. Event handlers have lists of their own: objects that live
// long in play (the coins on the board) hold theirs for their whole life, and must not empty the
// lists filled at set-up for the routines and tweens that come later (PrewarmPooled).
enum class PoolKind { Objects, Handlers };

namespace detail {
// One thread's lists. Trivially destructible, so that it stays usable while the thread's other
// objects (and, on the main thread, the process's) are destroyed.
struct ThreadFreeLists {
    std::array<SizeClassBlocks, kSizeClasses> objects;
    std::array<SizeClassBlocks, kSizeClasses> handlers;
    bool closed = false;  // the thread is ending: nothing more is kept
};
inline ThreadFreeLists& FreeListsOfThisThread() noexcept {
    thread_local ThreadFreeLists lists;
    return lists;
}
// Gives the thread's kept blocks back to the heap when the thread ends and closes its lists.
struct ThreadFreeListsCloser {
    ~ThreadFreeListsCloser() {
        ThreadFreeLists& lists = FreeListsOfThisThread();
        lists.closed = true;
        for (auto* kind : {&lists.objects, &lists.handlers})
            for (SizeClassBlocks& list : *kind)
                while (list.count > 0)
                    ::operator delete(list.blocks[--list.count]);
    }
};
// Called before the first block is kept on this thread's lists.
inline void CloseFreeListsAtThreadEnd() {
    thread_local ThreadFreeListsCloser closer;
    (void)closer;
}
inline SizeClassBlocks& FreeBlocksOfClass(std::size_t sizeClass, PoolKind kind = PoolKind::Objects) {
    ThreadFreeLists& lists = FreeListsOfThisThread();
    return (kind == PoolKind::Handlers ? lists.handlers : lists.objects)[sizeClass];
}
// Whether this thread may keep another block on `list`.
inline bool MayKeep(const SizeClassBlocks& list, std::size_t most = kKeptBlocks) {
    if (list.count >= most || FreeListsOfThisThread().closed)
        return false;
    CloseFreeListsAtThreadEnd();
    return true;
}
inline std::size_t SizeClassOf(std::size_t size) {
    return (size + kSizeClassBytes - 1) / kSizeClassBytes;
}
}  // namespace detail

// A block of `size` bytes from the free list of its size class (above the largest class, from the
// heap); give it back with FreePooled and the same size and kind.
inline void* AllocatePooled(std::size_t size, PoolKind kind = PoolKind::Objects) {
    const std::size_t sizeClass = detail::SizeClassOf(size);
    if (sizeClass >= detail::kSizeClasses)
        return ::operator new(size);
    auto& list = detail::FreeBlocksOfClass(sizeClass, kind);
    if (list.count > 0)
        return list.blocks[--list.count];
    return ::operator new(sizeClass* detail::kSizeClassBytes);
}

inline void FreePooled(void* p, std::size_t size, PoolKind kind = PoolKind::Objects) noexcept {
    const std::size_t sizeClass = detail::SizeClassOf(size);
    if (sizeClass < detail::kSizeClasses) {
        auto& list = detail::FreeBlocksOfClass(sizeClass, kind);
        if (detail::MayKeep(list)) {
            list.blocks[list.count++] = p;
            return;
        }
    }
    ::operator delete(p);
}

// Fills this thread's free list of every size class up to `maxBytes` with `blocks` blocks (at most the kept
// number; lists already holding that many are left), so that the first objects of those sizes made
// in play (a routine's frame, a tween, a sequence's steps) allocate nothing. Nothing under
// AddressSanitizer.
inline void PrewarmPooled(std::size_t maxBytes, std::size_t blocks, PoolKind kind = PoolKind::Objects) {
    blocks = std::min(blocks, detail::kKeptBlocks);
    const std::size_t lastClass = std::min(detail::SizeClassOf(maxBytes), detail::kSizeClasses - 1);
    for (std::size_t sizeClass = 1; sizeClass <= lastClass; ++sizeClass) {
        auto& list = detail::FreeBlocksOfClass(sizeClass, kind);
        while (detail::MayKeep(list, blocks))
            list.blocks[list.count++] = ::operator new(sizeClass* detail::kSizeClassBytes);
    }
}

// The blocks on this thread's free list of the size class of `size` (for tests).
inline std::size_t PooledBlocksFree(std::size_t size, PoolKind kind = PoolKind::Objects) {
    const std::size_t sizeClass = detail::SizeClassOf(size);
    return sizeClass < detail::kSizeClasses ? detail::FreeBlocksOfClass(sizeClass, kind).count : 0;
}

// Every block of every type goes by its size class, so that the free lists filled at set-up serve
// any type, and a container's storage (n > 1) is pooled as well.
template <class T, PoolKind Kind = PoolKind::Objects>
struct PooledAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = PooledAllocator<U, Kind>;
    };
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U, Kind>&) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePooled(n * sizeof(T), Kind));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreePooled(p, n * sizeof(T), Kind); }
    template <class U>
    bool operator==(const PooledAllocator<U, Kind>&) const {
        return true;
    }
};

// The allocator of event handlers.
template <class T>
using HandlerAllocator = PooledAllocator<T, PoolKind::Handlers>;

}  // namespace platform
