#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/base/error.h"

namespace GameFrameWork {

/// A first-in first-out queue over one array allocated once. A full queue refuses new elements and an empty one
/// yields the default value, each with a line on standard output instead of an error.
///
/// `front` is the slot before the oldest element and `rear` the slot of the newest; both start at -1, so the first
/// filling may use every slot, while after a removal one slot always stays free until `Clear`.
template <class T>
class CSeqQueue {
public:
    /// No storage: capacity 0, empty and full at once.
    CSeqQueue() : _front(0), _rear(0) {}
    explicit CSeqQueue(std::int32_t size) {
        if (size < 0) throw Engine::Error("a queue cannot have {} slots", size);
        _data.resize(static_cast<std::size_t>(size));
        _maxsize = size;
    }

    /// The storage slot `index` itself, live element or not.
    T& operator[](std::int32_t index) {
        CheckSlot(index);
        return _data[static_cast<std::size_t>(index)];
    }
    const T& operator[](std::int32_t index) const {
        CheckSlot(index);
        return _data[static_cast<std::size_t>(index)];
    }

    std::int32_t Maxsize() const { return _maxsize; }
    void SetMaxsize(std::int32_t value) { _maxsize = value; }  ///< Does not resize the storage.
    std::int32_t Front() const { return _front; }
    void SetFront(std::int32_t value) { _front = value; }
    std::int32_t Rear() const { return _rear; }
    void SetRear(std::int32_t value) { _rear = value; }

    bool IsEmpty() const { return _front == _rear; }
    bool IsFull() const {
        if (_maxsize <= 0) return true;  // Nothing fits, and no remainder by zero.
        return (_front == -1 && _rear == _maxsize - 1) || _front == (_rear + 1) % _maxsize;
    }

    void EnQueue(T element) {
        if (IsFull()) {
            std::puts("Queue is Full !");
            return;
        }
        _rear = (_rear + 1) % _maxsize;
        _data[static_cast<std::size_t>(_rear)] = std::move(element);
    }

    T DeQueue() {
        if (IsEmpty()) {
            std::puts("Queue is Empty !");
            return T{};
        }
        _front = (_front + 1) % _maxsize;
        return _data[static_cast<std::size_t>(_front)];
    }

    /// The oldest element, left in place.
    T GetFront() const {
        if (IsEmpty()) {
            std::puts("Queue is Empty !");
            return T{};
        }
        return _data[static_cast<std::size_t>((_front + 1) % _maxsize)];
    }

    std::int32_t GetLength() const {
        if (_maxsize <= 0) return 0;
        if (_front == -1 && _rear == _maxsize - 1) return _maxsize;
        return (_rear - _front + _maxsize) % _maxsize;
    }

    /// Empties the queue; the slots keep their old contents.
    void Clear() { _front = _rear = -1; }

private:
    void CheckSlot(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _data.size())
            throw Engine::Error("slot {} is outside the queue's {} slots", index, _data.size());
    }

    std::vector<T> _data;
    std::int32_t _maxsize = 0;
    std::int32_t _front = -1;
    std::int32_t _rear = -1;
};

}  // namespace GameFrameWork
