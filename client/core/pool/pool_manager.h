#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

/// What a poolable object does when it is handed out and when it is parked.
class IPoolData {
public:
    virtual ~IPoolData() = default;
    virtual void Init() = 0;
    virtual void Destory() = 0;
};

/// The base of poolable classes; subclasses reset, park and free their own state.
class PoolData : public Engine::Object, public IPoolData {
public:
    static void Reflect(Engine::TypeBuilder<PoolData>& type);

    bool isRemove() const { return _isRemove; }

    /// Called when the object is handed out.
    void Init() override {}
    /// Called when the object enters the pool.
    void Destory() override {}
    /// The object is dropped for good and never enters the pool again.
    virtual void RemoveFromMemory() { _isRemove = true; }

protected:
    bool _isRemove = false;
};

/// Reusable objects by full class name ("GameFrameWork.PoolData"). A class keeps at most `maxKept` + 1 objects.
/// Main thread.
class PoolManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PoolManager>& type);

    /// A list holding more than this takes no more.
    static constexpr std::size_t maxKept = 100;

    static PoolManager& instance();

    /// Parks `data` under `className`, or under its own class name when that is empty.
    void Add(PoolData* data, std::string_view className = {});
    /// The oldest parked `T`, or a new one; its `Init` runs first.
    template <class T>
    Engine::Ref<T> GetData();
    /// Drops every parked object without a call.
    void ClearPool();

    /// The full class name of a C++ class, namespaces joined with ".".
    static std::string ClassName(const std::type_info& type);

private:
    std::unordered_map<std::string, std::vector<Engine::Ref<PoolData>>> _dataDic;
    std::unordered_map<std::string, std::vector<Engine::Handle<Engine::SceneObject>>>
        _gameObjectDic;  // Nothing fills it.
};

template <class T>
Engine::Ref<T> PoolManager::GetData() {
    static_assert(std::is_base_of_v<PoolData, T>);
    std::vector<Engine::Ref<PoolData>>& list = _dataDic[ClassName(typeid(T))];
    Engine::Ref<T> data;
    if (!list.empty()) {
        data = Engine::Ref<T>(static_cast<T*>(list.front().get()));
        list.erase(list.begin());
    } else {
        data = Engine::MakeRef<T>();
    }
    data->Init();
    return data;
}

}  // namespace GameFrameWork
