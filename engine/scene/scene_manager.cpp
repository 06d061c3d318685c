/*
 * Keeps the loaded scenes, the active one and the queue of pending work in one process-wide state.
 * LoadScene, LoadSceneAsync and UnloadSceneAsync only check their argument and queue a request.
 * ProcessLoads later drains that queue, runs Load or Unload for each request that is due and then
 * finishes its operation. UnloadScene and UnloadAll bypass the queue and act at once. Listeners
 * hear of a change after the state already shows it.
 */
#include "engine/scene/scene_manager.h"

#include <map>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

struct SceneLoading {
    static void SetLoaded(Scene& scene, bool loaded) { scene._loaded = loaded; }
};

namespace {

constexpr float heldProgress = 0.9f;  // Where a load waits for permission to activate.
constexpr std::string_view untitled = "Untitled";
constexpr std::string_view keptSceneName = "DontDestroyOnLoad";

// One queued load or unload. When `unload` is set, ProcessLoads ignores `name` and `mode`.
struct Request {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    Ref<SceneOperation> operation;
    std::int32_t frame = 0;  // When it was asked for.
    bool async = false;
    Ref<Scene> unload;  // Set for an unload.
};

struct State {
    std::vector<Ref<Scene>> scenes;
    // Does not own its scene: the entry in `scenes` keeps it alive, and during a single load the
    // local references in Load do.
    Scene* active = nullptr;
    // Held apart from `scenes`, so single loads, the scene count and lookups by name pass it over.
    Ref<Scene> kept;
    std::map<std::string, SceneBuilder, std::less<>> sources;
    SceneManager::Provider provider;
    std::vector<Request> requests;
    // One counter serves all three maps, so an id is found in at most one of them. The first id
    // given is 1.
    int lastListener = 0;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> loaded;
    std::map<int, std::function<void(Scene&)>> unloaded;
    std::map<int, std::function<void(Scene*, Scene&)>> activeChanged;
    Event<void(Scene*, LoadSceneMode)> loadedEvent;
    Event<void(Scene*)> unloadedEvent;
    Event<void(Scene*, Scene*)> activeChangedEvent;
};

State& state() {
    static State& instance = *new State;
    return instance;
}

template <class Listeners, class... Args>
void Notify(const Listeners& listeners, Args&&... args) {
    const Listeners snapshot = listeners;  // A listener may add or remove listeners.
    // The round walks the copy: a listener removed meanwhile is still called this time, and one
    // added waits for the next event. The arguments are not forwarded, since every listener needs
    // them intact.
    for (const auto& entry : snapshot) Guarded([&] { entry.second(args...); });
}

// An empty result means the name is unknown. The builder is returned by value, so it survives its
// name being registered again while it runs.
SceneBuilder FindBuilder(std::string_view name) {
    State& s = state();
    if (auto found = s.sources.find(name); found != s.sources.end()) return found->second;
    if (s.provider) return s.provider(name);
    return {};
}

void DestroyObjectsOf(Scene& scene) {
    for (SceneObject* root : scene.GetRootObjects()) Lifecycle::DestroyObject(*root);
}

// Listeners take the next scene by reference, so a change to null is made without telling them.
void ChangeActive(Scene* next) {
    State& s = state();
    if (s.active == next) return;
    Scene* previous = s.active;
    s.active = next;
    if (!next) return;
    Notify(s.activeChanged, previous, *next);
    s.activeChangedEvent.Invoke(previous, next);
}

/// `pickActive`: when it was the active scene, another loaded one becomes active.
void Unload(Scene& scene, bool pickActive = true) {
    State& s = state();
    // The erase below may drop the last other reference, and the listeners still need the scene.
    const Ref<Scene> keep(&scene);
    DestroyObjectsOf(scene);
    SceneLoading::SetLoaded(scene, false);
    std::erase(s.scenes, keep);
    // With scenes A and B loaded and A active, unloading A makes B active, the one loaded longest.
    // Without `pickActive` the pointer stays on the unloaded scene, and the caller has to replace
    // it.
    if (pickActive && s.active == &scene) ChangeActive(s.scenes.empty() ? nullptr : s.scenes.front().get());
    Notify(s.unloaded, scene);
    s.unloadedEvent.Invoke(&scene);
}

void Load(const std::string& name, LoadSceneMode mode) {
    State& s = state();
    SceneBuilder builder = FindBuilder(name);
    // Checked before anything is unloaded, so a name whose source has gone since the request
    // leaves the loaded scenes as they are.
    if (!builder) throw Error("there is no scene named {}", name);
    // The scene that was active is told to listeners as the previous one, even once it is unloaded.
    const Ref<Scene> previous(s.active);
    if (mode == LoadSceneMode::Single) {
        // Walks a copy because Unload erases from the list. Passing false keeps listeners from
        // hearing of scenes that would be active only until the next one is unloaded.
        for (Ref<Scene>& scene : std::vector<Ref<Scene>>(s.scenes)) Unload(*scene, false);
        Time::MarkLevelLoad();
    }
    Ref<Scene> scene = MakeRef<Scene>(name);
    s.scenes.push_back(scene);
    // New objects go to the active scene, so the scene being built is active while it builds.
    s.active = scene.get();
    Guarded([&] { builder(*scene); });
    // An additive load takes over only when there was no active scene, or when that scene is no
    // longer loaded by the time the builder returns.
    const bool becomesActive = mode == LoadSceneMode::Single || !previous || !previous->isLoaded();
    // Put back before ChangeActive, which returns early when the scene is already active;
    // otherwise nobody would be told of the change.
    s.active = previous.get();
    if (becomesActive) ChangeActive(scene.get());
    Notify(s.loaded, *scene, mode);
    s.loadedEvent.Invoke(scene.get(), mode);
}

// Even a plain LoadScene gets an operation, so ProcessLoads can finish each request without a null
// check.
Ref<SceneOperation> Ask(Request request) {
    request.operation = MakeRef<SceneOperation>();
    request.frame = Time::frameCount();
    Ref<SceneOperation> operation = request.operation;
    state().requests.push_back(std::move(request));
    return operation;
}

}  // namespace

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> callback) {
    if (!callback) return;
    if (_done) {
        Guarded([&] { callback(*this); });
    } else {
        _completed.push_back(std::move(callback));
    }
}

