/*
 * Describes the window classes to scripts: which members they show, under which names, and how C++
 * calls are adapted to what a script can pass. Each Reflect function fills the TypeBuilder of one
 * type, and RegisterWindowTypes at the end adds those types and two enums to the registry under
 * dotted names. A plain member is given by its pointer; where overloads, default arguments, C++
 * vectors or absent values stand in the way, a small lambda converts arguments and results. The
 * lambdas keep no state.
 */
#include <optional>

#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/object_container.h"
#include "client/ui/windows/screenshots_to_rt.h"
#include "client/ui/windows/window_types.h"
#include "client/ui/windows/windows.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/reflect/registry.h"

using namespace Engine;

namespace GameFrameWork {

// The string is the name callers use and the pointer is what it reaches, so renaming a C++ member
// alone leaves the outer name as it is. A new layer field needs its own line here to be seen.
void LayerManager::Reflect(TypeBuilder<LayerManager>& type) {
    using L = LayerManager;
    // The lambda asks for the instance when it is called, so registering does not itself fetch the
    // manager. No constructor is listed, so this description offers no way to make a second one.
    type.StaticProperty("instance", [] { return &L::instance(); })
        .Field("LAYER_POOL", &L::LAYER_POOL)
        .Field("HUD", &L::HUD)
        .Field("SCENE", &L::SCENE)
        .Field("MENU", &L::MENU)
        .Field("HUD_2", &L::HUD_2)
        .Field("UI", &L::UI)
        .Field("TOP_UI", &L::TOP_UI)
        .Field("EFFECT", &L::EFFECT)
        .Field("GUIDE", &L::GUIDE)
        .Field("LOADING", &L::LOADING)
        .Field("TIPS", &L::TIPS)
        .Method("init", &L::init)
        .Method("GetDepth", &L::GetDepth);
}

// Lists just the base and an empty constructor, so the members reached by name are those of
// Behaviour.
void WinDisposeManager::Reflect(TypeBuilder<WinDisposeManager>& type) { type.Base<Behaviour>().Constructor<>(); }

// Fields are given by data pointer, properties by accessor. State flags such as isShow and
// isForzen have a getter alone, while WinUpdateId also has a setter. isAlive is answered by
// aliveForScripts, so a change there is what callers of isAlive notice. The strings, spellings
// such as openForzen included, are what callers write; altering one breaks them.
void Windows::Reflect(TypeBuilder<Windows>& type) {
    using W = Windows;
    type.Base<Behaviour>()
        .Constructor<>()
        .Property(
            "panelList",
            +[](const W& window) {
                // Built afresh on each read, leaving out empty handles. With three handles and one
                // of them empty the list has two entries, so its indexes need not match the
                // window's own panelList, and adding to it does not change the window.
                auto list = MakeRef<List<Ref<WidgetPanel>>>();
                for (const Handle<WidgetPanel>& panel : window.panelList)
                    if (panel) list->items.emplace_back(panel.get());
                return list;
            })
        .Field("layerType", &W::layerType)
        .Field("winName", &W::winName)
        .Field("winId", &W::winId)
        .Field("activeTime", &W::activeTime)
        .Field("removeTime", &W::removeTime)
        .Field("keepTime", &W::keepTime)
        .Field("openForzen", &W::openForzen)
        .Field("openMovieTimeScale", &W::openMovieTimeScale)
        .Field("delayClose", &W::delayClose)
        .Field("closeMovieTimeScale", &W::closeMovieTimeScale)
        .Field("winDepth", &W::winDepth)
        .Property("needReshDepth", &W::needReshDepth)
        .Property("isShow", &W::isShow)
        .Property("isAlive", &W::aliveForScripts)
        .Property("isNeedOpenForzen", &W::isNeedOpenForzen)
        .Property("isForzen", &W::isForzen)
        .Property("WinUpdateId", &W::WinUpdateId, &W::SetWinUpdateId)
        .Method("InitWins", &W::InitWins)
        .Method("OpenWins", &W::OpenWins)
        .Method("GUpdateWins", &W::GUpdateWins)
        .Method("UpdateWins", &W::UpdateWins)
        .Method("OpenForzen", &W::OpenForzen)
        .Method("OpenForzenComplete", &W::OpenForzenComplete)
        .Method("ShowWin", &W::ShowWin)
        .Method("HideWin", &W::HideWin)
        .Method("AddEvent", &W::AddEvent)
        .Method("Recall", &W::Recall)
        .Method("RemoveEvent", &W::RemoveEvent)
        .Method("DelayRemove", &W::DelayRemove)
        .Method("DelayRemoveComplete", &W::DelayRemoveComplete)
        .Method("Remove", &W::Remove)
        .Method("Dispose", &W::Dispose)
        .Method("SortWin", &W::SortWin)
        .Method("NeedScreenShot", &W::NeedScreenShot)
        .Method("RefreshPanelList", &W::RefreshPanelList)
        .Method("RealHideWin", &W::RealHideWin)
        .Method("SetAliveTrue", &W::SetAliveTrue)
        .Method("CheckOpenForzen", &W::CheckOpenForzen)
        .Method("CheckDelayClose", &W::CheckDelayClose)
        .Method("ForceDestroy", &W::ForceDestroy)
        .Method("GetFullAssetsName", &W::GetFullAssetsName);
}

// A plain record with an empty constructor: it is made first and then filled field by field. Its
// nested WindowState enum is registered separately in RegisterWindowTypes.
void WindowsOperData::Reflect(TypeBuilder<WindowsOperData>& type) {
    using D = WindowsOperData;
    type.Constructor<>()
        .Field("state", &D::state)
        .Field("prefab", &D::prefab)
        .Field("rightNowKill", &D::rightNowKill)
        .Field("closeParam", &D::closeParam)
        .Field("openData", &D::openData)
        .Field("openParam", &D::openParam)
        .Field("layerType", &D::layerType);
}

namespace {

// Turns a script's list into the strings the manager takes, keeping order and duplicates. A null
// list gives an empty vector, so a caller that must tell null from empty has to test the list
// itself, as the CloseWinType lambda does.
std::vector<std::string> Paths(const Ref<IList>& list) {
    std::vector<std::string> paths;
    if (list)
        for (std::int32_t i = 0; i < list->Count(); ++i) paths.push_back(list->Get(i).AsText());
    return paths;
}

}  // namespace

// A pointer to a member function carries no default arguments, and an overloaded one needs its
// type spelled out, so the shorter forms are lambdas that leave the rest to the C++ call. The +
// turns each into a plain function pointer.
void WinsManager::Reflect(TypeBuilder<WinsManager>& type) {
    using M = WinsManager;
    // OpenWin is listed with two, three, four and six parameters. The five-parameter form with
    // assets has its own name, OpenWinWithAssets, and passes an empty Value as openParam.
    // RealyOpenWin has two forms, one starting from a path and one from an existing object.
    type.StaticProperty("instance", [] { return &M::instance(); })
        .Field("_no_cache_gm_open", &M::_no_cache_gm_open)
        .Method(
            "OpenWin", +[](M& m, const std::string& path, SceneObject* layer) { m.OpenWin(path, layer); })
        .Method(
            "OpenWin",
            +[](M& m, const std::string& path, SceneObject* layer, const Value& data) { m.OpenWin(path, layer, data); })
        .Method(
            "OpenWin", +[](M& m, const std::string& path, SceneObject* layer, const Value& data,
                           const WinOpenCallback& back) { m.OpenWin(path, layer, data, back); })
        .Method(
            "OpenWin", +[](M& m, const std::string& path, SceneObject* layer, const Value& data,
                           const WinOpenCallback& back, const Value& openParam,
                           const Ref<IList>& assets) { m.OpenWin(path, layer, data, back, openParam, Paths(assets)); })
        .Method(
            "OpenWinWithAssets",
            +[](M& m, const std::string& path, SceneObject* layer, const Value& data, const WinOpenCallback& back,
                const Ref<IList>& assets) { m.OpenWin(path, layer, data, back, Value(), Paths(assets)); })
        .Method(
            "RealyOpenWin",
            +[](M& m, const std::string& path, SceneObject* layer, const Value& data, const WinOpenCallback& back,
                const Value& openParam,
                const Ref<IList>& assets) { m.RealyOpenWin(path, layer, data, back, openParam, Paths(assets)); })
        .Method(
            "RealyOpenWin",
            +[](M& m, SceneObject* object, const std::string& path, SceneObject* layer, const Value& data,
                const Value& openParam) { m.RealyOpenWin(object, path, layer, data, openParam); })
        .Method(
            "CloseWin", +[](M& m, const std::string& path, bool kill) { m.CloseWin(path, kill); })
        .Method("CloseWin", &M::CloseWin)
        .Method("RealyCloseWin", &M::RealyCloseWin)
        .Method("HideWin", &M::HideWin)
        .Method("ShowWin", &M::ShowWin)
        .Method(
            "CloseWinType",
            +[](M& m, SceneObject* layer, const Ref<IList>& except) {
                // Has to outlive the call below, which is given its address. A null except becomes
                // nullptr and an empty one a pointer to an empty vector, so CloseWinType can tell
                // the two apart.
                const std::vector<std::string> paths = Paths(except);
                auto list = MakeRef<List<Ref<Windows>>>();
                for (Windows* window : m.CloseWinType(layer, except ? &paths : nullptr))
                    list->items.emplace_back(window);
                return list;
            })
        .Method("KillWin", &M::KillWin)
        .Method("KillAllWin", &M::KillAllWin)
        .Method("CheckDispose", &M::CheckDispose)
        .Method("LateUpdate", &M::LateUpdate)
        .Method("GetWin", &M::GetWin)
        .Method("HasInstance", &M::HasInstance)
        .Method("isWindowShowing", &M::isWindowShowing)
        .Method(
            "HasWinOpenInLayer", +[](const M& m, SceneObject* layer,
                                     const Ref<ArrayList>& except) { return m.HasWinOpenInLayer(layer, except.get()); })
        .Method("WinIsTopInLayer", &M::WinIsTopInLayer)
        .Method(
            "GetWindowsByLayer",
            +[](M& m, SceneObject* layer, const Ref<ArrayList>& except, bool onlyActive) {
                auto list = MakeRef<List<Ref<Windows>>>();  // A copy: the shared list changes at the next call.
                // The loop makes no other call to the manager, since that could change the shared
                // list midway.
                for (Windows* window : m.GetWindowsByLayer(layer, except.get(), onlyActive))
                    list->items.emplace_back(window);
                return list;
            })
        .Method(
            "CheckHasViewShow", +[](const M& m, const Ref<IList>& paths) { return m.CheckHasViewShow(Paths(paths)); })
        .Method("CheckObjectInWindows", &M::CheckObjectInWindows)
        .Method("updateAllWin", &M::updateAllWin)
        .Method("UpdateOneWins", &M::UpdateOneWins)
        .Method("SwitchNoCacheUIGmOpen", &M::SwitchNoCacheUIGmOpen)
        .Method("GetNoCacheGmOpenState", &M::GetNoCacheGmOpenState);
}

// ProcScreenShot has two forms, one with a source texture and one with a name alone, where the
// source is left to the C++ side.
void ScreenshotsToRT::Reflect(TypeBuilder<ScreenshotsToRT>& type) {
    using S = ScreenshotsToRT;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("TextureWidth", &S::TextureWidth)
        .Field("TextureHeight", &S::TextureHeight)
        .Field("BlurMaterial", &S::BlurMaterial)
        .Field("BlurSize", &S::BlurSize)
        .Field("BlurCount", &S::BlurCount)
        .Field("OutputRT1", &S::OutputRT1)
        .Field("OutputRT2", &S::OutputRT2)
        .Field("newShotRT", &S::newShotRT)
        .Field("oldShotRT", &S::oldShotRT)
        .Method(
            "ProcScreenShot", +[](S& s, const std::string& name) { s.ProcScreenShot(name); })
        .Method(
            "ProcScreenShot",
            +[](S& s, const std::string& name, RenderTexture* source) { s.ProcScreenShot(name, source); })
        .Method("RemoveStackCache", &S::RemoveStackCache);
}

}  // namespace GameFrameWork

