#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

/// A vector that keeps its first `inlineCapacity` elements inside itself and moves them all to the heap only when
/// more come, so that the common short list costs no allocation and lies on the cache lines of its owner.
///
/// As with `std::vector`, adding may invalidate pointers and iterators, erasing invalidates those from the erased
/// place on. Elements must be movable without throwing.
template <class T, std::size_t inlineCapacity>
class InlineVector {
    static_assert(inlineCapacity > 0);
    static_assert(std::is_nothrow_move_constructible_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() {
        clear();
        if (!isInline()) std::allocator<T>().deallocate(_data, _capacity);
    }

    std::size_t size() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }
    std::size_t capacity() const noexcept { return _capacity; }

    T* begin() noexcept { return _data; }
    T* end() noexcept { return _data + _size; }
    const T* begin() const noexcept { return _data; }
    const T* end() const noexcept { return _data + _size; }
    T& operator[](std::size_t index) noexcept { return _data[index]; }
    const T& operator[](std::size_t index) const noexcept { return _data[index]; }
    T& back() noexcept { return _data[_size - 1]; }

    void reserve(std::size_t wanted) {
        if (wanted > _capacity) Grow(wanted);
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (_size == _capacity) {
            // Made before the move, so that an argument that refers into the vector is still there to read.
            T made(std::forward<Args>(args)...);
            Grow(_capacity * 2);
            return *::new (_data + _size++) T(std::move(made));
        }
        return *::new (_data + _size++) T(std::forward<Args>(args)...);
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    /// Removes [first, last), moving what follows down.
    T* erase(const T* first, const T* last) {
        T* const from = _data + (first - _data);
        T* const to = _data + (last - _data);
        T* const kept = std::move(to, end(), from);
        std::destroy(kept, end());
        _size = static_cast<std::uint32_t>(kept - _data);
        return from;
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        _size = 0;
    }

private:
    bool isInline() const noexcept { return _data == reinterpret_cast<const T*>(_inline); }

    void Grow(std::size_t wanted) {
        T* const grown = std::allocator<T>().allocate(wanted);
        std::uninitialized_move(begin(), end(), grown);
        std::destroy(begin(), end());
        if (!isInline()) std::allocator<T>().deallocate(_data, _capacity);
        _data = grown;
        _capacity = static_cast<std::uint32_t>(wanted);
    }

    T* _data = reinterpret_cast<T*>(_inline);
    std::uint32_t _size = 0;
    std::uint32_t _capacity = inlineCapacity;
    alignas(T) std::byte _inline[inlineCapacity * sizeof(T)];
};

}  // namespace Engine
