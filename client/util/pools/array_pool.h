#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

/// Arrays filed by the bit length of their length: queue k holds lengths 2^(k-1) to 2^k - 1, queue 0 the empty ones.
/// Requests are rounded up to a power of two and served from the oldest array of their queue; requests above 16384
/// elements, and arrays of 32768 or more, bypass the pool. Contents are not cleared.
template <class T>
class ArrayPool {
public:
    static constexpr std::int32_t MAX_COUNT = 16;

    /// The smallest power of two that is at least `v` (1 to 2^30); 0 for `v` of 0 or less.
    static std::int32_t NextPowerOfTwo(std::int32_t v) {
        if (v <= 0) return 0;
        std::uint32_t x = static_cast<std::uint32_t>(v) - 1;
        x |= x >> 16;
        x |= x >> 8;
        x |= x >> 4;
        x |= x >> 2;
        x |= x >> 1;
        return static_cast<std::int32_t>(x + 1);
    }

    /// The bit length of `value`; 0 for 0 or less.
    static std::int32_t GetSlot(std::int64_t value) {
        std::int32_t slot = 0;
        for (; value > 0; value /= 2) ++slot;
        return slot;
    }

    std::vector<T> Alloc(std::int32_t n) {
        const std::int32_t rounded = NextPowerOfTwo(n);
        const std::int32_t slot = GetSlot(rounded);
        if (slot < MAX_COUNT) {
            auto& queue = _pool[static_cast<std::size_t>(slot)];
            if (!queue.empty()) {
                std::vector<T> found = std::move(queue.front());
                queue.pop_front();
                return found;
            }
            return std::vector<T>(static_cast<std::size_t>(rounded));
        }
        return std::vector<T>(static_cast<std::size_t>(n));
    }

    void Collect(std::vector<T>&& buffer) {
        const std::int32_t slot = GetSlot(static_cast<std::int64_t>(buffer.size()));
        if (slot >= MAX_COUNT) return;
        _pool[static_cast<std::size_t>(slot)].push_back(std::move(buffer));
    }

    std::size_t QueueSize(std::int32_t slot) const { return _pool.at(static_cast<std::size_t>(slot)).size(); }

private:
    std::array<std::deque<std::vector<T>>, MAX_COUNT> _pool;
};

namespace WidgetExtNS {

/// Lists filed by capacity class: slot i holds lists whose capacity c satisfies 4 * 2^(i-1) < c <= 4 * 2^i (slot 0
/// up to 4). A released list is filed by the capacity it grew to.
///
/// A slot keeps at most `maxPerSlot` lists and drops what comes beyond: widgets claim by their vertex pre-count,
/// so lists that grew past it (a label's, which has none) are seldom claimed again, and without a bound every
/// widget ever removed would stay in the pool.
template <class T>
class GeometryDataPool {
public:
    static constexpr std::int32_t slotCount = 32;
    static constexpr std::size_t maxPerSlot = 64;

    /// The smallest i with 4 * 2^i >= n; capacities beyond the last slot share it.
    static std::int32_t FindIndex(std::int64_t n) {
        std::int32_t index = 0;
        for (std::int64_t limit = 4; limit < n && index < slotCount - 1; limit *= 2) ++index;
        return index;
    }

    /// The most recently released list of the slot, emptied, or a new list without reserved room.
    static std::vector<T> Claim(std::int32_t capacity) {
        auto& slot = slots()[static_cast<std::size_t>(FindIndex(capacity))];
        if (slot.empty()) return {};
        std::vector<T> list = std::move(slot.back());
        slot.pop_back();
        list.clear();
        return list;
    }

    static void Release(std::vector<T>&& list) {
        const auto index = static_cast<std::size_t>(FindIndex(static_cast<std::int64_t>(list.capacity())));
        auto& slot = slots()[index];
        if (slot.size() < maxPerSlot) slot.push_back(std::move(list));
    }

    static void Clear() {
        for (auto& slot : slots()) slot.clear();
    }

    static std::size_t SlotSize(std::int32_t index) { return slots().at(static_cast<std::size_t>(index)).size(); }

private:
    static std::array<std::vector<std::vector<T>>, slotCount>& slots() {
        static std::array<std::vector<std::vector<T>>, slotCount> instance;
        return instance;
    }
};

}  // namespace WidgetExtNS
