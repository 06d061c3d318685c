#pragma once

#include "client/assets/atlas/ui_atlas_load_vo.h"
#include "client/core/events/event_data.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class WidgetAtlas;
class WidgetSprite;

namespace GameFrameWork {

class WebLoadingUI;

/// Serves the late materials of widget atlases: each material path loads once on the atlas download queue, every
/// waiting request is answered in order, and the material's bundle is tied to the atlas's so that they unload
/// together. Sprites whose material has not come carry a loading indicator made from a template the scripts set.
///
/// `LoopCheck` runs late in every frame, after the toolkit's passes: it recycles finished indicators and refreshes
/// the atlases whose material came. A download that fails for good drops the path's waiting list and its loading
/// mark, so that the next request starts a new load and window disposal is not held up. Main thread only.
class WebUIAtlasManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<WebUIAtlasManager>& type);

    static WebUIAtlasManager& instance();

    /// The queue index of atlas downloads.
    static constexpr std::int32_t atlasQueueIndex = 99999;
    static constexpr std::int32_t loadingMark = 1, loadedMark = -100;
    /// Parked indicators beyond this many are destroyed.
    static constexpr std::size_t cacheKeep = 30;
    /// The largest scale of an indicator on a small sprite.
    static constexpr float maxIndicatorScale = 2;
    /// The event a download sends when it fails for good, followed by the asset path.
    static constexpr std::string_view downloadErrorEvent = "DYNAMIC_RES_DOWN_LOAD_ERROR_";

    /// Makes the toolkit's atlases and sprites ask this manager.
    static void Install();

    // Requests.
    void GetRes(const std::string& path, const AtlasMaterialCallback& callBack, WidgetAtlas* targetObject,
                const Engine::Value& param);
    /// Whether some material load has not finished; window disposal waits for it.
    bool checkLoad() const;
    void RemoveLoadingDic(const std::string& path);
    /// Retries the bundle ties that failed, once, and forgets them.
    void CheckUnLoad();
    void CallBackToBusiness(const Engine::Value& resObject, UIAtlasLoadVO* vo);
    /// A material load completed; `param` is the material path.
    void LoadResHandler(const Engine::Value& obj, const Engine::Value& param);

    // Indicators.
    void SetObject(Engine::SceneObject* obj) { _oriUIObject = obj; }
    void AddSprite(WidgetSprite* target);
    void RemoveSprite(WidgetSprite* target);
    void CheckSprite(WidgetSprite* target);
    WebLoadingUI* GetUI();
    void Recovery(WebLoadingUI* ui, bool dispose);
    bool AddToCheck(WebLoadingUI* ui);
    void AddCloneTest(WebLoadingUI* ui) { AddToCheck(ui); }
    void RemoveLoopCheck(WebLoadingUI* ui);

    /// The late per-frame pass; the root component's late pump calls it after the toolkit's passes.
    void LoopCheck();
    /// The soft restart's clean-up.
    void DestroyAll();

    /// Where parked indicators wait (the pool layer's root); set by the window layers, none for the scene root.
    static inline std::function<Engine::Transform*()> poolLayer;

    // State, readable by tests and scripts.
    const std::map<std::string, std::int32_t>& _loadingDic() const { return _loading; }
    const std::map<std::string, std::vector<Engine::Ref<UIAtlasLoadVO>>>& _resDic() const { return _waiting; }
    const std::vector<std::string>& _checkList() const { return _failedTies; }
    std::size_t cacheCount() const { return _cache.size(); }
    std::size_t loopCheckCount() const { return _loopCheck.size(); }
    WebLoadingUI* indicatorOf(WidgetSprite* sprite) const;

private:
    void Watch(const std::string& path);
    void Unwatch(const std::string& path);
    void OnDownloadError(const std::string& path);
    template <class Collection>
    static void DestroyEach(Collection& collection, const char* name);

    std::map<std::string, Engine::Ref<Engine::Object>> _res;
    std::vector<std::string> _failedTies;
    std::vector<Engine::Handle<WebLoadingUI>> _cache;
    Engine::Handle<Engine::SceneObject> _oriUIObject;
    std::map<std::string, std::int32_t> _loading;
    std::map<std::string, std::vector<Engine::Ref<UIAtlasLoadVO>>> _waiting;
    std::map<WidgetSprite*, Engine::Handle<WebLoadingUI>> _uiDict;  // Sprites leave it when they are destroyed.
    std::vector<Engine::Handle<WebLoadingUI>> _loopCheck;
    std::map<std::string, Engine::Ref<EventData>> _errorWatch;  // Download-error registrations by path.
    // The load running for each path: an answer of an earlier load (one given up on) is not this one's.
    std::map<std::string, std::uint64_t> _loadSerials;
    std::uint64_t _lastLoad = 0;
};

}  // namespace GameFrameWork