namespace Oqam::UI {

// The nested types below have Reflect functions of their own and are registered separately, since
// describing the container does not describe them.
void ObjectContainer::Reflect(TypeBuilder<ObjectContainer>& type) {
    using C = ObjectContainer;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("injects", &C::injects)
        .Field("extraParams", &C::extraParams)
        .Field("redPoints", &C::redPoints)
        // A window or item without a Lua instance gives nil: nothing to fill.
        .Method(
            "SetLuaTable", +[](const C& self, const std::optional<Engine::Ref<Engine::LuaTable>>& table) {
                // An absent table becomes a null reference, so SetLuaTable is still called and has
                // to accept null.
                self.SetLuaTable(table.value_or(nullptr));
            });
}

void ObjectContainer::SingleInject::Reflect(TypeBuilder<SingleInject>& type) {
    type.Constructor<>().Field("n", &SingleInject::n).Field("o", &SingleInject::o);
}

void ObjectContainer::ExtraParam::Reflect(TypeBuilder<ExtraParam>& type) {
    type.Constructor<>().Field("key", &ExtraParam::key).Field("value", &ExtraParam::value);
}

// Leaves out the nested RedPointType and RedPointData, which RegisterWindowTypes adds by
// themselves.
void ObjectContainer::RedPoint::Reflect(TypeBuilder<RedPoint>& type) {
    type.Constructor<>().Field("eventId", &RedPoint::eventId).Field("objects", &RedPoint::objects);
}

// The builder parameter hides the member that is also called type, so the member is reached
// through the alias, as D::type.
void ObjectContainer::RedPoint::RedPointData::Reflect(TypeBuilder<RedPointData>& type) {
    using D = RedPointData;
    type.Constructor<>()
        .Field("eventIndex", &D::eventIndex)
        .Field("type", &D::type)
        .Field("redPointSceneObject", &D::redPointSceneObject)
        .Field("isDynamicUISub", &D::isDynamicUISub)
        .Field("uiSubSceneObject", &D::uiSubSceneObject)
        .Method("CopyAndChangeDynamic", &D::CopyAndChangeDynamic);
}

}  // namespace Oqam::UI

