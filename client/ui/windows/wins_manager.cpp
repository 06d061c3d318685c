#include "client/ui/windows/wins_manager.h"

#include <algorithm>

#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/assets/loading/asset_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/log/log_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "client/ui/toolkit/ui_texture_loader.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/sn_manager.h"
#include "client/util/time/time_util.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {

using State = WindowsOperData::WindowState;

constexpr std::string_view confirmBoxName = "ConfirmBoxPanel.prefab";
constexpr int layerBand = 1000;        // Depth units of one window in its layer.
constexpr int ancestorsSearched = 49;  // `CheckObjectInWindows` looks no further up.

void Send(std::string_view event, std::initializer_list<Engine::Value> values) {
    EventManager::instance().SendEvent(event, Engine::Value(), values);
}

float Now() { return TimeUtil::unscaledTime; }

Engine::Ref<WindowsOperData> Request(State state, const std::string& path) {
    auto request = Engine::MakeRef<WindowsOperData>();
    request->state = std::int32_t(state);
    request->prefab = path;
    return request;
}

std::string Describe(const std::exception& error) { return std::string(error.what()) + "," + Engine::TraceOf(error); }

}  // namespace

WinsManager& WinsManager::instance() {
    static const Engine::Ref<WinsManager> manager = Engine::MakeRef<WinsManager>();
    return *manager;
}

// ---- Queue ----

void WinsManager::OpenWin(const std::string& path, Engine::SceneObject* layer, const Engine::Value& data,
                          const WinOpenCallback& back, const Engine::Value& openParam,
                          const std::vector<std::string>& assets) {
    if (path.empty()) throw Engine::Error("{}", emptyPathError);
    if (WindowsOperData* waiting = GetWaitingSameWin(path, layer)) {
        waiting->openData = data;
        waiting->openParam = openParam;
        // The latest data wins, but the earlier request still hears of the window.
        if (waiting->back && back) {
            waiting->back = WinOpenCallback([first = waiting->back, back](Windows* window) {
                first(window);
                back(window);
            });
        } else if (back) {
            waiting->back = back;
        }
        return;
    }
    Engine::Ref<WindowsOperData> request = Request(State::OPEN_STATE, path);
    request->layerType = layer;
    request->openData = data;
    request->openParam = openParam;
    request->back = back;
    request->assets = assets;
    _openList.push_back(std::move(request));
}

WindowsOperData* WinsManager::GetWaitingSameWin(const std::string& path, Engine::SceneObject* layer) const {
    for (const Engine::Ref<WindowsOperData>& request : _openList)
        if (request->state == std::int32_t(State::OPEN_STATE) && request->prefab == path &&
            request->layerType.get() == layer)
            return request.get();
    return nullptr;
}

void WinsManager::LateUpdate() {
    if (_nextFrameOpen) {
        const Engine::Ref<WindowsOperData> open = std::exchange(_nextFrameOpen, nullptr);
        RealyOpenWin(open->prefab, open->layerType.get(), open->openData, open->back, open->openParam, open->assets);
        return;
    }
    if (_openList.empty() || Now() < _forzenTime) return;
    const Engine::Ref<WindowsOperData> request = _openList.front();
    _openList.pop_front();
    switch (State(request->state)) {
        case State::OPEN_STATE:
            _nextFrameOpen = request;
            Send(GameEventType::WINDOW_LIFE_READY_OPEN,
                 {request->prefab, CheckNeedWindowBg(request->prefab, request->layerType.get())});
            break;
        case State::OPEN_FORZEN_COMPLETE:
            OpenForzenCompleteControl(request->prefab);
            break;
        case State::DELAY_CLOSE_STATE:
            if (CloseWinDelayControl(request->prefab, request->closeParam) == 1 && !_openList.empty())
                _openList.pop_front();  // The close right behind it has nothing left to do.
            break;
        case State::CLOSE_STATE:
            RealyCloseWin(request->prefab, request->rightNowKill, request->closeParam);
            _forzenTime = Now();
            break;
    }
}

void WinsManager::OpenForzenCompleteControl(const std::string& path) {
    Windows* window = GetWin(path);
    if (!window) return;
    _forzenTime = Now() + window->openForzen;
    window->OpenForzen();
}

