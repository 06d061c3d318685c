#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/scene/level/scene_interfaces.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/scene_manager.h"

namespace GameFrameWork {

/// Every scene change of the game: the main scene (single load on the first change after start or `Destroy`,
/// additive afterwards, the left scene unloaded unless it is resident or the boot scene), additive scenes on top,
/// and the return to the boot scene. It loads a scene's common assets and bundle through the asset layer, drives
/// the lifecycle of the registered scene objects, sends "SCENE_CHANGE_DISPOSE" and "UPLOAD_INFO", and runs the
/// window, shared-asset, unused-asset and atlas clean-ups after each main change. One instance for the process.
/// Main thread only.
///
/// Scene names are asset paths below "Scenes/" with the ".scene" extension; the engine knows a scene by its simple
/// name, the file name without folder and extension (`GetSceneName`).
///
/// While a change waits for its assets, other `LoadLevel` and `LoadAddLevel` requests are dropped with a warning.
/// A change the asset layer refuses (no manifest, a scene without a version record) is dropped before any lifecycle
/// call: the current scene keeps its hooks and frame functions. A change whose scene does not arrive after all (a
/// failed download, a bundle without the scene) is undone: the old scene becomes current again and is re-entered
/// (`BeforeReEnter`/`ReEnter` with `isSameScene` true). Either way the next change goes ahead. `LoadAddLevel`'s
/// callback always runs once: with the main scene's name, or with none (on the next update) when the added scene
/// was refused or did not arrive. `Destroy` ends a wait, and the callbacks of an abandoned change are ignored.
class LevelManagerAddMode final : public Engine::Object, public ILevelManager {
public:
    static void Reflect(Engine::TypeBuilder<LevelManagerAddMode>& type);

    static constexpr std::string_view sceneExtension = ".scene";

    /// How scene assets arrive; the asset layer by default. Each answers false when it refuses the request at once,
    /// and may throw; an accepted request calls back later. `refusal` tells beforehand why a scene path would be
    /// refused (none: it would be served; an empty function refuses nothing). Tests put their own in place.
    struct AssetLoader {
        std::function<bool(const std::string& path, std::function<void()> loaded)> loadAsset;
        std::function<bool(const std::vector<std::string>& paths, std::function<void()> allLoaded)> loadAssets;
        std::function<std::optional<std::string>(const std::string& path)> refusal;
    };
    /// The load-end callback of `LoadAddLevel`: the main scene's name, or none when the added scene did not load.
    using LoadEndCallback = Engine::Delegate<void(Engine::Value)>;
    static AssetLoader& assetLoader();

    static LevelManagerAddMode& instance();
    /// An independent manager, subscribed to the engine's scene loads while it lives.
    LevelManagerAddMode();
    ~LevelManagerAddMode() override;

    std::vector<std::string> addModeSceneName;  ///< Resident scenes: they stay loaded when left.

    /// Records the active engine scene as the boot scene.
    void Init();
    void AddSVO(const std::string& name, IScene* scene) override;
    IScene* GetSceneByName(const std::string& name) const;
    /// The first registered scene whose simple name is `simple`.
    IScene* GetSceneBySimpleName(std::string_view simple) const;
    static std::int32_t GetAddModeVersion() { return 3; }
    static std::string GetSceneName(std::string_view name);
    std::string GetScenePath(const std::string& name) const;

    /// Changes the main scene. `isClearSceneAsset` has no effect; `luaGc` forces the unused-asset unload.
    void LoadLevel(const std::string& sceneName, const std::vector<std::string>* commonAssetPaths,
                   bool isClearSceneAsset, bool luaGc = false);
    /// Loads a scene next to the current one; `loadEndCallBack` then gets the main scene's name, once.
    void LoadAddLevel(const std::string& sceneName, LoadEndCallback loadEndCallBack);
    void UnLoadAddLevel(const std::string& sceneName);
    /// Unloads an alive main scene without lifecycle calls.
    void UnLoadLevel(const std::string& sceneName);
    bool IsSceneAlive(const std::string& sceneName) const { return _aliveScene.contains(sceneName); }
    /// Whether an additive scene with that simple name is loaded.
    bool IsAddScene(std::string_view simple) const;
    void Destroy() override;
    void ResetLoginScene() override;

    const std::string& curSceneName() const { return _curSceneName; }
    IScene* curScene() const { return GetSceneByName(_curSceneName); }
    const std::string& gameStartScene() const { return _gameStartScene; }
    /// A change waits for its assets.
    bool isSceneChange() const { return _isSceneChange; }

    /// The engine's notification that a scene was loaded.
    void LevelLoadComplete(Engine::Scene* scene, Engine::LoadSceneMode mode);

private:
    // Lifecycle dispatch: each does nothing when no object is registered under the name.
    void BeforeDisposeScene(const std::string& name, bool isAddMode);
    void BeforeInitScene(const std::string& name);
    void DisposeScene(const std::string& name);
    void InitScene(const std::string& name, bool isSimpleName);

    void RequestSceneAsset(std::uint64_t change);
    void SceneLoadComplete(std::uint64_t change);
    void AddSceneLoadComplete(std::uint64_t change, const std::string& sceneName);
    /// Why the scene cannot be loaded, or none.
    std::optional<std::string> Refusal(const std::string& sceneName) const;
    /// Undoes a main change whose scene did not arrive: the old scene is current again and re-entered.
    void Failed(const std::string& what);
    void FailedAdd(const std::string& sceneName, const std::string& what);
    /// Answers a load-end callback with none on the next update, logging why.
    static void AnswerNone(const LoadEndCallback& callback, const std::string& why);
    /// Forgets what a single load discarded.
    void ForgetDiscardedScenes();
    bool IsBootScene(const std::string& name) const { return !name.empty() && name == _gameStartScene; }
    bool IsResident(const std::string& name) const {
        return std::ranges::find(addModeSceneName, name) != addModeSceneName.end();
    }
    static bool SimpleNameIs(const std::string& name, std::string_view simple);

    std::vector<std::pair<std::string, Engine::Ref<IScene>>> _sceneMap;  // In registration order.
    std::string _lastSceneName;
    bool _isSceneChange = false;
    std::map<std::string, Engine::Ref<IScene>> _aliveAddScene;
    std::map<std::string, bool> _aliveScene;
    bool _isFirstChangeScene = true;
    std::map<std::string, LoadEndCallback> _loadEndCallBacks;  // By added scene: one per pending `LoadAddLevel`.
    std::string _previousLastSceneName;                        // `_lastSceneName` before the change in progress.
    std::string _curSceneName;
    std::string _gameStartScene;
    std::int64_t _startTime = 0;  // Clock ticks of 100 ns.
    bool _luaGc = false;
    std::uint64_t _change = 0;  // Serial of the latest change; older asset callbacks are stale.
    int _loadedListener = -1;
};

}  // namespace GameFrameWork
