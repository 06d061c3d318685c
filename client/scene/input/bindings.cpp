/*
 * Describes the touch dispatcher, the city camera's mover and bounds, and the camera rigs to the
 * engine's reflection layer, so that their members can be reached by name. Each Reflect fills a
 * builder for one class with its base, a constructor and the named members, and
 * RegisterSceneInputTypes enters the enum and the classes in the registry. The quoted names are
 * separate from the C++ ones: renaming a member in code leaves its string as it was, while
 * changing a string changes the name that lookups must use.
 */
#include "client/scene/input/camera_followers.h"
#include "client/scene/input/camera_root_controller.h"
#include "client/scene/input/main_city_camera_depth.h"
#include "client/scene/input/rts_camera_gizmos.h"
#include "client/scene/input/scene_input_types.h"
#include "client/scene/input/scene_move.h"
#include "client/scene/input/touch_manager.h"
#include "engine/reflect/registry.h"

using Engine::Value;

// Instance is published with both a getter and a setter, so assigning it by name replaces the
// shared manager pointer itself. The lambdas sit inside a member function of the class and so may
// call its methods even where those are not public.
void TouchManager::Reflect(Engine::TypeBuilder<TouchManager>& type) {
    using T = TouchManager;
    using Function = Engine::Ref<Engine::ScriptReference>;
    // The functions for Lua handlers take their script reference by value. The adding ones move it
    // on into the manager, while the removing ones pass it as it is, since they use it to name the
    // handler to take out.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty(
            "Instance", [] { return T::Instance.get(); }, [](T* manager) { T::Instance = manager; })
        .Field("ComQuery", &T::ComQuery)
        .Field("ComPluginTouch", &T::ComPluginTouch)
        .Field("IgnoreUI", &T::IgnoreUI)
        .Static("Init", &T::Init)
        .Static("Destroy", &T::Destroy)
        .Static("Enable", &T::Enable)
        .Static("Disable", &T::Disable)
        .Method("AddEvent", &T::AddEvent)
        .Method("RemoveEvent", &T::RemoveEvent)
        .Method("AddGestureEvent", &T::AddGestureEvent)
        .Method("RemoveGestureEvent", &T::RemoveGestureEvent)
        .Method("AddEventLua",
                [](T& self, T::eTouchEventType kind, Function f) { self.AddEventLua(kind, std::move(f)); })
        .Method("RemoveEventLua", [](T& self, T::eTouchEventType kind, Function f) { self.RemoveEventLua(kind, f); })
        .Method("AddGestureEventLua", [](T& self, Function f) { self.AddGestureEventLua(std::move(f)); })
        .Method("RemoveGestureEventLua", [](T& self, Function f) { self.RemoveGestureEventLua(f); })
        .Method("OnEnable", [](T& self) { self.OnEnable(); })
        .Method("OnDisable", [](T& self) { self.OnDisable(); });
}

// isMove and isTouchTwo are static, so a write through either name is seen by all instances. The
// side limits minX and maxX can be set here, but OnStart replaces them with -7 and 7.1 when
// isMoveY is false, so values given before the start last only on a map that also moves
// vertically.
void SceneMove::Reflect(Engine::TypeBuilder<SceneMove>& type) {
    using S = SceneMove;
    // Settings and working state stand side by side in this list. mousePressStatus, lastPosition,
    // isMoveEnd, moveVector, distance, flag and the old positions are rewritten by the per-frame
    // steps, so a value written from outside lands in the middle of a drag, glide or pinch.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("leftBottom", &S::leftBottom)
        .Field("rightTop", &S::rightTop)
        .Field("isMoveY", &S::isMoveY)
        .Field("mousePressStatus", &S::mousePressStatus)
        .Field("speed", &S::speed)
        .Field("slowDown", &S::slowDown)
        .Field("mouseX", &S::mouseX)
        .Field("mouseY", &S::mouseY)
        .Field("lastPosition", &S::lastPosition)
        .Field("minMove", &S::minMove)
        .Field("isMoveEnd", &S::isMoveEnd)
        .Field("moveVector", &S::moveVector)
        .Field("minFov", &S::minFov)
        .Field("maxFov", &S::maxFov)
        .Field("sensitivity", &S::sensitivity)
        .Field("lastview", &S::lastview)
        .Private("_cameraZ", &S::_cameraZ)
        .Field("minX", &S::minX)
        .Field("maxX", &S::maxX)
        .Field("minY", &S::minY)
        .Field("maxY", &S::maxY)
        .StaticField("isMove", &S::isMove)
        .StaticField("isTouchTwo", &S::isTouchTwo)
        .Field("moveSpeed", &S::moveSpeed)
        .Field("oldPosition", &S::oldPosition)
        .Field("oldPosition1", &S::oldPosition1)
        .Field("oldPosition2", &S::oldPosition2)
        .Field("distance", &S::distance)
        .Field("flag", &S::flag)
        .Field("maxField", &S::maxField)
        .Field("cameraVelocity", &S::cameraVelocity)
        .Field("smoothTime", &S::smoothTime)
        .Method("moveToVector", &S::moveToVector)
        .Static("IsEnlarge", &S::IsEnlarge);
}