void SceneOperation::Finish() {
    if (_done) return;
    // Set before the callbacks run: one that calls OnCompleted again is then served at once and
    // not added to the list.
    _done = true;
    _progress = 1;
    const Ref<SceneOperation> keep(this);
    for (auto& callback : std::exchange(_completed, {})) Guarded([&] { callback(*this); });
    completed.Invoke(this);
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // A second registration under the same name replaces the first.
    state().sources[std::move(name)] = std::move(builder);
}

void SceneManager::SetProvider(Provider provider) { state().provider = std::move(provider); }

// Builds no scene but does ask the provider, so a load of an unregistered name asks it twice: here
// and again in Load.
bool SceneManager::HasScene(std::string_view name) { return static_cast<bool>(FindBuilder(name)); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) throw Error("there is no scene named {}", name);
    Ask({.name = std::string(name), .mode = mode});
}

Ref<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) throw Error("there is no scene named {}", name);
    return Ask({.name = std::string(name), .mode = mode, .async = true});
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return false;
    Unload(*scene);
    return true;
}

Ref<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) throw Error("no loaded scene is named {}", name);
    return UnloadSceneAsync(*scene);
}

Ref<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (!scene.isLoaded()) throw Error("the scene {} is not loaded", scene.name());
    // Not marked async, so it runs in the next ProcessLoads. The reference keeps the scene alive
    // until then, even if it is unloaded sooner.
    return Ask({.name = scene.name(), .unload = Ref<Scene>(&scene)});
}

Scene& SceneManager::GetActiveScene() {
    State& s = state();
    if (!s.active) {
        if (s.scenes.empty()) s.scenes.push_back(MakeRef<Scene>(std::string(untitled)));
        // Set directly, so this choice raises no active-scene event.
        s.active = s.scenes.front().get();
    }
    return *s.active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // New objects go to the active scene; in the kept one they would outlive single loads.
    if (!scene.isLoaded() || &scene == state().kept.get()) return false;
    ChangeActive(&scene);
    return true;
}

