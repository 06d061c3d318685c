/*
 * Describes the scene prop components to the engine's reflection layer and registers them by name.
 * Each `Reflect` pairs strings with member pointers on a type builder, and `RegisterPropsTypes` at
 * the end enters each of these types in the registry under a full string name. The compiler checks
 * the member pointers but not the strings, so renaming a C++ member leaves its reflected name
 * unchanged until the string is edited too. Apart from `MechaCityColorTools`, the types are
 * default-constructible behaviours.
 */
#include "client/scene/props/hud_talk.h"
#include "client/scene/props/jingjidi_path_ctrl.h"
#include "client/scene/props/mecha_city_colors.h"
#include "client/scene/props/props_types.h"
#include "client/scene/props/scene_loop_behavior.h"
#include "client/scene/props/scenery_helpers.h"
#include "client/text/rich/rich_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/registry.h"

// The underscored members go through `Private` instead of `Field`, which keeps them marked apart
// from `uiBg` and `richLabel`. Their pointers can be taken here because `Reflect` is itself a
// member of the class.
void HUDTalk::Reflect(Engine::TypeBuilder<HUDTalk>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("uiBg", &HUDTalk::uiBg)
        .Field("richLabel", &HUDTalk::richLabel)
        .Private("_cTime", &HUDTalk::_cTime)
        .Private("_allTime", &HUDTalk::_allTime)
        .Private("_msg", &HUDTalk::_msg)
        .Private("_isShow", &HUDTalk::_isShow)
        .Method("ShowTalk", &HUDTalk::ShowTalk);
}

// A bare `&HUDTriger::PosTop` names one function only while the method has no overload; adding one
// would make the expression ambiguous, and a cast to the wanted signature would be needed. The
// same holds for the other `Method` entries.
void HUDTriger::Reflect(Engine::TypeBuilder<HUDTriger>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("HUD_TOP", &HUDTriger::HUD_TOP)
        .Field("HUD_BOTTOM", &HUDTriger::HUD_BOTTOM)
        .Method("PosTop", &HUDTriger::PosTop)
        .Method("PosBottom", &HUDTriger::PosBottom);
}

void JingjidiPathCtrl::Reflect(Engine::TypeBuilder<JingjidiPathCtrl>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("fromScale", &JingjidiPathCtrl::fromScale)
        .Field("toScale", &JingjidiPathCtrl::toScale)
        .Field("duration", &JingjidiPathCtrl::duration)
        .Field("interval", &JingjidiPathCtrl::interval)
        .Method("PlayHide", &JingjidiPathCtrl::PlayHide)
        .Method("Hide", &JingjidiPathCtrl::Hide);
}

// Exposes data only: with no `Method` entry, reflection offers the two fields and the constructor
// but no call on the component.
void XiaoRenActionControll::Reflect(Engine::TypeBuilder<XiaoRenActionControll>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("actType", &XiaoRenActionControll::actType)
        .Field("animator", &XiaoRenActionControll::animator);
}

void TraverseSceneObjects::Reflect(Engine::TypeBuilder<TraverseSceneObjects>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("activeCnt", &TraverseSceneObjects::activeCnt)
        .Field("count", &TraverseSceneObjects::count);
}

// Nothing here is marked `Private`, so `frame` and `oldz` are described just like `loopStep` or
// `angle`, and code working through reflection sees no difference between them.
void SceneLoopBehavior::Reflect(Engine::TypeBuilder<SceneLoopBehavior>& type) {
    using S = SceneLoopBehavior;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loopStep", &S::loopStep)
        .Field("cameraFocus", &S::cameraFocus)
        .Field("loopNum", &S::loopNum)
        .Field("firstIndex", &S::firstIndex)
        .Field("adaptLen", &S::adaptLen)
        .Field("angle", &S::angle)
        .Field("child_loops", &S::child_loops)
        .Field("frame", &S::frame)
        .Field("oldz", &S::oldz)
        .Method("Init", &S::Init);
}

void AnimationEndListener::Reflect(Engine::TypeBuilder<AnimationEndListener>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("endFunction", &AnimationEndListener::endFunction)
        .Method("OnAnimationEnd", &AnimationEndListener::OnAnimationEnd);
}

