#pragma once

#include <string>

#include "engine/reflect/list.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The scripts' entry to the hot update: the CDN list, the version check and the update's download.
class ResManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResManager>& type);

    static ResManager& instance();

    std::string resIPAddress;  ///< The CDN base URL the scripts passed last.
    /// CDN base URLs in order of preference; a request's path is appended to one of them as it is.
    Engine::Ref<Engine::List<std::string>> resIPList = Engine::MakeRef<Engine::List<std::string>>();

    /// Replaces the CDN list.
    void InitCDNList(const std::vector<std::string>& cdnList);
};

}  // namespace GameFrameWork
