#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/assets/bundles/asset_callback.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class ABAsset;

/// Shared assets: their bundles stay loaded for an alive time after they became free, and a shared atlas also while
/// a live sprite uses it. Idle ones are released by `CheckAssetDestroy` after scene loads. Main thread only.
class CommonAssetManager final {
public:
    static void Reflect(Engine::TypeBuilder<CommonAssetManager>& type);

    static inline std::int32_t defaultAliveTime = 300;  ///< Seconds.

    /// Replaces the declarations; a path listed twice, or two paths of one bundle, throw at the second.
    static void InitGameCommonAssets(const std::vector<std::string>& commonAssets);
    static void SetAssetAliveTime(const std::string& commonAsset, std::int32_t aliveTime);
    static bool IsCommonAsset(const std::string& commonAsset) { return _commonAssetABPathMap.contains(commonAsset); }
    static bool IsCommonAbsAset(const std::string& abPath) { return _commonAssetPathMap.contains(abPath); }
    static bool IsCommonAtlasAssets(const std::string& atlasPath) {
        return _atlasCommonAssetPathMap.contains(atlasPath);
    }
    static void LoadCommonAsset(const std::string& assetPath, const AssetCallback& action, const Engine::Value& parm);
    /// Releases the shared assets idle for their alive time.
    static void CheckAssetDestroy();
    static std::int32_t GetAtlasDependCount(const std::string& assetPath);
    /// Clears the clocks and the sprite sets; the declarations stay.
    static void DestroyAll();
    static void AbAssetLoad(ABAsset* ab);
    static void AbAssetFree(ABAsset* ab);
    static void SetABAssetFree(const std::string& path);
    static void AddSpriteDepend(std::int32_t instanceId, const std::string& assetPath);
    static void RemoveSpriteDepend(std::int32_t instanceId, const std::vector<std::string>& atlsDic);

    /// The moment an idle clock started, or none.
    static std::optional<float> ClockOf(const std::string& path);
    /// Declarations and clocks dropped (for tests).
    static void Reset();

private:
    static inline std::map<std::string, std::string> _commonAssetABPathMap;
    static inline std::map<std::string, std::string> _commonAssetPathMap;
    static inline std::map<std::string, std::int32_t> _customAliveTimeMap;
    static inline std::map<std::string, float> _activeTimeMap;
    static inline std::map<std::string, std::string> _atlasCommonAssetPathMap;
    static inline std::map<std::string, std::set<std::int32_t>> _atlasSpriteDenpend;
};

}  // namespace GameFrameWork
