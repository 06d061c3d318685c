#include "client/scene/story/hud_manager.h"
#include "client/scene/story/path_seeker.h"
#include "client/scene/story/pooled_dynamic_visibility.h"
#include "client/scene/story/story_types.h"
#include "client/scene/story/vehicle_controller.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void VehicleController::Reflect(Engine::TypeBuilder<VehicleController>& type) {
    using V = VehicleController;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("controlMode", &V::controlMode)
        .Field("axleInfos", &V::axleInfos)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("maxMotorTorque", &V::maxMotorTorque)
        .Field("antiRollStiffness", &V::antiRollStiffness)
        .Field("enableAutoDeceleration", &V::enableAutoDeceleration)
        .Field("decelerationTorque", &V::decelerationTorque)
        .Field("cameraTransform", &V::cameraTransform)
        .Field("stuckVelocityThreshold", &V::stuckVelocityThreshold)
        .Field("stuckTimeThreshold", &V::stuckTimeThreshold)
        .Field("unstickRotationSpeed", &V::unstickRotationSpeed)
        .Field("unstickDuration", &V::unstickDuration)
        .Field("inputDirection", &V::inputDirection)
        .Private("rb", &V::rb)
        .Private("stuckTimer", &V::stuckTimer)
        .Private("isUnsticking", &V::isUnsticking)
        .Private("unstickTimer", &V::unstickTimer);
}

void HudManager::Reflect(Engine::TypeBuilder<HudManager>& type) {
    using H = HudManager;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("uiCanvas", &H::uiCanvas)
        .Field("hudPrefab", &H::hudPrefab)
        .Field("initialPoolSize", &H::initialPoolSize)
        .Field("cameraTag", &H::cameraTag)
        .Method("Init", &H::Init)
        .Method("AddHud", &H::AddHud)
        .Method("AddHudAtPosition", &H::AddHudAtPosition)
        .Method("RegisterHud", &H::RegisterHud)
        .Method("RegisterHudAtPosition", &H::RegisterHudAtPosition)
        .Method("RemoveHud", &H::RemoveHud);
}

void PathSeeker::Reflect(Engine::TypeBuilder<PathSeeker>& type) {
    using P = PathSeeker;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startPoint", &P::startPoint)
        .Field("endPoint", &P::endPoint)
        .Field("endPosition", &P::endPosition)
        .Field("useVectorEndpoint", &P::useVectorEndpoint)
        .Field("threshold", &P::threshold)
        .Field("updateInterval", &P::updateInterval)
        .Field("disableOnDistance", &P::disableOnDistance)
        .Field("disableOnTime", &P::disableOnTime)
        .Field("ResultPath", &P::ResultPath)
        .Method("SetupStartEnd",
                static_cast<void (P::*)(Engine::Transform*, Engine::Transform*, bool)>(&P::SetupStartEnd))
        .Method("SetupStartEnd",
                static_cast<void (P::*)(Engine::Transform*, const Engine::Vector3&, bool)>(&P::SetupStartEnd))
        .Method("Disable", &P::Disable);
}

void PooledDynamicVisibility::Reflect(Engine::TypeBuilder<PooledDynamicVisibility>& type) {
    using P = PooledDynamicVisibility;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("instanceTransforms", &P::instanceTransforms)
        .Field("OnVisibleCallback", &P::OnVisibleCallback)
        .Field("OnInvisibleCallback", &P::OnInvisibleCallback)
        .Field("sphereRadius", &P::sphereRadius)
        .Method("InitializeVisibility", &P::InitializeVisibility)
        .Method("AddInstance", &P::AddInstance)
        .Method("RemoveInstance", &P::RemoveInstance);
}

}  // namespace GameFrameWork

void RegisterStoryTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Enum<VehicleController::ControlMode>("Client.VehicleController.ControlMode")
        .Item("WorldDir", VehicleController::ControlMode::WorldDir)
        .Item("Arcade", VehicleController::ControlMode::Arcade);
    registry.Add<VehicleController::AxleInfo>(
        "Client.VehicleController.AxleInfo", [](Engine::TypeBuilder<VehicleController::AxleInfo>& type) {
            using A = VehicleController::AxleInfo;
            type.Constructor<>()
                .Field("leftWheelCollider", &A::leftWheelCollider)
                .Field("rightWheelCollider", &A::rightWheelCollider)
                .Field("leftWheelTransform", &A::leftWheelTransform)
                .Field("rightWheelTransform", &A::rightWheelTransform)
                .Field("motor", &A::motor)
                .Field("steering", &A::steering);
        });
    registry.Add<VehicleController>("Client.VehicleController");
    registry.Add<HudManager>("Client.HudManager");
    registry.Add<PathSeeker>("Client.PathSeeker");
    registry.Add<PooledDynamicVisibility>("Client.PooledDynamicVisibility");
}
