/*
 * Answers requests for atlas materials and keeps a loading indicator on sprites that wait for one.
 * A request is answered at once when the material is at hand; otherwise it joins the path's
 * waiting list, whose first member starts the load, and the load's answer or its download-error
 * event empties the list. Indicators go from the parking list or a template clone to a sprite,
 * then back to parking or to destruction. Install connects the toolkit's hooks to this code, and
 * LoopCheck has to run repeatedly for finished indicators to be recycled.
 */
#include "client/assets/atlas/web_ui_atlas_manager.h"

#include "client/assets/atlas/web_loading_ui.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/storage/md5_util.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/console.h"
#include "engine/graphics/material.h"

#include <algorithm>

namespace GameFrameWork {

namespace {

bool ResourcesMode() { return PredefineUtil::IS_RESOURCES; }

std::string ErrorText(const std::exception& error) { return std::string(error.what()) + ","; }

}  // namespace

WebUIAtlasManager& WebUIAtlasManager::instance() {
    static Engine::Ref<WebUIAtlasManager> manager = Engine::MakeRef<WebUIAtlasManager>();
    return *manager;
}

void WebUIAtlasManager::Install() {
    WidgetAtlas::materialRequester = [](WidgetAtlas& atlas, const std::string&, const std::string& variant) {
        // A handle is captured, not the reference, because the answer can come after the atlas is
        // destroyed; the answer then does nothing.
        Engine::Handle<WidgetAtlas> target(&atlas);
        const AtlasMaterialCallback answer([target](Engine::Value material, Engine::Value param) {
            WidgetAtlas* own = target.get();
            if (!own) return;
            const std::string* wanted = param.TextIf();
            own->LoadMaterialCallBack(dynamic_cast<Engine::Material*>(material.AsObject()),
                                      wanted ? *wanted : std::string());
        });
        // The variant serves both as the path to load and as the parameter, so the atlas is told
        // which variant the answer is for.
        instance().GetRes(variant, answer, &atlas, Engine::Value(variant));
    };
    WidgetSprite::onWaitForMaterial = [](WidgetSprite& sprite) { instance().AddSprite(&sprite); };
    WidgetSprite::onStopWaiting = [](WidgetSprite& sprite) { instance().RemoveSprite(&sprite); };
    WidgetSprite::onCheckWaiting = [](WidgetSprite& sprite) { instance().CheckSprite(&sprite); };
}

// Requests.

void WebUIAtlasManager::GetRes(const std::string& path, const AtlasMaterialCallback& callBack,
                               WidgetAtlas* targetObject, const Engine::Value& param) {
    // The same atlas asking again with the same parameter while the path loads is dropped, so it
    // gets one answer. The callback is not compared: the one given first is the one called.
    if (const auto found = _waiting.find(path); found != _waiting.end()) {
        for (const Engine::Ref<UIAtlasLoadVO>& waiting : found->second)
            if (waiting->targetObject == targetObject && waiting->param == param) return;
    }
    Engine::Ref<UIAtlasLoadVO> vo = UIAtlasLoadVO::CreateVO(path, callBack, targetObject, param);
    Engine::Value atHand;
    if (ResourcesMode()) {
        if (const auto found = _res.find(path); found != _res.end()) atHand = Engine::Value(found->second);
    } else {
        atHand = AssetManager::GetAssetsByPath(path);
    }
    if (!atHand.IsNone()) {
        // Answers before GetRes returns, so a caller must be ready for its callback to run inside
        // the call. No waiting list or loading mark is made.
        CallBackToBusiness(atHand, vo.get());
        return;
    }
    auto [list, created] = _waiting.try_emplace(path);
    list->second.push_back(vo);
    _loading.try_emplace(path, loadingMark);
    if (!created) return;
    // Set up before the load starts, so an error sent during the load call is already heard.
    Watch(path);
    // The number tells loads of one path apart. If load 1 ends in a download error and a new
    // request starts load 2, a late answer carrying 1 finds 2 stored and is ignored.
    const std::uint64_t load = _loadSerials[path] = ++_lastLoad;
    AssetManager::LoadAssetBackground(path, AssetCallback([this, path, load](Engine::Value obj, Engine::Value parm) {
                                          const auto current = _loadSerials.find(path);
                                          if (current == _loadSerials.end() || current->second != load) return;
                                          // Erased before the callbacks run: one of them may
                                          // request the same path again, and the number stored for
                                          // that new load must survive.
                                          _loadSerials.erase(current);
                                          LoadResHandler(obj, parm);
                                      }),
                                      Engine::Value(path), false, atlasQueueIndex);
}

bool WebUIAtlasManager::checkLoad() const {
    // Finished loads stay in the map as -100, so the marks are tested and not the size: marks 1
    // and -100 give true, while -100 alone or an empty map gives false.
    return std::any_of(_loading.begin(), _loading.end(), [](const auto& entry) { return entry.second != loadedMark; });
}

void WebUIAtlasManager::RemoveLoadingDic(const std::string& path) { _loading.erase(path); }

void WebUIAtlasManager::CallBackToBusiness(const Engine::Value& resObject, UIAtlasLoadVO* vo) {
    if (!vo) {
        Engine::Console::Log("WidgetAtlas 回调到业务 参数为空");
        return;
    }
    if (!vo->targetObject) return;
    if (resObject.IsNone()) {
        // The request ends all the same: the atlas keeps no material and its sprites keep waiting.
        Engine::Console::Log("WidgetAtlas 回调到业务 参数为空" + vo->path);
        if (vo->callBack) vo->callBack(Engine::Value(), vo->param);
        return;
    }
    Engine::Value material = resObject;
    if (ResourcesMode()) {
        // In resources mode the first answer for a path stores a copy of the loaded material, and
        // later answers hand out that same copy, so atlases on one path share it. An object that
        // is not a material is stored as it is.
        Engine::Ref<Engine::Object>& copy = _res[vo->path];
        if (!copy) {
            if (auto* loaded = dynamic_cast<Engine::Material*>(resObject.AsObject()))
                copy = Engine::MakeRef<Engine::Material>(*loaded);
            else
                copy = Engine::Ref<Engine::Object>(resObject.AsObject());
        }
        material = Engine::Value(copy);
    }
    if (vo->callBack) vo->callBack(material, vo->param);
}

void WebUIAtlasManager::LoadResHandler(const Engine::Value& obj, const Engine::Value& param) {
    const std::string* path = param.TextIf();
    if (!path || path->empty()) {
        LogManager::instance().LogWarning(Engine::Value("WidgetAtlas加载回调资源 回调参数为空，无法处理资源"));
        return;
    }
    const std::string materialPath = *path;
    if (auto mark = _loading.find(materialPath); mark != _loading.end()) mark->second = loadedMark;
    Unwatch(materialPath);
    const auto found = _waiting.find(materialPath);
    if (found == _waiting.end()) return;
    // The list leaves the map before the callbacks run, so a request they make for this path
    // starts a new list instead of changing the one being walked.
    const std::vector<Engine::Ref<UIAtlasLoadVO>> list = std::move(found->second);
    _waiting.erase(found);
    for (const Engine::Ref<UIAtlasLoadVO>& vo : list) {
        if (!ResourcesMode()) {
            const ResVORef material = VersionLookup::current().GetResVOByPathName(materialPath, true);
            WidgetAtlas* atlas = vo->targetObject.get();
            const ResVORef owner =
                atlas ? VersionLookup::current().GetResVOByPathName(atlas->assetsPath, true) : nullptr;
            // The tie is tried for each request, since their atlases can differ, and only for a
            // material that came. A failed tie adds two entries, material then atlas, even when
            // the atlas is gone, because CheckUnLoad reads the list in pairs.
            if (!obj.IsNone() && !AssetManager::AddCustomLoadDependencies(material, owner, true)) {
                _failedTies.push_back(materialPath);
                _failedTies.push_back(atlas ? atlas->assetsPath : std::string());
            }
        }
        CallBackToBusiness(obj, vo.get());
    }
}

void WebUIAtlasManager::CheckUnLoad() {
    // Moved out first, so the retry works on a fixed list. A pair whose bundles are not both
    // loaded is logged and dropped, and the result of the retry is not looked at, so this function
    // puts no pair back.
    const std::vector<std::string> pairs = std::move(_failedTies);
    _failedTies.clear();
    for (std::size_t index = 0; index + 1 < pairs.size(); index += 2) {
        const std::string& materialPath = pairs[index];
        const std::string& atlasPath = pairs[index + 1];
        const ResVORef material = VersionLookup::current().GetResVOByPathName(materialPath, true);
        const ResVORef atlas = VersionLookup::current().GetResVOByPathName(atlasPath, true);
        const Engine::Ref<ABAsset> materialNode = material ? AssetManager::GetAB(material) : nullptr;
        const Engine::Ref<ABAsset> atlasNode = atlas ? AssetManager::GetAB(atlas) : nullptr;
        const auto loaded = [](const Engine::Ref<ABAsset>& node) {
            return node && node->abState == ABAsset::ABState::LoadOk;
        };
        if (!loaded(materialNode) || !loaded(atlasNode)) {
            Engine::Console::Log("检测AB资源出现游离数据：AB包：" + materialPath + "，依赖包：" + atlasPath);
            continue;
        }
        AssetManager::AddCustomLoadDependencies(material, atlas, true);
    }
}

// A failed download never answers: without this the path's list would stay, later requests would join it, and
// its loading mark would hold window disposal for good.

void WebUIAtlasManager::Watch(const std::string& path) {
    // One handler per path is enough. The event name ends in the path, so "a.mat" listens for
    // "DYNAMIC_RES_DOWN_LOAD_ERROR_a.mat"; Unwatch must build the same name and pass the stored
    // token to remove the handler.
    if (_errorWatch.contains(path)) return;
    const EventHandler handler(
        [this, path](const Engine::Value&, std::string_view, const EventArgs&) { OnDownloadError(path); });
    _errorWatch[path] = EventManager::instance().AddHandler(std::string(downloadErrorEvent) + path, handler);
}

void WebUIAtlasManager::Unwatch(const std::string& path) {
    const auto found = _errorWatch.find(path);
    if (found == _errorWatch.end()) return;
    EventManager::instance().DelHandler(std::string(downloadErrorEvent) + path, found->second.get());
    _errorWatch.erase(found);
}

void WebUIAtlasManager::OnDownloadError(const std::string& path) {
    Unwatch(path);
    _loading.erase(path);
    _loadSerials.erase(path);  // The asset layer's own answer to come is then ignored.
    const auto found = _waiting.find(path);
    if (found == _waiting.end()) return;
    const std::vector<Engine::Ref<UIAtlasLoadVO>> list = std::move(found->second);
    _waiting.erase(found);
    // A none answer still ends each request: the callback runs without a material, so the
    // requester learns that the load is over.
    for (const Engine::Ref<UIAtlasLoadVO>& vo : list) CallBackToBusiness(Engine::Value(), vo.get());
}

// Indicators.

WebLoadingUI* WebUIAtlasManager::indicatorOf(WidgetSprite* sprite) const {
    const auto found = _uiDict.find(sprite);
    return found == _uiDict.end() ? nullptr : found->second.get();
}

// Takes the indicator parked longest, else clones the template. Returns null when no template is
// set or the clone lacks the component, and AddSprite then leaves the sprite without an indicator.
WebLoadingUI* WebUIAtlasManager::GetUI() {
    while (!_cache.empty()) {
        WebLoadingUI* ui = _cache.front().get();
        _cache.erase(_cache.begin());
        if (!ui) continue;  // Destroyed with its scene.
        ui->state = 1;
        return ui;
    }
    Engine::SceneObject* original = _oriUIObject.get();
    if (!original) return nullptr;
    Engine::Ref<Engine::SceneObject> copy = Engine::SceneObject::Instantiate(*original);
    WebLoadingUI* ui = copy->GetComponent<WebLoadingUI>();
    if (!ui) {
        Engine::SceneObject::DestroyImmediate(copy.get());
        return nullptr;
    }
    // Its creation (at activation, for an inactive template) put it on the late check; it is claimed now.
    if (!copy->activeSelf()) copy->SetActive(true);
    // Written after activation because OnCreate sets -1, the state LoopCheck answers with
    // destruction.
    ui->state = 1;
    RemoveLoopCheck(ui);
    return ui;
}

void WebUIAtlasManager::AddSprite(WidgetSprite* target) {
    if (!target) return;
    // A sprite that already has a live indicator restarts its wait instead of getting a second
    // one.
    if (WebLoadingUI* shown = indicatorOf(target)) {
        shown->DoShow();
        return;
    }
    WebLoadingUI* ui = GetUI();
    if (!ui) return;
    Engine::Transform* t = ui->transform();
    t->SetParent(target->transform(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    const float side = float(std::min(target->width(), target->height()));
    float scale = side > 0 && side < ui->uiWidth() ? ui->uiWidth() / side : 1;
    scale = std::min(scale, maxIndicatorScale);
    t->SetLocalScale({scale, scale, 1});
    // Hides the sign and restarts the clock before activation, so a parked indicator does not
    // appear with the sign of its last use.
    ui->DoShow();
    if (!ui->object()->activeSelf()) ui->object()->SetActive(true);
    _uiDict[target] = ui;
}

void WebUIAtlasManager::RemoveSprite(WidgetSprite* target) {
    const auto found = _uiDict.find(target);
    if (found == _uiDict.end()) return;
    WebLoadingUI* ui = found->second.get();
    _uiDict.erase(found);
    if (!ui) return;
    RemoveLoopCheck(ui);
    Recovery(ui, !target->object()->activeInHierarchy());
}

void WebUIAtlasManager::CheckSprite(WidgetSprite* target) {
    const auto found = _uiDict.find(target);
    if (found == _uiDict.end()) return;
    WebLoadingUI* ui = found->second.get();
    WidgetAtlas* atlas = target->atlas();
    if (ui && atlas && !atlas->CheckMaterial()) {
        ui->CheckShow();
        return;
    }
    // The sprite gives up the indicator now, but the object stays under it until LoopCheck
    // recycles it; state 2 is the mark that pass looks for.
    _uiDict.erase(found);
    if (!ui) return;
    ui->Hide();
    ui->state = 2;
    AddToCheck(ui);
}

void WebUIAtlasManager::Recovery(WebLoadingUI* ui, bool dispose) {
    if (!ui) return;
    try {
        if (dispose) {
            Engine::SceneObject::DestroyImmediate(ui->object());
            return;
        }
        Engine::Transform* t = ui->transform();
        t->SetParent(poolLayer ? poolLayer() : nullptr, false);
        t->SetLocalScale({0, 0, 0});
        // Counted before adding: with 30 parked this one still joins and makes 31, with 31 it is
        // destroyed.
        if (_cache.size() > cacheKeep) {
            Engine::SceneObject::DestroyImmediate(ui->object());
            return;
        }
        ui->object()->SetActive(false);
        _cache.emplace_back(ui);
    } catch (const std::exception& error) {
        Engine::Console::Log("WebUIAtlasManager.Recovery" + ErrorText(error));
    }
}

bool WebUIAtlasManager::AddToCheck(WebLoadingUI* ui) {
    if (!ui) return false;
    for (const Engine::Handle<WebLoadingUI>& entry : _loopCheck)
        if (entry == ui) return false;
    _loopCheck.emplace_back(ui);
    return true;
}

void WebUIAtlasManager::RemoveLoopCheck(WebLoadingUI* ui) {
    std::erase_if(_loopCheck, [ui](const Engine::Handle<WebLoadingUI>& entry) { return entry == ui; });
}

void WebUIAtlasManager::LoopCheck() {
    // A copy is walked, so objects created or destroyed during the pass cannot invalidate the loop
    // by changing the list.
    const std::vector<Engine::Handle<WebLoadingUI>> list = _loopCheck;
    for (const Engine::Handle<WebLoadingUI>& entry : list) {
        try {
            WebLoadingUI* ui = entry.get();
            if (!ui) continue;
            // Below 0 is a clone nobody claimed, above 1 a finished indicator. State 1 is in use
            // and left alone.
            if (ui->state < 0)
                Recovery(ui, true);
            else if (ui->state > 1)
                Recovery(ui, !ui->object()->activeInHierarchy());
        } catch (const std::exception&) {
            // One indicator's trouble does not stop the pass.
        }
    }
    _loopCheck.clear();
    if (!WidgetAtlas::atlasLoadCompleteMap().empty()) WidgetAtlas::RefreshLoaded();
}

// Serves both the lists of handles and the sprite map by testing whether an entry has a second
// member. An exception ends the destruction for that collection, which is cleared all the same.
template <class Collection>
void WebUIAtlasManager::DestroyEach(Collection& collection, const char* name) {
    try {
        for (auto& entry : collection) {
            WebLoadingUI* ui;
            if constexpr (requires { entry.second; })
                ui = entry.second.get();
            else
                ui = entry.get();
            if (ui) Engine::SceneObject::DestroyImmediate(ui->object());
        }
    } catch (const std::exception& error) {
        Engine::Console::Log(std::string(name) + ErrorText(error));
    }
    collection.clear();
}

void WebUIAtlasManager::DestroyAll() {
    _oriUIObject = nullptr;
    _res.clear();
    _failedTies.clear();
    _loading.clear();
    // With the numbers gone, answers of loads still running are ignored. _lastLoad keeps counting,
    // so a later load cannot get a number that one of them carries.
    _loadSerials.clear();
    _waiting.clear();
    for (auto& [path, token] : _errorWatch)
        EventManager::instance().DelHandler(std::string(downloadErrorEvent) + path, token.get());
    _errorWatch.clear();
    DestroyEach(_loopCheck, "WebUIAtlasManager.loopCheck");
    DestroyEach(_uiDict, "WebUIAtlasManager._uiDict");
    DestroyEach(_cache, "WebUIAtlasManager._cache");
    UIAtlasLoadVO::Clear();
}

}  // namespace GameFrameWork