std::int32_t WinsManager::CloseWinDelayControl(const std::string& path, const Engine::Value& closeParam) {
    Windows* window = GetWin(path);
    if (!window) {
        StopLoad(path);
        return 1;
    }
    _forzenTime = Now() + window->delayClose;
    window->DelayRemove(closeParam);
    Send(GameEventType::WINDOW_LIEF_READY_CLOSE, {path});
    if (window->isAlive()) return 0;
    _forzenTime = Now();
    return 1;
}

// ---- Opening ----

void WinsManager::RealyOpenWin(const std::string& path, Engine::SceneObject* layer, const Engine::Value& data,
                               const WinOpenCallback& back, const Engine::Value& openParam,
                               const std::vector<std::string>& assets) {
    for (const std::string& asset : assets) {
        auto parameter = Engine::MakeRef<Engine::Hashtable>();
        parameter->Set("prefab", path);
        parameter->Set("asset", asset);
        AssetManager::LoadAsset(
            asset, AssetCallback([this](Engine::Value loaded, Engine::Value param) { LoadWin_Assets(loaded, param); }),
            Engine::Value(parameter));
    }
    if (Windows* window = GetWin(path)) {
        RealyOpenCacheWin(*window, path, layer, data, back, openParam);
        return;
    }
    // A request that comes while its template loads gets the window that load opens (its data is not used).
    if (_loadingSn.contains(path)) {
        if (back) _loadingBacks[path].push_back(back);
        return;
    }
    _forzenTime = Now();
    Send(GameEventType::WINDOW_LOAD, {path});
    _loadingSn[path] = true;
    if (back) _loadingBacks[path].push_back(back);
    auto parameter = Engine::MakeRef<Engine::Hashtable>();
    parameter->Set("prefab", path);
    parameter->Set("layer", Engine::Value(layer));
    parameter->Set("data", data);
    parameter->Set("openParam", openParam);
    const std::uint64_t generation = _generation;
    AssetManager::LoadAsset(path, AssetCallback([generation](Engine::Value asset, Engine::Value param) {
                                // A load cut off by `KillAllWin` must not open into the next session.
                                if (generation == instance()._generation) instance().LoadWinComplte_Async(asset, param);
                            }),
                            Engine::Value(parameter));
}

void WinsManager::RealyOpenWin(Engine::SceneObject* object, const std::string& path, Engine::SceneObject* layer,
                               const Engine::Value& data, const Engine::Value& openParam) {
    if (Windows* window = GetWin(path)) {
        RealyOpenCacheWin(*window, path, layer, data, nullptr, openParam);
        return;
    }
    Windows* window = object ? object->GetComponent<Windows>() : nullptr;
    if (!window) throw Engine::Error("WinsManager.RealyOpenWin: the object of {} has no Windows component", path);
    InitOpenWin(*window, path, layer);
    HandleOpenWin(*window, path, layer, data, openParam, nullptr);
}

void WinsManager::LoadWinComplte_Async(const Engine::Value& asset, const Engine::Value& parameter) {
    Engine::Ref<Engine::Object> arrived = asset.IsNone() ? nullptr : asset.ToObjectRef();
    if (!arrived) {
        LoadWinComplete(Engine::Value(), parameter, nullptr);
        return;
    }
    auto* host = dynamic_cast<Engine::Behaviour*>(AssetManager::gameStartBehaviour().get());
    if (host && !host->object()->activeInHierarchy()) host = nullptr;
    Engine::Routines::Start(host, AsyncInstance(std::move(arrived), parameter, _generation));
}

Engine::Routine WinsManager::AsyncInstance(Engine::Ref<Engine::Object> asset, Engine::Value parameter,
                                           std::uint64_t generation) {
    co_await Engine::Wait::EndOfFrame{};
    if (generation != instance()._generation) co_return;
    instance().LoadWinComplete(Engine::Value(asset), parameter, nullptr);
}

