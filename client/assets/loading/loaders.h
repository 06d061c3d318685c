#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/assets/bundles/ab_adapter.h"
#include "client/assets/bundles/asset_callback.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class DownLoadResComponent;
class MulDownLoadResComponent;
class DownLoadResVOGroup;

/// Turns asynchronous requests into nodes on the registry's queues, dependencies first. Main thread only.
class LoadAsynAB final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LoadAsynAB>& type);

    /// Which download queue a request's index picks.
    enum class DownQueue { front, back, big_back, atlas };
    static constexpr std::int32_t BIG_BACK_INDEX = 999;
    static constexpr std::int32_t ATLAS_BACK_INDEX = 99999;
    static DownQueue QueueOf(std::int32_t backgrounpIndex);

    explicit LoadAsynAB(ABAdapter& abAdapter);
    ~LoadAsynAB() override;

    void JLoadAsynFromFile(const std::string& pathName, const AssetCallback& action, const Engine::Value& parm,
                           bool isABPackage, std::int32_t backgrounpIndex);
    /// The dependency records of a bundle, registering nodes for those not registered; `dps` defaults to the
    /// manifest's list.
    std::vector<ResVORef> LoadDependencies(const std::string& guidPath, const ResVORef& parentResVO,
                                           const std::optional<std::vector<std::string>>& dps);
    void AddABAsset(const std::string& resVOPathName, const std::string& assetName, const std::string& name,
                    std::vector<ResVORef> list, const AssetCallback& action, const Engine::Value& parm,
                    bool isABPackage, const ResVORef& resVO);
    void AddDependenciesAsset(const ResVORef& parentResVO, const ResVORef& resVO);
    bool AddCunstomLoadDependenciesAsset(const ResVORef& resVO, const ResVORef& parentResVO, bool isAtlasMaterial);
    bool AddCustomAtlasToWindowsDependencies(const ResVORef& pathResVO, const ResVORef& parentResVO);
    /// Whether a download of the path runs or waits.
    bool CheckResInDown(const std::string& path, float& progress, std::int64_t& totalSize);
    void StopLoadAsset(const std::string& path);
    /// A download group of `pathName` finished: every request kept in it is issued again on the front queue.
    void OnGroupLoadComplete(DownQueue comp, const std::string& pathName, const std::vector<AssetCallback>& actions,
                             const std::vector<Engine::Value>& parms, bool isABPackage);
    /// A download group failed: when for good (`failed` set), each of its requests is answered with none; the
    /// queue moves on.
    void OnGroupLoadError(DownQueue comp, DownLoadResVOGroup* failed);
    /// Whether another single-queue component already downloads the file (it then reports to `comp` too).
    bool OnCheckResExclude(DownQueue comp, const ResVORef& resVO);
    void CheckRestartComponent(DownQueue comp);
    /// Stops every download group and forgets the waiting ones, for the soft restart: the transfers' routines die
    /// with the root component, so a group left behind would stay busy for good.
    void ClearDownloads();

    DownLoadResComponent& component(DownQueue comp) const;
    MulDownLoadResComponent& atlasComponent() const { return *_atlasDownComponent; }

private:
    ABAdapter& _abAdapter;
    Engine::Ref<DownLoadResComponent> _mainDownComponent;
    Engine::Ref<DownLoadResComponent> _backgroundDownComponent;
    Engine::Ref<DownLoadResComponent> _bigBackgoundDownComponent;
    Engine::Ref<MulDownLoadResComponent> _atlasDownComponent;
};

/// Opens a bundle and its dependencies in the call; never downloads. Main thread only.
class LoadSyncAB final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LoadSyncAB>& type);

    explicit LoadSyncAB(ABAdapter& abAdapter) : _abAdapter(abAdapter) {}

    /// The asset (a list for a package), or none.
    Engine::Value JLoadSyncFromFile(const std::string& pathName, bool isABPackage);
    /// The dependency records, or none when one is missing on disk.
    std::optional<std::vector<ResVORef>> LoadDependencies(const std::string& guidPath, const ResVORef& parentResVO);

private:
    ABAdapter& _abAdapter;
};

/// Serves the resources mode from the engine's built-in resources, cached by path without extension for good.
class LoadResources final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LoadResources>& type);

    Engine::Value LoadResource(const std::string& path, const AssetCallback& action, const Engine::Value& parm);
    /// Every sub-asset of a ".png" as a list: the picture and the sprite of its whole size. Any other extension
    /// answers none at once.
    Engine::Value LoadSpriteResource(const std::string& path, const AssetCallback& action, const Engine::Value& parm);

private:
    std::map<std::string, Engine::Value> _loadList;
    std::map<std::string, std::map<std::string, Engine::Value>> _loadLists;  // Stays empty.
};

/// The editor mode's loader: answers only from its own map, which nothing in this build fills.
class EditorLoadResources final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<EditorLoadResources>& type);

    Engine::Value LoadResource(const std::string& path, const AssetCallback& action, const Engine::Value& parm);
    Engine::Value LoadSpritesResource(const std::string& path, const AssetCallback& action, const Engine::Value& parm);
    bool CheckDependsRule(const std::string&) const { return true; }
    void ClearAll() { _loadList.clear(); }

private:
    std::map<std::string, Engine::Value> _loadList;
    std::map<std::string, std::map<std::string, Engine::Value>> _loadLists;  // Stays empty.
};

}  // namespace GameFrameWork
