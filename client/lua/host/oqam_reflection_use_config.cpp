/*
 * Answers whether an engine type is on a fixed list of registry names. The names are constant
 * text; the first query resolves them through Engine::Registry into type pointers and stores the
 * finished set in a static member, which later queries only read. Each listed type must therefore
 * be registered before the first query, because a single name that is not found ends it with an
 * error. A change to the list takes effect only through that one build.
 */
#include "client/lua/host/oqam_reflection_use_config.h"

#include <memory>

#include "engine/base/error.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

namespace {

// By kind, in a fixed order. Kinds of types this client does not have (web requests, joysticks, the language's
// collection interfaces ...) have no entries: only what is registered is listed.
constexpr std::string_view listed[] = {
    // Client types.
    "Client.GameFrameWork.BaseUI",
    "Client.BasicCameraFollow",
    "Client.CameraControler",
    "Client.ClientProfiler",
    "Client.CustomMediaPlayerCtrl",
    "Client.GameFrameWork.DragTabEventHandler",
    "Client.GameFrameWork.ExtendButton.GrayLv",
    "Client.GameFrameWork.ExtendMovieClip",
    "Client.GameFrameWork.ExtendTextureMovieClip",
    "Client.GameFrameWork.FormulaRule",
    "Client.GameFrameWork.GameGlobalData",
    "Client.GameFrameWork.GameStartProgress",
    "Client.GpuSkinPlayer",
    "Client.IgnoreTimeParticleSystem",
    "Client.KeyboardTest",
    "Client.GameFrameWork.LuaBuildItems",
    "Client.GameFrameWork.LuaItemsParams",
    "Client.MeshUtils",
    "Client.Oqam.UI.ObjectContainer",
    "Client.Oqam.UI.ObjectContainer.ExtraParam",
    "Client.Oqam.UI.ObjectContainer.RedPoint",
    "Client.Oqam.UI.ObjectContainer.RedPoint.RedPointData",
    "Client.Oqam.UI.ObjectContainer.RedPoint.RedPointType",
    "Client.Oqam.UI.ObjectContainer.SingleInject",
    "Client.OqamUIController",
    "Client.PostEffectBase",
    "Client.RenderTexureUtils",
    "Client.GameFrameWork.SceneBase",
    "Client.WidgetSdfText",
    "Client.ShaderMotionControl",
    "Client.SkinnedMaterialList",
    "Client.SpriteAssets",
    "Client.SpriteManager",
    "Client.ThreadBehavior",
    "Client.TouchManager.eTouchEventType",
    "Client.TvInterfereEffect",
    "Client.UIControllerOper",
    "Client.WaterWaveEffect",
    "Client.GameFrameWork.WebLoadingUI",
    "Client.GameFrameWork.AsynErrorVO",
    "Client.GameFrameWork.AsynProgressVO",
    "Client.GameFrameWork.CSUpdateManager",
    "Client.GameFrameWork.CommandBase",
    "Client.GameFrameWork.CommomCompare",
    "Client.GameFrameWork.CustomGridItem",
    "Client.GameFrameWork.CustomGridPosVO",
    "Client.GameFrameWork.DecompressionAndWriteFileUtil",
    "Client.GameFrameWork.DelegateCompare",
    "Client.GameFrameWork.EventData",
    "Client.GameFrameWork.ExpandCustomGrid",
    "Client.GameFrameWork.ExpandCustomGridItem",
    "Client.GameFrameWork.HastableCompare",
    "Client.GameFrameWork.LocationParmVO",
    "Client.GameFrameWork.LuaSamePropertyObjectUtil",
    "Client.GameFrameWork.PoolData",
    "Client.GameFrameWork.ResCompleteVO",
    "Client.GameFrameWork.ResVO",
    "Client.GameFrameWork.SamePropertyObjectUtil",
    "Client.GameFrameWork.StreamingFileUtil",
    "Client.GameFrameWork.Tolvik.ProtocolEvent",
    "Client.GameFrameWork.Tolvik.Response",
    "Client.GameFrameWork.Tolvik.ResponseType",
    "Client.GameFrameWork.Tolvik.SocketStream",
    // The widget toolkit.
    "Client.WidgetBasicSprite",
    "Client.WidgetBasicSprite.FillDirection",
    "Client.WidgetBasicSprite.Flip",
    "Client.WidgetBasicSprite.Type",
    "Client.WidgetMath",
    "Client.WidgetText",
    // The engine.
    "Engine.Scene",
    "Engine.ParticleSystem.MainModule",
    "Engine.UIBehaviour",
    "Engine.Image.FillMethod",
    "Engine.Image.Type",
    // The language's own types.
    "Engine.Object",
    "Engine.Type",
    // Tweens.
    "Engine.Tween",
    "Engine.Tweener",
    "Engine.Sequence",
    "Engine.Tweens",
    "Engine.ScrambleMode",
    // Path finding: the agent that follows its path.
    "Engine.PathAgent",
    // The 2D skeleton runtime: its component stands on the list twice.
    "Engine.SkeletonClip",
    "Engine.SkeletonAnimationState",
    "Engine.SkeletonStateData",
    "Engine.Skeleton",
    "Engine.SkeletonTrackEntry",
    "Engine.SkeletonAnimation",
    "Engine.SkeletonAnimation",
    // Audio: the listener stands on the list twice.
    "Engine.AudioListener",
    "Engine.AudioListener",
    // Touch gestures.
    "Engine.Finger",
    "Engine.TouchGestures",
    "Engine.ScreenQuery",
    // Signed-distance-field text, timers, push messages and the video player.
    "Engine.SdfSceneText",
    "Engine.TimerHandle",
    "Client.GameFrameWork.PushManager",
    "Engine.VideoPlayer",
};

}  // namespace

// The span points at a constant array with static lifetime, so callers may keep it. Its size
// counts the repeated names, so it can be larger than the set built from it.
std::span<const std::string_view> OqamReflectionUseConfig::reflectionUseClass() { return listed; }

// Turns names into pointers once, so that a later check is a hash lookup without any text
// comparison.
const std::unordered_set<const Engine::Type*>& OqamReflectionUseConfig::GetReflectionUseHashSet() {
    if (m_reflectionUseHashSet) return *m_reflectionUseHashSet;
    // The set grows in a local owner and reaches the static member only when complete. If a name
    // is not found, the throw frees the partial set and leaves the member null, so the next call
    // starts over and no caller sees half a list.
    auto set = std::make_unique<std::unordered_set<const Engine::Type*>>();
    for (const std::string_view name : reflectionUseClass()) {
        const Engine::Type* type = Engine::Registry::instance().Find(name);
        // An unknown name stops the build instead of being skipped. A name added to the list thus
        // needs its type registered too, or each query fails, including those about other types.
        if (!type) throw Engine::Error("the reflection list names {}, which is not registered", name);
        // The second "Engine.AudioListener" resolves to the type already inserted by the first, so
        // this insert changes nothing.
        set->insert(type);
    }
    // Ownership passes from the local owner to the raw static pointer, which nothing here deletes.
    // References handed out stay valid, even while other static objects are being destroyed at
    // exit.
    m_reflectionUseHashSet = set.release();  // Kept for the life of the process.
    return *m_reflectionUseHashSet;
}

// Compares the type's address, not its name, so the argument must be the registry's own object for
// that type. The first call also builds the set, which makes it the slow one and the one that can
// throw over a listed name unrelated to `type`.
bool IsReflectionUseAttribute(const Engine::Type& type) {
    return OqamReflectionUseConfig::GetReflectionUseHashSet().contains(&type);
}

}  // namespace GameFrameWork
