/*
 * Add parks an object in a list under its class name, and GetData, in the header, takes the first
 * one out again under the same name.
 */
#include "client/core/pool/pool_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/scene/scene_object.h"

namespace GameFrameWork {

PoolManager& PoolManager::instance() {
    static PoolManager* const pool = [] {
        auto* made = new PoolManager;
        made->Retain();  // Scripts never free it.
        return made;
    }();
    return *pool;
}

std::string PoolManager::ClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

void PoolManager::Add(PoolData* data, std::string_view className) {
    if (!data) return;
    const Engine::Ref<PoolData> hold(data);
    // GetData looks under the class name of its type, so it does not find an object parked under a
    // different name.
    const std::string key = className.empty() ? ClassName(typeid(*data)) : std::string(className);
    if (data->isRemove()) {
        data->RemoveFromMemory();
        return;
    }
    data->Destory();
    std::vector<Engine::Ref<PoolData>>& list = _dataDic[key];
    const auto present = std::find(list.begin(), list.end(), hold);
    // Checked after Destory, so a refused object gets both calls. At 100 kept objects one more
    // still enters; at 101 even an object already in the list is dropped from it.
    if (list.size() > maxKept) {
        data->RemoveFromMemory();
        if (present != list.end()) list.erase(present);
        return;
    }
    if (present == list.end()) list.push_back(hold);
}

void PoolManager::ClearPool() {
    _dataDic.clear();
    _gameObjectDic.clear();
}

}  // namespace GameFrameWork