void WinsManager::LoadWinComplete(const Engine::Value& asset, const Engine::Value& parameter,
                                  Engine::SceneObject* instanceObject) {
    auto* table = parameter.IsNone() ? nullptr : dynamic_cast<Engine::Hashtable*>(parameter.AsObject());
    if (!table) {
        Engine::Console::LogError("WinsManager.LoadWinComplete 回调的obj2的参数有异常 请检查");
        DestoryAsyncObject(instanceObject);
        return;
    }
    const Engine::Value prefab = table->Get("prefab");
    const std::string path = prefab.kind() == Engine::ValueKind::Text ? prefab.AsText() : std::string();
    Send(GameEventType::WINDOW_LOAD_COMPLEGE, {path});
    const Engine::Value layerValue = table->Get("layer");
    Engine::SceneObject* layer =
        layerValue.IsNone() ? nullptr : dynamic_cast<Engine::SceneObject*>(layerValue.AsObject());
    const Engine::Value data = table->Get("data");
    const Engine::Value openParam = table->Get("openParam");

    const auto loading = _loadingSn.find(path);
    if (loading == _loadingSn.end()) {
        // Stopped by a close, which answered the waiting requests.
        DestoryAsyncObject(instanceObject);
        return;
    }
    _loadingSn.erase(loading);
    auto* original = asset.IsNone() ? nullptr : dynamic_cast<Engine::SceneObject*>(asset.AsObject());
    if (!original) {
        DestoryAsyncObject(instanceObject);
        Engine::Console::LogError("WinsManager open的回调 加载结果为null 请检查 prefab：" + path);
        AnswerLoading(path, nullptr);
        return;
    }
    Windows* window = nullptr;
    try {
        Engine::Ref<Engine::SceneObject> made(instanceObject);
        if (!made) made = Engine::SceneObject::Instantiate(*original);
        window = made->GetComponent<Windows>();
        if (!window) throw Engine::Error("the template has no Windows component");
        InitOpenWin(*window, path, layer);
    } catch (const std::exception& error) {
        Engine::Console::LogError("WinsManager.instance:ReadyOpen加载回调出错--prefab:" + path + "\n" +
                                  Describe(error));
        RealyCloseWin(path, true, Engine::Value());
        AnswerLoading(path, nullptr);
        return;
    }
    const Engine::Ref<Windows> opened(window);
    HandleOpenWin(*window, path, layer, data, openParam, nullptr);
    AnswerLoading(path, opened.get());
}

void WinsManager::AnswerLoading(const std::string& path, Windows* window) {
    const auto found = _loadingBacks.find(path);
    if (found == _loadingBacks.end()) return;
    const std::vector<WinOpenCallback> backs = std::move(found->second);
    _loadingBacks.erase(found);
    for (const WinOpenCallback& back : backs) {
        try {
            back(window);
        } catch (const std::exception& error) {
            LogManager::instance().LogError("WinName:" + path + ",open callback:" + Describe(error));
        }
    }
}

void WinsManager::LoadWin_Assets(const Engine::Value&, const Engine::Value& parameter) {
    auto* table = parameter.IsNone() ? nullptr : dynamic_cast<Engine::Hashtable*>(parameter.AsObject());
    if (!table) return;
    auto text = [table](const char* key) {
        const Engine::Value value = table->Get(key);
        return value.kind() == Engine::ValueKind::Text ? Engine::Value(value.AsText()) : Engine::Value();
    };
    Send(GameEventType::WINDOW_LOAD_ASSETS, {text("prefab"), text("asset")});
}

void WinsManager::DestoryAsyncObject(Engine::SceneObject* instance) {
    if (instance) Engine::SceneObject::Destroy(instance);
}

void WinsManager::PlaceUnder(Windows& window, Engine::SceneObject* layer) {
    Engine::Transform& transform = window.object()->transform();
    if (transform.parent() || !layer) return;
    const Engine::Vector3 position = transform.localPosition();
    const Engine::Vector3 scale = transform.localScale();
    transform.SetParent(&layer->transform(), false);
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
}

void WinsManager::InitOpenWin(Windows& window, const std::string& path, Engine::SceneObject* layer) {
    window.winName = path;
    window.winId = SnManager::instance().GetSn();
    window.InitWins();
    AddWindows(&window);
    window.layerType = layer;
    PlaceUnder(window, layer);
}

void WinsManager::RealyOpenCacheWin(Windows& window, const std::string& path, Engine::SceneObject* layer,
                                    const Engine::Value& data, const WinOpenCallback& back,
                                    const Engine::Value& openParam) {
    window.layerType = layer;
    PlaceUnder(window, layer);
    HandleOpenWin(window, path, layer, data, openParam, back);
}

