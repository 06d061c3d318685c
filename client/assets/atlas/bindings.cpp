/*
 * Describes the late atlas classes to the type registry and puts the manager to work. The Reflect
 * functions list the members to expose under string names, and RegisterAtlasTypes adds the three
 * classes under their full names before it installs the manager.
 */
#include "client/assets/atlas/atlas_types.h"
#include "client/assets/atlas/ui_atlas_load_vo.h"
#include "client/assets/atlas/web_loading_ui.h"
#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// The strings are the names the registry knows, separate from the C++ members they point to. The
// pooling calls are static, while init and recover act on one record.
void UIAtlasLoadVO::Reflect(Engine::TypeBuilder<UIAtlasLoadVO>& type) {
    using V = UIAtlasLoadVO;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("targetObject", &V::targetObject)
        .Field("param", &V::param)
        .Field("callBack", &V::callBack)
        .Field("path", &V::path)
        .Method("init", &V::init)
        .Method("recover", &V::recover)
        .Static("CreateVO", &V::CreateVO)
        .Static("RecoverVO", &V::RecoverVO)
        .Static("Clear", &V::Clear);
}

// `uiWidth` is exposed for reading only. `Open` is registered as a field, not as a method like
// DoShow and Hide.
void WebLoadingUI::Reflect(Engine::TypeBuilder<WebLoadingUI>& type) {
    using W = WebLoadingUI;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("state", &W::state)
        .ReadOnly("uiWidth", &W::uiWidth)
        .Field("startTime", &W::startTime)
        .Field("Open", &W::Open)
        .Field("lessTime", &W::lessTime)
        .Method("DoShow", &W::DoShow)
        .Method("CheckShow", &W::CheckShow)
        .Method("Hide", &W::Hide);
}

// No constructor is exposed; the manager is reached through the static `instance` property, which
// wraps the one C++ instance in a Ref. The plus sign turns the lambda into a plain function
// pointer.
void WebUIAtlasManager::Reflect(Engine::TypeBuilder<WebUIAtlasManager>& type) {
    using M = WebUIAtlasManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Method("GetRes", &M::GetRes)
        .Method("checkLoad", &M::checkLoad)
        .Method("RemoveLoadingDic", &M::RemoveLoadingDic)
        .Method("CheckUnLoad", &M::CheckUnLoad)
        .Method("SetObject", &M::SetObject)
        .Method("AddSprite", &M::AddSprite)
        .Method("RemoveSprite", &M::RemoveSprite)
        .Method("CheckSprite", &M::CheckSprite)
        .Method("GetUI", &M::GetUI)
        .Method("Recovery", &M::Recovery)
        .Method("AddToCheck", &M::AddToCheck)
        .Method("AddCloneTest", &M::AddCloneTest)
        .Method("RemoveLoopCheck", &M::RemoveLoopCheck)
        .Method("LoopCheck", &M::LoopCheck)
        .Method("DestroyAll", &M::DestroyAll)
        .Method("CallBackToBusiness", &M::CallBackToBusiness)
        .Method("LoadResHandler", &M::LoadResHandler);
}

}  // namespace GameFrameWork

// Must run before the registry is sealed, and does more than register: the last line changes the
// toolkit's behaviour.
void RegisterAtlasTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::UIAtlasLoadVO>("Client.GameFrameWork.UIAtlasLoadVO");
    registry.Add<GameFrameWork::WebLoadingUI>("Client.GameFrameWork.WebLoadingUI");
    registry.Add<GameFrameWork::WebUIAtlasManager>("Client.GameFrameWork.WebUIAtlasManager");
    GameFrameWork::WebUIAtlasManager::Install();
}
