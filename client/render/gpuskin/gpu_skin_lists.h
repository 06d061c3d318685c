#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace GameFrameWork {

/// A growable array whose storage is handed out as it is (the culling spheres live in it). Growth adds
/// `bufferIncrement` slots at a time; the indexer reads and writes the storage without consulting `size`.
template <class T>
class GpuSkinBetterList {
public:
    explicit GpuSkinBetterList(std::int32_t increment = 1) : bufferIncrement(std::max(1, increment)) {}

    std::vector<T> buffer;  ///< Empty until the first growth; its length is the capacity.
    std::int32_t size = 0;
    std::int32_t bufferIncrement;

    T& operator[](std::int32_t index) { return buffer.at(std::size_t(index)); }
    const T& operator[](std::int32_t index) const { return buffer.at(std::size_t(index)); }

    void AllocateMore() {
        std::vector<T> grown(buffer.size() + std::size_t(bufferIncrement));
        if (size > 0) std::copy(buffer.begin(), buffer.begin() + size, grown.begin());
        buffer = std::move(grown);
    }
    void Clear() { size = 0; }
    void Release() {
        std::vector<T>().swap(buffer);
        size = 0;
    }
    void Add(const T& item) {
        if (buffer.empty() || std::size_t(size) == buffer.size()) AllocateMore();
        buffer[std::size_t(size++)] = item;
    }
    void AddRange(std::span<const T> items) {
        if (items.empty()) return;
        const std::size_t count = items.size();
        if (buffer.empty()) {
            buffer.assign(std::max(std::size_t(bufferIncrement), count), T{});
        } else if (std::size_t(size) + count > buffer.size()) {
            std::vector<T> grown(std::max(buffer.size() + std::size_t(bufferIncrement), std::size_t(size) + count));
            std::copy(buffer.begin(), buffer.begin() + size, grown.begin());
            buffer = std::move(grown);
        }
        std::copy(items.begin(), items.end(), buffer.begin() + size);
        size += std::int32_t(count);
    }
    void RemoveAt(std::int32_t index) {
        if (index < 0 || buffer.empty() || index >= size) return;
        std::move(buffer.begin() + index + 1, buffer.begin() + size, buffer.begin() + index);
        buffer[std::size_t(--size)] = T{};
    }
    T Pop() {
        if (size == 0 || buffer.empty()) return T{};
        T item = std::move(buffer[std::size_t(--size)]);
        buffer[std::size_t(size)] = T{};
        return item;
    }
    T Peek() const { return size == 0 || buffer.empty() ? T{} : buffer[std::size_t(size - 1)]; }
};

/// A list walked round and round by `Next`.
template <class T>
class GpuSkinCycleList {
public:
    explicit GpuSkinCycleList(std::int32_t increment = 1) : list(increment) {}

    GpuSkinBetterList<T> list;
    std::int32_t pointer = 0;

    void Set(const T& data) {
        list.Clear();
        list.Add(data);
        pointer = 0;
    }
    void Next() {
        if (++pointer >= list.size) pointer = 0;
    }
    T Peek() const { return pointer < list.size ? list.buffer[std::size_t(pointer)] : T{}; }
};

}  // namespace GameFrameWork