void WinsManager::HandleOpenWin(Windows& window, const std::string& path, Engine::SceneObject* layer,
                                const Engine::Value& data, const Engine::Value& openParam,
                                const WinOpenCallback& back) {
    const Engine::Ref<Windows> keep(&window);  // Hooks may destroy it.
    float freeze = 0;
    if (window.isShow()) {
        window.CheckOpenForzen();
    } else {
        freeze = window.CheckOpenForzen();
        if (freeze > 0) _openList.push_front(Request(State::OPEN_FORZEN_COMPLETE, path));
    }
    window.activeTime = Now();
    Send(GameEventType::WINDOW_OPEN, {Engine::Value(&window)});
    try {
        const bool wasAlive = window.isAlive();
        window.OpenWins(data, openParam);
        if (!wasAlive && window.object() && window.isActiveAndEnabled()) window.AddEvent();
        if (freeze <= 0 && window.isNeedOpenForzen()) window.OpenForzenComplete();
    } catch (const std::exception& error) {
        LogManager::instance().LogError("WinName:" + window.winName + ",HandleOpenWin:" + Describe(error));
    }
    SortActiveWin(layer);
    if (back) back(&window);
}

// ---- Closing ----

void WinsManager::CloseWin(const std::string& path, bool rightNowKill, const Engine::Value& closeParam) {
    Windows* window = path.empty() ? nullptr : GetWin(path);
    if (!window) return;
    if (rightNowKill) window->removeTime = 0;
    if (window->isAlive() && window->delayClose > 0) {
        Engine::Ref<WindowsOperData> delayed = Request(State::DELAY_CLOSE_STATE, path);
        delayed->closeParam = closeParam;
        delayed->rightNowKill = rightNowKill;
        _openList.push_back(std::move(delayed));
    }
    Engine::Ref<WindowsOperData> close = Request(State::CLOSE_STATE, path);
    close->closeParam = closeParam;
    close->rightNowKill = rightNowKill;
    _openList.push_back(std::move(close));
}

void WinsManager::StopLoad(const std::string& path) {
    AssetManager::StopLoadAsset(path);
    if (_loadingSn.erase(path) == 0) return;
    Send(GameEventType::WINDOW_LOAD_STOP, {path});
    AnswerLoading(path, nullptr);
}

void WinsManager::RealyCloseWin(const std::string& path, bool rightNowKill, const Engine::Value& closeParam) {
    Windows* found = GetWin(path);
    if (!found) {
        StopLoad(path);
        return;
    }
    const Engine::Ref<Windows> window(found);
    if (window->isAlive()) {
        try {
            window->RemoveEvent();
            window->Remove(closeParam);
        } catch (const std::exception& error) {
            LogManager::instance().LogError("WinName:" + window->winName + ",RealyCloseWin:" + Describe(error));
        }
        window->removeTime = ServerTimeManager::instance().curTime();
        Send(GameEventType::WINDOW_CLOSE, {path, Engine::Value(window.get())});
    }
    if (rightNowKill) window->removeTime = 0;
    if (_no_cache_gm_open) {
        RemoveWindowsByWinName(path);
        window->ForceDestroy();
    } else {
        window->RealHideWin();
    }
    window->activeTime = 0;
    SortActiveWin(window->layerType.get());
}

void WinsManager::HideWin(const std::string& path, const Engine::Value& param) {
    Windows* window = GetWin(path);
    if (!window) return;
    window->HideWin(param);
    SortActiveWin(window->layerType.get());
    Send(GameEventType::WINDOW_HIDE, {path});
}

void WinsManager::ShowWin(const std::string& path, const Engine::Value& param) {
    Windows* window = GetWin(path);
    if (!window) return;
    const bool wasAlive = window->isAlive();
    if (!wasAlive) {
        window->SetAliveTrue();
        window->AddEvent();
    }
    window->ShowWin(param, !wasAlive);
    Send(GameEventType::WINDOW_SHOW, {Engine::Value(window)});
    SortActiveWin(window->layerType.get());
}

std::vector<Windows*> WinsManager::CloseWinType(Engine::SceneObject* layer, const std::vector<std::string>* except) {
    std::vector<Windows*> closing;
    for (const Engine::Handle<Windows>& window : _winList)
        if (window && window->layerType.get() == layer &&
            !(except && std::find(except->begin(), except->end(), window->winName) != except->end()))
            closing.push_back(window.get());
    std::vector<Engine::Handle<Windows>> held(closing.begin(), closing.end());
    for (const Engine::Handle<Windows>& window : held)
        if (window) RealyCloseWin(window->winName, false, Engine::Value());
    return closing;
}

// ---- Disposal ----