// Publishes plain data fields and no methods.
void CityMoveBounds::Reflect(Engine::TypeBuilder<CityMoveBounds>& type) {
    using C = CityMoveBounds;
    // The nine names cover the four edges, the soft zone along them and the camera window.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("TopBoundary", &C::TopBoundary)
        .Field("BottomBoundary", &C::BottomBoundary)
        .Field("LeftBoundary", &C::LeftBoundary)
        .Field("RightBoundary", &C::RightBoundary)
        .Field("UseSoftBoundaries", &C::UseSoftBoundaries)
        .Field("Softness", &C::Softness)
        .Field("SoftAreaSize", &C::SoftAreaSize)
        .Field("CameraWindowRect", &C::CameraWindowRect)
        .Field("IsRelativeSizeAndPosition", &C::IsRelativeSizeAndPosition);
}

// The state worked out at run time (bounds centre, look-at point, glide clock and recorded start
// pose) is left out, because OnCreate and the follow methods fill it in. pitchAngle, distance and
// targetPos are published, yet OnCreate overwrites them from the transform's placement, so they
// take effect when set after creation.
void CameraRootController::Reflect(Engine::TypeBuilder<CameraRootController>& type) {
    using C = CameraRootController;
    using Number = std::optional<float>;
    // Number is an optional float, so a caller can leave a parameter alone by passing no value.
    // With pitch 30, the other numbers empty and duration 0, pitchAngle becomes 30 at once and the
    // remaining parameters stay as they are.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("targetTrans", &C::targetTrans)
        .Field("targetPos", &C::targetPos)
        .Field("pitchAngle", &C::pitchAngle)
        .Field("distance", &C::distance)
        .Field("boundsCenterToTargetOffset", &C::boundsCenterToTargetOffset)
        .Field("forwardExtent", &C::forwardExtent)
        .Field("backwardExtent", &C::backwardExtent)
        .Field("leftExtent", &C::leftExtent)
        .Field("rightExtent", &C::rightExtent)
        .Field("dragLeftExtent", &C::dragLeftExtent)
        .Field("dragRightExtent", &C::dragRightExtent)
        .Field("followLeftExtent", &C::followLeftExtent)
        .Field("followRightExtent", &C::followRightExtent)
        .Field("pause", &C::pause)
        .Field("isPercentFollow", &C::isPercentFollow)
        .Private("_showDebugBounds", &C::_showDebugBounds)
        .Private("_debugBoundsColor", &C::_debugBoundsColor)
        .Private("_cameraRootTrans", &C::_cameraRootTrans)
        .Method("ClearSequece", &C::ClearSequece)
        .Method("ResetCamera", &C::ResetCamera)
        .Method("SetIsPercentFollow", &C::SetIsPercentFollow)
        .Method("AdjustParameters",
                [](C& self, Number pitch, Number distance, Number offsetX, Number offsetZ, Number forward,
                   Number backward, Number left, Number right, Number dragLeft, Number dragRight, Number followLeft,
                   Number followRight, float duration, bool isControlBoundsCenterAction) {
                    // Twelve arguments in a row have the same type, so the compiler cannot notice
                    // two that are swapped. Their order must match the declaration of
                    // AdjustParameters.
                    self.AdjustParameters(pitch, distance, offsetX, offsetZ, forward, backward, left, right, dragLeft,
                                          dragRight, followLeft, followRight, duration, isControlBoundsCenterAction);
                })
        .Method("FollowTargetTrans", &C::FollowTargetTrans)
        .Method("FollowTargetPos", &C::FollowTargetPos)
        .Method("FollowTargetPos_XYZ", &C::FollowTargetPos_XYZ);
}

