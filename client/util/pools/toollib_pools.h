#pragma once

#include <cstdint>
#include <memory>
#include <stack>
#include <vector>

// Pool interfaces that keep nothing: a claim allocates, a release only resets. Callers written against them can be
// given real pools later without changing.
namespace ToolLib {

/// What `ObjectPool` tells its objects.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnClaim() = 0;
    virtual void OnEnterPool() = 0;
};

/// What `ExtMethods::ReleaseRecursive` calls on each element.
class IPooledRelease {
public:
    virtual ~IPooledRelease() = default;
    virtual void Release() = 0;
};

template <class T>
class ObjectPoolSimple {
public:
    static std::shared_ptr<T> Claim() { return std::make_shared<T>(); }
    /// Drops the caller's reference.
    static void Release(std::shared_ptr<T>& obj) { obj = nullptr; }
    static void Release(const std::shared_ptr<T>&) {}
    static void Clear() {}
    static std::int32_t GetSize() { return 0; }
};

template <class T>
class ObjectPoolInstance {
public:
    std::shared_ptr<T> Claim() { return std::make_shared<T>(); }
    void Release(std::shared_ptr<T>& obj) { obj = nullptr; }
    void Release(const std::shared_ptr<T>&) {}
    void Clear() {}
    std::int32_t GetSize() const { return 0; }
};

template <class T>
class ObjectPool {
public:
    static std::shared_ptr<T> Claim() {
        auto made = std::make_shared<T>();
        made->OnClaim();
        return made;
    }
    static void Release(std::shared_ptr<T>& obj) {
        if (obj) obj->OnEnterPool();
        obj = nullptr;
    }
    static void Release(const std::shared_ptr<T>& obj) {
        if (obj) obj->OnEnterPool();
    }
};

template <class T>
class StackPool {
public:
    static std::stack<T> Claim() { return {}; }
    static void Warmup(std::int32_t) {}
    static void Clear() {}
    static void Release(std::stack<T>& stack) { stack = {}; }
    static std::int32_t GetSize() { return 0; }
};

template <class T>
class ListPool {
public:
    static std::vector<T> Claim() { return {}; }
    static std::vector<T> Claim(std::int32_t capacity) {
        std::vector<T> made;
        if (capacity > 0) made.reserve(static_cast<std::size_t>(capacity));
        return made;
    }
    static std::int32_t FindCandidate(const std::vector<std::vector<T>>&, std::int32_t) { return -1; }
    static void Warmup(std::int32_t, std::int32_t) {}
    static void Clear() {}
    /// Empties the list and keeps its capacity.
    static void Release(std::vector<T>& list) { list.clear(); }
    /// Empties and drops the caller's list.
    static void Release(std::shared_ptr<std::vector<T>>& list) {
        if (list) Release(*list);
        list = nullptr;
    }
    static std::int32_t GetSize() { return 0; }
};

template <class T>
class ArrayPool {
public:
    static std::vector<T> Claim(std::int32_t minimumLength) { return ClaimWithExactLength(minimumLength); }
    static std::vector<T> ClaimWithExactLength(std::int32_t length) {
        return std::vector<T>(length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    /// Drops the caller's array.
    static void Release(std::vector<T>& array, bool allowNonPowerOfTwo = false) {
        (void)allowNonPowerOfTwo;
        std::vector<T>().swap(array);
    }
};

}  // namespace ToolLib
