#pragma once

#include <atomic>
#include <mutex>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// A plain object made on first use, from any thread, once per process: `class Fog : public Singleton<Fog>`.
/// `T` needs a public constructor without arguments. Each `T` has its own lock and instance.
template <class T>
class Singleton {
public:
    /// The instance, made on first use. A constructor's exception reaches the caller and the next call tries again.
    static T* Instance() {
        if (T* made = t.load(std::memory_order_acquire)) return made;
        std::lock_guard lock(sycObj);
        T* made = t.load(std::memory_order_relaxed);
        if (!made) {
            made = new T();
            if constexpr (requires { made->Retain(); }) made->Retain();  // Scripts never free it.
            t.store(made, std::memory_order_release);
        }
        return made;
    }

    /// Not called by `Instance`; subclasses call it when they need it.
    virtual void Init() {}

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    static inline std::mutex sycObj;
    static inline std::atomic<T*> t = nullptr;  // Lives to the end of the process.
};

/// A plain class with one instance, made with the process.
class CSUpdateManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CSUpdateManager>& type);
    static CSUpdateManager& instance();
};

}  // namespace GameFrameWork