// followTarget and moveSpeed steer the motion. The other two are results: OnStart overwrites
// startingPosition, and OnUpdate overwrites targetPos in each frame that has a target.
void BasicCameraFollow::Reflect(Engine::TypeBuilder<BasicCameraFollow>& type) {
    using B = BasicCameraFollow;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startingPosition", &B::startingPosition)
        .Field("followTarget", &B::followTarget)
        .Field("targetPos", &B::targetPos)
        .Field("moveSpeed", &B::moveSpeed);
}

// INTERVAL_TIME is a compile-time constant and is published as a value to read. waitTime can be
// written: setting it to 2 or more makes the next update turn the object, without waiting out the
// interval.
void FaceToCamera::Reflect(Engine::TypeBuilder<FaceToCamera>& type) {
    using F = FaceToCamera;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("isReverse", &F::isReverse)
        .Field("waitTime", &F::waitTime)
        .Constant("INTERVAL_TIME", Value(F::INTERVAL_TIME));
}

// There is nothing to configure by name, as the decision rests on data read when the component
// starts.
void MainCityCameraDepth::Reflect(Engine::TypeBuilder<MainCityCameraDepth>& type) {
    type.Base<Engine::Behaviour>().Constructor<>();
}

// The transform and camera handles are published as private members, and OnCreate fills both
// again, so a value they held before that is replaced.
void RTSCameraGizmos::Reflect(Engine::TypeBuilder<RTSCameraGizmos>& type) {
    using R = RTSCameraGizmos;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("MIN", &R::MIN)
        .Field("MAX", &R::MAX)
        .Field("Distance", &R::Distance)
        .Field("lineColor", &R::lineColor)
        .Field("pointColor", &R::pointColor)
        .Private("_camTransform", &R::_camTransform)
        .Private("_cam", &R::_cam);
}

// The classes below all name Engine::Behaviour as their base and none derives from another, so
// inheritance puts no order on them; the base itself must already be known.
void RegisterSceneInputTypes(Engine::Registry& registry) {
    using Kind = TouchManager::eTouchEventType;
    // The enum goes in ahead of TouchManager, whose event methods take it as a parameter. Items
    // are tied to enumerators by name, so a new kind of event needs its own line here to be
    // reachable by name.
    registry.Enum<Kind>("Client.TouchManager.eTouchEventType")
        .Item("Down", Kind::Down)
        .Item("Up", Kind::Up)
        .Item("Tap", Kind::Tap)
        .Item("Swipe", Kind::Swipe)
        .Item("Old", Kind::Old)
        .Item("Expired", Kind::Expired)
        .Item("Inactive", Kind::Inactive)
        .Item("Update", Kind::Update);
    // The registered names carry the prefix "Client." although the C++ classes live in the global
    // namespace, so a lookup by the bare class name does not match these strings.
    registry.Add<TouchManager>("Client.TouchManager");
    registry.Add<SceneMove>("Client.SceneMove");
    registry.Add<CityMoveBounds>("Client.CityMoveBounds");
    registry.Add<MainCityCameraDepth>("Client.MainCityCameraDepth");
    registry.Add<CameraRootController>("Client.CameraRootController");
    registry.Add<BasicCameraFollow>("Client.BasicCameraFollow");
    registry.Add<FaceToCamera>("Client.FaceToCamera");
    registry.Add<RTSCameraGizmos>("Client.RTSCameraGizmos");
}
