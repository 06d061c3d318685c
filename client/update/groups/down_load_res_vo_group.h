#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/assets/bundles/asset_callback.h"
#include "client/update/hot/res_update.h"
#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The files fetched for one asset request, named after the asset path that was asked for, with the requesters
/// waiting for them. Its events end in that path. Main thread.
class DownLoadResVOGroup final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DownLoadResVOGroup>& type);

    static constexpr std::string_view PROGRESS_EVENT = "DYNAMIC_RES_DOWN_LOAD_PROGRESS_";
    static constexpr std::string_view COMPLETE_EVENT = "DYNAMIC_RES_DOWN_LOAD_COMPLETE_";
    static constexpr std::string_view ERROR_EVENT = "DYNAMIC_RES_DOWN_LOAD_ERROR_";

    std::int32_t sortIndex = 0;  ///< The background index it was made with; smaller goes first.
    std::string pathName;
    std::vector<AssetCallback> actions;  ///< The requesters' load callbacks, in arrival order.
    std::vector<Engine::Value> parms;    ///< Parallel to `actions`.
    bool isABPackage = false;            ///< The last requester's flag.
    bool isBackground = false;
    std::int32_t errorRetryTime = 0;  ///< Whole downloads of the group left after a failure.

    ResVOTable downLoadMap;                              ///< Asset path to entry, each file once.
    Engine::Dictionary<std::string, float> progressMap;  ///< Asset path to progress, 0 to 1.
    /// Asset path to its share of the group's progress; filled on first use, so later files weigh nothing.
    Engine::Dictionary<std::string, float> fileSizeMap;

    const std::string& progressEventName();
    const std::string& completeEventName();
    const std::string& errorEventName();

    /// Adds a file with progress 0; nothing when its asset path is in the group already.
    void AddResVO(const ResVORef& resVO);
    /// Bytes of every file.
    std::int32_t totalSize() const;
    /// Size-weighted progress, 0 to 1. With no bytes at all every file weighs the same.
    float curProgress();
    /// Sizes and states for the full log.
    std::string Dump() const;

private:
    std::string _progressEventName, _completeEventName, _errorEventName;
};

}  // namespace GameFrameWork
