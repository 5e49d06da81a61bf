#pragma once
// An array of fixed capacity with a count of used slots, filled and emptied from the end without
// allocating. Removing and clearing only move the count: the elements stay in their slots.
//
// Every access outside the used part and every addition past the capacity throws std::out_of_range
// and changes nothing; an addition of several elements is checked whole before any is stored.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

template <class T>
class CacheArray {
public:
    CacheArray() = default;
    explicit CacheArray(int cacheSize) { CreateCache(cacheSize); }

    // New storage of `cacheSize` slots, all unused.
    void CreateCache(int cacheSize) {
        if (cacheSize < 0)
            throw std::out_of_range("CacheArray: negative capacity");
        Items.assign(static_cast<std::size_t>(cacheSize), T{});
        Size = 0;
    }
    // New storage only when the present one holds fewer than `cacheSize` slots (contents kept otherwise).
    void CreateCacheIfNeeded(int cacheSize) {
        if (Capacity() < cacheSize)
            CreateCache(cacheSize);
    }

    // The number of used slots (not the capacity).
    int Length() const { return Size; }
    int Capacity() const { return static_cast<int>(Items.size()); }

    typename std::vector<T>::reference operator[](int index) {
        CheckIndex(index);
        return Items[static_cast<std::size_t>(index)];
    }
    typename std::vector<T>::const_reference operator[](int index) const {
        CheckIndex(index);
        return Items[static_cast<std::size_t>(index)];
    }

    // The first used index holding an element equal to `item`, or -1.
    int IndexOf(const T& item) const {
        for (int i = 0; i < UsedCount(); ++i)
            if (Items[static_cast<std::size_t>(i)] == item)
                return i;
        return -1;
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    // Stores the element in the next slot; returns the new Size.
    int Add(const T& item) {
        Reserve(1);
        Items[static_cast<std::size_t>(Size)] = item;
        return ++Size;
    }

    // Adds the first `appendSize` elements of `append`; a null `append` adds nothing. Returns Size.
    int AddRange(const std::vector<T>* append, int appendSize) {
        if (append == nullptr)
            return Size;
        if (appendSize < 0 || static_cast<std::size_t>(appendSize) > append->size())
            throw std::out_of_range("CacheArray: appendSize " + std::to_string(appendSize) +
                                    " outside the source of " + std::to_string(append->size()));
        return AppendFrom(append->begin(), appendSize);
    }
    // Adds every element of `append`; a null `append` adds nothing. Returns Size.
    int AddRange(const std::vector<T>* append) {
        if (append == nullptr)
            return Size;
        return AppendFrom(append->begin(), static_cast<int>(append->size()));
    }
    // Adds the used part of another array (or of this one, as it was before the call). Returns Size.
    int AddRange(const CacheArray<T>* append) {
        if (append == nullptr)
            return Size;
        return AppendFrom(append->Items.begin(), append->UsedCount());
    }
    int AddRange(const std::vector<T>& append) { return AddRange(&append); }
    int AddRange(const CacheArray<T>& append) { return AddRange(&append); }

    // Gives up the last used slot; returns the new Size (0 when already empty).
    int RemoveLast() {
        if (Size <= 0)
            return 0;
        return --Size;
    }
    void Clear() { Size = 0; }

    // The storage; its length is the capacity.
    std::vector<T> Items;
    // The number of used slots, counted from index 0.
    int Size = 0;

private:
    // Size bounded by the storage, in case Size was set from outside.
    int UsedCount() const { return Size < 0 ? 0 : (Size > Capacity() ? Capacity() : Size); }

    void CheckIndex(int index) const {
        if (index < 0 || index >= UsedCount())
            throw std::out_of_range("CacheArray: index " + std::to_string(index) + " outside [0, " +
                                    std::to_string(Size) + ")");
    }

    void Reserve(int count) const {
        if (Items.empty())
            throw std::out_of_range("CacheArray: no storage");
        if (Size < 0 || static_cast<long long>(Size) + count > Capacity())
            throw std::out_of_range("CacheArray: capacity " + std::to_string(Capacity()) + " exceeded");
    }

    // `count` elements from `source`. When the source is this array's own used part, the slots written
    // lie past it, so nothing is read after being overwritten.
    template <class It>
    int AppendFrom(It source, int count) {
        if (count == 0)
            return Size;
        Reserve(count);
        for (int i = 0; i < count; ++i)
            Items[static_cast<std::size_t>(Size + i)] = source[i];
        Size += count;
        return Size;
    }
};