// Adds the types described above under dotted names. The Client prefix belongs to the name, not to
// the C++ namespaces, and a nested type repeats the name of its outer type. A new Reflect function
// needs a line here as well, or this call does not register its type.
void RegisterWindowTypes(Registry& registry) {
    using namespace GameFrameWork;
    using Oqam::UI::ObjectContainer;
    registry.Add<LayerManager>("Client.GameFrameWork.LayerManager");
    registry.Add<WinDisposeManager>("Client.GameFrameWork.WinDisposeManager");
    registry.Add<Windows>("Client.GameFrameWork.Windows");
    registry.Add<WindowsOperData>("Client.GameFrameWork.WindowsOperData");
    // Each Item pairs a name with the C++ value, so renumbering the enum needs no change here, but
    // a new enumerator has no name until it gets an Item.
    registry.Enum<WindowsOperData::WindowState>("Client.GameFrameWork.WindowsOperData.WindowState")
        .Item("OPEN_STATE", WindowsOperData::WindowState::OPEN_STATE)
        .Item("OPEN_FORZEN_COMPLETE", WindowsOperData::WindowState::OPEN_FORZEN_COMPLETE)
        .Item("DELAY_CLOSE_STATE", WindowsOperData::WindowState::DELAY_CLOSE_STATE)
        .Item("CLOSE_STATE", WindowsOperData::WindowState::CLOSE_STATE);
    registry.Add<WinsManager>("Client.GameFrameWork.WinsManager");
    registry.Add<ScreenshotsToRT>("Client.GameFrameWork.ScreenshotsToRT");
    registry.Add<ObjectContainer>("Client.Oqam.UI.ObjectContainer");
    registry.Add<ObjectContainer::SingleInject>("Client.Oqam.UI.ObjectContainer.SingleInject");
    registry.Add<ObjectContainer::ExtraParam>("Client.Oqam.UI.ObjectContainer.ExtraParam");
    registry.Add<ObjectContainer::RedPoint>("Client.Oqam.UI.ObjectContainer.RedPoint");
    registry.Enum<ObjectContainer::RedPoint::RedPointType>("Client.Oqam.UI.ObjectContainer.RedPoint.RedPointType")
        .Item("Normal", ObjectContainer::RedPoint::RedPointType::Normal)
        .Item("Number", ObjectContainer::RedPoint::RedPointType::Number);
    registry.Add<ObjectContainer::RedPoint::RedPointData>("Client.Oqam.UI.ObjectContainer.RedPoint.RedPointData");
}
