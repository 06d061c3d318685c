#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/console.h"
#include "engine/base/error.h"

namespace Client::Detail {

inline constexpr std::string_view doubleReleaseMessage =
    "Internal error. Trying to destroy object that is already released to pool.";

/// The stack both object pools share: last released is handed out first, with optional actions on the way out and
/// back. Only the object on top is checked for a double release.
template <class T>
class StackPool {
public:
    using Action = std::function<void(T&)>;

    StackPool(Action onGet, Action onRelease) : _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (_stack.empty()) {
            element = std::make_shared<T>();
            ++_made;
        } else {
            element = std::move(_stack.back());
            _stack.pop_back();
        }
        if (_onGet) _onGet(*element);
        return element;
    }

    /// False, with the pool unchanged, when `element` is already on top.
    bool Push(std::shared_ptr<T> element) {
        if (!element) throw Engine::Error("cannot release a missing object to a pool");
        if (!_stack.empty() && _stack.back() == element) return false;
        if (_onRelease) _onRelease(*element);
        _stack.push_back(std::move(element));
        return true;
    }

    void ClearStack() { _stack.clear(); }
    std::int32_t made() const { return _made; }
    void ResetMade() { _made = 0; }
    std::int32_t inactive() const { return static_cast<std::int32_t>(_stack.size()); }

private:
    std::vector<std::shared_ptr<T>> _stack;
    Action _onGet;
    Action _onRelease;
    std::int32_t _made = 0;
};

}  // namespace Client::Detail

namespace Oqam::UI {

/// A stack pool with optional actions run when an object is handed out and when it comes back.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : _pool(std::move(actionOnGet), std::move(actionOnRelease)) {}

    std::shared_ptr<T> Get() { return _pool.Get(); }
    /// Releasing the object that is already on top logs an error to the console and changes nothing.
    void Release(std::shared_ptr<T> element) {
        if (!_pool.Push(std::move(element))) Engine::Console::LogError(Client::Detail::doubleReleaseMessage);
    }
    /// Empties the stack; `countAll` keeps its value.
    void Clear() { _pool.ClearStack(); }

    std::int32_t countAll() const { return _pool.made(); }  ///< Objects this pool has made.
    std::int32_t countInactive() const { return _pool.inactive(); }
    std::int32_t countActive() const { return countAll() - countInactive(); }

private:
    Client::Detail::StackPool<T> _pool;
};

/// One pool of lists per element type; a released list comes back empty.
template <class T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return pool().Get(); }
    static void Release(std::shared_ptr<std::vector<T>> toRelease) { pool().Release(std::move(toRelease)); }
    /// Empties the given list: the release action itself.
    static void Clear(std::vector<T>& list) { list.clear(); }
    static void ClearPool() { pool().Clear(); }

private:
    static ObjectPool<std::vector<T>>& pool() {
        static ObjectPool<std::vector<T>> instance({}, &ListPool::Clear);
        return instance;
    }
};

}  // namespace Oqam::UI

namespace JovScripts::Logic::Utils {

/// The battle layer's stack pool: as `Oqam::UI::ObjectPool`, but a double recycle is an error.
template <class T>
class Pool {
public:
    using Action = std::function<void(T&)>;

    explicit Pool(Action actionOnGet = {}, Action actionOnRecycle = {})
        : _pool(std::move(actionOnGet), std::move(actionOnRecycle)) {}

    std::shared_ptr<T> Get() { return _pool.Get(); }
    void Recycle(std::shared_ptr<T> element) {
        if (!_pool.Push(std::move(element))) throw Engine::Error("{}", Client::Detail::doubleReleaseMessage);
    }
    /// Empties the stack and forgets how many objects were made.
    void Clear() {
        _pool.ClearStack();
        _pool.ResetMade();
    }

    std::int32_t count() const { return _pool.made(); }
    std::int32_t inactiveCount() const { return _pool.inactive(); }
    std::int32_t activeCount() const { return count() - inactiveCount(); }

private:
    Client::Detail::StackPool<T> _pool;
};

}  // namespace JovScripts::Logic::Utils
