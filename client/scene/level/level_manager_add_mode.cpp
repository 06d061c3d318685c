/*
 * Switches the game between one current level and the next, and adds or removes overlay scenes on
 * top. LoadLevel and LoadAddLevel normally get the scene's asset first and then ask the engine for
 * the scene, whose loaded event leads to LevelLoadComplete and the lifecycle calls. _isSceneChange
 * lets one asset request run at a time, and the number in _change lets callbacks of an abandoned
 * request be recognised. Whether a scene is alive chooses between Init and ReEnter, and between
 * Dispose and Exit, so the order of the alive records and those calls matters.
 */
#include "client/scene/level/level_manager_add_mode.h"

#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/storage/md5_util.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/log/log_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/content/resources.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view bootScenePath = "Assets/ResourcesLib/Resources/";
constexpr std::string_view scenesPath = "Scenes/";
constexpr std::int32_t unloadAfterDestroyed = 9;  // Asset releases above which unused engine assets are swept.
constexpr std::int64_t ticksPerMillisecond = 10000;

std::int64_t Now() { return Engine::Clock::Current().UtcNowTicks(); }

/// The asset layer refuses at once when it has no manifest to look paths up in.
bool AssetLayerRefuses() { return !PredefineUtil::IS_RESOURCES && !AssetManager::GetManifest(); }

LogManager& Log() { return LogManager::instance(); }

}  // namespace

// The three entry points to the asset layer, returned by reference so that they can be replaced. A
// false result means the request was not taken and its callback will not come, so the callers must
// undo their change themselves.
LevelManagerAddMode::AssetLoader& LevelManagerAddMode::assetLoader() {
    static AssetLoader loader{
        [](const std::string& path, std::function<void()> loaded) {
            if (AssetLayerRefuses()) return false;
            // The answer's values are dropped, so the callback runs whatever they hold;
            // SceneLoadComplete then checks with HasScene whether the scene can be loaded.
            AssetManager::LoadAsset(path, AssetCallback([loaded](Engine::Value, Engine::Value) { loaded(); }), {});
            return true;
        },
        [](const std::vector<std::string>& paths, std::function<void()> allLoaded) {
            if (AssetLayerRefuses()) return false;
            AssetManager::LoadAssets(
                paths, Engine::Delegate<void(Engine::Value)>([allLoaded](Engine::Value) { allLoaded(); }), nullptr, {});
            return true;
        },
        [](const std::string& path) { return AssetManager::RefusalOf(path); },
    };
    return loader;
}

LevelManagerAddMode& LevelManagerAddMode::instance() {
    static Engine::Ref<LevelManagerAddMode> manager = Engine::MakeRef<LevelManagerAddMode>();
    return *manager;
}

LevelManagerAddMode::LevelManagerAddMode() {
    // Hears each scene load of the engine, whoever started it. The listener captures this, so the
    // destructor has to remove it.
    _loadedListener = Engine::SceneManager::OnSceneLoaded(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { LevelLoadComplete(&scene, mode); });
}

LevelManagerAddMode::~LevelManagerAddMode() { Engine::SceneManager::RemoveListener(_loadedListener); }

void LevelManagerAddMode::Init() {
    // Records the scene that is active at this moment as the one ResetLoginScene returns to, with
    // the extension put back that GetSceneName strips.
    _gameStartScene = Engine::SceneManager::GetActiveScene().name() + std::string(sceneExtension);
}

void LevelManagerAddMode::AddSVO(const std::string& name, IScene* scene) {
    LogManager& log = LogManager::instance();
    if (name.empty()) {
        log.LogWarning(Engine::Value("场景名称不能为空"));
        return;
    }
    if (GetSceneByName(name)) {
        log.LogWarning(Engine::Value("已经包含场景：" + name));
        return;
    }
    if (!scene) return;
    _sceneMap.emplace_back(name, Engine::Ref<IScene>(scene));
}

IScene* LevelManagerAddMode::GetSceneByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& [registered, scene] : _sceneMap) {
        if (registered == name) return scene.get();
    }
    return nullptr;
}

