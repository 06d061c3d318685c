/*
 * Describes the scene and camera classes to the reflection registry, which makes them reachable by
 * name. Each Reflect lists the members of one class on a type builder, and
 * RegisterClientSceneTypes adds these classes under their dotted names before calling the
 * registration functions of the neighbouring scene modules. The member names are plain strings
 * that the compiler does not compare with the C++ names, so renaming a member leaves its bound
 * name as it was.
 */
#include "client/scene/hotel/hotel_types.h"
#include "client/scene/input/scene_input_types.h"
#include "client/scene/level/camera_manager.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "client/scene/level/scene_base.h"
#include "client/scene/props/props_types.h"
#include "client/scene/scene_client_types.h"
#include "client/scene/story/story_types.h"
#include "client/scene/story/timeline/story_timeline_types.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/registry.h"

using Engine::Defaults;
using Engine::Value;

namespace GameFrameWork {

// Binds the scene's life cycle as pairs of a Before step and the step itself. SceneBase and
// LuaScene reach these through their Base declarations and do not list them again.
void IScene::Reflect(Engine::TypeBuilder<IScene>& type) {
    type.Base<Engine::Object>()
        .Method("BeforeInit", &IScene::BeforeInit)
        .Method("Init", &IScene::Init)
        .Method("BeforeDispose", &IScene::BeforeDispose)
        .Method("Dispose", &IScene::Dispose)
        .Method("BeforeReEnter", &IScene::BeforeReEnter)
        .Method("ReEnter", &IScene::ReEnter)
        .Method("BeforeExit", &IScene::BeforeExit)
        .Method("Exit", &IScene::Exit);
}

void SceneBase::Reflect(Engine::TypeBuilder<SceneBase>& type) {
    type.Base<IScene>().Field("sceneName", &SceneBase::sceneName).Field("sceneCamera", &SceneBase::sceneCamera);
}

void LuaScene::Reflect(Engine::TypeBuilder<LuaScene>& type) {
    type.Base<SceneBase>()
        .Factory([](const Value& table, const std::string& name) {
            // An absent table becomes a null TableRef instead of going through the conversion, so
            // a LuaScene can be made with a name alone and code using `luatable` has to expect
            // null.
            return Engine::MakeRef<LuaScene>(table.IsNone() ? nullptr : Engine::FromValue<TableRef>(table), name);
        })
        .Field("luatable", &LuaScene::luatable);
}

// Lambdas stand in where the bound signature differs from the C++ one or has to be pinned down, as
// for AddSVO and LoadLevel; the rest are bound directly. curSceneName and curScene are given a
// getter and no setter, whereas addModeSceneName is bound as a field.
void LevelManagerAddMode::Reflect(Engine::TypeBuilder<LevelManagerAddMode>& type) {
    using L = LevelManagerAddMode;
    type.Base<Engine::Object>()
        .StaticProperty("instance", [] { return &L::instance(); })
        .Method("Init", &L::Init)
        .Method("AddSVO", [](L& self, const std::string& name, IScene* scene) { self.AddSVO(name, scene); })
        .Method("GetSceneByName", &L::GetSceneByName)
        .Static("GetAddModeVersion", &L::GetAddModeVersion)
        .Method(
            "LoadLevel",
            [](L& self, const std::string& name, const Value& paths, bool isClearSceneAsset, bool luaGc) {
                // No paths and an empty list are different calls: the first passes a null pointer,
                // the second a pointer to a vector of size 0. The defaults below make the paths
                // absent and both flags false when they are left out.
                if (paths.IsNone()) return self.LoadLevel(name, nullptr, isClearSceneAsset, luaGc);
                const auto list = Engine::FromValue<std::vector<std::string>>(paths);
                // `list` is local to this lambda, so the pointer is good only until LoadLevel
                // returns and must not be kept for later loading steps.
                self.LoadLevel(name, &list, isClearSceneAsset, luaGc);
            },
            Defaults(Value(), Value(false), Value(false)))
        .Method("LoadAddLevel", &L::LoadAddLevel, Defaults(Value()))
        .Method("UnLoadAddLevel", &L::UnLoadAddLevel)
        .Method("UnLoadLevel", &L::UnLoadLevel)
        .Method("IsSceneAlive", &L::IsSceneAlive)
        .Method("Destroy", &L::Destroy)
        .Method("ResetLoginScene", &L::ResetLoginScene)
        .Static("GetSceneName", [](const std::string& name) { return L::GetSceneName(name); })
        .Property("curSceneName", [](const L& self) { return self.curSceneName(); })
        .Property("curScene", &L::curScene)
        .Field("addModeSceneName", &L::addModeSceneName);
}

// The UI camera and root properties are written through their Set functions, so whatever those do
// also happens on a bound write. ratioWH and main_camera are bound as fields, with no setter named
// here. WidgetW and WidgetH belong to the class rather than to the instance and have getters only.
void CameraManager::Reflect(Engine::TypeBuilder<CameraManager>& type) {
    using C = CameraManager;
    type.Base<Engine::Object>()
        .StaticProperty("instance", [] { return &C::instance(); })
        .Field("ratioWH", &C::ratioWH)
        .Field("main_camera", &C::main_camera)
        .Property("ui_camera", &C::ui_camera, &C::SetUiCamera)
        .Property("ui_uicamera", &C::ui_uicamera, &C::SetUiUicamera)
        .Property("ui_root", &C::ui_root, &C::SetUiRoot)
        .StaticProperty("WidgetW", &C::WidgetW)
        .StaticProperty("WidgetH", &C::WidgetH)
        .Method("init", &C::init)
        .Method("InitMainCamera", &C::InitMainCamera)
        .Method("InitUICamera", &C::InitUICamera)
        .Method("LanguageTransCamera", &C::LanguageTransCamera)
        .Method("WorldToUI", &C::WorldToUI)
        .Method("CameraDistance", &C::CameraDistance)
        .Method("Destroy", &C::Destroy);
}

}  // namespace GameFrameWork

// A class needs both a Reflect and a line here to be reachable by its name. The order keeps a base
// ahead of the classes that name it: IScene, then SceneBase, then LuaScene. A new scene class
// should be added after its own base.
void RegisterClientSceneTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::IScene>("Client.GameFrameWork.IScene");
    registry.Add<GameFrameWork::SceneBase>("Client.GameFrameWork.SceneBase");
    registry.Add<GameFrameWork::LuaScene>("Client.GameFrameWork.LuaScene");
    registry.Add<GameFrameWork::LevelManagerAddMode>("Client.GameFrameWork.LevelManagerAddMode");
    registry.Add<GameFrameWork::CameraManager>("Client.GameFrameWork.CameraManager");
    RegisterHotelTypes(registry);
    RegisterPropsTypes(registry);
    RegisterSceneInputTypes(registry);
    RegisterStoryTypes(registry);
    RegisterStoryTimelineTypes(registry);
}