void Delay::Reflect(Engine::TypeBuilder<Delay>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Field("delayTime", &Delay::delayTime);
}

namespace GameFrameWork {

// The group below wraps similar operations under longer names: `SetFillState` here,
// `SetBlockFillState` there. Callers that go by string must use the name belonging to the type
// they hold.
void MechaCityBlock::Reflect(Engine::TypeBuilder<MechaCityBlock>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("cityId", &MechaCityBlock::cityId)
        .Method("SetFillState", &MechaCityBlock::SetFillState)
        .Method("SetFillColor", &MechaCityBlock::SetFillColor);
}

void MechaCityBlockGroup::Reflect(Engine::TypeBuilder<MechaCityBlockGroup>& type) {
    using G = MechaCityBlockGroup;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("CityBlockObjs", &G::CityBlockObjs)
        .Method("Reset", &G::Reset)
        .Method("SetBlockFillState", &G::SetBlockFillState)
        .Method("SetBlockFillColor", &G::SetBlockFillColor);
}

// `cityId` belongs to each instance, while `BorderColorPropertyId` is described as a static
// property and so belongs to the class as a whole.
void MechaCityBorder::Reflect(Engine::TypeBuilder<MechaCityBorder>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("cityId", &MechaCityBorder::cityId)
        .StaticProperty("BorderColorPropertyId", &MechaCityBorder::BorderColorPropertyId)
        .Method("SetBorderColor", &MechaCityBorder::SetBorderColor);
}

void MechaCityBorderGroup::Reflect(Engine::TypeBuilder<MechaCityBorderGroup>& type) {
    using G = MechaCityBorderGroup;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("CityBorderObjs", &G::CityBorderObjs)
        .Method("Reset", &G::Reset)
        .Method("SetBorderColor", &G::SetBorderColor);
}

// Has neither a base nor a constructor entry, so this description offers nothing to instantiate or
// attach. Its fields are static: one colour table and one pair of groups are shared by all users,
// and a change made through one caller is seen by the rest.
void MechaCityColorTools::Reflect(Engine::TypeBuilder<MechaCityColorTools>& type) {
    using T = MechaCityColorTools;
    type.StaticField("FillColor", &T::FillColor)
        .StaticField("BorderGroup", &T::BorderGroup)
        .StaticField("BlockGroup", &T::BlockGroup)
        .Static("Init", &T::Init)
        .Static("ResetCity", &T::ResetCity)
        .Static("SetCityColor", &T::SetCityColor);
}

}  // namespace GameFrameWork

// A new type needs both a `Reflect` body and a line here. The string is "Client." plus the
// qualified C++ name with dots: global `Delay` becomes "Client.Delay", while
// `GameFrameWork::MechaCityBlock` becomes "Client.GameFrameWork.MechaCityBlock". Moving a type
// into or out of the namespace therefore calls for a decision about its string, which does not
// follow by itself.
void RegisterPropsTypes(Engine::Registry& registry) {
    registry.Add<HUDTalk>("Client.HUDTalk");
    registry.Add<HUDTriger>("Client.HUDTriger");
    registry.Add<JingjidiPathCtrl>("Client.JingjidiPathCtrl");
    registry.Add<XiaoRenActionControll>("Client.XiaoRenActionControll");
    registry.Add<TraverseSceneObjects>("Client.TraverseSceneObjects");
    registry.Add<SceneLoopBehavior>("Client.SceneLoopBehavior");
    registry.Add<AnimationEndListener>("Client.AnimationEndListener");
    registry.Add<Delay>("Client.Delay");
    registry.Add<GameFrameWork::MechaCityBlock>("Client.GameFrameWork.MechaCityBlock");
    registry.Add<GameFrameWork::MechaCityBlockGroup>("Client.GameFrameWork.MechaCityBlockGroup");
    registry.Add<GameFrameWork::MechaCityBorder>("Client.GameFrameWork.MechaCityBorder");
    registry.Add<GameFrameWork::MechaCityBorderGroup>("Client.GameFrameWork.MechaCityBorderGroup");
    registry.Add<GameFrameWork::MechaCityColorTools>("Client.GameFrameWork.MechaCityColorTools");
}