void WinsManager::KillWin(Windows* target) {
    if (!target) return;
    const Engine::Ref<Windows> window(target);
    const std::string path = window->winName;
    RemoveWindowsByWinName(path);
    try {
        window->Dispose();
    } catch (const std::exception& error) {
        Engine::Console::LogError("销毁出现了异常 请检查：" + path + ",msg:" + error.what() +
                                  ",stack:" + Engine::TraceOf(error));
    }
    if (Engine::SceneObject* object = window->object()) Engine::SceneObject::Destroy(object);
    AssetManager::DestroyAsset(path);
}

void WinsManager::KillAllWin() {
    // Queued opens end here, without a window.
    std::vector<WinOpenCallback> dropped;
    if (_nextFrameOpen && _nextFrameOpen->back) dropped.push_back(_nextFrameOpen->back);
    for (const Engine::Ref<WindowsOperData>& request : _openList)
        if (request->state == std::int32_t(State::OPEN_STATE) && request->back) dropped.push_back(request->back);
    _nextFrameOpen = nullptr;
    _openList.clear();
    _forzenTime = 0;  // The unscaled clock starts again after a restart; a hold from before must not outlast it.
    // Loads cut off here would otherwise stay marked as loading, and their windows could never open again.
    ++_generation;
    const std::map<std::string, bool, std::less<>> loading = std::move(_loadingSn);
    _loadingSn.clear();
    for (const auto& [path, flag] : loading) AssetManager::StopLoadAsset(path);
    for (const auto& [path, flag] : loading) {
        LogManager::instance().LogWarning("WinsManager: 窗口加载被中止：" + path);
        AnswerLoading(path, nullptr);
    }
    for (const WinOpenCallback& back : dropped) {
        try {
            back(nullptr);
        } catch (const std::exception& error) {
            LogManager::instance().LogError("WinsManager.KillAllWin open callback:" + Describe(error));
        }
    }
    const std::vector<Engine::Handle<Windows>> windows = _winList;
    for (const Engine::Handle<Windows>& window : windows) {
        if (!window) continue;
        RealyCloseWin(window->winName, true, Engine::Value());
        if (window && window->keepTime == Windows::keepForever) window->keepTime = 0;
    }
    CheckDispose(true);
    _winDepot.clear();
    _winList.clear();
}

void WinsManager::CheckDispose(bool force) {
    if (!force && WebUIAtlasManager::instance().checkLoad()) {
        Engine::Console::Log("有资源正在加载 不销毁窗体");
        return;
    }
    const double now = ServerTimeManager::instance().curTime();
    const bool low = PlatformManager::instance().IsLowIphone();
    std::vector<Engine::Handle<Windows>> expired;
    for (const Engine::Handle<Windows>& window : _winList)
        if (window && !window->isAlive() && window->keepTime != Windows::keepForever &&
            (now - window->removeTime > window->keepTime || low))
            expired.push_back(window);
    for (const Engine::Handle<Windows>& window : expired)
        if (window) KillWin(window.get());
    if (!expired.empty()) Widget::Scripts::Extend::UITextureLoader::CheckDispose();
}

// ---- Registry and queries ----

void WinsManager::AddWindows(Windows* window) {
    if (!window) return;
    if (const auto found = _winDepot.find(window->winName); found != _winDepot.end()) {
        if (found->second) return;
        RemoveWindowsByWinName(window->winName);  // Its object was destroyed behind the manager's back.
    }
    _winDepot.emplace(window->winName, window);
    _winList.emplace_back(window);
}

void WinsManager::RemoveWindowsByWinName(const std::string& path) {
    const auto found = _winDepot.find(path);
    if (found == _winDepot.end()) return;
    Windows* window = found->second.get();
    _winDepot.erase(found);
    std::erase_if(_winList, [window](const Engine::Handle<Windows>& entry) { return !entry || entry.get() == window; });
}

Windows* WinsManager::GetWin(const std::string& path) const {
    const auto found = _winDepot.find(path);
    return found == _winDepot.end() ? nullptr : found->second.get();
}

bool WinsManager::Excepted(const Engine::ArrayList* except, const std::string& path) {
    return except && except->IndexOf(Engine::Value(path)) >= 0;
}

bool WinsManager::isWindowShowing(const std::string& path) const {
    if (_loadingSn.contains(path) || (_nextFrameOpen && _nextFrameOpen->prefab == path)) return true;
    for (const Engine::Ref<WindowsOperData>& request : _openList)
        if (request->prefab == path) return true;
    const Windows* window = GetWin(path);
    return window && window->object() && window->object()->activeInHierarchy();
}