// An empty name matches nothing, so a load reported without a scene is not taken for an overlay.
bool LevelManagerAddMode::SimpleNameIs(const std::string& name, std::string_view simple) {
    return !simple.empty() && GetSceneName(name) == simple;
}

IScene* LevelManagerAddMode::GetSceneBySimpleName(std::string_view simple) const {
    for (const auto& [registered, scene] : _sceneMap) {
        if (SimpleNameIs(registered, simple)) return scene.get();
    }
    return nullptr;
}

bool LevelManagerAddMode::IsAddScene(std::string_view simple) const {
    for (const auto& [name, scene] : _aliveAddScene) {
        if (SimpleNameIs(name, simple)) return true;
    }
    return false;
}

std::string LevelManagerAddMode::GetSceneName(std::string_view name) {
    // The directory goes first because it may hold a dot: a.b/City.ext gives City.ext and then
    // City, while for a.b/City a cut at the dot first would leave only a.
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::string LevelManagerAddMode::GetScenePath(const std::string& name) const {
    return std::string(IsBootScene(name) ? bootScenePath : scenesPath) + name;
}

// ---- Lifecycle dispatch.

void LevelManagerAddMode::BeforeDisposeScene(const std::string& name, bool isAddMode) {
    // The reference keeps the scene object alive if the call below leads to Destroy, which clears
    // the map. The other lifecycle methods do the same.
    const Engine::Ref<IScene> scene(GetSceneByName(name));
    if (!scene) return;
    // During a level change LoadLevel has already made the new level current, so this is true when
    // a level is loaded over itself.
    const bool same = _curSceneName == name;
    if (IsSceneAlive(name) && isAddMode)
        scene->BeforeExit(same);
    else
        scene->BeforeDispose(same);
}

void LevelManagerAddMode::BeforeInitScene(const std::string& name) {
    const Engine::Ref<IScene> scene(GetSceneByName(name));
    if (!scene) return;
    const bool same = _lastSceneName == name;
    if (IsSceneAlive(name))
        scene->BeforeReEnter(same);
    else
        scene->BeforeInit(same);
}

void LevelManagerAddMode::DisposeScene(const std::string& name) {
    const Engine::Ref<IScene> scene(GetSceneByName(name));
    if (!scene) return;
    const bool same = _curSceneName == name;
    // When another level replaces one that is not resident, LevelLoadComplete unloads it before
    // coming here, which is why that level gets Dispose and a resident one Exit.
    if (IsSceneAlive(name))
        scene->Exit(same);
    else
        scene->Dispose(same);
}

void LevelManagerAddMode::InitScene(const std::string& name, bool isSimpleName) {
    // Names that come from the engine are simple ones; the first registered scene with that simple
    // name is taken.
    const Engine::Ref<IScene> scene(isSimpleName ? GetSceneBySimpleName(name) : GetSceneByName(name));
    if (!scene) return;
    const bool same = _lastSceneName == name;
    if (IsSceneAlive(name))
        scene->ReEnter(same);
    else
        scene->Init(same);
}

// ---- Changes.

std::optional<std::string> LevelManagerAddMode::Refusal(const std::string& sceneName) const {
    if (sceneName.empty()) return "场景名称为空";
    const AssetLoader& loader = assetLoader();
    return loader.refusal ? loader.refusal(GetScenePath(sceneName)) : std::nullopt;
}

void LevelManagerAddMode::LoadLevel(const std::string& sceneName, const std::vector<std::string>* commonAssetPaths,
                                    bool, bool luaGc) {
    if (_isSceneChange) {
        Log().LogWarning(Engine::Value("场景切换中，忽略切换到：" + sceneName));
        return;
    }
    // Refused before any lifecycle call, so that the current scene goes on as it was.
    if (!IsBootScene(sceneName) && !IsSceneAlive(sceneName)) {
        if (const std::optional<std::string> why = Refusal(sceneName)) {
            Log().LogWarning(Engine::Value("场景无法加载：" + sceneName + "，" + *why));
            return;
        }
    }
    _luaGc = luaGc;
    // Failed needs this third name to go back. With A last and B current, a request for C gives A,
    // B, C here; on failure B is current and A last again.
    _previousLastSceneName = _lastSceneName;
    _lastSceneName = _curSceneName;
    _curSceneName = sceneName;
    BeforeDisposeScene(_lastSceneName, !_lastSceneName.empty() && IsResident(_lastSceneName));
    BeforeInitScene(_curSceneName);
    if (IsBootScene(_curSceneName)) {
        _startTime = Now();
        Engine::SceneManager::LoadScene(GetSceneName(_curSceneName), Engine::LoadSceneMode::Single);
        return;
    }
    if (IsSceneAlive(_curSceneName)) {
        // The engine has nothing to load, so its event will not come and the completion is called
        // directly. Additive keeps the other alive scenes on record.
        LevelLoadComplete(Engine::SceneManager::GetSceneByName(GetSceneName(_curSceneName)),
                          Engine::LoadSceneMode::Additive);
        return;
    }
    _isSceneChange = true;
    // Each callback carries this number; once _change has moved on, a late answer is ignored.
    const std::uint64_t change = ++_change;
    std::vector<std::string> paths;
    if (commonAssetPaths && !PredefineUtil::IS_RESOURCES) paths = *commonAssetPaths;
    if (paths.empty()) {
        RequestSceneAsset(change);
        return;
    }
    bool accepted = false;
    try {
        accepted = assetLoader().loadAssets(paths, [this, change] {
            if (change == _change) RequestSceneAsset(change);
        });
    } catch (const std::exception& error) {
        // Clears the change before passing the error on; otherwise later changes would be ignored.
        Failed(error.what());
        throw;
    }
    if (!accepted) Failed("the common assets of " + _curSceneName);
}

void LevelManagerAddMode::RequestSceneAsset(std::uint64_t change) {
    const std::string path = GetScenePath(_curSceneName);
    bool accepted = false;
    try {
        accepted = assetLoader().loadAsset(path, [this, change] { SceneLoadComplete(change); });
    } catch (const std::exception& error) {
        Failed(error.what());
        throw;
    }
    if (!accepted) Failed(path);
}

void LevelManagerAddMode::Failed(const std::string& what) {
    // Without this, the change would wait for ever and every later one would be dropped.
    _isSceneChange = false;
    ++_change;
    Log().LogWarning(Engine::Value("场景资源未能加载：" + what));
    const std::string left = _lastSceneName;
    _curSceneName = left;
    _lastSceneName = left;  // The scene comes back to itself.
    if (!left.empty()) {
        // Its before-calls have run (for a script scene: its frame functions are off); re-entering it gives them
        // back.
        BeforeInitScene(left);
        InitScene(left, false);
    }
    // Put back only now, because the calls above had to see the scene as its own predecessor to
    // pass true.
    _lastSceneName = _previousLastSceneName;
}

void LevelManagerAddMode::SceneLoadComplete(std::uint64_t change) {
    if (change != _change) return;
    const std::string simple = GetSceneName(_curSceneName);
    if (!Engine::SceneManager::HasScene(simple)) {
        Failed(GetScenePath(_curSceneName));
        return;
    }
    // The first change to a normal level is a single load, which removes the start scene; later
    // ones are additive, so resident levels can stay. A boot scene does not use up that first
    // change.
    const Engine::LoadSceneMode mode = IsBootScene(_curSceneName) || _isFirstChangeScene
                                           ? Engine::LoadSceneMode::Single
                                           : Engine::LoadSceneMode::Additive;
    if (_isFirstChangeScene && !IsBootScene(_curSceneName)) _isFirstChangeScene = false;
    // Cleared before the scene loads, so the new scene's Init may already ask for the next change.
    _isSceneChange = false;
    _startTime = Now();
    Engine::SceneManager::LoadScene(simple, mode);
}

// Fits the one-value callback to the asset layer's two-value form and answers it with an empty
// value. An empty callback stays empty.
void LevelManagerAddMode::AnswerNone(const LoadEndCallback& callback, const std::string& why) {
    AssetManager::AnswerNone(
        why, callback ? AssetCallback([callback](Engine::Value, Engine::Value) { callback({}); }) : AssetCallback(),
        {});
}

// Leaves the current level and its names alone. Each refusal goes through AnswerNone, so the
// caller's callback is not silently forgotten.
void LevelManagerAddMode::LoadAddLevel(const std::string& sceneName, LoadEndCallback loadEndCallBack) {
    if (_isSceneChange) {
        AnswerNone(loadEndCallBack, "场景切换中，忽略叠加场景：" + sceneName);
        return;
    }
    if (_aliveAddScene.contains(sceneName)) {
        AnswerNone(loadEndCallBack, "叠加场景已加载：" + sceneName);
        return;
    }
    if (const std::optional<std::string> why = Refusal(sceneName)) {
        AnswerNone(loadEndCallBack, "场景无法加载：" + sceneName + "，" + *why);
        return;
    }
    if (loadEndCallBack) _loadEndCallBacks[sceneName] = std::move(loadEndCallBack);
    // Recorded before the load, because LevelLoadComplete knows an overlay only by this map; an
    // unregistered scene is recorded too, with a null entry. A repeated request is refused from
    // here on.
    _aliveAddScene[sceneName] = Engine::Ref<IScene>(GetSceneByName(sceneName));
    BeforeInitScene(sceneName);
    _isSceneChange = true;
    const std::uint64_t change = ++_change;
    const std::string path = GetScenePath(sceneName);
    bool accepted = false;
    try {
        accepted =
            assetLoader().loadAsset(path, [this, change, sceneName] { AddSceneLoadComplete(change, sceneName); });
    } catch (const std::exception& error) {
        FailedAdd(sceneName, error.what());
        throw;
    }
    if (!accepted) FailedAdd(sceneName, path);
}

void LevelManagerAddMode::FailedAdd(const std::string& sceneName, const std::string& what) {
    // The scene never arrives: a later request for it must not be taken for a second one.
    _aliveAddScene.erase(sceneName);
    _isSceneChange = false;
    ++_change;
    const auto found = _loadEndCallBacks.find(sceneName);
    LoadEndCallback callback;
    if (found != _loadEndCallBacks.end()) {
        // Taken out of the map before it is answered, so the callback may ask for the same scene
        // again.
        callback = std::move(found->second);
        _loadEndCallBacks.erase(found);
    }
    AnswerNone(callback, "场景资源未能加载：" + what);
}

void LevelManagerAddMode::AddSceneLoadComplete(std::uint64_t change, const std::string& sceneName) {
    if (change != _change) return;
    const std::string simple = GetSceneName(sceneName);
    if (!Engine::SceneManager::HasScene(simple)) {
        FailedAdd(sceneName, GetScenePath(sceneName));
        return;
    }
    _isSceneChange = false;
    Engine::SceneManager::LoadScene(simple, Engine::LoadSceneMode::Additive);
}

void LevelManagerAddMode::UnLoadAddLevel(const std::string& sceneName) {
    if (sceneName.empty() || !_aliveAddScene.contains(sceneName)) return;
    // With false for isAddMode the scene gets BeforeDispose even when it counts as alive.
    BeforeDisposeScene(sceneName, false);
    Engine::SceneManager::UnloadSceneAsync(GetSceneName(sceneName));
    DisposeScene(sceneName);
    _aliveAddScene.erase(sceneName);
}

void LevelManagerAddMode::UnLoadLevel(const std::string& sceneName) {
    if (sceneName.empty() || !IsSceneAlive(sceneName)) return;
    Engine::SceneManager::UnloadSceneAsync(GetSceneName(sceneName));
    _aliveScene.erase(sceneName);
}

void LevelManagerAddMode::ForgetDiscardedScenes() {
    _aliveScene.clear();
    _aliveAddScene.clear();
}

// Reached from the engine's event and, for a level that is still alive, straight from LoadLevel.
// An overlay is initialised and its callback answered, and the current level stays; any other load
// is treated as the arrival of _curSceneName.
void LevelManagerAddMode::LevelLoadComplete(Engine::Scene* scene, Engine::LoadSceneMode mode) {
    const std::string loaded = scene ? scene->name() : std::string();
    if (mode == Engine::LoadSceneMode::Additive && IsAddScene(loaded)) {
        InitScene(loaded, true);
        for (auto it = _loadEndCallBacks.begin(); it != _loadEndCallBacks.end(); ++it) {
            if (!SimpleNameIs(it->first, loaded)) continue;
            const LoadEndCallback callback = std::move(it->second);
            // Erased before the call, which may change the map itself; the loop must then end, as
            // its iterator is gone.
            _loadEndCallBacks.erase(it);
            callback(Engine::Value(_curSceneName));
            break;
        }
        return;
    }
    if (scene) Engine::SceneManager::SetActiveScene(*scene);
    // A single load has unloaded every other scene, so none of them is alive any more.
    if (mode == Engine::LoadSceneMode::Single) ForgetDiscardedScenes();
    // When a level is loaded over itself, both names are equal and unloading would take away the
    // level being entered.
    if (!_lastSceneName.empty() && !IsBootScene(_lastSceneName) && !IsResident(_lastSceneName) &&
        _lastSceneName != _curSceneName)
        UnLoadLevel(_lastSceneName);
    DisposeScene(_lastSceneName);
    EventManager& bus = EventManager::instance();
    bus.SendEvent(GameEventType::SCENE_CHANGE_DISPOSE, Engine::Value(), EventArgs::Empty());
    const std::int64_t t0 = Now();
    // Windows and common assets are checked before the sweep, so that whatever they release is
    // already free when it runs.
    WinsManager::instance().CheckDispose(false);
    const std::int64_t t1 = Now();
    CommonAssetManager::CheckAssetDestroy();
    // The tenth release brings on the sweep, or luaGc at any count; after a sweep the counter
    // starts again from zero.
    if (AssetManager::_destroyCount > unloadAfterDestroyed || _luaGc) {
        LogManager::DebugLog("场景切换：卸载无用资源");
        Engine::Resources::UnloadUnusedAssets();
        AssetManager::_destroyCount = 0;
    }
    _luaGc = false;
    WebUIAtlasManager::instance().CheckUnLoad();
    const std::int64_t t2 = Now();
    InitScene(_curSceneName, false);
    // Recorded after InitScene: before it, a first visit would look alive and get ReEnter instead
    // of Init.
    if (!_curSceneName.empty() && !IsSceneAlive(_curSceneName)) _aliveScene[_curSceneName] = true;
    const std::int64_t t3 = Now();
    // Sent in whole milliseconds, with the rest cut off: 25000 ticks become 2. In order: all the
    // cleaning, the window part of it, and the time from _startTime to the end of InitScene.
    bus.SendEvent(
        GameEventType::UPLOAD_INFO, Engine::Value(),
        {Engine::Value(BigDataType::SCENE_CHANGE_TIME), Engine::Value((t2 - t0) / ticksPerMillisecond),
         Engine::Value((t1 - t0) / ticksPerMillisecond), Engine::Value((t3 - _startTime) / ticksPerMillisecond)});
}

void LevelManagerAddMode::Destroy() {
    // Snapshot: a lifecycle call may change the map.
    std::vector<std::string> added;
    for (const auto& [name, scene] : _aliveAddScene) added.push_back(name);
    for (const std::string& name : added) {
        BeforeDisposeScene(name, false);
        DisposeScene(name);
    }
    BeforeDisposeScene(_curSceneName, false);
    DisposeScene(_curSceneName);
    _curSceneName.clear();
    _lastSceneName.clear();
    _previousLastSceneName.clear();
    // The map is emptied before the first answer, so a callback that adds an entry does not
    // disturb the loop.
    for (auto& [name, callback] : std::exchange(_loadEndCallBacks, {}))
        AnswerNone(callback, "场景管理器已清理：" + name);
    _aliveAddScene.clear();
    _aliveScene.clear();
    _sceneMap.clear();
    addModeSceneName.clear();
    _isFirstChangeScene = true;
    // A change still waiting for its asset is abandoned: its callback is ignored and later changes go ahead.
    _isSceneChange = false;
    ++_change;
}

// An ordinary change, so it too is ignored while another one is waiting for its assets.
void LevelManagerAddMode::ResetLoginScene() { LoadLevel(_gameStartScene, nullptr, true, false); }

}  // namespace GameFrameWork
