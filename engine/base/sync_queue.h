#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace Engine {

/// A first-in first-out queue that any thread may push to and another drains. Once closed it takes nothing more;
/// what is in it can still be taken out.
template <class T>
class SyncQueue {
public:
    /// False, and `item` dropped, once the queue is closed.
    bool Push(T item) {
        {
            std::lock_guard lock(_mutex);
            if (_closed) return false;
            _items.push_back(std::move(item));
        }
        _ready.notify_one();
        return true;
    }

    std::optional<T> TryPop() {
        std::lock_guard lock(_mutex);
        return TakeFront();
    }

    /// Waits for an item; nothing once the queue is closed and empty or `stop` is requested.
    std::optional<T> Pop(std::stop_token stop = {}) {
        std::unique_lock lock(_mutex);
        _ready.wait(lock, stop, [&] { return !_items.empty() || _closed; });
        return TakeFront();
    }

    /// Everything queued, in order, without waiting.
    std::vector<T> Drain() {
        std::lock_guard lock(_mutex);
        std::vector<T> taken(std::make_move_iterator(_items.begin()), std::make_move_iterator(_items.end()));
        _items.clear();
        return taken;
    }

    /// Refuses further pushes and wakes every waiter.
    void Close() {
        {
            std::lock_guard lock(_mutex);
            _closed = true;
        }
        _ready.notify_all();
    }

    bool closed() const {
        std::lock_guard lock(_mutex);
        return _closed;
    }
    std::size_t size() const {
        std::lock_guard lock(_mutex);
        return _items.size();
    }

private:
    std::optional<T> TakeFront() {
        if (_items.empty()) return std::nullopt;
        std::optional<T> item(std::move(_items.front()));
        _items.pop_front();
        return item;
    }

    mutable std::mutex _mutex;
    std::condition_variable_any _ready;
    std::deque<T> _items;
    bool _closed = false;
};

}  // namespace Engine
