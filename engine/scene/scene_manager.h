#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/reflect/type_builder.h"  // Also brings the event template.
#include "engine/scene/scene.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class LoadSceneMode { Single, Additive };

/// Builds the content of a scene that is being loaded into `scene`.
using SceneBuilder = std::function<void(Scene& scene)>;

/// A load or unload that finishes on a later frame.
class SceneOperation final : public Object {
public:
    static void Reflect(TypeBuilder<SceneOperation>& type);

    bool isDone() const { return _done; }
    /// 0 to 1; a load that waits for `allowSceneActivation` holds at 0.9.
    float progress() const { return _progress; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    /// Called once when it is done; at once when it already is.
    void OnCompleted(std::function<void(SceneOperation&)> callback);
    /// For scripts: raised once when it is done.
    Event<void(SceneOperation*)> completed;

private:
    friend class SceneManager;
    void Finish();

    bool _done = false;
    float _progress = 0;
    bool _allowActivation = true;
    std::vector<std::function<void(SceneOperation&)>> _completed;
};

/// The loaded scenes, where scenes come from, and loading and unloading them.
///
/// A load asked for during a frame happens in the frame's last step; an async load no sooner than the frame after.
/// A single load unloads every other scene (their objects are destroyed), except the scene of the objects kept by
/// `SceneObject::DontDestroyOnLoad`.
class SceneManager {
public:
    static void Reflect(TypeBuilder<SceneManager>& type);

    // Where scenes come from: registered sources first, then the provider (the content layer installs one).
    static void RegisterScene(std::string name, SceneBuilder builder);
    /// A scene described by the text of a scene file.
    static void RegisterSceneText(std::string name, std::string json);
    /// Gives the builder for `name`, or an empty one when it has none.
    using Provider = std::function<SceneBuilder(std::string_view name)>;
    static void SetProvider(Provider provider);
    static bool HasScene(std::string_view name);

    /// Asks for a load; an unknown name is an Error at once.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads the loaded scene `name` at once, destroying its objects; false when none is loaded by that name.
    static bool UnloadScene(std::string_view name);
    /// Destroys the objects of the loaded scene `name` at the end of the frame.
    static Ref<SceneOperation> UnloadSceneAsync(std::string_view name);
    static Ref<SceneOperation> UnloadSceneAsync(Scene& scene);

    /// The scene new objects go to. Made on first use (named "Untitled") when none is loaded.
    static Scene& GetActiveScene();
    /// False for a scene that is not loaded.
    static bool SetActiveScene(Scene& scene);
    static std::size_t sceneCount();
    static Scene& GetSceneAt(std::size_t index);
    static Scene* GetSceneByName(std::string_view name);
    /// A new empty loaded scene.
    static Scene& CreateScene(std::string name);
    /// The scene of the objects kept across single loads.
    static Scene& dontDestroyOnLoadScene();
    /// The loaded scenes and, once it exists, the scene of kept objects: where searches look.
    static std::vector<Scene*> allScenes();

    // Events. Each returns an id for `RemoveListener`.
    static int OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener);
    static int OnSceneUnloaded(std::function<void(Scene&)> listener);
    static int OnActiveSceneChanged(std::function<void(Scene* previous, Scene& next)> listener);
    static void RemoveListener(int id);
    /// The same events for scripts: `Engine.SceneManager.sceneLoaded:Add(f)`.
    static Event<void(Scene*, LoadSceneMode)>& sceneLoaded();
    static Event<void(Scene*)>& sceneUnloaded();
    static Event<void(Scene* previous, Scene* next)>& activeSceneChanged();

    /// Runs the loads and unloads that are due; the frame loop calls it last.
    static void ProcessLoads();
    /// Unloads everything, the kept objects too, and forgets pending loads; for restarts and shutdown.
    static void UnloadAll();
};

}  // namespace Engine