bool WinsManager::HasWinOpenInLayer(Engine::SceneObject* layer, const Engine::ArrayList* except) const {
    if (_nextFrameOpen && !Excepted(except, _nextFrameOpen->prefab) && _nextFrameOpen->layerType.get() == layer)
        return true;
    for (const Engine::Ref<WindowsOperData>& request : _openList)
        if (!Excepted(except, request->prefab) && request->layerType.get() == layer) return true;
    for (const Engine::Handle<Windows>& window : _winList)
        if (window && !Excepted(except, window->winName) && window->layerType.get() == layer && window->object() &&
            window->object()->activeInHierarchy())
            return true;
    return false;
}

bool WinsManager::WinIsTopInLayer(const std::string& path) const {
    if (_nextFrameOpen && _nextFrameOpen->prefab == path) return true;
    const Windows* window = GetWin(path);
    if (!window || !window->object() || !window->object()->activeInHierarchy()) return false;
    for (const Engine::Handle<Windows>& other : _winList)
        if (other && other->winName != path && other->layerType.get() == window->layerType.get() && other->object() &&
            other->object()->activeInHierarchy() && other->winDepth > window->winDepth)
            return false;
    return true;
}

const std::vector<Windows*>& WinsManager::GetWindowsByLayer(Engine::SceneObject* layer, const Engine::ArrayList* except,
                                                            bool onlyActive) {
    _getLayerListTemp.clear();
    for (const Engine::Handle<Windows>& window : _winList)
        if (window && window->layerType.get() == layer && !Excepted(except, window->winName) &&
            (!onlyActive || (window->object() && window->object()->activeInHierarchy())))
            _getLayerListTemp.push_back(window.get());
    return _getLayerListTemp;
}

bool WinsManager::CheckHasViewShow(const std::vector<std::string>& paths) const {
    for (const std::string& path : paths)
        if (const Windows* window = GetWin(path); window && window->isAlive()) return true;
    return false;
}

std::string WinsManager::CheckObjectInWindows(Engine::SceneObject* object) const {
    if (!object) return "";
    if (auto* own = object->GetComponent<Windows>()) {
        std::string name = own->GetFullAssetsName();
        if (!name.empty()) return name;
    }
    Engine::SceneObject* at = object->parent();
    for (int level = 0; at && level < ancestorsSearched; ++level, at = at->parent())
        if (auto* window = at->GetComponent<Windows>()) return window->GetFullAssetsName();
    return "";
}

void WinsManager::updateAllWin(const std::string& updateType, const Engine::Value& data) {
    const std::vector<Engine::Handle<Windows>> windows = _winList;
    for (const Engine::Handle<Windows>& window : windows)
        if (window && window->isAlive()) window->GUpdateWins(updateType, data);
}

void WinsManager::UpdateOneWins(std::int32_t updateId, std::int32_t command, const Engine::Value& data) {
    const std::vector<Engine::Handle<Windows>> windows = _winList;
    for (const Engine::Handle<Windows>& window : windows)
        if (window && window->isAlive() && window->WinUpdateId() == updateId)
            window->UpdateWins(updateId, command, data);
}

bool WinsManager::CheckNeedWindowBg(const std::string& path, Engine::SceneObject* layer) {
    if (path.empty()) return false;
    const LayerManager& layers = LayerManager::instance();
    if (layer == layers.UI.get() || layer == layers.TOP_UI.get()) return true;
    return path.find(confirmBoxName) != std::string::npos;
}

void WinsManager::SortActiveWin(Engine::SceneObject* layer) {
    _sortWinList.clear();
    for (Windows* window : GetWindowsByLayer(layer, nullptr, false))
        if (window->isAlive() && window->isShow() && window->object() && window->object()->activeSelf())
            _sortWinList.push_back(window);
    if (_sortWinList.empty()) return;
    const std::int32_t base = LayerManager::instance().GetDepth(layer);
    if (_sortWinList.size() == 1) {
        Windows* only = _sortWinList.front();
        if (only->winDepth < base || only->needReshDepth()) only->SortWin(base);
        return;
    }
    std::stable_sort(_sortWinList.begin(), _sortWinList.end(),
                     [](const Windows* a, const Windows* b) { return a->activeTime < b->activeTime; });
    for (std::size_t i = 0; i < _sortWinList.size(); ++i) _sortWinList[i]->SortWin(base + std::int32_t(i) * layerBand);
}

}  // namespace GameFrameWork