std::size_t SceneManager::sceneCount() { return state().scenes.size(); }

Scene& SceneManager::GetSceneAt(std::size_t index) {
    State& s = state();
    if (index >= s.scenes.size()) throw Error("scene {} is out of range: {} are loaded", index, s.scenes.size());
    return *s.scenes[index];
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Ref<Scene>& scene : state().scenes) {
        // Additive loads can give two scenes the same name; the one loaded first is returned.
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

Scene& SceneManager::CreateScene(std::string name) {
    if (GetSceneByName(name)) throw Error("a scene named {} is already loaded", name);
    // The new scene does not become active, and the loaded listeners are not told.
    return *state().scenes.emplace_back(MakeRef<Scene>(std::move(name)));
}

Scene& SceneManager::dontDestroyOnLoadScene() {
    State& s = state();
    if (!s.kept) s.kept = MakeRef<Scene>(std::string(keptSceneName));
    return *s.kept;
}

std::vector<Scene*> SceneManager::allScenes() {
    std::vector<Scene*> scenes;
    for (Ref<Scene>& scene : state().scenes) scenes.push_back(scene.get());
    if (state().kept) scenes.push_back(state().kept.get());
    return scenes;
}

int SceneManager::OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener) {
    state().loaded.emplace(++state().lastListener, std::move(listener));
    return state().lastListener;
}

int SceneManager::OnSceneUnloaded(std::function<void(Scene&)> listener) {
    state().unloaded.emplace(++state().lastListener, std::move(listener));
    return state().lastListener;
}

int SceneManager::OnActiveSceneChanged(std::function<void(Scene*, Scene&)> listener) {
    state().activeChanged.emplace(++state().lastListener, std::move(listener));
    return state().lastListener;
}

Event<void(Scene*, LoadSceneMode)>& SceneManager::sceneLoaded() { return state().loadedEvent; }
Event<void(Scene*)>& SceneManager::sceneUnloaded() { return state().unloadedEvent; }
Event<void(Scene*, Scene*)>& SceneManager::activeSceneChanged() { return state().activeChangedEvent; }

void SceneManager::RemoveListener(int id) {
    state().loaded.erase(id);
    state().unloaded.erase(id);
    state().activeChanged.erase(id);
}

void SceneManager::ProcessLoads() {
    State& s = state();
    // What the loads ask for in turn waits for the next frame.
    std::vector<Request> due;
    due.swap(s.requests);
    std::vector<Request> waiting;
    for (Request& request : due) {
        if (request.async) {
            // A load asked for in frame 10 is passed over in frame 10 and can run from frame 11
            // on.
            if (Time::frameCount() <= request.frame) {
                waiting.push_back(std::move(request));
                continue;
            }
            request.operation->_progress = heldProgress;
            // A load without permission goes back to waiting and does not hold up the requests
            // after it.
            if (!request.operation->allowSceneActivation()) {
                waiting.push_back(std::move(request));
                continue;
            }
        }
        Guarded([&] {
            if (request.unload) {
                // The scene may have been unloaded since the request. The operation still finishes
                // then.
                if (request.unload->isLoaded()) Unload(*request.unload);
            } else {
                Load(request.name, request.mode);
            }
        });
        request.operation->Finish();
    }
    // Requests made during the loop go behind those still waiting: with A held and B new, the
    // queue becomes A, B.
    for (Request& request : s.requests) waiting.push_back(std::move(request));
    s.requests = std::move(waiting);
}

void SceneManager::UnloadAll() {
    State& s = state();
    s.requests.clear();
    for (Ref<Scene>& scene : std::vector<Ref<Scene>>(s.scenes)) Unload(*scene);
    if (s.kept) {
        // The kept scene does not go through Unload, so no unloaded event is raised for it. The
        // next call of dontDestroyOnLoadScene makes a fresh one.
        DestroyObjectsOf(*s.kept);
        s.kept = nullptr;
    }
    s.active = nullptr;
}

}  // namespace Engine
